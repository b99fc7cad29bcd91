#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Enum.h"
#include "game/ai/body/Machine.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/math/MathUtils.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/shield/DragonShieldBehaviour.h"
#include "game/dragon/special/DragonElectricPowers.h"
#include "game/dragon/special/DragonHedgehogPowers.h"
#include "game/dragon/special/DragonHelicopterPowers.h"
#include "game/dragon/special/DragonIcePowers.h"
#include "game/dragon/special/DragonMotionDino.h"
#include "game/dragon/special/DragonMotionHedgehog.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fire/FreezingObjectsRegistry.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/entities/Reward.h"
#include "game/world/pets/PetProjectiles.h"
#include "game/world/spatial/CircleArea2D.h"
#include "game/world/weapons/Projectile.h"

namespace game {
namespace {

/// The special dragons' powers on their shipped templates, with sheep before them.
class SpecialPowersTest : public DragonFixture, public Trackable {
protected:
    SpecialPowersTest() {
        Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
            {this,
             [this](Transform*, IEntity* entity, const Reward&, KillType type) { kills.emplace_back(entity, type); }});
    }

    /// A sheep as its spawner brings it out, so far ahead of the mouth and at its height.
    Entity& Sheep(float ahead, float up = 0.f) { return Creature("Game/Entities/Ground/PF_Sheep", ahead, up); }
    /// The same of that creature.
    Entity& Creature(std::string_view path, float ahead, float up = 0.f) {
        const Vec3 mouth = InstanceManager::player()->dragonEatBehaviour()->mouth()->position();
        SceneObject& creature =
            *Resources::LoadTemplate(path)->Instantiate(Vec3(mouth.x + ahead, mouth.y + up, 0.f), Quat::identity);
        for (ISpawnable* part : creature.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        Entity& entity = *creature.GetComponent<Entity>();
        EntityManager::instance()->RegisterEntity(&entity);
        return entity;
    }
    int KillsOf(const Entity& entity, KillType type) const {
        return static_cast<int>(
            std::ranges::count(kills, std::pair<IEntity*, KillType>(const_cast<Entity*>(&entity), type)));
    }

    /// The special dragon at that power, spawned; the roster keeps the power it had.
    void SpawnAtPower(std::string_view sku, int power) {
        auto& data = dynamic_cast<DragonDataSpecial&>(*DragonManager::GetDragonData(std::string(sku)));
        const int level = data.powerLevel();
        data.setPowerLevel(power);
        Spawn(sku);
        data.setPowerLevel(level);
    }

    /// The dino at that power flown by its jetpack into a wall, with a sheep near it; whether the sheep was smashed
    /// or stunned.
    bool DinoFliesIntoAWall(int power) {
        SpawnAtPower("dragon_dino", power);
        auto* motion = dynamic_cast<DragonMotionDino*>(&Motion());
        EXPECT_TRUE(motion);
        if (!motion) return false;
        EXPECT_EQ(motion->powerLevel(), power);
        const Vec3 at = motion->position();
        Ground(at + Vec3(3.f, 0.f, 0.f), Vec3(1.f, 20.f, 4.f));
        Entity& sheep = Sheep(1.f, 2.f);  // above its mouth, beside where its head meets the wall
        Hold(Key::Right);
        Hold(Key::X);
        RunFor(1.5);
        EXPECT_LT(motion->position().x, at.x + 3.f);  // the wall stopped it
        return KillsOf(sheep, KillType::SMASHED) == 1 || dynamic_cast<Machine&>(*sheep.machine()).IsStunned();
    }

    /// The share of its boost that the dino's jetpack burns in a second of flight at that power, of what its data
    /// names.
    float DinoJetpackBurn(int power) {
        SpawnAtPower("dragon_dino", power);
        DragonPlayer& dragon = *InstanceManager::player();
        const float drain = dragon.data()->energyDrain();
        const float before = dragon.energy();
        Hold(Key::X);
        RunFor(1.0);
        ReleaseAll();
        return (before - dragon.energy()) / drain;
    }

    std::vector<std::pair<IEntity*, KillType>> kills;
};

TEST_F(SpecialPowersTest, TheHelicoptersGunShootsWhatItMayBiteAndSparesTheUneatableTheCagedAndOneTooBigThatKeepsQuiet) {
    Spawn("dragon_helicopter");
    const Ptr<DragonHelicopterPowers> gun = Scenes::FindComponent<DragonHelicopterPowers>();
    ASSERT_TRUE(gun);
    Entity& free = Sheep(3.f);
    Entity& caged = Sheep(4.f, 0.5f);
    // What a cage does to what it holds.
    auto& cage = dynamic_cast<Machine&>(*caged.machine());
    cage.setAllowEdible(false);
    // Too big for the dragon, and a creature that does not say so.
    Entity& quiet = Sheep(3.f, -0.3f);
    quiet.setEdibleFromTier(DragonTier::TIER_6);
    *static_cast<bool*>(Class::Find("Entity")->FindField("hideNeedTierMessage")->In(&quiet).address) = true;
    ASSERT_TRUE(quiet.hideNeedTierMessage());
    // One that no dragon may eat.
    Entity& knight = Creature("Game/Entities/Ground/PF_KnightArmored", 3.5f);
    ASSERT_FALSE(knight.IsEdible());
    RunFrames(2);

    Hold(Key::Right);
    Hold(Key::X);
    ASSERT_TRUE(RunUntil([&] { return gun->firing(); }, 10));
    // It fires from the end of the barrel on the model's turret, along the barrel, ahead of the dragon; the tracers
    // leave from there.
    const Ptr<SceneObject> turret = gun->object().FindDescendant("Gun");
    const Ptr<SceneObject> end = turret ? turret->Find("end") : nullptr;
    ASSERT_TRUE(end);
    RunFor(0.5);
    EXPECT_GT(Vec3::Dot(-end->transform().right(), Motion().direction()), 0.99f);
    EXPECT_TRUE(end->GetComponentInChildren<ParticleEmitter>(true));
    ASSERT_TRUE(RunUntil([&] { return KillsOf(free, KillType::SHOT) == 1; }, 10));
    // Shot, it goes as one bitten and swallowed: chewed, dead at once and shot no more.
    EXPECT_TRUE(free.machine()->IsDead());
    EXPECT_TRUE(free.machine()->GetSignal(SignalType::Chewing));
    RunFrames(5);
    EXPECT_EQ(KillsOf(free, KillType::SHOT), 1);
    EXPECT_EQ(KillsOf(caged, KillType::SHOT), 0);
    EXPECT_FALSE(cage.IsDead());  // nor finished unannounced
    EXPECT_EQ(KillsOf(quiet, KillType::SHOT), 0);
    EXPECT_FALSE(quiet.machine()->IsDead());
    EXPECT_EQ(KillsOf(knight, KillType::SHOT), 0);

    // Once the boost is over the gun falls silent.
    ReleaseAll();
    EXPECT_TRUE(RunUntil([&] { return !gun->firing(); }, 10));
}

// More prey crowds before the gun than it looks over at once: it shoots down what it looks over, then the rest.
TEST_F(SpecialPowersTest, TheHelicoptersGunShootsDownAFlockLargerThanItLooksOverAtOnceEachSheepOnce) {
    Spawn("dragon_helicopter").dragonEatBehaviour()->setEatingEntitiesEnabled(false);
    const Ptr<DragonHelicopterPowers> gun = Scenes::FindComponent<DragonHelicopterPowers>();
    ASSERT_TRUE(gun);
    std::vector<Entity*> flock;
    for (int i = 0; i < 40; ++i) {
        flock.push_back(&Sheep(3.f + 0.1f * static_cast<float>(i % 8), 0.1f * static_cast<float>(i / 8) - 0.2f));
        flock.back()->GetComponent<RigidBody>()->setKinematic(true);
    }
    Hold(Key::Right);
    Hold(Key::X);
    ASSERT_TRUE(RunUntil([&] { return gun->firing(); }, 10));
    EXPECT_TRUE(RunUntil(
        [&] { return std::ranges::all_of(flock, [](Entity* sheep) { return sheep->machine()->IsDead(); }); }, 30));
    RunFrames(3);
    for (Entity* sheep : flock) EXPECT_EQ(KillsOf(*sheep, KillType::SHOT), 1);
}

TEST_F(SpecialPowersTest, AHelicoptersMissileHomesOnPreyAheadOfItsPodRatherThanTheFirstFound) {
    auto& data = dynamic_cast<DragonDataSpecial&>(*DragonManager::GetDragonData("dragon_helicopter"));
    const int level = data.powerLevel();
    data.setPowerLevel(1);
    Spawn("dragon_helicopter");
    data.setPowerLevel(level);
    RunFrames(2);
    const Ptr<DragonHelicopterPowers> gun = Scenes::FindComponent<DragonHelicopterPowers>();
    const Ptr<SceneObject> pod = InstanceManager::player()->object().FindDescendant("launchers");
    ASSERT_TRUE(gun && pod && pod->Find("left"));
    const Transform& launcher = pod->Find("left")->transform();
    const Vec3 ahead = -launcher.right();
    const auto at = [&](float along) -> Entity& {
        SceneObject& creature = *Resources::LoadTemplate("Game/Entities/Ground/PF_Sheep")
                                     ->Instantiate(launcher.position() + ahead * along, Quat::identity);
        for (ISpawnable* part : creature.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        Entity& entity = *creature.GetComponent<Entity>();
        EntityManager::instance()->RegisterEntity(&entity);
        return entity;
    };
    const Entity& behind = at(-1.5f);
    const Entity& justAhead = at(0.5f);
    gun->OnLaunchMissile1();
    std::vector<Vec3> targets;
    for (PetProjectile* shot : Scenes::FindComponents<PetProjectile>())
        if (shot->hasBeenShot()) targets.push_back(shot->target());
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_LT(Vec3::Distance(targets[0], justAhead.transform().position()), 0.01f);
    EXPECT_GT(Vec3::Distance(targets[0], behind.transform().position()), 1.f);
}

TEST_F(SpecialPowersTest, TheHelicoptersBoostLaunchesMissilesThroughItsClipAndDropsBombsFromItsSecondPower) {
    auto& data = dynamic_cast<DragonDataSpecial&>(*DragonManager::GetDragonData("dragon_helicopter"));
    const int level = data.powerLevel();
    data.setPowerLevel(2);
    Spawn("dragon_helicopter");
    RunFor(3.0);  // the energy refills
    Sheep(6.f);
    // Missiles home; bombs fall.
    const auto shots = [](bool homing) {
        return std::ranges::count_if(Scenes::FindComponents<PetProjectile>(), [homing](PetProjectile* shot) {
            return shot->hasBeenShot() && (shot->motionType() == Projectile::MotionType::Homing) == homing;
        });
    };
    EXPECT_EQ(shots(true), 0);
    Hold(Key::Right);
    Hold(Key::X);
    // The boost fires the clip at once, and the clip launches from both pods, one on each flank, behind the mouth.
    EXPECT_TRUE(RunUntil([&] { return shots(true) == 2; }, 120));
    std::vector<Vec3> starts;
    for (PetProjectile* shot : Scenes::FindComponents<PetProjectile>())
        if (shot->hasBeenShot() && shot->motionType() == Projectile::MotionType::Homing)
            starts.push_back(shot->startPosition());
    ASSERT_EQ(starts.size(), 2u);
    const Vec3 mouth = InstanceManager::player()->dragonEatBehaviour()->mouth()->position();
    EXPECT_GT((starts[0] - starts[1]).length(), 0.5f);
    for (const Vec3& start : starts) EXPECT_GT((start - mouth).length(), 0.5f);
    // A burst of bombs drops within the same boost.
    const Ptr<DragonHelicopterPowers> gun = Scenes::FindComponent<DragonHelicopterPowers>();
    EXPECT_TRUE(RunUntil([&] { return shots(false) >= 1; }, 120));
    EXPECT_TRUE(gun->firing());
    data.setPowerLevel(level);
}

TEST_F(SpecialPowersTest, TheDinosFirstPowerMakesItsJetpackBurnLessBoost) {
    EXPECT_NEAR(DinoJetpackBurn(1), 0.7f, 0.05f);
}

TEST_F(SpecialPowersTest, WithoutItsFirstPowerTheDinosJetpackBurnsItsWholeDrain) {
    EXPECT_NEAR(DinoJetpackBurn(0), 1.f, 0.05f);
}

TEST_F(SpecialPowersTest, TheDinoAtItsThirdPowerHeadButtsTheSheepBesideTheWallItFliesInto) {
    EXPECT_TRUE(DinoFliesIntoAWall(3));
}

TEST_F(SpecialPowersTest, TheDinoBelowItsThirdPowerOnlyBumpsIntoTheWall) {
    EXPECT_FALSE(DinoFliesIntoAWall(2));
}

TEST_F(SpecialPowersTest, WithoutItsJetpackTheDinoCannotClimbAndFallsAtTheTopSpeedOfItsFreeFall) {
    Spawn("dragon_dino", {0.f, 200.f, 0.f});
    const float start = Position().y;
    Hold(Key::Up);
    RunFor(12.0);  // six times the fall's time constant, the inverse of its friction
    EXPECT_LT(Position().y, start - 100.f);
    // The template's gravity is 2.5 times the world's, and its air friction 0.5 a second.
    EXPECT_NEAR(Velocity().y, -9.81f * 2.5f / 0.5f, 0.3f);
}

TEST_F(SpecialPowersTest, TheDinoWalksAtItsFirstTiersSpeedAndHalfAsFastAgainWhenItBoostsIntoTheGround) {
    Ground({0.f, -1.f, 0.f}, {400.f, 2.f, 10.f});
    Spawn("dragon_dino", {0.f, 3.f, 0.f});
    auto& motion = dynamic_cast<DragonMotionDino&>(Motion());
    ASSERT_TRUE(RunUntil([&] { return motion.grounded(); }, 120));
    EXPECT_FLOAT_EQ(motion.walkSpeed(), 6.f);  // the template's speed for the first special tier
    RunFor(3.0);                               // the energy refills
    Hold(Key::Right);
    RunFor(1.0);
    EXPECT_NEAR(Velocity().x, 6.f, 0.3f);
    Hold(Key::Down);
    Hold(Key::X);
    RunFor(0.5);
    EXPECT_TRUE(motion.grounded());
    EXPECT_NEAR(Velocity().length(), 6.f * 1.5f, 0.5f);
}

// The dino stands on a gentle slope and slides down one too steep to stand on, though it can still walk it.
TEST_F(SpecialPowersTest, TheDinoStandsOnAGentleSlopeAndSlidesDownASteepOne) {
    for (const float tilt : {20.f, 55.f}) {
        SCOPED_TRACE(tilt);
        SceneObject& slope = Ground({0.f, -5.f, 0.f}, {60.f, 10.f, 10.f});
        slope.transform().setRotation(Quat::AngleAxis(tilt, Vec3::forward));
        Spawn("dragon_dino", {0.f, 3.f, 0.f});
        auto& motion = dynamic_cast<DragonMotionDino&>(Motion());
        ASSERT_TRUE(RunUntil([&] { return motion.grounded(); }, 240));
        RunFor(0.3);
        const float standing = Position().y;
        RunFor(1.0);
        if (tilt < 45.f) {
            EXPECT_NEAR(Position().y, standing, 0.05f);
        } else {
            EXPECT_LT(Position().y, standing - 0.2f);
        }
        slope.Destroy();
        RunFrames(1);
    }
}

// A fast fall arms the dino's stomp a few metres above the ground; a drop too short to gather the speed never does.
TEST_F(SpecialPowersTest, OnlyAFastFallArmsTheDinosStompAndOnlyNearTheGround) {
    for (const float height : {40.f, 12.f, 5.f, 3.f}) {
        SCOPED_TRACE(height);
        SceneObject& ground = Ground({0.f, -1.f, 0.f}, {400.f, 2.f, 10.f});
        Spawn("dragon_dino", {0.f, height, 0.f});
        auto& motion = dynamic_cast<DragonMotionDino&>(Motion());
        std::optional<float> armedAt;
        for (int frame = 0; frame < 600 && !motion.grounded(); ++frame) {
            RunFrames(1);
            if (!armedAt && motion.stomping() && !motion.grounded()) armedAt = Position().y;
        }
        EXPECT_TRUE(motion.grounded());
        EXPECT_EQ(armedAt.has_value(), height > 10.f);
        if (armedAt) EXPECT_LT(*armedAt, 6.f);
        // A stomp that lands raises the ground's dust.
        RunFrames(2);
        if (armedAt)
            EXPECT_TRUE(std::ranges::any_of(Scenes::FindComponents<ParticleEmitter>(), [](const ParticleEmitter* dust) {
                return dust->object().name().starts_with("PS_DinoStomp") && dust->playing();
            }));
        EXPECT_FALSE(motion.stomping()) << "and is over once it has landed";
        ground.Destroy();
        RunFrames(1);
    }
}

TEST_F(SpecialPowersTest, TheDinosStepAndStompAndTheElectricBlastFindTheirParticlesByName) {
    // The dino's template and the electric dragon's power name these; the game looks them up as they do.
    for (const char* name : {"PS_DinoStep", "PS_DinoStomp", "PS_ElectricExplosion"}) {
        const Ptr<ParticleEmitter> particle = ParticleManager::InitLeveledParticle(name, nullptr);
        EXPECT_TRUE(particle) << name;
        if (particle) particle->object().Destroy();
    }
}

TEST_F(SpecialPowersTest, TheHedgehogChargesWhileItHoldsBoostAndRollsOnceItLetsGo) {
    Spawn("dragon_hedgehog");
    auto* motion = dynamic_cast<DragonMotionHedgehog*>(&Motion());
    ASSERT_TRUE(motion);
    RunFor(1.2);  // the boost then needs no energy to start a charge
    Hold(Key::X);
    ASSERT_TRUE(RunUntil([&] { return motion->state() == DragonMotion::State::Extra_1; }, 10));
    RunFor(0.5);
    // A hit neither stuns the ball nor stops the charge.
    motion->AddForce(Vec3(-3.f, 0.f, 0.f));
    EXPECT_EQ(motion->state(), DragonMotion::State::Extra_1);
    ReleaseAll();
    ASSERT_TRUE(RunUntil([&] { return motion->state() == DragonMotion::State::Extra_2; }, 10));
    const float speed = motion->sonicImpulse().length();
    EXPECT_GT(speed, 0.f);
    EXPECT_TRUE(InstanceManager::player()->IsBreakingMovement());
    // Left alone the ball keeps its speed; steered, it turns the way it is told.
    RunFor(0.2);
    EXPECT_NEAR(motion->sonicImpulse().length(), speed, 0.1f * speed);
    const Vec3 before = motion->sonicImpulse().normalized();
    Hold(Key::Up);
    RunFor(0.4);
    ReleaseAll();
    EXPECT_EQ(motion->state(), DragonMotion::State::Extra_2);
    EXPECT_GT(motion->sonicImpulse().normalized().y, before.y + 0.2f) << "steered up";
    // It rolls until the energy has come back, then flies on.
    EXPECT_TRUE(RunUntil([&] { return motion->state() != DragonMotion::State::Extra_2; }, 600));
    EXPECT_NE(motion->state(), DragonMotion::State::Stunned);
}

TEST_F(SpecialPowersTest, TheHedgehogsBallRollingUpIntoTheFlightCeilingBouncesStraightBackDown) {
    Spawn("dragon_hedgehog");
    auto* motion = dynamic_cast<DragonMotionHedgehog*>(&Motion());
    ASSERT_TRUE(motion);
    RunFor(1.2);  // the boost then needs no energy to start a charge
    // High in space, a little below the ceiling, where gravity alone would let the ball climb far past it.
    motion->MoveToSpawnPosition({0.f, DragonMotion::FlightCeiling - 4.f, 0.f});
    Hold(Key::Up);
    Hold(Key::X);
    ASSERT_TRUE(RunUntil([&] { return motion->state() == DragonMotion::State::Extra_1; }, 10));
    RunFor(0.6);  // energy enough to roll on past the ceiling
    ReleaseAll();
    ASSERT_TRUE(RunUntil([&] { return motion->state() == DragonMotion::State::Extra_2; }, 10));
    const float speed = motion->sonicImpulse().length();
    ASSERT_GT(motion->sonicImpulse().y, 0.5f * speed);
    float highest = motion->position().y;
    ASSERT_TRUE(RunUntil(
        [&] {
            highest = std::max(highest, motion->position().y);
            return motion->sonicImpulse().y < 0.f;
        },
        60));
    EXPECT_EQ(motion->state(), DragonMotion::State::Extra_2);
    EXPECT_GT(highest, DragonMotion::FlightCeiling);
    EXPECT_LT(highest, DragonMotion::FlightCeiling + 1.f);
    EXPECT_LT(motion->sonicImpulse().y, -0.5f * speed) << "turned back at once, not slowly by gravity";
}

TEST_F(SpecialPowersTest, TheHedgehogsBounceInAFuryFlaresTheImpactOfItsFireKindWhereItStruck) {
    Spawn("dragon_hedgehog");
    auto* motion = dynamic_cast<DragonMotionHedgehog*>(&Motion());
    ASSERT_TRUE(motion);
    const auto impact = [](std::string_view name) -> ParticleEmitter* {
        for (ParticleEmitter* emitter : Scenes::FindComponents<ParticleEmitter>(true))
            if (emitter->object().name().starts_with(name)) return emitter;
        return nullptr;
    };
    const auto flared = [&](std::string_view name) {
        ParticleEmitter* emitter = impact(name);
        return emitter && emitter->object().activeInHierarchy() && emitter->emitting();
    };
    ParticleEmitter* standard = impact("PS_SonicDragonFireImpact");
    ParticleEmitter* mega = impact("PS_SonicDragonMegaFireImpact");
    ASSERT_TRUE(standard && mega);
    for (ParticleEmitter* emitter : {standard, mega}) emitter->object().SetActive(false);
    motion->CustomBounce({3.f, 4.f, 0.f}, Vec3::left);
    EXPECT_FALSE(flared("PS_SonicDragonFireImpact") || flared("PS_SonicDragonMegaFireImpact")) << "out of a fury";

    DragonBreathBehaviour& breath = *InstanceManager::player()->breathBehaviour();
    for (const auto& [type, name, other] :
         {std::tuple{BreathType::Standard, "PS_SonicDragonFireImpact", "PS_SonicDragonMegaFireImpact"},
          std::tuple{BreathType::Mega, "PS_SonicDragonMegaFireImpact", "PS_SonicDragonFireImpact"}}) {
        for (ParticleEmitter* emitter : {standard, mega}) emitter->object().SetActive(false);
        breath.BeginFury(type);
        RunFrames(1);
        motion->CustomBounce({3.f, 4.f, 0.f}, Vec3::left);
        EXPECT_TRUE(flared(name)) << EnumName(type);
        EXPECT_FALSE(flared(other)) << EnumName(type);
        EXPECT_NEAR(Vec3::Distance(impact(name)->transform().position(), {3.f, 4.f, 0.f}), 0.f, 1e-4f);
        breath.EndFury(false);
        RunFrames(1);
    }
}

TEST_F(SpecialPowersTest, TheHedgehogsBallBurnsWithItsFuryWhileItChargesAndRollsAndLeavesAFireTrail) {
    Spawn("dragon_hedgehog");
    auto* motion = dynamic_cast<DragonMotionHedgehog*>(&Motion());
    ASSERT_TRUE(motion);
    const auto shown = [](std::string_view name) {
        for (ParticleEmitter* emitter : Scenes::FindComponents<ParticleEmitter>(true))
            if (emitter->object().name().starts_with(name) && emitter->object().activeInHierarchy()) return true;
        return false;
    };
    DragonBreathBehaviour& breath = *InstanceManager::player()->breathBehaviour();
    breath.setModInfiniteFury(true);
    RunFor(1.2);
    breath.BeginFury(BreathType::Standard);
    RunFrames(1);
    EXPECT_FALSE(shown("PS_SonicFireRush")) << "flying, the dragon breathes its fire";
    Hold(Key::X);
    ASSERT_TRUE(RunUntil([&] { return motion->state() == DragonMotion::State::Extra_1; }, 10));
    RunFrames(2);
    EXPECT_TRUE(breath.isFuryPaused()) << "the ball does not breathe";
    EXPECT_TRUE(shown("PS_SonicFireRush(")) << "it burns";
    EXPECT_TRUE(shown("PS_SonicDragonFireTrail"));
    EXPECT_FALSE(shown("PS_SonicMegaFireRush"));
    ReleaseAll();
    ASSERT_TRUE(RunUntil([&] { return motion->state() == DragonMotion::State::Extra_2; }, 10));
    EXPECT_TRUE(shown("PS_SonicFireRush(")) << "and burns on as it rolls";
    breath.EndFury(false);
    RunFrames(1);
    EXPECT_FALSE(shown("PS_SonicFireRush")) << "until the fury ends";
    EXPECT_FALSE(shown("PS_SonicDragonFireTrail"));
}

TEST_F(SpecialPowersTest, TheHedgehogsBurningBallTellsThatTrollsNeedABiggerDragonAtMostOnceASecond) {
    std::vector<std::pair<DragonTier, std::string>> refused;
    Messenger::AddListener<MessengerEvents::BIGGER_DRAGON_NEEDED>(
        {this, [&](DragonTier tier, const std::string& sku) { refused.emplace_back(tier, sku); }});
    Spawn("dragon_hedgehog");
    auto* motion = dynamic_cast<DragonMotionHedgehog*>(&Motion());
    ASSERT_TRUE(motion);
    DragonBreathBehaviour& breath = *InstanceManager::player()->breathBehaviour();
    breath.setModInfiniteFury(true);
    RunFor(1.2);
    breath.BeginFury(BreathType::Standard);
    Hold(Key::X);
    ASSERT_TRUE(RunUntil([&] { return motion->state() == DragonMotion::State::Extra_1; }, 10));
    // Trolls burn from a tier above the hatchling hedgehog's; two are kept at the ball's heart.
    const CircleArea2D& ball = *Scenes::FindComponent<DragonHedgehogPowers>(true)->GetComponent<CircleArea2D>();
    std::vector<SceneObject*> trolls;
    for (int i = 0; i < 2; ++i) {
        SceneObject& troll =
            *Resources::LoadTemplate("Game/Entities/Ground/PF_Troll")->Instantiate(ball.center(), Quat::identity);
        for (ISpawnable* part : troll.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        EntityManager::instance()->RegisterEntity(troll.GetComponent<Entity>());
        trolls.push_back(&troll);
    }
    const auto keep = [&](double seconds) {
        for (const double end = Time::Now() + seconds; Time::Now() < end;) {
            for (SceneObject* troll : trolls) troll->transform().setPosition(ball.center());
            RunFrames(1);
        }
    };
    keep(0.9);
    EXPECT_EQ(motion->state(), DragonMotion::State::Extra_1);
    const std::pair<DragonTier, std::string> told(DragonTier::COUNT, "Troll");
    EXPECT_EQ(refused, (std::vector{told}));
    keep(0.3);
    EXPECT_EQ(refused, (std::vector{told, told})) << "again once a second has passed";
    EXPECT_EQ(kills.size(), 0u) << "neither troll burns";
}

TEST_F(SpecialPowersTest, TheHedgehogsSecondPowerFiresAFanOfSpikesThatIgnoreEachOtherAfterALaunchOfATenth) {
    // The spikes in flight once a roll ends whose launch spent that share of the energy.
    const auto fan = [&](float spent) {
        SpawnAtPower("dragon_hedgehog", 2);
        auto* motion = dynamic_cast<DragonMotionHedgehog*>(&Motion());
        std::vector<Collider*> flying;
        EXPECT_TRUE(motion);
        if (!motion) return flying;
        RunFor(1.2);
        DragonPlayer& player = *InstanceManager::player();
        const float start = player.energy();
        EXPECT_FLOAT_EQ(start, player.energyMax());
        Hold(Key::X);
        EXPECT_TRUE(RunUntil([&] { return motion->state() == DragonMotion::State::Extra_1; }, 10));
        player.AddEnergy(start - spent * player.energyMax() - player.energy());
        ReleaseAll();
        EXPECT_TRUE(RunUntil([&] { return motion->state() == DragonMotion::State::Extra_2; }, 10));
        EXPECT_TRUE(RunUntil([&] { return motion->state() != DragonMotion::State::Extra_2; }, 600));
        RunFor(0.05);
        const Shared<PoolHandler> spikes = PoolManager::GetHandler("PF_Hedgehog_Horn");
        const Ptr<SceneObject> container = spikes && spikes->pool() ? spikes->pool()->containerObj() : nullptr;
        EXPECT_TRUE(container);
        if (!container) return flying;
        for (Collider* collider : container->GetComponentsInChildren<Collider>(true))
            if (collider->object().activeInHierarchy()) flying.push_back(collider);
        return flying;
    };

    EXPECT_TRUE(fan(0.05f).empty()) << "a weak launch";
    const std::vector<Collider*> flying = fan(0.15f);
    EXPECT_GE(flying.size(), 5u);  // -37.5, 0, 37.5, 75 and 112.5 degrees from its way
    for (Collider* a : flying)
        for (Collider* b : flying)
            if (a != b) EXPECT_TRUE(a->Ignores(*b)) << a->object().name() << " and " << b->object().name();
}

TEST_F(SpecialPowersTest, TheHedgehogsThirdPowerShootsHornsOnlyWhileItRolls) {
    struct Shot {
        int frame;  // of its stage
        float speed;
        float degrees;  // from the way it rolls
    };
    // The horns that leave, frame by frame, as the hedgehog at that power flies, charges and rolls.
    const auto horns = [&](int power) {
        std::map<std::string, std::vector<Shot>> shots;
        SpawnAtPower("dragon_hedgehog", power);
        auto* motion = dynamic_cast<DragonMotionHedgehog*>(&Motion());
        EXPECT_TRUE(motion);
        if (!motion) return shots;
        std::set<std::pair<Projectile*, float>> seen;
        const auto watch = [&](const std::string& while_, double seconds) {
            for (int frame = 0; frame < Math::RoundToInt(seconds * 30); ++frame) {
                RunFrames(1);
                for (Projectile* horn : Projectile::Launched()) {
                    if (!Strings::Contains(horn->object().name(), "P3") ||
                        !seen.emplace(horn, horn->startPosition().x).second)
                        continue;
                    shots[while_].push_back({frame + 1, horn->velocity().length() / motion->speed(),
                                             Vec3::Angle(horn->direction(), motion->direction())});
                }
            }
        };
        watch("flying", 1.2);
        Hold(Key::X);
        EXPECT_TRUE(RunUntil([&] { return motion->state() == DragonMotion::State::Extra_1; }, 10));
        watch("charging", 0.8);
        ReleaseAll();
        EXPECT_TRUE(RunUntil([&] { return motion->state() == DragonMotion::State::Extra_2; }, 10));
        watch("rolling", 0.5);
        EXPECT_EQ(motion->state(), DragonMotion::State::Extra_2);
        return shots;
    };

    EXPECT_TRUE(horns(2).empty()) << "not below the third power";
    std::map<std::string, std::vector<Shot>> shots = horns(3);
    EXPECT_EQ(shots.size(), 1u) << "neither flying nor charging";
    // One every tenth of a second from the start of the roll, half as fast again as the ball, within 20 degrees of
    // its way.
    ASSERT_NEAR(shots["rolling"].size(), 5, 1);
    EXPECT_LE(shots["rolling"].front().frame, 4);
    for (const Shot& shot : shots["rolling"]) {
        EXPECT_NEAR(shot.speed, 1.5f, 0.01f);
        EXPECT_LE(shot.degrees, 20.5f);
    }
}

TEST_F(SpecialPowersTest, TheElectricDragonNeverStrikesTheBossOrItsTentacles) {
    Spawn("dragon_electric");
    const Ptr<DragonElectricPowers> power = Scenes::FindComponent<DragonElectricPowers>();
    ASSERT_TRUE(power);
    RunFor(3.0);  // the energy refills
    Entity& tentacle = Sheep(4.f);
    // A creature of the boss's, as its fight names them.
    *static_cast<std::string*>(Class::Find("Entity")->FindField("sku")->In(&tentacle).address) = "ViziruTentacle1";
    ASSERT_EQ(tentacle.sku(), "ViziruTentacle1");
    Hold(Key::X);
    RunFor(2.0);
    EXPECT_EQ(power->strikes(), 0);
    EXPECT_EQ(KillsOf(tentacle, KillType::ELECTRIFIED), 0);
    // A sheep beside it is struck.
    Entity& sheep = Sheep(4.5f);
    ASSERT_TRUE(RunUntil([&] { return power->strikes() == 1; }, 60));
    EXPECT_EQ(KillsOf(sheep, KillType::ELECTRIFIED), 1);
}

TEST_F(SpecialPowersTest, TheElectricDragonStrikesHalfASecondIntoItsBoost) {
    Spawn("dragon_electric");
    const Ptr<DragonElectricPowers> power = Scenes::FindComponent<DragonElectricPowers>();
    ASSERT_TRUE(power);
    RunFor(3.0);  // the energy refills
    Sheep(4.f);
    Hold(Key::X);
    RunFrames(2);
    EXPECT_EQ(power->strikes(), 0);
    ASSERT_TRUE(RunUntil([&] { return power->strikes() == 1; }, 30));
    EXPECT_TRUE(power->active());
    EXPECT_EQ(std::ranges::count(kills, KillType::ELECTRIFIED, &std::pair<IEntity*, KillType>::second), 1);
}

/// The ice dragon at one power level: what its freezing area and shield are once it has started.
struct IceLevel {
    int power;
    float growth;       // of both radii, over the template's
    float extraShield;  // over the template's maximum
    bool shatters;      // frozen creatures may die
};

class IcePowersTest : public SpecialPowersTest, public testing::WithParamInterface<IceLevel> {
protected:
    DragonIcePowers& IceDragonAt(int power) {
        Make<FreezingObjectsRegistry>("registry");
        auto& data = dynamic_cast<DragonDataSpecial&>(*DragonManager::GetDragonData("dragon_ice"));
        const int level = data.powerLevel();
        data.setPowerLevel(power);
        Spawn("dragon_ice");
        data.setPowerLevel(level);
        RunFrames(1);
        return *Scenes::FindComponent<DragonIcePowers>();
    }
};

TEST_P(IcePowersTest, TheAreaGrowsFromTheSecondPowerTheShieldFromTheFirstAndTheFrozenDieFromTheThird) {
    const IceLevel level = GetParam();
    const SceneObject& shipped = *Resources::LoadTemplate("Game/Dragons/PF_DragonIce");
    const DragonIcePowers& asShipped = *shipped.GetComponentInChildren<DragonIcePowers>(true);
    const float shippedShield = shipped.GetComponentInChildren<DragonShieldBehaviour>(true)->shieldMax();
    DragonIcePowers& ice = IceDragonAt(level.power);
    const float scale = InstanceManager::player()->data()->scale();
    EXPECT_NEAR(ice.airRadius(), asShipped.airRadius() * scale * level.growth, 1e-4f);
    EXPECT_NEAR(ice.waterRadius(), asShipped.waterRadius() * scale * level.growth, 1e-4f);
    EXPECT_NEAR(InstanceManager::player()->dragonShieldBehaviour()->shieldMax(), shippedShield + level.extraShield,
                1e-4f);
    EXPECT_EQ(FreezingObjectsRegistry::instance()->m_killOnFrozen, level.shatters);
}

TEST_F(IcePowersTest, AHitOfMoreThanATenthOfTheShieldIsABigOne) {
    struct Hits : Trackable, IBroadcastListener {
        void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) override {
            big.push_back(Broadcaster::Payload<BroadcastEventType::SHIELD_HIT>(info).bigHit);
        }
        std::vector<bool> big;
    } hits;
    IceDragonAt(1);
    DragonShieldBehaviour& shield = *InstanceManager::player()->dragonShieldBehaviour();
    const float most = shield.shieldMax();
    ASSERT_GT(most, 0.f);
    Broadcaster::AddListener(BroadcastEventType::SHIELD_HIT, &hits);
    for (const float share : {0.05f, 0.15f})
        shield.RecieveDamage(share * most, DamageType::NORMAL, nullptr, false, "", nullptr);
    Broadcaster::RemoveListener(BroadcastEventType::SHIELD_HIT, &hits);
    EXPECT_EQ(hits.big, (std::vector<bool>{false, true}));
}

// With eating boosts below nothing, a frozen creature eaten takes from the shield; the hit breaks it only when it
// takes the last of a shield that there was.
TEST_F(IcePowersTest, AFrozenPreyEatenWithANegativeBoostBreaksTheShieldOnlyWhenItTakesItsLast) {
    struct Hits : Trackable, IBroadcastListener {
        void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) override {
            const auto& hit = Broadcaster::Payload<BroadcastEventType::SHIELD_HIT>(info);
            seen.emplace_back(hit.value, hit.broken);
        }
        std::vector<std::pair<float, bool>> seen;
    } hits;
    IceDragonAt(1);
    DragonPlayer& dragon = *InstanceManager::player();
    DragonShieldBehaviour& shield = *dragon.dragonShieldBehaviour();
    Entity& sheep = Sheep(30.f);  // out of the dragon's reach and its area
    const Ptr<SceneObject> centre = SceneObject::Create("centre");
    centre->transform().setPosition(sheep.transform().position());
    FreezingObjectsRegistry& registry = *FreezingObjectsRegistry::instance();
    registry.Register(&centre->transform(), 3.f);
    registry.CustomUpdate();
    ASSERT_TRUE(registry.IsFreezing(&sheep));
    dragon.dragonHealthBehaviour()->AddEatingHpBoost(-200.f);  // so a health of h gives -h, and half of it -h / 2

    Broadcaster::AddListener(BroadcastEventType::SHIELD_HIT, &hits);
    const auto eaten = [&](float health) {
        Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(nullptr, &sheep, Reward{.health = health},
                                                             KillType::EATEN);
    };
    shield.setShieldDrain(0.f);
    shield.FullShield();
    const float full = shield.shield();
    ASSERT_GT(full, 0.f);
    eaten(full);  // half of it left
    eaten(full);  // the other half
    eaten(2.f);   // nothing left to break
    Broadcaster::RemoveListener(BroadcastEventType::SHIELD_HIT, &hits);
    EXPECT_EQ(hits.seen, (std::vector<std::pair<float, bool>>{{full / 2, false}, {full / 2, true}, {1.f, false}}));
}

TEST_F(SpecialPowersTest, AShieldWhoseGaugeHasNoAnimatorToShowItDrainsAllTheSame) {
    DragonShieldBehaviour& shield =
        *MakeTemplate(
             "{'components': {'DragonShieldBehaviour': {'maxShield': 10, 'currentShield': 10, 'shieldDrain': 3, "
             "'animState': 'gauge', 'animThresholds': [0, 5], 'animFrames': [0.2, 1]}}}")
             .Instantiate()
             ->GetComponent<DragonShieldBehaviour>();
    RunFor(1.0);
    EXPECT_NEAR(shield.shield(), 7.f, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(ByPowerLevel, IcePowersTest,
                         testing::Values(IceLevel{0, 1.f, 0.f, false}, IceLevel{1, 1.f, 50.f, false},
                                         IceLevel{2, 1.05f, 50.f, false}, IceLevel{3, 1.05f, 50.f, true}));

TEST_F(IcePowersTest, TheAreaFreezesWhatTheDragonEatsInAFuryWhatItBurnsAndInAMegaFuryAnything) {
    using Check = FreezingObjectsRegistry::FreezingCheckType;
    DragonIcePowers& ice = IceDragonAt(0);
    ASSERT_TRUE(ice.area());
    DragonBreathBehaviour& breath = *InstanceManager::player()->breathBehaviour();
    EXPECT_EQ(ice.area()->m_checkType, Check::EAT);
    for (const auto& [type, check] :
         {std::pair{BreathType::Standard, Check::BURN}, std::pair{BreathType::Mega, Check::NONE}}) {
        breath.BeginFury(type);
        RunFrames(1);
        EXPECT_EQ(ice.area()->m_checkType, check) << EnumName(type);
        breath.EndFury(false);
        RunFrames(1);
        EXPECT_EQ(ice.area()->m_checkType, Check::EAT);
    }
}

TEST_F(IcePowersTest, UnderWaterTheAreaWidensSmoothlyTowardsItsWaterRadius) {
    Volume("Water", {0.f, -10.f, 0.f}, {400.f, 20.f, 10.f});
    DragonIcePowers& ice = IceDragonAt(0);
    EXPECT_NEAR(ice.currentRadius(), ice.airRadius(), 1e-4f);
    Hold(Key::Down);
    ASSERT_TRUE(RunUntil([] { return Motion().state() == DragonMotion::State::InsideWater; }, 120));
    const float before = ice.currentRadius();
    ASSERT_LT(before, ice.waterRadius());
    RunFrames(1);
    const float step = Time::Delta() * DragonIcePowers::RADIUS_BLEND_RATE;
    EXPECT_NEAR(ice.currentRadius(), before + (ice.waterRadius() - before) * step, 1e-3f);
    // Far from jumping there: it takes most of a second to come near.
    EXPECT_LT(ice.currentRadius(), ice.waterRadius() - 0.5f);
    RunFor(1.5);
    EXPECT_NEAR(ice.currentRadius(), ice.waterRadius(), 0.05f);
}

/// The electric dragon at one power level, and how many creatures its first bolt takes when they stand in a row, each
/// nine tenths of the chain's reach from the last: beyond the blast, within the chain.
struct ElectricLevel {
    int power;
    int killed;
};

class ElectricChainTest : public SpecialPowersTest, public testing::WithParamInterface<ElectricLevel> {};

TEST_P(ElectricChainTest, TheFirstBoltChainsToOneMoreCreatureFromTheFirstPowerAndTwoMoreFromTheThird) {
    const ElectricLevel level = GetParam();
    auto& data = dynamic_cast<DragonDataSpecial&>(*DragonManager::GetDragonData("dragon_electric"));
    const int was = data.powerLevel();
    data.setPowerLevel(level.power);
    Spawn("dragon_electric");
    data.setPowerLevel(was);
    const Ptr<DragonElectricPowers> power = Scenes::FindComponent<DragonElectricPowers>();
    ASSERT_TRUE(power);
    RunFor(3.0);                                                                 // the energy refills
    const float link = 0.9f * 3.f * InstanceManager::player()->data()->scale();  // the template's chain reach is 3
    for (int i = 0; i < 4; ++i) Sheep(4.f + link * static_cast<float>(i));
    Hold(Key::X);
    ASSERT_TRUE(RunUntil([&] { return power->strikes() == 1; }, 30));
    EXPECT_EQ(std::ranges::count(kills, KillType::ELECTRIFIED, &std::pair<IEntity*, KillType>::second), level.killed);
}

INSTANTIATE_TEST_SUITE_P(ByPowerLevel, ElectricChainTest,
                         testing::Values(ElectricLevel{0, 1}, ElectricLevel{1, 2}, ElectricLevel{2, 2},
                                         ElectricLevel{3, 3}));

TEST_F(SpecialPowersTest, FromTheSecondPowerTheFirstBoltBlastsWhatItsReachGrownWithTheDragonTouches) {
    auto& data = dynamic_cast<DragonDataSpecial&>(*DragonManager::GetDragonData("dragon_electric"));
    const int was = data.powerLevel();
    data.setPowerLevel(2);
    Spawn("dragon_electric");
    data.setPowerLevel(was);
    const Ptr<DragonElectricPowers> power = Scenes::FindComponent<DragonElectricPowers>();
    ASSERT_TRUE(power);
    RunFor(3.0);  // the energy refills
    // The template's blast reaches 2 from the struck one's middle, grown with the dragon; it takes a sheep whose
    // circle, of radius 0.35, it touches.
    const float blast = 2.f * InstanceManager::player()->data()->scale();
    ASSERT_GT(blast, 2.5f);
    Sheep(4.f);
    for (const float side : {1.f, -1.f}) Sheep(4.f, side * (blast + 0.2f));
    Hold(Key::X);
    ASSERT_TRUE(RunUntil([&] { return power->strikes() == 1; }, 30));
    EXPECT_EQ(std::ranges::count(kills, KillType::ELECTRIFIED, &std::pair<IEntity*, KillType>::second), 3)
        << "the first and both in the blast, the chain finding none left";
}

TEST_F(SpecialPowersTest, UnderWaterTheElectricDragonsAreasDoubleInASecondAndShrinkBackAsFast) {
    Volume("Water", {0.f, -10.f, 0.f}, {400.f, 20.f, 10.f});
    Spawn("dragon_electric", {0.f, 4.f, 0.f});
    const Ptr<DragonElectricPowers> power = Scenes::FindComponent<DragonElectricPowers>();
    ASSERT_TRUE(power);
    EXPECT_FLOAT_EQ(power->extraRadius(), 1.f);
    Hold(Key::Down);
    ASSERT_TRUE(RunUntil([] { return Motion().state() == DragonMotion::State::InsideWater; }, 120));
    RunFor(0.5);
    EXPECT_NEAR(power->extraRadius(), 1.5f, 0.05f);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(power->extraRadius(), 2.f);  // the template's water multiplier, and no further
    Release(Key::Down);
    Hold(Key::Up);
    ASSERT_TRUE(RunUntil([] { return Motion().state() != DragonMotion::State::InsideWater; }, 300));
    const float out = power->extraRadius();
    RunFor(0.5);
    EXPECT_NEAR(power->extraRadius(), std::max(1.f, out - 0.5f), 0.05f);
}

// Climbing, the gun points up its barrel: a sheep whose feet are a little behind the muzzle is not shot, even though
// its circle, which stands above its feet, reaches into the arc; one a little ahead of it is.
TEST_F(SpecialPowersTest, TheHelicoptersGunShootsOnlyWhatStandsAheadOfItsMuzzle) {
    Spawn("dragon_helicopter").dragonEatBehaviour()->setEatingEntitiesEnabled(false);  // its jaws are near
    const Ptr<SceneObject> turret = Scenes::FindComponent<DragonHelicopterPowers>()->object().FindDescendant("Gun");
    const Ptr<SceneObject> muzzle = turret ? turret->Find("end") : nullptr;
    ASSERT_TRUE(muzzle);
    Hold(Key::Up);
    Hold(Key::X);
    RunFor(1.0);  // heading up, the gun firing
    Vec3 last = muzzle->transform().position();
    // Ahead along the barrel and off to its side (in the arc), or just behind the muzzle or far off to the side
    // (ahead of it, but outside the arc).
    struct Row {
        float ahead, side;
        bool inArc, shot;
    };
    for (const Row row : {Row{-0.15f, 0.25f, true, false}, {0.3f, 0.25f, true, true}, {0.3f, 4.f, false, false}}) {
        SCOPED_TRACE(testing::Message() << row.ahead << " ahead, " << row.side << " aside");
        Entity& sheep = Sheep(0.f);
        const Ptr<CircleArea2D> circle = sheep.circleArea();
        ASSERT_TRUE(circle);
        sheep.GetComponent<RigidBody>()->setKinematic(true);  // where it is put, neither falling nor pushed away
        for (int frame = 0; frame < 10 && KillsOf(sheep, KillType::SHOT) == 0; ++frame) {
            ASSERT_TRUE(sheep.machine()->CanBeBitten());
            // Where the muzzle will be as the gun fires: the dragon climbs on as steadily as in the last frame.
            const Vec3 now = muzzle->transform().position();
            const Vec3 origin = now + (now - last);
            last = now;
            Vec3 line = -muzzle->transform().right();
            line.z = 0.f;
            line = line.normalized();
            ASSERT_GT(line.y, 0.95f) << "climbing";
            const Vec3 side(line.y, -line.x, 0.f);
            sheep.transform().setRotation(Quat::identity);  // upright, as it tips over in the air
            const Vec3 lift = circle->center() - sheep.transform().position();
            const Vec3 feet = Vec3(origin.x, origin.y, 0.f) + line * row.ahead + side * row.side;
            dynamic_cast<Machine&>(*sheep.machine()).setPosition(feet);
            ASSERT_EQ(MathUtils::TestArcVsCircle(Vec3(origin.x, origin.y, 0.f), 70.f, 5.f, line,
                                                 Vec3((feet + lift).xy(), 0.f), circle->radius),
                      row.inArc);
            RunFrames(1);
        }
        EXPECT_EQ(KillsOf(sheep, KillType::SHOT), row.shot ? 1 : 0);
        sheep.object().SetActive(false);
    }
}

}  // namespace
}  // namespace game
