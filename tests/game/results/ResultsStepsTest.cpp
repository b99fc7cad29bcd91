/*
 * Plays the steps of the results screen in small scenes built from inline templates, and checks
 * what they show, pay out and report. A test puts its figures in place first, in shared state such
 * as CPResultsScreenTest, the settings definitions, the daily chests or the current user. It then
 * makes a step, in many cases hands it a controller through Init, and drives it with Launch,
 * button handlers and timeline callbacks, while RunFor and RunFrames let time pass. The controller
 * carries the run's totals, which the steps add to, so tests note a total beforehand and compare
 * the difference.
 */
#include <set>

#include "engine/device/Device.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/StartedGameFixture.h"
#include "game/analytics/TrackingEnums.h"
#include "game/app/GameSettings.h"
#include "game/china/features/videochests/CNResultsStepRerwardAdsDouble.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/devtools/cheats/CPResultsScreenTest.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/meta/rewards/chests/Chest.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/net/GameServerManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/results/ResultsQuestSteps.h"
#include "game/results/ResultsSceneController.h"
#include "game/results/ResultsScreenController.h"
#include "game/results/ResultsSteps.h"
#include "game/results/ResultsTournamentSteps.h"
#include "game/ui/fx/ParticlesTrailFX.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/text/NumberTextAnimator.h"
#include "launcher/StandIns.h"
#include "standin/backend/Backend.h"

namespace game {
namespace {

// The constructor waits for the menu, so a test body, or the constructor of a derived fixture,
// starts with the game already there.
class ResultsStepsTest : public StartedGameFixture {
protected:
    ResultsStepsTest() { WaitForMenu(); }

    /// A results stage with a row of chest slots, its controller, and the collectibles step that it drives.
    struct ChestStage {
        // Builds the three objects in the order in which they need each other: the stage, the
        // controller whose flow starts on that stage, then the step, whose Init is given the
        // controller. The day's chests and the test mode must be set before this, because the step
        // has counted its chests by the time the constructor returns.
        ChestStage(ResultsStepsTest& test, int slots) {
            std::string names;
            std::string children;
            // Two slots give the names 's0', 's1' and two children at x = 0 and x = 1. The names
            // need a comma only from the second on, while each child starts with one because it
            // follows the Camera entry. Doubled braces are fmt's escape for a literal brace.
            for (int i = 0; i < slots; ++i) {
                names += fmt::format("{}'s{}'", i ? ", " : "", i);
                children += fmt::format(
                    ", 's{}': {{'position': [{}, 0, 0], 'components': {{'ResultsSceneChestSlot': {{}}}}}}", i, i);
            }
            stage =
                test.MakeTemplate(fmt::format("{{'components': {{'ResultsSceneSetup': {{'camera': 'Camera', "
                                              "'chestSlots': [{}]}}}}, 'children': {{'Camera': {{'position': [0, 3, "
                                              "-12], 'components': {{'Camera': {{}}}}}}{}}}}}",
                                              names, children))
                    .Instantiate();
            controller = test.MakeTemplate("{'components': {'ResultsScreenController': {}}}")
                             .Instantiate()
                             ->GetComponent<ResultsScreenController>();
            // The flow starts before the step exists, so that Init below receives a controller
            // that already has its stage.
            controller->StartFlow(stage->GetComponent<ResultsSceneSetup>().get());
            step =
                test.MakeTemplate(
                        "{'components': {'ResultsScreenStepCollectibles': {'sequence': '.', 'coinsCounter': 'coins', "
                        "'pcCounter': 'pc'}, 'TweenSequence': {}}, 'children': {'coins': {'components': "
                        "{'NumberTextAnimator': {}}}, 'pc': {'components': {'NumberTextAnimator': {}}}}}")
                    .Instantiate()
                    ->GetComponent<ResultsScreenStepCollectibles>();
            step->Init(controller.get(), ResultsStep::COLLECTIBLES);
        }
        // Tests make these stages in loops, up to sixty in one test, so each takes its objects out
        // of the scene before the next is built. They go in the reverse of the order in which they
        // were made.
        ~ChestStage() {
            step->object().Destroy();
            controller->object().Destroy();
            stage->Destroy();
        }
        // The name must be one of the step's two children, 'coins' or 'pc', since the result of
        // Find is dereferenced directly.
        const NumberTextAnimator& counter(std::string_view name) const {
            return *step->object().Find(name)->GetComponent<NumberTextAnimator>();
        }
        // Takes an index from 0 to one less than the number of slots that the stage was built
        // with.
        const ResultsSceneChestSlot& slot(int i) const {
            return *stage->Find(fmt::format("s{}", i))->GetComponent<ResultsSceneChestSlot>();
        }

        Ptr<SceneObject> stage;
        Ptr<ResultsScreenController> controller;
        Ptr<ResultsScreenStepCollectibles> step;
    };
};

/// The rewards step of a run that earned 100 coins, with the offer to multiply them switched on.
class ResultsRewardsTest : public ResultsStepsTest {
protected:
    // The settings and test figures go in before the controller and the step are made, so Init in
    // Stage already meets them. The tests can then start straight from Launch.
    ResultsRewardsTest() {
        settings = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS,
                                                                       "rewardAdModifierSettings");
        settings->SetValue("enabled", "true");
        settings->SetValue("minRuns", "0");
        // The test figures apply only outside production.
        launcher::StandIns::SelectEnvironment("dev");
        CPResultsScreenTest::testEnabled.Set(true);
        // These 100 coins are the base of the sums below: the reward shown is 100 plus any
        // survival bonus, and the tournament step adds exactly 100 to the total.
        CPResultsScreenTest::coinsValue.Set(100);
        controller = MakeTemplate("{'components': {'ResultsScreenController': {}}}")
                         .Instantiate()
                         ->GetComponent<ResultsScreenController>();
        // A one-second timeline serves the tests that do not need the step to be still playing
        // later on.
        Stage(1.0);
    }

    /// The rewards step, its timeline that long, as `root` and `step`.
    void Stage(double seconds) {
        // The 'ad' branch holds both an advert button, inside 'row', and a separate 'continue', so
        // that a test can tell the hiding of one from the hiding of the whole branch. A second
        // call points `root` and `step` at a new scene and keeps the same controller.
        root = MakeTemplate(
                   fmt::format("{{'components': {{'ResultsScreenStepRewards': {{'sequence': '.', 'adButtonsRoot': "
                               "'ad', 'coinsText': 'coins'}}, 'TweenSequence': {{'totalDuration': {}, "
                               "'ignoreTimescale': true}}}}, 'children': {{'coins': {{'components': "
                               "{{'NumberTextAnimator': {{}}}}}}, 'ad': {{'children': {{'row': {{'children': "
                               "{{'ButtonDoubleAd': {{}}}}}}, 'continue': {{}}}}}}}}}}",
                               seconds))
                   .Instantiate();
        step = root->GetComponent<ResultsScreenStepRewards>();
        step->Init(controller.get(), ResultsStep::REWARDS);
    }
    // The definition comes from a shared manager, so the offer is switched off again instead of
    // staying on for whatever reads the definition next.
    ~ResultsRewardsTest() override { settings->SetValue("enabled", "false"); }

    Definition settings;
    Ptr<ResultsScreenController> controller;
    Ptr<SceneObject> root;
    Ptr<ResultsScreenStepRewards> step;
};

TEST_F(ResultsRewardsTest, TheCoinsOfferKeepsItsContinueButtonButNeverTheMultipliersButton) {
    // Asserted first, so that the hidden button below cannot be put down to the offer simply being
    // off.
    ASSERT_TRUE(step->adModifierEnabled());
    step->Launch();
    EXPECT_TRUE(root->Find("ad")->activeSelf());
    EXPECT_TRUE(root->Find("ad/continue")->activeSelf());
    EXPECT_FALSE(root->Find("ad/row/ButtonDoubleAd")->activeSelf());
}

// With no survival bonus the numbers run: 100 shown, 100 extra for the advert, then 200 shown and
// the controller's total up by 100. The second callback must leave that total where it is.
TEST_F(ResultsRewardsTest, AWatchedAdvertsCoinsAreAddedToTheRewardShownAndToTheTotal) {
    step->Launch();
    const NumberTextAnimator& coins = *root->Find("coins")->GetComponent<NumberTextAnimator>();
    // The figure is a lower bound because the reward shown includes the survival bonus as well as
    // the 100 coins.
    const int64_t reward = coins.finalValue();
    EXPECT_GE(reward, 100);
    const int64_t total = controller->totalCoins();
    ASSERT_EQ(step->adExtraCoins(), reward) << "the advert doubles them";
    step->OnAdRewardCallback(true);
    EXPECT_EQ(coins.finalValue(), 2 * reward);
    EXPECT_EQ(controller->totalCoins(), total + reward);
    step->OnAdRewardCallback(true);
    EXPECT_EQ(controller->totalCoins(), total + reward) << "once only";
}

// Either button holds the other off: continued at the offer, the step takes no advert's multiplier after all, and a
// second press of continue does not play on past the pause that the double-reward panel makes.
TEST_F(ResultsRewardsTest, OnceContinuedTheRewardsStepTakesNoOfferAndNoSecondPress) {
    // This test needs a timeline with a pause event, which the fixture's template lacks, so it
    // makes its own step and shares only the controller. The event at 0.3 seconds calls
    // OnCheckPause, the point where the double-reward panel can hold the sequence.
    SceneObject& made = *MakeTemplate(
                             "{'components': {'ResultsScreenStepRewards': {'sequence': '.', 'coinsText': 'coins'}, "
                             "'TweenSequence': {'totalDuration': 2.0, 'ignoreTimescale': true, 'elements': "
                             "[{'startTime': 0.3, 'endTime': 0.3, 'OnStart': 'OnCheckPause'}]}}, "
                             "'children': {'coins': {'components': {'NumberTextAnimator': {}}}}}")
                             .Instantiate();
    ResultsScreenStepRewards& rewards = *made.GetComponent<ResultsScreenStepRewards>();
    int finished = 0;
    // The handler writes to a local by reference. The listener it is registered with is declared
    // after that counter, so it is destroyed before it.
    const Trackable listener;
    rewards.OnFinished.Add({&listener, [&finished] { ++finished; }});
    rewards.Init(controller.get(), ResultsStep::REWARDS);
    ASSERT_TRUE(rewards.adModifierEnabled());
    rewards.Launch();
    // Carries the timeline past its event at 0.3 seconds, so that both buttons are pressed with
    // the pause already reached.
    RunFor(0.6);
    // Noted before the presses, so that a multiplier wrongly accepted after continue would show up
    // as a difference.
    const int64_t total = controller->totalCoins();
    rewards.OnContinueButton();
    rewards.OnAdRewardMultiplyButton();
    RunFor(2);
    EXPECT_EQ(controller->totalCoins(), total);
    EXPECT_EQ(controller->multipliedCoinsExtra(), 0);
    // The template has no child called 'ad', so finding one here means that it was added while the
    // step ran.
    ASSERT_TRUE(made.Find("ad")) << "the double-reward panel holds the step";
    EXPECT_EQ(finished, 0);
    // Two more seconds are longer than what is left of the two-second timeline after 0.3. Had this
    // press resumed the sequence, it would have reached its end and raised the count.
    rewards.OnContinueButton();
    RunFor(2);
    EXPECT_EQ(finished, 0);
}

TEST_F(ResultsRewardsTest, TheDoubleRewardPanelGivesWayOnceTheResultsPlayOnUnlessItWaitsForItsAdvert) {
    // The waits below add up to about 6.5 seconds. A ten-second timeline is therefore still
    // running at the last check, where the fixture's one-second one would be over and
    // sequencePlaying() could not be true.
    Stage(10.0);
    step->Launch();
    RunFor(1.5);
    const Ptr<CNResultsStepRerwardAdsDouble> panel = root->GetComponentInChildren<CNResultsStepRerwardAdsDouble>();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(step->sequencePlaying()) << "it holds the step";
    RunFor(1);
    EXPECT_TRUE(panel->object().activeSelf()) << "it waits for the player";
    panel->OnAdsClick();
    // Resuming the sequence is what makes the panel give way, but the click just before has left
    // an advert pending. The two frames give the panel the chance to close, and it must not take
    // it.
    step->ContinueSequence();
    ASSERT_TRUE(step->sequencePlaying());
    RunFrames(2);
    EXPECT_TRUE(panel->object().activeSelf()) << "its advert is showing";
    // Code 10002 reports that the advert failed. With nothing left to wait for and the sequence
    // playing, the panel now closes by itself.
    PlatformChannelSDKManager::ShareInstance()->PlatformChannelCallBack("10002;{}");
    RunFor(4);  // the failed advert is told after the blocker closes
    ASSERT_TRUE(step->sequencePlaying());
    EXPECT_FALSE(panel->object().activeSelf()) << "the results went on without it";
}

TEST_F(ResultsRewardsTest, TheDoubleRewardPanelPaysTheRunsCoinsAgainForAWatchedAdvertOnlyAndOnce) {
    step->Launch();
    RunFor(1.5);
    const Ptr<CNResultsStepRerwardAdsDouble> panel = root->GetComponentInChildren<CNResultsStepRerwardAdsDouble>();
    ASSERT_TRUE(panel) << "the panel comes a little after the step";
    // The panel pays the run's own earnings, coins plus survival bonus, and not the whole total.
    // Were that 0, the comparisons below would hold whether or not anything was paid, hence the
    // assertion.
    const int64_t reward = controller->coins() + controller->survivalBonus();
    ASSERT_GT(reward, 0);
    // Two balances are followed: the controller's total, which the results show, and the coins
    // that the user actually owns. A payment has to reach both, and by the same amount.
    const int64_t total = controller->totalCoins();
    const int64_t coins = UsersManager::currentUser()->coins();
    // The message is a code, a semicolon and a JSON body. The doubled braces come out as an empty
    // object, so code 10002 is sent as "10002;{}".
    const auto says = [](int code) {
        PlatformChannelSDKManager::ShareInstance()->PlatformChannelCallBack(fmt::format("{};{{}}", code));
    };
    // A failed advert, then one cancelled: nothing is paid, and the offer stays.
    for (const int code : {10002, 10004}) {
        SCOPED_TRACE(code);
        // Each round clicks anew on the same panel, so the second round also shows that a failed
        // advert does not use up the offer.
        panel->OnAdsClick();
        says(code);
        RunFor(5);
        EXPECT_TRUE(panel->object().activeSelf());
        EXPECT_EQ(controller->totalCoins(), total);
        EXPECT_EQ(UsersManager::currentUser()->coins(), coins);
    }
    // Code 10001 reports an advert watched to its end. The same click and code follow once more
    // below, and must pay nothing further even though the platform reports success again.
    panel->OnAdsClick();
    says(10001);
    RunFor(2);
    EXPECT_FALSE(panel->object().activeSelf());
    EXPECT_EQ(controller->totalCoins(), total + reward);
    EXPECT_EQ(UsersManager::currentUser()->coins(), coins + reward);
    panel->OnAdsClick();
    says(10001);
    RunFor(2);
    EXPECT_EQ(controller->totalCoins(), total + reward) << "once only";
    EXPECT_EQ(UsersManager::currentUser()->coins(), coins + reward);
}

TEST_F(ResultsRewardsTest, TheTestFiguresTimeEarnsTheSurvivalBonusThatTheRewardShows) {
    // Ten minutes earn a bonus; the menu has no run whose time could stand in for them.
    CPResultsScreenTest::timeValue.Set(600);
    EXPECT_FLOAT_EQ(controller->time(), 600.f);
    // The 100 passed here has to match the test coins set in the fixture. The expected bonus comes
    // from the same calculation that the game uses, so the test does not depend on how it is
    // tuned.
    const int bonus = RewardManager::instance()->CalculateSurvivalBonus(600.f, 100);
    ASSERT_GT(bonus, 0);
    EXPECT_EQ(controller->survivalBonus(), bonus);
    step->Launch();
    EXPECT_EQ(root->Find("coins")->GetComponent<NumberTextAnimator>()->finalValue(), 100 + bonus);
}

// A tournament's coins step adds the run's coins to the total and counts them up on its own text; at the transfer the
// counter climbs to the total while a trail flies from the run's coins to the counter, both ends half a unit nearer
// the camera, for half the counter's climb; a skip puts the counter at the total at once and takes the trail away.
TEST_F(ResultsRewardsTest, ATournamentsCoinsFlyFromTheRunsCoinsToTheCounterAndASkipLandsThem) {
    // The step's timeline has no events, so the test calls the transfer and the skip by hand at
    // moments of its own choosing. The run's text and the counter are anchored in opposite corners
    // to give the trail a distance to cover.
    SceneObject& stage = *MakeTemplate(R"({'rect': {}, 'components': {'Canvas': {},
        'ResultsScreenStepTournamentCoins': {'sequence': '.', 'coinsText': 'coins', 'coinsSpawnPoint': 'coins',
                                             'coinsCounter': 'counter', 'pcCounter': 'gems'},
        'TweenSequence': {'totalDuration': 1.0, 'ignoreTimescale': true}},
        'children': {'coins': {'rect': {'anchor': 'bottom-left', 'size': [10, 10], 'margin': [40, 60]},
                               'components': {'Text': {}, 'NumberTextAnimator': {}}},
                     'counter': {'rect': {'anchor': 'top-right', 'size': [10, 10], 'margin': [80, 20]},
                                 'components': {'Text': {}, 'NumberTextAnimator': {'duration': 0.8}}},
                     'gems': {'rect': {}, 'components': {'Text': {}, 'NumberTextAnimator': {}}}}})")
                              .Instantiate();
    ResultsScreenStepTournamentCoins& coins = *stage.GetComponent<ResultsScreenStepTournamentCoins>();
    const NumberTextAnimator& counter = *stage.Find("counter")->GetComponent<NumberTextAnimator>();
    const NumberTextAnimator& run = *stage.Find("coins")->GetComponent<NumberTextAnimator>();
    coins.Init(controller.get(), ResultsStep::TOURNAMENT_COINS);
    const int64_t before = controller->totalCoins();
    coins.Launch();
    // The total is credited in full at launch, before anything moves on screen. The transfer and
    // the skip only bring the counter level with it, so neither can change what the player is
    // paid.
    EXPECT_EQ(controller->totalCoins(), before + 100);
    EXPECT_EQ(counter.currentValue(), before) << "the counter waits for the transfer";
    EXPECT_EQ(stage.Find("gems")->GetComponent<NumberTextAnimator>()->finalValue(), controller->totalPc());
    EXPECT_EQ(run.finalValue(), 100);

    coins.OnCoinsTransfer();
    EXPECT_EQ(counter.finalValue(), before + 100);
    // Held as a Ref so that it can be tested after the skip: it reads false once the trail is
    // gone.
    const Ref trail = stage.GetComponentInChildren<ParticlesTrailFX>().get();
    ASSERT_TRUE(trail);
    const Vec3 lift{0.f, 0.f, -0.5f};
    const Vec3 from = stage.Find("coins")->transform().position();
    const Vec3 to = stage.Find("counter")->transform().position();
    // Keeps the end checks meaningful: with the two ends more than one unit apart, a trail that
    // started or ended at the wrong one could not come within 0.001 of the right one.
    ASSERT_GT(Vec3::Distance(from, to), 1.f);
    EXPECT_LT(Vec3::Distance(trail->fromPos(), from + lift), 1e-3f);
    EXPECT_LT(Vec3::Distance(trail->toPos(), to + lift), 1e-3f);
    // Half of the counter's 'duration' of 0.8 in the template, so changing one number means
    // changing the other.
    EXPECT_FLOAT_EQ(trail->totalDuration(), 0.4f);
    // Only a quarter of the 0.8-second climb, so the skip that follows really has something left
    // to cut short.
    RunFor(0.2);
    EXPECT_LT(counter.currentValue(), before + 100) << "climbing";

    coins.OnSkip();
    RunFrames();
    EXPECT_FALSE(trail);
    EXPECT_EQ(counter.currentValue(), before + 100);
}

TEST_F(ResultsStepsTest, ANewHighScoreHidesTheOldOneAndWaitsForATapWhereAnyOtherScoreCanBeSkipped) {
    launcher::StandIns::SelectEnvironment("dev");
    CPResultsScreenTest::testEnabled.Set(true);
    CPResultsScreenTest::highScoreValue.Set(12345);
    for (const bool record : {false, true}) {
        SCOPED_TRACE(record ? "a new high score" : "short of the high score");
        // Set before the controller and the step are made, and both are made afresh for each case,
        // so nothing carries over from the run without a record.
        CPResultsScreenTest::newHighScore.Set(record);
        const Ptr<ResultsScreenController> controller = MakeTemplate("{'components': {'ResultsScreenController': {}}}")
                                                            .Instantiate()
                                                            ->GetComponent<ResultsScreenController>();
        const Ptr<SceneObject> root =
            MakeTemplate(
                "{'components': {'ResultsScreenStepScore': {'sequence': '.', 'tapToContinue': 'tap', 'highScoreText': "
                "'high', 'newHighScoreAnim': 'party', 'scoreText': 'score'}, 'TweenSequence': {'totalDuration': 1.0, "
                "'ignoreTimescale': true}}, 'children': {'score': {'components': {'NumberTextAnimator': {}}}, "
                "'high': {'rect': {}, 'components': {'Text': {}, 'Localizer': {'tid': 'TID_GEN_BACK'}}}, 'party': "
                "{'components': "
                "{'TweenSequence': {'totalDuration': 0.5}}}, 'tap': {'components': {'ShowHideAnimator': {}}}}}")
                .Instantiate();
        ResultsScreenStepScore& step = *root->GetComponent<ResultsScreenStepScore>();
        bool finished = false;
        step.OnFinished.Add({controller.get(), [&finished] { finished = true; }});
        step.Init(controller.get(), ResultsStep::SCORE);
        step.Launch();
        RunFrames();
        // Without a record the old high score and the tap prompt are both visible from the start.
        // With one, the old score is hidden and the prompt stays away until the pause.
        EXPECT_EQ(root->Find("high")->activeSelf(), !record) << "the old high score, only when it stands";
        EXPECT_EQ(root->Find("tap")->GetComponent<ShowHideAnimator>()->visible(), !record);
        // The template's timeline has no events, so the pause is called by hand. With a record
        // this brings up the tap prompt; without one the prompt was visible already and stays so.
        step.OnPauseIfHighScore();
        RunFor(0.2);
        EXPECT_TRUE(root->Find("tap")->GetComponent<ShowHideAnimator>()->visible());
        step.OnTapToContinue();
        RunFrames();
        // Another score is skipped by the tap; a new high score, held at its pause, only plays on.
        EXPECT_EQ(finished, !record);
        // Longer than the whole one-second timeline, so a record's step that plays on from its
        // pause reaches its end however much was left.
        RunFor(1.2);
        EXPECT_TRUE(finished);
    }
}

TEST_F(ResultsStepsTest, TheKeysThatARunCollectedAreSpentAsTheQuestStepCloses) {
    UserProfile& user = *UsersManager::currentUser();
    const int64_t gems = user.pc();
    user.EarnCurrency(Currency::KEYS, 3, false, EEconomyGroup::CHEAT);
    // An exact 3 also proves that the user had no keys before, so the 0 expected later is the
    // result of spending these.
    ASSERT_EQ(user.GetCurrency(Currency::KEYS), 3);
    ResultsScreenStepQuest& step = *MakeTemplate("{'components': {'ResultsScreenStepQuest': {}}}")
                                        .Instantiate()
                                        ->GetComponent<ResultsScreenStepQuest>();
    // Called directly, without Init or a controller, because spending the keys needs neither.
    step.OnHidePreAnimation();
    RunFrames(5);
    EXPECT_EQ(user.GetCurrency(Currency::KEYS), 0) << "the keys are good for their run only";
    EXPECT_EQ(user.pc(), gems) << "and nothing else is taken";
    // With the balance already at 0, a second closing must neither go below it nor fail.
    step.OnHidePreAnimation();
    RunFrames(5);
    EXPECT_EQ(user.GetCurrency(Currency::KEYS), 0) << "none left, none to take";
}

TEST_F(ResultsStepsTest, AQuestStepThatLostItsConnectionSaysSoAndItsRetryShowsTheScoreOnceBack) {
    // The connection state belongs to the device and outlives this test's objects, so it is noted
    // here and put back on the last line.
    const Reachability before = Device::reachability();
    const Ptr<ResultsScreenController> controller = MakeTemplate("{'components': {'ResultsScreenController': {}}}")
                                                        .Instantiate()
                                                        ->GetComponent<ResultsScreenController>();
    SceneObject& root =
        *MakeTemplate(
             "{'rect': {}, 'components': {'Canvas': {}, 'ResultsScreenStepQuest': {'offlineGroupAnim': 'offline', "
             "'activeGroupAnim': 'active'}}, 'children': {'offline': {'rect': {}, 'components': "
             "{'ShowHideAnimator': {}}}, 'active': {'rect': {}, 'components': {'ShowHideAnimator': "
             "{}}}}}")
             .Instantiate();
    ResultsScreenStepQuest& step = *root.GetComponent<ResultsScreenStepQuest>();
    step.Init(controller.get(), ResultsStep::GLOBAL_EVENT_CONTRIBUTION);
    const auto shown = [&](std::string_view panel) {
        return root.Find(panel)->GetComponent<ShowHideAnimator>()->visible();
    };

    // Must come before Launch, which chooses between the offline and the active panel.
    Device::SetReachability(Reachability::None);
    step.Launch();
    RunFor(0.5);
    EXPECT_TRUE(shown("offline"));
    EXPECT_FALSE(shown("active"));
    // A retry while offline keeps the same panel and adds a feedback message below the root. Only
    // the later retry, with the connection restored, swaps the panels.
    step.OnRetryConnectionButton();
    RunFor(1.5);
    EXPECT_TRUE(shown("offline")) << "still no connection";
    EXPECT_TRUE(root.FindDescendant("UIFeedbackText")) << "and it says so";

    Device::SetReachability(Reachability::LocalArea);
    step.OnRetryConnectionButton();
    RunFor(0.5);
    EXPECT_TRUE(shown("active")) << "back online, the run's score flies into the quest";
    EXPECT_FALSE(shown("offline"));
    Device::SetReachability(before);
}

TEST_F(ResultsStepsTest, OnANotchedScreenTheSummaryStartsClearOfTheNotchOnce) {
    OnPlainAndNotchedScreens([&](bool notch) {
        SceneObject& root = *MakeTemplate(
                                 "{'rect': {'anchor': 'top-left', 'size': [1500, 150], 'margin': [50, 160]},"
                                 " 'components': {'ResultsScreenSummary': {}}}")
                                 .Instantiate();
        const Ptr<RectTransform> rect = RectTransform::Of(root);
        const float left = rect->offsetMin().x;
        const float right = rect->offsetMax().x;
        ResultsScreenSummary& summary = *root.GetComponent<ResultsScreenSummary>();
        summary.InitSummary();
        // The second call is deliberate: the 120 units may be added only once. A left edge at 50
        // has to end at 170 and not at 290.
        summary.InitSummary();
        EXPECT_FLOAT_EQ(rect->offsetMin().x, left + (notch ? 120.f : 0.f));
        // The right edge stays put, so the summary becomes narrower by 120 on a notched screen and
        // does not slide sideways.
        EXPECT_FLOAT_EQ(rect->offsetMax().x, right);
    });
}

TEST_F(ResultsStepsTest, AResolutionAdapterPullsItsRectangleInFromBothSidesOfANotchedScreenOnly) {
    OnPlainAndNotchedScreens([&](bool notch) {
        const Ptr<SceneObject> panel =
            MakeTemplate("{'rect': {'anchor': 'fill'}, 'components': {'ResolutionAdapter': {}}}").Instantiate();
        const Ptr<RectTransform> rect = RectTransform::Of(*panel);
        EXPECT_FLOAT_EQ(rect->offsetMin().x, notch ? KPXTool::NOTCH_MARGIN : 0.f);
        // The offset is negative because the right edge is measured from the parent's right edge,
        // so moving inwards lowers it. A rectangle with the 'fill' anchor starts with both offsets
        // at 0, which is what the plain screen keeps.
        EXPECT_FLOAT_EQ(rect->offsetMax().x, notch ? -KPXTool::NOTCH_MARGIN : 0.f);
    });
}

// The collectibles step stands the day's chests in the stage's slots in the order they were collected: those of
// earlier runs open from the start, those found in this run open one by one, each adding its reward to the totals.
// A stage of fewer slots than chests shows as many as it has slots for.
TEST_F(ResultsStepsTest, TheCollectiblesStepOpensTheChestsFoundInTheirSlotsOneByOne) {
    const std::span<const Shared<Chest>> day = ChestManager::dailyChests();
    ASSERT_EQ(day.size(), 5u);
    // The states are set out of order on purpose. The collected chest, day[3], must take slot 0
    // ahead of day[0] and day[4], which are still to open and take slots 1 and 2.
    day[3]->ChangeState(ChestState::COLLECTED);
    day[0]->ChangeState(ChestState::PENDING_REWARD);
    day[4]->ChangeState(ChestState::PENDING_REWARD);
    // The second pass expects the same counts, 1 collected and 2 pending, as the first. Opening
    // chests in the step must therefore leave the day's own chests unchanged.
    for (const int slots : {5, 2}) {
        SCOPED_TRACE(slots);
        const ChestStage chests(*this, slots);
        ResultsScreenStepCollectibles& step = *chests.step;
        const Ptr<ResultsScreenController>& controller = chests.controller;
        // Round starting totals, set after Init but before Launch, since the counters take their
        // first values from the controller at launch.
        controller->setTotalCoins(1000);
        controller->setTotalPc(20);
        EXPECT_EQ(step.collectedChests(), 1);
        EXPECT_EQ(step.pendingRewardChests(), 2);
        const auto slot = [&](int i) -> const ResultsSceneChestSlot& { return chests.slot(i); };
        for (int i = 0; i < slots; ++i) {
            EXPECT_EQ(slot(i).object().activeSelf(), i == 0) << "only the chest of an earlier run stands at once " << i;
            ASSERT_TRUE(slot(i).rewardData()) << i;
            // Rewards go by position and not by chest: slot i shows reward i + 1, whichever chest
            // stands in it.
            EXPECT_EQ(slot(i).rewardData()->amount, ChestManager::GetRewardData(i + 1)->amount) << i;
        }

        int64_t coins = controller->totalCoins();
        int64_t pc = controller->totalPc();
        // Slot 0 holds a chest from an earlier run and pays nothing now. With five slots the
        // rewards of slots 1 and 2 count; with two slots only slot 1 does. A reward that is
        // neither SC nor PC changes neither sum.
        for (int i = 1; i <= 2 && i < slots; ++i) {
            const Chest::RewardData& reward = *slot(i).rewardData();
            if (reward.type == Chest::RewardType::SC) coins += reward.amount;
            if (reward.type == Chest::RewardType::PC) pc += reward.amount;
        }
        // The counters start from the run's totals at once, and count the chests' rewards up from there.
        step.Launch();
        EXPECT_EQ(chests.counter("coins").currentValue(), controller->totalCoins());
        EXPECT_EQ(chests.counter("pc").currentValue(), controller->totalPc());
        // Five checks for at most two chests to open: the surplus calls must find nothing to do
        // and pay nothing.
        for (int turn = 0; turn < ChestManager::NUM_DAILY_CHESTS; ++turn) step.OnChestRewardCheck();
        EXPECT_EQ(chests.counter("coins").finalValue(), coins);
        EXPECT_EQ(chests.counter("pc").finalValue(), pc);
        step.OnSkip();
        EXPECT_EQ(chests.counter("coins").currentValue(), coins) << "a skip lands them";
        EXPECT_EQ(chests.counter("pc").currentValue(), pc);
        // One slot is taken by the earlier chest, so five slots let min(2, 4) = 2 open and two
        // slots let min(2, 1) = 1. In the second case one chest remains pending.
        const int opened = std::min(2, slots - 1);
        EXPECT_EQ(step.collectedChests(), 1 + opened);
        EXPECT_EQ(step.pendingRewardChests(), 2 - opened);
        EXPECT_EQ(controller->totalCoins(), coins);
        EXPECT_EQ(controller->totalPc(), pc);
        // By the end all slots are active, including slots 3 and 4 of the larger stage, which held
        // neither a collected nor a pending chest.
        for (int i = 0; i < slots; ++i) EXPECT_TRUE(slot(i).object().activeSelf()) << i;
    }
}

// The control panel's chest mode makes up the run's chests: FIXED_n has n to open after those found earlier today,
// which give way where the day has no room for them all.
TEST_F(ResultsStepsTest, TheChestsTestModeOpensAsManyChestsAsItAsksForAfterThoseFoundEarlier) {
    launcher::StandIns::SelectEnvironment("dev");
    CPResultsScreenTest::testEnabled.Set(true);
    const std::span<const Shared<Chest>> day = ChestManager::dailyChests();
    ASSERT_EQ(day.size(), 5u);
    // Two chests found earlier in the day are the background for all the modes below, random
    // included.
    day[0]->ChangeState(ChestState::COLLECTED);
    day[1]->ChangeState(ChestState::COLLECTED);
    ASSERT_EQ(ChestManager::collectedChests(), 2);
    using Mode = CPResultsScreenTest::ChestTestMode;
    struct Case {
        Mode mode;
        int collected, pending;
    };
    // The collected count is the smaller of 2 and 5 - n. FIXED_3 just fits, 2 + 3 = 5; FIXED_4
    // leaves room for one earlier chest and FIXED_5 for none.
    for (const Case test : {Case{Mode::FIXED_0, 2, 0}, Case{Mode::FIXED_1, 2, 1}, Case{Mode::FIXED_3, 2, 3},
                            Case{Mode::FIXED_4, 1, 4}, Case{Mode::FIXED_5, 0, 5}}) {
        SCOPED_TRACE(static_cast<int>(test.mode));
        CPResultsScreenTest::chestsMode.Set(test.mode);
        const ChestStage chests(*this, ChestManager::NUM_DAILY_CHESTS);
        EXPECT_EQ(chests.step->collectedChests(), test.collected);
        EXPECT_EQ(chests.step->pendingRewardChests(), test.pending);
        for (int i = 0; i < ChestManager::NUM_DAILY_CHESTS; ++i)
            EXPECT_EQ(chests.slot(i).object().activeSelf(), i < test.collected) << i;
        // Each chest to open pays its reward, and no other.
        int64_t coins = chests.controller->totalCoins();
        int64_t pc = chests.controller->totalPc();
        // The chests to open follow the collected ones directly. For FIXED_3 they stand in slots
        // 2, 3 and 4; for FIXED_5 they fill slots 0 to 4.
        for (int i = test.collected; i < test.collected + test.pending; ++i) {
            const Chest::RewardData& reward = *chests.slot(i).rewardData();
            if (reward.type == Chest::RewardType::SC) coins += reward.amount;
            if (reward.type == Chest::RewardType::PC) pc += reward.amount;
        }
        for (int turn = 0; turn < ChestManager::NUM_DAILY_CHESTS; ++turn) chests.step->OnChestRewardCheck();
        EXPECT_EQ(chests.step->collectedChests(), test.collected + test.pending);
        EXPECT_EQ(chests.step->pendingRewardChests(), 0);
        EXPECT_EQ(chests.controller->totalCoins(), coins);
        EXPECT_EQ(chests.controller->totalPc(), pc);
    }
    EXPECT_EQ(ChestManager::collectedChests(), 2) << "the day's own chests are as they were";

    CPResultsScreenTest::chestsMode.Set(Mode::RANDOM);
    std::set<int> drawn;
    // Enough draws for all five counts to turn up: were they equally likely, the chance of missing
    // any would be below one in 100,000.
    for (int draw = 0; draw < 60; ++draw) {
        const ChestStage chests(*this, ChestManager::NUM_DAILY_CHESTS);
        drawn.insert(chests.step->pendingRewardChests());
        // Four chests drawn on top of the two found earlier would make six, so here too the
        // earlier ones must give way.
        EXPECT_LE(chests.step->collectedChests() + chests.step->pendingRewardChests(), ChestManager::NUM_DAILY_CHESTS);
    }
    EXPECT_EQ(drawn, (std::set{0, 1, 2, 3, 4})) << "a random mode draws from none to four";
}

// The clustering step comes only at the run that the offer settings name, and only to a player with no cluster yet;
// launched, it asks for the cluster and is over at once.
TEST_F(ResultsStepsTest, TheClusteringStepComesAtItsRunOnlyToAPlayerWithoutACluster) {
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "offerSettings");
    ASSERT_TRUE(settings);
    const int atRun = settings->GetAsInt("calculateClusterAtRun", 0);
    // More than 1, so that the case one run earlier is still a real run number and not 0.
    ASSERT_GT(atRun, 1);
    UserProfile& user = *UsersManager::currentUser();
    ResultsScreenStepClustering& step = *Make<ResultsScreenStepClustering>();
    // No controller is passed: neither the decision to show this step nor its launch needs one.
    step.Init(nullptr, ResultsStep::CLUSTERING);
    // The run must match exactly; one run later is as wrong as one run earlier. Any cluster
    // already set rules the step out, the generic one included.
    for (const auto& [cluster, games, shown] : {std::tuple("", atRun, true),
                                                {"", atRun - 1, false},
                                                {"", atRun + 1, false},
                                                {"CLUSTER_GENERIC", atRun, false},
                                                {"CLUSTER_KEEN", atRun, false}}) {
        SCOPED_TRACE(fmt::format("'{}' at run {}", cluster, games));
        user.SetClusterId(cluster);
        user.setGamesPlayed(games);
        EXPECT_EQ(step.MustBeDisplayed(), shown);
    }
    // The step's request goes to the game server, so the player has to be logged in before the
    // launch.
    GameServerManager::SharedInstance()->Auth({});
    ASSERT_TRUE(RunUntil([] { return GameServerManager::SharedInstance()->IsLoggedIn(); }));
    const auto asked = [] { return standin::Backend::current()->CountRequests("/api/cluster/get"); };
    RunFor(6);  // past the menu's own asking, as it sets up the offers
    // The table above left a cluster set on the user, which would keep the step from being shown.
    user.SetClusterId("");
    user.setGamesPlayed(atRun);
    ASSERT_TRUE(step.MustBeDisplayed());
    // Other parts of the game use the same request, so the test looks for a rise in the count and
    // not for a fixed number.
    const int before = asked();
    int finished = 0;
    step.OnFinished.Add({[&finished] { ++finished; }});
    step.Launch();
    // The step reports its end within Launch itself, without waiting for the server. The request
    // shows up at the backend later, hence the wait on the next line.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(RunUntil([&] { return asked() > before; }));
}

TEST_F(ResultsStepsTest, TheMissionsTestModeShowsAsManyDoneMissionsAsItAsksFor) {
    // The test figures apply only outside production.
    launcher::StandIns::SelectEnvironment("dev");
    CPResultsScreenTest::testEnabled.Set(true);
    CPResultsScreenTest::missionsMode.Set(CPResultsScreenTest::MissionsTestMode::FIXED_2);
    // Puts the user at the run from which missions are enabled, so that the count below depends on
    // the test mode alone.
    UsersManager::currentUser()->setGamesPlayed(GameSettings::ENABLE_MISSIONS_AT_RUN());
    const Ptr<ResultsScreenController> controller = MakeTemplate("{'components': {'ResultsScreenController': {}}}")
                                                        .Instantiate()
                                                        ->GetComponent<ResultsScreenController>();
    SceneObject& root =
        *MakeTemplate(
             "{'components': {'ResultsScreenStepMissions': {'sequence': '.', 'pills': ['easy', 'medium', 'hard']},"
             " 'TweenSequence': {'totalDuration': 1.0, 'ignoreTimescale': true}},"
             " 'children': {'easy': {'components': {'ResultsScreenMissionPill': {}}},"
             " 'medium': {'components': {'ResultsScreenMissionPill': {}}},"
             " 'hard': {'components': {'ResultsScreenMissionPill': {}}}}}")
             .Instantiate();
    ResultsScreenStepMissions& step = *root.GetComponent<ResultsScreenStepMissions>();
    step.Init(controller.get(), ResultsStep::MISSIONS);
    // The count and the visible pills are settled by Init, before any launch. Two missions done
    // light the first two pills in the order that the template lists them, and the third stays
    // hidden.
    EXPECT_EQ(step.completedMissions(), 2);
    EXPECT_TRUE(step.MustBeDisplayed());
    EXPECT_TRUE(root.Find("easy")->activeSelf());
    EXPECT_TRUE(root.Find("medium")->activeSelf());
    EXPECT_FALSE(root.Find("hard")->activeSelf());

    // With none done, there is nothing to show.
    CPResultsScreenTest::missionsMode.Set(CPResultsScreenTest::MissionsTestMode::FIXED_0);
    // The same step is initialised again, which shows that Init reads the mode afresh and does not
    // keep the count of 2.
    step.Init(controller.get(), ResultsStep::MISSIONS);
    EXPECT_EQ(step.completedMissions(), 0);
    EXPECT_FALSE(step.MustBeDisplayed());
}

TEST_F(ResultsStepsTest, TheMissionsPanelIsAsTallAsThePillsThatItShows) {
    launcher::StandIns::SelectEnvironment("dev");
    CPResultsScreenTest::testEnabled.Set(true);
    UsersManager::currentUser()->setGamesPlayed(GameSettings::ENABLE_MISSIONS_AT_RUN());
    const Ptr<ResultsScreenController> controller = MakeTemplate("{'components': {'ResultsScreenController': {}}}")
                                                        .Instantiate()
                                                        ->GetComponent<ResultsScreenController>();
    using Mode = CPResultsScreenTest::MissionsTestMode;
    // Pills 150 high, 24 apart, in a column 110 above the panel's foot and 220 below its top.
    for (const auto& [mode, height] :
         {std::pair{Mode::FIXED_1, 480.f}, {Mode::FIXED_2, 654.f}, {Mode::FIXED_3, 828.f}}) {
        // The mode has to be in place before Init, which sizes the panel. The panel starts at 860,
        // a height that none of the three cases expects, so leaving it alone would fail them all.
        CPResultsScreenTest::missionsMode.Set(mode);
        SceneObject& root =
            *MakeTemplate(
                 "{'components': {'ResultsScreenStepMissions': {'sequence': '.',"
                 " 'pills': ['panel/list/easy', 'panel/list/medium', 'panel/list/hard']},"
                 " 'TweenSequence': {'totalDuration': 1.0, 'ignoreTimescale': true}},"
                 " 'children': {'panel': {'rect': {'size': [1000, 860]}, 'children': {'list': {"
                 " 'rect': {'anchor': 'fill', 'margin': [90, 110, 90, 220]},"
                 " 'components': {'VerticalLayout': {'spacing': 24}}, 'children': {"
                 " 'easy': {'rect': {'size': [820, 150]}, 'components': {'ResultsScreenMissionPill': {}}},"
                 " 'medium': {'rect': {'size': [820, 150]}, 'components': {'ResultsScreenMissionPill': {}}},"
                 " 'hard': {'rect': {'size': [820, 150]}, 'components': {'ResultsScreenMissionPill': {}}}"
                 "}}}}}}")
                 .Instantiate();
        root.GetComponent<ResultsScreenStepMissions>()->Init(controller.get(), ResultsStep::MISSIONS);
        // Margins of 110 + 220 = 330 are fixed, and n pills add 150 each with 24 between them. One
        // pill gives 480, two give 330 + 300 + 24 = 654, three give 330 + 450 + 48 = 828.
        EXPECT_FLOAT_EQ(RectTransform::Of(*root.Find("panel"))->size().y, height) << EnumName(mode);
        // Takes this panel out of the scene before the next mode builds its own.
        root.Destroy();
    }
}

}  // namespace
}  // namespace game
