#pragma once

#include "game/core/values/Range.h"
#include "game/meta/roster/DragonTier.h"
#include "game/world/entities/EntityEnums.h"
#include "game/world/spawners/AbstractSpawner.h"
#include "game/world/spawners/EntityTemplates.h"

namespace game {

class EntityGroupController;

/// What a `Spawner` remembers between areas.
struct SpawnerData : AbstractSpawnerData {
    int m_respawnCount = 0;
    float m_respawnTime = -1.f;
};

/// The level's spawner of creatures, alone or in flocks. It decides whether it takes part in the run at all, what it
/// spawns and how many, where each starts, when the next wave may come, and when it is done for the run.
class Spawner : public AbstractSpawner {
    CLASS(Spawner, AbstractSpawner)

public:
    using EntityTemplate = SpawnerEntityTemplate;
    using EntityGoldMode = game::EntityGoldMode;

    struct SpawnCondition {
        RECORD(SpawnCondition)
        enum class Type { XP, TIME, BOSS_PHASE_ENTER, BOSS_PHASE_EXIT, BONUS_LEVEL_READY };

        Type type = Type::XP;
        float value = 0.f;
    };

    struct SkuKillCondition {
        RECORD(SkuKillCondition)

        std::string sku;
        float value = 0.f;
    };

    enum class SpawnPointSeparation { Sphere, Line };

    /// Of an entity's score, times the wave's size, paid for a wave killed whole.
    static constexpr float FLOCK_BONUS_MULTIPLIER = 0.1f;

    /// Templates whose names hold `templateName` come sooner, by `percentage`, in spawners that start afterwards.
    static void AddSpawnFrequency(const std::string& templateName, float percentage);
    static void RemoveSpawnFrequency(const std::string& templateName);
    /// The percentages by which spawners of matching entities come back sooner, by name.
    static const std::vector<std::pair<std::string, float>>& overrideSpawnFrequency() {
        return sm_overrideSpawnFrequency;
    }

    void SetBossPhaseEnter(float phase) { m_bossPhaseEnter = phase; }
    void SetBossPhaseExit(float phase) { m_bossPhaseExit = phase; }
    void SetBonusLevelReady() { m_bonusLevelReady = true; }
    bool bonusLevelReady() const { return m_bonusLevelReady; }
    void ResetSpawnTimer() { m_respawnTime = -1.f; }

    /// The fewest and the most that one wave brings out.
    int quantityMin() const { return m_quantity.min; }
    int quantityMax() const { return m_quantity.max; }
    std::vector<std::string> GetTemplateList() const override { return TemplateNames(m_entityTemplateList); }
    void ForceGolden(IEntity* entity) override;
    Shared<AreaBounds> area() override;

    std::unique_ptr<AbstractSpawnerData> Save() const override;
    void Save(AbstractSpawnerData& data) const override;
    void Load(const AbstractSpawnerData& data) override;

    /// Whether its triggers let a wave come at that run time and experience; it may end the spawner for the run.
    bool CanSpawn(float time, float xp);
    int GetTemplateIndex() const;
    /// Prefers templates that the wave has not used yet.
    int GetTemplateIndexHeterogeneity();
    Vec3 RandomStartDisplacement(int index) const;
    /// Its own area component's, or a circle of radius 1 about it.
    Shared<AreaBounds> GetArea();

    const std::vector<EntityTemplate>& entityTemplates() const { return m_entityTemplateList; }
    const std::vector<SpawnCondition>& activationTriggers() const { return m_activationTriggers; }
    const std::vector<SkuKillCondition>& activationKillTriggers() const { return m_activationKillTriggers; }
    const std::vector<SpawnCondition>& deactivationTriggers() const { return m_deactivationTriggers; }
    const std::vector<SkuKillCondition>& deactivationKillTriggers() const { return m_deactivationKillTriggers; }
    bool HasGroupBonus() const { return m_hasGroupBonus; }
    Range spawnTime() const { return m_spawnTime; }
    float respawnTime() const { return m_respawnTime; }
    int respawnCount() const { return m_respawnCount; }
    /// The most waves it brings out in a run; 0 for no limit.
    int maxSpawns() const { return m_maxSpawns; }
    bool readyToBeDisabled() const { return m_readyToBeDisabled; }

protected:
    void OnSpawnerStart() override;
    /// The spawner's own start, once the template list is final.
    void StartWithTemplates();
    int GetMaxEntities() override { return m_quantity.max; }
    void OnInitialize() override;
    bool CanRespawnExtended() override;
    void OnPrepareRespawning() override;
    int GetEntitiesAmountToRespawn() override;
    Shared<PoolHandler> GetPoolHandler(int index) override;
    std::string GetTemplateNameToSpawn(int index) override;
    void OnEntitySpawned(IEntity& entity, int index, Vec3 originPos) override;
    void OnMachineSpawned(IMachine& machine, int index) override;
    void OnPilotSpawned(AIPilot& pilot) override;
    void OnAllEntitiesRespawned() override;
    void OnRemoveEntity(IEntity* entity, int index, bool killedByPlayer) override;
    void OnAllEntitiesRemoved(IEntity* lastEntity, bool allKilledByPlayer) override;
    void OnForceRemoveEntities() override { m_respawnTime = -1.f; }

    std::vector<EntityTemplate> m_entityTemplateList{EntityTemplate{}};

private:
    /// Whether it takes part in this run at all.
    bool IsWanted() const;
    void ApplySpawnFrequency();
    /// For the run, once nothing of it is out.
    void EndForTheRun();

    static inline std::vector<std::pair<std::string, float>> sm_overrideSpawnFrequency;

    bool m_mixEntities = false;
    bool m_forceHeterogeneityMix = false;
    RangeInt m_quantity{1, 1};
    Range m_speedFactorRange{1.f, 1.f};
    Range m_scale{1.f, 1.f};
    int m_rails = 1;
    bool m_hasGroupBonus = false;
    bool m_eventOnly = false;
    DragonTier m_minTier = DragonTier::TIER_0;
    DragonTier m_maxTier = DragonTier::TIER_4;
    bool m_checkMaxTier = false;
    float m_activationChance = 100.f;
    std::vector<SpawnCondition> m_activationTriggers;
    std::vector<SkuKillCondition> m_activationKillTriggers;
    std::vector<SpawnCondition> m_deactivationTriggers;
    std::vector<SkuKillCondition> m_deactivationKillTriggers;
    Range m_spawnTime{40.f, 45.f};
    bool m_isPremiumCurrencyNPC = false;
    SpawnPointSeparation m_homePosMethod = SpawnPointSeparation::Sphere;
    Range m_homePosDistance{1.f, 2.f};
    float m_homePosLineRotation = 0.f;  // degrees
    int m_maxSpawns = 0;

    int m_templateIndex = 0;
    std::vector<Shared<PoolHandler>> m_poolHandlers;
    std::vector<int> m_poolHandlerIndex;
    std::vector<bool> m_hasbeenSpawned;
    std::vector<std::string> m_entitySku;
    std::vector<EntityGoldMode> m_entityGoldMode;
    float m_pcProbCoefA = 1.f;
    float m_pcProbCoefB = 1.f;
    Ref<EntityGroupController> m_groupController;
    float m_respawnTime = -1.f;
    int m_respawnCount = 0;
    bool m_readyToBeDisabled = false;
    int m_rail = 0;
    float m_groupBonus = 0.f;
    float m_bossPhaseEnter = 0.f;
    float m_bossPhaseExit = 0.f;
    bool m_bonusLevelReady = false;
};

}  // namespace game
