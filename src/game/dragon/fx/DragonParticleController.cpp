#include "game/dragon/fx/DragonParticleController.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/RosterEvents.h"
#include "game/dragon/DragonPlayer.h"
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

DESCRIBE(DragonParticleController, m_levelUp, m_levelUpAnchor, m_reviveParticle, m_reviveAnchor, m_mummyPower,
         m_mummySmoke, m_bubbles, m_bubblesAnchor, m_minSpeedEnterSplash, m_waterEnterSplash, m_minSpeedExitSplash,
         m_waterExitSplash, m_trailsParticle, m_trailsAnchor, m_landingParticle, m_megaFireRush, m_megaFireRushAnchor,
         m_transformGoldAnchor, m_transformGoldFx)

Ref<ParticleEmitter> DragonParticleController::Make(std::string_view name, Transform* anchor) {
    if (name.empty()) return nullptr;
    const Ptr<ParticleEmitter> emitter = ParticleManager::InitLeveledParticle(name, anchor ? anchor : &transform());
    if (!emitter) return nullptr;
    emitter->Stop();
    emitter->object().SetActive(false);
    return emitter.get();
}

void DragonParticleController::OnStart() {
    const Ptr<DragonPlayer> player = GetComponentInParents<DragonPlayer>();
    m_dragonMotion = player ? player->dragonMotion().get() : nullptr;
    m_levelUpInstance = Make(m_levelUp, m_levelUpAnchor);
    m_reviveInstance = Make(m_reviveParticle, m_reviveAnchor);
    m_bubblesInstance = Make(m_bubbles, m_bubblesAnchor);
    m_megaFireRushInstance = Make(m_megaFireRush, m_megaFireRushAnchor);
    if (player && player->data()) m_waterDepth = player->data()->scale() + WATER_DEPTH_INCREASE;
    for (const std::string* splash : {&m_waterEnterSplash, &m_waterExitSplash}) {
        if (!splash->empty()) ParticleManager::CreatePool(std::string_view(*splash));
    }
    if (m_trailsParticle.IsValid()) {
        m_trailsInstance = Make(m_trailsParticle.name, m_trailsAnchor);
        if (m_trailsInstance) m_trailsInstance->transform().setLocalPosition(m_trailsParticle.offset);
    }
    if (m_landingParticle.IsValid()) m_landingInstance = Make(m_landingParticle.name, nullptr);
}

void DragonParticleController::OnEnable() {
    Messenger::AddListener<MessengerEvents::DRAGON_LEVEL_UP>({this, &DragonParticleController::OnLevelUp});
    Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, &DragonParticleController::OnKo});
    Messenger::AddListener<MessengerEvents::PLAYER_REVIVE>({this, &DragonParticleController::OnRevive});
    Messenger::AddListener<MessengerEvents::PREWARM_FURY_RUSH>({this, &DragonParticleController::OnPrewarmFireRush});
}

void DragonParticleController::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::DRAGON_LEVEL_UP>({this, &DragonParticleController::OnLevelUp});
    Messenger::RemoveListener<MessengerEvents::PLAYER_KO>({this, &DragonParticleController::OnKo});
    Messenger::RemoveListener<MessengerEvents::PLAYER_REVIVE>({this, &DragonParticleController::OnRevive});
    Messenger::RemoveListener<MessengerEvents::PREWARM_FURY_RUSH>({this, &DragonParticleController::OnPrewarmFireRush});
}

void DragonParticleController::PlayAndQueue(ParticleEmitter* emitter) {
    if (!emitter) return;
    emitter->object().SetActive(true);
    emitter->Play();
    m_toDeactivate.emplace_back(emitter);
}

void DragonParticleController::StopAndQueue(ParticleEmitter* emitter) {
    if (!emitter) return;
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
        const bool deep = m_waterY - transform().position().y > m_waterDepth;
        if (deep && !m_bubblesInstance->playing()) PlayAndQueue(m_bubblesInstance);
        if (!deep && m_bubblesInstance->playing()) StopAndQueue(m_bubblesInstance);
    }
    // TODO(dragon/fx): the skimming spray along the water's surface
    UpdateTrails();
    for (size_t i = m_toDeactivate.size(); i-- > 0;) {
        ParticleEmitter* emitter = m_toDeactivate[i];
        if (emitter && emitter->IsAlive()) continue;
        if (emitter && !emitter->playing()) emitter->object().SetActive(false);
        m_toDeactivate.erase(m_toDeactivate.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void DragonParticleController::UpdateTrails() {
    if (!m_trailsInstance) return;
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
    const float top = water ? water->bounds().max().y : at.y;
    handler->Spawn(nullptr, Vec3(at.x, top, at.z));
}

bool DragonParticleController::OnEnterWater(const Collider* water) {
    m_waterY = transform().position().y;
    m_insideWater = true;
    const float vertical = m_dragonMotion ? std::abs(m_dragonMotion->velocity().y) : 0.f;
    if (m_waterEnterSplash.empty() || vertical < m_minSpeedEnterSplash) return false;
    SpawnSplash(m_waterEnterSplash, water);
    return true;
}

bool DragonParticleController::OnExitWater(const Collider* water) {
    m_insideWater = false;
    if (m_bubblesInstance && m_bubblesInstance->playing()) StopAndQueue(m_bubblesInstance);
    const float vertical = m_dragonMotion ? std::abs(m_dragonMotion->velocity().y) : 0.f;
    if (m_waterExitSplash.empty() || vertical < m_minSpeedExitSplash) return false;
    SpawnSplash(m_waterExitSplash, water);
    return true;
}

bool DragonParticleController::ShouldShowDeepLimitParticles() const {
    return m_insideWater && m_waterY - transform().position().y > m_waterDepth;
}

void DragonParticleController::OnNoAirBubbles() {
    // TODO(dragon/fx): the drowning warning's burst and the bubbles' faster rate
}

void DragonParticleController::WingsEvent() {
    if (!m_landingInstance || !m_dragonMotion || m_dragonMotion->height() > LANDING_HEIGHT) return;
    m_landingInstance->transform().setPosition(m_dragonMotion->lastGroundHit() +
                                               transform().rotation() * m_landingParticle.offset);
    PlayAndQueue(m_landingInstance);
}

// Powers and the player's events

void DragonParticleController::PrepareTransformGoldParticle() {
    if (!m_transformGoldInstance) m_transformGoldInstance = Make(m_transformGoldFx, m_transformGoldAnchor);
    if (m_transformGoldInstance) m_transformGoldInstance->object().SetActive(true);
}

void DragonParticleController::PlayTransformGoldParticle() {
    if (m_transformGoldInstance) m_transformGoldInstance->Play();
}

void DragonParticleController::StartMummySmoke() {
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
    if (data) m_waterDepth = data->scale() + WATER_DEPTH_INCREASE;
}

void DragonParticleController::OnKo(DamageType, Transform*) {
    m_alive = false;
}

void DragonParticleController::OnRevive(ReviveReason reason) {
    if (reason != ReviveReason::MUMMY && m_reviveInstance) {
        if (m_reviveAnchor) m_reviveInstance->transform().setPosition(m_reviveAnchor->position());
        PlayAndQueue(m_reviveInstance);
    }
    m_alive = true;
}

void DragonParticleController::OnPrewarmFireRush(BreathType type, float) {
    if (type == BreathType::Mega) PlayAndQueue(m_megaFireRushInstance);
}

}  // namespace game
