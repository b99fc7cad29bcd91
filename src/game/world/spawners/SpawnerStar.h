#pragma once

#include "game/core/values/Range.h"
#include "game/world/spawners/AbstractSpawner.h"

namespace game {

class SpawnerConditions;

/// Lays one template out on fixed points about itself. A point keeps its entity until the player takes it; the whole
/// pattern comes back, and pays its combo, only once all of it has been taken.
class SpawnerStar : public AbstractSpawner {
    CLASS(SpawnerStar, AbstractSpawner)

public:
    std::vector<std::string> GetTemplateList() const override { return {m_entityTemplate}; }
    bool MustCheckCameraBounds() const override { return true; }
    /// A rectangle as large as its own, brought up to date by this call.
    Shared<AreaBounds> area() override;

    /// Its rectangle holds every point, with half the margin to spare on each side.
    void UpdateBounds();
    void ResetSpawnTimer() { m_respawnTime = -1.f; }
    const std::string& entityTemplate() const { return m_entityTemplate; }
    const std::vector<Vec3>& points() const { return m_points; }
    void setPoints(std::vector<Vec3> points) { m_points = std::move(points); }
    /// Whether the point still has, or will get, an entity.
    bool IsPointAlive(int point) const { return m_pointsAlive.at(point); }

protected:
    void OnSpawnerStart() override;
    int GetMaxEntities() override { return m_quantity; }
    void OnInitialize() override;
    bool CanRespawnExtended() override;
    int GetEntitiesAmountToRespawn() override;
    Shared<PoolHandler> GetPoolHandler(int) override { return m_poolHandler; }
    std::string GetTemplateNameToSpawn(int) override { return m_entityTemplate; }
    void OnEntitySpawned(IEntity& entity, int index, Vec3 originPos) override;
    void OnRemoveEntity(IEntity* entity, int index, bool killedByPlayer) override;
    void OnAllEntitiesRemoved(IEntity* lastEntity, bool allKilledByPlayer) override;
    void OnForceRemoveEntities() override { m_respawnTime = -1.f; }

private:
    float m_rectExtraSize = 5.f;
    std::string m_entityTemplate;
    int m_quantity = 5;
    int m_coinsRewardFlock = 0;
    Range m_spawnTime{40.f, 45.f};
    /// Offsets from the spawner; a level gives at least `m_quantity`.
    std::vector<Vec3> m_points;

    Shared<PoolHandler> m_poolHandler;
    float m_respawnTime = -1.f;
    Ref<SpawnerConditions> m_respawnConditions;
    std::vector<bool> m_pointsAlive;
    /// The wave's slot on each point, or -1.
    std::vector<int> m_pointToEntityIndex;
    std::shared_ptr<RectAreaBounds> m_rectArea;
};

}  // namespace game
