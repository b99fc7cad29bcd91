#include "engine/base/Preferences.h"
#include "game/ContentFixture.h"
#include "game/GameFixture.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/content/deltas/CachedServerDeltaDataManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/files/FileUtils.h"
#include "game/core/framework/GameContext.h"
#include "game/core/text/StringUtils.h"
#include "game/net/GameServerManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"

namespace game {
namespace {

using testing::ElementsAre;

// Doubled braces come out of fmt as single literal ones. The assets argument goes in unquoted, so
// it must itself be a JSON object, such as {"b.xml": 1}.
std::string Table(int deltas, std::string_view release = "1.0.0", std::string_view assets = "{}", int revision = 0) {
    return fmt::format(R"({{"urlBase": "http://cdn/", "release": "{}", "deltas": {}, "revision": {}, "assets": {}}})",
                       release, deltas, revision, assets);
}

DeltaFilesInfo PatchOf(std::string file, std::initializer_list<std::string_view> lines) {
    DeltaFilesInfo patch{std::move(file)};
    for (std::string_view line : lines) patch.AddLineModifier(line);
    return patch;
}

TEST(DeltaPatches, ChangeAndInsertLinesOfThePackagedText) {
    // Positions count from zero in the packaged text and are not shifted by earlier inserts. I|1
    // puts x before b, and U|2 still means c, although c has by then become the fourth line. Only
    // the first two bars separate fields, so y|z stays whole.
    EXPECT_EQ(PatchOf("", {"I|1|x", "U|2|y|z"}).ProcessDeltaModifiers("a\nb\nc\n"), "a\nx\nb\ny|z\n");
    // The first four modifiers are malformed (no position, a position that is no number, an
    // unknown operation, no text) and are skipped without spoiling the valid fifth one.
    EXPECT_EQ(PatchOf("", {"U||x", "U|abc|x", "X|1|x", "U|1", "I|2|x"}).ProcessDeltaModifiers("a\nb\n"), "a\nb\nx\n");
    // A position beyond the end appends the text, but without a closing line break, unlike I|2 on
    // the same two lines just above.
    EXPECT_EQ(PatchOf("", {"I|5|x"}).ProcessDeltaModifiers("a\nb\n"), "a\nb\nx");
    // An insert that is the last change and lands before a line of the text does not join that line.
    EXPECT_EQ(PatchOf("", {"I|1|x"}).ProcessDeltaModifiers("a\nb\nc\n"), "a\nx\nb\nc\n");
    // Position 0 does not mean "before the first line": the insert lands at the end, just as one
    // beyond the end does.
    EXPECT_EQ(PatchOf("", {"I|0|x"}).ProcessDeltaModifiers("a\nb\n"), "a\nb\nx");
    // A last line without a line break is not replaced by U|1: x goes in before it and b stays.
    EXPECT_EQ(PatchOf("", {"U|1|x"}).ProcessDeltaModifiers("a\nb"), "a\nx\nb");
    EXPECT_EQ(PatchOf("", {"I|1|x"}).ProcessDeltaModifiers("a\nb"), "a\nx\nb") << "before the unended last line";
    // Replacing a line that does not exist yields no text at all, rather than the unpatched one.
    // An insert out of range is tolerated, as shown above.
    EXPECT_FALSE(PatchOf("", {"U|3|x"}).ProcessDeltaModifiers("a\nb\n"));
    // A line that an earlier change has already passed is copied no second time.
    EXPECT_EQ(PatchOf("", {"U|1|x", "I|1|y"}).ProcessDeltaModifiers("a\nb\nc\n"), "a\nx\ny\nc\n");
    // Two replacements of the same line both write their text, in order, while b itself is dropped
    // once.
    EXPECT_EQ(PatchOf("", {"U|1|x", "U|1|y"}).ProcessDeltaModifiers("a\nb\nc\n"), "a\nx\ny\nc\n");
}

TEST(LookupTable, IsReadLenientlyAndOrderedByNumbers) {
    // The number given as a string is accepted, the bundles value that is no number counts as 0,
    // and the absent release stays empty, hence ".7/0.0" below.
    const auto table =
        ContentDeltaData::FromJson(TestJson("{'deltas': '7', 'bundles': 'x', 'assets': {'a.xml': 5, 'a.txt': 6, 'b': "
                                            "{'crc32': 4000000000, 'size': 9, 'type': 'bundle'}}}"));
    EXPECT_EQ(table.VersionAsString(), ".7/0.0");
    // Three assets leave two checksums: the 5 of a.xml is kept and the 6 of a.txt is not.
    // 4000000000 does not fit a signed 32-bit integer, so the checksums need a wider or unsigned
    // type.
    EXPECT_THAT(table.m_kAssetCRCs.values(), ElementsAre(5, 4000000000));
    EXPECT_EQ(table.m_kAssetTypes.at("b"), ContentDeltaData::EAssetType::Bundle);
    // Parts compare as numbers, so 10 beats 9 where a text comparison would put "1.10" first. When
    // the common parts are equal, the version with fewer parts is the lower.
    EXPECT_EQ(ContentDeltaData::CompareReleaseVersions("1.10", "1.9"), 1);
    EXPECT_EQ(ContentDeltaData::CompareReleaseVersions("1.2", "1.2.0"), -1);
    // The bundles' version counts only when it is the higher in the first table.
    const ContentDeltaData older{.m_iBundlesVersion = 1}, newer{.m_iBundlesVersion = 2};
    EXPECT_EQ(ContentDeltaData::CompareContentDeltaData(newer, older), 1);
    EXPECT_EQ(ContentDeltaData::CompareContentDeltaData(older, newer), 0);
}

TEST(LookupTable, LeadsToOneCompleteArchiveOrToFragments) {
    // Gives the archive addresses for a device at the local version facing a server at another
    // one; no fragment or archive is fetched here.
    const auto addresses = [](int local, int server) {
        return DeltaArchives("2.0", {.m_iDeltasVersion = local}, {.m_strURLBase = "u/", .m_iDeltasVersion = server},
                             false)
            .Addresses();
    };
    // A device at version 0 gets the one complete archive of version 5. A device at 3 gets one
    // fragment for each step, 4 and 5, in ascending order.
    EXPECT_THAT(addresses(0, 5), ElementsAre("u/2.0/5/dc_5.zip"));
    EXPECT_THAT(addresses(3, 5), ElementsAre("u/2.0/4/d_4.zip", "u/2.0/5/d_5.zip"));
    // An older server leads to no download. The INT32_MAX case also shows that an absurd distance
    // ends in an empty list instead of a huge one.
    EXPECT_TRUE(addresses(3, 2).empty() && addresses(3, INT32_MAX).empty());
    // A server that claims more than a thousand versions ahead is not followed fragment by fragment.
    EXPECT_EQ(addresses(1, 1001).size(), 1000u);
    EXPECT_EQ(addresses(1, 1001).back(), "u/2.0/1001/d_1001.zip");
    EXPECT_TRUE(addresses(1, 1002).empty());
}

/// The test plays the network layer.
class ContentDeltas : public ContentFixture, public ContentDeltaListener {
protected:
    // Every test starts with a built-in table at deltas version 0. A test that needs another one
    // packages it over this before calling Launch, which is when the table is read.
    ContentDeltas() { Package("lut.json", Table(0)); }

    // Looked up anew on each call, because Launch destroys the game context; a reference kept
    // across launches would go stale.
    static ContentDeltaManager& deltas() { return *ContentDeltaManager::SharedInstance(); }

    // Plays a restart of the game: the shared instances go, while stored preferences and files
    // stay. The database belongs to the fixture and is therefore read again by hand. The listener
    // is added before Initialise so that no event is missed. With the cache on, the table is also
    // requested and the stored slots come into play.
    void Launch(bool cache) {
        GameContext::DestroyInstance();
        m_database.Initialise({{"A", {"Rules/a"}}, {"B", {"Rules/b"}}}, false);
        deltas().AddListener(this);
        deltas().Initialise({.assetsLUTPath = "lut", .cacheServerAssetsLUT = cache});
        if (cache) deltas().RequestAssetsLUT();
        RunFrames(3);
    }

    // Hands the text over as a reply with status 200 without running a frame. A bad reply is
    // reported at once; one that needs no download is reported only after RunFrames.
    void Answer(const std::string& text) { deltas().OnContentDeltaResponse(text, "/assetsLUT", 200); }
    // Ends the download that the last Answer began. The frames afterwards let the manager report
    // the result to the listener.
    void FinishDownload(bool failed) {
        deltas().OnDownloadedFile(failed, "", 10);
        RunFrames();
    }

    // The reload happens inside the event, so by the time FinishDownload returns the database has
    // already taken or refused the patches.
    void onContentDeltaAllDownloaded(bool success, int64_t) override {
        m_heard += success ? "ok " : "failed ";
        if (success) m_database.Reload();
    }
    void onContentReady() override { m_heard += "ready "; }
    // Returns the events since the last call and empties the record, so each expectation covers
    // only what happened in between.
    std::string Heard() { return std::exchange(m_heard, ""); }

    // The two slot indexes as stored in the preferences. -1 stands for a slot that is not set, so
    // (1, 0) means table 1 awaits confirmation while table 0 is the confirmed fallback.
    static std::pair<int, int> PendingAndConfirmed() {
        return {Preferences::GetInt(CachedServerDeltaDataManager::KEY_PENDING_TO_CONFIRM_SLOT_INDEX, -1),
                Preferences::GetInt(CachedServerDeltaDataManager::KEY_CONFIRMED_SLOT_INDEX, -1)};
    }

    DefinitionsManager m_database;
    std::string m_heard;
};

TEST_F(ContentDeltas, OnlyADownloadThatWorkedCountsAndIsNotRepeated) {
    Launch(false);
    Answer(Table(0));
    RunFrames();
    EXPECT_EQ(Heard(), "ok ready ") << "the server's version is the built-in one: nothing to fetch";
    Answer(Table(5));
    // Until the download has ended, a read gets the packaged text.
    Package("Rules/a.xml", "<R>\n<Definition sku='x' v='1'/>\n</R>\n");
    // The patch is already known here, yet the read below must ignore it, since the download of
    // version 5 has not ended.
    deltas().AddPatch(5, PatchOf("a", {"U|1|<Definition sku='x' v='2'/>"}));
    const DeltaContent early = deltas().ProcessContentDeltasForFile("Rules/a");
    EXPECT_EQ(early.result, eDeltaContentResult::E_DELTA_CONTENT_NOT_READY);
    EXPECT_EQ(early.text, "<R>\n<Definition sku='x' v='1'/>\n</R>\n");
    FinishDownload(true);
    EXPECT_EQ(Heard(), "failed ready ");
    // The failed download left no record, so the same table starts a new one.
    Answer(Table(5));
    FinishDownload(false);
    EXPECT_EQ(Heard(), "ok ready ");
    // The record holds the version 5 as four bytes, lowest first. The explicit length is needed
    // because the string contains zero bytes.
    EXPECT_EQ(FileUtils::OpenBinaryFileInDeviceStorage("deltaContent/1.0.0/0/deltaFilesDownloaded.0"),
              std::string("\5\0\0\0", 4));
    // No FinishDownload follows: version 5 is on record, so the success comes without another
    // download.
    Answer(Table(5));
    RunFrames();
    EXPECT_EQ(Heard(), "ok ready ");
}

TEST_F(ContentDeltas, ABadAnswerFailsAndTheContentIsStillReady) {
    Launch(false);
    // Without a table from the server, rules reloaded have nothing to confirm.
    deltas().ContentIsReadyForServerRevision(true);
    EXPECT_EQ(Heard(), "");
    const std::string whole = Table(5);
    // Cuts the answer off at every length from nothing to one character short. None of these
    // pieces may be taken for a table, and each must still end in "ready" so that the game can go
    // on.
    for (size_t length = 0; length < whole.size(); ++length) {
        Answer(whole.substr(0, length));
        EXPECT_EQ(Heard(), "failed ready ");
    }
    // A release that is not made of numbers leaves no server table behind. The well-formed table
    // of release 2.0 is kept, but still reported as failed.
    Answer(Table(5, "1.x"));
    EXPECT_FALSE(deltas().serverDeltaData());
    Answer(Table(5, "2.0", "{}", 9));
    EXPECT_TRUE(deltas().serverDeltaData());
    EXPECT_EQ(Heard(), "failed ready failed ready ");
    // Nor with the table of another release, which is not this build's to confirm.
    const int revision = ServerManager::SharedInstance()->GetRevisionVersion();
    deltas().ContentIsReadyForServerRevision(true);
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(ServerManager::SharedInstance()->GetRevisionVersion(), revision);
}

TEST_F(ContentDeltas, TheServerIsAskedForItsTableOnlyOnceTheManagerIsSetUpAndWithTheParametersItsOptionsName) {
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // Pushes queued commands out at once; a reply then being awaited shows that a request was
    // really sent.
    const auto flushed = [] {
        ServerManager::SharedInstance()->CommandsLogicUpdate(true);
        return NetworkManager::SharedInstance()->IsWaitingForCommandResponse();
    };
    const std::pair<ContentDeltaManager::Options, Parameters> cases[] = {
        {{.assetsLUTPath = "lut"}, {}},
        {{.assetsLUTPath = "lut", .platform = "Android"}, {{"platform", "Android"}}},
        {{.assetsLUTPath = "lut", .combinedData = true}, {{"combined", ""}}},
        {{.assetsLUTPath = "lut", .combinedData = true, .useAssetBundlesFormat = true, .platform = "Android"},
         {{"v2", ""}, {"combined", ""}, {"platform", "Android"}}},
    };
    for (const auto& [options, expected] : cases) {
        // A new context for each case: otherwise the request sent at the end of the previous case
        // would still be awaited and the first check would fail.
        GameContext::DestroyInstance();
        deltas().RequestAssetsLUT();
        EXPECT_FALSE(flushed()) << "a manager that is not set up asks nothing";
        deltas().Initialise(options);
        const OrderedMap<std::string, std::string> parameters = deltas().RequestParameters();
        EXPECT_EQ(Parameters(parameters.begin(), parameters.end()), expected) << expected.size();
        deltas().RequestAssetsLUT();
        EXPECT_TRUE(flushed());
    }
}

TEST_F(ContentDeltas, ADamagedOrMissingBuiltInTableIsAnError) {
    // A table that is absent throws out of Initialise, while a damaged one, cut to 30 characters
    // below, logs an error and lets the launch go on to "failed ready".
    EXPECT_THROW(deltas().Initialise({.assetsLUTPath = "nothing"}), std::runtime_error);
    Package("lut.json", Table(0).substr(0, 30));
    Launch(true);
    EXPECT_TRUE(TakeError("lut is damaged"));
    EXPECT_EQ(Heard(), "failed ready ");
}

TEST_F(ContentDeltas, AReloadTakesEveryPatchedFileOrNone) {
    Package("Rules/a.xml", "<R>\n<Definition sku='x' v='1'/>\n</R>\n");
    Package("Rules/b.xml", "<R>\n</R>\n");
    Package("lut.json", Table(0, "1.0.0", "{}", 2));
    Launch(false);
    const auto revision = [] { return ServerManager::SharedInstance()->GetRevisionVersion(); };
    EXPECT_EQ(revision(), 2);
    // The checksum covers the patched text with its line breaks left out, so the expected text is
    // written here as one line.
    const int64_t checksum = StringUtils::CRC32("<R><Definition sku='y'/></R>");
    // The wrong checksum goes first, because the database is not launched again in between: after
    // a successful round x would already hold "2" and a refusal could not be seen.
    for (const int64_t listed : {checksum + 1, checksum}) {
        Answer(Table(5, "1.0.0", fmt::format(R"({{"b.xml": {}}})", listed), 7));
        // No checksum is listed for a, so nothing is wrong with this patch itself. When it is
        // refused in the first round, that is on account of b alone.
        deltas().AddPatch(5, PatchOf("a", {"U|1|<Definition sku='x' v='2'/>"}));
        deltas().AddPatch(5, PatchOf("b", {"I|1|<Definition sku='y'/>"}));
        FinishDownload(false);
        EXPECT_EQ(m_database.GetDefinition("x")->Get("v"), listed == checksum ? "2" : "1");
        EXPECT_EQ(m_database.GetDefinition("y") != nullptr, listed == checksum);
        // Rules that were never read have nothing to reload, and tell the server nothing.
        DefinitionsManager unread;
        unread.Reload();
        EXPECT_FALSE(unread.CheckIfInitialised());
        // The server is told of the new revision only once the rules have taken every patched file.
        EXPECT_EQ(revision(), listed == checksum ? 7 : 2);
    }
}

TEST_F(ContentDeltas, APatchOfARuleFileThatIsNotThereKeepsNoOtherPatchOut) {
    Package("Rules/a.xml", "<R>\n<Definition sku='x' v='1'/>\n</R>\n");
    Package("Rules/b.xml", "<R>\n</R>\n");
    Launch(false);
    // Category C names a file that was never packaged. Its patch has nothing to apply to, and this
    // must not count as a failure that would hold back the patch of a.
    m_database.Initialise({{"A", {"Rules/a"}}, {"B", {"Rules/b"}}, {"C", {"Rules/c"}}}, false);
    Answer(Table(5));
    deltas().AddPatch(5, PatchOf("a", {"U|1|<Definition sku='x' v='2'/>"}));
    deltas().AddPatch(5, PatchOf("c", {"I|1|<Definition sku='z'/>"}));
    FinishDownload(false);
    EXPECT_EQ(m_database.GetDefinition("x")->Get("v"), "2");
    EXPECT_FALSE(m_database.GetDefinition("z"));
}

TEST_F(ContentDeltas, APatchedFileThatPassesItsCheckButDoesNotReadKeepsEveryPatchOut) {
    // What the patch makes of b: no rules at all, or one that repeats a sku.
    const struct {
        std::vector<std::string_view> lines;
        std::string_view patched, error;
    } cases[] = {
        {{"I|1|<Definition sku='y'"}, "<R><Definition sku='y'</R>", "Rules/b"},
        {{"I|1|<Definition sku='y'/>", "I|1|<Definition sku='y'/>"},
         "<R><Definition sku='y'/><Definition sku='y'/></R>",
         "repeats the sku \"y\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patched);
        Package("Rules/a.xml", "<R>\n<Definition sku='x' v='1'/>\n</R>\n");
        Package("Rules/b.xml", "<R>\n</R>\n");
        Package("lut.json", Table(0, "1.0.0", "{}", 2));
        Launch(false);
        // The table lists the checksum of the broken text itself, so the check passes and only
        // reading the file can uncover the fault.
        const int64_t checksum = StringUtils::CRC32(c.patched);
        Answer(Table(5, "1.0.0", fmt::format(R"({{"b.xml": {}}})", checksum), 7));
        deltas().AddPatch(5, PatchOf("a", {"U|1|<Definition sku='x' v='2'/>"}));
        // Built by hand because PatchOf takes an initializer list, which cannot be made from the
        // vector in the case.
        DeltaFilesInfo patch{"b"};
        for (std::string_view line : c.lines) patch.AddLineModifier(line);
        deltas().AddPatch(5, patch);
        FinishDownload(false);
        EXPECT_TRUE(TakeError(c.error));
        EXPECT_EQ(m_database.GetDefinition("x")->Get("v"), "1");
        EXPECT_FALSE(m_database.GetDefinition("y"));
        EXPECT_EQ(ServerManager::SharedInstance()->GetRevisionVersion(), 2);
    }
    // The first file failing keeps out the sound patch of a later one too.
    Package("Rules/a.xml", "<R>\n<Definition sku='x' v='1'/>\n</R>\n");
    Package("Rules/b.xml", "<R>\n</R>\n");
    Package("lut.json", Table(0, "1.0.0", "{}", 2));
    Launch(false);
    // Here a is the broken file and b the sound one, the reverse of the cases above, so the
    // outcome cannot depend on which file is read first.
    Answer(Table(5, "1.0.0", fmt::format(R"({{"a.xml": {}}})", StringUtils::CRC32("<R><Definition sku='x' v='2'</R>")),
                 7));
    deltas().AddPatch(5, PatchOf("a", {"U|1|<Definition sku='x' v='2'"}));
    deltas().AddPatch(5, PatchOf("b", {"I|1|<Definition sku='y'/>"}));
    FinishDownload(false);
    EXPECT_TRUE(TakeError("Rules/a"));
    EXPECT_EQ(m_database.GetDefinition("x")->Get("v"), "1");
    EXPECT_FALSE(m_database.GetDefinition("y"));
}

TEST_F(ContentDeltas, AFullLoadLeavesOutAPatchedFileThatFailsItsCheck) {
    Package("Rules/a.xml", "<R>\n<Definition sku='x' v='1'/>\n</R>\n");
    Package("Rules/b.xml", "<R>\n<Definition sku='z'/>\n</R>\n");
    Launch(false);
    // The listed checksum 1 does not match the patched b, so the reload triggered by the download
    // takes neither file.
    Answer(Table(5, "1.0.0", R"({"b.xml": 1})"));
    deltas().AddPatch(5, PatchOf("a", {"U|1|<Definition sku='x' v='2'/>"}));
    deltas().AddPatch(5, PatchOf("b", {"I|1|<Definition sku='y'/>"}));
    FinishDownload(false);

    // A full load judges each file by itself, unlike a reload. The patch of a is taken, and b is
    // left out entirely: even its packaged z is gone, not just the patched y.
    m_database.Initialise({{"A", {"Rules/a"}}, {"B", {"Rules/b"}}}, false);
    EXPECT_EQ(m_database.GetDefinition("x")->Get("v"), "2");
    EXPECT_FALSE(m_database.GetDefinition("y") || m_database.GetDefinition("z"));

    // Told to leave the patches out, it reads the files as they were packaged.
    m_database.Initialise({{"A", {"Rules/a"}}, {"B", {"Rules/b"}}}, true);
    EXPECT_EQ(m_database.GetDefinition("x")->Get("v"), "1");
    EXPECT_TRUE(m_database.GetDefinition("z") && !m_database.GetDefinition("y"));
}

TEST_F(ContentDeltas, CachedTablesTakeTurnsAndFallBackOnTheConfirmedOne) {
    Launch(true);
    EXPECT_EQ(Heard(), "failed ready ");
    Answer(Table(1));
    FinishDownload(false);
    // The new table waits in slot 0 and is not used in the running session, which is why there is
    // still no server table.
    EXPECT_EQ(PendingAndConfirmed(), std::pair(0, -1));
    EXPECT_FALSE(deltas().serverDeltaData());

    Launch(true);
    EXPECT_EQ(Heard(), "ok ready ");
    Answer(Table(2));
    FinishDownload(false);
    // The table used in this launch has become the confirmed one in slot 0, so the new one goes to
    // slot 1 and does not overwrite it.
    EXPECT_EQ(PendingAndConfirmed(), std::pair(1, 0));

    // Removes the downloaded content of version 2, the pending table's. At the next launch that
    // table fails first, then the confirmed version 1 succeeds: "failed ok ready".
    FileUtils::RemoveDirectoryInDeviceStorage("deltaContent/1.0.0/0/2");
    Launch(true);
    EXPECT_EQ(Heard(), "failed ok ready ");
    EXPECT_EQ(deltas().serverDeltaData()->m_iDeltasVersion, 1);
    EXPECT_EQ(PendingAndConfirmed(), std::pair(-1, 0));

    // With the pending slot already cleared, damaging the confirmed table leaves nothing to fall
    // back on, and both indexes return to -1.
    ASSERT_TRUE(FileUtils::WriteFileInDeviceStorage("assetsLUT_0", "{\"rele"));
    Launch(true);
    EXPECT_EQ(Heard(), "failed ready ");
    EXPECT_EQ(PendingAndConfirmed(), std::pair(-1, -1));
}

TEST_F(ContentDeltas, ATableWhoseDownloadFailedIsDroppedAtTheNextLaunchAndFetchedAgain) {
    Launch(true);
    Answer(Table(1));
    FinishDownload(true);
    // The slot is set even though the download failed; the next launch notices that the content is
    // missing and clears it.
    EXPECT_EQ(PendingAndConfirmed(), std::pair(0, -1));
    Heard();

    Launch(true);
    EXPECT_EQ(Heard(), "failed ready ");
    EXPECT_EQ(PendingAndConfirmed(), std::pair(-1, -1));
    Answer(Table(1));
    FinishDownload(false);
    Launch(true);
    EXPECT_EQ(Heard(), "ok ready ");
    EXPECT_EQ(PendingAndConfirmed(), std::pair(-1, 0));
}

TEST_F(ContentDeltas, TheServerOfferingTheConfirmedTableAgainClearsThePendingOne) {
    Launch(true);
    Answer(Table(1));
    FinishDownload(false);
    Launch(true);
    Answer(Table(2));
    FinishDownload(false);
    ASSERT_EQ(PendingAndConfirmed(), std::pair(1, 0));

    // Version 1 is already confirmed in slot 0, so nothing is fetched. The pending version 2 must
    // go, or the next launch would prefer it to what the server now offers.
    Answer(Table(1));
    RunFrames();
    EXPECT_EQ(PendingAndConfirmed(), std::pair(-1, 0));
    Launch(true);
    EXPECT_EQ(deltas().serverDeltaData()->m_iDeltasVersion, 1);
}

TEST_F(ContentDeltas, TheServersTableIsFetchedAndKeptOnlyWhenItIsNewerAndOfTheSameRelease) {
    Launch(true);
    Heard();
    // With the cache on, a table equal to the built-in one passes in silence, whereas without the
    // cache the same answer is reported as "ok ready".
    for (const std::string& table : {Table(0), Table(5, "2.0.0")}) {
        SCOPED_TRACE(table);
        Answer(table);
        RunFrames();
        EXPECT_EQ(Heard(), "") << "nothing fetched";
        EXPECT_EQ(PendingAndConfirmed(), std::pair(-1, -1)) << "nothing kept";
    }
}

TEST_F(ContentDeltas, AnUpdateWhoseTableIsAsNewAsTheStoredOnesDropsThem) {
    // The built-in table wins both when it equals the stored one (1, 1) and when it is newer (3,
    // 4), so a stored table has to be strictly newer to survive.
    for (const auto [stored, builtIn] : {std::pair(1, 1), std::pair(3, 4)}) {
        Package("lut.json", Table(0));
        Launch(true);
        Answer(Table(stored));
        FinishDownload(false);
        Launch(true);
        ASSERT_EQ(deltas().serverDeltaData()->m_iDeltasVersion, stored);

        Package("lut.json", Table(builtIn));
        Launch(true);
        EXPECT_EQ(PendingAndConfirmed(), std::pair(-1, -1)) << builtIn;
        EXPECT_FALSE(deltas().serverDeltaData()) << builtIn;
    }
}

TEST_F(ContentDeltas, APackagedTableCanPlayTheServer) {
    Launch(true);
    CachedServerDeltaDataManager cache(deltas());
    // No table for the fake server is packaged yet, so the call leaves both slots unset.
    cache.FakeAssetsLUTServerResponse();
    FinishDownload(false);
    EXPECT_EQ(PendingAndConfirmed(), std::pair(-1, -1));

    Package("lut_fakeServer.json", Table(1));
    cache.FakeAssetsLUTServerResponse();
    FinishDownload(false);
    EXPECT_EQ(PendingAndConfirmed(), std::pair(0, -1));
}

TEST_F(ContentDeltas, TheReviewFindsAPackagedFileThatDiffersFromTheTable) {
    Package("lut.json", Table(0, "1.0.0", R"({"a.txt": 1})"));
    Package("Game/a.txt", "text");
    Launch(false);
    // "Other" has to come first: the failure flag stays set once raised. The file lies only in
    // Game, so checking Other finds nothing to compare, while checking Game meets the wrong
    // checksum 1.
    for (const std::string checked : {"Other", "Game"}) {
        deltas().StartRoutine(deltas().ReviewCurrentServerCRCs({"Other", "Game"}, checked));
        RunFrames(4);
        EXPECT_EQ(deltas().GetContentCRCCheckFailed(), checked == "Game");
    }
    // A file is checked only where it is first found.
    Package("Other/a.txt", "text");
    // Clears the flag left by the previous review. The file is now found in Other first, so the
    // copy in Game is no longer compared.
    deltas().ResetDeltaContentDownloaded();
    deltas().StartRoutine(deltas().ReviewCurrentServerCRCs({"Other", "Game"}, "Game"));
    RunFrames(8);
    EXPECT_FALSE(deltas().GetContentCRCCheckFailed());
}

using ContentDeltasInTheGame = ContentFixture;

TEST_F(ContentDeltasInTheGame,
       TheDeltasDownloadedAreReadIntoTheRulesAndTextsAtTheNextLaunchAndTheServerToldOfTheirRevision) {
    Package("AssetsLUT/assetsLUT.json", Table(0, "1.0.0", "{}", 2));
    // Set again by every launch, because the instance it points to is destroyed with the context.
    ContentDeltaManager* deltas = nullptr;
    const auto launch = [&] {
        GameContext::DestroyInstance();
        ContentManager::InitContent();
        LocalizationManager::SharedInstance()->SetLanguage("lang_english");
        deltas = ContentDeltaManager::SharedInstance();
        // Both launches add the same patches, so the different results come only from the download
        // recorded in between. They are added again because the new manager starts without them.
        deltas->AddPatch(5, PatchOf("seasonsDefinitions", {"I|3|<Definition sku='probe' active='true'/>"}));
        deltas->AddPatch(5, PatchOf("english", {"I|1|TID_PROBE=Probed"}));
        RunFrames(3);
    };
    const auto probe = [] {
        return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SEASONS, "probe");
    };
    const auto probed = [] {
        return LocalizationManager::SharedInstance()->Localize("TID_PROBE").starts_with("Probed");
    };
    launch();
    EXPECT_FALSE(probe());
    EXPECT_FALSE(probed());
    EXPECT_EQ(ServerManager::SharedInstance()->GetRevisionVersion(), 2);
    // Only the answer and the end of the download are played here; the table with revision 7 takes
    // effect at the launch that follows.
    deltas->OnContentDeltaResponse(Table(5, "1.0.0", "{}", 7), "/assetsLUT", 200);
    deltas->OnDownloadedFile(false, "", 10);
    RunFrames();

    launch();
    ASSERT_TRUE(probe());
    EXPECT_EQ(probe()->Get("active"), "true");
    EXPECT_TRUE(probed());
    EXPECT_EQ(ServerManager::SharedInstance()->GetRevisionVersion(), 7);
}

/// The stand-in server answers, through the network layer and the statuses that the table's address takes.
class ContentDeltasFromTheServer : public GameFixture, public ContentDeltaListener {
protected:
    void onContentDeltaAllDownloaded(bool success, int64_t) override { m_heard += success ? "ok " : "failed "; }
    void onContentReady() override { m_heard += "ready "; }

    std::string m_heard;
};

TEST_F(ContentDeltasFromTheServer, AServerErrorIsTakenAsTheAnswerAFailedOneAndTheContentIsReadyWithoutARetry) {
    using enum standin::Backend::Fault::Kind;
    GameServerManager::SharedInstance()->Configure();
    ContentDeltaManager& deltas = *ContentDeltaManager::SharedInstance();
    deltas.AddListener(this);
    deltas.Initialise({.assetsLUTPath = "AssetsLUT/assetsLUT"});
    // The successful round comes first and shows what a normal answer sounds like; the second
    // differs only in the status.
    for (const auto& [status, heard] : {std::pair(200, "ok ready "), std::pair(500, "failed ready ")}) {
        SCOPED_TRACE(status);
        m_heard.clear();
        const int asked = backend().CountRequests("/assetsLUT");
        backend().SetFault({.kind = status == 200 ? None : Status, .only = "/assetsLUT", .status = status});
        deltas.RequestAssetsLUTFromServer();
        // The wait ends as soon as anything is heard, so the comparison below also demands that
        // "ready" comes together with the result and not some frames later.
        ASSERT_TRUE(RunUntil([this] { return !m_heard.empty(); }));
        EXPECT_EQ(m_heard, heard);
        // Exactly one more request than before: the 500 did not cause a second attempt. The check
        // after it confirms that no reply is still awaited.
        EXPECT_EQ(backend().CountRequests("/assetsLUT"), asked + 1);
        EXPECT_FALSE(NetworkManager::SharedInstance()->IsWaitingForCommandResponse());
    }
    backend().SetFault({});
}

using ContentStartUp = EngineTest;

TEST_F(ContentStartUp, LoadsEveryRuleFileAndBothLanguagesWithoutAServer) {
    // Static, so the lambda needs no capture and the counter outlives the test, which does not
    // remove the listener.
    static int s_announced = 0;
    Messenger::AddListener<MessengerEvents::DEFINITIONS_LOADED>([] { ++s_announced; });
    ContentManager::InitContent();
    EXPECT_TRUE(ContentManager::ready());
    EXPECT_EQ(s_announced, 1);

    EXPECT_EQ(DefinitionsManager::SharedInstance()->GetDefinitionsMap().size(), 97u);
    // Counts every listing of a file, while the set keeps each path once. 122 listings of 113
    // files mean that nine listings repeat a file named before.
    size_t entries = 0;
    std::set<std::string> files;
    for (const CategoryFiles& row : GameRuleFiles()) {
        for (const std::string& path : row.paths) EXPECT_TRUE(Resources::Exists(path)) << path;
        entries += row.paths.size();
        files.insert(row.paths.begin(), row.paths.end());
    }
    EXPECT_EQ(std::pair(entries, files.size()), std::pair(size_t{122}, size_t{113}));
    // The database keeps the rows' order, and a file that feeds several categories belongs to the first.
    std::vector<std::string> categories;
    for (const auto& [category, definitions] : DefinitionsManager::SharedInstance()->GetDefinitionsMap())
        categories.push_back(category);
    // Rows are counted from 1, hence the subtraction in the loop. AREA2 standing at 11, ahead of
    // AREA1 at 12, is what makes it the owner of the common pools file below.
    const std::pair<size_t, std::string_view> rows[] = {{1, "LOCALIZATION"},
                                                        {3, "SETTINGS"},
                                                        {11, "POOL_MANAGER_SETTINGS_LEVEL_0_AREA2"},
                                                        {12, "POOL_MANAGER_SETTINGS_LEVEL_0_AREA1"},
                                                        {20, "MISSION_MODIFIERS"},
                                                        {22, "MISSION_SPECIAL_MODIFIERS"},
                                                        {97, "BONUS_LEVEL_CHALLENGE6"}};
    for (const auto& [row, category] : rows) EXPECT_EQ(categories.at(row - 1), category) << row;
    const std::pair<std::string_view, std::string_view> owners[] = {
        {"missionDifficultyModifiersDefinitions", "MISSION_MODIFIERS"},
        {"missionOtherModifiersDefinitions", "MISSION_MODIFIERS"},
        {"NPC_Pools_level_0_common", "POOL_MANAGER_SETTINGS_LEVEL_0_AREA2"},
        {"PM_level_0_common", "PARTICLE_MANAGER_SETTINGS_LEVEL_0_AREA1"}};
    // Files are looked up by bare name, without folder or extension, the same form in which
    // patches name them.
    for (const auto& [file, category] : owners) {
        EXPECT_EQ(DefinitionsManager::SharedInstance()->GetCategoryForContentFile(file), category) << file;
    }
    LocalizationManager& texts = *LocalizationManager::SharedInstance();
    texts.SetLanguage(texts.GetDefaultSystemLanguage());
    EXPECT_EQ(texts.Localize("TID_GEN_CANCEL"), "取消");
    texts.SetLanguage("lang_english");
    EXPECT_EQ(texts.Localize("TID_GEN_CANCEL"), "Cancel");
    EXPECT_THAT(ContentDeltaManager::SharedInstance()->localDeltaData().GetAssetsBundleUrlBase(),
                testing::EndsWith("/prod/bundles/Android/"));
}

}  // namespace
}  // namespace game
