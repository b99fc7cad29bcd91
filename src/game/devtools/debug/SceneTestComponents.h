#pragma once

#include "engine/scene/Component.h"

namespace engine {
class RigidBody;
}

namespace game {

/// Drives a rigid body along world +x at 2 units a second, every frame.
class RBodyMotionTEST : public Component {
    CLASS(RBodyMotionTEST, Component)

public:
    static constexpr float SPEED = 2.f;

private:
    void OnFrame() override;

    Ref<RigidBody> m_body;
};

/// For a scene opened on its own: puts the loading screen away without loading its art, and stops the camera on its
/// object from sending pointer events.
class DisableLoadingTEST : public Component {
    CLASS(DisableLoadingTEST, Component)

private:
    void OnStart() override;
};

}  // namespace game
