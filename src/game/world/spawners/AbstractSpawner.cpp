/*
 * Runs a spawner's waves as a state machine. Respawn leads a wave from Respawning through creation
 * and activation to Alive; RemoveEntity counts it down until EndWave sets Respawning again. The
 * wave fills the first m_entitiesToSpawn slots, and the counters double as cursors, so an
 * interrupted call resumes where the last one stopped. Initialize must come before the first
 * Respawn, since it sizes the slots and leaves the Init state.
 */
#include "game/world/spawners/AbstractSpawner.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/app/ApplicationManager.h"
#include "game/core/pools/Pool.h"
#include "game/world/CurrentRun.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/IGuideFunction.h"
#include "game/world/spawners/SpawnerManager.h"
#include "game/world/views/IViewControl.h"

namespace game {

DESCRIBE(AbstractSpawner, m_useSpawnManagerTree, m_useProgressiveRespawn, m_rect)

Shared<AreaBounds> OwnAreaBounds(Component& owner) {
    for (Component* component : owner.object().components()) {
        // An Area need not be a Component by type, so the cast goes across to the object's other
        // base. The first match in component order wins.
        if (auto* area = dynamic_cast<Area*>(component)) return area->bounds();
    }
    return nullptr;
}

IGuideFunction* OwnGuideFunction(Component& owner) {
    for (Component* component : owner.object().components()) {
        if (auto* guide = dynamic_cast<IGuideFunction*>(component)) return guide;
    }
    return nullptr;
}

int64_t AbstractSpawner::ElapsedMilliseconds(double since) {
    // The engine's real clock stands still within a frame of a simulated run, so budgets never cut a replay short.
    return static_cast<int64_t>((Time::Real() - since) * 1000.0);
}

void AbstractSpawner::OnStart() {
    DoStart();
}

void AbstractSpawner::DoStart() {
    // A second run would pass the already placed rectangle to PlaceRect, which would add the
    // spawner's position to it again.
    if (!std::exchange(m_hasToDoStart, false)) return;
    m_rect = PlaceRect(m_rect);
    OnSpawnerStart();
}

void AbstractSpawner::OnDestroy() {
    if (SpawnerManager::isInstanceCreated() && ApplicationManager::IsAlive())
        SpawnerManager::instance()->Unregister(this, m_useSpawnManagerTree);
}

void AbstractSpawner::RegisterInSpawnerManager() {
    SpawnerManager::instance()->Register(this, m_useSpawnManagerTree);
}

void AbstractSpawner::UnregisterFromSpawnerManager() {
    SpawnerManager::instance()->Unregister(this, m_useSpawnManagerTree);
    if (OnDone) OnDone(*this);
}

void AbstractSpawner::Initialize() {
    // A negative maximum counts as no slots.
    m_entities.assign(std::max(GetMaxEntities(), 0), nullptr);
    m_instances.assign(m_entities.size(), nullptr);
    m_entitiesAllKilledByPlayer = false;
    m_entitiesToSpawn = m_entitiesSpawned = m_entitiesAlive = m_entitiesKilled = 0;
    m_state = EState::Respawning;
    OnInitialize();
}

bool AbstractSpawner::IsRespawing() const {
    return m_state == EState::Respawning || m_state == EState::Create_Instances ||
           m_state == EState::Activating_Instances;
}

bool AbstractSpawner::CanRespawn() {
    return m_state == EState::Respawning && CanRespawnExtended();
}

bool AbstractSpawner::Respawn() {
    // The blocks follow one another in the order of the states, so without progressive mode one
    // call can carry a wave all the way to Alive.
    if (m_state == EState::Respawning) {
        OnPrepareRespawning();
        // The amount is cut to the slots there are: 12 asked for with 8 slots gives a wave of 8.
        m_entitiesToSpawn = m_entitiesWanted = std::min<int>(GetEntitiesAmountToRespawn(), std::ssize(m_entities));
        m_entitiesSpawned = m_entitiesAlive = m_entitiesKilled = 0;
        m_entitiesAllKilledByPlayer = false;
        m_state = EState::Create_Instances;
        if (m_useProgressiveRespawn) return false;
    }

    if (m_state == EState::Create_Instances) {
        if (!CreateInstances()) return false;
        // EndWave would not do here: with 0 spawned and 0 killed it would report that the player
        // killed them all.
        if (m_entitiesToSpawn == 0) {
            // Nothing came out of the pools. That is no kill: the wave ends, and the next may be tried at once.
            OnAllEntitiesRemoved(nullptr, false);
            m_state = EState::Respawning;
            return true;
        }
        // From here on this is the next slot to activate.
        m_entitiesSpawned = 0;
        m_state = EState::Activating_Instances;
        if (m_useProgressiveRespawn) return false;
    }

    if (m_state == EState::Activating_Instances) {
        ActivateInstances();
        if (m_entitiesSpawned == m_entitiesToSpawn) {
            if (m_entitiesAlive == 0) {
                // Every one of them took itself out as it was spawned.
                EndWave(nullptr);
                return true;
            }
            OnAllEntitiesRespawned();
            m_state = EState::Alive;
        }
    }
    return m_state == EState::Alive;
}

bool AbstractSpawner::CreateInstances() {
    const double start = Time::Real();
    // While the wave is being created, m_entitiesAlive is also the next slot to fill.
    while (m_entitiesAlive < m_entitiesToSpawn) {
        const int i = m_entitiesAlive;
        // Asked for before the handler, since this call may pick the slot's template.
        const std::string name = GetTemplateNameToSpawn(i);
        const Shared<PoolHandler> handler = GetPoolHandler(i);
        const Ptr<SceneObject> instance = handler ? handler->GetInstance(!m_useProgressiveRespawn) : nullptr;
        if (!instance) {
            // Each failure lowers the target by one and ends the call, so the same slot is tried
            // again next time. If 5 are wanted and the pools give 3, the target falls to 4, then
            // on the next call to 3, and creation is complete. Comparing with m_entitiesWanted
            // counts such a wave as short just once.
            if (m_entitiesToSpawn == m_entitiesWanted) ++m_shortWaves;
            --m_entitiesToSpawn;
            break;
        }
        instance->transform().setPosition(transform().position());
        OnCreateInstance(i, *instance);
        m_entities[i] = instance->GetComponent<IEntity>();
        m_instances[i] = instance;
        m_entitiesAlive = i + 1;
        SpawnerManager::AddToTotalLogicUnits(1, name);
        // Tested after the work, so even a slow call gets something done. Time is cut to whole
        // milliseconds: 3.9 counts as 3 and goes on, 4 stops.
        if (m_useProgressiveRespawn && ElapsedMilliseconds(start) > FRAME_BUDGET_MS) break;
    }
    return m_entitiesAlive == m_entitiesToSpawn;
}

void AbstractSpawner::ActivateInstances() {
    const double start = Time::Real();
    const Vec3 origin = transform().position();
    while (m_entitiesSpawned < m_entitiesToSpawn) {
        const int i = m_entitiesSpawned;
        ActivateInstance(i, origin);
        m_entitiesSpawned = i + 1;
        if (m_useProgressiveRespawn && ElapsedMilliseconds(start) > FRAME_BUDGET_MS) break;
    }
}

void AbstractSpawner::ActivateInstance(int index, Vec3 origin) {
    // Emptying the slot ends the spawner's hold on the instance and keeps it from being activated
    // twice.
    const Ptr<SceneObject> created = std::exchange(m_instances[index], nullptr);
    if (!created) return;
    SceneObject& instance = *created;
    Transform& placed = instance.transform();
    // Clears whatever rotation and scale an earlier use left on the pooled instance.
    placed.setRotation(Quat::identity);
    placed.setLocalRotation(Quat::identity);
    placed.setLocalScale(Vec3::one);
    if (!instance.activeSelf()) instance.SetActive(true);
    if (m_guideFunction) m_guideFunction->ResetTime();

    const Ptr<IEntity> entity = m_entities[index];
    // An instance without an entity just has its parts spawned; none of the hooks below run for
    // it.
    if (!entity) {
        for (ISpawnable* part : instance.GetComponents<ISpawnable>()) part->Spawn(this);
        return;
    }
    // Set around the entity's registration and spawn, so that RemoveEntity can tell when it is
    // called from within them.
    m_activating = index;
    RegisterInEntityManager(entity);
    entity->Spawn(this);
    m_activating = -1;
    // Some kinds disable themselves as they spawn; such a one is back in its pool and gets nothing more.
    if (m_entities[index] != entity.get()) return;
    // Placing comes before the view, machine and pilot spawn, so they start from the final
    // position.
    OnEntitySpawned(*entity, index, origin);

    const Ptr<IViewControl> view = entity->viewControl();
    if (view) view->Spawn(this);
    const Ptr<IMachine> machine = entity->machine();
    if (machine) {
        machine->Spawn(this);
        OnMachineSpawned(*machine, index);
    }
    const Ptr<AIPilot> pilot = entity->pilot();
    if (pilot) {
        OnPilotSpawned(*pilot);
        pilot->Spawn(this);
    }
    // Works on a copy, as a part's spawn might change the list. Parts already spawned above are
    // passed over, or they would spawn twice.
    for (ISpawnable* part : std::vector(entity->otherSpawnables())) {
        if (part && part != entity.get() && part != pilot.get() && part != machine.get() && part != view.get())
            part->Spawn(this);
    }
}

void AbstractSpawner::RemoveEntity(IEntity* entity, bool killedByPlayer) {
    if (!entity || m_entitiesToSpawn == 0) return;
    const auto first = m_entities.begin();
    // Load sets m_entitiesToSpawn without looking at the slots, hence the smaller of the two. An
    // entity removed before is no longer in its slot, so a repeated call ends here and is not
    // counted again.
    const auto found = std::find(first, first + std::min<size_t>(m_entitiesToSpawn, m_entities.size()), entity);
    if (found == first + std::min<size_t>(m_entitiesToSpawn, m_entities.size())) return;
    const int i = static_cast<int>(found - first);
    // What goes as it is spawned was not killed by anybody.
    if (i == m_activating) killedByPlayer = false;

    if (killedByPlayer) ++m_entitiesKilled;
    --m_entitiesAlive;
    const Shared<PoolHandler> handler = GetPoolHandler(i);
    SpawnerManager::RemoveFromTotalLogicUnits(1, GetTemplateNameToSpawn(i));
    UnregisterFromEntityManager(entity);
    // What goes out of play leaves what it was doing there: a walker cowering at a point no longer holds its place.
    if (const Ptr<AIPilot> pilot = entity->pilot()) pilot->BrainExit();
    if (handler) ReturnEntityToPool(*handler, entity->object());
    OnRemoveEntity(entity, i, killedByPlayer);
    // Cleared after the hook, which can thus still find the entity in its slot.
    m_entities[i] = nullptr;

    // The wave cannot end while slots await activation. If all 3 of a wave remove themselves as
    // they spawn, the third goes while m_entitiesSpawned is still 2, and Respawn ends the wave
    // instead.
    if (m_entitiesAlive == 0 && m_entitiesToSpawn == m_entitiesSpawned) EndWave(entity);
}

void AbstractSpawner::EndWave(IEntity* lastEntity) {
    // With 3 spawned and 2 killed by the player, the third having been left behind, this is false.
    m_entitiesAllKilledByPlayer = m_entitiesSpawned == m_entitiesKilled;
    OnAllEntitiesRemoved(lastEntity, m_entitiesAllKilledByPlayer);
    m_state = EState::Respawning;
}

void AbstractSpawner::ForceRemoveEntities() {
    const int count = std::min<int>(m_entitiesToSpawn, std::ssize(m_entities));
    for (int i = 0; i < count; ++i) {
        if (const Ptr<IEntity> entity = m_entities[i]) RemoveEntity(entity, false);
    }
    // Set outright, because a wave stopped during creation or activation never reaches EndWave.
    // The kill count stays until the next wave is prepared.
    m_entitiesSpawned = m_entitiesAlive = 0;
    m_entitiesAllKilledByPlayer = false;
    m_state = EState::Respawning;
    OnForceRemoveEntities();
}

void AbstractSpawner::ForceGolden(IEntity* entity) {
    // With no player tier known, nothing turns golden.
    const std::optional<DragonTier> tier = CurrentRun::PlayerTier();
    if (entity && !entity->isGolden() && tier && *tier >= entity->edibleFromTier())
        entity->SetGolden(EntityGoldMode::Gold);
}

Ptr<IEntity> AbstractSpawner::entityAt(int index) const {
    return index >= 0 && index < std::ssize(m_entities) ? m_entities[index].get() : nullptr;
}

void AbstractSpawner::RegisterInEntityManager(IEntity* entity) {
    // Just those that are an Entity are known to the manager; other kinds of IEntity are passed
    // over.
    Entity* registered = dynamic_cast<Entity*>(entity);
    if (registered && EntityManager::isInstanceCreated()) EntityManager::instance()->RegisterEntity(registered);
}

void AbstractSpawner::UnregisterFromEntityManager(IEntity* entity) {
    Entity* registered = dynamic_cast<Entity*>(entity);
    if (registered && EntityManager::isInstanceCreated()) EntityManager::instance()->UnregisterEntity(registered);
}

void AbstractSpawner::ReturnEntityToPool(const PoolHandler& handler, SceneObject& instance) {
    handler.ReturnInstance(&instance);
}

std::unique_ptr<AbstractSpawnerData> AbstractSpawner::Save() const {
    auto data = std::make_unique<AbstractSpawnerData>();
    Save(*data);
    return data;
}

void AbstractSpawner::Save(AbstractSpawnerData& data) const {
    data.m_entitiesKilled = m_entitiesKilled;
    data.m_entitiesToSpawn = m_entitiesToSpawn;
}

void AbstractSpawner::Load(const AbstractSpawnerData& data) {
    // Slots and state stay as they are. The next wave overwrites both counts, but
    // CanRespawnExtended and OnPrepareRespawning can read them before that.
    m_entitiesKilled = data.m_entitiesKilled;
    m_entitiesToSpawn = data.m_entitiesToSpawn;
}

}  // namespace game
