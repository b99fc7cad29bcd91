#pragma once

#include "game/core/singletons/SingletonComponent.h"

namespace game {

/// Runs work later, whatever becomes of the caller's object or scene meanwhile. An action made as `{this, ...}` is
/// dropped if its owner dies first; one that must outlive its caller captures only values and `Ref`s.
class RoutineRunner : public SingletonComponent<RoutineRunner> {
    CLASS(RoutineRunner, SingletonComponent<RoutineRunner>)

public:
    /// In real seconds with `ignoreTimescale`, else in game time. With no delay the action runs inside the call.
    static RoutineHandle DelayedCall(Callback<> action, float delaySecs, bool ignoreTimescale);
    /// 1 is the end of this frame, 2 the end of the next. With 0 the action runs inside the call.
    static RoutineHandle DelayedCallByFrames(Callback<> action, int delayFrames);
    /// Nothing starts once the application has quit.
    static RoutineHandle StartExternalRoutine(Routine routine);
};

/// Hosts the routines of `OrvexRoutineRunner`.
class RoutineBehaviour : public Component {
    CLASS(RoutineBehaviour, Component)
};

/// The runner of the technology group's packages, on their own holder object.
class OrvexRoutineRunner {
public:
    static RoutineHandle StartRoutine(Routine routine);
};

}  // namespace game
