/*
 * Drives hazards that fire pooled objects in timed volleys, and a fist that pounds down and up on
 * a sine wave. The shooters share one frame loop: triggers switch it on, a timer per spawn entry
 * runs out, a pooled object is shot or placed, and a hook lets arrows and rocks add scale, sound
 * or particles. An expired timer stands for a shot already fired, so the volley's progress lives
 * in the timers alone. The fist clones its column pieces at creation, then derives each frame's
 * positions from elapsed time.
 */
#include "game/bosses/bonus/BonusHazards.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "game/app/InstanceManager.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/hazards/HazzardTrigger.h"
#include "game/world/weapons/IProjectile.h"

namespace game {

// Falling rocks read x and arrows read y; speed matters only to shots that carry an IProjectile.
DESCRIBE(HazzardShooter::SpawnData, x, y, seconds, speed)
DESCRIBE(HazzardShooter, m_projectileName, m_damage, m_triggers, m_spawnData, m_resetOnDisable, m_maxSpawns)
DESCRIBE(HazzardArrows, m_audioOnShoot)
DESCRIBE(HazzardFallingRocks, m_particleData, m_audioOnSpawn)
DESCRIBE(HazardFistMotion, m_staticColumn, m_fist, m_distance, m_speed, m_hitGroundParticles, m_goingDownSound,
         m_goingUpSound)

// The shooters.

void HazzardShooter::OnCreate() {
    // Paired with the removal in OnDestroy, so that the broadcaster keeps no pointer to a
    // destroyed shooter.
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void HazzardShooter::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void HazzardShooter::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_AREA_ENTER) CreatePool();
}

void HazzardShooter::OnStart() {
    m_enabled = false;
    m_spawnCount = 0;
    // InitTimers comes first: it sizes the list with zeros, which read as fired until ResetTimers
    // loads the delays.
    InitTimers();
    ResetTimers();
    CreatePool();
}

void HazzardShooter::InitTimers() {
    m_timers.assign(m_spawnData.size(), 0.f);
}

// The floor of 0.1 seconds keeps an entry with a delay of 0 pending; at 0 the frame loop would
// skip it as fired.
void HazzardShooter::ResetTimers() {
    for (size_t i = 0; i < m_timers.size() && i < m_spawnData.size(); ++i)
        m_timers[i] = std::max(0.1f, m_spawnData[i].seconds);
}

void HazzardShooter::CreatePool() {
    if (!m_projectileName.empty())
        m_poolHandler = PoolManager::RequestPool(m_projectileName, static_cast<int>(m_spawnData.size()));
}

// Runs on every frame with the triggers off, not just on the change. A finished volley still
// counts once, because reloading makes it unfinished again. With m_maxSpawns at 2, the first
// switch-off after a volley counts 1 and reloads; the second counts 2 and leaves the timers
// expired, so nothing more fires. An unfinished volley restarts with m_resetOnDisable, and
// otherwise pauses and resumes.
void HazzardShooter::Deactivate() {
    m_enabled = false;
    const bool complete = std::ranges::all_of(m_timers, [](float timer) { return timer <= 0.f; });
    if (complete) {
        if (m_spawnCount >= m_maxSpawns) return;
        ++m_spawnCount;
        if (m_spawnCount < m_maxSpawns) ResetTimers();
    } else if (m_resetOnDisable) {
        ResetTimers();
    }
}

void HazzardShooter::OnFrame() {
    // An odd number of set triggers means on: one fires, two cancel out, three fire again.
    const auto set = std::ranges::count_if(
        m_triggers, [](const Ref<HazzardTrigger>& trigger) { return trigger && trigger->isTriggered(); });
    if (set % 2 == 1) {
        if (!m_enabled) Activate();
    } else {
        Deactivate();
        return;
    }
    const float delta = Time::Delta();
    for (size_t i = 0; i < m_timers.size() && i < m_spawnData.size(); ++i) {
        if (m_timers[i] <= 0.f) continue;
        m_timers[i] -= delta;
        if (m_timers[i] > 0.f) continue;
        // The timer has already expired, so a shot the pool cannot supply is dropped from this
        // volley, not retried.
        const Ptr<SceneObject> shot = m_poolHandler ? m_poolHandler->GetInstance() : nullptr;
        if (!shot) continue;
        const Vec3 offset = Offset(m_spawnData[i]);
        if (auto* projectile = dynamic_cast<IProjectile*>(shot->GetComponent<IProjectile>().get())) {
            projectile->AttachTo(&transform(), offset);
            projectile->ShootTowards(Direction(), m_spawnData[i].speed, m_damage, &transform());
        } else {
            shot->transform().setPosition(transform().position() + offset);
        }
        // Comes last because the overrides use the shot's position for their sound or particles.
        OnShot(*shot);
    }
}

void HazzardArrows::OnStart() {
    HazzardShooter::OnStart();
    m_localScale = {6.f, 6.f, 6.f};
}

Vec3 HazzardArrows::Offset(const SpawnData& data) const {
    return transform().up() * static_cast<float>(data.y);
}

void HazzardArrows::OnShot(SceneObject& shot) {
    shot.transform().setLocalScale(m_localScale);
    if (!m_audioOnShoot.empty()) AudioController::Play(m_audioOnShoot, shot.transform().position());
}

void HazzardFallingRocks::OnStart() {
    HazzardShooter::OnStart();
    if (m_particleData.IsValid()) m_particleData.CreatePool();
}

void HazzardFallingRocks::Activate() {
    HazzardShooter::Activate();
    if (m_audioOnSpawn.empty() || std::exchange(m_audioPlayed, true)) return;
    AudioController::Play(m_audioOnSpawn, transform().position());
}

Vec3 HazzardFallingRocks::Offset(const SpawnData& data) const {
    return transform().right() * static_cast<float>(data.x);
}

void HazzardFallingRocks::OnShot(SceneObject& shot) {
    if (m_particleData.IsValid()) m_particleData.Spawn(shot.transform().position());
}

// The fist.

void HazardFistMotion::OnCreate() {
    m_camera = InstanceManager::gameCamera();
    m_staticColumnTransform = m_staticColumn ? &m_staticColumn->transform() : nullptr;
    m_fistTransform = m_fist ? &m_fist->transform() : nullptr;
    m_realDistance = m_distance * transform().localScale().x;
    if (m_staticColumn) m_columnHeight = 0.95f * m_staticColumn->bounds().size().y;
    if (m_staticColumnTransform) m_initialPosY = m_staticColumnTransform->localPosition().y;
    // A column of no height, or a travel shorter than one piece, gets no moving pieces rather than endless ones.
    const int pieces = m_columnHeight > 0.f ? static_cast<int>(std::floor(m_realDistance / m_columnHeight)) : 0;
    if (pieces > 0) {
        // Stretches whole pieces to fill the travel exactly: 10 of travel and a height of 3 give 3
        // pieces, a stretch of 1.11 and a new height of 3.33.
        const float stretch = m_realDistance / static_cast<float>(pieces) / m_columnHeight;
        m_columnHeight *= stretch;
        float thinning = 1.f;
        for (int i = 0; i < pieces && m_staticColumnTransform; ++i) {
            const Ptr<SceneObject> piece = m_staticColumnTransform->object().Instantiate(&object());
            Transform& placed = piece->transform();
            placed.setPosition(m_staticColumnTransform->position());
            placed.setRotation(m_staticColumnTransform->rotation());
            placed.setLocalScale(m_staticColumnTransform->localScale());
            placed.setLocalRotation(placed.localRotation() * Quat::AngleAxis(Random::Range(0.f, 360.f), Vec3::up));
            // Each higher piece is 0.1 thinner (1, 0.9, 0.8), so that raised pieces can slide
            // inside the ones below.
            if (i > 0) {
                thinning -= 0.1f;
                const float x = placed.localScale().x;
                placed.setLocalScale(Vec3{thinning, stretch, thinning} * x);
            }
            m_mobileColumnTransforms.push_back(&placed);
        }
        // Must follow the loop, since the copies take their scale from this column. With 3 pieces
        // it ends at 0.7, thinner than all of them.
        if (m_staticColumnTransform) {
            const float t = 1.f - 0.1f * static_cast<float>(pieces);
            const float x = m_staticColumnTransform->localScale().x;
            m_staticColumnTransform->setLocalScale(Vec3{t, stretch, t} * x);
        }
    } else if (m_speed > 0.f) {
        Log::Warning("The fist {} has no room to pound: its column is {} high for {} of travel", name(), m_columnHeight,
                     m_realDistance);
    }
    if (m_hitGroundParticles.IsValid()) m_hitGroundParticles.CreatePool();
    m_spawnParticles = true;
    m_time = 0.f;
    // Equals the wave at time 0, sin(0) - 1, so the first small step reads as rising and agrees
    // with State::UP.
    m_lastSinValue = -1.f;
    m_state = m_speed > 0.f ? State::UP : State::IDLE;
}

// True guarantees a fist transform, which callers then dereference unchecked. The call that has to
// fetch the camera answers false.
bool HazardFistMotion::FistInView() {
    if (!m_camera) {
        m_camera = InstanceManager::gameCamera();
        return false;
    }
    return m_fistTransform && m_camera->IsInsideCameraFrustrum(m_fistTransform->position());
}

void HazardFistMotion::OnFrame() {
    if (m_speed <= 0.f) return;
    m_time += Time::Delta();
    // Runs from -2 to 0, so with a real distance of 10 the fist moves between -10 and 0, starting
    // at -5.
    const float s = std::sin(m_time * m_speed) - 1.f;
    const Vec3 fist = Vec3::up * (s * m_realDistance * 0.5f);
    if (m_fistTransform) m_fistTransform->setLocalPosition(fist);
    for (size_t i = 0; i < m_mobileColumnTransforms.size(); ++i) {
        if (!m_mobileColumnTransforms[i]) continue;
        Vec3 place = fist + Vec3::up * (m_initialPosY + m_columnHeight * static_cast<float>(i));
        // Pieces stop at the static column's height and gather there as the fist rises, instead of
        // sticking out above it.
        place.y = std::min(place.y, m_initialPosY);
        m_mobileColumnTransforms[i]->setLocalPosition(place);
    }
    if (m_state == State::UP && s < m_lastSinValue)
        ChangeState(State::DOWN);
    else if (m_state == State::DOWN && s > m_lastSinValue)
        ChangeState(State::UP);
    m_lastSinValue = s;
    // One burst per pound, in the last tenth of the way down; the flag rearms near the top. It is
    // cleared even out of view, so no late burst appears if the fist comes into sight while still
    // low.
    if (s < -1.8f && m_spawnParticles) {
        if (FistInView() && m_hitGroundParticles.IsValid()) m_hitGroundParticles.Spawn(m_fistTransform->position());
        m_spawnParticles = false;
    } else if (s > -0.15f) {
        m_spawnParticles = true;
    }
}

void HazardFistMotion::ChangeState(State newState) {
    m_state = newState;
    const std::string& sound = newState == State::DOWN ? m_goingDownSound : m_goingUpSound;
    if (newState == State::IDLE || sound.empty()) return;
    if (FistInView()) AudioController::Play(sound, m_fistTransform->position());
}

}  // namespace game
