/*
 * Shows the current quest in the menu and hands out its rewards. GlobalEventsScreenController
 * turns the quest manager's state into one active panel; live event messages lead back to its
 * Refresh(), and the panels send such a message themselves when their countdown finds a new state.
 * A pending reward skips the panels: the rewards are requested, and their arrival starts
 * EventRewardScreen. That screen pushes them onto the profile's reward stack, then opens them step
 * by step until the stack is empty. The progress bar is shared by both, through
 * GlobalEventsPanelActive.
 */
#include "game/menus/quests/GlobalEventsScreen.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Log.h"
#include "engine/device/Device.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/ApplicationManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/editions/FlavourManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/LiveEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ProfileEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/core/time/TimeUtils.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/events/Quests.h"
#include "game/live/global/GlobalEventManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/rewards/RewardSceneController.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/net/GameServerManager.h"
#include "game/platform/share/ShareScreenQuest.h"
#include "game/platform/share/ShareScreensManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/icons/BaseIcon.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/ComposedText.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/UIFeedbackText.h"
#include "game/ui/widgets/DragControl.h"

namespace game {

DESCRIBE(GlobalEventsRewardInfo, m_targetText, m_tick)
DESCRIBE(GlobalEventsProgressBar, m_progressBar, m_minBarThreshold, m_rewardInfos, m_currentValueText_DEBUG)
DESCRIBE(GlobalEventsPanel)
DESCRIBE(GlobalEventsPanelActive, m_updateEventState, m_objectiveText, m_objectiveIcon, m_timerText, m_progressBar,
         m_receiveContributionFX, OnShareButton)
DESCRIBE(GlobalEventsPanelTeaser, m_timerText, m_timerProgressBar)
DESCRIBE(GlobalEventsPanelRetryRewards, m_errorText)
DESCRIBE(GlobalEventsNoActiveEventScreen, m_socialRoot, m_socialFbButton, m_socialWeiboButton, m_socialTwitterButton,
         m_socialInstagramButton, Refresh)
DESCRIBE(GlobalEventsScreenController, m_collaborativeQuestTitle, m_soloQuestTitle, m_panels, OnShowPreAnimation,
         OnRetryRewardsButton, OnOfflineRetryButton, OnUpdateButton)
DESCRIBE(EventRewardScreen, m_introScreen, m_didntContribute, m_globalRewardScreen, m_noGlobalRewardScreen,
         m_questPanel, m_eventIcon, m_objectiveText, m_outcomeText, m_countText, m_continueArea)

namespace {

using enum ComunicationErrorCodes;
using State = GVLiveEventData::State;
using Panel = GlobalEventsScreenController::Panel;

constexpr float COUNTDOWN_UPDATE_INTERVAL = 1.f;  // seconds
constexpr std::string_view POPUP_INFO = "UI/Popups/Tutorial/PF_PopupInfoGlobalEvents";

BaseQuestManager& Quest() {
    return GVLiveDataManager::quest();
}

bool HasEvent() {
    return Quest().EventExists();
}

// Needs both a network and a session with the game server; a device that is connected but not
// logged in counts as offline.
bool Online() {
    return Device::reachability() != Reachability::None && GameServerManager::SharedInstance()->IsLoggedIn();
}

// A deadline already past reads as zero, not as a negative time.
std::string Countdown(double seconds, TimeUtils::EFormat format) {
    return TimeUtils::FormatTime(std::max(0.0, seconds), format, 4);
}

Ptr<MenuSceneController> Menu() {
    return InstanceManager::menuSceneController();
}

}  // namespace

// Reward badges

void GlobalEventsRewardInfo::InitFromReward(const GVLiveData::Reward* questReward) {
    m_questReward.reset();
    // Kept as a copy, so the badge holds no pointer into the definition it came from. A null
    // reward hides the badge.
    if (questReward) m_questReward = *questReward;
    object().SetActive(questReward != nullptr);
    if (questReward) MetagameRewardView::InitFromReward(questReward->reward);
}

// The tick drops in when the badge turns from not achieved to achieved. Repeated calls with the
// same value change nothing visible, so the bar can call this at every step of its movement.
void GlobalEventsRewardInfo::ShowAchieved(bool achieved, bool animate) {
    const bool turnsOn = achieved && !m_achieved;
    m_achieved = achieved;
    if (!m_tick) return;
    m_tick->object().SetActive(achieved);
    if (!turnsOn || !animate) return;
    Transform& tick = m_tick->transform();
    // The resting scale is read before the tween starts, since the tween sets the tick to 15 times
    // that size and brings it back within a second.
    const Vec3 scale = tick.localScale();
    Tween::To(
        this, [&tick] { return tick.localScale(); }, [&tick](Vec3 value) { tick.setLocalScale(value); }, scale, 1.f)
        .From(scale * 15.f)
        .Ease(Ease::InExpo);
    const Ptr<Image> image = m_tick;
    // Fades the tick in over the same second and with the same easing as the drop.
    Tween::To(
        this, [image] { return image->color().a; },
        [image](float alpha) {
            Color color = image->color();
            color.a = alpha;
            image->setColor(color);
        },
        1.f, 1.f)
        .From(0.f)
        .Ease(Ease::InExpo);
    RoutineRunner::DelayedCall({this, [] { AudioController::Play("gv_pet_add"); }}, 0.25f, true);
}

void GlobalEventsRewardInfo::Refresh() {
    // m_questReward is this badge's own copy, with the target; m_reward belongs to the base view.
    // Both are needed to draw.
    if (!m_questReward || !m_reward) return;
    if (m_targetText) m_targetText->setText(StringUtils::FormatBigNumber(m_questReward->target, 2));
    MetagameRewardView::Refresh();
}

// The bar

bool GlobalEventsProgressBar::RefreshRewards(const GVLiveQuestDefinition& definition, int64_t currentValue) {
    // At least 1, so that a goal of 0 gives the slider a real range and can be divided by below.
    const double goal = static_cast<double>(std::max<int64_t>(definition.m_goal.m_amount, 1));
    // The range is set before the rewards are checked, so the bar still works with a definition
    // whose rewards are refused.
    if (m_progressBar) {
        m_progressBar->setMinValue(0.f);
        m_progressBar->setMaxValue(static_cast<float>(goal));
    }
    const auto unknown =
        std::ranges::find_if(definition.m_rewards, [](const GVLiveData::Reward& reward) { return !reward.reward; });
    if (definition.m_rewards.empty() || unknown != definition.m_rewards.end()) {
        // A definition that the server got wrong shows its bar, and no rewards.
        if (definition.m_rewards.empty()) {
            Log::Error("GVQuestDefinition name: {} has a null m_rewards array.", definition.m_name);
        } else {
            Log::Error("GVQuestDefinition name: {} has a null m_reward at index: {}", definition.m_name,
                       unknown - definition.m_rewards.begin());
        }
        for (const Ref<GlobalEventsRewardInfo>& info : m_rewardInfos)
            if (info) info->InitFromReward(nullptr);
        return false;
    }
    // Badges without a reward are hidden; rewards beyond the number of badges are not shown.
    for (size_t i = 0; i < m_rewardInfos.size(); ++i) {
        const Ref<GlobalEventsRewardInfo>& info = m_rewardInfos[i];
        if (!info) continue;
        const GVLiveData::Reward* reward = i < definition.m_rewards.size() ? &definition.m_rewards[i] : nullptr;
        info->InitFromReward(reward);
        if (!reward) continue;
        // Sets the starting point without animation, so that a later rise drops in just the ticks
        // it newly passes.
        info->ShowAchieved(currentValue >= reward->target, false);
        if (const Ptr<RectTransform> rect = info->GetComponent<RectTransform>()) {
            // The badge sits at its share of the goal: a target of 500 with a goal of 2000 anchors
            // at 0.25. A target above the goal stays at the bar's end.
            const float along = static_cast<float>(std::clamp(static_cast<double>(reward->target) / goal, 0.0, 1.0));
            rect->setAnchorMin({along, rect->anchorMin().y});
            rect->setAnchorMax({along, rect->anchorMax().y});
            // Any sideways offset from the layout would shift the badge away from its anchor.
            rect->setAnchoredPosition({0.f, rect->anchoredPosition().y});
        }
    }
    if (m_currentValueText_DEBUG) m_currentValueText_DEBUG->setText(StringUtils::FormatBigNumber(currentValue, 2));
    return true;
}

// Needs the range that RefreshRewards() sets. A negative duration puts the bar in place at once;
// otherwise it glides there.
void GlobalEventsProgressBar::RefreshProgress(int64_t value, float animDuration, bool checkAchieved) {
    if (!m_progressBar) return;
    const float low = m_progressBar->minValue();
    const float high = m_progressBar->maxValue();
    const float span = std::max(high - low, 1.f);
    // Low scores are lifted to a visible minimum. With a threshold of 0.05 and a range from 0 to
    // 1000, a score of 10 is drawn at 50, while 300 is drawn at 300.
    const float end = std::max(m_minBarThreshold * span, std::lerp(low, high, static_cast<float>(value) / span));
    // An earlier glide still under way would go on writing the bar against the new value.
    m_tween.Kill();
    if (animDuration < 0.f) {
        m_progressBar->setValue(end);
        if (checkAchieved) RefreshAchieved(false);
        return;
    }
    const Ptr<Slider> bar = m_progressBar;
    m_tween = Tween::To(
                  this, [bar] { return bar->value(); }, [bar](float v) { bar->setValue(v); }, end, animDuration)
                  .Ease(Ease::OutQuad);
    // Checked at each step of the glide, so a tick drops in as the bar passes its target.
    if (checkAchieved) m_tween.OnUpdate({this, [this] { RefreshAchieved(true); }});
}

// Goes by the value the bar shows at the moment, not by the quest's score, so the ticks keep pace
// with the drawing.
void GlobalEventsProgressBar::RefreshAchieved(bool animate) {
    if (!m_progressBar) return;
    for (const Ref<GlobalEventsRewardInfo>& info : m_rewardInfos) {
        if (!info || !info->questReward() || !info->questReward()->reward) continue;
        info->ShowAchieved(m_progressBar->value() >= static_cast<float>(info->questReward()->target), animate);
    }
}

// Panels

Ptr<ShowHideAnimator> GlobalEventsPanel::anim() const {
    return GetComponent<ShowHideAnimator>();
}

// A derived panel with its own OnEnable or OnDisable has to call this one too, or it misses
// language changes or stays registered.
void GlobalEventsPanel::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void GlobalEventsPanel::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

// Texts put together in code are not renewed by themselves here, so the whole panel is drawn
// again.
void GlobalEventsPanel::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED) Refresh();
}

void GlobalEventsPanelActive::OnEnable() {
    GlobalEventsPanel::OnEnable();
    // Taken before the first update, so that a state change found by that very update is already
    // broadcast.
    m_formerState = Quest().data().m_state;
    m_untilUpdate = COUNTDOWN_UPDATE_INTERVAL;
    UpdatePeriodic();
    Messenger::AddListener<MessengerEvents::QUEST_SCORE_UPDATED>({this, &GlobalEventsPanelActive::OnScoreUpdated});
}

void GlobalEventsPanelActive::OnDisable() {
    GlobalEventsPanel::OnDisable();
    Messenger::RemoveListener<MessengerEvents::QUEST_SCORE_UPDATED>({this, &GlobalEventsPanelActive::OnScoreUpdated});
}

void GlobalEventsPanelActive::OnScoreUpdated() {
    // While the bar rises, Rise() draws it step by step; a refresh in between would make it jump.
    if (activeAndEnabled() && !m_rising) Refresh();
}

void GlobalEventsPanelActive::OnFrame() {
    // Unscaled time keeps the countdown going when game time is slowed or stopped.
    m_untilUpdate -= Time::UnscaledDelta();
    if (m_untilUpdate > 0.f) return;
    m_untilUpdate = COUNTDOWN_UPDATE_INTERVAL;
    UpdatePeriodic();
}

void GlobalEventsPanelActive::UpdatePeriodic() {
    if (!HasEvent()) return;
    const GVLiveQuestData& data = Quest().GetQuestData();
    if (m_timerText)
        m_timerText->setText(Countdown(data.remainingTime().totalSeconds(), TimeUtils::EFormat::ABBREVIATIONS));
    // With this switched off the panel just shows the remaining time and leaves the quest's state
    // alone.
    if (!m_updateEventState) return;
    if (GameServerManager::GetEstimatedServerTime() > data.m_definition.m_endTimestamp) Quest().UpdateStateFromTimers();
    if (data.m_state != m_formerState) {
        // Noted before the broadcast: the screen answers that message with Refresh(), which can
        // lead back into this method, and an old value here would broadcast again without end.
        m_formerState = data.m_state;
        Messenger::Broadcast<MessengerEvents::LIVE_EVENT_STATES_UPDATED>();
    }
}

void GlobalEventsPanelActive::Refresh() {
    if (!HasEvent()) return;
    BaseQuestManager& quest = Quest();
    if (m_objectiveText) m_objectiveText->setText(quest.GetGoalDescription());
    if (m_objectiveIcon) {
        m_objectiveIcon->LoadIcon(quest.GetQuestDefinition().m_goal.m_icon);
        m_objectiveIcon->object().SetActive(true);
    }
    // Where the screen that holds the panel moves the bar itself, its redraw keeps the score shown there, so that the
    // ticks still agree with what that screen says of them.
    const int64_t score = m_movedTo.value_or(std::max<int64_t>(quest.GetQuestData().m_globalScore, 0));
    if (m_progressBar) {
        // Rewards first: they set the slider's range, which RefreshProgress() reads. The negative
        // duration draws the bar at once.
        m_progressBar->RefreshRewards(quest.GetQuestDefinition(), score);
        m_progressBar->RefreshProgress(score, -1.f, true);
    }
    UpdatePeriodic();
}

// The location chooses the share screen and whether the contribution is shown. If no quest share
// screen is found for it, nothing happens.
void GlobalEventsPanelActive::OnShareButton(bool showContribution) {
    const std::string location = showContribution ? "quest_contribution" : "quest";
    const Ptr<ShareScreenQuest> screen =
        dynamic_cast<ShareScreenQuest*>(ShareScreensManager::GetShareScreen(location).get());
    if (!screen) return;
    screen->Init(location, SceneController::GetMainCameraForCurrentScene().get(), showContribution);
    screen->TakePicture(IShareScreen::CaptureMode::RENDER_TEXTURE);
}

// Starts from where the bar stands now, or from 0 without a bar or a quest.
void GlobalEventsPanelActive::MoveScoreTo(int64_t to, float duration) {
    int64_t from = 0;
    if (m_progressBar && m_progressBar->progressBar() && HasEvent())
        from = static_cast<int64_t>(m_progressBar->progressBar()->value());
    MoveScoreTo(from, to, duration);
}

void GlobalEventsPanelActive::MoveScoreTo(int64_t from, int64_t to, float duration) {
    m_rise.Stop();
    // Remembered beyond the rise: from here on Refresh() draws this score in place of the quest's
    // own.
    m_movedTo = to;
    if (duration > 0.f) {
        // A duration of 0 or less skips the routine and draws the end state in the same call.
        m_rise = StartRoutine(Rise(from, to, duration));
    } else if (HasEvent() && m_progressBar) {
        m_progressBar->RefreshRewards(Quest().GetQuestDefinition(), to);
        m_progressBar->RefreshProgress(to, -1.f, true);
    }
}

Routine GlobalEventsPanelActive::Rise(int64_t from, int64_t to, float duration) {
    if (!HasEvent() || !m_progressBar) co_return;
    m_rising = true;
    // Drawn at the start value first, so the ticks already earned there stand without dropping in
    // again.
    m_progressBar->RefreshRewards(Quest().GetQuestDefinition(), from);
    m_progressBar->RefreshProgress(from, -1.f, false);
    if (m_receiveContributionFX) m_receiveContributionFX->SetActive(true);
    // At half the time half the way is done: from 100 to 300 in 0.5 seconds, t = 0.25 gives 200.
    // The loop ends without having drawn the end value, so that is set exactly afterwards.
    for (float t = 0.f; t < duration; t += Time::Delta()) {
        co_await NextFrame();
        const auto value = from + static_cast<int64_t>(t / duration * static_cast<float>(to - from));
        m_progressBar->RefreshProgress(value, -1.f, false);
        m_progressBar->RefreshAchieved(true);
    }
    m_progressBar->RefreshProgress(to, -1.f, true);
    if (m_receiveContributionFX) m_receiveContributionFX->SetActive(false);
    m_rising = false;
}

void GlobalEventsPanelTeaser::OnEnable() {
    GlobalEventsPanel::OnEnable();
    // UpdatePeriodic() writes a share of the teasing time, so the slider runs from 0 to 1.
    if (m_timerProgressBar) {
        m_timerProgressBar->setMinValue(0.f);
        m_timerProgressBar->setMaxValue(1.f);
    }
    m_untilUpdate = COUNTDOWN_UPDATE_INTERVAL;
    UpdatePeriodic();
}

void GlobalEventsPanelTeaser::OnFrame() {
    m_untilUpdate -= Time::UnscaledDelta();
    if (m_untilUpdate > 0.f) return;
    m_untilUpdate = COUNTDOWN_UPDATE_INTERVAL;
    UpdatePeriodic();
}

void GlobalEventsPanelTeaser::UpdatePeriodic() {
    if (!HasEvent()) return;
    const GVLiveQuestData& data = Quest().GetQuestData();
    const double remaining = data.remainingTime().totalSeconds();
    if (m_timerText) m_timerText->setText(Countdown(remaining, TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES));
    const double teased = (data.m_definition.m_startTimestamp - data.m_definition.m_teasingTimestamp).totalSeconds();
    // The bar fills as the start comes near: of 10 hours of teasing with 4 left, it shows 0.6. A
    // teasing time of zero or less would make the division meaningless and leaves the bar as it
    // is.
    if (m_timerProgressBar && teased > 0)
        m_timerProgressBar->setValue(static_cast<float>(1.0 - std::max(remaining, 0.0) / teased));
    if (remaining <= 0) Quest().UpdateStateFromTimers();
    // Once the quest has left its teasing state, this message makes the screen choose another
    // panel. It is checked after the timers, so the change shows in the same update.
    if (!Quest().IsTeasing()) Messenger::Broadcast<MessengerEvents::LIVE_EVENT_STATES_UPDATED>();
}

// Two codes have a text of their own; all others share the general one.
void GlobalEventsPanelRetryRewards::SetError(ComunicationErrorCodes code) {
    if (!m_errorText) return;
    m_errorText->Localize(code == NET_ERROR     ? "TID_NET_ERROR"
                          : code == NO_RESPONSE ? "TID_NO_RESPONSE"
                                                : "TID_EVENT_RESULTS_UNKNOWN_ERROR");
}

// The screen

void GlobalEventsScreenController::OnCreate() {
    // A panel's id is its index in m_panels, so the list must be in the order of the Panel enum. A
    // gap in the list is allowed.
    for (size_t i = 0; i < m_panels.size(); ++i)
        if (m_panels[i]) m_panels[i]->panelId = static_cast<int>(i);
}

void GlobalEventsScreenController::OnEnable() {
    // These listeners stay on while another menu screen is in front, so Refresh() and OnRewards()
    // check shown() before they act. Each one added here has its counterpart in OnDisable().
    Messenger::AddListener<MessengerEvents::GLOBAL_EVENT_UPDATED>(
        {this, &GlobalEventsScreenController::OnEventDataUpdated});
    Messenger::AddListener<MessengerEvents::GLOBAL_EVENT_CUSTOMIZER_ERROR>(
        {this, &GlobalEventsScreenController::Refresh});
    Messenger::AddListener<MessengerEvents::GLOBAL_EVENT_CUSTOMIZER_NO_EVENTS>(
        {this, &GlobalEventsScreenController::Refresh});
    Messenger::AddListener<MessengerEvents::LIVE_EVENT_REWARDS_RECEIVED>(
        {this, &GlobalEventsScreenController::OnRewards});
    Messenger::AddListener<MessengerEvents::LIVE_EVENT_NEW_DEFINITION>(
        {this, &GlobalEventsScreenController::OnNewDefinition});
    Messenger::AddListener<MessengerEvents::LIVE_EVENT_STATES_UPDATED>({this, &GlobalEventsScreenController::Refresh});
}

void GlobalEventsScreenController::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::GLOBAL_EVENT_UPDATED>(
        {this, &GlobalEventsScreenController::OnEventDataUpdated});
    Messenger::RemoveListener<MessengerEvents::GLOBAL_EVENT_CUSTOMIZER_ERROR>(
        {this, &GlobalEventsScreenController::Refresh});
    Messenger::RemoveListener<MessengerEvents::GLOBAL_EVENT_CUSTOMIZER_NO_EVENTS>(
        {this, &GlobalEventsScreenController::Refresh});
    Messenger::RemoveListener<MessengerEvents::LIVE_EVENT_REWARDS_RECEIVED>(
        {this, &GlobalEventsScreenController::OnRewards});
    Messenger::RemoveListener<MessengerEvents::LIVE_EVENT_NEW_DEFINITION>(
        {this, &GlobalEventsScreenController::OnNewDefinition});
    Messenger::RemoveListener<MessengerEvents::LIVE_EVENT_STATES_UPDATED>(
        {this, &GlobalEventsScreenController::Refresh});
}

// No quest

void GlobalEventsNoActiveEventScreen::Refresh() {
    const Flavour& flavour = *FlavourManager::GetCurrentFlavour();
    using Platform = Flavour::ESocialPlatform;
    const auto show = [](const Ref<SceneObject>& object, bool shown) {
        if (object) object->SetActive(shown);
    };
    // One social platform per flavour, so at most one of these two buttons shows; the two below
    // follow settings of their own.
    show(m_socialWeiboButton, flavour.SocialPlatform() == Platform::Weibo);
    show(m_socialFbButton, flavour.SocialPlatform() == Platform::Facebook);
    show(m_socialTwitterButton, flavour.GetSetting(Flavour::SettingKey::TWITTER_ALLOWED));
    show(m_socialInstagramButton, flavour.GetSetting(Flavour::SettingKey::INSTAGRAM_ALLOWED));
    const Ptr<SocialPlatformManager> social = SocialPlatformManager::SharedInstance();
    show(m_socialRoot, social && social->GetIsEnabled());
}

// The screen

void GlobalEventsScreenController::OnShowPreAnimation() {
    // Set without animation, so the panel from the last visit does not flash up before the new one
    // is chosen.
    SetActivePanel(Panel::LOADING, false);
    Quest().UpdateStateFromTimers();
    Refresh();
}

bool GlobalEventsScreenController::shown() const {
    const Ptr<MenuSceneController> menu = Menu();
    return menu && menu->currentScreen() == MenuScreen::GLOBAL_EVENTS;
}

void GlobalEventsScreenController::Refresh() {
    // The screen stays enabled when the menu leaves it; only on show does it ask for rewards or teach.
    if (!shown()) return;
    const bool solo = GVLiveDataManager::instance()->IsSoloQuestAvailable();
    if (m_collaborativeQuestTitle) m_collaborativeQuestTitle->SetActive(!solo);
    if (m_soloQuestTitle) m_soloQuestTitle->SetActive(solo);
    if (HasEvent()) {
        // The timers go first: an end that has passed since the last update can make a reward
        // pending, which the next line has to see.
        Quest().UpdateStateFromTimers();
        // A pending reward goes before any panel; the request shows the loading or the offline
        // panel itself.
        if (Quest().IsRewardPending()) return OnRetryRewardsButton();
    }
    SelectPanel();
    const size_t active = static_cast<size_t>(m_activePanel);
    // Refreshes the chosen panel alone. The index is checked because the list may hold fewer
    // panels than the enum has values.
    if (active < m_panels.size() && m_panels[active]) m_panels[active]->Refresh();
}

// Asked in order: no quest at all, then no connection, then a definition still on its way, and
// last the quest's state. A solo quest is shown without a connection.
void GlobalEventsScreenController::SelectPanel() {
    Panel panel = Panel::NO_EVENT;
    BaseQuestManager& quest = Quest();
    const bool solo = GVLiveDataManager::instance()->IsSoloQuestAvailable();
    if (!HasEvent()) {
        panel = Panel::NO_EVENT;
    } else if (!Online() && !solo) {
        panel = Panel::OFFLINE;
    } else {
        // The request comes before the check for waiting, so a definition asked for just now shows
        // the loading panel straight away; OnNewDefinition() refreshes when it arrives.
        if (quest.ShouldRequestDefinition()) quest.RequestDefinition(false);
        if (quest.isWaitingForNewDefinition()) {
            panel = Panel::LOADING;
        } else {
            switch (quest.data().m_state) {
                case State::TEASING: panel = Panel::EVENT_TEASER; break;
                case State::NOT_JOINED:
                // Joined or not, the player sees the same panel; what differs is the solo or the
                // shared quest.
                case State::JOINED: panel = solo ? Panel::SOLO_QUEST_ACTIVE : Panel::QUEST_ACTIVE; break;
                case State::REQUIRES_UPDATE: panel = Panel::REQUIRES_UPDATE; break;
                default: panel = Panel::NO_EVENT; break;
            }
        }
    }
    SetActivePanel(panel, true);
}

void GlobalEventsScreenController::SetActivePanel(Panel panel, bool animate) {
    m_activePanel = panel;
    for (const Ref<GlobalEventsPanel>& candidate : m_panels) {
        if (!candidate) continue;
        // Goes through all panels, so the ones not chosen are hidden in the same pass, by their
        // animator where they have one.
        const bool shown = candidate->panelId == static_cast<int>(panel);
        if (const Ptr<ShowHideAnimator> animator = candidate->anim()) {
            animator->ForceSet(shown, animate);
        } else {
            candidate->object().SetActive(shown);
        }
    }
    // The first time a quest panel is shown, the explaining popup opens. The step is then marked
    // in the profile, so later calls, which come with every refresh, end here.
    if (panel != Panel::QUEST_ACTIVE && panel != Panel::SOLO_QUEST_ACTIVE) return;
    UserProfile& user = *UsersManager::currentUser();
    if (user.IsTutorialStepCompleted(TutorialStep::QUEST_INFO)) return;
    if (const Ptr<PopupController> popup = PopupManager::LoadPopup(POPUP_INFO)) popup->Open();
    user.SetTutorialStepCompleted(TutorialStep::QUEST_INFO);
    GVTrackingManager::Instance()->Notify_InfoPopup("PF_PopupInfoGlobalEvents", "automatic");
}

// Serves the retry button and also Refresh(), which calls it when a reward is pending.
void GlobalEventsScreenController::OnRetryRewardsButton() {
    if (!Online() && !GVLiveDataManager::instance()->IsSoloQuestAvailable())
        return SetActivePanel(Panel::OFFLINE, true);
    SetActivePanel(Panel::LOADING, true);
    Quest().RequestRewards();
}

void GlobalEventsScreenController::OnRewards(int eventId, ComunicationErrorCodes code) {
    if (!shown()) return;
    const bool solo = GVLiveDataManager::instance()->IsSoloQuestAvailable();
    // For a shared quest the answer must belong to the current event and carry no error. A solo
    // quest goes on to the rewards without these checks.
    if (!solo) {
        if (eventId != Quest().data().m_eventId) return;
        if (code != NO_ERROR) {
            // The panel that offers another try also tells the reason, where the list holds one of
            // the right type.
            SetActivePanel(Panel::RETRY_REWARDS, true);
            const size_t retry = static_cast<size_t>(Panel::RETRY_REWARDS);
            if (retry < m_panels.size())
                if (auto* panel = dynamic_cast<GlobalEventsPanelRetryRewards*>(m_panels[retry].get()))
                    panel->SetError(code);
            return;
        }
    }
    GoToRewardsScreen();
}

void GlobalEventsScreenController::GoToRewardsScreen() {
    StartRoutine(StartRewardsNextFrame());
}

Routine GlobalEventsScreenController::StartRewardsNextFrame() {
    // By the next frame the broadcast that reported the rewards is over, and the menu does not
    // change screens in the middle of it. The menu is looked up afterwards, as it may be gone by
    // then.
    co_await NextFrame();
    const Ptr<MenuSceneController> menu = Menu();
    if (!menu) co_return;
    // The flow starts before the menu moves, so the rewards are in the profile when the screen
    // comes up.
    if (ScreenData* const screen = menu->GetScreenData(MenuScreen::EVENT_REWARD); screen && screen->ui)
        if (const Ptr<EventRewardScreen> rewards = screen->ui->GetComponent<EventRewardScreen>()) rewards->StartFlow();
    menu->GoToScreen(MenuScreen::EVENT_REWARD, true);
}

void GlobalEventsScreenController::OnNewDefinition(int eventId, ComunicationErrorCodes code) {
    // An answer for another event, or one with an error, leaves the panel as it is.
    if (code == NO_ERROR && eventId == Quest().data().m_eventId) Refresh();
}

void GlobalEventsScreenController::OnEventDataUpdated(GlobalEventRequestType requestType) {
    if (requestType == GlobalEventRequestType::EVENT_LEADERBOARD) return;
    // Event data changes nothing here while there is a current event; it gets through to the
    // refresh when there is none.
    if (requestType == GlobalEventRequestType::EVENT_DATA && GlobalEventManager::currentEvent()) return;
    Refresh();
}

void GlobalEventsScreenController::OnOfflineRetryButton() {
    // Still offline: a short text in the middle of the canvas says so, and the offline panel
    // stays.
    if (!Online()) {
        const Ptr<RectTransform> canvas = GetComponentInParents<RectTransform>();
        UIFeedbackText::CreateAndLaunch(LocalizationManager::SharedInstance()->Localize("TID_GEN_NO_CONNECTION"),
                                        {0.5f, 0.5f}, canvas.get());
        return;
    }
    SetActivePanel(Panel::LOADING, true);
    // If the request returns false, the screen does not count on a message and refreshes itself
    // half a second later, which leaves the loading panel.
    if (!GVLiveDataManager::instance()->RequestMyLiveData(false))
        RoutineRunner::DelayedCall({this, &GlobalEventsScreenController::Refresh}, 0.5f, false);
}

void GlobalEventsScreenController::OnUpdateButton() {
    ApplicationManager::Apps_OpenAppInStore(ApplicationManager::EApp::Gorvland);
}

// Rewards

Ptr<ShowHideAnimator> EventRewardScreen::GetStepScreen(int step) const {
    // FINISH has no screen of its own and gives null.
    switch (static_cast<Step>(step)) {
        case Step::INTRO: return m_introScreen;
        case Step::DIDNT_CONTRIBUTE: return m_didntContribute;
        case Step::GLOBAL_REWARD: return m_globalRewardScreen;
        case Step::NO_GLOBAL_REWARD: return m_noGlobalRewardScreen;
        default: return nullptr;
    }
}

void EventRewardScreen::OnStartFlow() {
    if (m_questPanel) {
        m_questPanel->Refresh();
        // After Refresh() has drawn the goal and the badges, this holds the bar at 0, so it can
        // climb from reward to reward in the steps that follow.
        m_questPanel->MoveScoreTo(0, 0, 0.f);
    }
    BaseQuestManager& quest = Quest();
    UserProfile& user = *UsersManager::currentUser();
    // From then on the quest counts as collected, and a crash before the server hears of it pays nothing twice.
    const std::vector<GVLiveData::Reward> rewards = quest.GetMyRewards();
    m_pushedRewardsAmount.assign(rewards.size(), 0);
    // Pushed from last to first, so that the quest's first reward ends on top of the stack and is
    // opened first.
    for (size_t i = rewards.size(); i-- > 0;) {
        // Counted by the stack's growth, because one reward may add several entries or, when it is
        // empty, none.
        const size_t before = user.rewardStack().size();
        if (rewards[i].reward) user.PushReward(rewards[i].reward);
        m_pushedRewardsAmount[i] = static_cast<int>(user.rewardStack().size() - before);
    }
    // Fixed now for the count shown later; m_pushedRewardsAmount falls as the rewards are opened.
    m_rewardTaken.assign(rewards.size(), false);
    for (size_t i = 0; i < rewards.size(); ++i) m_rewardTaken[i] = m_pushedRewardsAmount[i] > 0;
    m_hadRewards = !rewards.empty();
    m_rewardsWon = rewards.size();
    m_questRewardIdx = -1;
    // Listening starts after the pushes above, which are already counted; heard as messages too,
    // they would have no current reward to belong to.
    ListenToStack(true);
    // The rewards lie on the profile's stack before the quest is finished, so the save requested
    // below covers both together.
    quest.FinishEvent();
    GVLiveDataManager::instance()->SaveEventsToCache();
    PersistenceFacade::instance()->Save_Request(true);
}

int EventRewardScreen::SelectNextStep() {
    const auto step = static_cast<Step>(m_step);
    switch (step) {
        case Step::INTRO: return static_cast<int>(m_hadRewards ? Step::GLOBAL_REWARD : Step::NO_GLOBAL_REWARD);
        case Step::GLOBAL_REWARD: {
            // The step repeats until the whole stack is empty, so a reward with several entries
            // takes several rounds.
            const bool empty = UsersManager::currentUser()->rewardStack().empty();
            return static_cast<int>(empty ? Step::FINISH : Step::GLOBAL_REWARD);
        }
        case Step::DIDNT_CONTRIBUTE:
        case Step::NO_GLOBAL_REWARD: return static_cast<int>(Step::FINISH);
        // Any other step, such as the one before the flow has begun, leads to the intro.
        default: return static_cast<int>(Step::INTRO);
    }
}

void EventRewardScreen::OnLaunchNewStep(int, int newStep) {
    switch (static_cast<Step>(newStep)) {
        case Step::INTRO:
            if (m_eventIcon) {
                m_eventIcon->LoadIcon(Quest().GetQuestDefinition().m_goal.m_icon);
                m_eventIcon->object().SetActive(true);
            }
            if (m_objectiveText) ComposedText::Show(*m_objectiveText, [] { return Quest().GetGoalDescription(); });
            if (m_outcomeText)
                ComposedText::Show(*m_outcomeText, [won = m_rewardsWon] {
                    const size_t all = Quest().GetQuestDefinition().m_rewards.size();
                    LocalizationManager& texts = *LocalizationManager::SharedInstance();
                    // Asked first, since a definition without rewards would otherwise pass as
                    // fully reached, 0 being no less than 0. With three rewards, winning 3 reads
                    // as reached and 2 as partly.
                    if (won == 0) return texts.Localize("TID_QUEST_REWARDS_NONE");
                    // The goal is the last step: reaching it has won every reward on the way.
                    return texts.Localize(won >= all ? "TID_QUEST_REWARDS_REACHED" : "TID_QUEST_REWARDS_PARTLY",
                                          {StringUtils::FormatNumber(static_cast<int64_t>(won)),
                                           StringUtils::FormatNumber(static_cast<int64_t>(all))});
                });
            if (scene()) scene()->Clear();
            // The prompt waits for the rewards; a tap on the intro goes on all the same.
            StartRoutine(IdleAfter(0.5f, false));
            break;
        case Step::DIDNT_CONTRIBUTE:
        case Step::NO_GLOBAL_REWARD:
            if (scene()) scene()->Clear();
            // Nothing is opened in these steps, so the prompt to go on comes with the end of the
            // wait.
            StartRoutine(IdleAfter(0.5f, true));
            break;
        case Step::GLOBAL_REWARD: {
            // The next reward once the one shown has left the stack, and never past the quest's own.
            const int last = static_cast<int>(m_pushedRewardsAmount.size()) - 1;
            // Moves on from the start value -1, or when nothing is left of the current reward. One
            // that pushed two entries therefore stays current for two rounds. Without rewards
            // `last` is -1 and the index stays there.
            if (m_questRewardIdx < 0 ||
                (m_questRewardIdx <= last && m_pushedRewardsAmount[static_cast<size_t>(m_questRewardIdx)] < 1))
                m_questRewardIdx = std::min(m_questRewardIdx + 1, last);
            AudioController::Play("UI_Light FX");
            const std::vector<GVLiveData::Reward>& rewards = Quest().GetQuestDefinition().m_rewards;
            // The bar climbs from where it stands to this reward's target in half a second, so its
            // tick belongs to the reward being opened.
            if (m_questPanel && m_questRewardIdx >= 0 && m_questRewardIdx < std::ssize(rewards))
                m_questPanel->MoveScoreTo(rewards[static_cast<size_t>(m_questRewardIdx)].target, 0.5f);
            ShowCount();
            if (scene()) {
                scene()->OpenReward();
                // An egg waits for taps of its own, which the area that goes on would otherwise catch.
                if (dynamic_cast<Metagame::RewardEgg*>(scene()->currentReward().get())) {
                    // OnSceneAnimFinished() switches the area on again once the scene is done.
                    if (m_continueArea) m_continueArea->SetActive(false);
                    if (m_rewardDragController) m_rewardDragController->object().SetActive(false);
                }
            }
            break;
        }
        case Step::FINISH: {
            // Taken off first, so that nothing in the closing steps changes the counts any more.
            ListenToStack(false);
            // The base class numbers its steps differently, so it gets its own FINISH and not this
            // screen's value.
            IRewardScreen::OnLaunchNewStep(newStep, static_cast<int>(IRewardScreen::Step::FINISH));
            // Cleared when the quest is no longer needed for texts or targets; the request after
            // it asks for what comes next.
            Quest().ClearEvent();
            GVLiveDataManager::instance()->RequestMyLiveData(true);
            PersistenceFacade::instance()->Save_Request(false);
            GVLiveDataManager::instance()->SwitchToGameMode(GVLiveDataManager::GameMode::QUEST);
            if (const Ptr<MenuSceneController> menu = Menu()) menu->GoToScreen(MenuScreen::DRAGON_SELECTION, false);
            break;
        }
        default: break;
    }
}

void EventRewardScreen::OnSceneAnimFinished() {
    if (m_continueArea) m_continueArea->SetActive(true);
    IRewardScreen::OnSceneAnimFinished();
}

// Shows which of the rewards is open, counting those that put something on the stack. With taken
// flags true, false, true, the first reward reads 1 of 2 and the third 2 of 2.
void EventRewardScreen::ShowCount() {
    if (!m_countText) return;
    const auto shown = static_cast<size_t>(std::max(m_questRewardIdx + 1, 0));
    const auto taken = [&](size_t end) {
        return std::count(m_rewardTaken.begin(), m_rewardTaken.begin() + std::min(end, m_rewardTaken.size()), true);
    };
    const int64_t opened = taken(shown);
    const int64_t all = taken(m_rewardTaken.size());
    m_countText->object().SetActive(all > 0);
    if (all == 0) return;
    // Never below 1: if the first rewards pushed nothing, `opened` would still be 0 while one is
    // on show.
    ComposedText::Show(*m_countText, [opened = std::max<int64_t>(opened, 1), all] {
        return LocalizationManager::SharedInstance()->Localize(
            "TID_QUEST_REWARD_COUNT", {StringUtils::FormatNumber(opened), StringUtils::FormatNumber(all)});
    });
}

// Waits in real time, so a changed game speed does not hold the screen up.
Routine EventRewardScreen::IdleAfter(float seconds, bool prompt) {
    co_await RealSeconds(seconds);
    m_state = State::IDLE;
    if (prompt) ToggleTapToContinue(true);
}

void EventRewardScreen::ListenToStack(bool listen) {
    // Removed before they are added, so starting the flow twice does not count each message twice.
    Messenger::RemoveListener<MessengerEvents::PROFILE_REWARD_PUSHED>({this, &EventRewardScreen::OnRewardPushed});
    Messenger::RemoveListener<MessengerEvents::PROFILE_REWARD_POPPED>({this, &EventRewardScreen::OnRewardPopped});
    if (!listen) return;
    Messenger::AddListener<MessengerEvents::PROFILE_REWARD_PUSHED>({this, &EventRewardScreen::OnRewardPushed});
    Messenger::AddListener<MessengerEvents::PROFILE_REWARD_POPPED>({this, &EventRewardScreen::OnRewardPopped});
}

void EventRewardScreen::OnRewardPushed(const std::shared_ptr<Metagame::Reward>&) {
    // An entry pushed while a reward is open counts as part of that reward, and the flow does not
    // move on until it has been popped as well. Before the first reward the index is -1 and
    // nothing is counted.
    if (m_questRewardIdx >= 0 && m_questRewardIdx < std::ssize(m_pushedRewardsAmount))
        ++m_pushedRewardsAmount[static_cast<size_t>(m_questRewardIdx)];
}

// The counterpart: at 0 the current reward is used up, and the next round of GLOBAL_REWARD goes on
// to the following one.
void EventRewardScreen::OnRewardPopped(const std::shared_ptr<Metagame::Reward>&) {
    if (m_questRewardIdx >= 0 && m_questRewardIdx < std::ssize(m_pushedRewardsAmount))
        --m_pushedRewardsAmount[static_cast<size_t>(m_questRewardIdx)];
}

void EventRewardScreen::OnDestroy() {
    // A screen destroyed in the middle of the flow has not reached FINISH, so its listeners are
    // taken off here.
    ListenToStack(false);
    IRewardScreen::OnDestroy();
}

}  // namespace game
