/*
 * Sizes a rectangle when asked to arrange it, either from the measured content along the given
 * axis or from a ratio of width to height. The aspect fitter ignores the axis and works from
 * present sizes.
 */
#include "engine/ui/layout/Fitters.h"

#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(SizeFitter, m_horizontal, m_vertical)
DESCRIBE(AspectFitter, m_mode, m_aspectRatio)

void SizeFitter::Arrange(Axis axis) {
    const SizeFit fit = axis == Axis::Horizontal ? m_horizontal : m_vertical;
    if (fit == SizeFit::None) return;
    const LayoutSize size = Layout::Measure(rectTransform(), axis);
    rectTransform().SetSize(axis, fit == SizeFit::Min ? size.min : size.preferred);
}

void AspectFitter::Arrange(Axis) {
    RectTransform& rect = rectTransform();
    // Keeps the divisor above zero, even for a ratio that is zero, negative or NaN.
    const float ratio = m_aspectRatio > 0.001f ? std::min(m_aspectRatio, 1000.f) : 0.001f;
    if (m_mode == AspectMode::WidthControlsHeight) return rect.SetSize(Axis::Vertical, rect.size().x / ratio);
    if (m_mode == AspectMode::HeightControlsWidth) return rect.SetSize(Axis::Horizontal, rect.size().y * ratio);

    const RectTransform* parent = RectTransform::Of(rect.parent());
    if (!parent) return;
    // In a parent of 200 by 100 with a ratio of 1, the widths are 100 and 200: fitting gives 100
    // by 100, enveloping 200 by 200.
    const auto [narrow, wide] = std::minmax({parent->size().x, parent->size().y * ratio});
    const float width = m_mode == AspectMode::FitInParent ? narrow : wide;
    // Anchored to the parent's corners, it hears of every change of the parent's size.
    rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect.setAnchoredPosition({});
    rect.SetSize({width, width / ratio});
}

}  // namespace engine
