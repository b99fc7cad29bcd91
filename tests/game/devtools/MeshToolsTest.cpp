/*
 * Checks the geometry tools: outlines cut into triangles, meshes built from key points, pie slices
 * and rows of repeated sections. Outline and Triangulate work on bare points and use plain tests;
 * PolyMesh, ProceduralMeshGenerator and TemplateLayout are components and run in the fixture,
 * mostly made from templates written as text. Triangulate ties in with PolyMesh through winding:
 * its triangles come out clockwise, with a negative area, whichever way the outline runs, and so a
 * built mesh keeps its normals when its points are inverted.
 */
#include "engine/physics/Collider.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/devtools/meshes/Outline.h"
#include "game/devtools/meshes/PolyMesh.h"
#include "game/devtools/meshes/ProceduralMeshGenerator.h"
#include "game/devtools/meshes/TemplateLayout.h"
#include "game/devtools/meshes/Triangulate.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class MeshToolsTest : public EngineTest {
protected:
    // The renderer and the collider go into the same template, so the tool has both on its own
    // object when it builds.
    PolyMesh& MakePoly(const std::string& fields) {
        const std::string components = "{'MeshRenderer': {}, 'MeshCollider': {}, 'PolyMesh': {" + fields + "}}";
        return *MakeTemplate("{'components': " + components + "}").Instantiate()->GetComponent<PolyMesh>();
    }
    static const Mesh& DrawnBy(const Component& tool) { return *tool.GetComponent<MeshRenderer>()->mesh(); }
};

const std::string SQUARE = "'keyPoints': [[0,0,0], [0,4,0], [4,4,0], [4,0,0]]";
// Two entries for four edges: the edge from (0,4) to (4,4) is curved through (2,5), and the edges
// without an entry stay straight.
const std::string ARCH = SQUARE + ", 'isCurve': [false, true], 'curvePoints': [[0,0,0], [2,5,0]]";

TEST(Triangulate, CutsAnOutlineEitherWayRoundIntoClockwiseTrianglesThatCoverIt) {
    // Inside, on an edge, and beyond each of the three edges of an anticlockwise triangle.
    const Vec2 a(1, 1), b(5, 1), c(1, 5);
    // The slanted edge is x + y = 6, so (3,3) lies on it and counts as inside, while (4,4) lies
    // past it.
    const std::pair<Vec2, bool> points[]{{{2, 2}, true},  {{3, 1}, true},  {{3, 3}, true},
                                         {{4, 4}, false}, {{2, 0}, false}, {{0, 2}, false}};
    for (const auto& [point, inside] : points)
        EXPECT_EQ(Triangulate::InsideTriangle(a, b, c, point), inside) << point.x << ", " << point.y;

    // An L of area 3, anticlockwise and then clockwise.
    std::vector<Vec3> outline{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    for (const float sign : {1.f, -1.f}) {
        EXPECT_FLOAT_EQ(Triangulate::Area(outline), 3 * sign);
        const std::vector<uint32_t> indices = Triangulate::Points(outline);
        // Six points give four triangles; each must be clockwise, and together their areas must
        // make up the 3 of the outline.
        ASSERT_EQ(indices.size(), 3u * (outline.size() - 2)) << sign;
        float covered = 0;
        for (size_t i = 0; i < indices.size(); i += 3) {
            const Vec3 triangle[]{outline.at(indices[i]), outline.at(indices[i + 1]), outline.at(indices[i + 2])};
            const float area = Triangulate::Area(triangle);
            EXPECT_LT(area, 0.f) << "clockwise";
            covered -= area;
        }
        EXPECT_FLOAT_EQ(covered, 3) << sign;
        std::ranges::reverse(outline);
    }
    EXPECT_TRUE(Triangulate::Points(std::span(outline).first(2)).empty());
    // A small triangle anticlockwise is the one triangle, turned round.
    const Vec3 small[]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // 0, 1, 2 would run anticlockwise, so the first two are swapped.
    EXPECT_THAT(Triangulate::Points(small), testing::ElementsAre(1, 0, 2));
}

TEST_F(MeshToolsTest, AnOutlineFacesTheCameraEitherWayRoundAndGetsWalls) {
    PolyMesh& poly = MakePoly(SQUARE + ", 'uvScale': 2, 'uvPosition': [1, 0], 'buildColliderFront': true");
    poly.BuildMesh();
    // Kept as an address, because a later BuildMesh fills the same mesh again instead of making
    // another.
    const Mesh* first = &DrawnBy(poly);
    EXPECT_EQ(first->indices().size(), 6u);
    // The scale puts the far corner of the square at 2 on both axes, and the uvPosition of 1 on x
    // takes one off u alone, which leaves (1, 2).
    EXPECT_EQ(first->vertices()[2].uv, Vec2(1, 2));
    EXPECT_EQ(first->vertices()[0].normal, Vec3::back);
    // Four walls of two triangles each take 24 indices, and the front adds 6. The walls are 10
    // deep, which the bounds show on z.
    EXPECT_EQ(poly.meshCollider()->mesh()->indices().size(), 4u * 6 + 6);
    EXPECT_EQ(poly.meshCollider()->mesh()->bounds().size(), Vec3(4, 4, 10));

    poly.InvertPoints();
    EXPECT_EQ(poly.keyPoints, (std::vector<Vec3>{{4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}})) << "the other way round";
    poly.BuildMesh();
    EXPECT_EQ(&DrawnBy(poly), first);
    EXPECT_EQ(first->vertices()[0].normal, Vec3::back);

    // The drawn mesh stands its offset in front of the outline; the collider stays on it.
    poly.pinkMeshOffset = -0.5f;
    poly.BuildMesh();
    for (const Vertex& vertex : DrawnBy(poly).vertices()) EXPECT_FLOAT_EQ(vertex.position.z, -0.5f);
    EXPECT_EQ(poly.meshCollider()->mesh()->bounds().center.z, 0.f);
}

TEST_F(MeshToolsTest, ACurvePassesThroughItsPointAndKeepsItsPlaceThroughEveryEdit) {
    PolyMesh& poly = MakePoly(ARCH);
    EXPECT_EQ(poly.GetEdgePoints().size(), 13u);
    // The crown at (2,5) scaled by 2 is (4,10), turned by 90 degrees (-10,4), and moved by 10 it
    // is (0,4,0), the world point that the edits below must keep.
    poly.transform().SetLocal({10, 0, 0}, Quat::Euler(0, 0, 90), Vec3::one * 2.f);
    const auto reachesCrown = [&poly] {
        return std::ranges::any_of(poly.GetEdgePoints(), [&poly](Vec3 point) {
            return Vec3::Distance(poly.transform().TransformPoint(point), {0, 4, 0}) < 1e-3f;
        });
    };
    EXPECT_TRUE(reachesCrown());
    poly.InvertPoints();
    EXPECT_TRUE(reachesCrown());
    poly.NormalizeMesh();
    EXPECT_TRUE(reachesCrown());
    // NormalizeMesh moves the origin to the middle of the key points: (2,2) is scaled to (4,4),
    // turned to (-4,4) and moved to (6,4).
    EXPECT_LT(Vec3::Distance(poly.transform().position(), {6, 4, 0}), 1e-3f);

    poly.curveDetail = 0.3f;
    // The coarser detail leaves three points along the curve besides the four key points, against
    // nine before.
    EXPECT_EQ(poly.GetEdgePoints().size(), 7u);
}

TEST_F(MeshToolsTest, AMergeAcrossTheEndOfTheOutlineAppendsTheOtherChain) {
    // Points 3 and 0 are neighbours across the end of the list. Both give way to the other
    // outline's chain from (4,-1) over (2,-3) to (0,-1); its point (2,9) is left out.
    PolyMesh& poly = MakePoly(SQUARE + ", 'mergeStartPoint': 3, 'mergeEndPoint': 0");
    poly.mergeObject = &MakePoly("'keyPoints': [[2,-3,0], [0,-1,0], [2,9,0], [4,-1,0]]").object();
    poly.MergeMeshes();
    EXPECT_EQ(poly.keyPoints, (std::vector<Vec3>{{0, 4, 0}, {4, 4, 0}, {4, -1, 0}, {2, -3, 0}, {0, -1, 0}}));
    EXPECT_EQ(DrawnBy(poly).indices().size(), 9u);
}

TEST(OutlineTest, LinesThatShareAnEndDoNotIntersectButThoseOnOneLineDo) {
    EXPECT_TRUE(Outline::LinesIntersect({0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}));
    // The endless lines would meet at (4.5,4.5), past the end of the first segment.
    EXPECT_FALSE(Outline::LinesIntersect({0, 0, 0}, {2, 2, 0}, {0, 9, 0}, {9, 0, 0}));
    EXPECT_FALSE(Outline::LinesIntersect({0, 0, 0}, {2, 2, 0}, {2, 2, 0}, {2, 0, 0}));
    EXPECT_FALSE(Outline::LinesIntersect({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}));
    EXPECT_TRUE(Outline::LinesIntersect({0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}));
    EXPECT_FALSE(Outline::LinesIntersect({1, 1, 0}, {1, 1, 0}, {0, 0, 0}, {2, 0, 0})) << "a point off the line";

    // Against a closed outline, its closing edge from the last point back to the first included.
    const std::vector<Vec3> square{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
    const std::tuple<Vec3, Vec3, bool> segments[] = {
        {{2, 2, 0}, {2, 6, 0}, true},   // out through the top
        {{2, 2, 0}, {-2, 2, 0}, true},  // out through the closing edge
        {{1, 1, 0}, {3, 3, 0}, false},  // inside
        {{4, 4, 0}, {2, 2, 0}, false},  // from a corner, which its edges share
        {{5, 5, 0}, {9, 9, 0}, false},  // outside
    };
    for (const auto& [a, b, crosses] : segments)
        EXPECT_EQ(Outline::IntersectsExistingLines(square, a, b), crosses)
            << a.x << "," << a.y << " " << b.x << "," << b.y;
    const std::vector<Vec3> triangle{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
    EXPECT_TRUE(Outline::IntersectsExistingLines(triangle, {1, 1, 0}, {-1, 1, 0})) << "out through the closing edge";

    // A turn to the right goes clockwise; straight on or to the left is none.
    const std::tuple<Vec3, Vec3, Vec3, bool> turns[] = {
        {{0, 0, 0}, {1, 0, 0}, {1, -1, 0}, true},      {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, false},
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, false},      {{-3, 0, 0}, {-2, 0, 0}, {-2, 1, 0}, false},
        {{4, -10, 0}, {5, -10, 0}, {5, -9, 0}, false}, {{4, -10, 0}, {5, -10, 0}, {5, -11, 0}, true},
    };
    // The last two rows turn left and right far from the origin, so a turn judged by the positions
    // themselves instead of their differences would fail there.
    for (const auto& [a, b, c, right] : turns) {
        const std::array points{a, b, c};
        EXPECT_EQ(Outline::IsRightTurn(points, 0, 1, 2), right) << a.x << "," << a.y << " " << c.x << "," << c.y;
    }
}

TEST_F(MeshToolsTest, APieSliceOpensByItsAngleAndFacesWhereItsNormalsDo) {
    const auto pie = Make<ProceduralMeshGenerator>();
    pie->object().AddComponent<MeshRenderer>();
    pie->object().AddComponent<MeshCollider>();
    // The sign is dropped and the opening is held between 1 and 360 degrees: 720 becomes 360, 0
    // becomes 1 and -90 becomes 90.
    for (const auto& [given, opening] : {std::pair{720.f, 360.f}, {0.f, 1.f}, {-90.f, 90.f}}) {
        const std::shared_ptr<Mesh> mesh = pie->GenerateMesh(4, given);
        EXPECT_EQ(pie->angle(), opening);
        ASSERT_EQ(mesh->vertices().size(), 4u * 4 + 14);
        for (size_t i = 0; i < mesh->indices().size(); i += 3) {
            const auto corner = [&](size_t k) { return mesh->vertices()[mesh->indices()[i + k]]; };
            const Plane plane(corner(0).position, corner(1).position, corner(2).position);
            // The plane's normal comes from the order of the corners, the other from the vertex; a
            // triangle wound the wrong way would give a negative product.
            EXPECT_GT(Vec3::Dot(plane.normal, corner(0).normal), 0.5f) << given << " triangle " << i / 3;
        }
    }
    // The last round left an opening of 90 degrees, a quarter of a disc of radius 0.5, hence 0.5
    // by 0.5, and 1 deep.
    EXPECT_LT(Vec3::Distance(DrawnBy(*pie).bounds().size(), {0.5f, 0.5f, 1.f}), 1e-4f);
    EXPECT_TRUE(pie->GetComponent<MeshCollider>()->convex());
}

TEST_F(MeshToolsTest, ALayoutFitsAndCentresItsSectionsAndDropsTheFirstOfTooMany) {
    const Ptr<SceneObject> root = MakeTemplate(R"({'children': {
        'plank': {'children': {'view': {'position': [1,0,0], 'scale': [2,1,0], 'components': {'MeshRenderer': {'shape': 'Quad'}}}}},
        'row': {'components': {'TemplateLayout': {'sectionTemplate': 'plank', 'setup': [
            {'totalSize': 10, 'padding': 0.5}, {'totalSize': 3, 'autoSections': false, 'scaleToFit': true}, {}]}}}}})")
                                      .Instantiate();
    TemplateLayout& layout = *root->GetComponentInChildren<TemplateLayout>();
    layout.Refresh();
    layout.DrawDebug();
    const std::vector<SceneObject*> sections = layout.GetSections();
    // Each plank is 2 wide, so four with three gaps of 0.5 take 9.5 of the 10, and a fifth would
    // not fit.
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_EQ(sections[0]->name(), "plank");
    // The spare 0.5 is shared by the four, 0.125 each, which puts the centres 2.625 apart:
    // -3.9375, -1.3125, 1.3125 and 3.9375. The further -1 undoes the picture's own offset of 1.
    EXPECT_EQ(sections[0]->transform().localPosition(), Vec3(-3.9375f - 1.f, 0, 0));
    EXPECT_EQ(sections[2]->transform().localPosition(), Vec3(1.3125f - 1.f, 0, 0));
    EXPECT_EQ(sections[0]->transform().localScale(), Vec3(1, 3, 1));

    // Now one plank is wider than the row, so a single section stays: the old last one, while the
    // first three go.
    root->Find("plank/view")->transform().setLocalScale({20, 1, 1});
    layout.Refresh();
    EXPECT_EQ(layout.GetSections(), std::vector{sections[3]});

    // With its only picture inactive the plank has nothing to measure, so no section is made.
    root->Find("plank/view")->SetActive(false);
    layout.Refresh();
    EXPECT_TRUE(layout.GetSections().empty());
}

TEST_F(MeshToolsTest, ALayoutCentresATemplateDrawnOffItsOriginByThatOffsetScaledAsTheSectionIs) {
    // The plank's picture stands one above its origin; stretched three times to fill the row's height, the section goes
    // down by three, so that the picture's middle is the row's.
    const Ptr<SceneObject> root = MakeTemplate(R"({'children': {
        'plank': {'children': {'view': {'position': [0,1,0], 'components': {'MeshRenderer': {'shape': 'Quad'}}}}},
        'row': {'components': {'TemplateLayout': {'sectionTemplate': 'plank', 'setup': [
            {'totalSize': 1}, {'totalSize': 3, 'autoSections': false, 'scaleToFit': true}, {}]}}}}})")
                                      .Instantiate();
    TemplateLayout& layout = *root->GetComponentInChildren<TemplateLayout>();
    layout.Refresh();
    const std::vector<SceneObject*> sections = layout.GetSections();
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0]->transform().localScale(), Vec3(1, 3, 1));
    EXPECT_EQ(sections[0]->transform().localPosition(), Vec3(0, -3, 0));
    // -3 plus the offset of 1 stretched by 3 is 0, the middle of the row.
    EXPECT_LT(Vec3::Distance(sections[0]->transform().Find("view")->position(), layout.transform().position()), 1e-5f);
}

}  // namespace
}  // namespace game
