#pragma once

#include "game/world/views/ViewControl.h"

namespace game {

class IMachine;

/// A goblin war machine that turns its gun, the child "eye", to the height its body aims at, on the side it faces.
/// The gun is all it moves: the view writes nothing else to the animator each frame.
class GoblinWarMachineViewControl : public ViewControl {
    CLASS(GoblinWarMachineViewControl, ViewControl)

public:
    static constexpr float EYE_TURN_SPEED = 240.f;  // degrees a second

    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;

protected:
    void OnCreate() override;

private:
    Ref<Transform> m_eye;
    float m_targetAim = 0.f;
    Quat m_targetRotation;
    Ref<IMachine> m_machine;
};

}  // namespace game
