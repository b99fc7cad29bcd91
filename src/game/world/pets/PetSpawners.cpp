/*
 * Brings out the creature a dog pet carries and the gifts an elf pet drops, both taken from object
 * pools. In each spawner a random choice comes first and stores a template index; the spawn then
 * uses the pool found at that index, so the pool list and the template list must keep the same
 * order. Broadcast signals make both look up their pools again. The dog's spawner handles one
 * creature at a time and steers it through its pilot's buttons, while the elf's keeps a record per
 * gift so that each returns to the pool it came from.
 */
#include "game/world/pets/PetSpawners.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/app/ApplicationManager.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spawners/SpawnerManager.h"

namespace game {

DESCRIBE(PetDogSpawner::SpawnerChances, m_spawnTemplate, m_chance)
DESCRIBE(PetDogSpawner, m_possibleSpawners, m_spawnAtTransform, m_mustBeChild)
DESCRIBE(PetXmasElfSpawner, m_possibleSpawners, m_spawnAtTransform)

// The dog's prey.

void PetDogSpawner::OnCreate() {
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void PetDogSpawner::OnDestroy() {
    AbstractSpawner::OnDestroy();
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
    // During application shutdown the pools may already be gone, so the creature is handed back
    // only while the application is alive.
    if (ApplicationManager::IsAlive()) ForceRemoveEntities();
}

void PetDogSpawner::OnSpawnerStart() {
    setUseProgressiveRespawn(false);
    setUseSpawnManagerTree(false);
    // The area is settled before the registration, so the manager never receives this spawner
    // without one.
    if (!m_area) m_area = std::make_shared<RectAreaBounds>(transform().position(), Vec2(1.f, 1.f));
    if (SpawnerManager::isInstanceCreated()) RegisterInSpawnerManager();
    PreparePools();
}

void PetDogSpawner::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    PreparePools();
    ForceReset();
}

// Both lists grow together, so entry i of one belongs to entry i of the other. A template without
// a pool is left out of both and of the sum: with chances 1, 2 and 3 and no pool for the second,
// the sum is 4.
void PetDogSpawner::PreparePools() {
    m_validSpanwerChances.clear();
    m_poolHandlers.clear();
    for (const SpawnerChances& candidate : m_possibleSpawners) {
        const Shared<PoolHandler> handler = PoolManager::GetHandler(candidate.m_spawnTemplate);
        if (!handler) continue;
        m_validSpanwerChances.push_back(candidate);
        m_poolHandlers.push_back(handler);
    }
    CalculateMaxChance();
}

void PetDogSpawner::CalculateMaxChance() {
    m_maxChance = 0.f;
    for (const SpawnerChances& candidate : m_validSpanwerChances) m_maxChance += candidate.m_chance;
}

// Draws a point on a line as long as the summed chances and takes the first candidate whose
// running sum reaches it. With chances 1 and 3, a draw of 0.5 picks index 0, and 2.5 passes the
// first sum of 1 and picks index 1. The sum must match the current list, which is why PreparePools
// ends by recalculating it.
void PetDogSpawner::RamdomizeEntity() {
    const float r = Random::Range(0.f, m_maxChance);
    float sum = 0.f;
    for (size_t i = 0; i < m_validSpanwerChances.size(); ++i) {
        sum += m_validSpanwerChances[i].m_chance;
        if (sum < r) continue;
        m_entityTemplateIndex = static_cast<int>(i);
        m_entityTemplateStr = m_validSpanwerChances[i].m_spawnTemplate;
        return;
    }
}

// The argument is ignored, since the choice made by RamdomizeEntity decides the pool. The index
// starts at -1, so a spawn before the first choice gets null.
Shared<PoolHandler> PetDogSpawner::GetPoolHandler(int) {
    if (m_entityTemplateIndex < 0 || m_entityTemplateIndex >= std::ssize(m_poolHandlers)) return nullptr;
    return m_poolHandlers[m_entityTemplateIndex];
}

void PetDogSpawner::OnEntitySpawned(IEntity& entity, int, Vec3) {
    m_operatorEntity = &entity;
    Transform& placed = entity.transform();
    if (m_spawnAtTransform) {
        if (m_mustBeChild) {
            // As a child it follows the mouth from here on; otherwise it only takes the mouth's
            // position and rotation once.
            placed.SetParent(m_spawnAtTransform.get(), Keep::Local);
            placed.setLocalPosition(Vec3::zero);
            placed.setLocalRotation(Quat::identity);
        } else {
            placed.setPosition(m_spawnAtTransform->position());
            placed.setRotation(m_spawnAtTransform->rotation());
        }
    }
    // Its feet on the spawn point.
    for (SceneObject* child : entity.object().children()) {
        // A sensor at local height -0.5 raises the creature by 0.5. This must follow the placement
        // above, which would overwrite the shift.
        if (child->name() == "groundSensor") placed.setPosition(placed.position() - child->transform().localPosition());
    }
    placed.setLocalScale(Vec3::one);
}

void PetDogSpawner::OnRemoveEntity(IEntity* entity, int, bool) {
    // Entity and machine are separate parts of one creature, so their objects are compared. The
    // removal of some other entity leaves the operator alone.
    if (!entity || !m_operator || &entity->object() != &m_operator->object()) return;
    m_operator = nullptr;
    m_operatorPilot = nullptr;
}

bool PetDogSpawner::IsOperatorDead() const {
    // No operator counts as dead, so this is also true before the first spawn and after a removal.
    return !m_operator || m_operator->IsDying() || m_operator->IsDead();
}

// The two buttons exclude each other: reloading holds A and lets go of B, shooting does the
// reverse, and idling frees both. Without a pilot these calls do nothing.
void PetDogSpawner::OperatorDoReload() {
    if (!m_operatorPilot) return;
    m_operatorPilot->PressAction(PilotAction::Button_A);
    m_operatorPilot->ReleaseAction(PilotAction::Button_B);
}

void PetDogSpawner::OperatorDoShoot() {
    if (!m_operatorPilot) return;
    m_operatorPilot->PressAction(PilotAction::Button_B);
    m_operatorPilot->ReleaseAction(PilotAction::Button_A);
}

void PetDogSpawner::OperatorDoIdle() {
    if (!m_operatorPilot) return;
    m_operatorPilot->ReleaseAction(PilotAction::Button_A);
    m_operatorPilot->ReleaseAction(PilotAction::Button_B);
}

void PetDogSpawner::OperatorBurn(EntityType source) {
    if (m_operator) m_operator->Burn(&transform(), source, KillType::BURNT, false, FireColorType::RED);
}

// The elf's gifts.

void PetXmasElfSpawner::OnStart() {
    m_entityInfo.clear();
    Initialize();
    Broadcaster::AddListener(BroadcastEventType::POOL_MANAGER_READY, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void PetXmasElfSpawner::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::POOL_MANAGER_READY, this);
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void PetXmasElfSpawner::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    CreatePool();
}

void PetXmasElfSpawner::Initialize() {
    // One slot per kind, null until its pool is made, so that a slot's index is also the index of
    // its template.
    m_poolHandlers.assign(m_possibleSpawners.size(), nullptr);
    CreatePool();
}

void PetXmasElfSpawner::CreatePool() {
    // Without a pool manager the slots stay null; the signal that it is ready runs this again.
    if (!PoolManager::isInstanceCreated()) return;
    for (size_t i = 0; i < m_possibleSpawners.size(); ++i)
        m_poolHandlers[i] = PoolManager::CreatePool(m_possibleSpawners[i], POOL_SIZE, false, false);
}

void PetXmasElfSpawner::Clear() {
    ForceRemoveEntities();
    object().SetActive(false);
}

bool PetXmasElfSpawner::HasAvailableEntities() const {
    return std::ranges::any_of(m_poolHandlers, [](const Shared<PoolHandler>& handler) {
        return handler && handler->pool() && handler->pool()->HasFreeObjects();
    });
}

void PetXmasElfSpawner::RamdomizeEntity() {
    m_selectedPoolHandler = nullptr;
    // This check lets the loop below end: it redraws until it meets a kind with a free gift, and
    // would spin forever if there were none. With three kinds and the second used up, a draw of 1
    // is simply repeated, leaving the other two equally likely.
    if (!HasAvailableEntities()) return;
    for (;;) {
        const int i = Random::Index(m_poolHandlers);
        const Shared<PoolHandler>& handler = m_poolHandlers[i];
        if (!handler || !handler->pool() || !handler->pool()->HasFreeObjects()) continue;
        m_entityTemplateIndex = i;
        m_entityTemplateStr = m_possibleSpawners[i];
        m_selectedPoolHandler = handler;
        return;
    }
}

// Uses the pool picked by RamdomizeEntity, so that must run first; with nothing picked, or no
// instance to be had, it returns false before anything is registered or counted.
bool PetXmasElfSpawner::Respawn() {
    if (!m_selectedPoolHandler) return false;
    const Ptr<SceneObject> gift = m_selectedPoolHandler->GetInstance();
    if (!gift) return false;
    Transform& placed = gift->transform();
    placed.setRotation(Quat::identity);
    placed.setLocalRotation(Quat::identity);
    placed.setLocalScale(Vec3::one);
    placed.setPosition(m_spawnAtTransform ? m_spawnAtTransform->position() : transform().position());
    const Ptr<Entity> entity = gift->GetComponent<Entity>();
    if (entity) {
        if (EntityManager::isInstanceCreated()) EntityManager::instance()->RegisterEntity(entity.get());
        entity->Spawn(this);
    }
    for (ISpawnable* part : gift->GetComponents<ISpawnable>()) {
        // The entity was already spawned above, after its registration, and must not be spawned
        // twice.
        if (part != entity.get()) part->Spawn(this);
    }
    SpawnerManager::AddToTotalLogicUnits(1, m_entityTemplateStr);
    // The index is stored with the gift because the next choice overwrites m_entityTemplateIndex
    // while this gift is still out.
    m_entityInfo.push_back({entity.get(), m_entityTemplateIndex});
    return true;
}

void PetXmasElfSpawner::OnEntitySpawned(IEntity& entity) {
    Transform& placed = entity.transform();
    if (m_spawnAtTransform) {
        placed.setPosition(m_spawnAtTransform->position());
        placed.setRotation(m_spawnAtTransform->rotation());
    }
    placed.setLocalScale(Vec3::one);
}

void PetXmasElfSpawner::RemoveEntity(IEntity* entity, bool) {
    for (auto it = m_entityInfo.rbegin(); it != m_entityInfo.rend(); ++it) {
        if (it->m_entity.get() != entity) continue;
        const int index = it->m_poolIndex;
        if (index >= 0 && index < std::ssize(m_poolHandlers) && m_poolHandlers[index])
            m_poolHandlers[index]->ReturnInstance(&entity->object());
        if (index >= 0 && index < std::ssize(m_possibleSpawners))
            SpawnerManager::RemoveFromTotalLogicUnits(1, m_possibleSpawners[index]);
        // A reverse iterator's base lies one element further on, so it is advanced first: for the
        // last record, next(it).base() is end - 1, the record itself. The erase invalidates the
        // iterators, hence the break.
        m_entityInfo.erase(std::next(it).base());
        break;
    }
    if (auto* creature = dynamic_cast<Entity*>(entity); creature && EntityManager::isInstanceCreated())
        EntityManager::instance()->UnregisterEntity(creature);
}

void PetXmasElfSpawner::ForceRemoveEntities() {
    // Walks from the back because each removal can shorten the list; the inner check guards the
    // index in case it shrank by more than one.
    for (int i = std::ssize(m_entityInfo) - 1; i >= 0; --i) {
        if (i < std::ssize(m_entityInfo)) RemoveEntity(m_entityInfo[i].m_entity.get(), false);
    }
}

void PetXmasElfSpawner::ForceReset() {
    ForceRemoveEntities();
    Initialize();
}

// Rebuilt from the rectangle at each call, in the same object once it exists, so earlier holders
// see the new bounds. The default rectangle, at 0, 0 and 2 by 2, has its centre at 1, 1.
Shared<AreaBounds> PetXmasElfSpawner::area() {
    const Vec3 centre(m_rect.x + m_rect.width / 2.f, m_rect.y + m_rect.height / 2.f, 0.f);
    if (!m_area) {
        m_area = std::make_shared<RectAreaBounds>(centre, Vec2(m_rect.width, m_rect.height));
    } else {
        m_area->UpdateBounds(centre, Vec3(m_rect.width, m_rect.height, 10.f));
    }
    return m_area;
}

}  // namespace game
