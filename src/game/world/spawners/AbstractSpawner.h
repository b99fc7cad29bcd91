#pragma once

#include "game/world/spawners/ISpawner.h"

namespace game {

class AIPilot;
class IMachine;
class PoolHandler;

/// The base of nearly every spawner. It runs the waves: it takes instances from pools, places and resets them, hands
/// them to the entity manager, and counts them back in as they are killed or left behind. Its subclasses say what to
/// spawn, how many and where.
///
/// A wave is prepared, created and activated; in progressive mode (the default) each of those takes at least a call
/// of its own, and creation and activation stop for the frame after 3 ms.
class AbstractSpawner : public ISpawner {
    CLASS(AbstractSpawner, ISpawner)

public:
    enum class EState { Init, Respawning, Create_Instances, Activating_Instances, Alive };

    /// Of creation or activation in one progressive call, in whole milliseconds.
    static constexpr int64_t FRAME_BUDGET_MS = 3;

    void Initialize() final;
    bool IsRespawing() const final;
    bool CanRespawn() final;
    bool Respawn() final;
    void ForceRemoveEntities() override;
    void RemoveEntity(IEntity* entity, bool killedByPlayer) override;
    void ForceGolden(IEntity* entity) override;

    Shared<AreaBounds> area() override { return m_area; }
    void setArea(Shared<AreaBounds> area) { m_area = std::move(area); }
    Ptr<IGuideFunction> guideFunction() const override { return m_guideFunction; }
    Quat rotation() const override { return transform().rotation(); }
    Rect boundingRect() const override { return m_rect; }

    std::unique_ptr<AbstractSpawnerData> Save() const override;
    void Save(AbstractSpawnerData& data) const override;
    void Load(const AbstractSpawnerData& data) override;

    /// Runs once, at the first start. Spawners on inactive objects are started this way by their collection.
    void DoStart();
    void RegisterInSpawnerManager();
    /// Then calls `OnDone`.
    void UnregisterFromSpawnerManager();

    EState state() const { return m_state; }
    void setState(EState state) { m_state = state; }
    bool useSpawnManagerTree() const { return m_useSpawnManagerTree; }
    void setUseSpawnManagerTree(bool useTree) { m_useSpawnManagerTree = useTree; }
    bool useProgressiveRespawn() const { return m_useProgressiveRespawn; }
    void setUseProgressiveRespawn(bool progressive) { m_useProgressiveRespawn = progressive; }

    // The current wave: how many it creates, how many of them are activated, how many are out, and how many of those
    // the player killed.
    int entitiesToSpawn() const { return m_entitiesToSpawn; }
    /// How many of its waves came out short since it started, their pools having nothing left to give.
    int shortWaves() const { return m_shortWaves; }
    int entitiesSpawned() const { return m_entitiesSpawned; }
    int entitiesAlive() const { return m_entitiesAlive; }
    int entitiesKilled() const { return m_entitiesKilled; }
    bool entitiesAllKilledByPlayer() const { return m_entitiesAllKilledByPlayer; }
    /// What the wave holds in that slot; none once it has gone.
    Ptr<IEntity> entityAt(int index) const;

    /// Called after it has taken itself out of the manager, if set.
    std::function<void(AbstractSpawner&)> OnDone;

protected:
    void OnStart() final;
    void OnDestroy() override;

    /// How the entity manager learns of an entity, and forgets it.
    virtual void RegisterInEntityManager(IEntity* entity);
    virtual void UnregisterFromEntityManager(IEntity* entity);
    virtual void ReturnEntityToPool(const PoolHandler& handler, SceneObject& instance);

    // What the subclasses decide.
    /// At the first start: it may register, deactivate its object, or destroy it.
    virtual void OnSpawnerStart() {}
    /// How many slots there are.
    virtual int GetMaxEntities() = 0;
    virtual void OnInitialize() {}
    virtual bool CanRespawnExtended() { return true; }
    virtual void OnPrepareRespawning() {}
    virtual int GetEntitiesAmountToRespawn() = 0;
    virtual Shared<PoolHandler> GetPoolHandler(int index) = 0;
    /// May pick the template of that slot.
    virtual std::string GetTemplateNameToSpawn(int index) = 0;
    virtual void OnCreateInstance(int index, SceneObject& instance) {}
    /// Where it is placed.
    virtual void OnEntitySpawned(IEntity& entity, int index, Vec3 originPos) {}
    virtual void OnMachineSpawned(IMachine& machine, int index) {}
    /// Before the pilot's own spawn, which reads the spawner's area and rotation.
    virtual void OnPilotSpawned(AIPilot& pilot) {}
    virtual void OnAllEntitiesRespawned() {}
    virtual void OnRemoveEntity(IEntity* entity, int index, bool killedByPlayer) {}
    /// `lastEntity` is none when the wave got no instance at all.
    virtual void OnAllEntitiesRemoved(IEntity* lastEntity, bool allKilledByPlayer) {}
    virtual void OnForceRemoveEntities() {}

    /// In the level, from the first start on.
    Rect m_rect{0.f, 0.f, 2.f, 2.f};
    Ref<IGuideFunction> m_guideFunction;
    Shared<AreaBounds> m_area;

private:
    /// Returns whether all were created.
    bool CreateInstances();
    void ActivateInstances();
    void ActivateInstance(int index, Vec3 origin);
    /// Ends a wave that has nobody left out, and readies the next.
    void EndWave(IEntity* lastEntity);
    static int64_t ElapsedMilliseconds(double since);

    bool m_useSpawnManagerTree = true;
    bool m_useProgressiveRespawn = true;

    EState m_state = EState::Init;
    bool m_hasToDoStart = true;
    std::vector<Ref<IEntity>> m_entities;
    /// The instance created for each slot, until it is activated.
    std::vector<Ref<SceneObject>> m_instances;
    int m_entitiesToSpawn = 0;
    int m_entitiesWanted = 0;  // what the wave asked for, before its pools ran short
    int m_shortWaves = 0;
    int m_entitiesSpawned = 0;
    int m_entitiesAlive = 0;
    int m_entitiesKilled = 0;
    bool m_entitiesAllKilledByPlayer = false;
    /// The slot whose instance is being activated, or -1.
    int m_activating = -1;
};

/// What the components of a spawner's own object make of its area and its guide; none for none.
Shared<AreaBounds> OwnAreaBounds(Component& owner);
IGuideFunction* OwnGuideFunction(Component& owner);

}  // namespace game
