/*
 * Derives progress from a stored start moment and the clock, so nothing needs updating each frame.
 * `DeltaTimer` shifts that moment to resume or skip ahead, and keeps its duration already divided
 * by the speed. `Interpolator` works likewise, but in seconds and without pausing.
 */
#include "game/core/time/DeltaTimer.h"

#include "engine/base/DateTime.h"
#include "engine/base/Math.h"
#include "engine/base/Time.h"

namespace game {

double DeltaTimer::GetSystemTime(bool useTicks) {
    return useTicks ? static_cast<double>(DateTime::UtcNow().ticks()) / TimeSpan::TICKS_PER_MILLISECOND
                    : Time::Real() * 1000;
}

void DeltaTimer::Start(float duration, bool loop) {
    m_startTime = Now();
    m_stopTime = 0;
    m_duration = duration / m_speedMultiplier;
    m_loop = loop;
    m_stopped = false;
    m_notStarted = false;
}

void DeltaTimer::Stop() {
    // `m_stopTime` is the elapsed span, not a moment; a second stop leaves it as it was.
    if (!std::exchange(m_stopped, true)) m_stopTime = Now() - m_startTime;
}

void DeltaTimer::Resume() {
    if (std::exchange(m_stopped, false)) m_startTime = Now() - m_stopTime;
}

void DeltaTimer::Finish() {
    m_loop = false;
    AddTime(m_duration);
}

void DeltaTimer::SetSpeedMultiplier(float multiplier) {
    // Must precede the assignment below, as `GetDuration` uses the old multiplier: 500 at speed 2
    // is 1000, which at speed 4 becomes 250.
    m_duration = GetDuration() / multiplier;
    m_speedMultiplier = multiplier;
}

double DeltaTimer::GetTime() const {
    const double elapsed = m_stopped ? m_stopTime : Now() - m_startTime;
    // `fmod` by a duration of 0 would give NaN.
    return m_loop && m_duration > 0 ? std::fmod(elapsed, m_duration) : elapsed;
}

float DeltaTimer::GetDelta(CustomEaseType ease) const {
    return CustomEase(ease).Get(static_cast<float>(GetTime()), m_duration);
}

void Interpolator::Start(float from, float to, float duration) {
    mStartTime = Time::Now();
    mFrom = from;
    mTo = to;
    mDuration = duration;
}

float Interpolator::GetDelta() const {
    return mDuration <= 0 ? 1 : Math::Clamp01(static_cast<float>(Time::Now() - mStartTime) / mDuration);
}

}  // namespace game
