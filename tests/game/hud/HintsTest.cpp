/*
 * Raises tutorial steps and knock-outs as broadcast messages in a started game, then looks at what
 * appears on the HUD. A step named F_X shows as a HUD object named T_X, and its showing is
 * remembered in a player pref under the step's own name. The tests clear or preset those prefs,
 * let game time run, tap hints by pressing their button, and check the pause, the order of hints
 * and whether the run goes on or ends.
 */
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/features/tutorial/CNTutorialStep.h"
#include "game/core/events/ChinaEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/values/Prefs.h"
#include "game/dragon/DamageType.h"
#include "game/hud/root/GameHUD.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

using enum CNTutorialTriggerSteps;

class HintsTest : public StartedGameFixture {
protected:
    HintsTest() { WaitForMenu(); }

    static UserProfile& user() { return *UsersManager::currentUser(); }
    static void Raise(CNTutorialTriggerSteps step) {
        Messenger::Broadcast<MessengerEvents::CN_TUTORIAL_EVENT_TRIGGER>(step);
    }
    /// A run for a device that has not shown the guide's hints yet, or only those given.
    GameSceneController& StartRunWithHints(std::initializer_list<std::string_view> shown = {}) {
        // The marks are cleared after the run has started, so one left by the start itself goes
        // too, and before a test raises a step.
        GameSceneController& run = StartRun();
        // Walks the enum by number from 0 up to and including F_CLASSIC_DEATHTALK2, so the steps
        // must be numbered without gaps, and a step placed after that one would keep its mark.
        for (int step = 0; step <= static_cast<int>(F_CLASSIC_DEATHTALK2); ++step)
            Prefs::Delete(EnumName(static_cast<CNTutorialTriggerSteps>(step)));
        // Has to follow the loop above, which would otherwise delete these marks again.
        for (const std::string_view step : shown) Prefs::SetStringPlayer(step, "OK");
        return run;
    }
    static Ptr<SceneObject> Hint(std::string_view name) { return GameHUD::FindSceneObject(name); }
    // Dereferences the hint unchecked, so assert that it was found before tapping.
    static void Tap(const Ptr<SceneObject>& hint) { hint->Find("hintTap")->GetComponent<Button>()->Press(); }
};

/// A run that ended may already have left with its scene.
bool StillRunning(const Ref<GameSceneController>& run) {
    // An empty reference counts as ended, and so does a run that is still there in another state.
    return run && run->state() == RunState::RUNNING;
}

TEST_F(HintsTest, HintsComeOneAtATimeOverTheirHudPartsWhileTheRunWaitsAndEachOnlyOnce) {
    GameSceneController& run = StartRunWithHints();
    const Ptr<SceneObject> multiplier = GameHUD::FindSceneObject("MultiplierGroup");
    ASSERT_TRUE(multiplier);
    // Kept because the hint takes the multiplier under itself while it shows and must hand it back
    // to this parent when tapped.
    const Ptr<SceneObject> home = multiplier->parent();
    Raise(F_SCORE);
    Raise(F_DAMAGE);
    Raise(F_SCORE);
    RunFor(0.5);
    const Ptr<SceneObject> score = Hint("T_SCORE");
    ASSERT_TRUE(score);
    EXPECT_EQ(multiplier->parent(), score);
    EXPECT_TRUE(run.paused());
    EXPECT_FALSE(Hint("T_DAMAGE"));
    // The mark is written when a hint shows, before its tap; the one still waiting has none yet.
    EXPECT_EQ(Prefs::GetStringPlayer("F_SCORE"), "OK");
    EXPECT_FALSE(Prefs::Has("F_DAMAGE"));

    RunFor(2);
    Tap(score);
    EXPECT_EQ(multiplier->parent(), home);
    // The currencies must be the last sibling again: among five children, that is index 4.
    EXPECT_EQ(
        GameHUD::FindSceneObject("CurrenciesHorizontalLayout")->siblingIndex(),
        static_cast<int>(GameHUD::FindSceneObject("CurrenciesHorizontalLayout")->parent()->children().size()) - 1);
    RunFor(0.5);
    EXPECT_FALSE(Hint("T_SCORE"));
    // The second waited its turn, and only once although it was raised twice.
    const Ptr<SceneObject> damage = Hint("T_DAMAGE");
    ASSERT_TRUE(damage);
    EXPECT_TRUE(run.paused());
    RunFor(2);
    Tap(damage);
    RunFor(0.5);
    EXPECT_FALSE(run.paused());
    EXPECT_FALSE(Hint("T_DAMAGE"));
    // Nothing is showing or waiting now, so it is the stored mark that keeps this hint away.
    Raise(F_SCORE);
    RunFor(0.5);
    EXPECT_FALSE(Hint("T_SCORE"));
    EXPECT_FALSE(run.paused());
}

TEST_F(HintsTest, TheLentHelicoptersKnockOutIsTalkedThroughAndTheTalkEndsTheRun) {
    user().setGamesPlayed(1);
    user().CurrentDragon = std::string(CNTutorialManager::HELICOPTER);
    // Held by Ref, not by plain reference, since the run may be gone by the time StillRunning
    // looks at it.
    const Ref<GameSceneController> run(&StartRunWithHints());
    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
    // The dragon is swapped within the broadcast, before any game time passes.
    EXPECT_EQ(user().CurrentDragon, CNTutorialManager::BABY);
    RunFor(2.5);
    const Ptr<SceneObject> first = Hint("T_DEATHTALK1");
    ASSERT_TRUE(first);
    // No revive is offered and no timer runs out meanwhile: the talk holds the run.
    RunFor(10);
    EXPECT_TRUE(StillRunning(run));
    Tap(first);
    RunFor(2.5);
    const Ptr<SceneObject> second = Hint("T_DEATHTALK2");
    ASSERT_TRUE(second);
    Tap(second);
    RunFor(1);
    EXPECT_FALSE(StillRunning(run));
}

// A talk is said once on a device; one said before would never come, and the knocked-out dragon would wait for ever.
TEST_F(HintsTest, ALentDragonsTalkSaidBeforeOnThisDeviceLeavesTheRunToEndAllTheSame) {
    user().setGamesPlayed(1);
    user().CurrentDragon = std::string(CNTutorialManager::HELICOPTER);
    const Ref<GameSceneController> run(&StartRunWithHints({"F_DEATHTALK2"}));
    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
    RunFor(2.5);
    const Ptr<SceneObject> first = Hint("T_DEATHTALK1");
    ASSERT_TRUE(first);
    Tap(first);
    RunFor(1);
    // With the second talk already marked, tapping the first is enough to end the run within a
    // second.
    EXPECT_FALSE(Hint("T_DEATHTALK2"));
    EXPECT_FALSE(StillRunning(run));
}

TEST_F(HintsTest, AKnockOutWhoseFirstTalkWasSaidBeforeGoesAsAnyOther) {
    user().setGamesPlayed(1);
    user().CurrentDragon = std::string(CNTutorialManager::HELICOPTER);
    const Ref<GameSceneController> run(&StartRunWithHints({"F_DEATHTALK1"}));
    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
    RunFor(0.5);
    EXPECT_FALSE(Hint("T_DEATHTALK1"));
    // No talk means no swap either: the helicopter stays current, unlike in the talked-through
    // knock-out, which changes it to BABY at once.
    EXPECT_EQ(user().CurrentDragon, CNTutorialManager::HELICOPTER);
    RunFor(15);
    EXPECT_FALSE(StillRunning(run));
}

}  // namespace
}  // namespace game
