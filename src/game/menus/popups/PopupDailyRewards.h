#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace game {

class DailyRewardView;
class DailyRewardsSequence;
class ParticlesTrailFX;
class ProfileCurrencyCounter;
class ShowHideAnimator;

/// The week of daily rewards: the next day's reward is collected, or doubled by an ad (for free without ads), once a
/// day. Coins and gems fly into a counter; a dragon, pet or egg goes to the waiting rewards once the popup has closed.
class PopupDailyRewards : public Component, public IBroadcastListener {
    CLASS(PopupDailyRewards, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupDailyRewards";

    const std::vector<Ref<DailyRewardView>>& rewardSlots() const { return m_rewardSlots; }
    Ptr<SceneObject> collectButton() const { return m_collectButton; }
    Ptr<SceneObject> doubleAdButton() const { return m_doubleAdButton; }
    Ptr<SceneObject> dismissButton() const { return m_dismissButton; }
    Ptr<SceneObject> doubleButton() const { return m_doubleButton; }

    virtual void InitWithCurrentData(bool dismissButtonAllowed);
    void CollectNextReward(float multiplier);

    void OnCollectButton();
    void OnAdButton();
    virtual void OnDoubleButton();
    void OnDismissButton();
    void OnBackButton();
    virtual void OnAdRewardCallback(bool success);
    void OnOpenPreAnimation();
    void OnClosePostAnimation();

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    /// Shows the week's frames and buttons as they would stand on that day, without a sequence.
    void DEBUG_Init(int rewardIdx, bool canCollect, bool canDouble);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// The sequence shown; the profile's.
    virtual DailyRewardsSequence* Sequence() const;
    /// Each day's frame as the sequence stands.
    void ShowWeek(DailyRewardsSequence& sequence);
    /// `last` is the seventh day.
    void ShowButtons(bool canCollect, bool canDouble, bool last, bool dismissButtonAllowed);
    /// Whether the seventh day may be doubled by an ad.
    virtual bool AdOnLastDay() const { return true; }
    void ClosePopup();

    std::vector<Ref<DailyRewardView>> m_rewardSlots;
    Ref<SceneObject> m_collectButton;
    Ref<SceneObject> m_doubleAdButton;
    Ref<SceneObject> m_dismissButton;
    Ref<SceneObject> m_doubleButton;
    Ref<ShowHideAnimator> m_currencyCounterAnim;
    Ref<ProfileCurrencyCounter> m_currencyCounter;
    Ref<Transform> m_currencyFXAnchor;

    bool m_rewardsFlowPending = false;
    bool m_rewardCollected = false;
    Ref<ParticlesTrailFX> m_currencyFX;
};

}  // namespace game
