/*
 * Maps elapsed time to an eased value along the curve chosen by type. `Get` turns the time into a
 * fraction `u` of the duration, then calls a family's ease-in function directly or hands it to
 * `Out` or `InOut`, which derive the other two forms. The back and elastic curves and some sine
 * waves leave the range 0..1, so callers cannot count on it.
 */
#include "game/core/time/CustomEase.h"

namespace game {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Each family is one curve that eases in. Its other two forms are that curve turned over, and the two joined.

template <int exponent>
float Power(float u) {
    return static_cast<float>(std::pow(u, exponent));
}
// Starts at 2^-10, about 0.001, and not at 0; it ends at exactly 1.
float Expo(float u) {
    return std::exp2(10 * (u - 1));
}
float Sine(float u) {
    return 1 - std::cos(u * PI / 2);
}
float Circ(float u) {
    return 1 - std::sqrt(1 - u * u);
}
// The two factors differ by 1, so the curve ends at 1. On the way it dips to about -0.1, near u =
// 0.42.
float Back(float u) {
    return u * u * (2.70158f * u - 1.70158f);
}
// Dips to about -0.2. `InOut` halves that, so the joined curve undershoots about as far as `Back`
// does.
float WideBack(float u) {
    return u * u * (3.5949094f * u - 2.5949094f);
}
// The shift by a quarter period makes the sine -1 at u = 1, so the swing ends at 1 for either
// period.
float Swing(float u, float period) {
    return -Expo(u) * std::sin((u - 1 - period / 4) * 2 * PI / period);
}
float Elastic(float u) {
    return Swing(u, 0.3f);
}
float WideElastic(float u) {
    return Swing(u, 0.45f);
}

float Out(float (*in)(float), float u) {
    return 1 - in(1 - u);
}
// The halves meet at 0.5, provided `in` gives 1 at 1. For the square, u = 0.75 gives 1 - 0.25 / 2
// = 0.875.
float InOut(float (*in)(float), float u) {
    return u < 0.5f ? in(2 * u) / 2 : 1 - in(2 - 2 * u) / 2;
}

}  // namespace

float CustomEase::Get(float time, float duration) const {
    // Keeps the division below from a duration of 0. Curves that normally end at 0 give 1 here
    // too.
    if (duration <= 0) return 1;
    // The cap matters to `Circ`, which would take the root of a negative number for u above 1.
    const float u = std::min(time, duration) / duration;
    using enum CustomEaseType;
    switch (m_type) {
        case linear_01: return u;
        case quadIn_01: return Power<2>(u);
        case quadOut_01: return Out(Power<2>, u);
        case quadInOut_01: return InOut(Power<2>, u);
        case cubicIn_01: return Power<3>(u);
        case cubicOut_01: return Out(Power<3>, u);
        case cubicInOut_01: return InOut(Power<3>, u);
        case quartIn_01: return Power<4>(u);
        case quartOut_01: return Out(Power<4>, u);
        case quartInOut_01: return InOut(Power<4>, u);
        case quintIn_01: return Power<5>(u);
        case quintOut_01: return Out(Power<5>, u);
        case quintInOut_01: return InOut(Power<5>, u);
        case expoIn_01: return Expo(u);
        // `Out` alone would stop at 1 - 2^-10, so the end value is set directly.
        case expoOut_01: return time >= duration ? 1 : Out(Expo, u);
        case expoInOut_01: return InOut(Expo, u);
        case sineIn_01: return Sine(u);
        // Equal to `Out(Sine, u)`, in closed form.
        case sineOut_01:
        case sinPi2_01: return std::sin(u * PI / 2);
        case sineInOut_01:
        case acelBreak_01: return InOut(Sine, u);
        case circIn_01: return Circ(u);
        case circOut_01: return Out(Circ, u);
        case circInOut_01: return InOut(Circ, u);
        case backIn_01: return Back(u);
        case backOut_01: return Out(Back, u);
        case backInOut_01: return InOut(WideBack, u);
        case elasticIn_01: return Elastic(u);
        case elasticOut_01: return Out(Elastic, u);
        case elasticInOut_01: return InOut(WideElastic, u);
        case cos2Pi_11: return std::cos(2 * PI * u);
        case sin2Pi_00: return std::sin(2 * PI * u);
        case sinPi_00: return std::sin(PI * u);
        case sinPi_01: return std::sin(0.65f * PI * u);
        case sinPi2Pi_10: return std::sin((u + 1) * PI / 2);
        case sin4Pi_00: return std::sin(4 * PI * u);
        case sin3Pi4_00: return std::sin(3 * PI * u);
        default: return 0;
    }
}

}  // namespace game
