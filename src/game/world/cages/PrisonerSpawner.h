#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/core/values/Range.h"
#include "game/world/spawners/AbstractSpawner.h"

namespace game {

/// Fills a cage with one of its groups of creatures, each at an anchor of its own, locked inside as in a device. No
/// manager drives it: the cage starts a filling when it is spawned, frees the prisoners when it breaks, and takes them
/// back when it goes.
class PrisonerSpawner : public AbstractSpawner, public IBroadcastListener {
    CLASS(PrisonerSpawner, AbstractSpawner)

public:
    struct Group {
        RECORD(Group)

        std::vector<std::string> m_entityTemplatesStr;  // one creature for each
    };

    /// Hands every prisoner back to the parent it came with, and out of the device.
    void SetEntitiesFree();
    bool AreAllDead() const;
    bool AreAllKilledByPlayer() const { return m_allKilledByPlayer; }
    /// A sideways nudge of up to half a unit.
    static Vec3 RandomStartDisplacement();

    Shared<AreaBounds> area() override { return m_areaBounds; }
    void setArea(Shared<AreaBounds> area) { m_areaBounds = std::move(area); }
    int groupIndexToSpawn() const { return m_groupIndexToSpawn; }
    void setGroupIndexToSpawn(int index) { m_groupIndexToSpawn = index; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    int GetMaxEntities() override { return m_maxEntities; }
    void OnInitialize() override;
    void OnPrepareRespawning() override;
    int GetEntitiesAmountToRespawn() override;
    Shared<PoolHandler> GetPoolHandler(int index) override;
    std::string GetTemplateNameToSpawn(int index) override;
    void OnCreateInstance(int index, SceneObject& instance) override;
    void OnEntitySpawned(IEntity& entity, int index, Vec3 originPos) override;
    void OnMachineSpawned(IMachine& machine, int index) override;
    void OnRemoveEntity(IEntity* entity, int index, bool killedByPlayer) override;
    void OnAllEntitiesRemoved(IEntity* lastEntity, bool allKilledByPlayer) override;

private:
    void CreatePools();
    const Group* ChosenGroup() const;

    std::vector<Group> m_groups;
    Range m_scale{1.f, 1.f};
    std::vector<Ref<Transform>> m_spawnAtTransform;

    std::vector<std::vector<Shared<PoolHandler>>> m_poolHandlers;  // by group, then entry
    std::vector<Ref<Transform>> m_parents;                         // what each slot's creature came with
    int m_maxEntities = 0;
    bool m_allKilledByPlayer = false;
    Shared<AreaBounds> m_areaBounds;
    int m_groupIndexToSpawn = 0;
};

}  // namespace game
