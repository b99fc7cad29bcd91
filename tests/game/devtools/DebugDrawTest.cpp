#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/GameFixture.h"
#include "game/devtools/debug/DebugDrawExt.h"

namespace game {
namespace {

class DebugDrawTest : public GameFixture {};

TEST_F(DebugDrawTest, AShapeKeepsItsSizeOnScreenAtAnyDepth) {
    EXPECT_EQ(DebugDrawExt::GetGizmoSize(Vec3::zero, nullptr), 20.f);
    const Ptr<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->transform().setPosition({0.f, 0.f, -10.f});
    const float near = DebugDrawExt::GetGizmoSize({0.f, 0.f, 0.f}, camera.get());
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
    EXPECT_FALSE(viewer->CombinedBounds());
    for (const auto& [name, x] : {std::pair{"left", -2.f}, {"right", 3.f}}) {
        const Ptr<SceneObject> part = SceneObject::Create(name, root.get());
        part->transform().setPosition({x, 0.f, 0.f});
        part->AddComponent<MeshRenderer>()->setMesh(Mesh::Of(MeshShape::Cube));
    }
    const std::optional<Bounds> bounds = viewer->CombinedBounds();
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->center.x, 0.5f, 1e-4f);
    EXPECT_NEAR(bounds->extents.x, 3.f, 1e-4f);
}

}  // namespace
}  // namespace game
