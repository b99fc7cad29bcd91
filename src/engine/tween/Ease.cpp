#include "engine/tween/Ease.h"

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

/// The families in the order of `Ease`, which lists each as in, out and in-out.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
enum class Side { In, Out, InOut };

float Or(float tuned, float usual) {
    return tuned != 0.f ? tuned : usual;
}

float ElasticIn(float t, EaseTuning tuning) {
    const float height = std::max(tuning.strength, 1.f);
    const float period = Or(tuning.period, 0.3f);
    const float phase = std::asin(1.f / height);
    return -height * std::exp2(10.f * (t - 1.f)) * std::sin((t - 1.f) * 2.f * PI / period - phase);
}

/// Four parabolas: the fall, then three ever lower hops.
float BounceOut(float t) {
    const float x = t * 2.75f;
    const auto hop = [x](float middle, float top) { return (x - middle) * (x - middle) + top; };
    if (x < 1.f) return hop(0.f, 0.f);
    if (x < 2.f) return hop(1.5f, 0.75f);
    if (x < 2.5f) return hop(2.25f, 0.9375f);
    return hop(2.625f, 0.984375f);
}

float In(Family family, float t, EaseTuning tuning) {
    if (t <= 0.f || t >= 1.f) return t;
    switch (family) {
        case Family::Sine: return 1.f - std::cos(t * PI / 2.f);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        case Family::Expo: return std::exp2(10.f * (t - 1.f));
        case Family::Circ: return 1.f - std::sqrt(1.f - t * t);
        case Family::Elastic: return ElasticIn(t, tuning);
        case Family::Back: return t * t * (t + Or(tuning.strength, 1.70158f) * (t - 1.f));
        case Family::Bounce: return 1.f - BounceOut(1.f - t);
    }
    return t;
}

float Flashed(Ease leg, float t, EaseTuning tuning) {
    const float legs = std::max(std::round(Or(tuning.strength, 2.f)), 1.f);
    const float index = std::min(std::floor(t * legs), legs - 1.f);
    const float along = t * legs - index;
    const bool outward = std::fmod(index, 2.f) == 0.f;
    const float value = Eased(leg, outward ? along : 1.f - along);

    const float weakening = tuning.period > 0.f ? tuning.period * t : -tuning.period * (1.f - t);
    const float rest = std::fmod(legs, 2.f);
    // The first leg of an odd flash must still leave from zero, so it is not drawn towards its resting value.
    return index == 0.f && rest != 0.f ? value : std::lerp(value, rest, std::min(weakening, 1.f));
}

}  // namespace

float Eased(Ease ease, float time, EaseTuning tuning) {
    const float t = std::clamp(time, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Flash: return Flashed(Ease::Linear, t, tuning);
        case Ease::InFlash: return Flashed(Ease::InQuad, t, tuning);
        case Ease::OutFlash: return Flashed(Ease::OutQuad, t, tuning);
        case Ease::InOutFlash: return Flashed(Ease::InOutQuad, t, tuning);
        default: break;
    }

    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<Family>(index / 3);
    switch (static_cast<Side>(index % 3)) {
        case Side::In: return In(family, t, tuning);
        case Side::Out: return 1.f - In(family, 1.f - t, tuning);
        case Side::InOut: break;
    }
    // Each half covers only half the way, so it swings wider to look as lively as the one-sided ease.
    if (family == Family::Back) tuning.strength = Or(tuning.strength, 1.70158f) * 1.525f;
    if (family == Family::Elastic) tuning.period = Or(tuning.period, 0.45f);
    return t < 0.5f ? In(family, 2.f * t, tuning) / 2.f : 1.f - In(family, 2.f - 2.f * t, tuning) / 2.f;
}

}  // namespace engine
