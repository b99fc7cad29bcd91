/*
 * Seats a wave of entities on fixed points, tracking for each point whether it is still to be
 * taken and which wave slot stands on it. Start-up checks the conditions, measures the rectangle
 * and registers; after that the respawn test gates each wave, spawned entities are matched to free
 * points, and removals update the records. The two arrays run in parallel by point number, so they
 * are sized and reset together.
 */
#include "game/world/spawners/SpawnerStar.h"

#include "engine/reflect/Describe.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/pools/PoolManager.h"
#include "game/devtools/DebugSettings.h"
#include "game/world/CurrentRun.h"
#include "game/world/entities/IEntity.h"
#include "game/world/spatial/FastBounds2D.h"
#include "game/world/spawners/SpawnerConditions.h"

namespace game {

DESCRIBE(SpawnerStar, m_rectExtraSize, m_entityTemplate, m_quantity, m_coinsRewardFlock, m_spawnTime, m_points)

void SpawnerStar::OnSpawnerStart() {
    m_respawnConditions = GetComponent<SpawnerConditions>();
    if (!m_respawnConditions || !m_respawnConditions->IsAvailable()) {
        object().Destroy();
        return;
    }
    m_pointsAlive.assign(m_quantity, true);
    m_pointToEntityIndex.assign(m_quantity, -1);
    UpdateBounds();
    RegisterInSpawnerManager();
    object().SetActive(false);
}

void SpawnerStar::UpdateBounds() {
    FastBounds2D box;
    for (const Vec3& point : m_points) box.Encapsulate(point);
    // With a margin of 5, points spanning 10 by 4 give a rectangle of 15 by 9.
    const Vec2 size(box.w() + m_rectExtraSize, box.h() + m_rectExtraSize);
    m_rect = Rect({}, size);
    m_rect.setCenter(transform().position().xy() + box.GetCentre().xy());
}

Shared<AreaBounds> SpawnerStar::area() {
    const Vec3 centre(m_rect.center(), 0.f);
    if (!m_rectArea) m_rectArea = std::make_shared<RectAreaBounds>(centre, m_rect.size());
    m_rectArea->UpdateBounds(centre, Vec3(m_rect.size(), 10.f));
    return m_rectArea;
}

void SpawnerStar::OnInitialize() {
    m_respawnTime = -1.f;
    m_pointsAlive.assign(m_quantity, true);
    m_pointToEntityIndex.assign(m_quantity, -1);
    m_poolHandler = PoolManager::RequestPool(m_entityTemplate, m_quantity);
}

bool SpawnerStar::CanRespawnExtended() {
    const CurrentRun::Progress progress = CurrentRun::GetProgress();
    if (m_respawnConditions && m_respawnConditions->IsReadyToSpawn(progress.time, progress.xp)) {
        if (entitiesAlive() > 0) return false;
        return CurrentRun::ElapsedSeconds() > m_respawnTime || DebugSettings::ignoreSpawnTime;
    }
    // Reached only when the conditions are not ready to spawn. Retirement waits until no entity is
    // left alive, and the spawner leaves the manager before its object is destroyed.
    if (m_respawnConditions && m_respawnConditions->IsReadyToBeDisabled(progress.time, progress.xp) &&
        entitiesAlive() == 0) {
        UnregisterFromSpawnerManager();
        object().Destroy();
    }
    return false;
}

int SpawnerStar::GetEntitiesAmountToRespawn() {
    // With 5 to spawn and 2 killed, 3 come back; with all 5 killed the difference would be 0, so
    // the full quantity is asked for instead.
    return entitiesKilled() == entitiesToSpawn() ? m_quantity : entitiesToSpawn() - entitiesKilled();
}

void SpawnerStar::OnEntitySpawned(IEntity& entity, int index, Vec3 originPos) {
    for (int point = 0; point < std::ssize(m_pointToEntityIndex); ++point) {
        // If points 0 and 2 were taken, the first entity goes to point 1 and the next to point 3.
        if (!m_pointsAlive[point] || m_pointToEntityIndex[point] != -1) continue;
        m_pointToEntityIndex[point] = index;
        entity.transform().setPosition(originPos + (point < std::ssize(m_points) ? m_points[point] : Vec3{}));
        return;
    }
    entity.transform().setPosition(originPos + (m_points.empty() ? Vec3{} : m_points[0]));
}

void SpawnerStar::OnRemoveEntity(IEntity*, int index, bool killedByPlayer) {
    // An entity lost in another way leaves its point alive and its slot recorded, so the point is
    // not refilled until the whole wave has gone.
    if (!killedByPlayer) return;
    for (int point = 0; point < std::ssize(m_pointToEntityIndex); ++point) {
        if (m_pointToEntityIndex[point] != index) continue;
        m_pointsAlive[point] = false;
        m_pointToEntityIndex[point] = -1;
    }
}

void SpawnerStar::OnAllEntitiesRemoved(IEntity* lastEntity, bool allKilledByPlayer) {
    std::ranges::fill(m_pointToEntityIndex, -1);
    if (!allKilledByPlayer) {
        // The alive flags stay as they are, so taken points remain empty, and the negative time
        // lets the rest return without a wait.
        m_respawnTime = -1.f;
        return;
    }
    std::fill(m_pointsAlive.begin(), m_pointsAlive.end(), true);
    if (m_coinsRewardFlock > 0 && lastEntity) {
        const Reward combo{.coins = static_cast<float>(m_coinsRewardFlock)};
        Messenger::Broadcast<MessengerEvents::STAR_COMBO>(&lastEntity->transform(), lastEntity, combo);
    }
    m_respawnTime = CurrentRun::ElapsedSeconds() + m_spawnTime.GetRandom();
}

}  // namespace game
