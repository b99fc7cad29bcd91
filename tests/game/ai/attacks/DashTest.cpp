/*
 * Checks three dashes, each the only action of a state that leads to Done on the dash's end event.
 * A test sets the alarms first and then spawns the pilot, so that the dash has an enemy as it is
 * entered. It then ticks, reads the target and the actions the pilot was given, and moves the body
 * by hand to where the dash would have brought it.
 */
#include "CreatureRig.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "game/ai/brains/StateMachine.h"

namespace game {
namespace {

using enum SignalType;
using Action = PilotAction;

std::string DashBrain(const std::string& dash, const std::string& end) {
    return "{'class': 'Brain', 'first': ['Dash'], 'states': {'Dash': {'do': ['" + dash + "'], 'on': {'" + end +
           "': 'Done'}}, 'Done': {}}}";
}

class DashTest : public CreatureRigTest {};

TEST_F(DashTest, AChargeRunsThroughTheEnemyAsFarAgainAndSpeedsUpToItsTopSpeed) {
    MakeCreature(DashBrain("Charge", "onChargeEnd"),
                 "{'Charge': {'speed': 4, 'acceleration': 10, 'damage': 9, 'retreatTime': 2}}");
    Tick();
    EXPECT_EQ(state(), "Done");  // no enemy to charge at

    SetAlarm(true, true);
    pilot->Spawn(nullptr);
    EXPECT_TRUE(body->GetSignal(InvulnerableBite));
    EXPECT_TRUE(pilot->IsActionPressed(Action::Button_A));
    EXPECT_TRUE(weapon->enabled());
    EXPECT_EQ(weapon->damage(), 9.f);
    Tick(60);
    // The dragon is 4 away from the start at 0, and the charge runs the same distance again beyond
    // it: 4 + 4 = 8.
    EXPECT_EQ(pilot->target(), Vec3(8.f, 0.f, 0.f));
    EXPECT_NEAR(pilot->moveSpeed(), 5.4f, 0.35f);
    EXPECT_TRUE(pilot->IsActionPressed(Action::Attack));

    // Only 0.2 short of the target, which is near enough to count as the end of the charge.
    body->transform().setPosition({7.8f, 0.f, 0.f});
    Tick();
    EXPECT_EQ(state(), "Done");
    EXPECT_EQ(body->sensorRest, 2.f);
    EXPECT_FALSE(body->GetSignal(InvulnerableBite) || pilot->IsActionPressed({Action::Button_A, Action::Attack}));
    EXPECT_FALSE(weapon->enabled());
}

TEST_F(DashTest, AChargeAtAWallStopsTwoMetresShortOfItAlongTheWayItRuns) {
    // Away from the origin, so that the way is the creature's own and not the wall's from the origin.
    SceneObject& wall = *SceneObject::Create("wall");
    wall.setLayer(Layers::Find("Ground"));
    wall.transform().setPosition({7.f, 3.f, 0.f});
    // Centred on x 7 and 2 wide, the box has its near face at 6; two metres back from there is 4.
    wall.AddComponent<BoxCollider>()->setSize({2.f, 10.f, 10.f});
    MakeCreature(DashBrain("Charge", "onChargeEnd"), "{'Charge': {'speed': 4, 'acceleration': 10}}", {0.f, 3.f, 0.f});
    SetAlarm(true, true);
    pilot->Spawn(nullptr);
    Tick();
    EXPECT_NEAR((pilot->target() - Vec3(4.f, 3.f, 0.f)).length(), 0.f, 1e-3f)
        << "through the enemy it would have run to x 8; the wall's face is at 6";
}

TEST_F(DashTest, AChargeWithoutAWeaponOnlyRushesBy) {
    armed = false;
    MakeCreature(DashBrain("Charge", "onChargeEnd"), "{'Charge': {'speed': 4, 'acceleration': 10}}");
    ASSERT_EQ(weapon, nullptr);
    SetAlarm(true, true);
    pilot->Spawn(nullptr);
    Tick(10);
    // The missing weapon changes nothing about the way: the target is still twice the distance to
    // the dragon.
    EXPECT_EQ(pilot->target(), Vec3(8.f, 0.f, 0.f));
    EXPECT_TRUE(pilot->IsActionPressed(Action::Button_A));
}

TEST_F(DashTest, ARocketLightsUpFacingTheEnemyThenDashesUntilItHasPassedItsAim) {
    MakeCreature(DashBrain("RocketDash", "onDashEnd"), "{'RocketDash': {'lightUpTime': 1, 'speed': 6}}");
    SetAlarm(true, true);
    pilot->Spawn(nullptr);
    EXPECT_TRUE(body->facesDirection);
    // The light-up time of 1 is 30 frames, so after 20 the rocket still stands and turns to the
    // enemy. The 12 that follow make 32, and the dash has begun.
    Tick(20);
    EXPECT_TRUE(pilot->IsActionPressed({Action::Button_A}) && pilot->IsActionPressed(Action::ExclamationMark));
    EXPECT_EQ(pilot->direction(), Vec3::right);
    EXPECT_FALSE(body->GetSignal(Invulnerable));

    Tick(12);
    EXPECT_TRUE(body->GetSignal(Invulnerable));
    EXPECT_TRUE(pilot->IsActionPressed(Action::Button_B));
    EXPECT_FALSE(pilot->IsActionPressed(Action::Button_A));
    Tick(2);
    EXPECT_EQ(pilot->target(), Vec3(4.f, 0.f, 0.f));
    // One unit short of the aim at x 4 the dash goes on.
    body->transform().setPosition({3.f, 0.f, 0.f});
    Tick();
    EXPECT_EQ(state(), "Dash");
    // Past the aim, though half a unit above it: passing it is enough, and it need not be touched.
    body->transform().setPosition({5.f, 0.5f, 0.f});
    Tick();
    EXPECT_EQ(state(), "Done");
    EXPECT_FALSE(body->GetSignal(Invulnerable) || body->facesDirection);
}

TEST_F(DashTest, ACurveDashBowsLeftAndGoesOnWhileTheDragonIsWithinReach) {
    MakeCreature(DashBrain("CurveDash", "onDashEnd"), "{'CurveDash': {'speed': 5}}");
    SetAlarm(true, true);
    body->transform().setPosition({2.f, 1.f, 0.f});
    pilot->SetDirection(Vec3::right);
    pilot->Spawn(nullptr);
    pilot->SetDirection(Vec3::right);
    // With no dragon to aim at, it swoops 5 units ahead, bowing to the left of its way, and never past its aim.
    float highest = 1.f;
    float farthest = 2.f;
    for (int i = 0; i < 45; ++i) {
        Tick();
        highest = std::max(highest, pilot->target().y);
        farthest = std::min(farthest, pilot->target().x);
        EXPECT_GE(pilot->target().x, -3.001f);
        // The body follows each target at once, so the dash always goes on from where it last
        // pointed.
        body->transform().setPosition(pilot->target());
    }
    // The body starts at y 1, so the curve has to climb more than half a unit above its start.
    EXPECT_GT(highest, 1.5f);
    // Five units to the left of the start at x 2 is -3.
    EXPECT_NEAR(farthest, -3.f, 0.01f) << "it faces left";
    Tick(3);
    EXPECT_EQ(state(), "Dash");  // a new curve, since the dragon is close

    // With Danger off no new curve follows once the current one is done, so the state ends within
    // the next 45 ticks.
    SetAlarm(true, false);
    for (int i = 0; i < 45 && state() == "Dash"; ++i) {
        Tick();
        body->transform().setPosition(pilot->target());
    }
    EXPECT_EQ(state(), "Done");
}

}  // namespace
}  // namespace game
