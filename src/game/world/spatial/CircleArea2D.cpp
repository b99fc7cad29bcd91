/*
 * Marks out a circle on a scene object. The overlap and distance tests read the current centre and
 * radius directly, while the shared bounds object is refreshed only when `bounds` is called.
 */
#include "game/world/spatial/CircleArea2D.h"

#include "engine/reflect/Describe.h"
#include "game/core/math/MathUtils.h"

namespace game {

DESCRIBE(CircleArea2D, offset, radius)

std::shared_ptr<AreaBounds> CircleArea2D::bounds() {
    if (!m_bounds) m_bounds = std::make_shared<CircleAreaBounds>(center(), radius);
    m_bounds->UpdateBounds(center(), Vec3::one * 2 * radius);
    return m_bounds;
}

float CircleArea2D::DistanceSqr(Vec2 position) const {
    // Clamped so that a position inside the circle gives 0, not a negative number.
    return std::max((position - center().xy()).lengthSquared() - radius * radius, 0.f);
}

bool CircleArea2D::Overlaps(const Rect& rect) const {
    return MathTest::TestCircleVsRect(center().xy(), radius, rect);
}

bool CircleArea2D::Overlaps(Vec2 otherCentre, float otherRadius) const {
    return MathTest::TestCircleVsCircle(center().xy(), radius, otherCentre, otherRadius);
}

}  // namespace game
