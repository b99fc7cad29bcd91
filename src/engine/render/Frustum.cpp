/*
 * Turns a view-projection matrix into six inward-facing planes and passes a box or sphere unless
 * it lies wholly behind one of them.
 */
#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const Mat4& viewProjection) {
    for (int i = 0; i < std::ssize(m_planes); ++i) {
        const Vec4 plane = viewProjection.row(3) + viewProjection.row(i / 2) * (i % 2 ? -1.f : 1.f);
        const float length = plane.xyz().length();
        // Without a length the plane stays zero, which shuts no box out, as 0 >= -reach.
        if (length > 0.f) m_planes[i] = plane / length;
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    const Vec3& c = box.center;
    const Vec3& e = box.extents;
    return std::ranges::all_of(m_planes, [&](const Vec4& p) {
        const float reach = std::abs(p.x * e.x) + std::abs(p.y * e.y) + std::abs(p.z * e.z);
        return p.x * c.x + p.y * c.y + p.z * c.z + p.w >= -reach;
    });
}

bool Frustum::Intersects(const Vec3& center, float radius) const {
    return std::ranges::all_of(
        m_planes, [&](const Vec4& p) { return p.x * center.x + p.y * center.y + p.z * center.z + p.w >= -radius; });
}

}  // namespace engine
