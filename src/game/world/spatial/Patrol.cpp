/*
 * Alternates between standing still and walking straight to the next node. Entering either state
 * picks a target rotation, and every frame turns the figure towards it, whichever state it is in.
 * After the start the place lives in `m_position` and is never read back from the transform, so a
 * move made from elsewhere is overwritten while the figure walks.
 */
#include "game/world/spatial/Patrol.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(Patrol, m_nodes, m_circular, m_speed, m_rotationSpeed, m_idleChance, m_idleTimeAtDestination)

namespace {

const AnimatorName MOVE("move");
/// Turns a heading a little towards the player, who looks along +z.
const Vec3 TOWARDS_VIEW(0.f, 0.f, -0.1f);

}  // namespace

Vec3 Patrol::GetNodePosition(int index) const {
    return m_nodes.at(index) + m_startPosition;
}

void Patrol::OnStart() {
    m_animator = GetComponentInChildren<Animator>(true);
    // Taken before the move to node 0, since the nodes are offsets from it.
    m_startPosition = transform().position();
    if (!m_nodes.empty()) transform().setPosition(GetNodePosition(0));
    m_position = transform().position();
    m_targetIndex = 0;
    m_listDirection = 1;
    m_rotation = transform().rotation();
    Idle();
}

void Patrol::Idle() {
    if (m_animator) m_animator->SetBool(MOVE, false);
    m_timer = m_idleTimeAtDestination.GetRandom();
    // It looks out of the level, roughly at the player.
    m_direction = Vec3(Random::Range(-1.f, 1.f), 0.f, Random::Range(-1.f, -0.5f));
    m_targetRotation = Quat::LookRotation(m_direction + TOWARDS_VIEW, Vec3::up);
    m_state = State::Idle;
}

void Patrol::Walk() {
    if (m_animator) m_animator->SetBool(MOVE, true);
    // `m_targetIndex` is still the node just reached. There must be at least two nodes, which
    // `OnFrame` checks before the first walk.
    const int count = static_cast<int>(m_nodes.size());
    if (m_circular) {
        m_targetIndex = (m_targetIndex + 1) % count;
    } else {
        if (m_targetIndex == count - 1) m_listDirection = -1;
        if (m_targetIndex == 0) {
            m_targetIndex = 1;
            m_listDirection = 1;
        } else {
            m_targetIndex += m_listDirection;
        }
    }
    m_direction = (GetNodePosition(m_targetIndex) - m_position).normalized();
    // The climb is left out to keep the figure upright. For a node straight above, the small turn
    // towards the player still leaves a direction to look in.
    m_targetRotation = Quat::LookRotation(Vec3(m_direction.x, 0.f, m_direction.z) + TOWARDS_VIEW, Vec3::up);
    m_state = State::Walk;
}

void Patrol::OnFrame() {
    const float dt = Time::Delta();
    if (m_state == State::Walk) {
        const float step = dt * m_speed;
        const Vec3 node = GetNodePosition(m_targetIndex);
        if ((node - m_position).lengthSquared() > step * step) {
            m_position += m_direction * step;
        } else {
            // Landing exactly on the node drops the rest of the step, so one frame never passes
            // more than one node.
            m_position = node;
            if (Random::Value() < m_idleChance) {
                Idle();
            } else {
                Walk();
            }
        }
        transform().setPosition(m_position);
    } else if (m_nodes.size() > 1) {
        m_timer -= dt;
        if (m_timer <= 0.f) Walk();
    }
    m_rotation = Quat::RotateTowards(m_rotation, m_targetRotation, dt * m_rotationSpeed);
    transform().setRotation(m_rotation);
}

}  // namespace game
