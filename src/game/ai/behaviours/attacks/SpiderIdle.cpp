/*
 * Rests a creature for a while and, when it is on a ceiling, may lower it by a thread, let it sway
 * and bring it back up. Entry notes the start position and picks the branch; ChangeState does the
 * work due once per phase, and OnUpdate moves and times it. The plain rest ends on the timer or on
 * danger, the hang only after the climb back to the start.
 */
#include "game/ai/behaviours/attacks/SpiderIdle.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(SpiderIdleData, hangDownChance, hangDownDistance, hangDownSpeed)
DESCRIBE(SpiderIdle)

void SpiderIdle::OnEnter(const EventParams& params) {
    Idle::OnEnter(params);
    m_startPosition = position();
    // The dot is 1 when the creature is fully upside down; CEILING_DOT of 0.6 admits a tilt of up
    // to about 53 degrees from that.
    const float onCeiling = Vec3::Dot(Vec3::down, m_machine->upVector());
    bool hang = false;
    if (onCeiling >= CEILING_DOT && onCeiling <= 1.f) {
        hang = Random::Value() <= spiderData().hangDownChance.GetRandom();
    }
    ChangeState(hang ? IdleState::Hang_down : IdleState::Normal);
}

void SpiderIdle::ChangeState(IdleState state) {
    const SpiderIdleData& data = spiderData();
    switch (state) {
        case IdleState::Normal: {
            m_target = m_startPosition;
            m_pilot->Stop();
            float angle = Random::Range(90.f, 180.f);
            if (Random::Value() > 0.5f) angle = -angle;
            // With up (0, 1, 0) the cross product is (0, 0, -1), which is then turned 90 to 180
            // degrees to either side, so the facing stays square to the up vector.
            const Vec3 up = m_machine->upVector();
            m_pilot->SetDirection(Quat::AngleAxis(angle, up) * Vec3::Cross(up, Vec3::right), true);
            break;
        }
        case IdleState::Hang_down:
            m_pilot->PressAction(Action::Button_A);
            m_machine->UseGravity(false);
            m_machine->setUpVector(Vec3::up);
            m_target = position() + Vec3::down * data.hangDownDistance.GetRandom();
            m_pilot->SetMoveSpeed(data.hangDownSpeed, true);
            m_pilot->GoTo(m_target);
            m_pilot->SetDirection(Vec3::down, true);
            break;
        case IdleState::Hang_idle:
            m_machine->UseGravity(false);
            m_pilot->SetDirection(Vec3::down, true);
            m_pilot->SetMoveSpeed(0.f, false);
            m_timeInIdle = m_timer = data.restTime.GetRandom();
            m_idleRandom = Random::Value() < 0.5f ? -1.f : 1.f;
            m_elapsedTime = 0.f;
            break;
        case IdleState::Hang_up:
            m_machine->UseGravity(false);
            m_pilot->SetDirection(Vec3::down, true);
            m_target = m_startPosition;
            m_pilot->SetMoveSpeed(data.hangDownSpeed, true);
            m_pilot->GoTo(m_target);
            break;
    }
    m_idleState = state;
}

void SpiderIdle::OnUpdate() {
    if (m_idleState == IdleState::Normal) {
        // Unlike a plain rest, this one always ends.
        m_timer -= Time::Delta();
        if (m_timer <= 0.f || Has(Signal::Danger)) Transition(onMove);
        return;
    }
    m_elapsedTime += Time::Delta() * SWAY_RATE;
    m_pilot->SetMoveSpeed(spiderData().hangDownSpeed, true);
    // The goal swings one unit to each side of m_target, and at SWAY_RATE 5 a full cycle takes
    // about 1.26 seconds.
    m_pilot->GoTo(m_target + Vec3::right * (std::sin(m_elapsedTime) * m_idleRandom));
    m_pilot->SetDirection(Vec3::down, true);
    const bool arrived = DistanceSqrTo(m_target) <= ARRIVED_SQR;
    if (m_idleState == IdleState::Hang_down) {
        if (arrived) ChangeState(IdleState::Hang_idle);
    } else if (m_idleState == IdleState::Hang_idle) {
        m_timer -= Time::Delta();
        // Danger cuts the rest short but does not skip the climb.
        if (m_timer <= 0.f || Has(Signal::Danger)) ChangeState(IdleState::Hang_up);
    } else if (arrived) {
        // Hang_down set the creature upright, so it is turned back to the ceiling before OnExit
        // restores gravity.
        m_machine->setUpVector(Vec3::down);
        Transition(onMove);
    }
}

void SpiderIdle::OnExit() {
    m_pilot->ReleaseAction(Action::Button_A);
    m_machine->UseGravity(true);
    m_pilot->SetDirection(Vec3::zero, false);
}

}  // namespace game
