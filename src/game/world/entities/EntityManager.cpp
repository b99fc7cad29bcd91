/*
 * Keeps the lists of registered pets, entities, background creatures and cages, ticks them and
 * answers spatial queries. Broadcast signals switch the ticking on and off, and the end of a game
 * empties the lists. Update and fixed update walk all four lists; the late update culls what the
 * camera has left behind and leaves pets out. Ticks go through Walk, because a creature may take
 * itself or others off a list while it is ticked. The NonAlloc queries write into the caller's
 * span and stop when it is full.
 */
#include "game/world/entities/EntityManager.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/body/IMachine.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/core/math/Util.h"
#include "game/fire/FreezingObjectsRegistry.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/cages/Cage.h"
#include "game/world/entities/Entity.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {
namespace {

// Bounds a physics query before colliders without an entity are dropped, so a longer result span
// still gets no more than 50.
constexpr size_t MAX_OVERLAPPED_COLLIDERS = 50;
/// How far before and behind the level plane the physics queries reach.
constexpr float QUERY_DEPTH = 10.f;

// Erasing shifts the later entries one place forward and keeps their order, which the search in
// Walk relies on. An item registered twice needs two removals; an unknown one changes nothing.
template <class T>
void RemoveFirst(std::vector<Ref<T>>& list, T* item) {
    const auto found = std::find(list.begin(), list.end(), Ref<T>(item));
    if (found != list.end()) list.erase(found);
}

// Fills the span in list order, so an empty span gives 0. Null entries are skipped and take no
// slot.
template <class Test>
int Collect(const std::vector<Ref<Entity>>& entities, std::span<Entity*> results, Test test) {
    size_t count = 0;
    for (Entity* entity : entities) {
        if (count == results.size()) break;
        if (entity && test(*entity)) results[count++] = entity;
    }
    return static_cast<int>(count);
}

bool IsInStrip(const Entity& entity, Vec2 position, Vec2 dir, float amplitude, float length) {
    if (const Ptr<CircleArea2D> area = entity.circleArea()) {
        const float reach = area->radius + amplitude;
        // Squares are compared to spare the root. `dir` must have unit length, or the segment
        // would not be `length` long.
        return area->SqrDistanceToSegment(position, position + dir * length) <= reach * reach;
    }
    // Turns the offset so that `dir` lies along x: for dir (0, 1), an offset of (0, 3) becomes (3,
    // 0), three units along the strip and none to the side.
    const Vec2 along = Util::RotateRadians(entity.transform().position().xy() - position, -Util::ToAngleRadians(dir));
    return std::abs(along.y) <= amplitude / 2 && along.x >= 0.f && along.x <= length;
}

}  // namespace

void EntityManager::OnCreateInstance() {
    using enum BroadcastEventType;
    for (const auto event : {GAME_LEVEL_LOADED, GAME_AREA_ENTER, GAME_AREA_EXIT, GAME_ENDED}) {
        Broadcaster::AddListener(event, this);
    }
}

void EntityManager::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    using enum BroadcastEventType;
    // Of the four signals subscribed to, leaving an area and ending the game stop the ticking. The
    // lists themselves survive an area exit.
    m_updateEnabled = eventType == GAME_LEVEL_LOADED || eventType == GAME_AREA_ENTER;
    if (eventType == GAME_AREA_EXIT) {
        if (const Ptr<FreezingObjectsRegistry> freezing = FreezingObjectsRegistry::instance()) {
            freezing->ClearEntities();
            freezing->ClearScalings();
        }
    }
    if (eventType != GAME_ENDED) return;
    // Disable is not called on what is dropped here.
    m_pets.clear();
    m_entities.clear();
    m_entitiesBg.clear();
    m_cages.clear();
}

void EntityManager::RegisterEntity(Entity* entity) {
    // What registers while visibility is switched off must be hidden here, since
    // setDebug_EntitiesVisibility reaches only those already in the lists.
    if (!m_entitiesVisibility && FeatureSettingsManager::IsProfilerEnabled()) Debug_SetEntityVisible(entity, false);
    m_entities.emplace_back(entity);
}

void EntityManager::UnregisterEntity(Entity* entity) {
    RemoveFirst(m_entities, entity);
}

void EntityManager::RegisterEntityBg(EntityBg* entity) {
    m_entitiesBg.emplace_back(entity);
}

void EntityManager::UnregisterEntityBg(EntityBg* entity) {
    RemoveFirst(m_entitiesBg, entity);
}

void EntityManager::RegisterEntityCage(IEntity* cage) {
    m_cages.emplace_back(cage);
}

void EntityManager::UnregisterEntityCage(IEntity* cage) {
    RemoveFirst(m_cages, cage);
}

void EntityManager::RegisterPet(IEntity* pet) {
    m_pets.emplace_back(pet);
}

void EntityManager::UnregisterPet(IEntity* pet) {
    RemoveFirst(m_pets, pet);
}

template <class T, class Tick>
void EntityManager::Walk(const std::vector<Ref<T>>& list, Tick tick) {
    // A tick may take any number of others out, so the walk follows a copy. What has left since is passed over, and
    // nothing is ticked twice. Entries only ever move towards the front, so the search for one is short.
    static std::vector<Ref<T>> spare;
    // The buffer is taken out of `spare` so that its capacity is reused between walks. A walk of
    // the same kind started from within a tick finds `spare` empty and gets a buffer of its own,
    // instead of overwriting this one.
    std::vector<Ref<T>> pending = std::move(spare);
    pending = list;
    for (size_t i = pending.size(); i-- > 0;) {
        // Searches the first i + 1 entries of the live list, from the back. If two entries ahead
        // of index 5 have left, this one is now at 3, and the search goes 5, 4, 3. One that left
        // and registered again beyond i waits for the next walk.
        const auto searchFrom = list.rend() - std::min(i + 1, list.size());
        if (!pending[i] || std::find(searchFrom, list.rend(), pending[i]) == list.rend()) continue;
        T& entity = *pending[i];
        Guard(&entity, [&] { tick(entity); });
    }
    spare = std::move(pending);
}

void EntityManager::CustomUpdate() {
    if (!m_updateEnabled) return;
    const auto tick = [](IEntity& entity) { entity.CustomUpdate(); };
    Walk(m_pets, tick);
    Walk(m_entities, tick);
    Walk(m_entitiesBg, tick);
    Walk(m_cages, tick);
    // Comes after the walks, so that it works on creatures already updated in this frame.
    if (const Ptr<FreezingObjectsRegistry> freezing = FreezingObjectsRegistry::instance()) freezing->CustomUpdate();
}

void EntityManager::CustomFixedUpdate() {
    if (!m_updateEnabled) return;
    const auto tick = [](IEntity& entity) { entity.CustomFixedUpdate(); };
    Walk(m_pets, tick);
    Walk(m_entities, tick);
    Walk(m_entitiesBg, tick);
    Walk(m_cages, tick);
}

void EntityManager::CustomLateUpdate() {
    const Ptr<GameCamera> camera = InstanceManager::gameCamera();
    // Culling needs the camera, and so does the machines' tick after it.
    if (!m_updateEnabled || !camera) return;
    // A machine's own position takes precedence; the transform serves entities without a machine.
    const auto positionOf = [](const IEntity& entity) {
        return entity.machine() ? entity.machine()->position() : entity.transform().position();
    };
    const auto cullOrTick = [&](IEntity& entity, bool background) {
        const Vec3 position = positionOf(entity);
        const bool leftBehind = background ? camera->IsInsideBackgroundDeactivationArea(position)
                                           : camera->IsInsideDeactivationArea(position);
        // Being left behind is not enough: the entity must also allow it through
        // CanDieOutsideFrustrum. One that is disabled here gets no late tick in this frame.
        entity.CanDieOutsideFrustrum() && leftBehind ? entity.Disable(false) : entity.CustomLateUpdate();
    };
    Walk(m_entities, [&](IEntity& entity) { cullOrTick(entity, false); });
    Walk(m_entitiesBg, [&](IEntity& entity) { cullOrTick(entity, true); });
    Walk(m_cages, [&](IEntity& entity) { cullOrTick(entity, false); });
}

std::vector<Entity*> EntityManager::GetEntitiesInRange2D(Vec2 center, float radius) const {
    // Sized for the case that every entity matches, then cut to the number found.
    std::vector<Entity*> found(m_entities.size());
    found.resize(GetEntitiesInRange2DNonAlloc(center, radius, found));
    return found;
}

int EntityManager::GetEntitiesInRange2DNonAlloc(Vec2 center, float radius, std::span<Entity*> results) const {
    return Collect(m_entities, results, [&](const Entity& entity) { return entity.IntersectsWith(center, radius); });
}

Ptr<Entity> EntityManager::GetEntityInRangeNearest2D(Vec2 center, float radius, DragonTier tier) const {
    Entity* nearest = nullptr;
    // Starts at the range limit and shrinks to the best so far: with radius 5, from 25 to 9 for an
    // entity at distance 3, after which one at 4 (16) is passed over. At equal distance the later
    // entry wins. Distance is taken to the entity's position, not to its circle area.
    float nearestSquared = radius * radius;
    for (Entity* entity : m_entities) {
        if (!entity || !entity->IsEdible(tier)) continue;
        const float squared = (entity->transform().position().xy() - center).lengthSquared();
        if (squared <= nearestSquared) std::tie(nearest, nearestSquared) = std::pair(entity, squared);
    }
    return nearest;
}

std::vector<Entity*> EntityManager::GetEntitiesIn(Vec2 position, Vec2 dir, float amplitude, float length) const {
    std::vector<Entity*> found(m_entities.size());
    found.resize(GetEntitiesInNonAlloc(position, dir, amplitude, length, found));
    return found;
}

int EntityManager::GetEntitiesInNonAlloc(Vec2 position, Vec2 dir, float amplitude, float length,
                                         std::span<Entity*> results) const {
    return Collect(m_entities, results,
                   [&](const Entity& entity) { return IsInStrip(entity, position, dir, amplitude, length); });
}

int EntityManager::GetOverlapingEntities(Vec3 position, float distance, std::span<Entity*> results) const {
    if (m_overlapingMethod == OverlapingMethod::EntitiesManager) {
        return GetEntitiesInRange2DNonAlloc(position.xy(), distance, results);
    }

    static const LayerMask PREYS = LayerMask::Named({"AirPreys", "WaterPreys", "MachinePreys", "GroundPreys", "Mines"});
    std::array<Collider*, MAX_OVERLAPPED_COLLIDERS> colliders;
    const float half = distance / 2;
    const int hits =
        m_overlapingMethod == OverlapingMethod::Box
            ? Physics::OverlapBox(position, {half, half, half + QUERY_DEPTH}, Quat::identity, colliders, PREYS)
            : Physics::OverlapCapsule(Vec3(position.xy(), -QUERY_DEPTH), Vec3(position.xy(), QUERY_DEPTH), distance,
                                      colliders, PREYS);
    size_t count = 0;
    for (const Collider* collider : std::span(colliders).first(hits)) {
        // A collider without a body, or whose body carries no Entity, is ignored. Results are
        // gathered per collider, so a body with two colliders in reach can fill two slots.
        Entity* entity = collider->body() ? collider->body()->GetComponent<Entity>() : nullptr;
        if (entity && count < results.size()) results[count++] = entity;
    }
    return static_cast<int>(count);
}

template <class Test>
int EntityManager::CollectCages(std::span<Cage*> results, Test test) const {
    size_t count = 0;
    for (IEntity* entity : m_cages) {
        if (count == results.size()) break;
        // The list holds IEntity, so whatever is registered there without being a Cage is skipped.
        Cage* cage = dynamic_cast<Cage*>(entity);
        if (cage && test(*cage)) results[count++] = cage;
    }
    return static_cast<int>(count);
}

int EntityManager::GetCagesInRange2DNonAlloc(Vec2 center, float radius, std::span<Cage*> results) const {
    return CollectCages(results, [&](const Cage& cage) { return cage.IntersectsWith(center.x, center.y, radius); });
}

int EntityManager::GetOverlapingCages(Vec3 position, float distance, std::span<Cage*> results) const {
    return CollectCages(results, [&](const Cage& cage) {
        const Ptr<CageBehaviour> behaviour = cage.behaviour();
        const Ptr<Transform> target = behaviour ? behaviour->centerTarget() : nullptr;
        // Measured in all three dimensions to the centre target; a cage without one is not found.
        return target && (target->position() - position).lengthSquared() <= distance * distance;
    });
}

int EntityManager::GetOnScreenEntities(std::span<Entity*> results) const {
    return Collect(m_entities, results, [](const Entity& entity) { return entity.isOnScreen(); });
}

void EntityManager::ForceOnScreenEntitiesGolden() {
    // Walk lets entities leave the list while others turn golden.
    Walk(m_entities, [](Entity& entity) {
        if (entity.isOnScreen()) entity.ForceGolden();
    });
}

void EntityManager::ForEachSpawned(const std::function<void(IEntity&)>& visit) const {
    const auto visitAll = [&](const auto& list) {
        // Goes over a copy, so a visit may change the lists. Unlike in Walk, what has left since
        // the copy was made is still visited. Pets are not included, so the totals below leave
        // them out.
        for (const auto& entity : std::vector(list)) {
            if (entity) visit(*entity);
        }
    };
    visitAll(m_entities);
    visitAll(m_entitiesBg);
    visitAll(m_cages);
}

int EntityManager::totalVertexCount() const {
    int total = 0;
    ForEachSpawned([&](const IEntity& entity) { total += entity.GetVertexCount(); });
    return total;
}

int EntityManager::drawCalls() const {
    int total = 0;
    ForEachSpawned([&](const IEntity& entity) { total += entity.GetRendererCount(); });
    return total;
}

void EntityManager::setDebug_EntitiesVisibility(bool visible) {
    m_entitiesVisibility = visible;
    ForEachSpawned([visible](IEntity& entity) { Debug_SetEntityVisible(&entity, visible); });
}

void EntityManager::Debug_SetEntityVisible(IEntity* entity, bool visible) {
    if (!entity) return;
    // Switches the direct children and leaves the entity's own object as it is. The child list is
    // copied in case SetActive leads to a change in it.
    for (SceneObject* child : std::vector(entity->object().children())) child->SetActive(visible);
}

}  // namespace game
