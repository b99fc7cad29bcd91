/*
 * Runs hazard behaviours inside small state machines written as text, on the creature rig shared
 * with the other attack tests. Each test builds a creature with MakeCreature, feeds it a contact
 * signal, a pilot trigger, an alarm or a broadcast, and steps it with Tick. The outcome is then
 * read from the pilot's target and buttons, the body's signals or the name of the state reached.
 * Transitions show up after a Tick, while what a first state sets on entry can be checked straight
 * after MakeCreature.
 */
#include "CreatureRig.h"
#include "engine/scene/Layers.h"
#include "game/ai/brains/StateMachine.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/fire/FuryRushToggled.h"
#include "game/world/entities/Entity.h"

namespace game {
namespace {

using enum SignalType;
using Action = PilotAction;

/// One state that runs the behaviours, with its events leading to states of their names.
std::string Brain(const std::string& behaviours, const std::vector<std::string>& events = {}) {
    // The two strings take their commas differently: "on" is a map of its own, so only later
    // entries need one, while "others" follows Main and always starts with one. For the event
    // 'isGolden' they gain "'isGolden': 'isGolden'" and ", 'isGolden': {}", so the state name
    // tells which event was raised.
    std::string on, others;
    for (const std::string& event : events) {
        on += (on.empty() ? "'" : ", '") + event + "': '" + event + "'";
        others += ", '" + event + "': {}";
    }
    return "{'class': 'Brain', 'first': ['Main'], 'states': {'Main': {'do': [" + behaviours + "], 'on': {" + on + "}}" +
           others + "}}";
}

class HazardTest : public CreatureRigTest {
protected:
    // Raises the contact signal by hand with the touching object in its parameters, so no physics
    // step is needed.
    void Touch(SceneObject& object) { body->SetSignal(Trigger, true, {.object = &object}); }
};

TEST_F(HazardTest, AMineBobsAroundWhereItWasPlacedInEachLife) {
    MakeCreature(Brain("'Mine'"), "{'Mine': {'amplitude': 0.5, 'frequency': 0.25}}", {3.f, 2.f, 0.f});
    float highest = -10.f, lowest = 10.f;
    // The sixty updates must take in both a crest and a trough, as the checks expect 2 + 0.5 and 2
    // - 0.5.
    for (int i = 0; i < 60; ++i) {
        Tick();
        highest = std::max(highest, pilot->target().y);
        lowest = std::min(lowest, pilot->target().y);
        EXPECT_EQ(pilot->target().x, 3.f);
    }
    EXPECT_NEAR(highest, 2.5f, 0.02f);
    EXPECT_NEAR(lowest, 1.5f, 0.02f);
    EXPECT_EQ(pilot->direction(), Vec3::forward);

    // The move comes before both Spawn calls, because a new life takes its centre from where the
    // body then stands. A kept centre would leave x at 3. One update in, y is already near 1 +
    // 0.5, the top of the bob.
    body->transform().setPosition({-6.f, 1.f, 0.f});
    body->Spawn(nullptr);
    pilot->Spawn(nullptr);
    Tick();
    EXPECT_EQ(pilot->target().x, -6.f);
    EXPECT_NEAR(pilot->target().y, 1.5f, 0.02f);
}

TEST_F(HazardTest, AMineContactHoldsTheActionForTenUpdatesAndARepeatDoesNotRestartThem) {
    Layers::Define({"Mines"});
    MakeCreature(Brain("'OnMineHit'"), "{'OnMineHit': {'m_action': 'Button_B'}}");
    const Ptr<SceneObject> mine = SceneObject::Create("mine");
    mine->setLayer(Layers::Find("Mines"));
    // The dragon is not on the Mines layer, so its contact must press nothing.
    Touch(*dragon);
    Tick();
    EXPECT_FALSE(pilot->IsActionPressed(Action::Button_B));

    body->SetSignal(Trigger, false);
    Touch(*mine);
    Tick();
    EXPECT_TRUE(pilot->IsActionPressed(Action::Button_B));
    // The test never lowered this signal: the behaviour uses up the contact it reacts to.
    EXPECT_FALSE(body->GetSignal(Trigger));
    // After the contact's own update come 5 + 1 + 4 = 10 more with the button held, and the next
    // one releases it. Had the second touch, on the sixth of them, restarted the count, the button
    // would still be down there.
    Tick(5);
    Touch(*mine);
    Tick();
    Tick(4);
    EXPECT_TRUE(pilot->IsActionPressed(Action::Button_B));
    Tick();
    EXPECT_FALSE(pilot->IsActionPressed(Action::Button_B));
}

TEST_F(HazardTest, AnExplosionKillsTheCreatureWithoutRewardAndBurnsTheGroundPreyThatSetItOff) {
    Layers::Define({"GroundPreys"});
    // The transition sits under 'any', so it does not depend on the state the creature is in when
    // something enters its trigger.
    MakeCreature(
        "{'class': 'Brain', 'first': ['Wait'], 'states': {'Wait': {}, 'Boom': {'do': ['Explode']}}, "
        "'any': {'onTriggerEnter': 'Boom'}}",
        "{'Explode': {'damage': 20, 'radius': 3}}");
    std::vector<std::tuple<KillType, float, std::string>> kills;
    Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
        [&](Transform*, IEntity*, const Reward& reward, KillType type) {
            // Score, coins and xp are summed, so one 0 in the expected tuple covers the whole
            // reward.
            kills.emplace_back(type, reward.score + reward.coins + reward.xp, reward.origin);
        });

    const Ptr<SceneObject> sheep = MakeTemplate("{'components': {'RigBody': {}}}").Instantiate(Vec3::zero, {});
    sheep->setLayer(Layers::Find("GroundPreys"));
    pilot->OnTrigger("onTriggerEnter", {.object = sheep.get()});
    Tick();
    EXPECT_EQ(state(), "Boom");
    EXPECT_TRUE(body->GetSignal(Destroyed));
    EXPECT_TRUE(sheep->GetComponent<RigBody>()->burnt);
    EXPECT_EQ(kills, (std::vector<std::tuple<KillType, float, std::string>>{{KillType::SMASHED, 0.f, "RigCreature"}}));
    // The sheep set it off, so the death is not put down to the player; the next test has the
    // dragon do it and expects PLAYER.
    EXPECT_EQ(body->GetComponent<Entity>()->onDieStatus.source, EntityType::OTHER);
}

TEST_F(HazardTest, TheDragonSettingOffAnExplosionIsItsKiller) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Wait'], 'states': {'Wait': {}, 'Boom': {'do': ['Explode']}}, "
        "'any': {'onTriggerEnter': 'Boom'}}");
    pilot->OnTrigger("onTriggerEnter", {.object = dragon.get()});
    Tick();
    EXPECT_TRUE(body->GetSignal(Destroyed));
    EXPECT_EQ(body->GetComponent<Entity>()->onDieStatus.source, EntityType::PLAYER);
}

TEST_F(HazardTest, ChecksRaiseTheirEventsByWhatTheyWatch) {
    MakeCreature(Brain("'IsEnemyOutOfSight'", {"onEnemyOutSight"}));
    EXPECT_TRUE(body->GetSignal(Alert));
    // One of the two alarm flags is enough to hold the event back; it comes once both are off.
    SetAlarm(true, false);
    Tick(2);
    EXPECT_EQ(state(), "Main");
    SetAlarm(false, false);
    Tick();
    EXPECT_EQ(state(), "onEnemyOutSight");

    // Both outcomes are wired to states, so a wrong answer would show as isGolden and not merely
    // as a creature that stays in Main.
    MakeCreature(Brain("'GoldCheck'", {"isGolden", "notGolden"}));
    Tick();
    EXPECT_EQ(state(), "notGolden");
}

TEST_F(HazardTest, AFuryCheckWaitsForTheRushAndTheLastBroadcastWins) {
    MakeCreature(Brain("'FuryToggleCheck'", {"onFuryOn", "onFuryOff"}));
    Tick(3);
    EXPECT_EQ(state(), "Main");
    // Both broadcasts arrive before the next update. The check reports once per update, from the
    // latest value, so the first one leaves no trace.
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled(true, BreathType::Standard));
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled(false, BreathType::Standard));
    Tick();
    EXPECT_EQ(state(), "onFuryOff");
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled(true, BreathType::Standard));
    Tick();
    EXPECT_EQ(state(), "onFuryOff");  // no longer listening
}

TEST_F(HazardTest, HoldersUndoOnExitWhatTheySetOnEntry) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Hold'], 'states': {'Hold': {'do': ['Invulnerable', "
        "'OverrideEdibleValue'], 'on': {'onDanger': 'Free'}}, 'Free': {}}}",
        "{'OverrideEdibleValue': {'tier': 'TIER_3'}}");
    const Ptr<Entity> entity = body->GetComponent<Entity>();
    // Checked before any Tick: entering the first state is enough to apply both holders.
    EXPECT_TRUE(body->GetSignal(Invulnerable));
    EXPECT_EQ(entity->edibleFromTier(), DragonTier::TIER_3);
    SetAlarm(true, true);
    Tick();
    EXPECT_EQ(state(), "Free");
    // Free runs no behaviours, so the restored values can only come from Hold being left.
    EXPECT_FALSE(body->GetSignal(Invulnerable));
    EXPECT_EQ(entity->edibleFromTier(), DragonTier::TIER_0);
}

}  // namespace
}  // namespace game
