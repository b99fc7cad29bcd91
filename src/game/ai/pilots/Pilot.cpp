/*
 * Holds the state that brains set and bodies read: speeds, boost energy, direction, lane and area.
 * Setters store plain speeds, and the getters apply the speed and freeze factors on each read.
 * CustomUpdate only eases the present speed and the energy; the impulse is left to the derived
 * pilots.
 */
#include "game/ai/pilots/Pilot.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/world/spatial/IGuideFunction.h"

namespace game {
namespace {

constexpr float SPENT_ENERGY = 0.1f;
constexpr float RECOVERED_SHARE = 0.75f;

}  // namespace

DESCRIBE(Pilot, m_blendSpeedFactor, m_energy, m_energyDrainSec, m_energyRecoverSec)

void Pilot::OnCreate() {
    m_currentEnergy = m_energy;
    m_machine = GetComponent<IMachine>();
}

void Pilot::CustomUpdate() {
    const float dt = Time::Delta();
    if (m_boostAvailable && IsActionPressed(Action::Boost)) {
        m_currentSpeed = Math::Lerp(m_currentSpeed, m_boostSpeed, dt * m_blendSpeedFactor);
        m_currentEnergy = Math::Lerp(m_currentEnergy, 0.f, dt * m_energyDrainSec);
        // Once spent, boost stays off even while pressed, until energy passes 7.5 of the default
        // 10. The gap between the two limits keeps it from flickering.
        m_boostAvailable = m_currentEnergy > SPENT_ENERGY;
    } else {
        m_currentSpeed = Math::Lerp(m_currentSpeed, m_moveSpeed, dt);
        m_currentEnergy = Math::Lerp(m_currentEnergy, m_energy, dt * m_energyRecoverSec);
        if (m_currentEnergy > m_energy * RECOVERED_SHARE) m_boostAvailable = true;
    }
}

void Pilot::SetMoveSpeed(float speed, bool blend) {
    m_moveSpeed = speed;
    if (!blend) m_currentSpeed = speed;
    ReleaseAction(Action::Stop);
}

void Pilot::SetBoostSpeed(float speed, bool blend) {
    m_boostSpeed = speed;
    // This applies even when not boosting; CustomUpdate then eases the speed back to the move
    // speed.
    if (!blend) m_currentSpeed = speed;
    ReleaseAction(Action::Stop);
}

void Pilot::Stop() {
    // Both goals must be zero too, or the next update would speed up again.
    m_moveSpeed = m_boostSpeed = m_currentSpeed = 0.f;
    m_impulse = m_externalImpulse = Vec3::zero;
    PressAction(Action::Stop);
}

void Pilot::SetDirection(Vec3 direction, bool force) {
    m_direction = direction;
    // A later call without `force` lifts an earlier forced direction.
    m_directionForced = force;
}

void Pilot::SetRail(int rail, int total) {
    // Three rails give -1, 0 and 1 times the separation.
    m_zOffset = total < 2 ? 0.f : railSeparation() * static_cast<float>(rail - total / 2);
}

void Pilot::setGuideFunction(IGuideFunction* guide) {
    m_guideFunction = guide;
    // Removing the guide leaves its area in place.
    if (guide) m_area = guide->GetBounds();
}

}  // namespace game
