/*
 * Tests the behaviours that share the body's eater: biting the player, eating a target, pursuing a
 * prey to hold, and latching on. Entering a state switches the eater on, in the mode the behaviour
 * needs, and leaving switches it off again. The tests invoke the eater's own events in place of
 * real bites, then Tick so that the brain can turn them into transitions.
 */
#include "CreatureRig.h"
#include "game/ai/brains/StateMachine.h"
#include "game/dragon/eating/HoldPreyPoint.h"
#include "game/dragon/eating/MachineEatBehaviour.h"

namespace game {
namespace {

using enum SignalType;
using Action = PilotAction;

class LatchingTest : public CreatureRigTest {
protected:
    // This text is spliced into the rig's component list, hence the comma at its end. It must be
    // set before MakeCreature, which builds the body from it.
    LatchingTest() { extras = "'MachineEatBehaviour': {}, "; }
    // Dereferences the component, so it can't be used in a test that empties "extras".
    MachineEatBehaviour& eater() { return *body->GetComponent<MachineEatBehaviour>(); }
};

TEST_F(LatchingTest, ABiteIsReportedOnTheUpdateAfterItAndTheEaterRestsOutsideTheState) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Bite'], 'states': {'Bite': {'do': ['BitePlayer'], 'on': "
        "{'onPlayerBitted': 'Done'}}, 'Done': {}}}");
    EXPECT_TRUE(eater().enabled());
    // BitePlayer picks biting over latching; the pursuit below expects the opposite pair.
    EXPECT_TRUE(eater().canBitePlayer());
    EXPECT_FALSE(eater().canLatchOnPlayer());
    Tick();
    EXPECT_EQ(state(), "Bite");
    // The event only leaves a note for the behaviour, and the state changes on the next Tick.
    eater().onBitePlayer.Invoke();
    Tick();
    EXPECT_EQ(state(), "Done");
    EXPECT_FALSE(eater().enabled());
    eater().onBitePlayer.Invoke();  // no longer heard
}

TEST_F(LatchingTest, ABiterWithoutAnEaterWaitsInTheStateUnharmed) {
    extras = "";
    MakeCreature(
        "{'class': 'Brain', 'first': ['Bite'], 'states': {'Bite': {'do': ['BitePlayer'], 'on': "
        "{'onPlayerBitted': 'Done'}}, 'Done': {}}}");
    // Makes sure the eater is really absent, or the test would pass without trying anything.
    ASSERT_EQ(body->GetComponent<MachineEatBehaviour>(), nullptr);
    Tick();
    Tick();
    EXPECT_EQ(state(), "Bite");
}

TEST_F(LatchingTest, EatingATargetEndsWithTheEatersEventsEvenFromAnotherState) {
    // Missed has no entry for onEndEating, so reaching Fed from it shows that the eater's end
    // follows the transitions of Eat, the state that started the meal.
    MakeCreature(
        "{'class': 'Brain', 'first': ['Eat'], 'states': {'Eat': {'do': ['EatTarget'], 'on': {'onBiteFail': "
        "'Missed', 'onEndEating': 'Fed'}}, 'Missed': {'on': {'onWarning': 'Eat'}}, 'Fed': {}}}");
    EXPECT_TRUE(eater().enabled());
    eater().onJawsClosed.Invoke();  // with nothing in its mouth
    Tick();
    EXPECT_EQ(state(), "Missed");
    EXPECT_FALSE(eater().enabled());
    // The eater's end still leads where it would from the eating state.
    eater().onEndEating.Invoke();
    Tick();
    EXPECT_EQ(state(), "Fed");
}

TEST_F(LatchingTest, APursuitWithoutADragonFailsOutOfSightHandingOnItsSeconds) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Chase'], 'states': {'Chase': {'do': ['PursuitToHold'], 'on': "
        "{'onEnemyOutOfSight': 'Lost', 'onPursuitTimeOut': 'Late'}}, 'Lost': {}, 'Late': {}}}",
        "{'PursuitToHold': {'onFailShutdown': [2, 3]}}");
    EXPECT_TRUE(eater().canLatchOnPlayer());
    EXPECT_FALSE(eater().canBitePlayer());
    // With no prey one update is enough to give up. The sensor keeps its untouched value of -1, in
    // spite of the configured onFailShutdown.
    Tick();
    EXPECT_EQ(state(), "Late");  // nothing to hold on to
    EXPECT_FALSE(eater().enabled());
    EXPECT_EQ(body->sensorRest, -1.f);
}

TEST_F(LatchingTest, APursuitOfAPreyOutOfReachTimesOutAfterItsSecondsAndRestsTheSensor) {
    // The numbers in each pair are equal, so the timings are exact. At speed 1 for 2 seconds, a
    // prey 200 away can't be reached.
    MakeCreature(
        "{'class': 'Brain', 'first': ['Wait'], 'states': {'Wait': {'on': {'onWarning': 'Chase'}}, 'Chase': {'do': "
        "['PursuitToHold'], 'on': {'onEnemyOutOfSight': 'Lost', 'onPursuitTimeOut': 'Late'}}, 'Lost': {}, "
        "'Late': {}}}",
        "{'PursuitToHold': {'timeout': [2, 2], 'speed': 1, 'onFailShutdown': [3, 3]}}");
    const Ptr<SceneObject> prey = SceneObject::Create("prey");
    prey->transform().setPosition({200.f, 0.f, 0.f});
    const Ptr<SceneObject> hold = SceneObject::Create("hold");
    // Keeping its local placement puts the hold point right on the prey, so the pilot's target is
    // the prey's own position.
    hold->transform().SetParent(&prey->transform(), Keep::Local);
    prey->AddComponent<RigBody>()->holds.emplace_back(hold->AddComponent<HoldPreyPoint>().get());
    pilot->OnTrigger("onWarning", {.object = prey.get()});
    // The two loops add up to 1.8 and then about 2.2 seconds, one on each side of the 2 second
    // timeout.
    for (double at = 0; at < 1.8; at += Time::Delta()) Tick();
    EXPECT_EQ(state(), "Chase");
    EXPECT_EQ(pilot->target(), Vec3(200.f, 0.f, 0.f));
    for (double at = 0; at < 0.4; at += Time::Delta()) Tick();
    EXPECT_EQ(state(), "Late");
    EXPECT_EQ(body->sensorRest, 3.f);
}

TEST_F(LatchingTest, ALatchThatEndsByAnotherEventPutsTheCreatureBackWhereItHung) {
    // The damage and duration are read from 'Latch', not from an entry with the behaviour's own
    // name.
    MakeCreature(
        "{'class': 'Brain', 'first': ['Ride'], 'states': {'Ride': {'do': ['LatchOnPlayer'], 'on': "
        "{'onEndLatching': 'Off', 'onDanger': 'Away'}}, 'Off': {}, 'Away': {}}}",
        "{'Latch': {'damage': 3, 'duration': 5}}");
    EXPECT_EQ(eater().holdDamage(), 3.f);
    EXPECT_EQ(eater().holdDuration(), 5.f);
    EXPECT_TRUE(body->GetSignal(Latching));
    EXPECT_TRUE(pilot->IsActionPressed({Action::Latching}) && pilot->IsActionPressed(Action::Button_A));
    eater().onEndLatching.Invoke();  // it holds no point, so this is another eater's
    Tick();
    EXPECT_EQ(state(), "Ride") << "an end of a latch that it is not in leads nowhere";
    EXPECT_EQ(body->sensorRest, -1.f) << "and rests no sensor";
    const Ptr<SceneObject> bitten = SceneObject::Create("bitten");
    // Gives the eater something in its jaws, so that leaving the state has something to let go of.
    eater().StartAttackTarget(&bitten->transform());
    ASSERT_TRUE(eater().GetAttackTarget());
    // The parent is noted before the body is moved under the point, since that is what leaving the
    // state must restore.
    const Ptr<Transform> hung = body->transform().parent();
    const Ptr<SceneObject> point = SceneObject::Create("point");  // as if it rode a hold point
    body->transform().SetParent(&point->transform());
    // Leaves by onDanger and not by the end of the latch, so the clean-up has to come from the
    // exit itself.
    SetAlarm(true, true);
    Tick();
    EXPECT_EQ(state(), "Away");
    EXPECT_FALSE(body->GetSignal(Latching) || pilot->IsActionPressed(Action::Latching));
    EXPECT_FALSE(eater().enabled());
    EXPECT_FALSE(eater().GetAttackTarget()) << "it lets go of what it was biting";
    EXPECT_EQ(body->transform().parent(), hung);
}

}  // namespace
}  // namespace game
