/*
 * Checks how memory is sampled, sized, grouped and reported for textures, meshes and scene
 * objects. A MemorySample holds entries per type and sizes them by a strategy; MemoryProfiler
 * fills such samples by walking objects, and AssetMemoryProfiler keeps its own entries under
 * labels for the printer. Picture, Drawn and NamedMesh make assets and objects whose names then
 * identify them in a sample, which NamesIn reads back. The later tests depend on the order of
 * calls: the profiler reuses its sample and the walks it keeps, so a result depends on what was
 * registered, banned or cleared before it.
 */
#include "engine/base/Xml.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "game/devtools/memory/AssetMemoryProfilerPrinter.h"
#include "game/devtools/memory/MemoryProfiler.h"
#include "game/devtools/memory/MemorySample.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using Strategy = EMemorySizeStrategy;
using MemorySampleTest = EngineTest;

std::shared_ptr<Texture> Picture(int width, int height, bool mipmapped) {
    auto texture = std::make_shared<Texture>(width, height);
    texture->setName(fmt::format("picture{}x{}", width, height));
    if (mipmapped) texture->setFilter(TextureFilter::Mipmapped);
    return texture;
}

int64_t SizeOf(Object& object, Strategy strategy) {
    return MemorySample::ObjectDetails(object, strategy).MemSize;
}

TEST_F(MemorySampleTest, DeviceStrategiesScaleSquarePicturesAndKnownKindsByTheirFactors) {
    const auto wide = Picture(512, 256, true);
    const auto square1024 = Picture(1024, 1024, true);
    const auto square2048 = Picture(2048, 2048, true);
    for (const Strategy strategy : {Strategy::DeviceQuarter, Strategy::DeviceHalf, Strategy::DeviceFull}) {
        // Four bytes a pixel over the mip chain, which ends when the shorter side reaches 1:
        // 512x256, 256x128 and so on to 2x1 are 174762 pixels, so 699048 bytes. The 1024 square
        // ends at 1x1 with 1398101 pixels, so 5592404 bytes. Neither is shrunk by a device
        // strategy.
        EXPECT_EQ(SizeOf(*wide, strategy), 699048);
        EXPECT_EQ(SizeOf(*square1024, strategy), 5592404);
    }
    // The whole chain of a 2048 square is 5592405 pixels or 22369620 bytes. Quarter divides each
    // side by four, so the bytes by 16, and 1398101.25 is cut to 1398101; half divides the bytes
    // by 4.
    EXPECT_EQ(SizeOf(*square2048, Strategy::DeviceQuarter), 1398101);
    EXPECT_EQ(SizeOf(*square2048, Strategy::DeviceHalf), 5592405);
    // What this process holds: the picture's own bytes, one level.
    EXPECT_EQ(SizeOf(*wide, Strategy::Profiler), MemorySizes::RuntimeSize(*wide));
    EXPECT_GE(SizeOf(*wide, Strategy::Profiler), 512 * 256 * 4);
    EXPECT_EQ(SizeOf(*std::make_shared<RenderTexture>(64, 64), Strategy::DeviceFull), 0);

    SceneObject& object = *SceneObject::Create("object");
    const int64_t own = MemorySizes::RuntimeSize(object);
    ASSERT_GT(own, 0);
    EXPECT_EQ(SizeOf(object, Strategy::Profiler), own);
    EXPECT_EQ(SizeOf(object, Strategy::DeviceHalf), static_cast<int64_t>(static_cast<double>(own) * 0.622f));
    const int64_t transform = MemorySizes::RuntimeSize(object.transform());
    EXPECT_EQ(SizeOf(object.transform(), Strategy::DeviceFull),
              static_cast<int64_t>(static_cast<double>(transform) * 0.7f));
}

TEST_F(MemorySampleTest, AStrategyChangeResizesAndResortsAndTypeGroupsLeaveTheRestToOther) {
    // The names tell the order under DeviceQuarter, not the width: small has more pixels, but its
    // 16777216 bytes shrink to 1048576, while the 1000 square stays at 4000000.
    const auto small = Picture(2048, 2048, false);
    const auto big = Picture(1000, 1000, false);
    MemorySample sample("sample", Strategy::Profiler);
    sample.AddObject(small.get());
    sample.AddObject(big.get());
    // The second add of the same object leaves one entry, so the list below has two pictures
    // rather than three.
    sample.AddObject(big.get());
    sample.AddGeneric("Mesh", 7, "legs", 100);
    sample.Analyze();
    const auto& pictures = sample.objects()->at("Texture");
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->Name, "picture2048x2048");

    // Changing the strategy is enough to size and sort again; no second Analyze is called.
    sample.setSizeStrategy(Strategy::DeviceQuarter);
    EXPECT_EQ(sample.objects()->at("Texture")[0]->Name, "picture1000x1000");
    EXPECT_EQ(sample.GetMemorySizePerType("Texture"), 2048 * 2048 / 4 + 1000 * 1000 * 4);

    // Without groups the result is an empty map, not a missing one.
    sample.TypeGroups_Apply(nullptr);
    ASSERT_TRUE(sample.typeGroupsObjects());
    EXPECT_TRUE(sample.typeGroupsObjects()->empty());
    const MemoryTypeGroups groups{{"Pictures", {"Texture"}}};
    sample.TypeGroups_Apply(&groups);
    EXPECT_EQ(sample.GetMemorySizePerTypeGroup("Pictures"), sample.GetMemorySizePerType("Texture"));
    // The mesh belongs to no group given, so its 100 bytes fall to Other and the groups still add
    // up to the total.
    EXPECT_EQ(sample.GetMemorySizePerTypeGroup("Other"), 100);
    EXPECT_EQ(sample.GetTotalMemorySize(), sample.GetMemorySizePerType("Texture") + 100);
}

TEST_F(MemorySampleTest, AReportReadsBackWithNamesEscapedAndSizesBeyondThirtyTwoBits) {
    // 5 << 30 is 5368709120, above what 32 bits hold, so a size cut to an int on its way through
    // the report would show. The 2048 bytes of the rock are 0.002 of a megabyte, so the text still
    // reads 5120.00Mb while sizeRaw keeps them.
    constexpr int64_t HUGE_SIZE = int64_t{5} << 30;
    MemorySample sample("level <one> & \"two\"", Strategy::DeviceFull);
    sample.AddGeneric("Texture", -3, "sky <big> & \"bright\"", HUGE_SIZE);
    sample.AddGeneric("Mesh", 4, "rock", 2048);
    const MemoryTypeGroups groups{{"Big pictures", {"Texture"}}, {"1st", {"Mesh"}}};
    const XmlElement element = sample.ToXML(&groups);
    EXPECT_EQ(element.attributes.at("sizeRaw"), std::to_string(HUGE_SIZE + 2048));
    EXPECT_EQ(element.attributes.at("size"), "5120.00Mb");

    const std::optional<XmlElement> parsed = XmlElement::Parse(element.ToString());
    ASSERT_TRUE(parsed);
    // Group names become element names, in which XML allows neither spaces nor a leading digit:
    // the space turns into an underscore and 1st gets one in front.
    EXPECT_TRUE(parsed->Child("Big_pictures"));
    EXPECT_TRUE(parsed->Child("_1st"));
    // Starts without a name and with another strategy, so that both values checked below can only
    // come from the report.
    MemorySample read(std::nullopt, Strategy::Profiler);
    read.FromXML(&*parsed);
    EXPECT_EQ(read.name(), "level <one> & \"two\"");
    EXPECT_EQ(read.sizeStrategy(), Strategy::DeviceFull);
    ASSERT_TRUE(read.FindObjectDetails("Texture", -3));
    EXPECT_EQ(read.FindObjectDetails("Texture", -3)->Name, "sky <big> & \"bright\"");
    EXPECT_EQ(read.FindObjectDetails("Texture", -3)->MemSize, HUGE_SIZE);
    EXPECT_EQ(read.GetTotalMemorySize(), HUGE_SIZE + 2048);

    const MemorySample empty("empty", Strategy::Profiler);
    const XmlElement none = MemorySample(empty).ToXML(nullptr);
    EXPECT_EQ(none.attributes.at("size"), "0k");
    EXPECT_TRUE(none.children.empty());

    // A collection reports under its name every sample it holds, and their sum; cleared, it has neither.
    MemorySampleCollection collection("level one", Strategy::DeviceFull);
    collection.AddSample("first", std::make_shared<MemorySample>(sample));
    collection.AddSample("second", std::make_shared<MemorySample>(empty));
    const XmlElement both = collection.ToXML(nullptr);
    EXPECT_EQ(both.attributes.at("name"), "level one");
    EXPECT_EQ(both.children.size(), 2u);
    EXPECT_EQ(both.attributes.at("sizeRaw"), std::to_string(HUGE_SIZE + 2048));
    collection.Clear();
    EXPECT_EQ(collection.name(), std::nullopt);
    EXPECT_FALSE(collection.GetSample("first"));
    EXPECT_EQ(collection.GetTotalMemorySize(), 0);
}

TEST_F(MemorySampleTest, SizeTextsAndBudgets) {
    const std::pair<int64_t, std::string_view> sizes[] = {
        {0, "0k"}, {512, "0.5k"}, {2048, "2k"}, {1048575, "1023.999k"}, {1048576, "1.00Mb"}, {1572864, "1.50Mb"}};
    // Below 1048576 bytes the text is in k with up to three decimals, trailing zeros dropped: 512
    // gives 0.5k and 1048575 gives 1023.999k. From there on it is in Mb with two fixed decimals.
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(AbstractMemorySample::FormatSizeString(bytes), text) << bytes;
    const std::pair<int64_t, std::string_view> rawSizes[] = {
        {0, "0KB"}, {1536, "1.5KB"}, {524287, "511.999KB"}, {524288, "0.5MB"}, {1048576, "1MB"}};
    // The printer changes units at half a megabyte already: 524287 bytes read 511.999KB, 524288
    // read 0.5MB.
    for (const auto& [bytes, text] : rawSizes)
        EXPECT_EQ(AssetMemoryProfilerPrinter::BytesToString(bytes), text) << bytes;

    MemoryProfiler::CategorySet set{.Name = "set"};
    set.AddCategoryInMb("npcs", 37.5f, 40, 50);
    // 37.5 times 1048576 is 39321600, so the fraction of a megabyte is kept; the Profiler strategy
    // is held to the largest budget, the last of the three.
    EXPECT_EQ(set.CategoryConfigs[0].MaxMemoryQuarter, 39321600);
    EXPECT_EQ(set.CategoryConfigs[0].GetMaxMemory(Strategy::Profiler), 50 * 1048576);
}

/// An object drawn with a mesh of that name.
SceneObject& Drawn(std::string name, const std::shared_ptr<Mesh>& mesh) {
    SceneObject& object = *SceneObject::Create(std::move(name));
    object.AddComponent<MeshRenderer>()->setMesh(mesh);
    return object;
}

TEST_F(MemorySampleTest, SharedMeshesCountOnceOverEntriesAndReportsQuoteAndEscapeNames) {
    auto mesh = std::make_shared<Mesh>();
    mesh->setName("rock");
    mesh->EditVertices().resize(100);
    SceneObject& first = Drawn("boulder, \"big\"", mesh);
    SceneObject& second = Drawn("pebble <&>", mesh);
    AssetMemoryProfiler profiler;
    profiler.AddGo(&first, "world & co", "here");
    profiler.AddGo(&second, "world & co", "there");
    // This object is under a label already, so the call neither moves it nor opens a new label:
    // elsewhere is missing from the report and from the label list below.
    profiler.AddGo(&second, "elsewhere", "");
    const int64_t meshBytes = MemorySizes::RuntimeSize(*mesh);
    ASSERT_GT(meshBytes, 0);
    EXPECT_EQ(profiler.GetSizePerType(EAssetType::Mesh), meshBytes);
    // Asked for one object, the size holds the shared mesh in full; the sums over several objects
    // count it once.
    EXPECT_EQ(profiler.GetGoSizePerType(&second, EAssetType::Mesh), meshBytes);
    EXPECT_EQ(profiler.GetSize(), meshBytes + MemorySizes::RuntimeSize(first) + MemorySizes::RuntimeSize(second));
    EXPECT_EQ(profiler.GetDetailedSizePerType(EAssetType::Mesh).at("/PathUnknown/rock"), meshBytes);

    const AssetMemoryProfilerPrinter printer(profiler);
    using Format = AssetMemoryPrinterFormatType;
    using Sort = AssetMemoryPrinterSortType;
    const std::string csv = printer.Print(Format::CSV, Sort::AsIs, false);
    // The name is put in quotes and its own quotes are doubled, because it holds a comma and
    // quotes; the plain path stays bare. Assets follow on rows of their own, indented by a tab.
    EXPECT_THAT(csv, testing::StartsWith("\"boulder, \"\"big\"\"\",here,Other,"));
    EXPECT_THAT(csv, testing::HasSubstr("\n\trock,/PathUnknown/rock,Mesh,"));

    const std::string xml = printer.Print(Format::XML, Sort::HighToLow, true);
    const std::optional<XmlElement> parsed = XmlElement::Parse(xml);
    ASSERT_TRUE(parsed) << xml;
    ASSERT_EQ(parsed->children.size(), 1u);
    // The space, the ampersand and the second space each become an underscore, hence three in a
    // row; the text of an element is escaped instead and reads back unchanged.
    EXPECT_EQ(parsed->children[0].name, "world___co");
    EXPECT_EQ(parsed->children[0].children[1].Child("Name")->text, "pebble <&>");

    const std::string tree = printer.Print(Format::Tree, Sort::AsIs, false);
    EXPECT_THAT(tree, testing::StartsWith("Name: boulder, \"big\"\nPath: here\nType: Other\nSize: "));
    EXPECT_THAT(tree, testing::HasSubstr("\n\tName: rock\n\tPath: /PathUnknown/rock\n\tType: Mesh\n"));

    // Moved to the label that it is under already, it keeps its place and its entry there.
    const std::shared_ptr<GoExtended> entry = profiler.GetGoExtended(&first);
    profiler.MoveGoToLabel(&first, "world & co");
    ASSERT_TRUE(profiler.GetGosPerLabel("world & co"));
    ASSERT_EQ(profiler.GetGosPerLabel("world & co")->size(), 2u);
    // The same pointer at the front shows that the entry was not taken out and added again at the
    // end.
    EXPECT_EQ(profiler.GetGosPerLabel("world & co")->front(), entry);
    profiler.MoveGoToLabel(&first, "alone");
    EXPECT_EQ(*profiler.labels(), (std::vector<std::string>{"world & co", "alone"}));
    // This was the last object under its label, and a label without objects is dropped.
    profiler.RemoveGo(&second);
    EXPECT_EQ(*profiler.labels(), std::vector<std::string>{"alone"});
}

/// The names that a sample holds of one type.
std::set<std::string> NamesIn(const MemorySample& sample, std::string_view type) {
    std::set<std::string> names;
    // A sample may have no lists, or none for this type; both give an empty set. A set also hides
    // duplicates, so checks on counts read the lists themselves.
    if (!sample.objects()) return names;
    if (const auto* list = sample.objects()->Find(type)) {
        for (const auto& details : *list) names.insert(details->Name);
    }
    return names;
}

TEST_F(MemorySampleTest, TheSampleOfEverythingIsMadeOnceAndHoldsWhatLivesAtEachCall) {
    MemoryProfiler profiler;
    SceneObject& first = Drawn("first", std::make_shared<Mesh>());
    // The pointer is kept, because the next call refills this same sample instead of returning a
    // new one.
    const std::shared_ptr<MemorySample> sample = profiler.All_TakeASample();
    EXPECT_EQ(sample->name(), "Sample per type");
    EXPECT_THAT(NamesIn(*sample, "SceneObject"), testing::Contains("first"));
    EXPECT_THAT(NamesIn(*sample, "MeshRenderer"), testing::Contains("first")) << "its components too";

    first.DestroyNow();
    Drawn("second", std::make_shared<Mesh>());
    EXPECT_EQ(profiler.All_TakeASample(), sample);
    // Refilling clears the sample, its name with it, and the name is not given again.
    EXPECT_EQ(sample->name(), std::nullopt);
    EXPECT_THAT(NamesIn(*sample, "SceneObject"), testing::Not(testing::Contains("first")));
    EXPECT_THAT(NamesIn(*sample, "MeshRenderer"), testing::Contains("second"));

    // Every object of the scenes is in it, and every asset that lives, each type's list from the largest down.
    Drawn("third", std::make_shared<Mesh>());
    auto small = std::make_shared<Mesh>(std::vector<Vertex>(3), std::vector<uint32_t>{0, 1, 2});
    small->setName("small");
    auto large = std::make_shared<Mesh>(std::vector<Vertex>(300), std::vector<uint32_t>(900));
    large->setName("large");
    profiler.All_TakeASample();
    EXPECT_THAT(NamesIn(*sample, "SceneObject"), testing::IsSupersetOf({"second", "third"}));
    ASSERT_TRUE(sample->objects() && sample->objects()->Find("Mesh"));
    const auto& meshes = *sample->objects()->Find("Mesh");
    const auto at = [&](std::string_view name) {
        // Gives the place in the list, or its length if the name is missing. That is why small is
        // also checked to be below the length: with large before it, both are then present.
        return std::ranges::find(meshes, name, [](const auto& details) { return details->Name; }) - meshes.begin();
    };
    EXPECT_LT(at("large"), at("small"));
    EXPECT_LT(at("small"), std::ssize(meshes));
    EXPECT_TRUE(std::ranges::is_sorted(meshes, std::greater{}, [](const auto& details) { return details->MemSize; }));
}

/// A component that points at another object.
class Pointer : public Component {
    CLASS(Pointer, Component)

public:
    Ref<SceneObject> target;
};
DESCRIBE(Pointer, target)

std::shared_ptr<Mesh> NamedMesh(std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->setName(std::move(name));
    return mesh;
}

TEST_F(MemorySampleTest, AnObjectsSampleTakesItsChildrenAndTheTemplatesItPointsAtButNoBannedNameNorALoadedScene) {
    Scene& level = Scenes::Create("level");
    SceneObject& root = Drawn("root", NamedMesh("root mesh"));
    root.MoveToScene(level);
    Drawn("child", NamedMesh("child mesh")).SetParent(&root);
    SceneObject& elsewhere = Drawn("elsewhere", NamedMesh("elsewhere mesh"));
    elsewhere.MoveToScene(level);
    const Ptr<SceneObject> model = SceneObject::CreateDormant("model");
    model->AddComponent<MeshRenderer>()->setMesh(NamedMesh("model mesh"));
    // Two pointers, two outcomes: the walk follows the one to the dormant model and takes its
    // mesh, but stops at the one to an object that stands in a loaded scene itself.
    root.AddComponent<Pointer>()->target = model;
    root.AddComponent<Pointer>()->target = &elsewhere;

    MemoryProfiler profiler;
    const std::shared_ptr<MemorySample> sample = profiler.GO_TakeASample(root, std::nullopt, Strategy::Profiler);
    EXPECT_EQ(sample->name(), "root");
    EXPECT_EQ(NamesIn(*sample, "Mesh"), (std::set<std::string>{"root mesh", "child mesh", "model mesh"}));

    // A banned name is left out wherever it stands, until the profiler is cleared.
    profiler.GO_BanGOByName("child");
    // A second ban of the same name changes nothing, and one Clear lifts it.
    profiler.GO_BanGOByName("child");
    EXPECT_EQ(NamesIn(*profiler.GO_TakeASample(root, "again", Strategy::Profiler), "Mesh"),
              (std::set<std::string>{"root mesh", "model mesh"}));
    // A ban holds for the starting object too, which leaves nothing to count.
    EXPECT_EQ(profiler.GO_TakeASample(*root.Find("child"), std::nullopt, Strategy::Profiler)->GetTotalMemorySize(), 0);
    profiler.Clear(false);
    EXPECT_THAT(NamesIn(*profiler.GO_TakeASample(root, std::nullopt, Strategy::Profiler), "Mesh"),
                testing::Contains("child mesh"));
}

TEST_F(MemorySampleTest, ASceneSampleKeepsEachObjectsWalkWithEveryDependencyOnceAndReusesItOnlyWhenAsked) {
    const std::shared_ptr<Mesh> rock = NamedMesh("rock");
    SceneObject& heap = *SceneObject::Create("heap");
    Drawn("left", rock).SetParent(&heap);
    Drawn("right", rock).SetParent(&heap);
    auto loose = std::make_shared<Mesh>(std::vector<Vertex>(300), std::vector<uint32_t>(900));
    loose->setName("loose");
    MemoryProfiler profiler;
    profiler.Scene_AddGO("level", &heap);
    profiler.Scene_AddObject("level", loose.get());
    // A null object is passed over, so the samples below come out as if this call were not there.
    profiler.Scene_AddGO("level", nullptr);

    const auto meshes = [&](bool reuse) {
        const std::shared_ptr<AbstractMemorySample> sample = profiler.Scene_TakeASample(reuse);
        EXPECT_EQ(sample->name(), MemoryProfiler::SCENE_SAMPLE_NAME);
        const auto& taken = dynamic_cast<const MemorySample&>(*sample);
        // Each type's list runs from the largest down: the loose mesh, given after the heap, comes first.
        if (const auto* list = taken.objects() ? taken.objects()->Find("Mesh") : nullptr)
            EXPECT_EQ(list->front()->Name, "loose");
        return NamesIn(taken, "Mesh");
    };
    EXPECT_TRUE(profiler.GO_IsAnalysisEmpty());
    EXPECT_EQ(meshes(true), (std::set<std::string>{"rock", "loose"})) << "nothing kept yet to reuse";
    // The walk kept for the heap holds each object once, the rock that both children draw too.
    const MemoryProfiler::ObjectList* walk = profiler.GO_GetAnalysis(heap);
    ASSERT_TRUE(walk);
    // The walk belongs to the profiler and is read only until the next sample, since walking again
    // replaces what is kept.
    const auto times = [&](Object& object) { return std::ranges::count(*walk, MemoryObjectRef(object)); };
    EXPECT_EQ(times(*rock), 1);
    EXPECT_EQ(times(heap), 1);
    EXPECT_EQ(times(*heap.Find("left")), 1);

    // A new part shows only in a sample that walks again.
    Drawn("top", NamedMesh("moss")).SetParent(&heap);
    EXPECT_EQ(meshes(true), (std::set<std::string>{"rock", "loose"}));
    EXPECT_EQ(meshes(false), (std::set<std::string>{"rock", "loose", "moss"}));
    // The fresh walk took the place of the kept one, so reusing it now shows moss as well.
    EXPECT_EQ(meshes(true), (std::set<std::string>{"rock", "loose", "moss"}));

    // A sample that walks again forgets every walk kept, that of an object no longer registered too; and an object
    // destroyed since it was registered is passed over.
    profiler.Scene_Clear();
    SceneObject& other = Drawn("other", NamedMesh("other"));
    profiler.Scene_AddGO("level", &other);
    profiler.Scene_AddObject("level", loose.get());
    EXPECT_EQ(meshes(false), (std::set<std::string>{"loose", "other"}));
    EXPECT_FALSE(profiler.GO_GetAnalysis(heap));
    EXPECT_TRUE(profiler.GO_GetAnalysis(other));
    other.DestroyNow();
    EXPECT_EQ(meshes(false), (std::set<std::string>{"loose"}));
}

}  // namespace
}  // namespace game
