/*
 * Traces one of four parametric curves and gives the point that a follower should head for next.
 * `ResetTime` must come first: it stores the offset that puts the curve's start on the object, and
 * both the positions and the bounds use it. Each later step advances one shared clock, so several
 * followers push the same point along together. The clock's rate depends on the size last found by
 * `GetBounds`.
 */
#include "game/world/spatial/GuideFunction.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"

namespace game {

namespace {

constexpr float EIGHT_STRETCH = 1.1414f;

}  // namespace

DESCRIBE(GuideFunction, m_guideFunction, m_innerRadius, m_outterRadius, m_targetDistance, m_depthAmplitude,
         m_depthFrequency, m_scale, m_rotation, m_boundsScale)

Vec2 FigureOfEight(float radius, float t) {
    const float x = EIGHT_STRETCH * radius * std::cos(t) / (Math::Square(std::sin(t)) + 1);
    return {x, x * std::sin(t)};
}

Vec3 GuideFunction::PointAt(float t) const {
    using std::cos, std::sin;
    const float wave = cos(m_depthFrequency * t);
    const float climb = m_depthAmplitude * t + wave;
    if (m_guideFunction == FunctionType::Spiral)
        return {m_outterRadius * t * cos(t), m_innerRadius * t * sin(t), climb};
    if (m_guideFunction == FunctionType::Infinity) return Vec3(FigureOfEight(m_innerRadius, t), climb);

    // The inner circle rolls round the inside or the outside of the outer one.
    const float side = m_guideFunction == FunctionType::Hypotrochoid ? -1.f : 1.f;
    const float orbit = m_outterRadius + side * m_innerRadius;
    // With the default radii of 20 and 10 and a distance of 5, the orbit is 10 and the roll equals
    // `t`, which gives an ellipse with half axes of 15 and 5.
    const float roll = orbit / m_innerRadius * t;
    return {orbit * cos(t) - side * m_targetDistance * cos(roll), orbit * sin(t) - m_targetDistance * sin(roll),
            m_depthAmplitude * wave};
}

bool GuideFunction::UpdateFunction(float t) {
    m_target = Placed(PointAt(t));
    const float growth = std::max({std::abs(m_outterRadius), std::abs(m_innerRadius), std::abs(m_depthAmplitude)});
    return m_guideFunction == FunctionType::Spiral && growth * std::abs(t) > m_targetDistance;
}

void GuideFunction::ResetTime() {
    m_time = 0.f;
    UpdateFunction(0.f);
    // The default curve has its first point at (15, 0), so the offset is (-15, 0) and the two
    // cancel out at time 0.
    m_centerOffset = -m_target;
}

Vec3 GuideFunction::NextPositionAtSpeed(float speed) {
    // A bigger curve is traced more slowly.
    const float pace = Math::LerpUnclamped(0.245f, 0.185f, m_size / 20);
    m_time += 2 * Time::Delta() * speed * pace;
    // The point past the limit is still returned; the next call starts again near the centre.
    if (UpdateFunction(m_time)) m_time = 0.f;
    return transform().position() + m_centerOffset + m_target;
}

std::shared_ptr<AreaBounds> GuideFunction::GetBounds() {
    Vec3 centre;
    float depth = m_depthAmplitude;
    float reach = m_targetDistance;
    if (m_guideFunction == FunctionType::Spiral) centre.z = depth = m_targetDistance / 2;
    if (m_guideFunction == FunctionType::Hypotrochoid) reach += std::abs(m_outterRadius - m_innerRadius);
    if (m_guideFunction == FunctionType::Epitrochoid) reach += std::abs(m_outterRadius + m_innerRadius);

    const float eight = EIGHT_STRETCH * m_innerRadius;
    const Vec3 local = m_guideFunction == FunctionType::Infinity ? Vec3(eight, eight / 2, depth) + Vec3::one
                                                                 : (Vec3(reach, reach, depth) + Vec3::one) * 2;
    const Vec3 size = Vec3::Abs(Placed(local + m_boundsScale));
    // Sets the pace of `NextPositionAtSpeed`: 0.245 while this is still 0, and 0.185 at a size of
    // 20.
    m_size = std::max(size.x, size.y);
    return std::make_shared<RectAreaBounds>(transform().position() + m_centerOffset + Placed(centre), size);
}

}  // namespace game
