/*
 * Tests the delivery of assets at three levels: the catalogues that say where an id is found, the
 * bundles that are downloaded and read with their dependencies, and the loads and area switches
 * built on both. Apart from a few, the tests call Start() and then tick, since a request that
 * needs a read or a download moves on as the assets are updated; it is polled with isDone and then
 * gives its result. The same bundles recur: shared, icons and far, where far depends on shared and
 * has to be downloaded, and lost, which stays unloaded.
 */
#include "engine/resources/TextAsset.h"
#include "game/app/editions/FlavourFactory.h"
#include "game/app/editions/FlavourManager.h"
#include "game/assets/DeliveryFixture.h"
#include "game/assets/GVAddressablesLoader.h"
#include "game/assets/bundles/BundleOperations.h"
#include "game/content/DefinitionsManager.h"

namespace game {
namespace {

using EResult = AssetBundlesOp::EResult;
using Addressables = DeliveryFixture;

TEST(AssetCatalogs, DropWhatIsInvalidAndKeepTheFirstOfTwo) {
    AddressablesCatalog catalog;
    // Join gives false because something was refused, yet it keeps what is sound: one a, the
    // first, while b and c are dropped.
    EXPECT_FALSE(catalog.Join(TestJson(
        "{'entries': [{'id': 'a', 'locationType': 'Resources', 'assetName': 'first'},"
        " {'id': 'a', 'locationType': 'Resources', 'assetName': 'second'},"
        " {'id': 'b', 'locationType': 'AssetBundles', 'assetName': 'x'}, {'id': 'c', 'locationType': 'resources'}]}")));
    EXPECT_EQ(catalog.GetEntry("a", "")->assetName, "first");
    // A variant that is not listed is not answered with the plain entry: a with v finds nothing.
    EXPECT_FALSE(catalog.GetEntry("a", "v") || catalog.GetEntry("b", "") || catalog.GetEntry("c", ""));

    const AssetBundlesCatalog bundles(TestJson(
        "{'local': [' A ', 'X'], 'dependencies': {'A': ['B', 'C'], 'B': ['D'], 'C': [], 'D': ['A'], 'E': []}}"));
    IdList walk;
    bundles.GetAllDependencies("B", walk);
    // The walk from B goes to D, from there to A, and from A to B and C. The ring ends because an
    // id is taken once, and B is in the list because the ring leads back to it.
    EXPECT_EQ(walk, (IdList{"D", "A", "B", "C"}));
    // D is local through A, which the list names once its spaces are trimmed: A needs B and B
    // needs D. E hangs on nothing local, and X is named but has no entry among the dependencies.
    EXPECT_TRUE(bundles.IsAssetBundleLocal("D"));
    EXPECT_FALSE(bundles.IsAssetBundleLocal("E") || bundles.IsAssetBundleLocal("X"));
}

TEST_F(Addressables, EveryShippedEntryLoadsThroughTheCatalogues) {
    assets().Initialize();
    const auto all = assets().LoadDependencyIdsListAsync(bundles().GetAllAssetBundleIds());
    ASSERT_TRUE(TickUntil([&] { return all->isDone(); }));
    EXPECT_FALSE(all->error());
    EXPECT_TRUE(assets().GetHandleForAllDownloadables()->IsAvailable());

    const Json catalog = Json::Parse(Resources::Load<TextAsset>("Addressables/addressablesCatalog")->text());
    for (const Json& entry : catalog["entries"].items()) {
        const std::string& id = entry["id"].text();
        // Entries with a variant need it named in the load, and scenes are loaded by other calls,
        // so neither goes through LoadAsset by id alone.
        if (entry.Has("variant") || Resources::SceneExists(id)) continue;
        EXPECT_TRUE(assets().LoadAsset(id)) << id;
    }
}

TEST_F(Addressables, AnUnknownIdIsAPathAndNothingLoadsBeforeTheStart) {
    PackageTemplate("props/PF_Rock", "{}");
    EXPECT_FALSE(assets().LoadTemplate("props/PF_Rock"));
    EXPECT_EQ(assets().LoadAssetAsync("props/PF_Rock")->error()->type,
              AddressablesError::EType::Error_Manager_Not_initialized);

    Start();
    const auto loader = Make<GVAddressablesLoader>();
    loader->setContainer(&loader->object());
    loader->LoadAsync("props/PF_Rock");
    RunFrames(2);
    EXPECT_EQ(loader->object().children().size(), 1u);
    // The 2 keeps the last two parts of the path, and the extension goes.
    EXPECT_EQ(GVAddressablesLoader::GetAssetIdFromPath("a/b/c.yaml", 2), "b/c");
}

TEST_F(Addressables, TheChinaEditionTakesItsOwnFormOfAnIdWhereThereIsOneAndElseTheWorldwideOne) {
    PackageTemplate("props/PF_Rock", "{}");
    PackageTemplate("props/PF_RockCN", "{}");
    Flavour& edition = *FlavourManager::GetCurrentFlavour();
    const Flavour before = edition;
    // Puts the edition back however the test ends. A shared_ptr runs its deleter even on a null
    // pointer, where a unique_ptr would not, and before is declared first so that it is still
    // there then.
    const std::shared_ptr<void> restore(nullptr, [&](void*) { edition = before; });
    edition = FlavourFactory::CreateFlavour("CN", Flavour::EDevicePlatform::iOS);
    assets().Initialize(
        TestJson("{'entries': [{'id': 'rock', 'variant': 'ww', 'locationType': 'Resources', 'assetName': "
                 "'props/PF_Rock'}, {'id': 'rock', 'variant': 'cn', 'locationType': 'Resources', 'assetName': "
                 "'props/PF_RockCN'}, {'id': 'stone', 'variant': 'ww', 'locationType': 'Resources', 'assetName': "
                 "'props/PF_Rock'}, {'id': 'stone', 'variant': 'ww/Low', 'locationType': 'Resources', "
                 "'assetName': 'props/PF_RockCN'}]}"),
        {.useMockDrivers = true});
    const auto nameOf = [](std::string_view id, std::string_view variant = {}) {
        const Ptr<SceneObject> found = assets().LoadTemplate(id, variant);
        return found ? found->name() : std::string("none");
    };
    EXPECT_EQ(nameOf("rock"), "PF_RockCN");
    EXPECT_EQ(nameOf("stone"), "PF_Rock");
    EXPECT_EQ(nameOf("stone", "Low"), "PF_RockCN") << "a variant of the worldwide form";

    // The edition is changed without a new Initialize, so the form of an id is chosen at each load
    // and not when the catalogue is read.
    edition = FlavourFactory::CreateFlavour("CN", Flavour::EDevicePlatform::Android);
    EXPECT_EQ(nameOf("rock"), "PF_Rock") << "as the edition of every Android phone";
}

TEST_F(Addressables, ALoadDownloadsAndLoadsItsBundlesAndCallsBackOnce) {
    // A pet drawn from the remote bundle is ready only once that is on the device, and is never taken for ready
    // before the catalogues are read.
    DefinitionsManager::SharedInstance()
        ->GetDefinitions(DefinitionsCategory::PETS)
        ->insert_or_assign("pet_far", std::make_shared<DefinitionNode>(
                                          DefinitionNode::Properties{{"sku", "pet_far"}, {"gamePrefab", "letter"}}));
    EXPECT_FALSE(assets().AreResourcesForPetAvailable("pet_far"));
    Start();
    EXPECT_FALSE(assets().AreResourcesForPetAvailable("pet_far"));
    EXPECT_FALSE(assets().IsResourceAvailable("letter") || assets().LoadAsset("letter"));
    int calls = 0;
    std::string broughtWhenCalled;
    const auto load = assets().LoadAssetAsync("letter");
    // It calls back once it has ended, with what it brought, and not a frame before.
    load->setOnDone([&](AddressablesOp& done) {
        ++calls;
        if (const auto letter = done.GetAsset<TextAsset>(); letter && done.isDone()) broughtWhenCalled = letter->text();
    });
    assets().Update();
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(calls, 0);
    std::vector<EResult> cancelled;
    // A second request for the same asset, given up at once: its callback hears Canceled, and the
    // first load goes on undisturbed.
    bundles().LoadAssetAsync("far", "letter", [&](EResult result) { cancelled.push_back(result); })->Cancel();

    TickFor(8);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(broughtWhenCalled, m_letter);
    EXPECT_EQ(cancelled, std::vector{EResult::Canceled});
    EXPECT_EQ(load->GetAsset<TextAsset>()->text(), m_letter);
    // The dependency comes first: shared has to be in before far.
    EXPECT_EQ(bundles().GetLoadedAssetBundleIds(), (IdList{"shared", "far"}));
    EXPECT_TRUE(assets().AreResourcesForPetAvailable("pet_far"));
}

TEST_F(Addressables, AHeldSceneWaitsAndAnAreaSwitchKeepsWhatIsShared) {
    Start();
    IdList next{"SC_Far"};
    // The list is changed in place: SC_Far is struck out as long as its bundle is not on the
    // device, which is why the list is filled again below.
    assets().Ingame_SwitchArea("area1", "area2", {}, next, {});
    EXPECT_TRUE(next.empty());

    const auto load = assets().LoadSceneAsync("SC_Far", {}, Scenes::Mode::Additive);
    load->setAllowSceneActivation(false);
    TickFor(8);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(Scenes::FindObject("hill"));
    load->setAllowSceneActivation(true);
    ASSERT_TRUE(TickUntil([&] { return load->isDone(); }));
    EXPECT_TRUE(Scenes::FindObject("hill"));

    next = {"SC_Far"};
    const auto plan = assets().Ingame_SwitchArea("area1", "area2", {}, next, {});
    // area1 holds shared and icons, area2 shared and far, so shared is in neither list.
    EXPECT_EQ(plan->dependencyIdsToUnload, IdList{"icons"});
    EXPECT_EQ(plan->dependencyIdsToLoad, IdList{"far"});
    // The last argument names what to keep, so icons is no longer unloaded.
    EXPECT_TRUE(assets().Ingame_SwitchArea("area1", "area2", {}, next, {"icons"})->dependencyIdsToUnload.empty());
}

TEST_F(Addressables, ASceneOfABundleIsHalfWayOnceItsBundlesAreInAndTheRestIsTheScenesOwnShare) {
    Start();
    IdList next{"SC_Far"};
    assets().Ingame_SwitchArea("area1", "area2", {}, next, {});
    const auto load = bundles().LoadSceneAsync("far", "SC_Far", Scenes::Mode::Additive, {});
    // Fetching counts for nothing, reading the bundles for the first half, the scene for the second; a scene that
    // waits for its last step stands at nine tenths of its half.
    std::vector<float> seen{load->progress()};
    ASSERT_TRUE(TickUntil([&] {
        if (seen.back() != load->progress()) seen.push_back(load->progress());
        return load->isDone();
    }));
    // A quarter is one of two bundles read, 1/2 of the first half; 0.95 is the first half plus
    // nine tenths of the second.
    EXPECT_EQ(seen, (std::vector<float>{0.f, 0.25f, 0.5f, 0.5f + 0.9f / 2.f, 1.f}));
    EXPECT_TRUE(Scenes::FindObject("hill"));
}

TEST_F(Addressables, ASceneWhoseBundleIsStillFetchedStandsAtNothingThoughItsDependencyIsReadAlready) {
    Start();
    // Reading the dependency first gives the load something that is in place already, which must
    // still count for nothing while far is fetched.
    const auto shared = bundles().LoadAssetBundleList({"shared"});
    ASSERT_TRUE(TickUntil([&] { return shared->isDone(); }));
    ASSERT_FALSE(bundles().IsAssetBundleAvailable("far"));
    const auto load = bundles().LoadSceneAsync("far", "SC_Far", Scenes::Mode::Additive, {});
    std::vector<float> fetching, after;
    ASSERT_TRUE(TickUntil([&] {
        (bundles().IsAssetBundleAvailable("far") ? after : fetching).push_back(load->progress());
        return load->isDone();
    }));
    EXPECT_THAT(fetching, testing::Each(0.f));
    // Each is true of an empty list, so the list has to be shown to hold something.
    EXPECT_FALSE(fetching.empty());
    EXPECT_EQ(after.back(), 1.f);
}

TEST_F(Addressables, ABundleIsQueuedOnceAndReadFromItsFileOneAtATime) {
    Start();
    using ELoadState = AssetBundleHandle::ELoadState;
    const auto state = [](std::string_view id) { return bundles().GetAssetBundleHandle(id)->loadState; };
    for (const char* id : {"shared", "icons", "shared"}) bundles().Loader_RequestAssetBundle(id);
    EXPECT_EQ(state("shared"), ELoadState::PendingToRequest);
    std::vector<std::string> reads;
    for (int frame = 0; frame < 40; ++frame) {
        assets().Update();
        const int loading = (state("shared") == ELoadState::Loading) + (state("icons") == ELoadState::Loading);
        EXPECT_LE(loading, 1) << "one file at a time";
        for (const char* id : {"shared", "icons"}) {
            // Notes an id when the reading moves to it, not on every frame of the read. A second
            // read of shared after icons would make a third entry.
            if (state(id) == ELoadState::Loading && (reads.empty() || reads.back() != id)) reads.emplace_back(id);
        }
        RunFrames();
    }
    EXPECT_EQ(reads, (std::vector<std::string>{"shared", "icons"})) << "each read once, in the order asked";
    EXPECT_TRUE(bundles().IsAssetBundleLoaded("shared") && bundles().IsAssetBundleLoaded("icons"));
    bundles().Loader_RequestAssetBundle("icons");
    EXPECT_EQ(state("icons"), ELoadState::Loaded) << "a loaded bundle is not asked for again";
}

TEST_F(Addressables, ALoadOrAnUnloadFromABundleEndsWithWhatItFindsThere) {
    Start();
    const auto settle = [&](const AssetBundlesOpRequest& request) {
        EXPECT_TRUE(TickUntil([&] { return request->isDone(); }, 10));
        return request->result();
    };
    ASSERT_EQ(settle(bundles().LoadSceneAsync("far", "SC_Far", Scenes::Mode::Additive)), EResult::Success);
    ASSERT_TRUE(Scenes::FindObject("hill"));
    ASSERT_FALSE(bundles().IsAssetBundleLoaded("icons"));

    // Four ways to fail, kept apart by their results: a name with no handle, a bundle that is not
    // loaded, one without scenes, and one that has a scene but not the one asked for.
    EXPECT_EQ(settle(bundles().UnloadSceneAsync("nowhere", "SC_Far")), EResult::Error_AB_Handle_Not_Found);
    EXPECT_EQ(settle(bundles().UnloadSceneAsync("icons", "SC_Far")), EResult::Error_AB_Couldnt_Be_Loaded);
    EXPECT_EQ(settle(bundles().LoadSceneAsync("shared", "SC_Far", Scenes::Mode::Additive)),
              EResult::Error_AB_Is_Not_A_Scene_Bundle);
    EXPECT_EQ(settle(bundles().LoadSceneAsync("far", "SC_None", Scenes::Mode::Additive)),
              EResult::Error_Asset_Not_Found_In_AB);
    EXPECT_TRUE(TakeError("there is no scene 'SC_None'"));
    EXPECT_EQ(settle(bundles().UnloadSceneAsync("far", "SC_Far")), EResult::Success);
    EXPECT_FALSE(Scenes::FindObject("hill"));
    // The bundle is taken out so that the next load has to read it again; the result then speaks
    // of the missing asset and not of the bundle.
    ASSERT_EQ(bundles().UnloadAssetBundle("far"), EResult::Success);
    EXPECT_EQ(settle(bundles().LoadAssetAsync("far", "nothing")), EResult::Error_Asset_Not_Found_In_AB);

    // With its bundles in place, the scene's own load begins inside the call; held, it waits at nine tenths.
    const auto held = bundles().LoadSceneAsync("far", "SC_Far", Scenes::Mode::Additive);
    // The bundles count as the first half and are in already, so the load stands at 0.5 without a
    // tick.
    EXPECT_EQ(held->progress(), 0.5f);
    held->setAllowSceneActivation(false);
    TickFor(2);
    EXPECT_FALSE(held->isDone());
    EXPECT_FALSE(Scenes::FindObject("hill"));
    held->setAllowSceneActivation(true);
    EXPECT_EQ(settle(held), EResult::Success);
    EXPECT_TRUE(Scenes::FindObject("hill"));
}

TEST_F(Addressables, ASwitchBetweenGroupsUnloadsWhatOnlyTheFirstHoldsAndLoadsWhatOnlyTheSecondDoes) {
    Start();
    const auto far = bundles().LoadSceneAsync("far", "SC_Far", Scenes::Mode::Additive);
    ASSERT_TRUE(TickUntil([&] { return far->isDone(); }));
    ASSERT_EQ(bundles().GetLoadedAssetBundleIds(), (IdList{"shared", "far"}));
    const auto loaded = [] {
        IdList ids = bundles().GetLoadedAssetBundleIds();
        // Sorted because the checks are about which bundles are loaded, not in what order.
        std::ranges::sort(ids);
        return ids;
    };
    const struct {
        std::string_view from, to;
        IdList after;
    } cases[] = {
        {"menu", "area2", {"far", "shared"}},  // they share "far", and "lost" was never loaded
        {"area2", "area1", {"icons", "shared"}},
        {"area1", "nowhere", {}},
        {"nowhere", "area1", {"icons", "shared"}},
    };
    UnloadAndLoadAssetBundlesOp op;
    // Each case starts from the bundles that the one before left. A group that nothing knows, such
    // as nowhere, counts as empty, so going to it unloads everything and coming from it unloads
    // nothing.
    for (const auto& [from, to, after] : cases) {
        SCOPED_TRACE(fmt::format("{} to {}", from, to));
        int unloaded = 0;
        op.SetupWithGroups(from, to, true, [&] { ++unloaded; });
        // The callback has run by the time SetupWithGroups returns: the unloading is done at once,
        // and the loading is left to the ticks below.
        EXPECT_EQ(unloaded, 1);
        ASSERT_TRUE(TickUntil([&] {
            op.Update();
            return op.isDone();
        }));
        EXPECT_EQ(op.progress(), 1.f);
        EXPECT_EQ(loaded(), after);
    }
}

TEST_F(Addressables, ListsOfBundlesThatAreInPlaceAlreadyOrOfNoneAreDoneAtOnce) {
    Start();
    const auto shared = bundles().LoadAssetBundleList({"shared"});
    ASSERT_TRUE(TickUntil([&] { return shared->isDone(); }));
    const AssetBundlesOpRequest requests[] = {
        bundles().LoadAssetBundleList({}),
        bundles().LoadAssetBundleList({"shared"}),
        bundles().DownloadAssetBundleList({}),
        bundles().DownloadAssetBundleList({"shared"}),
    };
    for (const AssetBundlesOpRequest& request : requests) {
        // No tick comes before this: the requests are complete as they are returned.
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->result(), EResult::Success);
        EXPECT_EQ(request->progress(), 1.f);
    }

    // A bundle that nothing knows of.
    const auto unknown = bundles().DownloadAssetBundleList({"shared", "nowhere"});
    EXPECT_TRUE(unknown->isDone());
    EXPECT_EQ(unknown->result(), EResult::Error_AB_Handle_Not_Found);
}

TEST_F(Addressables, AWaitForABundleThatIsUnloadedEndsWithAnError) {
    Start();
    const auto request = bundles().LoadAssetBundleList({"shared", "icons"});
    // Comes while the request still waits for icons. The request has to end with an error, as the
    // bundle it waits for will not come.
    bundles().UnloadAssetBundle("icons");
    ASSERT_TRUE(TickUntil([&] { return request->isDone(); }, 1));
    EXPECT_EQ(request->result(), EResult::Error_AB_Is_Not_Loaded);
    TickFor(2);
    EXPECT_FALSE(bundles().IsAssetBundleLoaded("icons")) << "the read it waited for is called off with it";
    EXPECT_TRUE(bundles().IsAssetBundleLoaded("shared"));
}

TEST_F(Addressables, ABundleThatTheCatalogueLacksFailsItsLoadAndStopsNothing) {
    Start();
    bundles().Loader_RequestAssetBundle("nowhere");
    const auto request = bundles().LoadAssetBundleList({"nowhere", "icons"});
    ASSERT_TRUE(TickUntil([&] { return request->isDone(); }));
    EXPECT_NE(request->result(), EResult::Success);
    // The queue goes on after the unknown id: icons loads by itself as if nothing had failed.
    const auto icons = bundles().LoadAssetBundleList({"icons"});
    ASSERT_TRUE(TickUntil([&] { return icons->isDone(); }));
    EXPECT_EQ(icons->result(), EResult::Success);
}

// As an area does when it loads its scenes in one go.
TEST_F(Addressables, ASceneOutsideTheCataloguesLoadsAtOnceFromTheBuiltInOnesAndAMissingOneSaysSo) {
    Package("SC_Near.scene", R"({"children": {"porch": {}}})");
    Start();
    EXPECT_TRUE(assets().LoadScene("SC_Near", {}, Scenes::Mode::Additive));
    RunFrames(1);
    EXPECT_TRUE(Scenes::FindObject("porch"));
    EXPECT_FALSE(assets().LoadScene("SC_Nowhere", {}, Scenes::Mode::Additive));
}

TEST_F(Addressables, ABatchSkipsWhatIsNotDownloadedAndLogsWhatFails) {
    Package("SC_Menu.scene", R"({"children": {"porch": {}}})");
    Start();
    const auto icons = bundles().LoadAssetBundleList({"icons"});
    ASSERT_TRUE(TickUntil([&] { return icons->isDone(); }));
    const auto load = assets().LoadDependenciesAndSceneAsync("SC_Menu");
    EXPECT_FALSE(bundles().IsAssetBundleLoaded("icons")) << "what the scene does not need goes first, at once";
    ASSERT_TRUE(TickUntil([&] { return load->isDone(); }));
    EXPECT_TRUE(TakeError("without the bundles lost"));
    EXPECT_TRUE(Scenes::FindObject("porch"));
    // far is in the menu's group but not on the device. The batch passes over it and must not ask
    // the backend for it either.
    EXPECT_EQ(backend().CountRequests("/far"), 0);
}

// The tools' load of everything: what is on the device is loaded once, and a bundle still to download is left for
// its download.
TEST_F(Addressables, LoadingEveryBundleAtOnceLoadsWhatIsOnTheDeviceOnceAndLeavesTheRest) {
    Start();
    bundles().LoadAllAssetBundlesNow();
    const AssetBundleHandle& shared = *bundles().GetAssetBundleHandle("shared");
    ASSERT_EQ(shared.loadState, AssetBundleHandle::ELoadState::Loaded);
    // The address is kept to compare after the second call; a bundle read again would be another
    // object.
    const Bundle* loaded = shared.assetBundle.get();
    bundles().LoadAllAssetBundlesNow();
    EXPECT_EQ(shared.assetBundle.get(), loaded) << "not read again";
    EXPECT_EQ(bundles().GetAssetBundleHandle("far")->loadState, AssetBundleHandle::ELoadState::None);
}

TEST_F(Addressables, ALevelHandleCoversTheAreasWithinReach) {
    Start();
    // The tier gives the areas from the first up to its number, and a named area is added to them:
    // tier 1 with area3 needs areas 1 and 3, not 2, while tier 2 with area3 needs all three.
    const std::tuple<int, const char*, const char*> cases[] = {{1, "", "area1"},         {2, "area1", "areas1_2"},
                                                               {3, "", "areas1_2_3"},    {1, "area2", "areas1_2"},
                                                               {1, "area3", "areas1_3"}, {2, "area3", "areas1_2_3"}};
    for (const auto& [tier, area, handle] : cases)
        EXPECT_EQ(assets().GetLevelHandle(tier, {}, area), assets().GetDownloadablesHandle(handle)) << tier << area;
    // A dragon can widen the reach as well: with dragonram, tier 1 needs area 2 too.
    EXPECT_EQ(assets().GetLevelHandle(1, {"dragonram"}), assets().GetDownloadablesHandle("areas1_2"));
    EXPECT_FALSE(assets().GetLevelHandle(1, {}, "moon"));
}

}  // namespace
}  // namespace game
