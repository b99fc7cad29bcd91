#pragma once

#include <deque>

#include "game/assets/bundles/AssetBundlesOp.h"

namespace game {

/// One test that runs inside the game, against its live managers. Its own work ends with `NotifyPasses`.
class UnitTest {
public:
    using OnDoneCallback = std::function<void(bool success)>;

    virtual ~UnitTest() = default;

    void Setup(std::string name, OnDoneCallback onDone);
    void Perform();
    /// Finishes the test; the callback may still change the result. Writes the result to the log.
    void NotifyPasses(bool success);

    void SetHasPassed(bool passed) { m_hasPassed = passed; }
    bool GetHasPassed() const { return m_hasPassed; }
    bool IsDone() const { return m_isDone; }
    bool HasStarted() const { return m_timeStartAt >= 0.; }
    /// The name given, else the kind of test.
    std::string GetName() const;

    /// In every frame while it is its batch's current test.
    virtual void Update() {}

protected:
    virtual void ExtendedPerform() = 0;
    virtual std::string_view TypeName() const = 0;

private:
    std::string m_name;
    bool m_hasPassed = false;
    double m_timeStartAt = -1.;
    OnDoneCallback m_onDone;
    bool m_isDone = false;
};

/// Runs its tests one at a time from its owner's frames: those expected to succeed, then those expected to fail.
class UnitTestBatch {
public:
    enum class EPerformStep { None, PerformingSuccess, PerformingFail, Done };

    explicit UnitTestBatch(std::string name) : Name(std::move(name)) {}

    void AddTest(std::shared_ptr<UnitTest> test, bool successExpected);
    /// The other batch's tests join this one's, in order; the other keeps them too.
    void AddBatch(const UnitTestBatch& other);
    void PerformAllTests() { SetPerformStep(EPerformStep::PerformingSuccess); }
    /// Advances the batch; true once it is done.
    bool Update();
    void SetPerformStep(EPerformStep step);
    EPerformStep performStep() const { return m_performStep; }

    std::string Name;

private:
    /// Runs the first test of the list; true once the list is empty.
    static bool IsStepDone(std::deque<std::shared_ptr<UnitTest>>& tests);
    static void PrintSuccessHeader();
    static void PrintFailHeader();

    std::deque<std::shared_ptr<UnitTest>> m_successTest;
    std::deque<std::shared_ptr<UnitTest>> m_failTest;
    EPerformStep m_performStep = EPerformStep::None;
};

/// Loads an asset bundle, and perhaps an asset from it, and compares what came of it with what was expected.
class AssetBundlesUnitTest : public UnitTest {
public:
    using EResult = AssetBundlesOp::EResult;

    AssetBundlesUnitTest(std::string name, std::string assetBundleId, std::string assetName, bool loadSync,
                         EResult expectedResult, OnDoneCallback onDone = {});

    void OnLoadDone(EResult result);

protected:
    void ExtendedPerform() override;
    std::string_view TypeName() const override { return "AssetBundlesUnitTest"; }

private:
    std::string m_assetBundleId;
    std::string m_assetName;
    bool m_loadSync;
    EResult m_expectedResult;
};

}  // namespace game
