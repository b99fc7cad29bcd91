/*
 * Drives spawners, their managers and the pools they draw from through whole waves, and checks who
 * is out, who was killed and what may come back. A wave is a series of Respawn calls until one
 * returns true; kills reach the spawner through the entity's Disable, and ForceRemoveEntities
 * takes the rest back. Pools have to be built before a wave can draw from them, and a frame is run
 * before instances given back are drawn again. The managers get hand-made camera areas and choose
 * by them which spawners to start or take back. Kill counts and developer switches are shared
 * state, which the tests set themselves.
 */
#include "game/ContentFixture.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/ai/pilots/Group.h"
#include "game/assets/ShippedBundles.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/math/Util.h"
#include "game/core/pools/PoolManager.h"
#include "game/devtools/DebugSettings.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/pets/PetSpawners.h"
#include "game/world/spatial/ActionPoint.h"
#include "game/world/spawners/AbstractSpawner.h"
#include "game/world/spawners/EntityTemplates.h"
#include "game/world/spawners/Spawner.h"
#include "game/world/spawners/SpawnerBg.h"
#include "game/world/spawners/SpawnerConditions.h"
#include "game/world/spawners/SpawnerManager.h"
#include "game/world/spawners/SpawnerStar.h"
#include "game/world/spawners/SpawnerVariants.h"

namespace game {
namespace {

/// Spawns `quantity` of one template, and writes down what it is told.
class FlockSpawner : public AbstractSpawner {
    CLASS(FlockSpawner, AbstractSpawner)

public:
    int quantity = 3;
    std::string templateName = "PF_Lamb";
    std::vector<std::string> calls;
    /// Whether the manager takes it back itself once the camera has left it, as it does a decoration's.
    bool watched = false;

    std::vector<std::string> GetTemplateList() const override { return {templateName}; }
    bool MustCheckCameraBounds() const override { return watched; }

protected:
    // Runs in the frame that Place waits for. Afterwards the flock's own object can sleep: the
    // manager reaches it through its registration, and the tests call Respawn on it directly.
    void OnSpawnerStart() override {
        RegisterInSpawnerManager();
        object().SetActive(false);
    }
    int GetMaxEntities() override { return quantity; }
    // The request asks for room for the whole flock. The handler is kept because GetPoolHandler
    // gives out the same one for every index: a flock has a single template.
    void OnInitialize() override { m_handler = PoolManager::RequestPool(templateName, quantity); }
    // A wave killed whole is followed by one of full size, otherwise only the survivors come back.
    // With 3 spawned and 2 killed, the next wave is 3 - 2 = 1.
    int GetEntitiesAmountToRespawn() override {
        return entitiesKilled() == entitiesToSpawn() ? quantity : entitiesToSpawn() - entitiesKilled();
    }
    Shared<PoolHandler> GetPoolHandler(int) override { return m_handler; }
    std::string GetTemplateNameToSpawn(int) override { return templateName; }
    // Each index stands one unit further right, so a test can tell the lambs apart by place: the
    // fifth of a flock at 0 is at x = 4.
    void OnEntitySpawned(IEntity& entity, int index, Vec3 origin) override {
        entity.transform().setPosition(origin + Vec3::right * static_cast<float>(index));
    }
    void OnAllEntitiesRespawned() override { calls.push_back("respawned"); }
    // Both arguments go into one line of text, so that a test compares them together: "removed
    // none false" is a wave that ended with no last entity and no full kill, "removed last true"
    // one whose final member was killed.
    void OnAllEntitiesRemoved(IEntity* last, bool allKilled) override {
        calls.push_back(fmt::format("removed {} {}", last ? "last" : "none", allKilled));
    }

private:
    Shared<PoolHandler> m_handler;
};

DESCRIBE(FlockSpawner)

/// A spawner that only writes down what the manager asks of it, and takes `steps` calls to finish a wave.
class ProbeSpawner : public ISpawner {
    CLASS(ProbeSpawner, ISpawner)

public:
    std::vector<std::string>* log = nullptr;
    // With false, CanRespawn refuses the manager's ordinary selection, so a Respawn that is
    // counted can be put down to ForceRespawn.
    bool ready = true;
    int steps = 1;
    int respawns = 0;
    int removals = 0;

    void Initialize() override {}
    bool IsRespawing() const override { return false; }
    bool CanRespawn() override { return ready; }
    // Counts first and tests afterwards: with 2 steps the first call returns false and the second
    // true, and a third would begin another wave. The name is logged at every call, not once a
    // wave.
    bool Respawn() override {
        if (log) log->push_back(object().name());
        return ++respawns % steps == 0;
    }
    void ForceRemoveEntities() override { ++removals; }
    // A square of one unit about the position, small enough for a probe to fall clearly inside or
    // outside a strip.
    Rect boundingRect() const override {
        const Vec3 at = transform().position();
        return {at.x - 0.5f, at.y - 0.5f, 1.f, 1.f};
    }
};

DESCRIBE(ProbeSpawner)

/// A camera that sees `size` about `position`, with the margins of the game camera.
template <class Manager = SpawnerManager>
typename Manager::CameraAreas CameraAt(Vec2 position, Vec2 size = {20, 12}) {
    // The margin is added on both sides, so each dimension grows by twice as much. A view of 20 by
    // 12 gives an inner rectangle of 40 by 32, an outer one of 50 by 42 and a deactivation area of
    // 60 by 52. The places in the tests are chosen against the half sizes: 20 and 16, 25 and 21,
    // 30 and 26.
    const auto grown = [&](float margin) {
        return FastBounds2D(position.x, position.y, size.x + 2 * margin, size.y + 2 * margin);
    };
    typename Manager::CameraAreas areas{
        .position = {position.x, position.y, 0.f}, .minNear = grown(10), .maxNear = grown(15)};
    // The near, far and background layers share their rectangles here; a test that has to tell the
    // layers apart overwrites one of them.
    areas.minFar = areas.minBG = areas.minNear;
    areas.maxFar = areas.maxBG = areas.maxNear;
    areas.deactivationNear = areas.deactivationFar = areas.deactivationBG = grown(20);
    return areas;
}

class SpawnerTest : public ContentFixture {
protected:
    SpawnerTest() {
        PackageTemplate("PF_Lamb", "{'components': {'Entity': {'sku': 'Lamb'}}}");
        PackageTemplate("PF_TubeMan", "{'components': {'Entity': {'sku': 'TubeMan'}}}");
        LoadShippedBundles();
        SpawnerManager::CreateInstance(true);
        EntityManager::CreateInstance(true);
    }

    FlockSpawner& Place(Vec3 position, int quantity = 3, std::string templateName = "PF_Lamb") {
        const Ptr<FlockSpawner> spawner = Make<FlockSpawner>("Flock");
        // Size, template and position are set before the frame is run, because the spawner starts
        // in that frame and registers itself with what it holds by then.
        spawner->quantity = quantity;
        spawner->templateName = std::move(templateName);
        spawner->transform().setPosition(position);
        RunFrames();
        return *spawner;
    }

    // The number is the room that all flocks of lambs share, not a share for each: in the
    // short-pool test it is 4, and flocks that want 2 and 4 get 4 lambs out between them.
    static void BuildPools(int lambs) {
        PoolManager::RequestPool("PF_Lamb", lambs);
        PoolManager::Build();
    }

    // Returns a copy, because the manager's own list shrinks when an entity is disabled. A test
    // can therefore walk the result and kill as it goes.
    static std::vector<Entity*> Lambs() {
        std::vector<Entity*> lambs;
        for (Entity* entity : EntityManager::instance()->entities()) lambs.push_back(entity);
        return lambs;
    }

    SpawnerManager& manager() { return *SpawnerManager::instance(); }

    /// Holds the camera there for a quarter of a second, ticking the manager each frame as a run does.
    void LookAt(Vec2 position) {
        manager().OverrideCamera(CameraAt(position));
        // Eight frames of a thirtieth of a second make 0.27 s, longer than the 0.2 s between two
        // looks at the strips, so at least one look falls within the call.
        for (int frame = 0; frame < 8; ++frame) {
            RunFrames();
            manager().Update();
        }
    }
};

TEST_F(SpawnerTest, AProgressiveWavePreparesCreatesAndActivatesInThreeCalls) {
    FlockSpawner& spawner = Place({}, 5);
    BuildPools(5);
    EXPECT_FALSE(spawner.Respawn());
    EXPECT_FALSE(spawner.Respawn());
    EXPECT_TRUE(Lambs().empty());
    EXPECT_TRUE(spawner.Respawn());
    EXPECT_EQ(Lambs().size(), 5u);
    EXPECT_EQ(Lambs()[4]->transform().position(), Vec3(4, 0, 0));
    EXPECT_THAT(spawner.calls, testing::ElementsAre("respawned"));

    FlockSpawner& direct = Place({}, 1);
    // Without progressive respawn one call goes through all the steps. The first flock holds the
    // five lambs of the pool, so this wave finds nothing, and it has to report itself finished, or
    // its caller would go on calling.
    direct.setUseProgressiveRespawn(false);
    EXPECT_TRUE(direct.Respawn()) << "no pool room left, and an empty wave is complete at once";
}

TEST_F(SpawnerTest, AShortPoolMakesASmallerWaveAndAnEmptyOneIsNoKill) {
    FlockSpawner& first = Place({}, 2);
    FlockSpawner& spawner = Place({}, 4);
    BuildPools(4);
    while (!first.Respawn()) {
    }
    while (!spawner.Respawn()) {
    }
    // Of the pool's 4 lambs the first flock has 2. This one wanted 4, got 2 and lowered its own
    // goal to match, so later kills are measured against 2 and not against a number that was never
    // out.
    EXPECT_EQ(spawner.entitiesToSpawn(), 2);
    EXPECT_EQ(Lambs().size(), 4u);

    // Each failed attempt makes the wave one smaller, and ends that call.
    FlockSpawner& starved = Place({}, 2);
    // Nothing is left in the pool: the goal goes from 2 to 1 in the first call and to 0 in the
    // second, and the third closes the empty wave. It logs a removal without a kill and no
    // "respawned".
    EXPECT_FALSE(starved.Respawn());
    EXPECT_FALSE(starved.Respawn());
    EXPECT_TRUE(starved.Respawn());
    EXPECT_THAT(starved.calls, testing::ElementsAre("removed none false"));
    EXPECT_EQ(starved.state(), AbstractSpawner::EState::Respawning) << "it may try again";
}

TEST_F(SpawnerTest, KillsAreCountedAndSurvivorsComeBackAfterTheCameraLeaves) {
    FlockSpawner& spawner = Place({}, 3);
    BuildPools(3);
    while (!spawner.Respawn()) {
    }
    // Fetched once and kept: each kill shortens the manager's list, and an index into a fresh copy
    // would name another lamb.
    std::vector<Entity*> lambs = Lambs();
    lambs[0]->Disable(true);
    static_cast<AbstractSpawner&>(spawner).RemoveEntity(lambs[0], true);  // gone already: no longer the spawner's
    lambs[1]->Disable(true);
    EXPECT_EQ(spawner.entitiesKilled(), 2);
    // Taking back the one survivor changes neither count. The 2 killed of 3 is what the next wave
    // is worked out from, and the false in the log tells that this one was not killed whole.
    spawner.ForceRemoveEntities();
    EXPECT_EQ(std::tuple(spawner.entitiesKilled(), spawner.entitiesToSpawn()), std::tuple(2, 3));
    EXPECT_EQ(spawner.calls.back(), "removed last false");
    EXPECT_TRUE(Lambs().empty());
    RunFrames();  // the pool takes its instances back

    while (!spawner.Respawn()) {
    }
    // Just the survivor came back, 3 - 2 = 1. Killing it makes the killed equal to the spawned, so
    // this time the end is reported as a full kill.
    EXPECT_EQ(spawner.entitiesToSpawn(), 1);
    Lambs()[0]->Disable(true);
    EXPECT_EQ(spawner.calls.back(), "removed last true");
    EXPECT_EQ(spawner.state(), AbstractSpawner::EState::Respawning);
}

TEST_F(SpawnerTest, AnEntityThatDisablesItselfAsItSpawnsIsNoKillAndEndsTheWave) {
    FlockSpawner& spawner = Place({}, 2, "PF_TubeMan");
    PoolManager::RequestPool("PF_TubeMan", 2);
    PoolManager::Build();
    // The entities are gone again before their wave is complete, so the loop has to end with
    // nobody out. The spawner then goes back to Respawning; were it left Alive, it would wait for
    // removals that cannot come any more.
    while (!spawner.Respawn()) {
    }
    EXPECT_TRUE(Lambs().empty());
    EXPECT_THAT(spawner.calls, testing::ElementsAre("removed none false"));
    EXPECT_EQ(spawner.state(), AbstractSpawner::EState::Respawning);
}

TEST_F(SpawnerTest, TheManagerStartsWavesAheadOfTheCameraAndTakesThemBackBehindIt) {
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    FlockSpawner& onScreen = Place({0, 0, 0});
    FlockSpawner& ahead = Place({26, 0, 0});
    FlockSpawner& far = Place({26, 0, 30});
    FlockSpawner& outside = Place({900, 0, 0});
    BuildPools(12);

    // About x = 0 the outer rectangle ends at 25. The first pass takes the flock at 0, while the
    // one at 26 is centred just beyond the edge.
    manager().OverrideCamera(CameraAt({0, 0}));
    ASSERT_TRUE(manager().enabled());
    ASSERT_EQ(manager().spawners().size(), 4u);
    manager().Update();
    EXPECT_EQ(onScreen.state(), AbstractSpawner::EState::Alive);
    EXPECT_EQ(ahead.state(), AbstractSpawner::EState::Respawning);

    // A slow drift selects nothing until it adds up to half a unit.
    for (const float x : {0.3f, 0.45f}) LookAt({x, 0});
    // At 0.45 the outer edge is at 25.45 and already cuts into the flock's two metres, 25 to 27.
    // What holds the wave back is the length of the move, which is still under half a unit.
    EXPECT_EQ(ahead.state(), AbstractSpawner::EState::Respawning);
    // The strips are looked at five times a second, not in every frame.
    manager().OverrideCamera(CameraAt({3, 0}));
    // Three frames are 0.1 s, half of the time between two looks; the LookAt that follows is long
    // enough for one. From x = 3 the band ahead runs from 23 to 28 and covers the flocks at 26,
    // the near one and the one 30 deep alike.
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames();
        manager().Update();
    }
    EXPECT_EQ(ahead.state(), AbstractSpawner::EState::Respawning);
    LookAt({3, 0});
    EXPECT_EQ(ahead.state(), AbstractSpawner::EState::Alive);
    EXPECT_EQ(far.state(), AbstractSpawner::EState::Alive);
    EXPECT_EQ(Lambs().size(), 9u);

    // The deactivation area now begins at 80 - 30 = 50, far past the last lamb at x = 28. None of
    // these flocks is watched, so the manager does not take them back, and the three waves of 3
    // are still counted as 9.
    LookAt({80, 0});
    EntityManager::instance()->CustomLateUpdate();
    EXPECT_EQ(outside.state(), AbstractSpawner::EState::Respawning) << "beyond the level's bounds";
    EXPECT_EQ(std::tuple(SpawnerManager::totalEntities(), std::ssize(Lambs())), std::tuple(9, 9));
}

TEST_F(SpawnerTest, AWatchedSpawnerIsTakenBackOnceTheCameraHasLeftItAndNotBefore) {
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    FlockSpawner& spawner = Place({26, 0, 0}, 2);  // just ahead
    spawner.watched = true;
    BuildPools(2);
    manager().OverrideCamera(CameraAt({0, 0}));
    manager().Update();
    LookAt({3, 0});
    ASSERT_EQ(spawner.state(), AbstractSpawner::EState::Alive);
    // From 15 and 40 the deactivation area begins at -15 and at 10, so the flock at 26 is still
    // within it. From 70 it begins at 40 and the flock has been left behind.
    for (const float x : {15.f, 40.f}) LookAt({x, 0});
    EXPECT_EQ(spawner.state(), AbstractSpawner::EState::Alive) << "still within the camera's reach";
    EXPECT_EQ(Lambs().size(), 2u);
    LookAt({70, 0});
    EXPECT_EQ(spawner.state(), AbstractSpawner::EState::Respawning);
    EXPECT_TRUE(Lambs().empty());
}

TEST_F(SpawnerTest, ACameraThatOutrunsTheBandsBetweenTwoLooksStillPicksUpWhatItPassed) {
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    // The bands ahead are five units thick; between two looks this camera moves eight, to either side and up or down.
    FlockSpawner& right = Place({26.5f, 0, 0});
    FlockSpawner& left = Place({-26.5f, 0, 0});
    FlockSpawner& top = Place({0, 22.5f, 0});
    FlockSpawner& bottom = Place({0, -22.5f, 0});
    BuildPools(12);
    manager().OverrideCamera(CameraAt({0, 0}));
    manager().Update();
    // The flocks are centred 1.5 units past the outer rectangle, at 26.5 against 25 and 22.5
    // against 21. The first pass must leave them alone, or the moves below would show nothing.
    for (const FlockSpawner* spawner : {&right, &left, &top, &bottom})
        EXPECT_EQ(spawner->state(), AbstractSpawner::EState::Respawning);

    // At x = 8 the band ahead runs from 28 to 33, while the flock covers 25.5 to 27.5: it was
    // outside the band before the move and is behind it after. A look at the new band alone would
    // miss it, so the ground crossed since the last look has to count as well.
    LookAt({8, 0});
    EXPECT_EQ(right.state(), AbstractSpawner::EState::Alive);
    // The camera returns to the middle before each try, so that every try is a single step of
    // eight units over a band not yet passed on that side.
    LookAt({0, 0});
    LookAt({-8, 0});
    EXPECT_EQ(left.state(), AbstractSpawner::EState::Alive);
    LookAt({0, 0});
    LookAt({0, 8});
    EXPECT_EQ(top.state(), AbstractSpawner::EState::Alive);
    LookAt({0, 0});
    LookAt({0, -8});
    EXPECT_EQ(bottom.state(), AbstractSpawner::EState::Alive);
}

TEST_F(SpawnerTest, WhatASpawnerHadLeftToDoOutlastsAnAreaSwitch) {
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    FlockSpawner& spawner = Place({0, 0, 0}, 3);
    BuildPools(3);
    manager().OverrideCamera(CameraAt({0, 0}));
    manager().Update();
    // These are two different lambs: the first kill takes its lamb off the list, and the next call
    // finds another at index 0.
    Lambs()[0]->Disable(true);
    Lambs()[0]->Disable(true);
    Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_EXIT>();
    EXPECT_TRUE(Lambs().empty());
    RunFrames();
    // The record is kept under the spawner's ID and outlives the exit, although the lambs are
    // gone. It carries the 2 kills of 3; without them the return would bring a full wave.
    EXPECT_TRUE(manager().HasRecord(spawner.GetSpawnerID()));

    // The flock put its own object to sleep when it started. It is woken and registered by hand
    // before the entry is announced, so that the next Update finds it among the manager's
    // spawners.
    spawner.object().SetActive(true);
    spawner.RegisterInSpawnerManager();
    Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_ENTER>();
    manager().Update();
    EXPECT_EQ(Lambs().size(), 1u) << "a third of the wave";

    // A new run must not inherit the kills of the last one, so the end of the game wipes the
    // records that a mere area switch keeps.
    Broadcaster::Broadcast<BroadcastEventType::GAME_ENDED>();
    EXPECT_FALSE(manager().HasRecord(spawner.GetSpawnerID()));
}

/// The decorations' manager, with spawners that only say what they were asked.
class DecorationSpawnerManagerTest : public EngineTest {
protected:
    DecorationSpawnerManagerTest() { DecorationSpawnerManager::CreateInstance(true); }

    static DecorationSpawnerManager& manager() { return *DecorationSpawnerManager::instance(); }
    static DecorationSpawnerManager::CameraAreas Camera(Vec2 position) {
        return CameraAt<DecorationSpawnerManager>(position);
    }

    ProbeSpawner& Probe(Vec3 position, std::string name = "probe") {
        const Ptr<ProbeSpawner> probe = Make<ProbeSpawner>(std::move(name));
        probe->transform().setPosition(position);
        // All probes of a test write into one log, which shows the order between them and not just
        // how often each was called.
        probe->log = &m_log;
        return *probe;
    }

    /// Holds the camera there for a quarter of a second, ticking the manager each frame.
    void LookAt(Vec2 position) {
        manager().OverrideCamera(Camera(position));
        for (int frame = 0; frame < 8; ++frame) {
            RunFrames();
            manager().Update();
        }
    }

    std::vector<std::string> m_log;
};

TEST_F(DecorationSpawnerManagerTest, ItsQueueIsFinishedInTheFrameThatFillsItEvenTheFirstAfterAnAreaEntry) {
    std::vector<ProbeSpawner*> probes;
    for (int i = 0; i < 600; ++i) {
        // x runs from -10 to 9, inside the view, so no probe is passed over for its place. Each is
        // queued by ForceRespawn and needs two calls, 600 * 2 = 1200 in all.
        ProbeSpawner& probe = Probe({static_cast<float>(i % 20) - 10.f, 0.f, 0.f});
        probe.ready = false;
        probe.steps = 2;
        manager().Register(&probe, true);
        probes.push_back(&probe);
    }
    manager().OverrideCamera(Camera({0, 0}));
    // The signal is handed over directly and no frame is run after it, so the Update below is the
    // first since the entry.
    manager().OnBroadcastSignal(BroadcastEventType::GAME_AREA_ENTER, {});
    manager().ForceRespawn();
    manager().Update();
    EXPECT_TRUE(manager().spawning().empty()) << "1200 calls, past the first pass, in one frame";
    // Exactly 2 is wanted: a probe left half done would show 1, and one that went through the
    // queue twice would show 4.
    EXPECT_TRUE(std::ranges::all_of(probes, [](const ProbeSpawner* probe) { return probe->respawns == 2; }));
}

TEST_F(DecorationSpawnerManagerTest, ItsQueueGoesNearestFirstToTheCameraItselfDepthIncluded) {
    // The camera stands at z = -20, so this probe is 50 + 20 = 70 away and the other about 20.9,
    // the root of 36 + 400. Measured in the plane alone they would be 0 and 6 away and the order
    // would turn round. The deep one is also registered first, so the order of registration cannot
    // give the expected answer either.
    ProbeSpawner& deep = Probe({0, 0, 50}, "deep");
    ProbeSpawner& aside = Probe({6, 0, 0}, "aside");
    for (ProbeSpawner* probe : {&deep, &aside}) {
        probe->ready = false;
        manager().Register(probe, true);
    }
    DecorationSpawnerManager::CameraAreas camera = Camera({0, 0});
    camera.position.z = -20;
    camera.deactivationFar = camera.deactivationNear;
    manager().OverrideCamera(camera);
    manager().OnBroadcastSignal(BroadcastEventType::GAME_AREA_ENTER, {});
    manager().ForceRespawn();
    manager().Update();
    EXPECT_THAT(m_log, testing::ElementsAre("aside", "deep")) << "right above the camera, but 70 deep";
}

TEST_F(DecorationSpawnerManagerTest, ItsLayersPartAtTenAndSixtyAndEachIsLeftBehindByItsOwnArea) {
    // Pairs of a depth and whether the probe there should respawn. The values sit on both sides of
    // each border: 10 already belongs to the far layer, and 60 no longer does.
    const std::vector<std::pair<float, bool>> depths{{9.99f, true}, {10.f, false}, {59.9f, false}, {60.f, true}};
    std::vector<ProbeSpawner*> probes;
    for (const auto& [z, respawned] : depths) {
        ProbeSpawner& probe = Probe({0, 0, z});
        probe.ready = false;
        manager().Register(&probe, true);
        probes.push_back(&probe);
    }
    // Only the far layer's area has been left.
    DecorationSpawnerManager::CameraAreas camera = Camera({0, 0});
    camera.deactivationFar = FastBounds2D(500, 500, 10, 10);
    manager().OverrideCamera(camera);
    manager().OnBroadcastSignal(BroadcastEventType::GAME_AREA_ENTER, {});
    manager().ForceRespawn();
    for (ProbeSpawner* probe : probes) probe->removals = 0;  // a forced reset takes back what is out
    manager().Update();
    for (size_t i = 0; i < depths.size(); ++i) {
        SCOPED_TRACE(depths[i].first);
        // A queued probe whose layer's area lies elsewhere is told to remove its entities in place
        // of respawning, so the two counts are opposites: 1 and 0 where the layer is in view, 0
        // and 1 at depths 10 and 59.9.
        EXPECT_EQ(probes[i]->respawns, depths[i].second ? 1 : 0);
        EXPECT_EQ(probes[i]->removals, depths[i].second ? 0 : 1);
    }
}

TEST_F(DecorationSpawnerManagerTest, ItsStripsReachTenUnitsIntoTheInnerRectangleAndBeyondTheOuterOne) {
    manager().OnBroadcastSignal(BroadcastEventType::GAME_AREA_ENTER, {});
    // The first pass after an entry takes whatever is in view. It is spent here, before the probes
    // exist, so what they receive later has to come from the strips.
    LookAt({0, 0});
    // After the first pass; the camera's inner rectangle is 40 by 32 and its outer one 50 by 42 about it.
    ProbeSpawner& inside = Probe({0, -10, 0}, "inside");
    ProbeSpawner& beyond = Probe({33, 0, 0}, "beyond");
    ProbeSpawner& further = Probe({0, -30, 0}, "further");
    for (ProbeSpawner* probe : {&inside, &beyond, &further}) manager().Register(probe, true);
    LookAt({0, 0});
    EXPECT_TRUE(m_log.empty()) << "a camera standing still looks at no strip";

    // From (1, -1) the inner rectangle's bottom is at -17, and ten units up from there reach -7,
    // which takes in the probe at -10. On the right the outer edge is at 26, and ten units beyond
    // it reach 36, which takes in 33. The probe at -30 is below the outer bottom, -22, and stays
    // out: that strip reaches inwards, not down.
    LookAt({1, -1});
    EXPECT_GE(inside.respawns, 1) << "the bottom strip";
    EXPECT_GE(beyond.respawns, 1) << "the right strip";
    EXPECT_EQ(further.respawns, 0);

    // Back up and to the left: the top strip reaches beyond the outer rectangle, the left one into the inner.
    ProbeSpawner& above = Probe({0, 29, 0}, "above");
    ProbeSpawner& higher = Probe({0, 34, 0}, "higher");
    ProbeSpawner& left = Probe({-12, 0, 0}, "left");
    for (ProbeSpawner* probe : {&above, &higher, &left}) manager().Register(probe, true);
    // Back at the middle the outer top is at 21, so the top strip reaches 31 and takes in 29 but
    // not 34. The inner left edge is at -20, and ten units inwards reach -10, which takes in -12.
    LookAt({0, 0});
    EXPECT_GE(above.respawns, 1) << "the top strip";
    EXPECT_GE(left.respawns, 1) << "the left strip";
    EXPECT_EQ(higher.respawns, 0);
}

TEST_F(DecorationSpawnerManagerTest, WithoutACameraItWaitsAndItsFirstPassComesOnceOneIsThere) {
    ProbeSpawner& probe = Probe({0, 0, 0});
    manager().Register(&probe, true);
    manager().OnBroadcastSignal(BroadcastEventType::GAME_AREA_ENTER, {});
    RunFrames();
    // Without a camera this Update leaves the first pass pending and does not count it as done.
    // Were it used up here, the probe in the middle of the view would have to wait for a strip to
    // cross it. The checks ask for at least one respawn, since a probe that is ready may be chosen
    // again.
    manager().Update();
    EXPECT_EQ(probe.respawns, 0);
    manager().OverrideCamera(Camera({0, 0}));
    manager().Update();
    EXPECT_GE(probe.respawns, 1);
}

TEST(SpawnerWeights, TheDevelopersSwitchesForceOnlyTheRollsOfSpawnersLeftToChance) {
    const auto rolls = [](float chance) {
        // A set keeps one entry for each different value: twenty free rolls leave more than ten, a
        // forced one leaves a single entry.
        std::set<float> seen;
        for (int i = 0; i < 20; ++i) {
            const float roll = SpawnerActivationRoll(chance);
            EXPECT_TRUE(roll >= 0.f && roll <= 100.f) << roll;
            seen.insert(roll);
        }
        return seen;
    };
    EXPECT_GT(rolls(50.f).size(), 10u) << "a roll of chance alone";
    // Both on: the switch that makes them fail wins.
    for (const auto& [fail, pass, forced] : {std::tuple{true, false, 100.f}, {false, true, 0.f}, {true, true, 100.f}}) {
        DebugSettings::spawnChance0 = fail;
        DebugSettings::spawnChance100 = pass;
        // A forced failure is a roll of 100 and a forced pass a roll of 0, whatever the chance
        // between 0 and 99.9. A chance of 100 is left out of the loop because the switches do not
        // touch it.
        for (const float chance : {0.f, 50.f, 99.9f}) EXPECT_EQ(rolls(chance), std::set{forced}) << chance;
        EXPECT_GT(rolls(100.f).size(), 10u) << "a sure spawner is left to its own roll";
    }
    // The switches are static and would otherwise stay on for the tests that follow.
    DebugSettings::spawnChance0 = DebugSettings::spawnChance100 = false;
}

TEST(SpawnerWeights, EveryTemplateIsPickedByItsWeight) {
    std::vector<SpawnerEntityTemplate> templates{{"a", 1}, {"b", 2}, {"c", 1}};
    // The weights 1, 2, 1 add up to 4 and become 25, 50 and 25 percent. The list is also put in
    // ascending order, with a before c as they stood, so from here on an index refers to the new
    // order.
    ASSERT_TRUE(NormalizeChances(templates));
    EXPECT_EQ(TemplateNames(templates), (std::vector<std::string>{"a", "c", "b"}));
    const std::vector<float> chances{25, 25, 50};
    // The roll is measured against running sums of 25, 50 and 100: 10 falls into the first share,
    // 30 into the second and 75 into the third.
    EXPECT_EQ(PickByWeight(chances, 10.f), 0);
    EXPECT_EQ(PickByWeight(chances, 30.f), 1);
    EXPECT_EQ(PickByWeight(chances, 75.f), 2);
    // The lowest possible roll meets a first weight of 0. It has to go on to the next entry, or a
    // template without a chance would be picked now and then.
    const std::vector<float> withNothing{0, 100};
    EXPECT_EQ(PickByWeight(withNothing, 0.f), 1);

    std::array<int, 3> picked{};
    // Of 4000 picks about 1000, 1000 and 2000 are due, with a usual spread near 30, so a tolerance
    // of 150 leaves ample room for chance. The checked access throws if an index outside the three
    // ever comes back.
    for (int i = 0; i < 4000; ++i) ++picked.at(PickTemplate(templates));
    EXPECT_NEAR(picked[0], 1000, 150);
    EXPECT_NEAR(picked[1], 1000, 150);
    EXPECT_NEAR(picked[2], 2000, 150);

    // Weights that add up to 0 cannot be scaled to a hundred, which is reported as false so that
    // the caller does not pick from them.
    std::vector<SpawnerEntityTemplate> none{{"a", 0}};
    EXPECT_FALSE(NormalizeChances(none));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

/// Spawners laid out from data, held inactive so that no start decides for them; the tests initialise them by hand.
class SpawnerKindsTest : public SpawnerTest {
protected:
    // The order matters: the instance is inactive, so Initialize is called by hand, and the pools
    // are built after it because the spawner asks for its pool there. Built earlier, they would
    // lack the templates of this spawner.
    template <class T>
    T& Lay(const std::string& components, Vec3 position = {}) {
        SceneObject& source = MakeTemplate("{'active': false, 'components': " + components + "}");
        T& spawner = *source.Instantiate(position, Quat::identity)->template GetComponent<T>();
        spawner.Initialize();
        PoolManager::Build();
        return spawner;
    }

    template <class T>
    static void Complete(T& spawner) {
        // Gives up after ten calls, so that a spawner that never finishes its wave fails the
        // test's later checks and does not hang the run.
        for (int calls = 0; calls < 10 && !spawner.Respawn(); ++calls) {
        }
    }
};

TEST_F(SpawnerKindsTest, ASpawnerWaitsForItsTriggersAndEndsOnItsKillCount) {
    Spawner& spawner = Lay<Spawner>(R"({'Spawner': {'entityTemplateList': [{'name': 'PF_Lamb'}],
        'activationTriggers': [{'type': 'TIME', 'value': 30}],
        'deactivationKillTriggers': [{'sku': 'Lamb', 'value': 3}]}})");
    EXPECT_FALSE(spawner.CanSpawn(29.f, 0.f));
    EXPECT_TRUE(spawner.CanSpawn(30.f, 0.f));
    // Two kills of the three do not end it. At three it refuses and is marked for removal, and the
    // count set back to 0 afterwards shows that the end is remembered by the spawner and not
    // worked out again from the counts.
    RewardManager::killCount()["Lamb"] = 2;
    EXPECT_TRUE(spawner.CanSpawn(30.f, 0.f));
    RewardManager::killCount()["Lamb"] = 3;
    EXPECT_FALSE(spawner.CanSpawn(30.f, 0.f));
    EXPECT_TRUE(spawner.readyToBeDisabled());
    RewardManager::killCount()["Lamb"] = 0;
    EXPECT_FALSE(spawner.CanSpawn(30.f, 0.f)) << "once done, for good";
}

TEST_F(SpawnerKindsTest, ASpawnerStartsOnAnyOfItsTriggersAndEndsOnAnyReachedOne) {
    struct Case {
        const char* triggers;
        float phase;
        bool bonusReady;
        int lambs;  // killed in the run, or never when negative
        float time, xp;
        bool spawns;
    };
    // The values lie right at the borders: XP of 99 and 100, 499 and 500, times of 59 and 60. A
    // boss phase starts a spawner when it is reached, at 2, but ends it only when it is passed, at
    // 3. BOSS_PHASE_EXIT starts nothing, however far time, xp and phase have gone, and
    // BONUS_LEVEL_READY ends nothing. Where two triggers are given, one of them is enough.
    const Case cases[] = {
        {"", 0.f, false, -1, 0.f, 0.f, true},
        {"'activationTriggers': [{'type': 'XP', 'value': 100}]", 0.f, false, -1, 0.f, 99.f, false},
        {"'activationTriggers': [{'type': 'XP', 'value': 100}]", 0.f, false, -1, 0.f, 100.f, true},
        {"'activationTriggers': [{'type': 'BOSS_PHASE_ENTER', 'value': 2}]", 1.f, false, -1, 0.f, 0.f, false},
        {"'activationTriggers': [{'type': 'BOSS_PHASE_ENTER', 'value': 2}]", 2.f, false, -1, 0.f, 0.f, true},
        {"'activationTriggers': [{'type': 'BONUS_LEVEL_READY', 'value': 0}]", 0.f, false, -1, 0.f, 0.f, false},
        {"'activationTriggers': [{'type': 'BONUS_LEVEL_READY', 'value': 0}]", 0.f, true, -1, 0.f, 0.f, true},
        {"'activationTriggers': [{'type': 'BOSS_PHASE_EXIT', 'value': 0}]", 9.f, true, -1, 1e6f, 1e6f, false},
        {"'activationKillTriggers': [{'sku': 'Lamb', 'value': 3}]", 0.f, false, -1, 1e6f, 1e6f, false},
        {"'activationKillTriggers': [{'sku': 'Lamb', 'value': 3}]", 0.f, false, 2, 0.f, 0.f, false},
        {"'activationKillTriggers': [{'sku': 'Lamb', 'value': 3}]", 0.f, false, 3, 0.f, 0.f, true},
        {"'activationTriggers': [{'type': 'XP', 'value': 100}, {'type': 'TIME', 'value': 30}]", 0.f, false, -1, 30.f,
         0.f, true},
        {"'deactivationTriggers': [{'type': 'XP', 'value': 500}]", 0.f, false, -1, 0.f, 499.f, true},
        {"'deactivationTriggers': [{'type': 'XP', 'value': 500}]", 0.f, false, -1, 0.f, 500.f, false},
        {"'deactivationTriggers': [{'type': 'TIME', 'value': 60}]", 0.f, false, -1, 59.f, 0.f, true},
        {"'deactivationTriggers': [{'type': 'TIME', 'value': 60}]", 0.f, false, -1, 60.f, 0.f, false},
        {"'deactivationTriggers': [{'type': 'BOSS_PHASE_ENTER', 'value': 2}]", 2.f, false, -1, 0.f, 0.f, true},
        {"'deactivationTriggers': [{'type': 'BOSS_PHASE_ENTER', 'value': 2}]", 3.f, false, -1, 0.f, 0.f, false},
        {"'deactivationTriggers': [{'type': 'BONUS_LEVEL_READY', 'value': 0}]", 0.f, true, -1, 0.f, 0.f, true},
        {"'deactivationKillTriggers': [{'sku': 'Lamb', 'value': 3}]", 0.f, false, -1, 0.f, 0.f, true},
        {"'deactivationKillTriggers': [{'sku': 'Lamb', 'value': 3}]", 0.f, false, 2, 0.f, 0.f, true},
        {"'deactivationKillTriggers': [{'sku': 'Lamb', 'value': 3}]", 0.f, false, 3, 0.f, 0.f, false},
        {"'deactivationTriggers': [{'type': 'XP', 'value': 500}, {'type': 'TIME', 'value': 60}]", 0.f, false, -1, 60.f,
         0.f, false},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(fmt::format("{} at {} s and {} xp", expected.triggers, expected.time, expected.xp));
        // The counts are shared between cases and are emptied first. An absent entry is a case of
        // its own, beside a count that is too low.
        RewardManager::killCount().clear();
        if (expected.lambs >= 0) RewardManager::killCount()["Lamb"] = expected.lambs;
        Spawner& spawner =
            Lay<Spawner>(fmt::format("{{'Spawner': {{'entityTemplateList': [{{'name': 'PF_Lamb'}}]{}{}}}}}",
                                     *expected.triggers ? ", " : "", expected.triggers));
        spawner.SetBossPhaseEnter(expected.phase);
        if (expected.bonusReady) spawner.SetBonusLevelReady();
        EXPECT_EQ(spawner.CanSpawn(expected.time, expected.xp), expected.spawns);
        // Only a reached end marks it to be taken away; one that has not begun waits on.
        const bool ended = std::string_view(expected.triggers).starts_with("'deactivation") && !expected.spawns;
        // The prefix covers both the plain and the kill triggers that end a spawner. A refusal
        // under any other trigger means that it has not begun, and it must not be marked for
        // removal.
        EXPECT_EQ(spawner.readyToBeDisabled(), ended);
        spawner.object().DestroyNow();
    }
}

TEST_F(SpawnerKindsTest, APremiumCreatureComesBackTheMoreRarelyTheMoreOfItThePlayerHasHad) {
    Spawner& spawner = Lay<Spawner>(R"({'Spawner': {'entityTemplateList': [{'name': 'PF_Lamb'}],
        'isPremiumCurrencyNPC': true}})");
    DebugSettings::ignoreSpawnTime = true;  // each refusal waits out a respawn time of its own
    const auto comesBack = [](Spawner& spawner) {
        int times = 0;
        for (int i = 0; i < 800; ++i) times += spawner.CanRespawn();
        return times;
    };
    // The rules' coefficients are both 1: a chance of 1 / (1 + kills).
    EXPECT_EQ(comesBack(spawner), 800);
    // The count is kept by the template's name, not by its sku. With 3 had, the chance is 1 / (1 +
    // 3), so about 200 of 800 tries succeed; the usual spread is about 12, and 50 is four times
    // that.
    RewardManager::npcPremiumCount()["PF_Lamb"] = 3;
    EXPECT_NEAR(comesBack(spawner), 200, 50);
    Spawner& other =
        Lay<Spawner>(R"({'Spawner': {'entityTemplateList': [{'name': 'PF_TubeMan'}], 'isPremiumCurrencyNPC': true}})");
    EXPECT_EQ(comesBack(other), 800) << "only its own creature's kills count";
    Spawner& plain = Lay<Spawner>(R"({'Spawner': {'entityTemplateList': [{'name': 'PF_Lamb'}]}})");
    EXPECT_EQ(comesBack(plain), 800) << "the same creature, not for premium currency, comes back every time";
    // Static like the other switches, so it is put back for the tests that follow.
    DebugSettings::ignoreSpawnTime = false;
}

TEST_F(SpawnerKindsTest, AFlockStandsOnARingAndAWaveKilledWholeDelaysTheNext) {
    Spawner& spawner = Lay<Spawner>(R"({'Spawner': {'entityTemplateList': [{'name': 'PF_Lamb'}], 'quantity': [4, 4],
        'homePosDistance': [1, 3], 'hasGroupBonus': true}})");
    Complete(spawner);
    const std::vector<Entity*> lambs = Lambs();
    ASSERT_EQ(lambs.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const Vec3 offset = lambs[i]->transform().position();
        // Four lambs divide the circle into quarter turns: lamb i stands at i * 90 degrees. A dot
        // product of 1 between the two unit directions checks the angle whatever the distance is,
        // and the distance is checked apart from it: at least 1, or 1.5 for every second lamb, and
        // at most 2.
        const float angle = Math::Pi / 2 * static_cast<float>(i);
        EXPECT_NEAR(Vec2::Dot(offset.xy().normalized(), {std::cos(angle), std::sin(angle)}), 1.f, 1e-4f);
        EXPECT_GE(offset.length(), i % 2 ? 1.5f : 1.f);
        EXPECT_LE(offset.length(), 2.f + 1e-4f);
    }

    int flocks = 0;
    Messenger::AddListener<MessengerEvents::FLOCK_EATEN>(
        {&spawner, [&](Transform*, IEntity*, const Reward&) { ++flocks; }});
    // The last of these kills completes the wave. It is then counted, and a waiting time is drawn
    // from the range in spawnTime.
    for (Entity* lamb : lambs) lamb->Disable(true);
    EXPECT_EQ(spawner.respawnCount(), 1);
    EXPECT_TRUE(spawner.spawnTime().Contains(spawner.respawnTime()));
    EXPECT_EQ(flocks, 0) << "lambs that score nothing pay no bonus";
    EXPECT_FALSE(spawner.CanRespawn()) << "the next wave waits its time";
    spawner.ForceRemoveEntities();
    EXPECT_TRUE(spawner.CanRespawn()) << "a spawner taken back starts again with no time to wait";
}

TEST_F(SpawnerKindsTest, ASpawnerOfTwoWavesWaitsItsTimeAfterTheFirstAndEndsForTheRunAfterTheSecond) {
    Spawner& spawner = Lay<Spawner>(R"({'Spawner': {'entityTemplateList': [{'name': 'PF_Lamb'}], 'maxSpawns': 2,
        'spawnTime': [5, 8]}})");
    Complete(spawner);
    for (Entity* lamb : Lambs()) lamb->Disable(true);
    EXPECT_EQ(spawner.respawnCount(), 1);
    EXPECT_TRUE(spawner.spawnTime().Contains(spawner.respawnTime())) << spawner.respawnTime();
    EXPECT_FALSE(spawner.readyToBeDisabled());
    RunFrames();
    // Complete calls Respawn without asking CanRespawn, so the second wave does not wait. The test
    // looks at the time that was drawn, between 5 and 8, and not at its passing. The frame before
    // it lets the pool take the first lambs back.
    Complete(spawner);
    for (Entity* lamb : Lambs()) lamb->Disable(true);
    EXPECT_EQ(spawner.respawnCount(), 2);
    EXPECT_TRUE(spawner.readyToBeDisabled()) << "its last wave";
}

TEST_F(SpawnerKindsTest, AMixThatAvoidsRepeatsPutsEachOfItsTemplatesInEveryWaveOnce) {
    PackageTemplate("PF_Sheep", "{'components': {'Entity': {'sku': 'Sheep'}}}");
    PackageTemplate("PF_Goat", "{'components': {'Entity': {'sku': 'Goat'}}}");
    LoadShippedBundles();
    Spawner& spawner = Lay<Spawner>(R"({'Spawner': {'entityTemplateList': [{'name': 'PF_Lamb'}, {'name': 'PF_Goat'},
        {'name': 'PF_Sheep'}], 'quantity': [3, 3], 'mixEntities': true, 'forceHeterogeneityMix': true}})");
    // Three free and equal picks would give three different animals in 2 of 9 waves, and six such
    // waves in a row about once in 8000 runs, so repeated waves tell the rule from luck. The
    // multiset keeps doubles, which a plain set would hide.
    for (int wave = 0; wave < 6; ++wave) {
        Complete(spawner);
        std::multiset<std::string> skus;
        for (Entity* entity : Lambs()) skus.insert(entity->sku());
        EXPECT_EQ(skus, (std::multiset<std::string>{"Goat", "Lamb", "Sheep"})) << "wave " << wave;
        for (Entity* entity : Lambs()) entity->Disable(true);
        RunFrames();
    }
}

TEST_F(SpawnerKindsTest, AFlockKilledWholeByThePlayerPaysATenthOfItsScorePerCreatureForEveryCreature) {
    PackageTemplate("PF_Sheep", "{'components': {'Entity': {'sku': 'Sheep'}}}");
    LoadShippedBundles();
    // The content is a single row, which gives a sheep a score of 13 and so fixes the bonus worked
    // out below.
    DefinitionsManager::SharedInstance()->InitializeWithContent(
        {{"ENTITIES", {"rows"}}}, {{"rows", "<Definitions><Definition sku='Sheep' rewardScore='13'/></Definitions>"}});
    struct Case {
        bool groupBonus;
        bool lastByThePlayer;
        bool paid;
    };
    // The bonus needs two things, and each is missing once: the spawner must be set to pay it, and
    // every sheep must have been killed, the last one included.
    for (const auto& [groupBonus, lastByThePlayer, paid] :
         {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        Spawner& spawner =
            Lay<Spawner>(fmt::format("{{'Spawner': {{'entityTemplateList': [{{'name': 'PF_Sheep'}}], 'quantity': [4, "
                                     "4], 'hasGroupBonus': {}}}}}",
                                     groupBonus));
        Complete(spawner);
        const std::vector<Entity*> sheep = Lambs();
        ASSERT_EQ(sheep.size(), 4u);
        const float score = sheep[0]->score();
        ASSERT_EQ(score, 13.f);
        using Bonuses = std::vector<std::pair<float, IEntity*>>;
        Bonuses bonuses;
        Messenger::AddListener<MessengerEvents::FLOCK_EATEN>(
            {&spawner,
             [&](Transform*, IEntity* last, const Reward& reward) { bonuses.emplace_back(reward.score, last); }});
        // In the third case just the fourth sheep leaves without being killed; the first three are
        // killed in every case.
        for (size_t i = 0; i < sheep.size(); ++i) sheep[i]->Disable(lastByThePlayer || i + 1 < sheep.size());
        // A tenth of the first's 13 for each of the four spawned, 5.2, for each of the four killed, cut to 20.
        const Bonuses expected = paid ? Bonuses{{20.f, sheep[3]}} : Bonuses{};
        EXPECT_EQ(bonuses, expected) << groupBonus << lastByThePlayer;
        // The wave counts as done by a full kill whether or not a bonus is paid. One sheep that
        // merely went away leaves the count at 0.
        EXPECT_EQ(spawner.respawnCount(), lastByThePlayer ? 1 : 0);
        spawner.ForceRemoveEntities();
        spawner.object().DestroyNow();
        RunFrames();
    }
}

TEST_F(SpawnerKindsTest, AHerdStandsAlongItsLineTurnedAsTheLineIs) {
    // The rotation of 90 degrees turns the line from the x axis onto the y axis, so x has to be 0
    // for all three, and the distances from -3 to 3 are found in y.
    Spawner& spawner = Lay<Spawner>(R"({'Spawner': {'entityTemplateList': [{'name': 'PF_Lamb'}], 'quantity': [3, 3],
        'homePosDistance': [-3, 3], 'homePosMethod': 'Line', 'homePosLineRotation': 90}})");
    Complete(spawner);
    std::vector<float> along;
    for (const Entity* lamb : Lambs()) {
        EXPECT_NEAR(lamb->transform().position().x, 0.f, 1e-4f) << "an upright line";
        along.push_back(lamb->transform().position().y);
    }
    ASSERT_EQ(along.size(), 3u);
    // Sorted because the test does not care which lamb got which third. The thirds are 2 units
    // long with middles at -2, 0 and 2, and 0.9 from the middle is still within the third.
    std::ranges::sort(along);
    // Each in its third of the line, a little off its middle.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(along[i], -2.f + 2.f * static_cast<float>(i), 0.9f);
}

TEST_F(SpawnerKindsTest, AStarPatternKeepsItsTakenPointsEmptyUntilAllAreTaken) {
    SpawnerStar& star = Lay<SpawnerStar>(R"({'SpawnerStar': {'entityTemplate': 'PF_Lamb', 'quantity': 5,
        'coinsRewardFlock': 7, 'points': [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0], [4, 0, 0]]}})");
    Complete(star);
    const std::vector<Entity*> first = Lambs();
    // The lambs stand in the order of the points, so these kills take the points at x = 0 and x =
    // 2. The others are taken back unharmed, and the next wave fills 1, 3 and 4 alone.
    first[0]->Disable(true);
    first[2]->Disable(true);
    star.ForceRemoveEntities();
    RunFrames();
    Complete(star);
    std::vector<float> xs;
    for (const Entity* lamb : Lambs()) xs.push_back(lamb->transform().position().x);
    std::ranges::sort(xs);
    EXPECT_EQ(xs, (std::vector<float>{1, 3, 4}));

    std::vector<float> combos;
    Messenger::AddListener<MessengerEvents::STAR_COMBO>({&star, [&](Transform*, IEntity* last, const Reward& reward) {
                                                             // A combo without a last entity would be noted as
                                                             // -1, so the one comparison with 7 checks the reward
                                                             // and the entity together.
                                                             combos.push_back(last ? reward.coins : -1.f);
                                                         }});
    for (Entity* lamb : Lambs()) lamb->Disable(true);
    EXPECT_EQ(combos, std::vector<float>{7});
    // Taking the last points opens the whole pattern again, the two taken in the first wave
    // included. If they stayed taken, the next wave would have no point to fill.
    for (int point = 0; point < 5; ++point) EXPECT_TRUE(star.IsPointAlive(point));

    star.UpdateBounds();
    // The points span 0 to 4 in x and nothing in y. A margin of 2.5 on every side makes that 4 + 5
    // = 9 wide and 5 high, from (-2.5, -2.5).
    EXPECT_EQ(star.boundingRect(), Rect(-2.5f, -2.5f, 9.f, 5.f));
}

TEST_F(SpawnerKindsTest, ABackgroundFlockKilledWholePaysItsBonusAsABurntKill) {
    PackageTemplate("PF_Crow", "{'components': {'EntityBg': {}}}");
    LoadShippedBundles();
    SpawnerBg& spawner =
        Lay<SpawnerBg>("{'SpawnerBg': {'entityTemplateStr': 'PF_Crow', 'quantity': [6, 6], 'flockBonus': 10}}");
    Complete(spawner);
    ASSERT_EQ(EntityManager::instance()->entitiesBg().size(), 6u);
    std::vector<std::pair<float, KillType>> kills;
    Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
        {&spawner,
         [&](Transform*, IEntity*, const Reward& reward, KillType type) { kills.emplace_back(reward.score, type); }});
    // The loop walks a copy, since disabling a crow changes the manager's list.
    for (EntityBg* crow : std::vector(EntityManager::instance()->entitiesBg())) crow->Disable(true);
    // One message for the whole flock and none for the single crows: a bonus of 10 for each of the
    // 6 makes 60.
    EXPECT_EQ(kills, (std::vector<std::pair<float, KillType>>{{60.f, KillType::BURNT}}));
    EXPECT_FALSE(spawner.CanRespawn()) << "it comes back only where a camera sees it";
}

TEST_F(SpawnerKindsTest, ConditionsStartOnAnyTriggerAndEndOnAnyReachedOne) {
    // The component is read off the template itself and no instance is made, since the answers
    // asked for depend on the arguments and the shared counts.
    const auto conditions = [&](const std::string& fields) {
        return MakeTemplate("{'components': {'SpawnerConditions': " + fields + "}}").GetComponent<SpawnerConditions>();
    };
    const Ptr<SpawnerConditions> none = conditions("{}");
    EXPECT_FALSE(none->IsAvailable()) << "without a dragon there is no tier to meet";
    // With no triggers the two questions have opposite answers: there is nothing to wait for, so
    // it is ready at once, and nothing to end it, so it runs on even at a million seconds and xp.
    EXPECT_TRUE(none->IsReadyToSpawn(0, 0));
    EXPECT_FALSE(none->IsReadyToBeDisabled(1e6f, 1e6f));

    const Ptr<SpawnerConditions> some = conditions(R"({'activationTriggers': [{'type': 'TIME', 'value': 30}],
        'activationKillTriggers': [{'sku': 'birds', 'value': 5}], 'deactivationTriggers': [{'type': 'XP', 'value': 500}],
        'deactivationKillTriggers': [{'sku': 'Lamb', 'value': 3}]})");
    EXPECT_FALSE(some->IsReadyToSpawn(29, 0));
    EXPECT_TRUE(some->IsReadyToSpawn(30, 0));
    // At time 0 the TIME trigger is not met, so the kills of the category must be enough by
    // themselves.
    RewardManager::categoryKillCount()["birds"] = 5;
    EXPECT_TRUE(some->IsReadyToSpawn(0, 0)) << "kill triggers count by category";
    EXPECT_FALSE(some->IsReadyToBeDisabled(0, 499));
    EXPECT_TRUE(some->IsReadyToBeDisabled(0, 500));
    // Here the count is kept by sku, not by category: 2 of 3 is not enough, and with time and xp
    // at 0 the third kill alone ends it.
    RewardManager::killCount()["Lamb"] = 2;
    EXPECT_FALSE(some->IsReadyToBeDisabled(0, 0));
    RewardManager::killCount()["Lamb"] = 3;
    EXPECT_TRUE(some->IsReadyToBeDisabled(0, 0));
}

TEST_F(SpawnerTest, TheElfsGiftsAreGivenTheSquareOfItsBoundingRectangleAsTheirArea) {
    PetXmasElfSpawner& elf =
        *MakeTemplate("{'components': {'PetXmasElfSpawner': {}}}").GetComponent<PetXmasElfSpawner>();
    // The rectangle runs from 0 to 2 both ways, so the area's centre is at (1, 1) and its sides
    // are 2. The points at 0.1 and -0.1 lie on either side of its left edge.
    ASSERT_EQ(elf.boundingRect(), Rect(0.f, 0.f, 2.f, 2.f));
    const Shared<AreaBounds> area = elf.area();
    EXPECT_EQ(area->center(), Vec3(1.f, 1.f, 0.f)) << "its middle, in the level's plane";
    EXPECT_FLOAT_EQ(area->sizeX(), 2.f);
    EXPECT_FLOAT_EQ(area->sizeY(), 2.f);
    EXPECT_TRUE(area->Contains({0.1f, 1.9f, 0.f}));
    EXPECT_FALSE(area->Contains({-0.1f, 1.f, 0.f}));
    EXPECT_EQ(elf.area(), area) << "asked again, the same area, brought up to date";
    EXPECT_EQ(area->center(), Vec3(1.f, 1.f, 0.f));
}

TEST_F(SpawnerTest, TheDogDrawsItsPreyByTheChancesOfTheCandidatesWhosePoolsExist) {
    PackageTemplate("PF_Goat", "{'components': {'Entity': {'sku': 'Goat'}}}");
    // The pools are built before the dog is made, because it chooses among the candidates that
    // have one.
    for (const char* name : {"PF_Lamb", "PF_TubeMan", "PF_Goat"}) PoolManager::RequestPool(name, 1);
    PoolManager::Build();
    // The first candidate has no pool: its chance counts for nothing.
    PetDogSpawner& dog = *MakeTemplate(
                              "{'components': {'PetDogSpawner': {'possibleSpawners': ["
                              "{'spawnTemplate': 'PF_Wolf', 'chance': 10}, {'spawnTemplate': 'PF_Lamb'}, "
                              "{'spawnTemplate': 'PF_TubeMan', 'chance': 3}, "
                              "{'spawnTemplate': 'PF_Goat', 'chance': 0}]}}}")
                              .Instantiate()
                              ->GetComponent<PetDogSpawner>();
    RunFrames();
    std::map<std::string, int> drawn;
    constexpr int DRAWS = 4000;
    for (int draw = 0; draw < DRAWS; ++draw) {
        dog.RamdomizeEntity();
        ++drawn[dog.GetSelectedTemplateStr()];
    }
    // Without the wolf and the goat, the lamb's default chance of 1 stands against the tube man's
    // 3, which makes a quarter and three quarters of the draws, about 1000 and 3000. The tolerance
    // is 4000 / 25 = 160, against a usual spread of about 27.
    EXPECT_EQ(drawn.size(), 2u) << "a chance of 0 is never drawn, a candidate without a pool never";
    EXPECT_NEAR(drawn["PF_Lamb"], DRAWS / 4, DRAWS / 25);
    EXPECT_NEAR(drawn["PF_TubeMan"], DRAWS * 3 / 4, DRAWS / 25);
    // The index refers to the shortened list, so the lamb is 0 and not 1, although the wolf is
    // written before it.
    EXPECT_EQ(dog.chosenIndex(), dog.GetSelectedTemplateStr() == "PF_Lamb" ? 0 : 1) << "among those with pools";
}

TEST_F(SpawnerTest, TheElfDropsTwoGiftsOfEachKindOrAsManyAsTheAreaPoolsAndAKindComesBackWhenOneOfItsGiftsIsEaten) {
    for (const char* kind : {"Red", "Green", "Blue"})
        PackageTemplate(fmt::format("PF_Gift{}", kind),
                        fmt::format("{{'components': {{'Entity': {{'sku': 'Gift{}'}}}}}}", kind));
    for (const int blueInTheArea : {0, 3}) {
        SCOPED_TRACE(blueInTheArea ? "the area pools three blue gifts" : "the area gives the gifts no size");
        // New pools for each round, so that the second does not find the first one's gifts in
        // place of the area's sizes.
        PoolManager::CreateInstance(true);
        if (blueInTheArea) {
            // The name of the rules file carries the level and the area that PreBuild is given. It
            // names the blue gift alone, so red and green fall back to two in both rounds.
            DefinitionsManager::SharedInstance()->InitializeWithContent(
                GameRuleFiles(), {{"Rules/NPC_Pools_level_0_area1", "<Definition sku='PF_GiftBlue' poolSize='3'/>"}});
            PoolManager::PreBuild("level_0", "area1");
        }
        const Ptr<SceneObject> pet = MakeTemplate(
                                         "{'components': {'PetXmasElfSpawner': {'possibleSpawners': "
                                         "['PF_GiftRed', 'PF_GiftGreen', 'PF_GiftBlue']}}}")
                                         .Instantiate();
        PetXmasElfSpawner& elf = *pet->GetComponent<PetXmasElfSpawner>();
        RunFrames();
        std::map<std::string, int> dropped;
        // Eight tries are one more than the largest supply, 2 + 2 + 3 = 7, so the loop ends at a
        // Respawn that fails and not for want of tries: the seventh in the first round, the eighth
        // in the second.
        for (int gift = 0; gift < 8; ++gift) {
            elf.RamdomizeEntity();
            if (!elf.Respawn()) break;
            ++dropped[elf.GetSelectedTemplateStr()];
        }
        const int blue = blueInTheArea ? blueInTheArea : 2;
        EXPECT_EQ(elf.gifts(), 4 + blue);
        EXPECT_EQ(dropped, (std::map<std::string, int>{{"PF_GiftBlue", blue}, {"PF_GiftGreen", 2}, {"PF_GiftRed", 2}}));
        EXPECT_FALSE(elf.CanRespawn());

        Entity* green = nullptr;
        // The check for an active object passes over gifts that rest in the pool, which carry the
        // same sku.
        for (Entity* entity : Scenes::FindComponents<Entity>())
            if (entity->sku() == "GiftGreen" && entity->object().activeInHierarchy()) green = entity;
        ASSERT_TRUE(green);
        // The gift is reported as eaten. The count falls at once, but the gift can be drawn again
        // only when the pool has it back, hence the frame before CanRespawn is asked.
        elf.RemoveEntity(green, true);
        EXPECT_EQ(elf.gifts(), 3 + blue);
        RunFrames();
        ASSERT_TRUE(elf.CanRespawn());
        elf.RamdomizeEntity();
        EXPECT_EQ(elf.GetSelectedTemplateStr(), "PF_GiftGreen") << "the only kind with a gift left in its pool";
        // Both the gifts and the elf go before the pools are made anew for the next round, so that
        // the next search for a green gift cannot find an old one.
        elf.ForceRemoveEntities();
        pet->DestroyNow();
    }
}

TEST_F(SpawnerTest, AMachineSpawnerFillsOneFlockWithBodiesAboutTheOriginOutsideAnyPool) {
    const Ptr<SceneObject> trial = MakeTemplate(
                                       "{'components': {'MachineSpawner': {'machine': {'template': "
                                       "'Game/Entities/Air/PF_Finch'}, 'spawns': 4}}}")
                                       .Instantiate();
    // One frame is enough for the spawner to make its four bodies and join them into a flock; no
    // pool is requested or built for them.
    RunFrames(1);
    const Group& flock = *trial->GetComponent<MachineSpawner>()->flock();
    ASSERT_EQ(flock.count(), 4);
    EXPECT_TRUE(flock.leader());
    for (int i = 0; i < flock.count(); ++i) {
        // The spawner stands at the origin, so the length of a position is the distance from it:
        // at most 1, with a little room for rounding.
        EXPECT_LE(flock[i]->transform().position().length(), 1.f + 1e-4f);
        EXPECT_FALSE(flock[i]->object().transform().parent()) << "made in the world, not taken from a pool";
    }
}

TEST_F(SpawnerTest, ACollectionStartsTheSpawnersDecorationsAndPointsOfInactiveObjectsOnceWhenTheLevelStarts) {
    // The fixture makes the spawner and entity managers but not this one, and the barn's point
    // needs it to register with.
    ActionPointManager::CreateInstance(true);
    SceneObject& level = *MakeTemplate(R"({'components': {'SpawnerCollection':
        {'abstractSpawners': ['flock'], 'autoSpawners': ['hut'], 'actionPoints': ['barn']}},
        'children': {'flock': {'active': false, 'position': [10, 4, 0], 'components': {'FlockSpawner': {}}},
                     'hut': {'active': false, 'components': {'AutoSpawnBehaviour': {}}},
                     'barn': {'active': false, 'position': [-5, 0, 0], 'components': {'ActionPoint': {'radius': 1}}}}})")
                              .Instantiate();
    RunFrames();
    const FlockSpawner& flock = *level.FindDescendant("flock")->GetComponent<FlockSpawner>();
    // The flock is registered although its object is inactive, which shows that the collection and
    // not the engine has started it. The hut and the barn are switched on instead.
    ASSERT_EQ(manager().spawners().size(), 1u);
    EXPECT_EQ(manager().spawners().front().get(), &flock);
    EXPECT_EQ(flock.boundingRect().center(), Vec2(10, 4));
    EXPECT_EQ(flock.boundingRect().size(), Vec2(2, 2)) << "a spawner without a size covers two metres";
    EXPECT_TRUE(level.FindDescendant("hut")->activeSelf());
    EXPECT_TRUE(level.FindDescendant("barn")->activeSelf());
    EXPECT_EQ(ActionPointManager::instance()->actionPoints().size(), 1u);

    // The engine starting them later does not start them again.
    level.FindDescendant("flock")->SetActive(true);
    RunFrames();
    EXPECT_EQ(manager().spawners().size(), 1u);
    EXPECT_EQ(ActionPointManager::instance()->actionPoints().size(), 1u);
}

}  // namespace
}  // namespace game
