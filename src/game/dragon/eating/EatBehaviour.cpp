/*
 * Runs a bite cycle: seek a target, close the jaws, then chew small prey in slots or hold bigger
 * prey until it dies or gets away. OnFrame seeks targets and advances holds, while OnAfterFrame
 * moves what is in the mouth. BiteKill settles a bite through Eat, StartHold, StartLatchOnPlayer
 * or direct damage to the player. These paths share the mouth points, PreyCount and the timers,
 * and a hold must be closed with EndHold so that parent, hold point and flags are given back.
 * OnCreate finds the mouth and OnStart creates the slots, so both have to precede the first bite.
 */
#include "game/dragon/eating/EatBehaviour.h"

#include "engine/audio/AudioController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Engine.h"
#include "game/ai/body/IMachine.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/constants/Layers.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/math/MathUtils.h"
#include "game/core/math/Util.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/eating/HoldPreyPoint.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/FreezingObjectsRegistry.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {

DESCRIBE(HoldPreyPoint, m_holded)
DESCRIBE(EatBehaviour, m_minEatAnimTime, m_eatDistance, m_eatDetectionRadiusMultiplier,
         m_eatDetectionSpeedRadiusMultiplier, m_holdingBloodParticle, m_holdingFreezeParticle, m_burpSound,
         m_canLatchOnPlayer, m_canBitePlayer, m_canEatEntities, m_limitEating, m_limitEatingValue, m_canHold,
         m_eatEverything, OnJawsClose)

namespace {

constexpr float BLOOD_INTERVAL = 0.5f;  // seconds between bursts while holding
constexpr float BLOOD_DEPTH = -50.f;    // in front of the whole level
// Share of the gap closed per second of frame time: a frame of 0.02 s gives a blend of 0.02 * 20 =
// 0.4.
constexpr float GRAB_BLEND_RATE = 20.f;

// Every spawn puts an entity in the plane of play, and nothing takes it out.
bool EdibleByDepth(const Entity&) {
    return true;
}

// Finds the smallest tier that can do anything with the entity, for the message asking for a
// bigger dragon. Edible from tier 4, grabbed from 3 and latched from 2 gives 2; if it cannot be
// latched on, 3.
DragonTier LowestTierFor(const Entity& entity) {
    DragonTier tier = entity.edibleFromTier();
    if (entity.canBeGrabbed()) tier = std::min(tier, entity.grabFromTier());
    if (entity.canBeLatchedOn()) tier = std::min(tier, entity.latchFromTier());
    return tier;
}

Vec3 CentreOf(const Entity& entity) {
    if (const Ptr<CircleArea2D> area = entity.circleArea()) return area->center();
    return entity.machine() ? entity.machine()->position() : entity.transform().position();
}

}  // namespace

EatBehaviour::~EatBehaviour() = default;

// Set-up

void EatBehaviour::OnCreate() {
    m_bloodEmitter.clear();
    m_freezeEmitter.clear();
    m_holdingBloodParticle.changeStartColor = true;
    m_holdingBloodParticle.startColor = Color::red;
    MouthCache();
    m_holdStunTime = 0.5f;
    m_holdDamage = 10.f;
    m_holdBoostDamageMultiplier = 3.f;
    m_holdHealthGainRate = 10.f;
    m_holdDuration = 1.f;
    m_eatingEntitiesEnabled = m_canEatEntities;
    for (Component* component : GetComponents<Component>())
        if (IMotion* motion = dynamic_cast<IMotion*>(component)) {
            m_motion = motion;
            break;
        }
}

void EatBehaviour::OnStart() {
    m_useBlood = FeatureSettingsManager::IsBloodEnabled();
    m_eatingEntitiesEnabled = m_canEatEntities;
    m_holdingBloodParticle.CreatePool();
    m_holdingFreezeParticle.CreatePool();
    if (!m_canEatEntities) return;
    // The number of slots caps how many preys are chewed at once. An owner that cannot eat
    // entities has already returned and gets no slots here.
    const int slots = m_limitEating ? m_limitEatingValue : MAX_PREYS;
    m_preysToEat.clear();
    m_preysToEat.reserve(slots);
    m_prey.assign(slots, PreyData());
}

void EatBehaviour::Spawn(ISpawner*) {
    if (!m_mouth) MouthCache();
}

void EatBehaviour::MouthCache() {
    const auto find = [this](std::string_view name) { return SceneObjectExt::FindTransformRecursive(object(), name); };
    m_mouth = find("SuctionPoint");
    m_bite = find("BitePoint");
    m_swallow = find("SwallowPoint");
    m_suction = find("SuctionPoint");
    // m_mouth needs its fallback before the bite and suction points, since they borrow it. If
    // neither object exists, m_mouth is null and BiteKill gives up at once.
    if (!m_mouth) m_mouth = find("Fire_Dummy");
    if (!m_swallow) m_swallow = find("Dragon_Head");
    if (!m_bite) m_bite = m_mouth;
    if (!m_suction) m_suction = m_mouth;
}

void EatBehaviour::SetupHoldParametersForTier(std::string_view tierSku) {
    const Definition row = DefinitionsManager::SharedInstance()->GetDefinitionByVariable(
        DefinitionsCategory::HOLD_PREY_TIER, "tier", std::string(tierSku));
    if (!row) return;
    m_holdStunTime = row->GetAsFloat("stunTime", 1.f);
    m_holdDamage = row->GetAsFloat("damage", 1.f);
    m_holdBoostDamageMultiplier = row->GetAsFloat("boostMultiplier", 1.f);
    m_holdHealthGainRate = row->GetAsFloat("healthDrain", 1.f);
    m_holdDuration = row->GetAsFloat("duration", 1.f);
}

SpecialEatAction EatBehaviour::GetSpecialEatAction(std::string_view entitySku) const {
    const auto found = m_specialEatActions.find(entitySku);
    return found == m_specialEatActions.end() ? SpecialEatAction::None : found->second;
}

// Queries

bool EatBehaviour::IsLatching() const {
    return m_holdingPlayer || (m_holdingPrey && !m_grabbingPrey);
}

bool EatBehaviour::IsGrabbing() const {
    return m_holdingPrey && m_grabbingPrey;
}

float EatBehaviour::GetEatDistance() const {
    return m_eatDistance * transform().localScale().x;
}

float EatBehaviour::eatDistanceSqr() const {
    const float distance = m_eatDistance * transform().localScale().x;
    return distance * distance;
}

float EatBehaviour::BiteRadius() const {
    const float angularSpeed = m_motion ? m_motion->angularVelocity().length() : 0.f;
    const float distance = GetEatDistance();
    // Turning speed changes the reach: it is the plain eat distance at MIN_ANGULAR_SPEED and that
    // distance times ANGLE_SPEED_MULTIPLIER at MAX_ANGULAR_SPEED. Without a motion, the turning
    // speed counts as zero.
    return Util::Remap(angularSpeed, MIN_ANGULAR_SPEED, MAX_ANGULAR_SPEED, distance, distance * ANGLE_SPEED_MULTIPLIER);
}

void EatBehaviour::Burp() {
    if (!m_burpSound.empty()) AudioController::Play(m_burpSound);
}

// Targets

void EatBehaviour::StartAttackTarget(Transform* target) {
    m_attackTarget = target;
    m_attackTimer = 0.f;
}

void EatBehaviour::StopAttackTarget() {
    m_attackTarget = nullptr;
}

void EatBehaviour::PauseEating() {
    m_pauseEating = true;
    StopAttackTarget();
    if (m_holdingPrey || m_holdingPlayer) EndHold();
}

void EatBehaviour::ResumeEating(float timeNoAttack) {
    m_pauseEating = false;
    m_noAttackTime = timeNoAttack;
}

// Every frame

void EatBehaviour::OnFrame() {
    // A player with an empty mouth tries to bite on each frame while it has a target, without
    // waiting for the jaws to close. The target is dropped once something is caught or held;
    // otherwise the delay below keeps running.
    if (!m_pauseEating && PreyCount <= 0 && m_attackTarget && m_type == EntityType::PLAYER && !m_holdingPrey) {
        BiteKill(true);
        if (PreyCount > 0 || m_holdingPrey) StopAttackTarget();
    }
    if (m_attackTarget) {
        m_attackTimer += Time::Delta();
        // Closes the jaws by timer if nothing else has done so within JAWS_DELAY. OnJawsClose
        // clears the target, so this does not repeat on the next frame.
        if (m_attackTimer > JAWS_DELAY) OnJawsClose();
    } else {
        if (m_noAttackTime > 0.f) m_noAttackTime -= Time::Delta();
        if (m_holdingPrey) {
            UpdateHoldingPrey();
        } else if (m_holdingPlayer) {
            UpdateLatchOnPlayer();
        } else if (m_noAttackTime <= 0.f && !m_pauseEating) {
            TargetSomethingToEat();
        }
    }
    if (m_useBlood) UpdateBlood();
    UpdateFreezing();
}

void EatBehaviour::OnAfterFrame() {
    if (PreyCount > 0) {
        UpdateEating();
    } else if (m_holdingPrey && m_grabbingPrey) {
        UpdateGrabMotion();
    }
}

void EatBehaviour::OnJawsClose() {
    if (!enabled()) return;
    // Cleared before the bite, so that whatever an override of StopAttackTarget resets can be set
    // again by the prey this bite catches.
    if (m_attackTarget) StopAttackTarget();
    if (!m_holdingPrey && !m_holdingPlayer && !m_pauseEating) BiteKill(PreyCount < 1 && m_canHold);
    onJawsClosed.Invoke();
}

bool EatBehaviour::TargetPlayer(Vec3 origin, float angle, float radius, Vec3 direction) {
    if (!m_canLatchOnPlayer && !m_canBitePlayer) return false;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player || !player->dragonMotion()) return false;
    if (Vec3::Dot(player->transform().position() - origin, direction) <= 0.f) return false;
    for (const Ref<Collider>& collider : player->dragonMotion()->hitColliders()) {
        if (!collider || !MathUtils::TestArcVsBounds(origin, angle, radius, direction, collider->bounds())) continue;
        StartAttackTarget(&player->transform());
        return true;
    }
    return false;
}

void EatBehaviour::TargetSomethingToEat() {
    const float angularSpeed = m_motion ? m_motion->angularVelocity().length() : 0.f;
    const float speed = m_motion ? m_motion->velocity().length() : 0.f;
    const float biteRadius = BiteRadius();
    const float angle = Util::Remap(angularSpeed, MIN_ANGULAR_SPEED, MAX_ANGULAR_SPEED, MIN_ARC_ANGLE, MAX_ARC_ANGLE);
    // Bite radius and speed both extend the search: with a bite radius of 2, multipliers of 3 and
    // 0.1 and a speed of 10, it is 2 * 3 + 10 * 0.1 = 7.
    const float radius = biteRadius * m_eatDetectionRadiusMultiplier + speed * m_eatDetectionSpeedRadiusMultiplier;
    Vec3 direction = m_motion ? m_motion->direction() : transform().forward();
    direction.z = 0.f;
    direction.Normalize();
    if (!m_mouth) return;
    const Vec3 mouth = m_mouth->position();
    // The arc starts one bite radius behind the mouth, at depth 0, so that things right at the
    // mouth still pass the in-front test.
    const Vec3 origin = Vec3(mouth.x, mouth.y, 0.f) - direction * biteRadius;

    if (TargetPlayer(origin, angle, radius, direction)) return;
    if (!m_eatingEntitiesEnabled || m_attackTarget) return;

    m_numCheckEntities = EntityManager::instance()->GetOverlapingEntities(origin, radius, m_checkEntities);
    for (int i = 0; i < m_numCheckEntities; ++i) {
        Entity* entity = m_checkEntities[i];
        if (!entity || &entity->object() == &object() || !EdibleByDepth(*entity) || !entity->IsEdible()) continue;
        const bool tooBig = entity->edibleFromTier() > m_tier;
        if (m_type == EntityType::PLAYER) {
            // For a player, prey above its tier stays a target unless it hides the message, so
            // that the jaws close on it and BiteKill can announce the tier needed.
            if (entity->hideNeedTierMessage() && tooBig && !m_eatEverything) continue;
        } else {
            const SpecialEatAction action = GetSpecialEatAction(entity->sku());
            if (action == SpecialEatAction::CannotEat) continue;
            if (action == SpecialEatAction::None && entity->hideNeedTierMessage() && tooBig) continue;
        }
        if (Vec3::Dot(entity->transform().position() - origin, direction) <= 0.f) continue;
        const Ptr<CircleArea2D> area = entity->circleArea();
        const Vec3 centre = CentreOf(*entity);
        if (!MathUtils::TestArcVsCircle(origin, angle, radius, direction, centre, area ? area->radius : 0.f)) continue;
        entity->lastTargetedTime = static_cast<float>(Time::Now());
        StartAttackTarget(&entity->transform());
        return;
    }
}

// Biting

void EatBehaviour::BiteKill(bool canHold) {
    if (!m_mouth) return;
    const float radius = BiteRadius();
    const Vec3 mouth = m_mouth->position();

    const Ptr<DragonPlayer> player = InstanceManager::player();
    if ((m_canLatchOnPlayer || m_canBitePlayer) && player) {
        // If the player is already latched on, another latch needs both an owner that allows
        // sharing and a free hold point. Latching takes precedence over a plain bite.
        const bool latch = m_canLatchOnPlayer &&
                           (!player->BeingLatchedOn() || (canMultipleLatchOnPlayer() && player->HasFreeHoldPoint()));
        if (latch || m_canBitePlayer) {
            const int found = Physics::OverlapSphere(mouth, radius, m_checkPlayer, GameConstants::Layers::PLAYER);
            if (found > 0) {
                if (latch) {
                    StartLatchOnPlayer(player);
                } else {
                    if (const Ptr<DragonHealthBehaviour> health = player->dragonHealthBehaviour())
                        health->ReceiveDamage(GetBitePlayerDamage(), DamageType::NORMAL, &transform(), true, m_origin,
                                              dynamic_cast<Entity*>(m_entity.get()));
                    onBitePlayer.Invoke();
                }
            }
        }
    }

    if (!m_eatingEntitiesEnabled || m_holdingPlayer) return;
    m_preysToEat.clear();
    IMachine* holdCandidate = nullptr;
    bool holdGrab = false;
    m_numCheckEntities = EntityManager::instance()->GetOverlapingEntities(mouth, radius, m_checkEntities);
    // The search stops at the first prey that can be held. Preys gathered before it are not eaten
    // in this bite, because StartHold is called instead.
    for (int i = 0; i < m_numCheckEntities && !holdCandidate; ++i) {
        Entity* entity = m_checkEntities[i];
        if (!entity || &entity->object() == &object()) continue;
        const SpecialEatAction action = GetSpecialEatAction(entity->sku());
        const bool byDepth = EdibleByDepth(*entity);
        const bool edible = entity->IsEdible();
        const bool edibleNow =
            byDepth && action != SpecialEatAction::CannotEat && edible && m_tier >= entity->edibleFromTier();
        // CannotEat blocks an entity at any tier, and Eat admits it at any tier but still needs
        // IsEdible. m_eatEverything skips both conditions.
        if ((!byDepth || action == SpecialEatAction::CannotEat || !edible) && !m_eatEverything) continue;

        const Ptr<IMachine> machine = entity->machine();
        if (action == SpecialEatAction::Eat || edibleNow || m_eatEverything) {
            // Counts the preys in the mouth plus those picked in this bite: with a limit of 3, two
            // being chewed and one picked, 2 + 1 = 3 turns the next one away.
            const int chosen = PreyCount + static_cast<int>(m_preysToEat.size());
            if (m_limitEating && chosen >= m_limitEatingValue) continue;
            if (static_cast<int>(m_preysToEat.size()) >= static_cast<int>(m_prey.size())) continue;
            if (machine && machine->CanBeBitten()) m_preysToEat.push_back(machine);
            continue;
        }
        const bool grab = entity->CanBeGrabbed(m_tier);
        const bool latch = entity->CanBeLatchedOn(m_tier);
        if (grab || latch) {
            if (!canHold || !machine || !machine->CanBeBitten()) continue;
            const Vec3 from = m_swallow ? m_swallow->position() : mouth;
            // Ground between the swallow point and the prey's centre rules out the hold, so
            // nothing is seized through terrain.
            if (Physics::Linecast(from, CentreOf(*entity), GameConstants::Layers::GROUND, Triggers::Ignore)) continue;
            holdCandidate = machine;
            holdGrab = byDepth && grab;
        } else if (m_type == EntityType::PLAYER && !entity->hideNeedTierMessage()) {
            Messenger::Broadcast<MessengerEvents::BIGGER_DRAGON_NEEDED>(LowestTierFor(*entity), entity->sku());
        }
    }

    if (holdCandidate) return StartHold(holdCandidate, holdGrab);
    for (IMachine* prey : m_preysToEat) Eat(prey, false, 0.1f);
}

void EatBehaviour::Eat(IMachine* prey, bool overrideEatTime, float time) {
    const auto free = std::ranges::find_if(m_prey, [](const PreyData& slot) { return !slot.prey; });
    if (free == m_prey.end() || !prey) return;
    prey->Bite();
    // Chewing lasts the bite resistance times the speed factor, so a smaller factor eats faster:
    // resistance 0.5 and factor 0.4 give 0.2 s, or m_minEatAnimTime if that is longer.
    const float chewing =
        overrideEatTime ? time : std::max(m_minEatAnimTime, prey->biteResistance() * GetEatSpeedFactor());
    PreyData& slot = *free;
    slot.prey = prey;
    // Parent and scale are saved before SetParent moves the prey under the mouth. ReleaseSlot
    // restores the parent, and UpdateEating shrinks the body from this scale.
    slot.startParent = prey->transform().parent();
    slot.startScale = prey->transform().localScale();
    if (m_mouth) prey->transform().SetParent(m_mouth);
    slot.eatingAnimationTimer = slot.eatingAnimationDuration = chewing;
    slot.absorbTimer = ABSORB_DURATION;
    slot.dyingRotation = prey->GetDyingFixRot();
    ++PreyCount;
    // Runs last, because an override may read the filled slot and the raised PreyCount.
    EatExtended(slot);
}

// Frees a slot and returns its prey to the old parent; an empty slot is ignored. startSwallow is
// for prey still being absorbed: UpdateEating calls BeginSwallowed only at the end of that phase,
// so a release before then has to make the call itself.
void EatBehaviour::ReleaseSlot(PreyData& slot, bool startSwallow) {
    IMachine* prey = slot.prey;
    if (!prey) return;
    if (startSwallow) prey->BeginSwallowed(m_mouth, m_rewardsPlayer, m_type, KillType::EATEN);
    prey->transform().SetParent(slot.startParent);
    prey->EndSwallowed(m_mouth);
    slot = PreyData();
}

void EatBehaviour::UpdateEating() {
    // Counted afresh, as finished slots drop out. The sum must be complete before BiteKill below,
    // which tests it against the eating limit.
    PreyCount = 0;
    const float dt = Time::Delta();
    for (PreyData& slot : m_prey) {
        IMachine* prey = slot.prey;
        if (!prey) continue;
        Transform& body = prey->transform();
        body.setLocalRotation(
            Quat::RotateTowards(body.localRotation(), slot.dyingRotation, ROTATE_TO_MOUTH_SPEED * dt));
        if (slot.absorbTimer > 0.f) {
            slot.absorbTimer -= dt;
            // Goes from 0 to 1 over the absorb phase, and an overshot timer stays at 1. Halfway, t
            // is 0.5: the body covers half its remaining way to the suction point, and one without
            // a corpse is at 0.75 of its starting scale.
            const float t = 1.f - std::max(0.f, slot.absorbTimer / ABSORB_DURATION);
            if (m_suction) body.setPosition(Vec3::Lerp(body.position(), m_suction->position(), t));
            if (!prey->HasCorpse()) body.setLocalScale(Vec3::Lerp(slot.startScale, slot.startScale * 0.5f, t));
            ++PreyCount;
            if (slot.absorbTimer <= 0.f) prey->BeginSwallowed(m_mouth, m_rewardsPlayer, m_type, KillType::EATEN);
            continue;
        }
        slot.eatingAnimationTimer -= dt;
        if (m_suction) body.setPosition(m_suction->position());
        if (slot.eatingAnimationTimer <= 0.f) {
            ReleaseSlot(slot, false);
        } else {
            ++PreyCount;
        }
    }
    if (PreyCount > 0) {
        // While anything is being chewed the mouth bites again on each call, but never to hold.
        // When the last slot empties, onEndEating fires once, since OnAfterFrame does not call
        // this again until a new prey is taken.
        BiteKill(false);
    } else {
        onEndEating.Invoke();
    }
}

void EatBehaviour::OnDisable() {
    if (Engine::quitting()) return;
    for (PreyData& slot : m_prey) ReleaseSlot(slot, slot.absorbTimer > 0.f);
    PreyCount = 0;
    if (IsLatching() || IsGrabbing()) EndHold();
    if (m_attackTarget) StopAttackTarget();
}

// Holding

void EatBehaviour::SerchClosestTransform(std::span<const Ref<HoldPreyPoint>> points) {
    // Picks the free point nearest to the mouth, comparing squared lengths. If there are no points
    // or all are taken, both members stay null and the caller uses the body's own transform.
    m_holdTransform = nullptr;
    m_holdPoint = nullptr;
    if (points.empty()) return;
    const Vec3 mouth = m_mouth ? m_mouth->position() : transform().position();
    float best = std::numeric_limits<float>::max();
    for (const Ref<HoldPreyPoint>& point : points) {
        if (!point || point->holded()) continue;
        const float distance = (point->transform().position() - mouth).lengthSquared();
        if (distance >= best) continue;
        best = distance;
        m_holdPoint = point;
        m_holdTransform = &point->transform();
    }
}

void EatBehaviour::StartHold(IMachine* prey, bool grab) {
    m_grabbingPrey = grab;
    SerchClosestTransform(prey->holdPreyPoints());
    if (!m_holdTransform) {
        m_holdTransform = &prey->transform();
    } else if (m_holdPoint) {
        m_holdPoint->setHolded(true);
    }
    prey->BiteAndHold();
    m_holdingPrey = prey;
    m_holdingPlayer = nullptr;
    m_holdPreyTimer = m_holdDuration;
    if (grab) {
        m_grabbingPreyPreviousTransformParent = prey->transform().parent();
        if (m_mouth) prey->transform().SetParent(m_mouth);
        // Read once the prey is under the mouth. UpdateGrabMotion keeps the body's world width at
        // this value.
        m_grabbingOriginalScale = prey->transform().worldScale();
    }
}

void EatBehaviour::StartLatchOnPlayer(DragonPlayer* player) {
    m_grabbingPrey = false;
    SerchClosestTransform(player->holdPreyPoints());
    if (!m_holdTransform) {
        m_holdTransform = &player->transform();
    } else if (m_holdPoint) {
        m_holdPoint->setHolded(true);
    }
    m_holdingPlayer = player;
    player->StartLatchedOn();
    m_holdingPrey = nullptr;
    m_holdPreyTimer = m_holdDuration;
}

void EatBehaviour::UpdateHoldingPrey() {
    if (!m_advanceHold) return;
    IMachine* prey = m_holdingPrey;
    if (m_holdingBlood <= 0.f) {
        StartBlood();
        if (const Ptr<FreezingObjectsRegistry> freezing = FreezingObjectsRegistry::instance();
            freezing && freezing->IsFreezing(prey))
            StartFreezing();
    } else {
        m_holdingBlood -= Time::Delta();
    }
    // Damage is per second: with the values from OnCreate, a boosting owner deals 10 * 3 = 30,
    // which is 0.6 in a frame of 0.02 s.
    const float damage = m_holdDamage * (IsBoosting() ? m_holdBoostDamageMultiplier : 1.f);
    prey->ReceiveDamage(damage * Time::Delta());
    if (prey->IsDead()) {
        StartBlood();
        // EndHold goes before Eat: it puts a grabbed prey back under its old parent, which Eat
        // then saves as the one to return to. The other way round, the slot would remember the
        // mouth. The local pointer is needed because EndHold clears m_holdingPrey.
        EndHold();
        Eat(prey, true, 0.1f);
        return;
    }
    m_holdPreyTimer -= Time::Delta();
    if (m_holdPreyTimer > 0.f) return;
    if (m_type == EntityType::PLAYER) Messenger::Broadcast<MessengerEvents::ENTITY_ESCAPED>(&prey->transform());
    EndHold();
}

void EatBehaviour::UpdateLatchOnPlayer() {
    if (!m_advanceHold) return;
    DragonPlayer* player = m_holdingPlayer;
    if (m_holdingBlood <= 0.f) {
        StartBlood();
    } else {
        m_holdingBlood -= Time::Delta();
    }
    const float damage = m_holdDamage * (IsBoosting() ? m_holdBoostDamageMultiplier : 1.f);
    if (const Ptr<DragonHealthBehaviour> health = player->dragonHealthBehaviour())
        health->ReceiveDamage(damage * Time::Delta(), DamageType::LATCH, &transform(), false, m_origin,
                              dynamic_cast<Entity*>(m_entity.get()));
    if (!player->IsAlive()) {
        StartBlood();
        return EndHold();
    }
    const float dt = Time::Delta();
    m_holdPreyTimer -= dt;
    // Boosting takes the frame time off once more, and so does being out of the water when the
    // owner is aquatic. With both, a hold of 3 s lasts only 1 s.
    if (player->dragonBoostBehaviour() && player->dragonBoostBehaviour()->IsBoostActive()) m_holdPreyTimer -= dt;
    if (isAquatic() && player->dragonMotion() && !player->dragonMotion()->IsInsideWater()) m_holdPreyTimer -= dt;
    if (m_holdPreyTimer <= 0.f) EndHold();
}

// Closes either kind of hold and starts the stun time, during which no new target is sought. With
// nothing held, it still resets the hold fields and restarts that time.
void EatBehaviour::EndHold() {
    if (IMachine* prey = m_holdingPrey) {
        if (m_grabbingPrey) {
            prey->transform().SetParent(m_grabbingPreyPreviousTransformParent);
        } else {
            onEndLatching.Invoke();
        }
        prey->ReleaseHold();
        // A released prey gets twice the owner's velocity, so 5 becomes 10, or zero if the owner
        // has no motion.
        prey->SetVelocity((m_motion ? m_motion->velocity() : Vec3::zero) * 2.f);
        m_holdingPrey = nullptr;
    } else if (DragonPlayer* player = m_holdingPlayer) {
        player->EndLatchedOn();
        m_holdingPlayer = nullptr;
        onEndLatching.Invoke();
    }
    m_grabbingPrey = false;
    m_holdTransform = nullptr;
    if (m_holdPoint) m_holdPoint->setHolded(false);
    m_holdPoint = nullptr;
    m_noAttackTime = m_holdStunTime;
}

void EatBehaviour::UpdateGrabMotion() {
    IMachine* prey = m_holdingPrey;
    if (!prey || !m_holdTransform || !m_mouth) return;
    Transform& body = prey->transform();
    const float t = Time::Delta() * GRAB_BLEND_RATE;

    const Quat before = body.localRotation();
    // The rotation is zeroed for a moment, so that the hold point's axes are measured in mouth
    // space without the last frame's turn. The blend then starts from the saved rotation.
    body.setLocalRotation(Quat::identity);
    const Vec3 forward = m_mouth->InverseTransformDirection(m_holdTransform->forward());
    const Vec3 up = m_mouth->InverseTransformDirection(m_holdTransform->up());
    body.setLocalRotation(Quat::Lerp(before, Quat::LookRotation(-forward, up), t).normalized());

    // Corrects the size by the x axis alone: an original world width of 1 and a current one of 2
    // halve the local scale. A width of zero is skipped to avoid dividing by it.
    const float scaleX = body.worldScale().x;
    if (scaleX != 0.f) body.setLocalScale(body.localScale() * (m_grabbingOriginalScale.x / scaleX));

    const Vec3 position = body.localPosition();
    // With the body at the mouth's origin, the hold point's place in mouth space is its offset,
    // and the negative brings that point onto the mouth: (0, 2, 0) gives (0, -2, 0). This comes
    // after rotation and scale because both change the offset.
    body.setLocalPosition(Vec3::zero);
    const Vec3 wanted = -m_mouth->InverseTransformPoint(m_holdTransform->position());
    body.setLocalPosition(Vec3::Lerp(position, wanted, t));
}

// Snaps the prey to the pose that UpdateGrabMotion blends towards, leaving its scale as it is.
void EatBehaviour::InstantGrabMotion() {
    IMachine* prey = m_holdingPrey;
    if (!prey || !m_holdTransform || !m_mouth) return;
    Transform& body = prey->transform();
    body.setLocalRotation(Quat::identity);
    const Vec3 forward = m_mouth->InverseTransformDirection(m_holdTransform->forward());
    const Vec3 up = m_mouth->InverseTransformDirection(m_holdTransform->up());
    body.setLocalRotation(Quat::LookRotation(-forward, up));
    body.setLocalPosition(Vec3::zero);
    body.setLocalPosition(-m_mouth->InverseTransformPoint(m_holdTransform->position()));
}

// Blood and ice

void EatBehaviour::StartBlood() {
    // Set before the early return, so the interval also runs when blood is off or there is no
    // mouth.
    m_holdingBlood = BLOOD_INTERVAL;
    if (!m_useBlood || !m_mouth) return;
    const Vec3 mouth = m_mouth->position();
    const Ptr<SceneObject> blood =
        m_holdingBloodParticle.Spawn(Vec3(mouth.x, mouth.y, BLOOD_DEPTH) + m_holdingBloodParticle.offset);
    // An overridden effect is left out of the list, so UpdateBlood does not move it along with the
    // mouth.
    if (blood && !ParticleManager::IsBloodOverrided()) m_bloodEmitter.emplace_back(blood);
}

void EatBehaviour::StartFreezing() {
    if (!m_mouth) return;
    const Vec3 mouth = m_mouth->position();
    if (const Ptr<SceneObject> ice =
            m_holdingFreezeParticle.Spawn(Vec3(mouth.x, mouth.y, BLOOD_DEPTH) + m_holdingFreezeParticle.offset))
        m_freezeEmitter.emplace_back(ice);
}

namespace {

// Moves live emitters along with the mouth. One found inactive is dropped for good, even if its
// object becomes active again. The list is emptied only once none is left, so null entries can
// remain until then.
void FollowMouth(std::vector<Ref<SceneObject>>& emitters, const Transform* mouth, Vec3 offset) {
    bool anyActive = false;
    for (Ref<SceneObject>& emitter : emitters) {
        if (!emitter || !emitter->activeInHierarchy()) {
            emitter = nullptr;
            continue;
        }
        anyActive = true;
        if (mouth) emitter->transform().setPosition(mouth->position() + offset);
    }
    if (!anyActive) emitters.clear();
}

}  // namespace

void EatBehaviour::UpdateBlood() {
    FollowMouth(m_bloodEmitter, m_mouth, m_holdingBloodParticle.offset);
}

void EatBehaviour::UpdateFreezing() {
    FollowMouth(m_freezeEmitter, m_mouth, m_holdingFreezeParticle.offset);
}

}  // namespace game
