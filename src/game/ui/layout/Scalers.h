#pragma once

#include "engine/ui/UiComponent.h"
#include "game/ui/layout/UISafeArea.h"

namespace engine {
class AspectFitter;
class Image;
}  // namespace engine

namespace game {

/// Keeps its rectangle clear of the screen's notches and rounded corners.
class UISafeAreaSetter : public UiComponent {
    CLASS(UISafeAreaSetter, UiComponent)

public:
    enum class Mode { SIZE_DECREASE, POSITION, SIZE_INCREASE, LAYOUT_PADDING };

    struct Action {
        RECORD(Action)

        Mode mode = Mode::POSITION;
        UISafeArea scale{1.f, 1.f, 1.f, 1.f};

        std::string ToString() const;
    };

    const std::vector<Action>& actions() const { return m_actions; }
    /// Adds the margins to what the rectangle has now. It does so by itself at its first frame.
    void Apply();

private:
    void OnStart() override { Apply(); }
    void Perform(Mode mode, const UISafeArea& margins);

    std::vector<Action> m_actions;
};

/// Scales its object by the shape of the screen, and again when a window changes its shape.
class AspectRatioScaler : public Component {
    CLASS(AspectRatioScaler, Component)

public:
    /// The scale from this ratio of width to height upwards.
    struct AspectRatioData {
        RECORD(AspectRatioData)

        float ar = 16.f / 9.f;
        float scale = 1.f;
    };

    void Apply();

private:
    void OnCreate() override;

    std::vector<AspectRatioData> m_aspectRatios;  // rising
};

/// Shows the edition's loading picture over the whole screen; on one that is too narrow, at a fixed size.
class UIAspectRatioInitializer : public Component {
    CLASS(UIAspectRatioInitializer, Component)

public:
    void Apply();

private:
    void OnCreate() override;
    void OnStart() override { Apply(); }

    Ref<AspectFitter> m_target;
    Ref<Image> m_referenceImage;
    float m_minAspectRatio = 1.f;
};

/// Makes a panel that is laid out in canvas units cover a given size of the world.
class WorldCanvasScaler : public UiComponent {
    CLASS(WorldCanvasScaler, UiComponent)

public:
    void Apply();

private:
    void OnCreate() override { Apply(); }

    Vec2 m_worldSize{40.f, 30.f};
    Vec2 m_referenceSize{2048.f, 1536.f};
};

}  // namespace game
