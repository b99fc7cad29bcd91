/*
 * Checks the actions that search for, chase and measure a target other than the dragon. The target
 * travels as the object of an event: a test sends onWarning with a prey to leave Wait, or lets a
 * search find one, and the next state's actions work on that object. Searches look among the
 * entities registered with the EntityManager, while a chase needs only the object it was handed.
 * Spawning the pilot again returns the brain to its first state for the next case.
 */
#include "CreatureRig.h"
#include "engine/scene/Layers.h"
#include "game/ai/brains/StateMachine.h"
#include "game/dragon/eating/EatBehaviour.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"

namespace game {
namespace {

using enum SignalType;

class EntityTargetTest : public CreatureRigTest {
protected:
    /// A prey of its own with a circle of `radius`, or none.
    Ptr<SceneObject> MakePrey(Vec3 at, std::optional<float> radius = 1.f) {
        const std::string circle = radius ? ", 'CircleArea2D': {'radius': " + std::to_string(*radius) + "}" : "";
        SceneObject& source =
            MakeTemplate("{'components': {'Entity': {'sku': 'RigCreature'}, 'RigBody': {}" + circle + "}}");
        const Ptr<SceneObject> prey = source.Instantiate(at, Quat::identity);
        // The prey is spawned but not registered; a test that searches registers it with the
        // EntityManager itself.
        prey->GetComponent<Entity>()->Spawn(nullptr);
        return prey;
    }
};

TEST_F(EntityTargetTest, ACloseEnoughCheckSubtractsTheCircleInSquares) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Wait'], 'states': {'Wait': {'on': {'onWarning': 'Check'}}, 'Check': "
        "{'do': ['IsTargetCloseEnough'], 'on': {'onCloseEnough': 'Near'}}, 'Near': {}}}",
        "{'IsTargetCloseEnough': {'m_distance': 3}}");
    // 4 squared less 2 squared is 12, not below 9; 3.5 squared less 4 is 8.25, which is.
    const Ptr<SceneObject> prey = MakePrey({4.f, 0.f, 0.f}, 2.f);
    pilot->OnTrigger("onWarning", {.object = prey.get()});
    Tick(2);
    // Taking the radius from the distance itself would give 4 - 2 = 2, already below 3, so staying
    // in Check tells the two ways of measuring apart.
    EXPECT_EQ(state(), "Check");
    prey->transform().setPosition({3.5f, 0.f, 0.f});
    Tick();
    EXPECT_EQ(state(), "Near");

    // A prey without a circle is as near as its centre: 3.1 squared is 9.61.
    pilot->Spawn(nullptr);
    const Ptr<SceneObject> dot = MakePrey({3.1f, 0.f, 0.f}, std::nullopt);
    pilot->OnTrigger("onWarning", {.object = dot.get()});
    Tick(2);
    EXPECT_EQ(state(), "Check");
    // 2.9 squared is 8.41, below the 9 that 3 squared allows.
    dot->transform().setPosition({2.9f, 0.f, 0.f});
    Tick();
    EXPECT_EQ(state(), "Near");
}

TEST_F(EntityTargetTest, AChaseEndsOnTheGroundOnALostTargetOrWhenItsTimeIsUp) {
    // The layer has to be defined before Find looks it up for the ground object further down.
    Layers::Define({"Ground"});
    const std::string brain =
        "{'class': 'Brain', 'first': ['Wait'], 'states': {'Wait': {'on': {'onWarning': 'Chase'}}, 'Chase': {'do': "
        "['PursuitEntityTarget'], 'on': {'onCollisionDetected': 'Ground', 'onEnemyOutOfSight': 'Lost', "
        "'onChaseTimeout': 'Late'}}, 'Ground': {}, 'Lost': {}, 'Late': {}}}";
    MakeCreature(brain, "{'PursuitEntityTarget': {'chaseTimeout': 1, 'speed': 3}}");
    const Ptr<SceneObject> prey = MakePrey({5.f, 0.f, 0.f});
    pilot->OnTrigger("onWarning", {.object = prey.get()});
    Tick(2);
    EXPECT_EQ(pilot->target(), Vec3(5.f, 0.f, 0.f));
    EXPECT_EQ(pilot->moveSpeed(), 3.f);
    // The timeout of 1 is 30 frames; with the two ticks before, 32 have gone by.
    Tick(30);
    EXPECT_EQ(state(), "Late");

    pilot->Spawn(nullptr);
    pilot->OnTrigger("onWarning", {.object = prey.get()});
    Tick();
    // The object still exists but is switched off, and that alone counts as a lost target. It is
    // switched on again before the next case.
    prey->SetActive(false);
    Tick();
    EXPECT_EQ(state(), "Lost");

    pilot->Spawn(nullptr);
    prey->SetActive(true);
    pilot->OnTrigger("onWarning", {.object = prey.get()});
    Tick();
    const Ptr<SceneObject> ground = SceneObject::Create("ground");
    ground->setLayer(Layers::Find("Ground"));
    // The collision names what was hit in its params, and the layer of that object is what makes
    // it ground.
    body->SetSignal(Collision, true, {.object = ground.get()});
    Tick();
    EXPECT_EQ(state(), "Ground");
}

TEST_F(EntityTargetTest, APursuitThatMayGuardGuardsOnceItsTargetIsAtMostTwoAcross) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Wait'], 'states': {'Wait': {'on': {'onWarning': 'Chase'}}, 'Chase': {'do': "
        "['Pursuit'], 'on': {'onEnemyInGuardArea': 'Guard'}}, 'Guard': {}}}",
        "{'Pursuit': {'speed': 3, 'hasGuardState': true}}");
    const Ptr<SceneObject> target = SceneObject::Create("target");
    SetAlarm(true, false);  // in sight
    // Across from the body's eye, whatever the height.
    for (const auto& [across, guards] : {std::pair{2.5f, false}, std::pair{-2.f, true}, std::pair{2.f, true}}) {
        SCOPED_TRACE(across);
        // At a height of 6 the target is over 6 units away in a straight line, yet only the
        // distance along x counts. Exactly 2 on either side is close enough to guard, and 2.5 is
        // not.
        target->transform().setPosition({across, 6.f, 0.f});
        pilot->Spawn(nullptr);
        pilot->OnTrigger("onWarning", {.object = target.get()});
        Tick(2);
        EXPECT_EQ(state(), guards ? "Guard" : "Chase");
    }
}

TEST_F(EntityTargetTest, APetsChaseEndsOnTheGroundButNotOnAnythingElseItBumpsInto) {
    Layers::Define({"Ground", "Obstacle"});
    MakeCreature(
        "{'class': 'Brain', 'first': ['Wait'], 'states': {'Wait': {'on': {'onWarning': 'Chase'}}, 'Chase': {'do': "
        "['PetChaseTarget'], 'on': {'onCollisionDetected': 'Ground', 'onEnemyOutOfSight': 'Lost', "
        "'onChaseTimeout': 'Late'}}, 'Ground': {}, 'Lost': {}, 'Late': {}}}");
    const Ptr<SceneObject> prey = MakePrey({5.f, 0.f, 0.f});
    pilot->OnTrigger("onWarning", {.object = prey.get()});
    Tick(2);
    ASSERT_EQ(state(), "Chase");
    const Ptr<SceneObject> wall = SceneObject::Create("wall");
    wall->setLayer(Layers::Find("Obstacle"));
    // The bump is signalled just as one with the ground would be; only the object's layer differs,
    // and the chase goes on.
    body->SetSignal(Collision, true, {.object = wall.get()});
    Tick();
    EXPECT_EQ(state(), "Chase");
    const Ptr<SceneObject> ground = SceneObject::Create("ground");
    ground->setLayer(Layers::Find("Ground"));
    body->SetSignal(Collision, true, {.object = ground.get()});
    Tick();
    EXPECT_EQ(state(), "Ground");
}

TEST_F(EntityTargetTest, APetChasesWhatItIsGivenBeforeItsEnemyAndItsEnemyOnlyWhenGivenNothing) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Wait'], 'states': {'Wait': {'on': {'onWarning': 'Chase'}}, 'Chase': {'do': "
        "['PetChaseTarget'], 'on': {'onEnemyOutOfSight': 'Lost', 'onChaseTimeout': 'Late'}}, 'Lost': {}, "
        "'Late': {}}}");
    // The prey is to the left and the dragon to the right, so the sign of the target's x shows
    // which one was chosen.
    const Ptr<SceneObject> prey = MakePrey({-5.f, 0.f, 0.f});
    SetAlarm(true, false);  // the dragon, four ahead, is in sight
    pilot->OnTrigger("onWarning", {.object = prey.get()});
    Tick(2);
    EXPECT_EQ(pilot->target(), Vec3(-5.f, 0.f, 0.f)) << "the prey it was sent after";

    // Only the pilot spawns again. The body keeps its Warning, so the dragon is still its enemy
    // when the event brings no object.
    pilot->Spawn(nullptr);
    pilot->OnTrigger("onWarning", {});
    Tick(2);
    EXPECT_EQ(pilot->target(), dragon->transform().position()) << "sent after nothing, it takes its enemy";

    pilot->Spawn(nullptr);
    SetAlarm(false, false);
    pilot->OnTrigger("onWarning", {});
    Tick(2);
    EXPECT_EQ(state(), "Lost") << "with neither, there is nothing to chase";
}

TEST_F(EntityTargetTest, ASearchFindsListedPreyFirstAndOnlyInPlainSight) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Look'], 'states': {'Look': {'do': ['SearchEntityTarget'], 'on': "
        "{'onEnemyInRange': 'Found'}}, 'Found': {}}}",
        "{'SearchEntityTarget': {'searchButNoEatEntityList': 'RigBrute', 'ignoreNotListedUnits': true}}");
    const Ptr<SceneObject> lamb = MakePrey({3.f, 0.f, 0.f});
    // The search has this one to look at, but its sku is "RigCreature" and the list names only
    // "RigBrute", so it is passed over.
    EntityManager::instance()->RegisterEntity(lamb->GetComponent<Entity>());
    Tick(2);
    EXPECT_EQ(state(), "Look");  // not listed

    sku = "RigBrute";
    SceneObject& source = MakeTemplate("{'components': {'Entity': {'sku': 'RigBrute'}, 'RigBody': {}}}");
    // As far off as the lamb, on the other side, so it is the list and not the distance that
    // decides.
    const Ptr<SceneObject> brute = source.Instantiate({-3.f, 0.f, 0.f}, Quat::identity);
    brute->GetComponent<Entity>()->Spawn(nullptr);
    EntityManager::instance()->RegisterEntity(brute->GetComponent<Entity>());
    Tick();
    EXPECT_EQ(state(), "Found");
}

TEST_F(EntityTargetTest, ASearchForAnythingEdibleLeavesWhatItsOwnEaterRefusesAndWhatCannotBeBitten) {
    // This has to be set before MakeCreature, which puts it into the template; without it the
    // lookup of the eater below would give null.
    extras = "'MachineEatBehaviour': {}, ";
    MakeCreature(
        "{'class': 'Brain', 'first': ['Look'], 'states': {'Look': {'do': ['SearchEntityTarget'], 'on': "
        "{'onEnemyInRange': 'Found'}}, 'Found': {}}}",
        "{'SearchEntityTarget': {}}");
    EatBehaviour& eater = *body->GetComponent<EatBehaviour>();
    const Ptr<SceneObject> lamb = MakePrey({3.f, 0.f, 0.f});
    EntityManager::instance()->RegisterEntity(lamb->GetComponent<Entity>());
    RigBody& prey = *lamb->GetComponent<RigBody>();
    // Each call starts the search afresh from Look, so a find or a refusal does not carry over to
    // the next check.
    const auto finds = [&] {
        pilot->Spawn(nullptr);
        Tick(2);
        return state() == "Found";
    };
    eater.AddToIgnoreList("RigCreature");
    EXPECT_FALSE(finds()) << "refused by its eater";
    // The exception outweighs the ignore list, so from here `bitable` is the only thing that can
    // keep the prey from being found. The last check, with both obstacles gone, proves it.
    eater.AddToEatExceptionList("RigCreature");
    prey.bitable = false;
    EXPECT_FALSE(finds()) << "not to be bitten";
    prey.bitable = true;
    EXPECT_TRUE(finds());
}

TEST_F(EntityTargetTest, WhatTheSearchFindsIsWhatTheChaseGoesAfterAndWhatTheBiteIsAimedAt) {
    MakeCreature(
        "{'class': 'Brain', 'first': ['Look'], 'states': {'Look': {'do': ['SearchEntityTarget'], 'on': "
        "{'onEnemyInRange': 'Chase'}}, 'Chase': {'do': ['PursuitEntityTarget', 'IsTargetCloseEnough'], 'on': "
        "{'onCloseEnough': 'Near'}}, 'Near': {'do': ['PursuitEntityTarget']}}}",
        "{'SearchEntityTarget': {'preferedEntitiesList': 'RigCreature', 'ignoreNotListedUnits': true}, "
        "'PursuitEntityTarget': {'chaseTimeout': 30, 'speed': 3}, 'IsTargetCloseEnough': {'m_distance': 1}}");
    // The dragon stands at x 4 too, so only the height of 2 tells the two targets apart. The prey
    // is at first much too far for the check: 16 + 4 - 0.25 = 19.75, against a limit of 1.
    const Ptr<SceneObject> prey = MakePrey({4.f, 2.f, 0.f}, 0.5f);
    EntityManager::instance()->RegisterEntity(prey->GetComponent<Entity>());
    Tick(2);
    ASSERT_EQ(state(), "Chase");
    EXPECT_EQ(pilot->target(), Vec3(4.f, 2.f, 0.f)) << "the prey, not the dragon";
    // Now 0.25 less the circle's 0.25 is 0, below 1. The event that leads to Near carries the prey
    // along, so the pursuit there goes on after it and does not turn to the dragon.
    prey->transform().setPosition({0.5f, 0.f, 0.f});
    Tick(2);
    ASSERT_EQ(state(), "Near");
    EXPECT_EQ(pilot->target(), Vec3(0.5f, 0.f, 0.f)) << "handed on with the event";
}

}  // namespace
}  // namespace game
