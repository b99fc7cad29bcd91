/*
 * Drives the new player's guide inside a started game. A test puts the manager on a step with
 * InitTutorialStep, asks for the following one with ShowTutorial, lets frames run, and then reads
 * the current step, the page on show, the copy of the target and the checkpoint in the
 * preferences. The order matters, because a step asked for out of turn is ignored. The manager,
 * the current user, the preferences and the static dialogue key are shared state that the tests
 * write directly, so they set what they depend on before showing a step.
 */
#include "engine/base/Preferences.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/tutorial/CNPopupTutorial.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/features/tutorial/CNTutorialTargets.h"
#include "game/china/features/tutorial/PopupTutorialHint.h"
#include "game/china/platform/KPXTool.h"
#include "game/core/values/Prefs.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/popups/SimplePopups.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

using enum CNTutorialStep;

// The accessors ask the manager and the users again on each call instead of keeping references, so
// a test sees the popup and user that exist at that moment.
class TutorialTest : public StartedGameFixture {
protected:
    // The menu has to be up first: the tests hang targets on the popup canvas and look up objects
    // of the menu. Setting the step afterwards gives the tests a common starting step.
    TutorialTest() {
        WaitForMenu();
        manager().InitTutorialStep(CNTUTORIAL_START);
    }

    static CNTutorialManager& manager() { return CNTutorialManager::SharedInstance(); }
    static UserProfile& user() { return *UsersManager::currentUser(); }
    // The default of -1 is none of the checkpoints expected here, which start at 0, so a key that
    // was never written cannot pass for checkpoint 0.
    static int stored() { return Prefs::GetIntPlayer(CNTutorialManager::STEP_KEY, -1); }
    // Null stands for two cases, no popup at all and a popup with no page on show, so a test that
    // expects no page need not tell them apart.
    static Ptr<SceneObject> shownPage() {
        CNPopupTutorial* popup = manager().popupTutorial();
        return popup ? popup->shownPage() : nullptr;
    }
    // Press and release go in separately with frames between them, so the game sees the key down
    // for a while and up again before the test looks. Both in one batch could hide the press from
    // code that reads the state once a frame.
    void Press(Key key) {
        Input::Inject({input::KeyChange{key}});
        RunFrames();
        Input::Inject({input::KeyChange{key, false}});
        RunFrames();
    }
    // A button of 200 by 120 that a tip can point at, counting its presses.
    static RectTransform& CountingButton(SceneObject* parent, int& pressed) {
        RectTransform& rect = RectTransform::Create("Target", parent);
        rect.SetSize({200.f, 120.f});
        const Ptr<Button> button = rect.object().AddComponent<Button>();
        rect.object().AddComponent<Image>();
        // The listener keeps a reference to the caller's counter, so the counter has to live as
        // long as the button can be pressed. The tests declare it before they make the target.
        button->onClick().Add({button.get(), [&pressed] { ++pressed; }});
        return rect;
    }
};

TEST_F(TutorialTest, OnlyTheNextStepIsTakenAndItsPageShowsOnTheTutorialsOwnCanvas) {
    manager().ShowTutorial(CNTUTORIAL_START);
    // Asking again for the step that already stands must not move the guide on.
    manager().ShowTutorial(CNTUTORIAL_START);
    EXPECT_EQ(manager().currentStep(), CNTUTORIAL_START);
    // Out of order, nothing happens at all.
    manager().ShowTutorial(CNTUTORIAL_INMISSION);
    EXPECT_EQ(manager().currentStep(), CNTUTORIAL_START);

    // The key of the line to speak is set before the step is shown, because the page of this step
    // carries a CNDialogue that reads its line from there.
    CNTutorialManager::dialogue = "TID_CNTUTORIAL_TALK_MAXLVUNLOCK";
    manager().ShowTutorial(CNTUTORIAL_DRAGON_SELECTION);
    RunFor(0.1);
    EXPECT_EQ(manager().currentStep(), CNTUTORIAL_DRAGON_SELECTION);
    const Ptr<SceneObject> page = shownPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->name(), "CNTUTORIAL_DRAGON_SELECTION");
    ASSERT_TRUE(manager().tutorialCanvas());
    // The root canvas is compared, not the nearest one, so the page may hold a canvas of its own
    // as long as it hangs under the tutorial's.
    EXPECT_EQ(Canvas::Of(*page).get()->rootCanvas(), manager().tutorialCanvas());
    EXPECT_TRUE(CNTutorialManager::NeedCameraEnable("PF_PopupReward"));
    EXPECT_FALSE(CNTutorialManager::NeedCameraEnable("PF_PopupShop"));
    manager().ShowTutorial(CNTUTORIAL_START);
    EXPECT_EQ(manager().currentStep(), CNTUTORIAL_DRAGON_SELECTION);
    // The current step has moved on, but the checkpoint is still 0: what is stored is the place a
    // restart can go on from, not the step that stands.
    EXPECT_EQ(stored(), 0);
}

TEST_F(TutorialTest, ATipCopiesItsTargetOverTheOriginalAndATapOnTheCopyRunsTheOriginalOnce) {
    const Ptr<SceneObject> holder = SceneObject::Create("holder", &PopupManager::canvas()->object());
    // A group that scales its buttons, and a pivot off the middle: the copy still lies exactly over the button.
    holder->transform().setLocalScale({1.5f, 1.5f, 1.f});
    int pressed = 0;
    RectTransform& rect = CountingButton(holder.get(), pressed);
    // With the pivot in the top left corner, the 200 by 120 button reaches from -40 to 160 in x
    // and from -90 to 30 in y about its anchor. A copy that took the pivot for the middle would
    // lie 100 units off in x and 60 in y, before the holder's scale.
    rect.setPivot({0.f, 1.f});
    rect.setAnchoredPosition({-40.f, 30.f});

    // ShowTutorial takes a step only in its turn, so the step before it is set first. The same
    // pair of calls opens most of the tests below.
    manager().InitTutorialStep(CNTUTORIAL_DRAGON_SELECTION);
    manager().ShowTutorial(CNTUTORIAL_GOTOMISSION, &rect.object(), 0.f, 0.f);
    RunFor(1);
    CNPopupTutorial* popup = manager().popupTutorial();
    ASSERT_TRUE(popup && popup->tutorialGo());
    SceneObject& copy = *popup->tutorialGo();
    EXPECT_EQ(copy.parent()->name(), "container");
    // The original hangs under the popup canvas and the copy under the tutorial's, so their local
    // positions cannot be compared. Both are brought to the screen, each through the event camera
    // of its own canvas, or none if the canvas has none. Two opposite corners fix both the place
    // and the size.
    const auto onScreen = [](const SceneObject& object) {
        const std::array<Vec3, 4> corners = RectTransform::Of(object)->WorldCorners();
        const Ptr<Canvas> canvas = Canvas::Of(object);
        const Camera* camera = canvas ? canvas->eventCamera().get() : nullptr;
        return std::pair{RectTransform::WorldToScreen(corners[0], camera),
                         RectTransform::WorldToScreen(corners[2], camera)};
    };
    const auto expectOver = [&](const SceneObject& made) {
        const auto [low, high] = onScreen(made);
        const auto [wantLow, wantHigh] = onScreen(rect.object());
        EXPECT_NEAR(low.x, wantLow.x, 0.5f);
        EXPECT_NEAR(low.y, wantLow.y, 0.5f);
        EXPECT_NEAR(high.x, wantHigh.x, 0.5f);
        EXPECT_NEAR(high.y, wantHigh.y, 0.5f);
    };
    expectOver(copy);
    // The copy keeps the button's own size. The holder's 1.5 has to reach it through the scale, so
    // that it covers 300 by 180 canvas units as the button does.
    EXPECT_EQ(RectTransform::Of(copy)->size(), Vec2(200.f, 120.f));
    // The count must be exactly 1: a copy that both carried the listener over and passed its press
    // on to the original would give 2.
    copy.GetComponent<Button>()->Press();
    EXPECT_EQ(pressed, 1);

    // The same page again holds one copy only.
    manager().InitTutorialStep(CNTUTORIAL_DRAGON_SELECTION);
    manager().ShowTutorial(CNTUTORIAL_GOTOMISSION, &rect.object(), 300.f, 0.f);
    // The popup fetched above is used again without a new lookup, as the second showing goes
    // through the same popup and replaces the copy in its container.
    RunFor(0.1);
    EXPECT_EQ(popup->tutorialGo()->parent()->children().size(), 1u);
    // A step's size does not stretch a button out of its shape.
    EXPECT_EQ(RectTransform::Of(*popup->tutorialGo())->size(), Vec2(200.f, 120.f));
    expectOver(*popup->tutorialGo());

    // A page, or the button's group, that grows from nothing, as one that pops up: the copy waits for it and then lies
    // over the button again.
    for (SceneObject* growing : std::array<SceneObject*, 2>{popup->tutorialGo()->parent().get(), holder.get()}) {
        // The full scale is read before the loop flattens it, since it is needed to restore the
        // object after both passes.
        const Vec3 full = growing->transform().localScale();
        // One axis at a time is flattened: the holder goes to (0, 1.5, 1) and then to (1.5, 0, 1).
        // Fitting the copy to a target through a parent of no width or height would mean dividing
        // by zero.
        for (const Vec3 flat : {Vec3{0.f, full.y, 1.f}, Vec3{full.x, 0.f, 1.f}}) {
            SCOPED_TRACE(growing->name());
            growing->transform().setLocalScale(flat);
            // These frames let the copy be updated while the scale is zero. Without them the flat
            // state would come and go unseen and the test would prove nothing.
            RunFrames(2);
            growing->transform().setLocalScale(full);
            RunFrames(2);
            // An infinite or NaN scale would also spoil the corners compared next, so the scale is
            // checked first and printed to show the cause.
            const Vec3 scale = popup->tutorialGo()->transform().localScale();
            EXPECT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y)) << scale.x << " by " << scale.y;
            expectOver(*popup->tutorialGo());
        }
    }

    // No frame runs before the check, so the page has to be gone when the call returns.
    manager().HideTutorial();
    EXPECT_FALSE(shownPage());
}

TEST_F(TutorialTest, APetsPillOutOfSightHasItsCopyWaitInThePagesMiddleWhileOtherTipsLieOverTheirTarget) {
    int pressed = 0;
    RectTransform& far = CountingButton(&PopupManager::canvas()->object(), pressed);
    // Far beyond the edge of the canvas, so a copy laid over the button cannot be seen there.
    far.setAnchoredPosition({5000.f, 0.f});
    // A row holds the step to stand on, the step to show and whether the copy should rest in the
    // middle. Both rows point at the same button, so a different result comes from the step alone.
    const struct {
        CNTutorialStep before, step;
        bool middle;
    } cases[] = {{static_cast<CNTutorialStep>(static_cast<int>(CNTUTORIAL_TIP_EGG_3) - 1), CNTUTORIAL_TIP_EGG_3, true},
                 {CNTUTORIAL_DRAGON_SELECTION, CNTUTORIAL_GOTOMISSION, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        manager().InitTutorialStep(c.before);
        manager().ShowTutorial(c.step, &far.object());
        RunFor(0.1);
        CNPopupTutorial* popup = manager().popupTutorial();
        ASSERT_TRUE(popup && popup->tutorialGo());
        // The local position is measured from the copy's parent, so zero means the middle. In the
        // second row the copy follows its target out of sight and must not be at zero.
        EXPECT_EQ(popup->tutorialGo()->transform().localPosition() == Vec3::zero, c.middle);
        manager().HideTutorial();
    }
}

TEST_F(TutorialTest, TheMapUnlocksTipShowsItsPremiumButtonWholeAndLeavesTheAdOneOutOfReach) {
    // The map's unlock buttons, caught in their show animation: the premium one small and faint.
    const Ptr<SceneObject> holder = SceneObject::Create("holder", &PopupManager::canvas()->object());
    int pressed = 0;
    RectTransform& buttons = CountingButton(holder.get(), pressed);
    // The names given here matter: the copy is searched for PcBtn and ButtonAd below, so a renamed
    // part would not be found.
    buttons.object().setName("Buttons");
    buttons.SetSize({892.f, 240.f});
    RectTransform& pc = RectTransform::Create("PcBtn", &buttons.object());
    pc.SetSize({300.f, 120.f});
    // The two axes differ, and the alpha is low, so that a copy which took over any value from the
    // middle of the animation shows up when all of them are expected at 1.
    pc.object().transform().setLocalScale({0.4f, 0.6f, 1.f});
    pc.object().AddComponent<CanvasGroup>()->setAlpha(0.2f);
    RectTransform& ad = RectTransform::Create("AdBtn", &buttons.object());
    const Ptr<Button> adButton = RectTransform::Create("ButtonAd", &ad.object()).object().AddComponent<Button>();

    // With the ad's button there the guide's line keeps its place; without it, it moves over to the right.
    for (const bool adShown : {true, false}) {
        SCOPED_TRACE(adShown ? "with the ad's button" : "without it");
        // Set before the step is shown, because the place of the guide's line depends on whether
        // this button is there when the page comes up.
        ad.object().SetActive(adShown);
        // The first pass leaves the guide on CNTUTORIAL_TIP_CHEST_7, so it is put back one step
        // for the second.
        manager().InitTutorialStep(CNTUTORIAL_TIP_CHEST_6);
        manager().ShowTutorial(CNTUTORIAL_TIP_CHEST_7, &buttons.object());
        RunFor(0.1);
        CNPopupTutorial* popup = manager().popupTutorial();
        ASSERT_TRUE(popup && popup->tutorialGo());
        SceneObject& copy = *popup->tutorialGo();
        const Ptr<SceneObject> pcCopy = copy.FindDescendant("PcBtn");
        ASSERT_TRUE(pcCopy);
        EXPECT_EQ(pcCopy->transform().localScale(), Vec3(1.f, 1.f, 1.f));
        EXPECT_EQ(pcCopy->GetComponent<CanvasGroup>()->alpha(), 1.f);
        EXPECT_EQ(pc.object().transform().localScale(), Vec3(0.4f, 0.6f, 1.f)) << "the original is left as it is";
        // The search has to reach parts that are switched off too: in the second pass ButtonAd
        // lies under an inactive AdBtn and is still looked up. The copy's button is dead while the
        // original's, checked next, still works.
        EXPECT_FALSE(copy.FindDescendant("ButtonAd")->GetComponent<Button>()->interactable());
        EXPECT_TRUE(adButton->interactable());
        const float line = shownPage()->FindDescendant("dialog")->transform().localPosition().x;
        if (adShown) {
            // With the ad's button the line stays where the page was laid out. The test does not
            // fix that place, it just rules out 100, the place the line moves to without the
            // button.
            EXPECT_NE(line, 100.f);
        } else {
            EXPECT_EQ(line, 100.f);
        }
    }
}

TEST_F(TutorialTest, ATapOnTheMapTipsLineTapsTheButtonOfTheTipNowShownOnly) {
    const Ptr<SceneObject> holder = SceneObject::Create("holder", &PopupManager::canvas()->object());
    int first = 0, second = 0;
    RectTransform& firstTarget = CountingButton(holder.get(), first);
    RectTransform& secondTarget = CountingButton(holder.get(), second);
    // Steps back by one before showing, so the same tip can be shown twice in a row for different
    // targets.
    const auto show = [](RectTransform& target) {
        manager().InitTutorialStep(static_cast<CNTutorialStep>(static_cast<int>(CNTUTORIAL_TIP_CHEST_6) - 1));
        manager().ShowTutorial(CNTUTORIAL_TIP_CHEST_6, &target.object());
    };
    const auto tapLine = [] { shownPage()->FindDescendant("dialog")->GetComponent<Button>()->Press(); };
    show(firstTarget);
    RunFor(0.1);
    tapLine();
    EXPECT_EQ(std::pair(first, second), std::pair(1, 0));
    // Shown again for another button, the line forgets the first at once.
    show(secondTarget);
    // Tapped without a frame in between, so the change of target must be complete when
    // ShowTutorial returns. A listener left from the first showing would make the counts (2, 1) or
    // (2, 0).
    tapLine();
    EXPECT_EQ(std::pair(first, second), std::pair(1, 1));
    RunFor(0.1);
    // The frames run since the last tap must not have linked the line to the button a second time,
    // or this tap would count twice and give 3.
    tapLine();
    EXPECT_EQ(std::pair(first, second), std::pair(1, 2));
}

// One row of the table below: standing on the step, with the free egg taken or not, a save should
// leave this number in the preferences.
struct Checkpoint {
    CNTutorialStep step;
    bool freeEggTaken;
    int stored;
};

TEST_F(TutorialTest, TheNetworkHintWaitsForATapAndThenGivesTheServersFiveSeconds) {
    const Ptr<PopupController> hint = PopupManager::OpenPopupInstant(PopupTutorialHint::PATH);
    RunFor(1);
    ASSERT_TRUE(PopupManager::GetOpenPopup(PopupTutorialHint::PATH));
    EXPECT_EQ(hint->object().Find("window/body/tips")->GetComponent<Localizer>()->tid(), "TID_TUTORIAL_HINT")
        << "nothing is checked before the player asks";
    hint->object().Find("window/buttons/connect")->GetComponent<Button>()->Press();
    // The first look comes three seconds after the tap, inside the five that the servers have, and
    // the second at six, when the time is up and the loading popup must have gone.
    RunFor(3);
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupLoading::PATH)) << "the servers have five seconds";
    RunFor(3);
    EXPECT_FALSE(PopupManager::GetOpenPopup(PopupLoading::PATH));
}

TEST_F(TutorialTest, EachStepStoresTheCheckpointFromWhichARestartCanGoOn) {
    // A step appears twice where the egg decides: CNTUTORIAL_TIP_EGG_0 stores 11 while the egg is
    // still to be had and 14 once it is taken, and CNTUTORIAL_TIP_EGG_2 stores 30 and 14. The
    // number 30 is also what END stores.
    const Checkpoint table[] = {
        {CNTUTORIAL_START, false, 0},        {CNTUTORIAL_INSECONDGAME_D, false, 0}, {CNTURORIAL_GOPAUSE, false, 6},
        {CNTUTORIAL_TIP_SIGN_1, false, 6},   {CNTUTORIAL_TIP_SIGN_2, false, 11},    {CNTUTORIAL_TIP_EGG_0, false, 11},
        {CNTUTORIAL_TIP_EGG_0, true, 14},    {CNTUTORIAL_TALK_SIGN_2, true, 30},    {CNTUTORIAL_TIP_EGG_2, true, 14},
        {CNTUTORIAL_TIP_EGG_2, false, 30},   {CNTUTORIAL_TIP_EGG_3, true, 14},      {CNTUTORIAL_TIP_EGG_3, false, 30},
        {CNTUTORIAL_TALK_EGG_3, true, 18},   {CNTUTORIAL_TIP_CHEST_7, false, 18},   {CNTUTORIAL_MAP_SCALE, true, 27},
        {CNTUTORIAL_TALK_CHEST_4, true, 27}, {CNTUTORIAL_TIP_CHEST_8, true, 30},    {END, true, 30},
    };
    for (const Checkpoint& row : table) {
        // A missing key means that the egg has not been taken, and false means that it has.
        // Deleting first keeps a row from inheriting the flag of the one before.
        Prefs::Delete(CNTutorialManager::FIRST_FREE_EGG_KEY);
        if (row.freeEggTaken) Prefs::SetBoolPlayer(CNTutorialManager::FIRST_FREE_EGG_KEY, false);
        manager().InitTutorialStep(row.step);
        // A save writes over whatever is stored, even with a lower number: the row after
        // CNTUTORIAL_TALK_SIGN_2 brings 30 back to 14.
        manager().SaveTutorialStep();
        EXPECT_EQ(stored(), row.stored) << static_cast<int>(row.step) << " " << row.freeEggTaken;
    }
    // With the login reward claimed, the steps before the guide's word on it go on with the free egg.
    Prefs::Delete(CNTutorialManager::FIRST_FREE_EGG_KEY);
    // The same two steps store 6 in the table above. This key alone moves them on to 11.
    Prefs::SetIntPlayer(CNTutorialManager::STEP4_OK_KEY, 1);
    for (const CNTutorialStep step : {CNTURORIAL_GOPAUSE, CNTUTORIAL_TIP_SIGN_1}) {
        manager().InitTutorialStep(step);
        manager().SaveTutorialStep();
        EXPECT_EQ(stored(), 11) << static_cast<int>(step);
    }
    // Removed again so that the restart below is judged without the claimed reward.
    Prefs::Delete(CNTutorialManager::STEP4_OK_KEY);

    // A restart at checkpoint 6 goes on at 7, not at 8.
    manager().InitTutorialStep(static_cast<CNTutorialStep>(6));
    // The step asked for is not the one taken: from 6 the guide first goes to CNTURORIAL_GOPAUSE,
    // and from there on to CNTUTORIAL_TALK_SIGN_0.
    manager().ShowTutorial(CNTUTORIAL_TIP_SIGN_0);
    EXPECT_EQ(manager().currentStep(), CNTURORIAL_GOPAUSE);
    manager().ShowTutorial(CNTUTORIAL_TALK_SIGN_0);
    EXPECT_EQ(manager().currentStep(), CNTUTORIAL_TALK_SIGN_0);
}

TEST_F(TutorialTest, AFreeEggSavedBeforeTheGuideStoredItGoesOnFromItsOpening) {
    // Builds a saved game at checkpoint 11 from two facts: whether an egg waits among the rewards,
    // and whether the guide has noted it. The reward stack is emptied first, so that an egg from
    // an earlier call cannot count as waiting.
    const auto resume = [](bool eggWaits, bool eggStored) {
        Prefs::SetIntPlayer(CNTutorialManager::STEP_KEY, 11);
        Prefs::Delete(CNTutorialManager::FIRST_FREE_EGG_KEY);
        if (eggStored) Prefs::SetBoolPlayer(CNTutorialManager::FIRST_FREE_EGG_KEY, false);
        while (!user().rewardStack().empty()) user().PopReward();
        if (eggWaits) user().PushReward(Metagame::Reward::CreateTypeEgg(Egg::SKU_PREMIUM_EGG, ""));
        manager().ResumeStoredStep();
    };
    // An egg that waits without a note means the player got it after the last checkpoint. Resuming
    // then moves the step to the egg's opening, stores 14 and writes the missing note.
    resume(true, false);
    EXPECT_EQ(manager().currentStep(), CNTUTORIAL_TIP_EGG_2);
    EXPECT_EQ(stored(), 14);
    // The default is true, so false can come only from a key that resuming has written.
    EXPECT_FALSE(Prefs::GetBoolPlayer(CNTutorialManager::FIRST_FREE_EGG_KEY, true));
    // Stored at once, not only in memory.
    Preferences::Unload();
    // With the loaded preferences dropped, this read has to fetch them again. A checkpoint held in
    // memory alone would be lost here.
    EXPECT_EQ(stored(), 14);

    // No egg waiting, or one that the guide knows of: the stored checkpoint holds.
    for (const auto [eggWaits, eggStored] : {std::pair(false, false), std::pair(true, true)}) {
        // In both cases nothing needs mending. Checkpoint 11 leads back to CNTUTORIAL_TIP_SIGN_2,
        // one of the steps that store 11 in the table above.
        resume(eggWaits, eggStored);
        EXPECT_EQ(manager().currentStep(), CNTUTORIAL_TIP_SIGN_2) << eggWaits;
        EXPECT_EQ(stored(), 11);
    }
}

TEST_F(TutorialTest, AfterTheThirdGameAnyStepEndsTheTutorialForGood) {
    manager().ShowTutorial(CNTUTORIAL_START);
    RunFor(0.1);
    // The camera has to be there before the end, or its absence afterwards would say nothing.
    const Ptr<Camera> camera = manager().tutorialCanvas()->worldCamera();
    ASSERT_TRUE(camera);
    user().setGamesPlayed(3);
    // This step is the next in turn and would be taken with fewer games played, so END here comes
    // from the count of games and not from a wrong order.
    manager().ShowTutorial(CNTUTORIAL_DRAGON_SELECTION);
    RunFor(0.1);
    EXPECT_EQ(manager().currentStep(), END);
    EXPECT_EQ(stored(), 30);
    EXPECT_TRUE(manager().IsStepFinish(END));
    // The canvas itself outlives the tutorial and is still used here. What it gives up is its
    // camera.
    EXPECT_FALSE(manager().tutorialCanvas()->worldCamera());
    EXPECT_FALSE(shownPage());
    EXPECT_FALSE(CNTutorialManager::NeedCameraEnable("PF_PopupReward"));
    // Whatever step stands now, the stored end decides.
    manager().InitTutorialStep(CNTUTORIAL_START);
    // InitTutorialStep has moved the current step back to the start but left the stored 30 alone,
    // and that is enough to keep the camera off.
    EXPECT_FALSE(CNTutorialManager::NeedCameraEnable("PF_PopupCNTutorial"));
}

TEST_F(TutorialTest, TheTrialRunsAreKnownByTheGamesPlayedTheStepAndTheLentDragon) {
    user().setGamesPlayed(1);
    EXPECT_TRUE(manager().isStepHelicopterProbation());
    // With one game played the answer is yes until this key is set. Standing on CNTURORIAL_GOPAUSE
    // makes it yes again, even with the key in place.
    Prefs::SetBoolPlayer(CNTutorialManager::STEP3_OK_KEY, true);
    EXPECT_FALSE(manager().isStepHelicopterProbation());
    manager().InitTutorialStep(CNTURORIAL_GOPAUSE);
    EXPECT_TRUE(manager().isStepHelicopterProbation());

    EXPECT_FALSE(manager().isStepClassicProbation());
    // On either of these steps the count of games does not matter: seven are well past the two
    // that count on the opening step below.
    for (const CNTutorialStep step : {CNTUTORIAL_TIP_CHEST_1, CNTUTORIAL_MAP_CLOSE}) {
        manager().InitTutorialStep(step);
        user().setGamesPlayed(7);
        EXPECT_TRUE(manager().isStepClassicProbation());
    }
    manager().InitTutorialStep(CNTUTORIAL_START);
    user().setGamesPlayed(2);
    EXPECT_TRUE(manager().isStepClassicProbation());

    EXPECT_FALSE(CNTutorialManager::isTutorialClassicPreUse());
    user().CurrentDragon = "dragon_classic";
    // Two games played do not suffice, as the check above shows: the lent dragon and its disguise
    // have to be in use. The third game ends it even with both still equipped.
    user().EquipDisguise("dragon_classic", "dragon_classic_6");
    EXPECT_TRUE(CNTutorialManager::isTutorialClassicPreUse());
    user().setGamesPlayed(3);
    EXPECT_FALSE(CNTutorialManager::isTutorialClassicPreUse());

    // The lookup goes by the name of the speaker's picture. The dialogue tests below find
    // jixieshou and dialog_classic as sprites of the portrait.
    EXPECT_EQ(CNTutorialManager::localPositionX("dialog_Nibbler"), -1000.f);
    EXPECT_EQ(CNTutorialManager::localPositionX("jixieshou"), -1100.f);
    EXPECT_EQ(CNTutorialManager::localPositionX("dialog_classic"), -1350.f);
}

TEST_F(TutorialTest, ATipThatATapAnywhereClosesClosesByTheKeysToo) {
    for (const Key key : {Key::Return, Key::Space}) {
        SCOPED_TRACE(static_cast<int>(key));
        manager().InitTutorialStep(CNTUTORIAL_INSECONDGAME_D);
        manager().ShowTutorial(CNTURORIAL_GOPAUSE);
        // Just enough for the page to come up. Running longer would let the keys take effect and
        // spoil the check that an early press is ignored.
        RunFrames(2);
        // The page is held by pointer so that it can still be asked whether it is active after it
        // has closed.
        const Ptr<SceneObject> page = shownPage();
        ASSERT_TRUE(page && page->activeInHierarchy());
        ASSERT_EQ(page->name(), "CNTURORIAL_GOPAUSE");
        // A boost pressed as the tip comes up does not close it unread.
        Press(Key::Space);
        EXPECT_TRUE(page->activeInHierarchy());
        RunFor(1);
        // Only the keys that go on: the arrows steer.
        Press(Key::Left);
        EXPECT_TRUE(page->activeInHierarchy());
        Press(key);
        EXPECT_FALSE(page->activeInHierarchy());
    }
}

// The key that closed the line before a tip does not press the button it points at unread.
TEST_F(TutorialTest, OnANotchedScreenAPageMovesItsPartsAwayFromTheNotchOrKeepsItselfInsideTheSafeZone) {
    // Shown just to have the popup made: the next line uses it without a check for null.
    manager().ShowTutorial(CNTUTORIAL_START);
    CNPopupTutorial& popup = *manager().popupTutorial();
    constexpr float M = KPXTool::NOTCH_MARGIN;
    // How far the dialogue and the other parts (the target's place and the button's glow) move in x, and whether the
    // page itself is inset on both sides instead.
    struct Fit {
        CNTutorialStep step;
        float dialog;
        float others;
        bool inset;
    };
    // A negative value moves parts to the left and a positive one to the right. In the rows that
    // inset the page, the parts keep their places within it and the page's edges move instead.
    const Fit fits[] = {
        {CNTUTORIAL_DRAGON_SELECTION, 0.f, 0.f, false},
        {CNTUTORIAL_GOTOMISSION, -M, -M, false},
        {CNTUTORIAL_GOTOGAME, -M, -M, false},
        {CNTUTORIAL_TIP_EGG_0, -M, 0.f, false},
        {CNTUTORIAL_TIP_EGG_3, M, M, false},
        {CNTUTORIAL_TIP_CHEST_0, M, M, false},
        {CNTUTORIAL_TIP_CHEST_1, -M, -M, false},
        {CNTUTORIAL_TIP_CHEST_5, -M, -M, false},
        {CNTURORIAL_GOPAUSE, 0.f, 0.f, true},
        {CNTUTORIAL_TIP_SIGN_0, 0.f, 0.f, true},
        {CNTUTORIAL_TIP_CHEST_6, 0.f, 0.f, true},
    };
    OnPlainAndNotchedScreens([&](bool notch) {
        for (const Fit& fit : fits) {
            SCOPED_TRACE(EnumName(fit.step));
            const Ptr<SceneObject> page = popup.object().FindDescendant(EnumName(fit.step));
            ASSERT_TRUE(page);
            // The places are read anew for each page and screen, right before the step is set up,
            // so a move is measured from where the part stood then. A part that a page lacks gets
            // no entry and is not checked.
            std::map<std::string_view, float> before;
            for (const std::string_view part : {"dialog", "container", "btn_effect"})
                if (const Ptr<SceneObject> found = page->FindDescendant(part))
                    before[part] = found->transform().localPosition().x;
            RectTransform& rect = *RectTransform::Of(*page);
            const Vec2 low = rect.offsetMin();
            const Vec2 high = rect.offsetMax();
            // Called on the popup itself, past the manager and its rule that steps come in turn,
            // so the rows can be in any order. There is no target, as just the layout is of
            // interest.
            popup.InitStep(fit.step, nullptr, 0.f, 0.f);
            for (const auto& [part, x] : before) {
                const float moved = page->FindDescendant(part)->transform().localPosition().x - x;
                // On a plain screen nothing may move. On a notched one CNTUTORIAL_TIP_EGG_0, for
                // example, must have its dialogue at -M while its container and glow stay at 0.
                EXPECT_FLOAT_EQ(moved, notch ? (part == "dialog" ? fit.dialog : fit.others) : 0.f) << part;
            }
            const float inset = notch && fit.inset ? M : 0.f;
            // The left edge comes in by M and the right edge, checked next, by as much, so the
            // page gets narrower by twice the margin and keeps its middle.
            EXPECT_EQ(rect.offsetMin(), low + Vec2(inset, 0.f));
            EXPECT_EQ(rect.offsetMax(), high - Vec2(inset, 0.f));
        }
    });
}

TEST_F(TutorialTest, TheKeysPressTheButtonOfATipOnlyOnceTheTipHasBeenUpAMoment) {
    int pressed = 0;
    RectTransform& rect = CountingButton(&PopupManager::canvas()->object(), pressed);
    manager().InitTutorialStep(CNTUTORIAL_DRAGON_SELECTION);
    manager().ShowTutorial(CNTUTORIAL_GOTOMISSION, &rect.object(), 0.f, 0.f);
    RunFrames(2);
    ASSERT_TRUE(manager().popupTutorial()->tutorialGo());
    Press(Key::Return);
    EXPECT_EQ(pressed, 0);
    RunFor(1);
    Press(Key::Return);
    // One and not two: the press that came too early is dropped, not kept until the tip accepts
    // keys.
    EXPECT_EQ(pressed, 1);
}

TEST_F(TutorialTest, ADialogueWalksItsChainAndItsLastLineLeadsOnlyWhereItsTargetExists) {
    manager().ShowTutorial(CNTUTORIAL_START);
    CNTutorialManager::dialogue = "TID_CNTUTORIAL_TALK_MAXLVUNLOCK";
    manager().ShowTutorial(CNTUTORIAL_DRAGON_SELECTION);
    // The tap is not open to the player from the first frame, so the line gets time to come in
    // before the button is expected to be interactable.
    RunFor(2);
    const Ptr<SceneObject> page = shownPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->GetComponent<CNDialogue>());
    EXPECT_FALSE(manager().popupTutorial()->tutorialGo()) << "no gift but with the sign-in's line";
    const Ptr<Button> tap = page->Find("tap")->GetComponent<Button>();
    ASSERT_TRUE(tap->interactable());
    // A tap in the middle of the chain puts the next key into the dialogue and keeps the same page
    // up.
    tap->Press();
    EXPECT_EQ(CNTutorialManager::dialogue, "TID_CNTUTORIAL_TALK_MISSION_2");
    EXPECT_TRUE(page->activeSelf());
    // The next line's bubble fades in afresh, and its words come once it is there.
    const Image& bubble = *page->Find("stage/bubble")->GetComponent<Image>();
    const SceneObject& words = *page->Find("stage/bubble/line");
    // Read straight after the tap, with no frame run, so the fade must be reset within the press
    // itself.
    EXPECT_EQ(bubble.color().a, 0.f);
    EXPECT_FALSE(words.activeSelf());
    const Ptr<Image> portrait = page->Find("stage/holder/portrait")->GetComponent<Image>();
    EXPECT_EQ(portrait->sprite()->name(), "jixieshou");
    // The helicopter at its own size, up on the left.
    const RectTransform& frame = *RectTransform::Of(portrait->object());
    EXPECT_EQ(frame.sizeDelta(), Vec2(portrait->sprite()->rect().width, portrait->sprite()->rect().height));
    // Keeps the comparison above from passing on a picture without a size.
    EXPECT_GT(frame.sizeDelta().x, 1.f);
    EXPECT_EQ(frame.anchoredPosition(), Vec2(-700.f, 480.f));
    RunFor(1);
    EXPECT_FLOAT_EQ(bubble.color().a, 1.f);
    EXPECT_TRUE(words.activeSelf());
    // The roster is not on show, so its play button is not pointed at. The keys go on as a tap does.
    Press(Key::Return);
    // The chain ends here: the page closes and the key is emptied, but the step stays, as there is
    // no target to lead on to.
    EXPECT_FALSE(page->activeSelf());
    EXPECT_TRUE(CNTutorialManager::dialogue.empty());
    EXPECT_EQ(manager().currentStep(), CNTUTORIAL_DRAGON_SELECTION);
}

TEST_F(TutorialTest, TheEggsThirdLineBringsTheClassicDragonLargeOnTheLeft) {
    manager().InitTutorialStep(static_cast<CNTutorialStep>(static_cast<int>(CNTUTORIAL_TALK_EGG_3) - 1));
    CNTutorialManager::dialogue = "TID_CNTUTORIAL_TALK_EGG_3";
    manager().ShowTutorial(CNTUTORIAL_TALK_EGG_3);
    RunFor(2);
    const Ptr<SceneObject> page = shownPage();
    ASSERT_TRUE(page && page->GetComponent<CNDialogue>());
    page->Find("tap")->GetComponent<Button>()->Press();
    EXPECT_EQ(CNTutorialManager::dialogue, "TID_CNTUTORIAL_TALK_EGG_4");
    const Ptr<Image> portrait = page->Find("stage/holder/portrait")->GetComponent<Image>();
    EXPECT_EQ(portrait->sprite()->name(), "dialog_classic");
    const RectTransform& frame = *RectTransform::Of(portrait->object());
    // The helicopter in the test above is shown at its picture's size. This speaker has a fixed
    // frame instead, so a new picture would not change it.
    EXPECT_EQ(frame.sizeDelta(), Vec2(1650.f, 1200.f)) << "larger than its picture";
    EXPECT_EQ(frame.anchoredPosition(), Vec2(-900.f, 620.f));
}

TEST_F(TutorialTest, TheSignInsLineShowsACopyOfTheLoginGiftThatOnlyLooksOn) {
    manager().InitTutorialStep(static_cast<CNTutorialStep>(static_cast<int>(CNTUTORIAL_TALK_SIGN_0) - 1));
    CNTutorialManager::dialogue = "TID_CNTUTORIAL_TALK_SIGN_0";
    manager().ShowTutorial(CNTUTORIAL_TALK_SIGN_0);
    RunFor(0.5);
    ASSERT_TRUE(shownPage());
    // The real button in the menu. The copy must be another object of the same name, lying under
    // the page.
    const Ptr<SceneObject> gift = CNTutorialTargets::LoginEventButton();
    ASSERT_TRUE(gift);
    const Ptr<SceneObject> copy = manager().popupTutorial()->tutorialGo();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, gift);
    EXPECT_EQ(copy->name(), gift->name());
    EXPECT_TRUE(copy->IsBelow(shownPage().get()));
    EXPECT_TRUE(copy->activeSelf());
    ASSERT_TRUE(copy->GetComponent<CanvasGroup>());
    EXPECT_FALSE(copy->GetComponent<CanvasGroup>()->blocksRaycasts()) << "the line takes the tap";
    RunFrames(3);
    // The same pointer after more frames proves that the copy is neither made again nor replaced
    // while the line is up.
    EXPECT_EQ(manager().popupTutorial()->tutorialGo(), copy) << "one copy, however long the line stays";

    // A tip whose target is missing shows its page with nothing copied onto it.
    manager().InitTutorialStep(CNTUTORIAL_DRAGON_SELECTION);
    // The gift's copy from the line before must be gone as well, since this page is expected to
    // have none.
    manager().ShowTutorial(CNTUTORIAL_GOTOMISSION, nullptr, 0.f, 0.f);
    RunFor(0.5);
    ASSERT_TRUE(shownPage());
    EXPECT_EQ(shownPage()->name(), "CNTUTORIAL_GOTOMISSION");
    EXPECT_FALSE(manager().popupTutorial()->tutorialGo());
}

TEST_F(TutorialTest, TheGoalsScreenPointsAtItsMissionsThenItsPlayButtonWhichLeavesTheTipBehind) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    manager().InitTutorialStep(CNTUTORIAL_GOTOMISSION);
    menu->GoToScreen(MenuScreen::MISSIONS, true);
    // The step moves on a while after the screen has been reached: not yet at 0.3 seconds, but by
    // 0.8 in all.
    RunFor(0.3);
    EXPECT_EQ(manager().currentStep(), CNTUTORIAL_GOTOMISSION);
    RunFor(0.5);
    ASSERT_EQ(manager().currentStep(), CNTUTORIAL_INMISSION);
    const Ptr<SceneObject> page = shownPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(manager().popupTutorial()->tutorialGo());
    EXPECT_EQ(manager().popupTutorial()->tutorialGo()->name(), "Content");
    // The missions come in one after the other.
    const auto alpha = [copy = manager().popupTutorial()->tutorialGo()](std::string_view part) {
        const Ptr<CanvasGroup> group = copy->FindDescendant(part)->GetComponent<CanvasGroup>();
        return group ? group->alpha() : 1.f;
    };
    // Has to be checked before more time passes, while the second mission is still fading in.
    EXPECT_LT(alpha("Mission2"), 1.f);
    RunFor(1);
    EXPECT_EQ(alpha("Mission1"), 1.f);
    page->Find("next")->GetComponent<Button>()->Press();
    ASSERT_EQ(manager().currentStep(), CNTUTORIAL_GOTOGAME);
    // Fetched again, because the step has changed within the press and the tip now points at
    // another target.
    const Ptr<SceneObject> copy = manager().popupTutorial()->tutorialGo();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "BtnPlay");
    // The copy plays as the real button does, and the tip goes.
    copy->GetComponent<Button>()->Press();
    RunFor(0.1);
    EXPECT_FALSE(shownPage());
}

}  // namespace
}  // namespace game
