#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scenes.h"
#include "game/ai/CreatureFixture.h"
#include "game/ai/pilots/PilotKinds.h"
#include "game/assets/ShippedBundles.h"

namespace game {
namespace {

using enum SignalType;

class PilotTest : public CreatureFixture {
protected:
    /// Ticks the pilot alone for so long.
    void Drive(Pilot& pilot, double seconds, float* fastest = nullptr) {
        const double end = Time::Now() + seconds;
        while (Time::Now() < end) {
            RunFrames(1);
            pilot.CustomUpdate();
            if (fastest) *fastest = std::max(*fastest, pilot.speed());
        }
    }

    /// A stretch of ground whose top is at height 0.
    static SceneObject& GroundWithItsTopAtZero() {
        SceneObject& ground = *SceneObject::Create("ground");
        ground.setLayer(Layers::Find("Ground"));
        ground.transform().setPosition({0.f, -5.f, 0.f});
        ground.AddComponent<BoxCollider>()->setSize({40, 10, 10});
        return ground;
    }

    /// The lowest that a flyer goes below height 0 in two seconds, pushed so from outside in every frame.
    float LowestInTwoSeconds(MachineAir& bird, Vec3 push = Vec3::zero) {
        float lowest = 0.f;
        for (int frame = 0; frame < 60; ++frame) {
            PilotOf(bird)->AddImpulse(push);
            Tick(bird, 1.0 / 30);
            lowest = std::min(lowest, bird.position().y);
        }
        return lowest;
    }

    /// A flyer with an air pilot and no brain.
    MachineAir& MakeAirPilot() { return MakeCreature<MachineAir>("MachineAir", "{}", "'AirPilot': {}"); }
};

TEST_F(PilotTest, RailsSpreadInDepthAboutTheMiddleOne) {
    MachineGround& sheep = MakeCreature();
    Pilot& pilot = *sheep.pilot();
    const std::tuple<int, int, float> cases[] = {{0, 1, 0.f}, {0, 3, -1.f}, {1, 3, 0.f}, {2, 3, 1.f}, {0, 2, -1.f}};
    for (const auto& [rail, total, units] : cases) {
        pilot.SetRail(rail, total);
        const float separation = units == 0.f ? 0.f : pilot.zOffset() / units;
        EXPECT_TRUE(units == 0.f ? pilot.zOffset() == 0.f : separation >= 0.5f && separation <= 1.f)
            << rail << " of " << total << " gives " << pilot.zOffset();
    }
}

TEST_F(PilotTest, FreezingSlowsEverySpeedWithoutForgettingThem) {
    MachineGround& sheep = MakeCreature();
    Pilot& pilot = *sheep.pilot();
    pilot.SetMoveSpeed(4.f, false);
    pilot.SetBoostSpeed(8.f, false);
    pilot.SetFreezeFactor(0.f);
    EXPECT_EQ(pilot.speed(), 0.f);
    EXPECT_EQ(pilot.moveSpeed(), 0.f);
    EXPECT_EQ(pilot.boostSpeed(), 0.f);
    pilot.SetFreezeFactor(0.5f);
    EXPECT_FLOAT_EQ(pilot.moveSpeed(), 2.f);
    EXPECT_FLOAT_EQ(pilot.boostSpeed(), 4.f);
}

TEST_F(PilotTest, BoostRunsDryAndComesBackOnlyOnceMostlyRecovered) {
    MachineGround& sheep = MakeCreature();
    Pilot& pilot = *sheep.pilot();
    pilot.SetMoveSpeed(1.f, false);
    pilot.SetBoostSpeed(5.f, false);
    pilot.PressAction(PilotAction::Boost);
    // Full energy 10 drains by its own share each second, and runs dry at 0.1; it must then recover to 7.5.
    const double start = Time::Now();
    float last = pilot.speed();
    double dry = 0.0;
    double back = 0.0;
    while (Time::Now() - start < 10.0 && back == 0.0) {
        Drive(pilot, 1.0 / 30);
        if (dry == 0.0 && pilot.speed() < last - 0.01f) dry = Time::Now() - start;
        if (dry > 0.0 && pilot.speed() > last + 0.01f) back = Time::Now() - start - dry;
        last = pilot.speed();
    }
    EXPECT_NEAR(dry, std::log(100.0), 0.3) << "seconds of boost";
    EXPECT_NEAR(back, std::log(4.0), 0.3) << "seconds to recover";
}

TEST_F(PilotTest, AStillAirPilotDropsOutsidePushesAndKeepsItsHeading) {
    MachineAir& bird = MakeAirPilot();
    AIPilot& pilot = *PilotOf(bird);
    pilot.SetDirection(Vec3::left);
    pilot.AddImpulse(Vec3::up * 5.f);
    RunFrames(1);
    pilot.CustomUpdate();
    EXPECT_EQ(pilot.impulse(), Vec3::zero);
    EXPECT_EQ(pilot.direction(), Vec3::left);
}

TEST_F(PilotTest, AnAirPilotSeeksItsTargetAtItsSpeed) {
    MachineAir& bird = MakeAirPilot();
    AIPilot& pilot = *PilotOf(bird);
    pilot.SetMoveSpeed(3.f, false);
    pilot.GoTo({10.f, 0.f, 0.f});
    RunFrames(1);
    pilot.CustomUpdate();
    EXPECT_NEAR(pilot.impulse().x, 3.f, 0.05f);
    EXPECT_EQ(pilot.direction(), Vec3::right);
    // Dodging with no enemy about, it keeps to its way.
    pilot.PressAction(PilotAction::Avoid);
    Drive(pilot, 3.0);
    EXPECT_NEAR(pilot.impulse().x, 3.f, 0.05f);
}

TEST_F(PilotTest, AnAvoidingAirPilotSlidesAroundAnEnemyBetweenItAndItsTarget) {
    MachineAir& bird = MakeCreature<MachineAir>(
        "MachineAir", "{'sensor': {'sightRadius': 5, 'maxRadius': 3, 'minRadius': 1, 'radiusOffset': [1, 1]}}",
        "'AirPilot': {}");
    const Ptr<SceneObject> enemy = SceneObject::Create("enemy");
    enemy->transform().setPosition({2.f, 0.f, 0.f});
    bird.sensor().SetupEnemy(&enemy->transform(), 0.f, nullptr);
    bird.SetSignal(Alert, true);
    AIPilot& pilot = *PilotOf(bird);
    pilot.SetMoveSpeed(3.f, false);
    pilot.GoTo({10.f, 0.f, 0.f});
    pilot.PressAction(PilotAction::Avoid);
    Tick(bird, 0.5);
    ASSERT_TRUE(bird.enemy());
    EXPECT_GT(std::abs(pilot.impulse().y), std::abs(pilot.impulse().x)) << "it goes round, not into the enemy";
}

TEST_F(PilotTest, AnEnemysPushIsWholeWithinTwoUnitsAndFallsOffWithTheSquareOfTheDistanceBeyond) {
    // The enemy straight ahead, on the way to the target: the flyer is pushed aside at the push's own strength.
    for (const auto& [distance, push] : {std::pair{1.5f, 3.f}, {3.f, 3.f * 4.f / 9.f}, {4.f, 3.f * 4.f / 16.f}}) {
        MachineAir& bird = MakeCreature<MachineAir>(
            "MachineAir", "{'sensor': {'sightRadius': 8, 'maxRadius': 6, 'minRadius': 1, 'radiusOffset': [1, 1]}}",
            "'AirPilot': {}");
        const Ptr<SceneObject> enemy = SceneObject::Create("enemy");
        enemy->transform().setPosition(bird.position() + Vec3(distance, 0.f, 0.f));
        bird.sensor().SetupEnemy(&enemy->transform(), 0.f, nullptr);
        bird.SetSignal(Alert, true);
        AIPilot& pilot = *PilotOf(bird);
        pilot.SetMoveSpeed(0.f, false);
        Tick(bird, 0.2);
        ASSERT_TRUE(bird.enemy());
        pilot.SetMoveSpeed(3.f, false);
        pilot.GoTo(bird.position() + Vec3(10.f, 0.f, 0.f));
        pilot.PressAction(PilotAction::Avoid);
        Drive(pilot, 4.0);
        EXPECT_NEAR(pilot.impulse().length(), push, 0.02f) << "at " << distance;
        EXPECT_NEAR(pilot.impulse().x, 0.f, 0.02f) << "aside, at " << distance;
        bird.object().DestroyNow();
        enemy->DestroyNow();
    }
}

TEST_F(PilotTest, AGroundPilotFacesOnlyLeftOrRightAndRightForStraightUp) {
    MachineGround& sheep = MakeCreature<MachineGround>("MachineGround", "{}", "'GroundPilot': {}");
    AIPilot& pilot = *PilotOf(sheep);
    pilot.SetMoveSpeed(2.f, false);
    const std::pair<Vec3, Vec3> cases[] = {
        {{0, 5, 0}, Vec3::right}, {{-3, 1, 0}, Vec3::left}, {{4, -1, 0}, Vec3::right}};
    for (const auto& [target, facing] : cases) {
        pilot.GoTo(sheep.position() + target);
        RunFrames(1);
        pilot.CustomUpdate();
        EXPECT_EQ(pilot.direction(), facing) << target.x << ", " << target.y;
    }
}

TEST_F(PilotTest, ABasicPilotPutsItsBodyAtItsTarget) {
    MachineAir& bird = MakeCreature<MachineAir>("MachineAir", "{}", "'BasicPilot': {}");
    AIPilot& pilot = *PilotOf(bird);
    pilot.GoTo({3.f, 4.f, 0.f});
    RunFrames(1);
    pilot.CustomUpdate();
    EXPECT_EQ(bird.position(), Vec3(3.f, 4.f, 0.f));
    EXPECT_EQ(pilot.impulse(), Vec3::zero);
}

TEST_F(PilotTest, FallsAreLimitedByMassAndHalvedInWater) {
    const std::pair<float, float> cases[] = {{0.5f, 5.74f}, {1.f, 5.74f}, {2.f, 8.12f}};
    for (const auto& [mass, terminal] : cases) {
        MachineAir& bird = MakeCreature<MachineAir>("MachineAir", fmt::format("{{'airMotion': {{'mass': {}}}}}", mass));
        EXPECT_NEAR(bird.motion()->terminalVelocity(), terminal, 0.01f) << mass;
        bird.motion()->FreeFall();
        Tick(bird, 3.0);
        EXPECT_NEAR(bird.velocity().length(), terminal, 0.05f) << "it falls no faster";
        bird.SetSignal(InWater, true);
        Tick(bird, 0.5);
        EXPECT_NEAR(bird.velocity().length(), terminal / 2, 0.05f) << "nor half as fast in water";
    }
}

TEST_F(PilotTest, AJumpAskedForWithItsTakeOffLeavesTheGroundAndLands) {
    SceneObject& floor = *SceneObject::Create("floor");
    floor.setLayer(Layers::Find("Ground"));
    floor.transform().setPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>()->setSize({40, 1, 10});
    MachineGround& goat = MakeCreature<MachineGround>("MachineGround", "{}", "'GroundPilot': {}", {0, 0.2f, 0});
    const Ptr<SphereCollider> body = goat.object().AddComponent<SphereCollider>();
    body->setRadius(0.3f);
    body->setCenter({0, 0.3f, 0});
    Tick(goat, 1.0);
    const float ground = goat.position().y;

    // As a jump behaviour does on entry, in one go: the button, then the take-off.
    goat.pilot()->PressAction(PilotAction::Jump);
    goat.SetVelocity(Vec3::up * 15.f);
    float highest = ground;
    bool landed = false;
    for (int step = 0; step < 60 && !landed; ++step) {
        Tick(goat, 0.1);
        highest = std::max(highest, goat.position().y);
        landed = !goat.pilot()->IsActionPressed(PilotAction::Jump);
    }
    EXPECT_GT(highest, ground + 1.f) << "it took off";
    EXPECT_TRUE(landed) << "and came down, letting go of the button";
    EXPECT_NEAR(goat.position().y, ground, 0.2f);

    // With the ground gone under it at the top of its next jump, it drops a little more than it rose and then falls.
    goat.pilot()->PressAction(PilotAction::Jump);
    goat.SetVelocity(Vec3::up * 15.f);
    while (goat.velocity().y > 0.f && goat.position().y < ground + 50.f) Tick(goat, 0.05);
    const float top = goat.position().y;
    floor.Destroy();
    while (goat.motion()->state() != MotionState::FreeFall && goat.position().y > ground - 50.f) Tick(goat, 0.05);
    EXPECT_EQ(goat.motion()->state(), MotionState::FreeFall);
    const float dropped = (top - goat.position().y) / (top - ground);
    EXPECT_TRUE(dropped > 1.25f && dropped < 1.4f) << dropped << " times the height it rose";
}

TEST_F(PilotTest, AWalkerSpawnedOnTheGroundStaysOnItAndNotOnWhatLiesBeneath) {
    // Where two pieces of ground meet, one may reach on under the other, its top hidden in the rock.
    for (const float top : {0.f, -5.f}) {
        SceneObject& ground = *SceneObject::Create("ground");
        ground.setLayer(Layers::Find("Ground"));
        ground.transform().setPosition({0, top - 0.5f, 0});
        ground.AddComponent<BoxCollider>()->setSize({40, 1, 10});
    }
    for (const float height : {0.f, 0.4f, 2.f}) {
        MachineGround& goat = MakeCreature<MachineGround>("MachineGround", "{}", "'GroundPilot': {}", {0, height, 0});
        EXPECT_NEAR(goat.position().y, 0.f, 0.05f) << "spawned " << height << " above the ground";
        EXPECT_NEAR(PilotOf(goat)->homePosition().y, 0.f, 0.05f) << "its home is on the ground too";
        goat.object().Destroy();
    }
}

TEST_F(PilotTest, AFlyerTurnedAsideByTheGroundSlidesAlongItAndNotIntoIt) {
    // Heading left and down at a floor, and right and up at a ceiling: a quarter turn the same way round for both
    // would send one of them into its surface.
    const std::tuple<float, Vec3, float> cases[] = {{-3.f, {-10.f, -6.f, 0.f}, 1.f}, {3.f, {10.f, 6.f, 0.f}, -1.f}};
    for (const auto& [height, target, away] : cases) {
        SceneObject& surface = *SceneObject::Create("surface");
        surface.setLayer(Layers::Find("Ground"));
        surface.transform().setPosition({0.f, height, 0.f});
        surface.AddComponent<BoxCollider>()->setSize({40, 1, 10});
        MachineAir& bird = MakeCreature<MachineAir>("MachineAir", "{}", "'AirPilot': {'avoidCollisions': true}");
        AIPilot& pilot = *PilotOf(bird);
        pilot.SetMoveSpeed(3.f, false);
        pilot.GoTo(target);
        pilot.SetDirection((target - bird.position()).normalized());
        Drive(pilot, 1.0);
        EXPECT_GT(pilot.impulse().y * away, 0.f) << "it turns away from the surface at " << height;
        EXPECT_GT(pilot.impulse().x * target.x, 0.f) << "and goes on its way";
        surface.Destroy();
        bird.object().Destroy();
    }
}

// A flyer that keeps out of the water is pushed up while it is in it, whatever way it heads; one that does not keeps
// its way down.
TEST_F(PilotTest, AFlyerThatAvoidsTheWaterIsPushedUpOutOfIt) {
    for (const bool avoids : {true, false}) {
        SCOPED_TRACE(avoids ? "avoiding the water" : "not avoiding it");
        MachineAir& bird =
            MakeCreature<MachineAir>("MachineAir", "{}", fmt::format("'AirPilot': {{'avoidWater': {}}}", avoids));
        bird.SetSignal(InWater, true);
        AIPilot& pilot = *PilotOf(bird);
        pilot.SetMoveSpeed(3.f, false);
        const Vec3 target(1.f, -10.f, 0.f);
        pilot.GoTo(target);
        pilot.SetDirection((target - bird.position()).normalized());
        Drive(pilot, 1.0);
        EXPECT_EQ(pilot.impulse().y > 0.f, avoids) << pilot.impulse().y;
        bird.object().Destroy();
    }
}

// The rocket goblin's fuse sparks while its pilot holds the button, and goes out when it lets go.
TEST_F(PilotTest, AButtonsSparkBurnsWhileThePilotHoldsIt) {
    LoadShippedBundles();
    MachineAir& goblin = MakeCreature<MachineAir>(
        "MachineAir", "{}",
        "'AirPilot': {}, 'ButtonActivateParticle': {'particleName': 'FX_FireSpark', 'action': 'Button_A'}");
    RunFrames(1);
    ParticleEmitter* spark = nullptr;
    for (ParticleEmitter* emitter : Scenes::FindComponents<ParticleEmitter>(true)) {
        if (emitter->object().name().starts_with("FX_FireSpark")) spark = emitter;
    }
    ASSERT_TRUE(spark);
    EXPECT_FALSE(spark->emitting()) << "ready, and out";
    AIPilot& pilot = *PilotOf(goblin);
    for (const bool held : {true, false, true}) {
        pilot.SetAction(PilotAction::Button_A, held);
        RunFrames(2);
        EXPECT_EQ(spark->emitting(), held);
        EXPECT_TRUE(spark->object().activeInHierarchy()) << "it is put out, not away";
    }
}

TEST_F(PilotTest, AFlyerLookingAtSomethingFarProbesForObstaclesNoFurtherThanWhenItLooksAhead) {
    // Its look at a dragon 3 below is as long as the way to it: the ground 7 below is beyond the probe all the same.
    SceneObject& ground = *SceneObject::Create("ground");
    ground.setLayer(Layers::Find("Ground"));
    ground.transform().setPosition({0.f, -7.5f, 0.f});
    ground.AddComponent<BoxCollider>()->setSize({40, 1, 10});
    MachineAir& bird = MakeCreature<MachineAir>("MachineAir", "{}", "'AirPilot': {'avoidCollisions': true}");
    AIPilot& pilot = *PilotOf(bird);
    pilot.SetMoveSpeed(3.f, false);
    pilot.GoTo({-10.f, 0.f, 0.f});
    pilot.SetDirection({0.f, -3.f, 0.f}, true);
    Drive(pilot, 1.0);
    EXPECT_NEAR(pilot.impulse().y, 0.f, 1e-3f) << "nothing pushes it up";
    EXPECT_LT(pilot.impulse().x, -2.9f) << "and it flies on its way at its speed";
}

TEST_F(PilotTest, AFlyerThatFleesFromRestOnTheGroundLooksAsItTurnsAndStaysOutOfIt) {
    // At rest on the ground with the dragon above and behind, its flight turns down and away: whatever frame its turn
    // to look comes in, it must look as it turns, for a look from inside the ground finds nothing.
    SceneObject& ground = GroundWithItsTopAtZero();
    const Ptr<SceneObject> enemy = SceneObject::Create("enemy");
    enemy->transform().setPosition({-1.f, 1.f, 0.f});
    for (int slot = 0; slot < AirPilot::COLLISION_CHECK_POOLS; ++slot) {
        MachineAir& bird = MakeCreature<MachineAir>(
            "MachineAir", "{'sensor': {'sightRadius': 5, 'maxRadius': 3, 'minRadius': 1, 'radiusOffset': [1, 1]}}",
            "'AirPilot': {'avoidCollisions': true}");
        bird.transform().setPosition({0.f, 0.05f, 0.f});
        bird.sensor().SetupEnemy(&enemy->transform(), 0.f, nullptr);
        bird.SetSignal(Alert, true);
        AIPilot& pilot = *PilotOf(bird);
        pilot.SetMoveSpeed(3.5f, false);
        pilot.GoTo({6.f, 0.05f, 0.f});
        pilot.PressAction(PilotAction::Avoid);
        EXPECT_GT(LowestInTwoSeconds(bird), -0.25f)
            << "the flyer brought out " << slot << " after the first went into the ground";
        bird.object().Destroy();
    }
    ground.Destroy();
}

TEST_F(PilotTest, APushFromOutsideKeepsAFlyerOutOfTheGroundItSteersClearOf) {
    // A fleeing flyer at rest on the ground is pushed away from a dragon above and behind it, down into the ground:
    // the push takes it along the surface, not into it.
    SceneObject& ground = GroundWithItsTopAtZero();
    MachineAir& bird = MakeCreature<MachineAir>("MachineAir", "{}", "'AirPilot': {'avoidCollisions': true}");
    bird.transform().setPosition({0.f, 0.05f, 0.f});
    AIPilot& pilot = *PilotOf(bird);
    pilot.SetMoveSpeed(2.f, false);
    pilot.GoTo({6.f, 0.05f, 0.f});
    pilot.PressAction(PilotAction::Avoid);
    EXPECT_GT(LowestInTwoSeconds(bird, Vec3(1.f, -2.f, 0.f).normalized() * 0.6f), -0.25f)
        << "the push took it into the ground";
    EXPECT_GT(bird.position().x, 1.f) << "it went on its way along the surface";
    bird.object().Destroy();
    ground.Destroy();
}

TEST_F(PilotTest, AFlyerTurnedAsideByTheRockDoesNotTurnBackIntoIt) {
    // Making for a point beyond a cliff, it is turned aside along the face; once the push has worn off it heads for
    // the point again, into the face, and whatever frame its turn to look comes in, it must see the rock before it is
    // inside, for a look from inside finds nothing.
    SceneObject& rock = *SceneObject::Create("rock");
    rock.setLayer(Layers::Find("Ground"));
    rock.transform().setPosition({10.f, 0.f, 0.f});
    rock.AddComponent<BoxCollider>()->setSize({10, 200, 10});  // its face at x 5
    for (int slot = 0; slot < AirPilot::COLLISION_CHECK_POOLS; ++slot) {
        MachineAir& bird = MakeCreature<MachineAir>("MachineAir", "{}", "'AirPilot': {'avoidCollisions': true}");
        AIPilot& pilot = *PilotOf(bird);
        pilot.SetMoveSpeed(3.f, false);
        pilot.GoTo({40.f, 0.f, 0.f});
        float deepest = -5.f;  // the furthest past the face
        for (int frame = 0; frame < 30 * 20; ++frame) {
            Tick(bird, 1.0 / 30);
            deepest = std::max(deepest, bird.position().x - 5.f);
        }
        EXPECT_LT(deepest, 0.f) << "the flyer brought out " << slot << " after the first went into the rock";
        bird.object().Destroy();
    }
    rock.Destroy();
}

TEST_F(PilotTest, AFastFlyerSeesTheGroundBeforeItIsInsideWhicheverFrameItsTurnToLookComesIn) {
    // Fleeing fast and slanting down at the floor from beyond its probe's reach, it flies further between two turns to
    // look than the probe reaches: it must look again before it has flown past what it saw, or it is in the ground
    // before its next look, and a look from inside finds nothing.
    SceneObject& ground = GroundWithItsTopAtZero();
    for (int slot = 0; slot < AirPilot::COLLISION_CHECK_POOLS; ++slot) {
        MachineAir& bird = MakeCreature<MachineAir>("MachineAir", "{}", "'AirPilot': {'avoidCollisions': true}");
        bird.transform().setPosition({0.f, 6.f, 0.f});
        AIPilot& pilot = *PilotOf(bird);
        pilot.SetMoveSpeed(9.f, false);
        const Vec3 target{-20.f, -15.f, 0.f};
        pilot.GoTo(target);
        pilot.SetDirection((target - bird.position()).normalized());
        float lowest = 6.f;
        for (int frame = 0; frame < 60; ++frame) {
            Tick(bird, 1.0 / 30);
            lowest = std::min(lowest, bird.position().y);
        }
        EXPECT_GT(lowest, 0.f) << "the flyer brought out " << slot << " after the first went into the ground";
        bird.object().Destroy();
    }
    ground.Destroy();
}

}  // namespace
}  // namespace game
