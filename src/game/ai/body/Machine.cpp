/*
 * Ties a creature's motion, sensor, edible and inflammable parts and its signals to its pilot,
 * view and entity, and decides when each may act. OnCreate attaches the parts; Spawn resets them
 * for each new life. Each frame counts down stun and love, then senses, moves and animates unless
 * the body is dead or paralysed, while physics steps go to the motion alone. Bites, fire and blows
 * first have to pass the permission counters, and OnTrigger carries out what destruction or
 * burning means for view, motion and collider.
 */
#include "game/ai/body/Machine.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Layers.h"
#include "game/ai/body/DragonSense.h"
#include "game/ai/motion/MC_Motion.h"
#include "game/ai/pilots/Pilot.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/hud/time/TimeScaleController.h"
#include "game/world/entities/BubbledEntitySystem.h"
#include "game/world/entities/IEntity.h"
#include "game/world/views/ViewControl.h"

namespace game {
namespace {

constexpr float BURN_DAMAGE = 9999.f;

}  // namespace

DESCRIBE(Machine, m_affectedByDragonTrample, m_enableSensor, m_sensor, m_edible, m_inflammable, m_onSpawnSound)

void Machine::OnCreate() {
    m_entity = GetComponent<IEntity>();
    m_pilot = GetComponent<Pilot>();
    m_viewControl = GetComponent<ViewControl>();
    m_collider = GetComponent<Collider>();
    // The motion is optional, so every use of it in this class checks for it first.
    if (m_motion) m_motion->Attach(this, m_entity, m_pilot);
    m_sensor.Attach(this, m_entity, m_pilot);
    m_edible.Attach(this, m_entity, m_pilot);
    m_inflammable.Attach(this, m_entity, m_pilot);
    // Hands over the address of the flag by which CustomUpdate decides whether to update the
    // inflammable part.
    m_inflammable.WakeOnWork(&m_inflammablePending);
    m_signals.Init();
    m_externalForces = Vec3::zero;
}

void Machine::Spawn(ISpawner*) {
    // Signals start over before anything else, so the leader signal has to be set again after this
    // and not before.
    m_signals.Init();
    // A flock may have taken it in before its spawn; its leader leads still.
    if (const Ptr<Group> group = GetGroup(); group && group->leader() == this) SetSignal(SignalType::Leader, true);
    ClearAfflictions();
    if (m_motion) m_motion->Init();
    if (m_enableSensor) {
        m_sensor.Init();
        m_sensor.WatchPlayer();
    }
    m_edible.Init();
    m_inflammable.Init();
    m_inflammablePending = false;
    // The counters and the two flags form one state and must be reset together.
    // UpdateInvulnerability moves a counter only when its flag flips; a flag left true over a
    // count of 0 would let the next invulnerability pass without forbidding anything.
    m_allowEdible = m_allowBurnable = 0;
    m_invulnerableToBite = m_invulnerableToFire = false;
    // StopColliding switched it off if the last life ended in destruction or fire.
    if (m_collider) m_collider->setEnabled(true);
    // The sound is only marked as due here; CustomUpdate plays it once, in the first frame that
    // finds the creature on screen and able to act.
    m_willPlaySpawnSound = !m_onSpawnSound.empty();
}

void Machine::ClearAfflictions() {
    m_stunned = m_inLove = 0.f;
    m_bubbled = m_isHolded = false;
    m_externalForces = Vec3::zero;
    if (m_pilot) m_pilot->SetStunned(false);
    if (m_viewControl) {
        m_viewControl->SetStunned(false);
        m_viewControl->SetInLove(false);
        m_viewControl->SetBubbled(false);
    }
}

void Machine::CustomUpdate() {
    if (!IsDead()) {
        // Both countdowns come before the check for paralysis. Behind it they would stand still
        // for as long as the body is paralysed.
        CheckStun();
        CheckInLove();
        if (!IsParalysed()) {
            if (m_willPlaySpawnSound && m_entity && m_entity->isOnScreen()) {
                PlaySound(m_onSpawnSound);
                m_willPlaySpawnSound = false;
            }
            if (m_enableSensor) m_sensor.Update();
            if (m_motion) m_motion->Update();
            ShowActions();
        }
    }
    // Stands outside the check for death, because Burn deals its damage before it lights the fire
    // and the burning must go on in a body that already counts as dead. The returned value decides
    // whether the part is updated again next frame.
    if (m_inflammablePending) m_inflammablePending = m_inflammable.Update();
}

void Machine::CheckStun() {
    // The timer may end slightly below 0, which counts as not stunned: 0.01 left less a frame of
    // 0.02 gives -0.01. Pilot and view are told the state every frame, so the end needs no step of
    // its own.
    if (m_stunned > 0.f) m_stunned -= Time::Delta();
    if (m_pilot) m_pilot->SetStunned(m_stunned > 0.f);
    if (m_viewControl) m_viewControl->SetStunned(m_stunned > 0.f);
}

void Machine::CheckInLove() {
    if (m_inLove <= 0.f) return;
    m_inLove -= Time::Delta();
    // Only the frame in which the timer crosses 0 gets past this line, so the signal is withdrawn
    // once; later frames leave at the first check.
    if (m_inLove > 0.f) return;
    SetSignal(SignalType::InLove, false);
    if (m_viewControl) m_viewControl->SetInLove(false);
}

void Machine::ShowActions() {
    if (!m_pilot || !m_viewControl) return;
    m_viewControl->Scared(m_pilot->IsActionPressed(PilotAction::Scared));
    m_viewControl->SpecialAnimation(SpecialAnims::A, m_pilot->IsActionPressed(PilotAction::Button_A));
    m_viewControl->SpecialAnimation(SpecialAnims::B, m_pilot->IsActionPressed(PilotAction::Button_B));
    m_viewControl->SpecialAnimation(SpecialAnims::C, m_pilot->IsActionPressed(PilotAction::Button_C));
    m_viewControl->ShowExclamationMark(m_pilot->IsActionPressed(PilotAction::ExclamationMark));
}

void Machine::CustomFixedUpdate() {
    if (IsDead() || !m_motion) return;
    // Taking the forces and zeroing them in one step makes a push last a single physics step. This
    // happens for a paralysed body too, so pushes do not pile up until it recovers.
    m_motion->setExternalVelocity(std::exchange(m_externalForces, Vec3::zero));
    if (!IsParalysed()) m_motion->FixedUpdate();
}

void Machine::CustomLateUpdate() {
    // Unlike the other two updates, this one does not stop for paralysis.
    if (!IsDead() && m_motion) m_motion->LateUpdate();
}

// Motion properties. A body without motion answers from its transform.

Quat Machine::orientation() const {
    return m_motion ? m_motion->orientation() : IMachine::orientation();
}

void Machine::setOrientation(Quat orientation) {
    if (m_motion) {
        m_motion->setOrientation(orientation);
    } else {
        IMachine::setOrientation(orientation);
    }
}

Vec3 Machine::position() const {
    return m_motion ? m_motion->position() : IMachine::position();
}

void Machine::setPosition(Vec3 position) {
    if (m_motion) {
        m_motion->setPosition(position);
    } else {
        IMachine::setPosition(position);
    }
}

Vec3 Machine::direction() const {
    return m_motion ? m_motion->direction() : Vec3::zero;
}

Vec3 Machine::velocity() const {
    return m_motion ? m_motion->velocity() : Vec3::zero;
}

Vec3 Machine::angularVelocity() const {
    return m_motion ? m_motion->angularVelocity() : Vec3::zero;
}

Vec3 Machine::upVector() const {
    return m_motion ? m_motion->upVector() : Vec3::up;
}

void Machine::setUpVector(Vec3 up) {
    if (m_motion) m_motion->setUpVector(up);
}

bool Machine::isKinematic() const {
    // Without a motion or a rigid body the answer is false, and the setter below does nothing.
    const Ptr<RigidBody> body = m_motion ? m_motion->rigidBody() : nullptr;
    return body && body->kinematic();
}

void Machine::setIsKinematic(bool kinematic) {
    if (const Ptr<RigidBody> body = m_motion ? m_motion->rigidBody() : nullptr) body->setKinematic(kinematic);
}

Vec3 Machine::target() const {
    // Without a pilot it aims at its own position, so the way to the target has zero length.
    return m_pilot ? m_pilot->target() : position();
}

bool Machine::IsInFreeFall() const {
    return m_motion && m_motion->IsInFreeFall();
}

bool Machine::HasCorpse() const {
    return m_viewControl && m_viewControl->HasCorpseAsset();
}

bool Machine::IsDead() const {
    // There are two ways to be dead: no health left, or the destroyed signal, which Smash sets
    // without touching the health. A body without an entity can die only by the signal.
    return (m_entity && m_entity->health() <= 0.f) || GetSignal(SignalType::Destroyed);
}

// Permissions.

bool Machine::allowEdible() const {
    // Being helpless overrides the count of bans, but not the cage: a body locked in one is never
    // edible, even with a count of 0.
    return (m_allowEdible == 0 || IsHelpless()) && !GetSignal(SignalType::LockedInCage);
}

void Machine::setAllowEdible(bool allow) {
    // Counts bans, so that several causes can forbid eating at once. Two bans make 2, and two
    // permits bring it back through 1 to 0; a further permit leaves it at 0. Each ban therefore
    // needs its own permit.
    m_allowEdible = allow ? std::max(m_allowEdible - 1, 0) : m_allowEdible + 1;
}

bool Machine::allowBurnable() const {
    return m_allowBurnable == 0 || IsHelpless();
}

void Machine::setAllowBurnable(bool allow) {
    m_allowBurnable = allow ? std::max(m_allowBurnable - 1, 0) : m_allowBurnable + 1;
}

void Machine::UpdateInvulnerability() {
    const bool toBite = GetSignal({SignalType::Invulnerable, SignalType::InvulnerableBite});
    const bool toFire = GetSignal({SignalType::Invulnerable, SignalType::InvulnerableFire});
    // However many of the signals are set, they add one ban in total. Invulnerable takes the count
    // from 0 to 1, InvulnerableBite on top leaves it at 1, and it returns to 0 only when both are
    // gone.
    if (toBite != m_invulnerableToBite) setAllowEdible(!toBite);
    if (toFire != m_invulnerableToFire) setAllowBurnable(!toFire);
    m_invulnerableToBite = toBite;
    m_invulnerableToFire = toFire;
}

// Afflictions.

void Machine::Halt() {
    if (m_pilot) m_pilot->Stop();
    if (m_motion) m_motion->Stop();
}

void Machine::Stun(float stunTime) {
    // The longer stun wins and times are not added: with 3 seconds left, a new stun of 2 leaves 3.
    m_stunned = std::max(stunTime, m_stunned);
    if (m_stunned > 0.f) Halt();
}

void Machine::Bubbled(bool active) {
    // A bubble has no timer. It lasts until this is called with false or ClearAfflictions runs at
    // the next spawn.
    m_bubbled = active;
    if (active) Halt();
    if (m_viewControl) m_viewControl->SetBubbled(active);
}

void Machine::InLove(float inLoveDuration) {
    m_inLove = std::max(inLoveDuration, m_inLove);
    if (m_inLove <= 0.f) return;
    // Only the pilot is stopped; unlike a stun or a bubble, love does not stop the motion itself.
    if (m_pilot) m_pilot->Stop();
    SetSignal(SignalType::InLove, true);
    // Love ends any invulnerability, and CheckInLove does not bring it back when the love runs
    // out.
    SetSignal(SignalType::Invulnerable, false);
    SetSignal(SignalType::InvulnerableBite, false);
    SetSignal(SignalType::InvulnerableFire, false);
    if (m_viewControl) m_viewControl->SetInLove(true);
}

void Machine::ReceiveHit() {
    if (m_viewControl) m_viewControl->Hit();
}

void Machine::PlaySound(std::string_view clip) const {
    if (!clip.empty()) AudioController::Play(clip, transform().position());
}

void Machine::ReceiveDamage(float damage) {
    if (IsDead() || !m_entity) return;
    m_entity->Damage(damage);
    // The second check catches the hit that kills. The motion must be stopped here, since the
    // updates no longer reach it in a dead body.
    if (IsDead() && m_motion) m_motion->Stop();
}

void Machine::EnterDevice(bool isCage) {
    setAllowEdible(!isCage);
    SetSignal(SignalType::LockedInCage, true);
}

void Machine::LeaveDevice(bool) {
    setAllowEdible(true);
    SetSignal(SignalType::LockedInCage, false);
}

// Eating, burning, smashing.

bool Machine::Smash(EntityType source) {
    // False tells the caller that the blow did not count.
    if (IsDead() || IsDying() || !allowEdible()) return false;
    if (m_bubbled) BubbledEntitySystem::RemoveEntity(m_entity);
    SetSignal(SignalType::Destroyed, true);
    if (m_viewControl && !m_viewControl->HasCorpseAsset()) m_viewControl->SpawnEatenParticlesAt(&transform());
    if (m_entity) {
        // Written before the broadcast, so that listeners who look at the entity already find the
        // source and the reason.
        m_entity->onDieStatus.source = source;
        m_entity->onDieStatus.reason = DyingReason::DESTROYED;
        const Reward reward = m_entity->GetOnKillReward(DyingReason::DESTROYED);
        Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(&transform(), m_entity.get(), reward, KillType::SMASHED);
    }
    // The short freeze in time is for the player's own blows only.
    if (source == EntityType::PLAYER) {
        if (const Ptr<TimeScaleController> time = InstanceManager::timeScaleController()) time->HitStop();
    }
    return true;
}

bool Machine::CanBeBitten() const {
    // Asks more than Bite does. Bite repeats only the checks for death and permission, so whether
    // the body is dying, held or latching has to be settled here beforehand.
    return enabled() && !IsDead() && !IsDying() && allowEdible() && !m_isHolded &&
           !(m_pilot && m_pilot->IsActionPressed(PilotAction::Latching));
}

void Machine::Bite() {
    if (IsDead() || !allowEdible()) return;
    m_edible.Bite();
    if (m_viewControl) m_viewControl->Bite(&transform());
}

void Machine::BeginSwallowed(Transform* eater, bool rewardsPlayer, EntityType source, KillType killType) {
    // A dead body is not turned away here, as it is in Bite.
    if (!allowEdible()) return;
    if (m_viewControl) m_viewControl->BeginSwallowed(eater);
    m_edible.BeingSwallowed(rewardsPlayer, source, killType);
}

void Machine::BiteAndHold() {
    if (!allowEdible()) return;
    // Keeps other eaters off through CanBeBitten until ReleaseHold or the next spawn.
    m_isHolded = true;
    m_edible.BiteAndHold();
}

void Machine::ReleaseHold() {
    m_isHolded = false;
    // Brings the motion to where the transform now stands. Position() answers from the motion, so
    // the two must agree before the creature moves by itself again.
    if (m_motion) m_motion->setPosition(transform().position());
    m_edible.ReleaseHold();
    OnReleaseHold();
}

bool Machine::Burn(Transform*, EntityType source, KillType killType, bool instant, FireColorType color) {
    if (!allowBurnable() || IsDead()) return false;
    // A body that burns already takes no second damage and is not lit again, yet the call still
    // reports success.
    if (!GetSignal(SignalType::Burning)) {
        ReceiveDamage(BURN_DAMAGE);
        m_inflammable.Burn(source, killType, instant, color);
    }
    return true;
}

void Machine::SetVelocity(Vec3 velocity) {
    if (m_motion) m_motion->SetVelocity(velocity);
}

void Machine::DisableSensor(float seconds) {
    if (m_enableSensor) m_sensor.Disable(seconds);
}

void Machine::SetSignal(SignalType signal, bool activated, const EventParams& params) {
    m_signals.SetValue(signal, activated, params);
}

void Machine::OnTrigger(BrainEvent trigger, const EventParams& params) {
    // The pilot hears of the trigger before the body reacts to it.
    if (m_pilot) m_pilot->OnTrigger(trigger, params);
    if (trigger == SignalTriggers::onDestroyed) {
        if (m_viewControl) m_viewControl->Die(GetSignal(SignalType::Chewing), GetSignal(SignalType::Burning));
        if (m_motion) m_motion->Stop();
        // Stays off until Spawn switches the collider on again.
        StopColliding();
        if (m_entity) m_entity->Disable(true);
    } else if (trigger == SignalTriggers::onBurning) {
        if (m_viewControl) m_viewControl->Burn(m_inflammable.burningTime(), m_inflammable.burnedColor());
        if (m_motion) m_motion->Stop();
        StopColliding();
    } else if (trigger == SignalTriggers::onInvulnerable || trigger == SignalTriggers::onVulnerable) {
        // Both triggers lead to the same recount, because several signals overlap: one of them
        // ending does not mean that the body is vulnerable.
        UpdateInvulnerability();
    }
}

void Machine::StopColliding() {
    if (m_collider) m_collider->setEnabled(false);
}

// The eater that a creature carries.

void Machine::StartAttackTarget(Transform* target) {
    if (m_motion) m_motion->setAttackTarget(target);
    if (m_viewControl) m_viewControl->StartAttackTarget();
}

void Machine::StopAttackTarget() {
    if (m_motion) m_motion->setAttackTarget(nullptr);
    if (m_viewControl) m_viewControl->StopAttackTarget();
}

void Machine::StartEating() {
    if (m_viewControl) m_viewControl->StartEating();
}

void Machine::StopEating() {
    if (m_viewControl) m_viewControl->StopEating();
}

// Contacts.

bool Machine::IsGround(const Collision& collision) {
    // The motion hears of contacts with ground layers only, while the signals in the handlers
    // below are raised for any contact.
    return collision.collider && MC_Motion::GroundLayers().Has(collision.collider->layer());
}

void Machine::OnCollisionEnter(const Collision& collision) {
    const EventParams params{.object = &collision.object()};
    OnTrigger(SignalTriggers::onCollisionEnter, params);
    SetSignal(SignalType::Collision, true, params);
    if (m_motion && IsGround(collision)) m_motion->OnCollisionGroundEnter(&collision);
}

void Machine::OnCollisionStay(const Collision& collision) {
    if (m_motion && IsGround(collision)) m_motion->OnCollisionGroundStay(collision);
}

void Machine::OnCollisionExit(const Collision& collision) {
    if (m_motion && IsGround(collision)) m_motion->OnCollisionGroundExit(&collision);
    SetSignal(SignalType::Collision, false);
}

void Machine::OnTriggerEnter(Collider& other) {
    // Checked on entering and again on leaving, so a dragon that starts to eat while it already
    // overlaps the creature is still noticed on its way out.
    CheckTrample(other);
    const EventParams params{.object = &other.object()};
    OnTrigger(SignalTriggers::onTriggerEnter, params);
    SetSignal(SignalType::Trigger, true, params);
    // Without a pilot the view gets a zero impulse for its water effects.
    const Vec3 impulse = m_pilot ? m_pilot->impulse() : Vec3::zero;
    if (other.object().tag() == "Water") {
        SetSignal(SignalType::InWater, true);
        if (m_viewControl) {
            m_viewControl->EnterWater(&other, impulse);
            m_viewControl->StartSwimming();
        }
    } else if (other.object().tag() == "Space") {
        if (m_viewControl) m_viewControl->FlyToSpace();
    }
}

void Machine::OnTriggerExit(Collider& other) {
    CheckTrample(other);
    SetSignal(SignalType::Trigger, false);
    OnTrigger(SignalTriggers::onTriggerExit, {.object = &other.object()});
    const Vec3 impulse = m_pilot ? m_pilot->impulse() : Vec3::zero;
    if (other.object().tag() == "Water") {
        SetSignal(SignalType::InWater, false);
        if (m_viewControl) {
            m_viewControl->ExitWater(&other, impulse);
            m_viewControl->StopSwimming();
        }
    } else if (other.object().tag() == "Space") {
        if (m_viewControl) m_viewControl->ReturnFromSpace();
    }
}

void Machine::CheckTrample(const Collider& other) {
    // A creature that is already falling or latched is not thrown again; the signal set at the end
    // closes this check for the contacts that follow.
    if (!m_motion || !m_affectedByDragonTrample || GetSignal({SignalType::FallDown, SignalType::Latched})) return;
    if (other.object().tag() != "Player" || !DragonSense::IsBusyEating()) return;
    // The creature is swept along at the dragon's own velocity.
    m_motion->SetVelocity(DragonSense::Velocity());
    SetSignal(SignalType::FallDown, true);
}

}  // namespace game
