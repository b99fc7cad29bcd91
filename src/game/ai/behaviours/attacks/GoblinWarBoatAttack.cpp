/*
 * Runs the cannon as a cycle: aim while a timer runs down, press Attack, then let the clip's
 * events load the ball, fire it and end the shot, after which aiming starts again. OnUpdate drives
 * the aiming half and the animation callbacks the shooting half, with m_attackState telling which
 * is in charge. The state ends when the enemy is lost, the attacks are spent or a shot ends
 * without danger, and OnExit then cleans up, even in mid-shot.
 */
#include "game/ai/behaviours/attacks/GoblinWarBoatAttack.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/behaviours/attacks/Attack.h"
#include "game/ai/machines/MachineGoblinWarBoat.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/content/ContentNeeds.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/core/pools/PoolManager.h"
#include "game/world/views/PreyAnimationEvents.h"
#include "game/world/weapons/IProjectile.h"

namespace game {

DESCRIBE(GoblinWarBoatAttackData, damage, cannonRotationSpeed, consecutiveAttacks, attackDelay, retreatTime,
         projectileName, projectileSpawnTransformName)
DESCRIBE(GoblinWarBoatAttack)

namespace {

/// The cannon aims and fires only with a ball to load, a muzzle to load it at and the boat's eye to turn.
void NeedsACannon(const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    const auto* data = dynamic_cast<const GoblinWarBoatAttackData*>(
        ContentNeeds::BehaviourData(static_cast<const AIPilot&>(pilot), behaviour));
    if (!data) return;
    if (data->projectileName.empty()) say(fmt::format("{} names no projectile to shoot", behaviour.name()));
    if (data->projectileSpawnTransformName.empty())
        say(fmt::format("{} names no point to load its projectile at", behaviour.name()));
    else if (!SceneObjectExt::FindTransformRecursive(&const_cast<SceneObject&>(pilot.object()),
                                                     data->projectileSpawnTransformName))
        say(fmt::format("{} loads its projectile at \"{}\", which the creature's tree lacks", behaviour.name(),
                        data->projectileSpawnTransformName));
    const Ptr<MachineGoblinWarBoat> boat = pilot.GetComponent<MachineGoblinWarBoat>();
    if (!boat || !boat->cannonEye())
        say(fmt::format("{} has no MachineGoblinWarBoat with a cannon eye on the creature's object to aim with",
                        behaviour.name()));
}

/// The cannon's clip loads the ball, fires it and ends the shot, through the relay.
void NeedsItsShot(const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    ContentNeeds::NeedsClipEvents(pilot, behaviour,
                                  {"AttachProjectile", "AttackDealDamage", "AttackStart+AttackEnd|Interrupt"}, say);
}

}  // namespace

CONTENT_NEEDS(GoblinWarBoatAttack, NeedsACannon)
CONTENT_NEEDS(GoblinWarBoatAttack, NeedsItsShot)

void GoblinWarBoatAttack::OnInitialise() {
    GoblinWarBoatAttackData& record = data();
    // The adjusted damage replaces the record's own, and OnAnimDealDamage reads it from there at
    // each shot.
    record.damage = DamageByRules(record.damage);
    m_animEvents = SceneObjectExt::FindComponentRecursive<PreyAnimationEvents>(&m_pilot->object());
    m_projectileSpawnPoint =
        SceneObjectExt::FindTransformRecursive(&m_pilot->object(), record.projectileSpawnTransformName);
    CreatePool();
    // Listens from initialisation until OnRemove, in or out of the state, as each broadcast makes
    // the pool anew through CreatePool.
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
    // On another kind of machine these stay empty: Aim then does nothing, and shots go along the
    // machine's own transform.
    if (auto* boat = dynamic_cast<MachineGoblinWarBoat*>(m_machine.get())) {
        m_boat = boat;
        m_targetDummy = boat->targetDummy().get();
        m_cannonEye = boat->cannonEye().get();
    }
    m_attacksLeft = record.consecutiveAttacks;
}

void GoblinWarBoatAttack::OnRemove() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void GoblinWarBoatAttack::CreatePool() {
    const std::string& name = data().projectileName;
    m_poolHandler = name.empty() ? nullptr : PoolManager::CreatePool(name, POOL_SIZE, true, true);
}

void GoblinWarBoatAttack::OnEnter(const EventParams&) {
    m_machine->SetSignal(Signal::Ranged, true);
    m_pilot->Stop();
    if (m_animEvents) {
        m_animEvents->onAttachProjectile.Add({this, &GoblinWarBoatAttack::OnAttachProjectile});
        m_animEvents->onAttackDealDamage.Add({this, &GoblinWarBoatAttack::OnAnimDealDamage});
        m_animEvents->onAttackEnd.Add({this, &GoblinWarBoatAttack::OnAnimEnd});
        m_animEvents->onInterrupt.Add({this, &GoblinWarBoatAttack::OnAnimEnd});
    }
    // Marked as done, so clip events that come before the first StartShot do nothing.
    m_onAttachProjectileEventDone = m_onDamageEventDone = m_onAttackEndEventDone = true;
    // A series broken off goes on where it stopped: after 1 shot of 3, the next entry has 2 left.
    // It is refilled only once spent.
    if (m_attacksLeft < 1) m_attacksLeft = data().consecutiveAttacks;
    m_attackState = AttackState::Aim;
    m_timer = data().attackDelay;
}

void GoblinWarBoatAttack::OnUpdate() {
    if (!m_machine->enemy()) return Transition(onOutOfRange);
    // The shot has no timer of its own; it lasts until OnAnimEnd brings back Aim.
    if (m_attackState == AttackState::Shoot) return;
    m_timer -= Time::Delta();
    // With an attackDelay of 0 the shot starts at the first update, before the cannon has turned.
    if (m_timer > 0.f) return Aim();
    StartShot();
}

void GoblinWarBoatAttack::Aim() {
    if (!m_boat || !m_cannonEye || !m_projectileSpawnPoint) return;
    Vec3 aim = m_machine->enemy()->position() - m_projectileSpawnPoint->position();
    // Flattened so that the wanted direction stays in the x-y plane, whatever the depth between
    // muzzle and enemy.
    aim.z = 0.f;
    const Quat wanted = Quat::LookRotation(aim.normalized(), Vec3::forward);
    // At 120 degrees a second and a delta of 0.02 seconds, the step is 2.4 degrees.
    const float step = data().cannonRotationSpeed * Time::SmoothDelta();
    m_boat->TurnCannon(wanted, step);
    // Placed after the turn and along the eye, so the dummy marks where the cannon points now and
    // not where the enemy is.
    if (m_targetDummy) {
        m_targetDummy->setPosition(m_projectileSpawnPoint->position() +
                                   m_cannonEye->forward() * MachineGoblinWarBoat::DUMMY_DISTANCE);
    }
}

void GoblinWarBoatAttack::StartShot() {
    m_pilot->PressAction(Action::Attack);
    m_onAttachProjectileEventDone = m_onDamageEventDone = m_onAttackEndEventDone = false;
    // Counted at the start, so an interrupted shot is spent too.
    --m_attacksLeft;
    m_attackState = AttackState::Shoot;
    m_timer = data().attackDelay;
}

void GoblinWarBoatAttack::OnAttachProjectile() {
    // The exchange lets the first event of a shot through and drops repeats, until StartShot
    // clears the flag again.
    if (std::exchange(m_onAttachProjectileEventDone, true)) return;
    m_projectile = LoadProjectile(m_poolHandler, m_projectileSpawnPoint.get()).get();
}

void GoblinWarBoatAttack::OnAnimDealDamage() {
    // The flag is set before the ball is checked, so a damage event with no ball loaded still uses
    // up this shot's.
    if (std::exchange(m_onDamageEventDone, true) || !m_projectile) return;
    const Transform& barrel = m_cannonEye ? *m_cannonEye : m_machine->transform();
    // The ball is sent to a point 15 units straight ahead of the barrel, not to the enemy, so one
    // that has left that line since the last Aim can be missed.
    m_projectile->GetComponent<IProjectile>()->ShootAtPosition(
        barrel.position() + barrel.forward() * SHOT_REACH, barrel.forward(), data().damage, &m_machine->transform());
    // Let go of once fired, so that OnExit does not unload a ball in flight.
    m_projectile = nullptr;
}

void GoblinWarBoatAttack::OnAnimEnd() {
    // AttackEnd and Interrupt both land here, and only the first of them ends the shot.
    if (std::exchange(m_onAttackEndEventDone, true)) return;
    m_attackState = AttackState::Aim;
    m_timer = data().attackDelay;
    m_pilot->ReleaseAction(Action::Attack);
    // Spent attacks go before danger: with 3 attacks, the end of the third shot sends onMaxAttacks
    // and rests the sensor even when there is no danger signal.
    if (m_attacksLeft < 1) {
        m_machine->DisableSensor(data().retreatTime);
        Transition(onMaxAttacks);
    } else if (!Has(Signal::Danger)) {
        Transition(onOutOfRange);
    }
}

void GoblinWarBoatAttack::OnExit() {
    m_pilot->ReleaseAction(Action::Attack);
    m_machine->SetSignal(Signal::Ranged, false);
    // Takes back a ball that was loaded but not fired, as when the enemy is lost between the two
    // clip events.
    UnloadProjectile(m_poolHandler, m_projectile);
    m_pilot->SetDirection(m_machine->direction(), false);
    // OnEnter adds these at every entry, so leaving them on would let the clip call them outside
    // the state.
    if (m_animEvents) {
        m_animEvents->onAttachProjectile.Remove({this, &GoblinWarBoatAttack::OnAttachProjectile});
        m_animEvents->onAttackDealDamage.Remove({this, &GoblinWarBoatAttack::OnAnimDealDamage});
        m_animEvents->onAttackEnd.Remove({this, &GoblinWarBoatAttack::OnAnimEnd});
        m_animEvents->onInterrupt.Remove({this, &GoblinWarBoatAttack::OnAnimEnd});
    }
    m_pilot->ReleaseAction(Action::Stop);
}

}  // namespace game
