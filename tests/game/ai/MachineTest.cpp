/*
 * Puts single creatures through stuns, love, invulnerability, cages, swallowing, fire and
 * deactivation, and reads back what may then be done to them. A test sets signals or calls the
 * body directly, lets time pass with Tick or RunFor where an effect has to run out, and checks the
 * queries and signals that result. Death by eating goes in order: Bite starts the dying,
 * BeginSwallowed announces the kill through Messenger, and after EndSwallowed the creature is dead
 * and its object inactive. Messenger is reached through static calls, so a listener is not
 * confined to the creature a test makes.
 */
#include "game/ai/body/Machine.h"

#include "game/ai/CreatureFixture.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"

namespace game {
namespace {

using enum SignalType;

class MachineTest : public CreatureFixture {};

TEST_F(MachineTest, ASpawnFreesACreatureOfItsLastLifesAfflictions) {
    MachineGround& sheep = MakeCreature();
    sheep.Stun(5.f);
    sheep.InLove(5.f);
    sheep.Bubbled(true);
    sheep.BiteAndHold();
    // Proves that the afflictions took hold; otherwise the last check could pass without Spawn
    // having cleared anything.
    ASSERT_FALSE(sheep.CanBeBitten());

    Spawn(sheep);
    EXPECT_FALSE(sheep.IsStunned());
    EXPECT_FALSE(sheep.IsInLove());
    EXPECT_FALSE(sheep.IsBubbled());
    EXPECT_FALSE(sheep.GetSignal({InLove, Latched, Panic}));
    EXPECT_TRUE(sheep.CanBeBitten());
}

TEST_F(MachineTest, OverlappingInvulnerabilitiesLeaveItEdibleOnceAllAreOver) {
    MachineGround& sheep = MakeCreature();
    sheep.SetSignal(Invulnerable, true);
    sheep.SetSignal(InvulnerableBite, true);
    sheep.SetSignal(InvulnerableFire, true);
    EXPECT_FALSE(sheep.allowEdible());
    EXPECT_FALSE(sheep.allowBurnable());

    // Dropping the general signal must change nothing while the two narrower ones are still set.
    // Fire is released before bite, which shows that each of those guards its own query.
    sheep.SetSignal(Invulnerable, false);
    EXPECT_FALSE(sheep.allowEdible());
    EXPECT_FALSE(sheep.allowBurnable());
    sheep.SetSignal(InvulnerableFire, false);
    EXPECT_TRUE(sheep.allowBurnable());
    sheep.SetSignal(InvulnerableBite, false);
    EXPECT_TRUE(sheep.allowEdible());
    EXPECT_TRUE(sheep.CanBeBitten());
}

TEST_F(MachineTest, HelplessCreaturesAreEdibleButNothingInACageIs) {
    MachineGround& sheep = MakeCreature();
    // Stays set until near the end of the test, so that being edible and burnable below can come
    // only from the stun.
    sheep.SetSignal(Invulnerable, true);
    sheep.Stun(2.f);
    sheep.Stun(1.f);
    EXPECT_TRUE(sheep.allowEdible() && sheep.allowBurnable());
    // 1.5 seconds lies between the two stuns: the later one of 1 second would be over, while the
    // first one of 2 seconds has half a second left.
    Tick(sheep, 1.5);
    EXPECT_TRUE(sheep.IsStunned()) << "a shorter stun does not cut the longer one";

    // No time passes from here on, so the creature is still stunned. The cage therefore outweighs
    // helplessness for eating and crushing, but not for burning.
    sheep.EnterDevice(true);
    EXPECT_FALSE(sheep.allowEdible());
    EXPECT_TRUE(sheep.allowBurnable());
    EXPECT_FALSE(sheep.Smash(EntityType::PLAYER)) << "nor can it be crushed";
    sheep.LeaveDevice(true);
    sheep.EnterDevice(false);
    EXPECT_FALSE(sheep.allowEdible()) << "a vehicle's passenger is locked in too";
    sheep.LeaveDevice(false);
    sheep.SetSignal(Invulnerable, false);
    EXPECT_TRUE(sheep.allowEdible());
    // The smash refused in the cage must not have used up the one that succeeds here.
    EXPECT_TRUE(sheep.Smash(EntityType::PLAYER));
    EXPECT_FALSE(sheep.Smash(EntityType::PLAYER)) << "once";
}

TEST_F(MachineTest, LoveEndsEveryInvulnerabilityAndRunsOut) {
    MachineGround& sheep = MakeCreature();
    sheep.SetSignal(InvulnerableBite, true);
    sheep.InLove(0.5f);
    EXPECT_FALSE(sheep.GetSignal({Invulnerable, InvulnerableBite, InvulnerableFire}));
    EXPECT_TRUE(sheep.GetSignal(InLove));
    Tick(sheep, 1.0);
    EXPECT_FALSE(sheep.IsInLove());
    EXPECT_FALSE(sheep.GetSignal(InLove));
    // The bite invulnerability set before the love must not return when the love runs out.
    EXPECT_TRUE(sheep.allowEdible());
}

TEST_F(MachineTest, SwallowingKillsItAndReportsTheKillOnce) {
    MachineGround& sheep = MakeCreature();
    int kills = 0;
    const auto count = [&kills](Transform*, IEntity*, const Reward&, KillType type) {
        // Adds one only for a kill of type EATEN, as the comparison yields 0 or 1.
        kills += type == KillType::EATEN;
    };
    Messenger::AddListener<MessengerEvents::ENTITY_KILLED>({&sheep, count});
    sheep.Bite();
    EXPECT_TRUE(sheep.IsDying());
    sheep.BeginSwallowed(nullptr, true, EntityType::PLAYER, KillType::EATEN);
    sheep.EndSwallowed(nullptr);
    EXPECT_TRUE(sheep.IsDead());
    EXPECT_FALSE(sheep.object().activeInHierarchy());
    // Read after both the beginning and the end of the swallowing, so a second announcement from
    // either would make it 2.
    EXPECT_EQ(kills, 1);
}

// As it begins to die, a creature's entity keeps whether it was falling and which of its pilot's buttons it held, for
// the missions that count the kills made so.
TEST_F(MachineTest, ACreatureThatBeginsToDieKeepsWhetherItFellAndWhatItsPilotHeld) {
    for (const bool falling : {false, true}) {
        MachineAir& bird = MakeCreature<MachineAir>("MachineAir");
        if (falling) {
            bird.motion()->FreeFall();
            Tick(bird, 0.1);
            // Button_B is left out so that a status marking every button as held would fail.
            PilotOf(bird)->PressAction({PilotAction::Button_A, PilotAction::Button_C});
        }
        ASSERT_EQ(bird.IsInFreeFall(), falling);
        bird.Bite();
        ASSERT_TRUE(bird.IsDying());
        const OnDieStatus& status = bird.entity()->onDieStatus;
        EXPECT_EQ(status.isInFreeFall, falling);
        EXPECT_EQ(status.isPressed_ActionA, falling);
        EXPECT_FALSE(status.isPressed_ActionB);
        EXPECT_EQ(status.isPressed_ActionC, falling);
    }
}

// A creature whose eating costs health passes the cost on to the player alone, and only an eater that rewards the
// player announces the kill at all.
TEST_F(MachineTest, OnlyThePlayerPaysTheHealthThatACreatureCostsAndOnlyARewardingEaterAnnouncesIt) {
    // The Lamb row's reward of -5 health is the cost that the cases below expect to see passed on
    // or dropped to 0.
    DefinitionsManager::SharedInstance()->InitializeWithContent({{"ENTITIES", {"rows"}}}, {{"rows", R"(<Definitions>
        <Definition sku="Lamb" isEdible="true" maxHealth="1" rewardHealth="-5"/>
        </Definitions>)"}});
    std::vector<std::pair<EntityType, float>> kills;
    // Held in a variable because the same callback is handed to RemoveListener at the end. It
    // refers to the local list, so it must not stay registered after the test returns.
    const Callback<Transform*, IEntity*, const Reward&, KillType> record = [&kills](Transform*, IEntity* entity,
                                                                                    const Reward& reward, KillType) {
        kills.emplace_back(entity->onDieStatus.source, reward.health);
    };
    Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(record);
    const struct {
        bool rewardsPlayer;
        EntityType eater;
        std::vector<std::pair<EntityType, float>> announced;
    } cases[] = {
        {true, EntityType::PLAYER, {{EntityType::PLAYER, -5.f}}},
        {true, EntityType::PET, {{EntityType::PET, 0.f}}},
        {true, EntityType::OTHER, {{EntityType::OTHER, 0.f}}},
        {false, EntityType::PLAYER, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("eater {} rewards the player {}", static_cast<int>(c.eater), c.rewardsPlayer));
        kills.clear();
        MachineGround& sheep = MakeCreature();
        sheep.Bite();
        sheep.BeginSwallowed(nullptr, c.rewardsPlayer, c.eater, KillType::EATEN);
        // Checked before any EndSwallowed, so the announcement has to come from BeginSwallowed.
        // With a pet as eater the -5 arrives as 0, and with no reward for the player the list
        // stays empty.
        EXPECT_EQ(kills, c.announced);
    }
    Messenger::RemoveListener<MessengerEvents::ENTITY_KILLED>(record);
}

// How an eater turns what it swallows: about forward for the tail, and about up as well for the head or a side.
TEST_F(MachineTest, ASwallowedCreatureIsTurnedInTheMouthAsItsSettingSays) {
    using enum MachineEdible::RotateToMouthType;
    const Quat tail = Quat::AngleAxis(90.f, Vec3::forward);
    // The right-hand turn applies first: the creature is rolled 90 degrees about forward, then
    // swung half round about up.
    const Quat head = Quat::AngleAxis(180.f, Vec3::up) * tail;
    const Ptr<SceneObject> holder = SceneObject::Create("holder");
    // ClosestFirst depends on the facing only when held: at 180 degrees it gives the head under a
    // parent but the tail without one. Sideways picks its side by the facing, 90 degrees about up
    // when facing 0 and 270 when facing 270.
    const struct {
        MachineEdible::RotateToMouthType type;
        float facing;  // about up, as the creature lies
        bool held;     // under a parent that does not turn it
        Quat expected;
    } cases[] = {
        {No, 0.f, false, Quat::identity},
        {TailFirst, 0.f, false, tail},
        {HeadFirst, 0.f, false, head},
        {ClosestFirst, 180.f, false, tail},
        {ClosestFirst, 0.f, true, tail},
        {ClosestFirst, 180.f, true, head},
        {Sideways, 0.f, false, Quat::AngleAxis(90.f, Vec3::up) * tail},
        {Sideways, 270.f, false, Quat::AngleAxis(270.f, Vec3::up) * tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("type {} facing {} held {}", static_cast<int>(c.type), c.facing, c.held));
        MachineGround& sheep = MakeCreature();
        sheep.setRotateToMouth(c.type);
        if (c.held) sheep.transform().SetParent(&holder->transform(), Keep::Local);
        sheep.transform().setLocalRotation(Quat::AngleAxis(c.facing, Vec3::up));
        // Compares the angle left between the two rotations, with a small margin because float
        // products are not exact.
        EXPECT_LT(Quat::Angle(sheep.GetDyingFixRot(), c.expected), 0.5f);
    }
}

TEST_F(MachineTest, ABurntCreatureTurnsToAshAndIsGone) {
    MachineGround& sheep = MakeCreature();
    EXPECT_TRUE(sheep.Burn(nullptr, EntityType::PLAYER));
    EXPECT_TRUE(sheep.GetSignal(Burning));
    EXPECT_TRUE(sheep.IsDead()) << "fire kills at once; the ash is what is left";
    Tick(sheep, 0.5);
    EXPECT_TRUE(sheep.object().activeInHierarchy()) << "the ash takes a while to crumble";
    // Two seconds in all since the fire, by which time the ash must have gone.
    Tick(sheep, 1.5);
    EXPECT_TRUE(sheep.GetSignal(Destroyed));
    EXPECT_FALSE(sheep.object().activeInHierarchy());
    EXPECT_FALSE(sheep.Burn(nullptr, EntityType::PLAYER));
}

// A creature that cannot crumble to ash is gone as soon as it has burnt; one that can crumbles a while first.
TEST_F(MachineTest, OnlyACreatureThatCanCrumbleLeavesAshBehind) {
    for (const bool crumbles : {true, false}) {
        SCOPED_TRACE(crumbles ? "crumbles" : "cannot crumble");
        // The doubled braces are fmt's escapes for single ones, and the bool prints as true or
        // false, giving for example 'canBeDissolved': true.
        MachineGround& sheep = MakeCreature(
            "MachineGround", fmt::format("{{'inflammable': {{'burningTime': 0.2, 'canBeDissolved': {}}}}}", crumbles));
        EXPECT_TRUE(sheep.Burn(nullptr, EntityType::PLAYER));
        // 0.4 seconds is past the burning time of 0.2 but too short for the ash to crumble, so
        // only the creature that cannot crumble is destroyed by now.
        Tick(sheep, 0.4);
        EXPECT_EQ(sheep.GetSignal(Destroyed), !crumbles);
        Tick(sheep, 2.0);
        EXPECT_TRUE(sheep.GetSignal(Destroyed));
    }
}

TEST_F(MachineTest, ADeactivatedCreatureComesBackByItself) {
    MachineGround& sheep = MakeCreature();
    bool back = false;
    sheep.Deactivate(0.5f, [&back] { back = true; });
    EXPECT_FALSE(sheep.object().activeInHierarchy());
    // The creature is not ticked by the test here: the half second has to run out, and the
    // callback be called, while its object is inactive.
    RunFor(1.0);
    EXPECT_TRUE(sheep.object().activeInHierarchy());
    EXPECT_TRUE(back);
}

}  // namespace
}  // namespace game
