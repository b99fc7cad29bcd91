/*
 * Checks that the HUD's counters store what they are told and print it when they are refreshed.
 * Values arrive through direct calls or broadcast messages, and a later PeriodicUpdate puts them
 * into the text, so most tests change a value, refresh by hand and then read the label. One test
 * leaves the refreshing to a HUDManager, which does it by group and interval. The last follows a
 * group of counters that popups hide and show by message.
 */
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "game/china/features/tutorial/CNTutorialStep.h"
#include "game/core/events/ChinaEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/hud/widgets/HUDCounters.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/world/entities/Reward.h"

namespace game {
namespace {

/// Counters outside a run: nothing refreshes them but the test.
class CountersTest : public RewardsFixture {
protected:
    template <class T>
    Ptr<T> MakeCounter(const std::string& component) {
        // The component's name is pasted into the template and has to name the same class as T,
        // which is what is looked up on the object afterwards.
        const Ptr<SceneObject> counter =
            MakeTemplate("{'rect': {'size': 100}, 'components': {'CanvasGroup': {}, '" + component +
                         "': {}}, 'children': {'value': {'rect': 'fill', 'components': {'Text': {}}}}}")
                .Instantiate();
        RunFrames(1);
        return counter->GetComponent<T>();
    }
    static std::string TextOf(const Component& counter) {
        return counter.object().GetComponentInChildren<Text>(true)->text();
    }
};

TEST_F(CountersTest, TheMultiplierTellsTheGuideOfEveryChangeTheFallBackToTheFirstStepToo) {
    // The listener shares ownership of the count, so the count lives as long as the listener does,
    // even beyond this test's body.
    auto hints = std::make_shared<int>(0);
    Messenger::AddListener<MessengerEvents::CN_TUTORIAL_EVENT_TRIGGER>(
        [hints](CNTutorialTriggerSteps step) { *hints += step == CNTutorialTriggerSteps::F_SCORE; });
    const Ptr<SceneObject> counter = MakeTemplate(
                                         "{'rect': {'size': 100}, 'components': {'CanvasGroup': {}, 'Animator': "
                                         "{'controller': 'UI/HUD/Multiplier', 'unscaledTime': true}, "
                                         "'HUDMultiplier': {'valueTxt': 'value'}}, 'children': {'value': {'rect': "
                                         "'fill', 'components': {'Text': {}}}}}")
                                         .Instantiate();
    RunFrames(1);
    HUDMultiplier& multiplier = *counter->GetComponent<HUDMultiplier>();
    const ScoreMultiplier up{.multiplier = 3.f};
    Messenger::Broadcast<MessengerEvents::SCORE_MULTIPLIER_CHANGED>(up, 1.f);
    multiplier.PeriodicUpdate();
    EXPECT_EQ(TextOf(multiplier), "x3");
    EXPECT_EQ(*hints, 1);
    RunFor(0.5);
    // The default multiplier stands for the end of a streak. It is a change like any other and
    // must raise the count from 1 to 2.
    Messenger::Broadcast<MessengerEvents::SCORE_MULTIPLIER_CHANGED>(RewardManager::defaultScoreMultiplier(), 1.f);
    multiplier.PeriodicUpdate();
    EXPECT_EQ(*hints, 2) << "the streak that ends is a change the guide hears of";
}

TEST_F(CountersTest, ManyChangesBetweenTwoRefreshesPrintOnceTheLast) {
    const Ptr<HUDScore> score = MakeCounter<HUDScore>("HUDScore");
    for (int value : {10, 20, 30, 40, 50}) score->UpdateValue(value, true, false);
    // Five updates and no refresh: the label still has its first text, since an update just notes
    // the value.
    EXPECT_EQ(TextOf(*score), "0");
    EXPECT_TRUE(score->NeedsToPlayAnim());
    score->UpdateValue(1234, false, false);
    // The last update decides: its false withdraws the animation that the five before it asked
    // for.
    EXPECT_FALSE(score->NeedsToPlayAnim());
    score->PeriodicUpdate();
    EXPECT_EQ(TextOf(*score), "1,234");
    EXPECT_FALSE(score->NeedsToPrintValue());
    // The same value still asks for an animation.
    score->UpdateValue(1234, true, false);
    EXPECT_FALSE(score->NeedsToPrintValue());
    EXPECT_TRUE(score->NeedsToPlayAnim());
}

TEST_F(CountersTest, AGemPickupShowsTheGemsForItsSecondsWhateverTheRefreshRate) {
    const Ptr<HUDPc> gems = MakeCounter<HUDPc>("HUDPc");
    // The 53 already include the 3 picked up. The counter holds those back and shows 50 until the
    // feedback's end is announced.
    user().SetCurrency(Currency::HARD, 53, 0);
    Messenger::Broadcast<MessengerEvents::REWARD_APPLIED>(Reward{.pc = 3}, nullptr);
    gems->PeriodicUpdate();
    EXPECT_TRUE(gems->shown());
    EXPECT_NE(TextOf(*gems).find("50"), std::string::npos);
    Messenger::Broadcast<MessengerEvents::UI_INGAME_PC_FEEDBACK_END>();
    gems->PeriodicUpdate();
    EXPECT_NE(TextOf(*gems).find("53"), std::string::npos);
    // Refreshed every 0.25 s, as on a middling device: gone after 4 s, not after 32.
    for (int refresh = 0; refresh < 15; ++refresh) {
        RunFor(0.25);
        gems->PeriodicUpdate();
    }
    EXPECT_TRUE(gems->shown());
    RunFor(0.3);
    gems->PeriodicUpdate();
    EXPECT_FALSE(gems->shown());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(CountersTest, TheManagerRefreshesAGroupOnceItsIntervalHasPassedOnRealTime) {
    const Ptr<HUDScore> first = MakeCounter<HUDScore>("HUDScore");
    const Ptr<HUDScore> second = MakeCounter<HUDScore>("HUDScore");
    const float interval = first->UPDATE_INTERVAL();
    ASSERT_GT(interval, 0.f);
    HUDManager manager;
    // Set before the widget is added, so that the refresh on adding has a 5 to print.
    first->UpdateValue(5, false, false);
    manager.AddWidget(first);  // refreshed at once
    manager.AddWidget(second);
    manager.AddWidget(first);  // once only
    EXPECT_EQ(TextOf(*first), "5");

    first->UpdateValue(7, false, false);
    second->UpdateValue(8, false, false);
    int frames = 0;
    // The limit ends the loop if no refresh ever comes; the count of frames then fails the check
    // below.
    while (TextOf(*first) == "5" && frames < 100) {
        RunFrames(1);
        manager.Update();
        ++frames;
    }
    // Frames last 1/30 s, so an interval of 0.25 s would be 7.5 frames and come due on the 8th.
    // The small subtraction keeps a product a hair above a whole number from asking for one frame
    // more.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(interval * 30.f - 1e-3f)));
    EXPECT_EQ(TextOf(*second), "8");  // the same group, the same frame

    manager.RemoveWidget(second);
    manager.RemoveWidget(second);  // not there any more: nothing happens
    second->UpdateValue(9, false, false);
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        manager.Update();
    }
    EXPECT_EQ(TextOf(*second), "8");
    manager.Clear();
    manager.AddWidget(second);
    // The 9 is still waiting to be printed: added after a clear, this widget is not refreshed at
    // once as the first one was.
    EXPECT_EQ(TextOf(*second), "8");
}

TEST_F(CountersTest, TheCurrencyGroupComesBackWhenTheLastPopupThatHidItCloses) {
    const Ref<SceneObject> group = MakeTemplate("{'components': {'HUDCurrencyGroup': {}}}").Instantiate().get();
    RunFrames(1);
    const auto toggle = [](bool show) { Messenger::Broadcast<MessengerEvents::UI_TOGGLE_CURRENCY_COUNTERS>(show); };
    toggle(false);
    // Two popups hide the group, so it takes two messages to show it again. The group has to go on
    // hearing them while it is inactive.
    toggle(false);
    EXPECT_FALSE(group->activeSelf());
    toggle(true);  // one of two popups closed
    EXPECT_FALSE(group->activeSelf());
    toggle(true);
    EXPECT_TRUE(group->activeSelf());
    // A group hidden before the popups stays hidden after them.
    group->SetActive(false);
    // Hiding has to remember that the group was already inactive, because the matching show brings
    // back that state and does not simply activate it.
    toggle(false);
    toggle(true);
    toggle(true);  // one too many: nothing to undo
    EXPECT_FALSE(group->activeSelf());
}

}  // namespace
}  // namespace game
