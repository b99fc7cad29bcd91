// The creature kinds with rules of their own, on the shipped species and a real dragon.
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "game/ai/attacks/CreatureRig.h"
#include "game/ai/body/DragonSense.h"
#include "game/ai/body/MachineArmor.h"
#include "game/ai/machines/MachineGoblinWarBoat.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/eating/HoldPreyPoint.h"
#include "game/world/devices/DeviceSpawners.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spawners/Spawner.h"

namespace game {
namespace {

using enum SignalType;

// Puts shipped or hand-made creatures next to a real dragon and records the messages that they
// send. Most tests spawn the dragon first and the creature after it, and spawn the creature again
// after changing the dragon, so that the creature comes out with the right dragon in place.
// GoogleTest builds a new fixture for each test, so the records start empty.
class KindsTest : public DragonFixture, public Trackable {
protected:
    KindsTest() {
        Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
            {this, [this](Transform*, IEntity*, const Reward&, KillType type) { kills.push_back(type); }});
        Messenger::AddListener<MessengerEvents::BIGGER_DRAGON_NEEDED>(
            {this, [this](DragonTier tier, const std::string&) { needed.push_back(tier); }});
        Messenger::AddListener<MessengerEvents::BREAK_OBJECT_NEED_TURBO>({this, [this] { ++turbos; }});
    }

    /// A shipped creature, as its spawner brings it out, well away from the dragon.
    template <class Body>
    Body& Creature(std::string_view path, Vec3 at = {20.f, 50.f, 0.f}) {
        // The order matters: instantiating lets the creature ask for its pools, Build makes them,
        // and the spawn may then take from them. Registering comes last and is what lets TickAll
        // find the creature.
        SceneObject& creature = *Resources::LoadTemplate(path)->Instantiate(at, Quat::identity);
        PoolManager::Build();  // as a level's pools are, once its creatures have asked for theirs
        Respawn(creature);
        EntityManager::instance()->RegisterEntity(creature.GetComponent<Entity>());
        return *creature.GetComponent<Body>();
    }

    // Stands in for both a first spawn and a return from the pool, so the tests also use it to
    // bring a dead creature back. The object is made active before its parts are spawned, and they
    // are given no spawner.
    static void Respawn(SceneObject& creature) {
        creature.SetActive(true);
        for (ISpawnable* part : creature.GetComponents<ISpawnable>()) part->Spawn(nullptr);
    }

    /// Frames, with the creature ticked as the entity manager does.
    void Tick(Machine& body, double seconds) {
        const double end = Time::Now() + seconds;
        while (Time::Now() < end) {
            // The frame runs before the activity check, so time moves on and the loop ends even
            // when the creature has been switched off.
            RunFrames(1);
            if (!body.object().activeInHierarchy()) continue;
            body.entity()->CustomUpdate();
            body.entity()->CustomFixedUpdate();
            body.entity()->CustomLateUpdate();
        }
    }

    /// Frames, with every registered creature ticked.
    void TickAll(double seconds) {
        const double end = Time::Now() + seconds;
        while (Time::Now() < end) {
            RunFrames(1);
            // Loops over a copy of the list, because a tick may add or remove entities and that
            // would upset a loop over the list itself. An entry may have become empty by its turn,
            // hence the check.
            for (const Ref<Entity>& entity : std::vector(EntityManager::instance()->entities())) {
                if (!entity || !entity->object().activeInHierarchy()) continue;
                entity->CustomUpdate();
                entity->CustomFixedUpdate();
                entity->CustomLateUpdate();
            }
        }
    }

    // These records are not cleared during a test, so comparing one with a single-element vector
    // also says that nothing else was sent before.
    std::vector<KillType> kills;
    std::vector<DragonTier> needed;
    int turbos = 0;
};

TEST_F(KindsTest, OnlyTheDragonsHoldPointsThatHoldNothingAreOfferedToWhatLatchesOn) {
    const DragonPlayer& dragon = Spawn();
    const auto& points = dragon.holdPreyPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(DragonSense::HoldPreyPoints().size(), 2u);
    // Marks one point as taken; the free list must then hold exactly the other, and be empty once
    // both are taken.
    points.back()->setHolded(true);
    const std::vector<Ptr<Transform>> free = DragonSense::HoldPreyPoints();
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(free.front().get(), &points.front()->transform());
    points.front()->setHolded(true);
    EXPECT_TRUE(DragonSense::HoldPreyPoints().empty());
}

TEST_F(KindsTest, ArmourWantsABigEnoughDragonAndThenTheRightNumberOfRams) {
    Spawn("dragon_baby");
    auto& knight = Creature<MachineArmored>("Game/Entities/Ground/PF_KnightArmored");
    EXPECT_FALSE(knight.CanBeBitten());
    EXPECT_FALSE(knight.Smash(EntityType::PLAYER)) << "only rams break it";
    EXPECT_FALSE(knight.ReduceDurability(true, EntityType::PLAYER));
    // A single entry after three refusals: neither CanBeBitten nor Smash asks for a bigger dragon,
    // just the ram does.
    EXPECT_EQ(needed, std::vector{DragonTier::TIER_1}) << "the lowest tier whose hits count";
    EXPECT_FALSE(knight.IsDead());

    // A tier-1 dragon needs three boosted rams; an unboosted one does nothing but ask for the boost.
    Spawn("dragon_crocodile");
    // The knight is spawned again after the dragon is swapped, so it starts afresh against the
    // tier-1 dragon.
    Respawn(knight.object());
    // The two unboosted rams must not wear the armour down: the knight still survives two boosted
    // rams below and dies at the third.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(knight.ReduceDurability(false, EntityType::PLAYER));
    EXPECT_EQ(turbos, 2);
    EXPECT_TRUE(knight.ReduceDurability(true, EntityType::PLAYER));
    EXPECT_TRUE(knight.ReduceDurability(true, EntityType::PLAYER));
    EXPECT_FALSE(knight.IsDead());
    EXPECT_TRUE(knight.ReduceDurability(true, EntityType::PLAYER));
    EXPECT_TRUE(knight.IsDead());
    EXPECT_EQ(kills, std::vector{KillType::SMASHED});

    // From its pool it is whole again.
    Respawn(knight.object());
    EXPECT_FALSE(knight.IsDead());
    // The full count is back: after one ram the knight lives, where a count left at zero would
    // have nothing to take.
    EXPECT_TRUE(knight.ReduceDurability(true, EntityType::PLAYER));
    EXPECT_FALSE(knight.IsDead());
}

TEST_F(KindsTest, ArmourWithNoCountingHitIsForTierSeven) {
    Spawn("dragon_crocodile");
    SceneObject& source = MakeTemplate(
        "{'components': {'RigidBody': {'gravity': false}, 'MachineArmored': {'armor': {'armorDurabilityPerTier': "
        "{'TIER_1': [0, false]}}}, 'AIPilot': {}}}");
    // This template has no Entity, so it is instantiated directly instead of through Creature,
    // which registers one.
    auto& body = *source.Instantiate()->GetComponent<MachineArmored>();
    Respawn(body.object());
    EXPECT_FALSE(body.ReduceDurability(true, EntityType::PLAYER));
    // No tier in the table has a hit that counts, so the search for the lowest one runs off the
    // end and COUNT is sent, which has the value 7.
    EXPECT_EQ(needed, std::vector{DragonTier::COUNT});
    EXPECT_EQ(static_cast<int>(DragonTier::COUNT), 7);
}

TEST_F(KindsTest, ABalloonBreaksUnderRamsButNotWhileItBurns) {
    Spawn("dragon_crocodile");
    auto& balloon = Creature<MachineAirVehicle>("Game/Entities/Air/PF_GoblinBalloon");
    const Ptr<Collider> basket = balloon.object().FindDescendant("basket")->GetComponent<Collider>();
    EXPECT_FALSE(basket->isTrigger()) << "its riders stand on the basket";
    EXPECT_FALSE(balloon.CanBeBitten());
    balloon.InLove(5.f);
    EXPECT_FALSE(balloon.IsInLove());
    // An unboosted ram counts here, unlike with the knight. The balloon takes three: two leave it
    // whole, the third breaks it, and a fourth is refused.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(balloon.ReduceDurability(false, EntityType::PLAYER));
    EXPECT_TRUE(balloon.ReduceDurability(false, EntityType::PLAYER));
    EXPECT_TRUE(balloon.IsDead());
    EXPECT_TRUE(basket->isTrigger()) << "the riders fall through";
    EXPECT_EQ(kills, std::vector{KillType::SMASHED});
    EXPECT_FALSE(balloon.ReduceDurability(false, EntityType::PLAYER)) << "nothing is left to take";

    Respawn(balloon.object());
    EXPECT_FALSE(basket->isTrigger());
    ASSERT_TRUE(balloon.Burn(nullptr, EntityType::PLAYER));
    // The balloon is fresh from its respawn and the ram is boosted, so the fire is the one reason
    // left to refuse it.
    EXPECT_FALSE(balloon.ReduceDurability(true, EntityType::PLAYER)) << "a burning balloon takes no more rams";
}

TEST_F(KindsTest, AWarBoatTakesEveryRamUpToTheLastWhichSinksItsHullAndSmashesIt) {
    Spawn("dragon_balrog");  // tier 4: two rams, no boost needed
    auto& boat = Creature<MachineGoblinWarBoat>("Game/Entities/Air/PF_WarBoat");
    const Ptr<Collider> hull = boat.object().FindDescendant("hull")->GetComponent<Collider>();
    EXPECT_FALSE(hull->isTrigger());
    // The return value says whether the ram was taken, not whether the boat survived it; IsDead
    // tells that.
    EXPECT_TRUE(boat.ReduceDurability(false, EntityType::PLAYER));
    EXPECT_FALSE(boat.IsDead());
    EXPECT_TRUE(boat.ReduceDurability(false, EntityType::PLAYER)) << "the last ram is taken too";
    EXPECT_TRUE(boat.IsDead());
    EXPECT_TRUE(hull->isTrigger());
    EXPECT_EQ(kills, std::vector{KillType::SMASHED});
    EXPECT_FALSE(boat.ReduceDurability(false, EntityType::PLAYER)) << "nothing is left to take";
}

TEST_F(KindsTest, ABalloonsRidersSitLockedInJumpWhenItBreaksAndBurnWithIt) {
    Spawn("dragon_crocodile");
    // The archers' pool as the highland's rules size it: the riders that the balloon sends back as it respawns are
    // free again only at the pool's next update, so a pool of its own two would leave the new basket empty whenever
    // both of its riders had come out, which is a matter of chance.
    PoolManager::PreBuild("level_0", "area1");
    auto& balloon = Creature<MachineAirVehicle>("Game/Entities/Air/PF_GoblinBalloon");
    const Ptr<SceneObject> seatRow = balloon.object().FindDescendant("seats");
    // Reads the seats anew at each call, since riders leave when the basket breaks and others
    // arrive when the balloon respawns. A child of a seat counts as a rider if it has an IMachine.
    const auto present = [&seatRow] {
        std::vector<IMachine*> bodies;
        for (const SceneObject* seat : seatRow->children()) {
            for (const SceneObject* rider : seat->children()) {
                if (const Ptr<IMachine> body = rider->GetComponent<IMachine>()) bodies.push_back(body.get());
            }
        }
        return bodies;
    };
    ASSERT_FALSE(present().empty());
    std::set<const Transform*> seats;
    for (IMachine* rider : present()) {
        EXPECT_TRUE(rider->object().activeInHierarchy());
        EXPECT_EQ(rider->transform().parent()->parent()->name(), "seats");
        // Seats go into a set, so two riders sharing one would make it smaller than the number of
        // riders.
        seats.insert(rider->transform().parent());
        EXPECT_TRUE(rider->GetSignal(LockedInCage)) << "locked in the basket";
    }
    EXPECT_EQ(seats.size(), present().size()) << "each on a seat of its own";
    TickAll(3.0);
    for (IMachine* rider : present()) {
        EXPECT_TRUE(rider->GetSignal(LockedInCage));
        const Vec3 offset = rider->transform().position() - balloon.position();
        // Measured from the balloon rather than the world, as the balloon may move during the
        // three seconds. The height check below catches a rider that has dropped through the
        // floor.
        EXPECT_LT(std::max(std::abs(offset.x), std::abs(offset.z)), 0.6f) << "it rides along in the basket";
        EXPECT_GT(offset.y, -0.1f);
    }

    // Taken before the rams, because once the basket breaks present() finds nobody and the riders
    // could no longer be reached through the seats.
    const std::vector<IMachine*> riders = present();
    for (int i = 0; i < 3; ++i) balloon.ReduceDurability(false, EntityType::PLAYER);
    ASSERT_TRUE(balloon.IsDead());
    EXPECT_TRUE(present().empty());
    for (IMachine* rider : riders) {
        EXPECT_FALSE(rider->GetSignal(LockedInCage)) << "it jumped";
        EXPECT_NE(rider->transform().parent()->parent()->name(), "seats");
    }

    // Out of the pool again, with riders of its own; the ones that jumped have gone back.
    const std::vector<IMachine*>& jumped = riders;
    Respawn(balloon.object());
    ASSERT_FALSE(present().empty());
    for (IMachine* rider : jumped) {
        // The pool may hand a rider that jumped straight back to the new basket, so only those not
        // seated again have to be inactive.
        if (std::ranges::count(present(), rider) == 0) EXPECT_FALSE(rider->object().activeSelf());
    }
    // Only the balloon is set alight; its riders must catch the Burning signal from it.
    ASSERT_TRUE(balloon.Burn(nullptr, EntityType::PLAYER));
    for (IMachine* rider : present()) EXPECT_TRUE(rider->GetSignal(Burning));
}

// The highland as a run loads it: its pools sized by its own rules. With every archer of its ground out, a balloon
// that the camera leaves behind and comes back to sends its two riders home, who are free only at the pool's next
// update, and must still find riders for its basket.
TEST_F(KindsTest, ABalloonThatComesBackWhileTheHighlandsArchersAreAllOutStillHasRiders) {
    Spawn("dragon_crocodile");
    PoolManager::PreBuild("level_0", "area1");
    ASSERT_TRUE(Scenes::LoadNow("SP_Level0_Area1", Scenes::Mode::Additive));
    // The spawners of archers and of the balloon, set up as the spawner manager does when they start.
    Spawner* sky = nullptr;
    std::vector<Spawner*> ground;
    for (Spawner* spawner : Scenes::FindComponents<Spawner>(true)) {
        // Sorts the spawners by what they can bring out. Those with neither balloon nor archers
        // are skipped and never initialised, so they take no part.
        const std::vector<std::string> kinds = spawner->GetTemplateList();
        if (std::ranges::count(kinds, "PF_GoblinBalloon"))
            sky = spawner;
        else if (std::ranges::count(kinds, "PF_Archer"))
            ground.push_back(spawner);
        else
            continue;
        spawner->Initialize();
    }
    ASSERT_TRUE(sky);
    // Built once the spawners are initialised and before the first respawn takes anything out.
    PoolManager::Build();
    // A spawner may need more than one call before it reports that it is done. Four tries bound
    // the wait, so a spawner that never finishes fails the assertion instead of hanging the test.
    const auto respawn = [](Spawner& spawner) {
        for (int call = 0; call < 4; ++call) {
            if (spawner.Respawn()) return true;
        }
        return false;
    };
    int archers = 0;
    // These archers are brought out once and not removed, so they stay out of the pool through all
    // of the balloon's lives below.
    for (Spawner* spawner : ground) {
        ASSERT_TRUE(respawn(*spawner));
        archers += spawner->entitiesAlive();
    }
    EXPECT_GE(archers, 2) << "the village's and the cliff's";
    int full = 0;
    // The number of riders varies from life to life, so one life would prove little. Every one of
    // the twelve must have at least one rider and no short wave.
    for (int life = 0; life < 12; ++life) {
        SCOPED_TRACE(life);
        ASSERT_TRUE(respawn(*sky));
        const Ptr<IEntity> balloon = sky->entityAt(0);
        ASSERT_TRUE(balloon);
        const Ptr<DevicePassengersSpawner> riders =
            balloon->object().GetComponentInChildren<DevicePassengersSpawner>(true);
        EXPECT_GE(riders->passengerCount(), 1);
        EXPECT_EQ(riders->shortWaves(), 0) << "its riders' pool had nothing left to give";
        // Adds one for each life with both seats filled. The check after the loop makes sure that
        // this harder case, with two riders to send back, did come up.
        full += riders->passengerCount() == 2;
        sky->ForceRemoveEntities();  // left behind, with its riders in the basket
        RunFrames(1);
    }
    EXPECT_GT(full, 0) << "two riders came before a balloon's return";
}

TEST_F(KindsTest, ACreatureTurnsRoundOnlyForADragonMoreThanAThirdOfATurnOffItsHeading) {
    const Vec3 dragon = Spawn().transform().position();
    const SceneObject& creature = *MakeTemplate(R"({'components': {'RigBody': {}, 'AIPilot': {'brainResource':
        {'class': 'Brain', 'first': ['Check'], 'states': {'Check': {'do': ['IsEnemyBehind'],
        'on': {'onTurnAround': 'Turn', 'onKeepDirection': 'Keep'}}, 'Turn': {}, 'Keep': {}}}}}})")
                                       .Instantiate(dragon - Vec3(6.f, 0.f, 0.f), Quat::identity);
    const Ptr<AIPilot> pilot = creature.GetComponent<AIPilot>();
    const Vec3 toDragon = (dragon - creature.transform().position()).normalized();
    // A third of a turn is 120 degrees, so 115 and 125 sit on either side of the limit. The last
    // case, -150, shows that the side does not matter, just the size of the angle.
    for (const auto& [degrees, state] : {std::pair(0.f, "Keep"),
                                         {90.f, "Keep"},
                                         {115.f, "Keep"},
                                         {125.f, "Turn"},
                                         {180.f, "Turn"},
                                         {-150.f, "Turn"}}) {
        // The heading is the direction to the dragon turned by the given angle, so 0 looks
        // straight at it and 180 straight away. It is set before the pilot spawns, which starts
        // the brain at Check again.
        creature.GetComponent<RigBody>()->heading = Quat::AngleAxis(degrees, Vec3::forward) * toDragon;
        pilot->Spawn(nullptr);
        RunFrames(1);
        pilot->CustomUpdate();
        EXPECT_EQ(pilot->brain()->current(), state) << degrees;
    }
}

TEST_F(KindsTest, AShieldTurnsOnlyDragonsOfItsTierOrBelow) {
    Spawn("dragon_crocodile");
    auto& goblin = Creature<MachineShieldman>("Game/Entities/Ground/PF_GoblinShield");
    const Ptr<Collider> shield = goblin.object().FindDescendant("shield")->GetComponent<Collider>();
    EXPECT_TRUE(shield->enabled());
    Spawn("dragon_baby");
    // The shield is looked at after a fresh spawn each time, once the dragon or its bonus has
    // changed.
    Respawn(goblin.object());
    EXPECT_TRUE(shield->enabled());
    // A dragon two tiers up breaks through: its bonus for breaking puts it above the shield.
    InstanceManager::player()->SetOnBreakIncrease(2);
    Respawn(goblin.object());
    EXPECT_FALSE(shield->enabled());
}

TEST_F(KindsTest, ACreatureSizesUpTheDragonByItsOwnTierAgainstTheDragons) {
    Spawn("dragon_crocodile");  // of the second tier
    // The state tells how the creature's tier compares with the dragon's, not the other way round.
    // The dragon is TIER_1, so a creature of TIER_0 gets onEnemySmallerTier and ends in Smaller,
    // and one of TIER_2 ends in Bigger.
    for (const auto& [tier, state] : {std::pair("TIER_0", "Smaller"), {"TIER_1", "Equal"}, {"TIER_2", "Bigger"}}) {
        SceneObject& creature =
            *MakeTemplate(
                 fmt::format(
                     "{{'components': {{'Entity': {{'sku': 'Sheep'}}, 'MachineAir': {{}}, 'AirPilot': "
                     "{{'brainResource': "
                     "{{'class': 'Brain', 'first': ['Size'], 'states': {{'Size': {{'do': ['AttackSelector'], 'on': "
                     "{{'onEnemySmallerTier': 'Smaller', 'onEnemyEqualTier': 'Equal', 'onEnemyBiggerTier': "
                     "'Bigger'}}}}, "
                     "'Smaller': {{}}, 'Equal': {{}}, 'Bigger': {{}}}}}}, 'data': {{'AttackSelector': {{'tier': "
                     "'{}'}}}}}}}}}}",
                     tier))
                 .Instantiate({-20.f, 50.f, 0.f}, Quat::identity);
        // Spawned after instantiating, and then ticked, so that the brain has run its first state
        // by the time it is read.
        Respawn(creature);
        Machine& body = *creature.GetComponent<MachineAir>();
        Tick(body, 0.1);
        EXPECT_EQ(creature.GetComponent<AIPilot>()->brain()->current(), state) << tier;
        // Each round puts its creature in the same place, so the last one is removed at once.
        creature.DestroyNow();
    }
}

TEST_F(KindsTest, APhoenixBurnsWhileItsDriverPressesFire) {
    Spawn("dragon_baby");
    auto& phoenix = Creature<MachinePhoenix>("Game/Entities/Air/PF_Phoenix");
    const Ptr<SceneObject> flames = phoenix.object().FindDescendant("flames");
    Tick(phoenix, 0.1);
    EXPECT_FALSE(flames->activeSelf());
    // The press lasts until it is released, and the flames follow at the next tick rather than at
    // the press.
    phoenix.pilot()->PressAction(PilotAction::Fire);
    Tick(phoenix, 0.1);
    EXPECT_TRUE(flames->activeSelf());
    phoenix.pilot()->ReleaseAction(PilotAction::Fire);
    Tick(phoenix, 0.1);
    EXPECT_FALSE(flames->activeSelf());

    phoenix.pilot()->PressAction(PilotAction::Fire);
    Tick(phoenix, 0.1);
    // Fire is still pressed here, and no tick follows before the check, so the respawn itself must
    // put the flames out.
    Respawn(phoenix.object());
    EXPECT_FALSE(flames->activeSelf()) << "it comes out of its pool with its fire out";
}

TEST_F(KindsTest, AnOrientableCreatureTurnsAtItsOwnPaceAndIsMirroredEachSpawn) {
    Spawn("dragon_baby");
    auto& owl = Creature<MachineOrientable>("Game/Entities/Static/PF_Owl");
    const Vec3 at = owl.position();
    // Creature has already spawned it once, and each spawn changes the sign of the x scale:
    // negative after the first, positive after the second.
    EXPECT_LT(owl.transform().localScale().x, 0.f) << "the spawn mirrors it";
    Respawn(owl.object());
    EXPECT_GT(owl.transform().localScale().x, 0.f) << "and the next one mirrors it back";
    // One that may not be flipped never is.
    SceneObject& still =
        *MakeTemplate("{'components': {'Entity': {'sku': 'Owl'}, 'MachineOrientable': {'canBeflipped': false}}}")
             .Instantiate({-20.f, 50.f, 0.f}, Quat::identity);
    // Spawned twice, because a flip on each spawn would cancel out and a single look at the end
    // would miss it.
    for (int spawn = 0; spawn < 2; ++spawn) {
        Respawn(still);
        EXPECT_GT(still.transform().localScale().x, 0.f) << spawn;
    }

    owl.pilot()->SetDirection(Vec3::right, true);
    // Long enough for the owl to finish turning right, so the next turn starts from a known
    // facing.
    Tick(owl, 2.0);
    owl.pilot()->SetDirection(Vec3::left, true);
    Tick(owl, 0.25);
    // The facings lean slightly back, by a tenth, so right to left is about 169 degrees instead of
    // an exact half turn. In 0.25 seconds at 200 degrees a second the owl covers about 50, in the
    // middle of the range below.
    const float turned = Quat::Angle(owl.orientation(), Quat::LookRotation(Vec3::right + Vec3::back * 0.1f));
    EXPECT_GT(turned, 20.f);
    EXPECT_LT(turned, 80.f) << "at 200 degrees a second";
    // With this second the owl has had 1.25 in all, and the whole turn needs about 0.85, so it
    // must have arrived.
    Tick(owl, 1.0);
    EXPECT_LT(Quat::Angle(owl.orientation(), Quat::LookRotation(Vec3::left + Vec3::back * 0.1f)), 1.f);
    EXPECT_EQ(owl.position(), at) << "it never leaves its perch";
}

}  // namespace
}  // namespace game
