#pragma once

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/reflect/Object.h"

namespace engine {

class Json;
class LoadContext;

/// A number that may differ between particles, and over time. In data: `2`, `[1, 3]` or `{curve: ..., multiplier: 2}`.
struct ParticleValue {
    RECORD(ParticleValue)

    ParticleValue(float constant = 0.f) : multiplier(constant) {}
    ParticleValue(float lower, float upper) : multiplier(upper), min(lower) {}

    bool isZero() const { return multiplier == 0.f && min.value_or(0.f) == 0.f; }
    /// Multiplies it, whatever its mode.
    void Scale(float factor);

    /// Both from 0 to 1: `time` runs along the curves, and `pick` from the lower constant or curve to the upper.
    float Evaluate(float time, float pick = 1.f) const {
        if (!curve.keys.empty()) return EvaluateCurves(time, pick);
        return min ? *min + (multiplier - *min) * pick : multiplier;
    }

    bool LoadShortForm(const Json& data, LoadContext& context);

    float multiplier;          // the constant, the upper constant, or the factor on the curves
    std::optional<float> min;  // the lower constant
    Curve curve;
    Curve minCurve;

private:
    float EvaluateCurves(float time, float pick) const;
};

/// A value for each axis. In data: `{x: 1, y: [2, 3]}` or `[1, [2, 3], 0]`.
struct ParticleVector {
    RECORD(ParticleVector)

    bool isZero() const { return x.isZero() && y.isZero() && z.isZero(); }
    void Scale(float factor);
    Vec3 Evaluate(float time, Vec3 picks) const {
        return {x.Evaluate(time, picks.x), y.Evaluate(time, picks.y), z.Evaluate(time, picks.z)};
    }

    ParticleValue x;
    ParticleValue y;
    ParticleValue z;
};

/// One colour, or any between two. In data: a colour, or a list of two.
struct ParticleColor {
    RECORD(ParticleColor)

    ParticleColor(Color only = Color::white) : color(only) {}
    ParticleColor(Color first, Color second) : color(first), other(second) {}

    Color Evaluate(float pick) const { return other ? Color::LerpUnclamped(color, *other, pick) : color; }
    bool LoadShortForm(const Json& data, LoadContext& context);

    Color color;
    std::optional<Color> other;
};

}  // namespace engine
