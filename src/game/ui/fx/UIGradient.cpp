/*
 * Tints a mesh by multiplying its vertex colours by a four-corner gradient; the two modifiers
 * differ in where the four colours come from and in whether a change asks for a rebuild.
 * SliderGradientFill is separate: it listens to a slider and colours a whole image.
 */
#include "game/ui/fx/UIGradient.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/core/debug/Assert.h"
#include "game/core/values/Colors.h"

namespace game {
namespace {

/// The gradient spans the vertices and the pivot.
void Paint(UiMesh& mesh, const Gradient4& gradient) {
    // Both start at zero, the pivot: vertices from x = 50 to 150 give a range of 0 to 150, so the
    // leftmost sits at 1/3.
    Vec2 min;
    Vec2 max;
    for (const Vertex& vertex : mesh.vertices) {
        min = Vec2::Min(min, vertex.position.xy());
        max = Vec2::Max(max, vertex.position.xy());
    }
    for (Vertex& vertex : mesh.vertices) {
        const Vec2 place(Math::InverseLerp(min.x, max.x, vertex.position.x),
                         Math::InverseLerp(min.y, max.y, vertex.position.y));
        vertex.color = Colors::ToColor32(Color(vertex.color) * gradient.Evaluate(place));
    }
}

}  // namespace

DESCRIBE(UIGradient, m_gradient)
DESCRIBE(UIGradient_OLD, m_color1, m_color2, m_direction)
DESCRIBE(SliderGradientFill, fillImage, colorGradient)

void UIGradient::SetValues(const Gradient4& gradient) {
    m_gradient = gradient;
    Refresh();
}

void UIGradient::ModifyMesh(UiMesh& mesh) {
    Paint(mesh, m_gradient);
}

void UIGradient_OLD::ModifyMesh(UiMesh& mesh) {
    // For a diagonal, the two corners off it get this halfway colour, (1, 0.5, 0.5) for white and
    // red, so the change runs from corner to corner.
    const Color middle = Color::Lerp(m_color1, m_color2, 0.5f);
    switch (m_direction) {
        case Direction::HORIZONTAL: return Paint(mesh, {m_color1, m_color2, m_color1, m_color2});
        case Direction::VERTICAL: return Paint(mesh, {m_color1, m_color1, m_color2, m_color2});
        case Direction::DIAGONAL_1: return Paint(mesh, {middle, m_color2, m_color1, middle});
        case Direction::DIAGONAL_2: return Paint(mesh, {m_color1, middle, middle, m_color2});
    }
}

void SliderGradientFill::OnStart() {
    const Ptr<Slider> slider = GetComponent<Slider>();
    // The handler uses both without a check, so it is not subscribed unless both are there.
    if (!DebugUtils::Assert(slider && fillImage, "Required member!", this)) return;
    slider->onValueChanged().Add({this, [this](float) { OnSliderValueChanged(); }});
}

void SliderGradientFill::OnSliderValueChanged() {
    fillImage->setColor(colorGradient.Evaluate(GetComponent<Slider>()->normalizedValue()));
}

}  // namespace game
