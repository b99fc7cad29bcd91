#pragma once

#include "engine/base/Geometry.h"

namespace game {

/// The triangle of a cone breath in the play plane and the circle through its corners.
struct ConeGeometry {
    Vec2 p0, p1, p2;
    float area = 0.f;  // signed
    Vec2 centre;
    float radius = 0.f;

    /// From the tip, the unit direction, the reach and the width of the far edge.
    static ConeGeometry Make(Vec2 tip, Vec2 direction, float length, float width);
    bool IsInside(Vec2 p) const;
};

}  // namespace game
