/*
 * Hands out the points of a path one by one, and keeps the place and direction between calls.
 * `Survey` must run whenever the points change, since it finds the outermost points and the start,
 * which is the point nearest the world's origin. Walking ignores the follower's speed: each
 * request moves on by one point.
 */
#include "game/world/spatial/PathController.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(PathController, m_circular, m_smoothRadius, m_points)

void PathController::setPoints(std::vector<Vec3> points) {
    m_points = std::move(points);
    Survey();
}

void PathController::Survey() {
    m_leftmostNode = static_cast<int>(std::ranges::min_element(m_points, {}, &Vec3::x) - m_points.begin());
    m_rightmostNode = static_cast<int>(std::ranges::max_element(m_points, {}, &Vec3::x) - m_points.begin());
    m_start = GetIndexNearestTo(Vec3::zero);
    ResetTime();
}

int PathController::GetIndexNearestTo(Vec3 worldPoint) const {
    const Vec3 local = worldPoint - transform().position();
    const auto distance = [local](Vec3 point) { return (point - local).lengthSquared(); };
    const auto nearest = std::ranges::min_element(m_points, {}, distance);
    // A point further than about a thousand units off is no nearer than any other.
    constexpr float FAR_SQUARED = 999999.f;
    return nearest == m_points.end() || distance(*nearest) >= FAR_SQUARED
               ? 0
               : static_cast<int>(nearest - m_points.begin());
}

std::shared_ptr<AreaBounds> PathController::GetBounds() {
    Bounds box;
    if (count() >= 2) {
        box.center = m_points.front();
        for (const Vec3& point : m_points) box.Encapsulate(point);
    }
    box.center += transform().position();
    box.Expand(2 * m_smoothRadius);
    m_bounds->SetMinMax(box.min(), box.max());
    // One shared object that each call rewrites, so whoever kept it from an earlier call sees the
    // new rectangle too.
    return m_bounds;
}

void PathController::ResetTime() {
    m_index = m_start;
    m_direction = 1;
}

Vec3 PathController::GoTo(int index) {
    m_index = index;
    return transform().position() + (m_points.empty() ? Vec3() : m_points.at(index));
}

Vec3 PathController::GetNext() {
    return GetNextFrom(m_index);
}

Vec3 PathController::GetNextFrom(int index) {
    const Vec3 point = GoTo(index);
    if (count() < 2) return point;
    if (!m_circular && index == (m_direction < 0 ? 0 : count() - 1)) ChangeDirection();
    // Adding the count keeps the sum from going below 0: in a loop of 3, going back from 0 gives
    // 2. On an open path of 3, index 2 has just turned the direction round, so 1 follows.
    m_index = (index + m_direction + count()) % count();
    return point;
}

Vec3 PathController::GetRandom() {
    return GoTo(count() < 2 ? 0 : (m_index + Random::Range(1, count())) % count());
}

}  // namespace game
