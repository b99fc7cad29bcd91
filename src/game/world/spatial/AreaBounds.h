// The shapes of the level plane that spawners spawn in and creatures keep to.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Collider;
}

namespace game {

class AreaBounds {
public:
    virtual ~AreaBounds() = default;

    virtual void UpdateBounds(Vec3 centre, Vec3 size) = 0;
    virtual Vec3 RandomInside() const = 0;
    virtual bool Contains(Vec3 point) const = 0;

    const Bounds& bounds() const { return m_bounds; }
    Vec3 center() const { return m_bounds.center; }
    float sizeX() const { return m_size.x; }
    float sizeY() const { return m_size.y; }
    float extentsX() const { return m_size.x / 2; }
    float extentsY() const { return m_size.y / 2; }

protected:
    Bounds m_bounds;
    Vec2 m_size;
};

/// A component that marks out an area.
class Area {
public:
    virtual ~Area() = default;
    /// Always the same object, brought up to date by this call.
    virtual std::shared_ptr<AreaBounds> bounds() = 0;
};

class CircleAreaBounds : public AreaBounds {
public:
    CircleAreaBounds(Vec3 centre, float radius) { CircleAreaBounds::UpdateBounds(centre, Vec3::one * 2 * radius); }

    /// The diameter is `size.x`.
    void UpdateBounds(Vec3 centre, Vec3 size) override;
    Vec3 RandomInside() const override;
    /// Tests the square around the circle; `IsInside` tests the circle.
    bool Contains(Vec3 point) const override { return m_bounds.Contains({point.x, point.y, center().z}); }

    float radius() const { return extentsX(); }
    bool IsInside(float x, float y) const { return Overlaps({x, y}, 0.f); }
    bool Overlaps(const Rect& rect) const;
    bool Overlaps(Vec2 otherCentre, float otherRadius) const;
    bool OverlapsSegment(Vec2 a, Vec2 b) const;
};

class RectAreaBounds : public AreaBounds {
public:
    /// Ten units deep.
    RectAreaBounds(Vec3 centre, Vec2 size) { RectAreaBounds::UpdateBounds(centre, Vec3(size, 10.f)); }
    RectAreaBounds(Vec3 centre, Vec3 size) : RectAreaBounds(centre, size.xy()) {}

    void UpdateBounds(Vec3 centre, Vec3 size) override;
    Vec3 RandomInside() const override;
    /// Tests the point as if it lay at z = 0.
    bool Contains(Vec3 point) const override { return m_bounds.Contains({point.x, point.y, 0.f}); }

    /// Moves the box, but leaves the size that `RandomInside` and the size properties use.
    void SetMinMax(Vec3 min, Vec3 max) { m_bounds = Bounds::FromMinMax(min, max); }
    void Encapsulate(std::span<Collider* const> colliders);
    /// In the plane; 0 inside.
    float DistanceSqr(Vec3 position) const { return m_bounds.DistanceSquared({position.x, position.y, center().z}); }
};

/// The point of the segment from `a` to `b` that is nearest to `point`.
Vec2 ClosestPointOnSegment(Vec2 point, Vec2 a, Vec2 b);

}  // namespace game
