/*
 * Turns a recipe's outline into the view meshes and the collider of one slab of ground. BuildView
 * lays down the rock, paints its layers and only then adds turf, because PaintStrata repaints
 * every corner it finds. Props come next, since they shade the ground, and water is painted last
 * so that it tints them too. The rock's lip and the turf fit together because both take their
 * positions from SurfaceAt and their blend from TurfAt. Places, jitter and sizes are drawn from
 * the recipe's random numbers, so an added or moved draw changes those after it.
 */
#include "bake/model/ground/Ground.h"

#include "bake/model/Occlusion.h"
#include "bake/model/ground/EvenTriangles.h"
#include "game/devtools/meshes/Outline.h"

namespace bake {

namespace {

// Lengths are in grains.
constexpr float StationSpacing = 0.3f;
constexpr float LipRadius = 0.6f;
constexpr float TurfThickness = 0.2f;
constexpr float FaceSpacing = 1.9f;
constexpr float StratumHeight = 1.7f;
constexpr float ChunkSize = 12.f;
/// The camera follows the player, who stays outside, so deeper in the face needs no detail.
constexpr float DeepestSeen = 12.f;
/// Ground stays true to its outline this far behind the plane of play.
constexpr float PathWidth = 1.2f;
/// How far the turf's fringe hangs at each station of one lobe.
constexpr std::array Scallop{0.f, 0.72f, 1.f, 1.f, 0.72f};
constexpr float BeachHeight = 0.3f;
constexpr int VariantsOfAProp = 4;

// Runs as the initialiser of m_node, so the grain is checked before other members are scaled by
// it.
Json GroundOf(Recipe& recipe) {
    const Json node = recipe["ground"];
    recipe.job().AllowKeys(node, {"outline", "rounding", "grain", "front", "back", "rise", "turf", "rock", "deep",
                                  "deepBy", "bulge", "clearings", "ponds", "sand", "water"});
    if (recipe.Number(node["grain"], 1.f) <= 0.f) recipe.job().Fail(node["grain"], "the grain must be above zero");
    if (node["rock"].empty()) recipe.job().Fail(node, "rock must list the colours of the layers");
    return node;
}

}  // namespace

// The defaults build on members set earlier, so the order of declaration in the class matters: the
// node, then the grain, then the lengths. With a grain of 2 and nothing else given, the front is
// 4, the back 12, the bulge 1 and the lip 1.2.
Ground::Ground(Recipe& recipe)
    : m_recipe(recipe),
      m_node(GroundOf(recipe)),
      m_grain(recipe.Number(m_node["grain"], 1.f)),
      m_front(recipe.Number(m_node["front"], 2.f * m_grain)),
      m_back(recipe.Number(m_node["back"], 6.f * m_grain)),
      m_rise(recipe.Number(m_node["rise"])),
      m_bulge(recipe.Number(m_node["bulge"], 0.5f * m_grain)),
      m_lip(LipRadius * m_grain),
      m_contour(recipe, m_node["outline"], StationSpacing * m_grain, recipe.Number(m_node["rounding"], 2.f * m_grain)) {
    for (const Json& pond : m_node["ponds"].items()) {
        recipe.job().AllowKeys(pond, {"x", "level"});
        m_ponds.push_back({recipe.Pair(pond["x"]), recipe.Number(pond["level"])});
    }
}

Figure Ground::BuildView() {
    Surface surface;
    AddRock(surface);
    PaintStrata(surface);
    if (m_node.Has("turf")) AddTurf(surface);

    Surface props;
    // A copy taken before the props, so that props can cast shade on the ground while Shade is run
    // on the ground alone.
    Surface casters = surface;
    for (const auto& [name, rule] : m_recipe["scatter"].members()) {
        m_recipe.Reseed(name);
        const Surface scattered = Scatter(rule);
        props.Append(scattered);
        // The face is too coarse to show the shade of what sticks in it.
        if (rule["on"].AsString() != "face") casters.Append(scattered);
    }
    Occlusion(casters, Occlusion::Settings::Read(m_recipe)).Shade(surface);
    surface.Append(props);
    Submerge(surface);

    std::map<std::pair<int, int>, Surface> chunks;
    // A triangle goes whole to the square that holds its centre, so squares overlap a little at
    // their borders instead of cutting triangles. Rounding down keeps negative cells apart: with a
    // grain of 1, a centre at x = -3 falls in cell -1 and one at x = 30 in cell 2.
    for (const Surface::Triangle& triangle : surface.triangles) {
        const Vec3 cell = surface.CentreOf(triangle) / (ChunkSize * m_grain);
        Surface& chunk = chunks[{Math::FloorToInt(cell.x), Math::FloorToInt(cell.y)}];
        const auto copy = [&](size_t i) { return chunk.Add(surface.corners[triangle[i]]); };
        chunk.triangles.push_back({copy(0), copy(1), copy(2)});
    }
    Figure figure;
    for (auto& [cell, chunk] : chunks) {
        figure.meshes.push_back({.name = fmt::format("Ground_{}_{}", cell.first, cell.second),
                                 .material = m_recipe["material"].AsString(),
                                 .surface = std::move(chunk)});
    }
    return figure;
}

// Follows the bare outline, without the lip, the turf, the bulge or the rise that BuildView adds.
Figure Ground::BuildCollider() const {
    std::vector<Vec3> points;
    for (int station : m_contour.Essentials(0.03f * m_grain, 32)) points.emplace_back(m_contour[station].position);
    const game::Outline::Walls walls = game::Outline::BuildWalls(points, 2.f * m_back);

    Surface surface;
    for (Vec3 position : walls.positions) surface.Add({position});
    for (size_t i = 0; i < walls.indices.size(); i += 3) {
        surface.AddTriangle(walls.indices[i], walls.indices[i + 1], walls.indices[i + 2]);
    }
    surface.SmoothNormals();
    return {.meshes = {{.name = "Collider", .surface = std::move(surface)}}};
}

void Ground::AddRock(Surface& surface) const {
    std::vector<int> stations = m_contour.Essentials(0.04f * m_grain, 5);
    // Counted before station 0 is added again to close the sheet, so that the face's outline below
    // does not hold that point twice.
    const size_t count = stations.size();
    stations.push_back(0);

    // From the front edge over the lip to the back: the inset, and the depth.
    const Vec2 profile[] = {{m_lip, -m_front},      {m_lip * 0.3f, m_lip * 0.3f - m_front},
                            {0.f, m_lip - m_front}, {0.f, PathWidth * m_grain},
                            {0.f, m_back - m_lip},  {m_lip, m_back}};
    // With a grain of 1 and the default front and back, the rows lie at inset 0.6, 0.18, 0, 0, 0,
    // 0.6 and depth -2, -1.82, -1.4, 1.2, 5.4, 6.
    std::vector<std::vector<Corner>> rows;
    for (Vec2 point : profile) {
        std::vector<Corner>& row = rows.emplace_back();
        for (int station : stations) {
            // Rock sinks to make room for the turf. The square makes it rise again quickly as the
            // turf thins: half turf leaves a dip of 0.05 grains, not 0.1.
            const float underTurf = TurfThickness * m_grain * Math::Square(TurfAt(station));
            row.push_back({SurfaceAt(station, point.x + underTurf, point.y)});
        }
    }
    surface.AddSheet(rows);

    // The sheet's first row comes first, as EvenTriangles takes the leading points for the
    // outline. The inner points keep 2.4 lips from the edge, beyond that row's inset of one lip
    // plus the turf's thickness.
    std::vector<Vec3> points;
    for (size_t i = 0; i < count; ++i) points.push_back(rows[0][i].position);
    for (Vec2 point : InnerPoints(FaceSpacing * m_grain, m_lip * 2.4f)) points.emplace_back(point, FaceDepthAt(point));
    Surface face{.triangles = EvenTriangles(points, count)};
    if (face.triangles.empty()) {
        m_recipe.job().Fail(m_node["outline"],
                            "the outline is too thin or sharp for its lip; round it or lower the grain");
    }
    // The triangles index into `points`, so the corners must be added in the same order.
    for (Vec3 point : points) face.Add({point});
    surface.Append(face);
    surface.SmoothNormals();
}

void Ground::PaintStrata(Surface& surface) {
    const Json colors = m_node["rock"];
    for (Corner& corner : surface.corners) corner.paint = m_recipe.PaintOf(colors[0]);
    const auto depthOf = [this](Vec3 point) { return m_contour.DepthOf(point.xy()) / m_grain; };
    // The partition returns the triangles that fail the test, those whose centre is 12 grains deep
    // or more. They sit out the repainting and return afterwards with their old indices, so
    // Repaint must leave existing corners where they are.
    const auto core = std::ranges::partition(surface.triangles, [&](const Surface::Triangle& triangle) {
        return depthOf(surface.CentreOf(triangle)) < DeepestSeen;
    });
    const std::vector<Surface::Triangle> plain(core.begin(), core.end());
    surface.triangles.erase(core.begin(), core.end());

    // Counted from y = 0, so that the layers of neighbouring pieces line up.
    const Rect bounds = m_contour.bounds();
    const float height = StratumHeight * m_grain;
    // Goes from the top down, as each pass paints all that lies below its upper edge and the next
    // covers the lower part again. With a height of 1.7 and an outline from y = -2 to 4, the
    // layers are 3, 2, 1, 0 and -1; three colours are then used in the order 0, 2, 1, 0, 1.
    for (int layer = Math::CeilToInt(bounds.yMax() / height); layer * height > bounds.yMin(); --layer) {
        const Paint paint = m_recipe.PaintOf(colors[std::abs(layer) % colors.size()]);
        const auto above = [&](Vec3 point) {
            const float clear = (point.y - layer * height) / m_grain;
            // The two waves move an edge by about 2.9 grains at most, so further away they cannot
            // change the sign and need not be computed.
            if (std::abs(clear) > 3.f) return clear;
            // The broad wave is the same for every layer, so the layers bend together; the small
            // one takes the layer into account and gives each edge its own shape.
            return clear - Noise(point.x * 0.09f, 3.3f) * 2.2f - Noise(point.x * 0.25f, layer * 7.7f * m_grain) * 0.7f;
        };
        surface.Repaint(above, [&](Corner& corner) { corner.paint = paint; });
    }
    surface.triangles.insert(surface.triangles.end(), plain.begin(), plain.end());

    const Paint deep = m_recipe.PaintOf(m_node["deep"], m_recipe.PaintOf(colors[0]));
    // One face spacing short of the cut-off, 10.1 grains by default, because the innermost points
    // of the face may stop about that far before it. They should have reached the deep colour
    // where the unlayered core begins.
    const float deepBy = m_recipe.Number(m_node["deepBy"], DeepestSeen - FaceSpacing);
    if (deepBy <= 0.f) m_recipe.job().Fail(m_node["deepBy"], "deepBy must be above zero");
    for (Corner& corner : surface.corners) {
        corner.paint = Paint::Lerp(corner.paint, deep, depthOf(corner.position) / deepBy);
    }
}

void Ground::AddTurf(Surface& surface) {
    const Json colors = m_node["turf"];
    if (colors.size() != 3) m_recipe.job().Fail(colors, "turf lists three colours: sunlit, usual, and the fringe");
    const Paint sunlit = m_recipe.PaintOf(colors[0]), usual = m_recipe.PaintOf(colors[1]);
    const Paint fringe = m_recipe.PaintOf(colors[2]);

    std::vector<std::vector<Corner>> rows;
    const auto addRow = [&](const std::function<Corner(int)>& cornerAt) {
        std::vector<Corner>& row = rows.emplace_back();
        for (int station = 0; station <= m_contour.size(); ++station) row.push_back(cornerAt(station));
    };
    // The fringe hangs over the lip in scallops, and dives into the rock where the turf ends.
    const auto fringeAt = [&](int station, float lower, float out, const Paint& paint) {
        const int lobe = station / static_cast<int>(Scallop.size());
        // One value for the whole lobe, from 0 to 0.6. A lobe is five stations, or about 1.5
        // grains, wide.
        const float size = 0.3f + Noise(lobe * 0.77f * m_grain, 9.1f) * 0.3f;
        // At least 0.68 grains, so that even between lobes, and with the upper row's -0.06, the
        // fringe hangs past the lip's 0.6.
        const float hang = 0.68f + Scallop[station % Scallop.size()] * size;
        const float turf = TurfAt(station);
        const float inset = Math::Lerp(m_lip, (hang + lower) * m_grain, turf);
        return Corner{SurfaceAt(station, inset, -m_front - Math::Lerp(-0.3f, out, turf) * m_grain), {}, paint};
    };
    const auto topAt = [&](int station, float inset, float z) {
        // Thinning turf sinks by up to 0.35 grains while the rock comes up by 0.2. They cross
        // where TurfAt is about 0.71, which hides the turf's edge inside the rock.
        const Vec3 position = SurfaceAt(station, inset + (1.f - TurfAt(station)) * 0.35f * m_grain, z);
        return Corner{position, {}, Paint::Lerp(usual, sunlit, 0.6f + Noise(position.x * 0.3f, z * 0.5f))};
    };
    // At full turf this lowest row lies 0.05 grains behind the front plane and the next one 0.22
    // before it, so the fringe curls back into the rock and shows no open edge.
    addRow([&](int station) { return fringeAt(station, 0.04f, -0.05f, fringe); });
    addRow([&](int station) { return fringeAt(station, -0.06f, 0.22f, Paint::Lerp(fringe, usual, 0.5f)); });
    addRow([&](int station) {
        const float z = -m_front + Math::Lerp(0.3f, -0.14f, TurfAt(station)) * m_grain;
        return Corner{topAt(station, m_lip * 0.4f, z).position, {}, usual};
    });
    addRow([&](int station) { return topAt(station, 0.f, m_lip * 0.7f - m_front); });
    const size_t fineRows = rows.size();
    const float path = PathWidth * m_grain;
    for (float z : {path, (path + m_back) / 2.f, m_back - m_lip}) addRow([&](int s) { return topAt(s, 0.f, z); });
    addRow([&](int station) { return topAt(station, m_lip, m_back + m_lip); });

    // Behind the lip every third station is enough: the others collapse onto it and their triangles drop out.
    for (size_t row = fineRows; row < rows.size(); ++row) {
        // Station 7 takes the corner of station 6, for example. The closing corner at index size()
        // is left out of the loop, so the turf still meets its start.
        for (int station = 0; station < m_contour.size(); ++station) rows[row][station] = rows[row][station / 3 * 3];
    }
    Surface turf;
    turf.AddSheet(rows);
    turf.SmoothNormals();
    std::erase_if(turf.triangles, [&](const Surface::Triangle& triangle) {
        // Finds the station from the corner's index, which needs AddSheet to add corners row by
        // row. Collapsing can move a corner back by two stations, so the test spans from two
        // before to one after.
        const auto station = static_cast<int>(triangle[0] % rows[0].size());
        return TurfAt(station - 2) + TurfAt(station + 1) == 0.f;
    });
    const Paint sand = m_recipe.PaintOf(m_node["sand"]);
    // With water at level 2, turf at y = 2.2 over the pond gives -0.1 and turns to sand, while y =
    // 2.5 gives 0.2 and stays. Without ponds the distance is MaxFloat and no sand appears.
    turf.Repaint([this](Vec3 point) { return DistanceToWater(point) - BeachHeight; },
                 [&](Corner& corner) { corner.paint = sand; });
    surface.Append(turf);
}

void Ground::Submerge(Surface& surface) {
    const Paint water = m_recipe.PaintOf(m_node["water"]);
    // Painted on, so that the water itself can be clear enough to show what swims in it.
    const auto outside = [this](Vec3 point) {
        // The second term keeps the front of the slab dry. With a grain of 1 and the default
        // front, whatever is nearer the camera than z = -1.76 counts as outside.
        return std::max(DistanceToWater(point), m_lip * 0.4f - m_front - point.z);
    };
    surface.Repaint(outside, [&](Corner& corner) {
        // Near the camera the old colour shows through the tint; towards the back it gives way to
        // plain, glowing water. With the default front and back, z = 0 is a quarter of the way.
        const float far = Math::InverseLerp(-m_front, m_back, corner.position.z);
        const Vec3 tinted = corner.paint.color * Vec3::Lerp(water.color * 1.6f, Vec3::one, 0.25f);
        corner.paint.color = Vec3::Lerp(tinted, water.color, far);
        corner.paint.glow = far;
    });
}

Surface Ground::Scatter(const Json& rule) {
    m_recipe.job().AllowKeys(rule, {"model", "set", "on", "every", "x", "y", "z", "size", "turn", "sink", "clumps"});
    // The loops in PlacesOnTop and InnerPoints advance by this distance and would not end at zero.
    if (m_recipe.Number(rule["every"]) <= 0.f) m_recipe.job().Fail(rule, "every: must give the distance between props");
    const std::string on = rule["on"].AsString("top");
    if (on != "top" && on != "bed" && on != "ceiling" && on != "face") {
        m_recipe.job().Fail(rule["on"], "expected top, bed, ceiling or face");
    }

    const Vec2 everywhere(-Math::MaxFloat, Math::MaxFloat);
    const Vec2 x = m_recipe.Pair(rule["x"], everywhere), y = m_recipe.Pair(rule["y"], everywhere);
    const Vec2 size = m_recipe.Pair(rule["size"], Vec2::one);
    const float clumps = m_recipe.Number(rule["clumps"]);
    // Drawn even without clumps, so that the places found below stay the same when a rule gains or
    // loses them.
    const float clumpSeed = m_recipe.Random(0.f, 100.f);
    std::vector<Surface> variants;
    Surface props;
    size_t count = 0;
    for (Vec3 place : on == "face" ? PlacesOnFace(rule) : PlacesOnTop(rule, on == "ceiling" ? -1.f : 1.f)) {
        // Near or under water this drops "top" places, elsewhere "bed" places. Ceilings and faces
        // pass either way.
        if (on == (DistanceToWater(place) < BeachHeight ? "top" : "bed")) continue;
        if (place.x < x.x || place.x > x.y || place.y < y.x || place.y > y.y) continue;
        if (on == "top" && IsCleared(place)) continue;
        if (clumps > 0.f && Math::PerlinNoise(place.x / clumps + clumpSeed, place.y / clumps) < 0.5f) continue;
        // Built when first needed, so a rule with two props builds two variants. From the fifth
        // prop on they repeat in turn.
        if (variants.size() < VariantsOfAProp) {
            Recipe prop = m_recipe.Open(rule["model"], rule["set"]);
            variants.push_back(BuildFigure(prop).Merged());
        }
        const Vec3 turn = m_recipe.Vector(rule["turn"]);
        place.y -= m_recipe.Number(rule["sink"]);
        props.Append(variants[count++ % VariantsOfAProp],
                     Mat4::TRS(place, Quat::Euler(turn), Vec3::one * m_recipe.Random(size.x, size.y)));
    }
    return props;
}

std::vector<Vec3> Ground::PlacesOnTop(const Json& rule, float facing) {
    const float stride = m_recipe.Number(rule["every"]) / (StationSpacing * m_grain);
    const Vec2 z = m_recipe.Pair(rule["z"], {PathWidth * m_grain, m_back - m_lip});
    std::vector<Vec3> places;
    for (float along = 0.f; along < m_contour.size(); along += stride) {
        // The jitter covers 0.7 of a stride, which keeps neighbours about 0.3 apart. With a grain
        // of 1, props every 3 units are 10 stations apart and shift by up to 7. The station may
        // pass the end of the contour, which must wrap it.
        const int station = Math::RoundToInt(along + m_recipe.Random(0.f, stride * 0.7f));
        const Vec3 place = SurfaceAt(station, 0.f, m_recipe.Random(z.x, z.y));
        // Tops must be within about 32 degrees of level, ceilings within about 66.
        if (m_contour[station].normal.y * facing > (facing > 0.f ? 0.85f : 0.4f)) places.push_back(place);
    }
    return places;
}

std::vector<Vec3> Ground::PlacesOnFace(const Json& rule) {
    std::vector<Vec3> places;
    for (Vec2 point : InnerPoints(m_recipe.Number(rule["every"]), m_lip * 2.2f))
        places.emplace_back(point, FaceDepthAt(point));
    return places;
}

// Draws random numbers although it is const. The jitter is drawn before the depth test, so
// rejected points use up numbers as well.
std::vector<Vec2> Ground::InnerPoints(float spacing, float margin) const {
    const Rect bounds = m_contour.bounds();
    std::vector<Vec2> points;
    for (int row = 0; row * spacing < bounds.height; ++row) {
        // Odd rows start half a spacing along, so that the points form triangles rather than
        // squares.
        for (float x = bounds.x + row % 2 * spacing / 2.f; x < bounds.xMax(); x += spacing) {
            const Vec2 jitter(m_recipe.Random(), m_recipe.Random());
            const Vec2 point = Vec2(x, bounds.y + row * spacing) + jitter * (spacing * 0.28f);
            const float depth = m_contour.DepthOf(point);
            if (depth > margin && depth < DeepestSeen * m_grain) points.push_back(point);
        }
    }
    return points;
}

Vec3 Ground::SurfaceAt(int station, float inset, float z) const {
    const Contour::Station& at = m_contour[station];
    // The path stays flat and ground rises only behind it. With a grain of 1, a rise of 0.5 and no
    // noise, level ground at z = 3.2 is 2 behind the path and lifted by 1. Overhangs are not
    // lifted.
    const float behind = std::max(z - PathWidth * m_grain, 0.f);
    const float lift = behind * m_rise * (1.f + Noise(at.position.x * 0.14f, 1.7f)) * std::max(at.normal.y, 0.f);
    return Vec3(at.position - at.normal * std::min(inset, at.room * 0.8f) + Vec2::up * lift, z);
}

float Ground::FaceDepthAt(Vec2 point) const {
    // Zero up to two lips in, so that the face meets the lip's first row at -m_front, and full at
    // five lips.
    const float inside = Math::InverseLerp(m_lip * 2.f, m_lip * 5.f, m_contour.DepthOf(point));
    return -m_front - inside * (1.f + Noise(point.x * 0.3f, point.y * 0.4f) * 1.2f) * m_bulge;
}

float Ground::TurfAt(int station) const {
    // A normal.y of 0.425 gives half turf. Without turf in the recipe the result is 0, so AddRock
    // leaves the rock at its full height.
    return m_node.Has("turf") ? Math::SmoothStep(0.f, 1.f, Math::InverseLerp(0.25f, 0.6f, m_contour[station].normal.y))
                              : 0.f;
}

bool Ground::IsCleared(Vec3 place) const {
    return place.z > PathWidth * m_grain && std::ranges::any_of(m_node["clearings"].items(), [&](const Json& clearing) {
               const Vec2 x = m_recipe.Pair(clearing);
               return place.x > x.x && place.x < x.y;
           });
}

float Ground::DistanceToWater(Vec3 point) const {
    float nearest = Math::MaxFloat;
    for (const Pond& pond : m_ponds) {
        // The largest of three gaps, negative only when the point is below the level and between
        // both sides. For a pond from 2 to 6 at level 1, the point (4, 0) gives -1 and (7, 0)
        // gives 1. Depth has no lower limit.
        nearest = std::min(nearest, std::max({point.y - pond.level, pond.x.x - point.x, point.x - pond.x.y}));
    }
    return nearest;
}

float Ground::Noise(float x, float y) const {
    // Dividing by the grain makes patterns grow with it. Callers that pass a plain count, such as
    // a lobe, multiply it by the grain first to cancel this.
    return Math::PerlinNoise(x / m_grain, y / m_grain) * 2.f - 1.f;
}

}  // namespace bake
