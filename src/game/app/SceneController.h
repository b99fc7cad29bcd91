#pragma once

#include "engine/scene/Component.h"
#include "game/app/SceneMode.h"

namespace engine {
class Camera;
}

namespace game {

/// Base of every scene's controller. It registers itself with the `InstanceManager`, and sends a scene that was opened
/// out of order through start-up first.
class SceneController : public Component {
    CLASS(SceneController, Component)

public:
    using Mode = SceneMode;

    /// Before the rest of its scene, which looks it up.
    static constexpr int ORDER = -100;

    /// Lasts across scenes.
    static Mode mode() { return s_mode; }
    /// Sends GAME_MODE_CHANGED, also when the mode stays the same.
    static void SetMode(Mode newMode);

    /// That of the menu, the run or its results; none in other scenes.
    static Ptr<Camera> GetMainCameraForCurrentScene();
    Ptr<Camera> mainCamera() const { return m_mainCamera; }

protected:
    /// An override of either calls this one.
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool m_standalone = false;  // may be the first scene
    Ref<Camera> m_mainCamera;

    static inline Mode s_mode = Mode::DEFAULT;
};

}  // namespace game
