#pragma once

#include "game/core/values/Range.h"
#include "game/world/spawners/AbstractSpawner.h"

namespace game {

class EntityGroupController;
class GameCamera;

/// Fills the backdrop with flocks of background creatures. A new flock comes whenever the last has gone and the
/// spawner's area is in the camera's reach; a flock killed whole pays a bonus.
class SpawnerBg : public AbstractSpawner {
    CLASS(SpawnerBg, AbstractSpawner)

public:
    std::vector<std::string> GetTemplateList() const override { return {m_entityTemplateStr}; }
    Shared<AreaBounds> area() override;
    /// Its own area component's, or a circle of radius 1 about it.
    Shared<AreaBounds> GetArea();
    /// Slot 0 at the origin, the others anywhere 2 units from it.
    Vec3 RandomStartDisplacement() const;
    /// The percent chance that it takes part in a run.
    float activationChance() const { return m_activationChance; }

protected:
    void RegisterInEntityManager(IEntity* entity) override;
    void UnregisterFromEntityManager(IEntity* entity) override;
    void OnSpawnerStart() override;
    int GetMaxEntities() override { return m_quantity.max; }
    void OnInitialize() override;
    bool CanRespawnExtended() override;
    int GetEntitiesAmountToRespawn() override;
    Shared<PoolHandler> GetPoolHandler(int) override { return m_poolHandler; }
    std::string GetTemplateNameToSpawn(int) override { return m_entityTemplateStr; }
    void OnEntitySpawned(IEntity& entity, int index, Vec3 originPos) override;
    void OnMachineSpawned(IMachine& machine, int index) override;
    void OnPilotSpawned(AIPilot& pilot) override;
    void OnAllEntitiesRemoved(IEntity* lastEntity, bool allKilledByPlayer) override;

private:
    std::string m_entityTemplateStr;
    RangeInt m_quantity{1, 1};
    Range m_scale{1.f, 1.f};
    int m_rails = 1;
    /// Score per creature of a flock killed whole.
    int m_flockBonus = 0;
    float m_activationChance = 100.f;
    int m_maxSpawns = 0;

    Ref<EntityGroupController> m_groupController;
    int m_respawnCount = 0;
    bool m_readyToBeDisabled = false;
    Ref<GameCamera> m_newCamera;
    int m_rail = 0;
    Shared<PoolHandler> m_poolHandler;
};

}  // namespace game
