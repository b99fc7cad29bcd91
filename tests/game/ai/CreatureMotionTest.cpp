/*
 * Creatures are driven by signals and pilot orders, and their motion is then read back as a state,
 * a velocity or a facing. The usual path is to make a creature, set its signals or its pilot's
 * target, tick it, and compare. Nothing changes state at the moment a signal is set here; the
 * tests tick first, so that the motion can pick its state from the signals then standing. Ground
 * is present just where a test lays a slab, so a creature without one has nothing to land on.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"
#include "game/ai/CreatureFixture.h"

namespace game {
namespace {

using enum SignalType;

class CreatureMotionTest : public CreatureFixture {
protected:
    /// A slab of ground, centred there.
    void Slab(Vec3 at, Vec3 size) {
        // The collider is centred on the object, so its surfaces lie half the size away: a slab at
        // y -2.5 with height 1 has its top at -2.
        SceneObject& slab = *SceneObject::Create("slab");
        slab.setLayer(Layers::Find("Ground"));
        slab.transform().setPosition(at);
        slab.AddComponent<BoxCollider>()->setSize(size);
    }

    // The cast is to a reference, so a creature with another kind of motion throws std::bad_cast
    // instead of giving a null to follow.
    static MC_MotionWallWalking& WallMotion(const Machine& crawler) {
        return dynamic_cast<MC_MotionWallWalking&>(*crawler.motion());
    }
};

TEST_F(CreatureMotionTest, SignalsThatHoldACreatureTakeTurnsAndAFallEndsStandingUp) {
    MachineAir& bird = MakeCreature<MachineAir>("MachineAir", "{}", "'AirPilot': {}");
    MC_Motion& motion = *bird.motion();
    // Each call sets all six signals, on if listed and off if not, so nothing carries over from
    // the call before except the state that the motion is in.
    const auto stateAfter = [&](const std::vector<SignalType>& set) {
        for (const SignalType signal : {LockedInCage, FallDown, InLove, Panic, Biting, Latching}) {
            bird.SetSignal(signal, std::ranges::count(set, signal) > 0);
        }
        Tick(bird, 0.1);
        return motion.state();
    };
    using S = MotionState;
    EXPECT_EQ(stateAfter({Panic, Biting}), S::Panic);
    EXPECT_EQ(stateAfter({LockedInCage, FallDown}), S::Locked);
    // FallDown was set a moment ago, but the lock hid it and the motion never entered FreeFall, so
    // there is no standing up to go through.
    EXPECT_EQ(stateAfter({}), S::Free);

    // A fall outranks a panic; once the fall is over the panic holds it, and only then does it stand up.
    EXPECT_EQ(stateAfter({FallDown, Panic}), S::FreeFall);
    const Vec3 falling = motion.velocity();
    // Stop must leave a falling creature's velocity as it is, or it would hang in the air.
    motion.Stop();
    EXPECT_EQ(motion.velocity(), falling) << "a fall is not stopped";
    EXPECT_EQ(stateAfter({Panic}), S::Panic);
    EXPECT_EQ(stateAfter({FallDown}), S::FreeFall);
    EXPECT_EQ(stateAfter({}), S::StandUp);
    // The call above already ticked 0.1 seconds, so this makes about 1.7 since the fall ended, and
    // the next tick about 2.2, on either side of the two-second limit.
    Tick(bird, 1.6);
    EXPECT_EQ(motion.state(), S::StandUp);
    Tick(bird, 0.5);
    EXPECT_EQ(motion.state(), S::Free) << "two seconds after it landed";
}

// A flyer turns to face its heading, rolling into a slant when it rolls at all; one that faces only left or right
// keeps level however it climbs.
TEST_F(CreatureMotionTest, AFlyerRollsIntoASlantAndOneThatOnlyFacesTheSidesKeepsLevel) {
    // Flies a fresh bird along the heading and returns its final rotation. The target is 100 away
    // and the bird covers about 3 at speed 2 in 1.5 seconds, so it is still under way when
    // measured. The rotation is copied out before the bird is destroyed.
    const auto flown = [&](std::string_view motion, Vec3 heading) {
        MachineAir& bird =
            MakeCreature<MachineAir>("MachineAir", fmt::format("{{'airMotion': {}}}", motion), "'AirPilot': {}");
        AIPilot& pilot = *PilotOf(bird);
        pilot.SetMoveSpeed(2.f, false);
        pilot.GoTo(heading * 100.f);
        pilot.SetDirection(heading);
        Tick(bird, 1.5);
        const Quat facing = bird.transform().rotation();
        bird.object().Destroy();
        return facing;
    };
    const Vec3 slant = Vec3(1.f, 1.f, 0.f).normalized();
    const Quat level = flown("{}", Vec3::right);
    const Quat climbing = flown("{}", slant);
    const Quat rolled = flown("{'rollRotation': true}", slant);
    const Quat sideways = flown("{'faceDirection': false}", slant);
    // The slant climbs at 45 degrees, so the two facings should differ by about that much; 30
    // leaves room for a turn that is not quite finished.
    EXPECT_GT(Quat::Angle(level, climbing), 30.f) << "it faces its climb";
    // 35 degrees at the most, from 10 to 90 off the horizontal: at 45, 35 by 35/80.
    EXPECT_NEAR(Quat::Angle(climbing, rolled), 35.f * 35.f / 80.f, 2.f);
    EXPECT_LT(Quat::Angle(level, sideways), 2.f);
}

// A walker that faces its velocity turns with its fall; one that faces only the sides keeps its heading.
// Sent into the ground on which it stands, as a bird that takes off from its perch away from a dragon above it, a flyer
// flies along the ground instead, however long it is sent so.
TEST_F(CreatureMotionTest, AFlyerSentIntoTheGroundFliesAlongItAndNeverThroughIt) {
    Slab({0.f, -0.5f, 0.f}, {40, 1, 4});  // its top at 0
    MachineAir& bird = MakeCreature<MachineAir>("MachineAir", "{}", "'AirPilot': {}", {0.f, 0.05f, 0.f});
    // The sphere's centre is one radius above the bird's origin, so its lowest point is the origin
    // itself and it starts 0.05 clear of the ground.
    SphereCollider& body = *bird.object().AddComponent<SphereCollider>();
    body.setRadius(0.35f);
    body.setCenter({0.f, 0.35f, 0.f});
    AIPilot& pilot = *PilotOf(bird);
    pilot.SetMoveSpeed(6.f, false);
    // Three parts down to one across: at speed 6 the sideways part is about 1.9 a second, enough
    // to pass x = 1 well within the two seconds.
    pilot.GoTo({6.f, -18.f, 0.f});
    // The lowest height of the whole flight is kept, so a dip into the slab counts even if the
    // bird comes out again before the end.
    float lowest = bird.transform().position().y;
    for (int tick = 0; tick < 20; ++tick) {
        Tick(bird, 0.1);
        lowest = std::min(lowest, bird.transform().position().y);
    }
    EXPECT_GT(lowest, -0.05f);
    EXPECT_GT(bird.transform().position().x, 1.f) << "it goes the way that it can";
}

TEST_F(CreatureMotionTest, AWalkerThatFacesItsVelocityTurnsWithItsFall) {
    // Returns how far the heading and the body each stand off the velocity, in degrees, after a
    // fall that starts out sideways.
    const auto fallen = [&](bool faces) {
        MachineGround& sheep = MakeCreature(
            "MachineGround", fmt::format("{{'groundMotion': {{'faceDirection': {}}}}}", faces), "'AIPilot': {}");
        MC_Motion& motion = *sheep.motion();
        sheep.SetSignal(FallDown, true);
        Tick(sheep, 0.05);
        EXPECT_EQ(motion.state(), MotionState::FreeFall);
        motion.SetVelocity({3.f, 0.f, 0.f});
        Tick(sheep, 0.3);
        const Vec3 along = motion.velocity().normalized();
        // Below -0.5 the fall points more than 30 degrees under the horizontal, so a heading that
        // stays level must be more than 30 off it. That is what the last check of the pair relies
        // on.
        EXPECT_LT(along.y, -0.5f) << "it falls";
        const float off = Vec3::Angle(motion.direction(), along);
        const float body = Vec3::Angle(sheep.transform().forward(), along);
        sheep.object().Destroy();
        return std::pair(off, body);
    };
    const auto [heading, body] = fallen(true);
    EXPECT_LT(heading, 5.f) << "its heading follows the fall, a frame behind";
    EXPECT_LT(body, 80.f) << "and its body turns after it, from across the fall";
    EXPECT_GT(fallen(false).first, 30.f);

    // However slowly it falls.
    MachineGround& slow = MakeCreature("MachineGround", "{'groundMotion': {'faceDirection': true}}", "'AIPilot': {}");
    slow.SetSignal(FallDown, true);
    Tick(slow, 0.05);
    ASSERT_EQ(slow.motion()->state(), MotionState::FreeFall);
    // A small push to the left, so the speed stays below 1 and the heading has to turn left to
    // pass.
    slow.motion()->SetVelocity({-0.5f, 0.f, 0.f});
    Tick(slow, 0.05);
    ASSERT_LT(slow.motion()->velocity().length(), 1.f);
    EXPECT_LT(Vec3::Angle(slow.motion()->direction(), slow.motion()->velocity()), 45.f);
    EXPECT_LT(slow.motion()->direction().x, -0.5f);
}

TEST_F(CreatureMotionTest, ALatchedCreatureIsCarriedRatherThanDrivenByPhysicsUntilItLetsGo) {
    MachineAir& bird = MakeCreature<MachineAir>("MachineAir", "{}", "'AirPilot': {}");
    const RigidBody& body = *bird.GetComponent<RigidBody>();
    ASSERT_FALSE(bird.isKinematic());
    bird.SetSignal(Latching, true);
    Tick(bird, 0.1);
    ASSERT_EQ(bird.motion()->state(), MotionState::Latching);
    EXPECT_TRUE(bird.isKinematic());
    EXPECT_FALSE(body.detectsCollisions()) << "it would push its host away";
    bird.SetSignal(Latching, false);
    Tick(bird, 0.1);
    EXPECT_NE(bird.motion()->state(), MotionState::Latching);
    EXPECT_FALSE(bird.isKinematic());
    EXPECT_TRUE(body.detectsCollisions());
}

TEST_F(CreatureMotionTest, APushOnTheBodyIsAddedToTheVelocityThatItsMotionGivesItForOneFrame) {
    struct Kind {
        std::string_view body, pilot;
    };
    // The push is straight up, across the way the twins travel, so the last check can look at y
    // alone.
    const Vec3 push{0.f, 3.f, 0.f};
    for (const auto& [body, pilot] :
         {Kind{"MachineAir", "'AirPilot': {}"}, Kind{"MachineWater", "'AirPilot': {}"},
          Kind{"MachineGround", "'AIPilot': {}"}, Kind{"MachineWallWalking", "'AirBoatPilot': {}"}}) {
        SCOPED_TRACE(body);
        // Twins on slabs of their own, far apart; the pushed one walks as its twin does.
        std::array<Machine*, 2> twins{};
        for (size_t i = 0; i < twins.size(); ++i) {
            const Vec3 at{100.f * static_cast<float>(i + 1), 0.f, 0.f};
            Slab(at + Vec3(0.f, -1.5f, 0.f), {40, 1, 4});
            // Asked for as the base Machine, since the kind of body changes with each round of the
            // loop.
            twins[i] = &MakeCreature<Machine>(body, "{}", pilot, at);
            PilotOf(*twins[i])->SetMoveSpeed(2.f);
            PilotOf(*twins[i])->GoTo(at + Vec3(10.f, 0.f, 0.f));
        }
        Tick({twins[0], twins[1]}, 0.3);
        for (int frame = 0; frame < 3; ++frame) {
            // A new push is added before each tick. If pushes piled up, the gap would be 6 on the
            // second frame instead of 3.
            twins[0]->AddExternalForce(push);
            Tick({twins[0], twins[1]}, 1.0 / 60);
            const Vec3 gap =
                twins[0]->GetComponent<RigidBody>()->velocity() - twins[1]->GetComponent<RigidBody>()->velocity();
            EXPECT_NEAR((gap - push).length(), 0.f, 0.05f) << frame;
        }
        Tick({twins[0], twins[1]}, 1.0 / 60);
        EXPECT_NEAR(twins[0]->GetComponent<RigidBody>()->velocity().y,
                    twins[1]->GetComponent<RigidBody>()->velocity().y, 0.05f)
            << "a push lasts one frame";
        // The next kind is placed at the same two spots, so these twins must be gone at once.
        for (Machine* twin : twins) twin->object().DestroyNow();
    }
}

TEST_F(CreatureMotionTest, AWallWalkerSettlesOnTheNearestSurfaceOrFallsUprightWithoutOne) {
    Slab({0.f, -2.5f, 0.f}, {10, 1, 4});  // its top 2 below
    Slab({1.5f, 0.f, 0.f}, {1, 10, 4});   // its face 1 to the right
    MachineWallWalking& spider = MakeCreature<MachineWallWalking>("MachineWallWalking", "{}", "'AirBoatPilot': {}");
    // Checked without a tick: the spawn itself picks the surface. The wall is 1 away and the floor
    // 2, so the wall wins, and its face at x = 1 is where the spider ends up.
    EXPECT_NEAR(Vec3::Dot(spider.upVector(), Vec3::left), 1.f, 1e-4f) << "up from the wall";
    EXPECT_NEAR(spider.position().x, 1.f, 1e-3f);
    EXPECT_FALSE(spider.IsInFreeFall());

    MachineWallWalking& lost =
        MakeCreature<MachineWallWalking>("MachineWallWalking", "{}", "'AirBoatPilot': {}", {40.f, 40.f, 0.f});
    Tick(lost, 0.1);
    EXPECT_TRUE(lost.IsInFreeFall());
    EXPECT_EQ(lost.upVector(), Vec3::up);
}

TEST_F(CreatureMotionTest, AWallWalkerLetGoOfItsSurfaceStandsUprightAndTakesItBackAsItWas) {
    Slab({1.5f, 0.f, 0.f}, {1, 10, 4});
    MachineWallWalking& spider = MakeCreature<MachineWallWalking>("MachineWallWalking", "{}", "'AirBoatPilot': {}");
    MC_MotionWallWalking& motion = WallMotion(spider);
    const Vec3 wall = motion.groundNormal();
    spider.UseGravity(false);
    // If the second call stored the surface again, it would store the upright one, and
    // UseGravity(true) would give back up instead of the wall.
    spider.UseGravity(false);  // a second time changes nothing
    EXPECT_EQ(motion.groundNormal(), Vec3::up);
    EXPECT_EQ(motion.groundDirection(), Vec3::right);
    spider.UseGravity(true);
    EXPECT_EQ(motion.groundNormal(), wall);
    EXPECT_EQ(spider.upVector(), wall);
}

TEST_F(CreatureMotionTest, AFishOutOfTheWaterFallsUnlessItHoldsOnToSomething) {
    MachineWater& carp =
        MakeCreature<MachineWater>("MachineWater", "{'waterMotion': {'spawnsInsideWater': false}}", "'AirPilot': {}");
    MachineWater& pike = MakeCreature<MachineWater>("MachineWater", "{}", "'AirPilot': {}", {5.f, 0.f, 0.f});
    MachineWater& leech = MakeCreature<MachineWater>("MachineWater", "{}", "'AirPilot': {}", {10.f, 0.f, 0.f});
    Tick({&carp, &pike, &leech}, 0.2);
    EXPECT_TRUE(carp.IsInFreeFall()) << "spawned out of the water";
    EXPECT_TRUE(pike.GetSignal(InWater));
    EXPECT_FALSE(pike.IsInFreeFall());

    // Both leave the water; the one latched on to something stays with it.
    leech.SetSignal(Latching, true);
    // The leech's Latching is set before its InWater is cleared, so no tick sees it out of the
    // water with nothing to hold on to.
    pike.SetSignal(InWater, false);
    leech.SetSignal(InWater, false);
    Tick({&pike, &leech}, 0.2);
    EXPECT_TRUE(pike.IsInFreeFall());
    EXPECT_FALSE(leech.IsInFreeFall()) << "latched on";
}

}  // namespace
}  // namespace game
