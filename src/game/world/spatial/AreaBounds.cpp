/*
 * Implements the circle and rectangle areas: random points within them and overlap tests. Each
 * shape keeps a 3D box and a separate size in the plane, from which the radius and extents come,
 * so code that changes one must consider the other.
 */
#include "game/world/spatial/AreaBounds.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "game/core/math/MathUtils.h"

namespace game {

Vec2 ClosestPointOnSegment(Vec2 point, Vec2 a, Vec2 b) {
    const Vec2 along = b - a;
    // Left undivided, so a segment of no length returns `a` before any division. For (1, 3)
    // against (0, 0) to (4, 0), t is 4 of 16, a quarter of the way, giving (1, 0).
    const float t = Vec2::Dot(point - a, along);
    if (t <= 0.f) return a;
    return t >= along.lengthSquared() ? b : a + along * (t / along.lengthSquared());
}

void CircleAreaBounds::UpdateBounds(Vec3 centre, Vec3 size) {
    m_bounds = Bounds::FromSize(centre, size);
    m_size = {size.x, size.x};
}

Vec3 CircleAreaBounds::RandomInside() const {
    return center() + Vec3(Random::InsideUnitCircle() * radius());
}

bool CircleAreaBounds::Overlaps(const Rect& rect) const {
    return MathTest::TestCircleVsRect(center().xy(), radius(), rect);
}

bool CircleAreaBounds::Overlaps(Vec2 otherCentre, float otherRadius) const {
    return MathTest::TestCircleVsCircle(center().xy(), radius(), otherCentre, otherRadius);
}

bool CircleAreaBounds::OverlapsSegment(Vec2 a, Vec2 b) const {
    return Overlaps(ClosestPointOnSegment(center().xy(), a, b), 0.f);
}

void RectAreaBounds::UpdateBounds(Vec3 centre, Vec3 size) {
    m_bounds = Bounds::FromSize(centre, size);
    m_size = size.xy();
}

Vec3 RectAreaBounds::RandomInside() const {
    return center() + Vec3{Random::Range(-extentsX(), extentsX()), Random::Range(-extentsY(), extentsY()), 0.f};
}

void RectAreaBounds::Encapsulate(std::span<Collider* const> colliders) {
    for (const Collider* collider : colliders) m_bounds.Encapsulate(collider->bounds());
    // Without this, `RandomInside` would keep using the extents from before the box grew.
    m_size = m_bounds.size().xy();
}

}  // namespace game
