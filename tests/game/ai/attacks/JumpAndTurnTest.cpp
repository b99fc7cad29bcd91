/*
 * Tests attacks that are paced by animation callbacks: leaps in a series, a turn-around strike and
 * a stun beam. The tests play the part of the creature's view by calling the relay's events
 * themselves, in clip order, and use Tick for what the behaviours do in their own updates. Weapon
 * state and bite immunity change inside the callbacks, while state transitions wait for a Tick.
 * Waits are checked from both sides, once just before they should end and once after.
 */
#include "CreatureRig.h"
#include "engine/base/Time.h"
#include "engine/scene/Layers.h"
#include "game/ai/behaviours/attacks/JumpAttacks.h"
#include "game/ai/body/MachineKinds.h"
#include "game/ai/brains/StateMachine.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"

namespace game {
namespace {

using enum SignalType;
using Action = PilotAction;

class JumpAndTurnTest : public CreatureRigTest {
protected:
    /// The leap relay, on the creature's view.
    SpartakusAnimationEvents& Leaps() { return *relay->GetComponent<SpartakusAnimationEvents>(); }
    // Plays one leap's callbacks in their order: the impulse arms the weapon, the fall ends the
    // bite immunity and the reception disarms the weapon.
    void Leap() {
        Leaps().OnJumpImpulse();
        Leaps().OnJumpFallDown();
        Leaps().OnJumpReception();
    }
};

TEST_F(JumpAndTurnTest, ASpartakusLeapsInASeriesThenStaysDizzyUntilItsViewRecovers) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Wait'], 'states': {'Wait': {'on': {'onDanger': 'Leap'}}, 'Leap': "
        "{'do': ['SpartakusAttack'], 'on': {'onDizzyRecover': 'Done', 'onOutOfRange': 'Wait'}}, 'Done': {}}}",
        "{'SpartakusAttack': {'consecutiveAttacks': 2, 'dizzyTime': 0.5, 'retreatTime': 4}}");
    SetAlarm(true, true);
    // Starting from Wait, one update more is given than in the tests that begin in Leap, to cover
    // the transition.
    Tick(2);
    EXPECT_EQ(state(), "Leap");
    EXPECT_TRUE(pilot->IsActionPressed(Action::Jump) && body->GetSignal(InvulnerableBite));
    // The first leap is played step by step so each callback's effect can be checked before the
    // next.
    Leaps().OnJumpImpulse();
    EXPECT_TRUE(weapon->enabled());
    EXPECT_EQ(pilot->direction(), Vec3::right);
    Leaps().OnJumpFallDown();
    EXPECT_FALSE(body->GetSignal(InvulnerableBite));
    Leaps().OnJumpReception();
    EXPECT_FALSE(weapon->enabled());
    // The update between two landings lets the behaviour start the second leap, which completes
    // the series of 2 and makes it dizzy.
    Tick();
    Leap();
    // Dizzy for its half second, no less: then it gets up, and waits for its view to recover.
    const double dizzy = Time::Real();
    // Stops at 0.4 of the 0.5 seconds, a margin for the length of an update. The twenty updates
    // that follow take it past the end.
    while (Time::Real() - dizzy < 0.4) {
        Tick();
        ASSERT_TRUE(pilot->IsActionPressed(Action::Button_B)) << Time::Real() - dizzy;
    }
    Tick(20);
    EXPECT_FALSE(pilot->IsActionPressed(Action::Button_B));
    // The end of the dizzy time releases the button but does not leave the state; that needs
    // OnDizzyRecover from the view.
    EXPECT_EQ(state(), "Leap");
    Leaps().OnDizzyRecover();
    Tick();
    EXPECT_EQ(state(), "Done");
    // The rest given to the sensor is the configured retreatTime.
    EXPECT_EQ(body->sensorRest, 4.f);
}

TEST_F(JumpAndTurnTest, ASpartakusThatLosesTheDragonBetweenLeapsGoesOnWithItsSeriesAtTheNextVisit) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Leap'], 'states': {'Leap': {'do': ['SpartakusAttack'], 'on': "
        "{'onOutOfRange': 'Wait'}}, 'Wait': {'on': {'onDanger': 'Leap'}}}}",
        "{'SpartakusAttack': {'consecutiveAttacks': 3}}");
    SetAlarm(true, true);
    Tick();
    // The alarm drops while the first leap is under way. The creature still finishes it, and
    // leaves for Wait after landing.
    SetAlarm(true, false);
    Leap();
    Tick();
    EXPECT_EQ(state(), "Wait");
    SetAlarm(true, true);
    Tick(2);
    // The count survives the trip through Wait: one leap before it and two after make the 3 that
    // bring on dizziness. A count restarted on entry would stand at 2 here, and the button would
    // be up.
    Leap();
    Tick();
    Leap();
    EXPECT_TRUE(pilot->IsActionPressed(Action::Button_B));  // the third leap of the series
}

TEST_F(JumpAndTurnTest, ATurnAroundStrikesWithItsNamedWeaponsAndFlipsAtTheEndOfItsClip) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Turn'], 'states': {'Turn': {'do': ['AttackTurnAround'], 'on': "
        "{'onTurnAroundEnd': 'Done'}}, 'Done': {}}}",
        "{'AttackTurnAround': {'damage': 6, 'weaponA': 'claw', 'weaponB': 'nothing'}}");
    EXPECT_FALSE(weapon->enabled());
    // The weapon is armed by the damage callback and takes its damage from the behaviour's
    // parameters.
    relay->AttackStart();
    relay->AttackDealDamage();
    EXPECT_TRUE(weapon->enabled());
    EXPECT_EQ(weapon->damage(), 6.f);
    relay->Interrupt();
    EXPECT_FALSE(weapon->enabled());
    // Checked before any Tick, so the flip belongs to the end of the clip itself. The body's
    // rotation and the pilot's direction must both turn.
    EXPECT_EQ(body->transform().forward(), Vec3::back);
    EXPECT_EQ(pilot->direction(), Vec3::back);
    Tick();
    EXPECT_EQ(state(), "Done");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(JumpAndTurnTest, TheFestivalBeastLeapsWhenItFacesTheDragonAndWaitsTwoSecondsAfterEachLanding) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Leap'], 'states': {'Leap': {'do': ['NianAttack'], 'on': "
        "{'onOutOfRange': 'Lost'}}, 'Lost': {}}}",
        "{'NianAttack': {'damage': 12}}", {0.f, 0.f, 0.f});
    // The dragon stands towards positive x, so facing left is facing away from it and facing right
    // is facing it.
    dragon->transform().setPosition({4.f, 2.f, 0.f});
    body->transform().setRotation(Quat::LookRotation(Vec3::left));
    SetAlarm(true, true);
    Tick();
    EXPECT_FALSE(pilot->IsActionPressed(PilotAction::Jump));  // facing away, it walks round

    body->transform().setRotation(Quat::LookRotation(Vec3::right));
    Tick();
    EXPECT_TRUE(pilot->IsActionPressed(PilotAction::Jump) && body->GetSignal(SignalType::InvulnerableBite));
    SpartakusAnimationEvents& leaps = *relay->GetComponent<SpartakusAnimationEvents>();
    leaps.OnJumpImpulse();
    EXPECT_TRUE(weapon->armed());
    EXPECT_EQ(weapon->damage(), 12.f);
    leaps.OnJumpFallDown();
    EXPECT_FALSE(body->GetSignal(SignalType::InvulnerableBite));
    leaps.OnJumpReception();
    EXPECT_FALSE(weapon->armed() || pilot->IsActionPressed(PilotAction::Jump));
    // Counted from the landing, the two seconds must end after the 55th update and no later than
    // the 65th.
    Tick(55);
    EXPECT_FALSE(pilot->IsActionPressed(PilotAction::Jump));
    Tick(10);
    EXPECT_TRUE(pilot->IsActionPressed(PilotAction::Jump));

    // The alarm goes off during a leap, so the landing is played first; the loss is then reported
    // on the next update.
    SetAlarm(false, false);
    leaps.OnJumpReception();
    Tick();
    EXPECT_EQ(state(), "Lost");
}

TEST_F(JumpAndTurnTest, AStunBeamStunsTheCreaturesInItsArcAheadWhileItLastsThenEnds) {
    // The state should last for the beam and the delay after it, 0.5 + 0.3 = 0.8 seconds, and end
    // after the single attack asked for.
    MakeCreature(
        "{'class': 'Brain', 'first': ['Beam'], 'states': {'Beam': {'do': ['AttackStunArch'], 'on': {'onAttackDone': "
        "'Done'}}, 'Done': {}}}",
        "{'AttackStunArch': {'m_archDuration': 0.5, 'm_archLength': 4, 'm_archAngle': 90, 'm_beamAnchorPoint': "
        "'muzzle', 'm_stunDuration': 0.2, 'm_delayAfterEnd': 0.3, 'consecutiveAttacks': 1}}");
    SceneObject& source = MakeTemplate(
        "{'components': {'Entity': {'sku': 'RigCreature'}, 'RigidBody': {'gravity': false}, 'MachineGround': {}, "
        "'GroundPilot': {}}}");
    // Builds a target: every spawnable part is spawned first, and only then is its entity
    // registered with the manager.
    const auto make = [&source](Vec3 at) {
        Machine& machine = *source.Instantiate(at, Quat::identity)->GetComponent<Machine>();
        for (ISpawnable* part : machine.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        EntityManager::instance()->RegisterEntity(dynamic_cast<Entity*>(machine.entity().get()));
        return &machine;
    };
    // Seen from the origin, this one is about 14 degrees off the beam's axis. The third is about
    // 3.54 away, within the length of 4, but some 82 degrees off, so only the angle can rule it
    // out.
    Machine* ahead = make({2.f, 0.5f, 0.f});
    Machine* behind = make({-2.f, 0.f, 0.f});
    Machine* aside = make({0.5f, 3.5f, 0.f});  // in reach, outside the arc's 45 degrees either way
    // The beam leaves from this anchor, so its rotation is set by hand to aim the arc at the first
    // target.
    SceneObjectExt::FindTransformRecursive(&body->object(), "muzzle")->setRotation(Quat::LookRotation(Vec3::right));
    SetAlarm(true, true);
    Tick(3);
    EXPECT_TRUE(body->GetSignal(Ranged));
    EXPECT_TRUE(ahead->IsStunned());
    EXPECT_FALSE(behind->IsStunned());
    EXPECT_FALSE(aside->IsStunned());
    EXPECT_EQ(pilot->direction(), Vec3::right) << "it faces its enemy while the beam lasts";

    Tick(15);  // the beam is over: the stun runs out, then the pause
    EXPECT_EQ(state(), "Beam");
    Tick(15);
    EXPECT_EQ(state(), "Done");
    // Leaving the state has to undo both the signal and the aiming button.
    EXPECT_FALSE(body->GetSignal(Ranged));
    EXPECT_FALSE(pilot->IsActionPressed(Action::Aim));
}

}  // namespace
}  // namespace game
