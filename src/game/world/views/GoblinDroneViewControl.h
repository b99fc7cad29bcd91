#pragma once

#include "game/world/views/ViewControl.h"

namespace game {

/// A goblin's flying machine: the goblin leans its head towards the dragon, and two pairs of rotors spin, the left
/// pair one way and the right pair the other.
class GoblinDroneViewControl : public ViewControl {
    CLASS(GoblinDroneViewControl, ViewControl)

public:
    static constexpr float HEAD_ANGLE = 40.f;

    float headAngle() const { return m_headAngle; }
    float helixRotation() const { return m_helixRotation; }

protected:
    void OnCreate() override;

private:
    void OnAfterFrame() override;

    float m_headRotationSpeed = 1.f;
    float m_helixRotationSpeed = 720.f;  // degrees a second
    Ref<Transform> m_head;
    Ref<Transform> m_helixLeft01;
    Ref<Transform> m_helixLeft02;
    Ref<Transform> m_helixRight01;
    Ref<Transform> m_helixRight02;

    float m_headAngle = HEAD_ANGLE;
    float m_helixRotation = 0.f;
    Ref<Transform> m_player;
};

}  // namespace game
