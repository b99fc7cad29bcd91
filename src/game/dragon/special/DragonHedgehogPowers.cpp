/*
 * Follows the state of DragonMotionHedgehog and keeps the power on while it is Extra_1 or Extra_2.
 * On the way in, OnFrame sets the damage ignores, protects the reward multiplier and takes over a
 * running fury; on the way out it hands each of them back, so the two branches must mirror each
 * other. In between, HitCircle burns or smashes what the circle covers and ShootHorn throws pooled
 * horns. Fury arrives separately through OnBroadcastSignal, which sets the fire state and the
 * circle's radius that later frames use.
 */
#include "game/dragon/special/DragonHedgehogPowers.h"

#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/app/SceneController.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/dragon/special/DragonMotionHedgehog.h"
#include "game/dragon/special/SpecialDragon.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fire/FirePropagationManager.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/AreaBounds.h"
#include "game/world/spatial/CircleArea2D.h"
#include "game/world/weapons/Projectile.h"

namespace game {

DESCRIBE(DragonHedgehogPowers, m_fireAreaMultiplier, m_spikesNumber, m_spikesOperture, m_shootingRatio, m_spikesLvl1,
         m_spikesLvl2, m_particleCenter, m_fireParticle, m_fireParticleStart, m_megaFireParticle,
         m_megaFireParticleStart, m_trailPosition, m_trailParticle, m_megaTrailParticle)

namespace {

constexpr std::string_view SPIKE_TEMPLATE = "PF_Hedgehog_Horn";
constexpr std::string_view HORN_TEMPLATE = "PF_Hedgehog_Horn_P3";
constexpr int HORN_POOL_SIZE = 3;

Ptr<ParticleEmitter> MakeParticle(std::string_view name, Transform* parent, Scene* scene) {
    const Ptr<ParticleEmitter> particle = ParticleManager::InitLeveledParticle(name, parent);
    if (particle && scene) particle->object().MoveToScene(*scene);
    return particle;
}

void SetActive(SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

/// Turned about z, anticlockwise, in the plane of play.
Vec3 Turned(Vec3 direction, float degrees) {
    return Quat::AngleAxis(degrees, Vec3::forward) * direction;
}

}  // namespace

void DragonHedgehogPowers::OnStart() {
    m_circle = GetComponent<CircleArea2D>().get();
    const Ptr<DragonPlayer> player = GetComponentInParents<DragonPlayer>();
    const SpecialDragonSetup setup = SpecialDragonSetup::Of(player.get());
    if (m_circle) m_circle->radius *= setup.scale;
    // Taken after scaling, as the base that OnBroadcastSignal multiplies when fury starts and
    // returns to when it ends.
    m_originalRadius = m_circle ? m_circle->radius : 0.f;

    m_player = player.get();
    m_motion = player ? dynamic_cast<DragonMotionHedgehog*>(player->dragonMotion().get()) : nullptr;
    m_tier = setup.tier;
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
    m_breathBehaviour = GetComponentInParents<DragonBreathBehaviour>().get();
    m_healthBehaviour = GetComponentInParents<DragonHealthBehaviour>().get();

    m_powerLevel = setup.powerLevel;
    SetActive(m_spikesLvl1.get(), m_powerLevel > 1);
    SetActive(m_spikesLvl2.get(), m_powerLevel > 2);
    if (m_powerLevel > 1) CreatePools();

    Scene* scene = object().scene();
    Transform* centre = m_particleCenter.get();
    m_fireParticleInstance = MakeParticle(m_fireParticle, centre, scene).get();
    m_fireParticleStartInstance = MakeParticle(m_fireParticleStart, centre, scene).get();
    m_megaFireParticleInstance = MakeParticle(m_megaFireParticle, centre, scene).get();
    m_megaFireParticleStartInstance = MakeParticle(m_megaFireParticleStart, centre, scene).get();
    m_trailInstance = ParticleManager::InitLeveledParticleObject(m_trailParticle, m_trailPosition.get()).get();
    m_megaTrailInstance = ParticleManager::InitLeveledParticleObject(m_megaTrailParticle, m_trailPosition.get()).get();
}

void DragonHedgehogPowers::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

// Runs in OnStart and again on GAME_LEVEL_LOADED and GAME_AREA_ENTER, replacing both handlers each
// time. The first pool serves the spike fan, the second the horns thrown while rolling.
void DragonHedgehogPowers::CreatePools() {
    m_poolHandler = PoolManager::CreatePool(SPIKE_TEMPLATE, m_spikesNumber, true, true);
    m_level3PoolHandler = PoolManager::CreatePool(HORN_TEMPLATE, HORN_POOL_SIZE, true, true);
}

void DragonHedgehogPowers::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    if (eventType == BroadcastEventType::FURY_RUSH_TOGGLED) {
        const auto& rush = Broadcaster::Payload<BroadcastEventType::FURY_RUSH_TOGGLED>(info);
        m_fire = rush.activated;
        m_fireType = rush.type;
        // With a base radius of 2 and a multiplier of 1.5 the circle is 3 during fury and 2 again
        // after; working from the base keeps repeated rushes from growing it. Sonic fire is only
        // stopped here, as OnFrame starts it once the power is on as well.
        if (m_circle) m_circle->radius = m_originalRadius * (m_fire ? m_fireAreaMultiplier : 1.f);
        if (!m_fire) StopSonicFire(m_fireType);
    } else if (m_powerLevel > 1) {
        CreatePools();
    }
}

// None returns early, as it would otherwise count as the ordinary type. StopSonicFire must get the
// same type to switch off the same three objects.
void DragonHedgehogPowers::StartSonicFire(BreathType type) {
    if (type == BreathType::None) return;
    const bool mega = type == BreathType::Mega;
    ParticleEmitter* fire = (mega ? m_megaFireParticleInstance : m_fireParticleInstance).get();
    ParticleEmitter* start = (mega ? m_megaFireParticleStartInstance : m_fireParticleStartInstance).get();
    if (fire) fire->object().SetActive(true);
    if (start) {
        start->object().SetActive(true);
        start->Play();
    }
    SetActive((mega ? m_megaTrailInstance : m_trailInstance).get(), true);
}

void DragonHedgehogPowers::StopSonicFire(BreathType type) {
    if (type == BreathType::None) return;
    const bool mega = type == BreathType::Mega;
    for (ParticleEmitter* particle : {(mega ? m_megaFireParticleInstance : m_fireParticleInstance).get(),
                                      (mega ? m_megaFireParticleStartInstance : m_fireParticleStartInstance).get()})
        if (particle) particle->object().SetActive(false);
    SetActive((mega ? m_megaTrailInstance : m_trailInstance).get(), false);
}

// The list is built anew both for adding and for removing, so the scene mode and m_powerLevel must
// be the same at both calls, or a type could stay ignored. In BOSS mode NORMAL is left out.
void DragonHedgehogPowers::SetDamageIgnores(bool ignore) {
    if (!m_healthBehaviour) return;
    std::vector<DamageType> types{DamageType::ARROW, DamageType::EXPLOSION};
    if (SceneController::mode() != SceneController::Mode::BOSS) types.push_back(DamageType::NORMAL);
    if (m_powerLevel >= 1) types.push_back(DamageType::MINE);
    for (const DamageType type : types)
        ignore ? m_healthBehaviour->AddDamageIgnore(type) : m_healthBehaviour->RemoveDamageIgnore(type);
}

// Lets one message through per BIGGER_DRAGON_INTERVAL, shared by the burn and smash cases of
// HitCircle. A true result uses up the interval, so the call stands last in each condition and is
// made only when a message is due.
bool DragonHedgehogPowers::Bigger(float now) {
    if (now - m_biggerDragonCheck <= BIGGER_DRAGON_INTERVAL) return false;
    m_biggerDragonCheck = now;
    return true;
}

void DragonHedgehogPowers::OnFrame() {
    const DragonMotion::State state = m_motion ? m_motion->state() : DragonMotion::State::None;
    const bool charging = state == DragonMotion::State::Extra_1;
    const bool rolling = state == DragonMotion::State::Extra_2;
    if (charging || rolling) {
        // Done once per activation: passing from Extra_1 to Extra_2 keeps m_active set and does
        // not repeat it.
        if (!m_active) {
            m_active = true;
            if (RewardManager::isInstanceCreated()) RewardManager::instance()->setCanLoseMultiplier(false);
            SetDamageIgnores(true);
            m_shootingTimer = 0.1f;
            m_toggleParam.value = true;
            Broadcaster::Broadcast<BroadcastEventType::SPECIAL_POWER_TOGGLED>(m_toggleParam);
        }
        if (m_fire && m_breathBehaviour) {
            // Tested every frame, so a fury that starts in the middle of a roll is caught too. The
            // paused flag keeps the effects from being started again on each later frame.
            if (!m_breathBehaviour->isFuryPaused()) {
                m_breathBehaviour->PauseFury();
                StartSonicFire(m_fireType);
            }
            // While the fury is paused its remaining time is moved on from here, and at 0 it is
            // resumed. An infinite fury skips both.
            if (!m_breathBehaviour->IsInfiniteFury()) {
                m_breathBehaviour->AdvanceRemainingFire();
                if (m_breathBehaviour->remainingFuryDuration() <= 0.f) m_breathBehaviour->ResumeFury();
            }
        }
        if (m_powerLevel >= 3 && rolling) {
            // Only rolling frames count down, so the first horn follows after 0.1 seconds of
            // rolling and later ones after m_shootingRatio.
            m_shootingTimer -= Time::Delta();
            if (m_shootingTimer <= 0.f) {
                m_shootingTimer = m_shootingRatio;
                const int degrees = static_cast<int>(Random::Range(-20, 20));
                // m_motion needs no test here, as rolling can be true only when it gave the state.
                // The horn leaves within 20 degrees of the dragon's direction, at a speed tied to
                // the dragon's own.
                ShootHorn(Turned(m_motion->direction(), static_cast<float>(degrees)), m_level3PoolHandler, true,
                          m_motion->speed() * HORN_SPEED_FACTOR);
            }
        }
        // While charging, the circle hits only if fury is on; rolling hits either way.
        if (rolling || m_fire) HitCircle();
    } else if (m_active) {
        m_active = false;
        m_toggleParam.value = false;
        Broadcaster::Broadcast<BroadcastEventType::SPECIAL_POWER_TOGGLED>(m_toggleParam);
        if (RewardManager::isInstanceCreated()) RewardManager::instance()->setCanLoseMultiplier(true);
        SetDamageIgnores(false);
        // A fury that ended during the power has already cleared m_fire and its effects through
        // OnBroadcastSignal, so only one that is still running is handed back.
        if (m_fire && m_breathBehaviour && m_breathBehaviour->isFuryPaused()) {
            m_breathBehaviour->ResumeFury();
            StopSonicFire(m_fireType);
        }
        if (m_shootLevel2Spikes) {
            // Cleared before firing, so one request gives one fan.
            m_shootLevel2Spikes = false;
            FireSpikeFan();
        }
    }
}

void DragonHedgehogPowers::HitCircle() {
    if (!m_circle) return;
    const Vec3 centre = m_circle->center();
    const float radius = m_circle->radius;
    const float now = static_cast<float>(Time::Now());
    m_numCheckEntities = EntityManager::instance()->GetOverlapingEntities(centre, radius, m_checkEntities);
    for (int i = 0; i < m_numCheckEntities; ++i) {
        Entity* entity = m_checkEntities[i];
        if (!entity) continue;
        const Ptr<IMachine> machine = entity->machine();
        if (m_fire) {
            // Mega fury ignores the tier. Otherwise a creature that burns only for a higher tier
            // is left alone and may cause the message below, which carries COUNT here but the
            // creature's MinSmashTier in the smash case.
            if (entity->IsBurnable(m_tier) || m_fireType == BreathType::Mega) {
                if (machine)
                    machine->Burn(&transform(), EntityType::PLAYER, KillType::BURNT, false, FireColorType::RED);
            } else if (entity->IsBurnable(DragonTierGlobals::LAST_TIER) && Bigger(now)) {
                Messenger::Broadcast<MessengerEvents::BIGGER_DRAGON_NEEDED>(DragonTier::COUNT, entity->sku());
            }
        } else if (entity->CanBeSmashed(m_tier)) {
            if (machine && machine->Smash(m_type)) ++m_smashed;
        } else if (entity->CanBeSmashed(DragonTierGlobals::LAST_TIER) && Bigger(now)) {
            Messenger::Broadcast<MessengerEvents::BIGGER_DRAGON_NEEDED>(entity->MinSmashTier(), entity->sku());
        }
    }
    if (!m_fire) return;
    m_fireNodeTimer -= Time::Delta();
    if (m_fireNodeTimer > 0.f) return;
    // Added rather than assigned, so an overshoot shortens the next wait: from -0.01 it is 0.01
    // less than the interval. At most one batch of nodes is lit per frame.
    m_fireNodeTimer += FIRE_NODE_INTERVAL;
    // The square encloses the circle: centre (10, 5) and radius 3 give a corner at (7, 2) and
    // sides of 6. The callback then drops nodes that lie in the corners, and it tests its own Ref
    // for each node instead of reaching through this object.
    const Rect square(centre.x - radius, centre.y - radius, 2.f * radius, 2.f * radius);
    const Ref<CircleArea2D> circle = m_circle;
    FirePropagationManager::FireUpNodes(
        square,
        [circle](const CircleAreaBounds& node) {
            return circle && circle->Overlaps(node.center().xy(), node.radius());
        },
        m_tier, m_fireType, m_motion ? m_motion->direction() : Vec3::right, EntityType::PLAYER, FireColorType::RED);
}

void DragonHedgehogPowers::FireSpikeFan() {
    // m_spikesNumber divides the opening below, so 0 has to stop here. An m_spikesOperture of 40
    // with 8 spikes makes each step 80 / 8 = 10 degrees.
    if (!m_motion || m_spikesNumber <= 0) return;
    const float step = 2.f * m_spikesOperture / static_cast<float>(m_spikesNumber);
    Vec3 direction = Turned(m_motion->direction(), -m_spikesOperture);
    for (float angle = -m_spikesOperture; angle <= m_spikesOperture; angle += step) {
        direction = Turned(direction, step);
        ShootHorn(direction, m_poolHandler, false, 0.f);
    }
    // The spikes of a fan leave side by side, and would knock each other off course.
    const Ptr<Pool> pool = m_poolHandler ? m_poolHandler->pool() : nullptr;
    const Ptr<SceneObject> container = pool ? pool->containerObj() : nullptr;
    if (!container) return;
    const std::vector<Collider*> colliders = container->GetComponentsInChildren<Collider>(true);
    // Starting b at a + 1 takes each pair once and never pairs a collider with itself: 4 colliders
    // give 6 pairs.
    for (size_t a = 0; a < colliders.size(); ++a)
        for (size_t b = a + 1; b < colliders.size(); ++b) colliders[a]->Ignore(*colliders[b]);
}

void DragonHedgehogPowers::ShootHorn(Vec3 direction, const Shared<PoolHandler>& pool, bool overrideSpeed, float speed) {
    if (!pool || !pool->isValid() || !m_motion) return;
    const Ptr<SceneObject> horn = pool->GetInstance();
    const Ptr<Projectile> projectile = horn ? horn->GetComponent<Projectile>() : nullptr;
    if (!projectile) return;
    const Ptr<Transform> pivot = m_motion->rotationPivot();
    // The horn starts ahead of the pivot by the length of direction, or ahead of the motion's
    // position when there is no pivot.
    horn->transform().setPosition((pivot ? pivot->position() : m_motion->position()) + direction);
    projectile->ShootTowards(direction, overrideSpeed ? speed : projectile->speed(), HORN_DAMAGE, &transform());
}

// The fire emitters were created under m_particleCenter and would turn with it, so their rotation
// is set back here after OnFrame. This matters only with fury and power both on, which is when
// OnFrame starts the sonic fire.
void DragonHedgehogPowers::OnAfterFrame() {
    if (!m_fire || !m_active) return;
    const bool mega = m_fireType == BreathType::Mega;
    for (ParticleEmitter* particle : {(mega ? m_megaFireParticleInstance : m_fireParticleInstance).get(),
                                      (mega ? m_megaFireParticleStartInstance : m_fireParticleStartInstance).get()})
        if (particle) particle->transform().setRotation(Quat::identity);
}

}  // namespace game
