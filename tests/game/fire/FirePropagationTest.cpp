/*
 * Sets fire to decorations, some built for the test and some from the shipped bundles, and checks
 * how they catch, spread, burn down or blow up, and what they pay. A test places its decorations,
 * loads the level so that their nodes are registered, and lights them through FireUpNodes or
 * LetsBurn. What follows plays out as Step runs a frame and then ticks the decoration manager and
 * the fire manager; a decoration that has burnt down ends in the state Respawn. The tests of
 * FireNodeSetup and of the fire sprite need no level and check nodes and materials directly.
 */
#include "engine/particles/ParticleEmitter.h"
#include "game/fire/FirePropagationManager.h"

#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "game/assets/ShippedBundles.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/fire/breath/ExplosionProcController.h"
#include "game/fire/breath/FireArea.h"
#include "game/fire/burning/FireColorSetupManager.h"
#include "game/fire/burning/FireNodeSetup.h"
#include "game/fire/burning/FireProcController.h"
#include "game/fire/burning/InflammableDecoration.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/decorations/Decoration.h"
#include "game/world/decorations/DecorationManager.h"
#include "game/world/devices/DeviceSpawners.h"
#include "game/world/spatial/ZoneManager.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using enum DragonTier;
using NodeState = FireNode::State;

// Reaches from -1000 to 1000 both ways: the first two numbers are the corner, the last two the
// size.
const Rect EVERYWHERE{-1000.f, -1000.f, 2000.f, 2000.f};

// The shape check that accepts each node, so that the rectangle alone picks what burns.
bool Always(const CircleAreaBounds&) {
    return true;
}

/// A level with a zone manager and decorations of nodes along x; the managers ticked as a run ticks them.
class FirePropagationTest : public EngineTest, public Trackable {
protected:
    FirePropagationTest() {
        FirePropagationManager::CreateInstance(true);
        DecorationManager::CreateInstance(true);
        // The zone keeps decorations whose z lies within half its size: at 100, one at z 49 stays
        // and one at z -50 is taken away when the level loads.
        MakeTemplate("{'components': {'ZoneManager': {'zone1Size': 100}}}").Instantiate();
        Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
            {this, [this](Transform*, IEntity*, const Reward&, KillType type) { kills.push_back(type); }});
    }

    /// Nodes at these x offsets; its tier decides what a fire does to it.
    InflammableDecoration& Place(DragonTier tier, std::vector<float> nodeXs, Vec3 at = {}, bool burnedView = true) {
        // Joins the nodes with commas between them, so one node gives a plain list of one. Doubled
        // braces stand for single ones in the format strings.
        std::string nodes;
        for (const float x : nodeXs)
            nodes += fmt::format("{}{{'localPosition': [{}, 0, 0]}}", nodes.empty() ? "" : ",", x);
        SceneObject& source = MakeTemplate(fmt::format(
            "{{'components': {{'Decoration': {{'sku': 'hut', 'tier': {}}}, 'InflammableDecoration': {{'fireNodes': "
            "[{}], 'burningTime': 0.5}}}}, 'children': {{'view': {{}}{}}}}}",
            static_cast<int>(tier), nodes, burnedView ? ", 'view_burned': {'active': false}" : ""));
        return *source.Instantiate(at, Quat::identity)->GetComponent<InflammableDecoration>();
    }

    // Sets up the decorations placed so far and registers their nodes, so it comes after Place and
    // before the fire.
    static void LoadLevel() { Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>(); }
    // Lights each node in the rectangle at once, where FireAt starts from one and leaves the rest
    // to the spreading.
    static void Fire(DragonTier tier, BreathType type = BreathType::Standard, Rect where = EVERYWHERE) {
        FirePropagationManager::FireUpNodes(where, Always, tier, type, Vec3::right, EntityType::PLAYER,
                                            FireColorType::RED);
    }
    /// One frame of a run.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The frame counts in the tests rest on this order: the frame first, then the
            // decorations, then the fires. A change here can shift the frame on which a node's new
            // state is seen.
            RunFrames(1);
            DecorationManager::instance()->Update();
            FirePropagationManager::instance()->Update();
        }
    }
    /// A fire whose shape reaches only the node at x.
    static void FireAt(float x, DragonTier tier) {
        // Half a unit is less than the spacing of the nodes, 1 or more, so the shape takes one
        // node only.
        FirePropagationManager::FireUpNodes(
            EVERYWHERE, [x](const CircleAreaBounds& area) { return std::abs(area.center().x - x) < 0.5f; }, tier,
            BreathType::Standard, Vec3::right, EntityType::PLAYER, FireColorType::RED);
    }
    static FirePropagationManager& manager() { return *FirePropagationManager::instance(); }

    std::vector<KillType> kills;
};

// One node of three is lit, yet there is a single kill, and only once the last has caught.
TEST_F(FirePropagationTest, AFittingFireSpreadsOverTheDecorationWhichPaysOnceWhenAllOfItBurns) {
    InflammableDecoration& hut = Place(TIER_2, {0.f, 1.f, 2.f});
    LoadLevel();
    ASSERT_EQ(manager().registeredCount(), 3);
    FireAt(0.f, TIER_2);
    EXPECT_EQ(manager().burningCount(), 1);

    // Squared distances 1 and 4 halve to 0.1 or less after 4 and 6 updates, and catch on the next.
    const FireNode& far = *hut.nodes()[2];
    // The far node's 4 goes 2, 1, 0.5, 0.25, 0.125, 0.0625: five halvings are still over 0.1, the
    // sixth is under, so the seventh frame finds it alight. The cap of 20 ends the loop if it
    // never catches.
    int frames = 0;
    while (far.state() == NodeState::Idle && frames < 20) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 7);
    EXPECT_TRUE(kills.empty()) << "the kill comes when every node burns";
    ASSERT_TRUE(RunUntil([&] {
        Step();
        return hut.state() == InflammableDecoration::State::Respawn;
    }));
    EXPECT_EQ(kills, std::vector{KillType::BURNT});
    EXPECT_EQ(manager().burningCount(), 0) << "every node went out";
}

TEST_F(FirePropagationTest, ABurningCircleThatBurnsDecorationsLightsWhatLiesUnderItEveryThirdOfASecond) {
    // Huts 10 apart under circles of radius 1: no circle can reach two of them.
    const InflammableDecoration& first = Place(TIER_2, {0.f});
    const InflammableDecoration& second = Place(TIER_2, {0.f}, {10.f, 0.f, 0.f});
    const InflammableDecoration& third = Place(TIER_2, {0.f}, {20.f, 0.f, 0.f});
    LoadLevel();
    // A circle that is not made to burn decorations leaves the one under it alone.
    MakeTemplate(
        "{'components': {'FireArea': {'tier': 'TIER_2'}}, "
        "'children': {'circle': {'components': {'CircleArea2D': {'radius': 1}}}}}")
        .Instantiate({20.f, 0.f, 0.f}, Quat::identity);
    const Ptr<SceneObject> area = MakeTemplate(
                                      "{'components': {'FireArea': {'tier': 'TIER_2', 'burnDecorations': true}}, "
                                      "'children': {'circle': {'components': {'CircleArea2D': {'radius': 1}}}}}")
                                      .Instantiate(Vec3::zero, Quat::identity);
    Step();
    EXPECT_NE(first.nodes()[0]->state(), NodeState::Idle) << "the first check comes at once";
    EXPECT_EQ(second.nodes()[0]->state(), NodeState::Idle);
    // Carried over the other: it catches at the next check, not before.
    area->transform().setPosition({10.f, 0.f, 0.f});
    // At 30 frames a second this waits about 0.7 of the time between checks, and the next wait
    // brings it to about 1.2, so the check falls in the second.
    Step(static_cast<int>(FireArea::FIRE_NODE_CHECK_TIME * 30 * 0.7f));
    EXPECT_EQ(second.nodes()[0]->state(), NodeState::Idle);
    Step(static_cast<int>(FireArea::FIRE_NODE_CHECK_TIME * 30 * 0.5f));
    EXPECT_NE(second.nodes()[0]->state(), NodeState::Idle);
    EXPECT_EQ(third.nodes()[0]->state(), NodeState::Idle);
}

TEST_F(FirePropagationTest, ADecorationWithoutACharredViewStillBurnsDownAndPays) {
    // The last argument leaves out view_burned, so there is nothing to show in place of the view.
    InflammableDecoration& hut = Place(TIER_1, {0.f}, {}, false);
    LoadLevel();
    Fire(TIER_1);
    ASSERT_TRUE(RunUntil([&] {
        Step();
        return hut.state() == InflammableDecoration::State::Respawn;
    }));
    EXPECT_EQ(kills, std::vector{KillType::BURNT});
}

// Without the fire colours to give it the burnt look, the charred view shows in its own materials.
TEST_F(FirePropagationTest, WithoutTheFireColoursTheCharredViewKeepsItsOwnMaterials) {
    SceneObject& source = MakeTemplate(
        "{'components': {'Decoration': {'sku': 'hut', 'tier': 1}, 'InflammableDecoration': {'fireNodes': "
        "[{'localPosition': [0, 0, 0]}], 'burningTime': 0.5}}, 'children': {'view': {}, 'view_burned': "
        "{'active': false, 'components': {'MeshRenderer': {}}}}}");
    InflammableDecoration& hut = *source.Instantiate(Vec3(), Quat::identity)->GetComponent<InflammableDecoration>();
    SceneObject& charred = *hut.object().FindDescendant("view_burned");
    const Renderer::Materials own{std::make_shared<Material>()};
    // Given before the level loads, so this is what the set-up finds on the charred view. The
    // comparison at the end is of the same material objects, not of equal values.
    charred.GetComponent<MeshRenderer>()->setSharedMaterials(own);
    LoadLevel();
    Fire(TIER_1);
    ASSERT_TRUE(RunUntil([&] {
        Step();
        return hut.state() == InflammableDecoration::State::Respawn;
    }));
    EXPECT_TRUE(charred.activeSelf());
    EXPECT_EQ(charred.GetComponent<MeshRenderer>()->sharedMaterials(), own);
}

// Each burn-down leaves the decorations' update list as it found it, so a decoration brought back burns on the same
// course, frame for frame, whether it burnt down or blew up the time before.
TEST_F(FirePropagationTest, ADecorationBroughtBackBurnsOnTheSameCourseAsTheFirstTime) {
    using enum InflammableDecoration::State;
    InflammableDecoration& hut = Place(TIER_1, {0.f, 1.f, 2.f});
    LoadLevel();
    // The frames from the fire to the start of the burn-down, and to its end.
    const auto burnDown = [&](bool blown) {
        FireAt(0.f, TIER_2);
        if (blown) {
            Step();
            // The first argument asks for an explosion, here one frame after the fire was lit.
            hut.LetsBurn(true, EntityType::PLAYER, FireColorType::RED);  // a stronger fire as it burns
        }
        std::pair<int, int> frames{0, 0};
        // Respawn ends this loop too, since a blown up decoration goes there from Explode without
        // passing Extinguish; both counts are then equal.
        for (; hut.state() != Extinguish && hut.state() != Respawn && frames.first < 200; ++frames.first) Step();
        // Carries on from the first count, so the second is the whole length of the burn, not just
        // its last part.
        for (frames.second = frames.first; hut.state() != Respawn && frames.second < 400; ++frames.second) Step();
        return frames;
    };
    const std::pair<int, int> first = burnDown(false);
    ASSERT_EQ(hut.state(), Respawn);
    // Shows that the fire had to spread, or the comparison at the end would say little.
    EXPECT_GT(first.first, 3);
    // Brings the same hut back to Idle with its nodes unlit, without a spawner.
    hut.Spawn(nullptr);
    burnDown(true);
    ASSERT_EQ(hut.state(), Respawn);
    hut.Spawn(nullptr);
    // The blown up run lies between the two that are compared. A hut left twice in the update
    // list, for example, would be updated twice a frame and change the counts.
    EXPECT_EQ(burnDown(false), first);
}

// A device's spawner on the decoration that has gone before the fire is passed over.
TEST_F(FirePropagationTest, ADecorationWhoseOperatorsSpawnerHasGoneStillBurnsDown) {
    SceneObject& source = MakeTemplate(
        "{'components': {'Decoration': {'sku': 'hut', 'tier': 1}, 'DeviceOperatorSpawner': {}, "
        "'InflammableDecoration': {'fireNodes': [{'localPosition': [0, 0, 0]}], 'burningTime': 0.5}}, "
        "'children': {'view': {}}}");
    InflammableDecoration& hut = *source.Instantiate(Vec3(), Quat::identity)->GetComponent<InflammableDecoration>();
    LoadLevel();
    // Taken away after the level has set the hut up and before the fire, so the hut meets the loss
    // only while burning.
    hut.GetComponent<DeviceOperatorSpawner>()->DestroyNow();
    Fire(TIER_1);
    ASSERT_TRUE(RunUntil([&] {
        Step();
        return hut.state() == InflammableDecoration::State::Respawn;
    }));
    EXPECT_EQ(kills, std::vector{KillType::BURNT});
}

// A decoration set behind the level's zones is taken away as the level loads; one in them stays and takes fire.
TEST_F(FirePropagationTest, NodesListedAfreshTakeThePlaceOfTheOldAtTheNextSetUp) {
    InflammableDecoration& hut = Place(TIER_1, {0.f, 1.f});
    LoadLevel();
    ASSERT_EQ(hut.nodes().size(), 2u);
    // The new list takes effect at the next set-up, which entering an area brings. The three nodes
    // then stand at 0, 2 and 4 in place of the old two at 0 and 1.
    hut.setFireNodes({{Vec3(0.f, 0.f, 0.f)}, {Vec3(2.f, 0.f, 0.f)}, {Vec3(4.f, 0.f, 0.f)}});
    Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_ENTER>();
    ASSERT_EQ(hut.nodes().size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(hut.nodes()[i]->position().x, 2.f * static_cast<float>(i), 1e-4f);
}

TEST_F(FirePropagationTest, ADecorationOutsideTheLevelsZonesIsTakenAwayAsTheLevelLoads) {
    // These references turn empty when their decoration is destroyed, which is how the test tells
    // the two apart.
    const Ref<InflammableDecoration> inside = &Place(TIER_0, {0.f}, {0.f, 0.f, 49.f});
    const Ref<InflammableDecoration> behind = &Place(TIER_0, {0.f}, {5.f, 0.f, -50.f});
    LoadLevel();
    // One frame, for the removal to take effect before it is checked.
    RunFrames(1);
    EXPECT_FALSE(behind);
    ASSERT_TRUE(inside);
    EXPECT_EQ(manager().registeredCount(), 1);
    EXPECT_EQ(inside->sku(), "hut") << "its decoration's";
}

// With a fire of tier 2, a standard breath explodes tier 0, burns tiers 1 and 2 and leaves 3 idle.
// A super one explodes tier 2 already, burns 3 and leaves 4 idle. A fire with no breath type burns
// tier 1 as a standard one does.
TEST_F(FirePropagationTest, TheFireAndDecorationTiersDecideBetweenSparkBurnAndExplosion) {
    struct Case {
        BreathType type;
        DragonTier decoration;
        InflammableDecoration::State result;
    };
    using enum InflammableDecoration::State;
    const Case cases[] = {
        {BreathType::Standard, TIER_0, Explode}, {BreathType::Standard, TIER_1, Burning},
        {BreathType::Standard, TIER_2, Burning}, {BreathType::Standard, TIER_3, Idle},
        {BreathType::Mega, TIER_2, Explode},     {BreathType::Mega, TIER_3, Burning},
        {BreathType::Mega, TIER_4, Idle},        {BreathType::None, TIER_1, Burning},
    };
    for (const Case& c : cases) {
        InflammableDecoration& hut =
            Place(c.decoration, {0.f}, Vec3(0.f, 100.f * static_cast<float>(c.decoration), 0.f));
        LoadLevel();
        // Each hut stands at 100 times its tier, and the rectangle of 2 by 2 is centred on that
        // height, so tier 3 is lit between 299 and 301.
        Fire(TIER_2, c.type, Rect(-1.f, 100.f * static_cast<float>(c.decoration) - 1.f, 2.f, 2.f));
        Step();
        EXPECT_EQ(hut.state(), c.result) << static_cast<int>(c.type) << " on tier " << static_cast<int>(c.decoration);
        // Clears the level between cases: the hut goes, and leaving the area drops the registered
        // nodes, so the next level load starts with one hut.
        hut.object().DestroyNow();
        Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_EXIT>();
    }
}

// The fires a decoration is told of, in turn: 'b' a fire that burns it, 'x' one that would explode it, '.' an update,
// 'F' a fire on all its nodes (after the third update it has caught wholly and waits to burn down; from the fourth on
// it is burning down).
TEST_F(FirePropagationTest, AFireExplodesWhatIsOnlyBurningAndNothingLaterUndoesAnExplosionOrReopensABurntOne) {
    struct Case {
        std::string_view fires;
        InflammableDecoration::State result;
    };
    using enum InflammableDecoration::State;
    const Case cases[] = {
        {"b.", Burning},     {"x.", Explode},         {"bx.", Explode},        {"xb.", Explode},
        {"b.x.", Explode},   {"b.xb.", Explode},      {"b.b.", Burning},       {"F..x.", Explode},
        {"F...x.", Explode}, {"F....x.", Extinguish}, {"F....b.", Extinguish},
    };
    float y = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fires);
        y += 10.f;
        InflammableDecoration& hut = Place(TIER_1, {0.f}, Vec3(0.f, y, 0.f));
        LoadLevel();
        // Letters with no dot between them arrive within one update: both bx. and xb. end in an
        // explosion, so the order of the two does not matter.
        for (const char fire : c.fires) {
            if (fire == '.') Step();
            if (fire == 'F') Fire(TIER_2, BreathType::Standard, Rect(-1.f, y - 1.f, 2.f, 2.f));
            // Told to the decoration directly, while F goes through the fire manager to its nodes.
            if (fire == 'b' || fire == 'x') hut.LetsBurn(fire == 'x', EntityType::PLAYER, FireColorType::RED);
        }
        EXPECT_EQ(hut.state(), c.result);
        hut.object().DestroyNow();
        Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_EXIT>();
    }
}

// The kill goes to the fire that set it alight, whatever burns it after.
TEST_F(FirePropagationTest, ABurningDecorationsKillIsTheFirstFiresEvenIfAnotherReachesIt) {
    InflammableDecoration& hut = Place(TIER_1, {0.f});
    LoadLevel();
    hut.LetsBurn(false, EntityType::PET, FireColorType::RED);
    Step();
    // Both later fires are the player's, one on the hut and one on its node, yet the kill stays
    // with the pet.
    hut.LetsBurn(false, EntityType::PLAYER, FireColorType::RED);
    Fire(TIER_2);
    ASSERT_TRUE(RunUntil([&] {
        Step();
        return !kills.empty();
    }));
    EXPECT_EQ(hut.GetComponent<Decoration>()->onDieStatus.source, EntityType::PET);
}

TEST_F(FirePropagationTest, AFireTooWeakToTakeSparksOnceTurnedTheWayTheFireCame) {
    LoadShippedBundles();
    ParticleManager::CreateInstance(true);
    // Tier 3 stands above what a standard fire of tier 2 can burn, so the thicket stays Idle and
    // answers with sparks.
    SceneObject& source = MakeTemplate(
        "{'components': {'Decoration': {'sku': 'thicket', 'tier': 3}, 'InflammableDecoration': {'fireNodes': "
        "[{'localPosition': [0, 0, 0]}], 'feedbackParticle': 'FX_FireSpark', 'feedbackParticleMatchDirection': "
        "true}}, 'children': {'view': {}}}");
    const InflammableDecoration& east = *source.Instantiate()->GetComponent<InflammableDecoration>();
    source.Instantiate({100.f, 0.f, 0.f}, Quat::identity);
    LoadLevel();
    // The turns of the sparks out, in degrees about the vertical.
    const auto sparks = [] {
        // Climbs from each emitter to the effect it belongs to and takes that effect's turn if it
        // is shown. Emitters of other effects run out of parents and are skipped.
        std::vector<float> turns;
        for (const ParticleEmitter* emitter : Scenes::FindComponents<ParticleEmitter>()) {
            const Transform* spark = &emitter->transform();
            while (spark && !spark->object().name().starts_with("FX_FireSpark")) spark = spark->parent().get();
            if (spark && spark->object().activeInHierarchy()) turns.push_back(spark->localEuler().y);
        }
        // Sorted, so that the order in which the scene hands out its emitters does not matter.
        std::ranges::sort(turns);
        return turns;
    };
    const auto breathe = [](float x, Vec3 way) {
        FirePropagationManager::FireUpNodes(Rect(x - 1.f, -1.f, 2.f, 2.f), Always, TIER_2, BreathType::Standard, way,
                                            EntityType::PLAYER, FireColorType::RED);
    };
    breathe(0.f, Vec3::right);
    EXPECT_EQ(east.state(), InflammableDecoration::State::Idle);
    // A fire going right turns the spark by 90 degrees about y, one going left by 270.
    EXPECT_EQ(sparks(), std::vector<float>{90.f});
    breathe(0.f, Vec3::left);
    EXPECT_EQ(sparks(), std::vector<float>{90.f}) << "the node's spark is blocked for now";
    // The second thicket's node has not sparked yet, so it answers at once while the first spark
    // is still out.
    breathe(100.f, Vec3::left);
    EXPECT_EQ(sparks(), (std::vector<float>{90.f, 270.f})) << "turned back the other way";
}

TEST_F(FirePropagationTest, ASecondFireBeforeTheNodesNextUpdateDoesNotRegisterItAgain) {
    InflammableDecoration& hut = Place(TIER_1, {0.f});
    LoadLevel();
    Fire(TIER_1);
    // The node is already among the burning ones, though its state waits for the next update.
    // Registered again, it would make the count 2.
    Fire(TIER_3);  // stronger, in the same frame
    EXPECT_EQ(manager().burningCount(), 1);
    Step();
    EXPECT_EQ(hut.nodes()[0]->state(), NodeState::Spreading) << "the first fire holds";
    ASSERT_TRUE(RunUntil([&] {
        Step();
        return hut.state() == InflammableDecoration::State::Respawn;
    }));
    EXPECT_EQ(manager().burningCount(), 0);
    EXPECT_EQ(kills.size(), 1u);
}

TEST_F(FirePropagationTest, ANodeGoesOutInASecondThatAStrongerFireShortens) {
    // 1 / (1 + 0.4 * tier) seconds from the frame it starts to go out, on the first frame by which they are up: at 32
    // frames a second a weak fire's second is up on the 32nd frame exactly, and it goes out on that frame.
    struct Row {
        DragonTier tier;
        int rate;
        int frames;
    };
    // Tier 1 takes 1 / 1.4 = 0.714 s, or 21.4 frames at 30 a second, and so 22. Tier 4 takes 1 /
    // 2.6 = 0.385 s, or 11.5 frames, and so 12. At 32 a second the frame time is exact in binary,
    // so 32 of them add up to 1 with no rounding.
    for (const auto& [tier, rate, frames] : {Row{TIER_1, 30, 22}, Row{TIER_4, 30, 12}, Row{TIER_0, 32, 32}}) {
        SCOPED_TRACE(static_cast<int>(tier));
        Time::setTargetRate(rate);
        const float y = 100.f * static_cast<float>(tier);
        InflammableDecoration& hut = Place(tier, {0.f}, Vec3(0.f, y, 0.f));
        LoadLevel();
        Fire(tier, BreathType::Standard, Rect(-1.f, y - 1.f, 2.f, 2.f));
        const FireNode& node = *hut.nodes()[0];
        ASSERT_TRUE(RunUntil([&] {
            Step();
            return node.IsExtinguishing();
        }));
        // Starts at 1, as the frame on which RunUntil stopped is the first of going out.
        int going = 1;
        float power = 0.f;
        while (node.IsExtinguishing() && going < 3 * rate) {
            // Read before the step, so it ends up as the last power before the node is out. While
            // a node goes out, a power near 1 means that the flame has nearly died.
            power = node.power();
            Step();
            ++going;
        }
        EXPECT_TRUE(node.IsExtinguished());
        EXPECT_EQ(going, frames);
        EXPECT_GT(power, 0.9f) << "its flame had died down by then";
        hut.object().DestroyNow();
        Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_EXIT>();
    }
}

TEST_F(FirePropagationTest, AStrongerFireOnAPartlyBurningDecorationExplodesItInsteadOfLeavingItBurning) {
    // The nodes lie far apart, so the first fire takes many frames to reach the second node.
    InflammableDecoration& hut = Place(TIER_1, {0.f, 30.f});
    LoadLevel();
    // Squared, the distance to the other node is 900 and needs 14 halvings to fall to 0.1 or less,
    // so two steps leave that node unlit.
    FireAt(0.f, TIER_1);
    Step(2);
    ASSERT_EQ(hut.state(), InflammableDecoration::State::Burning);
    // Three tiers above the hut, so this fire explodes it. The limit of 60 leaves ample room for
    // the quarter of a second that a blast takes.
    FireAt(30.f, TIER_4);
    EXPECT_TRUE(RunUntil(
        [&] {
            Step();
            return hut.state() == InflammableDecoration::State::Respawn;
        },
        60));
    EXPECT_EQ(kills, std::vector{KillType::BURNT});
    EXPECT_EQ(manager().burningCount(), 0);
}

TEST_F(FirePropagationTest, BetweenAreasNoFireReachesAnythingAndNewAreasRegisterAfresh) {
    InflammableDecoration& hut = Place(TIER_0, {0.f, 1.f});
    LoadLevel();
    // Leaving the area drops the tree through which fires find nodes, so a fire now passes without
    // touching anything.
    Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_EXIT>();
    EXPECT_FALSE(manager().hasTree());
    Fire(TIER_0);
    EXPECT_EQ(manager().burningCount(), 0);
    Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_ENTER>();
    EXPECT_EQ(manager().registeredCount(), 2);
    // The rectangle covers both nodes here, so the missing shape check alone keeps them from
    // burning.
    FirePropagationManager::FireUpNodes(EVERYWHERE, nullptr, TIER_0, BreathType::Standard, {}, EntityType::PLAYER,
                                        FireColorType::RED);
    EXPECT_EQ(manager().burningCount(), 0) << "no check method, no fire";
    Fire(TIER_0);
    EXPECT_EQ(manager().burningCount(), 2);
    EXPECT_EQ(hut.nodes()[1]->state(), NodeState::Idle) << "the state waits for the next update";
}

TEST_F(FirePropagationTest, OnlyTheFirst999NodesAreCulled) {
    std::vector<float> xs(1000);
    // Spaced 0.01 apart, so all thousand lie within 10 units, and it is the limit of 999 that
    // leaves one out, not its distance.
    for (size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<float>(i) * 0.01f;
    Place(TIER_0, xs);
    LoadLevel();
    EXPECT_EQ(manager().registeredCount(), 1000);
    EXPECT_EQ(manager().culledCount(), 999);
}

TEST(FireNodeSetupTest, AFlatBoxHasNoNodesAndALargeOneCoarserBoxelsOfAtMostTwentyASide) {
    // Builds from a box with its corner at the origin, asking for boxels of 2.
    const auto build = [](Vec3 size, std::vector<Vec3> vertices) {
        FireNodeSetup setup;
        setup.Init(Vec3(), Bounds::FromMinMax(Vec3(), size), std::move(vertices));
        return setup.Build(2.f);
    };
    EXPECT_TRUE(build({6.f, 6.f, 0.f}, {{1.f, 1.f, 0.f}, {3.f, 5.f, 0.f}}).empty()) << "a flat side gives no boxels";
    // A side of 100 in boxels of 2 would be 50 of them: they become 5 across, and two vertices 3 apart share one.
    const std::vector<FireNodeData> coarse = build({100.f, 100.f, 100.f}, {{1.f, 1.f, 1.f}, {4.f, 4.f, 4.f}});
    // In boxels of 5 both vertices fall into the first, 1 / 5 and 4 / 5 being below 1. In the box
    // of 10 the side stays 2, and they fall into the boxels 0 and 2 on each axis.
    ASSERT_EQ(coarse.size(), 1u);
    EXPECT_EQ(coarse[0].localPosition, Vec3(2.5f, 2.5f, 2.5f)) << "at the mean of its vertices";
    EXPECT_EQ(build({10.f, 10.f, 10.f}, {{1.f, 1.f, 1.f}, {4.f, 4.f, 4.f}}).size(), 2u) << "small enough as it is";
}

// A boxel holds the vertices from its near faces up to but not on its far ones, so a vertex on the far faces of a
// grid that fits its box exactly lies in no boxel at all.
TEST(FireNodeSetupTest, AVertexOnTheGridsFarFacesLiesInNoBoxel) {
    FireNodeSetup setup;
    // In boxels of 2 the box has indices 0 and 1 on each axis, and a vertex at 4 would need index
    // 2. Of the six, only the first two are kept, and their mean x is 0.5.
    setup.Init(Vec3(), Bounds::FromMinMax(Vec3(), Vec3(4.f, 4.f, 4.f)),
               {{1.f, 1.f, 1.f}, {0.f, 1.f, 1.f}, {4.f, 1.f, 1.f}, {1.f, 4.f, 1.f}, {1.f, 1.f, 4.f}, {4.f, 4.f, 4.f}});
    const std::vector<FireNodeData> nodes = setup.Build(2.f);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].localPosition, Vec3(0.5f, 1.f, 1.f)) << "the two of the first boxel, its near face's among them";

    // Each axis has its own count: a box of 2 x 3 x 1 boxels holds its far corner boxel.
    FireNodeSetup oblong;
    // The vertex falls into boxel 1, 2, 0, the last on each axis. Checked against another axis's
    // count, such as 2 for y, it would be lost.
    oblong.Init(Vec3(), Bounds::FromMinMax(Vec3(), Vec3(4.f, 6.f, 2.f)), {{3.f, 5.f, 1.f}});
    const std::vector<FireNodeData> corner = oblong.Build(2.f);
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_EQ(corner[0].localPosition, Vec3(3.f, 5.f, 1.f));
}

TEST(FireNodeSetupTest, NodesCoverTheSurfaceAndSkipTheInside) {
    // A solid cube of 3 x 3 x 3 boxels with a vertex at every boxel centre: all but the middle one carry a node.
    std::vector<Vec3> vertices;
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            for (int z = 0; z < 3; ++z) vertices.emplace_back(2.f * x + 1.f, 2.f * y + 1.f, 2.f * z + 1.f);
        }
    }
    FireNodeSetup setup;
    setup.Init(Vec3(), Bounds::FromMinMax(Vec3(), Vec3(6.f, 6.f, 6.f)), vertices);
    const std::vector<FireNodeData> nodes = setup.Build(2.f);
    // The middle boxel has a filled neighbour on each of its six faces and is left out, so 27 less
    // 1.
    EXPECT_EQ(nodes.size(), 26u);
    EXPECT_EQ(nodes.front().localPosition, Vec3(1.f, 1.f, 1.f));
    EXPECT_TRUE(std::none_of(nodes.begin(), nodes.end(),
                             [](const FireNodeData& n) { return n.localPosition == Vec3(3.f, 3.f, 3.f); }));

    // A hollow beside the middle, on any of its six faces, bares it: it carries a node.
    for (const Vec3 face :
         {Vec3(-1, 0, 0), Vec3(1, 0, 0), Vec3(0, -1, 0), Vec3(0, 1, 0), Vec3(0, 0, -1), Vec3(0, 0, 1)}) {
        // The centre of a neighbouring boxel is one side of 2 away. With its vertex gone that
        // boxel is empty and carries no node, while the middle now does: still 26.
        const Vec3 hollow = Vec3(3.f, 3.f, 3.f) + face * 2.f;
        SCOPED_TRACE(fmt::format("hollow at {} {} {}", hollow.x, hollow.y, hollow.z));
        std::vector<Vec3> dug;
        std::ranges::copy_if(vertices, std::back_inserter(dug), [&](Vec3 v) { return v != hollow; });
        FireNodeSetup open;
        open.Init(Vec3(), Bounds::FromMinMax(Vec3(), Vec3(6.f, 6.f, 6.f)), dug);
        const std::vector<FireNodeData> bared = open.Build(2.f);
        EXPECT_EQ(bared.size(), 26u);
        EXPECT_TRUE(std::ranges::any_of(bared, [](const FireNodeData& n) { return n.localPosition == Vec3(3, 3, 3); }));
    }

    FireNodeSetup flat;
    flat.Init(Vec3(), Bounds::FromMinMax(Vec3(), Vec3(6.f, 6.f, 0.f)), {Vec3(1.f, 1.f, 0.f)});
    EXPECT_TRUE(flat.Build(2.f).empty()) << "a flat side has no boxels";
}

/// The shipped cottage, with the effects and the ash that its fire takes from the level.
class ShippedDecorationFireTest : public FirePropagationTest {
protected:
    ShippedDecorationFireTest() {
        // The bundles are loaded before a cottage is asked for, as it comes out of them. Red is
        // loaded because Fire burns in that colour.
        LoadShippedBundles();
        ParticleManager::CreateInstance(true);
        Make<FireColorSetupManager>("colors")->LoadColor(FireColorType::RED);
    }
    InflammableDecoration& Cottage() {
        const Ptr<SceneObject> cottage = Resources::LoadTemplate("Game/Entities/Decorations/PF_CottageBurnable")
                                             ->Instantiate(Vec3(), Quat::identity);
        // Loads the level on each call, so a test that asks for a second cottage sets the level up
        // again.
        LoadLevel();
        return *cottage->GetComponent<InflammableDecoration>();
    }
};

TEST_F(ShippedDecorationFireTest, AnExplosionBlastsFromEverySecondNode) {
    InflammableDecoration& cottage = Cottage();
    ASSERT_EQ(cottage.nodes().size(), 8u);
    const Ptr<BoxCollider> walls = cottage.GetComponent<BoxCollider>();
    ASSERT_TRUE(walls && !walls->isTrigger());
    int told = 0;  // the level's devices that hang on it
    cottage.onBurn().Add({this, [&told] { ++told; }});
    std::vector<std::pair<float, float>> shakes;
    Messenger::AddListener<MessengerEvents::CAMERA_SHAKE>(
        {this, [&shakes](float duration, float intensity) { shakes.emplace_back(duration, intensity); }});
    // Strong enough to blow it up on the first update rather than set it burning.
    Fire(TIER_4, BreathType::Mega);
    Step();
    ASSERT_EQ(cottage.state(), InflammableDecoration::State::Explode);
    EXPECT_TRUE(walls->isTrigger()) << "the dragon flies through what is blowing up";
    EXPECT_EQ(told, 1);
    const std::vector<ExplosionProcController*> blasts = Scenes::FindComponents<ExplosionProcController>();
    // Nodes 0, 2, 4 and 6 of the eight.
    ASSERT_EQ(blasts.size(), 4u);
    // Each the size of its node, and each a step of 15 ms later than the one before it.
    const ExplosionProcController* first = nullptr;
    for (size_t i = 0; i < blasts.size(); ++i) {
        const FireNode& node = *cottage.nodes()[i * 2];
        // Blasts are matched to nodes by place, as the list of them need not be in the order of
        // the nodes.
        const auto blast = std::ranges::find_if(blasts, [&](const ExplosionProcController* blast) {
            return (blast->transform().position() - node.position()).length() < 1e-3f;
        });
        ASSERT_NE(blast, blasts.end()) << "node " << i * 2;
        if (!first) first = *blast;
        EXPECT_NEAR((*blast)->transform().localScale().x, node.scale(), 1e-4f) << "node " << i * 2;
        // Node 2 blasts 0.03 s after node 0, and node 6 0.09 s after it: the skipped nodes count
        // in the delay.
        EXPECT_NEAR((*blast)->timer() - first->timer(), 0.015f * static_cast<float>(i * 2), 1e-4f) << "node " << i * 2;
    }
    EXPECT_EQ(shakes, (std::vector{std::pair(0.6f, 1.f)})) << "the camera shakes as it blows";
    // And each of those nodes crumbles into dust where it stood.
    std::set<const SceneObject*> dust;
    // A puff may hold several emitters, so the effects are gathered in a set and each counts once.
    for (const ParticleEmitter* emitter : Scenes::FindComponents<ParticleEmitter>()) {
        const Transform* puff = &emitter->transform();
        while (puff && !puff->object().name().starts_with("FX_Disintegrate")) puff = puff->parent().get();
        if (puff && puff->object().activeInHierarchy()) dust.insert(&puff->object());
    }
    ASSERT_EQ(dust.size(), 4u);
    for (size_t i = 0; i < cottage.nodes().size(); i += 2) {
        const Vec3 node = cottage.nodes()[i]->position();
        EXPECT_TRUE(std::ranges::any_of(
            dust, [&](const SceneObject* puff) { return (puff->transform().position() - node).length() < 1e-3f; }))
            << "node " << i;
    }
    // A quarter of a second later it has burnt down.
    int frames = 0;
    while (cottage.state() == InflammableDecoration::State::Explode && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 8, 1);  // 7.5 frames at 30 a second
    EXPECT_EQ(cottage.state(), InflammableDecoration::State::Respawn);
    EXPECT_FALSE(cottage.object().FindDescendant("view")->activeSelf());
    EXPECT_TRUE(cottage.object().FindDescendant("view_burned")->activeSelf()) << "its charred ruin is left";
}

TEST_F(ShippedDecorationFireTest, TheCharredCottageDissolvesOverItsBurningTime) {
    InflammableDecoration& cottage = Cottage();
    const Ptr<Renderer> view = cottage.object().FindDescendant("view")->GetComponentInChildren<Renderer>(true);
    ASSERT_TRUE(view);
    Fire(TIER_1);
    ASSERT_TRUE(RunUntil([&] {
        Step();
        return cottage.state() == InflammableDecoration::State::Extinguish;
    }));
    const PropertyId burnLevel("_BurnLevel");
    std::vector<float> levels;
    const Ptr<SceneObject> charred = cottage.object().FindDescendant("view_burned");
    ASSERT_TRUE(charred);
    while (cottage.state() == InflammableDecoration::State::Extinguish && levels.size() < 200) {
        // The ash dissolves on the standing cottage, the charred view already up within it.
        ASSERT_TRUE(view->object().activeInHierarchy() && charred->activeInHierarchy()) << levels.size();
        // Read before each step, so the first entry is the level on the frame the dissolve was
        // first seen.
        levels.push_back(view->sharedMaterials().front()->GetFloat(burnLevel));
        Step();
    }
    ASSERT_GT(levels.size(), 10u);
    // The level runs from 0 to 3. Over 42 frames it climbs about 0.07 a frame, so it is still
    // under 0.3 at the start, and 1.5 comes at about the 21st.
    EXPECT_LT(levels.front(), 0.3f);
    EXPECT_GT(levels.back(), 2.7f) << "up to the full dissolve";
    EXPECT_TRUE(std::ranges::is_sorted(levels));
    // Evenly over the cottage's burning time, 1.4 s (42 frames): half dissolved at about 0.7 s.
    const auto half = std::ranges::find_if(levels, [](float level) { return level >= 1.5f; });
    EXPECT_NEAR(static_cast<float>(half - levels.begin()), 21.f, 2.f);
}

TEST_F(ShippedDecorationFireTest, ABurntDownCottageShowsItsCharredViewInTheBurntLookOfItsFiresColour) {
    InflammableDecoration& cottage = Cottage();
    int told = 0;
    cottage.onBurn().Add({this, [&told] { ++told; }});
    Fire(TIER_1);
    ASSERT_TRUE(RunUntil(
        [&] {
            Step();
            return cottage.state() == InflammableDecoration::State::Respawn;
        },
        600));
    EXPECT_EQ(told, 1) << "once, as it began to go out";
    // The one shared burnt material of the fire's colour; each slot of each charred renderer must
    // hold this very object.
    const std::shared_ptr<Material> burnt =
        FireColorSetupManager::instance()->GetDecorationBurnedMaterial(FireColorType::RED);
    ASSERT_TRUE(burnt);
    EXPECT_FALSE(cottage.object().FindDescendant("view")->activeSelf());
    SceneObject& charred = *cottage.object().FindDescendant("view_burned");
    EXPECT_TRUE(charred.activeSelf());
    const std::vector<MeshRenderer*> renderers = charred.GetComponentsInChildren<MeshRenderer>(true);
    ASSERT_FALSE(renderers.empty());
    for (const MeshRenderer* renderer : renderers)
        EXPECT_EQ(renderer->sharedMaterials(), Renderer::Materials(renderer->sharedMaterials().size(), burnt));
}

TEST_F(ShippedDecorationFireTest, ACottageMissingARendererOfEitherViewStillBurnsDownAndPays) {
    InflammableDecoration& cottage = Cottage();
    const std::vector<Renderer*> views =
        cottage.object().FindDescendant("view")->GetComponentsInChildren<Renderer>(true);
    const std::vector<Renderer*> charred =
        cottage.object().FindDescendant("view_burned")->GetComponentsInChildren<Renderer>(true);
    ASSERT_TRUE(!views.empty() && !charred.empty());
    // Destroyed after the level has set the cottage up, so the fire meets renderers that are gone,
    // both in the view it chars and in the ruin it shows.
    views.front()->DestroyNow();
    charred.front()->DestroyNow();
    Fire(TIER_1);
    ASSERT_TRUE(RunUntil([&] {
        Step();
        return cottage.state() == InflammableDecoration::State::Respawn;
    }));
    EXPECT_EQ(kills, std::vector{KillType::BURNT});
}

TEST_F(ShippedDecorationFireTest, ARespawnedCottageWearsTheMaterialsItHadWhenTheLevelWasLastSetUp) {
    InflammableDecoration& cottage = Cottage();
    const Ptr<Renderer> view = cottage.object().FindDescendant("view")->GetComponentInChildren<Renderer>(true);
    ASSERT_TRUE(view);
    // Between the level's set-up and an area's, the view takes another material.
    const Renderer::Materials other(view->sharedMaterials().size(), std::make_shared<Material>());
    view->setSharedMaterials(other);
    // Entering an area notes the view's materials again. A cottage that kept the first ones would
    // come back in those, not in these.
    Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_ENTER>();
    Fire(TIER_1);
    ASSERT_TRUE(RunUntil([&] {
        Step();
        return cottage.state() == InflammableDecoration::State::Extinguish;
    }));
    // Without a change here, the check after Spawn would pass on a view that was never touched.
    ASSERT_NE(view->sharedMaterials(), other) << "charred";
    cottage.Spawn(nullptr);
    EXPECT_EQ(view->sharedMaterials(), other);
}

TEST_F(ShippedDecorationFireTest, ABlownUpCottageRespawnsWholeWhereItStoodAndBurnsAgain) {
    InflammableDecoration& cottage = Cottage();
    const Vec3 stood = cottage.transform().position();
    Fire(TIER_4, BreathType::Mega);
    ASSERT_TRUE(RunUntil([&] {
        Step();
        return cottage.state() == InflammableDecoration::State::Respawn;
    }));
    // Moved 3 down, to show that Spawn puts it back by the place it remembers, not by where it is.
    cottage.transform().setPosition(stood + Vec3(0.f, -3.f, 0.f));  // wherever the ruin was left
    cottage.Spawn(nullptr);
    EXPECT_EQ(cottage.state(), InflammableDecoration::State::Idle);
    EXPECT_EQ(cottage.transform().position(), stood);
    EXPECT_TRUE(cottage.object().FindDescendant("view")->activeSelf());
    EXPECT_FALSE(cottage.object().FindDescendant("view_burned")->activeSelf());
    for (const auto& node : cottage.nodes()) EXPECT_EQ(node->state(), NodeState::Idle);
    // A weaker fire this time, to show that the cottage takes an ordinary fire again after the
    // blast.
    Fire(TIER_1);
    Step();
    EXPECT_EQ(cottage.state(), InflammableDecoration::State::Burning);
}

// Sets up no level and no managers of its own: the tests call SetupFireNodes themselves.
class BakedFireNodesTest : public EngineTest {};

// Nodes placed by hand, as the children of "FireNodes": each where its child stands about the decoration and of its
// child's size; the children themselves go.
TEST_F(BakedFireNodesTest, NodesPlacedByHandAreTakenFromTheChildrenOfFireNodes) {
    SceneObject& source = MakeTemplate(
        "{'components': {'InflammableDecoration': {}}, 'children': {'FireNodes': {'position': [1, 1, 0], "
        "'children': {'a': {'position': [1, 0, 0]}, 'b': {'position': [0, 2, 0], 'scale': [1.5, 1.5, 1.5]}}}}}");
    const Ptr<SceneObject> hut = source.Instantiate(Vec3(10.f, 2.f, 0.f), Quat::identity);
    InflammableDecoration& placed = *hut->GetComponent<InflammableDecoration>();
    placed.SetupFireNodes();
    ASSERT_EQ(placed.fireNodes().size(), 2u);
    // The child's place is added to its parent's: (1, 1, 0) + (1, 0, 0) = (2, 1, 0), and for the
    // second (1, 1, 0) + (0, 2, 0) = (1, 3, 0). The hut's own place at (10, 2, 0) does not come
    // in, as nodes are local to it.
    EXPECT_NEAR((placed.fireNodes()[0].localPosition - Vec3(2.f, 1.f, 0.f)).length(), 0.f, 1e-4f);
    EXPECT_NEAR((placed.fireNodes()[1].localPosition - Vec3(1.f, 3.f, 0.f)).length(), 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(placed.fireNodes()[0].scale, 1.f);
    EXPECT_FLOAT_EQ(placed.fireNodes()[1].scale, 1.5f);
    // A frame passes before the hand-placed children are looked for and found gone.
    RunFrames(1);
    EXPECT_FALSE(hut->transform().Find("FireNodes"));
}

TEST_F(BakedFireNodesTest, ACottageThatListsNoNodesCarriesThoseThatItsOwnPlacementFinds) {
    LoadShippedBundles();
    // Read from the template itself, so the nodes are there before a copy is made.
    const Ptr<SceneObject> cottage = Resources::LoadTemplate("fire/PF_BakedCottage");
    const InflammableDecoration& baked = *cottage->GetComponent<InflammableDecoration>();
    ASSERT_GE(baked.fireNodes().size(), 8u);
    const auto [low, high] =
        std::ranges::minmax(baked.fireNodes(), {}, [](const FireNodeData& n) { return n.localPosition.y; });
    EXPECT_LT(low.localPosition.y, 1.f) << "from the foot of the walls";
    EXPECT_GT(high.localPosition.y, 3.f) << "to the ridge of the roof";
    const Ptr<SceneObject> copy = cottage->Instantiate();
    InflammableDecoration& placed = *copy->GetComponent<InflammableDecoration>();
    placed.SetupFireNodes();
    // Placing the nodes anew on a copy must give the same list in the same order.
    ASSERT_EQ(placed.fireNodes().size(), baked.fireNodes().size());
    for (size_t i = 0; i < baked.fireNodes().size(); ++i)
        EXPECT_NEAR((placed.fireNodes()[i].localPosition - baked.fireNodes()[i].localPosition).length(), 0.f, 1e-4f);
}

TEST_F(ShippedDecorationFireTest, ACottageDestroyedAsItDissolvesGivesItsAshBackForTheNextOneToBurn) {
    // Burns to the start of the dissolve and returns the first material on the view, which by then
    // is the ash and no longer the cottage's own.
    const auto burnToAsh = [&](InflammableDecoration& cottage) {
        Fire(TIER_1);
        EXPECT_TRUE(RunUntil([&] {
            Step();
            return cottage.state() == InflammableDecoration::State::Extinguish;
        }));
        return cottage.object()
            .FindDescendant("view")
            ->GetComponentInChildren<Renderer>(true)
            ->sharedMaterials()
            .front();
    };
    InflammableDecoration& first = Cottage();
    const std::shared_ptr<Material> ash = burnToAsh(first);
    ASSERT_TRUE(ash);
    // Destroyed in mid-dissolve, while it still holds the borrowed ash.
    first.object().DestroyNow();
    InflammableDecoration& second = Cottage();
    EXPECT_EQ(burnToAsh(second), ash) << "the ash the first left, not a copy of its own";
    // One that burns down whole gives it back too.
    ASSERT_TRUE(RunUntil([&] {
        Step();
        return second.state() == InflammableDecoration::State::Respawn;
    }));
    EXPECT_EQ(burnToAsh(Cottage()), ash);
}

// A fire sprite writes its power into a copy of its renderer's material, its own, and starts at nothing each time it
// is shown; without a material, or once its renderer has gone, it only keeps the value.
TEST_F(FirePropagationTest, AFireSpriteWritesItsPowerIntoItsOwnMaterialAndStartsEachShowingAtNothing) {
    const PropertyId power("_Power");
    SceneObject& sprite = *SceneObject::Create("sprite");
    const Ptr<MeshRenderer> renderer = sprite.AddComponent<MeshRenderer>();
    const auto template_ = std::make_shared<Material>();
    template_->SetFloat(power, 4.f);
    renderer->setSharedMaterial(template_);
    // The copy is taken as the component is added, and its power set to 0, which leaves the 4 in
    // the template untouched.
    const Ptr<FireProcController> fire = sprite.AddComponent<FireProcController>();
    const std::shared_ptr<Material> own = renderer->sharedMaterial();
    ASSERT_TRUE(own);
    EXPECT_NE(own, template_) << "a copy of its own";
    EXPECT_EQ(own->GetFloat(power), 0.f);
    fire->SetPower(3.f);
    EXPECT_EQ(renderer->sharedMaterial(), own);
    EXPECT_EQ(own->GetFloat(power), 3.f);
    EXPECT_EQ(template_->GetFloat(power), 4.f) << "the template's own value stays";
    fire->EditorSetPower(5.f);
    EXPECT_EQ(own->GetFloat(power), 5.f);
    // Puts the shared template back on the renderer from outside. The next SetPower must bring the
    // sprite's own copy back before writing, or the power would land in the template for all who
    // use it.
    renderer->setSharedMaterial(template_);  // as a colour is given to the flame
    fire->SetPower(2.f);
    EXPECT_EQ(renderer->sharedMaterial(), own) << "its power is shown in its own material again";
    // Off and on again takes the power from 2 back to 0.
    sprite.SetActive(false);
    sprite.SetActive(true);
    EXPECT_EQ(renderer->sharedMaterial()->GetFloat(power), 0.f) << "shown again";

    SceneObject& bare = *SceneObject::Create("bare");
    bare.AddComponent<MeshRenderer>();
    const Ptr<FireProcController> unlit = bare.AddComponent<FireProcController>();
    unlit->SetPower(2.f);
    EXPECT_EQ(unlit->power(), 2.f);
    renderer->DestroyNow();
    fire->SetPower(1.f);
    fire->EditorSetPower(1.f);
    EXPECT_EQ(fire->power(), 1.f);

    // Created switched off, it has its own material all the same.
    SceneObject& off = *SceneObject::Create("off");
    off.SetActive(false);
    const Ptr<MeshRenderer> offRenderer = off.AddComponent<MeshRenderer>();
    offRenderer->setSharedMaterial(template_);
    // The component is switched off too, so it stays disabled when the object becomes active. The
    // copy has to be made without waiting for it to be enabled.
    off.AddComponent<FireProcController>()->setEnabled(false);
    off.SetActive(true);
    ASSERT_NE(offRenderer->sharedMaterial(), template_);
    EXPECT_EQ(offRenderer->sharedMaterial()->GetFloat(power), 0.f);
}

}  // namespace
}  // namespace game
