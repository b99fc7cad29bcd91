/*
 * Builds a railway track along a spline as a row of child objects, and keeps a table of splines by
 * name. The track is cut into pieces of equal length, except that the last may be shorter, and
 * each piece gets one mesh with two rails and its ties. `BuildRail` samples the spline into
 * stations, whose axes carry the track's scale, and `AddRail` and `AddTie` append to the mesh from
 * them. A rebuild first destroys all children, so nothing that should last may hang under the
 * object.
 */
#include "game/world/spatial/Rails.h"

#include "engine/reflect/Describe.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/core/splines/BSplineBezierSpline.h"

namespace game {

namespace {

constexpr float HALF_GAUGE = 0.325f;
constexpr Color32 IRON(112, 116, 132);
constexpr Color32 WOOD(138, 90, 54);

struct ProfilePoint {
    float up;
    float right;
    float u;
};
constexpr uint32_t RING = 8;
/// The head, web and foot of a rail.
constexpr std::array<ProfilePoint, RING> PROFILE{{{0.1f, -0.04f, 0.175f},
                                                  {0.1f, 0.04f, 0.33f},
                                                  {0.f, 0.05f, 0.45f},
                                                  {0.f, 0.1f, 0.5f},
                                                  {-0.05f, 0.1f, 0.45f},
                                                  {-0.05f, -0.1f, 0.02f},
                                                  {0.f, -0.1f, 0.06f},
                                                  {0.f, -0.05f, 0.055f}}};

/// A place on the spline, with its axes at the track's scale.
struct Station {
    Vec3 point;
    Vec3 direction;
    Vec3 up;
    Vec3 right;
};

/// `side` is 1 for the right rail and -1 for the left.
void AddRail(Mesh& mesh, std::span<const Station> stations, float side, float uvStep) {
    std::vector<Vertex>& vertices = mesh.EditVertices();
    // The right rail's vertices are already in the mesh when the left rail is added, so its
    // indices must start from here.
    const auto first = static_cast<uint32_t>(vertices.size());
    float v = 0.f;
    for (const Station& station : stations) {
        for (const ProfilePoint& corner : PROFILE) {
            const Vec3 offset = station.up * corner.up + station.right * (corner.right + side * HALF_GAUGE);
            vertices.push_back({.position = station.point + offset, .color = IRON, .uv = {corner.u, v}});
        }
        v = v + uvStep > 1.f ? 0.f : v + uvStep;
    }
    std::vector<uint32_t>& indices = mesh.EditIndices();
    for (uint32_t k = first; k + RING < vertices.size(); ++k) {
        // The last corner of a ring joins its first: 7 is followed by 0, not by 8. The loop stops
        // before the last ring, which has none after it, and the rail's ends stay open.
        const uint32_t next = (k - first) % RING == RING - 1 ? k + 1 - RING : k + 1;
        indices.insert(indices.end(), {k, k + RING, next + RING, k, next + RING, next});
    }
}

void AddTie(Mesh& mesh, const Station& station) {
    constexpr std::array<Vec2, 4> CORNERS{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
    constexpr std::array<uint32_t, 36> BOX{0, 1, 2, 2, 3, 0, 5, 4, 6, 6, 4, 7, 1, 0, 4, 5, 1, 4,
                                           3, 2, 6, 6, 7, 3, 2, 1, 5, 5, 6, 2, 0, 3, 7, 7, 4, 0};
    std::vector<Vertex>& vertices = mesh.EditVertices();
    // Done before the corners are added, while the size is still the index of this tie's first
    // corner.
    for (const uint32_t index : BOX) mesh.EditIndices().push_back(static_cast<uint32_t>(vertices.size()) + index);
    // The top lies level with the underside of the rail's foot.
    for (const float height : {-0.05f, -0.12f}) {
        for (const Vec2 corner : CORNERS) {
            const Vec3 offset =
                station.up * height - station.right * (0.7f * corner.x) + station.direction * (0.22f * corner.y);
            const Vec2 uv(corner.y > 0.f ? 1.f : 0.5f, corner.x > 0.f ? 0.f : 1.f);
            vertices.push_back({.position = station.point + offset, .color = WOOD, .uv = uv});
        }
    }
}

}  // namespace

DESCRIBE(RailMeshBuilder, m_spline, m_subdivisions, m_distancePerSceneObject, m_tieCountPerSceneObject, m_meshScale,
         m_uvScale, m_material, m_destroyedParts)

void RailManager::RegisterRail(BSpline::BezierSpline* spline) {
    // The first spline to take a name keeps it, unless its entry has become null.
    if (spline && !GetRailByName(spline->name())) m_rails[spline->name()] = spline;
}

void RailManager::UnRegisterRail(BSpline::BezierSpline* spline) {
    if (spline) m_rails.erase(spline->name());
}

Ptr<BSpline::BezierSpline> RailManager::GetRailByName(std::string_view name) {
    const auto found = m_rails.find(name);
    return found == m_rails.end() ? nullptr : found->second.get();
}

void RailMeshBuilder::OnCreate() {
    RailManager::RegisterRail(m_spline);
    if (m_spline && m_material) Rebuild();
}

void RailMeshBuilder::Rebuild() {
    TransformExt::DestroyAllChildren(&object(), true);
    const float length = m_spline->length();
    const float piece = m_distancePerSceneObject;
    // A length of 25 in pieces of 10 gives 0..10, 10..20 and 20..25. Multiplying, rather than
    // adding up, makes each end equal the next start, and a piece length of 0 builds nothing
    // instead of looping for ever.
    for (int i = 0; piece > 0.f && i * piece < length; ++i) {
        if (std::ranges::count(m_destroyedParts, i) > 0) continue;
        const float end = (i + 1) * piece;
        BuildRail(i * piece, std::min(end, length), end < length ? m_subdivisions : m_subdivisions / 2);
    }
}

void RailMeshBuilder::BuildRail(float fromDist, float toDist, float subdivisions) {
    const auto stationAt = [this](float distance) {
        Station s;
        s.point = m_spline->GetPointAtDistance(distance, s.direction, s.up, s.right, false, true);
        for (Vec3* axis : {&s.direction, &s.up, &s.right}) *axis *= m_meshScale;
        return s;
    };
    // The more it bends, the more spans it gets.
    constexpr float SPANS_PER_BEND = 2000.f;
    const float length = toDist - fromDist;
    // The lower limit avoids a division by zero where the two ends meet, as in a closed loop.
    const float chord = std::max(Vec3::Distance(stationAt(fromDist).point, stationAt(toDist).point), TinyLength);
    // A straight piece gets one span; a length of 10 over a chord of 9.95 gives about 10.05.
    const float spans = Math::Clamp((length / chord - 1) * SPANS_PER_BEND, 1.f, subdivisions);
    std::vector<Station> stations;
    for (float span = 0.f; span < spans; ++span) stations.push_back(stationAt(fromDist + length * span / spans));
    // Added by itself, so that the piece ends exactly at `toDist` even when `spans` is not whole.
    stations.push_back(stationAt(toDist));

    const auto mesh = std::make_shared<Mesh>();
    for (const float side : {1.f, -1.f}) AddRail(*mesh, stations, side, 1.f / m_uvScale);
    // Taken from the full piece length, so that a shorter last piece keeps the same spacing. A
    // piece of 10 with 4 ties has them at 2, 4, 6 and 8, and one more at 10, on the joint, which
    // the next piece therefore leaves out.
    const float spacing = m_distancePerSceneObject / static_cast<float>(m_tieCountPerSceneObject + 1);
    for (int tie = 1; tie <= Math::ToInt(length / spacing); ++tie) AddTie(*mesh, stationAt(fromDist + tie * spacing));
    mesh->RecalculateNormals();

    SceneObject::Create("Rail", &object())->AddComponent<MeshRenderer>([&](MeshRenderer& renderer) {
        renderer.setMesh(mesh);
        renderer.setSharedMaterial(m_material);
    });
}

}  // namespace game
