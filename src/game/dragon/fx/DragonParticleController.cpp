/*
 * Shows and hides the particle effects of the dragon: bubbles, splashes, skimming spray, trails,
 * dust, powers, revives and the shield. OnStart creates most of the emitters once, stopped and
 * inactive, and they are reused by switching them on and off. Calls from the dragon's code and
 * messages from the game set flags such as m_insideWater and m_alive, or start an effect at once.
 * OnFrame follows depth and speed, then clears two lists: m_toDeactivate for emitters that will be
 * used again, and m_toDestroy for bursts created for a single use.
 */
#include "game/dragon/fx/DragonParticleController.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/core/constants/Layers.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/RosterEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/eating/EatBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/FuryRushToggled.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/meta/roster/IDragonData.h"

namespace game {

namespace {

/// Wing beats raise dust only this close to the ground.
constexpr float LANDING_HEIGHT = 2.f;
/// The trails show only above this share of the top speed.
constexpr float TRAILS_SPEED_RATIO = 0.85f;

}  // namespace

DESCRIBE(DragonParticleController::BodyParticle, m_stopInsideWater, m_stopWhenDead, m_stopOutsideWater,
         m_particleReference)
DESCRIBE(DragonParticleController, m_levelUp, m_levelUpAnchor, m_reviveParticle, m_reviveAnchor, m_petRevive,
         m_mummyPower, m_mummySmoke, m_bubbles, m_bubblesAnchor, m_bubblesDrowningMultiplier, m_cloudTrail,
         m_cloudTrailAnchor, m_minSpeedEnterSplash, m_waterEnterSplash, m_minSpeedExitSplash, m_waterExitSplash,
         m_skimmingParticle, m_skimmingAnchor, m_minSpeedSkimming, m_skimmingDistance, m_waterAirLimitParticle,
         m_shieldParticle, m_shieldAnchor, m_bodyParticles, m_trailsParticle, m_trailsAnchor, m_landingParticle,
         m_megaFireRush, m_megaFireRushAnchor, m_transformGoldAnchor, m_transformGoldFx)

Ref<ParticleEmitter> DragonParticleController::Make(std::string_view name, Transform* anchor) {
    // An empty name means that the effect isn't configured, and the result is null just as when
    // the emitter can't be created. The code that plays an effect therefore has to accept a null
    // emitter.
    if (name.empty()) return nullptr;
    const Ptr<ParticleEmitter> emitter = ParticleManager::InitLeveledParticle(name, anchor ? anchor : &transform());
    if (!emitter) return nullptr;
    // Left stopped and inactive, so whoever plays it must activate its object first.
    emitter->Stop();
    emitter->object().SetActive(false);
    return emitter.get();
}

void DragonParticleController::OnStart() {
    const Ptr<DragonPlayer> player = GetComponentInParents<DragonPlayer>();
    // Without a player above this object the motion stays null; speeds then count as zero, and
    // neither skimming nor trails can start.
    m_dragonMotion = player ? player->dragonMotion().get() : nullptr;
    m_levelUpInstance = Make(m_levelUp, m_levelUpAnchor);
    m_reviveInstance = Make(m_reviveParticle, m_reviveAnchor);
    m_bubblesInstance = Make(m_bubbles, m_bubblesAnchor);
    if (m_bubblesInstance) {
        // The configured rate has to be read before anything changes it. With a rate of 2 and a
        // drowning multiplier of 3, the bubbles run at 2 in a normal dive and at 6 once the air is
        // gone.
        m_defaultRate = m_bubblesInstance->rate.multiplier;
        m_rateMultiplier = m_defaultRate * m_bubblesDrowningMultiplier;
    }
    m_cloudTrailInstance = Make(m_cloudTrail, m_cloudTrailAnchor);
    m_skimmingInstance = Make(m_skimmingParticle, m_skimmingAnchor);
    if (player) m_dragonEat = player->GetComponent<EatBehaviour>().get();
    // Needs m_dragonEat from the line above, since this effect hangs on the mouth; without a mouth
    // it isn't created at all.
    if (m_dragonEat && m_dragonEat->mouth())
        m_waterAirLimitInstance = Make(m_waterAirLimitParticle, m_dragonEat->mouth());
    m_megaFireRushInstance = Make(m_megaFireRush, m_megaFireRushAnchor);
    if (player && player->data()) m_waterDepth = player->data()->scale() + WATER_DEPTH_INCREASE;
    CreatePoolParticles();
    if (m_trailsParticle.IsValid()) {
        m_trailsInstance = Make(m_trailsParticle.name, m_trailsAnchor);
        if (m_trailsInstance) m_trailsInstance->transform().setLocalPosition(m_trailsParticle.offset);
    }
    // No anchor is needed, because WingsEvent places the dust in the world each time it plays.
    if (m_landingParticle.IsValid()) m_landingInstance = Make(m_landingParticle.name, nullptr);
}

// Splashes are spawned through the handlers of the particle manager and not kept as emitters here,
// so they need pools. This runs at the start and again on GAME_AREA_ENTER; an empty name asks for
// no pool.
void DragonParticleController::CreatePoolParticles() {
    for (const std::string* splash : {&m_waterEnterSplash, &m_waterExitSplash}) {
        if (!splash->empty()) ParticleManager::CreatePool(std::string_view(*splash));
    }
}

void DragonParticleController::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_AREA_ENTER) CreatePoolParticles();
}

void DragonParticleController::OnEnable() {
    // Each listener added here has to be removed in OnDisable with the same event and method, or
    // messages would still reach a disabled component.
    Messenger::AddListener<MessengerEvents::DRAGON_LEVEL_UP>({this, &DragonParticleController::OnLevelUp});
    Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, &DragonParticleController::OnKo});
    Messenger::AddListener<MessengerEvents::PLAYER_REVIVE>({this, &DragonParticleController::OnRevive});
    Messenger::AddListener<MessengerEvents::PREWARM_FURY_RUSH>({this, &DragonParticleController::OnPrewarmFireRush});
    Messenger::AddListener<MessengerEvents::PLAYER_PET_PRE_FREE_REVIVE>({this, &DragonParticleController::OnPreRevive});
    Messenger::AddListener<MessengerEvents::PLAYER_LOST_SHIELD>({this, &DragonParticleController::OnShieldLost});
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void DragonParticleController::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::DRAGON_LEVEL_UP>({this, &DragonParticleController::OnLevelUp});
    Messenger::RemoveListener<MessengerEvents::PLAYER_KO>({this, &DragonParticleController::OnKo});
    Messenger::RemoveListener<MessengerEvents::PLAYER_REVIVE>({this, &DragonParticleController::OnRevive});
    Messenger::RemoveListener<MessengerEvents::PREWARM_FURY_RUSH>({this, &DragonParticleController::OnPrewarmFireRush});
    Messenger::RemoveListener<MessengerEvents::PLAYER_PET_PRE_FREE_REVIVE>(
        {this, &DragonParticleController::OnPreRevive});
    Messenger::RemoveListener<MessengerEvents::PLAYER_LOST_SHIELD>({this, &DragonParticleController::OnShieldLost});
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void DragonParticleController::PlayAndQueue(ParticleEmitter* emitter) {
    if (!emitter) return;
    // The object has to be active before Play. Queuing at the start lets a one-shot effect put
    // itself away: OnFrame deactivates it once it is no longer alive.
    emitter->object().SetActive(true);
    emitter->Play();
    m_toDeactivate.emplace_back(emitter);
}

void DragonParticleController::StopAndQueue(ParticleEmitter* emitter) {
    if (!emitter) return;
    // The object stays active for now, so that particles already in the air can finish; OnFrame
    // deactivates it when none are left.
    emitter->Stop();
    m_toDeactivate.emplace_back(emitter);
}

void DragonParticleController::PlayAt(ParticleEmitter* emitter, Vec3 position) {
    if (!emitter) return;
    emitter->transform().setPosition(position);
    emitter->object().SetActive(true);
    emitter->Play();
}

void DragonParticleController::OnFrame() {
    if (m_insideWater && m_bubblesInstance) {
        // Depth is counted from the dragon's height on entering the water. With an entry at 10 and
        // a limit of 3, bubbles start below a height of 7 and stop at 7 or above.
        const bool deep = m_waterY - transform().position().y > m_waterDepth;
        if (deep && !m_bubblesInstance->playing()) PlayAndQueue(m_bubblesInstance);
        if (!deep && m_bubblesInstance->playing()) StopAndQueue(m_bubblesInstance);
    }
    // Both updates may queue emitters, so they run before the queue is gone through.
    UpdateSkimming();
    UpdateTrails();
    // Runs from the back, so that erasing an entry doesn't shift one that is still to be visited.
    // The same emitter may be queued several times; each entry is dropped on its own, and
    // deactivating twice changes nothing.
    for (size_t i = m_toDeactivate.size(); i-- > 0;) {
        ParticleEmitter* emitter = m_toDeactivate[i];
        if (emitter && emitter->IsAlive()) continue;
        // An emitter that is playing again loses its entry but keeps its object active.
        if (emitter && !emitter->playing()) emitter->object().SetActive(false);
        m_toDeactivate.erase(m_toDeactivate.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Bursts are made anew for each use, so they are destroyed and not put away. Entries whose
    // emitter is already gone are just dropped.
    std::erase_if(m_toDestroy, [](const Ref<ParticleEmitter>& burst) {
        if (burst && burst->IsAlive()) return false;
        if (burst) burst->object().Destroy();
        return true;
    });
}

void DragonParticleController::UpdateSkimming() {
    if (!m_skimmingInstance) return;
    const Vec3 from = m_skimmingAnchor ? m_skimmingAnchor->position() : transform().position();
    // The absolute value lets the dragon skim in either direction. Below the speed no ray is cast,
    // which counts as no water and so also ends a skim under way.
    const bool fastEnough = m_dragonMotion && std::abs(m_dragonMotion->velocity().x) >= m_minSpeedSkimming;
    const std::optional<RayHit> hit =
        fastEnough ? Physics::Raycast(Ray(from, Vec3::down), m_skimmingDistance, GameConstants::Layers::WATER)
                   : std::nullopt;
    if (!m_skimming && hit) {
        m_skimmingInstance->object().SetActive(true);
        m_skimmingInstance->Play();
        m_skimming = true;
        // No null check is needed here: a hit exists only if fastEnough was true, and that
        // requires the motion. The end of a skim has no such guarantee and does check.
        m_dragonMotion->StartedSkimming();
    } else if (m_skimming && !hit) {
        StopAndQueue(m_skimmingInstance);
        m_skimming = false;
        if (m_dragonMotion) m_dragonMotion->EndedSkimming();
    }
    // The spray follows the point where the ray meets the water, not the anchor, from the first
    // frame of the skim on.
    if (m_skimming && hit) m_skimmingInstance->transform().setPosition(hit->point);
}

void DragonParticleController::UpdateTrails() {
    if (!m_trailsInstance) return;
    // Speed is tested only for the start: trails begun at 0.9 go on at 0.5, until the dragon
    // enters water or m_trailsActive is cleared. After water they need the speed again to restart.
    if (m_trailsActive) {
        if (m_playingTrails && m_insideWater) {
            StopAndQueue(m_trailsInstance);
            m_playingTrails = false;
        } else if (!m_playingTrails && !m_insideWater && m_dragonMotion &&
                   m_dragonMotion->howFast() > TRAILS_SPEED_RATIO) {
            m_trailsInstance->object().SetActive(true);
            m_trailsInstance->Play();
            m_playingTrails = true;
        }
    } else if (m_playingTrails) {
        StopAndQueue(m_trailsInstance);
        m_playingTrails = false;
    }
}

// Water

void DragonParticleController::SpawnSplash(const std::string& name, const Collider* water) {
    const Shared<ParticleHandler> handler = ParticleManager::GetHandler(name);
    if (!handler) return;
    const Vec3 at = transform().position();
    // The splash belongs on the surface, so its height is the top of the water's collider; with no
    // collider the dragon's own height is used.
    const float top = water ? water->bounds().max().y : at.y;
    handler->Spawn(nullptr, Vec3(at.x, top, at.z));
}

bool DragonParticleController::OnEnterWater(const Collider* water) {
    // Both the bubbles and ShouldShowDeepLimitParticles measure depth from this height, which is
    // kept until the next entry.
    m_waterY = transform().position().y;
    m_insideWater = true;
    // Takes back the raised rate that OnNoAirBubbles may have left from the dive before.
    if (m_bubblesInstance) m_bubblesInstance->rate.multiplier = m_defaultRate;
    // Must come after m_insideWater is set, because the body effects are chosen by that flag.
    CheckBodyParts();
    const float vertical = m_dragonMotion ? std::abs(m_dragonMotion->velocity().y) : 0.f;
    // The result tells the caller whether a splash was shown. Only vertical speed counts, so a
    // flat glide into the water makes none; a speed exactly at the minimum does.
    if (m_waterEnterSplash.empty() || vertical < m_minSpeedEnterSplash) return false;
    SpawnSplash(m_waterEnterSplash, water);
    return true;
}

bool DragonParticleController::OnExitWater(const Collider* water) {
    m_insideWater = false;
    // OnFrame looks at the bubbles only while m_insideWater is true, so they have to be stopped
    // here.
    if (m_bubblesInstance && m_bubblesInstance->playing()) StopAndQueue(m_bubblesInstance);
    CheckBodyParts();
    const float vertical = m_dragonMotion ? std::abs(m_dragonMotion->velocity().y) : 0.f;
    if (m_waterExitSplash.empty() || vertical < m_minSpeedExitSplash) return false;
    SpawnSplash(m_waterExitSplash, water);
    return true;
}

// Measures at the mouth where there is one, so the answer can differ from the bubble test in
// OnFrame, which uses the body's position.
bool DragonParticleController::ShouldShowDeepLimitParticles() const {
    if (!m_waterAirLimitInstance) return false;
    const Ptr<Transform> mouth = m_dragonEat ? m_dragonEat->mouth() : nullptr;
    const float mouthY = mouth ? mouth->position().y : transform().position().y;
    return m_waterY - mouthY > m_waterDepth;
}

void DragonParticleController::OnNoAirBubbles() {
    if (!m_insideWater) return;
    if (m_waterAirLimitInstance) {
        m_waterAirLimitInstance->object().SetActive(true);
        // The last air rises straight up, whichever way the mouth points.
        m_waterAirLimitInstance->transform().setRotation(Quat::Euler(90.f, 0.f, 0.f));
        PlayAndQueue(m_waterAirLimitInstance);
    }
    // The raised rate lasts until OnEnterWater resets it for the next dive.
    if (m_bubblesInstance) m_bubblesInstance->rate.multiplier = m_rateMultiplier;
}

// Outer space: a fast crossing of the line drags a trail of cloud through it.

void DragonParticleController::OnEnterOuterSpace(bool fast) {
    // PlayAndQueue accepts null, so a dragon without a cloud trail needs no check. Both crossings
    // use the same emitter.
    if (fast) PlayAndQueue(m_cloudTrailInstance);
}

void DragonParticleController::OnExitOuterSpace(bool fast) {
    if (fast) PlayAndQueue(m_cloudTrailInstance);
}

// The body's own effects

void DragonParticleController::AddBodyParticle(BodyParticle particle) {
    m_bodyParticles.push_back(std::move(particle));
}

void DragonParticleController::CheckBodyParts() {
    for (const BodyParticle& body : m_bodyParticles) {
        ParticleEmitter* emitter = body.m_particleReference;
        if (!emitter) continue;
        // Any one matching condition is enough to stop an effect. One marked only m_stopWhenDead
        // plays in and out of water while the dragon lives, and stops on a knock-out wherever that
        // happens.
        const bool stop = (m_insideWater && body.m_stopInsideWater) || (!m_alive && body.m_stopWhenDead) ||
                          (!m_insideWater && body.m_stopOutsideWater);
        // Acts only on a change, so this can be called after every event without restarting an
        // effect that is already playing.
        if (stop && emitter->playing()) emitter->Stop();
        if (!stop && !emitter->playing()) emitter->Play();
    }
}

void DragonParticleController::WingsEvent() {
    if (!m_landingInstance || !m_dragonMotion || m_dragonMotion->height() > LANDING_HEIGHT) return;
    // The offset is turned with the body before it is added to the last ground point, so the dust
    // keeps its place relative to the dragon when it turns. A height of exactly 2 still raises
    // dust.
    m_landingInstance->transform().setPosition(m_dragonMotion->lastGroundHit() +
                                               transform().rotation() * m_landingParticle.offset);
    PlayAndQueue(m_landingInstance);
}

// Powers and the player's events

void DragonParticleController::PrepareTransformGoldParticle() {
    // Created on first use and then kept. This step only makes the effect ready;
    // PlayTransformGoldParticle does nothing unless it has run before.
    if (!m_transformGoldInstance) m_transformGoldInstance = Make(m_transformGoldFx, m_transformGoldAnchor);
    if (m_transformGoldInstance) m_transformGoldInstance->object().SetActive(true);
}

void DragonParticleController::PlayTransformGoldParticle() {
    if (m_transformGoldInstance) m_transformGoldInstance->Play();
}

void DragonParticleController::StartMummySmoke() {
    // Created on first use at the revive anchor and reused. The smoke isn't queued here, so it
    // stays active until EndMummySmoke stops it.
    if (!m_mummySmokeInstance) m_mummySmokeInstance = Make(m_mummySmoke, m_reviveAnchor);
    if (!m_mummySmokeInstance) return;
    m_mummySmokeInstance->object().SetActive(true);
    m_mummySmokeInstance->Play();
}

void DragonParticleController::EndMummySmoke() {
    StopAndQueue(m_mummySmokeInstance);
}

void DragonParticleController::CastMummyPower() {
    const Ref<ParticleEmitter> power = Make(m_mummyPower, nullptr);
    PlayAt(power, transform().position());
}

void DragonParticleController::OnLevelUp(const std::shared_ptr<IDragonData>& data) {
    PlayAndQueue(m_levelUpInstance);
    // The depth at which bubbles begin grows with the dragon, so it is worked out again from the
    // new scale. Without data the old depth stays.
    if (data) m_waterDepth = data->scale() + WATER_DEPTH_INCREASE;
}

void DragonParticleController::OnKo(DamageType, Transform*) {
    // Has to be set before CheckBodyParts, which reads it to stop the effects marked
    // m_stopWhenDead.
    m_alive = false;
    CheckBodyParts();
}

// Creates and starts an instance for one use. The caller must add the returned emitter to
// m_toDestroy, since nothing else here removes it; a null parent leaves it free in the world.
Ptr<ParticleEmitter> DragonParticleController::Burst(const ParticleData& data, Transform* parent) const {
    const Ptr<SceneObject> instance = data.CreateInstance();
    if (!instance) return nullptr;
    instance->transform().SetParent(parent, Keep::Local);
    instance->SetActive(true);
    const Ptr<ParticleEmitter> emitter = instance->GetComponent<ParticleEmitter>();
    if (emitter) emitter->Play();
    return emitter;
}

void DragonParticleController::OnPreRevive() {
    if (!m_petRevive.IsValid()) return;
    const Ptr<ParticleEmitter> burst = Burst(m_petRevive, nullptr);
    if (!burst) return;
    // The burst has no parent, so it is placed once in world space and doesn't follow the dragon
    // afterwards.
    const Vec3 at = m_reviveAnchor ? m_reviveAnchor->position() : transform().position();
    burst->transform().setPosition(at + m_petRevive.offset);
    m_toDestroy.emplace_back(burst.get());
}

void DragonParticleController::OnShieldLost(DamageType, Transform* source) {
    if (!m_shieldParticle.IsValid()) return;
    Transform* anchor = m_shieldAnchor ? m_shieldAnchor.get() : &transform();
    const Ptr<ParticleEmitter> burst = Burst(m_shieldParticle, anchor);
    if (!burst) return;
    Transform& placed = burst->transform();
    const Ptr<DragonPlayer> player = GetComponentInParents<DragonPlayer>();
    // Sizes the burst to the dragon, with a scale of 1 when there is no player or no data.
    placed.setLocalScale(Vec3::one * (player && player->data() ? player->data()->scale() : 1.f));
    placed.setLocalPosition(m_shieldParticle.offset);
    placed.setLocalRotation(Quat::identity);
    if (source) {
        // The shards fly off toward what broke the shield.
        placed.LookAt(source->position());
        // Multiplying on the right turns the burst about its own axes, so the two quarter turns
        // have to come after LookAt, which would overwrite them.
        placed.setRotation(placed.rotation() * Quat::AngleAxis(-90.f, Vec3::forward) *
                           Quat::AngleAxis(-90.f, Vec3::up));
    }
    m_toDestroy.emplace_back(burst.get());
}

void DragonParticleController::OnRevive(ReviveReason reason) {
    // A revive by the mummy power skips this effect, but still marks the dragon alive and restarts
    // the body effects below.
    if (reason != ReviveReason::MUMMY && m_reviveInstance) {
        // Placed again at each revive, so the burst starts at the anchor's current position.
        if (m_reviveAnchor) m_reviveInstance->transform().setPosition(m_reviveAnchor->position());
        PlayAndQueue(m_reviveInstance);
    }
    // Set before CheckBodyParts, so that effects stopped by the knock-out may play again, unless
    // water or the lack of it still stops them.
    m_alive = true;
    CheckBodyParts();
}

void DragonParticleController::OnPrewarmFireRush(BreathType type, float) {
    // Other breath types have no effect here, and a missing emitter is ignored by PlayAndQueue.
    if (type == BreathType::Mega) PlayAndQueue(m_megaFireRushInstance);
}

}  // namespace game
