#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/ContentFixture.h"
#include "game/ai/StandInSpawner.h"
#include "game/ai/behaviours/movement/Wander.h"
#include "game/ai/body/MachineKinds.h"
#include "game/ai/body/MachineWagon.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/ai/pilots/Group.h"
#include "game/assets/ShippedBundles.h"
#include "game/content/ContentManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/core/splines/BSplineBezierSpline.h"
#include "game/dragon/eating/EatBehaviour.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"

namespace game {
namespace {

using enum SignalType;

/// How a species answers the dragon: the state its brain goes to, or none when it only dodges where it is.
struct Species {
    const char* id;
    const char* scared;  // the brain's state, or empty for one that dodges in place
    Vec3 at;
};

constexpr Species GRAZERS[] = {
    {"PF_Sheep", "Flee", {0, 0, 0}},       {"PF_Goat", "Flee", {0, 0, 0}}, {"PF_Rabbit", "Flee", {0, 0, 0}},
    {"PF_Cow", "Flee", {0, 0, 0}},         {"PF_Boar", "Flee", {0, 0, 0}}, {"PF_Horse", "Flee", {0, 0, 0}},
    {"PF_Farmer", "Flee", {0, 0, 0}},      {"PF_Maid", "Flee", {0, 0, 0}}, {"PF_Worker", "Flee", {0, 0, 0}},
    {"PF_GoblinMiner", "Flee", {0, 0, 0}},
};
constexpr Species FLYERS[] = {
    {"PF_Bat", "Flee", {0, 4, 0}},         {"PF_FlyingPig", "Flee", {0, 4, 0}}, {"PF_Ghost", "Flee", {0, 4, 0}},
    {"PF_GhostHorned", "Flee", {0, 4, 0}}, {"PF_GhostKing", "Flee", {0, 4, 0}}, {"PF_Stork", "Flee", {0, 4, 0}},
    {"PF_Hawk", "Flee", {0, 4, 0}},
};
// Deep under the floor, so that their pen, the water that they wander, lies clear of it and of the air above it.
constexpr Species SWIMMERS[] = {
    {"PF_Minnow", "", {0, -10, 0}},  {"PF_Carp", "", {0, -10, 0}},    {"PF_Leech", "", {0, -10, 0}},
    {"PF_Sunfish", "", {0, -10, 0}}, {"PF_Piranha", "", {0, -10, 0}}, {"PF_Pike", "", {0, -10, 0}},
};
constexpr Species CRAWLERS[] = {{"PF_SpiderSmall", "Scuttle", {0, 0, 0}},
                                {"PF_SpiderRed", "Scuttle", {0, 0, 0}},
                                {"PF_Crab", "Scuttle", {0, 0, 0}}};
constexpr Species FLOCKS[] = {{"PF_Finch", "", {0, 4, 0}},
                              {"PF_Robin", "", {0, 4, 0}},
                              {"PF_Bluejay", "", {0, 4, 0}},
                              {"PF_Parrot", "", {0, 4, 0}},
                              {"PF_Rook", "", {0, 4, 0}}};

/// The shipped species on a floor of ground, with an enemy that they sense in place of the dragon.
class BestiaryTest : public ContentFixture {
protected:
    BestiaryTest() {
        ContentManager::InitContent(false);
        LoadShippedBundles();
        EntityManager::CreateInstance(true);
        const Ptr<SceneObject> floor = SceneObject::Create("floor");
        floor->setLayer(Layers::Find("Ground"));
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->setSize({200, 1, 20});
        m_enemy = SceneObject::Create("enemy");
        m_enemy->transform().setPosition({-60, 40, 0});
    }

    Machine& Make(const Species& species) {
        const Ptr<SceneObject> source = GVAddressablesManager::Instance()->LoadTemplate(species.id);
        EXPECT_TRUE(source) << species.id;
        Machine& body = *source->Instantiate(species.at, Quat::identity)->GetComponent<Machine>();
        Spawn(body, species.at);
        return body;
    }

    /// As a spawner does for a creature from its pool.
    void Spawn(Machine& body, Vec3 at) {
        body.object().SetActive(true);
        body.transform().setPosition(at);
        const Ptr<StandInSpawner> pen = SceneObject::Create("pen")->AddComponent<StandInSpawner>();
        pen->transform().setPosition(at);
        for (ISpawnable* part : body.GetComponents<ISpawnable>()) part->Spawn(pen.get());
        body.sensor().SetupEnemy(&m_enemy->transform(), 0.f, nullptr);
        if (auto* entity = dynamic_cast<Entity*>(body.entity().get()))
            EntityManager::instance()->RegisterEntity(entity);
    }

    /// The run's ticks: each frame, each physics step and after each frame.
    void Tick(double seconds) {
        const double end = Time::Now() + seconds;
        while (Time::Now() < end) {
            RunFrames(1);
            EntityManager& manager = *EntityManager::instance();
            for (const Ref<Entity>& entity : std::vector(manager.entities())) {
                if (!entity || !entity->object().activeInHierarchy()) continue;
                entity->CustomUpdate();
                entity->CustomFixedUpdate();
                entity->CustomLateUpdate();
            }
        }
    }

    static std::string State(const Machine& body) {
        const Ptr<AIPilot> pilot = body.GetComponent<AIPilot>();
        return pilot && pilot->brain() ? std::string(pilot->brain()->current()) : std::string();
    }

    void EnemyAt(Vec3 position) { m_enemy->transform().setPosition(position); }

    /// Lives a while, meets the enemy, is eaten, and lives again from its pool.
    void LiveThrough(const Species& species) {
        SCOPED_TRACE(species.id);
        Machine& body = Make(species);
        const std::string first = State(body);
        std::set<std::string> states{first};
        Vec3 farthest;
        for (int step = 0; step < 40; ++step) {
            Tick(0.25);
            states.insert(State(body));
            if (Vec3::Distance(body.position(), species.at) > Vec3::Distance(farthest, species.at)) {
                farthest = body.position();
            }
        }
        EXPECT_GT(Vec3::Distance(farthest, species.at), 0.3f) << "it moves";
        EXPECT_FALSE(body.IsDead());

        const Vec3 before = body.position();
        EnemyAt(before + Vec3(-1.2f, 0.2f, 0));
        Tick(0.6);
        EXPECT_TRUE(body.GetSignal(Warning)) << "it senses the enemy";
        if (*species.scared) EXPECT_EQ(State(body), species.scared);
        Tick(1.0);
        EXPECT_GT(Vec3::Distance(body.position(), m_enemy->transform().position()), 1.3f) << "it gets away";

        // The body outlives this call, and so does its listener: the count must too.
        auto kills = std::make_shared<int>(0);
        const IEntity* self = body.entity().get();
        Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
            {&body, [kills, self](Transform*, IEntity* killed, const Reward&, KillType) { *kills += killed == self; }});
        ASSERT_TRUE(body.CanBeBitten());
        body.Bite();
        body.BeginSwallowed(nullptr, true, EntityType::PLAYER, KillType::EATEN);
        body.EndSwallowed(nullptr);
        EXPECT_TRUE(body.IsDead());
        EXPECT_FALSE(body.object().activeInHierarchy());
        EXPECT_EQ(*kills, 1);
        EnemyAt({-60, 40, 0});

        Spawn(body, species.at);
        EXPECT_FALSE(body.IsDead());
        EXPECT_TRUE(body.CanBeBitten());
        EXPECT_TRUE(body.GetSignal(Alert)) << "from the pool it still watches";
        const std::string again = State(body);
        EXPECT_FALSE(again.empty());
        Tick(2.0);
        EXPECT_FALSE(body.IsDead());
        EntityManager::instance()->UnregisterEntity(dynamic_cast<Entity*>(body.entity().get()));
        body.object().SetActive(false);
    }

    /// Five of a kind in one group: they keep together, dodge the enemy, and one eaten leaves the rest led.
    void FlyAsFlock(const Species& species) {
        SCOPED_TRACE(species.id);
        const auto group = std::make_shared<Group>();
        std::vector<Machine*> birds;
        for (int i = 0; i < 5; ++i) {
            Machine& bird = Make(species);
            bird.EnterGroup(group);
            Spawn(bird, species.at);
            birds.push_back(&bird);
        }
        const Vec3 start = birds[0]->position();
        float farthest = 0.f;
        for (int step = 0; step < 16; ++step) {
            Tick(0.25);
            farthest = std::max(farthest, Vec3::Distance(birds[0]->position(), start));
        }
        EXPECT_EQ(State(*birds[0]), "Lead");
        EXPECT_GT(farthest, 0.3f) << "the leader flies about";
        for (const Machine* bird : birds) {
            EXPECT_LT(Vec3::Distance(bird->position(), birds[0]->position()), 8.f) << "the flock keeps together";
        }
        EnemyAt(birds[2]->position() + Vec3(-0.8f, 0, 0));
        Tick(0.5);
        EXPECT_TRUE(birds[2]->pilot()->IsActionPressed(PilotAction::Avoid)) << "it dodges";
        birds[0]->Bite();
        birds[0]->EndSwallowed(nullptr);
        Tick(0.5);
        EXPECT_EQ(group->count(), 4);
        EXPECT_EQ(State(*birds[1]), "Lead") << "another takes the lead";
        for (Machine* bird : birds) bird->object().SetActive(false);
        EnemyAt({-60, 40, 0});
    }

    Ref<SceneObject> m_enemy;
};

TEST_F(BestiaryTest, AHawkStoopsOnARabbitEatsItAndFliesHome) {
    Machine& hawk = Make({"PF_Hawk", "", {0, 4, 0}});
    Machine& rabbit = Make({"PF_Rabbit", "", {-3, 0, 0}});
    std::set<std::string> states;
    for (int step = 0; step < 80 && !rabbit.IsDead(); ++step) {
        Tick(0.1);
        states.insert(State(hawk));
    }
    EXPECT_TRUE(states.contains("Stoop"));
    EXPECT_TRUE(rabbit.IsDead()) << "it catches it";
    EXPECT_LT(hawk.position().y, 2.f) << "down on the ground";
    Tick(0.5);
    EXPECT_EQ(State(hawk), "Climb");
    const float low = hawk.position().y;
    Tick(2);
    EXPECT_GT(hawk.position().y, low + 1.f) << "it flies home with its meal";
    EXPECT_TRUE(State(hawk) == "Soar" || State(hawk) == "Hang") << "and hunts again";

    // A dragon in sight: it hangs in the air, its eater held back, and turns its head to stare.
    EnemyAt(hawk.position() + Vec3(3.5f, 1, 0));
    Tick(0.5);
    ASSERT_EQ(State(hawk), "Wary");
    EXPECT_TRUE(hawk.GetComponent<EatBehaviour>()->isPaused());
    const Ptr<Transform> head = SceneObjectExt::FindTransformRecursive(&hawk.object(), "Head");
    ASSERT_TRUE(head);
    EXPECT_GT(Vec3::Dot(head->forward(), (m_enemy->transform().position() - head->position()).normalized()), 0.95f);
    EnemyAt(hawk.position() + Vec3(1, 0.5f, 0));
    Tick(0.5);
    EXPECT_EQ(State(hawk), "Flee");
    EXPECT_FALSE(hawk.GetComponent<EatBehaviour>()->isPaused());
    EnemyAt({-60, 40, 0});
}

TEST_F(BestiaryTest, ACormorantSitsStillInItsPoseThenFishes) {
    Machine& bird = Make({"PF_Cormorant", "", {0, 1, 0}});
    Tick(3);
    ASSERT_EQ(State(bird), "Perch");
    const Ptr<Animator> view = bird.object().GetComponentInChildren<Animator>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->GetBool("pose_a"));
    EXPECT_TRUE(view->CurrentState().Is("PoseA") || view->NextState().Is("PoseA"));
    EXPECT_TRUE(bird.GetComponent<RigidBody>()->kinematic()) << "held still";
    const Vec3 sitting = bird.position();
    Tick(1);
    EXPECT_EQ(bird.position(), sitting);
}

TEST_F(BestiaryTest, CreaturesOfAKindShareTheirParametersButNotWhatTheyAreDoing) {
    Machine& one = Make({"PF_Hawk", "", {0, 4, 0}});
    Machine& other = Make({"PF_Hawk", "", {12, 4, 0}});
    const Ptr<AIPilot> first = one.GetComponent<AIPilot>();
    const Ptr<AIPilot> second = other.GetComponent<AIPilot>();
    WanderData& record = first->GetComponentData<WanderData>();
    EXPECT_EQ(&record, &second->GetComponentData<WanderData>()) << "one record for the kind";
    EXPECT_EQ(record.speed, 2.5f) << "as the template gives it";
    Tick(1);
    EXPECT_NE(first->target(), second->target()) << "each goes its own way";
    EXPECT_NE(first->brain().get(), second->brain().get()) << "and runs its own copy of the brain";
}

TEST_F(BestiaryTest, ACreaturesEntityBodyAndMotionEachStartACacheLine) {
    const auto lineOffset = [](const void* at) { return reinterpret_cast<uintptr_t>(at) % 64; };
    for (const char* kind : {"PF_Sheep", "PF_Finch", "PF_Carp", "PF_SpiderSmall"}) {
        for (int copy = 0; copy < 3; ++copy) {
            Machine& body = Make({kind, "", {copy * 4.f, 4, 0}});
            EXPECT_EQ(lineOffset(body.entity().get()), 0u) << kind;
            EXPECT_EQ(lineOffset(&body), 0u) << kind;
            EXPECT_EQ(lineOffset(body.motion().get()), 0u) << kind;
        }
    }
}

TEST_F(BestiaryTest, BirdsFlyInFlocksThatOutliveTheirLeader) {
    for (const Species& species : FLOCKS) FlyAsFlock(species);
}

TEST_F(BestiaryTest, GrazersWalkRestFleeAreEatenAndComeBack) {
    for (const Species& species : GRAZERS) LiveThrough(species);
}

TEST_F(BestiaryTest, FlyersWanderDodgeAreEatenAndComeBack) {
    for (const Species& species : FLYERS) LiveThrough(species);
}

TEST_F(BestiaryTest, FishSwimDartAwayAreEatenAndComeBack) {
    for (const Species& species : SWIMMERS) LiveThrough(species);
}

TEST_F(BestiaryTest, CrawlersCrawlScuttleAreEatenAndComeBack) {
    for (const Species& species : CRAWLERS) LiveThrough(species);
}

TEST_F(BestiaryTest, AGrazerTurnsBackWhereSomethingBarsItsWay) {
    // It walks up to a crate in its way and turns back there, rather than press on against it until its time to turn:
    // between two crates in its field, and in a strip between a crate and the edge of its field that is narrower than
    // its step, with its home beyond the crate.
    struct Case {
        std::vector<float> crates;
        float home, start;  // x
        float left, right;  // the x that it must reach on either side
    };
    const Case cases[] = {{{-2.5f, 2.5f}, 0.f, 0.f, -1.4f, 1.4f}, {{-18.f}, -8.f, -19.3f, -19.8f, -19.f}};
    for (const Case& place : cases) {
        SCOPED_TRACE(place.start);
        std::vector<Ptr<SceneObject>> crates;
        for (const float x : place.crates) {
            crates.push_back(SceneObject::Create("crate"));
            crates.back()->transform().setPosition({x, 0.55f, 0});
            crates.back()->AddComponent<BoxCollider>()->setSize({1.1f, 1.1f, 1.1f});
        }
        Machine& sheep = Make({"PF_Sheep", "", {place.home, 0, 0}});
        sheep.transform().setPosition({place.start, 0, 0});
        float held = 0.f, longest = 0.f, left = place.start, right = place.start;
        Vec3 last = sheep.position();
        for (int frame = 0; frame < 30 * 12; ++frame) {
            Tick(1.0 / 30);
            const bool still = Vec3::Distance(sheep.position(), last) < 0.005f;
            held = State(sheep) == "Graze" && still ? held + 1.f / 30 : 0.f;
            longest = std::max(longest, held);
            left = std::min(left, sheep.position().x);
            right = std::max(right, sheep.position().x);
            last = sheep.position();
        }
        EXPECT_LT(longest, 1.f) << "seconds held against a crate";
        EXPECT_LT(left, place.left) << "it reaches what is on its left";
        EXPECT_GT(right, place.right) << "and what is on its right";
        sheep.object().SetActive(false);
        for (const Ptr<SceneObject>& crate : crates) crate->SetActive(false);
    }
}

TEST_F(BestiaryTest, AMineCartRidesItsRailsDownhillAndLeavesThemAtTheirEnd) {
    // Level for a stretch, then down a slope, high over the floor.
    SceneObject& track = *MakeTemplate(
                              "{'components': {'BSpline::BezierSpline': {'points': [[-6, 8, 0], [-2, 8, 0], [2, 6, 0], "
                              "[6, 4, 0]]}}}")
                              .Instantiate();
    BSpline::BezierSpline& rail = *track.GetComponent<BSpline::BezierSpline>();
    std::vector<Vec3> along;
    for (float d = 0.f; d <= rail.length(); d += 0.02f) {
        Vec3 direction, up, right;
        along.push_back(rail.GetPointAtDistance(d, direction, up, right));
    }
    const auto offRail = [&](Vec3 at) {
        float nearest = 1e9f;
        for (const Vec3 point : along) nearest = std::min(nearest, Vec3::Distance(point, at));
        return nearest;
    };

    const Ptr<SceneObject> source = GVAddressablesManager::Instance()->LoadTemplate("PF_WorkerWagon");
    ASSERT_TRUE(source);
    auto& cart = *source->Instantiate({-6, 8, 0}, Quat::identity)->GetComponent<MachineWagon>();
    cart.SetRails(&rail);
    Spawn(cart, {-6, 8, 0});
    float farthest = 0.f, furthest = -6.f;
    while (cart.position().x < 5.5f && Time::Now() < 6.0) {
        Tick(1.0 / 30);
        farthest = std::max(farthest, offRail(cart.position()));
        furthest = std::max(furthest, cart.position().x);
    }
    EXPECT_GT(furthest, 5.5f) << "it ran the whole rail";
    EXPECT_LT(farthest, 0.05f) << "units off the rail";
    // Past the end it runs on through the air, falling.
    Tick(0.5);
    EXPECT_GT(offRail(cart.position()), 0.2f);
    EXPECT_LT(cart.position().y, 4.f);
}

TEST_F(BestiaryTest, AFishFleeingAtFullSpeedNeverPassesIntoTheRock) {
    // Its pilot looks for rock only now and then, and a fleeing pike covers more than its look between two: the rock
    // itself must stop one driven at it at full speed, a thin ledge as well as a bank.
    for (const float thickness : {0.2f, 6.f}) {
        SCOPED_TRACE(thickness);
        const Ptr<SceneObject> rock = SceneObject::Create("rock");
        rock->setLayer(Layers::Find("Ground"));
        rock->transform().setPosition({4.f + thickness / 2, -10.f, 0});
        rock->AddComponent<BoxCollider>()->setSize({thickness, 6, 20});
        Machine& pike = Make({"PF_Pike", "", {0, -10, 0}});
        const Ptr<AIPilot> pilot = pike.GetComponent<AIPilot>();
        float deepest = pike.position().x - 4.f;
        for (int frame = 0; frame < 30 * 3; ++frame) {
            pilot->AddImpulse(Vec3::right * 9.1f);
            Tick(1.0 / 30);
            deepest = std::max(deepest, pike.position().x - 4.f);
        }
        EXPECT_LT(deepest, 0.f) << "units into the rock";
        pike.object().SetActive(false);
        rock->SetActive(false);
    }
}

TEST_F(BestiaryTest, AWalkersRestWaitsUntilItHasClosedInOnItsLastStepOrCanComeNoNearer) {
    // In the open nothing holds it short: each rest begins within reach of the step that it last aimed at.
    Machine& guard = Make({"PF_GoblinGuard", "", {40, 0, 0}});
    const Ptr<AIPilot> pilot = guard.GetComponent<AIPilot>();
    ASSERT_TRUE(pilot);
    std::string was = State(guard);
    float distance = 0.f;
    int rests = 0;
    for (int frame = 0; frame < 30 * 40 && rests < 3; ++frame) {
        Tick(1.0 / 30);
        const std::string state = State(guard);
        if (was == "Watch" && state == "Pause") {
            ++rests;
            EXPECT_LE(distance, std::sqrt(2.f) + 0.01f) << "rest " << rests << " began a stride short of its step";
        }
        distance = Vec3::Distance(guard.position(), pilot->target());
        was = state;
    }
    EXPECT_GE(rests, 2);
}

TEST_F(BestiaryTest, AGuardPacesItsPostRestsAndGoesOnEvenWhereACrateHoldsIt) {
    // Its wandering rests as it presses against a crate, short of the step that it last aimed at: it rests there, and
    // goes on pacing after, never standing for long where it paces.
    for (const float gap : {0.9f, 1.f, 1.2f}) {
        SCOPED_TRACE(gap);
        std::vector<Ptr<SceneObject>> crates;
        for (const float x : {-gap, gap}) {
            crates.push_back(SceneObject::Create("crate"));
            crates.back()->transform().setPosition({x, 0.55f, 0});
            crates.back()->AddComponent<BoxCollider>()->setSize({1.1f, 1.1f, 1.1f});
        }
        Machine& guard = Make({"PF_GoblinGuard", "", {0, 0, 0}});
        float stood = 0.f, longest = 0.f;
        int pauses = 0;
        std::string was = State(guard);
        Vec3 last = guard.position();
        for (int frame = 0; frame < 30 * 50; ++frame) {
            Tick(1.0 / 30);
            const std::string state = State(guard);
            if (state == "Pause" && was == "Watch") ++pauses;
            stood = state == "Watch" && Vec3::Distance(guard.position(), last) < 0.005f ? stood + 1.f / 30 : 0.f;
            longest = std::max(longest, stood);
            was = state;
            last = guard.position();
        }
        // Set off again from a pause against a crate, it eases up to its speed before the crate turns it back.
        EXPECT_LT(longest, 2.f) << "seconds stood where it paces";
        EXPECT_GE(pauses, 2) << "it rests, and after it has gone on, rests again";
        guard.object().SetActive(false);
        for (const Ptr<SceneObject>& crate : crates) crate->SetActive(false);
    }
}

TEST_F(BestiaryTest, AWalkerThatPausesOnASlopeStaysWhereItPaused) {
    // Facing down the slope, as it walked, it is no longer pressed to the slope once it stands, which slid it down.
    const Ptr<SceneObject> slope = SceneObject::Create("slope");
    slope->setLayer(Layers::Find("Ground"));
    slope->transform().setPosition({40, 5, 0});
    slope->transform().setRotation(Quat::Euler(0, 0, 22));
    slope->AddComponent<BoxCollider>()->setSize({20, 1, 20});
    Machine& guard = Make({"PF_GoblinGuard", "", {40, 7.5f, 0}});
    const Ptr<AIPilot> pilot = guard.GetComponent<AIPilot>();
    ASSERT_TRUE(pilot);
    for (int frame = 0; frame < 30 * 20 && !(State(guard) == "Watch" && pilot->impulse().x < -0.5f); ++frame)
        Tick(1.0 / 30);
    ASSERT_LT(pilot->impulse().x, -0.5f) << "it walks down the slope";
    pilot->brain()->Transition(GroundWander::onRest);
    Tick(0.2);
    ASSERT_EQ(State(guard), "Pause");
    const Vec3 paused = guard.position();
    Tick(0.8);
    EXPECT_EQ(State(guard), "Pause");
    // Unpressed, it may creep a little down the slope.
    EXPECT_LT(Vec3::Distance(guard.position(), paused), 0.3f) << "it slid down the slope";
}

}  // namespace
}  // namespace game
