/*
 * Runs the dragon selection screen inside a started game and checks what a player would find
 * there: models, info panels, buttons, camera stops, tier tabs, lock messages, the guide's
 * dialogue and the login bar. The tests mostly open the screen through one fixture helper, change
 * the selected dragon or a piece of saved state, let game time run, and then read the scene
 * objects by name. Menu controller, dragon data, player prefs and the guide are reached through
 * shared managers, so a test that loops over cases must set that state again on each pass. Time
 * moves only through the run calls, so a check placed before one sees the immediate result and a
 * check after it sees the settled one.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/values/Prefs.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/dragon/equip/Equipable.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/info/LockViews.h"
#include "game/menus/navigation/PathFollower.h"
#include "game/menus/screens/MenuDragonScreenController.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuDragonPaginator.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/menus/selection/MenuDragonScroller.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/text/UIFeedbackText.h"
#include "game/ui/widgets/SelectableButton.h"

namespace game {
namespace {

/// What the roster's screen and its dragons' models carry as shipped, in the started menu.
class DragonScreenContentTest : public StartedGameFixture {
protected:
    // The wait sits in the constructor so that a test body can ask for the menu's scene controller
    // on its first line.
    DragonScreenContentTest() { WaitForMenu(); }

    // The dragon is selected before the screen change, so the screen opens on it rather than
    // switching to it afterwards. The lookup comes after two seconds of game time, and the
    // returned reference is to the scene's own object, which the caller doesn't own.
    SceneObject& Roster(std::string_view sku) {
        const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
        menu->SetSelectedDragon(sku);
        menu->GoToScreen(MenuScreen::DRAGON_SELECTION, true);
        RunFor(2.0);
        return *Scenes::FindObject("PF_DragonSelectionScreen");
    }
    // Gives false both for an object that isn't there and for one hidden by itself or by a parent.
    // A false result therefore doesn't prove that the name exists; tests that care pair it with a
    // check that the object is found or is active at another moment.
    static bool Active(SceneObject& root, std::string_view path) {
        const Ptr<SceneObject> found = root.FindDescendant(path);
        return found && found->activeInHierarchy();
    }
};

TEST_F(DragonScreenContentTest, TheHelicoptersMenuModelWearsWhatItsPowersHaveWon) {
    const auto helicopter = DragonDataSpecial::From(DragonManager::GetDragonData("dragon_helicopter"));
    struct Case {
        int power;
        bool missiles, bomb, pet;
    };
    // Level 0 shows no extras, level 2 shows missiles and bomb but no pet, and level 3 adds the
    // pet.
    for (const Case& c : {Case{0, false, false, false}, Case{2, true, true, false}, Case{3, true, true, true}}) {
        SCOPED_TRACE(c.power);
        // The level is set before the model is made, so each case looks at a new model born at
        // that level, not at one that had its level changed while alive.
        helicopter->setPowerLevel(c.power);
        // As in a slot of the roster, whose object holds the model's extras.
        SceneObject& slot = *MakeTemplate("{}").Instantiate();
        SceneObject& stand = *Resources::LoadTemplate("Game/Dragons/Menu/PF_DragonHelicopterMenu")->Instantiate(&slot);
        RunFor(0.5);
        EXPECT_EQ(Active(stand, "PowerMissiles"), c.missiles);
        EXPECT_EQ(Active(stand, "PowerBomb"), c.bomb);
        const Ptr<AttachPoint> point = stand.GetComponent<DragonEquip>()->GetAttachPoint(EquipablePoint::Pet_5);
        ASSERT_TRUE(point);
        EXPECT_EQ(!point->object().children().empty(), c.pet);  // a menu's pet hovers there, with no equipment
        // The model was instantiated under the slot, so destroying the slot takes it along, and
        // the short run lets that happen before the next case builds its own.
        slot.Destroy();
        RunFor(0.1);
    }
}

TEST_F(DragonScreenContentTest, AClassicDragonsPanelShowsItsHealthAndSizeAndNoInfoForAnUndiscoveredDragon) {
    SceneObject& screen = Roster("dragon_baby");
    const Ptr<SceneObject> panel = screen.FindDescendant("ClassicDragonInfo");
    ASSERT_TRUE(panel);
    const auto baby = DragonManager::GetDragonData("dragon_baby");
    // The panel is expected to show whole points with the fraction cut off, not rounded: a health
    // of 120.9 would read "120".
    EXPECT_EQ(panel->Find("stats/health/value")->GetComponent<Text>()->text(),
              std::to_string(static_cast<int>(baby->maxHealth())));
    EXPECT_FALSE(panel->Find("stats/size/value")->GetComponent<Text>()->text().empty());
    EXPECT_TRUE(panel->Find("info")->GetComponent<Button>()->interactable());

    const auto last = DragonManager::GetDragonsByOrder(DragonType::CLASSIC).back();
    // The check below rests on the last classic dragon still being a shadow in this profile, so
    // the test stops here if that isn't so.
    ASSERT_EQ(last->lockState(), DragonLockState::SHADOW) << last->sku();
    // The selection changes while the screen stays open, and the same panel object is read again,
    // so this covers the panel's refresh and not only its first filling.
    InstanceManager::menuSceneController()->SetSelectedDragon(last->sku());
    RunFor(0.5);
    EXPECT_FALSE(panel->Find("info")->GetComponent<Button>()->interactable());
}

TEST_F(DragonScreenContentTest, ChoosingADragonForADiscoveryHidesTheBottomBarsButtonsAndLeavingPutsThemBack) {
    const auto bar = [](SceneObject& screen) { return screen.FindDescendant("SafeArea"); };
    for (const bool guidedRunsOver : {true, false}) {
        SCOPED_TRACE(guidedRunsOver);
        // The guide's step is put in place before the roster opens. The first pass has the guide
        // at its end, the second at an early step, and only the info button's return should differ
        // between them.
        CNTutorialManager::SharedInstance().InitTutorialStep(guidedRunsOver ? CNTutorialStep::END
                                                                            : CNTutorialStep::CNTUTORIAL_TALK_SIGN_0);
        SceneObject& screen = Roster("dragon_baby");
        const Ptr<MenuDragonScreenController> controller = screen.GetComponent<MenuDragonScreenController>();
        SceneObject& buttons = *bar(screen);

        controller->EnterDragonRevivalSelectMode(true);
        // Active is also false for a misspelt name; the checks after leaving the mode find these
        // same names active, which shows that they are real.
        for (const std::string_view name : {"BtnPlay", "EggBuy", "InfoBtn", "BtnBack"})
            EXPECT_FALSE(Active(buttons, name)) << name;
        EXPECT_TRUE(Active(buttons, "CNBtnBack"));

        controller->EnterDragonRevivalSelectMode(false);
        for (const std::string_view name : {"BtnPlay", "EggBuy", "BtnBack"}) EXPECT_TRUE(Active(buttons, name)) << name;
        EXPECT_EQ(Active(buttons, "InfoBtn"), guidedRunsOver);  // as the guided runs have it, not forced on
        EXPECT_FALSE(Active(buttons, "CNBtnBack"));
    }
}

TEST_F(DragonScreenContentTest, TheCameraStopsAtASpecialDragonPastEveryClassicOneAndKeepsThreeModelsEitherSide) {
    Roster("dragon_dino");
    const Ptr<MenuDragonScroller> scroller = InstanceManager::menuSceneController()->dragonScroller();
    ASSERT_TRUE(scroller && scroller->cameraAnimator());
    const int classics = DragonManager::GetDragonsCount(DragonType::CLASSIC);
    scroller->FocusDragon("dragon_hedgehog", false);
    // No time has run since the focus call, so the snap point already names the destination while
    // the camera may still be under way. If there were 10 classic dragons, this would be point 11,
    // with the first classic at point 0.
    EXPECT_EQ(scroller->cameraAnimator()->snapPoint(), classics + 1);
    // The camera's flight along the whole ridge ends there within a few seconds, however far apart the dragons stand.
    const auto settledAt = [&](int point) {
        // The snap point alone changes at the start of a flight, so arrival also needs the tween
        // to be over.
        return !scroller->cameraAnimator()->isTweening() && scroller->cameraAnimator()->snapPoint() == point;
    };
    ASSERT_TRUE(RunUntil([&] { return settledAt(classics + 1); }, 300));

    const auto order = DragonManager::GetDragonsByOrder(DragonType::CLASSIC);
    scroller->FocusDragon(order.front()->sku(), false);
    // Lets the new flight get going before the condition is first tested.
    RunFor(0.1);
    ASSERT_TRUE(RunUntil([&] { return settledAt(0); }, 300)) << "at " << scroller->cameraAnimator()->snapPoint();
    for (int i = 0; i < std::ssize(order); ++i) {
        SCOPED_TRACE(order[i]->sku());
        const Ptr<MenuDragonSlot> slot = scroller->GetDragonSlot(order[i]->sku());
        ASSERT_TRUE(slot && slot->dragonLoader());
        // A model still being loaded counts as kept, so the result doesn't depend on how fast
        // loading finishes.
        const bool kept = slot->dragonLoader()->dragonInstance() || slot->dragonLoader()->isLoading();
        // The camera stands at index 0, which has no neighbours before it, so the kept ones are
        // indices 0 to 3: the dragon itself and three after it. Index 4 and beyond must have
        // neither a model nor a load in progress, though their slots exist.
        EXPECT_EQ(kept, i <= 3);
    }
}

// On each arrival at the roster the guide picks up where a game cut off left it. After the second run, it turns to the
// day's login reward. With the login reward claimed and the free egg still waiting, it speaks of the egg and lends the
// helicopter, and a player of fewer than two games is counted one more. Once the egg is taken, it says nothing here.
TEST_F(DragonScreenContentTest, ArrivingAtTheRosterTheGuideTakesUpTheLoginRewardOrTheFreeEggWhereItWasLeft) {
    using enum CNTutorialStep;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    CNTutorialManager& guide = CNTutorialManager::SharedInstance();
    UserProfile& user = *UsersManager::currentUser();
    // The three flags, the games played and the starting step are set up before arrival; the
    // counted games, the final step, the dialogue and the current dragon are what must hold after
    // it.
    struct Row {
        bool loginSeen, loginClaimed, eggTaken;
        int games, counted;
        CNTutorialStep from, to;
        std::string_view dialogue;
        std::string_view dragon;
    };
    constexpr std::string_view SIGN_0 = "TID_CNTUTORIAL_TALK_SIGN_0", SIGN_2 = "TID_CNTUTORIAL_TALK_SIGN_2";
    constexpr std::string_view BABY = "dragon_baby", HELICOPTER = CNTutorialManager::HELICOPTER;
    // Each row starts one step number below a talk sign, so reaching the sign shows as a change.
    // The last row is expected to stay where it started.
    const CNTutorialStep beforeSign0 = static_cast<CNTutorialStep>(static_cast<int>(CNTUTORIAL_TALK_SIGN_0) - 1);
    const CNTutorialStep beforeSign2 = static_cast<CNTutorialStep>(static_cast<int>(CNTUTORIAL_TALK_SIGN_2) - 1);
    for (const Row& row : {
             Row{true, false, false, 2, 2, beforeSign0, CNTUTORIAL_TALK_SIGN_0, SIGN_0, BABY},
             Row{false, true, false, 0, 1, beforeSign2, CNTUTORIAL_TALK_SIGN_2, SIGN_2, HELICOPTER},
             Row{false, true, false, 1, 2, beforeSign2, CNTUTORIAL_TALK_SIGN_2, SIGN_2, HELICOPTER},
             Row{true, true, false, 2, 2, beforeSign2, CNTUTORIAL_TALK_SIGN_2, SIGN_2, HELICOPTER},
             Row{true, true, true, 1, 1, beforeSign2, beforeSign2, "", BABY},
         }) {
        SCOPED_TRACE(row.games);
        SCOPED_TRACE(row.dialogue);
        for (const auto& [key, set] : {std::pair{CNTutorialManager::STEP3_OK_KEY, row.loginSeen},
                                       std::pair{CNTutorialManager::STEP4_OK_KEY, row.loginClaimed}}) {
            // Both branches write, since a key left over from the previous row would otherwise
            // decide this one.
            set ? Prefs::SetIntPlayer(key, 1) : Prefs::Delete(key);
        }
        // The stored value runs opposite to the flag: false means the egg is taken, and a missing
        // key means it still waits.
        row.eggTaken ? Prefs::SetBoolPlayer(CNTutorialManager::FIRST_FREE_EGG_KEY, false)
                     : Prefs::Delete(CNTutorialManager::FIRST_FREE_EGG_KEY);
        guide.InitTutorialStep(row.from);
        user.setGamesPlayed(row.games);
        // Earlier rows end with the helicopter as the current dragon, so it is put back before
        // each arrival.
        user.CurrentDragon = BABY;
        // The dialogue is static and outlives a row; without clearing it, the last row's empty
        // text would be compared with the one before.
        CNTutorialManager::dialogue.clear();
        Roster(BABY);
        EXPECT_EQ(user.gamesPlayed(), row.counted);
        EXPECT_EQ(user.CurrentDragon, row.dragon);
        EXPECT_EQ(CNTutorialManager::dialogue, row.dialogue);
        EXPECT_EQ(guide.currentStep(), row.to);
        // Leaves the roster so that the next row's call is a new arrival and not a request for the
        // screen already open.
        menu->GoToScreen(MenuScreen::PETS, true);
        RunFor(1.0);
    }
}

TEST_F(DragonScreenContentTest, LeavingTheRosterKeepsOnlyTheSelectedDragonsModel) {
    Roster("dragon_baby");
    const Ptr<MenuDragonScroller> scroller = InstanceManager::menuSceneController()->dragonScroller();
    // Shows that the crocodile has a model while the roster is open, so that finding it switched
    // off later means something.
    ASSERT_TRUE(scroller->GetDragonPreview("dragon_crocodile"));
    InstanceManager::menuSceneController()->GoToScreen(MenuScreen::PETS, true);
    RunFor(1.0);
    // Both previews can still be fetched after leaving, so the unselected model is switched off,
    // not destroyed. The object's own flag is read, which a hidden parent doesn't affect.
    EXPECT_TRUE(scroller->GetDragonPreview("dragon_baby")->object().activeSelf());
    EXPECT_FALSE(scroller->GetDragonPreview("dragon_crocodile")->object().activeSelf());
}

TEST_F(DragonScreenContentTest, TheTierTabsFollowTheDragonSelected) {
    SceneObject& screen = Roster("dragon_baby");
    const Ptr<MenuDragonPaginator> tabs = screen.FindDescendant("Paginator")->GetComponent<MenuDragonPaginator>();
    const auto menu = InstanceManager::menuSceneController();
    for (const std::string_view sku : {"dragon_crocodile", "dragon_dino", "dragon_baby"}) {
        menu->SetSelectedDragon(sku);
        RunFor(0.5);
        const auto dragon = DragonManager::GetDragonData(sku);
        // Special dragons share tab 6 whatever their tier, while a classic dragon's tier is its
        // tab index, so the crocodile belongs to tab 1.
        const int tab = dragon->type() == DragonType::SPECIAL ? 6 : static_cast<int>(dragon->tier());
        EXPECT_EQ(tabs->currentScreenIdx(), tab) << sku;
    }
    // A tap on a tier's tab goes to the first dragon of that tier, and on the last tab to the first special dragon.
    for (const auto& [tab, sku] :
         {std::pair{1, "dragon_crocodile"}, {MenuDragonPaginator::SPECIAL_TAB, "dragon_dino"}}) {
        // The loop above ends on the baby dragon, so each press here has to change the selection
        // as well as the tab.
        tabs->GetTabButton(tab)->button()->Press();
        RunFor(0.5);
        EXPECT_EQ(menu->selectedDragon(), sku) << tab;
        EXPECT_EQ(tabs->currentScreenIdx(), tab);
    }
}

TEST_F(DragonScreenContentTest, TheLockOfAKnownDragonNamesTheDragonToGrowFirst) {
    const auto croc = DragonManager::GetDragonData("dragon_crocodile");
    // A locked dragon is a different case from one in shadow, and the message checked below
    // belongs to the locked state.
    ASSERT_EQ(croc->lockState(), DragonLockState::LOCKED);
    SceneObject& screen = Roster("dragon_crocodile");
    const Ptr<SceneObject> lock = screen.FindDescendant("LockIcon");
    PointerEvent click;
    lock->GetComponent<MenuDragonLockIcon>()->OnPointerClick(click);
    // The search starts at the canvas and not at the screen, as the message may hang outside the
    // screen's own object.
    const Ptr<UIFeedbackText> feedback =
        screen.GetComponentInParents<Canvas>()->GetComponentInChildren<UIFeedbackText>();
    ASSERT_TRUE(feedback);
    const Definition previous = DefinitionsManager::SharedInstance()->GetDefinition(
        DefinitionsCategory::DRAGONS, croc->def()->Get("previousDragonSku"));
    const auto& texts = *LocalizationManager::SharedInstance();
    // The name is itself a text key: the previous dragon's definition gives the key, which is
    // localized first and then placed into the localized message.
    EXPECT_EQ(feedback->text()->text(),
              texts.Localize("TID_SELECT_DRAGON_KNOWN_MESSAGE", {texts.Localize(previous->Get("tidName"))}));
    // In the middle of the canvas, brought 150 nearer than a plain one, for three seconds.
    RectTransform& canvas = screen.GetComponentInParents<Canvas>()->rectTransform();
    // Launched only after the lock's message has been looked up, so that search can't return this
    // one. No time runs in between, so both are compared at their launch positions.
    const Ptr<UIFeedbackText> plain = UIFeedbackText::CreateAndLaunch("plain", {0.5f, 0.5f}, &canvas);
    ASSERT_TRUE(plain);
    EXPECT_EQ(feedback->transform().localPosition(), plain->transform().localPosition() - Vec3(0.f, 0.f, 150.f));
    EXPECT_EQ(feedback->duration(), 3.f);
}

TEST_F(DragonScreenContentTest, TheSevenDayLoginsDragonShowsItsLoginBarInPlaceOfItsPricesUntilItIsOwned) {
    SceneObject& screen = Roster("dragon_dino");
    const Ptr<SceneObject> row = screen.FindDescendant("UnlockButtonsSpecial");
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->FindDescendant("CNLoginGroup(Clone)"));  // made when that dragon first shows

    InstanceManager::menuSceneController()->SetSelectedDragon("dragon_helicopter");
    RunFor(1.0);
    // This first proves that the bar has been made, so the later checks for it being inactive
    // can't pass merely because it is missing.
    ASSERT_TRUE(row->FindDescendant("CNLoginGroup(Clone)"));
    EXPECT_TRUE(Active(*row, "CNLoginGroup(Clone)"));
    EXPECT_FALSE(Active(*row, "ButtonUnlockPC"));
    EXPECT_FALSE(Active(*row, "ButtonUnlockSC"));
    EXPECT_FALSE(Active(*row, "Unavailable"));

    InstanceManager::menuSceneController()->SetSelectedDragon("dragon_dino");
    RunFor(1.0);
    EXPECT_FALSE(Active(*row, "CNLoginGroup(Clone)"));

    // The dragon is acquired while another one is selected, so choosing it again is a real change
    // of selection and the row is shown afresh for an owned dragon.
    DragonManager::GetDragonData("dragon_helicopter")->Acquire(true);
    InstanceManager::menuSceneController()->SetSelectedDragon("dragon_helicopter");
    RunFor(1.0);
    EXPECT_FALSE(Active(*row, "CNLoginGroup(Clone)"));
}

}  // namespace
}  // namespace game
