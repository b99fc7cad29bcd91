/*
 * Checks components that move objects by themselves: sliders, bobbers, fallers, spinners, swings,
 * spline runners and rolling rocks, along with the triggers that start them and the arc used for
 * area tests. The fixture builds each object from a template and runs frames so that it starts.
 * Tests then let game time pass and compare positions or angles with the values worked out from
 * the settings. Since placing an object already runs frames, a few tests record a starting value
 * first.
 */
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Scenes.h"
#include "game/core/splines/BSplineBezierSpline.h"
#include "game/world/hazards/HazzardTrigger.h"
#include "game/world/motion/MotionComponents.h"
#include "game/world/spatial/CircleArea2D.h"
#include "game/world/triggers/SmallTriggers.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class MotionComponentTest : public EngineTest {
protected:
    /// Places an object with these components, and starts it.
    SceneObject& Place(const std::string& components, Vec3 at = {}) {
        SceneObject& object = *MakeTemplate("{'components': " + components + "}").Instantiate(at, Quat::identity);
        RunFrames();
        return object;
    }

    /// A straight spline of 20 units along x, and a runner on it.
    SceneObject& Runner(std::string_view mode) {
        // At speed 10 after a delay of 0.5, a runner reaches the end of the 20 units at about 2.5
        // seconds. The doubled braces are literal ones for fmt; only the mode is filled in.
        SceneObject& root =
            *MakeTemplate(
                 fmt::format(
                     "{{'children': {{'Track': {{'components': {{'BSpline::BezierSpline': {{'points': [[0, 0, 0], [7, "
                     "0, 0], "
                     "[14, 0, 0], [20, 0, 0]]}}}}}}, 'Runner': {{'components': {{'SplineMotion': {{'spline': 'Track', "
                     "'speed': 10, 'delay': 0.5, 'mode': '{}'}}}}}}}}}}",
                     mode))
                 .Instantiate();
        RunFrames();
        return root.transform().Find("Runner")->object();
    }
};

TEST_F(MotionComponentTest, SlidersAndSwayersMoveByTheirSpeedOrNotAtAll) {
    const SceneObject& still = Place("{'LinearMotion': {'speed': 0}}", {1, 2, 0});
    const SceneObject& quick = Place("{'LinearMotion': {'direction': [2, 0, 0], 'speed': 1}}");
    const SceneObject& idle = Place("{'HorizontalMotion_v2': {'frequency': 0}}", {3, 0, 0});
    const SceneObject& sway = Place("{'HorizontalMotion_v2': {'frequency': 1, 'amplitude': 2}}");
    // Placing the later objects has already moved this one, so its travel is measured from here.
    const float start = quick.transform().position().x;
    RunFor(1.0);
    EXPECT_EQ(still.transform().position(), Vec3(1, 2, 0));
    EXPECT_NEAR(quick.transform().position().x - start, 2.f, 0.1f) << "the direction is not normalised";
    EXPECT_EQ(idle.transform().position().x, 3.f);
    // The sway follows amplitude times the sine of frequency times time, in radians: after one
    // second 2 * sin(1), about 1.68.
    EXPECT_NEAR(sway.transform().position().x, 2.f * std::sin(1.f), 0.1f);
}

TEST_F(MotionComponentTest, ABobberRisesFirstOnlyForADirectionOfExactlyOne) {
    const SceneObject& up = Place("{'VerticalMotion': {'initialDir': 1}}", {0, 10, 0});
    const SceneObject& down = Place("{'VerticalMotion': {'initialDir': 0.5}}", {0, 10, 0});
    RunFor(0.5);
    EXPECT_GT(up.transform().position().y, 10.5f);
    // A direction of 0.5 is positive, yet the bobber goes down first.
    EXPECT_LT(down.transform().position().y, 9.5f);
}

TEST_F(MotionComponentTest, ABobbersFlameOfTheRisePlaysWhileItRisesAndThatOfTheFallWhileItFalls) {
    SceneObject& bobber = *MakeTemplate(R"({'components': {'VerticalMotion': {'initialDir': 1, 'frequency': 0.5,
        'fireUp': 'up', 'fireDown': 'down'}}, 'children': {
            'up': {'components': {'ParticleEmitter': {'loop': true}}},
            'down': {'components': {'ParticleEmitter': {'loop': true}}}}})")
                               .Instantiate({0.f, 10.f, 0.f}, Quat::identity);
    const ParticleEmitter& up = *bobber.transform().Find("up")->GetComponent<ParticleEmitter>();
    const ParticleEmitter& down = *bobber.transform().Find("down")->GetComponent<ParticleEmitter>();
    // Each frame as it goes: the one named for the fall plays while it rises, the other while it falls.
    int rising = 0, falling = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const float before = bobber.transform().position().y;
        RunFrames();
        const float after = bobber.transform().position().y;
        // A frame without movement is neither a rise nor a fall, so it says nothing about the
        // flames.
        if (after == before) continue;
        ++(after > before ? rising : falling);
        EXPECT_EQ(down.emitting(), after > before) << frame;
        EXPECT_EQ(up.emitting(), after < before) << frame;
    }
    // Without these counts the test would also pass for a bobber that never moved.
    EXPECT_GT(rising, 10);
    EXPECT_GT(falling, 10);
}

TEST_F(MotionComponentTest, AGatedBobberWaitsAtItsStartUntilItsTriggerFires) {
    SceneObject& start = Place("{'HazzardTrigger': {}}");
    SceneObject& stop = Place("{'HazzardTrigger': {}}");
    SceneObject& bobber = Place("{'VerticalMotion': {}}", {0, 10, 0});
    auto& motion = *bobber.GetComponent<VerticalMotion>();
    motion.setTrigger(start.GetComponent<HazzardTrigger>());
    motion.setTriggerReset(stop.GetComponent<HazzardTrigger>());
    // The gate is closed only after the bobber has been placed and has run frames, yet it must
    // stand at exactly 10 half a second later.
    motion.setUseTrigger(true);
    RunFor(0.5);
    EXPECT_EQ(bobber.transform().position().y, 10.f);

    start.GetComponent<HazzardTrigger>()->setIsTriggered(true);
    RunFor(0.5);
    EXPECT_GT(bobber.transform().position().y, 10.5f);
    EXPECT_FALSE(start.GetComponent<HazzardTrigger>()->isTriggered()) << "it clears the flag it read";
    // The second trigger works the other way: it sends the bobber back to its starting height
    // within two frames.
    stop.GetComponent<HazzardTrigger>()->setIsTriggered(true);
    RunFrames(2);
    EXPECT_EQ(bobber.transform().position().y, 10.f);
}

TEST_F(MotionComponentTest, ASliderSetOffByItsWallSpeedsUpInStepsAndStopsForGood120Left) {
    // The test never hands this wall to the slider, so it is made first, under this name, for the
    // slider to find.
    SceneObject& wall = *SceneObject::Create("Trigger start wall");
    wall.AddComponent<HazzardTrigger>();
    SceneObject& slider = Place("{'HorizontalMotion': {'amplitude': 20}}", {0, 5, 0});
    RunFor(0.5);
    EXPECT_EQ(slider.transform().position().x, 0.f) << "it waits for its wall";
    wall.GetComponent<HazzardTrigger>()->setIsTriggered(true);
    RunFor(1.0);
    const float afterOne = slider.transform().position().x;
    // The slider moves left, so a greater distance is a smaller x.
    EXPECT_LT(afterOne, -1.f);
    EXPECT_GT(afterOne, -10.f) << "no more than 5 a second on average in its first second";
    RunFor(10.0);
    EXPECT_LT(slider.transform().position().x, -120.f);
    const float stopped = slider.transform().position().x;
    // An exact comparison over another second shows that it has stopped and is not merely slow.
    RunFor(1.0);
    EXPECT_EQ(slider.transform().position().x, stopped);
    EXPECT_EQ(slider.transform().position().y, 5.f);
}

TEST_F(MotionComponentTest, AFallerFallsAtItsSpeedAndASpinnerTurnsThreeDegreesAFrame) {
    const SceneObject& faller = Place("{'VerticalFall': {'frequency': 2}}", {4, 30, 0});
    const SceneObject& spinner = Place("{'RotationalMotion': {'speed': 50}}");
    const float spun = spinner.transform().localEuler().z;
    RunFor(1.0);
    // One second at 2 units a second takes it from 30 to 28.
    EXPECT_NEAR(faller.transform().position().y, 28.f, 0.2f);
    EXPECT_EQ(faller.transform().position().x, 4.f);
    // Adding 360 before the remainder keeps the difference positive when the angle wraps: from 350
    // to 80 gives 80 - 350 + 360 = 90.
    EXPECT_NEAR(std::fmod(spinner.transform().localEuler().z - spun + 360.f, 360.f), 90.f, 0.5f)
        << "30 frames of 3 degrees, whatever its speed";
}

TEST_F(MotionComponentTest, ASwingGoesFortyDegreesEitherWay) {
    const SceneObject& swing = Place("{'Swinging': {}}");
    float lowest = 0.f;
    float highest = 0.f;
    for (int i = 0; i < 400; ++i) {
        RunFor(1.0 / 60);
        const float angle = swing.transform().rotation().euler().z;
        // The angle is read as 0 to 360, so one above 180 is a swing to the other side: 320
        // becomes -40.
        const float signed_ = angle > 180.f ? angle - 360.f : angle;
        lowest = std::min(lowest, signed_);
        highest = std::max(highest, signed_);
    }
    EXPECT_NEAR(lowest, -40.f, 0.5f);
    EXPECT_NEAR(highest, 40.f, 0.5f);
}

TEST_F(MotionComponentTest, ARunnerOnceStaysAtTheEndAndAPingPongOneTurnsBack) {
    const SceneObject& once = Runner("Once");
    // The end is reached at about 2.5 seconds; the rest of the time shows that the runner stays
    // there.
    RunFor(4.0);
    EXPECT_NEAR(once.transform().position().x, 20.f, 0.01f);
    EXPECT_NEAR(once.GetComponent<SplineMotion>()->distance(), 20.f, 0.01f);
}

TEST_F(MotionComponentTest, APingPongRunnerComesBackTheWayItWentAndSetsOffAgainFromItsStart) {
    const SceneObject& runner = Runner("PingPong");
    const auto& motion = *runner.GetComponent<SplineMotion>();
    // Just after the turn at about 2.5 seconds, so the runner is already a little way back from
    // 20.
    RunFor(2.7);
    EXPECT_FALSE(motion.goingForward());
    EXPECT_LT(motion.distance(), 20.f);
    // Back at its start by 5 s, it waits there and goes out again, never beyond the track's start.
    float lowest = runner.transform().position().x;
    // The condition also records the lowest x on each frame, so going past the start is noticed
    // even if it lasts one frame.
    EXPECT_TRUE(RunUntil(
        [&] {
            lowest = std::min(lowest, runner.transform().position().x);
            return motion.goingForward() && motion.distance() > 2.f;
        },
        300));
    EXPECT_GE(lowest, -0.01f);
    // The wait ends as soon as the distance passes 2 on the way out, so a large value here would
    // mean a jump along the track.
    EXPECT_LT(motion.distance(), 10.f) << "it turned once it was back";
}

TEST_F(MotionComponentTest, ExtraGravityPullsHarderAndARollingRockSpins) {
    const SceneObject& plain = Place("{'RigidBody': {}, 'SphereCollider': {}}", {0, 50, 0});
    const SceneObject& heavy =
        Place("{'RigidBody': {}, 'SphereCollider': {}, 'Gravity': {'gravityMultiplier': 1}}", {5, 50, 0});
    // With gravity off, the spin comes from the torque alone.
    const SceneObject& rock = Place(
        "{'RigidBody': {'gravity': false}, 'SphereCollider': {}, 'RollingRock': "
        "{'rollTorque': 2}}",
        {10, 50, 0});
    RunFor(1.0);
    const float plainFall = 50.f - plain.transform().position().y;
    const float heavyFall = 50.f - heavy.transform().position().y;
    EXPECT_GT(plainFall, 3.f);
    // Distance fallen grows in proportion to gravity, so a multiplier of 1 on top of the usual
    // pull doubles it.
    EXPECT_NEAR(heavyFall, 2.f * plainFall, 0.5f) << "the world's gravity, and as much again";
    EXPECT_GT(rock.GetComponent<RigidBody>()->angularVelocity().z, 1.5f);
}

TEST_F(MotionComponentTest, TrapTriggersFlipOrLatchOnTraps) {
    SceneObject& gate = Place("{'BoxCollider': {'trigger': true}, 'objectTrigger': {}, 'TrapBallStop': {}}");
    SceneObject& ball = *SceneObject::Create("ball");
    ball.setTag("Trap");
    ball.AddComponent<SphereCollider>();
    // A kinematic body is not moved by forces, so the ball stays wherever the test puts it.
    ball.AddComponent<RigidBody>()->setKinematic(true);
    ball.transform().setPosition({0, 5, 0});
    RunFrames(2);
    // In, out and in again makes two entries: objectTrigger flips on and then off, while
    // TrapBallStop stays on after the first. The frames between moves let physics see each
    // position.
    for (const float y : {0.f, 5.f, 0.f}) {
        ball.transform().setPosition({0, y, 0});
        RunFrames(2);
    }
    EXPECT_FALSE(gate.GetComponent<objectTrigger>()->isTriggered()) << "entered twice";
    EXPECT_TRUE(gate.GetComponent<TrapBallStop>()->m_isTriggered);
}

TEST_F(MotionComponentTest, AnArcHoldsItsEdgeAndMeetsCirclesBesideIt) {
    // The 90 degrees are the whole opening, 45 to each side of the direction. So (5, 5) lies
    // exactly on the edge and counts as inside, (0, 5) is at 90 degrees and outside, and (11, 0)
    // is beyond the radius.
    const Arc arc{{0, 0, 0}, Vec3::right, 10.f, 90.f};
    EXPECT_TRUE(arc.IsInside({5, 5}));
    // The root of 50 is about 7.071, which puts this point on the edge line and just short of the
    // radius of 10.
    EXPECT_TRUE(arc.IsInside({std::sqrt(50.f) - 0.001f, std::sqrt(50.f) - 0.001f}));
    EXPECT_FALSE(arc.IsInside({0, 5}));
    EXPECT_FALSE(arc.IsInside({11, 0}));
    SceneObject& object = *SceneObject::Create("circle");
    CircleArea2D& circle = *object.AddComponent<CircleArea2D>();
    circle.radius = 2.f;
    // The centre is outside the arc, at about 59 degrees, but only 2 / sqrt(2), about 1.41, from
    // its edge, which is less than the circle's radius of 2.
    object.transform().setPosition({3, 5, 0});
    EXPECT_TRUE(arc.Overlaps(circle));
    // Behind the arc the nearest point is its centre, 5 away and out of reach of the radius of 2.
    object.transform().setPosition({-5, 0, 0});
    EXPECT_FALSE(arc.Overlaps(circle));
}

}  // namespace
}  // namespace game
