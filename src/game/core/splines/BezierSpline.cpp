/*
 * Samples a chain of cubic curves in world space and keeps a table that turns distance along it
 * into a position. Reads by fraction go straight to the control points; reads by distance use the
 * table, which is built when found empty. Edits that add or remove a joint change `points` and
 * `modes` together, because both are indexed from the same joint numbers. The table holds world
 * positions, so it needs a `Refresh` after the object moves or after `points` or the sampling
 * settings are written directly.
 */
#include "game/core/splines/BezierSpline.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/Transform.h"
#include "game/core/debug/Assert.h"
#include "game/core/math/MathUtils.h"
#include "game/core/splines/Bezier.h"

namespace game::Spline {
namespace {

float Fraction(int step, int steps) {
    return steps > 0 ? static_cast<float>(step) / steps : 0.f;
}

}  // namespace

DESCRIBE(Spline::BezierSpline, points, modes, optimize, optimizeDotCheck, stepsPerCurve)

void BezierSpline::OnAfterLoad() {
    // n curves have n + 1 joints. Entries added here are value-initialised, which makes them
    // `free`.
    modes.resize(curveCount() + 1);
}

Vec3 BezierSpline::GetPoint(float t) const {
    const CubicChain::Place place = CubicChain::Locate(points, t);
    return transform().TransformPoint(BSpline::Bezier::GetPoint(place.curve, place.t));
}

Vec3 BezierSpline::GetTangent(float t) const {
    const CubicChain::Place place = CubicChain::Locate(points, t);
    return transform().TransformVector(BSpline::Bezier::GetFirstDerivative(place.curve, place.t)).normalized();
}

const std::vector<BezierSpline::DistancePosMapEntry>& BezierSpline::distanceMap() {
    if (distancePosLookup.empty()) CalculateDistancePosEntries();
    return distancePosLookup;
}

float BezierSpline::GetLength() {
    return distanceMap().back().distance;
}

Vec3 BezierSpline::GetPosForDistance(float distance) {
    const auto& map = distanceMap();
    for (size_t i = 1; i < map.size(); ++i) {
        const DistancePosMapEntry& from = map[i - 1];
        const DistancePosMapEntry& to = map[i];
        // The half-open test passes over neighbouring entries with equal distances, so the
        // interpolation never divides by zero. With entries at 4 and 10, a distance of 7 lies
        // halfway between their positions.
        if (from.distance <= distance && distance < to.distance) {
            return Vec3::Lerp(from.pos, to.pos, Math::InverseLerp(from.distance, to.distance, distance));
        }
    }
    return map.front().pos;
}

int BezierSpline::FindClosestStep(int steps, const auto& distance) const {
    int closest = 0;
    float least = Math::MaxFloat;
    for (int step = 0; step <= steps; ++step) {
        const float value = distance(GetPoint(Fraction(step, steps)));
        if (value < least) {
            least = value;
            closest = step;
        }
    }
    return closest;
}

Vec3 BezierSpline::GetClosestPointToPoint(Vec3 point, int numSteps, float& closestT, int& closestStep) const {
    closestStep = FindClosestStep(numSteps, [&](Vec3 sample) { return (sample - point).lengthSquared(); });
    closestT = Fraction(closestStep, numSteps);
    return GetPoint(closestT);
}

Vec3 BezierSpline::GetClosestPointToRay(const Ray& ray, int& lastPassedMainControlPointIndex, float& closestT) const {
    const int step = FindClosestStep(totalSteps(), [&](Vec3 sample) { return MathUtils::DistanceToLine(ray, sample); });
    closestT = Fraction(step, totalSteps());
    // Truncation gives the curve that holds the sample: step 17 of 30 on 3 curves is 1.7, so curve
    // 1. At the very end the result equals `curveCount()`, one past the last curve, and
    // `AddPointClosestToRay` relies on that to append.
    lastPassedMainControlPointIndex = static_cast<int>(closestT * curveCount());
    return GetPoint(closestT);
}

// Walks the spline in equal steps of `t` and adds up the chords. With `optimize`, a sample is
// stored only where the path bends away from the direction held since the last stored one, but
// `distance` still counts every chord, so straight stretches keep their sampled length. Inner
// joints are stored regardless of the bend, and the last entry is the end of the spline, which is
// what `GetLength` reads.
void BezierSpline::CalculateDistancePosEntries() {
    const int steps = totalSteps();
    Vec3 kept = GetPoint(0);
    Vec3 previous = GetPoint(Fraction(1, steps));
    float distance = Vec3::Distance(kept, previous);
    distancePosLookup = {{kept, 0}};

    for (int step = 2; step <= steps; ++step) {
        const Vec3 sample = GetPoint(Fraction(step, steps));
        const float reached = distance + Vec3::Distance(previous, sample);
        if (!optimize) {
            distancePosLookup.push_back({sample, reached});
        } else if (Vec3::Dot((sample - previous).normalized(), (previous - kept).normalized()) < optimizeDotCheck) {
            distancePosLookup.push_back({previous, distance});
            kept = previous;
        }
        const bool atInnerJoint = step < steps && step % stepsPerCurve == 0;
        if (atInnerJoint) {
            distancePosLookup.push_back({sample, reached});
            kept = sample;
        }
        distance = reached;
        previous = sample;
    }
    distancePosLookup.push_back({previous, distance});
}

void BezierSpline::SetControlPoint(int index, Vec3 point) {
    // The move comes first, since `EnforceMode` lines up the opposite tangent from the new
    // positions.
    CubicChain::MovePoint(points, index, point);
    EnforceMode(index);
    Refresh();
}

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
    modes.at(CubicChain::JointOf(index)) = mode;
    EnforceMode(index);
    Refresh();
}

void BezierSpline::EnforceMode(int index) {
    const BezierControlPointMode mode = GetControlPointMode(index);
    if (mode == BezierControlPointMode::free) return;
    CubicChain::OpposeTangent(points, index, mode == BezierControlPointMode::aligned);
}

void BezierSpline::Reset() {
    points = CubicChain::DefaultPoints();
    modes.assign(2, BezierControlPointMode::free);
}

void BezierSpline::AddCurve() {
    CubicChain::AppendCurve(points, GetControlPoint(pointCount() - 1), Vec3::right * 2);
    modes.push_back(modes.back());
    // The old end, now four from the back, has become an inner joint, so its mode takes effect on
    // the new outgoing tangent.
    EnforceMode(pointCount() - 4);
    Refresh();
}

void BezierSpline::RemoveLastCurve() {
    if (curveCount() > 1) {
        points.resize(points.size() - 3);
        modes.pop_back();
    }
    Refresh();
}

void BezierSpline::RemoveFirstCurve() {
    if (curveCount() > 1) {
        // The first joint goes with the two tangents after it, so the next joint becomes the
        // start.
        points.erase(points.begin(), points.begin() + 3);
        modes.erase(modes.begin());
    }
    Refresh();
}

void BezierSpline::DeleteControlPoint(int index) {
    if (!ZEKT::Assert::Expect(CubicChain::IsJoint(index), "Cannot delete tangent point!", this)) return;
    if (index <= 0) return RemoveFirstCurve();
    if (index >= pointCount() - 1) return RemoveLastCurve();
    // Removes the joint and the tangents on both sides, merging two curves into one that keeps
    // their outer tangents. Deleting 3 from points 0..6 leaves 0, 1, 5 and 6.
    points.erase(points.begin() + index - 1, points.begin() + index + 2);
    modes.erase(modes.begin() + CubicChain::JointOf(index));
    Refresh();
}

void BezierSpline::AddControlPointAfter(int index) {
    if (index < 0 || !CubicChain::IsJoint(index)) return;
    const int curve = index / 3;
    if (curve >= curveCount()) return AddCurve();
    // Maps a fraction of this curve to one of the whole spline: halfway along curve 1 of 3 is 0.5.
    const auto at = [&](float t) { return GetPoint((curve + t) / curveCount()); };
    InsertJoint(curve, {at(1 / 3.f), at(0.5f), at(2 / 3.f)});
}

void BezierSpline::AddPointClosestToRay(const Ray& ray) {
    int curve = 0;
    float t = 0;
    const Vec3 joint = GetClosestPointToRay(ray, curve, t);
    if (curve >= curveCount()) return AddCurve();
    const Vec3 chord = points[3 * curve + 3] - points[3 * curve];
    const Vec3 tangent = transform().TransformVector(chord.normalized() * 2);
    InsertJoint(curve, {joint - tangent, joint, joint + tangent});
}

void BezierSpline::InsertJoint(int curve, std::array<Vec3, 3> worldPoints) {
    for (Vec3& point : worldPoints) point = transform().InverseTransformPoint(point);
    // Goes between the curve's two tangents, so each half keeps one of them. For curve 0, points 0
    // 1 2 3 become 0 1 a j b 2 3, and the new joint j lands at index 3, matching the mode inserted
    // at 1.
    points.insert(points.begin() + 3 * curve + 2, worldPoints.begin(), worldPoints.end());
    modes.insert(modes.begin() + curve + 1, BezierControlPointMode::free);
    Refresh();
}

}  // namespace game::Spline
