#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/fire/breath/ConeGeometry.h"
#include "game/fire/breath/DragonBreath2.h"
#include "game/fire/breath/FireBall.h"
#include "support/EngineTest.h"

namespace game {
namespace {

TEST(ConeGeometryTest, TheCircleThroughTheCornersIsFiniteForALevelOrUprightBreath) {
    struct Case {
        Vec2 direction;
        float width;
    };
    for (const Case& c : {Case{{1.f, 0.f}, 3.f}, Case{{0.f, 1.f}, 3.f}, Case{{-1.f, 0.f}, 2.f},
                          Case{Vec2(1.f, 1.f).normalized(), 3.f}, Case{{1.f, 0.f}, 0.f}}) {
        const ConeGeometry cone = ConeGeometry::Make({2.f, 5.f}, c.direction, 6.f, c.width);
        ASSERT_TRUE(std::isfinite(cone.centre.x) && std::isfinite(cone.centre.y) && std::isfinite(cone.radius));
        // Every corner lies on the circle.
        for (const Vec2 corner : {cone.p0, cone.p1, cone.p2})
            EXPECT_NEAR((corner - cone.centre).length(), cone.radius, 1e-3f);
    }
}

TEST(ConeGeometryTest, PointsInsideTheConeAreInsideWhicheverWayItOpens) {
    for (const Vec2 direction : {Vec2(1.f, 0.f), Vec2(-1.f, 0.f), Vec2(0.f, -1.f)}) {
        const ConeGeometry cone = ConeGeometry::Make({}, direction, 6.f, 3.f);
        EXPECT_TRUE(cone.IsInside(direction * 4.f));
        EXPECT_FALSE(cone.IsInside(direction * 7.f));
        EXPECT_FALSE(cone.IsInside(-direction));
        EXPECT_FALSE(cone.IsInside(direction * 1.f + Vec2(direction.y, -direction.x) * 1.f)) << "outside the sides";
    }
}

class FireBallTest : public EngineTest {};

TEST_F(FireBallTest, ABallWhoseTimeIsUpExplodesOnceAndIsPutAway) {
    SceneObject& source = MakeTemplate("{'components': {'FireBall': {'maxTime': 0.2}}}");
    const Ptr<SceneObject> object = source.Instantiate();
    FireBall& ball = *object->GetComponent<FireBall>();
    ball.Shoot(Vec3::right, 10.f);
    RunFor(0.3);
    EXPECT_TRUE(ball.exploded());
    const float stopped = ball.timer();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(ball.timer(), stopped) << "an exploded ball checks nothing more";
    EXPECT_TRUE(object->activeInHierarchy());
    RunFor(0.6);
    EXPECT_FALSE(object->activeInHierarchy()) << "a second after the explosion it is put away";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class DragonBreath2Test : public EngineTest {};

TEST_F(DragonBreath2Test, TheCannonIsScaledAndColouredFromItsMouthToItsFarEnd) {
    SceneObject& source = MakeTemplate(
        "{'components': {'DragonBreath2': {'canonScale': [2, 1, 3], 'initialColor': 'red', 'collisionColor': "
        "'blue'}}, 'children': {'IniCanon': {'components': {'MeshRenderer': {}}}, 'WhipEnd': {}}}");
    const Ptr<SceneObject> flame = source.Instantiate(nullptr, [](SceneObject& copy) {
        copy.Find("IniCanon")->GetComponent<MeshRenderer>()->setMesh(Mesh::Of(MeshShape::Cube));
    });
    RunFrames(1);
    const DragonBreath2& breath = *flame->GetComponent<DragonBreath2>();
    ASSERT_TRUE(breath.canonMesh());
    const std::vector<Vertex>& original = Mesh::Of(MeshShape::Cube)->vertices();
    const std::vector<Vertex>& canon = breath.canonMesh()->vertices();
    ASSERT_EQ(canon.size(), original.size());
    ASSERT_GT(canon.size(), size_t{DragonBreath2::FAR_VERTICES_FROM});
    EXPECT_EQ(canon[0].position, Vec3(original[0].position.x * 2, original[0].position.y, original[0].position.z * 3));
    EXPECT_EQ(canon[0].color, Color32(Color::red));
    EXPECT_EQ(canon[5].color, Color32(Color::white));
    EXPECT_EQ(canon.back().color, Color32(Color::blue));
    EXPECT_TRUE(breath.whipEnd());
    flame->GetComponent<DragonBreath2>()->EnableFlame(false);
    EXPECT_FALSE(flame->activeSelf());
}

}  // namespace
}  // namespace game
