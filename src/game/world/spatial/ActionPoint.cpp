/*
 * Lets creatures look up the spot they stand on and draw what to do there. Points register with
 * the manager when they start, and the manager keeps them both in a plain list and, once a level
 * has loaded, in a quadtree built to that level's bounds. The list lets points that started before
 * the load be put into the new tree.
 */
#include "game/world/spatial/ActionPoint.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "game/app/run/LevelData.h"
#include "game/app/run/LevelManager.h"

namespace game {

namespace {

constexpr Rect DEFAULT_LEVEL_BOUNDS(-440.f, -100.f, 1120.f, 305.f);
constexpr std::array CHOICES{&Actions::m_panic, &Actions::m_jump, &Actions::m_goOn, &Actions::m_hide};

}  // namespace

DESCRIBE(Actions::Action, id, active, probability)
DESCRIBE(Actions, m_panic, m_jump, m_goOn, m_hide, m_home)
DESCRIBE(ActionPoint, m_radius, m_capacity, m_actions)

Actions::Action Actions::GetAction(const Actions& creatureActions) const {
    const auto weight = [&](Action Actions::* choice) {
        // The creature only allows or forbids a choice; its own weights are not used.
        return (this->*choice).active && (creatureActions.*choice).active ? (this->*choice).probability : 0.f;
    };
    float total = 0.f;
    for (const auto choice : CHOICES) total += weight(choice);
    float draw = Random::Range(0.f, total);
    for (const auto choice : CHOICES) {
        // With weights 1 for panic and 3 for hiding, a draw of 2.5 passes panic, becomes 1.5 and
        // falls within hiding. The strict test keeps choices of weight 0 from being taken, so when
        // all are 0 the default is returned.
        if (draw < weight(choice)) return this->*choice;
        draw -= weight(choice);
    }
    return GetDefaultAction();
}

Actions::Action Actions::GetDefaultAction() const {
    return m_goOn.active && Random::Value() < 0.5f ? m_goOn : m_home;
}

void ActionPoint::DoStart() {
    if (!std::exchange(m_hasToDoStart, false)) return;
    const Vec2 reach = Vec2::one * m_radius;
    // Set before registering, which may put the point into the tree at once. The rectangle is not
    // updated if the object moves later.
    m_boundingRect = {transform().position().xy() - reach, reach * 2};
    m_members = 0;
    ActionPointManager::instance()->Register(this);
}

void ActionPoint::OnDestroy() {
    if (ActionPointManager::isInstanceCreated()) ActionPointManager::instance()->Unregister(this);
}

void ActionPointManager::OnCreateInstance() {
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
}

void ActionPointManager::Register(ActionPoint* point) {
    m_actionPoints.emplace_back(point);
    if (m_actionPointsTree) m_actionPointsTree->Insert(point);
}

void ActionPointManager::Unregister(ActionPoint* point) {
    std::erase(m_actionPoints, Ref<ActionPoint>(point));
    if (m_actionPointsTree) m_actionPointsTree->Remove(point);
}

Ptr<ActionPoint> ActionPointManager::GetActionPointAt(Vec3 position) const {
    if (!m_actionPointsTree) return nullptr;
    const std::vector<ActionPoint*> points = m_actionPointsTree->GetItemsAt(position.xy());
    return points.empty() ? nullptr : points.front();
}

void ActionPointManager::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_ENDED) return m_actionPoints.clear();
    const Shared<LevelData> level = LevelManager::currentLevelData();
    // Replaces the tree of the level before, then refills it from the list.
    m_actionPointsTree.emplace(level ? level->bounds() : DEFAULT_LEVEL_BOUNDS);
    for (ActionPoint* point : m_actionPoints) m_actionPointsTree->Insert(point);
}

}  // namespace game
