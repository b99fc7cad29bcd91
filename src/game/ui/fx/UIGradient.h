#pragma once

#include "engine/base/Gradient.h"
#include "engine/ui/graphics/Graphic.h"
#include "game/ui/fx/Gradient4.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

/// Multiplies the graphic on its object by four corner colours.
class UIGradient : public MeshModifier {
    CLASS(UIGradient, MeshModifier)

public:
    const Gradient4& gradient() const { return m_gradient; }
    void setGradient(const Gradient4& gradient) { SetValues(gradient); }
    void SetValues(const Gradient4& gradient);
    void Refresh() { SetMeshDirty(); }

    void ModifyMesh(UiMesh& mesh) override;

private:
    Gradient4 m_gradient{Color::red, Color::red, Color::white, Color::white};
};

/// The same with two colours and a direction. A change shows when the graphic is next rebuilt.
class UIGradient_OLD : public MeshModifier {
    CLASS(UIGradient_OLD, MeshModifier)

public:
    enum class Direction { HORIZONTAL, VERTICAL, DIAGONAL_1, DIAGONAL_2 };

    Color color1() const { return m_color1; }
    void setColor1(Color color) { m_color1 = color; }
    Color color2() const { return m_color2; }
    void setColor2(Color color) { m_color2 = color; }
    Direction direction() const { return m_direction; }
    void setDirection(Direction direction) { m_direction = direction; }

    void ModifyMesh(UiMesh& mesh) override;

private:
    Color m_color1 = Color::white;
    Color m_color2 = Color::red;
    Direction m_direction = Direction::VERTICAL;
};

/// Colours an image by the value of the slider on its object.
class SliderGradientFill : public Component {
    CLASS(SliderGradientFill, Component)

public:
    void OnSliderValueChanged();

    Ref<Image> fillImage;
    Gradient colorGradient;

private:
    void OnStart() override;
};

}  // namespace game
