/*
 * Plays pieces of the guided tutorial in a started game: the map icon's flight, the pause tip, the
 * helicopter's death lines, the touch reminder and the tour of a dragon won at login. Tests put
 * the tutorial step or player pref they depend on in place first, then drive the game with
 * messages, injected keys or popups, let time pass and read the state back. Many checks sample an
 * animation at a chosen moment, so the RunFor lengths add up and changing one moves those after
 * it.
 */
#include <set>
#include <tuple>

#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/features/login/PopupLoginEvents.h"
#include "game/china/features/tutorial/CNPopupTutorial.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/features/tutorial/CNTutorialWidgets.h"
#include "game/china/features/tutorial/CNTutorial_JXS.h"
#include "game/china/features/tutorial/TutorialMapButton.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/core/events/ChinaEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/values/Prefs.h"
#include "game/hud/root/GameHUD.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

using enum CNTutorialStep;

class TutorialRunTest : public StartedGameFixture {
protected:
    // The tests start runs or open popups from the menu, so it has to be up before their bodies
    // begin.
    TutorialRunTest() { WaitForMenu(); }

    static CNTutorialManager& manager() { return CNTutorialManager::SharedInstance(); }
    // Looks the object up afresh on each call and gives null once it is gone, which is how the
    // tests see that the flight has been removed.
    static Ptr<SceneObject> Hud(std::string_view name) { return GameHUD::FindSceneObject(name); }
};

TEST_F(TutorialRunTest, TheThirdRunsMapIconFliesToItsButtonWhichThenShowsAndTheGuidePointsAtIt) {
    // Set before the run starts, because the step decides whether the run hides its map button and
    // carries the flight; with END it does neither.
    manager().InitTutorialStep(CNTUTORIAL_TALK_CHEST_2);
    GameSceneController& run = StartRun();
    RunFor(0.5);
    const Ptr<SceneObject> map = Hud("map");
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->activeSelf());
    const Ptr<TutorialMapButton> flight = Hud("TutorialMapFlight")->GetComponentInChildren<TutorialMapButton>();
    ASSERT_TRUE(flight);

    // The guide's word on the map sends the icon on its way at once, without waiting for a kill.
    manager().ShowTutorial(CNTUTORIAL_MAP_INTRO);
    Messenger::Broadcast<MessengerEvents::CNTUTORIAL_SHOW_MAPBUTTON>();
    // Time since the message at each check: 0.25 s growing, 0.75 s at full size, 2.25 s moving,
    // 3.25 s landed. Each falls inside its phase, so retiming the flight means choosing these
    // again.
    RunFor(0.25);
    EXPECT_EQ(flight->state(), TutorialMapButton::State::Intro);
    const float growing = flight->transform().localScale().x;
    EXPECT_TRUE(growing > 0 && growing < 2) << growing;
    RunFor(0.5);
    EXPECT_EQ(flight->state(), TutorialMapButton::State::GodRays);
    EXPECT_FLOAT_EQ(flight->transform().localScale().x, 2) << "grown to twice its size";
    RunFor(1.5);
    EXPECT_EQ(flight->state(), TutorialMapButton::State::Move);
    const float shrinking = flight->transform().localScale().x;
    EXPECT_TRUE(shrinking > 1 && shrinking < 2) << "on its way back to its own size: " << shrinking;
    // The button stays hidden while the icon is in the air, so the map is not seen twice.
    EXPECT_FALSE(map->activeSelf());
    RunFor(1);
    EXPECT_FALSE(Hud("TutorialMapFlight"));
    EXPECT_TRUE(map->activeSelf());
    // Landing moves the tutorial on by itself: the guide's popup now points at the real button and
    // holds the run paused.
    EXPECT_EQ(manager().currentStep(), CNTUTORIAL_TIP_CHEST_6);
    ASSERT_TRUE(manager().popupTutorial() && manager().popupTutorial()->tutorialGo());
    EXPECT_EQ(manager().popupTutorial()->tutorialGo()->name(), "map");
    EXPECT_TRUE(run.paused());
}

TEST_F(TutorialRunTest, ThePauseTipOfTheSecondRunLetsTheRunGoOnOnceItIsTappedAway) {
    manager().InitTutorialStep(CNTUTORIAL_INSECONDGAME_D);
    GameSceneController& run = StartRun();
    ASSERT_FALSE(run.paused());
    manager().ShowTutorial(CNTURORIAL_GOPAUSE);
    RunFor(1);
    CNPopupTutorial* popup = manager().popupTutorial();
    ASSERT_TRUE(popup && popup->shownPage());
    // Held apart from the popup, which may drop its page after the tap. The check at the end
    // accepts either outcome, a page that is gone or one that is merely hidden.
    const Ref<SceneObject> page = popup->shownPage().get();
    ASSERT_TRUE(page->activeInHierarchy());
    EXPECT_TRUE(run.paused()) << "the tip waits for its tap";
    // The Return key serves as the tap. Press and release go in separate frames, so the game sees
    // the key held and then let go.
    Input::Inject({input::KeyChange{Key::Return}});
    RunFrames();
    Input::Inject({input::KeyChange{Key::Return, false}});
    RunFrames();
    EXPECT_FALSE(page && page->activeInHierarchy());
    EXPECT_FALSE(run.paused());
}

TEST_F(TutorialRunTest, ASecondDeathLineThatThisDeviceHasSaidBeforeEndsTheRunAtOnce) {
    GameSceneController& run = StartRun();
    // A bare object with just this component is enough, as the test calls its methods directly.
    CNDialogue_T& dialogue =
        *MakeTemplate("{'components': {'CNDialogue_T': {}}}").Instantiate()->GetComponent<CNDialogue_T>();
    // The pref is keyed by the step's name, and true marks the line as already said. No line will
    // then come whose tap could end the run, so the call has to end it itself.
    Prefs::SetBoolPlayer(EnumName(CNTutorialTriggerSteps::F_DEATHTALK2), true);
    dialogue.ShowHelicopterDeathTalk2();
    // States are compared by order, so any state from FINISHED onwards counts, even if the run
    // passes through FINISHED between two checks.
    EXPECT_TRUE(RunUntil([&] { return run.state() >= RunState::FINISHED; }, 600)) << "no line comes to end it";
}

TEST_F(TutorialRunTest, ASecondDeathLineNotYetSaidIsCalledForAndLeavesTheRunToItsLine) {
    GameSceneController& run = StartRun();
    CNDialogue_T& dialogue =
        *MakeTemplate("{'components': {'CNDialogue_T': {}}}").Instantiate()->GetComponent<CNDialogue_T>();
    std::vector<CNTutorialTriggerSteps> called;
    Messenger::AddListener<MessengerEvents::CN_TUTORIAL_EVENT_TRIGGER>(
        Callback<CNTutorialTriggerSteps>(&dialogue, [&](CNTutorialTriggerSteps step) { called.push_back(step); }));
    // Clears both marks, since a line already marked as said would end the run instead of being
    // called for.
    for (const CNTutorialTriggerSteps step :
         {CNTutorialTriggerSteps::F_DEATHTALK2, CNTutorialTriggerSteps::F_CLASSIC_DEATHTALK2})
        Prefs::Delete(EnumName(step));
    dialogue.ShowHelicopterDeathTalk2();
    dialogue.ShowClassicDeathTalk2();
    // Compares the whole list, so a missing call, a double one or a wrong order fails.
    EXPECT_EQ(called,
              (std::vector{CNTutorialTriggerSteps::F_DEATHTALK2, CNTutorialTriggerSteps::F_CLASSIC_DEATHTALK2}));
    // Gives the run time to end wrongly before checking that it has not.
    RunFor(1);
    EXPECT_LT(run.state(), RunState::FINISHED) << "the line ends it, once tapped";
}

TEST_F(TutorialRunTest, ARunAfterTheGuidedOnesKeepsItsMapButtonAndHasNoFlight) {
    // The counterpart of the flight test: with the guided steps over, the button shows from the
    // start.
    manager().InitTutorialStep(END);
    StartRun();
    RunFor(0.5);
    EXPECT_TRUE(Hud("map")->activeSelf());
    EXPECT_FALSE(Hud("TutorialMapFlight"));
}

TEST_F(TutorialRunTest, TheTouchReminderShowsItsTwoHintsInTurnWhenNothingIsTouchedThenGoes) {
    const Ptr<SceneObject> source = Resources::LoadTemplate(CNStep1::PATH);
    ASSERT_TRUE(source);
    const Ptr<SceneObject> step = source->Instantiate();
    SceneObject& left = *step->Find("left");
    SceneObject& right = *step->Find("right");
    SceneObject& text = *step->Find("text");
    // Order in the tuple: left, right, text.
    const auto shown = [&] { return std::tuple(left.activeSelf(), right.activeSelf(), text.activeSelf()); };
    // Nothing shows yet at 3 s; the first hint, the left side with the text, is up by 4 s.
    RunFor(3.0);
    EXPECT_EQ(shown(), std::tuple(false, false, false));
    RunFor(1.0);  // 4 s: 0.7 s after the fly-in
    EXPECT_EQ(shown(), std::tuple(true, false, true));
    RunFor(5.8);  // 9.8 s
    EXPECT_EQ(shown(), std::tuple(false, false, false));
    RunFor(4.0);  // 13.8 s
    // The second hint shows both sides and no text, after a gap in which nothing shows.
    EXPECT_EQ(shown(), std::tuple(true, true, false));
    RunFor(6.0);  // 19.8 s
    // The reminder switches off its own object at the end, not just the three parts under it.
    EXPECT_FALSE(step->activeSelf());
    EXPECT_EQ(shown(), std::tuple(false, false, false));
    step->Destroy();
}

TEST_F(TutorialRunTest, ALoopingSequenceSwingsAlongItsPicturesAndStartsAgainFromTheFirst) {
    const Ptr<SceneObject> source = Resources::LoadTemplate(CNStep1::PATH);
    const Ptr<SceneObject> step = source->Instantiate();
    // Alone, away from the reminder that hides it.
    SceneObject& hand = *step->Find("left/hand");
    // Must come before the step is destroyed, or the hand would go with its parent.
    hand.SetParent(nullptr);
    step->Destroy();
    const Ptr<CNSequence> sequence = hand.GetComponent<CNSequence>();
    const Ptr<Image> image = hand.GetComponent<Image>();
    ASSERT_TRUE(sequence && image);
    std::set<int> seen;
    // Goes one frame at a time so that no picture is skipped over. The set shows that both indexes
    // appear and no other does, though not in which order.
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        seen.insert(sequence->shownIndex());
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    const auto first = Resources::Load<Sprite>("UI/Common/Icons/icon_finger");
    // Switching the object off rewinds the sequence at once: no frame runs before the checks, and
    // both the index and the picture on the image must be back at the first.
    hand.SetActive(false);
    EXPECT_EQ(sequence->shownIndex(), 0);
    EXPECT_EQ(image->sprite(), first);
    hand.Destroy();
}

TEST_F(TutorialRunTest, TheHelicopterWonOnTheSeventhLoginDayBringsItsTourOnceItsRewardHasShown) {
    manager().InitTutorialStep(END);
    UserProfile& user = *UsersManager::currentUser();
    const int64_t now = CNConnectionManager::SharedInstance()->currentServerTime();
    // 86400 seconds is one day, so the saved time lies a day behind the server's clock and a new
    // claim is due.
    user.Save7dayLoginInfo(5, now - 86400);
    const Ptr<PopupController> login = PopupManager::OpenPopupInstant(PopupLoginEvents::PATH);
    RunFor(1);
    login->GetComponent<PopupLoginEvents>()->OnClaimClick();
    RunFor(0.5);
    // The dragon is owned as soon as the claim is made, while the reward popup is still open; only
    // the tour waits for that popup to close.
    const Shared<IDragonData> helicopter = DragonManager::GetDragonData(CNTutorialManager::HELICOPTER);
    ASSERT_TRUE(helicopter && helicopter->isOwned());
    ASSERT_TRUE(PopupManager::GetOpenPopup(CNRewardPopup::PATH));
    EXPECT_FALSE(CNTutorial_JXS::Current());
    PopupManager::ClosePopup(CNRewardPopup::PATH);
    RunFor(1);
    EXPECT_TRUE(CNTutorial_JXS::Current());

    // Left before its upgrade, the roster brings it again; after that, no more.
    PopupManager::ClosePopup(CNTutorial_JXS::PATH);
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    // Leaves for another screen first, so that coming back is a real arrival at the roster, which
    // is what brings the tour. The waits let each change of screen finish.
    const auto visitRoster = [&] {
        menu.GoToScreen(MenuScreen::PLAY, true);
        RunFor(1);
        menu.GoToScreen(MenuScreen::DRAGON_SELECTION, true);
        RunFor(1.5);
    };
    visitRoster();
    EXPECT_TRUE(CNTutorial_JXS::Current());
    // Closed before the next visit, so that a tour found afterwards could only be a new one.
    PopupManager::ClosePopup(CNTutorial_JXS::PATH);
    // Writes the player's mark for a finished tour directly instead of playing the upgrade. The
    // same visit that brought the tour a moment ago must now bring none.
    Prefs::SetStringPlayer(CNTutorialManager::JXS_KEY, "ok");
    visitRoster();
    EXPECT_FALSE(CNTutorial_JXS::Current());
}

}  // namespace
}  // namespace game
