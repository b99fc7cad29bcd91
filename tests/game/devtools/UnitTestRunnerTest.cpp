/*
 * Runs batches of asset bundle tests through the batch runner in a started game. PerformAllTests
 * begins a batch, and Update is then called until it returns true.
 */
#include "game/StartedGameFixture.h"
#include "game/devtools/debug/UnitTest.h"

namespace game {
namespace {

using UnitTestRunnerTest = StartedGameFixture;
using EResult = AssetBundlesOp::EResult;

TEST_F(UnitTestRunnerTest, ABatchOfBundleTestsRunsOneAtATimeAndEnds) {
    std::vector<std::string> finished;
    // The returned callback keeps its own copy of the name, because the parameter is gone by the
    // time a test reports. It adds the name with + for a pass and - for a failure.
    const auto note = [&](std::string name) {
        return [&, name](bool passed) { finished.push_back(name + (passed ? "+" : "-")); };
    };
    UnitTestBatch batch("bundles");
    // A bundle that loads, with no asset asked of it, is reported as a success.
    batch.AddTest(std::make_shared<AssetBundlesUnitTest>("loads", "icons", "", false, EResult::Success, note("loads")),
                  true);
    batch.AddTest(std::make_shared<AssetBundlesUnitTest>("no asset", "icons", "no_such_asset", true,
                                                         EResult::Error_Asset_Not_Found_In_AB, note("no asset")),
                  true);
    batch.AddTest(std::make_shared<AssetBundlesUnitTest>("", "no_such_bundle", "", false,
                                                         EResult::Error_AB_Handle_Not_Found, note("unknown")),
                  true);
    // Expects success from a bundle that does not exist, so the test itself fails; the false
    // beside it matches that result.
    batch.AddTest(
        std::make_shared<AssetBundlesUnitTest>("wrong", "no_such_bundle", "", false, EResult::Success, note("wrong")),
        false);
    batch.PerformAllTests();
    ASSERT_TRUE(RunUntil([&] { return batch.Update(); }));
    // ElementsAre checks order too: the tests report in the order they were added.
    EXPECT_THAT(finished, testing::ElementsAre("loads+", "no asset+", "unknown+", "wrong-"));
    EXPECT_TRUE(TakeError("************ wrong has passed = False"));
}

TEST_F(UnitTestRunnerTest, AnEmptyBatchEndsOnItsSecondUpdate) {
    UnitTestBatch batch("empty");
    batch.PerformAllTests();
    // Even with no tests, the first Update does not yet report the end.
    EXPECT_FALSE(batch.Update());
    EXPECT_TRUE(batch.Update());
}

}  // namespace
}  // namespace game
