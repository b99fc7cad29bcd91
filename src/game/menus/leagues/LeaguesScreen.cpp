/*
 * Runs the leagues screen, its panels, the leaderboard with its player tooltip, and the screen
 * that hands over a season's reward. The screen controller turns the connection, the season's
 * state and the state of its requests into one active panel, then polls on a timer so that an
 * answered request or an expired season timer leads to a new choice. Panels, leaderboard and
 * reward screen read the same season object from the live data manager, so its state must be
 * updated before they are refreshed. The controller's periodic check also starts the reward
 * screen, which goes from intro to season result to reward. That screen is lent to the dragon
 * revival's chapters too, and is put back by ResetUI() when a chapter finishes.
 */
#include "game/menus/leagues/LeaguesScreen.h"

#include "engine/device/Device.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/china/features/revival/RevivalData.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/core/time/TimeUtils.h"
#include "game/dragon/portraits/SkinPortraits.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/leagues/GVLeagueController.h"
#include "game/live/leagues/GVLeagueData.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/pets/PetPill.h"
#include "game/menus/rewards/RankedRewardView.h"
#include "game/menus/rewards/RewardSceneController.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/net/GameServerManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/UIUtils.h"
#include "game/ui/icons/UISpriteAddressablesLoader.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {

DESCRIBE(LeagueIcon, m_leagueIcon, m_nameText)
DESCRIBE(LeagueSelector, m_prevButtonAnim, m_nextButtonAnim, SelectNextItem, SelectPreviousItem)
DESCRIBE(LeaguesScene, m_trophyLoader)
DESCRIBE(LeaguesScreenPanel, m_darkBackground)
DESCRIBE(LeaguesPanelActive::ModeObject, target, showModes)
DESCRIBE(LeaguesPanelActive, m_modeObjects, m_joinedLeagueIcon, m_joinedLeagueNameText, m_notJoinedLeagueIcon,
         m_notJoinedLeagueNameText, m_teasingTitleText, m_teasingLeagueIcon, m_teasingLeagueNameText,
         m_teasingTimerText, m_teasingTimerBar, m_teasingTimeBarAngleRange, m_leagueSelector, m_leagueSelectorNameText,
         m_currentLeagueIndicator, m_rewardsContainer, m_rewardTemplate)
DESCRIBE(LeaguesPanelRetryRewards, m_errorText)
DESCRIBE(LeaguesPanelError, m_titleText, m_messageText, m_leaguesScreenController, OnRetryButton)
DESCRIBE(LeaguesScreenController, m_panels, m_darkScreen, OnShowPreAnimation, OnHidePreAnimation, RefreshLiveData,
         RefreshSeasonData, RetryRewardsButton)
DESCRIBE(PopupLeaguesUnlocked, OnOpenPreAnimation, OnGoToLeaguesButton)
DESCRIBE(LeaguesLeaderboardPill::TintableGraphic, targets, colors)
DESCRIBE(LeaguesLeaderboardPill, m_nameText, m_scoreText, m_rankText, m_rankBGImage, m_pillBGImage, m_rewardIcon,
         m_rewardText, m_dragonIcon, m_levelText, m_tooltip, m_scrollToButton, OpenTooltip)
DESCRIBE(LeaguesScrollRect, m_tooltip)
DESCRIBE(LeaguesLeaderboardView, m_scrollList, m_tooltip, m_loadingIcon, m_scrollGroup, m_pillTemplates)
DESCRIBE(LeaguesPlayerInfoTooltip, m_playerInfoLayout, m_updateNeededLayout, m_playerNameText, m_rankText,
         m_dragonNameText, m_dragonLevelText, m_dragonIconLoader, m_healthText, m_energyText, m_speedText, m_petSlots,
         m_noPetsMessage)
DESCRIBE(LeaguesRewardScreen, m_introScreen, m_resultScreen, m_rewardScreen, m_leagueNameText, m_rankText, m_leagueIcon,
         m_resultTexts, m_reward, OnCollectRewardsButton, OnSwitchLeagueInfo, m_isDragonRevival)

namespace {

using enum ComunicationErrorCodes;
using SeasonState = GVSeasonData::State;
using DataState = GVLiveData::State;

GVSeasonData& Season() {
    return GVLiveDataManager::league().season();
}

// Can be null, so the callers here test it before they use it.
Ptr<MenuSceneController> Menu() {
    return InstanceManager::menuSceneController();
}

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

// Needs both a reachable network and a login on the game server: a device with a network but no
// login counts as offline, and gets the network error panel.
bool Online() {
    return Device::reachability() != Reachability::None && GameServerManager::SharedInstance()->IsLoggedIn();
}

// An empty icon name gives no sprite, instead of a load from the bare folder path.
std::shared_ptr<Sprite> LeagueSprite(const std::string& icon) {
    return icon.empty() ? nullptr : Resources::Load<Sprite>(UIConstants::LEAGUE_ICONS_PATH() + icon);
}

// Takes a position counted from 1, so callers add 1 to the ranks, which are kept from 0. The two
// Chinese languages use the default suffix format and the others a superscript one.
std::string Ordinal(int64_t number) {
    const std::string& language = LocalizationManager::SharedInstance()->GetCurrentLanguageSKU();
    const bool plain = language == "lang_chinese" || language == "lang_chinese_trad";
    return UIUtils::FormatOrdinalNumber(
        number, plain ? UIUtils::OrdinalSuffixFormat::DEFAULT : UIUtils::OrdinalSuffixFormat::SUPERSCRIPT);
}

/// The level that a build is shown at: a classic dragon's build keeps its progression's level, counted from 0, which
/// the game shows one higher everywhere else; a special dragon's level is counted from 1 already.
int64_t ShownLevel(const GVLiveData::DragonBuild& build) {
    // The cast also fails for a dragon that is not found, whose level is then shown as stored. A
    // classic build with level 9 reads 10; a special one with level 9 reads 9.
    const bool classic = dynamic_cast<const DragonDataClassic*>(DragonManager::GetDragonData(build.dragon).get());
    return classic ? build.level + 1 : build.level;
}

/// Writes the build's level into a text, which follows a change of language when it is localised.
void ShowLevel(const Ref<Text>& text, const GVLiveData::DragonBuild& build) {
    if (!text) return;
    std::vector<std::string> parameters{StringUtils::FormatNumber(ShownLevel(build))};
    if (const Ptr<Localizer> localizer = text->GetComponent<Localizer>()) {
        localizer->Localize("TID_LEAGUES_DRAGON_LEVEL", std::move(parameters));
    } else {
        // Without a Localizer the text is written in the language of the moment, and stays so
        // until ShowLevel() is called again.
        text->setText(Localized("TID_LEAGUES_DRAGON_LEVEL", parameters));
    }
}

// Gives null when the parent, the object or its Localizer is absent, so lookups can be chained
// without a test at each step.
Ptr<Localizer> LocalizerNamed(const Ptr<SceneObject>& under, std::string_view name) {
    const Ptr<SceneObject> found = under ? under->FindDescendant(name) : nullptr;
    return found ? found->GetComponent<Localizer>() : nullptr;
}

std::string TidOf(const Ref<Localizer>& text) {
    return text ? text->tid() : std::string();
}

void Relocalize(const Ref<Localizer>& text, std::string_view tid, std::vector<std::string> parameters = {}) {
    if (text) text->Localize(tid, std::move(parameters));
}

// Zero when there is no object or it has no RectTransform.
Vec2 SizeOf(const Ref<SceneObject>& object) {
    const Ptr<RectTransform> rect = object ? RectTransform::Of(*object) : nullptr;
    return rect ? rect->sizeDelta() : Vec2();
}

// The position is set on any object, the size only on one with a RectTransform. Used both to lay
// the rings out for a chapter and to put them back.
void Place(const Ref<SceneObject>& object, Vec2 size, Vec3 localPosition) {
    if (!object) return;
    if (const Ptr<RectTransform> rect = RectTransform::Of(*object)) rect->setSizeDelta(size);
    object->transform().setLocalPosition(localPosition);
}

}  // namespace

// Icons and the selector

void LeagueIcon::InitFromDefinition(Definition leagueDef, bool animate) {
    // The definition is moved into the member first, and the code below reads only the member: the
    // parameter is empty from here on. A null definition hides the icon and leaves its sprite and
    // name untouched.
    m_leagueDef = std::move(leagueDef);
    if (const Ptr<ShowHideAnimator> anim = GetComponent<ShowHideAnimator>()) {
        anim->Set(m_leagueDef != nullptr, animate);
    } else {
        object().SetActive(m_leagueDef != nullptr);
    }
    if (m_leagueDef) Init(m_leagueDef->Get("tidName"), m_leagueDef->Get("icon"));
}

void LeagueIcon::Init(const std::string& tidName, const std::string& icon) {
    if (m_leagueIcon) m_leagueIcon->setSprite(LeagueSprite(icon));
    if (m_nameText) m_nameText->Localize(tidName);
}

// Matches by the league's place in the ladder and not by pointer. A null league, or one that is
// not among the items, leaves the selection as it was.
void LeagueSelector::SelectLeague(const GVLeagueData* league) {
    for (int i = 0; i < std::ssize(items()); ++i)
        if (league && items()[i]->leagueData && items()[i]->leagueData->order() == league->order()) SelectItem(i);
}

Ptr<GVLeagueData> LeagueSelector::selectedLeague() const {
    const auto item = GetItem(selectedIdx());
    return item ? item->leagueData : nullptr;
}

void LeagueSelector::SelectItemInternal(int index, bool looped) {
    // The base goes first, because both arrows are set from selectedIdx() and not from the index
    // passed in. With five leagues, item 0 hides the previous arrow and item 4 hides the next one.
    UISelectorTemplate::SelectItemInternal(index, looped);
    if (m_prevButtonAnim) m_prevButtonAnim->Set(selectedIdx() > 0);
    if (m_nextButtonAnim) m_nextButtonAnim->Set(selectedIdx() < std::ssize(items()) - 1);
}

void LeaguesScene::LoadTrophy(const GVLeagueData& league, bool force) {
    if (m_trophyLoader) m_trophyLoader->Load(league, force);
}

void LeaguesScene::UnloadTrophy() {
    if (m_trophyLoader) m_trophyLoader->Unload();
}

Ptr<ShowHideAnimator> LeaguesScreenPanel::anim() const {
    return GetComponent<ShowHideAnimator>();
}

// The active panel

Ptr<GVLeagueData> LeaguesPanelActive::defaultLeague() const {
    // While a new season is awaited, the league that matters is the one the player goes to next;
    // in every other state it is the current one. Either may be null, and the users of this method
    // cope with that.
    GVSeasonData& season = Season();
    return season.state() == SeasonState::WAITING_NEW_SEASON ? season.nextLeague() : season.currentLeague();
}

void LeaguesPanelActive::OnEnable() {
    if (m_leagueSelector) {
        std::vector<Shared<LeagueSelectorItem>> items;
        GVLeagueController& ladder = GVLiveDataManager::league();
        // Items are added in ladder order, so an item's index equals its league's order.
        for (int order = 0; order < ladder.leaguesCount(); ++order)
            items.push_back(std::make_shared<LeagueSelectorItem>(LeagueSelectorItem{ladder.GetLeagueData(order)}));
        m_leagueSelector->Init(std::move(items));
        // Added after Init(), so that filling the selector does not reach the panel, but before
        // SelectLeague(), so that the first choice can.
        m_leagueSelector->OnSelectionChanged.Add({this, &LeaguesPanelActive::OnSelectedLeagueChanged});
        m_leagueSelector->setEnableEvents(true);
        m_leagueSelector->SelectLeague(defaultLeague().get());
    }
    // The timer texts are written at once instead of a second after the panel appears.
    m_untilUpdate = 0.f;
    UpdatePeriodic();
}

void LeaguesPanelActive::OnDisable() {
    // defaultLeague() reads the season through the live data manager, which may already be gone
    // when the game shuts down.
    if (!m_leagueSelector || !GVLiveDataManager::isInstanceCreated()) return;
    // The selection goes back to the default league while the listener is still attached, so that
    // the name, trophy and rewards can follow it.
    m_leagueSelector->SelectLeague(defaultLeague().get());
    m_leagueSelector->setEnableEvents(false);
    m_leagueSelector->OnSelectionChanged.Remove({this, &LeaguesPanelActive::OnSelectedLeagueChanged});
}

void LeaguesPanelActive::OnFrame() {
    // Unscaled time keeps the countdown going when the game's time scale is changed or set to
    // zero.
    m_untilUpdate -= Time::UnscaledDelta();
    if (m_untilUpdate > 0.f) return;
    m_untilUpdate = 1.f;
    UpdatePeriodic();
}

// A null league changes nothing. A null icon or name skips just that part, which Refresh() uses to
// leave the league name alone while results are awaited.
void LeaguesPanelActive::ShowLeague(Image* icon, Localizer* name, const GVLeagueData* league) {
    if (!league) return;
    if (icon) icon->setSprite(LeagueSprite(league->icon()));
    if (name) name->Localize(league->tidName());
}

void LeaguesPanelActive::Refresh() {
    // Events are off while the selection is moved below: the selected league's info is refreshed
    // once, explicitly, at the end, and a selection event would do it a second time.
    if (m_leagueSelector) m_leagueSelector->setEnableEvents(false);
    switch (Season().state()) {
        case SeasonState::TEASING:
        // Both states count down to something and share one layout; UpdatePeriodic() tells them
        // apart by the season's state and picks the matching timer.
        case SeasonState::WAITING_NEW_SEASON: m_mode = TEASING; break;
        case SeasonState::NOT_JOINED: m_mode = NOT_JOINED; break;
        case SeasonState::JOINED: m_mode = JOINED; break;
        case SeasonState::WAITING_RESULTS: m_mode = WAITING_RESULTS; break;
        // Any other state keeps the mode set before.
        default: break;
    }
    // showModes is a bit mask, so one object can serve several modes: a mask of JOINED and
    // NOT_JOINED together keeps it visible in both.
    for (const ModeObject& entry : m_modeObjects)
        if (entry.target) entry.target->SetActive((entry.showModes & m_mode) != 0);
    const Ptr<GVLeagueData> league = defaultLeague();
    switch (m_mode) {
        case JOINED: ShowLeague(m_joinedLeagueIcon.get(), m_joinedLeagueNameText.get(), league.get()); break;
        case NOT_JOINED: ShowLeague(m_notJoinedLeagueIcon.get(), m_notJoinedLeagueNameText.get(), league.get()); break;
        case TEASING:
        case WAITING_RESULTS:
            if (m_teasingTitleText)
                m_teasingTitleText->Localize(m_mode == TEASING ? "TID_LEAGUES_TEASING_TITLE"
                                                               : "TID_LEAGUES_REWARDS_PROCESSING");
            ShowLeague(m_teasingLeagueIcon.get(), m_mode == TEASING ? m_teasingLeagueNameText.get() : nullptr,
                       league.get());
            // Only these two modes pull the selector back to the default league. When the season
            // is open, the league that the player has browsed to stays selected through a refresh.
            if (m_leagueSelector) m_leagueSelector->SelectLeague(league.get());
            break;
    }
    RefreshSelectedLeagueInfo();
    if (m_leagueSelector) m_leagueSelector->setEnableEvents(true);
}

void LeaguesPanelActive::OnSelectedLeagueChanged(Shared<LeagueSelectorItem>, Shared<LeagueSelectorItem>) {
    RefreshSelectedLeagueInfo();
}

void LeaguesPanelActive::RefreshSelectedLeagueInfo() {
    // A panel without a selector describes the default league instead.
    const Ptr<GVLeagueData> league = m_leagueSelector ? m_leagueSelector->selectedLeague() : defaultLeague();
    if (!league) return;
    // The trophy stands in the menu's 3D scene and not in the panel, so it is reached through the
    // screen's data. Any missing link, or a scene of another type, just leaves the trophy as it
    // is.
    if (const Ptr<MenuSceneController> menu = Menu())
        if (ScreenData* const screen = menu->GetScreenData(MenuScreen::LEAGUES); screen && screen->scene3d)
            if (auto* scene = dynamic_cast<LeaguesScene*>(screen->scene3d.get())) scene->LoadTrophy(*league, false);
    if (m_leagueSelectorNameText) m_leagueSelectorNameText->Localize(league->tidName());
    // Compares addresses: the mark is on only when the selected league is the very object that the
    // season holds as current.
    if (m_currentLeagueIndicator) m_currentLeagueIndicator->Set(league == Season().currentLeague());
    if (league->liveDataState() == DataState::VALID) return RefreshRewardsInfo(*league);
    // Until this league's data is valid, the views would still show the rewards of the league
    // selected before, so they are hidden and the flag leaves the filling to UpdatePeriodic().
    for (const Ref<AnimatedRankedRewardView>& view : m_rewardViews)
        if (view) view->object().SetActive(false);
    m_refreshRewardView = true;
    // Only EMPTY sends a request. In the other states one is under way or has ended, and asking on
    // each selection would repeat it.
    if (league->liveDataState() == DataState::EMPTY) GVLiveDataManager::instance()->ForceRequestLeagues(false);
}

void LeaguesPanelActive::RefreshRewardsInfo(const GVLeagueData& league) {
    if (!m_rewardsContainer || !m_rewardTemplate) return;
    const std::vector<GVLiveData::RankedReward>& rewards = league.rewards();
    const bool valid = league.liveDataState() == DataState::VALID;
    for (size_t i = 0; i < rewards.size(); ++i) {
        // Views are made only when there are more rewards than views, and are kept for later
        // leagues. Going from three rewards to five makes two more; going back to three hides the
        // last two in the loop at the end.
        if (i >= m_rewardViews.size()) {
            const Ptr<SceneObject> made = m_rewardTemplate->Instantiate(m_rewardsContainer.get());
            // The entry is stored even when the component is missing, so that view and reward
            // indices stay equal; the null test below then skips it.
            m_rewardViews.emplace_back(made->GetComponent<AnimatedRankedRewardView>().get());
        }
        // Taken after the emplace_back() above, which may move the vector's elements and would
        // leave an earlier reference dangling.
        const Ref<AnimatedRankedRewardView>& view = m_rewardViews[i];
        if (!view) continue;
        if (!valid) {
            view->object().SetActive(false);
            continue;
        }
        view->object().SetActive(true);
        view->InitFromReward(&rewards[i]);
        if (const Ptr<ShowHideAnimator> anim = view->animator()) {
            // Each view waits a tenth of a second longer than the one before: 0, 0.1, 0.2 and so
            // on. RestartShow() replays the animation on views that were already visible.
            anim->setTweenDelay(static_cast<float>(i) * 0.1f);
            anim->RestartShow();
        }
    }
    for (size_t i = rewards.size(); i < m_rewardViews.size(); ++i)
        if (m_rewardViews[i]) m_rewardViews[i]->object().SetActive(false);
    m_refreshRewardView = false;
}

void LeaguesPanelActive::UpdatePeriodic() {
    const Ptr<GVLeagueData> selected = m_leagueSelector ? m_leagueSelector->selectedLeague() : nullptr;
    // Finishes what RefreshSelectedLeagueInfo() put off: once a second it looks whether the
    // selected league's data has arrived. It stands before the mode test because rewards can be
    // awaited in any mode.
    if (m_refreshRewardView && selected && selected->liveDataState() == DataState::VALID) RefreshRewardsInfo(*selected);
    if (m_mode != TEASING && m_mode != WAITING_RESULTS) return;
    GVSeasonData& season = Season();
    // Starts with the values for WAITING_NEW_SEASON; the two branches below replace them for the
    // other states that have a countdown.
    TimeSpan remaining = season.timeToEnd();
    TimeSpan total = season.durationWaitNewSeason();
    if (season.state() == SeasonState::TEASING) {
        remaining = season.timeToStart();
        total = season.durationTeasing();
    } else if (season.state() == SeasonState::WAITING_RESULTS) {
        remaining = season.timeToResuts();
        total = season.durationWaitResults();
    }
    // An overdue timer shows zero and a finished bar, not a negative time, until the controller
    // moves the season on.
    const double seconds = std::max(remaining.totalSeconds(), 0.0);
    if (m_teasingTimerText)
        m_teasingTimerText->setText(
            TimeUtils::FormatTime(seconds, TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES, 4));
    // A total of zero would divide by zero. The range is in degrees and the fill is a fraction of
    // a full turn: with a range from 30 to 330 and 25 s left of 100, elapsed is 0.75, the angle
    // 255 and the fill about 0.71.
    if (m_teasingTimerBar && total.totalSeconds() > 0) {
        const float elapsed = static_cast<float>(1.0 - seconds / total.totalSeconds());
        m_teasingTimerBar->setFillAmount(m_teasingTimeBarAngleRange.Lerp(elapsed) / 360.f);
    }
}

// The error panel

void LeaguesPanelRetryRewards::SetError(ComunicationErrorCodes code) {
    // Two connection errors have their own text, and every other code gets the general one.
    if (!m_errorText) return;
    m_errorText->Localize(code == NET_ERROR     ? "TID_NET_ERROR"
                          : code == NO_RESPONSE ? "TID_NO_RESPONSE"
                                                : "TID_EVENT_RESULTS_UNKNOWN_ERROR");
}

void LeaguesPanelError::SetErrorGroup(ErrorGroup group) {
    m_errorGroup = group;
    // Cleared first because the network group returns without a code; OnRetryButton() recognises
    // that case by its group.
    m_errorCode = NO_ERROR;
    GVSeasonData& season = Season();
    if (group == ErrorGroup::NETWORK) {
        if (m_titleText) m_titleText->Localize("TID_LEAGUES_OFFLINE_TITLE");
        if (m_messageText) m_messageText->Localize("TID_LEAGUES_OFFLINE_MESSAGE");
        return;
    }
    // Each group reads the error of its own request, and a group that is neither SEASON nor
    // REWARDS reads that of the finalize request.
    m_errorCode = group == ErrorGroup::SEASON    ? season.liveDataError()
                  : group == ErrorGroup::REWARDS ? season.rewardDataError()
                                                 : season.finalizeDataError();
    // A request that failed for lack of network borrows the offline title, but its message says
    // that no response came.
    if (m_errorCode == NET_ERROR) {
        if (m_titleText) m_titleText->Localize("TID_LEAGUES_OFFLINE_TITLE");
        if (m_messageText) m_messageText->Localize("TID_NO_RESPONSE");
        return;
    }
    if (m_titleText) m_titleText->Localize("TID_EVENT_RESULTS_UNKNOWN_ERROR");
    if (m_messageText)
        m_messageText->Localize("TID_REWARD_AMOUNT", {std::to_string(ErrorCodeEnumToInt(m_errorCode)), ""});
}

void LeaguesPanelError::OnRetryButton() {
    // After these codes the season data held here may no longer fit the server's, so retrying asks
    // for all the live data again and not just for the request that failed.
    static constexpr ComunicationErrorCodes REFRESH_ALL[] = {
        OTHER_ERROR,         LDATA_NOT_FOUND,       USER_IS_NOT_PENDING_REWARDS, SEASON_NOT_FOUND,
        LEAGUEDEF_NOT_FOUND, USER_LEAGUE_NOT_FOUND, SEASON_IS_NOT_ACTIVE,        NO_ERROR};
    // Errors answered by the server are handled here; the network group and NET_ERROR go on to the
    // connection check below. A code outside the list repeats only the rewards request, and only
    // in the REWARDS group.
    if (m_errorGroup != ErrorGroup::NETWORK && m_errorCode != NET_ERROR) {
        if (std::ranges::find(REFRESH_ALL, m_errorCode) != std::end(REFRESH_ALL)) {
            if (m_leaguesScreenController) m_leaguesScreenController->RefreshLiveData();
        } else if (m_errorGroup == ErrorGroup::REWARDS && m_leaguesScreenController) {
            m_leaguesScreenController->RetryRewardsButton();
        }
        return;
    }
    // Looks at the device's connection alone, not at the login that Online() also wants. Without a
    // connection nothing is requested, and a floating message tells the player why.
    if (Device::reachability() != Reachability::None) {
        if (m_leaguesScreenController) m_leaguesScreenController->RefreshLiveData();
        return;
    }
    const Ptr<RectTransform> canvas = GetComponentInParents<RectTransform>();
    UIFeedbackText::CreateAndLaunch(Localized("TID_GEN_NO_CONNECTION"), {0.5f, 0.5f}, canvas.get());
}

// The screen

void LeaguesScreenController::OnCreate() {
    // A panel's id is its index in m_panels, and SetActivePanel() compares it with the Panel
    // value. The list in the scene must therefore keep the order of the Panel enum, or the wrong
    // panel is shown.
    for (size_t i = 0; i < m_panels.size(); ++i)
        if (m_panels[i]) m_panels[i]->panelId = static_cast<int>(i);
}

void LeaguesScreenController::OnEnable() {
    Messenger::AddListener<MessengerEvents::LIVE_EVENT_STATES_UPDATED>(
        {this, &LeaguesScreenController::OnStatesUpdated});
}

void LeaguesScreenController::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::LIVE_EVENT_STATES_UPDATED>(
        {this, &LeaguesScreenController::OnStatesUpdated});
    // The periodic check would otherwise go on from where it was when the object is enabled again;
    // Refresh() turns it back on.
    m_periodic = false;
}

bool LeaguesScreenController::shown() const {
    const Ptr<MenuSceneController> menu = Menu();
    return menu && menu->currentScreen() == MenuScreen::LEAGUES;
}

void LeaguesScreenController::OnStatesUpdated() {
    // Updates that arrive while another screen is open are ignored, since OnShowPreAnimation()
    // refreshes everything on the way in.
    if (shown()) Refresh();
}

void LeaguesScreenController::OnShowPreAnimation() {
    // The loading panel is set without animation, so that the panel left from the last visit is
    // not seen. The season's state is then updated before Refresh(), because SelectPanel() chooses
    // by it.
    SetActivePanel(Panel::LOADING, false);
    Season().UpdateState();
    Refresh();
}

void LeaguesScreenController::OnHidePreAnimation() {
    m_periodic = false;
}

void LeaguesScreenController::Refresh() {
    // The periodic check starts on the next frame: it may call this again.
    m_periodic = true;
    m_untilUpdate = 0.f;
    // Must come after m_periodic is set: SelectPanel() may switch the check off again while it
    // waits for the leagues, and setting the flag later would undo that.
    SelectPanel();
    const size_t active = static_cast<size_t>(m_activePanel);
    // The panel is chosen and shown first, then fills itself from the season. An index beyond the
    // list, or an empty entry, is skipped.
    if (active < m_panels.size() && m_panels[active]) m_panels[active]->Refresh();
}

void LeaguesScreenController::OnFrame() {
    if (!m_periodic) return;
    m_untilUpdate -= Time::UnscaledDelta();
    if (m_untilUpdate > 0.f) return;
    // Set before the call, because a Refresh() inside it puts the wait back to zero to have
    // another check on the next frame. Setting it afterwards would lose that.
    m_untilUpdate = PERIODIC_UPDATE_INTERVAL;
    UpdatePeriodic();
}

// Being offline outranks everything, then come rewards still to be collected, and only then the
// season's own data. LOADING stands for whatever is not settled yet. Choosing can also send the
// request that is lacking, so a call may start network traffic.
void LeaguesScreenController::SelectPanel() {
    GVSeasonData& season = Season();
    Panel panel = Panel::LOADING;
    std::optional<LeaguesPanelError::ErrorGroup> error;
    if (!Online()) {
        error = LeaguesPanelError::ErrorGroup::NETWORK;
    } else if (season.state() == SeasonState::PENDING_REWARDS) {
        switch (season.rewardDataState()) {
            case DataState::ERROR: error = LeaguesPanelError::ErrorGroup::REWARDS; break;
            case DataState::VALID:
                // Only a flag is raised here; UpdatePeriodic() opens the reward screen once the
                // menu is free. The second flag keeps it from opening again when the player comes
                // back while the season still has its rewards pending.
                if (!m_rewardsScreenAlreadyLaunched) m_rewardsScreenPending = true;
                break;
            // The panel stays on LOADING, and the periodic check refreshes once the rewards are no
            // longer WAITING_RESPONSE.
            case DataState::EMPTY: season.RequestMyRewards(); break;
            default: break;
        }
    } else {
        switch (season.liveDataState()) {
            case DataState::VALID: panel = Panel::ACTIVE_SEASON; break;
            case DataState::ERROR: error = LeaguesPanelError::ErrorGroup::SEASON; break;
            case DataState::EMPTY:
                // With a known season only its data is missing. Without one the whole list of
                // leagues is requested, and the periodic check stops, as it would refresh and ask
                // again each time; OnStatesUpdated() sets it going again.
                if (season.state() != SeasonState::NONE) {
                    season.RequestData(true);
                } else {
                    GVLiveDataManager::instance()->ForceRequestLeagues(false);
                    m_periodic = false;
                }
                break;
            default: break;
        }
        // Once the season has left PENDING_REWARDS, the rewards of a later one may open the reward
        // screen again.
        m_rewardsScreenAlreadyLaunched = false;
    }
    if (error) {
        panel = Panel::ERROR;
        const size_t index = static_cast<size_t>(Panel::ERROR);
        // The group is set before the error panel is shown, so that its texts are right when its
        // animation starts.
        if (index < m_panels.size())
            if (auto* errorPanel = dynamic_cast<LeaguesPanelError*>(m_panels[index].get()))
                errorPanel->SetErrorGroup(*error);
    }
    SetActivePanel(panel, true);
}

void LeaguesScreenController::SetActivePanel(Panel panel, bool animate) {
    m_activePanel = panel;
    // The backdrop follows the active panel alone, and stays bright when no panel has the wanted
    // id.
    bool dark = false;
    for (const Ref<LeaguesScreenPanel>& candidate : m_panels) {
        if (!candidate) continue;
        const bool isIt = candidate->panelId == static_cast<int>(panel);
        if (isIt) dark = candidate->darkBackground();
        if (const Ptr<ShowHideAnimator> anim = candidate->anim()) {
            // Every panel is set on each call, not just the old and new ones, so exactly the
            // matching one ends up shown whatever state the others were in.
            anim->ForceSet(isIt, animate);
        } else {
            candidate->object().SetActive(isIt);
        }
    }
    if (m_darkScreen) m_darkScreen->ForceSet(dark, false);
    // The first time an active season is shown, the player gets the introduction popup. The
    // tutorial step is marked done right here, so later refreshes, which also pass this way, do
    // not open it again.
    if (panel != Panel::ACTIVE_SEASON) return;
    UserProfile& user = *UsersManager::currentUser();
    if (user.IsTutorialStepCompleted(TutorialStep::LEAGUES_INFO)) return;
    if (const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupLeaguesUnlocked::PATH)) popup->Open();
    user.SetTutorialStepCompleted(TutorialStep::LEAGUES_INFO);
    GVTrackingManager::Instance()->Notify_InfoPopup("PF_PopupLeaguesUnlocked", "automatic");
}

void LeaguesScreenController::UpdatePeriodic() {
    GVSeasonData& season = Season();
    const Ptr<MenuSceneController> menu = Menu();
    if (m_rewardsScreenPending) {
        const bool moving = menu && menu->transitionManager() && menu->transitionManager()->isTransitioning();
        // The flag stays up while the loading screen is visible, the menu is moving or there is no
        // menu, so the launch is tried again at the next check.
        if (LoadingScreen::isVisible() || moving || !menu) return;
        // The flow is started before the menu moves, so that the reward screen already shows the
        // season's league and rank when it comes into view.
        if (ScreenData* const screen = menu->GetScreenData(MenuScreen::LEAGUES_REWARD); screen && screen->ui)
            if (const Ptr<LeaguesRewardScreen> rewards = screen->ui->GetComponent<LeaguesRewardScreen>())
                rewards->StartFlow();
        menu->GoToScreen(MenuScreen::LEAGUES_REWARD, true);
        m_rewardsScreenPending = false;
        m_rewardsScreenAlreadyLaunched = true;
        return;
    }
    const SeasonState state = season.state();
    if (m_activePanel == Panel::ACTIVE_SEASON) {
        // When the time left reaches zero, the season works out its next state and the panel is
        // chosen afresh. Each state below passes the timer that ends it.
        const auto due = [&](TimeSpan left) {
            if (left.totalSeconds() > 0) return;
            season.UpdateState();
            Refresh();
        };
        switch (state) {
            case SeasonState::NONE: Refresh(); break;
            case SeasonState::TEASING: due(season.timeToStart()); break;
            case SeasonState::NOT_JOINED:
            case SeasonState::JOINED: due(season.timeToClose()); break;
            case SeasonState::WAITING_RESULTS: due(season.timeToResuts()); break;
            case SeasonState::WAITING_NEW_SEASON:
                // The next season has to come from the server, so no new state is worked out here.
                // The check stops after the request, or it would be sent again at each interval
                // until the answer arrives.
                if (season.timeToEnd().totalSeconds() <= 0) {
                    GVLiveDataManager::instance()->ForceRequestLeagues(true);
                    SetActivePanel(Panel::LOADING, true);
                    m_periodic = false;
                }
                break;
            default: break;
        }
    } else if (m_activePanel == Panel::LOADING) {
        // PARTIAL and WAITING_RESPONSE mean that an answer is still on its way, so the loading
        // panel stays. Anything else is settled, as valid data, as an error or as data to request,
        // and Refresh() picks the panel for it.
        const DataState data = season.liveDataState();
        const bool waitingData = data == DataState::PARTIAL || data == DataState::WAITING_RESPONSE;
        // With rewards pending, the rewards request decides how long to wait, and the state of the
        // season's data does not count.
        if (state == SeasonState::PENDING_REWARDS) {
            if (season.rewardDataState() != DataState::WAITING_RESPONSE) Refresh();
        } else if (state == SeasonState::NONE || !waitingData) {
            Refresh();
        }
    }
}

void LeaguesScreenController::RefreshLiveData() {
    SetActivePanel(Panel::LOADING, true);
    GVLiveDataManager::instance()->RequestMyLiveData(true);
    // The delayed Refresh() also restarts the periodic check, which may be off at this point, so
    // the loading panel is watched again.
    RoutineRunner::DelayedCall({this, &LeaguesScreenController::Refresh}, 1.f, true);
}

void LeaguesScreenController::RefreshSeasonData() {
    SetActivePanel(Panel::LOADING, true);
    Season().RequestData(true);
    RoutineRunner::DelayedCall({this, &LeaguesScreenController::Refresh}, 1.f, true);
}

void LeaguesScreenController::RetryRewardsButton() {
    Season().RequestMyRewards();
}

// The popup

bool PopupLeaguesUnlocked::Check() {
    const UserProfile& user = *UsersManager::currentUser();
    // Offers the popup only to players who have not had the introduction yet and have played
    // enough runs. The biggest dragon they own must also reach the lowest tier that shows leagues;
    // owning none means no popup.
    if (user.IsTutorialStepCompleted(TutorialStep::LEAGUES_INFO) ||
        user.gamesPlayed() < GameSettings::ENABLE_LEAGUES_AT_RUN())
        return false;
    const auto biggest = DragonManager::biggestOwnedDragon();
    return biggest && biggest->tier() >= GVLiveDataManager::league().GetMinimumTierToShowLeagues();
}

void PopupLeaguesUnlocked::OnOpenPreAnimation() {
    // The same step that SetActivePanel() tests: a player who comes to the leagues by way of this
    // popup is not shown it a second time there.
    UsersManager::currentUser()->SetTutorialStepCompleted(TutorialStep::LEAGUES_INFO);
}

void PopupLeaguesUnlocked::OnGoToLeaguesButton() {
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(true);
    // On the leagues screen itself there is nowhere to go, so closing is enough.
    if (m_sourceScreen == MenuScreen::LEAGUES) return;
    // Popups still waiting in the queue would otherwise open over the move to the leagues screen.
    PopupManager::ClearQueue();
    // The delay lets the popup start closing before the menu moves. The call has no owner and
    // captures nothing, so it does not depend on the popup still being there a quarter of a second
    // later. The game mode is switched before the screen opens.
    RoutineRunner::DelayedCall(
        {nullptr,
         [] {
             GVTrackingManager::Instance()->Notify_InfoPopup("PF_PopupLeaguesUnlocked", "automatic");
             GVLiveDataManager::instance()->SwitchToGameMode(GVLiveDataManager::GameMode::LEAGUE);
             if (const Ptr<MenuSceneController> menu = Menu()) menu->GoToScreen(MenuScreen::LEAGUES);
         }},
        0.25f, true);
}

// The leaderboard

void LeaguesLeaderboardPill::TintableGraphic::Tint(int colorIndex) const {
    if (colors.empty()) return;
    // The index is clamped to the list: with four colours, rank 0 takes the first, ranks from 3 on
    // share the last, and an unknown rank of -1 takes the first.
    const Color color = colors[static_cast<size_t>(std::clamp<int>(colorIndex, 0, std::ssize(colors) - 1))];
    for (const Ref<Graphic>& target : targets)
        if (target) target->setColor(color);
}

void LeaguesLeaderboardPill::InitWithData(const LeaguesLeaderboardPillData& data) {
    const int rank = data.record.rank;
    // Ranks are kept from 0 and shown from 1, so 0 reads "1". A negative rank means that the
    // player has no place, and reads "?".
    if (m_rankText) m_rankText->setText(rank < 0 ? "?" : StringUtils::FormatNumber(rank + 1));
    m_rankBGImage.Tint(rank);
    m_pillBGImage.Tint(static_cast<int>(data.area));
    if (m_nameText) m_nameText->setText(data.record.name);
    if (m_scoreText) m_scoreText->setText(StringUtils::FormatNumber(data.record.score));
    if (data.reward) {
        const std::string& type = data.reward->type();
        if (m_rewardIcon && (type == "egg" || type == "multi_egg")) {
            if (const Definition egg =
                    DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::EGGS, data.reward->sku()))
                m_rewardIcon->setSprite(Resources::Load<Sprite>(UIConstants::EGG_ICONS_PATH() + egg->Get("icon")));
        } else if (m_rewardIcon && (type == "sc" || type == "pc" || type == "gf")) {
            m_rewardIcon->setSprite(UIConstants::GetIconSprite(UIConstants::GetCurrencyIcon(data.reward->currency())));
        }
        if (m_rewardText) m_rewardText->setText(StringUtils::FormatNumber(data.reward->amount()));
    }
    // Set on each call, in both directions, because a pill may be filled more than once: a line
    // without a reward must hide what the line before it showed.
    if (m_rewardIcon) m_rewardIcon->object().SetActive(data.reward != nullptr);
    if (m_rewardText) m_rewardText->object().SetActive(data.reward != nullptr);
    if (m_dragonIcon) {
        const Definition skin =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, data.record.build.skin);
        // A skin that this game does not know has no portrait, and the level is hidden along with
        // it.
        const std::shared_ptr<Sprite> sprite = skin ? SkinPortraits::OrIcon(skin) : nullptr;
        m_dragonIcon->object().SetActive(sprite != nullptr);
        if (sprite) m_dragonIcon->setSprite(sprite);
        if (m_levelText) m_levelText->object().SetActive(sprite != nullptr);
    }
    ShowLevel(m_levelText, data.record.build);
    // Kept so that OpenTooltip() can hand over the record of the line that the pill shows now.
    m_lastUsedData = data;
}

std::vector<ScrollRectItemData<LeaguesLeaderboardPillData>> LeaguesLeaderboardView::Items(GVSeasonData& season) {
    std::vector<ScrollRectItemData<LeaguesLeaderboardPillData>> items;
    const Ptr<GVLeagueData> league = season.currentLeague();
    if (!league) return items;
    GVLeagueLeaderboard& board = league->leaderboard();
    const int top = GVLiveDataManager::league().leaguesCount() - 1;
    for (int i = 0; i < std::ssize(board.records()); ++i) {
        // Rewards are looked up by a rank counted from 1, while the record's own rank is
        // overwritten below with its position counted from 0.
        LeaguesLeaderboardPillData data{.record = board.records()[static_cast<size_t>(i)],
                                        .reward = league->GetRewardByRank(i + 1)};
        data.record.rank = i;
        // With a promotion limit of 10 and a demotion start of 80, positions 0 to 9 are Promotion,
        // 10 to 79 Default and 80 onwards Demotion. The top league has nowhere to rise, so its
        // first ten become Default; the lowest, of order 0, has nowhere to fall, so everything
        // after its first ten is Default.
        if (i < season.promoteRange().max && league->order() < top) {
            data.area = LeagueLeaderboardAreas::Promotion;
        } else if (i < season.demoteRange().min || league->order() < 1) {
            data.area = LeagueLeaderboardAreas::Default;
        } else {
            data.area = LeagueLeaderboardAreas::Demotion;
        }
        // The second value picks the kind of pill: 1 for the player's own line, in step with
        // m_pillTemplates[1] in Refresh(), and 0 for the others.
        items.push_back({std::move(data), i == board.playerRank() ? 1 : 0});
    }
    return items;
}

void LeaguesLeaderboardPill::OpenTooltip() {
    const Ptr<LeaguesPlayerInfoTooltip> tooltip = m_tooltip;
    // A pill that was never filled has no record to show, and a tap on it does nothing.
    if (!tooltip || !m_lastUsedData) return;
    tooltip->Init(m_lastUsedData->record);
    if (const Ptr<ShowHideAnimator> animator = tooltip->animator()) animator->ForceShow(true);
}

void LeaguesScrollRect::OnPillCreated(LeaguesLeaderboardPill* pill) {
    PinnedPlayerScrollRect::OnPillCreated(pill);
    // Pills are created from templates and do not know the view's tooltip, so each one is given it
    // as it is made.
    if (pill) pill->SetupTooltip(m_tooltip.get());
}

Ptr<Button> LeaguesScrollRect::PlayerPillButton(LeaguesLeaderboardPill& pill) {
    pill.SetupTooltip(m_tooltip.get());
    return pill.scrollToButton();
}

void LeaguesPlayerInfoTooltip::OnEnable() {
    // Several lines of the tooltip are written as finished text and do not follow the language by
    // themselves, so a change fills the whole tooltip again.
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void LeaguesPlayerInfoTooltip::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void LeaguesPlayerInfoTooltip::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    // Init() assigns its argument to m_record, so it is given a copy and not a reference into the
    // very member that it writes.
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED && m_record) Init(GVLiveData::Leaderboard::Record(*m_record));
}

void LeaguesPlayerInfoTooltip::Init(const GVLiveData::Leaderboard::Record& record) {
    m_record = record;
    const GVLiveData::DragonBuild& build = record.build;
    const Definition dragon =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, build.dragon);
    if (m_updateNeededLayout) m_updateNeededLayout->SetActive(!dragon);
    if (m_playerInfoLayout) m_playerInfoLayout->SetActive(dragon != nullptr);
    // A dragon that this game does not know yet is told only by the need to update.
    if (!dragon) return;
    if (m_playerNameText) m_playerNameText->setText(record.name);
    if (m_rankText) {
        const std::string& language = LocalizationManager::SharedInstance()->GetCurrentLanguageSKU();
        const bool plain = language == "lang_chinese" || language == "lang_chinese_trad";
        m_rankText->setText(
            UIUtils::FormatOrdinalNumber(record.rank + 1, plain ? UIUtils::OrdinalSuffixFormat::DEFAULT
                                                                : UIUtils::OrdinalSuffixFormat::SUPERSCRIPT));
    }
    if (m_dragonNameText) m_dragonNameText->Localize(dragon->Get("tidName"));
    ShowLevel(m_dragonLevelText, build);
    if (m_dragonIconLoader) {
        // An unknown skin hides the icon. A portrait that is at hand is shown at once, and any
        // other skin has its icon loaded in the background.
        const Definition skin =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, build.skin);
        m_dragonIconLoader->object().SetActive(skin != nullptr);
        if (const std::shared_ptr<Sprite> portrait = SkinPortraits::Of(skin)) {
            m_dragonIconLoader->Show(portrait);
        } else if (skin) {
            m_dragonIconLoader->LoadAsync(skin->Get("icon"));
        }
    }
    const auto setText = [](const Ref<Text>& text, const std::string& value) {
        if (text) text->setText(value);
    };
    const std::shared_ptr<IDragonData> data = DragonManager::GetDragonData(build.dragon);
    if (const auto* special = dynamic_cast<const DragonDataSpecial*>(data.get())) {
        // For a special dragon the build stores how far each stat was raised, shown against that
        // stat's maximum: level 12 of 30 passes "12" and "30".
        const auto fraction = [&](int level, DragonStat stat) {
            return LocalizationManager::SharedInstance()->Localize(
                "TID_FRACTION", {std::to_string(level), std::to_string(special->GetStat(stat).maxLevel)});
        };
        setText(m_healthText, fraction(build.health, DragonStat::HEALTH));
        setText(m_energyText, fraction(build.energy, DragonStat::ENERGY));
        setText(m_speedText, fraction(build.speed, DragonStat::SPEED));
    } else if (const auto* classic = dynamic_cast<const DragonDataClassic*>(data.get())) {
        const auto whole = [](float value) { return StringUtils::FormatNumber(static_cast<int64_t>(value)); };
        // A classic dragon's stats are worked out from the level as stored, counted from 0, and
        // not from the one that ShownLevel() displays.
        setText(m_healthText, whole(classic->GetMaxHealthAtLevel(build.level)));
        setText(m_energyText, whole(classic->GetMaxEnergyBaseAtLevel(build.level)));
        // Speed is shown ten times larger, and the fraction is cut off, not rounded: 16.57 becomes
        // 165.7 and reads 165.
        setText(m_speedText, whole(classic->GetMaxSpeedAtLevel(build.level) * 10.f));
    }
    bool anyPet = false;
    for (size_t i = 0; i < m_petSlots.size(); ++i) {
        const Ptr<PetShortInfo> slot = m_petSlots[i];
        if (!slot) continue;
        // A slot past the end of the build's pets and a pet that this game does not know are
        // treated alike: the slot is hidden. The message for no pets appears only when not one
        // slot is filled.
        const Definition pet = i < build.pets.size() ? DefinitionsManager::SharedInstance()->GetDefinition(
                                                           DefinitionsCategory::PETS, build.pets[i])
                                                     : nullptr;
        slot->object().SetActive(pet != nullptr);
        if (pet) slot->InitWithPet(pet);
        anyPet = anyPet || pet;
    }
    if (m_noPetsMessage) m_noPetsMessage->SetActive(!anyPet);
}

void LeaguesLeaderboardView::OnCreate() {
    if (m_scrollList && m_tooltip) m_scrollList->SetupTooltip(m_tooltip.get());
}

void LeaguesLeaderboardView::OnEnable() {
    // Each time the view opens it goes back to the loading icon, even when the data is already
    // valid; OnFrame() then ends the wait.
    ToggleLoading(true);
    m_waitingForLeaderboard = true;
}

void LeaguesLeaderboardView::OnFrame() {
    if (!m_waitingForLeaderboard) return;
    const Ptr<GVLeagueData> league = Season().currentLeague();
    if (!league) return;
    // An empty leaderboard is requested, and the states in between just wait for a later frame. An
    // error ends the wait just as valid data does, so the loading icon does not stay up for good.
    switch (league->leaderboard().liveDataState()) {
        case DataState::EMPTY: league->leaderboard().RequestData(); break;
        case DataState::VALID:
        case DataState::ERROR:
            m_waitingForLeaderboard = false;
            Refresh();
            break;
        default: break;
    }
}

void LeaguesLeaderboardView::Refresh() {
    GVSeasonData& season = Season();
    const Ptr<GVLeagueData> league = season.currentLeague();
    if (!league || !m_scrollList) return;
    auto items = Items(season);
    // A leaderboard that came back without lines keeps the lines shown before.
    if (items.empty()) {
        ToggleLoading(false);
        return;
    }
    const int rank = league->leaderboard().playerRank();
    // The player's line is copied out before the items are moved into the list below, after which
    // the vector must not be read. A rank outside the lines, such as -1 for a player who has none,
    // gives no line.
    const std::optional<LeaguesLeaderboardPillData> mine =
        rank >= 0 && rank < std::ssize(items) ? std::optional(items[static_cast<size_t>(rank)].data) : std::nullopt;
    m_scrollList->Setup(m_pillTemplates, std::move(items));
    // The pinned pill needs the second template; with just one, it gets none. It is given the
    // tooltip separately below, as it is not one of the list's ordinary lines.
    m_scrollList->SetupPlayerPill(m_pillTemplates.size() > 1 ? m_pillTemplates[1].get() : nullptr, rank,
                                  mine ? &*mine : nullptr);
    if (const Ptr<LeaguesLeaderboardPill> pill = m_scrollList->playerPill()) pill->SetupTooltip(m_tooltip.get());
    m_scrollList->FocusPlayerPill(false);
    ToggleLoading(false);
}

void LeaguesLeaderboardView::ToggleLoading(bool on) {
    if (m_loadingIcon) m_loadingIcon->SetActive(on);
    if (m_scrollGroup) m_scrollGroup->SetActive(!on);
}

// The reward screen

Ptr<ShowHideAnimator> LeaguesRewardScreen::GetStepScreen(int step) const {
    // Steps are plain integers because this screen adds its own CustomStep to the base's Step. A
    // step without a screen here, such as FINISH, gives null.
    if (step == static_cast<int>(Step::INTRO)) return m_introScreen;
    if (step == static_cast<int>(Step::REWARD)) return m_rewardScreen;
    if (step == static_cast<int>(CustomStep::SEASON_RESULT)) return m_resultScreen;
    return nullptr;
}

void LeaguesRewardScreen::RefreshLeagueInfo(const GVLeagueData* league) {
    if (!league) return;
    if (m_leagueIcon) m_leagueIcon->setSprite(LeagueSprite(league->icon()));
    if (m_leagueNameText) m_leagueNameText->Localize(league->tidName());
}

void LeaguesRewardScreen::OnCreate() {
    IRewardScreen::OnCreate();
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void LeaguesRewardScreen::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    IRewardScreen::OnDestroy();
}

void LeaguesRewardScreen::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType != BroadcastEventType::LANGUAGE_CHANGED) return;
    // The rank is written as finished text, so it has to be rebuilt in the new language, from the
    // chapter's number or from the season's rank, whichever is on show.
    if (m_isDragonRevival) {
        RefreshChapterRank();
    } else {
        RefreshRank();
    }
}

void LeaguesRewardScreen::RefreshRank() {
    const Ptr<GVLeagueData> league = Season().currentLeague();
    if (m_rankText && league) m_rankText->setText(Ordinal(league->leaderboard().playerRank() + 1));
}

void LeaguesRewardScreen::OnStartFlow() {
    RefreshLeagueInfo(Season().currentLeague().get());
    RefreshRank();
}

// Dresses the season's result screen for a completed chapter. It first finds the parts by name,
// then saves their texts, sizes and positions, and only then changes them. ResetUI() must come
// before the next call, or the chapter's values would be saved as the season's own. A part renamed
// in the scene is not found, and is skipped without notice.
void LeaguesRewardScreen::InitChapterCompleteUI(const KPX::ChapterData& chapter) {
    m_isDragonRevival = true;
    const Ptr<SceneObject> intro = m_introScreen ? &m_introScreen->object() : nullptr;
    const Ptr<SceneObject> result = m_resultScreen ? &m_resultScreen->object() : nullptr;
    txtIntroResult = LocalizerNamed(intro, "ResultTextNeutral");
    btnGetRewardObj = result ? result->FindDescendant("ButtonGetReward") : nullptr;
    innerRingObj = result ? result->FindDescendant("InnerRing") : nullptr;
    ringObj = result ? result->FindDescendant("Ring") : nullptr;
    // Looked up under the button found above, so it has to come after it; the name "Text" alone
    // could match some other object of the result screen.
    txtBtnConfirm = LocalizerNamed(btnGetRewardObj.get(), "Text");
    txtResultPromotion = LocalizerNamed(result, "ResultTextPromotion");
    txtResultNeutral = LocalizerNamed(result, "ResultTextNeutral");
    txtResultDemotion = LocalizerNamed(result, "ResultTextDemotion");
    txtRankInfo = LocalizerNamed(result, "RankInfoText");

    m_innerRingSize = SizeOf(innerRingObj);
    m_ringSize = SizeOf(ringObj);
    m_innerRingPosition = innerRingObj ? innerRingObj->transform().localPosition() : Vec3::zero;
    m_ringPosition = ringObj ? ringObj->transform().localPosition() : Vec3::zero;
    // From here on the text keys are saved, and they must be read before the Relocalize() calls
    // below replace them.
    m_introResultTid = TidOf(txtIntroResult);
    m_rankInfoTid = TidOf(txtRankInfo);
    m_btnConfirmTid = TidOf(txtBtnConfirm);
    m_promotionTid = TidOf(txtResultPromotion);
    m_neutralTid = TidOf(txtResultNeutral);

    // Chapter ids count from 0, so the chapter with id 0 is shown as 1.
    Relocalize(txtIntroResult, "TID_CN_CHAPANI_01", {std::to_string(chapter.id + 1)});
    Relocalize(txtBtnConfirm, "TID_DAILY_LOGIN_OK_BUTTON");
    Relocalize(txtResultPromotion, "TID_CN_CHAPANI_05");
    Relocalize(txtResultNeutral, "TID_CN_CHAPANI_02");
    Relocalize(txtRankInfo, "TID_CN_CHAPANI_03");
    Place(innerRingObj, {200.f, 200.f}, {0.f, 20.f, 0.f});
    Place(ringObj, {200.f, 200.f}, {0.f, 20.f, 0.f});

    ShowChapter(chapter);
    // The number after the completed chapter's: id 0 is shown as chapter 1 and gives 2 here. It is
    // kept in a member so that a change of language can write the text again without the chapter's
    // data.
    m_chapterRankNumber = chapter.id + 2;
    RefreshChapterRank();
}

void LeaguesRewardScreen::ShowChapter(const KPX::ChapterData& chapter) {
    // When the icon cannot be loaded, the one already there stays.
    if (m_leagueIcon)
        if (const std::shared_ptr<Sprite> icon = GVAddressablesManager::Instance()->LoadAsset<Sprite>(chapter.icon))
            m_leagueIcon->setSprite(icon);
    if (m_leagueNameText) m_leagueNameText->Localize(chapter.title);
}

void LeaguesRewardScreen::RefreshChapterRank() {
    if (m_rankText) m_rankText->setText(Localized("TID_CN_CHAPANI_04", {std::to_string(m_chapterRankNumber)}));
}

// Undoes InitChapterCompleteUI() with the values saved there. The league's icon, its name and the
// rank are not put back here, since OnStartFlow() writes them again for the next season.
void LeaguesRewardScreen::ResetUI() {
    m_isDragonRevival = false;
    Relocalize(txtIntroResult, m_introResultTid);
    Relocalize(txtRankInfo, m_rankInfoTid);
    Relocalize(txtBtnConfirm, m_btnConfirmTid);
    Relocalize(txtResultPromotion, m_promotionTid);
    Relocalize(txtResultNeutral, m_neutralTid);
    Place(innerRingObj, m_innerRingSize, m_innerRingPosition);
    Place(ringObj, m_ringSize, m_ringPosition);
}

void LeaguesRewardScreen::ToggleObjects(const std::vector<Ref<SceneObject>>& objects, bool on) {
    for (const Ref<SceneObject>& object : objects)
        if (object) object->SetActive(on);
}

int LeaguesRewardScreen::SelectNextStep() {
    // Puts the season result between the base's intro and reward steps. From the reward step on,
    // the base decides what follows.
    if (m_step == static_cast<int>(Step::INTRO)) return static_cast<int>(CustomStep::SEASON_RESULT);
    if (m_step == static_cast<int>(CustomStep::SEASON_RESULT)) return static_cast<int>(Step::REWARD);
    return IRewardScreen::SelectNextStep();
}

void LeaguesRewardScreen::OnLaunchNewStep(int prevStep, int newStep) {
    IRewardScreen::OnLaunchNewStep(prevStep, newStep);
    if (newStep == static_cast<int>(Step::INTRO)) {
        m_state = State::IDLE;
        ToggleTapToContinue(true);
    } else if (newStep == static_cast<int>(CustomStep::SEASON_RESULT)) {
        // A chapter completed is always a step up.
        const GVSeasonData::Result result = m_isDragonRevival ? GVSeasonData::Result::PROMOTION : Season().result();
        // The index into m_resultTexts, whose order in the scene must be promotion, demotion,
        // neutral. Any result that is neither of the first two shows the neutral text.
        const int shown = result == GVSeasonData::Result::PROMOTION  ? 0
                          : result == GVSeasonData::Result::DEMOTION ? 1
                                                                     : 2;
        for (size_t i = 0; i < m_resultTexts.size(); ++i)
            if (m_resultTexts[i]) m_resultTexts[i]->SetActive(static_cast<int>(i) == shown);
        // A chapter's reward is the revival's own, and the season's is not taken for it.
        if (m_reward) m_reward->InitFromReward(m_isDragonRevival ? nullptr : Season().PendingReward());
        // The intro showed the league that was played; from the result on, the screen shows the
        // one that the player goes to, or the current chapter.
        OnSwitchLeagueInfo();
        m_state = State::IDLE;
    } else if (newStep == static_cast<int>(Step::FINISH)) {
        PersistenceFacade::instance()->Save_Request(false);
        // Copied before ResetUI() clears the flag, because the screen to return to still depends
        // on it.
        const bool chapter = m_isDragonRevival;
        if (chapter) ResetUI();
        if (const Ptr<MenuSceneController> menu = Menu())
            menu->GoToScreen(chapter ? MenuScreen::DRAGON_SELECTION : MenuScreen::LEAGUES, true);
    }
}

void LeaguesRewardScreen::OnCollectRewardsButton() {
    if (m_isDragonRevival) {
        // The chapter's reward is the revival's to give: the season is left alone.
        if (m_sceneController)
            m_sceneController->OnAnimStarted.Remove({this, &LeaguesRewardScreen::OnSceneAnimStarted});
        // Taps during an animation are dropped, or a second one could advance the flow by one step
        // too many.
        if (m_state == State::ANIMATING) return;
        m_state = State::IDLE;
        AdvanceStep();
        return;
    }
    if (m_state == State::ANIMATING) return;
    GVSeasonData& season = Season();
    // Taken once: the season is collected from here, and a lost finish is sent again at the next start.
    if (const Shared<Metagame::Reward> reward = season.TakeReward()) UsersManager::currentUser()->PushReward(reward);
    season.RequestFinalize();
    // The live events and the profile are both saved before the next step, so that the collected
    // season and the reward it gave are stored at the same point.
    GVLiveDataManager::instance()->SaveEventsToCache();
    PersistenceFacade::instance()->Save_Request(true);
    m_state = State::IDLE;
    AdvanceStep();
}

void LeaguesRewardScreen::OnContinueButton() {
    // Tapping to continue on the result does the same as the collect button, so the reward cannot
    // be passed over by tapping.
    if (m_step == static_cast<int>(CustomStep::SEASON_RESULT)) return OnCollectRewardsButton();
    IRewardScreen::OnContinueButton();
}

void LeaguesRewardScreen::OnSwitchLeagueInfo() {
    if (m_isDragonRevival) {
        if (const KPX::ChapterData* const chapter = KPXDragonRevivalManager::instance()->currentChapterData())
            ShowChapter(*chapter);
        return;
    }
    // Without a next league, the league on show stays.
    if (const Ptr<GVLeagueData> next = Season().nextLeague()) RefreshLeagueInfo(next.get());
}

}  // namespace game
