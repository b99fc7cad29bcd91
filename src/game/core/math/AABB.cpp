/*
 * Grows a box by widening its two extreme corners with each point.
 */
#include "game/core/math/AABB.h"

namespace game {

void AABB::Empty() {
    // The corners start inside out, so the first point replaces both.
    m_kMin = FARTHEST;
    m_kMax = -FARTHEST;
}

void AABB::AddPoint(Vec3 point) {
    m_kMin = Vec3::Min(m_kMin, point);
    m_kMax = Vec3::Max(m_kMax, point);
    m_kBounds = Bounds::FromMinMax(m_kMin, m_kMax);
}

void AABB::AddBounds(Vec3 position, const Bounds& bounds, Quat rotation) {
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the number choose a side on each axis: corner 5, binary 101, gives (1,
        // -1, 1).
        const Vec3 sides(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        AddPoint(rotation * (bounds.center - position + bounds.extents * sides));
    }
}

}  // namespace game
