#include "engine/render/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/StartedGameFixture.h"
#include "game/devtools/profiler/ProfilerControlPanelController.h"
#include "game/devtools/profiler/ProfilerSettingsManager.h"
#include "game/devtools/profiler/ProfilerSpawnerController.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

class ProfilerSwitchesTest : public StartedGameFixture {
protected:
    ProfilerSwitchesTest() : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment("dev");
        StartGame();
        m_panel = SceneObject::Create("Panel")->AddComponent<ProfilerControlPanelController>();
    }

    static Ptr<MeshRenderer> Drawn(const std::string& name, std::string_view shader) {
        const Ptr<MeshRenderer> renderer = SceneObject::Create(name)->AddComponent<MeshRenderer>();
        renderer->setSharedMaterial(Material::OfShader(shader));
        return renderer;
    }

    Ptr<ProfilerControlPanelController> m_panel;
};

TEST_F(ProfilerSwitchesTest, TheDrawingOrderComesBackToEachMaterialWhateverRenderersAreFoundAtTheRestore) {
    const Ptr<MeshRenderer> dragon = Drawn("dragon", "World/Dragon");
    const Ptr<MeshRenderer> creature = Drawn("creature", "World/Creature");
    const int dragonQueue = dragon->material()->renderQueue();
    const int creatureQueue = creature->material()->renderQueue();

    m_panel->Queues_OnQueuesValueChanged(false);
    EXPECT_EQ(dragon->material()->renderQueue(), 500);
    EXPECT_EQ(creature->material()->renderQueue(), 1000);

    // Renderers come and go between the two: a new one ahead of the others, and the dragon's object switched off.
    const Ptr<MeshRenderer> newcomer = Drawn("newcomer", "World/Creature");
    const int newcomerQueue = newcomer->material()->renderQueue();
    dragon->object().SetActive(false);
    m_panel->Queues_OnQueuesValueChanged(true);
    EXPECT_EQ(dragon->material()->renderQueue(), dragonQueue);
    EXPECT_EQ(creature->material()->renderQueue(), creatureQueue);
    EXPECT_EQ(newcomer->material()->renderQueue(), newcomerQueue);

    // A restore without a reorder changes nothing.
    creature->material()->setRenderQueue(1234);
    m_panel->Queues_OnQueuesValueChanged(true);
    EXPECT_EQ(creature->material()->renderQueue(), 1234);
}

TEST_F(ProfilerSwitchesTest, AHiddenSceneShowsAgainAsItWasAndArtIsClassedByName) {
    Scene& menu = Scenes::active();
    const Ptr<SceneObject> off = SceneObject::Create("off");
    off->SetActive(false);
    ProfilerControlPanelController::GameScene_Toggle(menu.name());
    EXPECT_TRUE(std::ranges::none_of(menu.roots(), &SceneObject::activeSelf));
    ProfilerControlPanelController::GameScene_Toggle(menu.name());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(m_panel->object().activeSelf());
    ProfilerControlPanelController::GameScene_Toggle("SC_NotLoaded");

    EXPECT_TRUE(ProfilerControlPanelController::IsBackgroundArtScene("ART_L1_Background_Castle"));
    EXPECT_FALSE(ProfilerControlPanelController::IsForegroundArtScene("ART_L1_Background_Castle"));
    EXPECT_TRUE(ProfilerControlPanelController::IsForegroundArtScene("ART_Level0_Area1"));
    EXPECT_FALSE(ProfilerControlPanelController::IsForegroundArtScene("SP_Level0_Area1"));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(ProfilerSpawnerCounts, CountOneByOneToNineThenByTensToTwoHundred) {
    for (const auto& [option, count] : {std::pair{0, 1}, {8, 9}, {9, 10}, {10, 20}, {28, 200}}) {
        EXPECT_EQ(ProfilerSpawnerController::CountOfOption(option), count) << option;
    }
}

TEST_F(ProfilerSwitchesTest, TheSpawnerTestPutsItsTemplateDownInARowAndTakesItAway) {
    const Ptr<ProfilerSpawnerController> spawner =
        SceneObject::Create("Spawner")->AddComponent<ProfilerSpawnerController>();
    RunFrames(1);
    ProfilerSettingsManager::Spawner_Template = "PF_Sheep";
    spawner->SetNumEntities(2);
    spawner->Spawn();
    ASSERT_EQ(spawner->spawned().size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(spawner->spawned()[i]->transform().position(), Vec3(float(i), 0.f, 0.f));
    spawner->CleanUp();
    EXPECT_TRUE(spawner->spawned().empty());
    EXPECT_EQ(spawner->GetTemplate("PF_NoSuchThing"), nullptr);
    ProfilerSettingsManager::Spawner_Template.clear();
    ProfilerSettingsManager::Spawner_NumEntities = 0;
}

}  // namespace
}  // namespace game
