/*
 * Index arithmetic and tangent handling on a flat list of points, with no knowledge of transforms
 * or joint modes. Callers pass in the list they own, and the editing functions change it in place.
 */
#include "game/core/splines/CubicChain.h"

namespace game::CubicChain {

std::vector<Vec3> DefaultPoints() {
    return {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
}

int CurveCount(std::span<const Vec3> points) {
    return (static_cast<int>(points.size()) - 1) / 3;
}

std::span<const Vec3, 4> Curve(std::span<const Vec3> points, int index) {
    if (index < 0 || index >= CurveCount(points)) {
        throw std::out_of_range(fmt::format("A spline of {} points has no curve {}", points.size(), index));
    }
    return points.subspan(3 * index).first<4>();
}

Place Locate(std::span<const Vec3> points, float t) {
    const int count = CurveCount(points);
    const float along = Math::Clamp01(t) * count;
    // Keeps t = 1 on the last curve: with 3 curves, `along` is 3, the index 2 and the local t 1.
    // Too few points for a curve give index -1, so `Curve` throws.
    const int index = std::min(Math::ToInt(along), count - 1);
    return {Curve(points, index), along - index};
}

void MovePoint(std::vector<Vec3>& points, int index, Vec3 to) {
    const Vec3 delta = to - points.at(index);
    points[index] = to;
    if (!IsJoint(index)) return;
    if (index > 0) points[index - 1] += delta;
    if (index + 1 < std::ssize(points)) points[index + 1] += delta;
}

void OpposeTangent(std::vector<Vec3>& points, int index, bool keepLength) {
    const int joint = JointOf(index);
    if (joint <= 0 || joint >= CurveCount(points)) return;
    const int middle = 3 * joint;
    // The tangent named by `index` leads and the other follows; for a joint, the incoming one
    // leads. Index 4 belongs to joint 1 at point 3, so point 2 is rewritten.
    const int side = index <= middle ? 1 : -1;
    Vec3& enforced = points[middle + side];
    Vec3 tangent = points[middle] - points[middle - side];
    if (keepLength) tangent = tangent.normalized() * Vec3::Distance(points[middle], enforced);
    enforced = points[middle] + tangent;
}

void AppendCurve(std::vector<Vec3>& points, Vec3 from, Vec3 step) {
    for (float steps : {1.f, 2.f, 3.f}) points.push_back(from + step * steps);
}

}  // namespace game::CubicChain
