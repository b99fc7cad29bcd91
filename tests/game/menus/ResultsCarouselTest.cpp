/*
 * Runs the results screen's carousel through its chest and mission steps and checks the pills it
 * shows. The fixture builds a small carousel with just a chests pill, and sets the player's run
 * count to where chests become available. A test calls Init, then the step it wants, and lets game
 * time pass before reading the pill. The chest and mission test modes are shared settings, so they
 * are put in place before Init.
 */
#include <set>

#include "engine/ui/controls/Slider.h"
#include "game/StartedGameFixture.h"
#include "game/app/GameSettings.h"
#include "game/devtools/cheats/CPResultsScreenTest.h"
#include "game/meta/rewards/chests/Chest.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/missions/Mission.h"
#include "game/meta/rewards/trackers/TrackingObjectiveBase.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/results/ResultsCarousel.h"
#include "game/results/ResultsSteps.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

class ResultsCarouselTest : public StartedGameFixture {
protected:
    ResultsCarouselTest() {
        WaitForMenu();
        // Exactly the first run count with chests enabled. The test without chests goes one below
        // it, so the two sides of the limit are both covered.
        UsersManager::currentUser()->setGamesPlayed(GameSettings::ENABLE_CHESTS_AT_RUN());
        m_carousel = MakeTemplate(
                         "{'rect': {'size': 100}, 'components': {'ResultsScreenCarousel': {'chestsPill': 'pill'}},"
                         " 'children': {'pill': {'rect': {'size': 100}, 'components': {"
                         "'ShowHideAnimator': {'tweenType': 'FADE', 'tweenDuration': 0.25},"
                         "'ResultsScreenChestsPill': {'timerBar': 'bar'}},"
                         " 'children': {'bar': {'rect': {'size': 100}, 'components': {'Slider': {}}}}}}}")
                         .Instantiate()
                         ->GetComponent<ResultsScreenCarousel>()
                         .get();
    }

    // A plain pointer to the component on the instantiated object. The constructor fills it, so it
    // is set before any test body runs.
    ResultsScreenCarousel* m_carousel = nullptr;
};

TEST_F(ResultsCarouselTest, TheChestsPillCountsUpToTheRunsChestsAndNoFurther) {
    m_carousel->Init();
    m_carousel->DoChests();
    RunFor(1);
    const Ptr<ResultsScreenChestsPill> pill = m_carousel->chestsPill();
    EXPECT_EQ(m_carousel->step(), ResultsScreenCarousel::Step::CHESTS);
    EXPECT_TRUE(pill->object().activeInHierarchy());
    EXPECT_EQ(pill->processedChests(), ChestManager::collectedChests());
    // More calls than there are chests left to count, so the count must stop at the final number
    // by itself.
    for (int i = 0; i < 8; ++i) pill->IncreaseChestCount();
    EXPECT_EQ(pill->processedChests(), pill->finalChests());
    EXPECT_LE(pill->finalChests(), ChestManager::NUM_DAILY_CHESTS);
    // The bar fills as the day goes by.
    const float bar = pill->object().Find("bar")->GetComponent<Slider>()->value();
    const double hoursLeft = ChestManager::timeToReset().totalHours();
    // The share of the day gone by: with 18 hours left, (24 - 18) / 24 = 0.25. The tolerance of
    // 0.01 is about 14 minutes of the day, which covers the time between filling the bar and
    // reading the clock.
    EXPECT_NEAR(bar, (24.0 - hoursLeft) / 24.0, 0.01);
}

// The control panel's chest mode counts FIXED_n chests on from those found earlier today, which give way where the day
// has no room for them all.
TEST_F(ResultsCarouselTest, TheChestsTestModeCountsAsManyChestsAsItAsksForUpToTheDaysLast) {
    launcher::StandIns::SelectEnvironment("dev");
    CPResultsScreenTest::testEnabled.Set(true);
    const std::span<const Shared<Chest>> day = ChestManager::dailyChests();
    // Two chests found earlier today are the base from which the cases below count.
    day[0]->ChangeState(ChestState::COLLECTED);
    day[1]->ChangeState(ChestState::COLLECTED);
    ASSERT_EQ(ChestManager::collectedChests(), 2);
    const Ptr<ResultsScreenChestsPill> pill = m_carousel->chestsPill();
    using Mode = CPResultsScreenTest::ChestTestMode;
    struct Case {
        Mode mode;
        int initial, final;
    };
    // Where the day has room, the count starts at the 2 found and adds n: FIXED_3 goes from 2 to
    // 5. Since 2 + 4 would be 6, FIXED_4 starts from 1 instead, and FIXED_5 from 0, both ending at
    // 5.
    for (const Case test : {Case{Mode::FIXED_0, 2, 2}, Case{Mode::FIXED_1, 2, 3}, Case{Mode::FIXED_3, 2, 5},
                            Case{Mode::FIXED_4, 1, 5}, Case{Mode::FIXED_5, 0, 5}}) {
        SCOPED_TRACE(static_cast<int>(test.mode));
        CPResultsScreenTest::chestsMode.Set(test.mode);
        // One carousel serves all the cases, so Init has to take up the new mode and drop the
        // counts of the case before.
        m_carousel->Init();
        m_carousel->DoChests();
        RunFor(0.5);
        EXPECT_EQ(pill->processedChests(), test.initial);
        EXPECT_EQ(pill->finalChests(), test.final);
        for (int i = 0; i < 8; ++i) pill->IncreaseChestCount();
        EXPECT_EQ(pill->processedChests(), test.final);
    }
    // From a day with none found yet, a random mode's count is the chests that it draws.
    for (int i : {0, 1}) day[i]->ChangeState(ChestState::NOT_COLLECTED);
    CPResultsScreenTest::chestsMode.Set(Mode::RANDOM);
    std::set<int> drawn;
    // Sixty draws make a missed value very unlikely: if the five are equally likely, a given one
    // stays out with a chance of 0.8 to the power 60, under two in a million. Only the data is set
    // up again, with no step played.
    for (int draw = 0; draw < 60; ++draw) {
        pill->InitData();
        drawn.insert(pill->finalChests());
    }
    EXPECT_EQ(drawn, (std::set{0, 1, 2, 3, 4})) << "a random mode draws from none to four";
}

TEST_F(ResultsCarouselTest, ACountedChestPunchesItsNumberOutOnceAndBackToItsSize) {
    const Ptr<SceneObject> pill =
        MakeTemplate(
            "{'rect': {'size': 100}, 'components': {'ResultsScreenChestsPill': {'collectedText': 'count'}},"
            " 'children': {'count': {'rect': {}, 'components': {'Text': {}, 'Localizer': {}}}}}")
            .Instantiate();
    Transform& count = pill->Find("count")->transform();
    // Called directly on a pill without a carousel, so nothing else moves the number while its
    // scale is measured.
    pill->GetComponent<ResultsScreenChestsPill>()->RefreshTexts(true);
    RunFor(0.15);
    // Read 0.15 seconds in, near the peak. By 0.65 seconds the punch must be over, and a scale
    // that was left enlarged would show there.
    EXPECT_GT(count.localScale().x, 2.5f) << "at its widest";
    RunFor(0.5);
    EXPECT_NEAR(count.localScale().x, 1.f, 1e-3f) << "the number ends at its own size";
}

TEST_F(ResultsCarouselTest, WithoutChestsEnabledNeitherTheChestsStepNorFinishingShowsThePill) {
    UsersManager::currentUser()->setGamesPlayed(GameSettings::ENABLE_CHESTS_AT_RUN() - 1);
    m_carousel->Init();
    m_carousel->DoChests();
    RunFor(1);
    // The step is skipped and not left hanging, so the carousel is free to go on.
    EXPECT_EQ(m_carousel->step(), ResultsScreenCarousel::Step::IDLE) << "the chests' turn passes";
    EXPECT_FALSE(m_carousel->chestsPill()->object().activeInHierarchy());
    // Finishing is tried as well, as it is a second way in which the pill could be brought up.
    m_carousel->Finish();
    RunFor(1);
    EXPECT_TRUE(m_carousel->isFinished());
    EXPECT_FALSE(m_carousel->chestsPill()->object().activeInHierarchy());
}

TEST_F(ResultsCarouselTest, TheMissionsTestModeBringsOnADoneMissionForEachDifficultyItAsksFor) {
    // The test figures apply only outside production.
    launcher::StandIns::SelectEnvironment("dev");
    CPResultsScreenTest::testEnabled.Set(true);
    CPResultsScreenTest::missionsMode.Set(CPResultsScreenTest::MissionsTestMode::FIXED_1);
    // Builds its own carousel, because the fixture's has a chests pill but no mission pill.
    ResultsScreenCarousel& carousel =
        *MakeTemplate(
             "{'rect': {'size': 100}, 'components': {'ResultsScreenCarousel': {'missionPill': 'mission'}},"
             " 'children': {'mission': {'rect': {'size': 100}, 'components': {"
             "'ShowHideAnimator': {'tweenType': 'FADE', 'tweenDuration': 0.25},"
             " 'ResultsScreenMissionPill': {'animator': '.'}}}}}")
             .Instantiate()
             ->GetComponent<ResultsScreenCarousel>();
    carousel.Init();
    carousel.DoMissions();
    RunFor(0.5);
    // FIXED_1 asks for a single mission, which goes to the first difficulty's step.
    EXPECT_EQ(carousel.step(), ResultsScreenCarousel::Step::MISSION_0);
    ASSERT_TRUE(carousel.missionPill()->mission());
    EXPECT_TRUE(carousel.missionPill()->mission()->objective()->isCompleted());
    EXPECT_TRUE(carousel.missionPill()->object().activeInHierarchy());
    // The other difficulties have none, and the carousel rests.
    RunFor(2);
    EXPECT_TRUE(carousel.isIdle());
    EXPECT_FALSE(carousel.missionPill()->mission());
}

}  // namespace
}  // namespace game
