/*
 * Keeps two lists of fire nodes, all registered ones and those now burning, and finds the nodes
 * that a fire source can reach through a quad tree. Level and area broadcasts drive its life:
 * entry builds a new tree and culling group from the node list, and exit or game end drops both
 * along with the lists. A node's position in m_fireNodes is also its sphere index in the culling
 * group, so the list is only appended to or cleared whole.
 */
#include "game/fire/FirePropagationManager.h"

#include "engine/render/Camera.h"
#include "game/app/run/LevelData.h"
#include "game/app/run/LevelManager.h"
#include "game/world/spatial/AreaBounds.h"

namespace game {

namespace {

/// Slots of the sphere array; the node that fills the last gets none.
constexpr size_t SPHERE_SLOTS = FirePropagationManager::MAX_CULLED_NODES + 1;

}  // namespace

void FirePropagationManager::OnCreateInstance() {
    // This tree serves nodes that register before the first level broadcast; OnLevelLoaded later
    // replaces it with one of the level's own size.
    m_fireNodesTree = std::make_unique<QuadTree<IFireNode>>(DEFAULT_LEVEL_RECT);
    m_boundingSpheres.resize(SPHERE_SLOTS);
    using enum BroadcastEventType;
    for (const auto event : {GAME_LEVEL_LOADED, GAME_AREA_ENTER, GAME_AREA_EXIT, GAME_ENDED}) {
        Broadcaster::AddListener(event, this);
    }
}

void FirePropagationManager::OnDestroyInstance() {
    using enum BroadcastEventType;
    for (const auto event : {GAME_LEVEL_LOADED, GAME_AREA_ENTER, GAME_AREA_EXIT, GAME_ENDED}) {
        Broadcaster::RemoveListener(event, this);
    }
    m_cullingGroup.reset();
}

void FirePropagationManager::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    using enum BroadcastEventType;
    if (eventType == GAME_LEVEL_LOADED || eventType == GAME_AREA_ENTER) OnLevelLoaded();
    if (eventType == GAME_AREA_EXIT || eventType == GAME_ENDED) OnGameEnded();
}

void FirePropagationManager::Insert(IFireNode* node) {
    if (node) instance()->DoInsert(node);
}

void FirePropagationManager::DoInsert(IFireNode* node) {
    m_fireNodes.emplace_back(node);
    const size_t count = m_fireNodes.size();
    // The count already includes the new node: the 999th writes slot 998 and is culled, while the
    // 1000th fails the test and goes without a sphere.
    if (count < SPHERE_SLOTS) {
        m_boundingSpheres[count - 1] = node->boundingSphere();
        if (m_cullingGroup) m_cullingGroup->spheres().push_back(node->boundingSphere());
    }
    // Between areas there is no tree, but the node already stands in m_fireNodes, from which
    // OnLevelLoaded fills the next one.
    if (m_fireNodesTree) m_fireNodesTree->Insert(node);
}

void FirePropagationManager::RegisterBurningNode(IFireNode* node) {
    instance()->m_burningFireNodes.emplace_back(node);
}

void FirePropagationManager::UnregisterBurningNode(IFireNode* node) {
    if (!isInstanceCreated()) return;
    std::vector<Ref<IFireNode>>& burning = instance()->m_burningFireNodes;
    const auto found = std::find(burning.begin(), burning.end(), Ref<IFireNode>(node));
    if (found != burning.end()) burning.erase(found);
}

void FirePropagationManager::FireUpNodes(const Rect& rectArea, const CheckMethod& checkMethod, DragonTier tier,
                                         BreathType breathType, Vec3 direction, EntityType source,
                                         FireColorType colorType) {
    if (!isInstanceCreated()) return;
    FirePropagationManager& self = *instance();
    if (!checkMethod || !self.m_fireNodesTree) return;
    // The rectangle gives only a coarse choice; checkMethod then tests each candidate's circle
    // against the source's real shape.
    self.m_fireNodesTree->GetHashSetInRange(rectArea, self.m_selectedFireNodes);
    // A node's Burn may register others, but never touches this set.
    for (IFireNode* node : self.m_selectedFireNodes) {
        if (node && checkMethod(node->area())) node->Burn(direction.xy(), true, tier, breathType, source, colorType);
    }
    self.m_selectedFireNodes.clear();
}

void FirePropagationManager::Update() {
    // Walks by index and rereads the size each time, because UpdateLogic may register more nodes
    // and a growing vector would invalidate iterators.
    for (size_t i = 0; i < m_burningFireNodes.size(); ++i) {
        if (IFireNode* node = m_burningFireNodes[i]) node->UpdateLogic();
    }
}

void FirePropagationManager::OnLevelLoaded() {
    Rect bounds = DEFAULT_LEVEL_RECT;
    if (const Shared<LevelData> level = LevelManager::currentLevelData()) bounds = level->bounds();
    // Starts from an empty tree and refills it from the full list, so a second broadcast for the
    // same area doesn't enter nodes twice.
    m_fireNodesTree = std::make_unique<QuadTree<IFireNode>>(bounds);
    for (IFireNode* node : m_fireNodes) {
        if (node) m_fireNodesTree->Insert(node);
    }
    m_cullingGroup = std::make_unique<CullingGroup>();
    m_cullingGroup->setCamera(Camera::Main());
    // With 1200 nodes this copies 999 spheres; with 40 it copies 40 and leaves out the unused
    // slots.
    const size_t culled = std::min(m_fireNodes.size(), size_t{MAX_CULLED_NODES});
    m_cullingGroup->spheres().assign(m_boundingSpheres.begin(), m_boundingSpheres.begin() + culled);
    m_cullingGroup->onChanged().Add({this, &FirePropagationManager::CullingStateChange});
}

void FirePropagationManager::OnGameEnded() {
    m_fireNodesTree.reset();
    // The sphere array isn't cleared: the next nodes overwrite it from slot 0, and only as many
    // spheres as there are nodes get copied.
    m_fireNodes.clear();
    m_burningFireNodes.clear();
    m_cullingGroup.reset();
}

int FirePropagationManager::culledCount() const {
    return m_cullingGroup ? static_cast<int>(m_cullingGroup->spheres().size()) : 0;
}

void FirePropagationManager::CullingStateChange(int index, bool visible) {
    // The range check covers an index that arrives after the node list was cleared.
    if (index < 0 || index >= std::ssize(m_fireNodes)) return;
    if (IFireNode* node = m_fireNodes[index]) node->SetEffectVisibility(visible);
}

}  // namespace game
