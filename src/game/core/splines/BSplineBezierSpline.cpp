/*
 * Measures chains of cubic curves so that they can be travelled by length instead of by raw
 * parameter. The first class integrates the speed of each curve with Simpson's rule, inverts the
 * resulting length with Newton's method, and stores straight segments found that way; distance
 * queries then read only those segments. It measures lazily, on the first query after loading, and
 * again after its own edits. The second class sums chords for each curve and uses the sums to find
 * which curve holds a given share of the total length.
 */
#include "game/core/splines/BSplineBezierSpline.h"

#include "engine/base/Quat.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Transform.h"
#include "game/core/splines/Bezier.h"

namespace game::BSpline {

DESCRIBE(BSpline::BezierSpline, m_segmentsPerSpline)
DESCRIBE(BSpline::BezierSplineQuadratic)

void BezierSpline::OnAfterLoad() {
    // Loading only drops the old segments. The empty list is what tells EnsureMeasured to measure
    // the loaded points.
    Chain::OnAfterLoad();
    m_segments.clear();
}

void BezierSpline::EnsureMeasured() {
    if (m_segments.empty()) CalculateArcLength();
}

float BezierSpline::length() {
    EnsureMeasured();
    return m_arcLength;
}

void BezierSpline::setLoop(bool loop) {
    Chain::setLoop(loop);
    // Closing the chain can move its end points, so the old lengths no longer hold.
    CalculateArcLength();
}

Vec3 BezierSpline::GetPointLocal(float t) const {
    const CubicChain::Place place = CubicChain::Locate(m_points, t);
    return Bezier::GetPoint(place.curve, place.t);
}

Vec3 BezierSpline::GetPointAtDistance(float distance, bool local) {
    Vec3 direction, up, right;
    return GetPointAtDistance(distance, direction, up, right, false, local);
}

Vec3 BezierSpline::GetPointAtDistance(float distance, Vec3& direction, Vec3& up, Vec3& right, bool smoothDirection,
                                      bool local) {
    EnsureMeasured();
    // Whole segments are subtracted until the rest fits. With segments of length 2, a distance of
    // 5 becomes 3, then 1, and ends in segment 2. A distance that falls exactly on a joint stays
    // in the earlier segment.
    size_t index = 0;
    while (index + 1 < m_segments.size() && distance > m_segments[index].length) distance -= m_segments[index++].length;
    const SplineSegment& segment = m_segments.at(index);
    distance = std::min(distance, segment.length);

    direction = segment.direction;
    up = segment.up;
    right = segment.right;
    // The weight runs from 0 at the segment's start to 1 at its end, so direction and up reach the
    // next segment's values without a jump. The right vector is not blended, and the last segment
    // keeps its own vectors.
    if (smoothDirection && index + 1 < m_segments.size() && segment.length > 0) {
        const SplineSegment& next = m_segments[index + 1];
        direction = Vec3::LerpUnclamped(direction, next.direction, distance / segment.length);
        up = Vec3::LerpUnclamped(up, next.up, distance / segment.length);
    }
    // Uses the segment's own direction even when smoothing, so the point stays on the chord.
    const Vec3 point = segment.p0 + segment.direction * distance;
    return local ? point : transform().TransformPoint(point);
}

void BezierSpline::CalculateArcLength() {
    // Every curve length and the total must be in place before the split, because the search for a
    // parameter reads both.
    m_splineLength.clear();
    m_arcLength = 0;
    for (int spline = 0; spline < splineCount(); ++spline) {
        m_arcLength += m_splineLength.emplace_back(GetLengthSimpsonsRule(spline, 0, 1));
    }
    SplitIntoSegments();
    m_isDirty3D = true;
}

void BezierSpline::SplitIntoSegments() {
    const int count = m_segmentsPerSpline * splineCount();
    m_segments.clear();
    for (int i = 0; i < count; ++i) {
        // Each segment starts where the one before ended, which leaves no gaps.
        const Vec3 from = i == 0 ? m_points.front() : m_segments.back().p1;
        // With 3 curves and 10 segments for each, segment i ends at (i + 1) thirtieths of the arc
        // length.
        const Vec3 to = GetPointLocal(Find_T_NewtonRaphsonsMethod(m_arcLength / count * (i + 1)));
        const Vec3 direction = (to - from).normalized();
        Vec3 up = Vec3::up;
        if (i > 0) {
            // Carried along from the segment before, and kept in the plane of play.
            const SplineSegment& previous = m_segments.back();
            up = Vec3((Quat::FromTo(previous.direction, direction) * previous.up).xy()).normalized();
        }
        // The stored length is that of the chord, so on a bend the segments add up to slightly
        // less than the arc length.
        m_segments.push_back({from, to, direction, up, Vec3::Cross(up, direction), Vec3::Distance(from, to)});
    }
}

// Solves "length from 0 to t equals distance" for t counted in curves, then scales it to the whole
// chain. It depends on the curve lengths that CalculateArcLength has stored.
float BezierSpline::Find_T_NewtonRaphsonsMethod(float distance) const {
    constexpr float TOLERANCE = 0.001f;
    constexpr int MAX_ITERATIONS = 999;
    if (distance >= m_arcLength) return 1;
    const auto error = [&](float t) { return GetLengthSimpsonsRule(0.f, t) - distance; };

    // Bisection finds a start near enough for Newton's method.
    float low = -0.1f;
    float high = splineCount();
    // The lower bound lies below 0, where the length is negative, so the error starts negative
    // even for a distance of 0. With 2 curves the bracket shrinks from 2.1 to about 0.26 in three
    // halvings.
    while (high - low > 0.5f) {
        const float middle = (low + high) / 2;
        (error(low) * error(middle) <= 0 ? high : low) = middle;
    }
    float t = (low + high) / 2;
    for (int i = 0; i < MAX_ITERATIONS; ++i) {
        // The derivative of arc length is the speed, hence the division. Where the speed is zero
        // the step is not finite, and the search stops with the t it has.
        const float step = error(t) / GetArcLengthIntegrand(t);
        if (!std::isfinite(step) || std::abs(step) <= TOLERANCE) break;
        t -= step;
    }
    // From a count of curves to a fraction: 1.5 in a chain of 3 curves gives 0.5.
    return t / splineCount();
}

// Weights the samples 1, 4, 2, 4 ... 4, 1, which requires an even number of intervals. At a
// constant speed of 6 over 0..1 the weighted sum is 360, and 360 * 0.05 / 3 gives 6.
float BezierSpline::GetLengthSimpsonsRule(int spline, float t0, float t1) const {
    constexpr int INTERVALS = 20;
    const float width = (t1 - t0) / INTERVALS;
    float sum = GetArcLengthIntegrand(spline, t0) + GetArcLengthIntegrand(spline, t1);
    for (int i = 1; i < INTERVALS; ++i) sum += (i % 2 ? 4 : 2) * GetArcLengthIntegrand(spline, t0 + i * width);
    return sum * width / 3;
}

float BezierSpline::GetLengthSimpsonsRule(float t0, float t1) const {
    // Running backwards counts as negative length, which the search needs for its lower bound.
    if (t0 > t1) return -GetLengthSimpsonsRule(t1, t0);
    const int first = CurveAt(t0);
    const int last = CurveAt(t1);
    if (first == last) return GetLengthSimpsonsRule(first, t0 - first, t1 - last);
    // From 0.25 to 2.25 this takes the first quarter of curve 2, less the first quarter of curve
    // 0, and then adds curves 0 and 1 whole.
    float length = GetLengthSimpsonsRule(last, 0, t1 - last) - GetLengthSimpsonsRule(first, 0, t0 - first);
    for (int spline = first; spline < last; ++spline) length += m_splineLength.at(spline);
    return length;
}

float BezierSpline::GetArcLengthIntegrand(int spline, float t) const {
    const auto p = CubicChain::Curve(m_points, spline);
    return Bezier::GetDeCasteljausDerivatie(p[0], p[1], p[2], p[3], t).length();
}

float BezierSpline::GetArcLengthIntegrand(float t) const {
    const int spline = CurveAt(t);
    return GetArcLengthIntegrand(spline, t - spline);
}

int BezierSpline::CurveAt(float t) const {
    // The clamp puts the chain's end into the last curve: t = 3 of 3 curves is curve 2 at 1. A
    // slightly negative t stays in curve 0 and is extrapolated.
    return Math::Clamp(Math::ToInt(t), 0, splineCount() - 1);
}

void BezierSpline::Reset() {
    ResetPoints();
    CalculateArcLength();
}

void BezierSpline::AddSpline() {
    // The new curve continues from the last segment's end and direction, so the segments must
    // exist first.
    EnsureMeasured();
    const SplineSegment last = m_segments.at(m_segments.size() - 1);
    AppendCurve(last.p1, last.direction * 2);
    CalculateArcLength();
}

void BezierSpline::DeleteSpline(int pointIndex) {
    if (splineCount() < 2 || pointIndex < 0) return;
    // Neighbouring curves share a joint, so removing one takes three points. With 10 points, index
    // 4 removes points 3 to 5, while index 8 lies in the last curve and removes points 7 to 9.
    const bool inLastCurve = pointIndex >= controlPointCount() - 3;
    const auto first = inLastCurve ? m_points.end() - 3 : m_points.begin() + pointIndex / 3 * 3;
    m_points.erase(first, first + 3);
    m_modes.erase(inLastCurve ? m_modes.end() - 1 : m_modes.begin() + CubicChain::JointOf(pointIndex));
    CalculateArcLength();
}

void BezierSplineQuadratic::OnAfterLoad() {
    Chain::OnAfterLoad();
    // Measured right away, since Locate is const and cannot do it on demand.
    CalculateCurveLength();
}

// Moving a control point does not call this, so the stored lengths stay as they were until the
// next call.
void BezierSplineQuadratic::CalculateCurveLength() {
    constexpr int CHORDS = 100;
    m_curveLength.assign(curveCount(), 0.f);
    m_splineLength = 0;
    for (int i = 0; i < curveCount(); ++i) {
        const auto curve = CubicChain::Curve(m_points, i);
        Vec3 previous = curve[0];
        for (int chord = 1; chord <= CHORDS; ++chord) {
            const Vec3 point = Bezier::GetPoint(curve, static_cast<float>(chord) / CHORDS);
            m_curveLength[i] += Vec3::Distance(std::exchange(previous, point), point);
        }
        m_splineLength += m_curveLength[i];
    }
}

CubicChain::Place BezierSplineQuadratic::Locate(float t, bool normalized) const {
    if (!normalized || t >= 1) return Chain::Locate(t, normalized);
    float distance = m_splineLength * t;
    // With curves of length 4 and 6, t = 0.7 is a distance of 7: past the first curve and 3 into
    // the second, so 0.5 there. That share serves directly as the curve's parameter, so the pace
    // within a curve is only roughly even.
    for (int i = 0; i < std::ssize(m_curveLength); ++i) {
        const float length = m_curveLength[i];
        if (distance <= length) return {CubicChain::Curve(m_points, i), length > 0 ? distance / length : 0};
        distance -= length;
    }
    // Reached when nothing has been measured, or when rounding leaves a rest after the last curve.
    return Chain::Locate(t, normalized);
}

void BezierSplineQuadratic::Reset() {
    ResetPoints();
    CalculateCurveLength();
}

void BezierSplineQuadratic::AddCurve() {
    AppendCurve(m_points.at(m_points.size() - 1), Vec3::right);
    CalculateCurveLength();
}

}  // namespace game::BSpline
