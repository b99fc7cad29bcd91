/*
 * Finds water by rectangle instead of by physics. Each water measures its box on start and joins a
 * list that is kept whether or not a tree exists, so waters that start before the level has loaded
 * wait there. Loading builds the tree from the list, and the game's end drops both.
 */
#include "game/world/spatial/WaterAreaManager.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "game/world/CurrentRun.h"

namespace game {

DESCRIBE(WaterController)

void WaterController::OnStart() {
    const Ptr<BoxCollider> box = GetComponent<BoxCollider>();
    // Water without its box has no extent to be found in.
    if (!box) return;
    const Vec3 size = box->size();
    const Vec3 scale = transform().localScale();
    // The corner goes through the whole transform, the size through the local scale alone: a box 4
    // wide at scale 2 gives 8.
    m_boundingRect = {transform().TransformPoint(box->center() - size * 0.5f).xy(),
                      {size.x * scale.x, size.y * scale.y}};
    WaterAreaManager::instance()->Register(this);
}

void WaterController::OnDestroy() {
    if (WaterAreaManager::isInstanceCreated()) WaterAreaManager::instance()->Unregister(this);
}

void WaterAreaManager::OnCreateInstance() {
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
}

void WaterAreaManager::Register(WaterController* water) {
    m_waterList.emplace_back(water);
    if (m_waterTree) m_waterTree->Insert(water);
}

void WaterAreaManager::Unregister(WaterController* water) {
    // After the game's end the list is empty, so a water destroyed late changes nothing.
    if (std::erase(m_waterList, water) > 0 && m_waterTree) m_waterTree->Remove(water);
}

void WaterAreaManager::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_ENDED) {
        m_waterTree.reset();
        m_waterList.clear();
        return;
    }
    m_waterTree.emplace(CurrentRun::LevelBounds());
    for (WaterController* water : m_waterList) m_waterTree->Insert(water);
}

}  // namespace game
