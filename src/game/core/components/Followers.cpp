/*
 * Moves an object towards a target's position plus an offset: at once, by a share of the gap, or
 * with spring-like damping. Without a target it stays put.
 */
#include "game/core/components/Followers.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(FollowTransform, m_follow, m_offset)
DESCRIBE(SmoothFollowTransform, m_follow, m_offset, m_speed)
DESCRIBE(SpringFollow, m_target, m_offset, m_smoothTime)

void FollowTransform::OnAfterFrame() {
    if (m_follow) transform().setPosition(m_follow->position() + m_offset);
}

void SmoothFollowTransform::OnAfterFrame() {
    if (!m_follow) return;
    // At speed 5 and a frame of 0.02 seconds, it covers 0.1 of the remaining gap.
    transform().setPosition(
        Vec3::Lerp(transform().position(), m_follow->position() + m_offset, Time::Delta() * m_speed));
}

Vec3 SmoothFollowTransform::Damping(Vec3 from, Vec3 to, float deltaTime, float factor) {
    // From 0 to 10 with deltaTime 1 and factor 3 gives 10 / 4 = 2.5. The check avoids dividing by
    // zero.
    return deltaTime + factor == 0 ? from : (to * deltaTime + from * factor) / (deltaTime + factor);
}

void SpringFollow::OnAfterFrame() {
    if (!m_target) return;
    const Vec3 goal = m_target->position() + m_offset;
    transform().setPosition(
        Vec3::SmoothDamp(transform().position(), goal, m_velocity, m_smoothTime, Math::Infinity, Time::Delta()));
}

}  // namespace game
