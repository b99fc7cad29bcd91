/*
 * Builds creatures whose brains are short JSON state machines, ticks them in game time and checks
 * the state, target, direction and signals that result. A brain names its first states, the
 * behaviours that each state runs under `do`, and under `on` the event that leads to another
 * state; a second JSON text gives the behaviours their values. Enemies reach a creature through
 * its sensor, whose signals become events such as `onWarning`. Many brains end in a state with no
 * way out, so that an event that came even once still shows at the end. Tests that try several
 * cases in one scene mostly destroy the creature of each case before the next.
 */
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "game/ai/CreatureFixture.h"
#include "game/ai/StandInSpawner.h"
#include "game/ai/behaviours/actions/Timers.h"
#include "game/ai/behaviours/movement/Wander.h"
#include "game/ai/brains/StateMachine.h"
#include "game/ai/pilots/Group.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/world/spatial/PathController.h"

namespace game {
namespace {

using enum SignalType;

// The plain prey that several tests share. Flee can be left only by `onCalm`, so a bird seen in
// Wander after Flee has calmed down or been spawned afresh. Single quotes stand for double ones.
constexpr std::string_view GRAZER = R"({'class': 'Brain', 'first': ['Wander'], 'states': {
    'Wander': {'do': ['Wander'], 'on': {'onRest': 'Idle', 'onWarning': 'Flee'}},
    'Idle': {'do': ['Idle'], 'on': {'onMove': 'Wander', 'onWarning': 'Flee'}},
    'Flee': {'do': ['Flee'], 'on': {'onCalm': 'Wander'}}}})";

// Adds to the creature tests an enemy that can be moved about and a ground walker that does
// nothing but flee.
class BehaviourTest : public CreatureFixture {
protected:
    /// An enemy that the creature's sensor watches, at `at`.
    Transform& MakeEnemy(Machine& creature, Vec3 at) {
        // The tests go on using the returned transform after this pointer is gone, to move the
        // enemy or to destroy it, so the object has to live on without it.
        const Ptr<SceneObject> enemy = SceneObject::Create("enemy");
        enemy->transform().setPosition(at);
        creature.sensor().SetupEnemy(&enemy->transform(), 0.f, nullptr);
        return enemy->transform();
    }

    /// A walker of a body 0.3 high whose brain only flees, at speed 2, from what it sees within 4.
    MachineGround& MakeFleeingWalker() {
        // The radii decide what an enemy means to it: one at a distance of 2.5 is within the sight
        // of 4 but beyond 2, which gives a warning without danger. The tests place their enemies
        // by these numbers, so a change here moves them all.
        MachineGround& goat = MakeCreature<MachineGround>(
            "MachineGround", "{'sensor': {'sightRadius': 4, 'maxRadius': 2, 'minRadius': 1, 'radiusOffset': [1, 1]}}",
            R"('GroundPilot': {'brainResource': {'class': 'Brain', 'first': ['Flee'], 'states': {
                'Flee': {'do': ['FleeToAP']}}}, 'data': {'FleeToAP': {'speed': 2}}})");
        // The sphere's centre lies its own radius above the origin, so its lowest point is at 0.3
        // - 0.3 = 0: a walker at y 0 stands exactly on a floor whose top is at 0.
        const Ptr<SphereCollider> body = goat.object().AddComponent<SphereCollider>();
        body->setRadius(0.3f);
        body->setCenter({0, 0.3f, 0});
        return goat;
    }
};

TEST_F(BehaviourTest, AGrazerWandersInItsAreaRestsAndComesBackToIt) {
    MachineAir& bird = MakeFlyer(GRAZER, "{'Wander': {'speed': 2, 'idleChance': 1}, 'Idle': {'restTime': [0.2, 0.2]}}");
    std::set<std::string, std::less<>> seen;
    float farthest = 0.f;
    // Ten seconds, one frame at a time, since a rest lasts only 0.2 s, or 6 frames, and longer
    // ticks could step over it. With an `idleChance` of 1 the bird need not be lucky to rest.
    for (int i = 0; i < 300; ++i) {
        Tick(bird, 1.0 / 30);
        seen.emplace(StateOf(bird));
        farthest = std::max(farthest, bird.position().xy().length());
    }
    EXPECT_TRUE(seen.contains("Wander") && seen.contains("Idle"));
    EXPECT_GT(farthest, 0.1f) << "it moved";
    // A corner of the area is about 1.41 from its middle, so the bound leaves roughly 1.1 for
    // running past a target before turning.
    EXPECT_LT(farthest, 2.5f) << "within its 2 by 2 area, give or take a stride";
}

TEST_F(BehaviourTest, PreyFleesTheEnemyWhileItSeesItAndCalmsDownAfter) {
    MachineAir& bird = MakeFlyer(GRAZER, "{'Wander': {'speed': 2}, 'Flee': {'speed': 3, 'boostSpeed': 0.5}}");
    Transform& enemy = MakeEnemy(bird, {-2.f, 0.f, 0.f});
    Tick(bird, 0.1);
    ASSERT_EQ(StateOf(bird), "Flee") << "Flee keeps the sensor watching at every spawn";
    const Vec3 start = bird.position();
    Tick(bird, 0.5);
    // At a speed of 3, half a second is worth about 1.5, so asking for 0.5 leaves room for turning
    // and getting up to speed.
    EXPECT_GT(Vec3::Distance(bird.position(), enemy.position()), Vec3::Distance(start, enemy.position()) + 0.5f);

    // Far out of sight, the enemy no longer alarms the bird. The tick is longer than the earlier
    // ones because the sensor needs time to notice and calm down.
    enemy.setPosition({-50.f, 0.f, 0.f});
    Tick(bird, 1.5);
    EXPECT_EQ(StateOf(bird), "Wander");
}

TEST_F(BehaviourTest, AnAlarmRaisedAsARestEndsIsAnsweredFromTheNextState) {
    // The body raises an alarm once; the rest's own end, asked for later in the same frame, must not swallow it.
    const std::string_view brain = R"({'class': 'Brain', 'first': ['Rest'], 'states': {
        'Rest': {'do': ['TimerA'], 'on': {'onTimeFinished': 'Graze', 'onWarning': 'Flee'}},
        'Graze': {'do': ['Wander'], 'on': {'onWarning': 'Flee'}},
        'Flee': {'do': ['Flee'], 'on': {'onCalm': 'Graze'}}}})";
    // A timer of 0 seconds is due in the first update, so the end of the rest and the alarm raised
    // below meet in the same frame.
    MachineAir& sheep = MakeFlyer(brain, "{'TimerA': {'seconds': 0}, 'Wander': {'speed': 1}}");
    ASSERT_EQ(StateOf(sheep), "Rest");
    sheep.OnTrigger(SignalTriggers::onWarning, {});
    // Had the alarm been taken first, Rest would have led straight to Flee. Had it been dropped,
    // the second tick would leave the sheep in Graze. Only an alarm that waits for the next state
    // gives Graze and then Flee.
    Tick(sheep, 0.01);
    EXPECT_EQ(StateOf(sheep), "Graze") << "the rest's end still comes first";
    Tick(sheep, 0.01);
    EXPECT_EQ(StateOf(sheep), "Flee");
}

TEST_F(BehaviourTest, ABehaviourIsFoundOnlyInTheStateThatRunsItAndByItsKind) {
    const std::string_view brain = R"({'class': 'Brain', 'first': ['Rest'], 'states': {
        'Rest': {'do': ['TimerA', 'Idle']}, 'Graze': {'do': ['Wander']}}})";
    MachineAir& sheep = MakeFlyer(brain, "{'TimerA': {'seconds': 5}, 'Wander': {'speed': 1}}");
    // The lookup takes a state's name and a class, and a behaviour matches by its own class or by
    // one that it derives from. With no match the result is null, whether the state or the
    // behaviour is missing.
    const StateMachine& machine = *PilotOf(sheep)->brain();
    const Ptr<StateComponent> timer = machine.FindBehaviour("Rest", TimerA::StaticClass());
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->objectClass().IsA(TimerA::StaticClass()));
    EXPECT_EQ(machine.FindBehaviour("Rest", Timing::StaticClass()), timer) << "by a kind it is of";
    const Ptr<StateComponent> idle = machine.FindBehaviour("Rest", Idle::StaticClass());
    ASSERT_TRUE(idle);
    EXPECT_NE(idle, timer);
    EXPECT_FALSE(machine.FindBehaviour("Graze", Idle::StaticClass())) << "another state's";
    EXPECT_FALSE(machine.FindBehaviour("Rest", TimerB::StaticClass()));
    // The base class would match a behaviour of whatever kind, so here it can only be the unknown
    // state that gives null.
    EXPECT_FALSE(machine.FindBehaviour("Sleep", StateComponent::StaticClass())) << "no such state";
}

// A signal raised again while it stands raises no second event: a hunger that goes on is one hunger.
TEST_F(BehaviourTest, ASignalRaisedAgainWhileItStandsIsNoSecondEvent) {
    // Watch answers a second `onIsHungry` by going to Flee, which has no way out. A repeated event
    // would therefore show as Flee instead of passing unnoticed.
    const std::string_view brain = R"({'class': 'Brain', 'first': ['Graze'], 'states': {
        'Graze': {'do': ['Wander'], 'on': {'onIsHungry': 'Watch'}},
        'Watch': {'do': ['Wander'], 'on': {'onIsHungry': 'Flee', 'onNotHungry': 'Graze'}},
        'Flee': {'do': ['Wander']}}})";
    // `SetSignal` has a form with parameters and one without, and both have to hold back the
    // repeat.
    for (const bool withParams : {false, true}) {
        SCOPED_TRACE(withParams ? "with the event's parameters" : "alone");
        MachineAir& sheep = MakeFlyer(brain, "{'Wander': {'speed': 1}}");
        // Each change is followed by a tick, so that the brain has taken its event before the
        // state is looked at.
        const auto hungry = [&](bool value) {
            if (withParams) {
                sheep.SetSignal(SignalType::Hungry, value, EventParams{});
            } else {
                sheep.SetSignal(SignalType::Hungry, value);
            }
            Tick(sheep, 0.05);
        };
        hungry(true);
        ASSERT_EQ(StateOf(sheep), "Watch");
        hungry(true);
        EXPECT_EQ(StateOf(sheep), "Watch");
        // Lowering the signal raises `onNotHungry`, which Watch answers by going back to Graze.
        hungry(false);
        EXPECT_EQ(StateOf(sheep), "Graze") << "and its end is one event";
    }
}

TEST_F(BehaviourTest, AReusedCreatureWatchesAgainAndStartsItsBrainAfresh) {
    MachineAir& bird = MakeFlyer(GRAZER, "{'Wander': {'speed': 2}}");
    MakeEnemy(bird, {-1.f, 0.f, 0.f});
    Tick(bird, 0.1);
    ASSERT_EQ(StateOf(bird), "Flee");

    // It has fled a little by now. Back at the origin the enemy is again 1 unit away, and spawning
    // the same object a second time stands for its return from the pool.
    bird.transform().setPosition(Vec3::zero);
    Spawn(bird);
    EXPECT_EQ(StateOf(bird), "Wander");
    // Checked before the next tick, so the signal must come from the spawn itself and not from a
    // later update. The enemy set up earlier is still there, which is why 0.1 s is enough to flee
    // again.
    EXPECT_TRUE(bird.GetSignal(Alert)) << "a creature from the pool is not blind";
    Tick(bird, 0.1);
    EXPECT_EQ(StateOf(bird), "Flee");
}

TEST_F(BehaviourTest, AFlockTakesItsFormationAroundTheLeaderAtEverySpawn) {
    const std::string_view brain = R"({'class': 'Brain', 'first': ['Fly'], 'states': {
        'Fly': {'do': ['FollowLeader', 'Flock'], 'on': {'onLeaderPromoted': 'Lead'}},
        'Lead': {'do': ['BirdLeader', 'Flock']}}})";
    // The birds share the group, and the order in which they enter it gives both their slots and
    // the lead: the first bird leads and the third has the third slot.
    const auto group = std::make_shared<Group>();
    group->SetFormation(GroupFormation::Triangle);
    std::vector<MachineAir*> birds;
    for (int i = 0; i < 3; ++i) {
        MachineAir& bird = MakeFlyer(brain, "{'Flock': {'separation': 2}, 'BirdLeader': {'speed': 2}}");
        // The bird enters the group before it is spawned, because it takes its place in the
        // formation as it spawns and needs its slot by then.
        bird.EnterGroup(group);
        bird.transform().setPosition(Vec3::zero);
        Spawn(bird);
        birds.push_back(&bird);
    }
    EXPECT_EQ(group->leader().get(), birds[0]);
    // The slot's (0.5, 1, 0) times the separation of 2 puts the bird at (1, 2, 0), counted from
    // the origin where it was set down. No tick has run yet, so it did not fly there.
    EXPECT_EQ(birds[2]->position(), Vec3(0.5f, 1.f, 0.f) * 2.f) << "the third slot of the triangle";
    // All three advance together. The first has been promoted and takes `onLeaderPromoted` to
    // Lead, while the second hears no such event and stays in Fly.
    Tick({birds[0], birds[1], birds[2]}, 0.2);
    EXPECT_EQ(StateOf(*birds[0]), "Lead");
    EXPECT_EQ(StateOf(*birds[1]), "Fly");

    birds[2]->transform().setPosition(Vec3::zero);  // where its spawner puts it
    Spawn(*birds[2]);
    EXPECT_EQ(birds[2]->position(), Vec3(0.5f, 1.f, 0.f) * 2.f) << "again in formation, not where it last was";
}

// A flock with a bobbing bobs each bird up and down about the place that its way gives it, by its amplitude; one
// without keeps to that place.
TEST_F(BehaviourTest, AFlockBobsAboutItsPlaceByItsAmplitude) {
    // The single state has no way out and no leader to follow, so the place given each frame and
    // the bobbing are all that set the target.
    const std::string_view brain = R"({'class': 'Brain', 'first': ['Fly'], 'states': {'Fly': {'do': ['Flock']}}})";
    const Vec3 place(3.f, 2.f, 0.f);
    for (const float amplitude : {0.f, 1.f}) {
        SCOPED_TRACE(amplitude);
        // Doubled braces print as single ones, so an amplitude of 1 gives {'Flock': {'amplitude':
        // 1, 'frequency': 4}}.
        MachineAir& bird = MakeFlyer(brain, fmt::format("{{'Flock': {{'amplitude': {}, 'frequency': 4}}}}", amplitude));
        // The extremes start far outside the range, so the first frame replaces both.
        float low = 1e9f;
        float high = -1e9f;
        for (int frame = 0; frame < 60; ++frame) {
            // Given anew before each tick, so that one frame's bobbing is not added to the next.
            PilotOf(bird)->GoTo(place);  // as the way of the flock's leader or its slot would put it
            Tick(bird, 1.0 / 30);
            // The target is measured and not the body, which would lag behind it and blunt the
            // swing. The 60 frames make 2 s, and they must hold both the top and the bottom of a
            // swing, as both are checked against the amplitude.
            const float offset = PilotOf(bird)->target().y - place.y;
            low = std::min(low, offset);
            high = std::max(high, offset);
        }
        EXPECT_NEAR(high, amplitude, 0.05f);
        EXPECT_NEAR(low, -amplitude, 0.05f);
        bird.object().Destroy();
    }
}

TEST_F(BehaviourTest, ABirdRestsOnlyOnGroundThatItCanComeToFromTheOpen) {
    // The ground, and a rock that overlaps it and hides its top from x -5 to 5.
    for (const auto& [at, size] : {std::pair{Vec3{0.f, -0.5f, 0.f}, Vec3{40, 1, 10}}, {{0.f, 2.f, 0.f}, {10, 6, 10}}}) {
        // The ground spans y -1 to 0 and the rock y -1 to 5. The ground's top at 0 thus goes on
        // inside the rock, where a search for ground could still come upon it.
        SceneObject& piece = *SceneObject::Create("ground");
        piece.setLayer(Layers::Find("Ground"));
        piece.transform().setPosition(at);
        piece.AddComponent<BoxCollider>()->setSize(size);
    }
    const std::string_view brain = R"({'class': 'Brain', 'first': ['Perch'], 'states': {
        'Perch': {'do': ['BirdIdle'], 'on': {'onMove': 'Fly'}},
        'Fly': {'do': ['Stop']}}})";
    // Each starts from a point of its area, which stands a unit either side of where it came out.
    const std::tuple<Vec3, std::string_view, float> cases[] = {
        {{15.f, 1.f, 0.f}, "Perch", 0.f},  // over the open ground: it comes down to rest on it
        {{0.f, 1.f, 0.f}, "Fly", 1.f},     // in the rock: the top below is no place to rest, and it flies on
    };
    for (const auto& [from, state, height] : cases) {
        // The second bird starts at (0, 1, 0), within the rock, and is the one that must not take
        // the surface below for a perch.
        MachineAir& bird = MakeFlyer(brain, "{'BirdIdle': {'speed': 2}}", from);
        // Three seconds at a speed of 2 are ample for a descent of 1. The bird that finds no perch
        // gets `onMove`, and Stop then keeps it at its height of 1.
        Tick(bird, 3.0);
        EXPECT_EQ(StateOf(bird), state) << "from " << from.x;
        EXPECT_NEAR(bird.position().y, height, 0.2f) << "from " << from.x;
        bird.object().Destroy();
    }
}

TEST_F(BehaviourTest, AMemberPastTheLastSlotFliesAtTheLeadersTarget) {
    const auto group = std::make_shared<Group>();
    std::vector<MachineAir*> birds;
    // The bound is inclusive, so one bird more than there are slots enters the group. The last has
    // the index `SLOTS`, just past the end, and gets no offset; the one at `SLOTS - 1` has the
    // last real slot.
    for (int i = 0; i <= Group::SLOTS; ++i) {
        MachineAir& bird = MakeCreature<MachineAir>("MachineAir");
        bird.EnterGroup(group);
        birds.push_back(&bird);
    }
    EXPECT_EQ(group->GetOffset(birds.back(), 3.f), Vec3::zero);
    EXPECT_NE(group->GetOffset(birds[Group::SLOTS - 1], 3.f), Vec3::zero);
}

TEST_F(BehaviourTest, TheLeadStaysWithItsBirdAsOthersLeaveAndPassesToTheFirstWhenTheLeaderLeaves) {
    // Makes a new group of `count` birds that enter in order, so the first leads. The birds are
    // called A, B, C and D below, by their index.
    const auto flock = [&](int count) {
        std::vector<MachineAir*> birds;
        const auto group = std::make_shared<Group>();
        for (int i = 0; i < count; ++i) {
            birds.push_back(&MakeCreature<MachineAir>("MachineAir"));
            group->Enter(birds.back());
        }
        return std::pair(group, birds);
    };
    // A leads; it leaves and B, now first, leads; C leaves and B still does.
    {
        const auto [group, birds] = flock(3);
        EXPECT_EQ(group->leader().get(), birds[0]);
        group->Leave(birds[0]);
        EXPECT_EQ(group->leader().get(), birds[1]);
        EXPECT_TRUE(birds[1]->GetSignal(Leader));
        EXPECT_FALSE(birds[0]->GetSignal(Leader)) << "who leaves leads no more";
        group->Leave(birds[2]);
        EXPECT_EQ(group->leader().get(), birds[1]);
        // A has left already, so this second leave must neither lower the count below B's 1 nor
        // touch the lead.
        group->Leave(birds[0]);
        EXPECT_EQ(group->count(), 1) << "a stranger leaving changes nothing";
        group->Leave(birds[1]);
        EXPECT_FALSE(group->leader());
        // With nobody left there is no next index to go to, and the call has to end without a
        // leader.
        group->ChangeLeader();
        EXPECT_FALSE(group->leader()) << "an empty group has none to pass the lead to";
    }
    // C leads after two changes; A, ahead of it, leaves and C keeps the lead, which passes on to D and round to B.
    const auto [group, birds] = flock(4);
    // Two changes take the lead from A over B to C, which then has the index 2.
    group->ChangeLeader();
    group->ChangeLeader();
    ASSERT_EQ(group->leader().get(), birds[2]);
    // As A leaves, C moves from index 2 to 1 and D takes the 2. A lead kept as an index would now
    // fall to D, so this tells whether it is kept with the bird.
    group->Leave(birds[0]);
    EXPECT_EQ(group->GetIndex(birds[2]), 1);
    EXPECT_EQ(group->leader().get(), birds[2]);
    EXPECT_TRUE(birds[2]->GetSignal(Leader));
    // From C at index 1 the lead goes to D at 2, and the next change wraps round to index 0, which
    // is now B.
    group->ChangeLeader();
    EXPECT_EQ(group->leader().get(), birds[3]);
    EXPECT_FALSE(birds[2]->GetSignal(Leader));
    group->ChangeLeader();
    EXPECT_EQ(group->leader().get(), birds[1]);
}

TEST_F(BehaviourTest, ACreatureFacesLeftOnlyTowardsAnEnemyFurtherLeftAndRightOtherwise) {
    for (const auto& [side, facing] : {std::pair{-1.f, Vec3::left}, {0.f, Vec3::right}, {1.f, Vec3::right}}) {
        // With the enemy 1.5 above and up to 1 to a side, its distance is between 1.5 and about
        // 1.8. That lies well within the sight of 4, so the creature has an enemy in all three
        // cases.
        MachineAir& bird = MakeCreature<MachineAir>(
            "MachineAir", "{'sensor': {'sightRadius': 4, 'maxRadius': 2, 'minRadius': 1, 'radiusOffset': [1, 1]}}",
            R"('AirPilot': {'brainResource': {'class': 'Brain', 'first': ['Stay'], 'states': {
                'Stay': {'do': ['Alert', 'OnActionPoint']}}}})");
        Spawn(bird);
        Transform& enemy = MakeEnemy(bird, {side, 1.5f, 0.f});
        for (int frame = 0; frame < 15; ++frame) {
            // Placed afresh from the bird's own position each frame: if the bird drifted even
            // slightly, an enemy meant to be straight above would come to lie on one side and
            // settle the facing.
            enemy.setPosition(bird.position() + Vec3(side, 1.5f, 0.f));  // straight above it, or a unit to a side
            Tick(bird, 1.0 / 30);
        }
        ASSERT_TRUE(bird.enemy()) << side;
        // Straight above counts as right: only an enemy with a smaller x turns the creature to the
        // left.
        EXPECT_EQ(PilotOf(bird)->direction(), facing) << side;
        bird.object().Destroy();
        enemy.object().Destroy();
    }
}

TEST_F(BehaviourTest, SwitchesHoldTheButtonsAndAStillBodyOnlyWhileTheirStateRuns) {
    // Hold runs the switches side by side with Alert, which keeps the sensor watching, so that an
    // enemy can end the state. Free runs none of them, so whatever is still held there was not let
    // go on leaving Hold.
    MachineAir& bird = MakeFlyer(R"({'class': 'Brain', 'first': ['Hold'], 'states': {
        'Hold': {'do': ['ActivateButtonA', 'ActivateButtonB', 'ActivateButtonC', 'KinematicRigidBody', 'Alert'],
                 'on': {'onWarning': 'Free'}},
        'Free': {'do': ['Wander']}}})",
                                 "{'Wander': {'speed': 2}}");
    const Ptr<AIPilot> pilot = PilotOf(bird);
    Tick(bird, 0.1);
    for (const PilotAction button : {PilotAction::Button_A, PilotAction::Button_B, PilotAction::Button_C})
        EXPECT_TRUE(pilot->IsActionPressed(button)) << EnumName(button);
    EXPECT_TRUE(bird.isKinematic());
    // A real order to fly, at speed 3 towards a point 5 away. Without it a body that keeps its
    // place would prove nothing; in 0.3 s a free one would have moved.
    pilot->SetMoveSpeed(3.f);
    pilot->GoTo({5.f, 0.f, 0.f});
    Tick(bird, 0.3);
    EXPECT_EQ(bird.position(), Vec3::zero) << "nothing moves a still body";

    MakeEnemy(bird, {-2.f, 0.f, 0.f});
    Tick(bird, 1.5);
    ASSERT_EQ(StateOf(bird), "Free");
    for (const PilotAction button : {PilotAction::Button_A, PilotAction::Button_B, PilotAction::Button_C})
        EXPECT_FALSE(pilot->IsActionPressed(button)) << EnumName(button);
    EXPECT_FALSE(bird.isKinematic());
    // Moving again shows that the body itself was given back, and not just its flag.
    Tick(bird, 0.5);
    EXPECT_NE(bird.position(), Vec3::zero);
}

TEST_F(BehaviourTest, APeriodicPressStartsAtOnceHoldsForItsDurationAndRestsBetween) {
    MachineAir& bird = MakeFlyer(R"({'class': 'Brain', 'first': ['Dash'], 'states': {
        'Dash': {'do': ['ActivateActionPeriodically']}}})",
                                 "{'ActivateActionPeriodically': {'action': 'Boost', 'time': 2, 'duration': 0.5}}");
    const Ptr<AIPilot> pilot = PilotOf(bird);
    // The clock stands at 0.1 s here and at 0.7, 2.3 and 2.6 s in the checks that follow. The
    // press ends at about 0.5 s and the next comes at about 2.5 s, so `time` is the rest after a
    // press and not the span from one press to the next: otherwise 2.3 s would fall into the
    // second press, from 2 to 2.5 s.
    Tick(bird, 0.1);
    EXPECT_TRUE(pilot->IsActionPressed(PilotAction::Boost)) << "the first press comes as the state starts";
    Tick(bird, 0.6);
    EXPECT_FALSE(pilot->IsActionPressed(PilotAction::Boost)) << "let go after its duration";
    Tick(bird, 1.6);
    EXPECT_FALSE(pilot->IsActionPressed(PilotAction::Boost)) << "still resting";
    Tick(bird, 0.3);
    EXPECT_TRUE(pilot->IsActionPressed(PilotAction::Boost)) << "and pressed again";
}

TEST_F(BehaviourTest, AFlyerFacesTheDragonOnlyWhileItsStateLooksAtIt) {
    const Ptr<SceneObject> body = SceneObject::Create("dragon");
    body->transform().setPosition({3.f, -2.f, 0.f});
    // A dragon with no definition: it stands where it is, which is all that a look needs of it.
    InstanceManager::setPlayer(body->AddComponent<DragonPlayer>());
    // Adding a dragon without a definition reports an error. It is expected, so it is taken here.
    ASSERT_TRUE(TakeError("not defined in the manager"));
    MachineAir& bird = MakeFlyer(R"({'class': 'Brain', 'first': ['Look'], 'states': {
        'Look': {'do': ['LookAtPlayer', 'TimerB'], 'on': {'onTimeFinished': 'Go'}},
        'Go': {'do': ['Wander']}}})",
                                 "{'TimerB': {'seconds': 0.3}, 'Wander': {'speed': 2}}");
    const Ptr<AIPilot> pilot = PilotOf(bird);
    Tick(bird, 0.1);
    // The direction is the whole difference between the two places and is not cut to length 1.
    // Seen from the origin the dragon at (3, -2, 0) gives a length of about 3.6.
    const Vec3 look = body->transform().position() - bird.position();
    EXPECT_NEAR(Vec3::Distance(pilot->direction(), look), 0.f, 1e-3f) << "the whole way to the dragon, as it is";

    // With the 0.1 s before, this makes 0.6 s, past the timer's 0.3, so the bird has left the look
    // for its own flight.
    Tick(bird, 0.5);
    ASSERT_EQ(StateOf(bird), "Go");
    // Its direction is its flight's again: left on the look, it would probe for obstacles as far as the dragon was.
    EXPECT_NEAR(pilot->direction().length(), 1.f, 1e-3f);
    // The player is held by `InstanceManager` and not by this test, so it is taken back at the
    // end.
    InstanceManager::setPlayer(nullptr);
}

TEST_F(BehaviourTest, AnAirAndWaterTimerGoesByTheMediumOfEachUpdate) {
    constexpr std::string_view brain = R"({'class': 'Brain', 'first': ['Out'], 'states': {
        'Out': {'do': ['TimerAirWater'], 'on': {'onTimeFinished': 'Done'}}, 'Done': {}}})";
    MachineAir& bird = MakeFlyer(brain, "{'TimerAirWater': {'airSeconds': 5, 'waterSeconds': 1}}");
    // The timer keeps one elapsed time and compares it in each update with the limit of the medium
    // that the bird is in then. These 2 s in the air are below 5, but count in full once the bird
    // is in the water, where the limit is 1. Separate times for air and water would leave it in
    // Out after a single frame there.
    Tick(bird, 2);
    EXPECT_EQ(StateOf(bird), "Out") << "2 s of its 5 in the air";
    bird.SetSignal(InWater, true);
    Tick(bird, 1.0 / 30);
    EXPECT_EQ(StateOf(bird), "Done") << "and at once over its 1 in the water";

    // The same the other way round: 2 s are below the 3 for water and above the 1 for air.
    MachineAir& diver = MakeFlyer(brain, "{'TimerAirWater': {'airSeconds': 1, 'waterSeconds': 3}}");
    diver.SetSignal(InWater, true);
    Tick(diver, 2);
    EXPECT_EQ(StateOf(diver), "Out");
    diver.SetSignal(InWater, false);
    Tick(diver, 1.0 / 30);
    EXPECT_EQ(StateOf(diver), "Done");
}

// Running from the enemy into a wall, a walker that has not moved for a second panics where it stands.
TEST_F(BehaviourTest, GroundPreyStuckAgainstAWallAsItFleesPanics) {
    for (const auto& [at, size] : {std::pair<Vec3, Vec3>{{0, -0.5f, 0}, {40, 1, 10}}, {{1.5f, 2, 0}, {1, 4, 10}}}) {
        // The floor's top is at y 0. The wall is 1 wide about x 1.5, so its near face is at x 1,
        // and a walker of radius 0.3 comes to a stop at 1 - 0.3 = 0.7.
        SceneObject& block = *SceneObject::Create("block");
        block.setLayer(Layers::Find("Ground"));
        block.transform().setPosition(at);
        block.AddComponent<BoxCollider>()->setSize(size);
    }
    MachineGround& goat = MakeFleeingWalker();
    MakeEnemy(goat, {-2.5f, 0.3f, 0.f});
    // At a speed of 2 the wall is reached after about 0.35 s, so by now the goat has been still
    // for far less than the second that brings on the panic.
    Tick(goat, 0.5);
    ASSERT_TRUE(goat.GetSignal(Warning) && !goat.GetSignal(Danger));
    EXPECT_FALSE(goat.pilot()->IsActionPressed(PilotAction::Scared)) << "fleeing, not yet in a panic";
    // Against the wall the enemy is 0.7 + 2.5 = 3.2 away, still within the sight of 4. The goat
    // therefore goes on trying to flee and is stuck, instead of calming down.
    Tick(goat, 3.0);
    EXPECT_NEAR(goat.position().x, 0.7f, 0.1f) << "against the wall";
    EXPECT_TRUE(goat.pilot()->IsActionPressed(PilotAction::Scared));
    EXPECT_EQ(goat.pilot()->moveSpeed(), 0.f) << "it stops";
}

// It runs a side step at a time to the side away from the enemy, whichever side that is.
TEST_F(BehaviourTest, FleeingGroundPreyRunsASideStepAtATimeAwayFromTheEnemysSide) {
    SceneObject& floor = *SceneObject::Create("floor");
    floor.setLayer(Layers::Find("Ground"));
    floor.transform().setPosition({0, -0.5f, 0});
    // At 80 wide, the floor has no edge that the walker could reach in the half second it runs.
    floor.AddComponent<BoxCollider>()->setSize({80, 1, 10});
    for (const float side : {-1.f, 1.f}) {
        SCOPED_TRACE(side);
        MachineGround& goat = MakeFleeingWalker();
        MakeEnemy(goat, {side * 2.5f, 0.3f, 0.f});
        Tick(goat, 0.5);
        // Multiplying by the side lets one check serve both: with the enemy on the left at -1,
        // running to x 0.5 gives -0.5, and the mirrored run gives the same.
        EXPECT_LT(goat.position().x * side, -0.1f) << "away from the enemy";
        // The aim is still a whole 1.5 ahead after half a second of running, so it moves along
        // with the walker; a point chosen once at the start would be closer by now.
        EXPECT_NEAR(PilotOf(goat)->target().x - goat.position().x, -side * 1.5f, 0.05f) << "a side step ahead";
        goat.object().Destroy();
    }
}

TEST_F(BehaviourTest, APathWalkerGoesFromPointToPointAndBackWithoutRestingWhenItHasNoRestTime) {
    // Rest has no way out, so if the walker went to rest even once, the last state would tell. A
    // `timeToIdle` of 0 to 0 means no rest at all, not a rest at once.
    MachineAir& walker = MakeFlyer(R"({'class': 'Brain', 'first': ['Walk'], 'states': {
        'Walk': {'do': ['WanderPath'], 'on': {'onRest': 'Rest'}}, 'Rest': {}}})",
                                   "{'WanderPath': {'speed': 4, 'timeToIdle': [0, 0]}}");
    SceneObject& source = MakeTemplate(
        "{'components': {'PathController': {'m_circular': false, 'm_smoothRadius': 0.5, "
        "'m_points': [[0, 0, 0], [3, 0, 0], [6, 0, 0]]}}}");
    const Ptr<StandInSpawner> route = source.Instantiate(Vec3::zero, Quat::identity)->AddComponent<StandInSpawner>();
    // Each part that can be spawned is given the route as its spawner, which is how the behaviour
    // comes by the path and its points.
    for (ISpawnable* part : walker.GetComponents<ISpawnable>()) part->Spawn(route.get());
    float least = 0.f;
    float most = 0.f;
    std::set<float> targets;
    // These 300 frames make 10 s, or up to 40 units at a speed of 4. There and back is 12, so the
    // walker turns at both ends several times.
    for (int i = 0; i < 300; ++i) {
        Tick(walker, 1.0 / 30);
        least = std::min(least, walker.position().x);
        most = std::max(most, walker.position().x);
        targets.insert(PilotOf(walker)->target().x);
    }
    EXPECT_EQ(StateOf(walker), "Walk");
    // The set compares exactly, so the target must be one of the points itself: a target placed
    // between them or past an end would add a member.
    EXPECT_EQ(targets, (std::set<float>{0, 3, 6})) << "only its points";
    EXPECT_GT(most, 5.5f);
    EXPECT_GT(least, -0.6f) << "it turns at the ends";
}

TEST_F(BehaviourTest, APathWalkerSetsOffBackForADrawBelowHalfOfAHundredAndOnForTheRest) {
    MachineAir& walker = MakeFlyer(R"({'class': 'Brain', 'first': ['Walk'], 'states': {
        'Walk': {'do': ['WanderPath'], 'on': {'onRest': 'Rest'}}, 'Rest': {}}})",
                                   "{'WanderPath': {'speed': 4, 'timeToIdle': [0, 0]}}", {3.f, 0.f, 0.f});
    SceneObject& source = MakeTemplate(
        "{'components': {'PathController': {'m_circular': false, 'm_smoothRadius': 0.5, "
        "'m_points': [[0, 0, 0], [3, 0, 0], [6, 0, 0]]}}}");
    const Ptr<StandInSpawner> route = source.Instantiate(Vec3::zero, Quat::identity)->AddComponent<StandInSpawner>();
    for (ISpawnable* part : walker.GetComponents<ISpawnable>()) part->Spawn(route.get());
    StateMachine& brain = *PilotOf(walker)->brain();
    // A seed whose whole number from 0 to 99 is the one wanted, drawn after the first state (of one) and the time to
    // rest.
    const auto drawing = [](int wanted) {
        // Tries seeds until one gives the wanted number as its third draw. The two draws before it
        // must match in order and kind what the brain draws, even where only one result is
        // possible; if the brain comes to draw something more beforehand, these lines need the
        // same.
        for (int64_t seed = 0;; ++seed) {
            RandomGenerator twin(seed);
            twin.Range(0, 1);
            twin.Range(0.f, 0.f);
            if (twin.Range(0, 100) == wanted) return seed;
        }
    };
    // From the middle point, back is the first point and on the last.
    for (const auto& [draw, first] : {std::pair(0, 0.f), {49, 0.f}, {50, 6.f}, {99, 6.f}}) {
        // The frame of the case before moved the walker, and only from the middle point do back
        // and on lead to different ends.
        walker.transform().setPosition({3.f, 0.f, 0.f});
        // Seeded right before the reset, since the reset and the frame after it use up the draws.
        // The cases stand on either side of the border: 49 still sends the walker back to 0, and
        // 50 sends it on to 6.
        Random::Seed(drawing(draw));
        brain.Reset();
        Tick(walker, 1.0 / 30);
        EXPECT_EQ(PilotOf(walker)->target().x, first) << draw;
    }
}

TEST_F(BehaviourTest, AFlyerFreedOfItsTurningLimitsForAStateGetsBackTheLimitsItHad) {
    // The mixed pairs matter most: giving back both limits as true would pass the first case, and
    // mixing the two up would fail only in the others.
    for (const auto& [horizontal, vertical] : {std::pair(true, true), {true, false}, {false, true}}) {
        SCOPED_TRACE(fmt::format("{} {}", horizontal, vertical));
        MachineAir& bird = MakeCreature<MachineAir>(
            "MachineAir",
            fmt::format("{{'airMotion': {{'limitHorizontalRotation': {}, 'limitVerticalRotation': {}}}}}", horizontal,
                        vertical),
            "'AirPilot': {'brainResource': {'class': 'Brain', 'first': ['Free'], 'states': {"
            "'Free': {'do': ['IgnoreAirRotationLimits']}}}}");
        ASSERT_EQ(StateOf(bird), "Free");
        EXPECT_FALSE(bird.limitHorizontalRotation());
        EXPECT_FALSE(bird.limitVerticalRotation());
        // Leaves the state without entering another, so what gives the limits back can only be the
        // end of the behaviour.
        PilotOf(bird)->brain()->Exit();
        EXPECT_EQ(bird.limitHorizontalRotation(), horizontal);
        EXPECT_EQ(bird.limitVerticalRotation(), vertical);
    }
}

TEST_F(BehaviourTest, AWandererIsThereOnlyOnceItIsCloserThanAMetreOrItsSpeedAndNotAtExactlyThat) {
    // The speed is 0, so the metre is the larger limit and decides: at 1 the bird is not yet
    // there, at 0.99 it is. With an `idleChance` of 1 arriving means resting, and a rest of 5 s
    // outlasts the tick.
    for (const auto& [away, state] : {std::pair(1.f, "Wander"), {0.99f, "Idle"}}) {
        SCOPED_TRACE(away);
        // Standing still with no area, its target is home, where it was made: it goes to rest on arriving.
        MachineAir& bird = MakeFlyer(GRAZER, "{'Wander': {'speed': 0, 'idleChance': 1}, 'Idle': {'restTime': [5, 5]}}");
        PilotOf(bird)->setArea(nullptr);
        // Started again after the area is taken away, so that the target is chosen without it. The
        // bird is moved only afterwards, which leaves its target at home and puts it `away` from
        // there.
        PilotOf(bird)->brain()->Reset();
        bird.transform().setPosition({away, 0.f, 0.f});
        Tick(bird, 0.5);
        EXPECT_EQ(StateOf(bird), state);
        bird.object().DestroyNow();
    }
}

TEST_F(BehaviourTest, AGroundWandererWhoseRestIsDueRestsOnceItComesNoNearerTheStepItAimedAt) {
    // A floor with its top at y 0, under a body whose sphere touches y 0.
    SceneObject& slab = *SceneObject::Create("slab");
    slab.setLayer(Layers::Find("Ground"));
    slab.transform().setPosition({0.f, -0.5f, 0.f});
    slab.AddComponent<BoxCollider>()->setSize({40.f, 1.f, 10.f});
    // Standing still, a step and a half from where it aims: never near enough, and never nearer.
    MachineGround& goat = MakeCreature<MachineGround>(
        "MachineGround", "{}",
        R"('GroundPilot': {'brainResource': {'class': 'Brain', 'first': ['Walk'], 'states': {
            'Walk': {'do': ['GroundWander'], 'on': {'onRest': 'Rest'}}, 'Rest': {}}},
            'data': {'GroundWander': {'speed': 0, 'timeToIdle': [0.5, 0.5], 'timeToChangeDirection': [9, 9]}}})");
    const Ptr<SphereCollider> body = goat.object().AddComponent<SphereCollider>();
    body->setRadius(0.3f);
    body->setCenter({0, 0.3f, 0});
    // The rest is due after 0.5 s, so at 0.4 s the goat still walks and at 0.6 s it rests. It
    // never arrives, so the step that it comes no nearer to must itself end the walk. The 9 s
    // before a change of direction keep a new aim out of the test.
    Tick(goat, 0.4);
    EXPECT_EQ(StateOf(goat), "Walk");
    Tick(goat, 0.2);
    EXPECT_EQ(StateOf(goat), "Rest");
}

TEST_F(BehaviourTest, APathWalkerWithARestTimeGoesToRestOnceItHasWalkedThatLong) {
    MachineAir& walker = MakeFlyer(R"({'class': 'Brain', 'first': ['Walk'], 'states': {
        'Walk': {'do': ['WanderPath'], 'on': {'onRest': 'Rest'}}, 'Rest': {}}})",
                                   "{'WanderPath': {'speed': 4, 'timeToIdle': [0.5, 0.5]}}");
    SceneObject& source = MakeTemplate(
        "{'components': {'PathController': {'m_circular': false, 'm_smoothRadius': 0.5, "
        "'m_points': [[0, 0, 0], [3, 0, 0], [6, 0, 0]]}}}");
    const Ptr<StandInSpawner> route = source.Instantiate(Vec3::zero, Quat::identity)->AddComponent<StandInSpawner>();
    for (ISpawnable* part : walker.GetComponents<ISpawnable>()) part->Spawn(route.get());
    // The time to walk is fixed at 0.5 s, and the two checks at 0.4 and 0.6 s lie on either side
    // of it. By then the walker has gone about 2 of the 3 units to a neighbouring point, so it is
    // the time and not an arrival that ends the walk.
    Tick(walker, 0.4);
    EXPECT_EQ(StateOf(walker), "Walk");
    Tick(walker, 0.2);
    EXPECT_EQ(StateOf(walker), "Rest");
}

// A hunter chases a creature for as long as it lives, alarmed or not, and loses it as soon as it dies; what has no
// body of its own it chases only while it is alarmed.
TEST_F(BehaviourTest, APursuitKeepsALiveCreatureUntilItDiesAndAnythingElseOnlyWhileAlarmed) {
    // The test hands the target over on an event of the body that it never raises here.
    MachineAir& hunter = MakeFlyer(R"({'class': 'Brain', 'first': ['Watch'], 'states': {
        'Watch': {'on': {'onBurning': 'Chase'}},
        'Chase': {'do': ['Pursuit'], 'on': {'onEnemyOutOfSight': 'Lost'}},
        'Lost': {'on': {'onBurning': 'Chase'}}}})",
                                   "{'Pursuit': {'speed': 0}}");  // it keeps its place, and its distances
    // Holding the brain lets the test raise `onBurning` by hand, with the target as the event's
    // object. Watch and Lost both answer it with Chase, so the second part can begin where the
    // first ends.
    StateMachine& brain = *PilotOf(hunter)->brain();
    MachineGround& lamb = MakeCreature<MachineGround>("MachineGround", "{}", "'AIPilot': {}", {8.f, 0.f, 0.f});
    brain.Transition("onBurning", {.object = &lamb.object()});
    Tick(hunter, 0.5);
    ASSERT_FALSE(hunter.GetSignal(Warning));
    EXPECT_EQ(StateOf(hunter), "Chase") << "a live creature, with no alarm";
    // At 2.5 the enemy gives the hunter a warning but no danger. The alarm must stand before the
    // lamb dies, to show that it does not keep a dead creature in the chase.
    Transform& enemy = MakeEnemy(hunter, hunter.position() + Vec3(-2.5f, 0.f, 0.f));
    Tick(hunter, 1.2);  // the sensor's first look at a new enemy
    ASSERT_TRUE(hunter.GetSignal(Warning) && !hunter.GetSignal(Danger));
    // This signal on the lamb is what counts as its death here; the object itself stays in the
    // scene.
    lamb.SetSignal(Chewing, true);
    Tick(hunter, 1.0 / 30);
    EXPECT_EQ(StateOf(hunter), "Lost") << "the next update after it dies, alarmed as the hunter is";

    // A bare object with no creature on it, at the same distance as the lamb. There is no life to
    // go by, so the hunter's own alarm decides, and the chase ends once the enemy is moved out of
    // sight.
    const Ptr<SceneObject> post = SceneObject::Create("post");
    post->transform().setPosition({8.f, 0.f, 0.f});
    brain.Transition("onBurning", {.object = post.get()});
    Tick(hunter, 0.5);
    ASSERT_TRUE(hunter.GetSignal(Warning));
    EXPECT_EQ(StateOf(hunter), "Chase") << "alarmed";
    enemy.setPosition({-50.f, 0.f, 0.f});
    Tick(hunter, 1.0);
    EXPECT_EQ(StateOf(hunter), "Lost") << "calm";
}

}  // namespace
}  // namespace game
