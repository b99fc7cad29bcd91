/*
 * Scales, evaluates and loads values that may differ between particles. The short forms cover
 * constants and pairs; for an object they return false and leave its fields unread.
 */
#include "engine/particles/ParticleValue.h"

#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(ParticleValue, multiplier, min, curve, minCurve)
DESCRIBE(ParticleVector, x, y, z)
DESCRIBE(ParticleColor, color, other)

void ParticleValue::Scale(float factor) {
    multiplier *= factor;
    if (min) *min *= factor;
}

float ParticleValue::EvaluateCurves(float time, float pick) const {
    const float upper = curve.Evaluate(time);
    // `multiplier` scales both curves, and the constant `min` plays no part here.
    return multiplier * (minCurve.keys.empty() ? upper : Math::LerpUnclamped(minCurve.Evaluate(time), upper, pick));
}

bool ParticleValue::LoadShortForm(const Json& data, LoadContext& context) {
    *this = 1.f;
    if (data.isObject()) return false;
    const bool twoConstants = data.isArray() && data.size() == 2;
    // `[1, 3]` puts 1 in `min` and 3 in `multiplier`, which doubles as the upper constant.
    if (twoConstants) LoadValue(min, data[0], context);
    LoadValue(multiplier, twoConstants ? data[1] : data, context);
    return true;
}

void ParticleVector::Scale(float factor) {
    for (ParticleValue* axis : {&x, &y, &z}) axis->Scale(factor);
}

bool ParticleColor::LoadShortForm(const Json& data, LoadContext& context) {
    if (data.isObject()) return false;
    const bool twoColors = data.isArray() && data.size() == 2;
    // Clears an earlier second colour, which a single one would otherwise blend with.
    other.reset();
    if (twoColors) LoadValue(other, data[1], context);
    LoadValue(color, twoColors ? data[0] : data, context);
    return true;
}

}  // namespace engine
