/*
 * Fills a cage with one randomly chosen group of creatures and lets them go when it breaks. Each
 * respawn picks the group first, and the count, pools and names asked for afterwards all follow
 * from that choice. A creature's original parent is remembered per slot while it may hang under an
 * anchor in the cage, and SetEntitiesFree gives it back. Machines enter a device when spawned and
 * leave it on release.
 */
#include "game/world/cages/PrisonerSpawner.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/world/entities/IEntity.h"

namespace game {

DESCRIBE(PrisonerSpawner::Group, m_entityTemplatesStr)
DESCRIBE(PrisonerSpawner, m_groups, m_scale, m_spawnAtTransform)

void PrisonerSpawner::OnCreate() {
    AbstractSpawner::OnCreate();
    setUseProgressiveRespawn(false);
    setUseSpawnManagerTree(false);
    m_areaBounds = std::make_shared<RectAreaBounds>(Vec3::zero, Vec3::one);
    // The slots are sized for the largest group. Groups of 2 and 5 names give 5 slots each, and
    // the last three handlers of the smaller one stay null.
    m_maxEntities = 0;
    for (const Group& group : m_groups)
        m_maxEntities = std::max(m_maxEntities, static_cast<int>(group.m_entityTemplatesStr.size()));
    // CreatePools writes by index without checking, so the table needs its full size before the
    // initialization and before the listener can fire.
    m_poolHandlers.assign(m_groups.size(), std::vector<Shared<PoolHandler>>(m_maxEntities));
    Initialize();
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void PrisonerSpawner::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
    AbstractSpawner::OnDestroy();
}

void PrisonerSpawner::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    // Entering a game area requests the pools anew and replaces the handlers held so far.
    if (eventType == BroadcastEventType::GAME_AREA_ENTER) CreatePools();
}

void PrisonerSpawner::CreatePools() {
    for (size_t group = 0; group < m_groups.size(); ++group) {
        const std::vector<std::string>& names = m_groups[group].m_entityTemplatesStr;
        for (size_t entry = 0; entry < names.size(); ++entry)
            m_poolHandlers[group][entry] = PoolManager::RequestPool(names[entry], 1);
    }
}

void PrisonerSpawner::OnInitialize() {
    CreatePools();
    if (m_maxEntities > 0) m_parents.assign(m_maxEntities, nullptr);
}

const PrisonerSpawner::Group* PrisonerSpawner::ChosenGroup() const {
    // Guards the users of the index; with no groups at all, index 0 is out of range too and gives
    // null.
    return m_groupIndexToSpawn >= 0 && m_groupIndexToSpawn < std::ssize(m_groups) ? &m_groups[m_groupIndexToSpawn]
                                                                                  : nullptr;
}

void PrisonerSpawner::OnPrepareRespawning() {
    // Without groups the index is 0, ChosenGroup finds nothing and the amount to respawn is zero.
    m_groupIndexToSpawn = m_groups.empty() ? 0 : Random::Range(0, static_cast<int>(m_groups.size()));
    std::ranges::fill(m_parents, nullptr);
}

int PrisonerSpawner::GetEntitiesAmountToRespawn() {
    const Group* group = ChosenGroup();
    return group ? static_cast<int>(group->m_entityTemplatesStr.size()) : 0;
}

Shared<PoolHandler> PrisonerSpawner::GetPoolHandler(int index) {
    if (!ChosenGroup() || index < 0 || index >= m_maxEntities) return nullptr;
    // Within range for the largest group, the result may still be null for a smaller one.
    return m_poolHandlers[m_groupIndexToSpawn][index];
}

std::string PrisonerSpawner::GetTemplateNameToSpawn(int index) {
    const Group* group = ChosenGroup();
    return group && index >= 0 && index < std::ssize(group->m_entityTemplatesStr) ? group->m_entityTemplatesStr[index]
                                                                                  : std::string();
}

void PrisonerSpawner::OnCreateInstance(int index, SceneObject& instance) {
    // Must hold the parent from before OnEntitySpawned, which may move the creature under an
    // anchor.
    if (index < std::ssize(m_parents)) m_parents[index] = instance.transform().parent().get();
}

void PrisonerSpawner::OnEntitySpawned(IEntity& entity, int index, Vec3) {
    m_allKilledByPlayer = false;
    Transform& creature = entity.transform();
    creature.setPosition(Vec3::zero);
    if (!m_spawnAtTransform.empty()) {
        // Anchors are reused in turn: with three of them, creatures 0 to 4 take anchors 0, 1, 2, 0
        // and 1. A null anchor leaves the creature under its own parent.
        Transform* anchor = m_spawnAtTransform[index % m_spawnAtTransform.size()];
        // Its local values stay as they were: with pools at the origin it lands on the anchor.
        if (anchor) creature.SetParent(anchor, Keep::Local);
    }
    // Set after the reparenting, so the random scale is relative to the anchor.
    creature.setLocalScale(Vec3::one * m_scale.GetRandom());
}

void PrisonerSpawner::OnMachineSpawned(IMachine& machine, int) {
    machine.EnterDevice(true);
}

void PrisonerSpawner::OnRemoveEntity(IEntity*, int index, bool) {
    // A removed creature's slot forgets its parent, so nothing stale is kept for the next one.
    if (index >= 0 && index < std::ssize(m_parents)) m_parents[index] = nullptr;
}

void PrisonerSpawner::OnAllEntitiesRemoved(IEntity*, bool allKilledByPlayer) {
    // Stays as it is until the next creature is spawned, which sets it to false.
    m_allKilledByPlayer = allKilledByPlayer;
}

void PrisonerSpawner::SetEntitiesFree() {
    for (int i = 0; i < GetMaxEntities(); ++i) {
        const Ptr<IEntity> entity = entityAt(i);
        if (!entity) continue;
        // A slot without a remembered parent releases its creature to no parent. This happens
        // before the machine leaves the device, so that it is already out of the cage's hierarchy.
        entity->transform().SetParent(i < std::ssize(m_parents) ? m_parents[i].get() : nullptr);
        if (const Ptr<IMachine> machine = entity->machine()) machine->LeaveDevice(true);
    }
}

bool PrisonerSpawner::AreAllDead() const {
    for (int i = 0; i < m_maxEntities; ++i) {
        // Goes by empty slots alone, so it is also true before anything was spawned, and says
        // nothing of how the creatures went.
        if (entityAt(i)) return false;
    }
    return true;
}

Vec3 PrisonerSpawner::RandomStartDisplacement() {
    // Gives a sideways shift between -0.5 and 0.5, with no change in height or depth.
    return Vec3::right * Random::Range(-1.f, 1.f) * 0.5f;
}

}  // namespace game
