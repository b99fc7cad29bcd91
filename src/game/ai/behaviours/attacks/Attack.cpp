/*
 * Runs a creature's attacks as a cycle shared by the melee and ranged kinds. OnUpdate waits out
 * the delay and the previous attack's end, checks the facing if asked to, then calls StartAttack.
 * From there the view's relay drives the attack through its events, and the kinds do their work in
 * the Extended hooks: arming a weapon, or loading and firing a pooled projectile. Three done flags
 * let each step run once per attack, and OnAnimEnd decides whether the series goes on or the state
 * is left. What OnEnter subscribes and presses, OnExit must undo.
 */
#include "game/ai/behaviours/attacks/Attack.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/content/ContentNeeds.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/core/pools/PoolManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/spatial/CircleArea2D.h"
#include "game/world/views/PreyAnimationEvents.h"
#include "game/world/views/ViewControl.h"
#include "game/world/weapons/IMeleeWeapon.h"
#include "game/world/weapons/IProjectile.h"

namespace game {
namespace {

constexpr int PROJECTILE_POOL_SIZE = 4;

/// The relay of the creature's view or, for a body without one, the first below its object.
Ptr<PreyAnimationEvents> FindRelay(IEntity* entity, SceneObject& object) {
    // An entity with a view settles the matter: if that view's relay is null, the search through
    // the tree is not tried.
    if (entity && entity->viewControl()) return entity->viewControl()->animationEvents();
    return SceneObjectExt::FindComponentRecursive<PreyAnimationEvents>(&object);
}

}  // namespace

// The caller gets either a projectile ready to be shot or null, never an object without an
// IProjectile. AttackRanged relies on this when it fires without checking the component again.
Ptr<SceneObject> LoadProjectile(const Shared<PoolHandler>& pool, Transform* spawnPoint) {
    const Ptr<SceneObject> instance = pool ? pool->GetInstance(true) : nullptr;
    if (!instance) return nullptr;
    if (IProjectile* projectile = instance->GetComponent<IProjectile>()) {
        projectile->AttachTo(spawnPoint);
        return instance;
    }
    // An instance that cannot be shot goes back at once; otherwise each failed load would keep one
    // of the pool's few instances out of use.
    pool->ReturnInstance(instance.get());
    return nullptr;
}

// Does nothing when no projectile is loaded, so it can be called on every exit. The reference is
// cleared even without a pool, since a later attack loads nothing while it is set.
void UnloadProjectile(const Shared<PoolHandler>& pool, Ref<SceneObject>& projectile) {
    if (!projectile) return;
    projectile->SetActive(false);
    if (pool) pool->ReturnInstance(projectile.get());
    projectile = nullptr;
}

DESCRIBE(AttackData, consecutiveAttacks, attackDelay, retreatTime, stop, faceEnemy, faceEnemyY, facing,
         forceFaceToShoot, maxFacingAngle)
DESCRIBE(AttackMeleeData, damage)
DESCRIBE(AttackMeleeNoAnimationData, duration)
DESCRIBE(AttackRangedData, projectileName, projectileSpawnTransformName, damage, canFollowTarget)
DESCRIBE(AttackRangedNoAnimationData, duration)
DESCRIBE(Attack)
DESCRIBE(AttackMelee)
DESCRIBE(AttackChargeMelee)
DESCRIBE(AttackMeleeNoAnimation)
DESCRIBE(AttackRanged)
DESCRIBE(AttackRangedNoAnimation)

namespace {

/// A melee attack strikes with a weapon in the creature's tree; without one it deals nothing.
void NeedsAWeapon(const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    if (!SceneObjectExt::FindComponentRecursive<IMeleeWeapon>(&const_cast<SceneObject&>(pilot.object())))
        say(fmt::format("{} has no melee weapon in the creature's tree to strike with", behaviour.name()));
}

/// A ranged attack shoots what its pool holds, from the point that its data names.
void NeedsAProjectileAndItsPoint(const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    const auto* data = dynamic_cast<const AttackRangedData*>(
        ContentNeeds::BehaviourData(static_cast<const AIPilot&>(pilot), behaviour));
    // With no ranged data for this behaviour there is nothing to check, and nothing is reported.
    if (!data) return;
    if (data->projectileName.empty()) say(fmt::format("{} names no projectile to shoot", behaviour.name()));
    // An empty point name is not reported; only a name that the tree cannot resolve is.
    if (!data->projectileSpawnTransformName.empty() &&
        !SceneObjectExt::FindTransformRecursive(&const_cast<SceneObject&>(pilot.object()),
                                                data->projectileSpawnTransformName))
        say(fmt::format("{} shoots from \"{}\", which the creature's tree lacks", behaviour.name(),
                        data->projectileSpawnTransformName));
}

/// An attack played by the creature's clips goes on when they end it, through the relay; one on a timer needs none.
bool OnItsClips(const Class& behaviour) {
    return !behaviour.IsA(AttackMeleeNoAnimation::StaticClass()) &&
           !behaviour.IsA(AttackRangedNoAnimation::StaticClass());
}

void NeedsItsEnd(const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    if (OnItsClips(behaviour))
        ContentNeeds::NeedsClipEvents(pilot, behaviour, {"AttackStart+AttackEnd|Interrupt"}, say);
}

/// The clip arms the weapon for the strike.
void NeedsItsStrike(const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    if (OnItsClips(behaviour)) ContentNeeds::NeedsClipEvents(pilot, behaviour, {"EnableWeapon"}, say);
}

/// The clip loads the projectile and then fires it.
void NeedsItsShot(const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    if (OnItsClips(behaviour))
        ContentNeeds::NeedsClipEvents(pilot, behaviour, {"AttachProjectile", "AttackDealDamage"}, say);
}

}  // namespace

CONTENT_NEEDS(Attack, NeedsItsEnd)
CONTENT_NEEDS(AttackMelee, NeedsAWeapon)
CONTENT_NEEDS(AttackMelee, NeedsItsStrike)
CONTENT_NEEDS(AttackRanged, NeedsAProjectileAndItsPoint)
CONTENT_NEEDS(AttackRanged, NeedsItsShot)

void Attack::OnInitialise() {
    m_animEvents = FindRelay(m_entity.get(), m_pilot->object());
    m_attacksLeft = attackData().consecutiveAttacks;
}

// Makes the state ready for an attack on its first update. A series cut short by leaving is
// resumed: with 3 attacks per series and one already made, the next visit starts with 2 left. The
// count is refilled only once it is used up.
void Attack::OnEnter(const EventParams&) {
    const AttackData& data = attackData();
    if (data.stop) m_pilot->Stop();
    if (m_attacksLeft < 1) m_attacksLeft = data.consecutiveAttacks;
    m_timer = 0.f;
    if (m_animEvents) {
        m_animEvents->onAttachProjectile.Add({this, &Attack::OnAttachProjectile});
        m_animEvents->onAttackDealDamage.Add({this, &Attack::OnAnimDealDamage});
        m_animEvents->onAttackEnd.Add({this, &Attack::OnAnimEnd});
        m_animEvents->onInterrupt.Add({this, &Attack::OnAnimEnd});
    }
    // True means that no attack is under way: OnUpdate may start one, and a clip event left over
    // from before the visit does nothing.
    m_onAttachProjectileEventDone = m_onDamageEventDone = m_onAttackEndEventDone = true;

    // Shifts the aim from the enemy's origin to the centre of its circle area. It is read once per
    // visit, and stays zero for an enemy without an Entity or an area.
    m_targetOffset = Vec3::zero;
    if (const Ptr<Transform> enemy = m_machine->enemy()) {
        const Ptr<Entity> target = enemy->object().GetComponent<Entity>();
        if (target && target->circleArea()) m_targetOffset = Vec3(target->circleArea()->offset);
    }
}

// The next attack needs both the delay to run out and the last attack to end, whichever comes
// later. With a delay of 2 seconds, a clip of 1 second leads to a start after 2 seconds, and a
// clip of 3 seconds to a start after 3, provided the state is not left at the clip's end.
void Attack::OnUpdate() {
    m_timer -= Time::Delta();
    if (m_timer > 0.f) return;
    m_timer = 0.f;
    if (!m_onAttackEndEventDone) return;

    const Ptr<Transform> enemy = m_machine->enemy();
    if (!enemy) return Transition(onOutOfRange);
    const AttackData& data = attackData();
    if (data.forceFaceToShoot) {
        const Vec3 aimPoint = enemy->position() + m_targetOffset;
        // With facing at 0 or less the vector is reversed, so the angle is measured from the
        // creature's back.
        const Vec3 aim = data.facing >= 1 ? aimPoint - position() : position() - aimPoint;
        const float angle = Vec2::Angle(aim.xy(), m_machine->transform().forward().xy());
        // With a limit of 90 degrees, an enemy at 120 starts no attack. The timer stays at 0, so
        // the angle is tested again on the next update.
        if (angle > data.maxFacingAngle) return FacingToShoot();
        // Stored before StartAttack, which in the ranged kind hands this point to the view; the
        // shot may use it later as well.
        m_facingTarget = aimPoint;
    }
    StartAttack();
}

// May come in the middle of an attack, so it cannot count on OnAnimEnd having run. The handlers
// are removed here because OnEnter adds them again on each visit; left in place they would also
// react to clips played in other states.
void Attack::OnExit() {
    m_pilot->ReleaseAction(Action::Attack);
    m_pilot->SetDirection(m_machine->direction(), false);
    if (m_animEvents) {
        m_animEvents->onAttachProjectile.Remove({this, &Attack::OnAttachProjectile});
        m_animEvents->onAttackDealDamage.Remove({this, &Attack::OnAnimDealDamage});
        m_animEvents->onAttackEnd.Remove({this, &Attack::OnAnimEnd});
        m_animEvents->onInterrupt.Remove({this, &Attack::OnAnimEnd});
    }
    m_pilot->ReleaseAction(Action::Stop);
}

// Returns a unit direction in the XY plane. From the origin to a point at (3, 4) it gives (1, 0)
// by default, (0.6, 0.8) with faceEnemyY, and (-0.6, -0.8) when facing is also 0.
Vec3 Attack::AimFrom(Vec3 point) const {
    const AttackData& data = attackData();
    Vec3 aim = point - position();
    if (data.facing <= 0) aim = -aim;
    if (!data.faceEnemyY) aim.y = 0.f;
    aim.z = 0.f;
    return aim.normalized();
}

// Uses the enemy without a null check, because OnUpdate has just made one. Another caller must do
// the same.
void Attack::FacingToShoot() {
    if (!attackData().faceEnemy) return;
    m_pilot->SetDirection(AimFrom(m_machine->enemy()->position()), true);
}

void Attack::StartAttack() {
    m_pilot->PressAction(Action::Attack);
    if (attackData().faceEnemy) {
        if (const Ptr<Transform> enemy = m_machine->enemy()) {
            m_pilot->SetDirection(AimFrom(enemy->position() + m_targetOffset), true);
        }
    }
    // Opens the three steps for this attack. This has to happen before any event arrives: the
    // timer kinds call the load and damage handlers straight after this method, and with the flags
    // still true those calls would be ignored.
    m_onAttachProjectileEventDone = m_onDamageEventDone = m_onAttackEndEventDone = false;
    --m_attacksLeft;
    m_timer = attackData().attackDelay;
}

// The flag is set before the hook runs, so a repeated event in the same attack is ignored. The
// same guard opens the two handlers below.
void Attack::OnAttachProjectile() {
    if (std::exchange(m_onAttachProjectileEventDone, true)) return;
    OnAttachProjectileExtended();
}

void Attack::OnAnimDealDamage() {
    if (std::exchange(m_onDamageEventDone, true)) return;
    OnAnimDealDamageExtended();
}

// Both the end and the interrupt event lead here, and the timer kinds call it on every update once
// their duration has run. The guard makes the first call of an attack the only one that counts.
void Attack::OnAnimEnd() {
    if (std::exchange(m_onAttackEndEventDone, true)) return;
    OnAnimEndExtended();
    // So that the view does not start another attack while the delay runs.
    if (m_timer > 0.f) m_pilot->ReleaseAction(Action::Attack);
    // With 3 attacks per series the count goes 2, 1, 0, and the third end finishes it. With 0 per
    // series the first start takes it to -1, so one attack is still made. While attacks remain and
    // the enemy is still in danger range, no transition happens and OnUpdate starts the next.
    if (m_attacksLeft < 1) {
        m_machine->DisableSensor(attackData().retreatTime);
        Transition(onMaxAttacks);
    } else if (!Has(Signal::Danger)) {
        Transition(onOutOfRange);
    }
}

void AttackMelee::OnInitialise() {
    AttackMeleeData& data = meleeData();
    // The adjusted damage replaces the one in the record, so OnEnter later gives the weapon the
    // value after the rules.
    data.damage = DamageByRules(data.damage);
    m_meleeWeapon = SceneObjectExt::FindComponentRecursive<IMeleeWeapon>(&m_pilot->object());
    if (m_meleeWeapon) {
        m_meleeWeapon->setEntity(m_entity.get());
        m_meleeWeapon->DisableWeapon(true);
    }
    Attack::OnInitialise();
}

// The weapon can be armed in two ways: by the relay's enable event, as often as the clip sends it,
// or by the damage event, at most once an attack. It starts each visit disarmed, whatever state it
// was left in.
void AttackMelee::OnEnter(const EventParams& params) {
    Attack::OnEnter(params);
    if (m_meleeWeapon) {
        m_meleeWeapon->setDamage(meleeData().damage);
        m_meleeWeapon->DisableWeapon(true);
    }
    if (const Ptr<PreyAnimationEvents> relay = animEvents()) {
        relay->onEnableWeapon.Add({this, &AttackMelee::OnEnableWeapon});
        relay->onDisableWeapon.Add({this, &AttackMelee::OnDisableWeapon});
    }
    m_machine->SetSignal(Signal::Melee, true);
}

void AttackMelee::OnExit() {
    Attack::OnExit();
    // Covers an exit before the clip's end, when no event would disarm the weapon any more.
    if (m_meleeWeapon) m_meleeWeapon->DisableWeapon(true);
    if (const Ptr<PreyAnimationEvents> relay = animEvents()) {
        relay->onEnableWeapon.Remove({this, &AttackMelee::OnEnableWeapon});
        relay->onDisableWeapon.Remove({this, &AttackMelee::OnDisableWeapon});
    }
    m_machine->SetSignal(Signal::Melee, false);
}

void AttackMelee::OnEnableWeapon() {
    if (m_meleeWeapon) m_meleeWeapon->EnableWeapon();
}

void AttackMelee::OnDisableWeapon() {
    if (m_meleeWeapon) m_meleeWeapon->DisableWeapon(true);
}

void AttackChargeMelee::OnEnter(const EventParams& params) {
    AttackMelee::OnEnter(params);
    m_pilot->PressAction(Action::Button_A);
}

void AttackChargeMelee::OnExit() {
    AttackMelee::OnExit();
    m_pilot->ReleaseAction(Action::Button_A);
}

void AttackRanged::OnInitialise() {
    AttackRangedData& data = rangedData();
    data.damage = DamageByRules(data.damage);
    m_projectileSpawnPoint =
        SceneObjectExt::FindTransformRecursive(&m_pilot->object(), data.projectileSpawnTransformName);
    // Either of the two broadcasts below runs CreatePool again through OnBroadcastSignal, so the
    // handler can be replaced during the creature's life.
    CreatePool();
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
    Attack::OnInitialise();
}

// Pairs with the registration in OnInitialise, so that no broadcast reaches this behaviour after
// its removal.
void AttackRanged::OnRemove() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void AttackRanged::CreatePool() {
    const std::string& name = rangedData().projectileName;
    // Without a name the handler is null; LoadProjectile then gives nothing, and the attack runs
    // its course without a shot.
    m_poolHandler = name.empty() ? nullptr : PoolManager::CreatePool(name, PROJECTILE_POOL_SIZE, true, true);
}

void AttackRanged::OnEnter(const EventParams& params) {
    Attack::OnEnter(params);
    m_pilot->PressAction(Action::Aim);
    m_machine->SetSignal(Signal::Ranged, true);
}

void AttackRanged::OnExit() {
    Attack::OnExit();
    m_pilot->ReleaseAction(Action::Aim);
    // Only a projectile loaded but not yet fired is still held here, as firing clears the
    // reference.
    UnloadProjectile(m_poolHandler, m_projectile);
    m_machine->SetSignal(Signal::Ranged, false);
}

void AttackRanged::StartAttack() {
    Attack::StartAttack();
    if (!rangedData().forceFaceToShoot || !m_entity) return;
    if (const Ptr<ViewControl> view = dynamic_cast<ViewControl*>(m_entity->viewControl().get())) {
        view->setAttackTargetPosition(m_facingTarget);
    }
}

void AttackRanged::OnAttachProjectileExtended() {
    // A projectile still loaded is kept, so a second load cannot drop the first without returning
    // it to the pool.
    if (!m_projectile) m_projectile = LoadProjectile(m_poolHandler, m_projectileSpawnPoint.get()).get();
}

void AttackRanged::OnAnimDealDamageExtended() {
    if (!m_projectile) return;
    IProjectile* projectile = m_projectile->GetComponent<IProjectile>();
    const AttackRangedData& data = rangedData();
    const Vec3 forward = m_machine->transform().forward();
    Transform* self = &m_machine->transform();
    const Ptr<Transform> enemy = m_machine->enemy();
    // A forced-facing shot goes to the point stored when the attack began, even if the enemy has
    // moved since, unless canFollowTarget is set. Without an enemy the stored point is the only
    // target there is.
    if ((data.forceFaceToShoot && !data.canFollowTarget) || !enemy) {
        projectile->ShootAtPosition(m_facingTarget, forward, data.damage, self);
    } else {
        projectile->Shoot(enemy.get(), forward, data.damage, self);
    }
    // Forgotten but not returned to the pool: it is now in flight, and OnExit would otherwise
    // deactivate it.
    m_projectile = nullptr;
}

}  // namespace game
