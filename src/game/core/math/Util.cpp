/*
 * Holds the small numeric helpers that movement code builds on: wrapping angles, stepping towards
 * a goal, filtering, remapping, random draws and aiming. The angle functions all rest on one
 * wrapping routine, and the damped moves for angles and vectors all end in the scalar
 * MoveTowardsWithDamping. Nothing is stored here between calls; where a result depends on an
 * earlier one, as in the filters, the caller keeps it and passes it in by reference. The vector
 * parser at the end turns text into a Vec3 and reports bad numbers by throwing.
 */
#include "game/core/math/Util.h"

#include "engine/base/Numbers.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"

namespace game {
namespace {

/// Into [lowest, lowest + turn).
float Wrap(float angle, float lowest, float turn) {
    // fmod keeps the sign of the angle and stays within one turn of 0, so a single correction up
    // or down is enough. With lowest 0, -30 becomes 330; with lowest -180, 270 becomes -90.
    float wrapped = std::fmod(angle, turn);
    if (wrapped < lowest) wrapped += turn;
    // Also catches rounding: a tiny negative angle plus 360 can round to exactly 360, which lies
    // outside the half-open range and becomes 0 here.
    if (wrapped >= lowest + turn) wrapped -= turn;
    return wrapped;
}

}  // namespace

namespace Util {

float FixAngleDegrees(float angle) {
    return Wrap(angle, 0, 360);
}

float FixAngleRadians(float angle) {
    return Wrap(angle, 0, TwoPi);
}

float FixAnglePlusMinusDegrees(float angle) {
    return Wrap(angle, -180, 360);
}

float FixAnglePlusMinusRadians(float angle) {
    return Wrap(angle, -Math::Pi, TwoPi);
}

Vec2 RotateRadians(Vec2 v, float angle) {
    return v * std::cos(angle) + Vec2::Perpendicular(v) * std::sin(angle);
}

// A move from 0 to 2 with step 1 and a damping range of 10 is scaled by 2/10 and advances 0.2. At
// a distance of 0.5 the ratio of 0.05 is raised to the default floor of 0.125; without that floor
// the steps would keep shrinking and the goal would be approached but hardly reached.
float MoveTowardsWithDamping(float from, float to, float step, float dampingRange, float maxDampingScale) {
    const float distance = std::abs(to - from);
    if (distance == 0) return from;
    // A range of 0 is never greater than the distance, so it switches damping off and cannot lead
    // to a division by zero.
    if (dampingRange > distance) step *= Math::Clamp(distance / dampingRange, maxDampingScale, 1);
    return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

// Moves along the signed turn, not between the raw angles, so the seam at 0 does not matter. In
// degrees, 350 to 10 is a turn of 20, and a step of 5 without damping gives 355. A goal exactly
// opposite wraps to the negative end and is approached by decreasing the angle.
float MoveTowardsAngleRadiansWithDamping(float from, float to, float step, float dampingRange, float maxDampingScale) {
    const float turn = FixAnglePlusMinusRadians(to - from);
    return FixAngleRadians(from + MoveTowardsWithDamping(0, turn, step, dampingRange, maxDampingScale));
}

float MoveTowardsAngleDegreesWithDamping(float from, float to, float step, float dampingRange, float maxDampingScale) {
    const float turn = FixAnglePlusMinusDegrees(to - from);
    return FixAngleDegrees(from + MoveTowardsWithDamping(0, turn, step, dampingRange, maxDampingScale));
}

// The damping is judged per axis too, so one axis can slow down while the other still moves at
// full step.
void MoveTowardsVector2WithDamping(Vec2& v, Vec2 target, float step, float dampingRange, float maxDampingScale) {
    for (int axis : {0, 1})
        v[axis] = MoveTowardsWithDamping(v[axis], target[axis], step, dampingRange, maxDampingScale);
}

void MoveTowardsVector3WithDamping(Vec3& v, Vec3 target, float step, float dampingRange, float maxDampingScale) {
    for (int axis : {0, 1, 2})
        v[axis] = MoveTowardsWithDamping(v[axis], target[axis], step, dampingRange, maxDampingScale);
}

// Gives z its own value as the goal, which leaves a distance of 0 and therefore z unchanged.
void MoveTowardsVector3XYWithDamping(Vec3& v, Vec3 target, float step, float dampingRange, float maxDampingScale) {
    MoveTowardsVector3WithDamping(v, Vec3(target.xy(), v.z), step, dampingRange, maxDampingScale);
}

void MoveTowardsVector3(Vec3& v, Vec3 target, float step) {
    MoveTowardsVector3WithDamping(v, target, step, 0);
}

void MoveTowardsVector3XY(Vec3& v, Vec3 target, float step) {
    MoveTowardsVector3XYWithDamping(v, target, step, 0);
}

// The caller keeps oldValue from call to call. The right side is computed before either
// assignment, so it still sees the previous result: with filter 0.25 and an old value of 0, an
// input of 10 gives 2.5, and a second 10 gives 4.375.
void FilterValue(float& value, float& oldValue, float filter) {
    oldValue = value = value * filter + oldValue * (1 - filter);
}

void FilterVector3(Vec3& value, Vec3& oldValue, float filter) {
    oldValue = value = value * filter + oldValue * (1 - filter);
}

// z is not filtered: the new z passes through and also replaces the one in oldValue.
void FilterVector3XY(Vec3& value, Vec3& oldValue, float filter) {
    oldValue = value = Vec3(value.xy() * filter + oldValue.xy() * (1 - filter), value.z);
}

// Remap(15, 10, 20, 0, 100) gives 50, and an input of 25 stops at 100.
float Remap(float value, float in0, float in1, float out0, float out1) {
    return Math::Lerp(out0, out1, Math::InverseLerp(in0, in1, value));
}

Vec3 RemapToVector3(float value, float in0, float in1, Vec3 out0, Vec3 out1) {
    return Vec3::Lerp(out0, out1, Math::InverseLerp(in0, in1, value));
}

// z is taken from out0 whatever the input; the z of out1 has no effect.
Vec3 RemapToVector3XY(float value, float in0, float in1, Vec3 out0, Vec3 out1) {
    return Vec3(RemapToVector3(value, in0, in1, out0, out1).xy(), out0.z);
}

Vec3 GetAngularVelocityForRotationBlend(Quat from, Quat to, float rotSpeed, float dampingRange) {
    float angle = 0;
    Vec3 axis;
    (to * from.inverse()).ToAngleAxis(angle, axis);
    // The angle is brought into -180..180 so that the blend takes the shorter way: 300 becomes
    // -60, and the sign then reverses the spin about the axis.
    angle = FixAnglePlusMinusDegrees(angle);
    if (angle == 0) return Vec3::zero;
    // With the default arguments, 10 degrees left gives 500 * 10 / 20 = 250 degrees per second.
    if (std::abs(angle) < dampingRange) rotSpeed *= std::abs(angle) / dampingRange;
    return axis * (Math::Sign(angle) * rotSpeed * Math::DegToRad);
}

// A quadratic Bezier curve weighs its control point by one half at t = 0.5, so the control is
// placed beyond p1 to make the curve meet it. On one axis with 0, 3 and 2, the control is 5 and
// the midpoint (2.5 + 3.5) / 2 = 3.
Vec3 GetSimpleSplinePoint(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
    const Vec3 control = p1 * 2 - (p0 + p2) / 2;
    return Vec3::Lerp(Vec3::Lerp(p0, control, t), Vec3::Lerp(control, p2, t), t);
}

// The 1 is added so that max itself can be drawn. Equal ends return without using up a random
// number.
int RandRange(int min, int max) {
    return min == max ? min : Random::Range(min, max + 1);
}

float RandRange(float min, float max) {
    return min == max ? min : Random::Range(min, max);
}

float Rand01() {
    return Random::Range(0.f, 1.f);
}

// The wrap turns a draw of exactly 360 into 0, which keeps the half-open range of the other angle
// functions.
float RandAngleDegrees() {
    return FixAngleDegrees(Random::Range(0.f, 360.f));
}

float RandAngleRadians() {
    return FixAngleRadians(Random::Range(0.f, TwoPi));
}

bool RandBool() {
    return Rand01() < 0.5f;
}

Vec3 RandInsideUnitCircle() {
    return Vec3(Random::InsideUnitCircle());
}

Vec3 RandOnUnitCircle() {
    return RandInsideUnitCircle().normalized();
}

// The exact comparison is reliable because std::max hands back the limit itself. A value that
// starts below the limit is raised to it and also reports true.
bool SubClamp(float& value, float amount, float limit) {
    value = std::max(value - amount, limit);
    return value == limit;
}

bool AddClamp(float& value, float amount, float limit) {
    value = std::min(value + amount, limit);
    return value == limit;
}

// A vector that points purely along z has no length in the plane either, so it too yields
// Vec3::up.
Vec3 NormalizedXYSafe(Vec3 v) {
    const float length = v.xy().length();
    return length > 0 ? Vec3(v.xy() / length) : Vec3::up;
}

float DotFacingPoint(Vec3 position, Vec3 velocity, Vec3 target) {
    return Vec3::Dot((target - position).normalized(), velocity.normalized());
}

// A target 10 away and a speed of 5 give a lead of 2 seconds, so the aim is two seconds of target
// movement ahead. A speed of 0 or less gives no lead, and the result is the present place.
Vec3 GetInterceptPositionXY(Vec3 from, float speed, Vec3 targetPosition, Vec3 targetVelocity) {
    const float leadSeconds = speed > 0 ? Vec2::Distance(from.xy(), targetPosition.xy()) / speed : 0;
    return Vec3(targetPosition.xy() + targetVelocity.xy() * leadSeconds);
}

Vec3 GetInterceptDirectionXY(Vec3 from, float speed, Vec3 targetPosition, Vec3 targetVelocity) {
    return NormalizedXY(GetInterceptPositionXY(from, speed, targetPosition, targetVelocity) - from);
}

std::optional<Vec3> RayPlaneIntersect(const Ray& ray, const Plane& plane) {
    const std::optional<float> distance = plane.Raycast(ray);
    return distance ? std::optional(ray.PointAt(*distance)) : std::nullopt;
}

}  // namespace Util

Vec3 VectorExt::ParseVector3(std::string_view text) {
    // The brackets are dropped only as a pair; a single one stays in its piece and is left for the
    // number parser to judge.
    if (text.starts_with('(') && text.ends_with(')')) text = text.substr(1, text.size() - 2);
    // Spaces go everywhere, also inside a number, so "1 2,3" reads as 12 and 3.
    const std::string compact = Strings::Replace(text, " ", "");
    const auto pieces = Strings::Split(compact, ",");
    Vec3 result;
    // Axes without a piece keep the value of a default Vec3, and pieces after the third are
    // ignored without being parsed.
    for (int axis = 0; axis < 3 && axis < std::ssize(pieces); ++axis) {
        const std::optional<float> value = Numbers::ParseFloat(pieces[axis]);
        if (!value) throw std::invalid_argument(fmt::format("\"{}\" is not a vector", text));
        result[axis] = *value;
    }
    return result;
}

}  // namespace game
