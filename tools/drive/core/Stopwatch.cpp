/*
 * Keeps two starting points, the launch's and the latest Start's, and measures from them on
 * demand, while Note gathers frame figures that Start resets.
 */
#include "drive/core/Stopwatch.h"

#include <chrono>

#include "engine/base/Time.h"

namespace drive {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point s_launchStart = Clock::now();
Clock::time_point s_start = s_launchStart;
double s_gameStart = 0;

double SecondsSince(Clock::time_point moment) {
    return std::chrono::duration<double>(Clock::now() - moment).count();
}

}  // namespace

void Stopwatch::BeginLaunch() {
    s_launchStart = Clock::now();
    Start();
    // Start has just set this flag; clearing it afterwards keeps it for starts that come later.
    s_started = false;
}

void Stopwatch::Start() {
    s_started = true;
    s_start = Clock::now();
    // The game's clock is not reset, so its reading is kept to subtract.
    s_gameStart = engine::Time::Real();
    s_frames = 0;
    s_slow = 0;
    s_slowest = 0;
}

void Stopwatch::Note(double seconds) {
    ++s_frames;
    // A frame of exactly SLOW_FRAME is not slow.
    if (seconds > SLOW_FRAME) ++s_slow;
    s_slowest = std::max(s_slowest, seconds);
}

double Stopwatch::Seconds() {
    return SecondsSince(s_start);
}

double Stopwatch::GameSeconds() {
    return engine::Time::Real() - s_gameStart;
}

double Stopwatch::ProcessSeconds() {
    return SecondsSince(s_launchStart);
}

}  // namespace drive
