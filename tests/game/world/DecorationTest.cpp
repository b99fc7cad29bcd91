/*
 * Checks how breakable scenery is registered by depth, taken out when the level loads, brought
 * back, broken and paid for, and how a struck view wobbles. The tests build small huts from
 * template text, announce the level, and then play the camera's part by hand, calling Respawn and
 * ForceRemoveEntities on the hut's AutoSpawnBehaviour. DestructibleDecoration starts the break,
 * which swaps the views and sets the spawner waiting. The zones and the spawner manager have to
 * exist before a hut is made, because its depth decides whether it keeps those two components at
 * all.
 */
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/hud/time/TimeScaleController.h"
#include "game/world/decorations/AutoSpawnBehaviour.h"
#include "game/world/decorations/BreakableBehaviour.h"
#include "game/world/decorations/Decoration.h"
#include "game/world/decorations/DecorationManager.h"
#include "game/world/decorations/DestructibleDecoration.h"
#include "game/world/spawners/SpawnerManager.h"
#include "support/EngineTest.h"

namespace game {
namespace {

/// Counts the ticks that its decoration is given.
class DecorationTicks : public ISpawnable {
    CLASS(DecorationTicks, ISpawnable)

public:
    // Nothing to prepare: the count runs on over respawns, and a test reads it as a total.
    void Spawn(ISpawner*) override {}
    void CustomUpdate() override { ++ticks; }

    int ticks = 0;
};

// Describes the class to the reflection system, so that template text can name it as a component.
DESCRIBE(DecorationTicks)

/// A level whose depth zones reach 20 either side of the plane of play, and then 40 further back.
class DecorationTest : public EngineTest {
protected:
    DecorationTest() {
        // The Hut row gives the sku used by the template its reward of 25, which the break test
        // expects to be paid.
        DefinitionsManager::SharedInstance()->InitializeWithContent({{"DECORATIONS", {"rows"}}},
                                                                    {{"rows", R"(<Definitions>
            <Definition sku="Hut" rewardScore="25"/></Definitions>)"}});
        DecorationSpawnerManager::CreateInstance(true);
        // The first zone is 40 deep around z = 0, from -20 to 20, and the second goes on from 20
        // to 60.
        MakeTemplate("{'components': {'ZoneManager': {'zone1Size': 40, 'zone2Size': 40}}}").Instantiate();
        RunFrames();
    }

    /// A hut that breaks and comes back.
    SceneObject& Hut(Vec3 at, const std::string& spawner = "{}", const std::string& destructible = "{}") {
        // Both arguments are pasted in as template text. The destructible one comes last in the
        // component list, so it may close its own settings and name a further component after
        // them, as the tick test does. The ruin starts inactive, so an unbroken hut shows its
        // whole view.
        SceneObject& source =
            MakeTemplate(R"({'components': {'Decoration': {'sku': 'Hut'}, 'AutoSpawnBehaviour': )" + spawner +
                         R"(, 'BoxCollider': {}, 'DestructibleDecoration': )" + destructible + R"(},
            'children': {'view': {}, 'view_destroyed': {'active': false}}})");
        SceneObject& hut = *source.Instantiate(at, Quat::identity);
        RunFrames();
        return hut;
    }

    static void LoadLevel() { Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>(); }
};

TEST_F(DecorationTest, AHutComesBackAsOftenAsItMayThenStaysBroken) {
    SceneObject& hut = Hut({}, "{'maxSpawns': 2, 'spawnTime': 0}");
    AutoSpawnBehaviour& spawner = *hut.GetComponent<AutoSpawnBehaviour>();
    LoadLevel();
    EXPECT_FALSE(hut.activeSelf()) << "out until the camera finds it";
    ASSERT_TRUE(spawner.CanRespawn());
    spawner.Respawn();
    EXPECT_TRUE(hut.activeSelf());
    EXPECT_EQ(spawner.state(), AutoSpawnBehaviour::State::Idle);

    spawner.StartRespawn();
    EXPECT_EQ(std::tuple(spawner.respawnCount(), spawner.state()),
              std::tuple(2, AutoSpawnBehaviour::State::Respawning));
    // A Ref turns false when its object is destroyed, which a plain reference could not tell. From
    // here on the hut may be gone, so it is asked about through this handle.
    const Ref<SceneObject> held = &hut;
    // The count already stands at the limit of 2, so this request destroys the hut rather than
    // setting it waiting again.
    spawner.StartRespawn();
    RunFor(0.3);
    EXPECT_FALSE(held) << "a third appearance is one too many";

    // One appearance in all, or as many as come.
    for (const int most : {1, 0}) {
        // The doubled braces are how fmt writes a single one. A limit of 0 means no limit: with 1
        // the hut goes in the first round, with 0 it lasts all five.
        SceneObject& another = Hut({}, fmt::format("{{'maxSpawns': {}, 'spawnTime': 0}}", most));
        AutoSpawnBehaviour& again = *another.GetComponent<AutoSpawnBehaviour>();
        LoadLevel();
        again.Respawn();
        const Ref<SceneObject> kept = &another;
        // The loop stops as soon as the hut is gone, because the spawner reference dies with it.
        for (int time = 0; time < 5 && kept; ++time) {
            again.StartRespawn();
            RunFor(0.3);
            if (kept) again.Respawn();
        }
        EXPECT_EQ(static_cast<bool>(kept), most == 0) << "at most " << most;
    }
}

TEST_F(DecorationTest, AHutRegisteredTwiceIsTickedOnceAFrame) {
    DecorationManager::CreateInstance(true);
    SceneObject& hut = Hut({}, "{'spawnTime': 0}", "{}, 'DecorationTicks': {}");
    AutoSpawnBehaviour& spawner = *hut.GetComponent<AutoSpawnBehaviour>();
    LoadLevel();
    spawner.Respawn();
    // As a device does when it comes back, and then a fire that catches it.
    spawner.RegisterDecoration();
    spawner.RegisterDecoration();
    // The manager is run once by hand, with no frame in between, so a hut listed twice would show
    // 2 ticks.
    DecorationManager::instance()->Update();
    EXPECT_EQ(hut.GetComponent<DecorationTicks>()->ticks, 1);
}

TEST_F(DecorationTest, ADecorationOutsideTheZonesIsNeverSwitchedNorBroken) {
    // A depth of 90 lies beyond the last zone, which ends at 60. Such a hut loses both components
    // and is not registered, so loading the level leaves it standing where a hut within the zones
    // would be switched off.
    SceneObject& hut = Hut({0, 0, 90});
    LoadLevel();
    RunFrames();
    EXPECT_FALSE(hut.GetComponent<AutoSpawnBehaviour>());
    EXPECT_FALSE(hut.GetComponent<DestructibleDecoration>());
    EXPECT_TRUE(hut.activeSelf());
    EXPECT_TRUE(DecorationSpawnerManager::instance()->spawners().empty());
}

TEST_F(DecorationTest, DeeperDecorationsAreFoundByLargerRectangles) {
    const SceneObject& near = Hut({0, 0, 0});
    const SceneObject& deep = Hut({0, 0, 25});
    EXPECT_EQ(near.GetComponent<AutoSpawnBehaviour>()->boundingRect(), Rect(-0.5f, -0.5f, 1.f, 1.f));
    // A depth of 25 falls in the second zone, where the rectangle is half as large again about the
    // same centre: a side of 1 becomes 1.5 and the corner moves from -0.5 to -0.75. A larger
    // rectangle is met by the camera sooner.
    EXPECT_EQ(deep.GetComponent<AutoSpawnBehaviour>()->boundingRect(), Rect(-0.75f, -0.75f, 1.5f, 1.5f));
    const auto& registered = DecorationSpawnerManager::instance()->spawners();
    EXPECT_EQ(registered.size(), 2u);
}

TEST_F(DecorationTest, ABreakPaysOnceSwapsTheViewsAndWaitsToComeBack) {
    SceneObject& hut = Hut({}, "{'spawnTime': 30}");
    LoadLevel();
    AutoSpawnBehaviour& spawner = *hut.GetComponent<AutoSpawnBehaviour>();
    spawner.Respawn();
    DestructibleDecoration& destructible = *hut.GetComponent<DestructibleDecoration>();
    EXPECT_TRUE(destructible.CanBreakByShooting());

    // Every score is kept rather than the last one, so that a second payment for the same break
    // would show as an extra entry.
    std::vector<float> scores;
    Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
        {&hut, [&](Transform*, IEntity*, const Reward& reward, KillType type) {
             if (type == KillType::NONE) scores.push_back(reward.score);
         }});
    destructible.Break(false);
    EXPECT_EQ(scores, std::vector<float>{25});
    EXPECT_FALSE(destructible.CanBreakByShooting());
    EXPECT_FALSE(hut.Find("view")->activeSelf());
    EXPECT_TRUE(hut.Find("view_destroyed")->activeSelf());
    EXPECT_EQ(spawner.state(), AutoSpawnBehaviour::State::Respawning);
    EXPECT_FALSE(spawner.CanRespawn()) << "not before its 30 s";
    EXPECT_TRUE(hut.activeSelf()) << "it stays, broken, while it waits";

    // No frame has run since the break, so the 30 s cannot have passed. It is the removal that
    // ends the wait.
    spawner.ForceRemoveEntities();
    EXPECT_TRUE(spawner.CanRespawn()) << "once the camera has taken it away, it comes back as soon as it is found";
    spawner.Respawn();
    EXPECT_TRUE(destructible.isSpawned() && hut.Find("view")->activeSelf());
}

TEST_F(DecorationTest, OnlyABreakByTheDragonStopsTimeForAMoment) {
    Make<TimeScaleController>("time");
    LoadLevel();
    for (const bool byDragon : {false, true}) {
        SCOPED_TRACE(byDragon ? "by the dragon" : "by something else");
        // The second hut stands 10 to the side, clear of the first one's ruin.
        SceneObject& hut = Hut({byDragon ? 10.f : 0.f, 0, 0});
        hut.GetComponent<AutoSpawnBehaviour>()->Respawn();
        hut.GetComponent<DestructibleDecoration>()->Break(byDragon);
        // Four frames are 0.13 s, just past the delay. A second later the scale has to be 1 again,
        // which also gives the next round a clean start.
        RunFrames(4);  // past the stop's delay of 0.1 s
        EXPECT_EQ(Time::scale() < 0.5f, byDragon) << Time::scale();
        RunFor(1.0);
        EXPECT_EQ(Time::scale(), 1.f);
    }
}

TEST_F(DecorationTest, ABreakShakesTheCameraForTheDecorationsOwnTimeIfItHasOne) {
    LoadLevel();
    // The listener is subscribed under this object's name, as no hut outlasts both rounds of the
    // loop.
    const Trackable listener;
    std::vector<std::pair<float, float>> shakes;
    Messenger::AddListener<MessengerEvents::CAMERA_SHAKE>(
        {&listener, [&](float duration, float intensity) { shakes.emplace_back(duration, intensity); }});
    for (const float shake : {0.f, 0.4f}) {
        SCOPED_TRACE(shake);
        shakes.clear();
        // A cameraShake of 0 sends no message at all, while 0.4 sends one shake of 0.4 s at
        // intensity 1, even though the dragon did not do the breaking.
        SceneObject& hut = Hut({}, "{}", fmt::format("{{'cameraShake': {}}}", shake));
        hut.GetComponent<AutoSpawnBehaviour>()->Respawn();
        hut.GetComponent<DestructibleDecoration>()->Break(false);
        EXPECT_EQ(shakes, (shake > 0.f ? std::vector<std::pair<float, float>>{{shake, 1.f}}
                                       : std::vector<std::pair<float, float>>{}));
    }
}

TEST_F(DecorationTest, AHutWaitsToStandAgainUntilNothingStandsInItsPlace) {
    SceneObject& hut = Hut({}, "{'spawnTime': 0}");
    // A box of side 3 reaches 1.5 from the centre, so the walker at 0.5 with its radius of 0.4 is
    // well inside. At x = 8 its nearest point is 7.6 away.
    hut.GetComponent<BoxCollider>()->setSize({3, 3, 3});
    LoadLevel();
    AutoSpawnBehaviour& spawner = *hut.GetComponent<AutoSpawnBehaviour>();
    spawner.Respawn();
    hut.GetComponent<DestructibleDecoration>()->Break(false);
    spawner.ForceRemoveEntities();
    // A walker wanders into the ruin, and would be shoved through the ground by the walls coming back.
    SceneObject& walker =
        *MakeTemplate("{'components': {'RigidBody': {'gravity': false}, 'SphereCollider': {'radius': 0.4}}}")
             .Instantiate(Vec3{0.5f, 0.5f, 0.f}, Quat::identity);
    RunFrames(2);
    // With a spawnTime of 0 there is no wait left, so it is the walker that holds the hut back.
    // The state stays Respawning, so the hut may be asked again later.
    EXPECT_FALSE(spawner.CanRespawn());
    EXPECT_EQ(spawner.state(), AutoSpawnBehaviour::State::Respawning);
    // Once it has walked on, the hut stands again.
    walker.transform().setPosition({8.f, 0.5f, 0.f});
    RunFrames(2);
    EXPECT_TRUE(spawner.CanRespawn());
}

TEST_F(DecorationTest, AWobbleSwingsNarrowerAndEndsAtRest) {
    SceneObject& gate = *MakeTemplate("{'components': {'Wobbler': {}}, 'children': {'view': {}}}").Instantiate();
    Wobbler& wobbler = *gate.GetComponent<Wobbler>();
    Transform& view = gate.Find("view")->transform();
    wobbler.StartWobbling(&view, {});
    EXPECT_FALSE(wobbler.isWobbling()) << "not within a second of the start";
    // Takes the wobbler past its first second, in which a start is ignored.
    RunFor(1.1);
    wobbler.StartWobbling(&view, {});
    ASSERT_TRUE(wobbler.isWobbling());
    // The widest swing of the first 0.15 s is kept apart from the widest of all that follows, to
    // show that the movement dies down.
    float widest = 0.f;
    float late = 0.f;
    const double start = Time::Now();
    while (wobbler.isWobbling()) {
        RunFrames();
        const float swing = std::abs(view.localPosition().y);
        (Time::Now() - start < 0.15 ? widest : late) = std::max(Time::Now() - start < 0.15 ? widest : late, swing);
    }
    EXPECT_GT(widest, 0.2f);
    EXPECT_LT(late, widest);
    // The comparison is exact: the view is put back on its place, not left wherever the last swing
    // had it.
    EXPECT_EQ(view.localPosition(), Vec3::zero);
    wobbler.StartWobbling(&view, {});
    EXPECT_FALSE(wobbler.isWobbling()) << "it cools down first";
}

TEST_F(DecorationTest, AWobblesSideSwingQuickensByAWholeStepAtEachTurnAndItsUpSwingByTheShareOfItsTimeGone) {
    // Slow swings over six seconds, so that each half-swing lasts many frames.
    SceneObject& gate = *MakeTemplate(
                             "{'components': {'Wobbler': {'m_wobbleDuration': 6, 'm_wobbleSpeed': [1, 1.5]}}, "
                             "'children': {'view': {}}}")
                             .Instantiate();
    Wobbler& wobbler = *gate.GetComponent<Wobbler>();
    Transform& view = gate.Find("view")->transform();
    RunFor(1.1);
    wobbler.StartWobbling(&view, {});
    const double start = Time::Now();
    RunFrames();
    // When each axis turned back, told by its movement changing direction.
    std::array<std::vector<double>, 2> turns;
    Vec3 last = view.localPosition();
    // The last movement of each axis that was not zero. Zero means that the axis has not moved
    // yet, so its first movement is not taken for a turn.
    Vec2 going;
    while (wobbler.isWobbling() && Time::Now() - start < 2.5) {
        RunFrames();
        const Vec3 now = view.localPosition();
        for (int axis = 0; axis < 2; ++axis) {
            const float step = now[axis] - last[axis];
            // A frame without movement says nothing about direction. Skipping it keeps the earlier
            // direction, so a pause at the far end does not hide the turn.
            if (step == 0.f) continue;
            if (going[axis] != 0.f && (step > 0.f) != (going[axis] > 0.f)) turns[axis].push_back(Time::Now() - start);
            going[axis] = step;
        }
        last = now;
    }
    // The checks below read three turns of each axis. Sideways they fall at about 1, 1.46 and 1.75
    // s, upwards at 0.67, 1.27 and 1.82 s, all within the 2.5 s watched.
    ASSERT_GE(turns[0].size(), 3u);
    ASSERT_GE(turns[1].size(), 3u);
    // The time between one turn and the one before it. Swing 0 has no turn before it, so it is
    // measured from the start instead.
    const auto lasted = [&](int axis, int swing) { return turns[axis][swing] - turns[axis][swing - 1]; };
    // Sideways, 1 a second at first, then 1 + (1 + 1/6) after the first turn at 1 s, then that + (1 + 1.46/6).
    EXPECT_NEAR(turns[0][0], 1.0, 0.07);
    // About 0.46 s, and 0.29 s for the next. The margin of 0.07 is two frames, since a turn is
    // noticed only on the frame after it, at either end of a swing.
    EXPECT_NEAR(lasted(0, 1), 1.0 / 2.17, 0.07);
    EXPECT_NEAR(lasted(0, 2), 1.0 / 3.41, 0.07);
    // Upwards, 1.5 a second at first, then 1.5 x (1 + 0.67/6), then 1.5 x (1 + 1.27/6): never more than twice it.
    EXPECT_NEAR(turns[1][0], 0.67, 0.07);
    EXPECT_NEAR(lasted(1, 1), 1.0 / 1.67, 0.07);
    EXPECT_NEAR(lasted(1, 2), 1.0 / 1.82, 0.07);
}

}  // namespace
}  // namespace game
