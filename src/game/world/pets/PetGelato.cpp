/*
 * Turns creatures on screen into gelatos on a timer, and looks after the gelatos until they are
 * given back. A search writes what it needs of each converted creature into the next slot of
 * several parallel arrays; Respawn follows, and the spawner's hooks read those slots by index.
 * Live gelatos are kept in a second pair of parallel lists, the entity and its kind, a kind being
 * an index into the template names and pool handlers. The pools must be prepared before a search
 * can convert anything.
 */
#include "game/world/pets/PetGelato.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/app/ApplicationManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneControllerBase.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/world/CurrentRun.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/CircleArea2D.h"
#include "game/world/spawners/SpawnerManager.h"

namespace game {

DESCRIBE(Gelato, m_scoreMultiplier, m_coinsMultiplier, m_xpMultiplier)
DESCRIBE(PetGelatoSpawner, ignoreTag, m_searchCooldown, m_selectedTemplates, m_onSpawnEffect, maxEntitiesToConvert)

void Gelato::OnRewardCreated() {
    // Scales the reward in place, so a second call on the same reward would multiply it again: at
    // the default of 2, a score of 10 becomes 20, then 40.
    m_reward.score *= m_scoreMultiplier;
    m_reward.coins *= m_coinsMultiplier;
    m_reward.xp *= m_xpMultiplier;
}

void PetGelatoSpawner::OnCreate() {
    Broadcaster::AddListener(BroadcastEventType::POOL_MANAGER_READY, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_EXIT, this);
    m_spawnedGelatos.clear();
    m_spawnedGelatosIndex.clear();
    m_enabled = false;
    // The first search comes a full cooldown after the spawner is enabled, as the timer runs down
    // only while it is.
    m_timer = m_searchCooldown;
}

void PetGelatoSpawner::OnDestroy() {
    AbstractSpawner::OnDestroy();
    for (BroadcastEventType event : {BroadcastEventType::POOL_MANAGER_READY, BroadcastEventType::GAME_LEVEL_LOADED,
                                     BroadcastEventType::GAME_AREA_ENTER, BroadcastEventType::GAME_AREA_EXIT})
        Broadcaster::RemoveListener(event, this);
    // Gone with the pet, it would leave its gelatos in the level with no one to give them back to their pools.
    if (ApplicationManager::IsAlive()) RemoveGelatos();
}

void PetGelatoSpawner::OnSpawnerStart() {
    setUseProgressiveRespawn(false);
    setUseSpawnManagerTree(false);
    // Read once at the start: the searches judge creatures by this tier from then on.
    m_tierCheck = CurrentRun::PlayerTier().value_or(DragonTier::TIER_0);
    // A pet that comes into a level already loaded has missed the words of the pool manager and the level.
    if (PoolManager::isInstanceCreated()) {
        PreparePools();
        Initialize();
    }
    const Ptr<GameSceneControllerBase> run = InstanceManager::gameSceneControllerBase();
    if (run && run->IsLevelLoaded()) m_enabled = true;
}

void PetGelatoSpawner::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    switch (eventType) {
        case BroadcastEventType::GAME_LEVEL_LOADED:
        case BroadcastEventType::GAME_AREA_ENTER: m_enabled = true; break;
        case BroadcastEventType::GAME_AREA_EXIT:
            ForceRemoveEntities();
            m_enabled = false;
            break;
        case BroadcastEventType::POOL_MANAGER_READY:
            PreparePools();
            ForceReset();
            break;
        default: break;
    }
}

void PetGelatoSpawner::PreparePools() {
    m_templateNames.clear();
    m_poolHandlers.clear();
    for (const std::string& name : m_selectedTemplates) {
        // One of each unless the level's pool sizes say more.
        const Shared<PoolHandler> handler = PoolManager::CreatePool(name, 1, false, false);
        // A name with no pool is dropped from both lists, so that one index fits both. If the
        // second of three templates fails, the third becomes kind 1.
        if (!handler) continue;
        m_templateNames.push_back(name);
        m_poolHandlers.push_back(handler);
    }
    m_gelatoTypesToSpawn.assign(m_templateNames.size(), 0);
    m_onSpawnEffect.CreatePool();
}

void PetGelatoSpawner::OnFrame() {
    if (!m_enabled) return;
    m_timer -= Time::Delta();
    if (m_timer <= 0.f) Spawn();
}

void PetGelatoSpawner::Spawn() {
    // Held at zero, so a search that can't start yet is tried again on the next frame and not
    // after a cooldown.
    m_timer = 0.f;
    if (state() != EState::Respawning || m_templateNames.empty() || !EntityManager::isInstanceCreated()) return;
    int count = EntityManager::instance()->GetOnScreenEntities(m_checkEntities);
    // The cap counts creatures looked at, before the filters below: with a cap of 5 and 12 on
    // screen, two ignored ones among the first 5 leave at most 3 to convert. Zero or less means no
    // cap.
    if (maxEntitiesToConvert > 0) count = std::min(count, maxEntitiesToConvert);
    std::ranges::fill(m_gelatoTypesToSpawn, 0);
    m_gelatosToSpawn = 0;
    for (Entity* entity : std::span(m_checkEntities).first(count)) {
        if (entity->HasTag(ignoreTag)) continue;
        if (!entity->IsEdible(m_tierCheck) && !entity->CanBeHolded(m_tierCheck)) continue;
        const Ptr<IMachine> body = entity->machine();
        if (!body || body->IsDying() || body->IsDead()) continue;
        const int kind = Random::Index(m_templateNames);
        // Nothing is taken from the pools during this loop, so the gelatos already promised are
        // counted against the free ones: with 2 free and 2 promised, a third draw of that kind
        // leaves its creature as it is.
        const Ptr<Pool> pool = m_poolHandlers[kind] ? m_poolHandlers[kind]->pool() : nullptr;
        // No other kind is tried for it.
        if (!pool || m_gelatoTypesToSpawn[kind] >= pool->NumFreeObjects()) continue;
        // Slots are filled without gaps: if the second of three creatures is skipped, the first
        // and third take slots 0 and 1. What the gelato needs is copied before Disable takes the
        // creature away.
        const unsigned int slot = m_gelatosToSpawn;
        m_gelatoDefinitions[slot] = entity->def();
        const Ptr<CircleArea2D> area = entity->circleArea();
        m_gelatoPositions[slot] = area ? area->center() : body->position();
        m_gelatoLockedInCage[slot] =
            body->GetSignal(SignalType::LockedInCage) ? body->transform().parent().get() : nullptr;
        m_gelatoGolden[slot] = entity->isGolden();
        m_indexToGelato[slot] = kind;
        m_onSpawnEffect.Spawn(m_gelatoPositions[slot]);
        entity->Disable(true);
        ++m_gelatoTypesToSpawn[kind];
        ++m_gelatosToSpawn;
    }
    if (m_gelatosToSpawn == 0) {
        // Nothing was converted, so the next look comes sooner: with the default 8 seconds, after
        // 2.
        m_timer = m_searchCooldown / 4.f;
        return;
    }
    Respawn();
    // The gelatos are its own to keep: the waves forget them.
    Initialize();
    m_timer = m_searchCooldown;
}

Shared<PoolHandler> PetGelatoSpawner::GetPoolHandler(int index) {
    return m_poolHandlers[m_indexToGelato[index]];
}

std::string PetGelatoSpawner::GetTemplateNameToSpawn(int index) {
    return m_templateNames[m_indexToGelato[index]];
}

void PetGelatoSpawner::OnEntitySpawned(IEntity& entity, int index, Vec3) {
    if (auto* gelato = dynamic_cast<Gelato*>(&entity)) gelato->OverrideRewardFromDef(m_gelatoDefinitions[index]);
    Transform& placed = entity.transform();
    placed.setPosition(m_gelatoPositions[index]);
    placed.setRotation(Quat::identity);
    const float size = m_gelatoDefinitions[index] ? m_gelatoDefinitions[index]->GetAsFloat("gelatoSize", 1.f) : 1.f;
    placed.setLocalScale(Vec3::one * size);
    if (m_gelatoGolden[index]) entity.SetGolden(EntityGoldMode::Gold);
    if (auto* creature = dynamic_cast<Entity*>(&entity)) {
        m_spawnedGelatos.emplace_back(creature);
        // The kind is kept with the gelato because the next search overwrites the slots.
        m_spawnedGelatosIndex.push_back(m_indexToGelato[index]);
    }
}

void PetGelatoSpawner::OnMachineSpawned(IMachine& machine, int index) {
    Ref<Transform>& cage = m_gelatoLockedInCage[index];
    if (!cage) return;
    machine.EnterDevice(true);
    // The gelato joins the cage that held the creature and keeps its place in the world. The slot
    // is then emptied, so the cage is used only once.
    machine.transform().SetParent(cage.get(), Keep::World);
    cage = nullptr;
}

void PetGelatoSpawner::RemoveEntity(IEntity* entity, bool killedByPlayer) {
    if (!entity) return;
    const auto found = std::ranges::find(m_spawnedGelatos, entity, [](const Ref<Entity>& e) { return e.get(); });
    // An entity that is not on the list, such as a gelato already removed, is left alone.
    if (found == m_spawnedGelatos.end()) return;
    const size_t i = static_cast<size_t>(found - m_spawnedGelatos.begin());
    const int kind = m_spawnedGelatosIndex[i];
    SpawnerManager::RemoveFromTotalLogicUnits(1, m_templateNames[kind]);
    if (EntityManager::isInstanceCreated()) EntityManager::instance()->UnregisterEntity(found->get());
    if (m_poolHandlers[kind]) m_poolHandlers[kind]->ReturnInstance(&(*found)->object());
    OnRemoveEntity(entity, static_cast<int>(i), killedByPlayer);
    // Erased last, since the steps above still use found and i. Both lists lose the same position:
    // kinds 2, 0, 1 become 2, 1 when the middle gelato goes.
    m_spawnedGelatos.erase(found);
    m_spawnedGelatosIndex.erase(m_spawnedGelatosIndex.begin() + static_cast<std::ptrdiff_t>(i));
}

void PetGelatoSpawner::RemoveGelatos() {
    // Those that went with their scene have nothing left to give back.
    for (size_t i = m_spawnedGelatos.size(); i-- > 0;) {
        // Going from the back, an erase shifts only entries already checked.
        if (m_spawnedGelatos[i]) continue;
        m_spawnedGelatos.erase(m_spawnedGelatos.begin() + static_cast<std::ptrdiff_t>(i));
        m_spawnedGelatosIndex.erase(m_spawnedGelatosIndex.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // RemoveEntity erases from m_spawnedGelatos, so the loop walks a copy.
    for (const Ref<Entity>& gelato : std::vector(m_spawnedGelatos)) RemoveEntity(gelato.get(), false);
}

void PetGelatoSpawner::ForceRemoveEntities() {
    RemoveGelatos();
    OnForceRemoveEntities();
}

}  // namespace game
