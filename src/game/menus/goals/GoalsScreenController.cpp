/*
 * Runs the tab row of the goals screens, with its countdowns and the gates in front of chests,
 * quests and leagues. OnEnable excludes the tabs whose gate is closed, orders the rest and starts
 * UpdatePeriodic, which swaps the active and inactive groups and moves the timers until OnDisable
 * cancels it. The button handlers check their gates again on a tap, and either explain the refusal
 * with a feedback text or go to the screen. The lit tab follows the menu's transitions, so
 * OnEnable finishes by matching it to the current screen.
 */
#include "game/menus/goals/GoalsScreenController.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "game/analytics/FunnelSteps.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/features/tutorial/CNTutorialTargets.h"
#include "game/china/features/tutorial/CNTutorial_JXS.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/time/TimeUtils.h"
#include "game/core/values/Colors.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/events/Quests.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/text/UIFeedbackText.h"
#include "game/ui/widgets/SelectableButton.h"

namespace game {

DESCRIBE(GoalsScreenController, m_leagueActiveGroup, m_leagueInactiveGroup, m_leagueCountdownText,
         m_leagueCountdownSlider, m_eventActiveGroup, m_eventInactiveGroup, m_eventCountdownText,
         m_eventCountdownSlider, m_buttonsLayout, m_buttons, OnPlayButton, OnGlobalEventsButton, OnChestsButton,
         OnLeaguesButton)

namespace {

// The name ties CallAfter in OnEnable to CancelCall in OnDisable, so both must use it.
constexpr std::string_view PERIODIC_CALL = "countdowns";
constexpr Vec2 FEEDBACK_POSITION{0.5f, 0.25f};
constexpr float NOTCH_INSET = 120.f;  // canvas units on each side

// Without a user this counts as zero runs, which keeps any gate with a positive threshold closed.
int GamesPlayed() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    return user ? user->gamesPlayed() : 0;
}

/// Whether the menu has that screen at all, rather than an empty place with no way back.
bool MenuHas(MenuScreen screen) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const ScreenData* data = menu ? menu->GetScreenData(screen) : nullptr;
    return data && data->ui;
}

void GoTo(MenuScreen screen) {
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) menu->GoToScreen(screen, false);
}

// Clamped at zero, so a timer that has just run out does not show a negative time.
std::string Countdown(double seconds) {
    return TimeUtils::FormatTime(std::max(seconds, 0.0), TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES, 2,
                                 TimeUtils::EPrecision::YEARS, false);
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// Judged by the biggest dragon owned, not the selected one. A player who owns none is refused.
bool GoalsScreenController::isAllowShowLeaguesViaTier() {
    const auto biggest = DragonManager::biggestOwnedDragon();
    return biggest && biggest->tier() >= GVLiveDataManager::league().GetMinimumTierToShowLeagues();
}

bool GoalsScreenController::HasLeague() {
    return GamesPlayed() >= GameSettings::ENABLE_LEAGUES_AT_RUN() && isAllowShowLeaguesViaTier();
}

// Wider than the test in UpdatePeriodic: a quest that is being teased or has a reward pending also
// earns its tab a leading place, though its countdown shows only while it runs.
bool GoalsScreenController::HasEvents() {
    if (GamesPlayed() < GameSettings::ENABLE_QUESTS_AT_RUN()) return false;
    const BaseQuestManager& quest = GVLiveDataManager::quest();
    return quest.HasValidDefinition() && (quest.IsTeasing() || quest.IsRunning() || quest.IsRewardPending());
}

void GoalsScreenController::OnCreate() {
    const Ptr<PlatformChannelSDKManager> channel = PlatformChannelSDKManager::ShareInstance();
    const Ptr<SceneObject> screen = object().parent();
    // Both sides are moved in by the same amount, the left edge by +120 and the right by -120, so
    // the content stays centred whichever side the notch is on.
    if (channel && channel->IsNotchInScreen() && screen) {
        if (const Ptr<SceneObject> safeArea = screen->FindDescendant("SafeArea")) {
            if (const Ptr<RectTransform> rect = safeArea->GetComponent<RectTransform>())
                KPXTool::addRight(KPXTool::addLeft(*rect, NOTCH_INSET), -NOTCH_INSET);
        }
    }
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &GoalsScreenController::OnMenuScreenTransitionStart});
    // A transition that began before the listener was added would go unheard, so the current
    // screen is applied by hand.
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController(); menu && menu->transitionManager())
        OnMenuScreenTransitionStart(MenuScreen::NONE, menu->transitionManager()->currentScreen());
}

void GoalsScreenController::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &GoalsScreenController::OnMenuScreenTransitionStart});
}

// Lights the tab of the screen being entered. Other destinations leave the selection as it was.
void GoalsScreenController::OnMenuScreenTransitionStart(MenuScreen from, MenuScreen to) {
    if (!m_buttons) return;
    switch (to) {
        case MenuScreen::MISSIONS: m_buttons->SelectButton(static_cast<int>(Buttons::MISSIONS)); break;
        case MenuScreen::CHESTS: m_buttons->SelectButton(static_cast<int>(Buttons::CHESTS)); break;
        case MenuScreen::GLOBAL_EVENTS: m_buttons->SelectButton(static_cast<int>(Buttons::GLOBAL_EVENTS)); break;
        case MenuScreen::LEAGUES: m_buttons->SelectButton(static_cast<int>(Buttons::LEAGUES)); break;
        default: break;
    }
}

void GoalsScreenController::OnEnable() {
    // The exclusions come first because the selections further down depend on them: an excluded
    // tab refuses to be selected.
    const int played = GamesPlayed();
    if (played < GameSettings::ENABLE_CHESTS_AT_RUN()) ExcludeButton(Buttons::CHESTS);
    if (played < GameSettings::ENABLE_QUESTS_AT_RUN() || !MenuHas(MenuScreen::GLOBAL_EVENTS))
        ExcludeButton(Buttons::GLOBAL_EVENTS);
    if (played < GameSettings::ENABLE_LEAGUES_AT_RUN() || !isAllowShowLeaguesViaTier()) ExcludeButton(Buttons::LEAGUES);
    // This screen never opens the leagues, whatever the gates say.
    ExcludeButton(Buttons::LEAGUES);
    // No initial delay, so the groups and timers need not wait a whole interval before they are
    // first set.
    CallAfter(PERIODIC_CALL, 0.f, {this, &GoalsScreenController::UpdatePeriodic}, COUNTDOWN_UPDATE_INTERVAL);
    if (CNTutorialManager::SharedInstance().currentStep() == CNTutorialStep::CNTUTORIAL_TIP_CHEST_1)
        StartRoutine(PointGuideAtPlay());
    // The helicopter dragon's tour, at its play button: on to the missions and their play button.
    if (const Ptr<CNTutorial_JXS> tour = CNTutorial_JXS::Current();
        tour && CNTutorialManager::SharedInstance().jxsStep == JXSStep::STEP10) {
        // This selection is provisional, since the lines below may select another tab and the last
        // step matches the row to the current screen.
        if (m_buttons) m_buttons->SelectButton(static_cast<int>(Buttons::MISSIONS));
        GoTo(MenuScreen::MISSIONS);
        tour->NextStep();
    }
    // The calls above cope with a missing button group; the code from here on uses it directly.
    if (!m_buttons) return;
    // A tab whose screen the menu does not have stays out of sight, greyed or not.
    for (const auto& [button, screen] : {std::pair{Buttons::LEAGUES, MenuScreen::LEAGUES},
                                         std::pair{Buttons::GLOBAL_EVENTS, MenuScreen::GLOBAL_EVENTS}}) {
        if (const Ptr<SelectableButton> found = m_buttons->GetButton(static_cast<int>(button)))
            found->object().SetActive(MenuHas(screen));
    }
    // Moves a tab to a position in the row and selects it if asked. A tab that the group lacks is
    // skipped.
    const auto place = [this](Buttons button, int index, bool select) {
        const Ptr<SelectableButton> found = m_buttons->GetButton(static_cast<int>(button));
        if (!found) return;
        found->object().setSiblingIndex(index);
        if (select) m_buttons->SelectButton(static_cast<int>(button));
    };
    if (HasLeague()) {
        place(Buttons::LEAGUES, 0, true);  // refused: the tab is excluded above
        // The quest's tab comes second here and is not selected; without a league it takes the
        // first place and asks for the selection.
        if (HasEvents()) place(Buttons::GLOBAL_EVENTS, 1, false);
    } else if (HasEvents()) {
        place(Buttons::GLOBAL_EVENTS, 0, true);
    }
    // The quest's tab leads the row, but the tab that stays lit, and cannot be tapped, is the screen's own: on the
    // missions the quest's tab takes the player to the quest.
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController(); menu && menu->transitionManager())
        OnMenuScreenTransitionStart(MenuScreen::NONE, menu->transitionManager()->currentScreen());
}

// The button is looked up after the wait, so the guide gets the one present at that moment, and
// nothing is shown if there is none.
Routine GoalsScreenController::PointGuideAtPlay() {
    co_await RealSeconds(GUIDE_DELAY);
    if (const Ptr<SceneObject> play = CNTutorialTargets::GoalsPlayButton())
        // At the button's own size, which the goals lay out for the screen.
        CNTutorialManager::SharedInstance().ShowTutorial(CNTutorialStep::CNTUTORIAL_TIP_CHEST_5, play.get(), 0.f, 0.f);
}

void GoalsScreenController::OnDisable() {
    // Pairs with CallAfter in OnEnable, so that hiding and showing the screen does not leave
    // countdowns running for a hidden one.
    CancelCall(PERIODIC_CALL);
}

// Makes a tab unselectable and greys it, but does not hide it. It can be repeated without harm, as
// OnEnable does for the leagues: the same flag, colours and names are set again.
void GoalsScreenController::ExcludeButton(Buttons button) {
    if (!m_buttons) return;
    const Ptr<SelectableButton> found = m_buttons->GetButton(static_cast<int>(button));
    if (!found) return;
    found->setSelectionAllowed(false);
    // Parsed once, on the first exclusion, and shared by later ones.
    static const Color own = Colors::ParseHexString("#3C3B3B53");
    static const Color others = Colors::ParseHexString("#6F6F6F64");
    for (Image* image : found->GetComponentsInChildren<Image>(true)) {
        // The image on the button's own object gets one colour and the images below it the other.
        // Only the lower ones are renamed, so the button keeps its name.
        if (&image->object() == &found->object()) {
            image->setColor(own);
        } else {
            image->setColor(others);
            image->object().setName("RenamedImage");
        }
    }
}

void GoalsScreenController::UpdatePeriodic() {
    if (!activeAndEnabled()) return;
    const int played = GamesPlayed();
    BaseQuestManager& quest = GVLiveDataManager::quest();
    // Running is required here, so a teased quest shows the inactive group.
    const bool eventOn =
        quest.HasValidDefinition() && quest.IsRunning() && played >= GameSettings::ENABLE_QUESTS_AT_RUN();
    GVSeasonData& season = GVLiveDataManager::league().season();
    // Outside a running season this is zero, which also makes leagueOn false below, so the league
    // timer is never drawn from a season that is not running.
    const double secondsToClose = season.IsRunning() ? season.timeToClose().totalSeconds() : 0.0;
    const bool leagueOn =
        isAllowShowLeaguesViaTier() && played >= GameSettings::ENABLE_LEAGUES_AT_RUN() && secondsToClose > 0;

    // A group that is not assigned never differs, so it cannot force a rebuild on each tick.
    const auto differs = [](const Ref<SceneObject>& group, bool wanted) {
        return group && group->activeSelf() != wanted;
    };
    // The groups are switched and the layout rebuilt only when something has changed; otherwise
    // each tick would pay for a full layout pass.
    if (differs(m_eventActiveGroup, eventOn) || differs(m_eventInactiveGroup, !eventOn) ||
        differs(m_leagueActiveGroup, leagueOn) || differs(m_leagueInactiveGroup, !leagueOn)) {
        SetActive(m_eventActiveGroup, eventOn);
        SetActive(m_eventInactiveGroup, !eventOn);
        SetActive(m_leagueActiveGroup, leagueOn);
        SetActive(m_leagueInactiveGroup, !leagueOn);
        if (m_buttonsLayout) {
            if (const Ptr<RectTransform> rect = m_buttonsLayout->GetComponent<RectTransform>())
                Layout::RebuildNow(*rect);
        }
    }
    // After the step above this group is active exactly when eventOn is true, so the quest's data
    // is read only with a valid definition.
    if (m_eventActiveGroup && m_eventActiveGroup->activeSelf()) {
        const double remaining = std::max(quest.data().remainingTime().totalSeconds(), 0.0);
        const auto& definition = quest.data().definition();
        const double total = (definition.m_endTimestamp - definition.m_startTimestamp).totalSeconds();
        if (m_eventCountdownText) m_eventCountdownText->setText(Countdown(remaining));
        // The bar fills as time passes: with 100 hours in total and 25 left it stands at 1 -
        // 25/100 = 0.75. A total of zero or less would spoil the division, so the bar is then
        // shown full.
        if (m_eventCountdownSlider)
            m_eventCountdownSlider->setNormalizedValue(total > 0 ? static_cast<float>(1.0 - remaining / total) : 1.f);
        // Once the time is up the quest is told to update its state, and the next tick reads that
        // state to choose the group again.
        if (remaining <= 0) quest.UpdateStateFromTimers();
    }
    if (m_leagueActiveGroup && m_leagueActiveGroup->activeSelf()) {
        if (m_leagueCountdownText) m_leagueCountdownText->setText(Countdown(secondsToClose));
        if (m_leagueCountdownSlider) {
            // At least one second, so a season with no length does not divide by zero. With 1000
            // seconds in total and 400 left, the bar stands at 0.6.
            const double duration = std::max(1.0, season.duration().totalSeconds());
            m_leagueCountdownSlider->setNormalizedValue(static_cast<float>(1.0 - secondsToClose / duration));
        }
    }
}

void GoalsScreenController::ShowFeedback(const std::string& text) {
    // On the canvas itself, after every screen on it, so that the text rises over the panels rather than behind them.
    const Ptr<Canvas> canvas = Canvas::Of(object());
    // Without a canvas, the nearest RectTransform at or above this object is used instead.
    const Ptr<RectTransform> parent =
        canvas ? RectTransform::Of(canvas->object()) : GetComponentInParents<RectTransform>();
    UIFeedbackText::CreateAndLaunch(text, FEEDBACK_POSITION, parent.get());
}

// Takes the runs still missing and returns true when it has refused, so callers stop on true. With
// a gate of 3 and 1 run played it gets 2 and shows the plural text with "2"; with 3 or more played
// it gets zero or less and returns false in silence.
bool GoalsScreenController::ExplainRunGate(int runsNeeded) {
    if (runsNeeded < 1) return false;
    ShowFeedback(LocalizationManager::SharedInstance()->Localize(
        runsNeeded == 1 ? "TID_MORE_RUNS_REQUIRED" : "TID_MORE_RUNS_REQUIRED_PLURAL", {std::to_string(runsNeeded)}));
    return true;
}

void GoalsScreenController::OnGlobalEventsButton() {
    if (ExplainRunGate(GameSettings::ENABLE_QUESTS_AT_RUN() - GamesPlayed())) return;
    // With the gate open but no such screen in the menu, the tap does nothing, which spares the
    // player an empty place.
    if (MenuHas(MenuScreen::GLOBAL_EVENTS)) GoTo(MenuScreen::GLOBAL_EVENTS);
}

void GoalsScreenController::OnChestsButton() {
    if (!ExplainRunGate(GameSettings::ENABLE_CHESTS_AT_RUN() - GamesPlayed())) GoTo(MenuScreen::CHESTS);
}

void GoalsScreenController::OnLeaguesButton() {
    // The hook adds a refusal of its own between the run gate and the general tier check.
    OnLeaguesButtonWW({this, &GoalsScreenController::RefuseSmallDragon});
}

// Follows the convention of ExplainRunGate: true means that the refusal has been shown and the tap
// is dealt with.
bool GoalsScreenController::RefuseSmallDragon() {
    if (isAllowShowLeaguesViaTier()) return false;
    ShowFeedback(LocalizationManager::SharedInstance()->Localize("TID_DRAGON_SIZE_REQUIRED"));
    return true;
}

// Checks in a fixed order, runs, hook, then tier, and the first refusal ends it, so the player
// sees one message per tap.
void GoalsScreenController::OnLeaguesButtonWW(const BoolVoid& hook) {
    if (ExplainRunGate(GameSettings::ENABLE_LEAGUES_AT_RUN() - GamesPlayed())) return;
    if (hook()) return;
    // Reached with too small a dragon only if the hook lets it pass. RefuseSmallDragon does not,
    // so on that route its own text appears instead of this one, which names the tier needed.
    if (!isAllowShowLeaguesViaTier()) {
        const auto& localization = *LocalizationManager::SharedInstance();
        const int tier = static_cast<int>(GVLiveDataManager::league().GetMinimumTierToShowLeagues());
        ShowFeedback(
            localization.Localize("TID_FEEDBACK_NEED_TIER_DRAGON",
                                  {localization.Localize("TID_DRAGON_TIER_" + std::to_string(tier) + "_NAME")}));
        return;
    }
    GoTo(MenuScreen::LEAGUES);
}

void GoalsScreenController::OnPlayButton() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // Reported only until the second run is completed, so later taps stay out of the first-time
    // funnel. Without a user nothing is reported, but the steps below still run.
    if (user && !user->IsTutorialStepCompleted(TutorialStep::SECOND_RUN))
        GVTrackingManager::Instance()->Notify_Funnel_FirstUX(FirstUXFunnelStep::goals_continue_clicked);
    // Takes down the guide, which PointGuideAtPlay may have put on the play button.
    CNTutorialManager::SharedInstance().HideTutorial();
    KPXDragonHallManager::instance()->UpdateDragonHallMission(HallMissionType::PLAY_GAME, 1);
}

}  // namespace game
