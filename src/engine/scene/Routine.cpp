/*
 * Runs coroutines for components and resumes them at set moments of a frame. A wait that is not
 * over at once reaches Suspend, which records the wait and the frame to go on from; ResumeAll
 * later asks IsDue and resumes that frame. An awaited inner routine shares the RunningRoutine of
 * the outer one, so one entry of s_routines stands for a whole chain of calls. Ended entries stay
 * in the list until Sweep, which must not run inside ResumeAll, because it would free the routine
 * being resumed.
 */
#include "engine/base/Guard.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Operation.h"
#include "engine/scene/RunningRoutine.h"

namespace engine {
namespace {

/// Keeps a wait of a whole number of frames from lasting one more through rounding.
constexpr double TIME_TOLERANCE = 1e-6;

std::vector<std::unique_ptr<RunningRoutine>> s_routines;
uint64_t s_pass = 0;

}  // namespace

bool RoutineHandle::running() const {
    return m_routine && m_routine->running();
}

void RoutineHandle::Stop() const {
    if (m_routine) m_routine->Stop();
}

void Routine::Waiter::await_suspend(Frame frame) {
    frame.promise().running->Suspend(frame, std::move(wait));
}

std::coroutine_handle<> Routine::Caller::await_suspend(Frame outer) const {
    // Waits of the inner routine are thereby recorded on the same entry, and the link to the outer
    // one lets Returner go back to it.
    inner.promise().running = outer.promise().running;
    inner.promise().outer = outer;
    return inner;
}

void Routine::Caller::await_resume() const {
    if (inner.promise().error) std::rethrow_exception(inner.promise().error);
}

std::coroutine_handle<> Routine::Returner::await_suspend(Frame ended) const noexcept {
    // The outermost routine has nothing to go back to, so control returns to the resume() call in
    // RunningRoutine::Resume.
    if (const Frame outer = ended.promise().outer) return outer;
    return std::noop_coroutine();
}

Routine::Waiter Routine::promise_type::await_transform(RoutineHandle other) const {
    return {Until([other] { return !other.running(); })};
}

Routine::Waiter Routine::promise_type::await_transform(std::shared_ptr<const Operation> operation) const {
    return {Until([operation = std::move(operation)] { return !operation || operation->done(); })};
}

RunningRoutine::RunningRoutine(Component& owner, Routine routine)
    : m_routine(std::move(routine)), m_innermost(m_routine.m_frame), m_owner(&owner), m_epoch(owner.m_routineEpoch) {
    m_innermost.promise().running = this;
}

RoutineHandle RunningRoutine::Start(Component& owner, Routine routine) {
    if (!owner.alive() || !owner.object().activeInHierarchy()) {
        Log::Warning("{}: a routine cannot start on an inactive object", owner.DebugName());
        return {};
    }
    RunningRoutine& started = *s_routines.emplace_back(std::make_unique<RunningRoutine>(owner, std::move(routine)));
    started.Resume();
    return RoutineHandle(&started);
}

void RunningRoutine::ResumeAll(Moment moment) {
    ++s_pass;
    // By index, since a routine may start others.
    for (size_t i = 0; i < s_routines.size(); ++i) {
        RunningRoutine& routine = *s_routines[i];
        if (!routine.running()) continue;
        try {
            if (routine.IsDue(moment)) routine.Resume();
        } catch (const std::exception& error) {
            // Exceptions of the body are kept in its promise, but a throwing condition arrives
            // here. Unless stopped, it would be asked again each frame.
            routine.Stop();
            ReportError(routine.m_owner, error);
        }
    }
}

void RunningRoutine::Sweep() {
    // The destructors of their locals may start routines, so they run once the list is in order again.
    std::vector<std::unique_ptr<RunningRoutine>> ended;
    for (auto& routine : s_routines) {
        if (!routine->running()) ended.push_back(std::move(routine));
    }
    if (!ended.empty()) std::erase(s_routines, nullptr);
}

void RunningRoutine::Clear() {
    // The list is emptied before anything is destroyed, so a routine started by a destructor goes
    // into the new list, not the one being cleared.
    std::exchange(s_routines, {}).clear();
}

bool RunningRoutine::running() const {
    const Component* owner = m_owner;
    return !m_ended && owner && owner->m_routineEpoch == m_epoch;
}

void RunningRoutine::Suspend(Routine::Frame frame, Wait wait) {
    m_innermost = frame;
    m_wait = std::move(wait);
    // Seconds(0.5f) at time 10 gives 10.499999, so a clock that reads a hair under 10.5 still
    // counts.
    m_wakeAt = (m_wait.kind == Wait::Kind::RealSeconds ? Time::Real() : Time::Now()) + m_wait.seconds - TIME_TOLERANCE;
    m_suspendedInFrame = Time::FrameCount();
    m_suspendedInPass = s_pass;
}

bool RunningRoutine::IsDue(Moment moment) const {
    // A routine started during a pass is appended and reached by the same loop. Without this, one
    // waiting for EndOfFrame could go on in the very pass it was started in.
    if (m_suspendedInPass == s_pass) return false;
    const bool laterFrame = moment == Moment::Frame && Time::FrameCount() > m_suspendedInFrame;
    switch (m_wait.kind) {
        case Wait::Kind::PhysicsStep: return moment == Moment::PhysicsStep;
        case Wait::Kind::EndOfFrame: return moment == Moment::EndOfFrame;
        case Wait::Kind::Frame: return laterFrame;
        case Wait::Kind::Seconds: return laterFrame && Time::Now() >= m_wakeAt;
        case Wait::Kind::RealSeconds: return laterFrame && Time::Real() >= m_wakeAt;
        case Wait::Kind::Condition: return moment == Moment::Frame && m_wait.condition();
    }
    return false;
}

void RunningRoutine::Resume() {
    const Component* owner = m_owner;
    m_innermost.resume();
    // Only the outermost frame counts; it is also done after an uncaught exception, which is then
    // in its promise.
    if (!m_routine.m_frame.done()) return;

    m_ended = true;
    if (const std::exception_ptr error = m_routine.m_frame.promise().error) {
        Guard(owner, [&] { std::rethrow_exception(error); });
    }
}

}  // namespace engine
