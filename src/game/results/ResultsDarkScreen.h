#pragma once

#include "engine/base/Color.h"
#include "game/core/singletons/SingletonComponent.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace game {

/// Dims the 3D stage of the results behind the step in front: a dark quad before the stage's camera, faded in and out.
class ResultsDarkScreen : public SingletonComponent<ResultsDarkScreen> {
    CLASS(ResultsDarkScreen, SingletonComponent<ResultsDarkScreen>)

public:
    static constexpr std::string_view TEMPLATE_PATH = "UI/Common/PF_CameraDarkScreen";

    /// The set camera, or the main one.
    static Ptr<Camera> targetCamera();
    static void setTargetCamera(Camera* camera);
    static Color color() { return instance()->m_color; }
    static float distance() { return instance()->m_distance; }
    static float fadeDuration() { return instance()->m_fadeDuration; }

    static void Show(bool animate);
    /// A duration of 0 or less is at once.
    static void Show(Color color, float distance, float seconds);
    static void Hide(bool animate) { Hide(animate ? fadeDuration() : -1.f); }
    static void Hide(float seconds);
    static void Set(bool show, bool animate) { show ? Show(animate) : Hide(animate); }

    /// None until it is first shown or hidden.
    static Ptr<MeshRenderer> quad() { return instance()->m_screen; }
    /// Whether the quad is on, and its tint.
    static bool shown();
    static Color currentColor();

private:
    Ptr<MeshRenderer> Screen();
    void LinkToCamera();
    void ApplyColor(Color color);
    /// The quad's depth before its camera.
    void ApplyDistance(float distance);

    Color m_color{0.f, 0.f, 0.f, 0.8f};
    float m_distance = 50.f;
    float m_fadeDuration = 0.25f;  // seconds
    int m_renderQueueOverride = 3080;

    Ref<MeshRenderer> m_screen;
    Ref<Camera> m_targetCamera;
    Color m_current{0.f, 0.f, 0.f, 0.f};
};

}  // namespace game
