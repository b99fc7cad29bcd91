/*
 * Checks rays, swept spheres, lines and overlap tests against box, sphere, capsule and mesh
 * colliders. A test puts objects into the world, changes their transforms, meshes or layers, and
 * compares the answers with distances worked out by hand. Several query right after a change
 * without running a frame, so a query has to take in pending changes itself. Tests that loop over
 * shapes destroy each target before the next, since all stand at the same place.
 */
#include "engine/physics/PhysicsFixture.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

using QueryTest = PhysicsFixture;

TEST_F(QueryTest, CastsHitEveryShapeFromOutsideOnly) {
    // Each is scaled so that its top is at y = 1.
    for (const char* shape : {"'BoxCollider': {}", "'SphereCollider': {}", "'CapsuleCollider': {'axis': 'Z'}",
                              "'MeshCollider': {'convex': true}", "'MeshCollider': {}"}) {
        SCOPED_TRACE(shape);
        SceneObject& target = Put("target", {100, 0, 0}, shape);
        if (const Ptr<MeshCollider> mesh = target.GetComponent<MeshCollider>())
            mesh->setMesh(Mesh::Of(MeshShape::Cube));
        // The negative x mirrors the shape, which reverses the winding of a mesh's triangles, and
        // the turn about the up axis leaves the top where it was. Half of size 1, doubled, puts
        // that top at y = 1.
        target.transform().setLocalScale({-2, 2, 2});
        target.transform().setEuler({0, 30, 0});

        const Ray down({100, 500, 0}, Vec3::down);
        const std::optional<RayHit> ray = Physics::Raycast(down);
        // The sphere's distance is that of its centre: it stops at y = 3, its radius of 2 above
        // the top, so 500 - 3 = 497, against 499 for the ray.
        const std::optional<RayHit> sphere = Physics::SphereCast(down, 2.f);
        ASSERT_TRUE(ray && sphere);
        EXPECT_EQ(&ray->object(), &target);
        EXPECT_NEAR(ray->distance, 499.f, 0.02f);
        EXPECT_NEAR_VEC(ray->point, Vec3(100, 1, 0), 0.02f);
        EXPECT_NEAR_VEC(ray->normal, Vec3::up, 0.02f);
        EXPECT_NEAR(sphere->distance, 497.f, 0.02f);
        EXPECT_NEAR(sphere->point.y, 1.f, 0.02f);
        EXPECT_NEAR_VEC(sphere->normal, Vec3::up, 0.02f);

        // From near by, and across one side of it.
        const Ray near({100, 1.5f, 0}, Vec3::down);
        // The ray has 0.5 to go and the sphere's centre 1.5 - 0.2 - 1 = 0.3. The limits of 0.45
        // and 0.25 below end just short of these.
        const std::optional<RayHit> nearRay = Physics::Raycast(near);
        const std::optional<RayHit> nearSphere = Physics::SphereCast(near, 0.2f);
        ASSERT_TRUE(nearRay && nearSphere);
        EXPECT_NEAR(nearRay->distance, 0.5f, 0.02f);
        EXPECT_NEAR_VEC(nearRay->point, Vec3(100, 1, 0), 0.02f);
        EXPECT_NEAR(nearSphere->distance, 0.3f, 0.02f);
        EXPECT_NEAR_VEC(nearSphere->normal, Vec3::up, 0.02f);
        EXPECT_FALSE(Physics::Raycast(near, 0.45f));
        EXPECT_FALSE(Physics::SphereCast(near, 0.2f, 0.25f));

        EXPECT_FALSE(Physics::Raycast(down, 498.9f));
        EXPECT_FALSE(Physics::Raycast({{100, 0, 0}, Vec3::down}));
        EXPECT_FALSE(Physics::Linecast({100, 2, 0}, {100, 9, 0}));
        EXPECT_TRUE(target.GetComponent<Collider>()->Raycast(down, 600.f));
        // Reaches down to y = 0.95, inside the top; the smaller one ends at 1.05, above it.
        EXPECT_TRUE(Physics::AnyInSphere({100, 1.4f, 0}, 0.45f));
        EXPECT_FALSE(Physics::AnyInSphere({100, 1.4f, 0}, 0.35f));
        target.DestroyNow();
    }
}

TEST_F(QueryTest, AMeshColliderIsMadeOfTheWholeTrianglesOfItsMesh) {
    // A square of one triangle and two indices of a second that was never finished.
    const std::vector<Vertex> corners{
        {.position = {0, 0, 0}}, {.position = {1, 0, 0}}, {.position = {1, 0, 1}}, {.position = {0, 0, 1}}};
    Put("floor", {}, "'MeshCollider': {}")
        .GetComponent<MeshCollider>()
        ->setMesh(std::make_shared<Mesh>(corners, std::vector<uint32_t>{0, 2, 1, 0, 3}));
    RunFrames();
    // The finished triangle covers the half of the square where x is at least z. The other ray
    // could hit only if the loose indices 0 and 3 made a triangle.
    EXPECT_TRUE(Physics::Raycast({{0.8f, 1, 0.2f}, Vec3::down}));
    EXPECT_FALSE(Physics::Raycast({{0.2f, 1, 0.8f}, Vec3::down}));
}

TEST_F(QueryTest, ARayThroughTheCornerOfItsBoundsMissesTheShapeItself) {
    // Each of size 2 about the origin, the box turned an eighth of a turn about the up axis.
    struct Case {
        const char* shape;
        Vec3 turn;
        Vec2 missing;  // x and z of a ray down that crosses the bounds but not the shape
        Vec2 hitting;
    };
    // The turned box covers |x| + |z| up to 1.414, so 0.8 + 0.8 is outside and 0.6 + 0.6 inside,
    // while its bounds reach 1.414 on both axes. For the round shapes of radius 1, 0.75 each way
    // is 1.06 from the axis and 0.65 is 0.92.
    const Case cases[] = {
        {"'BoxCollider': {}", {0, 45, 0}, {0.8f, 0.8f}, {0.6f, 0.6f}},
        {"'SphereCollider': {}", {}, {0.75f, 0.75f}, {0.65f, 0.65f}},
        {"'CapsuleCollider': {'height': 2}", {}, {0.75f, 0.75f}, {0.65f, 0.65f}},
    };
    for (const Case& test : cases) {
        SceneObject& target = Put("target", {}, test.shape);
        target.transform().SetLocal(Vec3::zero, Quat::Euler(test.turn.x, test.turn.y, test.turn.z), Vec3::one * 2.f);
        RunFrames();
        const auto down = [](Vec2 at) { return Ray({at.x, 10, at.y}, Vec3::down); };
        EXPECT_FALSE(Physics::Raycast(down(test.missing))) << test.shape;
        EXPECT_FALSE(Physics::SphereCast(down(test.missing), 0.01f)) << test.shape;
        const std::optional<RayHit> hit = Physics::Raycast(down(test.hitting));
        ASSERT_TRUE(hit) << test.shape;
        EXPECT_GE(hit->distance, 8.f - 1e-3f) << test.shape;
        EXPECT_LT(hit->distance, 10.f) << test.shape;
        // Sideways, along x, it is met by its side.
        const std::optional<RayHit> side = Physics::Raycast(Ray({-10, 0, 0.1f}, Vec3::right));
        ASSERT_TRUE(side) << test.shape;
        EXPECT_LT(side->normal.x, -0.5f) << test.shape;
        target.DestroyNow();
    }

    // Along an edge of a box turned an eighth about that edge: past its corner, then across it.
    SceneObject& box = Put("box", {}, "'BoxCollider': {}");
    box.transform().SetLocal(Vec3::zero, Quat::Euler(45, 0, 0), Vec3::one * 2.f);
    RunFrames();
    // The box now covers |y| + |z| up to 1.414: 1.3 + 0.2 passes outside although the bounds are
    // crossed, and 0.5 + 0.2 meets the end face at x = -1.
    EXPECT_FALSE(Physics::Raycast(Ray({-10, 1.3f, 0.2f}, Vec3::right)));
    const std::optional<RayHit> across = Physics::Raycast(Ray({-10, 0.5f, 0.2f}, Vec3::right));
    ASSERT_TRUE(across);
    EXPECT_NEAR(across->distance, 9.f, 1e-3f);
    EXPECT_NEAR_VEC(across->normal, Vec3::left, 1e-3f);
}

TEST_F(QueryTest, ScalingAnObjectOrOneAboveItResizesItsColliders) {
    SceneObject& holder = Put("holder", {}, "'BoxCollider': {}");
    SceneObject& ball = Put("ball", {0, 3, 0}, "'RigidBody': {'gravity': false}, 'SphereCollider': {}", &holder);
    const Collider& sphere = *ball.GetComponent<Collider>();
    RunFrames();
    EXPECT_NEAR_VEC(sphere.bounds().extents, Vec3::one * 0.5f, 1e-3f);

    ball.transform().setLocalScale(Vec3::one * 2);
    RunFrames();
    EXPECT_NEAR_VEC(sphere.bounds().extents, Vec3::one, 1e-3f);

    holder.transform().setLocalScale(Vec3::one * 2);
    RunFrames();
    EXPECT_NEAR_VEC(sphere.bounds().extents, Vec3::one * 2, 1e-3f);
    EXPECT_NEAR_VEC(holder.GetComponent<Collider>()->bounds().extents, Vec3::one, 1e-3f);
    // Both scales multiply, so the ball has a radius of 2 about y = 6 and reaches up to 8.
    EXPECT_TRUE(Physics::AnyInSphere({0, 7.8f, 0}, 0.1f));

    // A capsule grows round by the larger of the scales across it, and long by the scale along it, less its ends.
    const std::tuple<const char*, Vec3, Vec3> capsules[] = {
        {"X", {1, 3, 2}, {2, 1.5f, 1.5f}},    {"X", {1, 2, 3}, {2, 1.5f, 1.5f}},
        {"Y", {3, 1, 2}, {1.5f, 2, 1.5f}},    {"Y", {2, 1, 3}, {1.5f, 2, 1.5f}},
        {"Z", {3, 2, 1}, {1.5f, 1.5f, 2}},    {"Z", {2, 3, 1}, {1.5f, 1.5f, 2}},
        {"Y", {1, 0.5f, 1}, {0.5f, 1, 0.5f}}, {"Y", {1, 0.2f, 1}, {0.5f, 0.5f, 0.5f}},
    };
    // For scale 0.5 along the axis the half length is 4 * 0.5 / 2 = 1. For 0.2 it would be 0.4,
    // less than the radius of 0.5, so only a ball is left.
    for (const auto& [axis, scale, extents] : capsules) {
        SceneObject& capsule =
            Put("capsule", {20, 0, 0},
                fmt::format("'CapsuleCollider': {{'radius': 0.5, 'height': 4, 'axis': '{}'}}", axis));
        capsule.transform().setLocalScale(scale);
        RunFrames();
        const Collider& collider = *capsule.GetComponent<Collider>();
        EXPECT_NEAR_VEC(collider.bounds().extents, extents, 1e-3f) << axis << " " << scale.x << scale.y << scale.z;
        // A ray without a direction meets nothing, nor does one at a collider that is switched off.
        Ray still({20, 0, -10}, Vec3::forward);
        // Shows first that this ray does hit, so the misses after it come from the change alone.
        ASSERT_TRUE(collider.Raycast(still, 99.f));
        still.direction = Vec3::zero;
        EXPECT_FALSE(collider.Raycast(still, 99.f));
        capsule.SetActive(false);
        EXPECT_FALSE(collider.Raycast(Ray({20, 0, -10}, Vec3::forward), 99.f));
        capsule.DestroyNow();
    }
}

TEST_F(QueryTest, MultipleCastsKeepTheNearestAndObeyTheirFilters) {
    // Made out of order, so that sorted answers cannot come from the order of creation. The layer
    // equals x, which lets the mask below leave out one box.
    for (const int x : {8, 2, 6, 4}) Put(fmt::format("{}", x), Vec3::right * x, "'BoxCollider': {}").setLayer(x);
    Put("mist", {1, 0, 0}, "'SphereCollider': {'trigger': true}");
    std::array<RayHit, 3> hits;
    const auto names = [&](int count) {
        std::string text;
        for (const RayHit& hit : std::span(hits).first(count)) text += hit.collider->name() + " ";
        return text;
    };
    const Ray ray({}, Vec3::right);
    EXPECT_EQ(names(Physics::RaycastAll(ray, hits)), "mist 2 4 ");
    EXPECT_EQ(names(Physics::RaycastAll(ray, hits, 99.f, ~LayerMask::Of(4), Triggers::Ignore)), "2 6 8 ");
    EXPECT_EQ(names(Physics::LinecastAll({9, 0, 0}, {5, 0, 0}, hits)), "8 6 ");
    // A line of no length meets nothing, though it lies inside a box.
    EXPECT_EQ(names(Physics::LinecastAll({2, 0, 0}, {2, 0, 0}, hits)), "");
    EXPECT_EQ(Physics::RaycastAll(ray, {}), 0);

    const Ray above({6, 0.8f, 0}, Vec3::right);
    // The sphere starts 0.3 above the box at 6, less than its radius. The cast for all reports
    // that overlap at distance 0, while the single cast passes over it to the next box.
    EXPECT_EQ(names(Physics::SphereCastAll(above, 0.5f, hits)), "6 8 ");
    EXPECT_EQ(hits[0].distance, 0.f);
    EXPECT_EQ(Physics::SphereCast(above, 0.5f)->collider->name(), "8");
}

TEST_F(QueryTest, OverlapsAreExactAndFitTheBuffer) {
    for (const int i : {0, 1, 2}) Put("pebble", Vec3(1, 1, 0) * (2.f * i), "'SphereCollider': {}");
    std::array<Collider*, 8> found;
    const Vec3 middle(2, 2, 0);
    // The outer pebbles' centres lie 2.83 from the middle and their surfaces 2.33, so a radius of
    // 2.2 misses them and 2.4 touches them.
    EXPECT_EQ(Physics::OverlapSphere(middle, 2.2f, found), 1);
    EXPECT_EQ(Physics::OverlapSphere(middle, 2.4f, found), 3);
    EXPECT_EQ(Physics::OverlapSphere(middle, 2.4f, std::span(found).first(2)), 2);
    // The box is given by half its size: 4 along the diagonal reaches past 2.33, as 2 would not.
    // Turned the other way it lies across the row and finds only the middle pebble.
    EXPECT_EQ(Physics::OverlapBox(middle, {4, 0.1f, 1}, Quat::Euler(0, 0, 45), found), 3);
    EXPECT_EQ(Physics::OverlapBox(middle, {4, 0.1f, 1}, Quat::Euler(0, 0, -45), found), 1);
    EXPECT_EQ(Physics::OverlapCapsule({0, 0, 0}, {3, 3, 0}, 0.2f, found), 2);
    EXPECT_EQ(Physics::OverlapCapsule({0, 4, 0}, {4, 0, 0}, 0.2f, found), 1);
    EXPECT_EQ(Physics::OverlapCapsule(middle, middle, 0.2f, found), 1);

    // The last query found only the middle pebble, so that is the one in the first place.
    found[0]->setEnabled(false);
    EXPECT_EQ(Physics::OverlapSphere(middle, 2.4f, found), 2);
}

TEST_F(QueryTest, AMeshColliderWithoutAMeshIsAPointWhereItsObjectIs) {
    SceneObject& empty = Put("empty", {3, 4, 5}, "'MeshCollider': {}");
    RunFrames();
    const Bounds bounds = empty.GetComponent<Collider>()->bounds();
    EXPECT_EQ(bounds.center, Vec3(3, 4, 5));
    EXPECT_EQ(bounds.extents, Vec3::zero);
    EXPECT_FALSE(Physics::Raycast(Ray({3, 10, 5}, Vec3::down)));
    EXPECT_FALSE(Physics::AnyInSphere({3, 4, 5}, 1.f));
}

TEST_F(QueryTest, AMeshThatIsSetAgainIsReadAgain) {
    MeshCollider& ground = *Ground().GetComponent<MeshCollider>();
    const Ray down({0.3f, 10, 0.2f}, Vec3::down);
    EXPECT_NEAR(Physics::Raycast(down)->distance, 10.f, 0.01f);
    for (Vertex& vertex : ground.mesh()->EditVertices()) vertex.position.y = 4.f;
    // Setting the same mesh again still counts as a change: the ground is now at 4, so the ray
    // goes 10 - 4 = 6.
    ground.setMesh(ground.mesh());
    EXPECT_NEAR(Physics::Raycast(down)->distance, 6.f, 0.01f);

    // This index is beyond the 41 * 41 = 1681 vertices. It costs the collider its hit even here,
    // far from the last triangle.
    ground.mesh()->EditIndices().back() = 1'000'000;
    ground.setMesh(ground.mesh());
    EXPECT_FALSE(Physics::Raycast(down));
}

TEST_F(QueryTest, ALongRowMadeInOrderIsFoundWholeAsItMoves) {
    // Made one after another along a line, as a crowd is spawned: the broad phase's tree for them gets rebuilt.
    constexpr int COUNT = 300;
    std::vector<RigidBody*> row;
    for (int i = 0; i < COUNT; ++i) row.push_back(&Ball(fmt::format("{}", i), {1.5f * i, 0, 0}, {0, 0, 1}));
    RunFrames(5);
    for (int i = 0; i < COUNT; ++i) {
        const Vec3 at = row[i]->position();
        ASSERT_GT(at.z, 0.f);
        const std::optional<RayHit> hit = Physics::Raycast({at + Vec3::up * 10, Vec3::down});
        ASSERT_TRUE(hit) << i;
        EXPECT_EQ(hit->collider->name(), fmt::format("{}", i));
    }
    // Balls of radius 0.5 set 1.5 apart leave gaps of 0.5. The middle of a gap is 0.25 from both
    // neighbours, so a radius of 0.2 must find nothing.
    EXPECT_FALSE(Physics::AnyInSphere({0.75f, 0, row[0]->position().z}, 0.2f));
}

}  // namespace
}  // namespace engine
