/*
 * Keeps game time, unscaled time, physics time and the live real clock. BeginFrame() moves the
 * frame clocks on; NextPhysicsStep() is then to be called until it returns false, while physics
 * time catches up with `now`. The simulated real clock stands apart from the state as an atomic,
 * since Real() may be read off the main thread.
 */
#include "engine/base/Time.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

/// A hitch longer than this slows the game down instead of making it jump.
constexpr double LONGEST_FRAME = 1.0 / 3;
constexpr float SHORTEST_PHYSICS_STEP = 1e-4f;
constexpr float SMOOTHING = 0.2f;

const Clock::time_point s_processStart = Clock::now();
std::atomic<double> s_simulatedReal = -1;  // negative while the clock is the machine's

}  // namespace

Time::State Time::s_state;

double Time::Real() {
    const double simulated = s_simulatedReal;
    return simulated >= 0 ? simulated : std::chrono::duration<double>(Clock::now() - s_processStart).count();
}

void Time::setScale(float scale) {
    // Written so that NaN, which fails every comparison, also becomes 0.
    s_state.scale = scale > 0.f ? scale : 0.f;
}

void Time::setPhysicsStep(float seconds) {
    // The lower bound keeps PhysicsBlend() from dividing by zero.
    s_state.physicsStep = seconds > SHORTEST_PHYSICS_STEP ? seconds : SHORTEST_PHYSICS_STEP;
}

float Time::PhysicsBlend() {
    return std::clamp(static_cast<float>(s_state.now - s_state.physicsTime) / s_state.physicsStep, 0.f, 1.f);
}

void Time::SkipReal(double seconds) {
    if (s_state.simulated) s_simulatedReal = s_simulatedReal + seconds;
}

void Time::Reset(bool simulated) {
    s_state = {.simulated = simulated};
    s_simulatedReal = simulated ? 0 : -1;
}

void Time::BeginFrame(double realSeconds) {
    SkipReal(realSeconds);
    State& s = s_state;
    // After a hitch of 0.5 s the simulated real clock gains all 0.5, but the frame counts as 1/3.
    const double unscaled = s.captureRate > 0 ? 1.0 / s.captureRate : std::min(realSeconds, LONGEST_FRAME);
    const double scaled = unscaled * s.scale;
    s.unscaledDelta = static_cast<float>(unscaled);
    s.delta = static_cast<float>(scaled);
    // The first frame has no earlier value to blend with; starting from 0 would read too low.
    s.smoothDelta = s.frameCount == 0 ? s.delta : std::lerp(s.smoothDelta, s.delta, SMOOTHING);
    s.unscaledNow += unscaled;
    s.now += scaled;
    ++s.frameCount;
}

bool Time::NextPhysicsStep() {
    constexpr double ROUNDING = 1e-7;
    // With steps of 0.02 and `now` at 0.05, two steps run and PhysicsBlend() gives about 0.5.
    // ROUNDING admits a step that summing errors leave a hair past `now`. At scale 0 no step runs.
    s_state.inPhysicsStep = s_state.delta > 0.f && s_state.physicsTime + s_state.physicsStep <= s_state.now + ROUNDING;
    if (s_state.inPhysicsStep) s_state.physicsTime += s_state.physicsStep;
    return s_state.inPhysicsStep;
}

}  // namespace engine
