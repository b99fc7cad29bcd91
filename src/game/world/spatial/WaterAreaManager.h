#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/singletons/Singleton.h"
#include "game/world/spatial/QuadTree.h"

namespace game {

/// A body of water: the box collider of its object, which must be upright.
class WaterController : public Component, public IQuadTreeItem {
    CLASS(WaterController, Component)

public:
    Rect boundingRect() const override { return m_boundingRect; }

private:
    void OnStart() override;
    void OnDestroy() override;

    Rect m_boundingRect;
};

/// Says where the level has water, without asking the physics.
class WaterAreaManager : public Singleton<WaterAreaManager>, public IBroadcastListener {
public:
    void Register(WaterController* water);
    void Unregister(WaterController* water);
    /// False until the level has loaded.
    bool IsInsideWater(Vec3 point) const { return m_waterTree && m_waterTree->HasItemsAt(point.xy()); }
    const std::vector<Ref<WaterController>>& waterList() const { return m_waterList; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreateInstance() override;

    std::vector<Ref<WaterController>> m_waterList;
    std::optional<QuadTree<WaterController>> m_waterTree;
};

}  // namespace game
