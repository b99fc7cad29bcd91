#include "engine/text/Text.h"
#include "engine/ui/controls/Slider.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/core/time/TimeUtils.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/LiveFixture.h"
#include "game/live/events/Quests.h"
#include "game/live/leagues/GVSeasonData.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/goals/GoalsScreenController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"

namespace game {
namespace {

/// The goals screen's two countdowns, of a quest of two hours and of a league season that closes in two, each begun a
/// minute ago.
class GoalsScreenTest : public LiveFixture {
protected:
    GoalsScreenTest() {
        // The missions' tabs show from the second run's lesson on.
        user().SetTutorialStepCompleted(TutorialStep::SECOND_RUN, false);
        user().SetTutorialStepCompleted(TutorialStep::SECOND_RUN, true);
        Schedule("quest", R"({'code': 3, 'name': 'feast', 'startTimestamp': $0, 'endTimestamp': $2,
            'goal': {'type': 'kill', 'amount': 3000}, 'rewards': [{'type': 'sc', 'amount': 1}]})");
        Schedule("season",
                 "{'startTimestamp': $0, 'closeTimestamp': $2, 'extraTimeTimestamp': $3, 'endTimestamp': $5, "
                 "'leagues': [{'sku': 'league_0'}, {'sku': 'league_1'}]}");
        Refresh();
        GVLiveDataManager::league().season().RequestData(true);
        Settle();
        GVLiveDataManager::league().season().UpdateState();
    }

    static MenuSceneController& menu() { return *InstanceManager::menuSceneController(); }
    static SceneObject& goals() { return *menu().GetScreenData(MenuScreen::MISSIONS)->ui->object().Find("Goals"); }
    static bool Shown(std::string_view panel) {
        return goals().Find(std::string("countdowns/") + std::string(panel))->activeSelf();
    }
    static std::string Timer(std::string_view panel) {
        return goals()
            .Find(std::string("countdowns/") + std::string(panel) + "/timer/label")
            ->GetComponent<Text>()
            ->text();
    }
    static float Bar(std::string_view panel) {
        return goals()
            .Find(std::string("countdowns/") + std::string(panel) + "/bar")
            ->GetComponent<Slider>()
            ->normalizedValue();
    }
    /// At most two units; refreshed once a second, the text may stand a second behind the clock.
    static bool Counts(const std::string& shown, TimeSpan left) {
        for (const double late : {0.0, 1.0})
            if (shown == TimeUtils::FormatTime(std::max(left.totalSeconds() + late, 0.0),
                                               TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES, 2))
                return true;
        return false;
    }
};

// Without a league to lead the row, the running quest's tab leads it, once the quests are open.
TEST_F(GoalsScreenTest, TheEventsTabLeadsTheRowFromTheQuestsRunOn) {
    ASSERT_TRUE(GVLiveDataManager::quest().IsRunning());
    const int quests = GameSettings::ENABLE_QUESTS_AT_RUN();
    ASSERT_FALSE(GoalsScreenController::isAllowShowLeaguesViaTier());
    for (const int played : {quests - 1, quests}) {
        SCOPED_TRACE(played);
        user().setGamesPlayed(played);
        menu().GoToScreen(MenuScreen::MISSIONS, true);
        RunFor(1.5);
        EXPECT_EQ(goals().Find("tabs/events")->siblingIndex() == 0, played >= quests);
        EXPECT_EQ(goals().Find("tabs/missions")->siblingIndex() == 0, played < quests);
        menu().GoToScreen(MenuScreen::PLAY, true);
        RunFor(1.5);
    }
}

TEST_F(GoalsScreenTest, EachCountdownShowsFromItsRunOnAndTheSeasonsOnlyForADragonOfItsTier) {
    BaseQuestManager& quest = GVLiveDataManager::quest();
    GVSeasonData& season = GVLiveDataManager::league().season();
    ASSERT_TRUE(quest.IsRunning());
    ASSERT_TRUE(season.IsRunning());
    ASSERT_EQ(GVLiveDataManager::league().GetMinimumTierToShowLeagues(), DragonTier::TIER_2);
    const int quests = GameSettings::ENABLE_QUESTS_AT_RUN();
    const int leagues = GameSettings::ENABLE_LEAGUES_AT_RUN();
    struct Case {
        const char* name;
        int played;
        bool tierTwo;  // a dragon of tier 2 owned, beside one of tier 1
        bool event, league;
    };
    // The leagues want tier 2; once owned, it stays owned for the rows below.
    const Case cases[] = {
        {"the leagues' run, a dragon a tier too small", leagues, false, quests <= leagues, false},
        {"a run short of the quests", quests - 1, true, false, leagues <= quests - 1},
        {"the quests' run", quests, true, true, leagues <= quests},
        {"a run short of the leagues", leagues - 1, true, quests <= leagues - 1, false},
        {"the leagues' run, a dragon of the leagues' tier", leagues, true, quests <= leagues, true},
        {"a run short of both", quests - 1, true, false, false},
        {"back at the leagues' run", leagues, true, quests <= leagues, true},
    };
    DragonManager::GetDragonData("dragon_crocodile")->Acquire(false);
    menu().GoToScreen(MenuScreen::MISSIONS, true);
    RunFor(1.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user().setGamesPlayed(c.played);
        if (c.tierTwo) DragonManager::GetDragonData("dragon_bug")->Acquire(false);
        RunFor(1.1);
        EXPECT_EQ(Shown("event"), c.event);
        EXPECT_EQ(Shown("league"), c.league);
        if (c.event) {
            EXPECT_TRUE(Counts(Timer("event"), quest.data().remainingTime())) << Timer("event");
            const double total =
                (quest.data().definition().m_endTimestamp - quest.data().definition().m_startTimestamp).totalSeconds();
            EXPECT_NEAR(Bar("event"), 1.0 - quest.data().remainingTime().totalSeconds() / total, 0.001);
        }
        if (c.league) {
            EXPECT_TRUE(Counts(Timer("league"), season.timeToClose())) << Timer("league");
            EXPECT_NEAR(Bar("league"), 1.0 - season.timeToClose().totalSeconds() / season.duration().totalSeconds(),
                        0.001);
        }
    }

    // Half an hour on, each counts down and its bar fills.
    const std::string event = Timer("event");
    const float bar = Bar("league");
    Pass(TimeSpan::FromMinutes(30));
    RunFor(1.1);
    EXPECT_NE(Timer("event"), event);
    EXPECT_TRUE(Counts(Timer("event"), quest.data().remainingTime())) << Timer("event");
    EXPECT_NEAR(Bar("league"), bar + 0.25f, 0.01f);

    // Once the quest is over its countdown stands at nothing with a full bar; a closed season's goes away.
    Pass(TimeSpan::FromHours(2));
    RunFor(1.1);
    EXPECT_FALSE(Shown("league"));
    ASSERT_TRUE(Shown("event"));
    EXPECT_EQ(Timer("event"), TimeUtils::FormatTime(0, TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES, 2));
    EXPECT_EQ(Bar("event"), 1.f);
    // and the quest, told to look at its clock, ends, and its countdown with it.
    EXPECT_FALSE(quest.IsRunning());
    RunFor(1.1);
    EXPECT_FALSE(Shown("event"));
    // Nor does a season that is over come back.
    Pass(TimeSpan::FromHours(4));
    season.UpdateState();
    RunFor(1.1);
    ASSERT_FALSE(season.IsRunning());
    EXPECT_FALSE(Shown("league"));
}

}  // namespace
}  // namespace game
