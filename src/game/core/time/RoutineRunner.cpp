/*
 * Wraps a callback in a coroutine that waits and then calls it, and starts that coroutine on a
 * host component. Both delayed calls go through `StartExternalRoutine`, hosted by the runner's own
 * instance, while `OrvexRoutineRunner` uses a `RoutineBehaviour`.
 */
#include "game/core/time/RoutineRunner.h"

#include "engine/reflect/Describe.h"
#include "game/core/singletons/SingletonHolder.h"

namespace game {
namespace {

// The parameters are taken by value because the coroutine runs on after its caller has returned,
// when a reference could dangle.
Routine DelayedRoutine(Callback<> action, float seconds, bool realTime) {
    co_await (realTime ? RealSeconds(seconds) : Seconds(seconds));
    action();
}

Routine DelayedRoutineByFrames(Callback<> action, int frames) {
    while (frames-- > 0) co_await EndOfFrame();
    action();
}

RoutineHandle StartOn(Component* host, Routine routine) {
    // Without a host the routine is dropped unstarted and the handle is empty.
    return host ? host->StartRoutine(std::move(routine)) : RoutineHandle();
}

}  // namespace

DESCRIBE(RoutineRunner)
DESCRIBE(RoutineBehaviour)

RoutineHandle RoutineRunner::DelayedCall(Callback<> action, float delaySecs, bool ignoreTimescale) {
    if (delaySecs > 0) return StartExternalRoutine(DelayedRoutine(std::move(action), delaySecs, ignoreTimescale));
    action();
    // The action has already run, so the handle refers to no routine.
    return {};
}

RoutineHandle RoutineRunner::DelayedCallByFrames(Callback<> action, int delayFrames) {
    if (delayFrames > 0) return StartExternalRoutine(DelayedRoutineByFrames(std::move(action), delayFrames));
    action();
    return {};
}

RoutineHandle RoutineRunner::StartExternalRoutine(Routine routine) {
    return StartOn(instance(), std::move(routine));
}

RoutineHandle OrvexRoutineRunner::StartRoutine(Routine routine) {
    return StartOn(SingletonHolder::AddMainComponent<RoutineBehaviour>(), std::move(routine));
}

}  // namespace game
