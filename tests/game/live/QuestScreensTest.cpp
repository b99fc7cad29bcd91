/*
 * Plays a quest through its live event manager and checks what the menus show of it: the quest
 * screen's panel, the progress bar with its badges, and the reward screen from its intro to the
 * last reward. The fixture holds the common path: schedule a quest, contribute, let its time run
 * out, refresh, request the rewards. That order matters, as the rewards are found pending after
 * the refresh that follows the quest's end. The bar is tested apart from the menu, on a small
 * object built for it.
 */
#include "engine/text/Text.h"
#include "engine/ui/controls/Slider.h"
#include "game/app/InstanceManager.h"
#include "game/content/LocalizationManager.h"
#include "game/live/LiveFixture.h"
#include "game/live/events/Quests.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/quests/GlobalEventsScreen.h"
#include "game/ui/motion/ShowHideAnimator.h"

namespace game {
namespace {

using State = GVLiveEventData::State;

class QuestScreensTest : public LiveFixture {
protected:
    // Takes the rewards as the text of a JSON array and joins it into the definition as it stands,
    // so "[]" makes a quest without rewards. The goal is 3,000 in each quest made here.
    void ScheduleQuest(const std::string& rewards) {
        Schedule("quest", R"({'code': 3, 'name': 'feast', 'startTimestamp': $0, 'endTimestamp': $2,
            'goal': {'type': 'kill', 'amount': 3000}, 'rewards': )" +
                              rewards + "}");
        Refresh();
    }
    static BaseQuestManager& quest() { return GVLiveDataManager::quest(); }

    /// Plays into the quest, lets it end and asks for its rewards.
    void ContributeAndTakeRewards() {
        quest().Contribute(3000, 1, false, false);
        Settle();
        // Three hours carry the clock past the quest's end, and the refresh lets the manager take
        // note of it before anything is requested. A failed ASSERT here leaves this helper alone,
        // not the test that called it.
        Pass(TimeSpan::FromHours(3));
        Refresh();
        ASSERT_TRUE(quest().IsRewardPending());
        quest().RequestRewards();
        Settle();
    }

    /// The line under the goal on the rewards' intro, after a part of so much in a quest of two rewards, at 1,000 and
    /// at 2,000.
    std::string IntroOutcome(int64_t contribution) {
        // The targets sort the contributions that the tests pass in: 3,000 wins both rewards,
        // 1,500 passes 1,000 but not 2,000 and wins one, and 500 wins none.
        ScheduleQuest("[{'type': 'sc', 'amount': 10, 'target': 1000}, {'type': 'sc', 'amount': 20, 'target': 2000}]");
        quest().Contribute(contribution, 1, false, false);
        Settle();
        Pass(TimeSpan::FromHours(3));
        Refresh();
        quest().RequestRewards();
        Settle();
        MenuSceneController& menu = *InstanceManager::menuSceneController();
        NavigationScreen& ui = *menu.GetScreenData(MenuScreen::EVENT_REWARD)->ui;
        EventRewardScreen& screen = *ui.GetComponent<EventRewardScreen>();
        screen.StartFlow();
        menu.GoToScreen(MenuScreen::EVENT_REWARD, true);
        // GoogleTest's fatal assertions need a function that returns void, so a wait that runs
        // out, or a flow on another step, comes back as a text that turns up in the caller's
        // comparison.
        if (!RunUntil([&] { return screen.state() == IRewardScreen::State::IDLE; }, 600)) return "not idle";
        if (screen.step() != static_cast<int>(EventRewardScreen::Step::INTRO)) return "not on the intro";
        return ui.object().FindDescendant("outcome")->FindDescendant("label")->GetComponent<Text>()->text();
    }

    GlobalEventsProgressBar& MakeBar() {
        SceneObject& root = *MakeTemplate(R"({'children': {
            'bar': {'components': {'Slider': {}}},
            'r0': {'components': {'GlobalEventsRewardInfo': {}}}, 'r1': {'components': {'GlobalEventsRewardInfo': {}}},
            'r2': {'components': {'GlobalEventsRewardInfo': {}}}},
            'components': {'GlobalEventsProgressBar': {'progressBar': 'bar', 'rewardInfos': ['r0', 'r1', 'r2']}}})")
                                 .Instantiate();
        return *root.GetComponent<GlobalEventsProgressBar>();
    }
};

TEST_F(QuestScreensTest, TheQuestScreenSaysThereIsNoQuestUntilOneRunsAndThenShowsIt) {
    using Panel = GlobalEventsScreenController::Panel;
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    GlobalEventsScreenController& screen =
        *menu.GetScreenData(MenuScreen::GLOBAL_EVENTS)->ui->GetComponent<GlobalEventsScreenController>();
    menu.GoToScreen(MenuScreen::GLOBAL_EVENTS, true);
    RunFor(1);
    EXPECT_EQ(screen.activePanel(), Panel::NO_EVENT);
    ScheduleQuest("[{'type': 'sc', 'amount': 1}]");
    screen.Refresh();
    EXPECT_EQ(screen.activePanel(), Panel::QUEST_ACTIVE);
}

TEST_F(QuestScreensTest, TheBarTicksTheRewardsThatTheSharedScoreHasReached) {
    ScheduleQuest("[{'type': 'sc', 'amount': 1}, {'type': 'sc', 'amount': 2}, {'type': 'pc', 'amount': 3}]");
    ASSERT_TRUE(quest().IsRunning());
    GlobalEventsProgressBar& bar = MakeBar();
    // 1,500 lies between the first and the second target, so one badge is to be ticked. The
    // scheduled rewards name no targets; the definition supplies them.
    ASSERT_TRUE(bar.RefreshRewards(quest().GetQuestDefinition(), 1500));
    bar.RefreshProgress(1500, -1.f, true);
    const auto ticked = [&] {
        std::vector<bool> ticks;
        for (const auto& info : bar.rewardInfos()) ticks.push_back(info->achieved());
        return ticks;
    };
    EXPECT_EQ(ticked(), (std::vector{true, false, false}));
    EXPECT_FLOAT_EQ(bar.progressBar()->value(), 1500.f);

    // A reward is reached at its very target, on the badges and on the bar.
    const int64_t second = quest().GetQuestDefinition().m_rewards.at(1).target;
    ASSERT_TRUE(bar.RefreshRewards(quest().GetQuestDefinition(), second));
    EXPECT_EQ(ticked(), (std::vector{true, true, false}));
    // One point less must take the second tick away again, so the badges follow the score both
    // ways.
    ASSERT_TRUE(bar.RefreshRewards(quest().GetQuestDefinition(), second - 1));
    EXPECT_EQ(ticked(), (std::vector{true, false, false}));
    bar.RefreshProgress(second, -1.f, true);
    EXPECT_EQ(ticked(), (std::vector{true, true, false}));

    // A little progress still shows on the bar.
    bar.RefreshProgress(0, -1.f, true);
    // A score of 0 is drawn as 150, a twentieth of the goal of 3,000, whereas 1,500 above was
    // drawn as it is.
    EXPECT_FLOAT_EQ(bar.progressBar()->value(), 150.f);
}

TEST_F(QuestScreensTest, AQuestWithoutRewardsShowsItsBarAndNoBadgesAndThrowsNothing) {
    ScheduleQuest("[]");
    ASSERT_TRUE(quest().IsRunning());
    GlobalEventsProgressBar& bar = MakeBar();
    EXPECT_FALSE(bar.RefreshRewards(quest().GetQuestDefinition(), 10));
    // The empty list is refused: the call returns false, reports the error matched here and leaves
    // the badges hidden, while the quest itself counts as running.
    EXPECT_TRUE(TakeError("GVQuestDefinition name: feast has a null m_rewards array."));
    for (const auto& info : bar.rewardInfos()) EXPECT_FALSE(info->object().activeSelf());

    // A reward of a kind that the game does not know is as good as none.
    ScheduleQuest("[{'type': 'sc', 'amount': 1}, {'type': 'unheard_of', 'amount': 2}]");
    ASSERT_TRUE(quest().IsRunning());
    // One unknown kind spoils the whole list: the 'sc' reward at index 0 is a known one, yet its
    // badge is hidden as well. The index in the error counts from 0.
    EXPECT_FALSE(bar.RefreshRewards(quest().GetQuestDefinition(), 10));
    EXPECT_TRUE(TakeError("GVQuestDefinition name: feast has a null m_reward at index: 1"));
    for (const auto& info : bar.rewardInfos()) EXPECT_FALSE(info->object().activeSelf());
}

TEST_F(QuestScreensTest, TakingAQuestsRewardsMarksThemCollectedSoThatACrashPaysNothingTwice) {
    ScheduleQuest("[{'type': 'sc', 'amount': 1}, {'type': 'sc', 'amount': 2}, {'type': 'sc', 'amount': 3}]");
    ContributeAndTakeRewards();
    EXPECT_EQ(quest().GetMyRewards().size(), 3u);
    EXPECT_EQ(quest().data().m_state, State::REWARD_COLLECTED);

    // The finish is lost, as the game is cut off: what was saved says that the rewards were taken.
    backend().SetFault({.kind = Fault::Kind::Status, .only = "/api/levent/finish"});
    quest().FinishEvent();
    Settle();
    // Saving and loading again takes the place of a restart, so the state checked next is the one
    // read back from the cache.
    GVLiveDataManager::instance()->SaveEventsToCache();
    GVLiveDataManager::instance()->LoadEventsFromCache();
    EXPECT_FALSE(quest().IsRewardPending());
    backend().SetFault({});
    Refresh();
    Refresh();
    // With the fault lifted, the refreshes give the finish its chance to be sent again, so two
    // requests or more are expected, and the rewards must not come back as pending.
    EXPECT_GE(backend().CountRequests("/api/levent/finish"), 2);
    EXPECT_FALSE(quest().IsRewardPending());
}

TEST_F(QuestScreensTest, TheRewardScreenOpensWhatTheStackHoldsAndKeepsToTheQuestsLastReward) {
    ScheduleQuest("[{'type': 'sc', 'amount': 10, 'target': 1000}, {'type': 'sc', 'amount': 20, 'target': 2000}]");
    ContributeAndTakeRewards();
    ASSERT_EQ(quest().GetMyRewards().size(), 2u);
    // A reward of another screen, not yet opened, lies under the quest's.
    user().PushReward(Metagame::Reward::CreateTypeSoftCurrency(5, EEconomyGroup::UNKNOWN));

    MenuSceneController& menu = *InstanceManager::menuSceneController();
    NavigationScreen& ui = *menu.GetScreenData(MenuScreen::EVENT_REWARD)->ui;
    EventRewardScreen& screen = *ui.GetComponent<EventRewardScreen>();
    const Text& count = *ui.object().FindDescendant("count")->FindDescendant("label")->GetComponent<Text>();
    screen.StartFlow();
    menu.GoToScreen(MenuScreen::EVENT_REWARD, true);
    std::vector<int> shown;
    std::vector<std::string> counted;
    // Each round waits for the screen to come to rest, notes what it shows and taps on. The intro
    // is tapped through but not noted, being another step. The limit of 10 taps ends the loop if
    // the screen is not left.
    for (int taps = 0; taps < 10 && menu.currentScreen() == MenuScreen::EVENT_REWARD; ++taps) {
        ASSERT_TRUE(RunUntil([&] { return screen.state() == IRewardScreen::State::IDLE; }, 600));
        if (screen.step() == static_cast<int>(EventRewardScreen::Step::GLOBAL_REWARD)) {
            shown.push_back(screen.questRewardIdx());
            counted.push_back(count.text());
        }
        screen.OnContinueButton();
        RunFor(0.5);
    }
    // The quest's rewards 0 and 1 open first and then the other screen's, for which the index
    // stays at 1 instead of running on to 2, past the quest's two rewards.
    EXPECT_EQ(shown, (std::vector{0, 1, 1})) << "the third reward is none of the quest's";
    // Each says which of the quest's two it is; the other screen's reward counts as none of them.
    LocalizationManager& texts = *LocalizationManager::SharedInstance();
    const std::string first = texts.Localize("TID_QUEST_REWARD_COUNT", {"1", "2"});
    const std::string second = texts.Localize("TID_QUEST_REWARD_COUNT", {"2", "2"});
    EXPECT_EQ(counted, (std::vector{first, second, second}));
    EXPECT_TRUE(user().rewardStack().empty());
    EXPECT_EQ(menu.currentScreen(), MenuScreen::DRAGON_SELECTION);
}

TEST_F(QuestScreensTest, TheRewardIntroSaysTheGoalWasReachedWhenEveryRewardWasWon) {
    EXPECT_EQ(IntroOutcome(3000),
              LocalizationManager::SharedInstance()->Localize("TID_QUEST_REWARDS_REACHED", {"2", "2"}));
    EXPECT_FALSE(InstanceManager::menuSceneController()->hud()->animator()->visible())
        << "the menu's bar makes way for the rewards";
}

TEST_F(QuestScreensTest, TheRewardIntroCountsTheRewardsWonShortOfTheGoal) {
    EXPECT_EQ(IntroOutcome(1500),
              LocalizationManager::SharedInstance()->Localize("TID_QUEST_REWARDS_PARTLY", {"1", "2"}));
}

TEST_F(QuestScreensTest, TheRewardIntroSaysSoWhenNoRewardWasWon) {
    // 500 falls short of the first target of 1,000, yet the reward screen still comes to rest on
    // its intro.
    EXPECT_EQ(IntroOutcome(500), LocalizationManager::SharedInstance()->Localize("TID_QUEST_REWARDS_NONE"));
}

}  // namespace
}  // namespace game
