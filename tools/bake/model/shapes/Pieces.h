#pragma once

#include "bake/model/shapes/Field.h"

/// Shapes that are meshed one by one and keep their edges: eyes, horns, wings, and most of a prop.
/// Those made of knots bind to the knots' bones; the others are left unbound.
namespace bake::Pieces {

/// A shape's colour runs from `base` to `tip`: upwards, along a tube, or from the middle of a flat piece to its rim.
struct Shading {
    Paint base;
    Paint tip;

    Paint At(float t) const { return Paint::Lerp(base, tip, t); }
};

struct EyeLook {
    Paint white;
    std::optional<Paint> iris;
    float pupil = 0.f;  ///< Its radius, with the iris, over the eye's.
    Quat gaze;
};

/// Turns a profile of (radius, height), listed from the bottom, about y. `bands` paints each stretch of it.
Surface Lathe(std::span<const Vec2> profile, int sides, const Shading& shading, std::span<const Paint> bands = {});
Surface Ball(Vec3 radii, int sides, const Shading& shading);
/// `taper` scales the top in x and z.
Surface Box(Vec3 size, float rounding, Vec2 taper, const Shading& shading);
/// An outline in the xy plane, given a thickness in z.
Surface Slab(std::vector<Vec3> outline, float thickness, const Shading& shading);
/// With several `steps` from knot to knot, it curves smoothly through them.
Surface Tube(std::span<const Knot> knots, int sides, int steps, const Shading& shading);
/// A cushion with a sharp rim. All of the outline must be in sight of its middle.
Surface Flat(std::span<const Knot> outline, float thickness, const Shading& shading);
/// A two-sided membrane from `hub` to the ends of its ribs. The edge after each rib sags by its `scallops` entry.
Surface Web(const Knot& hub, std::span<const Knot> ribs, std::span<const float> scallops, const Shading& shading);
/// Looks along +z.
Surface Eye(float radius, int sides, const EyeLook& look);

}  // namespace bake::Pieces
