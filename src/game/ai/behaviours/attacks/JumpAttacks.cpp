/*
 * Runs two leaping melee attacks in step with the creature's animation clips. In both, OnEnter
 * subscribes to the clip relay and an Idle update presses Jump; the clip's events then call Jump
 * for the impulse, FallDown to clear InvulnerableBite and EndAttack on landing. NianAttack aims at
 * the enemy and waits between leaps, while SpartakusAttack leaps left or right in a counted series
 * and ends it Dizzy. A landing that does not end a series returns to Idle while Danger is
 * signalled and otherwise leaves through onOutOfRange. An exit can come in the middle of a leap,
 * so OnExit undoes the weapon, signal, actions and subscriptions.
 */
#include "game/ai/behaviours/attacks/JumpAttacks.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/MachineKinds.h"
#include "game/content/ContentNeeds.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/world/weapons/IMeleeWeapon.h"

namespace game {
namespace {

/// Right, or left when `direction` points that way.
Vec3 Sideways(Vec3 direction) {
    return direction.x < 0.f ? Vec3::left : Vec3::right;
}

}  // namespace

DESCRIBE(SpartakusAnimationEvents, OnJumpImpulse, OnJumpFallDown, OnJumpReception, OnDizzyRecover)
DESCRIBE(NianAttackData, jumpVelocity, damage, maxFacingAngle)
DESCRIBE(NianAttack)
DESCRIBE(SpartakusAttackData, jumpVelocityV, jumpVelocityH, damage, consecutiveAttacks, dizzyTime, retreatTime)
DESCRIBE(SpartakusAttack)

namespace {

/// A jumper leaps, lands and comes to when its clips say so, through its relay, and strikes with its weapon.
template <std::string_view const&... Events>
void NeedsItsJumpAndWeapon(const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    // The cast is there because the search takes a mutable object; the result is only tested for
    // null.
    if (!SceneObjectExt::FindComponentRecursive<IMeleeWeapon>(&const_cast<SceneObject&>(pilot.object())))
        say(fmt::format("{} has no melee weapon in the creature's tree to strike with", behaviour.name()));
    ContentNeeds::NeedsClipEvents(pilot, behaviour, {Events...}, say, &SpartakusAnimationEvents::StaticClass());
}

// These four must match the handler names described for SpartakusAnimationEvents. They are named
// constants because the template above takes its arguments by reference, and such a parameter
// cannot bind to a temporary.
constexpr std::string_view IMPULSE = "OnJumpImpulse";
constexpr std::string_view FALL = "OnJumpFallDown";
constexpr std::string_view RECEPTION = "OnJumpReception";
constexpr std::string_view RECOVERY = "OnDizzyRecover";

}  // namespace

// The landing's fall the Nian also finds by its own speed.
CONTENT_NEEDS(NianAttack, NeedsItsJumpAndWeapon<IMPULSE, RECEPTION>)
CONTENT_NEEDS(SpartakusAttack, NeedsItsJumpAndWeapon<IMPULSE, FALL, RECEPTION, RECOVERY>)

void NianAttack::OnInitialise() {
    m_animEvents = SceneObjectExt::FindComponentRecursive<SpartakusAnimationEvents>(&m_pilot->object());
    m_meleeWeapon = SceneObjectExt::FindComponentRecursive<IMeleeWeapon>(&m_pilot->object());
    if (m_meleeWeapon) {
        m_meleeWeapon->setDamage(data().damage);
        m_meleeWeapon->setEntity(m_entity.get());
        // The weapon stays off until Jump turns it on, so walking up to the enemy does not strike
        // it.
        m_meleeWeapon->DisableWeapon(true);
    }
    // Stays null for a machine that is not a MachineGround. The code then takes straight up as the
    // ground normal, skips the free fall test and faces plain left or right in flight.
    if (auto* ground = dynamic_cast<MachineGround*>(m_machine.get())) mC_MotionGround = &ground->groundMotion();
}

// Handlers are added at each entry and removed in OnExit, which keeps them from piling up. The
// timer is not reset, so a cool-down left from the last landing still holds after coming back.
void NianAttack::OnEnter(const EventParams&) {
    m_impulsed = false;
    if (m_animEvents) {
        m_animEvents->onJumpImpulse.Add({this, &NianAttack::Jump});
        m_animEvents->onJumpFallDown.Add({this, &NianAttack::FallDown});
        m_animEvents->onJumpReception.Add({this, &NianAttack::EndAttack});
    }
    m_pilot->PressAction(Action::Attack);
    m_attackState = AttackState::Idle;
}

void NianAttack::OnUpdate() {
    if (m_attackState == AttackState::Idle) {
        UpdateIdle();
    } else if (m_attackState == AttackState::Attack && m_machine->velocity().y <= 0.f) {
        // The first update after the impulse in which the creature no longer rises ends
        // InvulnerableBite, even if no clip event does. Taking the flag makes this happen once per
        // leap, and before the impulse it is false, so standing still during the wind-up does not
        // count as falling.
        if (std::exchange(m_impulsed, false)) FallDown();
        if (mC_MotionGround && mC_MotionGround->heightFromGround() < LOW_FLIGHT) {
            FaceAlongGround(m_machine->transform().forward());
        } else {
            FaceSideways();
        }
    }
    if (mC_MotionGround && mC_MotionGround->state() == MotionState::StandUp) mC_MotionGround->OnStandUp();
    // Outside the state tests, so it applies in Idle and in mid-leap alike.
    if (Has(Signal::InWater)) m_machine->Drown();
}

void NianAttack::UpdateIdle() {
    const Ptr<Transform> enemy = m_machine->enemy();
    if (!enemy || (mC_MotionGround && mC_MotionGround->IsInFreeFall())) return Transition(onOutOfRange);
    Vec3 toEnemy = enemy->position() - position();
    toEnemy.z = 0.f;
    const float angle = Vec2::Angle(toEnemy.xy(), m_machine->transform().forward().xy());
    // The cool-down runs only here, so time spent in the air does not count toward it.
    m_timer -= Time::Delta();
    const Vec3 normal = mC_MotionGround ? mC_MotionGround->groundNormal() : Vec3::up;
    // The enemy must be within the angle and above the ground line. Facing right on level ground
    // with the default 40 degrees, an enemy at offset (3, 1) is about 18 degrees off and is leapt
    // at; one at (3, -1) is as close in angle but gives a dot product of -1, so the creature only
    // turns and walks.
    if (angle <= data().maxFacingAngle && m_timer <= 0.f && Vec3::Dot(toEnemy, normal) > 0.f) return StartAttack();
    FaceAlongGround(toEnemy);
}

void NianAttack::FaceAlongGround(Vec3 toward) {
    const Vec3 along = m_machine->groundDirection();
    // The ground offers two ways to go; this picks the one that leads less away from the target,
    // and the ground direction itself on a tie.
    m_pilot->SetDirection(Vec3::Dot(toward, along) >= 0.f ? along : -along, true);
}

void NianAttack::FaceSideways() {
    m_pilot->SetDirection(Sideways(m_machine->direction()), true);
}

void NianAttack::StartAttack() {
    // Nothing is launched yet: the velocity is set in Jump, when the clip reaches its impulse
    // event.
    m_pilot->PressAction(Action::Jump);
    m_machine->SetSignal(Signal::InvulnerableBite, true);
    m_attackState = AttackState::Attack;
}

void NianAttack::Jump() {
    m_impulsed = true;
    if (m_meleeWeapon) m_meleeWeapon->EnableWeapon();
    Vec3 direction = Vec3::right;
    if (const Ptr<Transform> enemy = m_machine->enemy()) {
        direction = enemy->position() - position();
        direction.z = 0.f;
        direction = direction.normalized();
    }
    const Vec3 normal = mC_MotionGround ? mC_MotionGround->groundNormal() : Vec3::up;
    // A direction into the ground is mirrored off it. With the normal straight up, (0.8, -0.6)
    // becomes (0.8, 0.6), which at a jump velocity of 10 gives (8, 6).
    if (Vec3::Dot(direction, normal) < 0.f) direction = Vec3::Reflect(direction, normal);
    m_pilot->SetDirection(direction, true);
    Vec3 velocity = direction * data().jumpVelocity;
    // A level leap would have no upward speed and OnUpdate would take it as falling at once; the
    // minimum of 1 prevents that.
    velocity.y = std::max(velocity.y, 1.f);
    m_machine->SetVelocity(velocity);
}

void NianAttack::FallDown() {
    // Reached from the clip event and from OnUpdate, possibly both in one leap; the second call
    // finds the signal already clear.
    m_machine->SetSignal(Signal::InvulnerableBite, false);
}

void NianAttack::EndAttack() {
    // Released so that the next StartAttack presses it afresh.
    m_pilot->ReleaseAction(Action::Jump);
    if (m_meleeWeapon) m_meleeWeapon->DisableWeapon(true);
    m_pilot->Stop();
    FaceSideways();
    m_timer = COOL_DOWN;
    if (Has(Signal::Danger)) {
        m_attackState = AttackState::Idle;
    } else {
        Transition(onOutOfRange);
    }
}

void NianAttack::OnExit() {
    if (m_meleeWeapon) m_meleeWeapon->DisableWeapon(true);
    if (m_animEvents) {
        m_animEvents->onJumpImpulse.Remove({this, &NianAttack::Jump});
        m_animEvents->onJumpFallDown.Remove({this, &NianAttack::FallDown});
        m_animEvents->onJumpReception.Remove({this, &NianAttack::EndAttack});
    }
    m_machine->SetSignal(Signal::InvulnerableBite, false);
    m_pilot->ReleaseAction({Action::Attack, Action::Jump});
    m_pilot->SetDirection(m_pilot->direction(), false);
}

void SpartakusAttack::OnInitialise() {
    m_animEvents = SceneObjectExt::FindComponentRecursive<SpartakusAnimationEvents>(&m_pilot->object());
    m_meleeWeapon = SceneObjectExt::FindComponentRecursive<IMeleeWeapon>(&m_pilot->object());
    if (m_meleeWeapon) {
        m_meleeWeapon->setDamage(data().damage);
        m_meleeWeapon->setEntity(m_entity.get());
    }
    ArmWeapon(false);
}

void SpartakusAttack::ArmWeapon(bool armed) {
    // Enables the weapon component itself, unlike NianAttack, which calls EnableWeapon and
    // DisableWeapon.
    if (m_meleeWeapon) m_meleeWeapon->setEnabled(armed);
}

void SpartakusAttack::OnEnter(const EventParams&) {
    if (m_animEvents) {
        m_animEvents->onJumpImpulse.Add({this, &SpartakusAttack::Jump});
        m_animEvents->onJumpFallDown.Add({this, &SpartakusAttack::FallDown});
        m_animEvents->onJumpReception.Add({this, &SpartakusAttack::EndAttack});
        m_animEvents->onDizzyRecover.Add({this, &SpartakusAttack::DizzyRecover});
    }
    m_pilot->PressAction(Action::Attack);
    // An interrupted series is carried on: leaving after one leap of three and coming back leaves
    // two. Only a used-up count is refilled.
    if (m_attacksLeft < 1) m_attacksLeft = data().consecutiveAttacks;
    m_attackState = AttackState::Idle;
}

void SpartakusAttack::OnUpdate() {
    if (m_attackState == AttackState::Idle) {
        // No aiming and no cool-down here: each Idle update starts a leap at once.
        StartAttack();
    } else if (m_attackState == AttackState::Dizzy) {
        if (m_timer > 0.f) {
            m_timer -= Time::Delta();
        } else {
            // Running out of time only lets go of the action. The state lasts until the clip sends
            // its recovery event, which calls DizzyRecover.
            m_pilot->ReleaseAction(Action::Button_B);
        }
    }
}

void SpartakusAttack::StartAttack() {
    m_pilot->PressAction(Action::Jump);
    m_machine->SetSignal(Signal::InvulnerableBite, true);
    m_attackState = AttackState::Attack;
    --m_attacksLeft;
}

void SpartakusAttack::Jump() {
    ArmWeapon(true);
    const Ptr<Transform> enemy = m_machine->enemy();
    // Right is also the choice when there is no enemy or it is straight above. With the default
    // velocities, an enemy to the left gives (-5, 15, 0).
    const Vec3 direction = enemy && enemy->position().x < position().x ? Vec3::left : Vec3::right;
    m_pilot->SetDirection(direction, true);
    m_machine->SetVelocity({direction.x * data().jumpVelocityH, data().jumpVelocityV, 0.f});
}

void SpartakusAttack::FallDown() {
    m_machine->SetSignal(Signal::InvulnerableBite, false);
}

void SpartakusAttack::EndAttack() {
    ArmWeapon(false);
    m_pilot->Stop();
    // Tested before Danger, so a finished series ends dizzy even with the enemy close. The count
    // drops at take-off: a series of three lands with 2, 1 and then 0 left.
    if (m_attacksLeft < 1) {
        m_pilot->PressAction(Action::Button_B);
        m_timer = data().dizzyTime;
        m_attackState = AttackState::Dizzy;
    } else if (Has(Signal::Danger)) {
        m_attackState = AttackState::Idle;
    } else {
        Transition(onOutOfRange);
    }
}

void SpartakusAttack::DizzyRecover() {
    m_machine->DisableSensor(data().retreatTime);
    Transition(onDizzyRecover);
}

void SpartakusAttack::OnExit() {
    ArmWeapon(false);
    if (m_animEvents) {
        m_animEvents->onJumpImpulse.Remove({this, &SpartakusAttack::Jump});
        m_animEvents->onJumpFallDown.Remove({this, &SpartakusAttack::FallDown});
        m_animEvents->onJumpReception.Remove({this, &SpartakusAttack::EndAttack});
        m_animEvents->onDizzyRecover.Remove({this, &SpartakusAttack::DizzyRecover});
    }
    m_machine->SetSignal(Signal::InvulnerableBite, false);
    m_pilot->ReleaseAction({Action::Attack, Action::Button_B, Action::Jump});
    m_pilot->SetDirection(m_pilot->direction(), false);
}

}  // namespace game
