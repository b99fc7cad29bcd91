#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/singletons/Singleton.h"
#include "game/world/spatial/QuadTree.h"

namespace game {

/// What a frightened creature may do other than run on: what a place offers, or what a creature is able to.
struct Actions {
    RECORD(Actions)

    enum class Id { Panic, Jump, GoOn, Hide, Home };

    struct Action {
        RECORD(Action)

        Id id = Id::Panic;
        bool active = false;
        float probability = 1.f;  // a weight
    };

    /// One of those that both allow, by the weights here; else the default.
    Action GetAction(const Actions& creatureActions) const;
    /// Going on or going home.
    Action GetDefaultAction() const;

    Action m_panic{Id::Panic, false};
    Action m_jump{Id::Jump, false};
    Action m_goOn{Id::GoOn, true};
    Action m_hide{Id::Hide, false};
    Action m_home{Id::Home, true};
};

/// A spot where a few fleeing creatures can stop.
class ActionPoint : public Component, public IQuadTreeItem {
    CLASS(ActionPoint, Component)

public:
    /// Registers it, once. It does so by itself when it starts.
    void DoStart();
    Rect boundingRect() const override { return m_boundingRect; }

    bool CanEnter() const { return m_members < m_capacity; }
    void Enter() { ++m_members; }
    void Leave() { --m_members; }
    Actions::Action GetAction(const Actions& creatureActions) const { return m_actions.GetAction(creatureActions); }
    Actions::Action GetDefaultAction() const { return m_actions.GetDefaultAction(); }
    float radius() const { return m_radius; }
    int members() const { return m_members; }
    const Actions& actions() const { return m_actions; }

private:
    void OnStart() override { DoStart(); }
    void OnDestroy() override;

    float m_radius = 0.f;
    int m_capacity = 1;
    Actions m_actions;

    Rect m_boundingRect;
    int m_members = 0;
    bool m_hasToDoStart = true;
};

/// Finds the action point that a creature stands on.
class ActionPointManager : public Singleton<ActionPointManager>, public IBroadcastListener {
public:
    void Register(ActionPoint* point);
    void Unregister(ActionPoint* point);
    const std::vector<Ref<ActionPoint>>& actionPoints() const { return m_actionPoints; }
    /// May be none, and is until a level has loaded.
    Ptr<ActionPoint> GetActionPointAt(Vec3 position) const;

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreateInstance() override;

    std::vector<Ref<ActionPoint>> m_actionPoints;
    std::optional<QuadTree<ActionPoint>> m_actionPointsTree;
};

}  // namespace game
