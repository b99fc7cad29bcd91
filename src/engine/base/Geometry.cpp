/*
 * Works out overlaps, enclosing shapes and ray hits for rectangles, boxes and planes, mostly one
 * axis at a time. Boxes are tested through centre and half size, and enlarged through their
 * corners.
 */
#include "engine/base/Geometry.h"

#include "engine/base/Mat4.h"

namespace engine {

Rect Rect::Intersection(const Rect& a, const Rect& b) {
    const Vec2 min = Vec2::Max(a.min(), b.min());
    // The outer Max keeps the size from going negative: spans 0..1 and 3..4 give min 3 and max 1,
    // which is raised to 3, so the width is 0.
    return FromMinMax(min, Vec2::Max(min, Vec2::Min(a.max(), b.max())));
}

Rect Rect::Union(const Rect& a, const Rect& b) {
    return FromMinMax(Vec2::Min(a.min(), b.min()), Vec2::Max(a.max(), b.max()));
}

bool Bounds::Contains(Vec3 point) const {
    return Intersects({point, Vec3::zero});
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vec3 gap = Vec3::Abs(other.center - center) - extents - other.extents;
    return gap.x <= 0.f && gap.y <= 0.f && gap.z <= 0.f;
}

void Bounds::Encapsulate(Vec3 point) {
    *this = FromMinMax(Vec3::Min(min(), point), Vec3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(Vec3::Min(min(), other.min()), Vec3::Max(max(), other.max()));
}

Vec3 Bounds::ClosestPoint(Vec3 point) const {
    return Vec3::Min(Vec3::Max(point, min()), max());
}

std::optional<float> Bounds::Raycast(const Ray& ray) const {
    float enter = 0.f;
    float leave = Math::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = center[axis] - ray.origin[axis];
        // A ray parallel to these two faces never crosses them, so it has to start between them.
        if (ray.direction[axis] == 0.f) {
            if (std::abs(offset) > extents[axis]) return std::nullopt;
            continue;
        }
        const float middle = offset / ray.direction[axis];
        const float half = extents[axis] / std::abs(ray.direction[axis]);
        // Keeps the stretch common to all axes. With centre 5, extent 1 and a ray from 0 along
        // this axis it is 4..6. A box behind the origin makes `leave` negative, below `enter`, and
        // is missed.
        enter = std::max(enter, middle - half);
        leave = std::min(leave, middle + half);
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    Vec3 reach;
    // Absolute values make the half edges add up instead of cancelling, whichever way the matrix
    // turns them.
    for (int axis = 0; axis < 3; ++axis) reach += Vec3::Abs(matrix.column(axis).xyz() * extents[axis]);
    return {matrix.TransformPoint(center), reach};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = Vec3::Dot(normal, ray.direction);
    if (std::abs(approach) < 1e-7f) return std::nullopt;
    const float along = -SignedDistance(ray.origin) / approach;
    return along >= 0.f ? std::optional(along) : std::nullopt;
}

}  // namespace engine
