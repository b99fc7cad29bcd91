#include "game/hud/root/HUDCourseProgress.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/bonus/BonusController.h"
#include "game/bosses/bonus/Ghost.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/dragon/DragonPlayer.h"

namespace game {

DESCRIBE(HUDCourseProgress, m_group, m_bar, m_dragonMarker, m_ghostMarker)

float HUDCourseProgress::Along(Vec3 point, Vec3 start, Vec3 goal) {
    const Vec2 way{goal.x - start.x, goal.y - start.y};
    const float length = way.x * way.x + way.y * way.y;
    if (length <= 0.f) return 0.f;
    const float done = (point.x - start.x) * way.x + (point.y - start.y) * way.y;
    return std::clamp(done / length, 0.f, 1.f);
}

void HUDCourseProgress::OnCreate() {
    Messenger::AddListener<MessengerEvents::DEFINITIONS_LOADED>({this, &HUDCourseProgress::OnDefinitionsLoaded});
    Messenger::AddListener<MessengerEvents::BONUS_LEVEL_START>({this, &HUDCourseProgress::OnBonusLevelStart});
    Messenger::AddListener<MessengerEvents::BONUS_LEVEL_END>({this, &HUDCourseProgress::OnBonusLevelEnd});
    // Until the challenge is read there is no course to show.
    if (const Ptr<SceneObject> group = m_group) group->SetActive(false);
}

void HUDCourseProgress::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::DEFINITIONS_LOADED>({this, &HUDCourseProgress::OnDefinitionsLoaded});
    Messenger::RemoveListener<MessengerEvents::BONUS_LEVEL_START>({this, &HUDCourseProgress::OnBonusLevelStart});
    Messenger::RemoveListener<MessengerEvents::BONUS_LEVEL_END>({this, &HUDCourseProgress::OnBonusLevelEnd});
}

void HUDCourseProgress::OnDefinitionsLoaded() {
    const Ptr<BonusController> controller = BonusController::Find();
    m_config = controller ? &controller->GetConfig() : nullptr;
    const Ptr<BonusAvoidDamageGoal> goal = Scenes::FindComponent<BonusAvoidDamageGoal>();
    m_goal = goal ? &goal->transform() : nullptr;
    m_ghostTrigger = nullptr;
    for (GhostTrigger* trigger : Scenes::FindComponents<GhostTrigger>())
        if (trigger->isGhostRaceSpawner()) m_ghostTrigger = trigger;
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) m_start = player->transform().position();
    m_dragon = m_ghost = 0.f;
    m_won = false;
    const bool course = m_config && m_goal && m_config->GetChallengeType() != BonusConfig::ChallengeType::KillGoblins;
    if (const Ptr<SceneObject> group = m_group) group->SetActive(course);
    if (const Ptr<RectTransform> ghost = m_ghostMarker)
        ghost->object().SetActive(course && m_config->GetChallengeType() == BonusConfig::ChallengeType::Race);
    Show();
}

void HUDCourseProgress::OnBonusLevelStart() {
    // The course is measured from where the dragon stands at the start signal.
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) m_start = player->transform().position();
}

void HUDCourseProgress::OnBonusLevelEnd(bool victory, const std::string&) {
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
        m_dragon = Along(player->transform().position(), m_start, goal);
    }
    // A ghost that has reached its last waypoint and gone back to its pool stays where it ended.
    const Ptr<GhostTrigger> trigger = m_ghostTrigger;
    if (const Ptr<GhostController> ghost = trigger ? trigger->ghost() : nullptr;
        ghost && ghost->object().activeInHierarchy()) {
        m_ghost = Along(ghost->transform().position(), m_start, goal);
    }
    Show();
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
