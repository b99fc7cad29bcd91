/*
 * Evaluates curves through timed keys and edits their keys and tangents. Evaluation first wraps a
 * time outside the keys, then finds the two keys around it and blends them with a cubic. The
 * search and the insertion both rely on the keys being sorted by time.
 */
#include "engine/base/Curve.h"

#include "engine/base/Math.h"

namespace engine {
namespace {

float Slope(const Keyframe& from, const Keyframe& to) {
    // Keys at the same time, or a key paired with itself, give 0 instead of a division by zero.
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0.f;
}

float Wrap(float time, float start, float end, CurveWrap wrap) {
    switch (wrap) {
        // With keys from 0 to 2, a time of 2.5 becomes 0.5 here and 1.5 under PingPong.
        case CurveWrap::Loop: return start + Math::Repeat(time - start, end - start);
        case CurveWrap::PingPong: return start + Math::PingPong(time - start, end - start);
        default: return time;
    }
}

float Interpolate(const Keyframe& from, const Keyframe& to, float time) {
    // An infinite slope would turn the polynomial below into NaN or infinity.
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
    // Above zero, since Evaluate picks a `to` later than the time asked for and a `from` not later
    // than it.
    const float duration = to.time - from.time;
    const float t = (time - from.time) / duration;
    const float rise = to.value - from.value;
    const float leaving = from.outTangent * duration;
    const float arriving = to.inTangent * duration;
    // A cubic Hermite curve. From 0 to 10 with flat tangents, t = 0.25 gives 0.0625 * (30 - 5) =
    // 1.5625, and t = 1 gives the whole rise.
    return from.value + t * (leaving + t * (3 * rise - 2 * leaving - arriving + t * (leaving + arriving - 2 * rise)));
}

}  // namespace

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    Curve curve = EaseInOut(startTime, startValue, endTime, endValue);
    curve.StraightenTangents();
    return curve;
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    // The tangents stay at their default of 0, so the curve leaves and arrives flat.
    return {.keys = {{startTime, startValue}, {endTime, endValue}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0.f;
    if (time < startTime()) time = Wrap(time, startTime(), endTime(), preWrap);
    if (time > endTime()) time = Wrap(time, startTime(), endTime(), postWrap);
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    // Under Clamp the time is still outside the keys here, so these two lines hold the end values.
    // The second also serves a time exactly at the last key.
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    return Interpolate(next[-1], *next, time);
}

int Curve::AddKey(Keyframe key) {
    auto place = std::ranges::lower_bound(keys, key.time, {}, &Keyframe::time);
    if (place != keys.end() && place->time == key.time) return -1;
    place = keys.insert(place, key);
    return static_cast<int>(place - keys.begin());
}

int Curve::AddKey(float time, float value) {
    const int added = AddKey({time, value});
    if (added < 0) return added;
    // Replaces the tangents of the neighbours, including any set by hand. A key added at index 2
    // smooths 1, 2 and 3.
    for (int i = std::max(added - 1, 0); i <= added + 1 && i < std::ssize(keys); ++i) SmoothTangents(i);
    return added;
}

void Curve::SmoothTangents(int index) {
    const int last = static_cast<int>(keys.size()) - 1;
    Keyframe& key = keys.at(index);
    // Keys (0, 0), (1, 5) and (2, 4) give the middle one a slope of 4 / 2 = 2. An end key has one
    // neighbour and uses itself as the other.
    key.inTangent = key.outTangent = Slope(keys[std::max(index - 1, 0)], keys[std::min(index + 1, last)]);
}

void Curve::StraightenTangents() {
    // With both tangents equal to the slope between the keys, the square and cubic terms of
    // Interpolate cancel out. The first key's inTangent and the last key's outTangent are left
    // alone.
    for (size_t i = 1; i < keys.size(); ++i) keys[i - 1].outTangent = keys[i].inTangent = Slope(keys[i - 1], keys[i]);
}

}  // namespace engine
