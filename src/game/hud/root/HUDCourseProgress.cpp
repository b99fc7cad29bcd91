/*
 * Measures how far the dragon, and in a race the ghost, has come from start to goal, and draws it
 * on a line in the HUD. Loading the definitions finds the parts of the course and decides whether
 * the line shows; the start signal then takes the starting point anew. From there OnFrame turns
 * positions into shares with Along, hands them to Show, and lets KeepClear choose between the
 * line's two places through Raise. Raise(false) restores the layout that OnCreate saved, so
 * OnCreate has to run first.
 */
#include "game/hud/root/HUDCourseProgress.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/bonus/BonusController.h"
#include "game/bosses/bonus/Ghost.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/dragon/DragonPlayer.h"

namespace game {

DESCRIBE(HUDCourseProgress, m_group, m_bar, m_dragonMarker, m_ghostMarker, m_raisedAt)

float HUDCourseProgress::Along(Vec3 point, Vec3 start, Vec3 goal) {
    // The point is projected onto the straight way from start to goal, in x and y only. `length`
    // holds the squared length, so dividing the dot product by it gives the share without a square
    // root: from (0, 0) to (10, 0), a point at (4, 3) gives 40 / 100 = 0.4.
    const Vec2 way{goal.x - start.x, goal.y - start.y};
    const float length = way.x * way.x + way.y * way.y;
    // A goal on the start itself would mean dividing by zero, so it counts as no progress.
    if (length <= 0.f) return 0.f;
    const float done = (point.x - start.x) * way.x + (point.y - start.y) * way.y;
    return std::clamp(done / length, 0.f, 1.f);
}

bool HUDCourseProgress::InTheWay(const Rect& line, const Rect& seen, float margin) {
    // The margin widens the line's band on its upper side only, and edges that just touch do not
    // count. For a line from y 20 to 60 and a margin of 20, something whose lower edge is at 70 is
    // in the way; at 80 it is not.
    return seen.x < line.xMax() && seen.xMax() > line.x && seen.y < line.yMax() + margin && seen.yMax() > line.y;
}

void HUDCourseProgress::OnCreate() {
    Messenger::AddListener<MessengerEvents::DEFINITIONS_LOADED>({this, &HUDCourseProgress::OnDefinitionsLoaded});
    Messenger::AddListener<MessengerEvents::BONUS_LEVEL_START>({this, &HUDCourseProgress::OnBonusLevelStart});
    Messenger::AddListener<MessengerEvents::BONUS_LEVEL_END>({this, &HUDCourseProgress::OnBonusLevelEnd});
    // Until the challenge is read there is no course to show.
    if (const Ptr<SceneObject> group = m_group) {
        group->SetActive(false);
        if (const Ptr<RectTransform> rect = RectTransform::Of(*group)) {
            m_loweredAnchorMin = rect->anchorMin();
            m_loweredAnchorMax = rect->anchorMax();
            m_loweredPivot = rect->pivot();
            m_loweredPosition = rect->anchoredPosition();
        }
    }
}

void HUDCourseProgress::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::DEFINITIONS_LOADED>({this, &HUDCourseProgress::OnDefinitionsLoaded});
    Messenger::RemoveListener<MessengerEvents::BONUS_LEVEL_START>({this, &HUDCourseProgress::OnBonusLevelStart});
    Messenger::RemoveListener<MessengerEvents::BONUS_LEVEL_END>({this, &HUDCourseProgress::OnBonusLevelEnd});
}

void HUDCourseProgress::OnDefinitionsLoaded() {
    const Ptr<BonusController> controller = BonusController::Find();
    // Borrowed from the controller, not owned. Null when there is no controller, which rules out a
    // course below.
    m_config = controller ? &controller->GetConfig() : nullptr;
    const Ptr<BonusAvoidDamageGoal> goal = Scenes::FindComponent<BonusAvoidDamageGoal>();
    m_goal = goal ? &goal->transform() : nullptr;
    m_ghostTrigger = nullptr;
    // If several triggers spawn a race ghost, the last one found is kept.
    for (GhostTrigger* trigger : Scenes::FindComponents<GhostTrigger>())
        if (trigger->isGhostRaceSpawner()) m_ghostTrigger = trigger;
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) m_start = player->transform().position();
    m_dragon = m_ghost = 0.f;
    m_won = false;
    Raise(false);
    const bool course = m_config && m_goal && m_config->GetChallengeType() != BonusConfig::ChallengeType::KillGoblins;
    if (const Ptr<SceneObject> group = m_group) group->SetActive(course);
    // Testing `course` first keeps a null m_config from being read.
    if (const Ptr<RectTransform> ghost = m_ghostMarker)
        ghost->object().SetActive(course && m_config->GetChallengeType() == BonusConfig::ChallengeType::Race);
    Show();
}

void HUDCourseProgress::OnBonusLevelStart() {
    // The course is measured from where the dragon stands at the start signal.
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) m_start = player->transform().position();
}

void HUDCourseProgress::OnBonusLevelEnd(bool victory, const std::string&) {
    // Stays set until the definitions are loaded again. It pins the dragon's marker to the goal
    // and keeps the line down.
    if (victory && m_config && m_config->GetChallengeType() != BonusConfig::ChallengeType::KillGoblins) m_won = true;
}

void HUDCourseProgress::OnFrame() {
    const Ptr<SceneObject> group = m_group;
    if (!group || !group->activeInHierarchy() || !m_goal) return;
    const Vec3 goal = m_goal->position();
    // The dragon that reached the goal leaves the level; it stays at the flag.
    if (m_won) {
        m_dragon = 1.f;
    } else if (const Ptr<DragonPlayer> player = InstanceManager::player();
               player && player->object().activeInHierarchy()) {
        // While the player is missing or inactive this is skipped, and the last share stands.
        m_dragon = Along(player->transform().position(), m_start, goal);
    }
    // A ghost that has reached its last waypoint and gone back to its pool stays where it ended.
    const Ptr<GhostTrigger> trigger = m_ghostTrigger;
    if (const Ptr<GhostController> ghost = trigger ? trigger->ghost() : nullptr;
        ghost && ghost->object().activeInHierarchy()) {
        m_ghost = Along(ghost->transform().position(), m_start, goal);
    }
    Show();
    KeepClear();
}

void HUDCourseProgress::Raise(bool raised) {
    m_raised = raised;
    m_clearFor = 0.f;
    const Ptr<SceneObject> group = m_group;
    const Ptr<RectTransform> rect = group ? RectTransform::Of(*group) : nullptr;
    if (!rect) return;
    if (!raised) {
        rect->SetAnchors(m_loweredAnchorMin, m_loweredAnchorMax);
        rect->setPivot(m_loweredPivot);
        rect->setAnchoredPosition(m_loweredPosition);
        return;
    }
    // With both anchors at the middle of the top edge, m_raisedAt is an offset from that point,
    // and the pivot makes it apply to the line's own top middle.
    rect->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rect->setPivot({0.5f, 1.f});
    rect->setAnchoredPosition(m_raisedAt);
}

void HUDCourseProgress::KeepClear() {
    if (m_raisedAt == Vec2::zero || m_won) {
        if (m_raised) Raise(false);
        return;
    }
    const Ptr<SceneObject> group = m_group;
    const Ptr<RectTransform> rect = group ? RectTransform::Of(*group) : nullptr;
    const Ptr<Canvas> canvas = group ? Canvas::Of(*group) : nullptr;
    const Ptr<Camera> camera = Camera::Main();
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!rect || !camera || !player || !player->object().activeInHierarchy()) return;
    // Where the line stands along the bottom, on the screen.
    if (!m_raised) {
        const Camera* canvasCamera = canvas ? canvas->eventCamera().get() : nullptr;
        // Empty until the first corner begins the box; starting from a zero rectangle would
        // stretch it to the screen's origin.
        std::optional<Rect> line;
        for (const Vec3& corner : rect->WorldCorners()) {
            const Vec2 point = RectTransform::WorldToScreen(corner, canvasCamera);
            line = line ? Rect::Union(*line, Rect(point, {})) : Rect(point, {});
        }
        if (line) m_lowered = *line;
    }
    // The dragon on the screen, around its skeleton: from the tips of its wings and tail to its snout.
    std::optional<Rect> seen;
    player->object().Walk(false, [&](SceneObject& part) {
        const Vec3 point = camera->WorldToScreenPoint(part.transform().position());
        // A part behind the camera has no true place on the screen and would spoil the box.
        if (point.z > 0.f) seen = seen ? Rect::Union(*seen, Rect(point.xy(), {})) : Rect(point.xy(), {});
        return false;
    });
    if (!seen) return;
    // It comes up as the dragon comes near, and goes back down once the dragon has kept well clear for a moment.
    const float margin = 0.5f * m_lowered.height;
    if (InTheWay(m_lowered, *seen, margin)) {
        if (!m_raised) Raise(true);
        m_clearFor = 0.f;
    } else if (m_raised && !InTheWay(m_lowered, *seen, 2.f * margin)) {
        // Unscaled time, so that slowed game time does not lengthen the wait of one second.
        m_clearFor += Time::UnscaledDelta();
        if (m_clearFor >= 1.f) Raise(false);
    } else {
        m_clearFor = 0.f;
    }
}

void HUDCourseProgress::Show() {
    if (const Ptr<Slider> bar = m_bar) bar->setValue(m_dragon);
    const auto place = [](const Ptr<RectTransform>& marker, float at) {
        if (marker) marker->SetAnchors({at, 0.5f}, {at, 0.5f});
    };
    place(m_dragonMarker, m_dragon);
    place(m_ghostMarker, m_ghost);
}

}  // namespace game
