// The spawners' layer of a level: the intro that it sends in about the dragon's spawn point, and when that goes.
#include "game/ContentFixture.h"
#include "game/devtools/editor/LevelEditor.h"
#include "game/world/spawners/Spawner.h"
#include "game/world/spawners/SpawnerManager.h"

namespace game {
namespace {

class LevelLayersTest : public ContentFixture {};

TEST_F(LevelLayersTest, TheIntroJoinsTheSpawnersAtWorkOnceAndGoesWhenItsLastSpawnerIsDone) {
    PackageTemplate("IntroSpawners/SP_Three",
                    "{'children': {'a': {'components': {'Spawner': {}}}, 'b': {'components': {'Spawner': {}}}, "
                    "'c': {'components': {'Spawner': {}}}}}");
    const std::vector<Ref<ISpawner>>& spawning = SpawnerManager::instance()->spawning();
    LevelTypeSpawners& layer = *SceneObject::Create("spawners")->AddComponent<LevelTypeSpawners>();
    SceneObject& point = *layer.GetDragonSpawnPoint("", true, true);
    layer.InstantiateSpawner(point, "IntroSpawners/SP_Three");
    const Ref<SceneObject> root = layer.spawnerRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->transform().parent().get(), &point.transform());
    EXPECT_EQ(root->transform().position(), point.transform().position());
    ASSERT_EQ(layer.spawnersCount(), 3);

    const std::vector<Spawner*> spawners = root->GetComponentsInChildren<Spawner>(true);
    for (Spawner* spawner : spawners) EXPECT_EQ(std::ranges::count(spawning, Ref<ISpawner>(spawner)), 1);

    // Spawners with nothing to spawn take themselves away at their start, so their calls are kept beforehand.
    std::vector<std::function<void(AbstractSpawner&)>> done;
    for (Spawner* spawner : spawners) done.push_back(spawner->OnDone);
    for (int i = 0; i < 2; ++i) done[i](*spawners[i]);
    RunFrames();
    EXPECT_TRUE(root) << "one is still at work";
    done[2](*SceneObject::Create("another")->AddComponent<Spawner>());
    RunFrames();
    EXPECT_FALSE(root);
    EXPECT_FALSE(layer.spawnerRoot());
}

TEST_F(LevelLayersTest, AnIntroThatCannotBeMadeLeavesTheLayerAsItWas) {
    LevelTypeSpawners& layer = *SceneObject::Create("spawners")->AddComponent<LevelTypeSpawners>();
    layer.IntroSpawn("");  // no spawn point
    layer.InstantiateSpawner(*layer.GetDragonSpawnPoint("", true, true), "IntroSpawners/SP_Missing");
    EXPECT_FALSE(layer.spawnerRoot());
    EXPECT_EQ(layer.spawnersCount(), 0);
}

}  // namespace
}  // namespace game
