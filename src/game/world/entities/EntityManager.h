#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/core/singletons/Singleton.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

class Cage;
class Entity;
class EntityBg;
class IEntity;

/// The live objects of a run. It ticks them, culls those that the camera has left behind, and says who is where.
///
/// Queries work in the level plane and answer in the order of registration. Those that take a buffer fill it from the
/// front, return how many they found room for, and allocate nothing.
class EntityManager : public Singleton<EntityManager>, public IBroadcastListener {
public:
    enum class OverlapingMethod { EntitiesManager, Box, Capsule };

    void RegisterEntity(Entity* entity);
    void UnregisterEntity(Entity* entity);
    void RegisterEntityBg(EntityBg* entity);
    void UnregisterEntityBg(EntityBg* entity);
    void RegisterEntityCage(IEntity* cage);
    void UnregisterEntityCage(IEntity* cage);
    void RegisterPet(IEntity* pet);
    void UnregisterPet(IEntity* pet);
    const std::vector<Ref<Entity>>& entities() const { return m_entities; }
    const std::vector<Ref<EntityBg>>& entitiesBg() const { return m_entitiesBg; }

    // For the game scene's controller. They do nothing between areas and between runs.
    void CustomUpdate();
    void CustomFixedUpdate();
    void CustomLateUpdate();

    std::vector<Entity*> GetEntitiesInRange2D(Vec2 center, float radius) const;
    int GetEntitiesInRange2DNonAlloc(Vec2 center, float radius, std::span<Entity*> results) const;
    /// The nearest that the tier can eat, by position; of equals, the one registered later. May be none.
    Ptr<Entity> GetEntityInRangeNearest2D(Vec2 center, float radius, DragonTier tier) const;
    /// Those in a strip that runs `length` along `dir`.
    std::vector<Entity*> GetEntitiesIn(Vec2 position, Vec2 dir, float amplitude, float length) const;
    int GetEntitiesInNonAlloc(Vec2 position, Vec2 dir, float amplitude, float length, std::span<Entity*> results) const;
    int GetOverlapingEntities(Vec3 position, float distance, std::span<Entity*> results) const;
    int GetOnScreenEntities(std::span<Entity*> results) const;
    /// Those whose circle, or without one whose position, is within the radius.
    int GetCagesInRange2DNonAlloc(Vec2 center, float radius, std::span<Cage*> results) const;
    /// Those whose centre target is within `distance` of the position, in space.
    int GetOverlapingCages(Vec3 position, float distance, std::span<Cage*> results) const;
    void ForceOnScreenEntitiesGolden();

    // For the control panel.
    int totalVertexCount() const;
    int drawCalls() const;
    bool Debug_EntitiesVisibility() const { return m_entitiesVisibility; }
    void setDebug_EntitiesVisibility(bool visible);
    static void Debug_SetEntityVisible(IEntity* entity, bool visible);
    OverlapingMethod overlapingMethod() const { return m_overlapingMethod; }
    void setOverlapingMethod(OverlapingMethod method) { m_overlapingMethod = method; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreateInstance() override;
    /// All but the pets.
    void ForEachSpawned(const std::function<void(IEntity&)>& visit) const;
    /// Calls `tick` on each of `list` from last to first, whatever the ticks do to it.
    template <class Test>
    int CollectCages(std::span<Cage*> results, Test test) const;
    template <class T, class Tick>
    void Walk(const std::vector<Ref<T>>& list, Tick tick);

    std::vector<Ref<IEntity>> m_pets;
    std::vector<Ref<Entity>> m_entities;
    std::vector<Ref<EntityBg>> m_entitiesBg;
    std::vector<Ref<IEntity>> m_cages;
    OverlapingMethod m_overlapingMethod = OverlapingMethod::EntitiesManager;
    bool m_updateEnabled = false;
    bool m_entitiesVisibility = true;
};

}  // namespace game
