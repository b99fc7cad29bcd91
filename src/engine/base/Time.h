#pragma once

#include <cstdint>

namespace engine {

/// The frame clocks. All times are in seconds. Main thread only, but for `Real`.
class Time {
public:
    /// How long the frame lasted in game time; inside a physics step, the step.
    static float Delta() { return s_state.inPhysicsStep ? s_state.physicsStep : s_state.delta; }
    static float UnscaledDelta() { return s_state.unscaledDelta; }
    /// `Delta` with the jitter averaged out.
    static float SmoothDelta() { return s_state.smoothDelta; }
    static int64_t FrameCount() { return s_state.frameCount; }

    /// Game time since start, as of the beginning of this frame or physics step.
    static double Now() { return s_state.inPhysicsStep ? s_state.physicsTime : s_state.now; }
    static double UnscaledNow() { return s_state.unscaledNow; }
    /// Game time since the last scene that was loaded singly.
    static double SinceLevelLoad() { return Now() - s_state.levelLoadedAt; }
    /// Real time since start, read live. On a simulated clock it moves only between frames.
    static double Real();

    static float scale() { return s_state.scale; }
    static void setScale(float scale);
    static float physicsStep() { return s_state.physicsStep; }
    static void setPhysicsStep(float seconds);
    static bool inPhysicsStep() { return s_state.inPhysicsStep; }
    /// How far the frame lies past the last physics step, 0..1, for interpolation.
    static float PhysicsBlend();

    /// Frames a second to aim at; 0 or less is as many as possible.
    static int targetRate() { return s_state.targetRate; }
    static void setTargetRate(int rate) { s_state.targetRate = rate; }
    /// When above 0, every frame counts as 1 / rate, however long it took.
    static int captureRate() { return s_state.captureRate; }
    static void setCaptureRate(int rate) { s_state.captureRate = rate; }

    static bool simulated() { return s_state.simulated; }
    /// Moves a simulated real clock on without a frame, as if the application had been suspended.
    static void SkipReal(double seconds);

private:
    friend class Engine;
    friend class Scenes;

    struct State {
        float delta = 0.f;
        float unscaledDelta = 0.f;
        float smoothDelta = 0.f;
        float scale = 1.f;
        float physicsStep = 0.02f;
        int targetRate = 30;
        int captureRate = 0;
        bool inPhysicsStep = false;
        bool simulated = false;
        int64_t frameCount = 0;
        double now = 0;
        double unscaledNow = 0;
        double physicsTime = 0;
        double levelLoadedAt = 0;
    };

    static void Reset(bool simulated);
    static void BeginFrame(double realSeconds);
    /// Moves on to the next physics step if the frame has room for one; otherwise leaves the steps and says no.
    static bool NextPhysicsStep();

    static State s_state;
};

}  // namespace engine
