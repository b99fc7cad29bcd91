#pragma once

#include <optional>

#include "engine/base/Vector.h"

namespace engine {

struct Mat4;

/// An upright rectangle; x and y are its lowest corner.
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vec2 position, Vec2 size) : Rect(position.x, position.y, size.x, size.y) {}
    static constexpr Rect FromMinMax(Vec2 min, Vec2 max) { return {min, max - min}; }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 position() const { return {x, y}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {xMax(), yMax()}; }
    constexpr Vec2 center() const { return min() + size() * 0.5f; }
    /// These two leave the opposite corner where it is.
    constexpr void setMin(Vec2 corner) { *this = FromMinMax(corner, max()); }
    constexpr void setMax(Vec2 corner) { *this = FromMinMax(min(), corner); }
    constexpr void setCenter(Vec2 center) { *this = {center - size() * 0.5f, size()}; }

    /// The lower edges are inside, the upper ones outside.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    /// Touching is not overlapping.
    constexpr bool Overlaps(const Rect& other) const {
        return other.xMax() > x && other.x < xMax() && other.yMax() > y && other.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;

    /// Has no area if the two do not overlap.
    static Rect Intersection(const Rect& a, const Rect& b);
    static Rect Union(const Rect& a, const Rect& b);
};

/// A half line. Its direction has length 1, or 0.
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::forward;

    Ray() = default;
    Ray(Vec3 origin, Vec3 direction) : origin(origin), direction(direction.normalized()) {}

    constexpr Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

/// A box along the axes. The extents are half its size.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    static constexpr Bounds FromSize(Vec3 center, Vec3 size) { return {center, size * 0.5f}; }
    static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    constexpr Vec3 size() const { return extents * 2.f; }
    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    constexpr void setSize(Vec3 size) { extents = size * 0.5f; }

    /// The surface counts as inside, for both.
    bool Contains(Vec3 point) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    /// Adds `amount` to the size on every axis.
    constexpr void Expand(float amount) { extents += Vec3::one * (amount * 0.5f); }
    Vec3 ClosestPoint(Vec3 point) const;
    float DistanceSquared(Vec3 point) const { return (ClosestPoint(point) - point).lengthSquared(); }
    /// How far along the ray the box begins; 0 from inside.
    std::optional<float> Raycast(const Ray& ray) const;
    /// The box around this one once it has been transformed.
    Bounds Transformed(const Mat4& matrix) const;

    constexpr bool operator==(const Bounds&) const = default;
};

/// The points p for which Dot(normal, p) + distance is zero.
struct Plane {
    Vec3 normal = Vec3::up;
    float distance = 0.f;

    Plane() = default;
    /// Takes a normal of length 1.
    constexpr Plane(Vec3 normal, float distance) : normal(normal), distance(distance) {}
    Plane(Vec3 normal, Vec3 point) : normal(normal.normalized()), distance(-Vec3::Dot(this->normal, point)) {}
    /// Faces the side from which the three points run clockwise.
    Plane(Vec3 a, Vec3 b, Vec3 c) : Plane(Vec3::Cross(b - a, c - a), a) {}

    /// Positive on the side that the normal points to.
    constexpr float SignedDistance(Vec3 point) const { return Vec3::Dot(normal, point) + distance; }
    constexpr Vec3 ClosestPoint(Vec3 point) const { return point - normal * SignedDistance(point); }
    /// How far along the ray the plane lies; none if it is behind or parallel.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace engine
