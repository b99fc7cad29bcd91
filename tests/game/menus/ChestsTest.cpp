/*
 * Drives the chests from the single chest view up to the screens, tabs and popups that show them.
 * Chest view tests instantiate the template and call its steps by hand, while screen tests first
 * set the player's games, chests or dragon, then go to a screen and let the transition run.
 * Profile, chest manager and menu controller are shared by a test and the screens it looks at, so
 * what a test writes there is what the interface has to show. State is therefore set before the
 * screen or refresh that reads it.
 */
#include "engine/audio/AudioController.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "game/StartedGameFixture.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/chests/ChestsScreen.h"
#include "game/menus/goals/GoalsScreenController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/PopupInfoChests.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/chests/ChestViewController.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupLauncher.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/UIFeedbackText.h"
#include "game/ui/widgets/SelectableButton.h"

namespace game {
namespace {

// Being Trackable lets the test object itself be named as the owner of the listeners it adds to a
// chest's events.
class ChestsTest : public StartedGameFixture, public Trackable {
protected:
    ChestsTest() { WaitForMenu(); }

    /// The panel over the chests' screen, shown once the player has played enough for chests.
    SceneObject& ShowChestsInfo() {
        MenuSceneController& menu = *InstanceManager::menuSceneController();
        // The count is raised to the threshold before the screen is entered, so the panel finds
        // the player ready for chests on arrival.
        UsersManager::currentUser()->setGamesPlayed(GameSettings::ENABLE_CHESTS_AT_RUN());
        menu.GoToScreen(MenuScreen::CHESTS, true);
        RunFor(1.5);
        return *menu.GetScreenData(MenuScreen::CHESTS)->ui->object().Find("Info");
    }
};

TEST_F(ChestsTest, AChestOpensOnItsRewardAloneAndItsBurstEndsWhileTheGameIsPaused) {
    SceneObject& chest = *Resources::LoadTemplate(ChestViewController::TEMPLATE_PATH)->Instantiate();
    ChestViewController& view = *chest.GetComponent<ChestViewController>();
    int opened = 0;
    view.OnChestOpen.Add({this, [&] { ++opened; }});

    // The second Open comes with no Close in between, so it has to switch the coins off again as
    // it switches the gems on. SC shows the coins and PC the gems.
    view.Open(ChestRewardType::SC, true);
    view.Open(ChestRewardType::PC, false);
    EXPECT_FALSE(chest.Find("rewards/coins")->activeSelf());
    EXPECT_TRUE(chest.Find("rewards/gems")->activeSelf());
    EXPECT_FALSE(chest.Find("rewards/fragments")->activeSelf());

    // No frame runs between this call and the checks, so the event and both effects have to come
    // from within the call itself.
    view.OnLidOpen();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(chest.Find("rewards/burst_pc")->activeSelf());
    EXPECT_TRUE(chest.Find("rewards/loop")->activeSelf());
    // At scale zero scaled time stands still, so the burst can end within these two seconds only
    // if its end does not wait on scaled time. The loop has to outlast the same span. The scale
    // goes back to one before anything else is checked.
    Time::setScale(0.f);
    RunFor(2);
    Time::setScale(1.f);
    EXPECT_FALSE(chest.Find("rewards/burst_pc")->activeSelf());
    EXPECT_TRUE(chest.Find("rewards/loop")->activeSelf());

    view.Close();
    EXPECT_FALSE(chest.Find("rewards/loop")->activeSelf());
    EXPECT_FALSE(chest.Find("glow")->activeSelf());

    // Opened again on another reward, it ends the last one's burst and loop at once.
    view.Open(ChestRewardType::PC, true);
    view.OnLidOpen();
    ASSERT_TRUE(chest.Find("rewards/burst_pc")->activeSelf());
    // The running burst belongs to PC while this call asks for SC, so ending only the effects of
    // the newly opened reward would leave it on.
    view.Open(ChestRewardType::SC, true);
    EXPECT_FALSE(chest.Find("rewards/burst_pc")->activeSelf());
    EXPECT_FALSE(chest.Find("rewards/loop")->activeSelf());
}

TEST_F(ChestsTest, AChestComesWithNoEffectOnSoundsItsStepsAndShakesTheCameraAsItLands) {
    SceneObject& chest = *Resources::LoadTemplate(ChestViewController::TEMPLATE_PATH)->Instantiate();
    ChestViewController& view = *chest.GetComponent<ChestViewController>();
    for (const char* effect : {"glow", "rewards/burst_sc", "rewards/burst_pc", "rewards/loop"})
        EXPECT_FALSE(chest.Find(effect)->activeSelf()) << effect;

    // Opened at once it makes no sound; opened as it is seen, it does.
    view.Open(ChestRewardType::PC, true);
    // A frame has to pass before listening, or the silence would prove nothing: the sounding case
    // below is given the same frames before it is counted.
    RunFrames();
    EXPECT_TRUE(AudioController::Sounding(view.openSFX()).empty());
    view.Open(ChestRewardType::PC, false);
    RunFrames();
    EXPECT_EQ(AudioController::Sounding(view.openSFX()).size(), 1u);
    // The glow is switched on by hand so that finding it off afterwards can only be the work of
    // OnLidOpen.
    view.ShowGlowFX(true);
    view.OnLidOpen();
    EXPECT_FALSE(chest.Find("glow")->activeSelf()) << "the lid's opening ends the glow";
    const auto& bursts = chest.Find("rewards/burst_pc")->GetComponentsInChildren<ParticleEmitter>(true);
    // The check below is true for an empty list, so there must be at least one emitter for it to
    // mean anything.
    ASSERT_FALSE(bursts.empty());
    EXPECT_TRUE(std::ranges::all_of(bursts, &ParticleEmitter::playing));
    // Moving on to the results ends both the burst and the loop, as reopening does, and again with
    // no frame in between.
    view.ResultsAnim();
    EXPECT_FALSE(chest.Find("rewards/burst_pc")->activeSelf());
    EXPECT_FALSE(chest.Find("rewards/loop")->activeSelf());

    int landed = 0;
    view.OnChestAnimLanded.Add({this, [&] { ++landed; }});
    view.OnChestLanded();
    RunFrames();
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(AudioController::Sounding(view.resultsSFX()).size(), 1u);
    std::vector<std::pair<float, float>> shakes;
    Messenger::AddListener<MessengerEvents::CAMERA_SHAKE>(
        [&](float duration, float strength) { shakes.emplace_back(duration, strength); });
    view.OnCameraShake();
    // Comparing the whole list checks the number of shakes as well as their values: exactly one,
    // with duration 0.1 and strength 0.5.
    EXPECT_EQ(shakes, (std::vector<std::pair<float, float>>{{0.1f, 0.5f}}));

    // The sound is chosen here, so the check shows that Close plays whichever one was set on the
    // view.
    view.setCloseSFX("amb_wind");
    view.Close();
    RunFrames();
    EXPECT_EQ(AudioController::Sounding("amb_wind").size(), 1u);
    ChestViewController::ToggleFX(nullptr, true);  // a setup without that effect
}

TEST_F(ChestsTest, AChestsTabOfANewPlayerIsGreyedAndTheChestsScreenOpensTheChestsFoundToday) {
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    UserProfile& user = *UsersManager::currentUser();
    // One game short of the threshold tests the boundary from below; the same player is put
    // exactly on it further down and is then let in.
    user.setGamesPlayed(GameSettings::ENABLE_CHESTS_AT_RUN() - 1);
    // The tabs show from the second run's lesson on, which may come before the chests.
    user.SetTutorialStepCompleted(TutorialStep::SECOND_RUN, true);
    menu.GoToScreen(MenuScreen::MISSIONS, true);
    RunFor(1.5);
    SceneObject& goals = menu.GetScreenData(MenuScreen::MISSIONS)->ui->object();
    GoalsScreenController& tabs = *goals.Find("Goals")->GetComponent<GoalsScreenController>();
    EXPECT_FALSE(goals.Find("Goals/tabs/chests")->GetComponent<SelectableButton>()->selectionAllowed());
    EXPECT_FALSE(goals.Find("Goals/tabs/leagues")->GetComponent<SelectableButton>()->selectionAllowed());
    // Calling the handler directly bypasses the greyed button, so the handler has to refuse by
    // itself and leave the menu on the missions.
    tabs.OnChestsButton();
    RunFor(1);
    EXPECT_EQ(menu.currentScreen(), MenuScreen::MISSIONS);

    user.setGamesPlayed(GameSettings::ENABLE_CHESTS_AT_RUN());
    ChestManager::dailyChests()[0]->ChangeState(ChestState::COLLECTED);
    // The order counts from one, so this chest is the first found. It belongs in slot 0 and its
    // reward is the one GetRewardData(1) gives.
    ChestManager::dailyChests()[0]->setCollectionOrder(1);
    tabs.OnChestsButton();
    RunFor(1.5);
    ASSERT_EQ(menu.currentScreen(), MenuScreen::CHESTS);
    // The cast to a reference throws if the screen's scene is of another type, so the test stops
    // here instead of going on with a null pointer.
    auto& scene = dynamic_cast<ChestsSceneController&>(*menu.GetScreenData(MenuScreen::CHESTS)->scene3d);
    // The explicit refresh brings the slots in line with the chest state set above before they are
    // read.
    scene.RefreshChests();
    ASSERT_EQ(scene.chestSlots().size(), 5u);
    EXPECT_EQ(ChestManager::collectedChests(), 1);
    EXPECT_TRUE(scene.chestSlots()[0]->collected());
    EXPECT_FALSE(scene.chestSlots()[1]->collected());
    // The chest found stands open on its reward alone.
    const std::optional<Chest::RewardData> found = ChestManager::GetRewardData(1);
    ASSERT_TRUE(found);
    SceneObject& open = scene.chestSlots()[0]->view()->object();
    const char* names[] = {"coins", "gems", "fragments"};
    // The index is compared with the reward type's numeric value, so the names must stand in the
    // order of that enum. For a found type of 1, the gems must be on and the coins and fragments
    // off.
    for (int type = 0; type < 3; ++type)
        EXPECT_EQ(open.Find(std::string("rewards/") + names[type])->activeSelf(), type == static_cast<int>(found->type))
            << names[type];
    // The others stay shut.
    for (int slot = 1; slot < 5; ++slot)
        for (const char* name : names)
            EXPECT_FALSE(scene.chestSlots()[slot]->view()->object().Find(std::string("rewards/") + name)->activeSelf())
                << slot << " " << name;
}

// This edition names no tier when the dragon is too small for the leagues.
TEST_F(ChestsTest, TheLeaguesTabSaysThatTheDragonIsTooSmallWithoutNamingATierAndLeadsThereOnceItIsBigEnough) {
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    UserProfile& user = *UsersManager::currentUser();
    // Games and lesson are both satisfied, which leaves the dragon's tier as the one condition
    // still holding the player back.
    user.setGamesPlayed(GameSettings::ENABLE_LEAGUES_AT_RUN());
    user.SetTutorialStepCompleted(TutorialStep::SECOND_RUN, true);
    ASSERT_FALSE(GoalsScreenController::isAllowShowLeaguesViaTier());
    menu.GoToScreen(MenuScreen::MISSIONS, true);
    RunFor(1.5);
    SceneObject& goals = menu.GetScreenData(MenuScreen::MISSIONS)->ui->object();
    goals.Find("Goals")->GetComponent<GoalsScreenController>()->OnLeaguesButton();
    RunFrames(2);
    const std::vector<UIFeedbackText*> said = Scenes::FindComponents<UIFeedbackText>();
    ASSERT_EQ(said.size(), 1u);
    // The expected text is the bare localized string with nothing filled in, so a tier name added
    // to the message would fail the comparison.
    EXPECT_EQ(said[0]->text()->text(), LocalizationManager::SharedInstance()->Localize("TID_DRAGON_SIZE_REQUIRED"));
    RunFor(1);
    EXPECT_EQ(menu.currentScreen(), MenuScreen::MISSIONS);
    // With a dragon of the leagues' tier the tab says nothing and leads to the leagues.
    RunFor(3);
    DragonManager::GetDragonData("dragon_bug")->Acquire(false);
    // Acquiring this dragon has to change the answer given above; otherwise the second press would
    // just repeat the refusal.
    ASSERT_TRUE(GoalsScreenController::isAllowShowLeaguesViaTier());
    goals.Find("Goals")->GetComponent<GoalsScreenController>()->OnLeaguesButton();
    RunFrames(2);
    // The first message has had about four seconds to go away, so an empty list here means that
    // this press launched none.
    EXPECT_TRUE(Scenes::FindComponents<UIFeedbackText>().empty());
    RunFor(1);
    EXPECT_EQ(menu.currentScreen(), MenuScreen::LEAGUES);
}

TEST_F(ChestsTest, TheTimerCountsDownToTheResetAndItsBarFillsTowardIt) {
    SceneObject& info = ShowChestsInfo();
    // The bar shows the share of a 24 hour day already gone: with 6 hours left it is 18/24 = 0.75,
    // with 18 left 6/24 = 0.25, and with 23.5 left 0.5/24 = 1/48.
    for (const auto& [hours, label, filled] :
         {std::tuple(6.0, "6:00:00", 0.75f), {18.0, "18:00:00", 0.25f}, {23.5, "23:30:00", 1.f / 48}}) {
        // The reset is set relative to the server clock, the time left being what label and bar
        // must show. The frames that follow let both pick up the new value.
        ChestManager::setResetTimestamp(ServerClock::Now() + TimeSpan::FromHours(hours));
        RunFrames(2);
        EXPECT_EQ(info.Find("timer/label")->GetComponent<Text>()->text(), label) << hours;
        // The tolerance of a thousandth of a day is about 86 seconds, ample for the time that
        // passes between setting the reset and reading the bar.
        EXPECT_NEAR(info.Find("bar")->GetComponent<Slider>()->normalizedValue(), filled, 1e-3f) << hours;
    }
}

TEST_F(ChestsTest, TheChestsInformationTellsWhatEachChestPaysAndTicksThoseFoundToday) {
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    UsersManager::currentUser()->setGamesPlayed(GameSettings::ENABLE_CHESTS_AT_RUN());
    // Three of the five chests are marked as found, with orders 1 to 3, before the screen is
    // entered. The ticks and the count checked below both rest on this.
    for (int i = 0; i < 3; ++i) {
        ChestManager::dailyChests()[i]->ChangeState(ChestState::COLLECTED);
        ChestManager::dailyChests()[i]->setCollectionOrder(i + 1);
    }
    menu.GoToScreen(MenuScreen::CHESTS, true);
    RunFor(1.5);
    SceneObject& screen = menu.GetScreenData(MenuScreen::CHESTS)->ui->object();
    const Ptr<SceneObject> button = screen.Find("Info/InfoBtn");
    ASSERT_TRUE(button && button->activeInHierarchy());
    // Going through the button's own launcher also checks that the button leads to the right
    // popup, which the component lookup below confirms.
    button->GetComponent<PopupLauncher>()->OpenPopup();
    RunFor(1);
    ASSERT_EQ(PopupManager::openedPopups().size(), 1u);
    const Ptr<PopupInfoChests> info = PopupManager::openedPopups()[0]->GetComponent<PopupInfoChests>();
    ASSERT_TRUE(info);
    ASSERT_EQ(info->rewardInfos().size(), 5u);
    for (int n = 1; n <= 5; ++n) {
        // Rewards are numbered from one and rows from zero, so reward 1 belongs to row 0 and
        // reward 5 to row 4.
        const PopupInfoChests::RewardInfo& row = info->rewardInfos()[n - 1];
        const std::optional<Chest::RewardData> reward = ChestManager::GetRewardData(n);
        ASSERT_TRUE(reward) << n;
        // Any type other than SC and PC falls through to the golden fragments, so a new reward
        // type would need a branch of its own here.
        const UIConstants::IconType icon = reward->type == ChestRewardType::SC ? UIConstants::IconType::COINS
                                           : reward->type == ChestRewardType::PC
                                               ? UIConstants::IconType::PC
                                               : UIConstants::IconType::GOLDEN_FRAGMENTS;
        EXPECT_EQ(row.rewardText->text(),
                  UIConstants::GetIconString(reward->amount, icon, UIConstants::IconAlignment::LEFT))
            << n;
        // The orders given above run from 1 to 3, so rows 1 to 3 carry the mark and rows 4 and 5
        // do not.
        EXPECT_EQ(row.collectedMark->activeSelf(), n <= 3) << n;
    }
    EXPECT_EQ(info->object().Find("window/body/count")->GetComponent<Localizer>()->text()->text(), "3/5");
}

// A feedback text that rises over the chests' panel, as the goals' tabs launch theirs on the canvas, has all of the
// panel but its bar make way for it while it lies there.
TEST_F(ChestsTest, TheChestsPanelMakesWayForAFeedbackOverItAllButItsBar) {
    SceneObject& info = ShowChestsInfo();
    // The part has to be visible beforehand, or its absence under the text would say nothing about
    // making way.
    ASSERT_TRUE(info.Find("collected")->activeSelf());
    const Ptr<Canvas> canvas = Canvas::Of(info);
    ASSERT_TRUE(canvas);
    UIFeedbackText::CreateAndLaunch("x", RectTransform::Of(info).get(), {}, RectTransform::Of(canvas->object()).get());
    // The panel gets two frames to notice the text before its parts are checked.
    RunFrames(2);
    EXPECT_FALSE(info.Find("collected")->activeSelf());
    EXPECT_FALSE(info.Find("timer")->activeSelf());
    EXPECT_TRUE(info.Find("bar")->activeSelf());
    // The wait ends as soon as no feedback text is left. The limit of 600 makes a text that never
    // goes away fail the test instead of hanging it.
    ASSERT_TRUE(RunUntil([] { return Scenes::FindComponents<UIFeedbackText>().empty(); }, 600));
    // One more frame lets the panel see that the text has gone and bring its parts back.
    RunFrames(1);
    EXPECT_TRUE(info.Find("collected")->activeSelf()) << "once the text has gone";
}

}  // namespace
}  // namespace game
