/*
 * Builds small meshes from a few numbers each: a turned profile, a box, an outline or a run of
 * knots. Most builders lay corners out in rows and let the surface join neighbouring rows into a
 * sheet; the box and the slab's faces add their triangles directly. Corners are repeated where an
 * edge has to stay hard or a ring closes on itself. Colour comes from the shading, except where a
 * turned profile is given a paint for each stretch.
 */
#include "bake/model/shapes/Pieces.h"

#include "game/devtools/meshes/Triangulate.h"

namespace bake::Pieces {

namespace {

/// A profile that bends by more than this, in degrees, has a hard edge there.
constexpr float CreaseAngle = 62.f;
constexpr Vec3 PupilColor{0.11f, 0.07f, 0.12f};

Vec2 OnCircle(float degrees) {
    return {std::cos(degrees * Math::DegToRad), std::sin(degrees * Math::DegToRad)};
}

// Spreads the shading over the surface's own height, so it has to run after the last corner is
// added. With corners from y -1 to 3, one at y 0 gets 0.25. There must be at least one corner, as
// an empty range has no minimum.
void ShadeUpwards(Surface& surface, const Shading& shading) {
    const auto [low, high] = std::ranges::minmax(surface.corners, {}, [](const Corner& c) { return c.position.y; });
    for (Corner& corner : surface.corners) {
        corner.paint = shading.At(Math::InverseLerp(low.position.y, high.position.y, corner.position.y));
    }
}

/// Adds a convex polygon that faces away from the origin.
void AddOutwards(Surface& surface, std::vector<uint32_t> polygon) {
    // A fan around the first vertex. A triangle whose normal points back at the origin is turned
    // over, so callers may list vertices in either direction but must build around the origin.
    for (size_t i = 2; i < polygon.size(); ++i) {
        Surface::Triangle triangle{polygon[0], polygon[i - 1], polygon[i]};
        if (Vec3::Dot(surface.NormalOf(triangle), surface.CentreOf(triangle)) < 0.f)
            std::swap(triangle[1], triangle[2]);
        surface.AddTriangle(triangle[0], triangle[1], triangle[2]);
    }
}

// Catmull-Rom: passes through `from` at t 0 and `to` at t 1. For 0, 1, 2, 3 and t 0.5 the bend and
// the cubic term vanish, leaving 1 + 2 * 0.25 = 1.5.
template <class T>
T Spline(T before, T from, T to, T after, float t) {
    const T bend = before * 2.f - from * 5.f + to * 4.f - after;
    return from + ((to - before) + (bend + ((from - to) * 3.f + after - before) * t) * t) * (t / 2.f);
}

Corner CornerOf(const Knot& knot, const Paint& paint) {
    return {.position = knot.position, .paint = paint, .binding = Binding::To(knot.bone)};
}

}  // namespace

// Each stretch gets two rows of its own, so that neighbours can differ in normal and paint.
// `bands` must be empty or hold a paint for each stretch; `shading` is used only when it is empty.
Surface Lathe(std::span<const Vec2> profile, int sides, const Shading& shading, std::span<const Paint> bands) {
    const auto normalOf = [&](size_t stretch) {
        return -Vec2::Perpendicular(profile[stretch + 1] - profile[stretch]).normalized();
    };
    Surface surface;
    for (size_t stretch = 0; stretch + 1 < profile.size(); ++stretch) {
        std::array<std::vector<Corner>, 2> rows;
        for (size_t end = 0; end < 2; ++end) {
            const Vec2 point = profile[stretch + end];
            Vec2 normal = normalOf(stretch);
            // The neighbour is the stretch below for end 0 and the one above for end 1. At the
            // profile's own ends there is none: with 4 points, stretch 0 wraps to the largest
            // size_t and stretch 2 gives 3, neither of which is below 3. Two stretches within the
            // crease angle both take the sum, so their joint looks smooth.
            if (const size_t other = stretch + end * 2 - 1; other < profile.size() - 1) {
                if (Vec2::Angle(normal, normalOf(other)) < CreaseAngle) normal += normalOf(other);
            } else if (point.x < TinyLength && std::abs(normal.y) > 0.8f) {
                // The profile ends on the axis and is nearly level there, as on a ball, so a
                // vertical normal smooths the pole. A steeper tip keeps its slanted normals.
                normal.x = 0.f;
            }
            for (int side = 0; side <= sides; ++side) {
                // The remainder gives the last corner exactly the first one's angle, which closes
                // the seam. The half step puts four sides at 45, 135, 225 and 315 degrees, with
                // flats towards the axes.
                const Vec2 out = OnCircle(360.f * (side % sides + 0.5f) / sides);
                rows[end].push_back({{out.x * point.x, point.y, out.y * point.x},
                                     Vec3(out.x * normal.x, normal.y, out.y * normal.x).normalized(),
                                     bands.empty() ? Paint() : bands[stretch]});
            }
        }
        surface.AddSheet(rows);
    }
    if (bands.empty()) ShadeUpwards(surface, shading);
    return surface;
}

Surface Ball(Vec3 radii, int sides, const Shading& shading) {
    const int rings = std::max(3, sides * 2 / 3);
    std::vector<Vec2> profile;
    for (int ring = 0; ring <= rings; ++ring) profile.push_back(OnCircle(180.f * ring / rings - 90.f));
    Surface sphere = Lathe(profile, sides, shading);
    // A position is its own exact normal only on a unit sphere, so this has to come before the
    // radii are applied.
    for (Corner& corner : sphere.corners) corner.normal = corner.position;
    Surface surface;
    surface.Append(sphere, Mat4::Scale(radii));
    return surface;
}

Surface Box(Vec3 size, float rounding, Vec2 taper, const Shading& shading) {
    // Each of the eight corners has a vertex on each of its three faces; a corner's bits are its signs.
    Surface surface;
    // Corner 5 (binary 101) has the signs +, -, + and owns vertices 15, 16 and 17. The loops below
    // must add vertices in this same order.
    const auto vertex = [](int corner, int axis) { return static_cast<uint32_t>(corner * 3 + axis); };
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const Vec3 reach = size / 2.f * (corner & 2 ? Vec3(taper.x, 1.f, taper.y) : Vec3::one);
        for (int axis = 0; axis < 3; ++axis) {
            Vec3 normal;
            normal[axis] = sign[axis];
            // A tapered side leans, so its normal tips up by the inset over the height. For size
            // (2, 4, 2) and taper 0.5 a side moves in by 0.5 over 4, which gives 0.125.
            if (axis != 1) normal.y = size[axis] / 2.f * (1.f - taper[axis / 2]) / size.y;
            // The rounding pulls the vertex in along the face, but not past the middle, where the
            // face would turn inside out.
            Vec3 position = Vec3::Max(reach - Vec3::one * rounding, {});
            position[axis] = reach[axis];
            surface.Add({position * sign, normal.normalized()});
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int next = (axis + 1) % 3, last = (axis + 2) % 3;
        const int bit = 1 << axis, u = 1 << next, v = 1 << last;
        for (int c : {0, bit}) {
            AddOutwards(surface, {vertex(c, axis), vertex(c + u, axis), vertex(c + u + v, axis), vertex(c + v, axis)});
        }
        // Bevels along the four edges that run in this axis's direction, each bridging the two
        // faces that meet there. Without rounding, these and the corner triangles below have no
        // area.
        for (int c : {0, u, v, u + v}) {
            AddOutwards(surface, {vertex(c, next), vertex(c + bit, next), vertex(c + bit, last), vertex(c, last)});
        }
    }
    for (int c = 0; c < 8; ++c) AddOutwards(surface, {vertex(c, 0), vertex(c, 1), vertex(c, 2)});
    ShadeUpwards(surface, shading);
    return surface;
}

Surface Slab(std::vector<Vec3> outline, float thickness, const Shading& shading) {
    // The wall normals below come from the direction of travel, so an outline that runs the other
    // way would have them pointing inwards.
    if (game::Triangulate::Area(outline) < 0.f) std::ranges::reverse(outline);
    const Vec3 half(0.f, 0.f, thickness / 2.f);
    Surface face;
    for (Vec3 point : outline) face.Add({point - half, Vec3::back});
    const std::vector<uint32_t> indices = game::Triangulate::Points(outline);
    for (size_t i = 0; i < indices.size(); i += 3) face.AddTriangle(indices[i], indices[i + 1], indices[i + 2]);

    Surface surface = face;
    surface.Append(face, Mat4::Scale({1.f, 1.f, -1.f}));
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec3 from = outline[i], to = outline[(i + 1) % outline.size()];
        const Vec3 normal(-Vec2::Perpendicular((to - from).xy()).normalized());
        surface.AddSheet(std::array{std::vector<Corner>{{from + half, normal}, {to + half, normal}},
                                    std::vector<Corner>{{from - half, normal}, {to - half, normal}}});
    }
    ShadeUpwards(surface, shading);
    return surface;
}

Surface Tube(std::span<const Knot> knots, int sides, int steps, const Shading& shading) {
    const int last = static_cast<int>(knots.size()) - 1;
    // The end knots stand in for the neighbours they lack, so the spline can ask for one knot
    // before and two after without leaving the span.
    const auto knot = [&](int i) -> const Knot& { return knots[std::clamp(i, 0, last)]; };
    const auto centreAt = [&](int ring) {
        const int i = ring / steps;
        return Spline(knot(i - 1).position, knot(i).position, knot(i + 1).position, knot(i + 2).position,
                      static_cast<float>(ring % steps) / steps);
    };
    // A knot's bone moves the stretch that follows it. Only the ring at the knot is shared half
    // and half with the bone before, which lets the joint bend.
    const auto bindingAt = [&](int i) {
        return Binding::Lerp(Binding::To(knot(i - 1).bone), Binding::To(knot(i).bone), 0.5f);
    };

    std::vector<std::vector<Corner>> rows;
    Vec3 across;
    for (int ring = 0; ring <= last * steps; ++ring) {
        const int i = ring / steps;
        const float t = static_cast<float>(ring % steps) / steps;
        const Vec3 along = (centreAt(std::min(ring + 1, last * steps)) - centreAt(std::max(ring - 1, 0))).normalized();
        // Each ring flattens the previous ring's direction onto its own plane. A fresh
        // perpendicular for every ring could jump and twist the sheet.
        across = ring == 0 ? Vec3::AnyPerpendicular(along) : Vec3::ProjectOnPlane(across, along).normalized();
        const float radius = Math::Lerp(knot(i).radius, knot(i + 1).radius, t);
        const Corner centre{centreAt(ring), along, shading.At(static_cast<float>(ring) / (last * steps)),
                            t == 0.f ? bindingAt(i) : Binding::To(knot(i).bone)};
        // A whole row at one point, 0.6 of the radius past the end, closes the tube. Adding it may
        // move the rows in memory, so the end cap waits until the last ring is filled.
        const auto cap = [&](float direction) {
            Corner tip = centre;
            tip.normal = along * direction;
            tip.position += tip.normal * (radius * 0.6f);
            rows.emplace_back(sides + 1, tip);
        };

        if (ring == 0) cap(-1.f);
        std::vector<Corner>& row = rows.emplace_back(sides + 1, centre);
        for (int side = 0; side <= sides; ++side) {
            const Vec2 out = OnCircle(360.f * (side % sides) / sides);
            row[side].normal = across * out.x + Vec3::Cross(across, along) * out.y;
            row[side].position += row[side].normal * radius;
        }
        if (ring == last * steps) cap(1.f);
    }
    Surface surface;
    surface.AddSheet(rows);
    return surface;
}

// The middle is lifted by `thickness` to either side while the rim stays put, so the piece is
// twice `thickness` deep there.
Surface Flat(std::span<const Knot> outline, float thickness, const Shading& shading) {
    Corner middle{.paint = shading.base};
    for (const Knot& knot : outline) {
        middle.position += knot.position / static_cast<float>(outline.size());
        middle.binding.Add(knot.bone, 1.f);
    }
    Vec3 normal;
    float reach = 0.f;
    for (size_t i = 0; i < outline.size(); ++i) {
        normal += Vec3::Cross(outline[i].position - middle.position,
                              outline[(i + 1) % outline.size()].position - middle.position);
        reach = std::max(reach, Vec3::Distance(outline[i].position, outline[0].position));
    }

    Surface surface;
    for (float side : {1.f, -1.f}) {
        Corner top = middle;
        top.normal = normal.normalized() * side;
        top.position += top.normal * thickness;
        top.paint = shading.At(0.25f);
        std::vector<Corner> rim;
        for (size_t i = 0; i <= outline.size(); ++i) {
            const Knot& knot = outline[i % outline.size()];
            // Colour follows the squared distance from the first knot. Halfway to the farthest one
            // the share is 0.25 * 1.3 = 0.325, and it reaches 1 at about 0.88 of the way.
            const float fromRoot = Vec3::Distance(knot.position, outline[0].position) / reach;
            rim.push_back(CornerOf(knot, shading.At(fromRoot * fromRoot * 1.3f)));
            rim.back().normal = (top.normal + (knot.position - middle.position).normalized() * 0.6f).normalized();
        }
        if (side > 0.f) std::ranges::reverse(rim);
        surface.AddSheet(std::array{rim, std::vector(rim.size(), top)});
    }
    return surface;
}

Surface Web(const Knot& hub, std::span<const Knot> ribs, std::span<const float> scallops, const Shading& shading) {
    constexpr int ScallopSteps = 4;
    const Corner centre = CornerOf(hub, shading.base);
    std::vector<Corner> rim;
    for (size_t rib = 0; rib + 1 < ribs.size(); ++rib) {
        const float sag = rib < scallops.size() ? scallops[rib] : 0.f;
        const int steps = sag > 0.f ? ScallopSteps : 1;
        for (int step = 0; step < steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            const Corner edge = Corner::Lerp(CornerOf(ribs[rib], shading.tip), CornerOf(ribs[rib + 1], shading.tip), t);
            // A parabola, 0 at the ribs and 1 halfway: a sag of 0.2 pulls the inner points 0.15,
            // 0.2 and 0.15 of the way to the hub. The closing rib is left to the next gap, or to
            // the push after the loop.
            rim.push_back(Corner::Lerp(edge, centre, sag * 4.f * t * (1.f - t)));
        }
    }
    rim.push_back(CornerOf(ribs.back(), shading.tip));

    std::vector rows{rim, rim, std::vector(rim.size(), centre)};
    for (Corner& corner : rows[1]) {
        corner = Corner::Lerp(corner, centre, 0.5f);
        corner.paint = shading.At(0.75f);
    }
    Surface surface;
    // The two sheets lie in the same place and face opposite ways. Each is smoothed on its own,
    // since smoothing them together could cancel their normals.
    for (int side = 0; side < 2; ++side) {
        Surface sheet;
        sheet.AddSheet(rows);
        sheet.SmoothNormals();
        surface.Append(sheet);
        std::ranges::reverse(rows);
    }
    return surface;
}

Surface Eye(float radius, int sides, const EyeLook& look) {
    constexpr float WhiteGlow = 0.55f;
    const Paint pupil{PupilColor, 1.f};
    const Paint white{look.white.color, WhiteGlow};
    const auto latitude = [](float reach) { return Vec2(reach, std::sqrt(1.f - reach * reach)); };

    // A unit sphere, open at the back, that looks along y until it is turned below. An iris adds
    // two points and two bands, giving a dark ring, the iris and a dark centre; for a pupil of 0.7
    // their outer radii are 0.7, 0.644 and 0.448.
    std::vector profile{OnCircle(-35.f), OnCircle(12.f), latitude(look.pupil)};
    std::vector bands{white, white, pupil};
    if (look.iris) {
        profile.insert(profile.end(), {latitude(look.pupil * 0.92f), latitude(look.pupil * 0.64f)});
        bands.insert(bands.end(), {{look.iris->color, WhiteGlow}, pupil});
    }
    profile.push_back(Vec2::up);

    Surface eye;
    eye.Append(Lathe(profile, sides, {}, bands), Mat4::Rotation(look.gaze * Quat::Euler(90.f, 0.f, 0.f)));
    const Vec3 glintAt = look.gaze * Vec3(-0.42f * look.pupil, 0.52f * look.pupil, 0.88f).normalized();
    const Paint glint{Vec3::one, 1.f};
    eye.Append(Lathe(std::array{Vec2(0.34f * look.pupil, 0.f), Vec2(0.f, 0.05f)}, 6, {glint, glint}),
               Mat4::TRS(glintAt * 0.985f, Quat::FromTo(Vec3::up, glintAt), Vec3::one));
    Surface surface;
    // Scaling after the gaze keeps the eyeball's proportions the same whichever way it looks.
    surface.Append(eye, Mat4::Scale(Vec3(1.f, 1.12f, 0.85f) * radius));
    return surface;
}

}  // namespace bake::Pieces
