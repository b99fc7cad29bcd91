/*
 * Ties a tracker to a target and answers how far along the goal is. Init hands over the tracker
 * and must come before the value, progress or text is asked for. Completion is not stored but
 * worked out from the current value, so a lower value can undo it. For a goal limited to one run,
 * RunObjective sets the tracker back to 0 around the run.
 */
#include "game/meta/rewards/trackers/TrackingObjectiveBase.h"

#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"

namespace game {

void TrackingObjectiveBase::Init(std::unique_ptr<TrackerBase> tracker, int64_t targetValue, Definition typeDef,
                                 std::string tidDesc, std::string tidTarget) {
    m_tracker = std::move(tracker);
    // The parameter hides the method of the same name and is already moved from, hence the
    // explicit this.
    this->tracker()->OnValueChanged.Add({this, &TrackingObjectiveBase::OnValueChanged});
    m_targetValue = m_tracker->RoundTargetValue(targetValue);
    m_typeDef = std::move(typeDef);
    m_tidDesc = std::move(tidDesc);
    m_tidTarget = std::move(tidTarget);
}

void TrackingObjectiveBase::Clear() {
    OnObjectiveComplete.Clear();
    m_tracker.reset();
}

float TrackingObjectiveBase::progress() const {
    // A target of 0 or less counts as reached, which also avoids dividing by zero.
    if (m_targetValue < 1) return 1.f;
    return static_cast<float>(static_cast<double>(currentValue()) / static_cast<double>(m_targetValue));
}

std::string TrackingObjectiveBase::GetDescription() const {
    TrackerBase::Params names;
    if (!m_tidTarget.empty()) names.push_back(LocalizationManager::SharedInstance()->Localize(m_tidTarget));
    return tracker()->FormatDescription(m_tidDesc, m_targetValue, std::move(names));
}

std::string TrackingObjectiveBase::GetProgressString(bool showTarget) const {
    return tracker()->GetProgressString(currentValue(), m_targetValue, showTarget);
}

RunObjective::RunObjective(bool singleRun) : m_singleRun(singleRun) {
    if (!singleRun) return;
    Messenger::AddListener<MessengerEvents::GAME_STARTED>({this, &RunObjective::OnGameStarted});
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
}

void RunObjective::OnGameStarted() {
    if (tracker()) tracker()->InitValue(0);
}

void RunObjective::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    // A completed goal keeps its value until the next start. The tracker is checked first because
    // isCompleted needs one, and there is none before Init or after Clear.
    if (tracker() && !isCompleted()) tracker()->InitValue(0);
}

}  // namespace game
