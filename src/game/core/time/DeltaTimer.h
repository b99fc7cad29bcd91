#pragma once

#include "game/core/time/CustomEase.h"

namespace game {

/// A timer on real time, in milliseconds. One that was never started counts as finished.
class DeltaTimer {
public:
    /// With `useTicks` it reads the wall clock, else the time since start-up.
    explicit DeltaTimer(bool useTicks = false) : m_bUsingTicksAsTime(useTicks) {}
    static double GetSystemTime(bool useTicks);

    void Start(float duration, bool loop = false);
    void Restart() { Start(GetDuration(), m_loop); }
    void Stop();
    void Resume();
    /// Neither moves a stopped timer.
    void AddTime(double milliseconds) { m_startTime -= milliseconds; }
    void Finish();
    /// Divides the duration.
    void SetSpeedMultiplier(float multiplier);

    /// A looping timer never finishes; another does once its duration is exceeded.
    bool IsFinished() const { return m_notStarted || (!m_loop && GetTime() > m_duration); }
    bool IsStopped() const { return m_stopped; }
    /// Within the present round, when looping.
    double GetTime() const;
    double GetTimeLeft() const { return std::max(m_duration - GetTime(), 0.0); }
    /// As it was given, before the speed multiplier.
    float GetDuration() const { return m_duration * m_speedMultiplier; }
    /// The progress, through an easing curve.
    float GetDelta(CustomEaseType ease = CustomEaseType::linear_01) const;

private:
    double Now() const { return GetSystemTime(m_bUsingTicksAsTime); }

    double m_startTime = 0;
    double m_stopTime = 0;
    float m_duration = 0.f;
    float m_speedMultiplier = 1.f;
    bool m_stopped = false;
    bool m_notStarted = true;
    bool m_loop = false;
    bool m_bUsingTicksAsTime;
};

/// A value that goes from one number to another over some seconds of game time.
class Interpolator {
public:
    void Start(float from, float to, float duration);

    /// 0..1; 1 when not started.
    float GetDelta() const;
    bool IsFinished() const { return GetDelta() >= 1; }
    float GetLinear() const { return std::lerp(mFrom, mTo, GetDelta()); }
    /// Fast at first.
    float GetExponential() const { return std::lerp(mFrom, mTo, std::sqrt(GetDelta())); }

private:
    double mStartTime = 0;
    float mFrom = 0.f;
    float mTo = 0.f;
    float mDuration = 0.f;
};

}  // namespace game
