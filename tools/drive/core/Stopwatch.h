// Times the frames that the driver runs by the wall clock, for the benchmarks of whole runs.
#pragma once

#include <cstdint>

namespace drive {

class Stopwatch {
public:
    /// A frame that took longer than this counts as slow.
    static constexpr double SLOW_FRAME = 0.05;

    /// Marks the start of the process that plays one launch.
    static void BeginLaunch();
    /// Starts counting afresh from now.
    static void Start();
    /// Adds one frame that took so many seconds by the wall clock.
    static void Note(double seconds);

    /// Since `Start`, by the wall clock.
    static double Seconds();
    /// Real time as the game saw it since `Start`: on a simulated clock, the frames' share of it.
    static double GameSeconds();
    /// Whether a script started the stopwatch in this launch.
    static bool started() { return s_started; }
    static int64_t Frames() { return s_frames; }
    static int64_t SlowFrames() { return s_slow; }
    /// The slowest frame since `Start`, in seconds.
    static double Slowest() { return s_slowest; }
    /// Since the launch began, by the wall clock.
    static double ProcessSeconds();

private:
    static inline bool s_started = false;
    static inline int64_t s_frames = 0;
    static inline int64_t s_slow = 0;
    static inline double s_slowest = 0;
};

}  // namespace drive
