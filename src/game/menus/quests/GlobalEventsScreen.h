#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/events/Broadcaster.h"
#include "game/live/data/ComunicationErrorCodes.h"
#include "game/live/data/LiveRewards.h"
#include "game/live/events/GVLiveEventData.h"
#include "game/menus/rewards/IRewardScreen.h"
#include "game/menus/rewards/MetagameRewardView.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class BaseIcon;
class BaseQuestManager;
class GVLiveQuestDefinition;
class Localizer;
enum class GlobalEventRequestType;

/// A reward of a quest, at the score that earns it, ticked once that is reached.
class GlobalEventsRewardInfo : public MetagameRewardView {
    CLASS(GlobalEventsRewardInfo, MetagameRewardView)

public:
    /// None hides the view.
    void InitFromReward(const GVLiveData::Reward* questReward);
    void ShowAchieved(bool achieved, bool animate);
    void Refresh() override;
    const std::optional<GVLiveData::Reward>& questReward() const { return m_questReward; }
    bool achieved() const { return m_achieved; }

private:
    Ref<Text> m_targetText;
    Ref<Image> m_tick;
    std::optional<GVLiveData::Reward> m_questReward;
    bool m_achieved = false;
};

/// The shared score of a quest against its goal, with its rewards along the way.
class GlobalEventsProgressBar : public Component {
    CLASS(GlobalEventsProgressBar, Component)

public:
    /// False, with nothing shown, for a quest that names no rewards.
    bool RefreshRewards(const GVLiveQuestDefinition& definition, int64_t currentValue);
    void RefreshProgress(int64_t value, float animDuration, bool checkAchieved);
    void RefreshAchieved(bool animate);
    Ptr<Slider> progressBar() const { return m_progressBar; }
    const std::vector<Ref<GlobalEventsRewardInfo>>& rewardInfos() const { return m_rewardInfos; }

private:
    Ref<Slider> m_progressBar;
    float m_minBarThreshold = 0.05f;
    std::vector<Ref<GlobalEventsRewardInfo>> m_rewardInfos;
    Ref<Text> m_currentValueText_DEBUG;
    Tween m_tween;
};

/// One of the quest screen's panels.
class GlobalEventsPanel : public Component, public IBroadcastListener {
    CLASS(GlobalEventsPanel, Component)

public:
    virtual void Refresh() {}
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    int panelId = 0;
    Ptr<ShowHideAnimator> anim() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The running quest: its goal, the time left and the shared score on its bar.
class GlobalEventsPanelActive : public GlobalEventsPanel {
    CLASS(GlobalEventsPanelActive, GlobalEventsPanel)

public:
    void Refresh() override;
    void UpdatePeriodic();
    void MoveScoreTo(int64_t to, float duration);
    void MoveScoreTo(int64_t from, int64_t to, float duration);
    /// Shares a picture of the quest; with the contribution, of what the last run added to it.
    void OnShareButton(bool showContribution);
    Ptr<GlobalEventsProgressBar> progressBar() const { return m_progressBar; }
    Ptr<BaseIcon> objectiveIcon() const { return m_objectiveIcon; }
    bool rising() const { return m_rising; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnScoreUpdated();
    Routine Rise(int64_t from, int64_t to, float duration);

    bool m_updateEventState = false;
    Ref<Text> m_objectiveText;
    Ref<BaseIcon> m_objectiveIcon;
    Ref<Text> m_timerText;
    Ref<GlobalEventsProgressBar> m_progressBar;
    Ref<SceneObject> m_receiveContributionFX;
    GVLiveEventData::State m_formerState = GVLiveEventData::State::NONE;
    float m_untilUpdate = 0.f;
    bool m_rising = false;
    RoutineHandle m_rise;
    /// Where the last move of the bar took it: the score that the panel's redraws show from then on, in place of the
    /// quest's own.
    std::optional<int64_t> m_movedTo;
};

/// The quest to come, and the time until it starts.
class GlobalEventsPanelTeaser : public GlobalEventsPanel {
    CLASS(GlobalEventsPanelTeaser, GlobalEventsPanel)

public:
    void Refresh() override { UpdatePeriodic(); }
    void UpdatePeriodic();

private:
    void OnEnable() override;
    void OnFrame() override;

    Ref<Text> m_timerText;
    Ref<Slider> m_timerProgressBar;
    float m_untilUpdate = 0.f;
};

/// The rewards of a finished quest could not be fetched.
class GlobalEventsPanelRetryRewards : public GlobalEventsPanel {
    CLASS(GlobalEventsPanelRetryRewards, GlobalEventsPanel)

public:
    void SetError(ComunicationErrorCodes code);

private:
    Ref<Localizer> m_errorText;
};

/// The panel shown when no quest is on: the game's pages on the social networks that this edition offers, to hear of
/// the next one.
class GlobalEventsNoActiveEventScreen : public Component {
    CLASS(GlobalEventsNoActiveEventScreen, Component)

public:
    /// Shows the buttons that the edition and the social platforms allow; an absent object is skipped.
    void Refresh();

private:
    void OnStart() override { Refresh(); }

    Ref<SceneObject> m_socialRoot;
    Ref<SceneObject> m_socialFbButton;
    Ref<SceneObject> m_socialWeiboButton;
    Ref<SceneObject> m_socialTwitterButton;
    Ref<SceneObject> m_socialInstagramButton;
};

/// GLOBAL_EVENTS: the player's quest, on the panel that fits its state and the connection.
class GlobalEventsScreenController : public Component {
    CLASS(GlobalEventsScreenController, Component)

public:
    enum class Panel {
        OFFLINE,
        LOG_IN,
        NO_EVENT,
        EVENT_TEASER,
        QUEST_ACTIVE,
        SOLO_QUEST_ACTIVE,
        LOADING,
        RETRY_REWARDS,
        REQUIRES_UPDATE,
        COUNT
    };
    static constexpr std::string_view TID_COLLABORATIVE_QUEST = "TID_QUEST_NAME";
    static constexpr std::string_view TID_SOLO_QUEST = "TID_SOLO_QUEST_NAME";

    void Refresh();
    void SelectPanel();
    void SetActivePanel(Panel panel, bool animate);
    void OnShowPreAnimation();
    void OnRetryRewardsButton();
    void OnOfflineRetryButton();
    void OnUpdateButton();
    void GoToRewardsScreen();
    Panel activePanel() const { return m_activePanel; }
    /// Whether the menu is on this screen.
    bool shown() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRewards(int eventId, ComunicationErrorCodes code);
    void OnNewDefinition(int eventId, ComunicationErrorCodes code);
    void OnEventDataUpdated(GlobalEventRequestType requestType);
    Routine StartRewardsNextFrame();

    Ref<SceneObject> m_collaborativeQuestTitle;
    Ref<SceneObject> m_soloQuestTitle;
    std::vector<Ref<GlobalEventsPanel>> m_panels;
    Panel m_activePanel = Panel::LOADING;
};

/// EVENT_REWARD: a finished quest's rewards, granted at once, then opened one by one as the bar climbs to each.
class EventRewardScreen : public IRewardScreen {
    CLASS(EventRewardScreen, IRewardScreen)

public:
    enum class Step { INIT, INTRO, DIDNT_CONTRIBUTE, GLOBAL_REWARD, NO_GLOBAL_REWARD, FINISH };

    MenuScreen screenID() const override { return MenuScreen::EVENT_REWARD; }
    int numSteps() const override { return static_cast<int>(Step::FINISH); }
    Ptr<ShowHideAnimator> GetStepScreen(int step) const override;
    int questRewardIdx() const { return m_questRewardIdx; }

protected:
    void OnStartFlow() override;
    int SelectNextStep() override;
    void OnLaunchNewStep(int prevStep, int newStep) override;
    void OnSceneAnimFinished() override;

private:
    void OnDestroy() override;
    void OnRewardPushed(const std::shared_ptr<Metagame::Reward>& reward);
    void OnRewardPopped(const std::shared_ptr<Metagame::Reward>& reward);
    void ListenToStack(bool listen);
    void ShowCount();
    Routine IdleAfter(float seconds, bool prompt);

    Ref<ShowHideAnimator> m_introScreen;
    Ref<ShowHideAnimator> m_didntContribute;
    Ref<ShowHideAnimator> m_globalRewardScreen;
    Ref<ShowHideAnimator> m_noGlobalRewardScreen;
    Ref<GlobalEventsPanelActive> m_questPanel;
    Ref<BaseIcon> m_eventIcon;
    Ref<Text> m_objectiveText;
    /// Under the goal: whether it was reached, and how many of the quest's rewards the player won.
    Ref<Text> m_outcomeText;
    /// On the bar's parchment: which of the rewards won the one opened is, so that the bar climbing from nothing to
    /// the first reads as the first of several and not as progress lost.
    Ref<Text> m_countText;
    /// Takes a tap anywhere to go on, except while an egg waits for its own.
    Ref<SceneObject> m_continueArea;
    int m_questRewardIdx = -1;
    std::vector<int> m_pushedRewardsAmount;
    /// Per quest reward, whether the stack took it, and so whether it is opened here.
    std::vector<bool> m_rewardTaken;
    bool m_hadRewards = false;
    size_t m_rewardsWon = 0;
};

}  // namespace game
