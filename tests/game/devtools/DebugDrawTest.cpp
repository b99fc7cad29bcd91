/*
 * Measures what the debug drawing helpers compute and what they put on the screen. The first
 * fixture needs no picture: it checks the gizmo size against camera depth and the bounds combined
 * from child renderers. The second renders off screen into 64 by 64 pixels, captures the picture
 * and looks for the outline's colour along the middle row, so a box appears as the two columns of
 * its sides. The tests call DrawSelected() themselves, in place of an object being selected.
 */
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/GameFixture.h"
#include "game/devtools/debug/DebugDrawExt.h"

namespace game {
namespace {

class DebugDrawTest : public GameFixture {};

TEST_F(DebugDrawTest, AShapeKeepsItsSizeOnScreenAtAnyDepth) {
    // Without a camera there is no depth to measure, and a fixed size of 20 is returned.
    EXPECT_EQ(DebugDrawExt::GetGizmoSize(Vec3::zero, nullptr), 20.f);
    const Ptr<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->transform().setPosition({0.f, 0.f, -10.f});
    const float near = DebugDrawExt::GetGizmoSize({0.f, 0.f, 0.f}, camera.get());
    // The camera stands at z = -10, so this point is 20 deep and the first one 10, which doubles
    // the size. The shift sideways to (3, 1) does not count, as depth is taken along the view.
    const float far = DebugDrawExt::GetGizmoSize({3.f, 1.f, 10.f}, camera.get());
    EXPECT_GT(near, 0.f);
    EXPECT_NEAR(far, 2.f * near, near * 1e-3f);
    // A matrix moves the point before it is measured.
    EXPECT_NEAR(DebugDrawExt::GetGizmoSize(Vec3::zero, camera.get(), Mat4::Translation({0.f, 0.f, 10.f})), far,
                near * 1e-3f);
}

TEST_F(DebugDrawTest, TheBoundsOfAnObjectTakeInEveryActiveRendererBelowIt) {
    const Ptr<SceneObject> root = SceneObject::Create("Root");
    const Ptr<BoundsViewer> viewer = root->AddComponent<BoundsViewer>();
    // With no renderer below it the result is empty, not a box of size zero.
    EXPECT_FALSE(viewer->CombinedBounds());
    for (const auto& [name, x] : {std::pair{"left", -2.f}, {"right", 3.f}}) {
        const Ptr<SceneObject> part = SceneObject::Create(name, root.get());
        part->transform().setPosition({x, 0.f, 0.f});
        part->AddComponent<MeshRenderer>()->setMesh(Mesh::Of(MeshShape::Cube));
    }
    const std::optional<Bounds> bounds = viewer->CombinedBounds();
    ASSERT_TRUE(bounds);
    // The unit cubes span -2.5 to -1.5 and 2.5 to 3.5. Together they reach from -2.5 to 3.5, which
    // has its centre at 0.5 and half its width is 3.
    EXPECT_NEAR(bounds->center.x, 0.5f, 1e-4f);
    EXPECT_NEAR(bounds->extents.x, 3.f, 1e-4f);
}

/// Drawn off screen by a camera that sees the square from (0, 0) to (1, 1) on blue, at 64 pixels a unit.
class DrawnDebugDrawTest : public GameFixture {
protected:
    DrawnDebugDrawTest() : GameFixture({.display = EngineOptions::Display::OffScreen, .width = 64, .height = 64}) {
        const Ptr<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->object().setTag("MainCamera");
        camera->setOrthographic(true);
        // The orthographic size is half the height of the view, so 0.5 shows one unit over the 64
        // pixels.
        camera->setOrthographicSize(0.5f);
        camera->setBackgroundColor(Color::blue);
        camera->transform().setPosition({0.5f, 0.5f, -10.f});
    }

    /// The columns of the picture, from 0 to 63, that hold a pixel of that colour on the row across its middle.
    static std::vector<int> ColumnsOf(Color32 color) {
        const std::shared_ptr<Texture> picture = Screen::Capture();
        std::vector<int> columns;
        for (int x = 0; x < picture->width(); ++x) {
            // The colours are compared exactly, so a pixel blended with the background would not
            // be counted.
            if (picture->GetPixel(x, picture->height() / 2) == color) columns.push_back(x);
        }
        return columns;
    }

    /// A column of the picture, give or take the rasteriser's rounding of a line that falls between two.
    static auto Around(int column) { return testing::AllOf(testing::Ge(column - 1), testing::Le(column + 1)); }
};

TEST_F(DrawnDebugDrawTest, ASelectedRendererIsOutlinedInYellowAtItsMeshAsItIsNow) {
    const Ptr<SceneObject> box = SceneObject::Create("Box");
    box->transform().SetLocal({0.5f, 0.5f, 0.f}, Quat::identity, Vec3::one * 0.5f);
    // The vertices are edited further down, so the test works on its own copy and leaves the mesh
    // handed out by Mesh::Of as it was.
    const auto mesh = std::make_shared<Mesh>(*Mesh::Of(MeshShape::Cube));
    box->AddComponent<MeshRenderer>()->setMesh(mesh);
    const Ptr<DrawRendererBox> outline = box->AddComponent<DrawRendererBox>();
    RunFrames(1);
    EXPECT_TRUE(ColumnsOf(Color::yellow).empty()) << "drawn only while selected";

    outline->DrawSelected();
    // A cube of side 0.5 around 0.5 runs from 0.25 to 0.75, which is columns 16 and 48 of 64.
    EXPECT_THAT(ColumnsOf(Color::yellow), testing::ElementsAre(Around(16), Around(48)));
    // A frame in between clears the first outline, whose columns would otherwise still be found
    // below.
    RunFrames(1);

    // The mesh grows in place: the box is measured again.
    for (Vertex& vertex : mesh->EditVertices()) vertex.position *= 1.5f;
    outline->DrawSelected();
    // The side is now 0.5 * 1.5 = 0.75, so the box runs from 0.125 to 0.875: columns 8 and 56.
    EXPECT_THAT(ColumnsOf(Color::yellow), testing::ElementsAre(Around(8), Around(56)));
}

TEST_F(DrawnDebugDrawTest, BoundsShownOnlyWhenSelectedAreDrawnByThePassForSelectedObjects) {
    const Ptr<SceneObject> root = SceneObject::Create("Root");
    root->transform().SetLocal({0.5f, 0.5f, 0.f}, Quat::identity, Vec3::one * 0.5f);
    root->AddComponent<MeshRenderer>()->setMesh(Mesh::Of(MeshShape::Cube));
    const Ptr<BoundsViewer> viewer = root->AddComponent<BoundsViewer>();
    const Color32 pink = Color(1.f, 0.6f, 0.8f, 1.f);
    RunFrames(1);
    EXPECT_TRUE(ColumnsOf(pink).empty());
    viewer->DrawSelected();
    // The middle row crosses the left and the right side of the box, one pixel each.
    EXPECT_EQ(ColumnsOf(pink).size(), 2u);
}

}  // namespace
}  // namespace game
