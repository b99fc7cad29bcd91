/*
 * Edits the control points of a chain while keeping the handles at each joint in line with its
 * mode and the ends of a loop together, and evaluates the chain in world space. Each query goes
 * through the virtual Locate, so a subclass can change how t is spread over the curves without
 * touching the rest.
 */
#include "game/core/splines/BSplineChain.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/Transform.h"
#include "game/core/splines/Bezier.h"

namespace game::BSpline {

DESCRIBE(BSpline::Chain, m_points, m_modes, m_loop)
DESCRIBE(BSpline::BezierCurve, points)
DESCRIBE(BSpline::Line, p0, p1)

void Chain::OnAfterLoad() {
    // A chain of 2 curves has 3 joints. Modes that the data lacks become Free.
    m_modes.resize(CubicChain::CurveCount(m_points) + 1);
}

void Chain::SetControlPoint(int index, Vec3 point) {
    const int last = controlPointCount() - 1;
    // The two ends of a loop are one joint, so both move, and the handle next to each moves by the
    // same amount.
    if (m_loop && (index == 0 || index == last)) {
        const Vec3 delta = point - m_points.at(index);
        m_points.at(1) += delta;
        m_points[last - 1] += delta;
        m_points.front() = m_points.back() = point;
    } else {
        CubicChain::MovePoint(m_points, index, point);
    }
    // Comes after the move, since the opposite handle is derived from the new positions.
    EnforceMode(index);
}

void Chain::SetControlPointMode(int index, BezierControlPointMode mode) {
    const int joint = CubicChain::JointOf(index);
    m_modes.at(joint) = mode;
    // The shared joint of a loop needs the same mode at both ends.
    if (m_loop && (joint == 0 || joint == std::ssize(m_modes) - 1)) m_modes.front() = m_modes.back() = mode;
    EnforceMode(index);
}

void Chain::EnforceMode(int index) {
    const BezierControlPointMode mode = GetControlPointMode(index);
    if (mode == BezierControlPointMode::Free) return;
    CubicChain::OpposeTangent(m_points, index, mode == BezierControlPointMode::Aligned);
}

void Chain::setLoop(bool loop) {
    m_loop = loop;
    if (!loop) return;
    m_modes.back() = m_modes.front();
    // Setting the first point to its own value runs the loop branch, which pulls the last point
    // onto it. The flag must therefore be set already.
    SetControlPoint(0, m_points.at(0));
}

CubicChain::Place Chain::Locate(float t, bool normalized) const {
    // The plain chain ignores `normalized`.
    return CubicChain::Locate(m_points, t);
}

Vec3 Chain::GetPoint(float t, bool normalized) const {
    const CubicChain::Place place = Locate(t, normalized);
    return transform().TransformPoint(Bezier::GetPoint(place.curve, place.t));
}

Vec3 Chain::GetVelocity(float t, bool normalized) const {
    const CubicChain::Place place = Locate(t, normalized);
    return transform().TransformVector(Bezier::GetFirstDerivative(place.curve, place.t));
}

Vec3 Chain::GetDirection(float t, bool normalized) const {
    return GetVelocity(t, normalized).normalized();
}

Vec3 Chain::GetUpVector(float t, bool normalized) const {
    const Vec3 direction = GetDirection(t, normalized);
    // Perpendicular to the direction and leaning towards world up. It shortens as the path
    // steepens and is zero on a vertical one.
    return Vec3::Cross(direction, Vec3::Cross(Vec3::up, direction));
}

void Chain::ResetPoints() {
    m_points = CubicChain::DefaultPoints();
    m_modes.assign(2, BezierControlPointMode::Free);
}

void Chain::AppendCurve(Vec3 from, Vec3 step) {
    CubicChain::AppendCurve(m_points, from, step);
    m_modes.push_back(m_modes.back());
    // The joint where the new curve begins: with 7 points after appending, index 3.
    EnforceMode(controlPointCount() - 4);
    if (!m_loop) return;
    // In a loop the new curve has to end on the first point again.
    m_points.back() = m_points.front();
    m_modes.back() = m_modes.front();
}

Vec3 BezierCurve::GetPoint(float t) const {
    return transform().TransformPoint(Bezier::GetPoint(CubicChain::Curve(points, 0), t));
}

Vec3 BezierCurve::GetVelocity(float t) const {
    return transform().TransformVector(Bezier::GetFirstDerivative(CubicChain::Curve(points, 0), t));
}

}  // namespace game::BSpline
