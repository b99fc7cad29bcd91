#pragma once

#include "engine/animation/AnimatorName.h"
#include "engine/reflect/Object.h"

namespace engine {

class Animator;

/// A script on a state or a machine of a controller. Each animator has its own copy, which lives as long as it keeps
/// that controller. One on a machine also gets the state hooks of every state inside it.
class StateBehaviour : public Object {
    CLASS(StateBehaviour, Object)

public:
    /// Once, on an animator's copy, after its fields are filled.
    virtual void OnCreate() {}

    /// When the blend into the state begins.
    virtual void OnStateEnter(Animator& animator, const StateInfo& state, int layer) {}
    /// Every frame from enter to exit, after the state's time has moved on.
    virtual void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) {}
    /// When the blend out of the state ends; `Animator::NextState` still tells what follows. Deactivating the object
    /// exits nothing.
    virtual void OnStateExit(Animator& animator, const StateInfo& state, int layer) {}

    /// When a transition into or out of the machine begins.
    virtual void OnMachineEnter(Animator& animator) {}
    virtual void OnMachineExit(Animator& animator) {}
};

}  // namespace engine
