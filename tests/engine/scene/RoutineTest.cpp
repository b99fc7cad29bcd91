/*
 * Starts coroutines and timed calls on a Probe, runs frames by hand, and counts how far they got.
 * A routine runs its first stretch inside StartRoutine and the rest as frames pass, so the counter
 * tells which waits have ended. Shared pointers handed to routines and calls show by their use
 * count when these have been let go.
 */
#include "engine/base/Time.h"
#include "engine/scene/Operation.h"
#include "engine/scene/Probe.h"

namespace engine {
namespace {

class RoutineTest : public EngineTest {
protected:
    /// Counts its first stretch, and then each time that the wait ends.
    template <class Waitable>
    Routine CountAround(Waitable waitable) {
        ++m_count;
        co_await waitable;
        ++m_count;
    }

    template <class Waitable>
    int FramesToPass(Waitable waitable) {
        m_count = 0;
        m_host->StartRoutine(CountAround(waitable));
        int frames = 0;
        // The count reaches 2 when the wait is over. A wait that does not end gives up at 100
        // frames, which is then the result.
        for (; m_count < 2 && frames < 100; ++frames) RunFrames();
        return frames;
    }

    Routine CountForEver(std::shared_ptr<int> token = {}) {
        while (true) {
            ++m_count;
            co_await EndOfFrame();
        }
    }

    Ref<Probe> m_host = Make<Probe>("host");
    int m_count = 0;
};

TEST_F(RoutineTest, WaitsAsLongAsAsked) {
    EXPECT_EQ(FramesToPass(NextFrame()), 1);
    EXPECT_EQ(FramesToPass(Seconds(0.f)), 1);
    // Half a second takes 15 frames, so a frame lasts a thirtieth of a second.
    EXPECT_EQ(FramesToPass(Seconds(0.5f)), 15);
    EXPECT_EQ(FramesToPass(Until([] { return true; })), 0);
    EXPECT_EQ(FramesToPass(Until([end = Time::FrameCount() + 3] { return Time::FrameCount() == end; })), 3);
    Time::setScale(0.f);
    EXPECT_EQ(FramesToPass(RealSeconds(0.5f)), 15);
    // With time scaled to zero the scaled wait does not end, and 100 is the limit of the loop.
    EXPECT_EQ(FramesToPass(Seconds(0.1f)), 100);
}

TEST_F(RoutineTest, WaitsForAnotherRoutineAndForAnOperation) {
    const auto operation = std::make_shared<Operation>();
    const RoutineHandle first = m_host->StartRoutine(CountAround(operation));
    m_host->StartRoutine(CountAround(first));
    RunFrames(3);
    EXPECT_EQ(m_count, 2);
    operation->Finish();
    RunFrames();
    // One frame carries both on: the first routine ends, and the one that waits for its handle
    // follows in the same frame.
    EXPECT_EQ(m_count, 4);
    EXPECT_FALSE(first.running());
}

TEST_F(RoutineTest, EndsWithItsObjectButNotWithDisabling) {
    const std::vector<std::function<void(RoutineHandle)>> endings{
        [](RoutineHandle handle) { handle.Stop(); },
        [&](RoutineHandle) { m_host->StopAllRoutines(); },
        [&](RoutineHandle) {
            // Switching off ends the routine, and switching on again does not revive it.
            m_host->object().SetActive(false);
            m_host->object().SetActive(true);
        },
        [&](RoutineHandle) { m_host->DestroyNow(); },
    };
    // A disabled component still starts and runs routines.
    m_host->setEnabled(false);
    for (const auto& end : endings) {
        m_count = 0;
        const auto token = std::make_shared<int>();
        const RoutineHandle handle = m_host->StartRoutine(CountForEver(token));
        RunFrames(2);
        end(handle);
        RunFrames(2);
        // One for the first stretch and one for the end of each of the two frames; the two frames
        // after the ending add nothing.
        EXPECT_EQ(m_count, 3);
        // The coroutine's frame holds a copy of the token, so a count of one means that the frame
        // was destroyed, although the handle is still here.
        EXPECT_EQ(token.use_count(), 1);
    }
}

TEST_F(RoutineTest, ARoutineStartedAtTheEndOfAFrameWaitsForTheEndOfTheNextOne) {
    // The coroutine reaches `this` through the closure, not through a copy in its own frame, so
    // the lambda must outlive it and is kept in a variable.
    const auto outer = [this]() -> Routine {
        co_await EndOfFrame();
        m_host->StartRoutine(CountAround(EndOfFrame()));
    };
    m_host->StartRoutine(outer());
    RunFrames();
    EXPECT_EQ(m_count, 1) << "its first stretch, not yet its wait's end";
    RunFrames();
    EXPECT_EQ(m_count, 2);
}

TEST_F(RoutineTest, NoneStartsOnAnInactiveObject) {
    const auto token = std::make_shared<int>();
    m_host->object().SetActive(false);
    EXPECT_FALSE(m_host->StartRoutine(CountForEver(token)).running());
    m_host->object().SetActive(true);
    RunFrames(2);
    EXPECT_EQ(m_count, 0) << "not even its first stretch";
    EXPECT_EQ(token.use_count(), 1);
}

Routine FailLater(Ref<Probe> host) {
    co_await NextFrame();
    // No test sets `friendly` here, so reaching through it is the error wanted.
    host->friendly->Destroy();
}

Routine CallFailLater(Ref<Probe> host) {
    co_await FailLater(host);
    host->number = 1;
}

TEST_F(RoutineTest, AnErrorInAnInnerRoutineEndsTheOuterOneAndIsLogged) {
    const RoutineHandle handle = m_host->StartRoutine(CallFailLater(m_host));
    RunFrames(2);
    EXPECT_TRUE(TakeError("host:Probe"));
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(m_host->number, 0);
}

Routine DestroyHost(Ref<Probe> host, int& stretches) {
    co_await NextFrame();
    host->object().DestroyNow();
    // The stretch under way runs on to its next wait although the host is gone. It touches nothing
    // but the counter, which belongs to the fixture and outlives the routine.
    ++stretches;
    co_await EndOfFrame();
    ++stretches;
}

TEST_F(RoutineTest, MayDestroyItsOwnHost) {
    m_host->StartRoutine(DestroyHost(m_host, m_count));
    RunFrames(3);
    EXPECT_EQ(m_count, 1);
}

TEST_F(RoutineTest, TimedCallsFireOnInactiveObjectsUntilCancelledOrDestroyed) {
    m_host->object().SetActive(false);
    m_host->CallAfter("tick", 0.f, [&] { ++m_count; }, 0.5f);
    m_host->CallAfter("never", 5.f, [] { ADD_FAILURE(); });
    EXPECT_EQ(m_count, 0);
    RunFor(1.1);
    // Due at 0, 0.5 and 1 second, all within 1.1.
    EXPECT_EQ(m_count, 3);

    m_host->CancelCall("tick");
    EXPECT_FALSE(m_host->IsCallPending("tick"));
    EXPECT_TRUE(m_host->IsCallPending("never"));
    // The object goes about two seconds in, before the call set for five seconds is due.
    m_host->object().Destroy(1.f);
    RunFor(6);
    EXPECT_EQ(m_count, 3);
}

TEST_F(RoutineTest, TimedCallsDueInOneFrameFireInTheOrderOfTheirTimesThenOfTheirSetting) {
    std::string order;
    // A thousandth of a second is less than a frame, so all three fall due together, and the one
    // set first has to come last.
    m_host->CallAfter("later", 0.001f, [&] { order += "later "; });
    m_host->CallAfter("first", 0.f, [&] { order += "first "; });
    m_host->CallAfter("second", 0.f, [&] { order += "second "; });
    RunFrames();
    EXPECT_EQ(order, "first second later ");
}

TEST_F(RoutineTest, AStoppedEngineLetsGoOfTheCallsItHadPending) {
    const auto held = std::make_shared<int>(0);
    m_host->CallAfter("later", 5.f, [held] { ++*held; });
    m_host->CallAfter("often", 0.f, [held] { ++*held; }, 1.f);
    // The test's own pointer and one copy in each pending call.
    EXPECT_EQ(held.use_count(), 3);
    RestartEngine();
    EXPECT_EQ(held.use_count(), 1) << "with what they held";
    RunFor(6);
    EXPECT_EQ(*held, 0);
}

}  // namespace
}  // namespace engine
