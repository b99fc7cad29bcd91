#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/fire/breath/ConeGeometry.h"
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
