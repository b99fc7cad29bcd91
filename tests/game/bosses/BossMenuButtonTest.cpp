/*
 * Follows the boss portal through the menu, from the title's button to the portal's screen, its
 * popups, sounds and music. A case sets the state by hand, with Newcomer for runs and lessons,
 * Acquire for dragons and the campaign for boss and portal, then lets time pass until the display
 * has followed. Several cases enter the portal by tapping the button, which needs a dragon big
 * enough, while others take the screen's controller from the scene and call it directly. Popups
 * that come up on the way are cleared before a case looks for its own.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/BossCampaign.h"
#include "game/bosses/boss/BossPopups.h"
#include "game/bosses/boss/BossPortal.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/fx/audio/MusicController.h"
#include "game/menus/TitleFixture.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/roster/DragonManager.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/IPopupMessage.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/scroll/SnappingScrollRect.h"
#include "game/ui/widgets/UINotification.h"

namespace game {
namespace {

constexpr std::string_view BOSS = "boss_viziru";

/// The title's portal button, as the menu shows it, for a player whose runs, dragons and lessons each case sets. The
/// boss feature opens to a dragon of tier 1 or to a player past four runs, and its badge from the fourth run.
class BossMenuButtonTest : public TitleFixture {
protected:
    // The base class is built before this initialiser runs, so the title can already be searched
    // here.
    BossMenuButtonTest() : m_button(&FindOnTitle<MenuBossPortalButton>("portal button")) {}

    static BossCampaign& Campaign() { return *User().bossCampaign(); }

    // Asks the animator for its state, which is not the same as the object being active.
    bool ButtonShown() const { return m_button->object().GetComponent<ShowHideAnimator>()->visible(); }
    // The timer has an animator of its own, so it can be hidden while the button is shown.
    bool TimerShown() const {
        return m_button->object().Find("root/timer")->GetComponent<ShowHideAnimator>()->visible();
    }
    bool BadgeShown() const { return m_button->object().Find("root/new")->GetComponent<UINotification>()->visible(); }
    std::string Countdown() const { return m_button->object().Find("root/timer/label")->GetComponent<Text>()->text(); }

    /// A player of so many runs whose biggest dragon is the baby, and who has the first lessons behind them.
    void Newcomer(int games) {
        Played(games);
        // Takes back the lesson that the first tap completes; otherwise the badge would stay away
        // however many runs are set.
        User().SetTutorialStepCompleted(TutorialStep::BOSS_BUTTON_NEW, false);
        // Button and badge are separate components and each is refreshed, since the run count was
        // changed behind their backs. The half second after that lets the display settle before a
        // test asks what is visible.
        m_button->Refresh();
        m_button->object().GetComponent<MenuDragonBossUINotification>()->Refresh();
        RunFor(0.5);
    }

    MenuBossPortalButton* m_button;
};

TEST_F(BossMenuButtonTest, TheButtonComesWithTheFourthRunOrAtOnceWithADragonBigEnough) {
    // With a bigger dragon the button would show at 0 runs too, and the run counts below would
    // prove nothing.
    ASSERT_LT(static_cast<int>(DragonManager::biggestOwnedDragon()->tier()), 1);
    // 3 and 4 sit on either side of the threshold; 0 and 9 lie well away from it.
    const std::vector<std::pair<int, bool>> cases = {{0, false}, {3, false}, {4, true}, {9, true}};
    for (const auto& [games, shown] : cases) {
        Newcomer(games);
        EXPECT_EQ(ButtonShown(), shown) << games << " runs";
        EXPECT_FALSE(TimerShown()) << "no portal is open";
    }
    // Back to 0 runs, so that only the dragon can account for the button showing.
    Newcomer(0);
    DragonManager::GetDragonData("dragon_crocodile")->Acquire(true);
    // No Refresh this time: the button has to notice the new dragon by itself within these frames.
    RunFrames();
    EXPECT_TRUE(ButtonShown()) << "a dragon of the portal's tier shows it at once";
}

TEST_F(BossMenuButtonTest, ATapWithNoDragonBigEnoughTeasesAndOneWithSuchADragonEntersThePortal) {
    // Five runs are enough to show the button while no owned dragon reaches the portal's tier,
    // which is the one situation where a tap can tease.
    Newcomer(5);
    const MenuScreen screen = Menu().currentScreen();
    m_button->OnClick();
    RunFrames(3);
    EXPECT_NE(PopupManager::GetOpenPopup(MenuBossPortalButton::TEASER_POPUP), nullptr);
    EXPECT_EQ(Menu().currentScreen(), screen);
    // The teaser must be gone before the second tap, or the check at the end would find this one
    // still open.
    PopupManager::GetOpenPopup(MenuBossPortalButton::TEASER_POPUP)->Dismiss();
    RunFor(1.);

    DragonManager::GetDragonData("dragon_crocodile")->Acquire(true);
    m_button->OnClick();
    // RunUntil gives up at its limit and returns false, so a menu that never arrives fails the
    // test instead of hanging it.
    EXPECT_TRUE(RunUntil([] { return Menu().currentScreen() == MenuScreen::BOSS_PORTAL; }, 300));
    EXPECT_EQ(PopupManager::GetOpenPopup(MenuBossPortalButton::TEASER_POPUP), nullptr);
}

TEST_F(BossMenuButtonTest, TheBadgeShowsFromTheFourthRunUntilTheFirstTapAndNeverAgain) {
    const std::vector<std::pair<int, bool>> cases = {{3, false}, {4, true}};
    for (const auto& [games, shown] : cases) {
        Newcomer(games);
        EXPECT_EQ(BadgeShown(), shown) << games << " runs";
    }
    Button& root = *m_button->object().Find("root")->GetComponent<Button>();
    root.setInteractable(false);
    // The badge is refreshed after each change of the flag, so the case does not depend on it
    // noticing the change by itself.
    m_button->object().GetComponent<MenuDragonBossUINotification>()->Refresh();
    RunFor(0.5);
    EXPECT_FALSE(BadgeShown()) << "not on a button that cannot be tapped";
    root.setInteractable(true);
    m_button->object().GetComponent<MenuDragonBossUINotification>()->Refresh();
    RunFor(0.5);
    EXPECT_TRUE(BadgeShown());

    // The player still has no dragon big enough here, so the badge goes with the tap itself,
    // whether or not the portal is entered.
    m_button->OnClick();
    RunFor(0.5);
    EXPECT_FALSE(BadgeShown()) << "gone with the first tap";
    // This completed step is stored with the user, so the badge can stay away after the button's
    // object is switched off and on.
    EXPECT_TRUE(User().IsTutorialStepCompleted(TutorialStep::BOSS_BUTTON_NEW));
    m_button->object().SetActive(false);
    m_button->object().SetActive(true);
    RunFor(0.5);
    EXPECT_FALSE(BadgeShown()) << "and not back when the button is shown again";
}

TEST_F(BossMenuButtonTest, TheCountdownHangsBelowTheButtonWithinASecondOfThePortalsOpeningAndClosing) {
    Newcomer(5);
    ASSERT_TRUE(ButtonShown());
    Campaign().OpenPortal(BOSS);
    // The button may take up to a second to notice the portal; the extra 0.2 is slack.
    RunFor(1.2);
    EXPECT_TRUE(TimerShown());
    const std::string first = Countdown();
    EXPECT_FALSE(first.empty());
    // Relies on less than a day being left. With a day or more the button's three fields end in
    // minutes, as in "1d 0h 3m", and two seconds would seldom change them.
    RunFor(2.);
    EXPECT_NE(Countdown(), first) << "it counts down";
    Campaign().ClosePortal(false);
    RunFor(1.2);
    EXPECT_FALSE(TimerShown());
}

TEST_F(BossMenuButtonTest, ThePortalCountsDownToItsClosingAndTheBossToItsReturnInDaysHoursMinutesAndSeconds) {
    Newcomer(5);
    // Without this dragon the tap below would open the teaser and the portal's screen would never
    // come.
    DragonManager::GetDragonData("dragon_crocodile")->Acquire(true);
    Campaign().OpenPortal(BOSS);
    m_button->OnClick();
    ASSERT_TRUE(RunUntil([] { return Menu().currentScreen() == MenuScreen::BOSS_PORTAL; }, 300));
    RunFor(2.);
    PopupManager::Clear(false);
    const Ptr<BossPortalScreenController> portal = Scenes::FindComponent<BossPortalScreenController>(true);
    ASSERT_NE(portal, nullptr);
    const auto text = [&](std::string_view path) { return portal->object().Find(path)->GetComponent<Text>()->text(); };
    // The labels are compared with English words, so the language is fixed first, and the
    // broadcast tells texts already on screen about it.
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    Broadcaster::Broadcast<BroadcastEventType::LANGUAGE_CHANGED>();

    // A day, no hours, three minutes and some forty seconds: the screen leaves out the empty field and keeps the
    // seconds; the title's button shows three fields, the empty one too.
    Campaign().SetPortalClosingTime(ServerClock::Now().AddSeconds(24 * 3600 + 3 * 60 + 45.5));
    // Of the 45.5 seconds about 44 are left after this wait, and the pattern accepts 42 to 45 to
    // allow for uneven frames.
    RunFor(1.5);
    EXPECT_EQ(text("Portal/label"), "The portal closes in");
    EXPECT_THAT(text("Portal/countdown"), testing::MatchesRegex("1d 3m 4[2-5]s"));
    EXPECT_EQ(Countdown(), "1d 0h 3m");
    // Seconds later it has counted down.
    RunFor(3.);
    // Three seconds further on about 41 are left, so 39 to 43 are accepted.
    EXPECT_THAT(text("Portal/countdown"), testing::MatchesRegex("1d 3m (39|4[0-3])s"));

    // The boss beaten for a while: the portal waits for its return.
    Campaign().GetBossSettings(BOSS)->unlockTime = ServerClock::Now().AddSeconds(2 * 3600 + 20.5);
    // The portal's closing time is still a day away, yet the label must switch: a boss that is
    // locked goes before a portal that is open. About 19 of the 20.5 seconds are left, and the
    // empty minutes are skipped, giving "2h 19s".
    RunFor(1.5);
    EXPECT_EQ(text("Portal/label"), "The portal opens again in");
    EXPECT_THAT(text("Portal/countdown"), testing::MatchesRegex("2h (1[7-9]|20)s"));
}

/// The boss menu's analytics actions queued since the mark.
std::vector<std::string> BossMenuActions(size_t since) {
    // Casting to a reference throws if another kind of tracking manager is installed, so the test
    // fails rather than finding no actions.
    const auto& queue = dynamic_cast<GVTrackingManagerImp&>(*GVTrackingManager::Instance()).eventQueue();
    std::vector<std::string> actions;
    // The mark is an earlier size of the queue, so it is valid only as long as the queue is not
    // emptied in between.
    for (size_t i = since; i < queue.size(); ++i) {
        if (queue[i].name != "custom.general.bossMode.menu") continue;
        // An event whose action is absent or not a string is kept as "?", so it shows up in the
        // comparison instead of vanishing.
        const TrackingValue* action = queue[i].Find("action");
        actions.push_back(action && std::holds_alternative<std::string>(*action) ? std::get<std::string>(*action)
                                                                                 : "?");
    }
    return actions;
}

TEST_F(BossMenuButtonTest, ThePortalsInfoIconIsNotedAsALookAtTheBossAndOpensItsRewards) {
    Newcomer(5);
    DragonManager::GetDragonData("dragon_crocodile")->Acquire(true);
    m_button->OnClick();
    ASSERT_TRUE(RunUntil([] { return Menu().currentScreen() == MenuScreen::BOSS_PORTAL; }, 300));
    RunFor(2.);
    PopupManager::Clear(false);
    RunFor(0.5);
    const Ptr<BossPortalScreenController> portal = Scenes::FindComponent<BossPortalScreenController>(true);
    ASSERT_NE(portal, nullptr);
    // Marked only after the arrival's popups are cleared and half a second has passed, so that
    // events from entering the screen are not counted.
    const size_t mark = dynamic_cast<GVTrackingManagerImp&>(*GVTrackingManager::Instance()).eventQueue().size();
    portal->object().Find("Boss/info")->GetComponent<Button>()->Press();
    // No frame runs between the press and this check, so both actions must be queued by the press
    // itself, in this order.
    EXPECT_EQ(BossMenuActions(mark), (std::vector<std::string>{"Boss_Info", "Rewards_Info"}));
    RunFor(0.5);
    EXPECT_NE(PopupManager::GetOpenPopup(PopupInfoRewardsBoss::PATH), nullptr);
}

TEST_F(BossMenuButtonTest, BackOnThePortalAVictoryNamesTheNextLevelOrAfterTheThirdTheCooldownOnce) {
    Newcomer(5);
    DragonManager::GetDragonData("dragon_crocodile")->Acquire(true);
    m_button->OnClick();
    ASSERT_TRUE(RunUntil([] { return Menu().currentScreen() == MenuScreen::BOSS_PORTAL; }, 300));
    RunFor(2.);
    const Definition boss =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BOSS_CONFIG, std::string(BOSS));
    ASSERT_TRUE(boss);
    const LocalizationManager& words = *LocalizationManager::SharedInstance();
    // The level is the one just beaten. Levels 1 and 2 name the boss and the level that follows,
    // so 1 gives "2"; level 3 gives the cooldown's hours from the boss's row; 0 stands for no
    // victory to tell of and must open nothing.
    const std::tuple<int, std::string, std::vector<std::string>> cases[] = {
        {1, "TID_BOSS_INFO_NEXT_LEVEL", {words.Localize(boss->Get("tidName")), "2"}},
        {2, "TID_BOSS_INFO_NEXT_LEVEL", {words.Localize(boss->Get("tidName")), "3"}},
        {3, "TID_BOSS_INFO_PORTAL_CLOSED", {boss->Get("coolDownDurationHours")}},
        {0, "", {}},
    };
    for (const auto& [level, message, parameters] : cases) {
        SCOPED_TRACE(level);
        // Removes the popup of the round before, which the level 0 case would otherwise find still
        // open.
        PopupManager::Clear(false);
        RunFor(0.5);
        Campaign().lastBossLevel = level;
        // The screen is already shown, so raising the flag has to be enough: the screen must pick
        // it up while it runs, without being entered again.
        Campaign().pendingVictoryPopup = true;
        RunFor(0.5);
        // The flag is lowered at level 0 too, where no popup opens, so it cannot fire later.
        EXPECT_FALSE(Campaign().pendingVictoryPopup);
        const Ptr<PopupController> popup = PopupManager::GetOpenPopup(BossPortalScreenController::VICTORY_POPUP);
        ASSERT_EQ(popup != nullptr, level > 0);
        // The assertion above has passed, so a null popup here is the expected level 0 case with
        // nothing more to compare.
        if (!popup) continue;
        const IPopupMessage::Config& config = popup->GetComponent<IPopupMessage>()->config();
        EXPECT_EQ(config.TitleTid, "TID_BOSS_PORTAL_TITLE");
        EXPECT_EQ(config.MessageTid, message);
        EXPECT_EQ(config.MessageParams, parameters);
    }
}

TEST_F(BossMenuButtonTest, ThePortalsPlayButtonRemembersTheBossAndItsLevelForTheFightsPopups) {
    DragonManager::GetDragonData("dragon_crocodile")->Acquire(false);
    Campaign().OpenPortal(BOSS);
    Campaign().SetBossSettings(BOSS, 3, 20.f, 0, 0, false);
    Campaign().equippedDragonSku = "dragon_crocodile";
    const Ptr<BossPortalScreenController> portal = Scenes::FindComponent<BossPortalScreenController>(true);
    ASSERT_TRUE(portal);
    // Prepares the screen by hand, without taking the menu there. The boss, its level and the
    // equipped dragon are set beforehand so that they are in place when it runs.
    portal->OnBeforeShow();
    RunFrames();
    // Makes sure that the name found after the press was put there by the button.
    ASSERT_TRUE(Campaign().lastBossSku.empty());
    portal->OnPlayButton();
    EXPECT_EQ(Campaign().lastBossSku, BOSS);
    EXPECT_EQ(Campaign().lastBossLevel, 3);
    // The dragon equipped for the portal becomes the player's current one when the fight is
    // started.
    EXPECT_EQ(User().CurrentDragon, "dragon_crocodile");
}

TEST_F(BossMenuButtonTest, ThePortalsListChoosesADragonAsItSnapsOntoItsPillAndOnlyOnce) {
    for (const char* sku : {"dragon_crocodile", "dragon_reptile"}) DragonManager::GetDragonData(sku)->Acquire(false);
    Campaign().OpenPortal(BOSS);
    Campaign().equippedDragonSku = "dragon_crocodile";
    const Ptr<BossPortalScreenController> portal = Scenes::FindComponent<BossPortalScreenController>(true);
    ASSERT_TRUE(portal);
    std::vector<std::string> chosen;
    // Added before OnBeforeShow, because the first choice is announced from there on and would
    // otherwise be missed.
    Messenger::AddListener<MessengerEvents::MENU_BOSS_PORTAL_DRAGON_SELECTED>(
        Callback<const std::string&>(&portal->object(), [&](const std::string& sku) { chosen.push_back(sku); }));
    portal->OnBeforeShow();
    RunFrames();
    EXPECT_EQ(chosen, std::vector<std::string>{"dragon_crocodile"}) << "the list's snap onto it is no second choice";
    const auto pillOf = [&](std::string_view sku) -> Ptr<DragonPill> {
        // Inactive pills are searched as well, so the active one is picked out by hand; null means
        // that no active pill carries this name.
        for (DragonPill* pill : portal->object().GetComponentsInChildren<DragonPill>(true))
            if (pill->sku() == sku && pill->object().activeSelf()) return pill;
        return nullptr;
    };
    const Ptr<DragonPill> crocodile = pillOf("dragon_crocodile");
    const Ptr<DragonPill> reptile = pillOf("dragon_reptile");
    // Both pills and their snap points are dereferenced below, so the test stops here if one is
    // absent.
    ASSERT_TRUE(crocodile && reptile && crocodile->snapPoint() && reptile->snapPoint());
    SnappingScrollRect& list = *crocodile->snapPoint()->GetComponentInParents<SnappingScrollRect>();

    // No frame runs before the checks, so the list must report the new point, and the portal act
    // on it, within this call.
    list.setSelectedPoint(reptile->snapPoint().get());
    EXPECT_EQ(chosen, (std::vector<std::string>{"dragon_crocodile", "dragon_reptile"}));
    EXPECT_EQ(Campaign().equippedDragonSku, "dragon_reptile");
    EXPECT_TRUE(reptile->equipped());
    // Only one pill may be marked as equipped, so the old one has to be cleared when the new one
    // is chosen.
    EXPECT_FALSE(crocodile->equipped());
    // Told again of the pill already chosen, or of none, it chooses nothing.
    list.onSelectionChanged().Invoke(reptile->snapPoint().get());
    list.onSelectionChanged().Invoke(nullptr);
    EXPECT_EQ(chosen.size(), 2u);
    // Going back to an earlier dragon counts as a new choice, since only the pill chosen at that
    // moment is ignored.
    list.setSelectedPoint(crocodile->snapPoint().get());
    EXPECT_EQ(chosen.back(), "dragon_crocodile");
    EXPECT_EQ(Campaign().equippedDragonSku, "dragon_crocodile");
}

TEST_F(BossMenuButtonTest, FromTheRosterThePortalChoosesTheCurrentDragonIfItMayFightAndFromElsewhereTheOneLastChosen) {
    for (const char* sku : {"dragon_crocodile", "dragon_reptile", "dragon_bug"})
        DragonManager::GetDragonData(sku)->Acquire(false);
    const Ptr<BossPortalScreenController> portal = Scenes::FindComponent<BossPortalScreenController>(true);
    ASSERT_TRUE(portal);
    // The screen the player comes from, the current dragon there, and the one the portal should
    // select. The bug is equipped in all three cases, so it may win only when the player comes
    // from elsewhere than the roster. The baby may not fight, so its case falls to the crocodile.
    struct Case {
        MenuScreen from;
        const char* current;
        const char* chosen;
    };
    // The crocodile comes first of the dragons that may fight; the bug was chosen on the portal last time.
    const Case cases[] = {
        {MenuScreen::DRAGON_SELECTION, "dragon_reptile", "dragon_reptile"},
        {MenuScreen::DRAGON_SELECTION, "dragon_baby", "dragon_crocodile"},
        {MenuScreen::PLAY, "dragon_reptile", "dragon_bug"},
    };
    const auto goTo = [this](MenuScreen screen) {
        PopupManager::Clear(false);  // the roster's lessons would hold the menu where it is
        // A screen is asked for only once the menu allows a transition. A false result from either
        // wait stops the case, so nothing is checked on the wrong screen.
        if (!RunUntil([] { return Menu().transitionManager()->transitionAllowed(); }, 300)) return false;
        Menu().GoToScreen(screen);
        return RunUntil([&] { return Menu().currentScreen() == screen; }, 300);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("from screen {}, {}", static_cast<int>(c.from), c.current));
        ASSERT_TRUE(goTo(c.from));
        User().CurrentDragon = c.current;
        // Set anew in each round, because the portal writes its own choice here on every visit,
        // and before going there, because that is when it is read.
        Campaign().equippedDragonSku = "dragon_bug";
        ASSERT_TRUE(goTo(MenuScreen::BOSS_PORTAL));
        EXPECT_EQ(portal->selectedDragonSku(), c.chosen);
        EXPECT_EQ(Campaign().equippedDragonSku, c.chosen);
    }
}

TEST_F(BossMenuButtonTest, ThePortalOnTheMenusStageOpensAndClosesWithItsSoundAsTheCampaignSays) {
    const Ptr<BossPortalSceneController> portal = Scenes::FindComponent<BossPortalSceneController>(true);
    ASSERT_TRUE(portal);
    Animator& animator = *portal->object().GetComponent<Animator>();
    struct Step {
        bool open;
        std::string_view sound;
        std::string_view silent;
    };
    // Opening comes first and closing second, so the second step also shows that the flag set by
    // the first is cleared again.
    for (const Step step : {Step{true, "gv_boss_portal_open", "gv_boss_portal_close"},
                            Step{false, "gv_boss_portal_close", "gv_boss_portal_open"}}) {
        SCOPED_TRACE(step.sound);
        // Silences the step before; its sound could still be playing and would fail the check for
        // silence below.
        AudioController::StopAll();
        if (step.open) {
            Messenger::Broadcast<MessengerEvents::MENU_BOSS_PORTAL_OPEN>();
        } else {
            Messenger::Broadcast<MessengerEvents::MENU_BOSS_PORTAL_CLOSED>();
        }
        // The two flags must always be opposite, and no frame passes after the message, so the
        // controller has to set both while handling it.
        EXPECT_EQ(animator.GetBool("openPortal"), step.open);
        EXPECT_EQ(animator.GetBool("closePortal"), !step.open);
        EXPECT_TRUE(AudioController::IsPlaying(step.sound));
        EXPECT_FALSE(AudioController::IsPlaying(step.silent));
    }
}

TEST_F(BossMenuButtonTest, TheMenusAirGivesWayToThePortalsWhileItsScreenIsShownAndComesBackAfter) {
    const Ptr<MusicController> music = InstanceManager::musicController();
    ASSERT_NE(music, nullptr) << "the menu has its music";
    // The key alone is not enough: there must also be an audio object for it, so a track that is
    // named but not started does not count.
    const auto playing = [&](std::string_view key) {
        return RunUntil([&] { return music->Music_CurrentKey() == key && music->Music_CurrentAudioObject(); }, 150);
    };
    // The menu's own music must be heard first, or its return at the end would prove nothing.
    EXPECT_TRUE(playing(BossPortalScreenController::MENU_MUSIC));
    Newcomer(5);
    DragonManager::GetDragonData("dragon_crocodile")->Acquire(true);
    m_button->OnClick();
    ASSERT_TRUE(RunUntil([] { return Menu().currentScreen() == MenuScreen::BOSS_PORTAL; }, 300));
    EXPECT_TRUE(playing(BossPortalScreenController::PORTAL_MUSIC));
    RunFor(1.);
    // Popups are cleared before leaving, since an open one could hold the menu on this screen.
    PopupManager::Clear(false);
    Menu().GoToScreen(MenuScreen::PLAY);
    ASSERT_TRUE(RunUntil([] { return Menu().currentScreen() == MenuScreen::PLAY; }, 300));
    EXPECT_TRUE(playing(BossPortalScreenController::MENU_MUSIC));
}

TEST_F(BossMenuButtonTest, TheRewardsTickTheLevelsBelowTheBossesAndAllThreeAfterItsLastUntilItsPortalOpensAgain) {
    struct Case {
        int level;
        bool beatenAtTheTop;
        bool portalOpen;
        std::array<bool, 3> ticks;
    };
    // A level is ticked when it lies below the boss's, so level 3 ticks 1 and 2. After the win at
    // the top the boss is back at level 1, which alone would tick nothing; the flag ticks all
    // three, but only while the portal is closed.
    const Case cases[] = {{1, false, true, {false, false, false}},
                          {3, false, true, {true, true, false}},
                          {1, true, false, {true, true, true}},
                          {1, true, true, {false, false, false}}};
    for (const auto& [level, beaten, open, ticks] : cases) {
        SCOPED_TRACE(fmt::format("level {}, {}beaten at the top, portal {}", level, beaten ? "" : "not ",
                                 open ? "open" : "closed"));
        // The settings are written after the portal is opened or closed, so whatever that does to
        // them, the case's own values stand when the popup reads them.
        open ? Campaign().OpenPortal(BOSS) : Campaign().ClosePortal(false);
        Campaign().SetBossSettings(BOSS, level, 1000.f, 0, 0, beaten);
        // Made straight from its template, without the popup manager, and checked right after
        // Initialize, which therefore has to set the ticks itself.
        const Ptr<SceneObject> popup = Resources::LoadTemplate(PopupInfoRewardsBoss::PATH)->Instantiate();
        popup->GetComponent<PopupInfoRewardsBoss>()->Initialize(BOSS);
        for (int k = 0; k < 3; ++k) {
            // The objects are named l1 to l3 while the expected ticks count from 0.
            const Ptr<SceneObject> tick = popup->Find(fmt::format("window/body/Content/levels/l{}/tick", k + 1));
            EXPECT_EQ(tick->activeSelf(), ticks[static_cast<size_t>(k)]) << "level " << k + 1;
        }
        // Each round makes its own popup. The tick checks do not end the test when they fail, so
        // this line is still reached and nothing piles up in the scene.
        popup->Destroy();
    }
}

}  // namespace
}  // namespace game
