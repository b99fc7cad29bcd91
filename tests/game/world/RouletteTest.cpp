/*
 * Spawners are driven by hand against a run clock that the tests set directly, to check when they
 * show, hold back or send out creatures and when they remove themselves. The fixture packages the
 * templates, loads the bundles and creates the managers and the run. A spawner is then
 * instantiated and initialized, and its pools requested and built, before it is asked to respawn.
 * WagonTest adds a track that its depots find by name.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/body/MachineWagon.h"
#include "game/ai/body/Signals.h"
#include "game/app/run/GameSceneControllerBase.h"
#include "game/assets/ShippedBundles.h"
#include "game/core/pools/PoolManager.h"
#include "game/profile/SaveFixture.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spawners/PeriodicSpawners.h"
#include "game/world/spawners/SpawnerManager.h"

namespace game {
namespace {

/// A pen that swaps sheep and goats every half second, and waits three seconds after the dragon takes one.
class RouletteTest : public SaveFixture {
protected:
    // The templates are packaged before the bundles are loaded, and the tests later load them by
    // the names given here.
    RouletteTest() {
        for (const char* name : {"Sheep", "Goat"}) {
            PackageTemplate(fmt::format("PF_{}", name),
                            fmt::format("{{'components': {{'Entity': {{'sku': '{}'}}, 'RigidBody': {{'gravity': "
                                        "false}}, 'MachineGround': {{}}, 'AIPilot': {{}}}}}}",
                                        name));
        }
        // Both ends of spawnTime are 3, so the pause after a kill is exactly three seconds and the
        // times checked below can be exact.
        PackageTemplate("PF_Pen",
                        "{'components': {'SpawnerRoulette': {'entityTemplateList': [{'name': 'PF_Sheep'}, {'name': "
                        "'PF_Goat'}], 'spawnTime': [3, 3]}}}");
        PackageTemplate("PF_EveningPen",
                        "{'components': {'SpawnerRoulette': {'entityTemplateList': [{'name': 'PF_Sheep'}]}, "
                        "'SpawnerConditions': {'deactivationTriggers': [{'type': 'TIME', 'value': 10}]}}}");
        LoadShippedBundles();
        SpawnerManager::CreateInstance(true);
        EntityManager::CreateInstance(true);
        m_run = MakeTemplate("{'components': {'GameSceneControllerBase': {'standalone': true}}}")
                    .Instantiate()
                    ->GetComponent<GameSceneControllerBase>();
    }

    /// Ticked by hand, as the spawner manager would once the camera is near.
    SpawnerRoulette& Pen() {
        const Ptr<SceneObject> pen = Resources::LoadTemplate("PF_Pen")->Instantiate(Vec3(4, 0, 0), Quat::identity);
        SpawnerRoulette& roulette = *pen->GetComponent<SpawnerRoulette>();
        roulette.Initialize();
        // Both animals need a pool, since the pen may show either. The requests come first and
        // Build follows them.
        for (const char* name : {"PF_Sheep", "PF_Goat"}) PoolManager::RequestPool(name, 3);
        PoolManager::Build();
        return roulette;
    }

    // Moves only the run's clock, without running a frame, so a test can jump to either side of a
    // deadline.
    void At(float seconds) { m_run->setElapsedSeconds(seconds); }

    Ref<GameSceneControllerBase> m_run;
};

TEST_F(RouletteTest, AnAnimalInTheDragonsMouthOrOnFireIsNotSwappedAwayAndItsDeathStartsThePause) {
    struct Case {
        const char* what;
        // Left empty for the plain case, in which the swap must go ahead.
        std::optional<SignalType> dying;
    };
    for (const Case& test :
         {Case{"grazing", std::nullopt}, Case{"chewed", SignalType::Chewing}, Case{"burning", SignalType::Burning}}) {
        SCOPED_TRACE(test.what);
        SpawnerRoulette& pen = Pen();
        At(0.f);
        pen.Respawn();
        const Ptr<IEntity> shown = pen.currentEntity();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->transform().position(), Vec3(4, 0, 0));
        if (test.dying) shown->machine()->SetSignal(*test.dying, true);
        // A second is longer than the half second between swaps, so one is due in every case and
        // only the signal can hold it back.
        At(1.f);
        pen.Respawn();
        if (!test.dying) {
            // Swapped: the one shown went back to its pool.
            EXPECT_FALSE(shown->object().activeSelf());
        } else {
            EXPECT_EQ(pen.currentEntity().get(), shown.get());
            EXPECT_TRUE(shown->object().activeSelf());
            // Its death is the player's kill: the pen shows nothing for three seconds.
            shown->Disable(true);
            // The death came at 1, so the pause of 3 lasts until 4: nothing is shown at 3.9, and
            // an animal is back at 4.1.
            At(3.9f);
            pen.Respawn();
            EXPECT_FALSE(pen.currentEntity());
            At(4.1f);
            pen.Respawn();
            EXPECT_TRUE(pen.currentEntity());
        }
        // Every case makes a pen of its own, so this one's animals and the pen itself are cleared
        // away before the next begins.
        pen.ForceRemoveEntities();
        pen.object().Destroy();
        RunFrames();
    }
}

TEST_F(RouletteTest, APenPastItsLastHourShowsNothingMoreAndGoesOnceTheCameraHasLeftIt) {
    // Kept for the whole test, as it is turned away from the pen later on.
    const GameEye eye = MakeGameEye({4, 0, -20});
    // Started as a level starts it: it keeps its conditions and waits, put away, for the manager.
    const Ref<SceneObject> pen = Resources::LoadTemplate("PF_EveningPen")->Instantiate(Vec3(4, 0, 0), Quat::identity);
    RunFrames();
    ASSERT_TRUE(pen);
    SpawnerRoulette& roulette = *pen->GetComponent<SpawnerRoulette>();
    roulette.Initialize();
    PoolManager::RequestPool("PF_Sheep", 3);
    PoolManager::Build();

    At(1.f);
    ASSERT_TRUE(roulette.CanRespawn());
    // Respawn has not been called: asking CanRespawn is enough to bring the animal out.
    EXPECT_TRUE(roulette.currentEntity());
    // Cleared so that an animal seen after closing time could only be a new one.
    roulette.ForceRemoveEntities();

    At(11.f);
    // The template closes the pen at 10, and the clock now stands at 11.
    EXPECT_FALSE(roulette.CanRespawn()) << "its time is over";
    EXPECT_FALSE(roulette.currentEntity());
    RunFrames();
    EXPECT_TRUE(pen) << "still in view, it stays";

    // The pen stands at x = 4, far out of view from x = 400. It is asked once more and given a
    // frame, after which the reference to it is empty.
    eye.look({400, 0, -20});
    EXPECT_FALSE(roulette.CanRespawn());
    RunFrames();
    EXPECT_FALSE(pen) << "out of view, it is gone for good";
}

/// A straight track named "Mine" along x, and a depot beside it that sends the miners' wagon along it every two
/// seconds.
class WagonTest : public RouletteTest {
protected:
    // The track is made here, ahead of any depot, because a depot looks its rail up by name.
    WagonTest() {
        MakeTemplate(
            "{'children': {'Mine': {'components': {'BSpline::BezierSpline': {'points': [[0, 0, 0], "
            "[10, 0, 0], [20, 0, 0], [30, 0, 0]]}, 'RailMeshBuilder': {'spline': '.', 'material': "
            "'World/Ground'}}}}}")
            .Instantiate();
        RunFrames();
    }

    /// Started as a level starts it, then taken up by the manager.
    Ref<SceneObject> Depot(std::string_view rail) {
        const Ref<SceneObject> depot =
            MakeTemplate(fmt::format("{{'components': {{'SpawnerWagon': {{'railName': '{}', 'entityTemplateList': "
                                     "[{{'name': 'PF_WorkerWagon'}}], 'spawnTime': [2, 2]}}, 'SpawnerConditions': "
                                     "{{}}}}}}",
                                     rail))
                .Instantiate(Vec3(4, 0, 0), Quat::identity);
        RunFrames();
        // A depot that names no rail is gone after its first frame, so there is no component left
        // to initialize and the empty reference is handed back for the test to check.
        if (!depot) return depot;
        depot->GetComponent<SpawnerWagon>()->Initialize();
        PoolManager::RequestPool("PF_WorkerWagon", 3);
        PoolManager::Build();
        return depot;
    }
};

TEST_F(WagonTest, ADepotSendsAWagonEveryFewSecondsAndTakesBackEachOneThatIsPutAway) {
    MakeGameEye({4, 0, -20});
    const Ref<SceneObject> depot = Depot("Mine");
    ASSERT_TRUE(depot);
    SpawnerWagon& wagons = *depot->GetComponent<SpawnerWagon>();
    At(1.f);
    ASSERT_TRUE(wagons.CanRespawn());
    EXPECT_TRUE(wagons.IsRespawing());
    wagons.Respawn();
    EXPECT_EQ(wagons.wagonsOut(), 1);
    // The first wagon left at 1 and the wait is exactly 2, so the next is due at 3: too early at
    // 2.5, sent at 3.1.
    At(2.5f);
    wagons.Respawn();
    EXPECT_EQ(wagons.wagonsOut(), 1) << "not two seconds yet";
    At(3.1f);
    wagons.Respawn();
    ASSERT_EQ(wagons.wagonsOut(), 2);

    // An entity that did not come from this depot, so its removal must leave the count alone.
    IEntity* stranger = Resources::LoadTemplate("PF_Sheep")->Instantiate()->GetComponent<IEntity>().get();
    wagons.RemoveEntity(stranger, true);
    EXPECT_EQ(wagons.wagonsOut(), 2) << "a wagon it did not send changes nothing";

    std::vector<IEntity*> out;
    // Wagons waiting in the pool are inactive, and the filter leaves them out, so only the two
    // sent remain.
    for (MachineWagon* wagon : Scenes::FindComponents<MachineWagon>())
        if (wagon->object().activeInHierarchy()) out.push_back(wagon->GetComponent<IEntity>().get());
    ASSERT_EQ(out.size(), 2u);
    // Only the entity is told. The depot's count falls without the test calling RemoveEntity.
    out.front()->Disable(false);
    EXPECT_EQ(wagons.wagonsOut(), 1) << "a wagon put away goes back to its pool";
    EXPECT_FALSE(out.front()->object().activeSelf());
}

TEST_F(WagonTest, ADepotWithoutARailOfItsLevelTakesItselfAway) {
    MakeGameEye({4, 0, -20});
    EXPECT_FALSE(Depot("")) << "naming no rail, it goes as the level starts";
    const Ref<SceneObject> lost = Depot("Nowhere");
    // Unlike the depot with no name, this one outlives its start, since the missing rail only
    // matters once it is asked to respawn.
    ASSERT_TRUE(lost);
    At(1.f);
    EXPECT_FALSE(lost->GetComponent<SpawnerWagon>()->CanRespawn());
    RunFrames();
    EXPECT_FALSE(lost) << "naming a rail that its level lacks, it goes at its first try";
}

}  // namespace
}  // namespace game
