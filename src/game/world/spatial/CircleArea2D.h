#pragma once

#include "engine/scene/Component.h"
#include "game/world/spatial/AreaBounds.h"

namespace game {

/// The circle with which a thing is hit, eaten or burnt. It follows its object's position, but not its scale or turn.
class CircleArea2D : public Component, public Area {
    CLASS(CircleArea2D, Component)

public:
    Vec3 center() const { return transform().position() + Vec3(offset); }
    std::shared_ptr<AreaBounds> bounds() override;

    /// The squared distance to the centre less the squared radius; 0 inside.
    float DistanceSqr(Vec2 position) const;
    bool IsInside(Vec2 point) const { return Overlaps(point, 0.f); }
    bool Overlaps(const Rect& rect) const;
    bool Overlaps(Vec2 otherCentre, float otherRadius) const;
    bool Overlaps(const CircleArea2D& other) const { return Overlaps(other.center().xy(), other.radius); }

    Vec2 ClosestPointInSegment(Vec2 a, Vec2 b) const { return ClosestPointOnSegment(center().xy(), a, b); }
    bool OverlapsSegment(Vec2 a, Vec2 b) const { return IsInside(ClosestPointInSegment(a, b)); }
    /// From the centre.
    float SqrDistanceToSegment(Vec2 a, Vec2 b) const {
        return (ClosestPointInSegment(a, b) - center().xy()).lengthSquared();
    }

    Vec2 offset;
    float radius = 5.f;

private:
    std::shared_ptr<CircleAreaBounds> m_bounds;
};

}  // namespace game
