#include "game/ai/CreatureFixture.h"
#include "game/ai/pilots/Group.h"

namespace game {
namespace {

using enum SignalType;

constexpr std::string_view GRAZER = R"({'class': 'Brain', 'first': ['Wander'], 'states': {
    'Wander': {'do': ['Wander'], 'on': {'onRest': 'Idle', 'onWarning': 'Flee'}},
    'Idle': {'do': ['Idle'], 'on': {'onMove': 'Wander', 'onWarning': 'Flee'}},
    'Flee': {'do': ['Flee'], 'on': {'onCalm': 'Wander'}}}})";

class BehaviourTest : public CreatureFixture {
protected:
    /// An enemy that the creature's sensor watches, at `at`.
    Transform& MakeEnemy(Machine& creature, Vec3 at) {
        const Ptr<SceneObject> enemy = SceneObject::Create("enemy");
        enemy->transform().setPosition(at);
        creature.sensor().SetupEnemy(&enemy->transform(), 0.f, nullptr);
        return enemy->transform();
    }
};

TEST_F(BehaviourTest, AGrazerWandersInItsAreaRestsAndComesBackToIt) {
    MachineAir& bird = MakeFlyer(GRAZER, "{'Wander': {'speed': 2, 'idleChance': 1}, 'Idle': {'restTime': [0.2, 0.2]}}");
    std::set<std::string, std::less<>> seen;
    float farthest = 0.f;
    for (int i = 0; i < 300; ++i) {
        Tick(bird, 1.0 / 30);
        seen.emplace(StateOf(bird));
        farthest = std::max(farthest, bird.position().xy().length());
    }
    EXPECT_TRUE(seen.contains("Wander") && seen.contains("Idle"));
    EXPECT_GT(farthest, 0.1f) << "it moved";
    EXPECT_LT(farthest, 2.5f) << "within its 2 by 2 area, give or take a stride";
}

TEST_F(BehaviourTest, PreyFleesTheEnemyWhileItSeesItAndCalmsDownAfter) {
    MachineAir& bird = MakeFlyer(GRAZER, "{'Wander': {'speed': 2}, 'Flee': {'speed': 3, 'boostSpeed': 0.5}}");
    Transform& enemy = MakeEnemy(bird, {-2.f, 0.f, 0.f});
    Tick(bird, 0.1);
    ASSERT_EQ(StateOf(bird), "Flee") << "Flee keeps the sensor watching at every spawn";
    const Vec3 start = bird.position();
    Tick(bird, 0.5);
    EXPECT_GT(Vec3::Distance(bird.position(), enemy.position()), Vec3::Distance(start, enemy.position()) + 0.5f);

    enemy.setPosition({-50.f, 0.f, 0.f});
    Tick(bird, 1.5);
    EXPECT_EQ(StateOf(bird), "Wander");
}

TEST_F(BehaviourTest, AReusedCreatureWatchesAgainAndStartsItsBrainAfresh) {
    MachineAir& bird = MakeFlyer(GRAZER, "{'Wander': {'speed': 2}}");
    MakeEnemy(bird, {-1.f, 0.f, 0.f});
    Tick(bird, 0.1);
    ASSERT_EQ(StateOf(bird), "Flee");

    bird.transform().setPosition(Vec3::zero);
    Spawn(bird);
    EXPECT_EQ(StateOf(bird), "Wander");
    EXPECT_TRUE(bird.GetSignal(Alert)) << "a creature from the pool is not blind";
    Tick(bird, 0.1);
    EXPECT_EQ(StateOf(bird), "Flee");
}

TEST_F(BehaviourTest, AFlockTakesItsFormationAroundTheLeaderAtEverySpawn) {
    const std::string_view brain = R"({'class': 'Brain', 'first': ['Fly'], 'states': {
        'Fly': {'do': ['FollowLeader', 'Flock'], 'on': {'onLeaderPromoted': 'Lead'}},
        'Lead': {'do': ['BirdLeader', 'Flock']}}})";
    const auto group = std::make_shared<Group>();
    group->SetFormation(GroupFormation::Triangle);
    std::vector<MachineAir*> birds;
    for (int i = 0; i < 3; ++i) {
        MachineAir& bird = MakeFlyer(brain, "{'Flock': {'separation': 2}, 'BirdLeader': {'speed': 2}}");
        bird.EnterGroup(group);
        bird.transform().setPosition(Vec3::zero);
        Spawn(bird);
        birds.push_back(&bird);
    }
    EXPECT_EQ(group->leader().get(), birds[0]);
    EXPECT_EQ(birds[2]->position(), Vec3(0.5f, 1.f, 0.f) * 2.f) << "the third slot of the triangle";
    Tick({birds[0], birds[1], birds[2]}, 0.2);
    EXPECT_EQ(StateOf(*birds[0]), "Lead");
    EXPECT_EQ(StateOf(*birds[1]), "Fly");

    birds[2]->transform().setPosition(Vec3::zero);  // where its spawner puts it
    Spawn(*birds[2]);
    EXPECT_EQ(birds[2]->position(), Vec3(0.5f, 1.f, 0.f) * 2.f) << "again in formation, not where it last was";
}

TEST_F(BehaviourTest, AMemberPastTheLastSlotFliesAtTheLeadersTarget) {
    const auto group = std::make_shared<Group>();
    std::vector<MachineAir*> birds;
    for (int i = 0; i <= Group::SLOTS; ++i) {
        MachineAir& bird = MakeCreature<MachineAir>("MachineAir");
        bird.EnterGroup(group);
        birds.push_back(&bird);
    }
    EXPECT_EQ(group->GetOffset(birds.back(), 3.f), Vec3::zero);
    EXPECT_NE(group->GetOffset(birds[Group::SLOTS - 1], 3.f), Vec3::zero);
}

}  // namespace
}  // namespace game
