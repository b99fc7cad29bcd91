/*
 * Keeps an editable list of points and evaluates the curve through them by fraction of its length.
 * Edits to the list only mark the curve dirty, and the end of the frame smooths and measures it
 * once. Queries walk the segments, adding up each one's share of the cached total until they reach
 * t. The handles that are set decide the shape of a segment. The modifier at the end pins linked
 * points to its own object's position.
 */
#include "game/core/splines/BezierCurve.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/Transform.h"
#include "game/core/splines/Bezier.h"

namespace game {

DESCRIBE(BezierCurve, m_points, m_resolution, m_closed, m_autoSmooth, m_autoSmoothFactor, lockAxis, lockHandlersAxis)
DESCRIBE(BezierCurvePointModifier::PointData, curve, pointId)
DESCRIBE(BezierCurvePointModifier, m_updateMode, m_linkedPoints, Apply)

void BezierCurve::OnCreate() {
    constexpr float DEFAULT_LENGTH = 10.f;
    // Leaves at least two points, and so at least one segment. A lone point gets a partner 10
    // units to its right in world space.
    if (m_points.empty()) AddPoint(Vec3::zero);
    if (pointCount() == 1) AddPoint(m_points.front().globalPosition() + Vec3::right * DEFAULT_LENGTH);
    ComputeLength();
}

void BezierCurve::OnAfterFrame() {
    if (m_dirty) ForceUpdate();
}

void BezierCurve::OnAfterLoad() {
    // AddPoint uses this link to take a point away from its former curve, so loaded points need it
    // too.
    for (BezierPoint& point : m_points) point.m_curve = this;
    // With a resolution of 0 no samples would be taken and every length would come out as 0.
    m_resolution = std::max(m_resolution, 1);
    SetDirty();
}

Ptr<BezierPoint> BezierCurve::GetPoint(int index) {
    return index >= 0 && index < pointCount() ? &m_points[index] : nullptr;
}

int BezierCurve::GetPointIdx(const BezierPoint& point) const {
    for (int i = 0; i < pointCount(); ++i) {
        // Compares addresses, so a copy of a point is not found.
        if (&m_points[i] == &point) return i;
    }
    return -1;
}

int BezierCurve::GetPointIdx(std::string_view name) const {
    const auto found = std::ranges::find(m_points, name, &BezierPoint::name);
    // If several points share a name, the first one counts.
    return found == m_points.end() ? -1 : static_cast<int>(found - m_points.begin());
}

BezierPoint& BezierCurve::AddPoint(const BezierPoint& point, int index) {
    // Copied before the removal, which erases the original that `point` may refer to. The index is
    // applied after the removal, so moving a point within its own curve counts places without it.
    BezierPoint added = point;
    if (added.m_curve) added.m_curve->RemovePoint(point);
    added.m_curve = this;
    SetDirty();
    // An index outside the list appends. The returned reference holds only until points are next
    // added or removed, as the vector may move them.
    return *m_points.insert(GetPoint(index) ? m_points.begin() + index : m_points.end(), std::move(added));
}

BezierPoint& BezierCurve::AddPoint(Vec3 worldPosition, int index) {
    return AddPoint(BezierPoint(transform().InverseTransformPoint(worldPosition)), index);
}

void BezierCurve::RemovePoint(const BezierPoint& point) {
    if (const int index = GetPointIdx(point); index >= 0) RemovePoint(index);
}

void BezierCurve::RemovePoint(int index) {
    if (m_points.empty()) return;
    // An index outside the list, such as -1, removes the last point.
    m_points.erase(GetPoint(index) ? m_points.begin() + index : m_points.end() - 1);
    SetDirty();
}

void BezierCurve::setResolution(int resolution) {
    if (resolution <= 0) return;
    m_resolution = resolution;
    SetDirty();
}

void BezierCurve::ForceUpdate() {
    // Smoothing changes the handles and with them the length, so it comes first. The flag is
    // cleared last, so that smoothing cannot leave the curve dirty.
    if (m_autoSmooth) AutoSmooth(m_autoSmoothFactor);
    ComputeLength();
    m_dirty = false;
}

void BezierCurve::AutoSmooth(float factor) {
    if (pointCount() < 2) return;
    for (int i = 0; i < pointCount(); ++i) {
        BezierPoint& point = m_points[i];
        const Vec3 toPrevious = Wrapped(i - 1).position() - point.position();
        const Vec3 toNext = Wrapped(i + 1).position() - point.position();
        // The lock is lifted while the handles are set and put back afterwards.
        const bool wasLocked = std::exchange(point.m_locked, false);
        if (m_closed || (i > 0 && i < pointCount() - 1)) {
            point.setHandleStyle(BezierPoint::HandleStyle::CONNECTED);
            // The handle runs parallel to the line from the next point to the previous one, scaled
            // by the distance to the previous. For points at x = 0, 4 and 10 and a factor of 0.5,
            // the middle one gets -2.
            point.setHandle1((toPrevious - toNext).normalized() * (factor * toPrevious.length()));
        } else {
            // An end of an open curve has one real neighbour, so its first handle aims at that
            // one. With the second handle zero, the first segment is shaped by the next point's
            // handle alone.
            point.setHandleStyle(BezierPoint::HandleStyle::BROKEN);
            point.setHandle1((i == 0 ? toNext : toPrevious) * factor);
            point.setHandle2(Vec3::zero);
        }
        point.m_locked = wasLocked;
    }
}

int BezierCurve::segmentCount() const {
    if (pointCount() < 2) return 0;
    // A closed curve has one more segment, from the last point back to the first: 4 points give 4
    // instead of 3.
    return m_closed ? pointCount() : pointCount() - 1;
}

float BezierCurve::SegmentLength(int segment) const {
    return ApproximateLength(m_points[segment], Wrapped(segment + 1), m_resolution);
}

float BezierCurve::SegmentFraction(int segment) {
    // The total is cached while the segment is measured afresh, so the shares add up to 1 only
    // while the total is up to date.
    const float total = length();
    return total > 0 ? SegmentLength(segment) / total : 0;
}

void BezierCurve::ComputeLength() {
    m_length = 0;
    for (int segment = 0; segment < segmentCount(); ++segment) m_length += SegmentLength(segment);
}

float BezierCurve::length() {
    // Zero stands for not measured, so a curve without extent is measured again on each call.
    if (m_length <= 0) ComputeLength();
    return m_length;
}

Vec3 BezierCurve::GetValue(float t) {
    if (m_points.empty()) return transform().position();
    if (t <= 0) return m_points.front().globalPosition();
    float passed = 0;
    for (int segment = 0; t < 1 && segment < segmentCount(); ++segment) {
        const float fraction = SegmentFraction(segment);
        // With segments of length 2 and 6, t = 0.625 passes the first share of 0.25 and gives
        // 0.375 / 0.75 = 0.5 in the second. At each step t is greater than `passed`, so a segment
        // of no length is skipped and never divided by.
        if (t <= passed + fraction) return GetValue(m_points[segment], Wrapped(segment + 1), (t - passed) / fraction);
        passed += fraction;
    }
    // Reached for t of 1 or more, or when rounding leaves t just past the last share.
    return (m_closed ? m_points.front() : m_points.back()).globalPosition();
}

// The fraction of the length at which a point lies: with segments of 2 and 6, point 1 is at 0.25.
// An index past the last point gives 1, a negative one 0.
float BezierCurve::GetDelta(int pointIndex) {
    if (pointIndex >= pointCount()) return 1;
    float passed = 0;
    for (int segment = 0; segment < pointIndex; ++segment) passed += SegmentFraction(segment);
    return passed;
}

int BezierCurve::GetPointAt(float t) {
    if (t <= 0) return 0;
    float passed = 0;
    for (int segment = 0; t < 1 && segment < segmentCount(); ++segment) {
        const float fraction = SegmentFraction(segment);
        // The nearer point along the length wins, so the answer changes halfway through a segment.
        // With shares of 0.25 and 0.75, point 1 holds from 0.125 up to 0.625.
        if (t < passed + fraction / 2) return segment;
        passed += fraction;
    }
    // Beyond the middle of the last segment the nearest point is the end, which on a closed curve
    // is point 0.
    return m_closed ? 0 : pointCount() - 1;
}

Vec3 BezierCurve::GetValue(const BezierPoint& from, const BezierPoint& to, float t) {
    const Vec3 start = from.globalPosition();
    const Vec3 end = to.globalPosition();
    // A zero handle counts as absent. Two handles give a cubic curve, one a quadratic, none a
    // straight line.
    const bool outgoing = from.handle2() != Vec3::zero;
    const bool incoming = to.handle1() != Vec3::zero;
    if (outgoing && incoming) return BSpline::Bezier::GetPoint(start, from.globalHandle2(), to.globalHandle1(), end, t);
    if (outgoing) return BSpline::Bezier::GetPoint(start, from.globalHandle2(), end, t);
    if (incoming) return BSpline::Bezier::GetPoint(start, to.globalHandle1(), end, t);
    return Vec3::Lerp(start, end, t);
}

// Adds up straight chords between samples, so a bend measures slightly short, and less so at a
// higher resolution. A resolution of 1 gives the plain distance between the points.
float BezierCurve::ApproximateLength(const BezierPoint& from, const BezierPoint& to, int resolution) {
    float length = 0;
    Vec3 previous = from.globalPosition();
    for (int i = 1; i <= resolution; ++i) {
        const Vec3 sample = GetValue(from, to, static_cast<float>(i) / resolution);
        length += Vec3::Distance(std::exchange(previous, sample), sample);
    }
    return length;
}

void BezierCurvePointModifier::Apply() {
    for (const PointData& link : m_linkedPoints) {
        // Links without a curve or an id are passed over, as are ids that match no point. Naming a
        // point by id keeps the link valid when indices shift.
        if (!link.curve || link.pointId.empty()) continue;
        if (BezierPoint* point = link.curve->GetPoint(link.pointId)) point->setGlobalPosition(transform().position());
    }
}

void BezierCurvePointModifier::OnEnable() {
    // Every mode but MANUAL applies once on enabling; ALWAYS then repeats it each frame.
    if (m_updateMode != UpdateMode::MANUAL) Apply();
}

void BezierCurvePointModifier::OnFrame() {
    if (m_updateMode == UpdateMode::ALWAYS) Apply();
}

}  // namespace game
