#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    /// Slopes, in value per unit of time. An infinite one holds the earlier value until the later key.
    float inTangent = 0.f;
    float outTangent = 0.f;

    bool operator==(const Keyframe&) const = default;
};

/// What a curve gives before its first key or after its last.
enum class CurveWrap { Clamp, Loop, PingPong };

/// A function of time through keys, cubic between each two.
struct Curve {
    /// In order of time.
    std::vector<Keyframe> keys;
    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;

    static Curve Constant(float value) { return Linear(0.f, value, 1.f, value); }
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// 0 for a curve with no keys.
    float Evaluate(float time) const;
    float startTime() const { return keys.empty() ? 0.f : keys.front().time; }
    float endTime() const { return keys.empty() ? 0.f : keys.back().time; }

    /// Both return the key's index, or -1 if there is a key at that time already.
    int AddKey(Keyframe key);
    /// Smooths the tangents of the new key and its neighbours.
    int AddKey(float time, float value);
    /// Points both tangents of a key from its one neighbour to the other.
    void SmoothTangents(int index);
    /// Makes every stretch a straight line.
    void StraightenTangents();

    bool operator==(const Curve&) const = default;
};

}  // namespace engine
