/*
 * Bakes small checkouts to see which jobs run, what reaches the output folder, which files are
 * refused and how bundles are catalogued. Each Bake() builds a new Content on the same checkout,
 * output and cache folders, so a later bake can pick up what an earlier one left on disk.
 */
#include <gmock/gmock.h>

#include "bake/BakeFixture.h"
#include "engine/resources/Bundle.h"
#include "engine/resources/TextAsset.h"

namespace bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class OvenTest : public BakeFixture {};

TEST_F(OvenTest, RedoesOnlyWhatReadAChangedFileAndRemembersEarlierStates) {
    Author("data/templates/_base.yaml", "tag: old");
    Author("data/templates/child.yaml", "from: _base");
    Author("data/templates/other.yaml", "tag: other");
    // Three files but two jobs: the one with the leading underscore is only read by others.
    EXPECT_EQ(Bake().jobsRun(), 2);
    EXPECT_EQ(Bake().jobsRun(), 0);

    Author("data/templates/_base.yaml", "tag: new");
    // Only the child read the base, so the other template is left alone.
    EXPECT_EQ(Bake().jobsRun(), 1);
    EXPECT_EQ(Baked("data/child.template"), R"({"tag":"new"})");

    Author("data/templates/_base.yaml", "tag: old");
    // The earlier result comes back from the cache without a job, and the output must still be put
    // back to it.
    EXPECT_EQ(Bake().jobsRun(), 0);
    EXPECT_EQ(Baked("data/child.template"), R"({"tag":"old"})");
}

TEST_F(OvenTest, AnotherCheckoutSharesTheCacheUntilTheBakerChanges) {
    Author("data/notes/a.txt", "a");
    std::filesystem::copy(checkout(), scratchFolder() / "second", std::filesystem::copy_options::recursive);
    const Cache cache(scratchFolder() / "cache");
    std::array bakers{Baker{"notes", ".txt", [](Job& job) { job.Write("a.txt", job.Read(job.source())); }}};
    const SourceTree second(scratchFolder() / "second", "data");

    EXPECT_EQ(BakeAll(SourceTree(checkout(), "data"), cache, bakers).jobsRun, 1);
    // The second checkout has the same contents under another path, so a cached result may not
    // hang on where the checkout lies.
    EXPECT_EQ(BakeAll(second, cache, bakers).jobsRun, 0);
    bakers[0].codeDigest = "edited";
    EXPECT_EQ(BakeAll(second, cache, bakers).jobsRun, 1);
    // A real baker with no digest would go on getting old results from the cache after its code
    // changed.
    for (const Baker& baker : Baker::All()) EXPECT_FALSE(baker.codeDigest.empty()) << baker.kind;
}

TEST_F(OvenTest, TheOutputFollowsFilesThatComeAndGo) {
    Author("data/languages/english/a.txt", "TID_A=a");
    Author("data/rules/things.xml", "<Definitions/>");
    Author("tests/data/text/probe.txt", "probe");
    Bake();
    EXPECT_EQ(Baked("data/Rules/things.xml"), "<Definitions/>");
    EXPECT_EQ(Baked("test-data/probe.txt"), "probe");
    EXPECT_EQ(Baked("data/probe.txt"), "missing");

    // The first file has no newline at its end, so the joined output has to supply one before
    // TID_B.
    Author("data/languages/english/b.txt", "TID_B=b\n");
    // One source and one output are deleted: the first must take its output with it, the second
    // must be made again though its source is unchanged.
    remove(checkout() / "data/rules/things.xml");
    remove(out() / "test-data/probe.txt");
    Bake();
    EXPECT_EQ(Baked("data/Localization/english.txt"), "TID_A=a\nTID_B=b\n");
    EXPECT_EQ(Baked("data/Rules/things.xml"), "missing");
    EXPECT_EQ(Baked("test-data/probe.txt"), "probe");
}

TEST_F(OvenTest, RefusesStrayFilesAndPathsThatDifferOnlyInCase) {
    Author("data/text/Name.txt", "");
    // This is a second file only where the file system tells upper and lower case apart.
    Author("data/text/name.txt", "");
    Author("data/templates/typo.yml", "");
    EXPECT_THAT(Lines(Bake().problems()),
                ElementsAre(HasSubstr("typo.yml: nothing bakes"), HasSubstr("data/text/Name.txt makes name.txt too")));
}

TEST_F(OvenTest, BundlesTakeTheirAssetsAndAreCatalogued) {
    for (const char* name : {"area/high/map", "area/low/map", "common/shared", "loose/note"})
        Author(fmt::format("data/text/{}.txt", name), name);
    // `area` takes in both maps, and the narrower path gives the variant Low to the one below
    // area/low.
    Author("data/bundles/area.yaml",
           "{location: Remote, contents: [area, {path: area/low, variant: Low}],"
           " dependencies: [common], groups: [one]}");
    Author("data/bundles/common.yaml", "{location: Local, contents: [common/shared]}");
    Author("data/text/AssetsLUT/assetsLUT.json", "{}");
    Author("data/bundles/named.yaml", "{location: Resources, contents: [loose]}");
    ASSERT_THAT(Lines(Bake().problems()), IsEmpty());

    // The group names only `area`, but its dependency `common` is listed with it.
    EXPECT_EQ(Json::Parse(Baked("data/Addressables/assetBundlesCatalog.json")),
              TestJson("{'local': ['common'], 'dependencies': {'area': ['common'], 'common': []},"
                       " 'groups': [{'id': 'one', 'assetBundles': ['area', 'common']}]}"));
    const Json entries = Json::Parse(Baked("data/Addressables/addressablesCatalog.json"))["entries"];
    ASSERT_EQ(entries.size(), 8u);
    // Both maps have the id 'map', so the variant and the asset name tell them apart.
    EXPECT_EQ(entries[3],
              TestJson("{'id': 'map', 'variant': 'ww/Low', 'locationType': 'AssetBundles', 'abName': 'area',"
                       " 'assetName': 'area/low/map'}"));
    EXPECT_EQ(entries[6], TestJson("{'id': 'note', 'locationType': 'Resources', 'assetName': 'loose/note'}"));

    // A file packed into a bundle is not written loose as well, unlike one whose location is
    // Resources.
    EXPECT_EQ(Baked("data/common/shared.txt"), "missing");
    EXPECT_EQ(Baked("data/loose/note.txt"), "loose/note");
    EXPECT_TRUE(Bundle::Load(out() / "data/Streaming/AssetBundles/common"));
    const auto remote = Bundle::Load(out() / "remote-data/AssetBundles/area");
    ASSERT_TRUE(remote);
    // The table was written as an empty object. The bake fills in the size, which must equal the
    // bytes of the finished bundle.
    EXPECT_EQ(Json::Parse(Baked("data/AssetsLUT/assetsLUT.json"))["assets"]["area"]["size"].AsLong(),
              std::ssize(Baked("remote-data/AssetBundles/area")));
    EXPECT_EQ(remote->LoadAsset<TextAsset>("area/low/map")->text(), "area/low/map");
}

}  // namespace
}  // namespace bake
