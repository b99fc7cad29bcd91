/*
 * Checks who decides the engine's time scale. The run's controller ranks its requests and applies
 * the winner each frame, while the level's slow motion sets the scale directly and puts one back
 * when it stops. Both write the same global scale, so the order of calls and frames matters in
 * each test.
 */
#include "engine/base/Time.h"
#include "game/app/InstanceManager.h"
#include "game/hud/time/SlowmoManager.h"
#include "game/hud/time/TimeScaleController.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class TimeScaleTest : public EngineTest {
protected:
    TimeScaleTest() : m_time(Make<TimeScaleController>("time")) {}

    /// The scale that the frames ended with.
    float After(int frames) {
        RunFrames(frames);
        return Time::scale();
    }

    Ptr<TimeScaleController> m_time;
};

TEST_F(TimeScaleTest, PauseWinsOverDeathAndDeathOverSlowMotion) {
    EXPECT_EQ(InstanceManager::timeScaleController(), m_time);
    // Ten seconds outlast the test, so the slow motion lies beneath the other states all along and
    // shows again at 0.5 once they are gone.
    m_time->StartSlowMotion(10.f, 0.5f);
    EXPECT_EQ(After(1), 0.5f);
    m_time->Dead();
    EXPECT_EQ(After(1), 0.25f);
    m_time->Pause();
    EXPECT_EQ(After(1), 0.f);
    m_time->Resume();
    EXPECT_EQ(After(1), 0.25f);
    // The start of a revive keeps the pace of death; only its completion lifts it.
    m_time->ReviveStart();
    EXPECT_EQ(After(1), 0.25f);
    m_time->Revived();
    EXPECT_EQ(After(1), 0.5f);
    m_time->StopSlowMotion();
    EXPECT_EQ(After(1), 1.f);
}

TEST_F(TimeScaleTest, AHitStopWaitsThenClimbsBackOnRealTime) {
    // Frames last 1/30 s, so the delay takes three of them and the fourth stands still. The climb
    // back has to run on real time, since scaled time would not move at a scale of 0.
    m_time->HitStop(1);
    EXPECT_EQ(After(3), 1.f);  // the delay of 0.1 s
    EXPECT_NEAR(After(1), 0.f, 1e-4f);
    // A second request restarts the stop without a new delay.
    RunFrames(1);
    m_time->HitStop(1);
    // The scale had climbed to a third; it is back at 0 on the next frame, without three more
    // frames of delay.
    EXPECT_NEAR(After(1), 0.f, 1e-4f);
    EXPECT_NEAR(After(1), 1.f / 3.f, 1e-3f);
    EXPECT_NEAR(After(1), 2.f / 3.f, 1e-3f);
    EXPECT_EQ(After(2), 1.f);
}

TEST_F(TimeScaleTest, ASlowMotionFollowsItsCurveAndHidesHitStops) {
    m_time->StartSlowMotion(1.f, Curve::Linear(0.f, 0.2f, 1.f, 1.f));
    EXPECT_NEAR(After(1), 0.2f, 1e-4f);
    m_time->HitStop(1);
    RunFrames(14);
    // The first frame reads the curve at 0, and 14 more reach 14/30 s of real time: 0.2 + 0.8 *
    // 0.467 = 0.573.
    EXPECT_NEAR(Time::scale(), 0.2f + 0.8f * 14.f / 30.f, 1e-3f);
    EXPECT_EQ(After(30), 1.f);
}

TEST_F(TimeScaleTest, GoingToResultsRunsAtFullSpeed) {
    m_time->Pause();
    RunFrames(1);
    m_time->GoingToResults();
    // Full speed returns within the call, although the pause was holding 0. The controller leaves
    // the InstanceManager by the next frame.
    EXPECT_EQ(Time::scale(), 1.f);
    RunFrames(1);
    EXPECT_EQ(InstanceManager::timeScaleController(), nullptr);
    EXPECT_EQ(Time::scale(), 1.f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(TimeScaleTest, TheLevelsSlowMotionWaitsOutItsCooldown) {
    const Ptr<SlowmoManager> slowmo = Make<SlowmoManager>("slowmo");
    Time::setScale(1.f);
    RunFrames(1);
    ASSERT_TRUE(slowmo->canBeStarted());
    EXPECT_TRUE(slowmo->RequestStartSlowmo(0.3f));
    EXPECT_EQ(Time::scale(), 0.3f);
    EXPECT_FALSE(slowmo->RequestStartSlowmo(0.5f));
    slowmo->RequestStopSlowmo();
    EXPECT_EQ(Time::scale(), 1.f);
    RunFor(2);
    EXPECT_FALSE(slowmo->RequestStartSlowmo(0.3f));
    // Together with the 2 s before, 5.1 s have passed since the stop, which is beyond the
    // cooldown.
    RunFor(3.1);
    EXPECT_TRUE(slowmo->RequestStartSlowmo(0.3f));
    slowmo->RequestStopSlowmo();
}

TEST_F(TimeScaleTest, ASlowMotionBegunOverADeadDragonEndsAtFullSpeedOnceTheRunHasLetGoOfTime) {
    const Ptr<SlowmoManager> slowmo = Make<SlowmoManager>("slowmo");
    m_time->Dead();
    ASSERT_EQ(After(1), 0.25f);
    ASSERT_TRUE(slowmo->RequestStartSlowmo(0.3f));
    slowmo->RequestStopSlowmo();
    EXPECT_EQ(Time::scale(), 0.25f) << "while the run's controller lives, the scale that it set comes back";

    // The dead body falls through the trigger, and the results come before the slow motion is over.
    RunFor(5.1);
    ASSERT_TRUE(slowmo->RequestStartSlowmo(0.3f));
    // The controller lets go while the slow motion still runs, so stopping it must not bring back
    // the 0.25 that was set when it began.
    m_time->GoingToResults();
    RunFrames(1);
    slowmo->RequestStopSlowmo();
    EXPECT_EQ(Time::scale(), 1.f) << "the results do not crawl at a dead dragon's pace";

    const Ptr<TimeScaleController> next = Make<TimeScaleController>("next run");
    next->Dead();
    RunFor(5.1);
    ASSERT_TRUE(slowmo->RequestStartSlowmo(0.3f));
    next->GoingToResults();
    // Destroying the manager ends its slow motion as well, and the same rule holds for the scale
    // it leaves.
    slowmo->object().Destroy();
    RunFrames(1);
    EXPECT_EQ(Time::scale(), 1.f) << "nor does the menu once the game scene has gone";
}

}  // namespace
}  // namespace game
