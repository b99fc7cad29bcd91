#pragma once

#include "engine/ui/layout/Layout.h"

namespace engine {

enum class SizeFit { None, Min, Preferred };

/// Sizes its rectangle to what its text, image or layout asks for. The rectangle grows from its pivot.
class SizeFitter : public LayoutController {
    CLASS(SizeFitter, LayoutController)

public:
    SizeFit horizontal() const { return m_horizontal; }
    void setHorizontal(SizeFit fit) { Change(m_horizontal, fit); }
    SizeFit vertical() const { return m_vertical; }
    void setVertical(SizeFit fit) { Change(m_vertical, fit); }

    void Arrange(Axis axis) override;

private:
    SizeFit m_horizontal = SizeFit::None;
    SizeFit m_vertical = SizeFit::None;
};

enum class AspectMode { WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

/// Keeps its rectangle at one ratio of width to height.
class AspectFitter : public LayoutController {
    CLASS(AspectFitter, LayoutController)

public:
    AspectMode mode() const { return m_mode; }
    void setMode(AspectMode mode) { Change(m_mode, mode); }
    float aspectRatio() const { return m_aspectRatio; }
    void setAspectRatio(float ratio) { Change(m_aspectRatio, ratio); }

    void Arrange(Axis axis) override;

private:
    AspectMode m_mode = AspectMode::FitInParent;
    float m_aspectRatio = 1.f;
};

}  // namespace engine
