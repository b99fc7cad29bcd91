#pragma once

#include "engine/scene/Routine.h"

namespace engine {

class Component;

/// A started routine, with the routines that it is inside of at the moment. Private to the scene engine.
class RunningRoutine : public Trackable {
public:
    /// The moments of a frame at which routines go on.
    enum class Moment { PhysicsStep, Frame, EndOfFrame };

    static RoutineHandle Start(Component& owner, Routine routine);
    static void ResumeAll(Moment moment);
    /// Frees those that have ended, which destroys their local variables.
    static void Sweep();
    static void Clear();

    RunningRoutine(Component& owner, Routine routine);

    bool running() const;
    void Stop() { m_ended = true; }
    void Suspend(Routine::Frame frame, Wait wait);

private:
    bool IsDue(Moment moment) const;
    void Resume();

    Routine m_routine;
    Routine::Frame m_innermost;
    Ref<Component> m_owner;
    uint32_t m_epoch;
    bool m_ended = false;

    Wait m_wait;
    double m_wakeAt = 0;
    int64_t m_suspendedInFrame = 0;
    uint64_t m_suspendedInPass = 0;
};

}  // namespace engine
