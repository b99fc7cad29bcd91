/*
 * Starts the engine's systems, runs their phases and the component hooks in a fixed order each
 * frame, and shuts everything down. The static functions share one process-wide state, which is
 * why only one engine may run at a time. The constructor fills that state, `Frame` is then called
 * once per frame, and the destructor tells the components before `Stop` takes things apart. `Stop`
 * also cleans up after a start that failed.
 */
#include "engine/scene/Engine.h"

#include "engine/base/Files.h"
#include "engine/base/FrameCosts.h"
#include "engine/base/Guard.h"
#include "engine/base/Preferences.h"
#include "engine/base/ProcessMemory.h"
#include "engine/base/Time.h"
#include "engine/device/Window.h"
#include "engine/resources/Shelf.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/RunningRoutine.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/TimedCalls.h"

namespace engine {
namespace {

/// The simulated clock's rate while the game asks for none.
constexpr int DEFAULT_RATE = 30;

struct State {
    EngineOptions options;
    bool running = false;
    bool quitRequested = false;
    bool quitting = false;
    bool focused = true;
    bool paused = false;
} s_state;

// Runs both ends and whatever `Phase` declares between them, so moving an enumerator changes the
// order of the frame.
void RunPhases(Phase first, Phase last) {
    for (int phase = static_cast<int>(first); phase <= static_cast<int>(last); ++phase) {
        RunFrameSteps(static_cast<Phase>(phase));
    }
}

void ReleaseMemory() {
    RunningRoutine::Sweep();
    ReleaseKeptObjects();
    Lifecycle::ReleaseMemory();
}

}  // namespace

Engine::Engine(EngineOptions options) {
    if (s_state.running) throw std::logic_error("an engine is running already");
    // Fields not named here go back to their defaults, so a quit asked of an earlier engine does
    // not carry over. `running` has to be set before `MountAhead`, which does nothing without it.
    s_state = {.options = std::move(options), .running = true};
    ProcessMemory::GiveBackLargeBlocks();
    ProcessMemory::ShareThreadHeaps();
    Time::Reset(s_state.options.simulatedClock);
    Files::SetFolders(s_state.options.userFolder, s_state.options.cacheFolder);
    // The data folders are listed while the display opens, which loads the graphics driver and waits on it.
    Shelf::MountAhead();
    try {
        RunFrameSteps(Phase::Display);
        RunFrameSteps(Phase::Startup);
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so what has started
        // must be stopped here.
        Stop();
        throw;
    }
    // Taken after start-up, so that the first frame does not count the time that start-up took.
    m_lastFrameAt = Time::Real();
}

Engine::~Engine() {
    // Even if it is paused already: frames went on, and the game saves on pause.
    s_state.paused = false;
    SetPaused(true);
    s_state.quitting = true;
    NotifyAll([](Component& component) { component.OnAppQuit(); });
    Stop();
}

// Objects go first, while the systems they use still run. Memory is released again after the
// shutdown steps, for what those let go of. Preferences are flushed late enough to catch what
// hooks and steps have written, and `running` falls last, so code called from here still sees a
// running engine.
void Engine::Stop() {
    Scenes::DestroyEverything();
    TimedCalls::Clear();
    RunningRoutine::Clear();
    ReleaseMemory();
    Lifecycle::Clear();
    RunFrameSteps(Phase::Shutdown);
    ReleaseMemory();
    Preferences::Flush();
    Preferences::Unload();
    s_state.running = false;
}

void Engine::Frame() {
    // A target rate of 60 gives frames of 1/60 s; 0 or less falls back to 1/30 s.
    if (Time::simulated()) return Frame(1.0 / (Time::targetRate() > 0 ? Time::targetRate() : DEFAULT_RATE));
    const double previous = std::exchange(m_lastFrameAt, Time::Real());
    Frame(m_lastFrameAt - previous);
}

void Engine::Frame(double realSeconds) {
    using Moment = RunningRoutine::Moment;

    FrameCosts::BeginFrame();
    Time::BeginFrame(realSeconds);
    WallClock::Advance(TimeSpan::FromSeconds(realSeconds));
    RunPhases(Phase::Window, Phase::Deliveries);
    {
        const FrameCosts::Scope cost("scene loads");
        Scenes::AdvanceRequests();
    }
    // Comes after the scene loads, so that components which have just arrived can start before
    // this frame's hooks.
    Lifecycle::RunStarts();
    RunPhases(Phase::Input, Phase::UiEvents);

    // A frame may hold several physics steps or none, so routines that wait for one resume once
    // per step, not per frame.
    while (Time::NextPhysicsStep()) {
        RunFrameSteps(Phase::BeforePhysics);
        Lifecycle::Run(FrameHook::PhysicsStep);
        RunFrameSteps(Phase::Physics);
        RunningRoutine::ResumeAll(Moment::PhysicsStep);
    }
    RunFrameSteps(Phase::AfterPhysics);

    Lifecycle::Run(FrameHook::Frame);
    {
        const FrameCosts::Scope cost("timed calls and routines");
        TimedCalls::RunDue();
        RunningRoutine::ResumeAll(Moment::Frame);
    }
    RunPhases(Phase::Tweens, Phase::Animation);
    Lifecycle::Run(FrameHook::AfterFrame);
    RunPhases(Phase::Particles, Phase::Audio);
    {
        const FrameCosts::Scope cost("destroying");
        // Stands after the last update hooks and before layout and drawing, so what is destroyed
        // here is not drawn in this frame.
        Lifecycle::DestroyDue();
    }

    // The window has opened meanwhile, or the engine cannot go on.
    Window::AwaitOpening();
    RunPhases(Phase::Layout, Phase::Drawing);
    Lifecycle::Run(FrameHook::AfterDrawing);
    // These routines find the frame drawn but not yet presented.
    RunningRoutine::ResumeAll(Moment::EndOfFrame);
    RunFrameSteps(Phase::Present);
    const FrameCosts::Scope cost("releasing");
    ReleaseMemory();
}

bool Engine::running() {
    return s_state.running;
}

const EngineOptions& Engine::options() {
    return s_state.options;
}

void Engine::RequestQuit() {
    s_state.quitRequested = true;
}

bool Engine::quitRequested() {
    return s_state.quitRequested;
}

bool Engine::quitting() {
    return s_state.quitting;
}

bool Engine::focused() {
    return s_state.focused;
}

bool Engine::paused() {
    return s_state.paused;
}

void Engine::SetFocused(bool focused) {
    // Only a change is passed on, so hooks do not hear the same state twice.
    if (std::exchange(s_state.focused, focused) == focused) return;
    NotifyAll([focused](Component& component) { component.OnAppFocus(focused); });
    // The pause hook follows the focus hook. If the game was paused already, losing the focus
    // sends no second pause.
    SetPaused(!focused);
}

void Engine::SetPaused(bool paused) {
    if (std::exchange(s_state.paused, paused) == paused) return;
    NotifyAll([paused](Component& component) { component.OnAppPause(paused); });
    if (!paused) return;
    RunFrameSteps(Phase::Paused);
    // Flushed after the hooks and steps, so that preferences written in `OnAppPause` are included.
    Preferences::Flush();
}

void Engine::ReportLowMemory() {
    NotifyAll([](Component& component) { component.OnLowMemory(); });
}

void Engine::NotifyAll(const std::function<void(Component&)>& hook) {
    for (Component* component : Scenes::FindComponents<Component>()) {
        // Asked right before each call, so components that have not begun `OnCreate`, or have been
        // destroyed, are passed over.
        if (component->created()) Guard(component, [&] { hook(*component); });
    }
}

}  // namespace engine
