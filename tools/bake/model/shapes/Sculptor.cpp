/*
 * Turns a recipe's shapes into meshes in three passes over the same list, one for each role. The
 * first gathers solids into fields, which are then meshed into skins; the second paints those
 * skins before they are added to the meshes; the third builds the remaining shapes one by one.
 * Every pass shares a loop that sets the variables of each copy and side and works out its
 * placement before building it. Wrong input goes to the job's `Fail`, and the code after such a
 * call counts on it not returning.
 */
#include "bake/model/shapes/Sculptor.h"

#include "bake/model/shapes/Pieces.h"

namespace bake {

namespace {

constexpr Vec3 MirrorX{-1.f, 1.f, 1.f};

// `blend` wins over `paint`, and a shape with neither is a piece, so a shape is built in exactly
// one of the passes.
std::string_view RoleOf(const Json& shape) {
    return shape.Has("blend") ? "blend" : shape.Has("paint") ? "paint" : "piece";
}

/// The point at a share of a line's length.
Vec3 PointAlong(std::span<const Knot> line, float share) {
    float length = 0.f;
    for (size_t i = 1; i < line.size(); ++i) length += Vec3::Distance(line[i - 1].position, line[i].position);
    float rest = length * share;
    for (size_t i = 1; i < line.size(); ++i) {
        const float stretch = Vec3::Distance(line[i - 1].position, line[i].position);
        // The strict comparison steps over stretches of no length, which would divide by zero, and
        // lets a share of 1 fall through to the last point. For stretches of 1 and 3 and a share
        // of 0.5, `rest` is 2, then 1, a third of the way along the second.
        if (rest < stretch) return Vec3::Lerp(line[i - 1].position, line[i].position, rest / stretch);
        rest -= stretch;
    }
    return line.back().position;
}

}  // namespace

std::vector<FigureMesh> Sculptor::Sculpt() {
    ReadMeshes();
    for (const auto& [name, shape] : m_recipe["shapes"].members()) {
        m_recipe.job().AllowKeys(
            shape, {"ball",  "box",   "tube",  "lathe", "slab", "flat",  "web",   "eye",    "model",  "blend",
                    "paint", "cut",   "mesh",  "on",    "at",   "turn",  "size",  "mirror", "repeat", "along",
                    "skin",  "sink",  "align", "color", "tip",  "bands", "glow",  "smooth", "radii",  "sides",
                    "steps", "round", "taper", "thick", "look", "pupil", "white", "set",    "facets", "scallops"});
    }
    ForEachCopy("blend", &Sculptor::AddSolid);
    MeshBlends();
    ForEachCopy("paint", &Sculptor::AddPaint);
    // Skins are added only once all paint is on them; painting one later would not reach the mesh.
    for (const auto& [name, blend] : m_blends) MeshOf(m_recipe["blends"][name]["mesh"]).Append(blend.skin);
    ForEachCopy("piece", &Sculptor::AddPiece);
    std::erase_if(m_meshes, [](const FigureMesh& mesh) { return mesh.surface.triangles.empty(); });
    return std::move(m_meshes);
}

void Sculptor::ReadMeshes() {
    const std::string material = m_recipe["material"].AsString();
    for (const auto& [name, mesh] : m_recipe["meshes"].members()) {
        m_recipe.job().AllowKeys(mesh, {"material", "tag"});
        m_meshes.push_back({name, mesh["material"].AsString(material), mesh["tag"].AsString()});
    }
    // `MeshOf` falls back on the first mesh for shapes that name none, so there has to be one.
    if (m_meshes.empty()) m_meshes.push_back({"Mesh", material});
}

void Sculptor::ForEachCopy(std::string_view role, void (Sculptor::*make)(const Json&, const Placement&)) {
    for (const auto& [name, shape] : m_recipe["shapes"].members()) {
        if (RoleOf(shape) != role) continue;
        // Done once for a shape, not for each copy, and before any of its numbers are read.
        m_recipe.Reseed(name);
        const int count = m_recipe.Count(shape["repeat"], 1);
        // The second side is a mirror image, made when the shape asks for it or when its bone is
        // one of a pair.
        const int sides = shape["mirror"].AsBool() || m_skeleton.IsPair(shape["on"].AsString()) ? 2 : 1;
        for (int i = 0; i < count; ++i) {
            m_recipe.SetVariable("i", static_cast<float>(i));
            // Three copies get 0, 0.5 and 1. A lone copy gets 0.5, which also avoids dividing by
            // zero. The variables have to be set before `Place`, which already reads `t`.
            m_recipe.SetVariable("t", count > 1 ? static_cast<float>(i) / (count - 1) : 0.5f);
            for (int side = 0; side < sides; ++side) {
                m_recipe.SetVariable("side", static_cast<float>(side));
                (this->*make)(shape, Place(shape, side == 1));
            }
        }
    }
}

// Positions are worked out for the unmirrored side, and the final frame flips them for a left
// copy. Bones, in contrast, are the left ones from the start.
Sculptor::Placement Sculptor::Place(const Json& shape, bool left) {
    Placement placement{.bone = BoneOf(shape["on"], left), .left = left};
    placement.binding = Binding::To(placement.bone);
    Vec3 origin = RestPositionOf(shape["on"]) + m_recipe.Vector(shape["at"]);
    Quat rotation = Quat::Euler(m_recipe.Vector(shape["turn"]));
    if (shape.Has("along")) origin += PointAlong(KnotsOf(shape, "along", left, 2), m_recipe.Number("t"));

    const Vec3 mirror = left ? MirrorX : Vec3::one;
    if (shape.Has("skin")) {
        const Field& field = BlendOf(shape["skin"]).field;
        // The field is not mirrored, so a left copy is flipped to its true side for the lookup and
        // then back. An origin at x 0.3 is projected from -0.3; an anchor found at -0.25 returns
        // as 0.25, and the frame makes it -0.25 again.
        const Vec3 anchor = field.Project(origin * mirror);
        const Vec3 normal = field.NormalAt(anchor, 0.03f) * mirror;
        origin = anchor * mirror - normal * m_recipe.Number(shape["sink"]);
        if (shape["align"].AsBool()) rotation = Quat::FromTo(Vec3::up, normal) * rotation;
        // Without a bone of its own, the copy moves with the spot of skin it sits on.
        if (!shape.Has("on")) placement.binding = field.CornerAt(anchor).binding;
    }
    placement.frame = Mat4::Scale(mirror) * Mat4::TRS(origin, rotation, m_recipe.Vector(shape["size"], Vec3::one));
    return placement;
}

void Sculptor::AddSolid(const Json& shape, const Placement& placement) {
    const std::string name = shape["blend"].AsString();
    const Json blend = m_recipe["blends"][name];
    if (blend.isNone()) m_recipe.job().Fail(shape["blend"], "\"{}\" is not among the blends", name);
    Solid solid = SolidOf(shape, placement);
    // The shape's own smoothing wins over the blend's.
    solid.smooth = m_recipe.Number(shape["smooth"], m_recipe.Number(blend["smooth"]));
    solid.cuts = shape["cut"].AsBool();
    // A blend's entry is created with its first solid, so a cut cannot come first.
    if (solid.cuts && !m_blends.contains(name)) m_recipe.job().Fail(shape, "there is nothing to cut yet");
    m_blends[name].field.solids.push_back(std::move(solid));
}

void Sculptor::MeshBlends() {
    for (auto& [name, blend] : m_blends) {
        const Json node = m_recipe["blends"][name];
        m_recipe.job().AllowKeys(node, {"triangles", "smooth", "facets", "mesh", "top"});
        blend.skin = blend.field.Mesh(m_recipe.Count(node["triangles"], 300));
        if (blend.skin.triangles.empty()) m_recipe.job().Fail(node, "nothing is left of the blend \"{}\"", name);
        if (node.Has("facets")) blend.skin.Facet(m_recipe.Number(node["facets"]));
        if (!node.Has("top")) continue;
        const Paint top = m_recipe.PaintOf(node["top"]);
        for (Corner& corner : blend.skin.corners) {
            // The share of `top` runs from 0 at a normal's y of -0.4 to 1 at 0.9. A normal at 0.25
            // gets (0.25 + 0.4) / 1.3, which is half.
            corner.paint = Paint::Lerp(corner.paint, top, Math::InverseLerp(-0.4f, 0.9f, corner.normal.y));
        }
    }
}

// The solid is a brush here: it is not meshed, and its distance tells the skin where to take its
// paint.
void Sculptor::AddPaint(const Json& shape, const Placement& placement) {
    const Solid solid = SolidOf(shape, placement);
    BlendOf(shape["paint"])
        .skin.Repaint([&](Vec3 point) { return solid.DistanceTo(point); },
                      [&](Corner& corner) { corner.paint = solid.paint; });
}

void Sculptor::AddPiece(const Json& shape, const Placement& placement) {
    Surface piece = PieceOf(shape, placement);
    if (shape.Has("facets")) piece.Facet(m_recipe.Number(shape["facets"]));
    const bool hasKnots = shape.Has("tube") || shape.Has("flat") || shape.Has("web");
    // Pieces made of knots already have a binding for each corner and keep it, unless they sit on
    // a skin and name no bone. The others, a nested model included, take the placement's binding
    // as a whole.
    if (!hasKnots || (shape.Has("skin") && !shape.Has("on"))) {
        for (Corner& corner : piece.corners) corner.binding = placement.binding;
    }
    MeshOf(shape["mesh"]).Append(piece, placement.frame);
}

Solid Sculptor::SolidOf(const Json& shape, const Placement& placement) {
    Solid solid;
    if (shape.Has("ball")) {
        solid.extents = m_recipe.Vector(shape["ball"]);
    } else if (shape.Has("box")) {
        solid.kind = Solid::Kind::Box;
        // A recipe gives a box's full size but a ball's radii, so only the box is halved.
        solid.extents = m_recipe.Vector(shape["box"]) / 2.f;
        solid.rounding = m_recipe.Number(shape["round"]);
    } else if (shape.Has("tube")) {
        solid.kind = Solid::Kind::Tube;
        solid.knots = TubeOf(shape, placement.left);
    } else {
        m_recipe.job().Fail(shape, "only a ball, a box or a tube can blend or paint");
    }
    if (solid.knots.empty() && std::min({solid.extents.x, solid.extents.y, solid.extents.z}) <= 0.f) {
        m_recipe.job().Fail(shape, "the shape has no size");
    }
    solid.bone = placement.bone;
    solid.paint = PaintOf(shape);
    // The frame is applied last, since the extents and knots above are given in the shape's own
    // space.
    solid.Place(placement.frame);
    return solid;
}

Surface Sculptor::PieceOf(const Json& shape, const Placement& placement) {
    const Paint base = PaintOf(shape);
    // Without `tip` both ends are the same paint, which makes the piece a single colour.
    const Pieces::Shading shading{base, m_recipe.PaintOf(shape["tip"], base)};
    const auto sides = [&](int usual) { return std::max(3, m_recipe.Count(shape["sides"], usual)); };
    const float thickness = m_recipe.Number(shape["thick"]);

    if (shape.Has("ball")) return Pieces::Ball(m_recipe.Vector(shape["ball"]), sides(8), shading);
    if (shape.Has("box")) {
        const Vec3 size = m_recipe.Vector(shape["box"]);
        return Pieces::Box(size, m_recipe.Number(shape["round"]), m_recipe.Pair(shape["taper"], Vec2::one), shading);
    }
    if (shape.Has("tube")) {
        const int steps = std::max(1, m_recipe.Count(shape["steps"], 1));
        return Pieces::Tube(TubeOf(shape, placement.left), sides(6), steps, shading);
    }
    if (shape.Has("flat")) return Pieces::Flat(KnotsOf(shape, "flat", placement.left, 3), thickness, shading);
    if (shape.Has("lathe")) {
        const std::vector<Vec2> profile = PairsOf(shape["lathe"], 2);
        std::vector<Paint> bands;
        for (const Json& band : shape["bands"].items()) bands.push_back(m_recipe.PaintOf(band, base));
        // A profile of 4 points has 3 stretches and needs 3 bands. `Lathe` indexes the bands by
        // stretch without checking.
        if (!bands.empty() && bands.size() != profile.size() - 1) {
            m_recipe.job().Fail(shape["bands"], "expected {} bands, one between each two points", profile.size() - 1);
        }
        return Pieces::Lathe(profile, sides(8), shading, bands);
    }
    if (shape.Has("slab")) {
        std::vector<Vec3> outline;
        for (Vec2 point : PairsOf(shape["slab"], 3)) outline.emplace_back(point);
        return Pieces::Slab(std::move(outline), thickness, shading);
    }
    if (shape.Has("web")) {
        std::vector<float> scallops;
        for (const Json& sag : shape["scallops"].items()) scallops.push_back(m_recipe.Number(sag));
        const Knot hub{.bone = placement.bone};
        return Pieces::Web(hub, KnotsOf(shape, "web", placement.left, 2), scallops, shading);
    }
    if (shape.Has("eye")) {
        // `color` is the iris here, and an eye without it has none. The pupil's upper limit keeps
        // the eye's profile climbing: at 0.95 its edge is at height 0.31, still above the point
        // before it at 0.21.
        const Pieces::EyeLook look{m_recipe.PaintOf(shape["white"]),
                                   shape.Has("color") ? std::optional(base) : std::nullopt,
                                   Math::Clamp(m_recipe.Number(shape["pupil"], 0.7f), 0.1f, 0.95f),
                                   Quat::Euler(m_recipe.Vector(shape["look"]))};
        return Pieces::Eye(m_recipe.Number(shape["eye"]), sides(12), look);
    }
    if (shape.Has("model")) {
        // A nested model is built as a complete figure from its own recipe, then flattened into
        // one surface.
        Recipe other = m_recipe.Open(shape["model"], shape["set"]);
        return BuildFigure(other).Merged();
    }
    m_recipe.job().Fail(shape, "a shape is a ball, box, tube, lathe, slab, flat, web, eye or model");
}

Paint Sculptor::PaintOf(const Json& shape) {
    return m_recipe.PaintOf(shape["color"], {.glow = m_recipe.Number(shape["glow"])});
}

// No name means bone 0. A left copy takes the twin, and as `mirror` works on any bone, that
// includes bones outside a pair.
int Sculptor::BoneOf(const Json& name, bool left) const {
    if (name.isNone()) return 0;
    const int bone = m_skeleton.Find(name.AsString());
    if (bone < 0) m_recipe.job().Fail(name, "there is no bone \"{}\"", name.AsString());
    return left ? m_skeleton[bone].twin : bone;
}

// Always the named bone's position, even for a left copy: the placement's frame does the
// mirroring, and the twin's position would be flipped a second time.
Vec3 Sculptor::RestPositionOf(const Json& name) const {
    return name.isNone() ? Vec3::zero : m_skeleton[BoneOf(name, false)].position;
}

std::vector<Knot> Sculptor::KnotsOf(const Json& shape, std::string_view key, bool left, size_t atLeast) {
    if (shape[key].size() < atLeast) m_recipe.job().Fail(shape[key], "expected {} points or more", atLeast);
    std::vector<Knot> knots;
    // A point is [x, y, z] from the shape's bone, another bone's name, or [bone, x, y, z].
    for (const Json& point : shape[key].items()) {
        const bool isOffset = point.size() == 4;
        const Json bone = isOffset ? point[0] : point.isText() ? point : shape["on"];
        // Measured from the shape's bone, whose position the frame adds back. With that bone at
        // (0, 1, 0), an offset of (0.1, 0, 0) from a bone at (0.5, 1.5, 0) becomes (0.6, 0.5, 0).
        Vec3 position = RestPositionOf(bone) - RestPositionOf(shape["on"]);
        if (isOffset) {
            position += Vec3{m_recipe.Number(point[1]), m_recipe.Number(point[2]), m_recipe.Number(point[3])};
        } else if (!point.isText()) {
            position += m_recipe.Vector(point);
        }
        knots.push_back({position, BoneOf(bone, left)});
    }
    return knots;
}

std::vector<Knot> Sculptor::TubeOf(const Json& shape, bool left) {
    std::vector<Knot> knots = KnotsOf(shape, "tube", left, 2);
    const Json radii = shape["radii"];
    if (radii.isNone() || (radii.isArray() && radii.size() != knots.size())) {
        m_recipe.job().Fail(shape, "a tube needs radii: one for each point, or one for all");
    }
    for (size_t i = 0; i < knots.size(); ++i) knots[i].radius = m_recipe.Number(radii.isArray() ? radii[i] : radii);
    return knots;
}

std::vector<Vec2> Sculptor::PairsOf(const Json& list, size_t atLeast) {
    if (list.size() < atLeast) m_recipe.job().Fail(list, "expected {} points or more", atLeast);
    std::vector<Vec2> pairs;
    for (const Json& pair : list.items()) pairs.push_back(m_recipe.Pair(pair));
    return pairs;
}

// While solids are still being gathered, this finds only the blends that earlier shapes have
// begun, so the order of shapes in the recipe matters.
Sculptor::Blend& Sculptor::BlendOf(const Json& name) {
    const auto found = m_blends.find(name.AsString());
    if (found == m_blends.end()) m_recipe.job().Fail(name, "no shape blends into \"{}\" before this", name.AsString());
    return found->second;
}

// The result points into `m_meshes`, which must not grow or shrink while it is in use.
Surface& Sculptor::MeshOf(const Json& name) {
    if (name.isNone()) return m_meshes[0].surface;
    const auto found = std::ranges::find(m_meshes, name.AsString(), &FigureMesh::name);
    if (found == m_meshes.end()) m_recipe.job().Fail(name, "\"{}\" is not among the meshes", name.AsString());
    return found->surface;
}

}  // namespace bake
