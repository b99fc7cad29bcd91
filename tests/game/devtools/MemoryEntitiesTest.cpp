/*
 * Checks that the debug panel for pooled creatures measures their memory during a run, shows the
 * total as text and counts from zero again after a reset.
 */
#include "engine/text/Text.h"
#include "game/StartedGameFixture.h"
#include "game/devtools/memory/MemoryEntitiesController.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

class MemoryEntitiesTest : public StartedGameFixture {
protected:
    // Start::Later holds the start back, so that the dev environment is chosen before StartGame
    // runs.
    MemoryEntitiesTest() : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment("dev");
        StartGame();
    }
};

TEST_F(MemoryEntitiesTest, MeasuresThePooledCreaturesAndStartsAgainFromNothing) {
    StartRun();
    PackageTemplate("Tests/PF_PoolsMemory",
                    "{'components': {'MemoryEntitiesController': {'memoryAllText': 'total'}},"
                    " 'children': {'total': {'rect': {}, 'components': {'Text': {}}}}}");
    const Ptr<SceneObject> holder = Resources::LoadTemplate("Tests/PF_PoolsMemory")->Instantiate();
    ASSERT_TRUE(holder);
    const Ptr<Text> total = holder->Find("total")->GetComponent<Text>();
    const Ptr<MemoryEntitiesController> pools = holder->GetComponent<MemoryEntitiesController>();
    RunFrames(2);
    // The reset writes the text too, so the panel reads 0.00 before anything is measured.
    pools->OnReset();
    EXPECT_EQ(total->text(), "0.00/40 MB");

    pools->GetTemplatesFromScene();
    EXPECT_GT(pools->memory(), 0.f);
    EXPECT_GT(pools->meshes(), 0.f);
    // The three parts may not exceed the total; the 0.001 allows for rounding when the floats are
    // added.
    EXPECT_LE(pools->meshes() + pools->textures() + pools->animations(), pools->memory() + 1e-3f);
    EXPECT_EQ(total->text(), fmt::format("{:.2f}/40 MB", pools->memory()));

    // A second measurement counts afresh rather than adding to the first.
    const float first = pools->memory();
    pools->OnReset();
    pools->GetTemplatesFromScene();
    EXPECT_FLOAT_EQ(pools->memory(), first);
}

}  // namespace
}  // namespace game
