/*
 * Runs attack actions inside small state machines and checks how a series starts, strikes and
 * ends. A test writes the brain as JSON, sets the alarms by hand in place of a sensor, ticks, and
 * plays the clip's events through the relay. It then reads the pilot's pressed actions, whether
 * the weapon is armed, and the state's name, which tells how the series ended. The end of a clip
 * changes the state only at the next Tick, so a tick stands between the two.
 */
#include "CreatureRig.h"
#include "game/ai/brains/StateMachine.h"

namespace game {
namespace {

using enum SignalType;
using Action = PilotAction;

/// Attacks in one state, and rests in another after a series or when the enemy gets away.
std::string AttackBrain(const std::string& attack) {
    // `attack` is the action's name, and the parameters given to MakeCreature are keyed by the
    // same name. Rest and Lost have no way out, so the creature stays where the series left it
    // until the test looks.
    return "{'class': 'Brain', 'first': ['Fight'], 'states': {'Fight': {'do': ['" + attack +
           "'], 'on': {'onMaxAttacks': 'Rest', 'onOutOfRange': 'Lost'}}, 'Rest': {}, 'Lost': {}}}";
}

class AttackTest : public CreatureRigTest {};

TEST_F(AttackTest, AMeleeSeriesArmsTheWeaponOnTheClipsEventsAndEndsAfterItsLastAttack) {
    MakeCreature(AttackBrain("AttackMelee"),
                 "{'AttackMelee': {'consecutiveAttacks': 2, 'retreatTime': 3, 'damage': 7}}");
    SetAlarm(true, true);
    EXPECT_TRUE(body->GetSignal(Alert));
    Tick();
    EXPECT_TRUE(pilot->IsActionPressed(Action::Attack));
    EXPECT_TRUE(body->GetSignal(Melee));
    EXPECT_TRUE(pilot->IsActionPressed(Action::Stop));

    // The start of the clip does not arm the weapon yet; the deal-damage event does, and the end
    // of the attack disarms it.
    relay->AttackStart();
    EXPECT_FALSE(weapon->armed());
    relay->AttackDealDamage();
    EXPECT_TRUE(weapon->armed());
    EXPECT_EQ(weapon->damage(), 7.f);
    relay->AttackEnd();
    EXPECT_FALSE(weapon->armed());
    Tick();
    EXPECT_EQ(state(), "Fight");  // the second attack has started
    PlayAttackClip();
    Tick();
    EXPECT_EQ(state(), "Rest");
    // The retreat time reaches the body through DisableSensor. The field starts at -1, so 3 also
    // proves that the call was made.
    EXPECT_EQ(body->sensorRest, 3.f);
    EXPECT_FALSE(pilot->IsActionPressed(Action::Attack) || pilot->IsActionPressed(Action::Stop));
    EXPECT_FALSE(body->GetSignal(Melee));
}

TEST_F(AttackTest, TheCreaturesRulesGiveItsDamage) {
    // The sku goes into the template, so it has to be set before MakeCreature. This one has a
    // damage of 12 in its definition, which wins over the 7 in the action's data; "RigCreature"
    // has none there and keeps the 7.
    sku = "RigBrute";
    MakeCreature(AttackBrain("AttackMelee"), "{'AttackMelee': {'damage': 7}}");
    SetAlarm(true, true);
    Tick();
    EXPECT_EQ(weapon->damage(), 12.f);
}

TEST_F(AttackTest, AnEnemyThatLeavesItsReachEndsTheSeriesWhichGoesOnAtTheNextVisit) {
    MakeCreature(AttackBrain("AttackMelee"), "{'AttackMelee': {'consecutiveAttacks': 3}}");
    SetAlarm(true, true);
    Tick();
    // Danger goes while the first attack is still running. The attack plays to its end, and only
    // when the next could start is the enemy found to be out of reach.
    SetAlarm(true, false);
    PlayAttackClip();
    Tick();
    EXPECT_EQ(state(), "Lost");

    // Two attacks are left: the second ends the series.
    SetAlarm(true, true);
    pilot->brain()->Transition("onDanger", {});
    pilot->brain()->Exit();
    // Spawning the pilot again puts the brain back into its first state but does not refill the
    // series: one of three is used, so two more clips lead to Rest.
    pilot->Spawn(nullptr);
    Tick();
    PlayAttackClip();
    Tick();
    PlayAttackClip();
    Tick();
    EXPECT_EQ(state(), "Rest");
}

TEST_F(AttackTest, NoEnemyWhenAnAttackCouldStartIsOutOfRange) {
    // No alarm is set, so the body reports no enemy although the dragon stands four units away.
    MakeCreature(AttackBrain("AttackMelee"));
    Tick();
    EXPECT_EQ(state(), "Lost");
    EXPECT_FALSE(pilot->IsActionPressed(Action::Attack));
}

TEST_F(AttackTest, AnAttackDelayReleasesTheActionAtTheEndAndPressesItWhenItRunsOut) {
    MakeCreature(AttackBrain("AttackMelee"), "{'AttackMelee': {'attackDelay': 1}}");
    SetAlarm(true, true);
    Tick();
    PlayAttackClip();
    EXPECT_FALSE(pilot->IsActionPressed(Action::Attack));
    // At 30 frames a second the delay of 1 is 30 ticks. After 15 it is half over; after 35 in all
    // it has run out.
    Tick(15);
    EXPECT_FALSE(pilot->IsActionPressed(Action::Attack));
    Tick(20);
    EXPECT_TRUE(pilot->IsActionPressed(Action::Attack));
    EXPECT_EQ(state(), "Fight");
}

TEST_F(AttackTest, RepeatedAndLateClipEventsAreIgnored) {
    MakeCreature(AttackBrain("AttackMelee"), "{'AttackMelee': {'consecutiveAttacks': 2}}");
    SetAlarm(true, true);
    Tick();
    PlayAttackClip();
    // If this counted as an attack, the series of two would be used up here and the state would be
    // Rest.
    relay->Interrupt();  // a second end of the same attack
    Tick();
    EXPECT_EQ(state(), "Fight");
    PlayAttackClip();
    Tick();
    EXPECT_EQ(state(), "Rest");
    // The state has been left by now, so a hit event still to come from the clip must not arm the
    // weapon.
    relay->AttackDealDamage();
    EXPECT_FALSE(weapon->armed());
}

TEST_F(AttackTest, ASeriesOfNoneIsOneAttack) {
    MakeCreature(AttackBrain("AttackMelee"), "{'AttackMelee': {'consecutiveAttacks': 0}}");
    SetAlarm(true, true);
    Tick();
    PlayAttackClip();
    Tick();
    EXPECT_EQ(state(), "Rest");
}

TEST_F(AttackTest, FacingToShootTurnsTowardsAnEnemyBehindBeforeAttacking) {
    MakeCreature(AttackBrain("AttackMelee"), "{'AttackMelee': {'forceFaceToShoot': true, 'maxFacingAngle': 45}}");
    // The dragon is to the right, so the body starts 180 degrees off, far more than the 45
    // allowed. Until the angle fits, the action only steers the pilot's direction and holds the
    // attack back.
    body->transform().setRotation(Quat::LookRotation(Vec3::left));
    SetAlarm(true, true);
    Tick(3);
    EXPECT_FALSE(pilot->IsActionPressed(Action::Attack));
    EXPECT_EQ(pilot->direction(), Vec3::right);

    // The test turns the body itself; the angle falls to 0, and the next tick attacks.
    body->transform().setRotation(Quat::LookRotation(Vec3::right));
    Tick();
    EXPECT_TRUE(pilot->IsActionPressed(Action::Attack));
}

TEST_F(AttackTest, FacingAwayTurnsItsBackToTheEnemy) {
    MakeCreature(AttackBrain("AttackMelee"), "{'AttackMelee': {'facing': 0}}");
    SetAlarm(true, true);
    Tick();
    // The dragon stands at x 4, to the right, so left is away from it.
    EXPECT_EQ(pilot->direction(), Vec3::left);
}

TEST_F(AttackTest, EveryStrikeWithoutAnimationLastsItsDuration) {
    MakeCreature(AttackBrain("AttackMeleeNoAnimation"),
                 "{'AttackMeleeNoAnimation': {'duration': 0.5, 'consecutiveAttacks': 3}}");
    SetAlarm(true, true);
    // Half a second is 15 frames.
    std::vector<int> armedTicks;
    bool wasArmed = false;
    // Three strikes of 15 ticks take 45 and the gaps between them, so 60 is enough, and it ends
    // the loop if the series never does.
    for (int tick = 0; tick < 60 && state() == "Fight"; ++tick) {
        Tick();
        // A tick that finds the weapon newly armed opens a new count, and each armed tick adds to
        // the last one. back() is therefore never called on an empty vector, and two strikes with
        // no unarmed tick between them would show as one count of 30.
        if (weapon->armed() && !wasArmed) armedTicks.push_back(0);
        if (weapon->armed()) ++armedTicks.back();
        wasArmed = weapon->armed();
    }
    EXPECT_EQ(armedTicks, (std::vector<int>{15, 15, 15}));
    EXPECT_EQ(state(), "Rest");
}

TEST_F(AttackTest, TheSensorIsAlertAgainAfterEachSpawn) {
    MakeCreature(AttackBrain("AttackMelee"));
    // The body's Spawn resets its signals, and Alert with them. The pilot's Spawn enters the
    // attack state again, which sets it, so the body has to spawn first.
    body->Spawn(nullptr);
    EXPECT_FALSE(body->GetSignal(Alert));
    pilot->Spawn(nullptr);
    EXPECT_TRUE(body->GetSignal(Alert));
}

TEST_F(AttackTest, SelectorsChooseByDistanceSignals) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Pick'], 'states': {'Pick': {'do': ['AttackSelectorRangedMelee'], 'on': "
        "{'onMelee': 'Melee', 'onRanged': 'Ranged', 'onEnemyOutOfSight': 'Pick2'}}, 'Pick2': {'do': ['AttackTactics'], "
        "'on': {'onEnemyInRange': 'Pick', 'onEnemyInSight': 'Sight'}}, 'Melee': {}, 'Ranged': {}, 'Sight': {}}}");
    const std::tuple<bool, bool, bool, std::string_view> cases[] = {
        {true, true, true, "Melee"}, {true, true, false, "Ranged"}, {true, false, false, "Sight"}};
    for (const auto& [warning, danger, critical, expected] : cases) {
        pilot->Spawn(nullptr);
        SetAlarm(warning, danger, critical);
        // The third case passes through two states: without Danger, Pick leaves for Pick2, and
        // there Warning alone leads to Sight. One state is left per tick at most, hence two ticks.
        Tick(2);
        EXPECT_EQ(state(), expected);
    }
    pilot->Spawn(nullptr);
    // With no alarm at all Pick2 has no event to leave on, so the creature waits there.
    SetAlarm(false, false);
    Tick(3);
    EXPECT_EQ(state(), "Pick2");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(AttackTest, TheWarBoatAimsForItsDelayBeforeEachShotAndRestsAfterItsSeries) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Fire'], 'states': {'Fire': {'do': ['GoblinWarBoatAttack'], 'on': "
        "{'onMaxAttacks': 'Rest', 'onOutOfRange': 'Lost'}}, 'Rest': {}, 'Lost': {}}}",
        "{'GoblinWarBoatAttack': {'consecutiveAttacks': 2, 'attackDelay': 0.5, 'retreatTime': 3}}");
    SetAlarm(true, true);
    // Ranged is set as the state is entered, before the first tick.
    EXPECT_TRUE(body->GetSignal(SignalType::Ranged));
    // The delay of 0.5 is 15 frames: after 10 it still aims, after 18 it has fired.
    Tick(10);
    EXPECT_FALSE(pilot->IsActionPressed(PilotAction::Attack));  // still aiming
    Tick(8);
    EXPECT_TRUE(pilot->IsActionPressed(PilotAction::Attack));
    PlayAttackClip();
    EXPECT_FALSE(pilot->IsActionPressed(PilotAction::Attack));
    // The second shot needs its own full delay, counted from the end of the first clip.
    Tick(18);
    EXPECT_EQ(state(), "Fire") << "one shot of its two";
    PlayAttackClip();
    Tick();
    EXPECT_EQ(state(), "Rest");
    EXPECT_EQ(body->sensorRest, 3.f);
    EXPECT_FALSE(body->GetSignal(SignalType::Ranged));
}

TEST_F(AttackTest, TheWarBoatKeepsWhatIsLeftOfItsSeriesBetweenVisitsAndRefillsItOnlyOnceUsedUp) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Fire'], 'states': {'Fire': {'do': ['GoblinWarBoatAttack'], 'on': "
        "{'onMaxAttacks': 'Rest', 'onOutOfRange': 'Lost'}}, 'Rest': {'on': {'onDanger': 'Fire'}}, "
        "'Lost': {'on': {'onDanger': 'Fire'}}}}",
        "{'GoblinWarBoatAttack': {'consecutiveAttacks': 2, 'attackDelay': 0.5, 'retreatTime': 3}}");
    // One aimed shot: 18 ticks outlast the 15 of the delay, the clip plays, and one more tick lets
    // the brain act on its end. A failed ASSERT leaves only this lambda, not the whole test.
    const auto shoot = [&] {
        Tick(18);
        ASSERT_TRUE(pilot->IsActionPressed(PilotAction::Attack)) << "aimed for its delay";
        PlayAttackClip();
        Tick();
    };
    SetAlarm(true, true);
    Tick(18);
    // Cleared after the shot has begun and before its clip ends, so the shot still counts against
    // the series.
    SetAlarm(true, false);
    PlayAttackClip();
    Tick();
    ASSERT_EQ(state(), "Lost") << "the danger gone at the end of its first shot of two";

    SetAlarm(true, true);
    // In this brain Lost and Rest both lead back to Fire on onDanger, so the action is entered
    // again without a new spawn, which would be another thing to test.
    pilot->brain()->Transition("onDanger");
    shoot();
    EXPECT_EQ(state(), "Rest") << "back in the fight, the one shot left ends the series";

    pilot->brain()->Transition("onDanger");
    shoot();
    EXPECT_EQ(state(), "Fire") << "a series used up is refilled: two shots again";
    shoot();
    EXPECT_EQ(state(), "Rest");
}

TEST_F(AttackTest, TheWarBoatLosesItsEnemyEvenInTheMiddleOfAShot) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Fire'], 'states': {'Fire': {'do': ['GoblinWarBoatAttack'], 'on': "
        "{'onMaxAttacks': 'Rest', 'onOutOfRange': 'Lost'}}, 'Rest': {}, 'Lost': {}}}");
    SetAlarm(true, true);
    Tick();
    EXPECT_TRUE(pilot->IsActionPressed(PilotAction::Attack));
    // With neither Warning nor Danger the body has no enemy at all, and the boat leaves at the
    // next tick without waiting for the clip to end.
    SetAlarm(false, false);
    Tick();
    EXPECT_EQ(state(), "Lost");
}

}  // namespace
}  // namespace game
