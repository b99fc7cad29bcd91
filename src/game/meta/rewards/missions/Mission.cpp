/*
 * Keeps one mission's progress, state and cooldown. InitWithParams builds an objective around a
 * tracker; when the tracker's value reaches the target, the objective stops itself and the mission
 * broadcasts its completion. The state decides whether the tracker may count, and the cooldown is
 * a start in server time, compared with a duration that is looked up afresh. A mission must be
 * owned by a shared_ptr before it changes state or completes, since both use shared_from_this().
 */
#include "game/meta/rewards/missions/Mission.h"

#include "engine/base/Strings.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/GameSettings.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/GoalEvents.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/PersistenceUtils.h"

namespace game {

using PersistenceUtils::SafeParse;
using PersistenceUtils::SafeToString;

MissionObjective::MissionObjective(std::unique_ptr<TrackerBase> tracker, const Definition& missionDef,
                                   const Definition& typeDef, int64_t targetValue, bool singleRun)
    : RunObjective(singleRun) {
    m_zone = missionDef->Get("zone");
    if (const std::string dragon = missionDef->Get("dragon"); !dragon.empty())
        m_recommendedDragon = DragonManager::GetDragonData(dragon);

    // The mode is set before the move, because `tracker` is null after it.
    tracker->setMode(TrackerMode::MISSION);
    Init(std::move(tracker), targetValue, typeDef, typeDef->Get(singleRun ? "tidDescSingleRun" : "tidDescMultiRun"),
         missionDef->Get("tidObjective"));
}

// A last step can overshoot: with a target of 100, a jump from 95 to 110 is put back to 100.
// Counting stops before the listeners run, so they find a finished objective.
void MissionObjective::OnValueChanged() {
    if (!isCompleted()) return;
    tracker()->InitValue(targetValue());
    setEnabled(false);
    OnObjectiveComplete.Invoke();
}

bool Mission::InitWithParams(const Definition& missionDef, const Definition& typeDef, int64_t targetValue,
                             bool singleRun, float removePCFactor) {
    // Made before any member is written, so a failed call leaves the mission as it was.
    auto tracker = TrackerBase::CreateTracker(typeDef->sku(), Strings::Words(missionDef->Get("params"), ";"),
                                              missionDef->Get("zone"));
    if (!tracker) return false;

    m_def = missionDef;
    m_typeDef = typeDef;
    m_removePCFactor = removePCFactor;
    m_cooldownNotified = false;
    m_objective = std::make_unique<MissionObjective>(std::move(tracker), missionDef, typeDef, targetValue, singleRun);
    m_objective->OnObjectiveComplete.Add(
        {this, [this] { Messenger::Broadcast<MessengerEvents::MISSION_COMPLETED>(shared_from_this()); }});
    return true;
}

void Mission::Clear() {
    EnableTracker(false);
    objective()->OnObjectiveComplete.Clear();
}

void Mission::setReward(RewardPtr reward) {
    m_reward = std::move(reward);
    m_updated = true;
}

// Entering ACTIVE does not start the counting; that takes a call to EnableTracker(true)
// afterwards.
void Mission::ChangeState(State newState) {
    const State oldState = m_state;
    if (oldState == State::ACTIVE) EnableTracker(false);
    // The exchange lets one report through: a cooldown that a paid skip has already reported is
    // not reported again as waited out.
    if (newState == State::ACTIVATION_PENDING && !std::exchange(m_cooldownNotified, true))
        GVTrackingManager::Instance()->Notify_Missions(*this, EActionsMission::new_wait);
    if (newState == State::COOLDOWN) m_cooldownStartTimestamp = ServerClock::Now();
    m_state = newState;

    // Sent after the state is stored, so that listeners read the new one. `self` keeps the mission
    // alive if a listener empties its slot.
    const std::shared_ptr<Mission> self = shared_from_this();
    if (oldState == State::COOLDOWN) Messenger::Broadcast<MessengerEvents::MISSION_COOLDOWN_FINISHED>(self);
    if (oldState == State::LOCKED) Messenger::Broadcast<MessengerEvents::MISSION_UNLOCKED>(self);
    Messenger::Broadcast<MessengerEvents::MISSION_STATE_CHANGED>(self, oldState, newState);
}

void Mission::EnableTracker(bool enable) {
    const bool counts = enable && m_state == State::ACTIVE;
    // A sum of coins or score goes on growing while disabled. Drop that, or runs during the cooldown would count.
    if (counts) objective()->tracker()->InitValue(objective()->currentValue());
    objective()->setEnabled(counts);
}

// Not stored, so a change in the ad-removal multiplier also applies to a cooldown that is already
// running.
TimeSpan Mission::cooldownDuration() const {
    return TimeSpan::FromSeconds(MissionManager::GetCooldownPerDifficulty(m_difficulty));
}

TimeSpan Mission::cooldownElapsed() const {
    return ServerClock::Now() - m_cooldownStartTimestamp;
}

float Mission::cooldownProgress() const {
    const double duration = cooldownDuration().totalSeconds();
    // 450 s into 1800 s gives 0.25. A zero duration gives 0 instead of a division by zero.
    return duration > 0 ? Math::Clamp01(static_cast<float>(cooldownElapsed().totalSeconds() / duration)) : 0.f;
}

void Mission::SkipCooldownTimer(float seconds, bool useAd, bool useHC) {
    if (m_state != State::COOLDOWN) return;
    // Skipping moves the start back and leaves the state as it is. With 1800 s in all and 600 s
    // gone, a skip of 900 s leaves 300 s, which is not reported below; a negative value leaves
    // none.
    m_cooldownStartTimestamp -= seconds < 0.f ? cooldownRemaining() : TimeSpan::FromSeconds(seconds);
    if ((!useAd && !useHC) || cooldownRemaining() > TimeSpan::zero) return;

    using enum EActionsMission;
    GVTrackingManager::Instance()->Notify_Missions(*this, useAd && useHC ? new_mix : useAd ? new_ad : new_pay);
    m_cooldownNotified = true;
}

int Mission::removeCostPC() const {
    constexpr float EDITION_FACTOR = 3.f;
    const float cost =
        m_removePCFactor * MissionManager::GetRemoveMissionPCCoefA() + MissionManager::GetRemoveMissionPCCoefB();
    // Rounded after the multiplication: a factor of 3 with coefficients 0.5 and 1 costs 2.5, times
    // 3 is 7.5, so 8. Rounding first would give 9.
    return Math::ToInt(std::round(cost * EDITION_FACTOR));
}

int Mission::skipCostPC() const {
    return GameSettings::ComputePCForTime(cooldownRemaining());
}

bool Mission::Load(const Json& data, float removePCFactor) {
    const Definition def = MissionManager::GetDef(data["sku"].AsString());
    if (!def) return false;
    const Definition typeDef =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::MISSION_TYPES, def->Get("type"));
    if (!typeDef ||
        !InitWithParams(def, typeDef, data["targetValue"].AsLong(), SafeParse<bool>(data["singleRun"]), removePCFactor))
        return false;

    m_state = State{data["state"].AsInt()};
    m_cooldownStartTimestamp = SafeParse<DateTime>(data["cooldownStartTimestamp"]);
    // InitWithParams has made a new tracker, so the saved progress goes in after it and before the
    // completion test.
    m_objective->tracker()->InitValue(data["currentValue"].AsLong());

    if (m_state == State::ACTIVE) return !m_objective->isCompleted();
    // ACTIVATION_PENDING, or a number outside the enum, ends here as false.
    return (m_state == State::LOCKED || m_state == State::COOLDOWN) && m_objective->targetValue() > 0;
}

// The reward is not written, so the owner has to set it again after Load.
Json Mission::Save() const {
    return Json::Object({{"sku", m_def->sku()},
                         {"state", SafeToString(m_state)},
                         {"currentValue", SafeToString(objective()->currentValue())},
                         {"targetValue", SafeToString(objective()->targetValue())},
                         {"singleRun", SafeToString(objective()->singleRun())},
                         {"cooldownStartTimestamp", SafeToString(m_cooldownStartTimestamp)}});
}

}  // namespace game
