#pragma once

#include "engine/base/Color.h"
#include "engine/reflect/Object.h"

// Values between two ends, for `min` no greater than `max`. In data each is written [min, max].

namespace game {

struct Range {
    RECORD(Range)

    constexpr Range() = default;
    constexpr Range(float min, float max) : min(min), max(max) {}
    void Set(float newMin, float newMax) { *this = {newMin, newMax}; }

    float distance() const { return std::abs(max - min); }
    float center() const { return Lerp(0.5f); }
    /// Both clamp.
    float Lerp(float t) const { return Math::Lerp(min, max, t); }
    float InverseLerp(float value) const { return Math::InverseLerp(min, max, value); }
    float Clamp(float value) const { return Math::Clamp(value, min, max); }
    bool Contains(float value) const { return min <= value && value <= max; }
    /// Both ends included.
    float GetRandom() const;
    std::string ToString() const;

    Range operator+(float offset) const { return {min + offset, max + offset}; }
    Range operator*(float factor) const { return {min * factor, max * factor}; }
    bool operator==(const Range&) const = default;

    float min = 0.f;
    float max = 1.f;
};

struct RangeInt {
    RECORD(RangeInt)

    constexpr RangeInt() = default;
    constexpr RangeInt(int min, int max) : min(min), max(max) {}
    void Set(int newMin, int newMax) { *this = {newMin, newMax}; }

    int distance() const { return std::abs(max - min); }
    int center() const { return Lerp(0.5f); }
    /// Both clamp. `Lerp` cuts towards zero.
    int Lerp(float t) const { return Math::ToInt(Math::Lerp(min, max, t)); }
    float InverseLerp(float value) const { return Math::InverseLerp(min, max, value); }
    bool Contains(int value) const { return min <= value && value <= max; }
    /// Both ends included.
    int GetRandom() const;
    std::string ToString() const;

    bool operator==(const RangeInt&) const = default;

    int min = 0;
    int max = 1;
};

struct RangeLong {
    RECORD(RangeLong)

    constexpr RangeLong() = default;
    constexpr RangeLong(int64_t min, int64_t max) : min(min), max(max) {}
    void Set(int64_t newMin, int64_t newMax) { *this = {newMin, newMax}; }

    int64_t distance() const { return std::abs(max - min); }
    int64_t center() const { return Lerp(0.5f); }
    /// Does not clamp.
    int64_t Lerp(float t) const { return min + Math::ToLong(static_cast<float>(max - min) * t); }
    bool Contains(int64_t value) const { return min <= value && value <= max; }
    /// Both ends included. Leaves the shared generator alone.
    int64_t GetRandom() const;

    bool operator==(const RangeLong&) const = default;

    int64_t min = 0;
    int64_t max = 1;
};

struct ColorRange {
    RECORD(ColorRange)

    Color GetA() const { return a; }
    Color GetB() const { return b; }
    /// A colour on the line between the two.
    Color GetRandom() const;

    Color a;
    Color b;
};

}  // namespace game
