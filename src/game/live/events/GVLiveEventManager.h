#pragma once

#include "game/live/GVLiveDataController.h"
#include "game/live/data/ComunicationErrorCodes.h"
#include "game/live/data/LiveRewards.h"
#include "game/live/events/GVLiveEventData.h"

namespace game {

class TrackerBase;

/// The life that tournaments, quests and passive events share: the definition and its modifiers, the rewards, and
/// finishing or refunding the event on the server.
class GVLiveEventManager : public GVLiveDataController {
public:
    using State = GVLiveEventData::State;

    virtual GVLiveEventData& data() = 0;
    const GVLiveEventData& data() const { return const_cast<GVLiveEventManager*>(this)->data(); }

    virtual bool EventExists() const { return HasValidDefinition(); }
    bool HasValidDefinition() const { return data().HasValidDefinition(); }
    virtual bool IsRunning() const { return IsIn(State::NOT_JOINED) || IsIn(State::JOINED); }
    virtual bool IsTeasing() const { return IsIn(State::TEASING); }
    bool IsRewardPending() const { return IsIn(State::REWARD_AVAILABLE); }
    bool RequiresUpdate() const { return IsIn(State::REQUIRES_UPDATE); }
    /// Nothing ticks an event: whoever shows it calls this.
    virtual void UpdateStateFromTimers() { data().UpdateStateFromTimers(); }

    /// Says whether it asked the server. Ends in LIVE_EVENT_NEW_DEFINITION.
    bool RequestDefinition(bool force = false);
    bool ShouldRequestDefinition() const { return m_shouldRequestDefinition; }
    bool isWaitingForNewDefinition() const { return m_waitingForNewDefinition && !isLocal(); }

    /// Ends in LIVE_EVENT_REWARDS_RECEIVED, after which `GetMyRewards` has them.
    virtual void RequestRewards() {}
    virtual std::vector<GVLiveData::Reward> GetMyRewards() { return {}; }
    int rewardLevel() const { return m_rewardLevel; }

    /// Ends in LIVE_EVENT_FINISHED.
    virtual void FinishEvent();
    /// For when the server says that the event is over or not valid.
    void ForceFinishByError();
    void ClearEvent();

    /// Late modifiers are not searched.
    template <class T>
    bool HasModOfType() const {
        return HasModOfType(typeid(T));
    }

    void Activate() override;
    void Deactivate() override;
    void ActivateLaterMods() override;
    void DeactivateLaterMods() override;
    void ApplyDragonMods() override;
    void CleanData() override;
    bool ShouldSaveData() const override;
    Json SaveData() const override { return data().ToJson(); }
    void LoadDataFromCache() override;
    void LoadData(const Json& state) override;

protected:
    GVLiveEventManager(std::string type, int numericType)
        : GVLiveDataController(std::move(type)), m_numericType(numericType) {}

    bool IsIn(State state) const { return data().m_eventId >= 1 && data().m_state == state; }
    /// None for a goal that the game cannot count.
    static std::shared_ptr<TrackerBase> CreateTracker(const GVLiveEventDefinition::GoalCommon& goal);
    /// Whether a request for the rewards may go out; if so, it counts as under way.
    bool BeginRewardsRequest();
    /// Brings the applied modifiers in line with the event as it is now.
    void RefreshMods();

    virtual void OnEventIdChanged() { m_shouldRequestDefinition = true; }
    /// The definition is a new one.
    virtual void OnDefinitionParsed() {}
    virtual void RequestEventDefinitionResponse(const Json& reply, ComunicationErrorCodes code);
    void RequestRewardsResponse(const Json& reply, ComunicationErrorCodes code);
    virtual void FinishEventResponse(const Json& reply, ComunicationErrorCodes code);

    const int m_numericType;
    /// How many reward steps the player has earned; -1 until that is known.
    int m_rewardLevel = -1;

private:
    bool HasModOfType(const std::type_info& type) const;
    bool ModsApply() const { return m_active && EventExists() && data().m_state <= State::REWARD_COLLECTED; }
    void ParseData(const Json& state);
    void SendPendingFinish() override;
    void GetRefund();
    void GetRefundResponse(const Json& reply, ComunicationErrorCodes code);

    // Kept apart from the definition, which a reply may replace at any time.
    GVLiveEventDefinition::Modifiers m_appliedMods;
    GVLiveEventDefinition::Modifiers m_appliedLaterMods;
    bool m_shouldRequestDefinition = false;
    bool m_waitingForNewDefinition = true;
    bool m_requestingRewards = false;
};

}  // namespace game
