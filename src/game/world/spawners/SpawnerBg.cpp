/*
 * Runs a spawner of background creatures through the hooks of its base class. Starting rolls once
 * whether it takes part and, if so, registers it with the spawner manager; initialization then
 * gathers the pool, camera, area and guide function that the later hooks read. A new wave needs an
 * empty flock, the decoration setting and an area within the camera's reach. Once the flock is
 * gone, a full kill by the player pays the bonus and counts towards the limit that ends the
 * spawner.
 */
#include "game/world/spawners/SpawnerBg.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/pools/PoolManager.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityGroupController.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/IGuideFunction.h"
#include "game/world/spawners/SpawnerConditions.h"

namespace game {

DESCRIBE(SpawnerBg, m_entityTemplateStr, m_quantity, m_scale, m_rails, m_flockBonus, m_activationChance, m_maxSpawns)

void SpawnerBg::OnSpawnerStart() {
    // A reversed range collapses onto its maximum, so 5 to 3 becomes 3 to 3. The pool and the
    // group are sized by that maximum, so no wave may exceed it.
    if (m_quantity.max < m_quantity.min) m_quantity.min = m_quantity.max;
    // An unlucky one is not destroyed; it only never takes part.
    if (SpawnerActivationRoll(m_activationChance) <= m_activationChance) RegisterInSpawnerManager();
    object().SetActive(false);
}

void SpawnerBg::OnInitialize() {
    m_respawnCount = 0;
    m_readyToBeDisabled = false;
    if (m_rails == 0) m_rails = 1;
    m_poolHandler = PoolManager::RequestPool(m_entityTemplateStr, GetMaxEntities());
    m_newCamera = InstanceManager::gameCamera();
    setArea(GetArea());
    m_groupController = GetComponent<EntityGroupController>();
    if (m_groupController) m_groupController->Init(m_quantity.max);
    m_guideFunction = OwnGuideFunction(*this);
}

Shared<AreaBounds> SpawnerBg::GetArea() {
    if (Shared<AreaBounds> own = OwnAreaBounds(*this)) return own;
    return std::make_shared<CircleAreaBounds>(transform().position(), 1.f);
}

// With a guide function its bounds replace the spawner's own area, so the camera test in
// CanRespawnExtended uses them too.
Shared<AreaBounds> SpawnerBg::area() {
    return m_guideFunction ? m_guideFunction->GetBounds() : m_area;
}

void SpawnerBg::RegisterInEntityManager(IEntity* entity) {
    auto* background = dynamic_cast<EntityBg*>(entity);
    if (background && EntityManager::isInstanceCreated()) EntityManager::instance()->RegisterEntityBg(background);
}

void SpawnerBg::UnregisterFromEntityManager(IEntity* entity) {
    auto* background = dynamic_cast<EntityBg*>(entity);
    if (background && EntityManager::isInstanceCreated()) EntityManager::instance()->UnregisterEntityBg(background);
}

// A single living creature holds back the next wave, and so does a missing camera or area.
bool SpawnerBg::CanRespawnExtended() {
    if (entitiesAlive() > 0 || !FeatureSettingsManager::IsDecoSpawnersEnabled() || !m_newCamera) return false;
    const Shared<AreaBounds> where = area();
    return where && m_newCamera->IsInsideActivationMaxArea(where->bounds());
}

// A flock killed whole gets a freshly drawn size. Otherwise only the rest come back: 6 to spawn
// with 2 killed gives 4.
int SpawnerBg::GetEntitiesAmountToRespawn() {
    if (entitiesKilled() == entitiesToSpawn()) return m_quantity.GetRandom();
    return entitiesToSpawn() - entitiesKilled();
}

Vec3 SpawnerBg::RandomStartDisplacement() const {
    constexpr float FLOCK_RADIUS = 2.f;
    return Random::OnUnitSphere() * FLOCK_RADIUS;
}

void SpawnerBg::OnEntitySpawned(IEntity& entity, int index, Vec3 originPos) {
    entity.transform().setPosition(index == 0 ? originPos : originPos + RandomStartDisplacement());
    // One draw serves all three axes, so a creature keeps its proportions.
    entity.transform().setLocalScale(Vec3::one * m_scale.GetRandom());
}

void SpawnerBg::OnMachineSpawned(IMachine& machine, int) {
    if (m_groupController) machine.EnterGroup(m_groupController->flock());
}

// Rails are dealt in turn: with 3 rails the pilots get 0, 1, 2, 0. The next wave goes on from
// where the last one stopped.
void SpawnerBg::OnPilotSpawned(AIPilot& pilot) {
    pilot.SetRail(m_rail, m_rails);
    m_rail = (m_rail + 1) % std::max(m_rails, 1);
    pilot.setGuideFunction(m_guideFunction);
}

void SpawnerBg::OnAllEntitiesRemoved(IEntity* lastEntity, bool allKilledByPlayer) {
    if (allKilledByPlayer) {
        if (m_flockBonus > 0 && lastEntity) {
            // The bonus travels as a further kill event on the last creature: 10 per creature and
            // 5 killed pay 50.
            const Reward bonus{.score = static_cast<float>(m_flockBonus * entitiesKilled())};
            Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(&lastEntity->transform(), lastEntity, bonus,
                                                                 KillType::BURNT);
        }
        // Only waves killed whole by the player count towards the limit, and a limit of 0 never
        // ends the spawner.
        ++m_respawnCount;
        if (m_maxSpawns > 0 && m_respawnCount == m_maxSpawns) m_readyToBeDisabled = true;
    }
    if (m_readyToBeDisabled) UnregisterFromSpawnerManager();
}

}  // namespace game
