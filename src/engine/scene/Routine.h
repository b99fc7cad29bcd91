// Routines: functions that wait. Declare one as returning `Routine` and run it with `Component::StartRoutine`.
//
//     co_await NextFrame();   co_await Seconds(2.f);   co_await Until([&] { return ready; });
//     co_await OtherRoutine();   co_await handle;   co_await operation;
//
// A routine takes its arguments by value and holds only `Ref`s across a wait. It is never a lambda that captures,
// because the captures would be gone after the first wait.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Operation;
class RunningRoutine;

/// What a routine is waiting for.
struct Wait {
    enum class Kind { Frame, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Condition };

    Kind kind = Kind::Frame;
    double seconds = 0;
    std::function<bool()> condition;
};

inline Wait NextFrame() {
    return {};
}
/// Until this frame has been drawn.
inline Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
inline Wait NextPhysicsStep() {
    return {Wait::Kind::PhysicsStep};
}
/// Of game time, and at least until the next frame.
inline Wait Seconds(float seconds) {
    return {Wait::Kind::Seconds, seconds};
}
inline Wait RealSeconds(float seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}
/// Asked at once, and then once a frame.
inline Wait Until(std::function<bool()> condition) {
    return {Wait::Kind::Condition, 0, std::move(condition)};
}

/// Names a started routine. Safe to keep after it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Ref<RunningRoutine> routine) : m_routine(routine) {}

    bool running() const;
    explicit operator bool() const { return running(); }
    /// It will not go on from its present or next wait.
    void Stop() const;

private:
    Ref<RunningRoutine> m_routine;
};

/// A routine that has not started yet.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_frame(std::exchange(other.m_frame, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(m_frame, other.m_frame);
        return *this;
    }
    ~Routine() {
        if (m_frame) m_frame.destroy();
    }

private:
    friend class RunningRoutine;

    struct Waiter {
        Wait wait;
        bool await_ready() const { return wait.kind == Wait::Kind::Condition && wait.condition(); }
        void await_suspend(Frame frame);
        void await_resume() const {}
    };

    /// Runs an inner routine as part of the outer one.
    struct Caller {
        Frame inner;
        bool await_ready() const { return false; }
        std::coroutine_handle<> await_suspend(Frame outer) const;
        void await_resume() const;
    };

    struct Returner {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Frame ended) const noexcept;
        void await_resume() const noexcept {}
    };

    explicit Routine(Frame frame) : m_frame(frame) {}

    Frame m_frame;
};

struct Routine::promise_type {
    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() const { return {}; }
    Returner final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { error = std::current_exception(); }

    Waiter await_transform(Wait wait) const { return {std::move(wait)}; }
    Waiter await_transform(RoutineHandle other) const;
    /// One that is none counts as done.
    Waiter await_transform(std::shared_ptr<const Operation> operation) const;
    Caller await_transform(Routine&& inner) const { return {inner.m_frame}; }

    RunningRoutine* running = nullptr;
    Frame outer;
    std::exception_ptr error;
};

}  // namespace engine
