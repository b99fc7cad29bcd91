#pragma once

#include "engine/scene/Component.h"
#include "game/core/values/Range.h"

namespace engine {
class Animator;
}

namespace game {

/// Walks an animated figure of the scenery from node to node, in a loop or to and fro, and now and then has it stop
/// at a node and turn to look out of the level for a while. It needs none of a creature's parts.
class Patrol : public Component {
    CLASS(Patrol, Component)

public:
    enum class State { Walk, Idle };

    State state() const { return m_state; }
    int targetIndex() const { return m_targetIndex; }
    /// Node `index` in the world.
    Vec3 GetNodePosition(int index) const;

private:
    void OnStart() override;
    void OnFrame() override;
    void Idle();
    void Walk();

    std::vector<Vec3> m_nodes{Vec3::zero, Vec3::zero};  // from where it starts
    bool m_circular = false;
    float m_speed = 3.f;            // units a second
    float m_rotationSpeed = 420.f;  // degrees a second
    float m_idleChance = 0.5f;      // of stopping at a node
    Range m_idleTimeAtDestination{2.f, 5.f};

    Ref<Animator> m_animator;
    Vec3 m_startPosition;
    Vec3 m_position;
    Vec3 m_direction;
    Quat m_rotation;
    Quat m_targetRotation;
    int m_targetIndex = 0;
    int m_listDirection = 1;
    float m_timer = 0.f;
    State m_state = State::Idle;
};

}  // namespace game
