/*
 * Runs queued tests inside the game, one at a time, and logs each result. The batch's owner calls
 * PerformAllTests once and then Update until it returns true; each Update polls the front test,
 * which ends itself through NotifyPasses. The asset bundle test does so either at once or when its
 * load answers, so a test may finish inside Perform or many frames later.
 */
#include "game/devtools/debug/UnitTest.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "game/assets/bundles/AssetBundlesManager.h"

namespace game {

void UnitTest::Setup(std::string name, OnDoneCallback onDone) {
    m_name = std::move(name);
    m_onDone = std::move(onDone);
    m_hasPassed = false;
    m_isDone = false;
    // A negative time marks a test that hasn't started, which is what HasStarted checks.
    m_timeStartAt = -1.;
}

void UnitTest::Perform() {
    m_isDone = false;
    m_timeStartAt = Time::Real();
    // Comes last because a test may finish inside this call; clearing the done flag afterwards
    // would lose its result.
    ExtendedPerform();
}

std::string UnitTest::GetName() const {
    return m_name.empty() ? std::string(TypeName()) : m_name;
}

void UnitTest::NotifyPasses(bool success) {
    m_isDone = true;
    m_hasPassed = success;
    // The result is stored before the callback so that the callback can overrule it with
    // SetHasPassed; the log below therefore reads the field, not the argument.
    if (m_onDone) m_onDone(success);
    const std::string line = fmt::format("************ {} has passed = {} time spent = {}", GetName(),
                                         m_hasPassed ? "True" : "False", Time::Real() - m_timeStartAt);
    if (m_hasPassed) {
        Log::Info("<color=green>{}</color>", line);
    } else {
        Log::Error("{}", line);
    }
}

// The expectation only picks the queue, and so the order and the heading; it doesn't alter how the
// test judges itself.
void UnitTestBatch::AddTest(std::shared_ptr<UnitTest> test, bool successExpected) {
    (successExpected ? m_successTest : m_failTest).push_back(std::move(test));
}

void UnitTestBatch::AddBatch(const UnitTestBatch& other) {
    // Copies the pointers, so both batches refer to the same test objects and share their state.
    m_successTest.insert(m_successTest.end(), other.m_successTest.begin(), other.m_successTest.end());
    m_failTest.insert(m_failTest.end(), other.m_failTest.begin(), other.m_failTest.end());
}

void UnitTestBatch::PrintSuccessHeader() {
    Log::Info("SUCCESS TESTS:");
}

void UnitTestBatch::PrintFailHeader() {
    Log::Info("");
    Log::Info("FAIL TESTS:");
}

void UnitTestBatch::SetPerformStep(EPerformStep step) {
    m_performStep = step;
    if (step == EPerformStep::PerformingSuccess) {
        PrintSuccessHeader();
        // An empty queue starts nothing; the next Update finds it empty and moves on.
        if (!m_successTest.empty()) m_successTest.front()->Perform();
    } else if (step == EPerformStep::PerformingFail) {
        PrintFailHeader();
        if (!m_failTest.empty()) m_failTest.front()->Perform();
    }
}

// At most one test is removed per call. With two tests that finish inside Perform, the first call
// removes one, starts the other and returns false; the second call removes that one and returns
// true.
bool UnitTestBatch::IsStepDone(std::deque<std::shared_ptr<UnitTest>>& tests) {
    if (!tests.empty()) {
        tests.front()->Update();
        if (tests.front()->IsDone()) {
            tests.pop_front();
            if (!tests.empty()) tests.front()->Perform();
        }
    }
    return tests.empty();
}

// Takes at most one step per call: with both queues empty, the first call after PerformAllTests
// moves to the fail step and the second returns true. Before PerformAllTests it returns false.
bool UnitTestBatch::Update() {
    if (m_performStep == EPerformStep::PerformingSuccess) {
        if (IsStepDone(m_successTest)) SetPerformStep(EPerformStep::PerformingFail);
    } else if (m_performStep == EPerformStep::PerformingFail) {
        if (IsStepDone(m_failTest)) SetPerformStep(EPerformStep::Done);
    }
    return m_performStep == EPerformStep::Done;
}

AssetBundlesUnitTest::AssetBundlesUnitTest(std::string name, std::string assetBundleId, std::string assetName,
                                           bool loadSync, EResult expectedResult, OnDoneCallback onDone)
    : m_assetBundleId(std::move(assetBundleId)),
      m_assetName(std::move(assetName)),
      m_loadSync(loadSync),
      m_expectedResult(expectedResult) {
    Setup(std::move(name), std::move(onDone));
}

void AssetBundlesUnitTest::ExtendedPerform() {
    const Ptr<AssetBundlesManager> bundles = AssetBundlesManager::Instance();
    // A missing manager is treated as an internal error, so a test expecting that passes.
    if (!bundles) return NotifyPasses(m_expectedResult == EResult::Error_Internal);
    // The callback holds a bare pointer to this test, which must stay alive until the load
    // answers; a batch keeps it queued until it is done.
    bundles->LoadAssetBundleAndDependencies(m_assetBundleId, [this](EResult result) { OnLoadDone(result); });
}

void AssetBundlesUnitTest::OnLoadDone(EResult result) {
    bool passed = result == m_expectedResult;
    if (result == EResult::Success && m_loadSync) {
        const Ptr<AssetBundlesManager> bundles = AssetBundlesManager::Instance();
        const bool found = bundles && bundles->LoadAsset(m_assetBundleId, m_assetName, Asset::StaticClass());
        // Once the bundle has loaded, the asset decides: expecting Error_Asset_Not_Found_In_AB
        // passes only if the asset is missing, expecting Success only if it is found, and any
        // other expectation fails.
        passed = (m_expectedResult == EResult::Error_Asset_Not_Found_In_AB && !found) ||
                 (m_expectedResult == EResult::Success && found);
    }
    // A bundle that loaded is a success of its own even when no asset is asked for: reporting nothing would leave
    // the batch waiting for ever.
    NotifyPasses(passed);
}

}  // namespace game
