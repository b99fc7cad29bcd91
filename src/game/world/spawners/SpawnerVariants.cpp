/*
 * Varies how spawners are chosen, tracked and started. The seasonal spawner swaps in its template
 * list before handing over to the ordinary start, and the cage spawner redirects entity
 * registration to the manager's cage calls. The other two are plain components that do their work
 * once, on start: one starts listed objects, the other builds a flock.
 */
#include "game/world/spawners/SpawnerVariants.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/Group.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/world/decorations/AutoSpawnBehaviour.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/ActionPoint.h"

namespace game {

DESCRIBE(SeasonalSpawner::SeasonalConfig, season, spawners)
DESCRIBE(SeasonalSpawner, m_spawnConfigs)
DESCRIBE(SpawnerCage)
DESCRIBE(SpawnerCollection, abstractSpawners, autoSpawners, actionPoints)
DESCRIBE(MachineSpawner, m_machine, m_spawns)

std::vector<std::string> SeasonalSpawner::GetTemplateList() const {
    std::vector<std::string> names;
    // Seasons are not filtered here, and a template named under two seasons is listed twice.
    for (const SeasonalConfig& config : m_spawnConfigs)
        names.insert(names.end(), config.spawners.begin(), config.spawners.end());
    return names;
}

void SeasonalSpawner::OnSpawnerStart() {
    const std::string season = SeasonManager::activeSeason();
    for (const SeasonalConfig& config : m_spawnConfigs) {
        // The first entry for the active season wins; a later one for the same season is never
        // read.
        if (config.season != season) continue;
        m_entityTemplateList.clear();
        for (const std::string& name : config.spawners) m_entityTemplateList.push_back({.name = name});
        // From here on it starts as any spawner does, the edition's own exclusions included.
        Spawner::OnSpawnerStart();
        return;
    }
    // No entry matched, so the base start never runs.
    object().Destroy();
}

void SpawnerCage::RegisterInEntityManager(IEntity* entity) {
    if (entity && EntityManager::isInstanceCreated()) EntityManager::instance()->RegisterEntityCage(entity);
}

void SpawnerCage::UnregisterFromEntityManager(IEntity* entity) {
    if (entity && EntityManager::isInstanceCreated()) EntityManager::instance()->UnregisterEntityCage(entity);
}

void SpawnerCollection::OnStart() {
    // A list holding only null entries still passes this test, and the other two lists are then
    // started.
    if (abstractSpawners.empty()) return;
    for (AbstractSpawner* spawner : abstractSpawners) {
        if (spawner) spawner->DoStart();
    }
    for (AutoSpawnBehaviour* spawner : autoSpawners) {
        if (!spawner) continue;
        // The object is switched on before its start is called, unlike those in the first list,
        // whose active state is left alone.
        spawner->object().SetActive(true);
        spawner->DoStart();
    }
    for (ActionPoint* point : actionPoints) {
        if (!point) continue;
        point->object().SetActive(true);
        point->DoStart();
    }
}

void MachineSpawner::OnStart() {
    // Made before the machine check, so the flock exists after start even when it stays empty.
    m_flock = std::make_shared<Group>();
    if (!m_machine) return;
    for (int i = 0; i < m_spawns; ++i) {
        const Ptr<SceneObject> body = m_machine->Instantiate(Random::InsideUnitSphere(), Quat::identity);
        // A body without an IMachine stays in the scene but joins no flock.
        if (const Ptr<IMachine> machine = body ? body->GetComponent<IMachine>() : nullptr) machine->EnterGroup(m_flock);
    }
}

}  // namespace game
