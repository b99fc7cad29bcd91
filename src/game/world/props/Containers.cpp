/*
 * Runs containers that the player's dragon breaks open and that come back later with a newly drawn
 * spawner. The behaviour counts valid hits for the dragon's tier and, once broken, switches its
 * object off. The spawner watches that state after each frame, waits for its timer while the
 * camera is away, then resets the container and draws again.
 */
#include "game/world/props/Containers.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneControllerBase.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/spatial/AreaBounds.h"
#include "game/world/spawners/Spawner.h"

namespace game {

DESCRIBE(ContainerBehaviour::ContainerHit, m_numHits, m_breaksWithoutTurbo)
DESCRIBE(ContainerBehaviour, m_waitTimer, m_hits, m_onBreakParticle)
DESCRIBE(ContainerSpawner, m_spawnTime)

namespace {

constexpr std::string_view MASTER_PARTICLES = "Particles/Master/";

}  // namespace

void ContainerBehaviour::OnStart() {
    StartRoutine(WaitForLevel());
}

// The tier comes from the player, so it is read only once the level has loaded. It is read this
// one time; later resets reuse it.
Routine ContainerBehaviour::WaitForLevel() {
    co_await Until([] {
        const Ptr<GameSceneControllerBase> run = InstanceManager::gameSceneControllerBase();
        return run && run->IsLevelLoaded();
    });
    const Ptr<DragonPlayer> player = InstanceManager::player();
    m_tier = player ? player->GetTierWhenBreaking() : DragonTier::TIER_0;
    m_currentHits = {};
    ResetHits();
}

void ContainerBehaviour::ResetHits() {
    // A tier missing from the record cannot break it.
    const auto found = m_hits.find(m_tier);
    // Works on a copy, so counting hits down never alters the configured record and a reset gets
    // the full number back.
    m_currentHits = found == m_hits.end() ? ContainerHit{} : found->second;
}

void ContainerBehaviour::Reset() {
    ResetHits();
    m_waitTimer = 0.f;
    object().SetActive(true);
}

void ContainerBehaviour::OnFrame() {
    m_waitTimer -= Time::Delta();
}

// A container that breaks without turbo goes at the first touch, ignoring cooldown and speed.
// Otherwise a hit counts only in a breaking movement at boost speed or faster: with three hits
// needed, the count goes 2, 1, 0 and the third breaks it.
void ContainerBehaviour::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || collision.collider->object().tag() != "Player") return;
    if (m_currentHits.m_breaksWithoutTurbo) {
        Break();
        return;
    }
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const Ptr<DragonMotion> motion = player ? player->dragonMotion() : nullptr;
    const bool counts =
        m_waitTimer <= 0.f && player && player->IsBreakingMovement() && motion && motion->howFast() >= BOOST_SPEED;
    if (!counts) return;
    // Only a counted hit starts the cooldown, which keeps several contacts of one ram from
    // counting separately.
    m_waitTimer = HIT_COOLDOWN;
    if (--m_currentHits.m_numHits > 0) return;
    Break();
}

void ContainerBehaviour::Break() {
    if (const Ptr<SceneObject> effect = Resources::LoadTemplate(std::string(MASTER_PARTICLES) + m_onBreakParticle);
        effect && !m_onBreakParticle.empty()) {
        // Outside any pool: the effect takes itself away.
        effect->Instantiate(transform().position(), transform().rotation());
    }
    // The inactive object is the sign by which ContainerSpawner knows that the container is
    // broken.
    object().SetActive(false);
}

void ContainerSpawner::OnStart() {
    m_newCamera = InstanceManager::gameCamera();
    m_area = GetArea();
    m_spawners.clear();
    for (Spawner* spawner : GetComponentsInChildren<Spawner>(true)) m_spawners.emplace_back(spawner);
    SelectRandomSpawner();
    m_container = GetComponentInChildren<ContainerBehaviour>(true);
}

// Leaves at most one spawner enabled. All get their timers reset, so the chosen one does not carry
// over an old wait.
void ContainerSpawner::SelectRandomSpawner() {
    if (m_spawners.empty()) return;
    const int chosen = Random::Range(0, static_cast<int>(m_spawners.size()));
    for (int i = 0; i < std::ssize(m_spawners); ++i) {
        Spawner* spawner = m_spawners[i];
        if (!spawner) continue;
        spawner->setEnabled(i == chosen);
        spawner->ResetSpawnTimer();
    }
}

Ptr<Spawner> ContainerSpawner::liveSpawner() const {
    for (Spawner* spawner : m_spawners) {
        if (spawner && spawner->enabled()) return spawner;
    }
    return nullptr;
}

std::shared_ptr<AreaBounds> ContainerSpawner::GetArea() {
    for (Component* component : object().components()) {
        if (auto* area = dynamic_cast<Area*>(component)) return area->bounds();
    }
    // Without an area component, a circle of radius zero at its own position stands in, so the
    // result is never this object's missing area.
    return std::make_shared<CircleAreaBounds>(transform().position(), 0.f);
}

void ContainerSpawner::Reinit() {
    if (m_container) m_container->Reset();
    SelectRandomSpawner();
}

void ContainerSpawner::OnAfterFrame() {
    if (m_container && m_container->enabled() && m_container->object().activeSelf()) {
        // The wait before a re-arm counts from the break, and only while the camera is away.
        m_timer = m_spawnTime;
        return;
    }
    // Coming back into view pauses the wait without restarting it: with a spawn time of 10, four
    // seconds away leave 6 for the next absence. It also keeps the container from reappearing
    // before the player's eyes.
    if (!m_newCamera || !m_newCamera->IsInsideDeactivationArea(transform().position())) return;
    if (m_timer <= 0.f) {
        Reinit();
    } else {
        m_timer = std::max(0.f, m_timer - Time::Delta());
    }
}

}  // namespace game
