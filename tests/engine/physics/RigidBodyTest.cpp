/*
 * Checks how bodies move under velocities, forces and freezing, how they meet the ground, walls
 * and each other, and what happens when a transform, a parent or a collider changes under way.
 * Tests place bodies, run frames and compare the outcome with values worked out by hand, at one
 * step of 0.02 s a frame unless they set another rate. Ball gives a body without gravity, so a
 * ball falls only where a test turns gravity on. The Feeler's notes show whether a contact began
 * once or was broken and begun again.
 */
#include "engine/physics/PhysicsFixture.h"

namespace engine {
namespace {

using RigidBodyTest = PhysicsFixture;

TEST_F(RigidBodyTest, KeepsItsVelocitiesAndTurnsAboutItsCentreOfMass) {
    RigidBody& body = Ball("ball", {}, {1, 2, 3});
    body.setCenterOfMass({1, 0, 0});
    body.setAngularVelocity({0, 0, 5 * std::numbers::pi_v<float>});
    RunFrames(50);
    EXPECT_EQ(body.velocity(), Vec3(1, 2, 3));
    // After one second at 5 pi the ball has made two and a half turns, so its right points left.
    // The centre of mass went from (1, 0, 0) to (2, 2, 3), and the position, now on its other
    // side, is (3, 2, 3).
    EXPECT_NEAR_VEC(body.transform().right(), Vec3::left, 1e-3f);
    EXPECT_NEAR_VEC(body.transform().position(), Vec3(3, 2, 3), 1e-3f);
}

TEST_F(RigidBodyTest, SettingsChangedWhileItMovesHoldFromTheNextStep) {
    RigidBody& body = Ball("ball", {}, {1, 0, 0});
    RunFrames(2);
    body.setUsesGravity(true);
    RunFrames(5);
    EXPECT_NEAR(body.velocity().y, -5 * 0.02f * 9.81f, 1e-3f);

    body.setFrozen(Freeze::PositionY);
    RunFrames();
    EXPECT_EQ(body.velocity().y, 0.f);
    const float height = body.position().y;
    body.setRotationFrozen(true);
    body.setAngularVelocity({0, 3, 0});
    RunFrames(5);
    EXPECT_EQ(body.position().y, height);
    EXPECT_EQ(body.angularVelocity(), Vec3::zero);

    // As an animation writes a field.
    *FindValue(body.described(), "m_freeze").As<Flags<Freeze>>() = Flags<Freeze>();
    *FindValue(body.described(), "m_gravity").As<bool>() = false;
    *FindValue(body.described(), "m_detectCollisions").As<bool>() = false;
    // The writes above go straight to the fields, past the setters; this call tells the body to
    // take them up.
    body.OnValuesAnimated();
    body.setVelocity({1, 2, 0});
    RunFrames(5);
    EXPECT_NEAR_VEC(body.velocity(), Vec3(1, 2, 0), 1e-4f);
    EXPECT_FALSE(Physics::AnyInSphere(body.position(), 0.1f)) << "its collider is out of the world";
    *FindValue(body.described(), "m_detectCollisions").As<bool>() = true;
    body.OnValuesAnimated();
    EXPECT_TRUE(Physics::AnyInSphere(body.position(), 0.1f)) << "and back";

    body.setKinematic(true);
    body.MovePosition({4, 0, 0});
    RunFrames();
    EXPECT_EQ(body.position(), Vec3(4, 0, 0));
    // A target is used up by the step that reaches it: the body stays there and does not go on.
    RunFrames(3);
    EXPECT_EQ(body.position(), Vec3(4, 0, 0));
    body.setVelocity({5, 0, 0});
    body.AddForce({0, 50, 0}, ForceMode::VelocityChange);
    RunFrames();
    EXPECT_EQ(body.position(), Vec3(4, 0, 0));

    *FindValue(body.described(), "m_kinematic").As<bool>() = false;
    body.OnValuesAnimated();
    body.setVelocity({5, 0, 0});
    // Five steps of 0.02 at speed 5 give 0.5. That y stays 0 shows that the force given while
    // kinematic was not kept for later.
    RunFrames(5);
    EXPECT_NEAR_VEC(body.position(), Vec3(4.5f, 0, 0), 1e-3f);
}

TEST_F(RigidBodyTest, ForcesAddUpAndLastOneStep) {
    RigidBody& body = Ball("ball", {});
    body.setMass(2.f);
    body.AddForce({50, 0, 0});
    body.AddForce({50, 0, 0});
    body.AddForce({0, 100, 0}, ForceMode::Acceleration);
    body.AddForce({0, 0, 4}, ForceMode::Impulse);
    body.AddForce({0, 0, 1}, ForceMode::VelocityChange);
    body.AddTorque({0, 0, 1}, ForceMode::Impulse);
    RunFrames(10);
    // Along x the forces give 100 / 2 * 0.02 = 1. The acceleration ignores mass: 100 * 0.02 = 2.
    // Along z the impulse gives 4 / 2 and the velocity change 1, so 3. Nine more steps add
    // nothing, as a force is spent in its first.
    EXPECT_NEAR_VEC(body.velocity(), Vec3(1, 2, 3), 1e-4f);
    // A solid ball's inertia is 0.4 * mass * radius squared, here 0.2, so the unit impulse gives a
    // spin of 5.
    EXPECT_NEAR(body.angularVelocity().z, 1.f / (0.4f * 2.f * 0.25f), 1e-3f);

    body.setDamping(1.f);
    RunFrames(50);
    EXPECT_NEAR(body.velocity().x, std::exp(-1.f), 0.01f);
}

TEST_F(RigidBodyTest, ACentreOfMassAwayFromTheShapeAddsTheArmToTheInertiaOfTheAxesAcrossIt) {
    // A ball of radius 0.5 and mass 2, its centre of mass 1 to its right: 0.2 about the arm, 0.2 + 2 across it.
    RigidBody& body = Ball("ball", {});
    body.setMass(2.f);
    body.setCenterOfMass({1, 0, 0});
    // The impulse is the same about both axes, so only the inertias set the spins apart: 5 about x
    // and about 0.45 about z.
    body.AddTorque({1, 0, 1}, ForceMode::Impulse);
    RunFrames(1);
    EXPECT_NEAR(body.angularVelocity().x, 1.f / 0.2f, 1e-2f);
    EXPECT_NEAR(body.angularVelocity().z, 1.f / 2.2f, 1e-3f);
}

TEST_F(RigidBodyTest, AForceAtAPointTurnsItByItsLeverAboutTheCentreOfMass) {
    const float spinPerImpulse = 1.f / (0.4f * 2.f * 0.25f);
    // Through the centre of mass the impulse gives no spin. One unit to the right of it, right x
    // up makes a torque impulse of 1 about z and a spin of 5. The velocity is 1 / 2 in both cases.
    for (const auto& [lever, spin] : {std::pair(Vec3::zero, 0.f), {Vec3::right, spinPerImpulse}}) {
        RigidBody& body = Ball("ball", {4, 0, 0});
        body.setMass(2.f);
        body.AddForceAt({0, 1, 0}, body.position() + lever, ForceMode::Impulse);
        RunFrames(2);
        EXPECT_NEAR_VEC(body.velocity(), Vec3(0, 0.5f, 0), 1e-4f);
        EXPECT_NEAR_VEC(body.angularVelocity(), Vec3(0, 0, spin), 1e-3f);
        body.object().DestroyNow();
    }
}

TEST_F(RigidBodyTest, SlidesOverTheSeamsOfTheGroundWithoutFrictionOrBumps) {
    // The level ground, and ground whose mesh rises half a unit a unit, stretched to one and a half times its height
    // and turned level (by the angle whose tangent is 0.75): its faces' normals stretch the other way.
    for (const bool stretched : {false, true}) {
        SceneObject& ground = Ground(stretched ? 0.5f : 0.f);
        if (stretched) ground.transform().SetLocal(Vec3::zero, Quat::Euler(0.f, 0.f, -36.8698976f), {1.f, 1.5f, 1.f});
        for (const char* shape :
             {"'SphereCollider': {}", "'BoxCollider': {}", "'CapsuleCollider': {'height': 1.5, 'axis': 'X'}"}) {
            SceneObject& slider =
                Put("slider", {-18, 1, 0.3f}, fmt::format("'RigidBody': {{'freeze': 'Rotation'}}, {}", shape));
            RigidBody& body = *slider.GetComponent<RigidBody>();
            RunFrames(50);
            // The first second let the slider settle. In the next 3.6 it covers some 32 units
            // across many edges between triangles, each of which could catch it or throw it up.
            body.setVelocity({9, 0, 1});
            RunFrames(180);
            const std::string what = fmt::format("{}{}", shape, stretched ? " on the stretched ground" : "");
            EXPECT_NEAR_VEC(body.velocity(), Vec3(9, 0, 1), 0.05f) << " " << what;
            EXPECT_NEAR(body.position().y, 0.5f, 0.02f) << what;
            // A single note means that the contact was never lost at a seam and begun anew.
            EXPECT_EQ(TakeNotes(slider), "C+ground") << what;
            slider.DestroyNow();
        }
        ground.DestroyNow();
    }
}

TEST_F(RigidBodyTest, BouncesAndRollsOnlyWhenDataAsks) {
    Ground();
    RigidBody& dead = Ball("dead", {-5, 1, 0}, {0, -10, 0});
    RigidBody& lively = Ball("lively", {0, 1, 0}, {0, -10, 0});
    lively.GetComponent<Collider>()->setBounciness(0.5f);
    RigidBody& rock = Ball("rock", {5, 0.5f, 0}, {7, 0, 0});
    // Friction needs a load, so only this ball has gravity. A sliding solid ball comes to roll at
    // 5 / 7 of its speed: 7 becomes 5, and rolling at radius 0.5 means a spin of 10.
    rock.setUsesGravity(true);
    rock.GetComponent<Collider>()->setFriction(1.f);
    RunFrames(40);
    EXPECT_NEAR_VEC(dead.velocity(), Vec3::zero, 0.01f);
    EXPECT_NEAR(lively.velocity().y, 5.f, 0.1f);
    EXPECT_NEAR(rock.velocity().x, 5.f, 0.1f);
    EXPECT_NEAR(rock.angularVelocity().z, -10.f, 0.3f);
}

TEST_F(RigidBodyTest, IsMovedOutOfAnOverlapWithoutGainingSpeedOrLeavingItsPlane) {
    Put("rock", {0, 0, 0.3f}, "'SphereCollider': {'radius': 1}");
    RigidBody& body = Ball("ball", {0.8f, 0, 0}, {0, 0, 5});
    body.setFrozen(Freeze::PositionZ);
    RunFrames(20);
    EXPECT_EQ(body.velocity(), Vec3::zero);
    // Touching means centres 1.5 apart. With z held 0.3 off, x must reach the root of 2.25 - 0.09,
    // about 1.47.
    EXPECT_NEAR_VEC(body.position(), Vec3(1.47f, 0, 0), 0.02f);
}

TEST_F(RigidBodyTest, DoesNotPassThroughTheGroundAtAnySpeed) {
    Ground();
    for (const float speed : {20.f, 70.f, 400.f}) {
        // A step covers 0.4, 1.4 and 8 units here, the last far more than the height. The x of
        // 0.5, 1.75 and 10 keeps each ball clear of those from earlier rounds, which stay in the
        // world.
        RigidBody& body = Ball("ball", {speed / 40, 3.1f, 0}, {0, -speed, 0});
        RunFrames(20);
        EXPECT_NEAR(body.position().y, 0.5f, 0.02f) << speed;
    }
}

TEST_F(RigidBodyTest, ABodySwitchedOnAfterItsColliderWasMeasuredCollidesThroughIt) {
    Ground();
    RigidBody& body = Ball("ball", {0, 2, 0});
    body.setEnabled(false);
    RunFrames(2);
    body.setEnabled(true);
    body.setUsesGravity(true);
    // Falling 1.5 units takes about 0.55 seconds, so fifty steps leave time to come to rest.
    RunFrames(50);
    EXPECT_NEAR(body.position().y, 0.5f, 0.02f) << "on the ground";
    EXPECT_EQ(TakeNotes(body.object()), "C+ground");
}

TEST_F(RigidBodyTest, MeetsAWallBeforeItOverlapsAndSinksNoDeeperThanItComesToRest) {
    // Slower than a step of the reach in which contacts are found, so each meets the wall before it is inside.
    Put("wall", {2, 0, 0}, "'BoxCollider': {'size': [1, 20, 20]}");
    for (const float speed : {0.5f, 0.9f, 2.f}) {
        RigidBody& ball = Ball("ball", {}, {speed, 0, 0});
        float deepest = 0.f;
        for (int step = 0; step < 150; ++step) {
            RunFrames();
            // The wall's face is at 2 - 0.5 = 1.5, and the ball's front is 0.5 ahead of its
            // centre. Starting from 0 leaves out the steps before the ball arrives, where the
            // depth is negative.
            deepest = std::max(deepest, ball.position().x + 0.5f - 1.5f);
        }
        EXPECT_LT(deepest, 0.0055f) << speed;
        EXPECT_NEAR(ball.position().x, 1.005f, 0.001f) << speed << ": resting on the wall";
        EXPECT_EQ(ball.velocity(), Vec3::zero) << speed;
        ball.object().DestroyNow();
    }
}

TEST_F(RigidBodyTest, DoesNotPassThroughAWallThatWasPushableUntilItTurnedKinematic) {
    SceneObject& wall = Put("wall", {}, "'RigidBody': {'gravity': false}, 'BoxCollider': {'size': [0.2, 4, 4]}");
    // Lets the wall take part in a step as a pushable body first; otherwise the change to
    // kinematic would not be tested.
    RunFrames();
    wall.GetComponent<RigidBody>()->setKinematic(true);
    // Four units a step: without stopping short it would be past the wall in one.
    RigidBody& body = Ball("ball", {-3, 0, 0}, {200, 0, 0});
    RunFrames(10);
    // They touch at -0.6, half of the wall's 0.2 plus the radius. The check leaves some room but
    // still keeps the centre in front of the wall.
    EXPECT_LT(body.position().x, -0.35f);
    EXPECT_EQ(wall.transform().position(), Vec3::zero);
}

TEST_F(RigidBodyTest, IsNotPushedOutOfAnOverlapThroughTheGround) {
    // Caught deep under a big rock, a small ball is pushed down by more than its height above the ground; it stops
    // short of the ground and comes to lie on it.
    Ground();
    // The rock's centre is 0.6 above the ball's, and they are clear of each other at 2.5, so the
    // ball would be pushed 1.9 down, to y = -1.1.
    Put("rock", {0, 1.4f, 0}, "'SphereCollider': {'radius': 2}");
    RigidBody& body = Ball("ball", {0, 0.8f, 0});
    for (int step = 0; step < 20; ++step) {
        RunFrames();
        // Checked at each step, as a ball that dipped under and came up again would pass a check
        // of the end alone.
        ASSERT_GT(body.position().y, 0.f) << step;
    }
    EXPECT_NEAR(body.position().y, 0.5f, 0.01f);
}

TEST_F(RigidBodyTest, BodiesPushEachOtherByMassAndAKinematicOneGivesNoWay) {
    RigidBody& heavy = Ball("heavy", {}, {4, 0, 0});
    heavy.setMass(3.f);
    RigidBody& light = Ball("light", {2, 0, 0});
    RunFrames(30);
    // Without bounce both go on together and momentum is kept: 3 * 4 = (3 + 1) * 3.
    EXPECT_NEAR(heavy.velocity().x, 3.f, 0.01f);
    EXPECT_NEAR(light.velocity().x, 3.f, 0.01f);

    heavy.setKinematic(true);
    light.setVelocity({-1, 0, 0});
    const Vec3 start = heavy.position();
    for (int step = 1; step <= 50; ++step) {
        // A move of 0.04 a step is a speed of 2. The light ball, sent towards the heavy one, takes
        // over that speed, while the heavy one arrives as told.
        heavy.MovePosition(start + Vec3::right * (0.04f * step));
        RunFrames();
    }
    EXPECT_NEAR_VEC(heavy.transform().position(), start + Vec3(2, 0, 0), 1e-4f);
    EXPECT_NEAR(light.velocity().x, 2.f, 0.05f);
}

TEST_F(RigidBodyTest, WhatLiesOnALiftThatCodeRaisesRidesOnItsTop) {
    // The lift's transform is set each frame, so its collider is measured again each step; what it carries keeps the
    // contacts it had, and sinks no deeper than one step's rise.
    const std::array riders{std::pair("'CapsuleCollider': {'height': 4, 'axis': 'X'}", 0.5f),
                            std::pair("'BoxCollider': {'size': [1, 0.6, 1]}", 0.3f),
                            std::pair("'SphereCollider': {}", 0.5f)};
    for (const auto& [collider, half] : riders) {
        SCOPED_TRACE(collider);
        Transform& lift =
            Put("lift", {0, -0.5f, 0}, "'RigidBody': {'kinematic': true}, 'BoxCollider': {'size': [9, 1, 9]}")
                .transform();
        RigidBody& rider =
            *Put("rider", {0.3f, half, 0.2f}, std::string("'RigidBody': {}, ") + collider).GetComponent<RigidBody>();
        float top = 0.f;
        for (int frame = 0; frame < 40; ++frame) {
            top = 0.01f * static_cast<float>(frame);
            lift.setPosition({0, top - 0.5f, 0});
            RunFrames();
            // The first frames are left for the rider to settle on the moving lift. After them it
            // may be off by no more than one and a half steps' rise of 0.01.
            if (frame < 10) continue;
            ASSERT_NEAR(rider.position().y - half, top, 0.015f) << frame;
            ASSERT_LT(Quat::Angle(rider.transform().rotation(), Quat::identity), 0.1f) << frame;
        }
        lift.object().DestroyNow();
        rider.object().DestroyNow();
    }
}

TEST_F(RigidBodyTest, MovesTheSameWhateverTheSolverSawInTheStepsBefore) {
    // The solver pushes stand-ins about that the bodies of each step borrow in turn, so each of these rolling balls
    // takes over one that a heavy, a frozen or a kinematic body used before it, and must take nothing of theirs.
    Ground();
    const auto roll = [&](bool afterOthers) {
        if (afterOthers) {
            RigidBody& heavy = Ball("heavy", {-6, 0.45f, 0}, {0, -1, 0});
            heavy.setMass(50.f);
            heavy.setFrozen(Flags<Freeze>{Freeze::PositionX, Freeze::Rotation});
            RigidBody& mover = Ball("mover", {6, 0.45f, 0});
            mover.setKinematic(true);
            RigidBody& pushed = Ball("pushed", {6.95f, 0.45f, 0}, {0, -1, 0});
            for (int step = 1; step <= 10; ++step) {
                mover.MovePosition({6.f + 0.05f * static_cast<float>(step), 0.45f, 0});
                RunFrames();
            }
            // Removed before the balls are made, so they can affect them only through what the
            // solver kept. They are three, as many as the balls.
            for (RigidBody* body : {&heavy, &mover, &pushed}) body->object().DestroyNow();
        }
        std::vector<RigidBody*> balls;
        for (int i = 0; i < 3; ++i) {
            // At y = 0.48 each ball starts 0.02 inside the ground, so there is a contact to solve
            // from the start. Set 3 apart and sent the same way, the balls do not meet.
            balls.push_back(
                &Ball(fmt::format("ball{}", i), {-3.f + 3.f * static_cast<float>(i), 0.48f, 0}, {2, -1, 0}));
            balls.back()->setAngularVelocity({0, 0, static_cast<float>(i)});
            balls.back()->GetComponent<Collider>()->setFriction(1.f);
        }
        RunFrames(20);
        std::vector<Vec3> ends;
        for (RigidBody* ball : balls) {
            ends.insert(ends.end(), {ball->position(), ball->velocity(), ball->angularVelocity()});
            ball->object().DestroyNow();
        }
        return ends;
    };
    const std::vector<Vec3> alone = roll(false);
    EXPECT_NEAR(alone[0].y, 0.5f, 0.01f);  // on the ground
    EXPECT_EQ(roll(true), alone);
}

TEST_F(RigidBodyTest, WritingTheTransformTeleportsAndTheNextQuerySeesIt) {
    RigidBody& body = Ball("ball", {}, {1, 0, 0});
    SceneObject& nose = Put("nose", {0, 2, 0}, "'SphereCollider': {}", &body.object());
    RunFrames(3);
    body.transform().setPosition({10, 0, 0});
    // No step has run since the move: the query itself must see the body's new place and that of
    // the child's collider with it.
    EXPECT_TRUE(Physics::AnyInSphere({10, 2, 0}, 0.1f));
    RunFrames(50);
    nose.transform().setLocalPosition({0, 5, 0});
    EXPECT_TRUE(Physics::AnyInSphere({11, 5, 0}, 0.1f));
    EXPECT_FALSE(Physics::AnyInSphere({11, 2, 0}, 0.1f));
}

TEST_F(RigidBodyTest, HangsUnderAMovingScaledBone) {
    RigidBody& eater = Ball("eater", {}, {5, 0, 0});
    SceneObject& bone = *SceneObject::Create("bone", &eater.object());
    RigidBody& prey = Ball("prey", {0, 3, 0});
    prey.setKinematic(true);
    prey.object().SetParent(&bone);
    bone.transform().setLocalScale({2, 2, -2});
    RunFrames(50);
    const Bounds bounds = prey.GetComponent<Collider>()->bounds();
    // The eater carries the bone to x = 5, and the bone's scale doubles the height of 3 to 6 and
    // the radius to 1; the negative z only mirrors.
    EXPECT_NEAR_VEC(bounds.center, Vec3(5, 6, 0), 1e-3f);
    EXPECT_NEAR_VEC(bounds.extents, Vec3::one, 1e-3f);
    EXPECT_EQ(prey.GetComponent<Collider>()->body(), &prey);

    bone.transform().setLocalScale(Vec3::zero);
    RunFrames(2);
    // A scale of zero shrinks the prey to nothing; numbers worked out from it must not reach the
    // eater's motion.
    EXPECT_EQ(eater.velocity(), Vec3(5, 0, 0));
}

TEST_F(RigidBodyTest, CarriesAnyNumberOfCollidersAsTheyComeAndGo) {
    RigidBody& body = Ball("body", {}, {5, 0, 0});
    // Its own sphere at a height of 0, and boxes below it at 2, 4 and 6.
    std::vector<Collider*> colliders{body.GetComponent<Collider>().get()};
    for (int i = 1; i <= 3; ++i) {
        SceneObject& part = Put(fmt::format("part{}", i), {0, 2.f * i, 0}, "'BoxCollider': {}", &body.object());
        colliders.push_back(part.GetComponent<Collider>().get());
    }
    float x = 0.f;
    const auto expectCarried = [&] {
        RunFrames(10);
        x += 1.f;
        for (size_t i = 0; i < colliders.size(); ++i) {
            SCOPED_TRACE(i);
            // Compared both ways: an enabled collider must be found where it was carried, and a
            // disabled one must be gone. Heights 2 apart keep one from being found in place of
            // another.
            EXPECT_EQ(colliders[i]->enabled(), Physics::AnyInSphere({x, 2.f * i, 0}, 0.1f));
            if (colliders[i]->enabled()) EXPECT_NEAR(colliders[i]->bounds().center.x, x, 1e-3f);
        }
    };
    expectCarried();
    // Four, two, three, two and one.
    for (const std::vector<std::pair<int, bool>>& changes : std::vector<std::vector<std::pair<int, bool>>>{
             {{1, false}, {2, false}}, {{1, true}}, {{3, false}}, {{0, false}}}) {
        for (const auto& [which, enabled] : changes) colliders[which]->setEnabled(enabled);
        expectCarried();
    }
    EXPECT_EQ(body.velocity(), Vec3(5, 0, 0));
}

TEST_F(RigidBodyTest, InterpolationShowsSmoothMotionAndNeverFeedsBack) {
    Time::setTargetRate(30);
    RigidBody& body = Ball("ball", {}, {3, 0, 0});
    body.setInterpolated(true);
    int steps = 0;
    // Code in a step must see the body's true place, 0.06 further each time, not the shown one
    // between two steps. The first call comes before the body has moved, so the count starts at 0.
    FeelerOf(body.object()).eachStep = [&] { EXPECT_NEAR(body.transform().position().x, 0.06f * steps++, 1e-4f); };
    RunFrames(2);
    for (int frame = 0; frame < 10; ++frame) {
        const float before = body.transform().position().x;
        body.transform().Rotate(Vec3::up, 9.f);
        RunFrames();
        // A frame of 1/30 s at speed 3 shows 0.1 of motion, although it holds sometimes one step
        // and sometimes two.
        EXPECT_NEAR(body.transform().position().x - before, 0.1f, 1e-4f);
    }
    EXPECT_NEAR(body.transform().euler().y, 90.f, 0.01f);
    // Put elsewhere, it goes on from there, even in a frame too short for a step.
    FeelerOf(body.object()).eachStep = {};
    Time::setTargetRate(240);
    const Vec3 to{20, 0, 0};
    body.transform().setPosition(to);
    RunFrames();
    // Blending from the old place, still near 1, would show the body far from 20.
    EXPECT_LT(Vec3::Distance(body.transform().position(), to), 0.2f) << body.transform().position().x;
}

TEST_F(RigidBodyTest, ABodyThatOnlySlidesUnderATurnedParentKeepsItsTurnToTheBit) {
    Time::setTargetRate(30);
    SceneObject& parent = *SceneObject::Create("parent");
    parent.transform().SetLocal({1, 2, 3}, Quat::Euler(10, 33, 47), Vec3::one);
    RigidBody& body = Ball("ball", {}, {3, 0, 0});
    body.object().SetParent(&parent, Keep::World);
    body.transform().setLocalRotation(Quat::Euler(3, 5, 7));
    body.setInterpolated(true);
    const Quat turn = body.transform().localRotation();
    const Vec3 start = body.transform().position();
    RunFrames(20);
    // Makes sure that the body did move, as one at rest would keep its turn anyway.
    EXPECT_GT(Vec3::Distance(body.transform().position(), start), 1.f);
    const Quat now = body.transform().localRotation();
    // Compared by bytes, since taking the turn to the world's and back through the parent's could
    // round the last digits, which a tolerance would hide.
    EXPECT_EQ(std::memcmp(&turn, &now, sizeof(Quat)), 0) << "its turn is not worked out again from the world's";
}

TEST_F(RigidBodyTest, SurvivesNumbersThatAreNone) {
    Ground();
    RigidBody& body = Ball("ball", {0, 0.5f, 0}, Vec3::one * std::nanf(""));
    RunFrames(2);
    EXPECT_NEAR_VEC(body.position(), Vec3(0, 0.5f, 0), 0.01f);
    body.transform().setPosition(Vec3::one * std::nanf(""));
    RunFrames(2);
    // One good position must be enough to bring the body back, its collider included, and the
    // query has to find it before another step runs.
    body.transform().setPosition({3, 3, 3});
    EXPECT_TRUE(Physics::AnyInSphere({3, 3, 3}, 0.1f));
}

}  // namespace
}  // namespace engine
