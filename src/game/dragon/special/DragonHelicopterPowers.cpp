/*
 * Ties a dragon's gun, missiles and bombs to its boost or fury, and keeps the model's animator in
 * step with them. Start-up reads power level, tier and scale, then builds the projectile pools;
 * from there the frame update polls boost and breath and switches the weapons on or off. The gun
 * kills straight from that update, and bombs fall on its timers, while a missile takes a detour:
 * the update sets an animator trigger, and the launch waits for the model's animation event.
 * Entering a game area builds the pools again, so launches read the pool handlers at the moment of
 * firing.
 */
#include "game/dragon/special/DragonHelicopterPowers.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/core/math/MathUtils.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/dragon/special/SpecialDragon.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/decorations/DestructibleDecoration.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/pets/PetProjectiles.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {

DESCRIBE(DragonHelicopterPowers, m_killEverything, m_machinegunDistance, m_machinegunAngle, m_machingegunAnchor,
         m_machineGunParticleName, m_machineGunParticleTransform, m_missilesFireRate, m_missilesFirePositions,
         m_missilesProjectileName, m_missilesRange, m_bombFireRate, m_burstCount, m_burstFireRate, m_bombProjectileName,
         m_bombFirePosition, m_petSku, m_scaleParticles, m_minParticleScale, m_maxParticleScale, OnLaunchMissile1,
         OnLaunchMissile2, OnLaunchBomb)

namespace {

const AnimatorName NECK_DISTANCE("neckDistance");
const AnimatorName SHOOTING("shooting");
const AnimatorName BOMB("bomb");
const AnimatorName MEGA("mega");
const AnimatorName MISSILE("missile");
// Sizes the ray's result buffer, so one cast can break at most three decorations.
constexpr int MAX_DECORATION_HITS = 3;

}  // namespace

void DragonHelicopterPowers::OnCreate() {
    // Read once at creation; a later change of the setting does not reach a dragon that already
    // exists.
    destroys = FeatureSettingsManager::IsHelicopterDestroying();
}

void DragonHelicopterPowers::OnStart() {
    const Ptr<DragonPlayer> player = GetComponentInParents<DragonPlayer>();
    // Without a player above it these references stay empty, which is why their later uses test
    // them first.
    if (player) {
        m_playerBoost = player->dragonBoostBehaviour();
        m_playerMotion = player->dragonMotion();
        m_playerBreath = player->breathBehaviour();
        m_eatBehaviour = player->dragonEatBehaviour();
    }
    if (m_playerMotion) m_playerMotion->setCanDive(true);
    const SpecialDragonSetup setup = SpecialDragonSetup::Of(player.get());
    // Level and tier must be known before CreatePools below, which decides by level which pools to
    // make.
    m_powerLevel = setup.powerLevel;
    m_tier = setup.tier;
    m_animator = GetComponent<Animator>();

    CreatePools();
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
    // Both ranges are scaled in place, so this may run once per instance: a missile range of 10 at
    // scale 1.5 becomes 15, and a second pass would make it 22.5.
    m_missilesRange *= setup.scale;
    m_machinegunDistance *= setup.scale;

    if (!m_machineGunParticleName.empty()) {
        m_machinegunParticle =
            ParticleManager::InitLeveledParticle(m_machineGunParticleName, m_machineGunParticleTransform.get()).get();
        // The particle's object is switched on here, but it is told to play when firing begins.
        if (m_machinegunParticle) m_machinegunParticle->object().SetActive(true);
    }
    if (m_powerLevel >= 3 && !m_petSku.empty()) {
        if (const Ptr<DragonEquip> equip = player ? player->GetComponent<DragonEquip>() : nullptr)
            equip->EquipPet(m_petSku, POWER_PET_SLOT);
    }
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
}

void DragonHelicopterPowers::OnDestroy() {
    // The broadcaster was handed a bare pointer to this object, so both registrations must end
    // before it does.
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
    Broadcaster::RemoveListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
}

// Runs at start and again on each area entry. Level 0 gets no pool, level 1 missiles, level 2 and
// up bombs as well. A handler left empty here is what makes the launch methods return without a
// shot.
void DragonHelicopterPowers::CreatePools() {
    if (m_powerLevel >= 1 && !m_missilesProjectileName.empty())
        m_missilesPoolHandler = PoolManager::CreatePool(m_missilesProjectileName, 2, true, true);
    if (m_powerLevel >= 2 && !m_bombProjectileName.empty())
        m_bombsPoolHandler = PoolManager::CreatePool(m_bombProjectileName, m_burstCount, true, true);
}

void DragonHelicopterPowers::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    if (eventType == BroadcastEventType::GAME_AREA_ENTER) {
        CreatePools();
    } else if (eventType == BroadcastEventType::FURY_RUSH_TOGGLED) {
        const auto& rush = Broadcaster::Payload<BroadcastEventType::FURY_RUSH_TOGGLED>(info);
        // A rush of another type leaves the parameter alone, so the model's mega look follows mega
        // rushes alone, both when they start and when they end.
        if (rush.type == BreathType::Mega && m_animator) m_animator->SetBool(MEGA, rush.activated);
    }
}

void DragonHelicopterPowers::OnFrame() {
    const float dt = Time::Delta();
    const bool hasTarget = m_eatBehaviour && m_eatBehaviour->GetAttackTarget();
    // Moves by a share of the remaining gap: with a frame of 0.02 s the share is 0.2, so a neck at
    // 0 with a target goes to 0.2, then 0.36, easing towards 1.
    m_neckDistance = Math::Lerp(m_neckDistance, hasTarget ? 1.f : 0.f, dt * NECK_BLEND_RATE);
    if (m_animator) m_animator->SetFloat(NECK_DISTANCE, m_neckDistance);

    // Either source is enough, and passing from boost straight into fury keeps the weapons running
    // without a stop and restart.
    const bool on = (m_playerBoost && m_playerBoost->IsBoostActive()) || (m_playerBreath && m_playerBreath->IsFuryOn());
    if (on) {
        // Animator, particle and broadcast change on the transition alone; without this flag
        // listeners would be notified on every firing frame.
        if (!m_machinegunFiring) {
            m_machinegunFiring = true;
            if (m_animator) m_animator->SetBool(SHOOTING, true);
            if (m_machinegunParticle) m_machinegunParticle->Play();
            m_toggleParam.value = true;
            Broadcaster::Broadcast<BroadcastEventType::SPECIAL_POWER_TOGGLED>(m_toggleParam);
        }
        FireGun();
        if (m_powerLevel >= 1) {
            m_missileTimer -= dt;
            // The timer starts at 0, so the first firing frame triggers a missile at once. Adding
            // the interval instead of assigning it keeps the overshoot: -0.01 becomes 1.99 with a
            // rate of 2. The countdown stands still while the weapons are off, so quick taps of
            // boost do not earn extra missiles.
            if (m_missileTimer <= 0.f) {
                if (m_animator) m_animator->SetTrigger(MISSILE);
                m_missileTimer += m_missilesFireRate;
            }
        }
        if (m_powerLevel >= 2) UpdateBombs(dt);
        if (destroys) DestroyDecorations();
        // Grows by 10 a second up to the maximum: with the default limits, going from 0.5 to 1.1
        // takes 0.06 s. The other branch shrinks it at the same rate.
        m_particleScale = std::min(m_particleScale + dt * PARTICLE_SCALE_RATE, m_maxParticleScale);
    } else {
        if (m_machinegunFiring) {
            m_machinegunFiring = false;
            if (m_animator) m_animator->SetBool(SHOOTING, false);
            if (m_machinegunParticle) m_machinegunParticle->Stop();
            m_toggleParam.value = false;
            Broadcaster::Broadcast<BroadcastEventType::SPECIAL_POWER_TOGGLED>(m_toggleParam);
        }
        // Kept apart from the gun's flag because the hatch opens from level 2 on. Closing it in
        // mid-burst drops the remaining bombs, since UpdateBombs clears the burst when it reopens.
        if (m_hatchOpen) {
            m_hatchOpen = false;
            if (m_animator) m_animator->SetBool(BOMB, false);
        }
        m_particleScale = std::max(m_particleScale - dt * PARTICLE_SCALE_RATE, m_minParticleScale);
    }
    for (const Ref<Transform>& particle : m_scaleParticles)
        if (particle) particle->setLocalScale(Vec3::one * m_particleScale);
}

bool DragonHelicopterPowers::CanShoot(const Entity& entity) const {
    if (!entity.IsEdible()) return false;
    // Tier blocks the gun just for entities that hide their need-tier message; the others pass
    // this line at any tier, and m_killEverything lifts the block altogether.
    if (entity.hideNeedTierMessage() && !entity.IsEdible(m_tier) && !m_killEverything) return false;
    // What may not be bitten now (caged, invulnerable) is not killed by the gun either.
    const Ptr<IMachine> machine = entity.machine();
    // A true result also promises that the entity has a machine, which FireGun relies on when it
    // uses the pointer unchecked.
    return machine && machine->CanBeBitten();
}

// Has no fire rate: on each firing frame, whatever passes the tests is killed at once. A circle
// query gathers candidates, then the side test and the arc test narrow them down.
void DragonHelicopterPowers::FireGun() {
    if (!m_machingegunAnchor) return;
    const Vec3 origin = m_machingegunAnchor->position();
    const Vec3 centre(origin.x, origin.y, 0.f);
    // The barrel points along the anchor's negative right axis. Dropping z and normalising keeps
    // the aim in the plane of play even when the model is tilted.
    Vec3 line = -m_machingegunAnchor->right();
    line.z = 0.f;
    line = line.normalized();
    // The buffer holds 30 entities, which bounds how many one pass can consider.
    m_numCheckEntities =
        EntityManager::instance()->GetOverlapingEntities(centre, m_machinegunDistance, m_checkEntities);
    for (int i = 0; i < m_numCheckEntities; ++i) {
        Entity* entity = m_checkEntities[i];
        if (!entity || &entity->object() == &object() || !CanShoot(*entity)) continue;
        // Drops what lies behind the muzzle before the costlier arc test. It goes by the entity's
        // position, so one centred behind is spared even if its circle reaches into the arc.
        if (Vec3::Dot(entity->transform().position() - origin, line) <= 0.f) continue;
        const Ptr<CircleArea2D> area = entity->circleArea();
        if (!area || !MathUtils::TestArcVsCircle(centre, m_machinegunAngle, m_machinegunDistance, line, area->center(),
                                                 area->radius))
            continue;
        const Ptr<IMachine> machine = entity->machine();
        // The whole bite and swallow sequence runs within one frame, in this order, with
        // KillType::SHOT recording that the gun was the cause.
        machine->Bite();
        machine->BeginSwallowed(&entity->transform(), true, EntityType::PLAYER, KillType::SHOT);
        machine->EndSwallowed(&entity->transform());
        ++m_shot;
    }
}

// Cycles between a wait and a burst. With the defaults, the hatch opens, 3 s pass, three bombs
// fall 0.25 s apart, and the 3 s wait begins again after the last one.
void DragonHelicopterPowers::UpdateBombs(float dt) {
    if (!m_hatchOpen) {
        m_hatchOpen = true;
        if (m_animator) m_animator->SetBool(BOMB, true);
        m_burstCounter = 0;
        // Opening the hatch restarts the full wait, whatever was left from the previous time.
        m_bombTimer = m_bombFireRate;
        TickBombTimer(dt);
    } else if (m_burstCounter >= 1) {
        m_burstTimer -= dt;
        if (m_burstTimer <= 0.f) {
            OnLaunchBomb();
            // Adding keeps the late part of a frame: a timer at -0.02 becomes 0.23, so the spacing
            // does not drift.
            m_burstTimer += m_burstFireRate;
            if (--m_burstCounter <= 0) m_bombTimer = m_bombFireRate;
        }
    } else {
        TickBombTimer(dt);
    }
}

void DragonHelicopterPowers::TickBombTimer(float dt) {
    m_bombTimer -= dt;
    if (m_bombTimer > 0.f) return;
    // A zero burst timer lets the first bomb fall on the next frame instead of one burst interval
    // later.
    m_burstTimer = 0.f;
    m_burstCounter = m_burstCount;
}

void DragonHelicopterPowers::DestroyDecorations() {
    // Halves the ray casts: the counter goes to 1 and returns, then to 2, where it is reset and
    // the cast is made.
    if (++destroyFrame % 2 != 0) return;
    destroyFrame = 0;
    const Vec3 origin = m_machingegunAnchor->position();
    Vec3 line = -m_machingegunAnchor->right();
    line.z = 0.f;
    // Static, so the layers are looked up by name on the first call and the mask is reused after
    // that.
    static const LayerMask mask = LayerMask::Of(Layers::Find("Triggers")) | LayerMask::Of(Layers::Find("Obstacle"));
    std::array<RayHit, MAX_DECORATION_HITS> results;
    const int hits =
        Physics::RaycastAll(Ray(Vec3(origin.x, origin.y, 0.f), line.normalized()), results, m_machinegunDistance, mask);
    for (int i = 0; i < hits; ++i) {
        Collider* collider = results[i].collider.get();
        const Ptr<DestructibleDecoration> decoration =
            collider ? collider->object().GetComponent<DestructibleDecoration>() : nullptr;
        if (decoration && decoration->CanBreakByShooting()) decoration->Break(false);
    }
}

// The animation events pass 0 or 1. A model with fewer launch positions, an empty slot or a level
// without a missile pool makes the call do nothing.
void DragonHelicopterPowers::FireMissile(int index) {
    if (index >= std::ssize(m_missilesFirePositions) || !m_missilesFirePositions[index] || !m_missilesPoolHandler)
        return;
    Transform& launcher = *m_missilesFirePositions[index];
    const Vec3 from = launcher.position();
    Entity* fallback = nullptr;
    Entity* target = nullptr;
    for (Entity* entity : EntityManager::instance()->GetEntitiesInRange2D(from.xy(), m_missilesRange)) {
        if (!entity->IsBurnable(m_tier) || m_blackListedBossSku.contains(entity->sku())) continue;
        // The first entity that passes the filter is held as a fallback, and the search ends at
        // the first later one ahead of the launcher. If there is none, the fallback is used even
        // when it lies behind.
        if (!fallback) {
            fallback = entity;
        } else if (Vec3::Dot(-launcher.right(), entity->transform().position() - from) > 0.f) {
            target = entity;
            break;
        }
    }
    if (!target) target = fallback;
    const Ptr<SceneObject> missile = m_missilesPoolHandler->GetInstance();
    const Ptr<PetProjectile> projectile = missile ? missile->GetComponent<PetProjectile>() : nullptr;
    // The pool may give no instance, or one without a projectile component; the shot is then
    // dropped.
    if (!projectile) return;
    projectile->setTier(m_tier);
    missile->transform().setPosition(from);
    missile->transform().setRotation(launcher.rotation());
    projectile->setExplodeIfHomingtargetNull(target != nullptr);
    if (target) {
        projectile->Shoot(&target->transform(), launcher.forward(), SHOT_DAMAGE, &transform());
    } else {
        // With nothing in range, a point 1000 units along the launcher's forward axis serves as
        // the aim, so the missile flies straight ahead.
        projectile->ShootAtPosition(from + launcher.forward() * 1000.f, launcher.forward(), SHOT_DAMAGE, &transform());
    }
}

void DragonHelicopterPowers::OnLaunchBomb() {
    if (!m_bombsPoolHandler || !m_bombFirePosition) return;
    const Ptr<SceneObject> bomb = m_bombsPoolHandler->GetInstance();
    const Ptr<PetProjectile> projectile = bomb ? bomb->GetComponent<PetProjectile>() : nullptr;
    if (!projectile) return;
    projectile->setTier(m_tier);
    bomb->transform().setPosition(m_bombFirePosition->position());
    bomb->transform().setRotation(m_bombFirePosition->rotation());
    projectile->ShootAtPosition(transform().position(), Vec3::down, SHOT_DAMAGE, &transform());
    // It falls at its own speed at least, and never slower than a diving dragon.
    const float dragonFall = m_playerMotion ? m_playerMotion->velocity().y : 0.f;
    // Takes the more downward of the two: with a speed of 10, a dragon diving at -20 gives -20,
    // and one climbing at 5 gives -10. It follows ShootAtPosition so that this velocity has the
    // last word.
    projectile->setVelocity(Vec3(0.f, std::min(dragonFall, -projectile->speed()), 0.f));
}

}  // namespace game
