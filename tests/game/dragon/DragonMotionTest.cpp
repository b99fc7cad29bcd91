// The dragon's flight through the real physics, with the roster's numbers.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioItem.h"
#include "engine/audio/AudioObject.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/scene/Scenes.h"
#include "game/app/GameSettings.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/fx/DragonTint.h"
#include "game/dragon/motion/DragonMotionParams.h"
#include "game/dragon/motion/FlyLoopBehaviour.h"

namespace game {

/// Counts what the dragon's body hears of the water.
class WaterEars : public Component {
    CLASS(WaterEars, Component)

public:
    void OnTriggerEnter(Collider& other) override { heard += other.object().tag() == "Water" ? "+" : ""; }
    void OnTriggerExit(Collider& other) override { heard += other.object().tag() == "Water" ? "-" : ""; }

    std::string heard;
};

DESCRIBE(WaterEars)

namespace {

using State = DragonMotion::State;

class DragonMotionTest : public DragonFixture {
protected:
    /// The speed that the drag balances, for a force factor: force / mass / friction.
    static float TopSpeed(const IDragonData& data, float factor = 1.f) {
        return data.maxForce() * factor / data.mass() / data.friction();
    }
    /// The nose's angle above the horizon, in degrees.
    static float Pitch() {
        const Vec3 forward = InstanceManager::player()->transform().forward();
        return std::asin(Math::Clamp(forward.y, -1.f, 1.f)) * Math::RadToDeg;
    }
};

TEST_F(DragonMotionTest, TopSpeedIsForceOverMassAndFrictionAndBoostRaisesItByTheMultiplier) {
    for (const std::string_view sku : {"dragon_baby", "dragon_classic"}) {
        SCOPED_TRACE(sku);
        const DragonPlayer& dragon = Spawn(sku);
        const IDragonData& data = *dragon.data();
        Hold(Key::Right);
        RunFor(2.0);
        // Gravity pulls down while the force pushes along: the drag settles each on its own.
        EXPECT_NEAR(Velocity().x, TopSpeed(data), 0.05f);
        EXPECT_NEAR(Velocity().y, -DragonMotion::GRAVITY * data.gravityModifier() / data.friction(), 0.05f);
        EXPECT_NEAR(Motion().absoluteMaxSpeed(), TopSpeed(data, data.boostMultiplier()), 1e-3f);

        Hold(Key::X);
        RunFor(1.0);
        EXPECT_TRUE(dragon.dragonBoostBehaviour()->IsBoostActive());
        EXPECT_NEAR(Velocity().x, TopSpeed(data, data.boostMultiplier()), 0.1f);
        ReleaseAll();
        RunFrames(1);
    }
}

TEST_F(DragonMotionTest, ADiveCarriesTheDragonsWeightAndAClimbFightsIt) {
    for (const std::string_view sku : {"dragon_baby", "dragon_balrog"}) {
        SCOPED_TRACE(sku);
        const IDragonData& data = *Spawn(sku, {0.f, 100.f, 0.f}).data();
        const float push = data.maxForce() / data.mass();
        const float weight = DragonMotion::GRAVITY * data.gravityModifier();
        const auto speedHeading = [this](std::initializer_list<Key> keys) {
            ReleaseAll();
            for (const Key key : keys) Hold(key);
            RunFor(1.0);
            return Velocity().length();
        };
        const float cruise = speedHeading({Key::Right});
        const float dive = speedHeading({Key::Down});
        const float climb = speedHeading({Key::Up});
        EXPECT_NEAR(cruise, std::hypot(push, weight) / data.friction(), 0.05f);
        EXPECT_NEAR(dive, (push + weight) / data.friction(), 0.05f);
        EXPECT_NEAR(climb, (push - weight) / data.friction(), 0.05f);
        // The roster's gravity is what gives a dive its weight: a fifth or so faster, and a climb as much slower.
        EXPECT_GT(dive, cruise * 1.15f);
        EXPECT_LT(climb, cruise * 0.85f);
        std::printf("%s: cruise %.2f, dive %.2f, climb %.2f\n", std::string(sku).c_str(), cruise, dive, climb);
        ReleaseAll();
        RunFrames(1);
    }
}

TEST_F(DragonMotionTest, LettingGoDecaysTheSpeedAndTheDragonIdles) {
    Spawn();
    Hold(Key::Right);
    RunFor(1.0);
    const float flying = Velocity().x;
    ReleaseAll();
    RunFrames(2);
    EXPECT_EQ(Motion().state(), State::Idle);
    RunFor(1.0);
    EXPECT_LT(Velocity().x, flying * 0.1f);
    EXPECT_GT(Velocity().x, 0.f);
}

TEST_F(DragonMotionTest, ABoostWithoutSteeringFliesTheWayTheDragonWasLastSteered) {
    const IDragonData& data = *Spawn().data();
    Hold(Key::Up);
    RunFor(0.5);
    Release(Key::Up);
    Hold(Key::Right);
    RunFor(1.0);
    Release(Key::Right);
    RunFor(0.25);
    Hold(Key::X);
    RunFor(1.0);
    EXPECT_NEAR(Velocity().x, TopSpeed(data, data.boostMultiplier()), 0.1f);
    EXPECT_NE(Motion().state(), State::Idle);
}

// What is tagged to bounce sends the dragon off at four times its top speed, however fast it came: a solid back the
// way it came, mirrored about the face it met, and a volume on its way but rising, mirrored about the level's up.
TEST_F(DragonMotionTest, ABounceSendsTheDragonOffAtFourTimesItsTopSpeedHoweverFastItCame) {
    struct Case {
        const char* name;
        bool volume;
        float wallX;  // how far ahead it stands: near, it is met before the dragon has its speed
    };
    for (const Case& bounce :
         {Case{"a solid, at speed", false, 8.f}, Case{"a solid, slowly", false, 0.8f}, Case{"a volume", true, 8.f}}) {
        SCOPED_TRACE(bounce.name);
        Spawn("dragon_baby", {0.f, 100.f, 0.f});
        const float leaving = 4.f * Motion().absoluteMaxSpeed();
        const float wallX = bounce.wallX;
        SceneObject& pad = Ground({wallX + 1.f, 100.f, 0.f}, {2.f, 20.f, 10.f}, bounce.volume ? "Water" : "Ground");
        pad.setTag("Bounce");
        if (bounce.volume) pad.GetComponent<BoxCollider>()->setTrigger(true);
        Hold(Key::Right);
        float fastest = 0.f;
        Vec3 off;
        for (int frame = 0; frame < 600 && fastest < leaving * 0.9f; ++frame) {
            RunFrames(1);
            if (Velocity().length() > fastest) {
                fastest = Velocity().length();
                off = Velocity();
            }
        }
        ReleaseAll();
        EXPECT_NEAR(fastest, leaving, leaving * 0.08f);
        if (bounce.volume) {
            EXPECT_GT(off.y, 0.f) << fmt::format("{} {} {}", off.x, off.y, off.z);
            EXPECT_GT(off.x, 0.f) << fmt::format("{} {} {}", off.x, off.y, off.z);
        } else {
            EXPECT_LT(off.x, -0.5f * off.length()) << fmt::format("{} {} {}", off.x, off.y, off.z);
        }
        pad.Destroy();
        RunFrames(1);
    }
}

// The small rules of flight: a climb never glides, the body bends into a turn by more than the turn alone, and a
// dragon idling just above the ground hovers up a little.
TEST_F(DragonMotionTest, AClimbNeverGlidesATurnBendsTheBodyAndIdlingNearTheGroundHoversUp) {
    {
        SCOPED_TRACE("gliding");
        Spawn("dragon_baby", {0.f, 100.f, 0.f});
        const Ptr<Animator> animator = InstanceManager::player()->transform().Find("view")->GetComponent<Animator>();
        const Ptr<FlyLoopBehaviour> loop = animator->FindBehaviour<FlyLoopBehaviour>();
        ASSERT_TRUE(loop);
        Hold(Key::Right);
        RunFor(0.5);
        EXPECT_TRUE(loop->allowGlide()) << "level flight may glide";
        // And it does, after three to four seconds of flapping, for four to six.
        const auto gliding = [&] { return animator->GetBool(DragonMotionParams::ANIM_GLIDE); };
        EXPECT_FALSE(gliding());
        EXPECT_TRUE(RunUntil(gliding, 135));
        EXPECT_TRUE(RunUntil([&] { return !gliding(); }, 195));
        // The climb below starts in the next glide, which it must cut short well before its four seconds are out.
        ASSERT_TRUE(RunUntil(gliding, 135));
        // Steered up and to the side, the nose is first well above where the dragon heads, and the body bends by twice
        // that: by the turn alone it would bend no more than 0.2 before the nose came round.
        Hold(Key::Up);
        float bent = 0.f;
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames(1);
            bent = std::max(bent, animator->GetFloat(DragonMotionParams::ANIM_DIRECTION_Y));
        }
        EXPECT_GT(bent, 0.25f);
        Release(Key::Right);
        RunFor(0.5);
        EXPECT_FALSE(loop->allowGlide()) << "straight up";
        EXPECT_FALSE(gliding()) << "a steep climb ends the glide it began in";
        ReleaseAll();
        RunFrames(1);
    }
    {
        SCOPED_TRACE("hovering");
        Ground({0.f, -5.f, 0.f}, {400.f, 10.f, 10.f});
        Spawn("dragon_baby", {0.f, 1.f, 0.f});
        RunFor(1.0);
        EXPECT_NEAR(Velocity().y, 0.1f, 0.02f);
    }
}

// A dragon whose modifiers strengthen the air currents is carried up an updraft faster, by their share.
TEST_F(DragonMotionTest, AnAirCurrentModifierStrengthensTheUpdraft) {
    std::vector<float> rises;
    for (const float modifier : {0.f, 50.f}) {
        SCOPED_TRACE(modifier);
        SceneObject& holder = *MakeTemplate(R"({'components': {'RegionHolder': {'levelCurrents': [
            {'name': 'Updraft', 'splineForce': 'draft', 'vertices': [[-20, 80], [20, 80], [20, 200], [-20, 200]]}]}},
            'children': {'draft': {'position': [0, 80, 0], 'components': {
                'Spline::BezierSpline': {'points': [[0, 0, 0], [0, 40, 0], [0, 80, 0], [0, 120, 0]]},
                'BezierSplineForce': {'magnitude': 12}}}}})")
                                   .Instantiate();
        Spawn("dragon_baby", {0.f, 60.f, 0.f});
        RunFor(1.0);                               // at rest below the draft
        Motion().AddAirCurrentModifier(modifier);  // as the modifiers of the run do before it meets a current
        Motion().MoveToSpawnPosition({0.f, 100.f, 0.f});
        RunFor(0.3);
        rises.push_back(Velocity().y);
        Motion().AddAirCurrentModifier(-modifier);
        holder.Destroy();
        RunFrames(1);
    }
    EXPECT_GT(rises[0], 1.f) << "the updraft carries it up";
    EXPECT_GT(rises[1], rises[0] * 1.3f) << rises[0] << " " << rises[1];
}

TEST_F(DragonMotionTest, ThePitchStopsAtFortyUpAndSixtyDown) {
    Spawn("dragon_baby", {0.f, 100.f, 0.f});
    Hold(Key::Up);
    RunFor(1.0);
    EXPECT_NEAR(Pitch(), 40.f, 1.f);
    Release(Key::Up);
    Hold(Key::Down);
    RunFor(1.5);
    EXPECT_EQ(Motion().state(), State::Fly_Down);
    EXPECT_NEAR(Pitch(), -60.f, 1.f);
}

TEST_F(DragonMotionTest, SteeredIntoTheGroundItSkimsAlongItToTheSideItLeansToOrElseFaces) {
    Ground({0.f, -5.f, 0.f}, {400.f, 10.f, 10.f});
    DragonPlayer& dragon = Spawn("dragon_baby", {0.f, 4.f, 0.f});
    const Transform& head = dragon.object().FindDescendant("head")->transform();
    const Transform& snout = dragon.object().FindDescendant("Muzzle")->transform();
    // Level along the ground, its head in the plane and its snout out of the ground: nothing of it nosing in.
    const auto skims = [&](float side) {
        EXPECT_EQ(Motion().state(), State::Fly);
        EXPECT_GT(dragon.transform().forward().x * side, 0.95f);
        EXPECT_NEAR(head.position().z, 0.f, 0.1f);
        EXPECT_GT(head.position().y, Position().y);
        EXPECT_GT(snout.position().y, 0.25f);
    };
    // Steered straight down, it keeps to the side it faced; a lean of the steering turns it.
    Hold(Key::Down);
    RunFor(1.5);
    skims(1.f);
    Hold(Key::Left);
    RunFor(1.0);
    skims(-1.f);
    Release(Key::Left);
    RunFor(1.0);
    skims(-1.f);
    // Off the ground it dives as ever.
    Motion().MoveToSpawnPosition({0.f, 60.f, 0.f});
    RunFor(1.0);
    EXPECT_EQ(Motion().state(), State::Fly_Down);
    EXPECT_NEAR(Pitch(), -60.f, 1.f);
}

TEST_F(DragonMotionTest, SteeredIntoAWallItHoldsTheTipOfItsSnoutOutOfTheRock) {
    // Its face at x = 4. The head's collider alone stops the body with the snout's tip inside.
    Ground({6.f, 10.f, 0.f}, {4.f, 30.f, 10.f});
    for (const std::string_view sku : {"dragon_baby", "dragon_classic"}) {
        SCOPED_TRACE(sku);
        DragonPlayer& dragon = Spawn(sku, {-2.f, 12.f, 0.f});
        const Transform& tip = dragon.object().FindDescendant("Fire_Dummy")->transform();
        Hold(Key::Right);
        RunFor(2.0);
        for (int second = 0; second < 3; ++second) {
            RunFor(1.0);
            EXPECT_LT(tip.position().x, 3.95f);  // clear of it
            EXPECT_GT(tip.position().x, 3.6f);   // and against it, not thrown off
        }
        ReleaseAll();
        RunFrames(1);
    }
}

TEST_F(DragonMotionTest, AtFullBoostOnTheLongestStepItNeverPassesThroughTheGround) {
    Time::setPhysicsStep(0.05f);
    // A slab that a step's travel at full boost clears, body and all.
    constexpr float SLAB = 0.1f;
    Ground({0.f, 0.f, 0.f}, {400.f, SLAB, 10.f});
    const DragonPlayer& dragon = Spawn("dragon_baby", {0.f, 12.f, 0.f});
    const float body = 0.45f * dragon.transform().localScale().x;
    ASSERT_GT(Motion().absoluteMaxSpeed() * 0.05f, SLAB + 2.f * body);
    Hold(Key::Down);
    Hold(Key::X);
    float lowest = Position().y;
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        lowest = std::min(lowest, Position().y);
    }
    EXPECT_TRUE(dragon.dragonBoostBehaviour()->IsBoostActive() || dragon.energy() < dragon.energyMax());
    EXPECT_GT(lowest, SLAB / 2.f);
    Time::setPhysicsStep(1.f / 30.f);
}

TEST_F(DragonMotionTest, WaterSwimsTheDragonAndItLeavesThroughExitingWater) {
    Volume("Water", {0.f, -10.f, 0.f}, {400.f, 20.f, 10.f});
    Spawn("dragon_baby", {0.f, 4.f, 0.f});
    Hold(Key::Down);
    ASSERT_TRUE(RunUntil([] { return Motion().state() == State::InsideWater; }, 120));
    // Flattened towards the plane of play while it swims, so that it stays within the water's panes.
    const auto depthScale = [] {
        const Ptr<DragonTint> tint = InstanceManager::player()->GetComponent<DragonTint>();
        return tint->GetDragonMaterials().front()->GetFloat(PropertyId("_VertexScaleZ"));
    };
    EXPECT_EQ(depthScale(), 0.25f);
    const float entry = Position().y;
    RunFor(1.0);
    EXPECT_LT(Position().y, entry - 1.f);

    // A dragon that cannot swim freely loses its diving power and is carried back up.
    RunFor(5.0);
    const float deepest = Position().y;
    RunFor(2.0);
    EXPECT_GT(Position().y, deepest);
    Release(Key::Down);
    Hold(Key::Up);
    ASSERT_TRUE(RunUntil([] { return Motion().state() == State::ExitingWater; }, 300));
    EXPECT_TRUE(RunUntil([] { return Motion().state() == State::Fly; }, 10));
    EXPECT_EQ(depthScale(), 1.f);
}

TEST_F(DragonMotionTest, ADragonThatCannotSwimGaspsOnceDeepDownWhenItsDivingPowerGivesOut) {
    Volume("Water", {0.f, -60.f, 0.f}, {400.f, 120.f, 10.f});
    Spawn("dragon_baby", {0.f, 4.f, 0.f});
    ParticleEmitter* lastAir = nullptr;
    const Ptr<Transform> mouth = InstanceManager::player()->GetComponent<DragonEatBehaviour>()->mouth();
    for (ParticleEmitter* emitter : mouth->object().GetComponentsInChildren<ParticleEmitter>(true)) {
        if (emitter->object().name().starts_with("PS_NoAirBubbles")) lastAir = emitter;
    }
    ASSERT_TRUE(lastAir);
    Hold(Key::Down);
    ASSERT_TRUE(RunUntil([] { return Motion().state() == State::InsideWater; }, 120));
    const double entry = Time::Now();
    ASSERT_TRUE(RunUntil([&] { return lastAir->emitting(); }, 300)) << "its last air bursts out";
    const double gasp = Time::Now() - entry;
    // Some 4 s in, as the diving power of 1.5 runs down by 0.28 a second.
    EXPECT_GT(gasp, 2.0) << "not while its diving power still carries it down";
    int gasps = 1;
    bool was = true;
    for (int frame = 0; frame < 150; ++frame) {
        RunFrames(1);
        gasps += lastAir->emitting() && !was;
        was = lastAir->emitting();
    }
    EXPECT_EQ(gasps, 1);
}

TEST_F(DragonMotionTest, ADrownedDragonFloatsUpToTheSurfaceAndNoHigher) {
    Volume("Water", {0.f, -10.f, 0.f}, {400.f, 20.f, 10.f});
    DragonPlayer& dragon = Spawn("dragon_baby", {0.f, 4.f, 0.f});
    Hold(Key::Down);
    ASSERT_TRUE(RunUntil([] { return Motion().state() == State::InsideWater; }, 120));
    const float entry = Position().y;
    RunFor(0.6);
    ReleaseAll();
    ASSERT_LT(Position().y, entry - 2.f);
    dragon.AddLife(-dragon.health() - 1.f, DamageType::NORMAL, nullptr);
    ASSERT_EQ(Motion().state(), State::Dead);
    // Deep below, each step its weight times the water's and the dead body's multipliers lifts it, against the drag.
    const float lift = DragonMotion::GRAVITY * dragon.data()->gravityModifier() *
                       DragonMotion::WATER_GRAVITY_MULTIPLIER * DragonMotion::DEAD_GRAVITY_MULTIPLIER;
    const float friction = dragon.data()->friction();
    ASSERT_LT(Velocity().y, 0.f) << "still sinking from the dive";
    for (int step = 0; step < 2; ++step) {
        const float before = Velocity().y;
        RunFrames(1);
        EXPECT_NEAR(Velocity().y, before + (lift - friction * before) * Time::physicsStep(),
                    0.01f * lift * Time::physicsStep())
            << step;
    }
    float highest = Position().y;
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        highest = std::max(highest, Position().y);
    }
    EXPECT_GT(highest, entry - 1.5f) << "it rises";
    EXPECT_LT(highest, entry + 0.05f) << "and stays in the water";
}

TEST_F(DragonMotionTest, ADiveAndARiseFastEnoughSplashWithTheirOwnSounds) {
    const auto sounding = [](std::string_view id) {
        return std::ranges::count_if(Scenes::FindComponents<AudioObject>(false), [&](const AudioObject* sound) {
            return sound->item().id == id && sound->playing();
        });
    };
    Volume("Water", {0.f, -10.f, 0.f}, {400.f, 20.f, 10.f});
    Spawn("dragon_baby", {0.f, 4.f, 0.f});
    Hold(Key::Down);
    ASSERT_TRUE(RunUntil([] { return Motion().state() == State::InsideWater; }, 120));
    ASSERT_GT(std::abs(Motion().velocity().y), 2.f);
    EXPECT_EQ(sounding("sfx_dragon_water_enter_splash"), 1);
    EXPECT_EQ(sounding("sfx_dragon_water_enter"), 0);
    RunFor(3.0);
    Release(Key::Down);
    Hold(Key::Up);
    ASSERT_TRUE(RunUntil([] { return Motion().state() == State::ExitingWater; }, 300));
    ASSERT_GT(std::abs(Motion().velocity().y), 2.f);
    EXPECT_EQ(sounding("sfx_dragon_water_exit_splash"), 1);
    EXPECT_EQ(sounding("sfx_dragon_water_exit"), 0);
}

TEST_F(DragonMotionTest, RisingOutOfTheWaterTheDragonFliesOnThroughWaterItMeetsAtOnce) {
    Volume("Water", {0.f, -10.f, 0.f}, {400.f, 20.f, 10.f});
    SceneObject& above = Volume("Water", {0.f, 500.f, 0.f}, {400.f, 40.f, 10.f});
    Spawn("dragon_baby", {0.f, 4.f, 0.f});
    Hold(Key::Down);
    ASSERT_TRUE(RunUntil([] { return Motion().state() == State::InsideWater; }, 120));
    RunFor(1.0);
    Release(Key::Down);
    Hold(Key::Up);
    ASSERT_TRUE(RunUntil([] { return Motion().state() == State::ExitingWater; }, 300));
    ASSERT_GT(Velocity().y, 0.f);
    // Other water, met before the dragon is quite out of the first: its bottom at the dragon's middle.
    above.transform().setPosition({0.f, Position().y + 20.f, 0.f});
    std::set<State> states;
    for (int frame = 0; frame < 15; ++frame) {
        RunFrames(1);
        states.insert(Motion().state());
    }
    EXPECT_FALSE(states.contains(State::InsideWater));
    EXPECT_TRUE(states.contains(State::Fly));
    EXPECT_FALSE(Motion().IsInsideWater());
}

TEST_F(DragonMotionTest, OnlyOneOfTheDragonsCollidersFeelsTheWater) {
    // With two, the head would take the dragon out of the water while its body is still under.
    Volume("Water", {0.f, -10.f, 0.f}, {400.f, 20.f, 10.f});
    const Ptr<WaterEars> ears = Spawn("dragon_baby", {0.f, 4.f, 0.f}).object().AddComponent<WaterEars>();
    Hold(Key::Down);
    ASSERT_TRUE(RunUntil([] { return Motion().state() == State::InsideWater; }, 120));
    RunFor(1.0);
    Release(Key::Down);
    Hold(Key::Up);
    ASSERT_TRUE(RunUntil([] { return Motion().state() == State::Fly; }, 300));
    RunFor(0.5);
    EXPECT_EQ(ears->heard, "+-");
}

TEST_F(DragonMotionTest, ADragonThatTurnsOnIdleHoversFacingTheSideItLastFlewTo) {
    if (!Scenes::FindObject(DragonControlPlayer::INPUT_OBJECT))
        Resources::LoadTemplate("UI/Game/PF_GameInput")
            ->Instantiate()
            ->setName(std::string(DragonControlPlayer::INPUT_OBJECT));
    const Ptr<SceneObject> dragon =
        Resources::LoadTemplate("dragon/PF_SideFacingDragon")->Instantiate(nullptr, [](SceneObject& player) {
            player.setName(GameSettings::playerName());
        });
    dragon->SetActive(true);
    Motion().MoveToSpawnPosition({0.f, 50.f, 0.f});
    RunFrames(1);
    for (const auto& [key, side] : {std::pair(Key::Right, Vec3::right), {Key::Left, Vec3::left}}) {
        Hold(key);
        Hold(Key::Up);
        RunFor(0.6);
        ReleaseAll();
        ASSERT_TRUE(RunUntil([] { return Motion().state() == State::Idle; }, 300));
        RunFrames(1);
        EXPECT_EQ(Motion().direction(), side);
    }
}

TEST_F(DragonMotionTest, ABoostedClimbIntoOuterSpaceFadesAndFallsBack) {
    const DragonPlayer& dragon = Spawn("dragon_baby", {0.f, 165.f, 0.f});
    dragon.dragonBoostBehaviour()->setModInfiniteBoost(true);
    Hold(Key::Up);
    Hold(Key::X);
    ASSERT_TRUE(RunUntil([] { return Motion().state() == State::OuterSpace; }, 120));
    EXPECT_GE(Velocity().length(), 0.75f * Motion().absoluteMaxSpeed());
    // The push weakens with the height gained and gravity grows with it: the climb tops out and turns.
    float highest = 0.f;
    ASSERT_TRUE(RunUntil(
        [&] {
            highest = std::max(highest, Position().y);
            return Velocity().y < 0.f;
        },
        30 * 10));
    EXPECT_GT(highest, DragonMotion::SpaceStart + 50.f);
    EXPECT_LT(highest, DragonMotion::FlightCeiling);
    ReleaseAll();
    ASSERT_TRUE(RunUntil([] { return Motion().state() == State::ExitingSpace; }, 30 * 10));
    EXPECT_TRUE(RunUntil([] { return Motion().state() == State::Fly_Down; }, 30));
}

TEST_F(DragonMotionTest, EachEntryIntoOuterSpaceStartsItsBoostedClimbWhereItEntersEvenWithTheBoostStillHeld) {
    const DragonPlayer& dragon = Spawn("dragon_baby", {0.f, 165.f, 0.f});
    dragon.dragonBoostBehaviour()->setModInfiniteBoost(true);
    Hold(Key::Up);
    Hold(Key::X);
    ASSERT_TRUE(RunUntil([] { return Motion().state() == State::OuterSpace; }, 120));
    RunFrames(5);
    // Out of space and back in far higher, the boost never let go: the climb starts again from
    // the new entry, so its first frames get the full push rather than one weakened by the height
    // gained since the first entry.
    Motion().MoveToSpawnPosition({0.f, 160.f, 0.f});
    ASSERT_TRUE(RunUntil([] { return Motion().state() != State::OuterSpace; }, 10));
    Motion().MoveToSpawnPosition({0.f, 300.f, 0.f});
    ASSERT_TRUE(RunUntil([] { return Motion().state() == State::OuterSpace; }, 10));
    // The fresh climb's push outweighs gravity: the dragon speeds up as it rises (from the first
    // entry's start, 130 lower, the push is a hundred times weaker and the climb slows at once).
    const float entering = Velocity().y;
    RunFrames(6);
    EXPECT_GT(Velocity().y, entering + 5.f) << "from " << entering;
}

TEST_F(DragonMotionTest, TheCeilingLetsNothingClimbAbove370) {
    Spawn("dragon_baby", {0.f, 355.f, 0.f});
    ASSERT_TRUE(RunUntil([] { return Motion().state() == State::OuterSpace; }, 10));
    float highest = 0.f;
    for (int frame = 0; frame < 90; ++frame) {
        Motion().AddExternalForce({0.f, 400.f, 0.f});  // far beyond any boost
        RunFrames(1);
        highest = std::max(highest, Position().y);
        if (Position().y >= 365.f) EXPECT_LE(Velocity().y, 30.f + 1e-3f);
    }
    EXPECT_GT(highest, 365.f);
    EXPECT_LE(highest, DragonMotion::FlightCeiling + 0.5f);
}

TEST_F(DragonMotionTest, AKnockBackStunsAndTheDragonReturnsToWhereItWas) {
    Spawn();
    Motion().AddForce({0.f, 10.f, 0.f});
    EXPECT_EQ(Motion().state(), State::Stunned);
    RunFor(0.6);
    EXPECT_EQ(Motion().state(), State::Idle);

    InstanceManager::player()->setModInvulnerable(true);
    Motion().AddForce({0.f, 10.f, 0.f});
    EXPECT_EQ(Motion().state(), State::Idle);
}

}  // namespace
}  // namespace game
