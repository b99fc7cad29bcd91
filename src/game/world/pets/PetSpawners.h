#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/world/entities/EntityEnums.h"
#include "game/world/spawners/AbstractSpawner.h"

namespace game {

class Entity;

/// The dog pet's mouth: when its brain says so it brings out one creature, chosen by weight among its templates that
/// have a pool, to carry to the dragon. It never spawns by itself.
class PetDogSpawner : public AbstractSpawner, public IBroadcastListener {
    CLASS(PetDogSpawner, AbstractSpawner)

public:
    struct SpawnerChances {
        RECORD(SpawnerChances)

        std::string m_spawnTemplate;
        float m_chance = 1.f;
    };

    /// Chooses the next creature by weight; with none reached the last choice stays.
    void RamdomizeEntity();
    const std::string& GetSelectedTemplateStr() const { return m_entityTemplateStr; }
    /// Keeps the templates that have a pool, with their pools, and sums their chances.
    void PreparePools();
    void CalculateMaxChance();
    Ptr<IEntity> operatorEntity() const { return m_operatorEntity; }
    Ptr<AIPilot> operatorPilot() const { return m_operatorPilot; }

    bool IsOperatorDead() const;
    void OperatorDoReload();
    void OperatorDoShoot();
    void OperatorDoIdle();
    void OperatorBurn(EntityType source);

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    float maxChance() const { return m_maxChance; }
    int chosenIndex() const { return m_entityTemplateIndex; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnSpawnerStart() override;
    int GetMaxEntities() override { return 1; }
    int GetEntitiesAmountToRespawn() override { return GetMaxEntities(); }
    Shared<PoolHandler> GetPoolHandler(int index) override;
    std::string GetTemplateNameToSpawn(int index) override { return m_entityTemplateStr; }
    void OnEntitySpawned(IEntity& entity, int index, Vec3 originPos) override;
    void OnMachineSpawned(IMachine& machine, int index) override { m_operator = &machine; }
    void OnPilotSpawned(AIPilot& pilot) override { m_operatorPilot = &pilot; }
    void OnRemoveEntity(IEntity* entity, int index, bool killedByPlayer) override;

private:
    std::vector<SpawnerChances> m_possibleSpawners;
    std::vector<SpawnerChances> m_validSpanwerChances;
    std::vector<Shared<PoolHandler>> m_poolHandlers;
    float m_maxChance = 0.f;
    std::string m_entityTemplateStr;
    int m_entityTemplateIndex = -1;
    Ref<Transform> m_spawnAtTransform;
    bool m_mustBeChild = false;
    Ref<IEntity> m_operatorEntity;
    Ref<IMachine> m_operator;
    Ref<AIPilot> m_operatorPilot;
};

/// The elf pet's sack: when its brain says so it drops one gift, chosen among its kinds that still have one free.
class PetXmasElfSpawner : public ISpawner, public IBroadcastListener {
    CLASS(PetXmasElfSpawner, ISpawner)

public:
    struct EntityInfo {
        Ref<Entity> m_entity;
        int m_poolIndex = -1;
    };
    static constexpr int POOL_SIZE = 2;

    void Initialize() override;
    void Clear() override;
    bool IsRespawing() const override { return true; }
    bool IsRespawingPeriodically() const override { return true; }
    bool CanRespawn() override { return HasAvailableEntities(); }
    bool Respawn() override;
    bool MustCheckCameraBounds() const override { return true; }
    void RemoveEntity(IEntity* entity, bool killedByPlayer) override;
    void ForceRemoveEntities() override;
    void ForceReset() override;
    Shared<AreaBounds> area() override;
    Quat rotation() const override { return Quat::identity; }
    Vec3 homePosition() const override { return Vec3::zero; }
    Rect boundingRect() const override { return m_rect; }

    void CreatePool();
    bool HasAvailableEntities() const;
    void RamdomizeEntity();
    const std::string& GetSelectedTemplateStr() const { return m_entityTemplateStr; }
    void OnEntitySpawned(IEntity& entity);
    int gifts() const { return static_cast<int>(m_entityInfo.size()); }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnStart() override;
    void OnDestroy() override;

    std::vector<std::string> m_possibleSpawners;
    std::vector<Shared<PoolHandler>> m_poolHandlers;
    Shared<PoolHandler> m_selectedPoolHandler;
    std::string m_entityTemplateStr;
    int m_entityTemplateIndex = -1;
    Ref<Transform> m_spawnAtTransform;
    std::vector<EntityInfo> m_entityInfo;
    Rect m_rect{0.f, 0.f, 2.f, 2.f};
    Shared<AreaBounds> m_area;
};

}  // namespace game
