// How an engine system joins the loop: `FRAME_STEP(Phase::Particles, UpdateParticles)` in its .cpp file.
#pragma once

#include <memory>

namespace engine {

/// The moments at which the loop calls systems, in order. The components' hooks fall between them as noted.
enum class Phase {
    Display,  // once, when the engine is made: the window first, so that a missing display is the first word
    Startup,  // once, after it

    Window,      // the window's events are pumped
    Deliveries,  // replies, native messages and finished loads reach their callers
    // scenes are loaded and unloaded; OnStart
    Input,  // this frame's touches, keys and pads become current
    UiEvents,
    // for each physics step:
    BeforePhysics,
    // OnPhysicsStep
    Physics,
    AfterPhysics,  // once a frame, for interpolation
    // OnFrame, timed calls, routines
    Tweens,
    Animation,
    // OnAfterFrame
    Particles,
    Audio,
    // objects are destroyed
    Layout,
    Culling,
    Drawing,
    // OnAfterDrawing, routines that wait for the end of the frame
    Present,
    // memory is released

    Paused,    // after the components have heard of a pause
    Shutdown,  // once, after every object is destroyed; systems forget all they hold
    Count
};

bool AddFrameStep(Phase phase, void (*step)());
void RunFrameSteps(Phase phase);

/// Keeps `object` until the frame ends, so that calls into it which are under way can finish.
void ReleaseAtEndOfFrame(std::shared_ptr<void> object);
/// Lets go of all that `ReleaseAtEndOfFrame` kept. The loop calls it.
void ReleaseKeptObjects();

}  // namespace engine

#define ENGINE_JOIN_NOW(a, b) a##b
#define ENGINE_JOIN(a, b) ENGINE_JOIN_NOW(a, b)

#define FRAME_STEP(phase, ...) \
    [[maybe_unused]] static const bool ENGINE_JOIN(s_frameStep, __LINE__) = ::engine::AddFrameStep(phase, __VA_ARGS__);
