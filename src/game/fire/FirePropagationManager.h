#pragma once

#include "engine/base/Delegate.h"
#include "engine/render/view/CullingGroup.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/singletons/Singleton.h"
#include "game/fire/burning/IFireNode.h"

namespace game {

/// Keeps every fire node of the loaded level area in a quad tree, sets them on fire for the fire sources, and ticks
/// those that burn. It lives for the whole application; the nodes register again at every level load and area entry.
class FirePropagationManager : public Singleton<FirePropagationManager>, public IBroadcastListener {
public:
    /// A fire source's own shape: whether it really reaches a node's hit circle.
    using CheckMethod = std::function<bool(const CircleAreaBounds&)>;

    /// Nodes beyond this many get no culling sphere: their effects follow only their states.
    static constexpr int MAX_CULLED_NODES = 999;
    /// Used while the current level has no level data.
    static constexpr Rect DEFAULT_LEVEL_RECT{-1600.f, -600.f, 2600.f, 1400.f};

    static void Insert(IFireNode* node);
    /// No duplicate check: a node asks only once per fire.
    static void RegisterBurningNode(IFireNode* node);
    /// Does nothing once the manager is gone.
    static void UnregisterBurningNode(IFireNode* node);

    /// The one entry through which every fire source sets inflammable objects alight. `rectArea` encloses the source's
    /// shape in the level plane; only x and y of `direction` count. Does nothing between areas or without
    /// `checkMethod`.
    static void FireUpNodes(const Rect& rectArea, const CheckMethod& checkMethod, DragonTier tier,
                            BreathType breathType, Vec3 direction, EntityType source, FireColorType colorType);

    /// Ticks the burning nodes in order; one that joins during the pass is ticked in it too.
    void Update();

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    // For tests and developer tools.
    int registeredCount() const { return static_cast<int>(m_fireNodes.size()); }
    int burningCount() const { return static_cast<int>(m_burningFireNodes.size()); }
    bool hasTree() const { return m_fireNodesTree != nullptr; }
    /// The spheres that the culling group tests; 0 while there is none.
    int culledCount() const;
    /// As the culling group would report it.
    void CullingStateChange(int index, bool visible);

private:
    void OnCreateInstance() override;
    void OnDestroyInstance() override;
    void OnLevelLoaded();
    void OnGameEnded();
    void DoInsert(IFireNode* node);

    std::unique_ptr<QuadTree<IFireNode>> m_fireNodesTree;
    std::vector<IFireNode*> m_selectedFireNodes;
    std::vector<Ref<IFireNode>> m_fireNodes;
    std::vector<Ref<IFireNode>> m_burningFireNodes;
    std::vector<CullingSphere> m_boundingSpheres;
    std::unique_ptr<CullingGroup> m_cullingGroup;
};

}  // namespace game
