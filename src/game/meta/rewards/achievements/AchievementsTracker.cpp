/*
 * Builds an objective with its own tracker from the achievement definitions and reports the counts
 * to the platform's game services. Initialize has to run before Load, since saved counts are
 * matched by sku to objectives that already exist. Reports are decided in
 * AchievementObjective::OnValueChanged, and one that is held back while the player is signed out
 * gets another chance at the next refresh.
 */
#include "game/meta/rewards/achievements/AchievementsTracker.h"

#include "engine/base/Strings.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/platform/services/GameCenterManager.h"

namespace game {

namespace {

bool IsAuthenticated() {
    return GameCenterManager::SharedInstance()->CheckIfAuthenticated();
}

}  // namespace

// The step size is held at 1 or more because OnValueChanged divides by it. A row without an amount
// is complete at a count of 1.
AchievementObjective::AchievementObjective(const Definition& def, std::unique_ptr<TrackerBase> tracker)
    : RunObjective(def->GetAsBool("singleRun")),
      m_achievementSku(def->sku()),
      m_reportProgress(def->GetAsBool("resportProgress")),
      m_stepSize(std::max(def->GetAsInt("stepSize", 1), 1)) {
    Init(std::move(tracker), def->GetAsLong("amount", 1));
    setEnabled(true);
}

void AchievementObjective::RefreshCurrentValue() {
    const int64_t before = currentValue();
    tracker()->RefreshCurrentValue();
    // A recount that changes nothing still has to run the report, or a count reached while signed
    // out would never be sent.
    if (currentValue() == before) OnValueChanged();
}

void AchievementObjective::OnValueChanged() {
    const bool completed = isCompleted();
    // Holds a finished count at the target, so an overshoot is neither reported nor saved.
    if (completed) tracker()->InitValue(targetValue());
    // Leaving here while signed out keeps m_reported false and m_lastStep as it was, so a later
    // refresh tries again.
    if ((!completed && !m_reportProgress) || !IsAuthenticated()) return;

    // The services are told whole steps, not the raw count: with a step size of 10, a count of 25
    // is sent as 2, and nothing more is sent until 30 unless the objective completes. As
    // m_lastStep starts at -1, the first report goes out even for step 0.
    const int64_t step = currentValue() / m_stepSize;
    if (std::exchange(m_lastStep, step) != step || completed)
        GameCenterManager::SharedInstance()->ReportAchievementTotal(m_achievementSku, static_cast<int>(step));
    if (!completed) return;

    m_reported = true;
    setEnabled(false);
    OnObjectiveComplete.Invoke();
}

void AchievementsTracker::Initialize() {
    // Clears the old listener and objectives first, so a second call doesn't double them.
    Dispose();
    for (const Definition& def :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::ACHIEVEMENTS)) {
        if (auto tracker = TrackerBase::CreateTracker(def->Get("type"), Strings::Words(def->Get("params"), ";"))) {
            m_objectives.push_back(std::make_unique<AchievementObjective>(def, std::move(tracker)));
        } else {
            Log::Error("No tracker counts the type of the achievement {}", def->sku());
        }
    }
    Messenger::AddListener<MessengerEvents::GOOGLE_PLAY_STATE_UPDATE>(
        {this, &AchievementsTracker::UpdateIfAuthenticated});
}

void AchievementsTracker::Dispose() {
    Messenger::RemoveListener<MessengerEvents::GOOGLE_PLAY_STATE_UPDATE>(
        {this, &AchievementsTracker::UpdateIfAuthenticated});
    m_objectives.clear();
}

Ptr<AchievementObjective> AchievementsTracker::GetObjective(std::string_view sku) const {
    const auto found = std::ranges::find(m_objectives, sku, &AchievementObjective::achievementSku);
    return found == m_objectives.end() ? nullptr : found->get();
}

void AchievementsTracker::UpdateAchievementsProgress() {
    for (const auto& objective : m_objectives) {
        // A finished achievement is left alone once reported, unless it is one that reports its
        // progress.
        if (!objective->reported() || objective->reportProgress()) objective->RefreshCurrentValue();
    }
}

void AchievementsTracker::UpdateIfAuthenticated() {
    if (IsAuthenticated()) UpdateAchievementsProgress();
}

void AchievementsTracker::Load(const Json& data) {
    for (const Json& entry : data.items()) {
        const Ptr<AchievementObjective> objective = GetObjective(entry["sku"].AsString());
        const int64_t value = entry["currentValue"].AsLong();
        // InitValue, so that a sum of coins or score goes on from the saved count.
        if (objective && value > objective->currentValue())
            objective->tracker()->InitValue(std::min(value, objective->targetValue()));
    }
    UpdateIfAuthenticated();
}

Json AchievementsTracker::Save() const {
    Json data = Json::Array();
    for (const auto& objective : m_objectives) {
        data.Add(Json::Object(
            {{"sku", objective->achievementSku()}, {"currentValue", std::to_string(objective->currentValue())}}));
    }
    return data;
}

}  // namespace game
