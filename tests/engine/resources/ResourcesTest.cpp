/*
 * Checks how a resource path turns into a shared asset, from mounted folders and from packed
 * bundles. Most cases write a table of file names and bytes into the scratch folder, mount it or
 * pack it into a bundle file, then load by path and class and look at what came back. Loads begun
 * with LoadAsync end when a frame runs, so those cases call RunFrames before they read the result.
 * Errors that a load logs are taken with TakeError straight after it. Two small described classes
 * let the documents refer to a text, a note and another template's object.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Bundle.h"
#include "engine/resources/ResourceContext.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Shelf.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Scenes.h"
#include "support/ClosedInput.h"
#include "support/EngineTest.h"

namespace engine {

// An asset read from a document whose text is given there as a path. The class of the field
// decides what is found: in FILES both the note and its text sit at "Shelf/Page".
class ShelfNote : public Asset {
    CLASS(ShelfNote, Asset)

public:
    // Shared ownership keeps the text loaded for as long as the note is held, which the unloading
    // test relies on.
    std::shared_ptr<TextAsset> text;
};

// A component that refers to an asset and to another template's object, so that documents can
// point across files and even in a circle.
class ShelfReader : public Component {
    CLASS(ShelfReader, Component)

public:
    // Owned: a copy made from a template keeps its note, and the note's text, after the bundle
    // they came from is unloaded.
    std::shared_ptr<ShelfNote> note;
    // Not owned: a Ref tests false once its object is destroyed.
    Ref<SceneObject> other;
};

// Lists the fields a document may set by name. A name that is not listed, such as 'nothing', is
// reported as an error, while the rest of the document still loads.
DESCRIBE(ShelfNote, text)
DESCRIBE(ShelfReader, note, other)

namespace {

using testing::ElementsAre;

/// A file of several parts, one a line as "part=text"; the whole file is the part without a name.
std::shared_ptr<Asset> LoadLeaves(const ResourceFile& file) {
    if (file.part.empty()) return std::make_shared<TextAsset>(file.bytes);
    for (const std::string& line : Strings::Split(file.bytes, '\n')) {
        // The '=' belongs to the match, so that part "one" does not take a line starting "ones=".
        // For "one=first leaf" the first 3 + 1 characters are dropped and "first leaf" is left.
        if (line.starts_with(file.part + '=')) return std::make_shared<TextAsset>(line.substr(file.part.size() + 1));
    }
    // No such part: the load then gives none, as for "Shelf/Book#three".
    return nullptr;
}
RESOURCE_LOADER(".leaves", TextAsset, LoadLeaves)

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
    // Writes the files below the folder and then mounts it. A test that mounts several folders
    // gives each its own name, and what is mounted later goes before what was mounted earlier.
    // ASSERT_TRUE returns from this function alone, so after a failed write nothing is mounted but
    // the test itself runs on.
    void Mount(const Bundle::Contents& files, const std::string& folder = "") {
        for (const auto& [name, bytes] : files) ASSERT_TRUE(Files::Write(scratchFolder() / folder / name, bytes));
        Resources::Mount(scratchFolder() / folder);
    }

    // Writes to the same path on each call, so a second call in one test replaces the bundle
    // written before it. EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that
    // returns a value.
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
    // The note's document spells the path "shelf/page", yet gives the very asset that a direct
    // load gives: one object for a path and class, not two equal ones.
    EXPECT_EQ(note->text, Resources::Load<TextAsset>("Shelf/Page"));
    EXPECT_EQ(note->text->text(), "words");
    EXPECT_FALSE(Resources::Load<Template>("Shelf/Page"));
    // The extension is not part of a path.
    EXPECT_FALSE(Resources::Load<TextAsset>("Shelf/Page.txt"));
    EXPECT_THAT(Resources::List("shelf", Template::StaticClass()), ElementsAre("Shelf/deep/Egg", "Shelf/deep/Hen"));
    // A folder is matched by its whole name: "Shel" begins "Shelf" but lists nothing.
    EXPECT_TRUE(Resources::List("Shel").empty());
}

// Hen's document refers to Egg and Egg's refers back to Hen, so a load that waited for each
// reference to be complete would never end.
TEST_F(ResourcesTest, TemplatesMayReferToEachOtherAndScenesLoadByName) {
    Mount(FILES);
    const Ptr<SceneObject> hen = Resources::LoadTemplate("Shelf/deep/Hen");
    EXPECT_TRUE(hen->dormant());
    // Follows Hen to Egg and back, and must arrive at the same root object, not at a second Hen.
    EXPECT_EQ(hen->GetComponent<ShelfReader>()->other->GetComponent<ShelfReader>()->other.get(), hen.get());
    EXPECT_EQ(hen->Instantiate()->name(), "Hen(Clone)");

    // The scene is found by its file name alone, without its folder or extension.
    ASSERT_TRUE(Scenes::LoadNow("SC_Yard"));
    EXPECT_TRUE(Scenes::FindComponent<ShelfReader>()->note);
}

TEST_F(ResourcesTest, LoadsAcrossFramesEndOnTheNextFrame) {
    Mount(FILES);
    const auto found = Resources::LoadAsync<Template>("Shelf/deep/Egg");
    // A path with no asset still gives a request. Its failure shows on the request once a frame
    // has run.
    const auto missing = Resources::LoadAsync<Template>("Shelf/none");
    EXPECT_FALSE(found->done());
    EXPECT_TRUE(Resources::Busy());
    RunFrames();
    EXPECT_EQ(found->templateRoot()->name(), "Egg");
    EXPECT_EQ(Resources::Load<Template>("Shelf/deep/Egg")->path(), "Shelf/deep/Egg");
    EXPECT_TRUE(missing->done() && missing->failed());
    EXPECT_FALSE(Resources::Busy());
}

// The file stays on disk through the restart, so a load that fails afterwards shows that the mount
// itself was forgotten.
TEST_F(ResourcesTest, WhatWasMountedGoesWithTheGame) {
    Mount({{"Shelf/Gone.txt", "gone"}}, "mounted");
    ASSERT_TRUE(Resources::Load<TextAsset>("Shelf/Gone"));
    RestartEngine();
    EXPECT_FALSE(Resources::Load<TextAsset>("Shelf/Gone")) << "the folder is still there";
}

TEST_F(ResourcesTest, UnloadingTheUnusedKeepsWhatIsHeld) {
    Mount(FILES);
    auto note = Resources::Load<ShelfNote>("Shelf/Page");
    // Watches the text without holding it. A shared pointer here would keep it loaded and spoil
    // the last check.
    const std::weak_ptr text = note->text;
    Resources::UnloadUnused();
    // A superset, since the engine may have assets of its own loaded besides these two.
    EXPECT_THAT(Resources::Live(), testing::IsSupersetOf<std::shared_ptr<Asset>>({note, note->text}));
    note.reset();
    // With the note let go, the text is held through the note's field alone, so this one call has
    // to drop the note and then the text too.
    Resources::UnloadUnused();
    EXPECT_TRUE(text.expired());
}

TEST_F(ResourcesTest, WhatIsLiveIsListedByPathAcrossEveryShelf) {
    // The folders are filled so that their paths interleave when sorted: a list grouped by folder
    // would keep "Zeta/Late" beside "b/Low" and fail. Capitals come before small letters, so
    // "Zeta" precedes "b".
    Mount({{"Zeta/Late.txt", "z"}, {"b/Low.txt", "b"}}, "first");
    Mount({{"Alpha/Early.txt", "a"}, {"C/High.txt", "c"}}, "second");
    std::vector<std::shared_ptr<TextAsset>> held;
    for (const std::string_view path : {"Zeta/Late", "b/Low", "Alpha/Early", "C/High"})
        held.push_back(Resources::Load<TextAsset>(path));
    std::vector<std::string> paths;
    for (const auto& asset : Resources::Live()) {
        // Keeps the four assets loaded here and passes over whatever else is live.
        if (std::ranges::find(held, asset) != held.end()) paths.push_back(asset->path());
    }
    EXPECT_THAT(paths, testing::ElementsAre("Alpha/Early", "C/High", "Zeta/Late", "b/Low"));
}

TEST_F(ResourcesTest, ADamagedDocumentIsNoneAndAnError) {
    // The first is not JSON at all. The second is valid JSON but a list where an object is needed,
    // and counts as damaged just the same.
    Mount({{"Shelf/Torn.template", "{"}, {"Shelf/Torn.ShelfNote.asset", "[]"}});
    EXPECT_FALSE(Resources::LoadTemplate("Shelf/Torn"));
    EXPECT_TRUE(TakeError("Shelf/Torn.template is damaged"));
    EXPECT_FALSE(Resources::Load<ShelfNote>("Shelf/Torn"));
    EXPECT_TRUE(TakeError("Shelf/Torn.ShelfNote.asset is damaged"));
}

TEST_F(ResourcesTest, AWrongFieldIsLoggedWithItsFileAndObjectOrToldToTheWatcherInstead) {
    Mount({{"Shelf/Odd.template", R"({"components": {"ShelfReader": {"nothing": 1}}})"}});
    EXPECT_TRUE(Resources::LoadTemplate("Shelf/Odd"));
    EXPECT_TRUE(TakeError("Shelf/Odd.template: ShelfReader has no field 'nothing' (in Odd:ShelfReader)"));

    // Collects errors in place of the log. The file and the message come separately and are joined
    // here into one line to compare.
    struct Watcher : DocumentWatcher {
        void OnDocumentRead(const std::string&, const Json&) override {}
        void OnError(const std::string& file, const Json&, std::string_view message) override {
            errors.push_back(file + ": " + std::string(message));
        }
        std::vector<std::string> errors;
    } watcher;
    Mount({{"Shelf/Odder.template", R"({"components": {"ShelfReader": {"nowhere": 1}}})"}});
    // This is a plain pointer to a local object, so it must be set back to null before the test
    // returns. The load below is checked with EXPECT, not ASSERT, so that a failure there cannot
    // skip the reset.
    DocumentWatcher::current = &watcher;
    EXPECT_TRUE(Resources::LoadTemplate("Shelf/Odder"));
    DocumentWatcher::current = nullptr;
    EXPECT_THAT(watcher.errors, ElementsAre("Shelf/Odder.template: ShelfReader has no field 'nowhere'"));
    EXPECT_FALSE(TakeError("nowhere")) << "told to the watcher alone";
}

TEST_F(ResourcesTest, WhatWasMadeFromABundleOutlivesIt) {
    const auto load = Bundle::LoadAsync(WriteBundle(Bundle::Pack(FILES)));
    // The bundle is there only after a frame has run.
    EXPECT_FALSE(load->bundle());
    RunFrames();
    Bundle& bundle = *load->bundle();
    EXPECT_THAT(bundle.scenePaths(), ElementsAre("Shelf/SC_Yard"));
    // Scenes of a loaded bundle are found through Resources as those of a mounted folder are,
    // until the bundle is unloaded.
    EXPECT_TRUE(Resources::SceneExists("SC_Yard"));
    EXPECT_FALSE(Resources::SceneExists("SC_Barn"));

    const Ref<SceneObject> egg = bundle.LoadAsset<Template>("egg")->root();
    const Ref<SceneObject> copy = egg->Instantiate();
    // Begun but not ended when the bundle is unloaded, so it must end as failed instead of waiting
    // for ever or giving a template of a bundle that is gone.
    const auto late = bundle.LoadAssetAsync("Hen");
    bundle.Unload();
    RunFrames();
    // The template's root goes with the bundle. The copy made from it stays, and through its
    // reader it still owns the note and the text "words".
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
    // Replaces the file at the path the first bundle came from. A bundle that opened its path
    // again for each asset would now read the new words.
    WriteBundle(Bundle::Pack({{"Shelf/Old.txt", "other words, and longer"}}));
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Shelf/Old")->text(), "first words");
    const std::shared_ptr<Bundle> second = Bundle::Load(WriteBundle(Bundle::Pack({{"Shelf/Gone.txt", "kept"}})));
    ASSERT_TRUE(second);
    // On POSIX a removed file can still be read through a descriptor that is already open, so the
    // second bundle keeps its contents.
    std::filesystem::remove(file);
    EXPECT_EQ(second->LoadAsset<TextAsset>("Shelf/Gone")->text(), "kept");
}

TEST_F(ResourcesTest, ABundleCutShortAfterItLoadedGivesNoneOfWhatIsGone) {
    const std::filesystem::path file =
        WriteBundle(Bundle::Pack({{"Shelf/Kept.txt", "kept"}, {"Shelf/Lost.txt", "lost"}}));
    // Loaded before the cut, because a bundle whose size does not match its list is refused at
    // once.
    const std::shared_ptr<Bundle> bundle = Bundle::Load(file);
    ASSERT_TRUE(bundle);
    // Cut in place, as a disk that fills up might leave it: the open file is the same one.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 2);
    // These bytes lie before the cut: the loss of one file does not spoil the others.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Shelf/Kept")->text(), "kept");
    // A read at the end of a file returns 0 and leaves errno as it was. A reader that looked at
    // errno without a failed read would take this for an interruption and try again without end.
    errno = EINTR;  // as an interrupted call before might have left it
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("Shelf/Lost"));
    EXPECT_TRUE(TakeError("Shelf/Lost.txt cannot be read"));
}

TEST_F(ResourcesTest, ABundleThatIsCutShortAnywhereDoesNotLoad) {
    const std::string whole = Bundle::Pack({{"a.txt", "some"}, {"b.txt", "bytes"}});
    // Tries each shorter length from 0 up to one byte less than the whole, so the cut falls in the
    // heading, in the list of sizes and in the files' bytes.
    for (size_t size = 0; size < whole.size(); ++size) EXPECT_FALSE(Bundle::Load(WriteBundle(whole.substr(0, size))));
    // One byte too many is refused as well: the sizes must account for the file exactly.
    EXPECT_FALSE(Bundle::Load(WriteBundle(whole + "x")));
    EXPECT_FALSE(Bundle::Load(scratchFolder() / "no bundle"));
    EXPECT_TRUE(Bundle::Load(WriteBundle(whole)));

    // Sizes that add up to the file but that no file can have, or that are no sizes at all.
    const size_t json = whole.find('{');
    const size_t line = whole.find('\n', json);
    // Without a line end the substr below would throw instead of failing the test clearly.
    ASSERT_NE(line, std::string::npos);
    // The files hold 4 + 5 = 9 bytes. -1 + 10 is also 9, so a check of the sum alone would pass
    // it; and 9 with "x" taken as 0 would pass too. Each size has to be checked by itself.
    for (const char* sizes : {R"({"a.txt": -1, "b.txt": 10})", R"({"a.txt": 9, "b.txt": "x"})"}) {
        const std::string forged = whole.substr(0, json) + sizes + whole.substr(line);
        EXPECT_FALSE(Bundle::Load(WriteBundle(forged))) << sizes;
    }
    for (const char* sizes : {"[]", "9"}) {
        // Leaves no bytes after the sizes, so that a list read as empty would match the length and
        // only its wrong kind can give it away.
        const std::string forged = whole.substr(0, json) + sizes + "\n";
        EXPECT_FALSE(Bundle::Load(WriteBundle(forged))) << sizes;
    }
    // Another kind of file, though shaped alike; and a folder, which cannot be read as a file.
    std::string otherKind = whole;
    otherKind[json - 2] = '2';
    EXPECT_FALSE(Bundle::Load(WriteBundle(otherKind)));
    // On POSIX a folder can be opened for reading and it is the read that fails, so checking the
    // open alone is not enough.
    EXPECT_FALSE(Bundle::Load(scratchFolder()));
}

TEST_F(ResourcesTest, ABundleOnTheFirstDescriptorClosesItWhenItIsUnloaded) {
    const std::filesystem::path file = WriteBundle(Bundle::Pack({{"Shelf/Kept.txt", "kept"}}));
    // The engine lists its data folders on a thread of its own as it starts, opening folders as it goes: that is done
    // first, so that nothing else opens a descriptor while the input is closed.
    Shelf::Mounted();
    // POSIX hands out the lowest free descriptor, so with the input closed the bundle's file gets
    // 0. That is a valid descriptor, and code that took 0 for "none" would fail to read it or
    // leave it open.
    const ClosedInput input;
    std::shared_ptr<Bundle> bundle = Bundle::Load(file);
    ASSERT_TRUE(bundle);
    ASSERT_NE(::fcntl(0, F_GETFD), -1) << "the bundle holds the first descriptor";
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Shelf/Kept")->text(), "kept");
    bundle->Unload();
    bundle.reset();
    // F_GETFD gives -1 for a descriptor that is not open, so the bundle has let go of its file.
    EXPECT_EQ(::fcntl(0, F_GETFD), -1);
}

TEST_F(ResourcesTest, ABundleWhoseListOfNamesIsLongerThanOneReadStillLoads) {
    // Some 90 KB of names, more than is read at a time, and a little more than that in all.
    Bundle::Contents many;
    // The padded number keeps the names equally long and makes the first end in 0000, which is
    // looked up below.
    for (int i = 0; i < 2000; ++i) many[fmt::format("Shelf/Many/a page with a long name {:04}.txt", i)] = "x";
    many["Shelf/Many/Last.txt"] = "the end";
    const std::string packed = Bundle::Pack(many);
    // The list must run past 64 KB while the whole stays under 128 KB. Its end then comes in a
    // second read that is not full and that already holds bytes of the files.
    ASSERT_GT(packed.find('\n', 20), 64u * 1024);
    ASSERT_LT(packed.size(), 2u * 64 * 1024);
    const std::shared_ptr<Bundle> bundle = Bundle::Load(WriteBundle(packed));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->assetPaths().size(), many.size());
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Shelf/Many/Last")->text(), "the end");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("a page with a long name 0000")->text(), "x");
}

TEST_F(ResourcesTest, ABundleOfFilesLongerThanOneReadWithLinesInThemAndAnEmptyOneLoadsEachWhole) {
    // The text has line ends of its own, which must not be taken for the one that closes the list
    // of sizes.
    std::string lines;
    while (lines.size() < 3 * 64 * 1024) lines += fmt::format("line {}\n", lines.size());
    // The empty file stands between two others, so a mistake over its size of 0 would show in
    // "Shelf/Zest".
    const Bundle::Contents files = {{"Shelf/Lines.txt", lines}, {"Shelf/None.txt", ""}, {"Shelf/Zest.txt", "last"}};
    const std::shared_ptr<Bundle> bundle = Bundle::Load(WriteBundle(Bundle::Pack(files)));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->assetPaths().size(), 3u);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Shelf/Lines")->text(), lines);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Shelf/None")->text(), "");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Shelf/Zest")->text(), "last");
}

TEST_F(ResourcesTest, APartOfAFileIsItsOwnAssetAndOnlyFilesWithALoaderHaveParts) {
    Mount({{"Shelf/Book.leaves", "one=first leaf\ntwo=second leaf"},
           {"Shelf/Page.ShelfNote.asset", R"({"class": "ShelfNote"})"}});
    const auto whole = Resources::Load<TextAsset>("Shelf/Book");
    // What follows '#' is the part. The path is asked for in small letters, and the asset still
    // reports it as the file spells it.
    const auto one = Resources::Load<TextAsset>("shelf/book#one");
    ASSERT_TRUE(whole && one);
    EXPECT_EQ(whole->text(), "one=first leaf\ntwo=second leaf");
    EXPECT_EQ(one->text(), "first leaf");
    EXPECT_EQ(one->path(), "Shelf/Book#one");
    EXPECT_EQ(whole->path(), "Shelf/Book");
    EXPECT_EQ(Resources::Load<TextAsset>("Shelf/Book#one"), one);
    EXPECT_FALSE(Resources::Load<TextAsset>("Shelf/Book#three"));
    const auto note = Resources::Load<ShelfNote>("Shelf/Page");
    EXPECT_TRUE(note);
    // A described asset is not read through a registered loader, so it has no parts, and asking
    // for one must leave the note already loaded in place.
    EXPECT_FALSE(Resources::Load<ShelfNote>("Shelf/Page#one"));
    EXPECT_EQ(Resources::Load<ShelfNote>("Shelf/Page"), note) << "asking for a part that is not there reads nothing";
    // "Book" only begins "Bookcase", which is no file here.
    EXPECT_FALSE(Resources::Load<TextAsset>("Shelf/Bookcase#one"));

    // What is live comes sorted by path, whatever the order it loaded in.
    const auto two = Resources::Load<TextAsset>("Shelf/Book#two");
    std::vector<std::string> live;
    for (const auto& asset : Resources::Live()) {
        if (asset->path().starts_with("Shelf/")) live.push_back(asset->path());
    }
    EXPECT_THAT(live, ElementsAre("Shelf/Book", "Shelf/Book#one", "Shelf/Book#two", "Shelf/Page"));
}

TEST_F(ResourcesTest, OnlyFilesThatMakeAnAssetOfAKnownClassAreListed) {
    Mount({{"Shelf/Odd.ShelfReader.asset", "{}"},
           {"Shelf/Unknown.NoSuchClass.asset", "{}"},
           {"Shelf/Strange.unknownextension", "x"},
           {"Shelf/v1.2/README", "no extension"},
           {"Shelf/v1.2/Note.txt", "dotted folder"},
           {"Shelf/kit/ShelfNote.asset", "{}"},
           {"Shelf/Duck.template", R"({"name": "Duck"})"},
           {"Shelf/Duck.bytes", "quack"}});
    // Eight files give two paths. ShelfReader is a component and not an asset, NoSuchClass is
    // unknown, two files have no extension that is known, and "kit/ShelfNote.asset" has no name
    // before its class. Duck's two files share one path, listed once.
    EXPECT_THAT(Resources::List("Shelf"), ElementsAre("Shelf/Duck", "Shelf/v1.2/Note"));
    EXPECT_THAT(Resources::List("shelf/"), ElementsAre("Shelf/Duck", "Shelf/v1.2/Note"));
    EXPECT_THAT(Resources::List("SHELF/V1.2", TextAsset::StaticClass()), ElementsAre("Shelf/v1.2/Note"));
    EXPECT_THAT(Resources::List("Shelf", Template::StaticClass()), ElementsAre("Shelf/Duck"));
    EXPECT_FALSE(Resources::Exists("Shelf/Odd"));
    EXPECT_FALSE(Resources::Exists("Shelf/Unknown"));
    EXPECT_FALSE(Resources::Exists("Shelf/Strange"));
    EXPECT_FALSE(Resources::Exists("Shelf/v1.2/README"));
    // What would be left if the dot in the folder's name "v1.2" were taken for the start of an
    // extension.
    EXPECT_FALSE(Resources::Exists("Shelf/v1"));
    EXPECT_FALSE(Resources::Exists("Shelf/kit")) << "a described asset without its class";
    EXPECT_EQ(Resources::Load<TextAsset>("Shelf/v1.2/Note")->text(), "dotted folder");
    EXPECT_TRUE(Resources::Exists("Shelf/Duck", Template::StaticClass()));
    EXPECT_FALSE(Resources::Exists("Shelf/Duck", ShelfNote::StaticClass()));
    EXPECT_THAT(Resources::List("", ShelfNote::StaticClass()), testing::IsEmpty());

    // Of two files at one path, or two scenes of one name, the first by name is found, whatever order the folder
    // lists them in.
    Mount({{"Pen/Goose.txt", "honk"},
           {"Pen/Goose.json", R"("json")"},
           {"Alpha/SC_Twin.scene", R"({"children": {"a": {}}})"},
           {"Beta/SC_Twin.scene", R"({"children": {"b": {}}})"}},
          "twins");
    // Goose.json sorts before Goose.txt, so the text is the JSON file's, quotes included.
    EXPECT_EQ(Resources::Load<TextAsset>("Pen/Goose")->text(), R"("json")");
    ASSERT_TRUE(Scenes::LoadNow("SC_Twin"));
    EXPECT_TRUE(Scenes::FindObject("a"));

    // A path of a template and a text gives the template to whoever asks for any asset, though the text's file comes
    // first.
    EXPECT_TRUE(std::dynamic_pointer_cast<Template>(Resources::Load<Asset>("Shelf/Duck")));
    // Asking for a class picks the file that makes it, so the template does not hide the text at
    // the same path.
    EXPECT_EQ(Resources::Load<TextAsset>("Shelf/Duck")->text(), "quack");
}

TEST_F(ResourcesTest, ALaterFolderHidesAnEarlierOnesAssetsAndScenesButNotWhatItLacks) {
    Bundle::Contents first = FILES;
    first["Shelf/SC_Pond.scene"] = R"({"children": {"reeds": {}}})";
    first["Ant.txt"] = "first";
    Mount(first, "first");
    Mount({{"Shelf/Page.txt", "other words"},
           {"Zebra.txt", "second"},
           {"Shelf/SC_Yard.scene", "{"},
           {"Pens/SC_Barn.scene", R"({"children": {"loft": {}}})"},
           {"SC_Barn.scene", R"({"children": {"stall": {}}})"}},
          "second");
    EXPECT_EQ(Resources::Load<TextAsset>("Shelf/Page")->text(), "other words");
    // The note itself comes from the first folder, but its text is looked up through all that is
    // mounted and so comes from the second.
    EXPECT_EQ(Resources::Load<ShelfNote>("Shelf/Page")->text->text(), "other words");
    EXPECT_TRUE(Resources::LoadTemplate("Shelf/deep/Egg"));
    EXPECT_FALSE(Resources::LoadTemplate("Shelf/deep/Chick"));

    // A damaged scene is passed over for the one it hides.
    ASSERT_TRUE(Scenes::LoadNow("SC_Yard"));
    EXPECT_TRUE(TakeError("Shelf/SC_Yard.scene is damaged"));
    EXPECT_TRUE(Scenes::FindObject("gate"));

    // A scene's whole path goes before another's name alone.
    ASSERT_TRUE(Scenes::LoadNow("SC_Barn"));
    EXPECT_TRUE(Scenes::FindObject("stall"));
    // Pens/SC_Barn sorts before SC_Barn, so going by order alone would have loaded the loft.
    EXPECT_FALSE(Scenes::FindObject("loft"));
    ASSERT_TRUE(Scenes::LoadNow("pens/sc_barn"));
    EXPECT_TRUE(Scenes::FindObject("loft"));
    EXPECT_TRUE(Resources::SceneExists("Pens/SC_Barn"));
    // Once a folder is given the whole path has to match: SC_Yard is in Shelf, not in Pens.
    EXPECT_FALSE(Resources::SceneExists("Pens/SC_Yard"));
    EXPECT_FALSE(Resources::SceneExists("Barn"));
    ASSERT_TRUE(Scenes::LoadNow("SC_Pond")) << "one that only the earlier folder has";
    EXPECT_TRUE(Scenes::FindObject("reeds"));

    // What is live comes sorted by path across the folders.
    Resources::Load<TextAsset>("Zebra");
    Resources::Load<TextAsset>("Ant");
    std::vector<std::string> live;
    // Neither result was kept, yet both are still live, as unused assets stay until UnloadUnused
    // is called.
    for (const auto& asset : Resources::Live()) {
        if (asset->path() == "Ant" || asset->path() == "Zebra") live.push_back(asset->path());
    }
    EXPECT_THAT(live, ElementsAre("Ant", "Zebra"));
}

TEST_F(ResourcesTest, TemplatesStayLoadedWhenUnusedAssetsGo) {
    Bundle::Contents files = FILES;
    files["Shelf/Loose.txt"] = "held by none";
    Mount(files);
    // Weak pointers, so that the test holds neither asset and what survives is kept by the engine.
    const std::weak_ptr<Asset> hen = Resources::Load<Template>("Shelf/deep/Hen");
    const std::weak_ptr<Asset> book = Resources::Load<TextAsset>("Shelf/Loose");
    Resources::UnloadUnused();
    EXPECT_FALSE(hen.expired());
    EXPECT_TRUE(book.expired());
    // The same object as before, not one read again.
    EXPECT_EQ(Resources::Load<Template>("Shelf/deep/Hen"), hen.lock());

    const auto missing = Resources::LoadAsync<Template>("Shelf/deep/Chick");
    RunFrames();
    EXPECT_FALSE(missing->templateRoot());
    EXPECT_EQ(missing->error(), "there is no asset 'Shelf/deep/Chick'");
}

TEST_F(ResourcesTest, ABundleFindsAnAssetByTheEndOfItsPath) {
    const std::shared_ptr<Bundle> bundle = Bundle::Load(WriteBundle(Bundle::Pack(FILES)));
    ASSERT_TRUE(bundle);
    // Small and capital letters sort alike here, which puts "deep" before "Page". Page has two
    // files but one entry, and the scene is not among the assets.
    EXPECT_THAT(bundle->assetPaths(), ElementsAre("Shelf/deep/Egg", "Shelf/deep/Hen", "Shelf/Page"));
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("PAGE")->text(), "words");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("shelf/page")->text(), "words");
    EXPECT_EQ(bundle->LoadAsset<Template>("deep/hen")->root()->name(), "Hen");
    // The end of a path must begin at a whole name: "age" ends "Page" but does not follow a slash.
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("age"));
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("Egg"));
    // Scenes are not given out as assets.
    EXPECT_FALSE(bundle->LoadAsset<Template>("Yard"));

    const auto load = Bundle::LoadAsync(scratchFolder() / "no bundle");
    RunFrames();
    EXPECT_TRUE(load->done() && !load->bundle());
    EXPECT_EQ(load->error(), fmt::format("the bundle {} did not load", (scratchFolder() / "no bundle").string()));
}

}  // namespace
}  // namespace engine
