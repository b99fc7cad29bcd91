#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/fx/particles/ParticleData.h"
#include "game/world/entities/Entity.h"
#include "game/world/spawners/AbstractSpawner.h"

namespace game {

/// A sweet that stands in for a creature the gelato pet converted: eaten, it gives that creature's reward, its score,
/// coins and experience multiplied.
class Gelato : public Entity {
    CLASS(Gelato, Entity)

public:
    void OverrideRewardFromDef(const Definition& def) { BuildRewardFromDef(def); }

protected:
    void OnRewardCreated() override;

private:
    float m_scoreMultiplier = 2.f;
    float m_coinsMultiplier = 2.f;
    float m_xpMultiplier = 2.f;
};

/// The gelato pet's power, which works by itself: every few seconds the creatures on screen that the dragon could
/// eat or hold are taken away, and a gelato is put in the place of each.
class PetGelatoSpawner : public AbstractSpawner, public IBroadcastListener {
    CLASS(PetGelatoSpawner, AbstractSpawner)

public:
    static constexpr int MAX_SLOTS = 50;

    /// One search: converts what it can, and sets the time to the next.
    void Spawn();
    void PreparePools();
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    int gelatos() const { return static_cast<int>(m_spawnedGelatos.size()); }

    void RemoveEntity(IEntity* entity, bool killedByPlayer) override;
    void ForceRemoveEntities() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnSpawnerStart() override;
    int GetMaxEntities() override { return 255; }
    int GetEntitiesAmountToRespawn() override { return static_cast<int>(m_gelatosToSpawn); }
    Shared<PoolHandler> GetPoolHandler(int index) override;
    std::string GetTemplateNameToSpawn(int index) override;
    void OnEntitySpawned(IEntity& entity, int index, Vec3 originPos) override;
    void OnMachineSpawned(IMachine& machine, int index) override;
    void OnAllEntitiesRemoved(IEntity* lastEntity, bool allKilledByPlayer) override { setState(EState::Respawning); }

private:
    /// Every live gelato goes back to its pool.
    void RemoveGelatos();

    EntityTags ignoreTag;
    float m_searchCooldown = 8.f;
    std::vector<std::string> m_selectedTemplates;
    ParticleData m_onSpawnEffect;
    int maxEntitiesToConvert = -1;

    std::vector<std::string> m_templateNames;
    std::vector<Shared<PoolHandler>> m_poolHandlers;
    unsigned int m_gelatosToSpawn = 0;
    std::vector<int> m_gelatoTypesToSpawn;
    std::array<Entity*, MAX_SLOTS> m_checkEntities{};
    std::array<Definition, MAX_SLOTS> m_gelatoDefinitions{};
    std::array<Vec3, MAX_SLOTS> m_gelatoPositions{};
    std::array<Ref<Transform>, MAX_SLOTS> m_gelatoLockedInCage{};
    std::array<bool, MAX_SLOTS> m_gelatoGolden{};
    std::array<int, MAX_SLOTS> m_indexToGelato{};
    std::vector<Ref<Entity>> m_spawnedGelatos;
    std::vector<int> m_spawnedGelatosIndex;
    DragonTier m_tierCheck = DragonTier::TIER_0;
    bool m_enabled = false;
    float m_timer = 0.f;
};

}  // namespace game
