#include "game/china/features/tutorial/CNTaskList.h"

#include <algorithm>
#include <typeinfo>

#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "game/meta/rewards/missions/Mission.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/rewards/trackers/TrackerBase.h"

namespace game {

DESCRIBE(CNTask, m_missionDifficulty, descText, complete)
DESCRIBE(CNTaskList, contentRect, taskList)

namespace {

/// Beside the text, the room of the tick and the margins.
constexpr float LINE_EXTRA_WIDTH = 100.f;

}  // namespace

// CNTask

bool CNTask::IsActive() const {
    return m_mission && m_mission->state() == MissionState::ACTIVE;
}

float CNTask::GetTaskDescWidth() const {
    return (descText ? descText->preferredWidth() : 0.f) + LINE_EXTRA_WIDTH;
}

std::string CNTask::LineFor(std::string_view description, std::string_view progress, bool completed) {
    if (completed) return fmt::format("<color=#00ff00>{} {}</color>", description, progress);
    return fmt::format("{} <color=#ffce39>{}</color>", description, progress);
}

void CNTask::OnEnable() {
    m_mission = MissionManager::GetMission(m_missionDifficulty);
    ReadDescription();
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    object().SetActive(IsActive());
}

void CNTask::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void CNTask::ReadDescription() {
    const Ptr<MissionObjective> objective = m_mission ? m_mission->objective() : nullptr;
    taskDesc = objective ? objective->GetDescription() : std::string();
    m_written.reset();
}

void CNTask::OnFrame() {
    const Ptr<MissionObjective> objective = m_mission ? m_mission->objective() : nullptr;
    if (!objective) return;
    const bool completed = objective->isCompleted();
    // The line is written again only when what it says would change: its tracker or the counts it shows. The words
    // and the language are read again by ReadDescription, which has it written anew.
    const TrackerBase* tracker = objective->tracker().get();
    const Written now{tracker, tracker ? &typeid(static_cast<const TrackerBase&>(*tracker)) : nullptr,
                      objective->currentValue(), objective->targetValue()};
    if (descText && m_written != now) {
        descText->setText(LineFor(taskDesc, objective->GetProgressString(true), completed));
        m_written = now;
    }
    if (complete) complete->SetActive(completed);
}

// CNTaskList

void CNTaskList::OnCreate() {
    rectTrans = RectTransform::Of(object()).get();
    if (rectTrans) m_size = rectTrans->size();
}

void CNTaskList::OnFrame() {
    _activeTaskMaxWidthList.clear();
    for (const Ref<CNTask>& task : taskList)
        if (task && task->IsActive()) _activeTaskMaxWidthList.push_back(task->GetTaskDescWidth());
    std::ranges::sort(_activeTaskMaxWidthList);
    if (!_activeTaskMaxWidthList.empty()) m_size.x = _activeTaskMaxWidthList.back();
    // Shown only while a line counts; the list itself keeps watching.
    if (contentRect) contentRect->SetActive(!_activeTaskMaxWidthList.empty());
    if (const std::optional<float> height = ContentHeight()) m_size.y = *height;
    if (rectTrans) rectTrans->SetSize(m_size);
}

std::optional<float> CNTaskList::ContentHeight() const {
    // The lines stand in a column inside the list's margins: the list is as tall as the lines shown and those margins,
    // so that one or two missions do not sit in a box made for three.
    const auto line = std::ranges::find_if(taskList, [](const Ref<CNTask>& task) { return task != nullptr; });
    const Ptr<Transform> column = line != taskList.end() ? (*line)->transform().parent() : nullptr;
    const Ptr<VerticalLayout> layout = column ? column->object().GetComponent<VerticalLayout>() : nullptr;
    const Ptr<RectTransform> columnRect = column ? RectTransform::Of(column.get()) : nullptr;
    if (!rectTrans || !layout || !columnRect) return std::nullopt;
    const float margins = rectTrans->size().y - columnRect->size().y;
    return margins + layout->Measure(Axis::Vertical).preferred;
}

}  // namespace game
