/*
 * Tests the shape of the breath cone and the scripts behind fireballs, a whip-like flame and two
 * small fire effects. The cone tests are plain geometry and need no scene. The others describe a
 * small object as text, make instances of it, let simulated time pass and then read the
 * components. That time has to run before the checks, as the scripts do their work in the frames.
 */
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/fire/breath/ConeGeometry.h"
#include "game/fire/breath/DragonBreath2.h"
#include "game/fire/breath/FireBall.h"
#include "game/fire/burning/FireEffectScripts.h"
#include "game/fx/particles/ParticleScaler.h"
#include "support/EngineTest.h"

namespace game {
namespace {

// A circle through three points is easily worked out from the slopes of the sides, which divides
// by zero when a side is level or upright. The cases point the cone along both axes, backwards and
// aslant, and the last one has no width at all.
TEST(ConeGeometryTest, TheCircleThroughTheCornersIsFiniteForALevelOrUprightBreath) {
    struct Case {
        Vec2 direction;
        float width;
    };
    for (const Case& c : {Case{{1.f, 0.f}, 3.f}, Case{{0.f, 1.f}, 3.f}, Case{{-1.f, 0.f}, 2.f},
                          Case{Vec2(1.f, 1.f).normalized(), 3.f}, Case{{1.f, 0.f}, 0.f}}) {
        const ConeGeometry cone = ConeGeometry::Make({2.f, 5.f}, c.direction, 6.f, c.width);
        // Stops the test at once on an infinite or undefined circle, for which the distances below
        // would mean nothing.
        ASSERT_TRUE(std::isfinite(cone.centre.x) && std::isfinite(cone.centre.y) && std::isfinite(cone.radius));
        // Every corner lies on the circle.
        for (const Vec2 corner : {cone.p0, cone.p1, cone.p2})
            EXPECT_NEAR((corner - cone.centre).length(), cone.radius, 1e-3f);
    }
}

// The cone is 6 long and 3 wide at its far end. Along its middle a point at 4 is inside, one at 7
// is past the end and one at -1 lies behind the tip.
TEST(ConeGeometryTest, PointsInsideTheConeAreInsideWhicheverWayItOpens) {
    for (const Vec2 direction : {Vec2(1.f, 0.f), Vec2(-1.f, 0.f), Vec2(0.f, -1.f)}) {
        const ConeGeometry cone = ConeGeometry::Make({}, direction, 6.f, 3.f);
        EXPECT_TRUE(cone.IsInside(direction * 4.f));
        EXPECT_FALSE(cone.IsInside(direction * 7.f));
        EXPECT_FALSE(cone.IsInside(-direction));
        // One unit out from the tip the cone reaches only 1.5 x 1/6 = 0.25 to either side, so a
        // point one unit off the middle is outside.
        EXPECT_FALSE(cone.IsInside(direction * 1.f + Vec2(direction.y, -direction.x) * 1.f)) << "outside the sides";
    }
    // Away from the origin the cone keeps its size: half its length times its width.
    const Vec2 tip(2.f, 5.f), right(1.f, 0.f);
    const ConeGeometry cone = ConeGeometry::Make(tip, right, 6.f, 3.f);
    // Half of 6 x 3 is 9. The absolute value is taken because the sign of a triangle's area
    // depends on the order of its corners.
    EXPECT_NEAR(std::abs(cone.area), 9.f, 1e-4f);
    EXPECT_TRUE(cone.IsInside(tip + right * 4.f));
    // At 5.5 of 6 the half width is 1.5 x 5.5/6 = 1.375, so one unit to the side is still inside.
    EXPECT_TRUE(cone.IsInside(tip + right * 5.5f + Vec2(0.f, 1.f)));
    EXPECT_FALSE(cone.IsInside(tip + right * 7.f));
}

class FireBallTest : public EngineTest {};

TEST_F(FireBallTest, ABallWhoseTimeIsUpExplodesOnceAndIsPutAway) {
    SceneObject& source = MakeTemplate("{'components': {'FireBall': {'maxTime': 0.2}}}");
    const Ptr<SceneObject> object = source.Instantiate();
    FireBall& ball = *object->GetComponent<FireBall>();
    ball.Shoot(Vec3::right, 10.f);
    // 0.3 seconds is past the maxTime of 0.2, so the ball explodes on its own, without having hit
    // anything.
    RunFor(0.3);
    EXPECT_TRUE(ball.exploded());
    const float stopped = ball.timer();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(ball.timer(), stopped) << "an exploded ball checks nothing more";
    EXPECT_TRUE(object->activeInHierarchy());
    // About 0.6 seconds had passed since the explosion at the check before, and about 1.2 have by
    // the next one, so the second of waiting ends between the two.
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
    // The callback sets the cube on the new copy as part of making it, so the mesh is in place
    // when the first frame runs.
    const Ptr<SceneObject> flame = source.Instantiate(nullptr, [](SceneObject& copy) {
        copy.Find("IniCanon")->GetComponent<MeshRenderer>()->setMesh(Mesh::Of(MeshShape::Cube));
    });
    RunFrames(1);
    const DragonBreath2& breath = *flame->GetComponent<DragonBreath2>();
    ASSERT_TRUE(breath.canonMesh());
    // Read from the shared cube after the breath has built its own mesh. Had the breath scaled the
    // shared cube in place, both sides of the position check would come from the same vertex and
    // no longer agree.
    const std::vector<Vertex>& original = Mesh::Of(MeshShape::Cube)->vertices();
    const std::vector<Vertex>& canon = breath.canonMesh()->vertices();
    ASSERT_EQ(canon.size(), original.size());
    // Makes sure that the mesh has vertices in the far group, so that the last one can be expected
    // to carry the collision colour.
    ASSERT_GT(canon.size(), size_t{DragonBreath2::FAR_VERTICES_FROM});
    EXPECT_EQ(canon[0].position, Vec3(original[0].position.x * 2, original[0].position.y, original[0].position.z * 3));
    EXPECT_EQ(canon[0].color, Color32(Color::red));
    // A vertex between the coloured ends stays white.
    EXPECT_EQ(canon[5].color, Color32(Color::white));
    EXPECT_EQ(canon.back().color, Color32(Color::blue));
    EXPECT_TRUE(breath.whipEnd());
    flame->GetComponent<DragonBreath2>()->EnableFlame(false);
    EXPECT_FALSE(flame->activeSelf());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class FireEffectScriptsTest : public EngineTest {};

// The seed is written into the renderer's material. If both flames shared one material, the second
// would overwrite the seed of the first, and the first would no longer match its own script.
TEST_F(FireEffectScriptsTest, EachFlameMeshFlickersOnAPhaseOfItsOwn) {
    SceneObject& source =
        MakeTemplate("{'components': {'MeshRenderer': {'materials': ['Particle']}, 'FireOfBreathScript': {}}}");
    const Ptr<SceneObject> first = source.Instantiate();
    const Ptr<SceneObject> second = source.Instantiate();
    RunFrames(1);
    const auto seedOf = [](const SceneObject& flame) {
        return flame.GetComponent<MeshRenderer>()->sharedMaterial()->GetFloat(PropertyId("seed"));
    };
    for (const SceneObject* flame : {first.get(), second.get()}) {
        EXPECT_FLOAT_EQ(seedOf(*flame), flame->GetComponent<FireOfBreathScript>()->seed());
        EXPECT_GE(seedOf(*flame), 0.f);
        EXPECT_LE(seedOf(*flame), 1.f);
    }
    EXPECT_NE(seedOf(*first), seedOf(*second)) << "each on a material of its own";
}

TEST_F(FireEffectScriptsTest, AReflectionWaitsForItsVelocityThenFliesAndGrows) {
    SceneObject& source = MakeTemplate(
        "{'components': {'ParticleEmitter': {}, 'ParticleScaler': {'scaleOrigin': 'DRAGON_SIZE'}, 'FireReflection': "
        "{}}}");
    const Ptr<SceneObject> spark = source.Instantiate();
    RunFrames(2);
    FireReflection& reflection = *spark->GetComponent<FireReflection>();
    const ParticleScaler& scaler = *spark->GetComponent<ParticleScaler>();
    // Two frames have gone by, and the reflection has neither switched itself on nor left the
    // origin.
    EXPECT_FALSE(reflection.enabled()) << "still until it is thrown";
    EXPECT_EQ(spark->transform().position(), Vec3());
    reflection.addVelocity({3.f, 0.f, 0.f});
    RunFrames(2);
    // Three units a second over two frames of a thirtieth of a second come to 0.2.
    EXPECT_NEAR(spark->transform().position().x, 3.f * 2.f / 30.f, 1e-4f);
    // The template began with DRAGON_SIZE. Once thrown, the scaler goes by the scale that the
    // reflection sets.
    EXPECT_EQ(scaler.m_scaleOrigin, ParticleScaler::ScaleOrigin::ATTRIBUTE_SCALE);
    // Two frames of growth multiply up: 1.1 x 1.1 = 1.21.
    EXPECT_NEAR(scaler.m_scale, 1.1f * 1.1f, 1e-4f) << "a tenth bigger each frame";
}

}  // namespace
}  // namespace game
