/*
 * Launches the rewards step with its coins offer switched on and checks which buttons of the offer
 * are left showing.
 */
#include "engine/scene/SceneObject.h"
#include "game/StartedGameFixture.h"
#include "game/content/DefinitionsManager.h"
#include "game/devtools/cheats/CPResultsScreenTest.h"
#include "game/results/ResultsScreenController.h"
#include "game/results/ResultsSteps.h"

namespace game {
namespace {

class ResultsRewardsStepTest : public StartedGameFixture {
protected:
    ResultsRewardsStepTest() { WaitForMenu(); }
};

TEST_F(ResultsRewardsStepTest, TheCoinsOfferKeepsItsContinueButtonButNeverTheMultipliersButton) {
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "rewardAdModifierSettings");
    ASSERT_TRUE(settings);
    // The definition is a shared row, not a copy for this test, so the change reaches the step and
    // has to be undone at the end. Both values are set before Init, after which the step already
    // reports the offer as enabled.
    settings->SetValue("enabled", "true");
    settings->SetValue("minRuns", "0");
    CPResultsScreenTest::testEnabled.Set(true);
    // Stands in for the coins of a real run, so that no run has to be played.
    CPResultsScreenTest::coinsValue.Set(100);
    const Ptr<ResultsScreenController> controller = MakeTemplate("{'components': {'ResultsScreenController': {}}}")
                                                        .Instantiate()
                                                        ->GetComponent<ResultsScreenController>();
    SceneObject& root = *MakeTemplate(
                             "{'components': {'ResultsScreenStepRewards': {'sequence': '.', 'adButtonsRoot': 'ad'},"
                             " 'TweenSequence': {'totalDuration': 1.0, 'ignoreTimescale': true}},"
                             " 'children': {'ad': {'children': {'row': {'children': {'ButtonDoubleAd': {}}},"
                             " 'continue': {}}}}}")
                             .Instantiate();
    ResultsScreenStepRewards& step = *root.GetComponent<ResultsScreenStepRewards>();
    step.Init(controller.get(), ResultsStep::REWARDS);
    ASSERT_TRUE(step.adModifierEnabled());
    step.Launch();
    EXPECT_TRUE(root.Find("ad")->activeSelf());
    EXPECT_TRUE(root.Find("ad/continue")->activeSelf());
    // The button lies a level deeper than the continue button, inside a row. The step must switch
    // off this button alone, since turning off the common root would take the continue button with
    // it.
    EXPECT_FALSE(root.Find("ad/row/ButtonDoubleAd")->activeSelf());
    settings->SetValue("enabled", "false");
}

}  // namespace
}  // namespace game
