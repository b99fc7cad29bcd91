/*
 * Takes the player through a tournament: an icon on the main menu, a details screen, a screen to
 * enter with the lent dragon, and a screen that hands out the rewards. The screens read their
 * state from the shared tournament manager and refresh it about once a second. When the event ends
 * under the details or entry screen, the shared base class asks for the rewards, covers the menu
 * with a busy screen and, on success, starts the reward screen before moving to it. Entering takes
 * two purchase flows with the server's answer between them. Scene mode and live data mode are
 * switched on the way in and restored on the way out.
 */
#include "game/menus/tournament/TournamentScreens.h"

#include "engine/device/Device.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/downloadables/Handle.h"
#include "game/assets/flow/AssetsDownloadFlow.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/LiveEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/events/GVTournamentManager.h"
#include "game/live/perks/WelcomeBackManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/info/ModifierIcon.h"
#include "game/menus/info/PowerIcon.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/DecisionPopups.h"
#include "game/menus/rewards/RankedRewardView.h"
#include "game/menus/rewards/RewardSceneController.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/tournament/TournamentLeaderboard.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/modifiers/Modifier.h"
#include "game/net/GameServerManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/icons/BaseIcon.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/motion/TweenSequence.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/ComposedText.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {

DESCRIBE(TournamentScreenBase)
DESCRIBE(TournamentFeaturedIcon, m_root, m_visualVariation, m_teasingGroup, m_teasingTimerText, m_activeGroup,
         m_activeTimerText, m_newBanner, m_rewardsGroup, m_playButtonAnimation, OnPlayButton, OnCollectButton)
DESCRIBE(TournamentInfoScreen, m_timerText, m_infoGroup, m_infoGroupLoading, m_goalText, m_goalIcon, m_modifier,
         m_mapContainer, m_areaText, m_leaderboard, m_rewardsRoot, m_rewardsContainer, m_rewardTemplate, m_playButton,
         OnShowPreAnimation, OnHidePreAnimation, OnNextButton, OnBackButton)
DESCRIBE(TournamentBuildScreen, m_dragonLoader, m_dragonName, m_dragonSkin, m_powerIcons, m_goalText, m_modifier,
         m_enterCurrencyBtn, m_enterFreeBtn, m_enterWelcomeBackCurrencyBtn, m_enterWelcomeBackFreeBtn, m_enterAdBtn,
         m_nextFreeTimerGroup, m_nextFreeTimer, m_nextFreeSlider, OnShowPreAnimation, OnHidePreAnimation, OnStartPaying)
DESCRIBE(TournamentRewardScreen, m_introScreen, m_rewardScreen, m_titleText, m_goalText, m_tournamentIcon,
         m_leaderboard, m_myReward)

namespace {

using enum ComunicationErrorCodes;
using State = GVLiveEventData::State;

// The icon, the details screen and the entry screen each count down from this in OnFrame and then
// refresh. The count restarts at the full value, so a refresh comes after one second plus whatever
// part of a frame overshot it.
constexpr float UPDATE_FREQUENCY = 1.f;  // seconds

GVTournamentManager& Tournament() {
    return GVLiveDataManager::tournament();
}

Ptr<MenuSceneController> Menu() {
    return InstanceManager::menuSceneController();
}

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

// A negative time is shown as zero, so an event that ended 5 seconds ago doesn't give a negative
// countdown. The icon asks for 3 fields and the details screen for 4.
std::string Countdown(double seconds, int fields) {
    return TimeUtils::FormatTime(std::max(0.0, seconds), TimeUtils::EFormat::ABBREVIATIONS, fields);
}

/// The modifiers that the event brings to the run, on as many icons as there are; the rest hide.
void ShowModifiers(const std::vector<Ref<ModifierIcon>>& icons, const GVLiveEventDefinition& definition) {
    // Dragon modifiers come first, so they win when icons are short: with two dragon modifiers,
    // one other and two icons, the other one isn't shown. With four icons the fourth is hidden.
    // The pointers are borrowed from the definition and serve only during this call.
    std::vector<Modifier*> modifiers;
    for (const auto& modifier : definition.m_dragonMods) modifiers.push_back(modifier.get());
    for (const auto& modifier : definition.m_otherMods) modifiers.push_back(modifier.get());
    for (size_t i = 0; i < icons.size(); ++i) {
        if (!icons[i]) continue;
        icons[i]->object().SetActive(i < modifiers.size());
        if (i < modifiers.size()) icons[i]->InitFromDefinition(modifiers[i]);
    }
}

void OpenUpdatePopup() {
    if (const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupUpdateEvents::PATH)) popup->Open();
}

/// Back to the roster, as after a tournament that went wrong.
void LeaveTournament(bool clearPopups) {
    // Both modes go back before the menu moves, so the roster opens with quests as the live data
    // mode and the default scene mode. The two switches are made even when there is no menu
    // controller to navigate with.
    if (clearPopups) PopupManager::Clear(true);
    SceneController::SetMode(SceneMode::DEFAULT);
    GVLiveDataManager::instance()->SwitchToGameMode(GVLiveDataManager::GameMode::QUEST);
    if (const Ptr<MenuSceneController> menu = Menu()) menu->GoToScreen(MenuScreen::DRAGON_SELECTION, true);
}

}  // namespace

// Shared

void TournamentScreenBase::OnDestroy() {
    ListenToRewards(false);
}

// Safe to call repeatedly: the listener is removed before it is added, so asking for true twice
// still leaves one registration and one answer is handled once. Removal works with a newly built
// callback, so the object and method must be the same pair that was added.
void TournamentScreenBase::ListenToRewards(bool listen) {
    const Callback<int, ComunicationErrorCodes> listener{this, &TournamentScreenBase::OnRewardsReceived};
    Messenger::RemoveListener<MessengerEvents::LIVE_EVENT_REWARDS_RECEIVED>(listener);
    if (listen) Messenger::AddListener<MessengerEvents::LIVE_EVENT_REWARDS_RECEIVED>(listener);
}

// Used by the details and entry screens when the event has run out under the player. The listener
// goes in before the request, so the answer has somewhere to arrive. m_waitingRewardsData then
// keeps the once-a-second checks from asking again until OnRewardsReceived clears it.
void TournamentScreenBase::CollectOnExpiry() {
    ListenToRewards(true);
    Tournament().RequestRewards();
    BusyScreen::Setup(true, Localized("TID_TOURNAMENT_REWARDS_LOADING"));
    BusyScreen::Show(this);
    m_waitingRewardsData = true;
}

// Several screens can be registered for this message at once, as the icon listens from its
// creation to its destruction. The flag makes only the one that asked react; for the others the
// message passes without effect.
void TournamentScreenBase::OnRewardsReceived(int eventId, ComunicationErrorCodes code) {
    if (!m_waitingRewardsData) return;
    m_waitingRewardsData = false;
    BusyScreen::Hide(this);
    if (code == NO_ERROR) {
        const Ptr<MenuSceneController> menu = Menu();
        // The reward flow is started before the menu moves, so the screen is already filled from
        // the event when it comes into view. If the screen or its component can't be found, the
        // menu still goes there but no flow starts.
        if (ScreenData* const screen = menu ? menu->GetScreenData(MenuScreen::TOURNAMENT_REWARD) : nullptr;
            screen && screen->ui)
            if (const Ptr<TournamentRewardScreen> rewards = screen->ui->GetComponent<TournamentRewardScreen>())
                rewards->StartFlow();
        if (menu) menu->GoToScreen(MenuScreen::TOURNAMENT_REWARD, true);
        return;
    }
    Feedback("TID_TOURNAMENT_REWARDS_ERROR", 0.33f);
    // These three codes mean the server no longer has a usable event, so asking again would not
    // help and the local one is closed. The id check keeps a late answer about an earlier event
    // from closing the current one. Other errors leave the event as it is, so the rewards can be
    // requested again.
    const bool gone = code == EVENT_NOT_FOUND || code == EVENT_IS_NOT_VALID || code == EVENT_TTL_EXPIRED;
    if (gone && eventId == Tournament().data().m_eventId) Tournament().ForceFinishByError();
    // Comes last, after the veil is gone and the message is launched, because the details and
    // entry screens override it to leave for the dragon selection.
    OnRewardsError();
}

// Launches a message at half the width and at height y, in the error colour. It is parented to the
// menu's canvas where there is one, and to this object's own rectangle otherwise, so it doesn't
// depend on a screen that is about to be left.
void TournamentScreenBase::Feedback(std::string_view tid, float y) const {
    const Ptr<MenuSceneController> menu = Menu();
    const Ptr<SceneObject> canvas = menu ? menu->GetUICanvasGO() : nullptr;
    const Ptr<RectTransform> parent = canvas ? canvas->GetComponent<RectTransform>() : GetComponent<RectTransform>();
    if (const Ptr<UIFeedbackText> text = UIFeedbackText::CreateAndLaunch(Localized(tid), {0.5f, y}, parent.get()))
        if (const Ptr<Text> label = text->text()) label->setColor(UIConstants::ERROR_MESSAGE_COLOR());
}

// Not a plain query: a false result also opens the download popup, if a flow is found, so callers
// just return. Without a dragon in the definition, or without a handle for it, there is nothing to
// wait for and the answer is true. A null flow falls back to the one held by the menu's HUD.
bool TournamentScreenBase::ContentReady(AssetsDownloadFlow* flow) const {
    const auto dragon = Tournament().tournamentData().tournamentDef().dragonData();
    const auto handle = dragon ? GVAddressablesManager::Instance()->GetHandleForTournament(
                                     *dragon, Tournament().tournamentData().tournamentDef().m_goal.m_area)
                               : nullptr;
    if (!handle || handle->IsAvailable()) return true;
    if (!flow) {
        const Ptr<MenuSceneController> menu = Menu();
        flow = menu && menu->hud() ? menu->hud()->assetsDownloadFlow().get() : nullptr;
    }
    if (flow) {
        // The test above looks at what this tournament needs, its dragon and area, but the popup
        // is set up for the handle of all downloadables.
        flow->InitWithHandle(GVAddressablesManager::Instance()->GetHandleForAllDownloadables());
        flow->OpenPopupByState(AssetsDownloadFlow::PopupType::ANY,
                               AssetsDownloadFlow::Context::PLAYER_CLICKS_ON_TOURNAMENT, false);
    }
    return false;
}

// Featured icon

void TournamentFeaturedIcon::OnCreate() {
    // Clear of a notch at the screen's edge.
    const Ptr<PlatformChannelSDKManager> channel = PlatformChannelSDKManager::ShareInstance();
    // The child list is tested before front() is called, since front() on an empty list is
    // undefined.
    if (channel && channel->IsNotchInScreen() && !object().children().empty()) {
        if (const Ptr<RectTransform> first = object().children().front()->GetComponent<RectTransform>())
            first->setAnchoredPosition({-65.f, 0.f});
    }
    Messenger::AddListener<MessengerEvents::LIVE_EVENT_STATES_UPDATED>(
        {this, &TournamentFeaturedIcon::OnStatesUpdated});
    Messenger::AddListener<MessengerEvents::LIVE_EVENT_NEW_DEFINITION>(
        {this, &TournamentFeaturedIcon::OnNewDefinition});
    ListenToRewards(true);
}

// Mirrors OnCreate: the two listeners added there are removed here, and the base class removes the
// rewards listener. Leaving out the base call would keep that last one registered.
void TournamentFeaturedIcon::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::LIVE_EVENT_STATES_UPDATED>(
        {this, &TournamentFeaturedIcon::OnStatesUpdated});
    Messenger::RemoveListener<MessengerEvents::LIVE_EVENT_NEW_DEFINITION>(
        {this, &TournamentFeaturedIcon::OnNewDefinition});
    TournamentScreenBase::OnDestroy();
}

void TournamentFeaturedIcon::OnStart() {
    RefreshData();
}

void TournamentFeaturedIcon::OnEnable() {
    RefreshData();
    m_untilUpdate = UPDATE_FREQUENCY;
}

void TournamentFeaturedIcon::OnFrame() {
    // Unscaled time keeps the countdown at real speed even when the game's time scale is changed
    // or set to zero.
    m_untilUpdate -= Time::UnscaledDelta();
    if (m_untilUpdate > 0.f) return;
    m_untilUpdate = UPDATE_FREQUENCY;
    RefreshTimer(true);
}

void TournamentFeaturedIcon::OnStatesUpdated() {
    RefreshData();
}

bool TournamentFeaturedIcon::shown() const {
    return m_root && m_root->activeSelf();
}

// Decides whether the icon is shown and applies it to m_root. The player needs enough runs, and
// the event must exist, have an initialised definition and be in one of the five listed states; a
// refunded or finalised event therefore hides the icon.
bool TournamentFeaturedIcon::RefreshVisibility() {
    GVTournamentManager& tournament = Tournament();
    bool show = UsersManager::currentUser()->gamesPlayed() >= GameSettings::ENABLE_TOURNAMENTS_AT_RUN();
    const State state = tournament.data().m_state;
    show = show && tournament.EventExists() &&
           (state == State::TEASING || state == State::NOT_JOINED || state == State::JOINED ||
            state == State::REWARD_AVAILABLE || state == State::REQUIRES_UPDATE) &&
           tournament.data().definition().initialized();
    m_welcomeBackActive = WelcomeBackManager::instance()->IsTournamentPassActive();
    // The icon has variations, and each shows itself only for its own case: while the welcome back
    // pass is active the WELCOME_BACK one may appear and the others hide, and without the pass it
    // is the reverse.
    show = show && m_welcomeBackActive == (m_visualVariation == Variation::WELCOME_BACK);
    if (m_root) m_root->SetActive(show);
    return show;
}

// Brings the icon in line with the event. The state is updated from the timers first, because the
// visibility and every group below are chosen from it. When the icon is hidden, the groups and the
// timer are left as they were.
void TournamentFeaturedIcon::RefreshData() {
    Tournament().UpdateStateFromTimers();
    const bool show = RefreshVisibility();
    // The title's own play button calls less for attention while the tournament's does.
    if (m_playButtonAnimation && show != m_playButtonQuiet) {
        // Entered only when visibility differs from m_playButtonQuiet, so a refresh that changes
        // nothing doesn't restart or kill an animation that is already in the right condition.
        if (show) {
            m_playButtonAnimation->KillSequence(true);
        } else {
            m_playButtonAnimation->Launch();
        }
    }
    m_playButtonQuiet = show;
    if (!show) return;
    const State state = Tournament().data().m_state;
    if (m_teasingGroup) m_teasingGroup->SetActive(state == State::TEASING);
    // REQUIRES_UPDATE counts as active here although the event may not be running. OnPlayButton
    // answers that case with the update popup.
    if (m_activeGroup) m_activeGroup->SetActive(Tournament().IsRunning() || state == State::REQUIRES_UPDATE);
    if (m_newBanner) m_newBanner->SetActive(state == State::NOT_JOINED);
    if (m_rewardsGroup) m_rewardsGroup->SetActive(state == State::REWARD_AVAILABLE);
    // False is essential: with true, a time of zero or less would call RefreshData again, which
    // would call back here, and the two could recurse without end while the time stays expired.
    RefreshTimer(false);
}

// Writes the remaining time on the teasing or the active label, whichever fits the state, and only
// if that label is visible. With checkExpiration, as from OnFrame, a time that has run out also
// triggers a full refresh so that the icon moves on to its next state.
void TournamentFeaturedIcon::RefreshTimer(bool checkExpiration) {
    GVTournamentManager& tournament = Tournament();
    if (tournament.data().m_state == State::FINALIZED || !tournament.EventExists()) return;
    const double seconds = tournament.data().remainingTime().totalSeconds();
    const std::string time = Countdown(seconds, 3);
    if (tournament.IsTeasing()) {
        if (m_teasingTimerText && m_teasingTimerText->object().activeInHierarchy())
            m_teasingTimerText->Localize("TID_TOURNAMENT_ICON_STARTS_IN", {time});
    } else if (m_activeTimerText && m_activeTimerText->object().activeInHierarchy()) {
        m_activeTimerText->setText(time);
    }
    if (seconds <= 0 && checkExpiration) RefreshData();
}

// The checks go from the content to the client to the menu. A client that must be updated gets the
// popup and is tracked as "no_tournament" in place of the event's name.
void TournamentFeaturedIcon::OnPlayButton() {
    if (!ContentReady(nullptr)) return;
    GVTournamentManager& tournament = Tournament();
    if (tournament.RequiresUpdate()) {
        OpenUpdatePopup();
        GVTrackingManager::Instance()->Notify_TournamentClickOnMainScreen("no_tournament");
        return;
    }
    const Ptr<MenuSceneController> menu = Menu();
    // Checked before either mode is switched: if the menu refuses to move, a tap must not leave
    // the game in tournament mode while the player is still on the main screen.
    if (!menu || !menu->transitionManager() || !menu->transitionManager()->transitionAllowed()) return;
    SceneController::SetMode(SceneMode::TOURNAMENT);
    GVLiveDataManager::instance()->SwitchToGameMode(GVLiveDataManager::GameMode::TOURNAMENT);
    GVTrackingManager::Instance()->Notify_TournamentClickOnMainScreen(tournament.data().definition().m_name);
    menu->GoToScreen(MenuScreen::TOURNAMENT_INFO);
}

// Starts the collection, in one step or two. With rewards in the definition they are requested at
// once; without them the definition is requested, and OnNewDefinition asks for the rewards when it
// arrives. The busy screen covers both steps, and a second tap while waiting is ignored.
void TournamentFeaturedIcon::OnCollectButton() {
    if (m_waitingRewardsData) return;
    // A definition from the cache has no rewards: the server's comes first.
    if (Tournament().tournamentData().tournamentDef().m_rewards.empty()) {
        m_waitingDefinition = true;
        Tournament().RequestDefinition(true);
    } else {
        Tournament().RequestRewards();
    }
    BusyScreen::Setup(true, Localized("TID_TOURNAMENT_REWARDS_LOADING"));
    BusyScreen::Show(this);
    m_waitingRewardsData = true;
}

// Each new definition refreshes the icon, whoever asked for it. The rest runs only when
// OnCollectButton is waiting for this definition, which takes both flags.
void TournamentFeaturedIcon::OnNewDefinition(int, ComunicationErrorCodes code) {
    RefreshData();
    if (!m_waitingDefinition || !m_waitingRewardsData) return;
    m_waitingDefinition = false;
    // m_waitingRewardsData stays true and the veil stays up, since OnRewardsReceived ends both. If
    // the definition failed, no rewards answer will follow, so the lines below have to do that
    // instead.
    if (code == NO_ERROR) return Tournament().RequestRewards();
    m_waitingRewardsData = false;
    BusyScreen::Hide(this);
    Feedback("TID_TOURNAMENT_REWARDS_ERROR", 0.33f);
}

// Information

void TournamentInfoScreen::OnStart() {
    if (const Ptr<RectTransform> rect = GetComponent<RectTransform>()) KPXTool::matchNotchSafeZone(rect.get());
}

void TournamentInfoScreen::OnEnable() {
    Messenger::AddListener<MessengerEvents::LIVE_EVENT_NEW_DEFINITION>({this, &TournamentInfoScreen::OnNewDefinition});
}

void TournamentInfoScreen::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::LIVE_EVENT_NEW_DEFINITION>(
        {this, &TournamentInfoScreen::OnNewDefinition});
}

void TournamentInfoScreen::OnShowPreAnimation() {
    GVTournamentManager& tournament = Tournament();
    if (tournament.ShouldRequestDefinition()) tournament.RequestDefinition(false);
    // Loading is shown in two cases: a request is still on its way, or there is no initialised
    // definition to display. If a definition is there and no request is pending, the details
    // appear at once.
    m_waitingDefinition = tournament.isWaitingForNewDefinition() || !tournament.data().definition().initialized();
    Refresh();
    m_waitingRewardsData = false;
    m_waitingNetwork = false;
    // OnFrame does nothing while this is false, so the timer and the check for the end of the
    // event run only between showing and hiding. Hiding also stops listening for rewards.
    m_updating = true;
    m_untilUpdate = UPDATE_FREQUENCY;
    UpdatePeriodic();
}

void TournamentInfoScreen::OnHidePreAnimation() {
    m_updating = false;
    ListenToRewards(false);
}

// Answers about another event are ignored. A good one ends the loading state, provided the
// definition is now initialised, and redraws the screen.
void TournamentInfoScreen::OnNewDefinition(int eventId, ComunicationErrorCodes code) {
    if (eventId != Tournament().data().m_eventId) return;
    if (code == NO_ERROR) {
        m_waitingDefinition = !Tournament().data().definition().initialized();
        Refresh();
    } else if (code == NET_ERROR) {
        // No retry here, as the network has just failed. UpdatePeriodic sends the request again
        // once the device reports a connection.
        m_waitingNetwork = true;
    }
}

// Draws either the loading state or the details. During loading the play button can't be pressed
// and the method returns before it reads the definition, so nothing below has to cope with one
// that is incomplete.
void TournamentInfoScreen::Refresh() {
    const bool loading = m_waitingDefinition;
    if (m_infoGroup) m_infoGroup->SetActive(!loading);
    if (m_infoGroupLoading) m_infoGroupLoading->SetActive(loading);
    if (m_timerText) m_timerText->object().SetActive(!loading);
    if (m_playButton) m_playButton->setInteractable(!loading);
    GVTournamentManager& tournament = Tournament();
    if (loading || !tournament.HasValidDefinition()) return;
    const GVTournamentDefinition& definition = tournament.tournamentData().tournamentDef();

    // The lambda captures nothing and asks the manager when it is called, so it holds no reference
    // to this screen or to the definition used here.
    if (m_goalText) ComposedText::Show(*m_goalText, [] { return Tournament().GetDescription(); });
    if (m_goalIcon) m_goalIcon->LoadIcon(definition.m_goal.m_icon);
    ShowModifiers(m_modifier, definition);
    const std::string& area = definition.m_goal.m_spawnPointTID;
    if (m_mapContainer) m_mapContainer->SetActive(!area.empty());
    if (m_areaText && !area.empty()) m_areaText->Localize(area);
    const State state = tournament.data().m_state;
    // This comparison depends on the order of the State enum: each state declared after NOT_JOINED
    // shows the leaderboard. Moving or inserting a state there changes what is shown. The rewards
    // list appears for NOT_JOINED alone.
    if (m_leaderboard) m_leaderboard->object().SetActive(state > State::NOT_JOINED);
    if (m_rewardsRoot) m_rewardsRoot->SetActive(state == State::NOT_JOINED);
    if (state == State::NOT_JOINED && m_rewardsContainer && m_rewardTemplate) {
        // Refresh can run many times while the screen is open, so the earlier rows go first;
        // otherwise each new definition would add the whole list again. Each copy is switched on
        // explicitly, which lets the template itself be inactive.
        for (SceneObject* child : m_rewardsContainer->children()) child->Destroy();
        for (const GVLiveData::RankedReward& reward : definition.m_rewards) {
            const Ptr<SceneObject> view = m_rewardTemplate->Instantiate(m_rewardsContainer.get());
            view->SetActive(true);
            if (const Ptr<RankedRewardView> ranked = view->GetComponent<RankedRewardView>())
                ranked->InitFromReward(&reward);
        }
    }
    UpdatePeriodic();
}

void TournamentInfoScreen::OnFrame() {
    if (!m_updating) return;
    m_untilUpdate -= Time::UnscaledDelta();
    if (m_untilUpdate > 0.f) return;
    m_untilUpdate = UPDATE_FREQUENCY;
    UpdatePeriodic();
}

// Runs when the screen is shown, after a refresh and then about once a second. It resends a failed
// definition request, detects the end of the event and writes the countdown.
void TournamentInfoScreen::UpdatePeriodic() {
    GVTournamentManager& tournament = Tournament();
    // The flag is cleared with the request, so one network failure leads to one new request and
    // not to one a second.
    if (m_waitingNetwork && Device::reachability() != Reachability::None) {
        tournament.RequestDefinition(false);
        m_waitingNetwork = false;
    }
    // A refunded event is not collected and gets no countdown.
    if (!tournament.HasValidDefinition() || tournament.data().m_state == State::REFUND) return;
    double seconds = tournament.data().definition().timeToEnd().totalSeconds();
    // Either the time is up or a reward is already pending, and both lead to the same collection.
    // Example: 3 seconds past the end, seconds is -3, the rewards are requested once and the timer
    // shows zero; the next checks find m_waitingRewardsData set and don't ask again. A pending
    // reward forces the timer to zero even if time is left.
    if (seconds <= 0 || tournament.IsRewardPending()) {
        if (!m_waitingRewardsData) CollectOnExpiry();
        seconds = 0;
    }
    // Only once the rewards are asked for: past its end, an event that was never joined is finished, and a finished
    // event asks for nothing, which would leave the player under the busy veil for an answer that never comes.
    tournament.UpdateStateFromTimers();
    if (m_timerText) m_timerText->Localize("TID_TOURNAMENT_ICON_ENDS_IN", {Countdown(seconds, 4)});
}

// The menu moves only when loading has finished, in the callback below. Until then the player
// stays on this screen, and a missing dragon or an unfinished definition stops it at the start.
void TournamentInfoScreen::OnNextButton() {
    if (!ContentReady(nullptr) || m_waitingDefinition) return;
    const auto dragon = Tournament().tournamentData().tournamentDef().dragonData();
    if (!dragon) return;
    // The lent dragon's skin and pets are loaded before the screen that shows them.
    GVAddressablesManager& assets = *GVAddressablesManager::Instance();
    // One list is gathered for the skin and every pet, so a single load covers them and there is
    // one completion to wait for. Empty pet slots have no resources and are skipped.
    std::vector<std::string> ids = assets.GetHandleForDragonDisguise(*dragon).dependencyIds();
    for (const std::string& pet : dragon->pets()) {
        if (pet.empty()) continue;
        for (std::string& id : assets.GetDependencyIdsList(GVAddressablesManager::GetResourceIDsForPet(pet)))
            ids.push_back(std::move(id));
    }
    // Loading may end after this screen is gone, so the callback keeps a reference that it can
    // test instead of relying on the raw pointer. If the load fails, the player stays here and no
    // click is tracked.
    const Ref<TournamentInfoScreen> self = this;
    assets.LoadDependencyIdsListAsync(ids)->setOnDone([self](AddressablesOp& done) {
        if (!self || done.error()) return;
        GVTrackingManager::Instance()->Notify_TournamentClickOnNextOnDetailsScreen(
            Tournament().data().definition().m_name);
        if (const Ptr<MenuSceneController> menu = Menu()) menu->GoToScreen(MenuScreen::TOURNAMENT_DRAGON_SETUP, true);
    });
}

// Undoes the two switches made by the icon's OnPlayButton. It doesn't navigate by itself.
void TournamentInfoScreen::OnBackButton() {
    SceneController::SetMode(SceneMode::DEFAULT);
    GVLiveDataManager::instance()->SwitchToGameMode(GVLiveDataManager::GameMode::QUEST);
}

void TournamentInfoScreen::OnRewardsError() {
    GVLiveDataManager::instance()->SwitchToGameMode(GVLiveDataManager::GameMode::QUEST);
    if (const Ptr<MenuSceneController> menu = Menu()) menu->GoToScreen(MenuScreen::DRAGON_SELECTION, true);
}

// Dragon setup

void TournamentBuildScreen::OnStart() {
    if (const Ptr<RectTransform> rect = GetComponent<RectTransform>()) KPXTool::matchNotchSafeZone(rect.get());
}

void TournamentBuildScreen::OnEnable() {
    Messenger::AddListener<MessengerEvents::LIVE_EVENT_NEW_DEFINITION>({this, &TournamentBuildScreen::OnNewDefinition});
}

void TournamentBuildScreen::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::LIVE_EVENT_NEW_DEFINITION>(
        {this, &TournamentBuildScreen::OnNewDefinition});
}

// The event id and code are not looked at: any answer makes it check the current data, and only a
// refund, given by the state or by the definition's own flag, sends the player back to the roster.
// Other definitions leave the screen unchanged.
void TournamentBuildScreen::OnNewDefinition(int, ComunicationErrorCodes) {
    if (Tournament().data().m_state != State::REFUND && !Tournament().tournamentData().tournamentDef().m_refund) return;
    LeaveTournament(true);
}

void TournamentBuildScreen::OnShowPreAnimation() {
    Refresh();
    m_waitingRewardsData = false;
    m_untilUpdate = UPDATE_FREQUENCY;
    UpdatePeriodic();
}

void TournamentBuildScreen::OnHidePreAnimation() {
    ListenToRewards(false);
    // The lent dragon stands beside this screen only: the hillside that the other screens look at is left without it.
    if (m_dragonLoader) m_dragonLoader->UnloadDragon();
}

// Fills the screen from the lent dragon and the definition, then chooses the entrance. Without a
// dragon it returns before touching anything, the entrance buttons included.
void TournamentBuildScreen::Refresh() {
    GVTournamentManager& tournament = Tournament();
    const GVTournamentDefinition& definition = tournament.tournamentData().tournamentDef();
    const auto dragon = definition.dragonData();
    if (!dragon) return;
    if (m_dragonName) m_dragonName->Localize(dragon->def()->Get("tidName"));
    if (m_dragonLoader) m_dragonLoader->RefreshDragon(true);
    const Definition skin =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, dragon->disguise());
    if (m_dragonSkin) {
        // The skin's name appears only if the skin is defined with a shopOrder of at least 1: an
        // order of 0, or no definition for the skin, hides the label.
        const bool named = skin && skin->GetAsInt("shopOrder") >= 1;
        m_dragonSkin->object().SetActive(named);
        if (named) m_dragonSkin->Localize(skin->Get("tidName"));
    }
    std::vector<PowerIcon*> icons;
    for (const Ref<PowerIcon>& icon : m_powerIcons) icons.push_back(icon.get());
    PowerIcon::InitPowerIconsWithDragonData(icons, *dragon);
    if (m_goalText) ComposedText::Show(*m_goalText, [] { return Tournament().GetDescription(); });
    ShowModifiers(m_modifier, definition);

    // Reset so that UpdatePeriodic, called at the end, checks the free entrance anew. The button
    // chosen below is therefore a first choice: if the time to the next free entrance is already
    // zero or less, UpdatePeriodic replaces it with a free one straight away.
    m_hasFreeEntrance = false;
    const WelcomeBackManager& welcome = *WelcomeBackManager::instance();
    if (welcome.IsTournamentPassActive()) {
        ShowEntranceButton(welcome.IsTournamentPassFree() ? Entrance::WELCOME_BACK_FREE
                                                          : Entrance::WELCOME_BACK_CURRENCY);
    } else {
        ShowEntranceButton(Entrance::CURRENCY);
    }
    if (m_nextFreeSlider) {
        // The range runs from 0 to the length of the wait for a free entrance. It is set before
        // UpdatePeriodic writes the value, so that value is placed within the right limits.
        m_nextFreeSlider->setMinValue(0.f);
        m_nextFreeSlider->setMaxValue(static_cast<float>(definition.m_entrance.m_dailyFree));
    }
    UpdatePeriodic();
}

// Makes one entrance button visible, hides the others and writes the price on its label. Any
// button may be absent; if it is the chosen one, there is no label to write and the method ends
// after the timer group has been set.
void TournamentBuildScreen::ShowEntranceButton(Entrance entrance) {
    m_shownEntrance = entrance;
    const std::pair<Entrance, SceneObject*> buttons[] = {
        {Entrance::CURRENCY, m_enterCurrencyBtn.get()},
        {Entrance::FREE, m_enterFreeBtn.get()},
        {Entrance::WELCOME_BACK_CURRENCY, m_enterWelcomeBackCurrencyBtn.get()},
        {Entrance::WELCOME_BACK_FREE, m_enterWelcomeBackFreeBtn.get()},
        {Entrance::AD, m_enterAdBtn.get()},
    };
    SceneObject* shown = nullptr;
    for (const auto& [kind, button] : buttons) {
        if (button) button->SetActive(kind == entrance);
        if (kind == entrance) shown = button;
    }
    // The wait for a free entrance matters only to someone who would have to pay now, so the timer
    // group goes with the two currency buttons and is hidden for the free and advertisement ones.
    const bool paid = entrance == Entrance::CURRENCY || entrance == Entrance::WELCOME_BACK_CURRENCY;
    if (m_nextFreeTimerGroup) m_nextFreeTimerGroup->SetActive(paid);
    const Ptr<Localizer> label = shown ? shown->GetComponentInChildren<Localizer>() : nullptr;
    if (!label) return;
    const GVTournamentDefinition::TournamentEntrance& price = Tournament().tournamentData().tournamentDef().m_entrance;
    const WelcomeBackManager& welcome = *WelcomeBackManager::instance();
    switch (entrance) {
        case Entrance::FREE:
        case Entrance::WELCOME_BACK_FREE: label->Localize("TID_GEN_FREE"); break;
        case Entrance::AD: label->Localize("TID_TOURNAMENT_PLAY_AD"); break;
        case Entrance::CURRENCY:
            // "hc" and "pc" both select the PC text, and any other type falls to the SC text. An
            // entrance of type "hc" with amount 50 thus gets TID_TOURNAMENT_PLAY_PC with the
            // formatted 50.
            label->Localize(
                price.m_type == "hc" || price.m_type == "pc" ? "TID_TOURNAMENT_PLAY_PC" : "TID_TOURNAMENT_PLAY_SC",
                {StringUtils::FormatNumber(price.m_amount)});
            break;
        case Entrance::WELCOME_BACK_CURRENCY: {
            const Currency currency = welcome.GetTournamentPassCurrency();
            const std::string amount = StringUtils::FormatNumber(welcome.GetTournamentPassPrice());
            if (currency == Currency::SOFT) label->Localize("TID_TOURNAMENT_PLAY_SC", {amount});
            if (currency == Currency::HARD) label->Localize("TID_TOURNAMENT_PLAY_PC", {amount});
            break;
        }
    }
}

void TournamentBuildScreen::OnFrame() {
    // Between the checks made once a second the slider advances by the frame's time, which makes
    // it move smoothly. UpdatePeriodic then overwrites it with the exact value, so small errors
    // don't build up.
    if (!m_hasFreeEntrance && m_nextFreeSlider)
        m_nextFreeSlider->SetWithoutNotify(m_nextFreeSlider->value() + Time::UnscaledDelta());
    m_untilUpdate -= Time::UnscaledDelta();
    if (m_untilUpdate > 0.f) return;
    m_untilUpdate = UPDATE_FREQUENCY;
    UpdatePeriodic();
}

// Follows two clocks: the wait for the next free entrance and the end of the event. Once a free
// entrance is found the first is no longer read until Refresh clears m_hasFreeEntrance.
void TournamentBuildScreen::UpdatePeriodic() {
    GVTournamentManager& tournament = Tournament();
    if (!m_hasFreeEntrance) {
        const double seconds = tournament.TimeToNextFree();
        const double daily = tournament.tournamentData().tournamentDef().m_entrance.m_dailyFree;
        // Shows the time already waited, not the time left. With a wait of 86400 seconds and 21600
        // to go, the value is 64800, three quarters of the slider.
        if (m_nextFreeSlider) m_nextFreeSlider->SetWithoutNotify(static_cast<float>(daily - seconds));
        if (m_nextFreeTimer)
            m_nextFreeTimer->setText(TimeUtils::FormatTime(std::max(0.0, seconds), TimeUtils::EFormat::DIGITS, 3,
                                                           TimeUtils::EPrecision::HOURS, true));
        // The flag set here also decides the payment: OnStartPaying sends a "free" entrance when
        // it is true, whichever free button is on display.
        if (seconds <= 0) {
            m_hasFreeEntrance = true;
            ShowEntranceButton(WelcomeBackManager::instance()->IsTournamentPassActive() ? Entrance::WELCOME_BACK_FREE
                                                                                        : Entrance::FREE);
        }
    }
    if (tournament.data().m_state == State::REFUND) return;
    // Same rule as on the details screen: an ended event or a pending reward starts one
    // collection, and the flag stops further requests while the answer is awaited.
    if ((tournament.data().definition().timeToEnd() <= TimeSpan::zero || tournament.IsRewardPending()) &&
        !m_waitingRewardsData)
        CollectOnExpiry();
    // Only once the rewards are asked for, as on the information screen.
    tournament.UpdateStateFromTimers();
}

// Picks the way in, cheapest first: the regular free entrance, then a welcome back pass that is
// free, then a price. Content, connection and login are checked before that, since every one of
// these ways needs the server.
void TournamentBuildScreen::OnStartPaying() {
    if (!ContentReady(nullptr)) return;
    if (Device::reachability() == Reachability::None || !GameServerManager::SharedInstance()->IsLoggedIn())
        return Feedback("TID_GEN_NO_CONNECTION", 0.25f);
    if (m_hasFreeEntrance) return SendEntrance("free", 0);
    const WelcomeBackManager& welcome = *WelcomeBackManager::instance();
    if (welcome.IsTournamentPassFree()) return SendEntrance("open", 0);
    const GVTournamentDefinition::TournamentEntrance& price = Tournament().tournamentData().tournamentDef().m_entrance;
    const bool pass = welcome.IsTournamentPassActive();
    // An active pass replaces both the amount and the currency of the definition, so the two must
    // be chosen by the same test. Otherwise the pass's price could be asked in the tournament's
    // currency.
    const int64_t amount = pass ? welcome.GetTournamentPassPrice() : price.m_amount;
    const Currency currency = pass ? welcome.GetTournamentPassCurrency() : UserProfile::SkuToCurrency(price.m_type);
    m_purchaseFlow = ResourcesFlow::Create("TOURNAMENT_ENTRANCE");
    // Success in this flow doesn't start the run: it leads to OnPayAccepted, which asks the server
    // for the entrance. The flow is kept in m_purchaseFlow because OnEntrance needs its amount and
    // currency later.
    m_purchaseFlow->OnSuccess.Add({this, &TournamentBuildScreen::OnPayAccepted});
    m_purchaseFlow->Begin(amount, currency, EEconomyGroup::TOURNAMENT_ENTRY, {}, false);
}

void TournamentBuildScreen::OnPayAccepted(ResourcesFlow&) {
    const GVTournamentDefinition::TournamentEntrance& price = Tournament().tournamentData().tournamentDef().m_entrance;
    // With a pass the server is told "open" and 0 even if the pass has a price. That price isn't
    // lost: OnEntrance charges the amount held by the accepted flow.
    if (WelcomeBackManager::instance()->IsTournamentPassActive()) return SendEntrance("open", 0);
    SendEntrance(price.m_type, price.m_amount);
}

// Common end of the free, pass and paid paths. m_listening prevents a second registration if it is
// called again before an answer, and the listener is in place before the request leaves.
void TournamentBuildScreen::SendEntrance(const std::string& type, int64_t amount) {
    BusyScreen::Show(this);
    if (!m_listening)
        Messenger::AddListener<MessengerEvents::TOURNAMENT_ENTRANCE>({this, &TournamentBuildScreen::OnEntrance});
    m_listening = true;
    Tournament().SendEntrance(type, amount);
}

// The server's answer to SendEntrance. The veil, the listener and the flag are cleared first, so
// every exit below leaves the screen ready for another try. A refused entrance shows a message and
// returns before the payment, so nothing is charged for it.
void TournamentBuildScreen::OnEntrance(ComunicationErrorCodes code, const std::string& type, int64_t) {
    BusyScreen::Hide(this);
    Messenger::RemoveListener<MessengerEvents::TOURNAMENT_ENTRANCE>({this, &TournamentBuildScreen::OnEntrance});
    m_listening = false;
    switch (code) {
        case NET_ERROR: return Feedback("TID_NET_ERROR", 0.25f);
        case RESPONSE_NOT_VALID:
        case NO_RESPONSE: return Feedback("TID_NO_RESPONSE", 0.25f);
        case ENTRANCE_FREE_INVALID: return Feedback("TID_TOURNAMENT_FAIL_TO_PAY_ENTRANCE", 0.25f);
        case ENTRANCE_AMOUNT_NOT_VALID:
        case ENTRANCE_TYPE_NOT_VALID: return Feedback("TID_FAIL_TO_PAY_ENTRANCE", 0.25f);
        // The local data is out of date if the server says the event is over, so a new definition
        // is requested along with the message. OnNewDefinition receives it.
        case TOURNAMENT_IS_OVER:
            Feedback("TID_TOURNAMENT_OVER", 0.25f);
            Tournament().RequestDefinition(true);
            return;
        case NO_ERROR: break;
        default: return Feedback("TID_EVENT_RESULTS_UNKNOWN_ERROR", 0.25f);
    }
    // Nothing is owed for these entrances, so the run starts without a payment flow and is tracked
    // with no currency.
    if (type == "free" || WelcomeBackManager::instance()->IsTournamentPassFree()) return Play(Currency::NONE);
    // The server took the entrance: now the price is paid.
    const Shared<ResourcesFlow> accepted = std::exchange(m_purchaseFlow, nullptr);
    // The terms come from the flow the player accepted, not from the definition, which may have
    // been replaced while the server was answering. The exchange empties the member, so the same
    // acceptance can't be charged twice, and the local pointer keeps the flow alive to read its
    // amount.
    const Currency currency = accepted ? accepted->currency() : Currency::NONE;
    const Shared<ResourcesFlow> payment = ResourcesFlow::Create("TOURNAMENT_ENTRANCE");
    // The player already agreed to this price in the first flow, so this one doesn't ask again.
    payment->setConfirmationPopupBehaviour(ConfirmationPopupBehaviour::DONT_SHOW);
    // The run starts only from here, when the payment succeeds. The currency is captured by value
    // because the lambda can outlive this method's variables.
    payment->OnSuccess.Add({this, [this, currency](ResourcesFlow&) { Play(currency); }});
    payment->Begin(accepted ? accepted->originalAmount() : 0, currency, EEconomyGroup::TOURNAMENT_ENTRY, {}, true);
}

// Last step of each way in. The currency serves only the tracking, as payment is over by now, and
// the save is requested before the menu is left for the game.
void TournamentBuildScreen::Play(Currency currency) {
    GVTrackingManager::Instance()->Notify_TournamentClickOnEnter(Tournament().data().definition().m_name, currency);
    PersistenceFacade::instance()->Save_Request(true);
    if (const Ptr<MenuSceneController> menu = Menu()) menu->GoToGame();
}

void TournamentBuildScreen::OnRewardsError() {
    LeaveTournament(true);
}

// Rewards

Ptr<ShowHideAnimator> TournamentRewardScreen::GetStepScreen(int step) const {
    // Maps a step number to the animator of its screen. Steps without a screen of their own, such
    // as FINISH, give null.
    if (step == static_cast<int>(Step::INTRO)) return m_introScreen;
    if (step == static_cast<int>(Step::REWARD)) return m_rewardScreen;
    return nullptr;
}

// Fills the screen and grants the rewards in the same go, before the player has tapped anything.
// The saves at the end cover both the finished event and the profile that now holds the rewards.
void TournamentRewardScreen::OnStartFlow() {
    GVTournamentManager& tournament = Tournament();
    const GVTournamentDefinition& definition = tournament.tournamentData().tournamentDef();
    if (m_tournamentIcon) {
        m_tournamentIcon->LoadIcon(definition.m_goal.m_icon);
        m_tournamentIcon->object().SetActive(true);
    }
    if (m_goalText) ComposedText::Show(*m_goalText, [] { return Tournament().GetDescription(); });
    UserProfile& user = *UsersManager::currentUser();
    RewardPtr first;
    for (const GVLiveData::Reward& reward : tournament.GetMyRewards()) {
        // Empty entries are passed over for both uses. For a list of nothing, A and B, the rewards
        // A and B are pushed to the profile in that order and A is the one shown in m_myReward.
        if (!reward.reward) continue;
        if (!first) first = reward.reward;
        user.PushReward(reward.reward);
    }
    // A place that pays nothing shows no line.
    if (m_myReward) m_myReward->InitFromReward(first);
    // The event is finished after its rewards are in the profile, and the cache and the profile
    // are saved after that. Saving earlier would store an event that still looks uncollected.
    tournament.FinishEvent();
    GVLiveDataManager::instance()->SaveEventsToCache();
    PersistenceFacade::instance()->Save_Request(true);
}

// Adds to the base class's handling of a step. The base runs first, so the idle state set for the
// intro is the one that remains.
void TournamentRewardScreen::OnLaunchNewStep(int prevStep, int newStep) {
    IRewardScreen::OnLaunchNewStep(prevStep, newStep);
    if (newStep == static_cast<int>(Step::INTRO)) {
        // The intro waits for a tap.
        m_state = State::IDLE;
        ToggleTapToContinue(true);
    }
    // Leaving the tournament happens on the last step only; the steps before it return here.
    if (newStep != static_cast<int>(Step::FINISH)) return;
    // The goal text of the earlier steps is read from the manager, so the event is cleared only
    // now that they are over. Fresh live data is then requested, and both modes are restored
    // before the menu goes back to the dragon selection.
    Tournament().ClearEvent();
    GVLiveDataManager::instance()->RequestMyLiveData(true);
    PersistenceFacade::instance()->Save_Request(false);
    SceneController::SetMode(SceneMode::DEFAULT);
    GVLiveDataManager::instance()->SwitchToGameMode(GVLiveDataManager::GameMode::QUEST);
    if (const Ptr<MenuSceneController> menu = Menu()) menu->GoToScreen(MenuScreen::DRAGON_SELECTION, true);
}

}  // namespace game
