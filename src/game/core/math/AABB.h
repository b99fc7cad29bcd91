#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Quat.h"

namespace game {

/// A box along the axes, grown point by point.
class AABB {
public:
    /// Starts afresh. `GetBounds` gives the old box until the next point.
    void Empty();
    void AddPoint(Vec3 point);
    /// Adds the corners of a box, taken relative to `position` and then rotated.
    void AddBounds(Vec3 position, const Bounds& bounds, Quat rotation);
    void SetRotatedSize(Vec3 size) { m_kBounds.setSize(size); }
    const Bounds& GetBounds() const { return m_kBounds; }

private:
    static constexpr Vec3 FARTHEST = Vec3::one * Math::MaxFloat;

    Vec3 m_kMin = FARTHEST;
    Vec3 m_kMax = -FARTHEST;
    Bounds m_kBounds;
};

}  // namespace game
