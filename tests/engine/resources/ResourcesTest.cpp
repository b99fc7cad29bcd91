#include <gmock/gmock.h>

#include "engine/base/Files.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Bundle.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace engine {

class ShelfNote : public Asset {
    CLASS(ShelfNote, Asset)

public:
    std::shared_ptr<TextAsset> text;
};

class ShelfReader : public Component {
    CLASS(ShelfReader, Component)

public:
    std::shared_ptr<ShelfNote> note;
    Ref<SceneObject> other;
};

DESCRIBE(ShelfNote, text)
DESCRIBE(ShelfReader, note, other)

namespace {

using testing::ElementsAre;

const Bundle::Contents FILES = {
    {"Shelf/Page.txt", "words"},
    {"Shelf/Page.ShelfNote.asset", R"({"class": "ShelfNote", "text": "shelf/page"})"},
    {"Shelf/deep/Hen.template", R"({"components": {"ShelfReader": {"other": {"template": "Shelf/deep/Egg"}}}})"},
    {"Shelf/deep/Egg.template",
     R"({"components": {"ShelfReader": {"note": "Shelf/Page", "other": {"template": "Shelf/deep/Hen"}}}})"},
    {"Shelf/SC_Yard.scene", R"({"children": {"gate": {"components": {"ShelfReader": {"note": "Shelf/Page"}}}}})"},
};

class ResourcesTest : public EngineTest {
protected:
    void Mount(const Bundle::Contents& files) {
        for (const auto& [name, bytes] : files) ASSERT_TRUE(Files::Write(scratchFolder() / name, bytes));
        Resources::Mount(scratchFolder());
    }

    std::filesystem::path WriteBundle(std::string_view bytes) {
        EXPECT_TRUE(Files::Write(scratchFolder() / "bundle", bytes));
        return scratchFolder() / "bundle";
    }
};

TEST_F(ResourcesTest, APathAndAClassGiveOneSharedAssetWhateverTheCase) {
    Mount(FILES);
    const auto note = Resources::Load<ShelfNote>("SHELF/page");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->name(), "Page");
    EXPECT_EQ(note->text, Resources::Load<TextAsset>("Shelf/Page"));
    EXPECT_EQ(note->text->text(), "words");
    EXPECT_FALSE(Resources::Load<Template>("Shelf/Page"));
    EXPECT_FALSE(Resources::Load<TextAsset>("Shelf/Page.txt"));
    EXPECT_THAT(Resources::List("shelf", Template::StaticClass()), ElementsAre("Shelf/deep/Egg", "Shelf/deep/Hen"));
    EXPECT_TRUE(Resources::List("Shel").empty());
}

TEST_F(ResourcesTest, TemplatesMayReferToEachOtherAndScenesLoadByName) {
    Mount(FILES);
    const Ptr<SceneObject> hen = Resources::LoadTemplate("Shelf/deep/Hen");
    EXPECT_TRUE(hen->dormant());
    EXPECT_EQ(hen->GetComponent<ShelfReader>()->other->GetComponent<ShelfReader>()->other.get(), hen.get());
    EXPECT_EQ(hen->Instantiate()->name(), "Hen(Clone)");

    ASSERT_TRUE(Scenes::LoadNow("SC_Yard"));
    EXPECT_TRUE(Scenes::FindComponent<ShelfReader>()->note);
}

TEST_F(ResourcesTest, LoadsAcrossFramesEndOnTheNextFrame) {
    Mount(FILES);
    const auto found = Resources::LoadAsync<Template>("Shelf/deep/Egg");
    const auto missing = Resources::LoadAsync<Template>("Shelf/none");
    EXPECT_FALSE(found->done());
    EXPECT_TRUE(Resources::Busy());
    RunFrames();
    EXPECT_EQ(found->templateRoot()->name(), "Egg");
    EXPECT_TRUE(missing->done() && missing->failed());
    EXPECT_FALSE(Resources::Busy());
}

TEST_F(ResourcesTest, UnloadingTheUnusedKeepsWhatIsHeld) {
    Mount(FILES);
    auto note = Resources::Load<ShelfNote>("Shelf/Page");
    const std::weak_ptr text = note->text;
    Resources::UnloadUnused();
    EXPECT_THAT(Resources::Live(), testing::IsSupersetOf<std::shared_ptr<Asset>>({note, note->text}));
    note.reset();
    Resources::UnloadUnused();
    EXPECT_TRUE(text.expired());
}

TEST_F(ResourcesTest, ADamagedDocumentIsNoneAndAnError) {
    Mount({{"Shelf/Torn.template", "{"}});
    EXPECT_FALSE(Resources::LoadTemplate("Shelf/Torn"));
    EXPECT_TRUE(TakeError("Shelf/Torn.template is damaged"));
}

TEST_F(ResourcesTest, WhatWasMadeFromABundleOutlivesIt) {
    const auto load = Bundle::LoadAsync(WriteBundle(Bundle::Pack(FILES)));
    EXPECT_FALSE(load->bundle());
    RunFrames();
    Bundle& bundle = *load->bundle();
    EXPECT_THAT(bundle.scenePaths(), ElementsAre("Shelf/SC_Yard"));
    EXPECT_TRUE(Resources::SceneExists("SC_Yard"));
    EXPECT_FALSE(Resources::SceneExists("SC_Barn"));

    const Ref<SceneObject> egg = bundle.LoadAsset<Template>("egg")->root();
    const Ref<SceneObject> copy = egg->Instantiate();
    const auto late = bundle.LoadAssetAsync("Hen");
    bundle.Unload();
    RunFrames();
    EXPECT_FALSE(egg);
    EXPECT_TRUE(late->failed());
    EXPECT_FALSE(Resources::Exists("Shelf/Page"));
    EXPECT_FALSE(Resources::SceneExists("SC_Yard"));
    EXPECT_EQ(copy->GetComponent<ShelfReader>()->note->text->text(), "words");
}

TEST_F(ResourcesTest, ABundleReadsItsFilesAsTheyWereWhenItLoadedThoughTheFileIsReplacedOrGone) {
    const std::filesystem::path file = WriteBundle(Bundle::Pack({{"Shelf/Old.txt", "first words"}}));
    const std::shared_ptr<Bundle> bundle = Bundle::Load(file);
    ASSERT_TRUE(bundle);
    WriteBundle(Bundle::Pack({{"Shelf/Old.txt", "other words, and longer"}}));
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Shelf/Old")->text(), "first words");
    const std::shared_ptr<Bundle> second = Bundle::Load(WriteBundle(Bundle::Pack({{"Shelf/Gone.txt", "kept"}})));
    ASSERT_TRUE(second);
    std::filesystem::remove(file);
    EXPECT_EQ(second->LoadAsset<TextAsset>("Shelf/Gone")->text(), "kept");
}

TEST_F(ResourcesTest, ABundleThatIsCutShortAnywhereDoesNotLoad) {
    const std::string whole = Bundle::Pack({{"a.txt", "some"}, {"b.txt", "bytes"}});
    for (size_t size = 0; size < whole.size(); ++size) EXPECT_FALSE(Bundle::Load(WriteBundle(whole.substr(0, size))));
    EXPECT_FALSE(Bundle::Load(WriteBundle(whole + "x")));
    EXPECT_FALSE(Bundle::Load(scratchFolder() / "no bundle"));
    EXPECT_TRUE(Bundle::Load(WriteBundle(whole)));

    // Sizes that add up to the file but that no file can have.
    const size_t json = whole.find('{');
    const size_t line = whole.find('\n', json);
    ASSERT_NE(line, std::string::npos);
    for (const char* sizes : {R"({"a.txt": -1, "b.txt": 10})", R"({"a.txt": 9, "b.txt": "x"})"}) {
        const std::string forged = whole.substr(0, json) + sizes + whole.substr(line);
        EXPECT_FALSE(Bundle::Load(WriteBundle(forged))) << sizes;
    }
}

}  // namespace
}  // namespace engine
