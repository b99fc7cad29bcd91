/*
 * Covers the helpers for scene optimisation: the quality suffixes, the lists of scene names, the
 * swap of normal-mapped materials for high-definition ones, and two small test components. The
 * scene lists are read from a temporary data folder that the test fills itself. The material tests
 * build renderers in the scene first, because adding the loader component is what sets off the
 * swap.
 */
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/ui/events/Raycaster.h"
#include "game/ContentFixture.h"
#include "game/devtools/debug/SceneTestComponents.h"
#include "game/devtools/optimization/OptimizationDataInfo.h"
#include "game/devtools/profiler/SceneMaterialDynamicLoader.h"
#include "support/EngineTest.h"

namespace game {
namespace {

TEST(OptimizationDataInfo, NamesTheSuffixOfEachQualityLevelAndKnowsThemAgain) {
    using Level = OptimizationDataInfo::QualityLevelsType;
    EXPECT_EQ(OptimizationDataInfo::GetSufix(Level::Low), "LD");
    EXPECT_EQ(OptimizationDataInfo::GetSufix(Level::Medium), "MD");
    EXPECT_EQ(OptimizationDataInfo::GetSufix(Level::High), "HD");
    // A value outside the enumeration gets the high suffix.
    EXPECT_EQ(OptimizationDataInfo::GetSufix(static_cast<Level>(7)), "HD");
    // The match is exact, so lower-case "md" is not a suffix.
    for (const auto& [text, known] : {std::pair{"MD", true}, {"LD", true}, {"HD", true}, {"XD", false}, {"md", false}})
        EXPECT_EQ(OptimizationDataInfo::IsASufix(std::string_view(text)), known) << text;
    EXPECT_FALSE(OptimizationDataInfo::IsASufix(std::nullopt));
}

/// With a data folder of its own in front of the game's.
class OptimizationScenesTest : public EngineTest {
protected:
    OptimizationScenesTest() : EngineTest(Options()) {}

    // Static because it is called to make the base class's argument, before this object exists.
    static EngineOptions Options() {
        // /proc/self/exe is Linux's link to the running program. Finding the game's data beside it
        // keeps the test independent of the working directory.
        const Files::Path build = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        return {.dataFolders = {Folder(), build / "data"}};
    }
    static const Files::Path& Folder() {
        // Made at the first call and kept, so the engine's options and the test's file writes name
        // the same folder.
        static const Files::Path folder = Files::MakeTemporaryFolder() / "optimisation-data";
        return folder;
    }
};

TEST_F(OptimizationScenesTest, TheSceneListsNameTheScenesDirectlyInTheirFoldersWithoutTheExtension) {
    // None of the scene files has been written yet; the answer is an empty list and not a failure.
    EXPECT_TRUE(OptimizationDataInfo::GetArtScenes().empty());
    for (const char* file : {"Game/Scenes/Levels/Art/ART_Meadow.scene", "Game/Scenes/Levels/Art/ART_Caves.scene",
                             "Game/Scenes/Levels/Art/notes.txt", "Game/Scenes/Levels/Art/old/ART_Old.scene",
                             "Game/Scenes/Levels/Spawners/SP_Meadow.scene"}) {
        std::filesystem::create_directories((Folder() / file).parent_path());
        ASSERT_TRUE(Files::Write(Folder() / file, "{}"));
    }
    std::vector<std::string> art = OptimizationDataInfo::GetArtScenes();
    // A directory gives its entries in no fixed order, so the names are sorted before they are
    // compared.
    std::ranges::sort(art);
    EXPECT_EQ(art, (std::vector<std::string>{"ART_Caves", "ART_Meadow"}));
    EXPECT_EQ(OptimizationDataInfo::GetSpawnerScenes(), std::vector<std::string>{"SP_Meadow"});
    EXPECT_TRUE(Files::DeleteTree(Folder()));
}

class SceneOptimisationTest : public ContentFixture {
protected:
    // `normalMap` is the name of the texture property to fill; left empty, the material has no
    // normal map and the loader passes it over.
    static std::shared_ptr<Material> Named(std::string name, std::string_view normalMap = {}) {
        auto material = std::make_shared<Material>();
        material->setName(std::move(name));
        if (!normalMap.empty()) material->SetTexture(normalMap, std::make_shared<Texture>(2, 2));
        return material;
    }

    // The renderer sits on an object of its own in the scene. The loader is not handed it and has
    // to find it there.
    static Ptr<MeshRenderer> RendererWith(const Renderer::Materials& materials) {
        const Ptr<MeshRenderer> renderer = SceneObject::Create("renderer")->AddComponent<MeshRenderer>();
        renderer->setSharedMaterials(materials);
        return renderer;
    }
};

TEST_F(SceneOptimisationTest, NormalMappedMaterialsTakeTheirHighDefinitionNamesakeOnceAndMissingOnesAreNotSoughtAgain) {
    Package("Material/HD/Rock.Material.asset", R"({"class": "Material"})");
    const std::shared_ptr<Material> rock = Named("Rock", "_NM");
    const std::shared_ptr<Material> plain = Named("Plain");
    const std::shared_ptr<Material> moss = Named("Moss", "_BumpMap");
    // The same material fills two slots, to show that both are replaced and not just the first
    // match.
    const Ptr<MeshRenderer> first = RendererWith({rock, rock, plain});
    const Ptr<MeshRenderer> second = RendererWith({moss, Named("Rock", "_NormalMap")});

    // No frame runs after this, so the swap has to be complete once the component has been added.
    // Renderers made later would miss that pass.
    const Ptr<SceneMaterialDynamicLoader> loader =
        SceneObject::Create("loader")->AddComponent<SceneMaterialDynamicLoader>();
    // Loads by the packaged path without ".Material.asset". The comparisons below are of pointers,
    // so the loader must have put in this very object and not a copy.
    const std::shared_ptr<Material> hd = Resources::Load<Material>("Material/HD/Rock");
    ASSERT_TRUE(hd);
    EXPECT_EQ(first->sharedMaterials(), (Renderer::Materials{hd, hd, plain}));
    EXPECT_EQ(first->sharedMaterial(), hd);
    // The second renderer's copy of the same name takes the replacement already loaded; one with none keeps its own.
    EXPECT_EQ(second->sharedMaterials(), (Renderer::Materials{moss, hd}));
    // Two different materials named Rock share one entry, since replacements are kept by name.
    EXPECT_EQ(loader->materialDictionary().size(), 1u);
    // Moss was sought and not found. Plain is absent because, without a normal map, it was not
    // sought.
    EXPECT_EQ(std::vector(loader->blackList().begin(), loader->blackList().end()), std::vector<std::string>{"Moss"});
    // The replacement has no normal map of its own.
    EXPECT_EQ(loader->CheckMaterials(), "Material Rock normal present: False\n");

    // A second pass skips the missing one at once and keeps what was swapped.
    loader->processRenderer(*second);
    EXPECT_EQ(second->sharedMaterials(), (Renderer::Materials{moss, hd}));
}

TEST_F(SceneOptimisationTest, TheTestBodyRunsAlongXAndTheTestCameraTakesNoPointers) {
    PackageTemplate("Tests/PF_TestBody",
                    "{'components': {'RigidBody': {'gravity': false}, 'RBodyMotionTEST': {'body': '.'}}}");
    const Ptr<SceneObject> holder = Resources::LoadTemplate("Tests/PF_TestBody")->Instantiate();
    RunFrames(3);
    // Gravity is off in the template, so the sideways speed comes from the motion component alone.
    EXPECT_NEAR(holder->GetComponent<RigidBody>()->velocity().x, RBodyMotionTEST::SPEED, 1e-4f);
    EXPECT_GT(holder->transform().position().x, 0.f);

    const Ptr<SceneObject> camera = SceneObject::Create("camera");
    const Ptr<ColliderRaycaster> raycaster = camera->AddComponent<ColliderRaycaster>();
    // The mask has to start with some layer set, or finding it at zero later would show no change.
    ASSERT_NE(raycaster->layers().bits, 0u);
    camera->AddComponent<DisableLoadingTEST>();
    RunFrames(1);
    EXPECT_EQ(raycaster->layers().bits, 0u);
}

}  // namespace
}  // namespace game
