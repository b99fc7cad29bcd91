#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"

namespace engine {

/// The volume that a camera sees. The tests may let through what lies just off a corner.
class Frustum {
public:
    /// Contains everything.
    Frustum() = default;
    explicit Frustum(const Mat4& viewProjection);

    bool Intersects(const Bounds& box) const;
    bool Intersects(const Vec3& center, float radius) const;
    bool Contains(const Vec3& point) const { return Intersects(point, 0.f); }

private:
    /// Left, right, bottom, top, near and far: a unit normal that points inwards, and an offset.
    std::array<Vec4, 6> m_planes{};
};

}  // namespace engine
