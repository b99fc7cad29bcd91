/*
 * Takes eggs through a started game: bought, incubated, tapped open and turned into pets, along
 * with the screens that present rewards and the popups for the odds and the lesson. An egg handed
 * to the menu goes on the profile's reward stack, a tap collects it, and the reveal takes it off
 * the stack and grants its pet. Results are read from the profile, the preferences, the open
 * popups and the current screen, after RunFor has given the animations their time. The profile,
 * the guide and the language are shared, so a test sets the values it depends on first, and the
 * guide's step and the language are put back after use.
 */
#include "engine/base/Preferences.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/graphics/Image.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/GoalEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/values/Colors.h"
#include "game/core/values/Prefs.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/eggs/BuyEggButton.h"
#include "game/menus/eggs/EggView.h"
#include "game/menus/eggs/Incubator.h"
#include "game/menus/eggs/OpenEggScreenController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/PopupInfoDropChance.h"
#include "game/menus/rewards/IRewardScreen.h"
#include "game/menus/rewards/MetagameRewardView.h"
#include "game/menus/rewards/PendingRewardScreen.h"
#include "game/menus/rewards/RewardSceneController.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/profile/storage/PersistenceData.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/ui/UIConstants.h"
#include "game/ui/UiTest.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

/// A reward screen with the base's steps only, as the leagues' will add to them.
class PlainRewardScreen : public IRewardScreen {
    CLASS(PlainRewardScreen, IRewardScreen)

public:
    MenuScreen screenID() const override { return MenuScreen::TOURNAMENT_REWARD; }
    int numSteps() const override { return 5; }
    // No step has a panel of its own, so the flow has to get through its steps without one to show
    // or hide.
    Ptr<ShowHideAnimator> GetStepScreen(int step) const override { return nullptr; }
    // Lends the screen a scene that belongs to another one. The test calls it before StartFlow, as
    // the flow opens its rewards through this scene.
    void UseScene(RewardSceneController& scene) { m_sceneController = &scene; }
    int starts = 0;

protected:
    // Counts the flows that really began, so a StartFlow that is ignored leaves the number as it
    // was.
    void OnStartFlow() override { ++starts; }
};

// The holder built from a template further down asks for this component by its name.
DESCRIBE(PlainRewardScreen)

/// The menu of a player who has opened no egg yet.
class EggsTest : public StartedGameFixture, public Trackable {
protected:
    EggsTest() {
        WaitForMenu();
        RunFor(1);
        m_menu = InstanceManager::menuSceneController().get();
    }

    static UserProfile& User() { return *UsersManager::currentUser(); }

    // Expects the screen to have a UI object that carries a T; the result belongs to the menu and
    // is only borrowed.
    template <class T>
    T& ScreenUI(MenuScreen screen) const {
        return *m_menu->GetScreenData(screen)->ui->GetComponent<T>();
    }
    // A cast to a reference: a screen whose 3D scene is of another type throws std::bad_cast here
    // instead of handing back null.
    RewardSceneController& Scene(MenuScreen screen) const {
        return dynamic_cast<RewardSceneController&>(*m_menu->GetScreenData(screen)->scene3d);
    }

    // The egg is moved to READY by hand, without a nest or a wait, because StartOpenEggFlow turns
    // down an egg that is not ready.
    static Shared<Egg> ReadyEgg() {
        Shared<Egg> egg = Egg::CreateFromSku(Egg::SKU_PREMIUM_EGG);
        egg->ChangeState(EggState::READY);
        return egg;
    }

    // Calls the click handler directly, so where the egg stands on the screen does not matter, and
    // the tap has taken effect when this returns.
    static void Tap(EggView& view) {
        PointerEvent event;
        view.GetComponent<OpenEggBehaviour>()->OnPointerClick(event);
    }

    MenuSceneController* m_menu = nullptr;
};

TEST_F(EggsTest, TheEggsLessonWaitsForAPlayerOfTwoGamesWhoHasHadThePreRegistrationRewardsAndIsShownOnce) {
    UserProfile& user = User();
    // The screen's own lesson out of the way, so that each case's lesson is the only one.
    for (IncubatorTutorial* shipped : Scenes::FindComponents<IncubatorTutorial>(true)) shipped->setEnabled(false);
    struct Case {
        int games;
        bool learnt, preRegistered;
        bool waits;  // else it rests
        bool stays;  // enabled, whether waiting or not
    };
    // A lesson already learnt rests, and so does one for a player with the rewards but a single
    // game. With the rewards and two games or five it waits and is shown. Without the rewards it
    // shows nothing yet stays enabled, even at no games, as it may still have its turn.
    const Case cases[] = {
        {2, false, true, true, true},  {1, false, true, false, false}, {5, false, true, true, true},
        {2, true, true, false, false}, {2, false, false, false, true}, {0, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} games, learnt {}, pre-registered {}", c.games, c.learnt, c.preRegistered));
        user.setGamesPlayed(c.games);
        user.SetTutorialStepCompleted(TutorialStep::EGG_INFO, c.learnt);
        user.SetTutorialStepCompleted(TutorialStep::PRE_REG_REWARDS, c.preRegistered);
        // Made only after the profile is set, since the lesson decides at its creation whether to
        // stay enabled: the next check runs before any frame.
        const Ptr<SceneObject> holder = MakeTemplate("{'components': {'IncubatorTutorial': {}}}").Instantiate();
        const Ptr<IncubatorTutorial> lesson = holder->GetComponent<IncubatorTutorial>();
        EXPECT_EQ(lesson->enabled(), c.stays);
        m_menu->GoToScreen(MenuScreen::DRAGON_SELECTION, true);
        RunFor(1);
        const Ptr<PopupController> shown = PopupManager::GetOpenPopup(IncubatorTutorial::POPUP_PATH);
        EXPECT_EQ(shown != nullptr, c.waits);
        // The step ends up completed in two ways only: it was so before, or the popup has just
        // been shown.
        EXPECT_EQ(user.IsTutorialStepCompleted(TutorialStep::EGG_INFO), c.learnt || c.waits);
        if (c.waits) EXPECT_FALSE(lesson->enabled()) << "once shown it is done";
        // The popup and the holder both go before the next case, which would otherwise find an
        // open popup that is not its own.
        if (shown) shown->Close(true);
        holder->Destroy();
        RunFor(0.5);
    }
}

// Built on the plain UI fixture, as StartedGameFixture would bring a current player with it.
class EggsLessonWithoutAPlayerTest : public UiTest {};

// Before there is a player, the eggs' lesson waits for nothing and stays, to look again when it is next switched on.
TEST_F(EggsLessonWithoutAPlayerTest, BeforeThereIsAPlayerTheEggsLessonNeitherWaitsNorRests) {
    // The instance is asked for first, so that currentUser is not called when there is no manager.
    ASSERT_FALSE(UsersManager::isInstanceCreated() && UsersManager::currentUser());
    const Ptr<SceneObject> holder = MakeTemplate("{'components': {'IncubatorTutorial': {}}}").Instantiate();
    const Ptr<IncubatorTutorial> lesson = holder->GetComponent<IncubatorTutorial>();
    EXPECT_TRUE(lesson->enabled());
    RunFrames(2);
    EXPECT_TRUE(lesson->enabled());
}

TEST_F(EggsTest, OneTapOpensAnEggAndItsPetIsOwnedWhenTheRevealEnds) {
    const int pets = User().petCollection()->unlockedPetsCount();
    std::vector<int> taps;
    // Declared after taps and so destroyed before it: the callback bound to this listener writes
    // to that vector.
    const Trackable listener;
    Messenger::AddListener<MessengerEvents::EGG_TAP>({&listener, [&](EggView*, int count) { taps.push_back(count); }});
    auto& screen = ScreenUI<OpenEggScreenController>(MenuScreen::OPEN_EGG);
    RewardSceneController& scene = Scene(MenuScreen::OPEN_EGG);

    const Shared<Egg> egg = ReadyEgg();
    ASSERT_TRUE(m_menu->StartOpenEggFlow(egg));
    // A moment into the flow the egg has gone from READY to OPENING and lies on the reward stack,
    // but the intro still runs.
    RunFor(0.1);
    EXPECT_EQ(screen.state(), OpenEggScreenController::State::INTRO);
    EXPECT_EQ(egg->state(), EggState::OPENING);
    ASSERT_TRUE(scene.eggView());
    EXPECT_EQ(User().rewardStack().size(), 1u);  // the egg, waiting for its tap
    // A second is enough for the intro to end; from the OPENING state on, the screen waits for the
    // tap.
    RunFor(1);
    EXPECT_EQ(m_menu->currentScreen(), MenuScreen::OPEN_EGG);
    EXPECT_EQ(screen.state(), OpenEggScreenController::State::OPENING);

    Tap(*scene.eggView());
    EXPECT_EQ(taps, std::vector<int>{1});
    // The message carries a count of 1, while the view's own count reads 0 once the egg is open.
    // Whoever needs the number has to take it from the message.
    EXPECT_EQ(scene.eggView()->openBehaviour()->tapCount(), 0);
    EXPECT_EQ(egg->state(), EggState::COLLECTED);
    // Covers the whole reveal. The egg is COLLECTED at the tap, but its pet is counted here, when
    // the reveal is over and the stack is empty.
    RunFor(8);
    EXPECT_EQ(screen.state(), OpenEggScreenController::State::IDLE);
    EXPECT_TRUE(User().rewardStack().empty());
    EXPECT_EQ(User().petCollection()->unlockedPetsCount(), pets + 1);
    ASSERT_TRUE(scene.currentReward());
    EXPECT_EQ(scene.currentReward()->type(), "pet");
}

TEST_F(EggsTest, TheKeyThatGoesOnOpensTheEggOnScreenAsATapWould) {
    RewardSceneController& scene = Scene(MenuScreen::OPEN_EGG);
    const Shared<Egg> egg = ReadyEgg();
    ASSERT_TRUE(m_menu->StartOpenEggFlow(egg));
    // Long enough for the intro to be over, as the key is meant for an egg that is waiting to be
    // opened.
    RunFor(1.1);
    ASSERT_TRUE(scene.eggView());
    ASSERT_EQ(egg->state(), EggState::OPENING);
    // The key is pressed and then released, and the frames that follow let the screen take up the
    // input.
    Input::Inject(input::KeyChange{Key::Return});
    Input::Inject(input::KeyChange{Key::Return, false});
    RunFrames(3);
    EXPECT_EQ(egg->state(), EggState::COLLECTED);
}

TEST_F(EggsTest, ATapOnAnEggAlreadyOpenedOpensNothingMore) {
    RewardSceneController& scene = Scene(MenuScreen::OPEN_EGG);
    const int pets = User().petCollection()->unlockedPetsCount();
    const auto collected = User().eggsCollected;
    const Shared<Egg> egg = ReadyEgg();
    ASSERT_TRUE(m_menu->StartOpenEggFlow(egg));
    RunFor(1);
    ASSERT_TRUE(scene.eggView());
    Tap(*scene.eggView());
    RunFor(0.1);
    // The opened egg may already have been put away, so the second tap is made only if its view is
    // still active. Either way one egg is collected and one pet gained.
    if (scene.eggView() && scene.eggView()->object().activeInHierarchy()) Tap(*scene.eggView());
    EXPECT_EQ(User().eggsCollected, collected + 1);
    RunFor(8);
    EXPECT_TRUE(User().rewardStack().empty());
    EXPECT_EQ(User().petCollection()->unlockedPetsCount(), pets + 1);
}

// A view follows its own egg's changes and no other's, nor one told of no egg: an idle effect put out meanwhile, as a
// popup's guard puts it out, stays out until the view's own egg changes.
TEST_F(EggsTest, AnEggViewRefreshesForItsOwnEggsChangesAlone) {
    const Shared<Egg> mine = ReadyEgg();
    const Ptr<EggView> view = EggView::CreateFromData(mine);
    ASSERT_TRUE(view && view->idleFX());
    EXPECT_TRUE(view->idleFX()->activeSelf()) << "a ready egg glows";
    EXPECT_TRUE(view->GetComponent<ReadyEggBehaviour>()->enabled());
    // Put out by hand as a marker: a refresh would light it again, so an effect that is still dark
    // shows that the view did not react.
    view->idleFX()->SetActive(false);

    // A second egg makes the same change from READY to OPENING, and then the same message is sent
    // with no egg in it. Neither may touch this view.
    ReadyEgg()->ChangeState(EggState::OPENING);
    EggStateChanged none;
    none.from = EggState::READY;
    none.to = EggState::OPENING;
    Broadcaster::Broadcast<BroadcastEventType::EGG_STATE_CHANGED>(none);
    EXPECT_FALSE(view->idleFX()->activeSelf());
    EXPECT_TRUE(view->GetComponent<ReadyEggBehaviour>()->enabled());
    EXPECT_FALSE(view->openBehaviour()->enabled());

    // The view's own egg does refresh it. READY has the ready behaviour on, OPENING swaps it for
    // the opening one and keeps the glow, and COLLECTED leaves both the glow and the opening
    // behaviour off.
    mine->ChangeState(EggState::OPENING);
    EXPECT_TRUE(view->idleFX()->activeSelf()) << "an egg not yet tapped glows on";
    EXPECT_FALSE(view->GetComponent<ReadyEggBehaviour>()->enabled());
    EXPECT_TRUE(view->openBehaviour()->enabled());
    mine->ChangeState(EggState::COLLECTED);
    EXPECT_FALSE(view->idleFX()->activeSelf());
    EXPECT_FALSE(view->openBehaviour()->enabled());
    view->object().Destroy();
}

TEST_F(EggsTest, AnotherEggIsRefusedWhileTheFirstIsShownAndAnEggThatIsNotReadyNeverOpens) {
    const Shared<Egg> first = ReadyEgg();
    ASSERT_TRUE(m_menu->StartOpenEggFlow(first));
    RunFor(0.1);
    // Goes straight to the screen, past the menu's own check, so it is the screen that must
    // refuse. A second egg taken in would make the stack 2 high.
    ScreenUI<OpenEggScreenController>(MenuScreen::OPEN_EGG).StartFlow(ReadyEgg());
    EXPECT_EQ(User().rewardStack().size(), 1u);
    EXPECT_EQ(Scene(MenuScreen::OPEN_EGG).eggData(), first);

    // A standard egg fresh from its definition has not been made ready, and the menu answers false
    // for it.
    const Shared<Egg> incubating = Egg::CreateFromSku(Egg::SKU_STANDARD_EGG);
    EXPECT_FALSE(m_menu->StartOpenEggFlow(incubating));
}

TEST_F(EggsTest, TheCallToActionCompletesTheFirstEggAndLeadsToItsPet) {
    // Makes the egg opened here count as the player's first, whatever the profile held before.
    User().SetTutorialStepCompleted(TutorialStep::EGG_REWARD, false);
    auto& screen = ScreenUI<OpenEggScreenController>(MenuScreen::OPEN_EGG);
    ASSERT_TRUE(m_menu->StartOpenEggFlow(ReadyEgg()));
    RunFor(1);
    Tap(*Scene(MenuScreen::OPEN_EGG).eggView());
    RunFor(8);
    // The first egg goes on only through the call to action.
    const Ptr<SceneObject> ui = &m_menu->GetScreenData(MenuScreen::OPEN_EGG)->ui->object();
    EXPECT_FALSE(ui->Find("FinalPanel/SafeArea/LeftBg/BtnBack")->activeSelf());
    EXPECT_FALSE(ui->Find("FinalPanel/SafeArea/LeftBg/EggBuy")->activeSelf());
    EXPECT_TRUE(ui->Find("FinalPanel/SafeArea/RightBg/BtnCallToAction")->activeSelf());
    screen.OnCallToActionButton();
    // Time for the change of screen. The step is completed by the call to action, not by the egg
    // having been opened.
    RunFor(1.5);
    EXPECT_TRUE(User().IsTutorialStepCompleted(TutorialStep::EGG_REWARD));
    EXPECT_EQ(m_menu->currentScreen(), MenuScreen::PETS);
}

TEST_F(EggsTest, TheFirstPremiumEggIsFreeAndTheNextAsksForItsGems) {
    Prefs::SetBoolPlayer(BuyEggButton::FIRST_FREE_EGG_KEY, true);
    const int64_t gems = User().pc();
    const Ptr<SceneObject> roster = &m_menu->GetScreenData(MenuScreen::DRAGON_SELECTION)->ui->object();
    BuyEggButton& button = *roster->Find("BottomBar/SafeArea/LeftBg/EggBuy")->GetComponent<BuyEggButton>();

    button.OnBuyEgg();
    RunFor(0.2);
    EXPECT_EQ(User().pc(), gems);
    // The default is true, so a key that was missing would fail here: the false has to have been
    // stored.
    EXPECT_FALSE(Prefs::GetBoolPlayer(BuyEggButton::FIRST_FREE_EGG_KEY, true));
    EXPECT_EQ(m_menu->currentScreen(), MenuScreen::OPEN_EGG);
    EXPECT_FALSE(button.transactionInProgress());

    // The next one is paid, and a second tap while its question is open does nothing.
    RunFor(1);
    // A known amount, so that gems taken before the question is answered would show in the last
    // check.
    User().SetCurrency(Currency::HARD, 500, 0);
    const int popups = PopupManager::openPopupsCount();
    button.OnBuyEgg();
    button.OnBuyEgg();
    RunFor(0.5);
    // The purchase stays in progress for as long as its question is unanswered, and a further tap
    // in that time opens no second one.
    EXPECT_TRUE(button.transactionInProgress());
    EXPECT_EQ(PopupManager::openPopupsCount(), popups + 1) << "one question for the two taps";
    EXPECT_EQ(User().pc(), 500);
}

TEST_F(EggsTest, TheFreeEggOnADayWhoseEggsAreSoldOutIsOnlyTurnedDownAndStaysFree) {
    Prefs::SetBoolPlayer(BuyEggButton::FIRST_FREE_EGG_KEY, true);
    // No eggs left for today and no gems either. If the price were looked at before the day's
    // limit, the offer of gems would open and the popup count would rise by more than one.
    User().cnBuyEgg = 0;
    User().SetCurrency(Currency::HARD, 0, 0);
    const Ptr<SceneObject> roster = &m_menu->GetScreenData(MenuScreen::DRAGON_SELECTION)->ui->object();
    BuyEggButton& button = *roster->Find("BottomBar/SafeArea/LeftBg/EggBuy")->GetComponent<BuyEggButton>();
    const int popups = PopupManager::openPopupsCount();
    const MenuScreen screen = m_menu->currentScreen();
    button.OnBuyEgg();
    RunFor(0.5);
    EXPECT_TRUE(PopupManager::GetOpenPopup("CN/Prefabs/Popups/PF_PopupTryTomorrow"));
    EXPECT_EQ(PopupManager::openPopupsCount(), popups + 1) << "and no offer of the gems that its price would take";
    EXPECT_FALSE(button.transactionInProgress());
    // The default is false here, so only a stored true passes: being turned down must not use up
    // the free egg.
    EXPECT_TRUE(Prefs::GetBoolPlayer(BuyEggButton::FIRST_FREE_EGG_KEY, false));
    EXPECT_EQ(m_menu->currentScreen(), screen) << "no egg to open";
}

// What the files hold when the game is cut off right after the free egg was taken, as a save of something else is
// still being written: the preferences that say it was taken, and each slot's rewards to open.
TEST_F(EggsTest, TheFreeEggIsOnTheDiskBeforeThePreferencesSayItWasTaken) {
    Prefs::SetBoolPlayer(BuyEggButton::FIRST_FREE_EGG_KEY, true);
    // Puts "still free" on the disk first, so the files start from a known state before the egg is
    // taken.
    Preferences::Flush();
    const Ptr<SceneObject> roster = &m_menu->GetScreenData(MenuScreen::DRAGON_SELECTION)->ui->object();
    BuyEggButton& button = *roster->Find("BottomBar/SafeArea/LeftBg/EggBuy")->GetComponent<BuyEggButton>();
    PersistenceLocalDriver& local = *PersistenceFacade::instance()->LocalDriver();
    // A save is already being written when the egg is taken, and that save was begun without the
    // egg. Were the writer idle, the test would not reach the case it is about, hence the
    // assertion.
    PersistenceFacade::instance()->Save_Request();
    ASSERT_TRUE(local.IsWriting());

    button.OnBuyEgg();
    ASSERT_EQ(m_menu->currentScreen(), MenuScreen::OPEN_EGG) << "the egg is opened at once";
    // The cut: what was on its way to the disk is lost, what the files hold is read as a launch reads it.
    local.WaitForFiles();
    Preferences::Unload();
    ASSERT_TRUE(Prefs::Has(BuyEggButton::FIRST_FREE_EGG_KEY)) << "the preferences say that the egg was taken";
    // The slots are checked one by one, since an egg found in one of them says nothing about the
    // others.
    for (int slot = 0; slot < PersistenceLocalDriver::SAVE_PATHS_COUNT; ++slot) {
        PersistenceData data(local.Data().Key());
        ASSERT_EQ(data.Load(local.GetSlotPath(slot)), ELoadState::OK);
        const Json rewards = Json::Parse(data.ToString())["rewards"];
        bool egg = false;
        // Both the type and the sku have to match, as the list may hold other rewards as well.
        for (size_t i = 0; i < rewards.size(); ++i)
            egg =
                egg || (rewards[i]["type"].AsString() == "egg" && rewards[i]["sku"].AsString() == Egg::SKU_PREMIUM_EGG);
        EXPECT_TRUE(egg) << "slot " << slot << " has lost the free egg: " << rewards.ToString();
    }
}

TEST_F(EggsTest, TheEggButtonSaysFreeWhileTheFirstEggIsFreeAndItsPriceAfter) {
    Prefs::SetBoolPlayer(BuyEggButton::FIRST_FREE_EGG_KEY, false);
    m_menu->GoToScreen(MenuScreen::DRAGON_SELECTION, true);
    RunFor(2);
    const Ptr<SceneObject> roster = &m_menu->GetScreenData(MenuScreen::DRAGON_SELECTION)->ui->object();
    SceneObject& object = *roster->Find("BottomBar/SafeArea/LeftBg/EggBuy");
    ASSERT_TRUE(object.activeInHierarchy());
    const Text& label = *object.Find("price/label")->GetComponent<Text>();
    const auto free = [] { return LocalizationManager::SharedInstance()->Localize("TID_GAME_REVIVE_WITH_ADS"); };
    // Read from the definitions, so a change of price in the content does not break the test.
    const int64_t price = DefinitionsManager::SharedInstance()
                              ->GetDefinition(DefinitionsCategory::EGGS, Egg::SKU_PREMIUM_EGG)
                              ->GetAsLong("pricePC", 0);
    const std::string priced = UIConstants::GetIconString(price, Currency::HARD, UIConstants::IconAlignment::LEFT);
    // A price of zero would leave no real price for the label to show.
    ASSERT_GT(price, 0);
    EXPECT_EQ(label.text(), priced);

    // Offered, the button says so the next time it shows, in the player's language.
    Prefs::SetBoolPlayer(BuyEggButton::FIRST_FREE_EGG_KEY, true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(label.text(), free());
    const std::string chinese = label.text();
    // The text changes after the language is set and the change is broadcast, with no need to hide
    // and show the button again.
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    Broadcaster::Broadcast<BroadcastEventType::LANGUAGE_CHANGED>();
    EXPECT_EQ(label.text(), "Free");
    EXPECT_NE(label.text(), chinese);

    object.GetComponent<BuyEggButton>()->OnBuyEgg();
    RunFor(0.2);
    EXPECT_EQ(label.text(), priced) << "the free egg taken, the next one has its price";
    // The language belongs to a shared manager and would otherwise stay English after this test.
    LocalizationManager::SharedInstance()->SetLanguage("lang_chinese");
    Broadcaster::Broadcast<BroadcastEventType::LANGUAGE_CHANGED>();
}

TEST_F(EggsTest, RewardsLeftOnTheStackAreShownOneATimeBeforeTheRoster) {
    // Coins first and gems second, so the gems lie on top of the stack and are shown first.
    User().PushReward(Metagame::Reward::CreateTypeSoftCurrency(100, EEconomyGroup::UNKNOWN));
    User().PushReward(Metagame::Reward::CreateTypeHardCurrency(7, EEconomyGroup::UNKNOWN));
    const int64_t coins = User().coins();
    const int64_t gems = User().pc();
    m_menu->GoToScreen(MenuScreen::DRAGON_SELECTION, true);
    RunFor(2);
    // The roster was asked for, but the waiting rewards come in between. The menu reaches the
    // roster at the end, once the stack is empty.
    ASSERT_EQ(m_menu->currentScreen(), MenuScreen::PENDING_REWARD);
    auto& screen = ScreenUI<PendingRewardScreen>(MenuScreen::PENDING_REWARD);

    EXPECT_EQ(screen.step(), PendingRewardScreen::Step::INTRO);
    screen.OnContinueButton();
    EXPECT_EQ(screen.step(), PendingRewardScreen::Step::REWARD);
    // The top of the stack comes first, and is granted as it is shown.
    EXPECT_EQ(User().pc(), gems + 7);
    EXPECT_EQ(User().coins(), coins);
    screen.OnContinueButton();  // ignored while it animates
    EXPECT_EQ(User().coins(), coins);
    // Three seconds let the reward's animation finish; only then does the button count again.
    RunFor(3);
    screen.OnContinueButton();
    EXPECT_EQ(User().coins(), coins + 100);
    RunFor(3);
    // Nothing is left on the stack, so this press ends the flow instead of showing another reward.
    screen.OnContinueButton();
    EXPECT_EQ(screen.step(), PendingRewardScreen::Step::FINISH);
    RunFor(2);
    EXPECT_EQ(m_menu->currentScreen(), MenuScreen::DRAGON_SELECTION);
}

TEST_F(EggsTest, TheRewardsEndOnTheScreenTheyCameFromUnlessASpecialDragonOrTheGuideLeadsElsewhere) {
    CNTutorialManager& guide = CNTutorialManager::SharedInstance();
    // Serves as the step of the cases that do not concern the guide, and is put back at the end.
    const CNTutorialStep before = guide.currentStep();
    const struct {
        const char* name;
        Metagame::RewardPtr reward;
        MenuScreen from;
        CNTutorialStep step;
        MenuScreen end;
    } cases[] = {
        {"coins go back", Metagame::Reward::CreateTypeSoftCurrency(10, EEconomyGroup::UNKNOWN), MenuScreen::PETS,
         before, MenuScreen::PETS},
        {"a special dragon is shown in the roster", Metagame::Reward::CreateTypeDragon("dragon_dino", ""),
         MenuScreen::PETS, before, MenuScreen::DRAGON_SELECTION},
        {"the guide's egg goes on to the pets", Metagame::Reward::CreateTypeSoftCurrency(10, EEconomyGroup::UNKNOWN),
         MenuScreen::DRAGON_SELECTION, CNTutorialStep::CNTUTORIAL_TIP_EGG_2, MenuScreen::PETS},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        guide.InitTutorialStep(test.step);
        // The starting screen has to be reached before the flow begins, as it is the one that the
        // coins lead back to.
        m_menu->GoToScreen(test.from, true);
        RunFor(2);
        ASSERT_EQ(m_menu->currentScreen(), test.from);
        ASSERT_TRUE(User().PushReward(test.reward));
        auto& screen = ScreenUI<PendingRewardScreen>(MenuScreen::PENDING_REWARD);
        // Started with false, the flow gets to REWARD without a press on the button, unlike the
        // test above, where the intro waits for one.
        screen.StartFlow(false);
        m_menu->GoToScreen(MenuScreen::PENDING_REWARD, true);
        RunFor(4);
        ASSERT_EQ(screen.step(), PendingRewardScreen::Step::REWARD);
        // One reward was pushed, so a single press is enough to reach FINISH.
        screen.OnContinueButton();
        EXPECT_EQ(screen.step(), PendingRewardScreen::Step::FINISH);
        RunFor(2);
        EXPECT_EQ(m_menu->currentScreen(), test.end);
    }
    guide.InitTutorialStep(before);
}

TEST_F(EggsTest, AScreenWithStepsOfItsOwnLetsItsIntroAnimationLeadOnAndIsNeverRestartedWhileItRuns) {
    User().PushReward(Metagame::Reward::CreateTypeSoftCurrency(100, EEconomyGroup::UNKNOWN));
    User().PushReward(Metagame::Reward::CreateTypeHardCurrency(7, EEconomyGroup::UNKNOWN));
    const int64_t coins = User().coins();
    const int64_t gems = User().pc();
    // The two components share one object: the '.' given as parentScreen points the animation
    // events at the screen beside them.
    const Ptr<SceneObject> holder =
        MakeTemplate("{'components': {'PlainRewardScreen': {}, 'RewardScreenAnimationEvents': {'parentScreen': '.'}}}")
            .Instantiate();
    auto& screen = *holder->GetComponent<PlainRewardScreen>();
    auto& events = *holder->GetComponent<RewardScreenAnimationEvents>();
    screen.UseScene(Scene(MenuScreen::PENDING_REWARD));
    using enum IRewardScreen::Step;

    screen.StartFlow();
    // The pause always comes first; with no length it ends at once.
    EXPECT_EQ(screen.step(), static_cast<int>(INITIAL_DELAY));
    RunFor(0.1);
    EXPECT_EQ(screen.step(), static_cast<int>(INTRO));
    // Ignored, since a flow is running: the step stays where it is and only one start is counted.
    screen.StartFlow();
    EXPECT_EQ(screen.starts, 1);
    // The intro waits for its animation.
    RunFor(1);
    EXPECT_EQ(screen.step(), static_cast<int>(INTRO));
    // Plays the part of the intro's animation, which reports that it is idle and then asks for the
    // next step. Without these calls the screen stays in INTRO, as the second run above has shown.
    events.SetAnimationState(IRewardScreen::State::IDLE);
    events.AdvanceStep();
    EXPECT_EQ(screen.step(), static_cast<int>(REWARD));
    EXPECT_EQ(User().pc(), gems + 7);
    screen.OnContinueButton();  // ignored while it animates
    EXPECT_EQ(User().coins(), coins);
    RunFor(3);
    screen.OnContinueButton();
    EXPECT_EQ(User().coins(), coins + 100);
    RunFor(3);
    screen.OnContinueButton();
    EXPECT_EQ(screen.step(), static_cast<int>(FINISH));
    // Ending the flow resets the state as well as reaching the last step, and with that a new
    // start is accepted.
    EXPECT_EQ(screen.state(), IRewardScreen::State::FLOW_NOT_STARTED);
    // Finished, it may start again.
    screen.StartFlow();
    EXPECT_EQ(screen.starts, 2);
}

TEST_F(EggsTest, AnEmptyStackEndsThePresentationAndABundleIsGrantedWithoutOne) {
    RewardSceneController& scene = Scene(MenuScreen::PENDING_REWARD);
    int started = 0;
    int finished = 0;
    scene.OnAnimStarted.Add({this, [&] { ++started; }});
    scene.OnAnimFinished.Add({this, [&] { ++finished; }});
    // The stack is empty. The start is still announced, within the call, and the end follows a
    // moment later, so a screen that waits for the end is not left hanging.
    scene.OpenReward();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 0);
    RunFor(0.2);
    EXPECT_EQ(finished, 1);

    // A bundle of 40 coins and 3 gems, pushed as a single reward.
    const std::vector<Metagame::Reward::Data> parts{{.typeCode = "sc", .amount = 40}, {.typeCode = "pc", .amount = 3}};
    User().PushReward(Metagame::Reward::CreateTypeMulti(parts, "test", EEconomyGroup::UNKNOWN));
    const int64_t coins = User().coins();
    // The bundle is granted within the call and the scene goes straight on to what is left. That
    // is nothing, so this start is the second one of an empty stack: 1 before, 2 now.
    scene.OpenReward();
    EXPECT_EQ(User().coins(), coins + 40);
    EXPECT_TRUE(User().rewardStack().empty());
    EXPECT_EQ(started, 2);  // granted without a show, and nothing left to show
}

TEST_F(EggsTest, ARewardViewShowsAmountsNamesAndPilesAndHidesForNoReward) {
    // A view with only the parts under test. The component's fields name the child objects they
    // use, so the names in both places have to agree.
    SceneObject& view = *MakeTemplate(
                             "{'rect': {'size': 100}, 'components': {'MetagameRewardView3d': {'icon': 'icon', "
                             "'rewardText': 'text', 'nameContainer': 'frame', 'scPreview': 'coins', "
                             "'showNameForCurrencies': true}}, 'children': {'icon': {'rect': {'size': 100}, "
                             "'components': {'Image': {}}}, 'frame': {'rect': {'size': 100}}, 'coins': {}, "
                             "'text': {'rect': {'size': 100}, 'components': {'Text': {}}}}}")
                             .Instantiate();
    MetagameRewardView3d& reward = *view.GetComponent<MetagameRewardView3d>();
    const auto text = [&] { return view.Find("text")->GetComponent<Text>()->text(); };

    reward.InitFromReward(Metagame::Reward::CreateTypeSoftCurrency(1200, EEconomyGroup::UNKNOWN));
    EXPECT_NE(text().find("1,200"), std::string::npos) << text();
    // Text longer than the bare number means that something stands beside it, which
    // showNameForCurrencies asks for.
    EXPECT_GT(text().size(), std::string("1,200").size()) << text();  // with the currency's name
    EXPECT_TRUE(view.Find("coins")->activeSelf());
    EXPECT_FALSE(view.Find("icon")->activeSelf());

    // The template has a pile for coins only, so golden fragments fall back to the icon, which
    // must then have a sprite.
    reward.InitFromReward(Metagame::Reward::CreateTypeGoldenFragments(3, EEconomyGroup::UNKNOWN));
    EXPECT_FALSE(view.Find("coins")->activeSelf());
    EXPECT_TRUE(view.Find("icon")->activeSelf());
    EXPECT_TRUE(view.Find("icon")->GetComponent<Image>()->sprite());

    // The view has no wording for this type, and says so instead of keeping the text of the reward
    // before it.
    reward.InitFromReward(Metagame::Reward::CreateTypeRemoveAds());
    EXPECT_EQ(text(), "Unknown reward type");

    // With no reward the whole view is hidden and the rest is left alone, so the old text is still
    // there.
    reward.InitFromReward(nullptr);
    EXPECT_FALSE(view.activeSelf());
    EXPECT_EQ(text(), "Unknown reward type");
}

TEST_F(EggsTest, TheNestsAdvertisementTellsOfTheRestOnlyInTheLastQuarterHourAndOneWatchedThenHatchesTheEgg) {
    m_menu->GoToScreen(MenuScreen::DRAGON_SELECTION, true);
    RunFor(1.5);
    const Shared<Egg> egg = Egg::CreateFromSku(Egg::SKU_STANDARD_EGG);
    EggManager::AddEggToInventory(egg);
    RunFor(0.5);
    const Ptr<SceneObject> slot = Scenes::FindObject("Egg_0");
    ASSERT_TRUE(slot);
    IncubatorSlot& nest = *slot->GetComponent<IncubatorSlot>();
    nest.OnStartIncubationButton();
    ASSERT_EQ(egg->state(), EggState::INCUBATING);
    // The button may be part of the slot or a copy made at run time, in which case its name ends
    // in "(Clone)".
    Ptr<SceneObject> ad = slot->FindDescendant("ButtonSkipAd");
    if (!ad) ad = slot->FindDescendant("ButtonSkipAd(Clone)");
    ASSERT_TRUE(ad);
    const Ptr<Text> label = ad->GetComponentInChildren<Text>(true);
    ASSERT_TRUE(label);
    // Kept for comparison, as the label must not change before the last quarter of an hour.
    const std::string atStart = label->text();
    // Twenty minutes left: the label keeps what it said at the start.
    egg->ReduceIncubationEndTime(static_cast<int64_t>(egg->incubationRemaining().totalSeconds()) - 20 * 60);
    RunFrames(2);
    EXPECT_EQ(label->text(), atStart);
    // From 1200 seconds to 600, which is inside the last 900.
    egg->ReduceIncubationEndTime(10 * 60);
    RunFrames(2);
    EXPECT_EQ(label->text(), LocalizationManager::SharedInstance()->Localize("TID_GAME_REVIVE_WITH_ADS"));
    // Ten minutes left, and an advertisement watched to its end takes fifteen: the egg is ready.
    nest.OnIncubatorCoolDownAdsClosed(false);
    RunFrames(2);
    EXPECT_EQ(egg->state(), EggState::INCUBATING) << "an advertisement cut short gives nothing";
    // 600 seconds less 900 is below zero, so the incubation is over and the egg turns READY.
    nest.OnIncubatorCoolDownAdsClosed(true);
    RunFor(0.5);
    EXPECT_EQ(egg->state(), EggState::READY);
}

TEST_F(EggsTest, TheNestsHintGoesOnceTheNestIsFull) {
    m_menu->GoToScreen(MenuScreen::DRAGON_SELECTION, true);
    RunFor(1.5);
    const Ptr<IncubatorInfoText> hint = Scenes::FindComponent<IncubatorInfoText>();
    ASSERT_TRUE(hint);
    const Ptr<ShowHideAnimator> hintAnim = hint->GetComponent<ShowHideAnimator>();
    EXPECT_TRUE(hintAnim->visible());
    for (int i = 0; i < EggManager::INVENTORY_SIZE; ++i) {
        EggManager::AddEggToInventory(Egg::CreateFromSku(Egg::SKU_STANDARD_EGG));
        RunFor(0.5);
        // The hint is still there while a place is free. With three places it shows after the
        // first and second egg and is gone after the third.
        EXPECT_EQ(hintAnim->visible(), i + 1 < EggManager::INVENTORY_SIZE) << (i + 1) << " eggs";
    }
    ASSERT_TRUE(EggManager::isInventoryFull());
}

TEST_F(EggsTest, TheOddsOfAnEggReadAsPercentagesInTheColoursOfTheirRarities) {
    // Shared by the three popups. It expects one row for each of the three rarities, in the order
    // of the enum, so a row's index is also the index into the odds. A failed ASSERT in here
    // leaves the lambda only, and the test goes on.
    const auto expectRows = [](const std::vector<PopupInfoDropChance::RarityInfo>& rows,
                               const EggManager::PerRarity& odds) {
        ASSERT_EQ(rows.size(), 3u);
        for (size_t i = 0; i < rows.size(); ++i) {
            const PopupInfoDropChance::RarityInfo& row = rows[i];
            EXPECT_EQ(row.rarity, static_cast<Rarity>(i));
            EXPECT_EQ(row.chanceText->text(), StringUtils::MultiplierToPercentage(odds[i])) << i;
            // The colour goes into the sentence as the parameter of its translation. It is looked
            // for once more below, because a translation without a place for it would still equal
            // the expected text.
            const std::string tag = Colors::OpenTag(UIConstants::GetRarityColor(row.rarity));
            EXPECT_EQ(row.messageText->text()->text(),
                      LocalizationManager::SharedInstance()->Localize(row.messageText->tid(), {tag}))
                << i;
            EXPECT_NE(row.messageText->text()->text().find(tag), std::string::npos) << i;
        }
    };
    // The odds that hold when no particular egg is meant, which the first two popups show.
    EggManager::PerRarity defaults{};
    for (int i = 0; i < 3; ++i) defaults[i] = EggManager::GetDefaultProbability(static_cast<Rarity>(i));
    for (const std::string_view path : {PopupInfoDropChance::PATH, PopupInfoEgg::PATH}) {
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(path);
        ASSERT_TRUE(popup) << path;
        // The two prefabs carry different components, so the one that is found tells which popup
        // this is.
        if (const Ptr<PopupInfoDropChance> info = popup->GetComponent<PopupInfoDropChance>())
            expectRows(info->rarityInfos(), defaults);
        else
            expectRows(popup->GetComponent<PopupInfoEgg>()->rarityInfos(), defaults);
        popup->Close(true);
        RunFor(1);
    }

    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupInfoEggDropChance::PATH);
    ASSERT_TRUE(popup);
    PopupInfoEggDropChance& info = *popup->GetComponent<PopupInfoEggDropChance>();
    // This popup has no odds of its own until Init names an egg; until then its rows are blank.
    EXPECT_TRUE(info.rarityInfos()[0].chanceText->text().empty());
    const Definition premium =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::EGGS, "egg_premium");
    ASSERT_TRUE(premium);
    info.Init("egg_premium");
    // Compared with the odds worked out for this very egg, not with the defaults used above.
    expectRows(info.rarityInfos(), EggManager::ComputeProbabilities(premium));
    EXPECT_EQ(popup->object().Find("window/title/label")->GetComponent<Localizer>()->text()->text(),
              LocalizationManager::SharedInstance()->Localize(premium->Get("tidName")));
    // The egg's preview is looked for after a second has passed, and inactive objects are searched
    // as well.
    RunFor(1);
    const Ptr<MenuEggLoader> preview = popup->object().GetComponentInChildren<MenuEggLoader>(true);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->eggSku(), "egg_premium");
}

TEST_F(EggsTest, APetAlreadyOwnedIsShownGivingWayToItsReplacementWithTheWordsOfItsCurrency) {
    struct Case {
        RewardPtr replacement;
        const char* tid;
    };
    // Two currencies with a sentence each. The amounts differ too, so one message cannot be taken
    // for the other.
    const std::vector<Case> cases{
        {Metagame::Reward::CreateTypeGoldenFragments(5, EEconomyGroup::PET_DUPLICATED), "TID_EGG_REWARD_DUPLICATED_1"},
        {Metagame::Reward::CreateTypeHardCurrency(7, EEconomyGroup::PET_DUPLICATED), "TID_EGG_REWARD_DUPLICATED_3"},
    };
    // The last pushed is shown first.
    for (auto it = cases.rbegin(); it != cases.rend(); ++it) {
        const RewardPtr pet = Metagame::Reward::CreateTypePet("pet_0", "test");
        // The replacement is given by hand, so the test does not need to make the player own the
        // pet first.
        pet->SetReplacement(it->replacement);
        User().PushReward(pet);
    }
    m_menu->GoToScreen(MenuScreen::DRAGON_SELECTION, true);
    RunFor(2);
    ASSERT_EQ(m_menu->currentScreen(), MenuScreen::PENDING_REWARD);
    auto& screen = ScreenUI<PendingRewardScreen>(MenuScreen::PENDING_REWARD);
    // Leaves the intro for the first reward.
    screen.OnContinueButton();
    const LocalizationManager& words = *LocalizationManager::SharedInstance();
    const std::string name =
        words.Localize(DefinitionsManager::SharedInstance()->GetDefinition("pet_0")->Get("tidName"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tid);
        // The sentence takes the pet's name and then the formatted amount, in that order.
        const std::string expected = words.Localize(c.tid, {name, StringUtils::FormatNumber(c.replacement->amount())});
        // Looks through the texts in the scene for the whole sentence, so the test does not depend
        // on which label shows it.
        const auto shown = [&] {
            return std::ranges::any_of(Scenes::FindComponents<Text>(),
                                       [&](const Text* t) { return t->text() == expected; });
        };
        // The sentence comes up partway through the animation, so it is waited for, up to a limit,
        // and not read at a fixed time.
        EXPECT_TRUE(RunUntil(shown, 300));
        // The rest of the animation has to pass before the button is pressed, or the press is
        // ignored and the next case never comes up.
        RunFor(3);
        screen.OnContinueButton();
    }
}

}  // namespace
}  // namespace game
