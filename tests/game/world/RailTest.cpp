#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/StartedGameFixture.h"
#include "game/core/splines/BSplineBezierSpline.h"
#include "game/world/spatial/Rails.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class RailTest : public EngineTest {
protected:
    /// A straight rail of that length along x, in pieces of 6 with 2 ties each, leaving out the pieces listed.
    SceneObject& Rail(std::string_view name, float length, std::string_view destroyed = "[]", float scale = 1.f,
                      float uvScale = 1.f) {
        // The rail is registered by its name as it is made.
        SceneObject& root =
            *MakeTemplate(fmt::format("{{'children': {{'{4}': {{'components': {{'BSpline::BezierSpline': "
                                      "{{'points': [[0, 0, 0], [{0}, 0, 0], [{1}, 0, 0], [{2}, 0, 0]]}}, "
                                      "'RailMeshBuilder': {{'spline': '.', 'material': 'World/Ground', "
                                      "'destroyedParts': {3}, 'meshScale': {5}, 'uvScale': {6}}}}}}}}}}}",
                                      length / 3, 2 * length / 3, length, destroyed, name, scale, uvScale))
                 .Instantiate();
        RunFrames();
        SceneObject& rail = root.transform().Find(name)->object();
        return rail;
    }

    /// The vertex count of each piece, in order.
    static std::vector<size_t> Pieces(const SceneObject& rail) {
        std::vector<size_t> vertices;
        for (const SceneObject* piece : rail.children()) {
            EXPECT_EQ(piece->name(), "Rail");
            vertices.push_back(piece->GetComponent<MeshRenderer>()->mesh()->vertices().size());
        }
        return vertices;
    }
};

// A straight piece has a cross-section of 8 points at each end, for each of its two rails, and a tie of 8 corners
// every 2 units.
constexpr size_t RAILS = 2 * 2 * 8;
constexpr size_t TIE = 8;

TEST_F(RailTest, ATrackIsLaidInPiecesWithTiesEveryTwoUnits) {
    EXPECT_EQ(Pieces(Rail("Short", 5)), (std::vector<size_t>{RAILS + 2 * TIE})) << "one piece, shorter than the rest";
    EXPECT_EQ(Pieces(Rail("Even", 12)), (std::vector<size_t>{RAILS + 3 * TIE, RAILS + 3 * TIE}));
    EXPECT_EQ(Pieces(Rail("Long", 15)), (std::vector<size_t>{RAILS + 3 * TIE, RAILS + 3 * TIE, RAILS + TIE}));
    EXPECT_EQ(Pieces(Rail("Broken", 15, "[1, 2]")), (std::vector<size_t>{RAILS + 3 * TIE})) << "a gap and no end";
}

TEST_F(RailTest, EachTieIsAClosedBoxFacingOutwards) {
    const Mesh& mesh = *Rail("Tied", 5).children().front()->GetComponent<MeshRenderer>()->mesh();
    const std::vector<uint32_t>& all = mesh.indices();
    ASSERT_GE(all.size(), 36u);
    const std::span<const uint32_t> tie = std::span(all).last(36);  // the last tie's 12 triangles
    const std::vector<Vertex>& vertices = mesh.vertices();
    Vec3 centre;
    for (size_t k = vertices.size() - TIE; k < vertices.size(); ++k)
        centre += vertices[k].position / static_cast<float>(TIE);
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t < tie.size(); t += 3) {
        const Vec3 a = vertices[tie[t]].position, b = vertices[tie[t + 1]].position, c = vertices[tie[t + 2]].position;
        EXPECT_GT(Vec3::Dot(Vec3::Cross(b - a, c - a), (a + b + c) / 3 - centre), 0.f) << "triangle " << t / 3;
        for (int i = 0; i < 3; ++i) ++edges[{tie[t + i], tie[t + (i + 1) % 3]}];
    }
    // Closed: every edge is crossed once each way, by the two faces that meet there.
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
        EXPECT_TRUE(edges.contains({edge.second, edge.first})) << edge.first << "-" << edge.second;
    }
}

TEST_F(RailTest, EachRailIsATubeClosedRoundItsProfileFacingOutwards) {
    // A straight piece has one span: two rings of 8 for each rail, then its ties.
    const Mesh& mesh = *Rail("Tube", 5).children().front()->GetComponent<MeshRenderer>()->mesh();
    const std::vector<Vertex>& vertices = mesh.vertices();
    constexpr uint32_t RING = 8, SIDES = 6 * RING;
    ASSERT_GE(mesh.indices().size(), 2 * SIDES);
    for (uint32_t rail = 0; rail < 2; ++rail) {
        SCOPED_TRACE(rail == 0 ? "right rail" : "left rail");
        const uint32_t first = rail * 2 * RING;
        const std::span<const uint32_t> sides = std::span(mesh.indices()).subspan(rail * SIDES, SIDES);
        std::map<std::pair<uint32_t, uint32_t>, int> edges;
        float top = -1e9f;
        for (uint32_t k = first; k < first + 2 * RING; ++k) top = std::max(top, vertices[k].position.y);
        for (size_t t = 0; t < sides.size(); t += 3) {
            for (int i = 0; i < 3; ++i) {
                ASSERT_GE(sides[t + i], first);
                ASSERT_LT(sides[t + i], first + 2 * RING) << "a side reaches past its own rail";
                ++edges[{sides[t + i], sides[t + (i + 1) % 3]}];
            }
            const Vec3 a = vertices[sides[t]].position, b = vertices[sides[t + 1]].position,
                       c = vertices[sides[t + 2]].position;
            // The head's top is seen from above.
            if (a.y == top && b.y == top && c.y == top) EXPECT_GT(Vec3::Cross(b - a, c - a).y, 0.f);
        }
        // Round the profile every corner meets the next at both ends, and each face meets its neighbours edge to
        // edge, wound the same way, so that none is left open or turned inwards.
        for (uint32_t end = 0; end < 2; ++end) {
            for (uint32_t corner = 0; corner < RING; ++corner) {
                const uint32_t here = first + end * RING + corner, next = first + end * RING + (corner + 1) % RING;
                EXPECT_EQ(edges.count({here, next}) + edges.count({next, here}), 1u)
                    << "end " << end << ", corner " << corner;
            }
        }
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
            const bool ring = (edge.first - first) / RING == (edge.second - first) / RING;
            if (!ring) EXPECT_TRUE(edges.contains({edge.second, edge.first})) << edge.first << "-" << edge.second;
        }
    }
}

TEST_F(RailTest, TheCrossSectionOfEachRailGrowsWithTheTracksScale) {
    constexpr float SCALE = 2.25f, HALF_GAUGE = 0.325f;
    struct Corner {
        float up, across, u;  // u: where the texture crosses it
    };
    // From the head's top to the foot and back up the web.
    constexpr std::array<Corner, 8> PROFILE{{{0.1f, -0.04f, 0.175f},
                                             {0.1f, 0.04f, 0.33f},
                                             {0.f, 0.05f, 0.45f},
                                             {0.f, 0.1f, 0.5f},
                                             {-0.05f, 0.1f, 0.45f},
                                             {-0.05f, -0.1f, 0.02f},
                                             {0.f, -0.1f, 0.06f},
                                             {0.f, -0.05f, 0.055f}}};
    SceneObject& rail = Rail("Wide", 5, "[]", SCALE);
    const std::vector<Vertex>& vertices = rail.children().front()->GetComponent<MeshRenderer>()->mesh()->vertices();
    ASSERT_GE(vertices.size(), RAILS);
    Vec3 direction, up, right;
    const Vec3 start =
        rail.GetComponent<BSpline::BezierSpline>()->GetPointAtDistance(0.f, direction, up, right, false, true);
    for (const float side : {1.f, -1.f}) {
        SCOPED_TRACE(side > 0.f ? "right rail" : "left rail");
        const size_t first = side > 0.f ? 0 : 2 * 8;
        for (size_t corner = 0; corner < PROFILE.size(); ++corner) {
            const Corner& at = PROFILE[corner];
            const Vec3 expected = start + SCALE * (up * at.up + right * (at.across + side * HALF_GAUGE));
            EXPECT_LT(Vec3::Distance(vertices[first + corner].position, expected), 1e-4f) << "corner " << corner;
            EXPECT_FLOAT_EQ(vertices[first + corner].uv.x, at.u) << "corner " << corner;
            EXPECT_FLOAT_EQ(vertices[first + corner].uv.y, 0.f) << "the texture starts at the start of the piece";
        }
    }
}

// From one cross-section to the next the texture moves on by 1 / uvScale, and falls back to its start, rather than
// past its end.
TEST_F(RailTest, TheTextureMovesOnAlongTheRailAndFallsBackToItsStartRatherThanRunPastItsEnd) {
    for (const auto& [uvScale, next] : {std::pair{1.f, 1.f}, {4.f, 0.25f}, {0.5f, 0.f}}) {
        SCOPED_TRACE(uvScale);
        SceneObject& rail = Rail(fmt::format("Textured{}", uvScale), 5, "[]", 1.f, uvScale);
        const std::vector<Vertex>& vertices = rail.children().front()->GetComponent<MeshRenderer>()->mesh()->vertices();
        ASSERT_GE(vertices.size(), RAILS);
        for (size_t corner = 0; corner < 8; ++corner) {
            EXPECT_FLOAT_EQ(vertices[corner].uv.y, 0.f);
            EXPECT_FLOAT_EQ(vertices[8 + corner].uv.y, next) << "corner " << corner;
        }
    }
}

TEST_F(RailTest, TheFirstRailOfANameIsFoundAndEitherTakesTheNameAway) {
    SceneObject& first = Rail("Mine", 6);
    SceneObject& second = Rail("Mine", 12);
    // The rails' names are their objects'.
    const Ptr<BSpline::BezierSpline> found = RailManager::GetRailByName("Mine");
    ASSERT_TRUE(found);
    EXPECT_EQ(&found->object(), &first);
    second.SetActive(false);
    EXPECT_FALSE(RailManager::GetRailByName("Mine")) << "it held the name too";
    EXPECT_FALSE(RailManager::GetRailByName("Nowhere"));
}

/// The shipped caves, where the dragon flies along the miners' track.
class ShippedTrackTest : public StartedGameFixture {};

TEST_F(ShippedTrackTest, TheCavesTrackLiesBehindThePlaneOfPlay) {
    StartRun();
    const Ptr<SceneObject> track = Scenes::FindObject("CaveRail/Track");
    ASSERT_TRUE(track);
    std::vector<MeshRenderer*> pieces = track->GetComponentsInChildren<MeshRenderer>(true);
    ASSERT_FALSE(pieces.empty());
    // The trestles that carry it stand apart, among the scenery.
    const Ptr<SceneObject> scenery = Scenes::FindObject("Art/Scenery");
    ASSERT_TRUE(scenery);
    int trestles = 0;
    for (SceneObject* child : scenery->children()) {
        if (!child->name().starts_with("Trestle")) continue;
        ++trestles;
        const std::vector<MeshRenderer*> parts = child->GetComponentsInChildren<MeshRenderer>(true);
        EXPECT_FALSE(parts.empty()) << child->name();
        pieces.insert(pieces.end(), parts.begin(), parts.end());
    }
    EXPECT_GT(trestles, 0);
    // A dragon is about a unit deep: nothing of the track may stand before its middle.
    for (const MeshRenderer* piece : pieces) EXPECT_GE(piece->bounds().min().z, 0.f) << piece->object().Path();
}

}  // namespace
}  // namespace game
