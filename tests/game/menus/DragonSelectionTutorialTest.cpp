/*
 * Sends the menu to the dragon selection screen and checks the camera flight that greets a first
 * visit, with what it leaves in the profile, the UI's alpha and the guide's step. The fixture
 * brings up the menu, takes pointers into it and puts the guide at its start; the tests then
 * change screen and move time on with RunFor. The flight tests wait by the durations that the
 * tutorial itself reports, and take a dragon's place on the camera path from its order in the
 * roster.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/CanvasGroup.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/core/splines/BezierCurve.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/navigation/PathFollower.h"
#include "game/menus/selection/DragonSelectionTutorial.h"
#include "game/menus/selection/MenuDragonScroller.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/TutorialStep.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

class DragonSelectionTutorialTest : public StartedGameFixture {
protected:
    // The pointers are read only once the menu is up and has run for a second. The guide is set to
    // its start last, so that a later step seen by a test comes from that test.
    DragonSelectionTutorialTest() {
        WaitForMenu();
        RunFor(1);
        m_menu = InstanceManager::menuSceneController().get();
        m_tutorial = m_menu->dragonScroller()->object().GetComponent<DragonSelectionTutorial>().get();
        m_ui = Scenes::FindObject("UI")->GetComponent<CanvasGroup>().get();
        CNTutorialManager::SharedInstance().InitTutorialStep(CNTutorialStep::CNTUTORIAL_START);
    }

    static UserProfile& user() { return *UsersManager::currentUser(); }
    float CameraDelta() const { return m_menu->dragonScroller()->cameraAnimator()->delta(); }
    // The curve the camera follows. The tests give GetDelta a dragon's order and compare the
    // result with CameraDelta, which is on the same scale.
    BezierCurve& Path() const { return *m_menu->dragonScroller()->cameraAnimator()->cameraPath()->path(); }

    MenuSceneController* m_menu = nullptr;
    DragonSelectionTutorial* m_tutorial = nullptr;
    CanvasGroup* m_ui = nullptr;
};

TEST_F(DragonSelectionTutorialTest, TheFirstArrivalFliesToTheClassicDragonAndBackThenTheGuideSpeaks) {
    ASSERT_TRUE(m_tutorial && m_ui);
    m_menu->GoToScreen(MenuScreen::DRAGON_SELECTION, false);
    // Read with no time run since GoToScreen: the flight begins and the UI is hidden within that
    // call.
    EXPECT_TRUE(m_tutorial->isPlaying());
    EXPECT_EQ(m_ui->alpha(), 0.f);
    // The flight's legs last as long as the path between their ends at their speeds.
    const float farDelta = Path().GetDelta(DragonManager::GetDragonData("dragon_classic")->GetOrder());
    const float backDelta = Path().GetDelta(DragonManager::GetDragonData(user().CurrentDragon)->GetOrder());
    // The forward leg is measured from the path's start at 35 units a second, the way back at 200.
    // With a length of 700, farDelta 0.5 and backDelta 0.1, that is 10 seconds out and 1.4 back.
    EXPECT_NEAR(m_tutorial->forwardDuration(), Path().length() * farDelta / 35.f, 1e-3f);
    EXPECT_NEAR(m_tutorial->backDuration(), Path().length() * std::abs(farDelta - backDelta) / 200.f, 1e-3f);
    // A second is allowed ahead of the forward leg, and the extra 0.2 falls within the pause at
    // the far end, where the camera stands still on the classic dragon.
    RunFor(1.0 + m_tutorial->forwardDuration() + 0.2);
    EXPECT_EQ(m_tutorial->state(), DragonSelectionTutorial::State::BACK_DELAY);
    EXPECT_NEAR(CameraDelta(), farDelta, 1e-3f);
    // The step is not recorded at the far end, only after the flight back, so a flight cut short
    // does not count as seen.
    EXPECT_FALSE(user().IsTutorialStepCompleted(TutorialStep::DRAGON_SELECTION));

    RunFor(1.0 + m_tutorial->backDuration() + 0.2);
    EXPECT_FALSE(m_tutorial->isPlaying());
    EXPECT_TRUE(user().IsTutorialStepCompleted(TutorialStep::DRAGON_SELECTION));
    RunFor(0.5);
    EXPECT_EQ(m_ui->alpha(), 1.f);
    EXPECT_EQ(CNTutorialManager::SharedInstance().currentStep(), CNTutorialStep::CNTUTORIAL_DRAGON_SELECTION);
    EXPECT_EQ(CNTutorialManager::dialogue, "TID_CNTUTORIAL_TALK_MAXLVUNLOCK");

    // Once done, it never flies again.
    m_menu->GoToScreen(MenuScreen::PLAY, true);
    RunFor(1);
    m_menu->GoToScreen(MenuScreen::DRAGON_SELECTION, true);
    EXPECT_FALSE(m_tutorial->isPlaying());
}

TEST_F(DragonSelectionTutorialTest, TheFlightBackEndsAtThePlayersOwnDragonWhereverItStands) {
    DragonManager::GetDragonData("dragon_crocodile")->Acquire(false);
    user().CurrentDragon = "dragon_crocodile";
    m_menu->GoToScreen(MenuScreen::DRAGON_SELECTION, false);
    ASSERT_TRUE(m_tutorial->isPlaying());
    const float farDelta = Path().GetDelta(DragonManager::GetDragonData("dragon_classic")->GetOrder());
    const float backDelta = Path().GetDelta(DragonManager::GetDragonData("dragon_crocodile")->GetOrder());
    // The dragon must stand strictly between the path's start and the classic one: at the start, a
    // flight that simply went back to zero would pass too. The order also lets the duration below
    // do without an absolute value.
    ASSERT_GT(backDelta, 0.f);
    ASSERT_LT(backDelta, farDelta);
    EXPECT_NEAR(m_tutorial->backDuration(), Path().length() * (farDelta - backDelta) / 200.f, 1e-3f);
    RunFor(1.0 + m_tutorial->forwardDuration() + 0.2 + 1.0 + m_tutorial->backDuration() + 0.2);
    EXPECT_FALSE(m_tutorial->isPlaying());
    EXPECT_NEAR(CameraDelta(), backDelta, 1e-3f);
}

TEST_F(DragonSelectionTutorialTest, LeavingDuringTheFlightGivesTheScreenBackAndLeavesItToDoAgain) {
    m_menu->GoToScreen(MenuScreen::DRAGON_SELECTION, false);
    RunFor(1.5);
    ASSERT_TRUE(m_tutorial->isPlaying());
    // Leaving stops the flight within the call, while the UI is given half a second to come back.
    m_menu->GoToScreen(MenuScreen::PLAY, true);
    EXPECT_FALSE(m_tutorial->isPlaying());
    RunFor(0.5);
    EXPECT_EQ(m_ui->alpha(), 1.f);
    EXPECT_FALSE(user().IsTutorialStepCompleted(TutorialStep::DRAGON_SELECTION));
    RunFor(1);
    m_menu->GoToScreen(MenuScreen::DRAGON_SELECTION, true);
    EXPECT_TRUE(m_tutorial->isPlaying());
}

TEST_F(DragonSelectionTutorialTest, APlayerShownTheRosterElsewhereHearsTheGuideOnlyOnArrivingThere) {
    // Marks the flight as seen without flying it. The guide must not move on this alone, so its
    // step is read again before the screen changes.
    user().SetTutorialStepCompleted(TutorialStep::DRAGON_SELECTION, true);
    RunFor(1);
    EXPECT_EQ(CNTutorialManager::SharedInstance().currentStep(), CNTutorialStep::CNTUTORIAL_START);
    EXPECT_EQ(user().gamesPlayed(), 0);
    m_menu->GoToScreen(MenuScreen::DRAGON_SELECTION, true);
    RunFor(2);
    EXPECT_FALSE(m_tutorial->isPlaying());
    // The arrival itself raises the count from 0 to 1; no game is played in this test.
    EXPECT_EQ(user().gamesPlayed(), 1);
    EXPECT_EQ(CNTutorialManager::SharedInstance().currentStep(), CNTutorialStep::CNTUTORIAL_DRAGON_SELECTION);
    EXPECT_EQ(CNTutorialManager::dialogue, "TID_CNTUTORIAL_TALK_MAXLVUNLOCK");
}

}  // namespace
}  // namespace game
