#pragma once

namespace game {

/// The digits of a name are the curve's values at its start and at its end.
enum class CustomEaseType {
    linear_01,
    quadIn_01,
    quadOut_01,
    quadInOut_01,
    cubicIn_01,
    cubicOut_01,
    cubicInOut_01,
    quartIn_01,
    quartOut_01,
    quartInOut_01,
    quintIn_01,
    quintOut_01,
    quintInOut_01,
    expoIn_01,
    expoOut_01,
    expoInOut_01,
    sineIn_01,
    sineOut_01,
    sineInOut_01,
    circIn_01,
    circOut_01,
    circInOut_01,
    backIn_01,
    backOut_01,
    backInOut_01,
    bounceIn_01,
    bounceOut_01,
    bounceInOut_01,
    bounceOut_02,
    elasticIn_01,
    elasticOut_01,
    elasticInOut_01,
    sinPi2_01,
    acelBreak_01,
    cos2Pi_11,
    sin2Pi_00,
    sinPi_00,
    sinPi_01,
    sinPi2Pi_10,
    sin4Pi_00,
    sin3Pi4_00,
};

/// An easing curve over a duration. The four bounce types have no curve and give 0.
class CustomEase {
public:
    using EaseType = CustomEaseType;

    explicit CustomEase(EaseType type = EaseType::linear_01) : m_type(type) {}

    EaseType GetEaseType() const { return m_type; }
    void SetType(EaseType type) { m_type = type; }

    /// A time beyond the duration counts as the duration; a duration of 0 or less gives 1.
    float Get(float time, float duration) const;

private:
    EaseType m_type;
};

}  // namespace game
