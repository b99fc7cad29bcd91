#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
}

namespace game {

/// Where the menu camera stands for a screen: its own transform, and the lens. A dark veil in front of the camera may
/// go with it.
class CameraSnapPoint : public Component {
    CLASS(CameraSnapPoint, Component)

public:
    static constexpr std::string_view TWEEN_ID = "CameraSnapPointTween";
    static constexpr std::string_view DARK_SCREEN_TEMPLATE_PATH = "UI/Common/PF_CameraDarkScreen";
    static constexpr std::string_view DARK_SCREEN_NAME = "PF_CameraDarkScreen";
    /// Width over height below which `fov43` applies.
    static constexpr float FOV_43_THRESHOLD = 1.5f;

    /// At once. Nothing without a camera.
    void Apply(Camera* camera);
    /// Moves the camera there over `seconds`; one such tween per camera, the last started wins. None without a camera.
    Tween TweenTo(Camera* camera, float seconds, Ease ease, Callback<> onComplete = {});
    /// Degrees, for the camera's shape.
    float GetFOV(const Camera& camera) const;

    /// The veil shared by every snap point, moved under `camera`; none when its template is missing.
    static Ptr<SceneObject> ApplyDarkScreen(Camera& camera);
    static Color FixColorForDarkScreen(Color color) { return {color.r, color.g, color.b, color.a * 0.5f}; }
    static std::string GetTweenId(const Camera& camera);

    bool changePosition = true;  ///< off while a transition path carries the camera
    bool changeRotation = true;
    bool changeFov = true;
    float fov = 60.f;
    float fov43 = 75.f;
    bool changeNear = true;
    float nearClip = 0.1f;
    bool changeFar = true;
    float farClip = 1000.f;
    bool darkenScreen = false;
    float darkScreenDistance = 50.f;
    Color darkScreenColor{0.f, 0.f, 0.f, 0.4f};
    int darkScreenRenderQueue = 3030;

private:
    void PlaceDarkScreen(Camera& camera, bool animate, Tween sequence);
};

/// Slides a camera between two places by a value from 0 to 1.
class CameraTraveling : public Component {
    CLASS(CameraTraveling, Component)

public:
    void UpdateCameraPosition(float value);
    float value() const { return m_value; }

private:
    Ref<Camera> m_targetCamera;
    Vec3 m_startingPosition;
    Vec3 m_finalPosition;
    float m_value = 0.f;
};

}  // namespace game
