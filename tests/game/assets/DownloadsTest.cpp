/*
 * Tests how a bundle gets from the server to the disk, and how the widget, the bar and the popups
 * tell the player of it. Many tests launch, take a handle and drive it frame by frame, then
 * compare its state and error, the bytes on the disk and the number of requests the server saw.
 * Others build a manager of their own around a driver or tracker written for the test, to get
 * replies, timings and reports the file server would not give. The screens are mostly shown a mock
 * handle, whose bytes and errors follow a script in time, so there the order of ticks and skips
 * decides what is seen.
 */
#include "engine/base/codec/Digest.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/app/FlowManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/assets/DeliveryFixture.h"
#include "game/assets/downloadables/MockHandle.h"
#include "game/assets/flow/AssetsDownloadFlow.h"
#include "game/assets/flow/AssetsDownloadFlowProgressBar.h"
#include "game/assets/flow/AssetsDownloadFlowSettings.h"
#include "game/assets/flow/PopupAssetsDownloadFlow.h"
#include "game/content/LocalizationManager.h"
#include "game/content/deltas/ContentDeltaManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/text/StringUtils.h"
#include "game/core/values/Colors.h"
#include "game/core/values/Prefs.h"
#include "game/menus/MenuSceneController.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using namespace Downloadables;
using EType = Error::EType;
using Kind = standin::Backend::Fault::Kind;

class Downloads : public DeliveryFixture {
protected:
    // Called again within a test, it stands for a later launch: the setup runs anew and m_handle
    // is replaced, while the files on the disk stay.
    void Launch() {
        Start();
        m_handle = assets().GetDownloadablesHandle("areas1_2");
    }
    // Marks the player as asked without granting mobile data, so a download may run over Wi-Fi but
    // still stops on a carrier's network.
    void LaunchAndPermit() {
        Launch();
        m_handle->SetIsPermissionRequested(true);
    }
    /// With the handle in use.
    [[nodiscard]] bool Await(const std::function<bool()>& condition) {
        // The assets manager is updated first, then the handle, then the condition is tried, so
        // the condition reads a handle that is up to date for the frame.
        return TickUntil([&] {
            m_handle->Update();
            return condition();
        });
    }
    // False means that the error did not come within the default 30 seconds.
    [[nodiscard]] bool AwaitError(EType type) {
        return Await([&] { return m_handle->GetErrorType() == type; });
    }
    [[nodiscard]] bool AwaitFile() {
        // The file is read just once, after the handle has called it available, so a handle that
        // says so too early fails the comparison.
        return Await([&] { return m_handle->IsAvailable(); }) && Files::Read(DownloadOf("far")) == m_far;
    }

    // Null until Launch. Widgets are given this same handle, so what a test does to it shows in
    // them.
    Shared<Handle> m_handle;
};

// For work on the screens: bytes come at an even speed, and none while an error stands.
TEST_F(Downloads, AnActedOutOneStandsStillWhileItHasAnError) {
    // 1000 bytes in 10 seconds is 100 bytes a second. The actions are set at seconds counted from
    // the start, not from each other.
    Downloadables::MockHandle mock(0, 1000, 10.0);
    mock.AddAction(2.0, Downloadables::Handle::EError::NO_CONNECTION);
    mock.AddAction(4.0, Downloadables::Handle::EError::NONE);
    // The bytes and the speed after so many more seconds, give or take a byte of the clock's rounding; standing
    // still, no speed at all.
    const auto expect = [&](double seconds, int64_t bytes, float speed) {
        Time::SkipReal(seconds);
        mock.Update();
        EXPECT_NEAR(static_cast<double>(mock.GetDownloadedBytes()), static_cast<double>(bytes), 1.) << seconds;
        // A moving download may be off by 2 bytes a second, one that stands still must give
        // exactly 0.
        EXPECT_NEAR(mock.GetSpeed(), speed, speed > 0.f ? 2.f : 0.f) << seconds;
    };
    // The steps end at 1, 3, 3.5 and 6 seconds. The error stands from 2 to 4, so at 6 seconds 4 of
    // them counted, which gives 400 bytes. The step to 3 seconds brought 100 bytes in the one
    // second that moved, and the speed stays 100 rather than falling to 50.
    expect(1.0, 100, 100.f);
    expect(2.0, 200, 100.f);  // it stopped at 2 s
    EXPECT_EQ(mock.GetError(), Downloadables::Handle::EError::NO_CONNECTION);
    expect(0.5, 200, 0.f);
    expect(2.5, 400, 100.f);  // and went on at 4 s
    EXPECT_EQ(Downloadables::MockHandle(1500, 1000, 10.0).Progress(), 1.f)
        << "more bytes than the whole is done, no more";
}

TEST_F(Downloads, OneThatIsCutOffResumesAtALaterLaunchWithoutAskingAgain) {
    // The fault is limited to requests for far, and the reply breaks off after half of the file,
    // as the byte count below confirms.
    backend().SetFault({.kind = Kind::CutOff, .only = "/far"});
    LaunchAndPermit();
    ASSERT_TRUE(AwaitError(EType::Network_Web_Exception_Connect_Failure));
    const size_t half = m_far.size() / 2;
    EXPECT_EQ(m_handle->GetDownloadedBytes(), half);

    // The first half can now come only from the disk.
    backend().SetFault({});
    // A download begun again at byte 0 would now bring question marks and fail its checksum.
    Publish("far", std::string(half, '?') + m_far.substr(half));
    // No permission is marked this time, so the answer has to come from what the first launch left
    // behind.
    Launch();
    EXPECT_FALSE(m_handle->NeedsToRequestPermission());
    EXPECT_TRUE(AwaitFile());

    TickFor(2);
    Launch();
    EXPECT_TRUE(AwaitFile());
    // One request was cut off and one fetched the rest. The third launch found the file whole and
    // added none.
    EXPECT_EQ(backend().CountRequests("/far"), 2);
}

TEST_F(Downloads, OneFoundWholeOnTheDiskWhenItsTurnComesIsCheckedWithoutAskingForIt) {
    Launch();
    const CatalogEntryStatus& entry = *downloads().Catalog_GetEntryStatus("far");
    // Without permission the entry stays in the queue, and this is the gap in which the file can
    // be put on the disk.
    ASSERT_TRUE(Await([&] { return entry.state() == CatalogEntryStatus::EState::InQueueForDownload; }));
    EXPECT_EQ(m_handle->GetSpeed(), 0.f) << "nothing of it is being fetched";
    ASSERT_TRUE(Files::Write(DownloadOf("far"), m_far));
    m_handle->SetIsPermissionRequested(true);
    EXPECT_TRUE(AwaitFile());
    // The permission gives the entry its turn, but the bytes already there pass the check, so the
    // server is not asked at all.
    EXPECT_EQ(backend().CountRequests("/far"), 0);
    EXPECT_EQ(m_handle->GetSpeed(), 0.f);
}

// The game allows no automatic downloader: whatever turned it on, the next update turns it off, and nothing that was
// not asked for is fetched.
TEST_F(Downloads, NothingUnaskedForIsFetchedForTheGameTurnsTheAutomaticDownloaderOff) {
    Start();
    // The configuration starts with it off, so this stands in for whatever might switch it on.
    downloads().setAutomaticDownloaderEnabled(true);
    TickFor(5);
    EXPECT_FALSE(downloads().isAutomaticDownloaderEnabled());
    // No id was requested and no permission marked, so a request here could have come only from
    // the automatic downloader.
    EXPECT_EQ(backend().CountRequests("/far"), 0);
}

TEST_F(Downloads, AFileTakenAwayBeforeItsCheckIsFetchedAgainAndNotTakenForACorruptOne) {
    // Found whole at launch, it is read whole for its check at the next update.
    ASSERT_TRUE(Files::Write(DownloadOf("far"), m_far));
    LaunchAndPermit();
    const CatalogEntryStatus& entry = *downloads().Catalog_GetEntryStatus("far");
    // The wait has to stop while the check is still to be done. Deleted any later, the file would
    // have been accepted already.
    ASSERT_TRUE(Await([&] { return entry.state() == CatalogEntryStatus::EState::CalculatingCRC; }));
    ASSERT_TRUE(Files::Delete(DownloadOf("far")));
    // Gathers the state seen in each frame on the way to the new file, so the path taken can be
    // judged and not just its end.
    std::set<CatalogEntryStatus::EState> passed;
    EXPECT_TRUE(Await([&] {
        passed.insert(entry.state());
        return m_handle->IsAvailable();
    }));
    EXPECT_EQ(Files::Read(DownloadOf("far")), m_far);
    EXPECT_EQ(backend().CountRequests("/far"), 1);
    // A missing file has no bytes to compare, so it must go back to being fetched without passing
    // through the state for mismatches.
    EXPECT_FALSE(passed.contains(CatalogEntryStatus::EState::DealingWithCRCMismatch));
}

TEST_F(Downloads, AFileTakenFromTheDiskIsNoticedAtTheNextCheckThreeMinutesOn) {
    LaunchAndPermit();
    ASSERT_TRUE(AwaitFile());
    const CatalogEntryStatus& entry = *downloads().Catalog_GetEntryStatus("far");
    // Five rounds of update and frame let work that is spread over several updates come to its
    // end, while hardly any time passes compared with the wait being tested.
    const auto settle = [&] {
        for (int i = 0; i < 5; ++i) {
            downloads().Update();
            RunFrames(1);
        }
    };
    // This first skip brings on a check while the file is still there, so the wait measured below
    // starts from a known moment.
    Time::SkipReal(CatalogEntryStatus::TIME_TO_WAIT_BETWEEN_ACTUAL_UPDATES + 1);
    settle();
    ASSERT_EQ(entry.state(), CatalogEntryStatus::EState::Available);
    ASSERT_TRUE(Files::Delete(DownloadOf("far")));
    // The file is gone now, but the clock stops ten seconds short of the next check. The 20
    // seconds skipped further down take it ten seconds past.
    Time::SkipReal(CatalogEntryStatus::TIME_TO_WAIT_BETWEEN_ACTUAL_UPDATES - 10);
    settle();
    EXPECT_EQ(entry.state(), CatalogEntryStatus::EState::Available) << "not looked at yet";
    Time::SkipReal(20);
    settle();
    // Asks just that the entry is no longer available. Which state it has reached by then depends
    // on how far the five rounds took it.
    EXPECT_NE(entry.state(), CatalogEntryStatus::EState::Available);
}

TEST_F(Downloads, ACorruptOneIsRefusedAndFetchedAgain) {
    // The bytes are wrong but the length is right, so the size cannot give the file away and the
    // checksum has to.
    Publish("far", std::string(m_far.size(), '?'));
    LaunchAndPermit();
    const CatalogEntryStatus& entry = *downloads().Catalog_GetEntryStatus("far");
    ASSERT_TRUE(Await([&] { return entry.state() == CatalogEntryStatus::EState::DealingWithCRCMismatch; }));
    EXPECT_FALSE(m_handle->IsAvailable());
    // The good bytes go up while the mismatch is being dealt with, so the next fetch finds them
    // and the entry recovers by itself.
    Publish("far", m_far);
    EXPECT_TRUE(AwaitFile());
}

TEST_F(Downloads, OneThatIsAlwaysCorruptIsGivenUp) {
    Publish("far", std::string(m_far.size(), '?'));
    LaunchAndPermit();
    // Runs the full 30 seconds, which leaves time for more fetches than the limit allows if the
    // limit did not hold.
    EXPECT_FALSE(Await([&] { return m_handle->IsAvailable(); }));
    EXPECT_EQ(m_handle->GetErrorType(), EType::Internal_Too_Many_CRC_Mismatches);
    // The first fetch and one more: with the limit of 2 from the configuration, the second
    // mismatch is the last.
    EXPECT_EQ(backend().CountRequests("/far"), 2);
}

TEST_F(Downloads, AFullDiskIsReportedAndTriedAgainAfterARest) {
    LaunchAndPermit();
    // The setup asks for mock drivers, which makes this cast possible. With another driver the
    // cast to a reference would throw and fail the test.
    auto& disk = dynamic_cast<MockDiskDriver&>(downloads().diskDriver());
    disk.SetExceptionTypeToThrow(DriverOp::File_Write, "*", MockDriver::EExceptionType::IOException);
    // The letter lies in far, so the load waits for the download and ends with the reason the
    // download failed.
    const auto load = assets().LoadAssetAsync("letter");
    ASSERT_TRUE(Await([&] { return load->isDone(); }));
    EXPECT_EQ(load->error()->assetBundlesError, AssetBundlesOp::EResult::Error_AB_Disk_IOException);
    // The type asked for is just an error. The handle's own error then picks the popup for
    // storage.
    EXPECT_EQ(PopupAssetsDownloadFlow::OpenPopupByState(m_handle, AssetsDownloadPopupType::ERROR)->name(),
              "PF_PopupAssetsDownloadErrorStorage");

    disk.ClearAllExceptionTypeToThrow();
    // The disk works again from here on, so whatever delays the file now is the rest after the
    // failure. It has to last more than 10 seconds, yet end within the 30 that AwaitFile gives.
    const double failedAt = Time::Real();
    EXPECT_TRUE(AwaitFile());
    EXPECT_GT(Time::Real() - failedAt, 10);
}

TEST_F(Downloads, AReplyThatIsTooLongOrForAnotherRangeNeverReachesTheDisk) {
    // Hands over the same reply whatever was asked for and ends without an error of its own, so
    // the errors expected below must come from the side that receives it. Like a real transfer, it
    // stops once a piece is refused.
    struct Liar : NetworkDriver {
        Error GetResponse(const HttpRequest& request) const override {
            for (const std::string_view piece : pieces)
                if (!request.onData(reply, piece)) break;
            return {};
        }
        HttpResponse reply;
        // Views into string literals, which outlive the request.
        std::vector<std::string_view> pieces;
    };
    // Left out, the pieces are a single one of 12 bytes, twice the 6 that are missing.
    struct Case {
        HttpResponse reply;
        EType error;
        std::vector<std::string_view> pieces{"456789abcdef"};
    };
    // The file has 10 bytes and the disk holds the first 4. The first reply sends a whole file of
    // 12 bytes. The second starts at byte 4 as it should, but belongs to a file of 16. In the
    // third the piece "456789" would fit exactly, so only the announced length of 12 can stop it
    // in time. The last starts at byte 0 instead of 4, which is an error of protocol and not of
    // size.
    const Case cases[] = {
        {{.status = 200, .contentLength = 12}, EType::Network_Server_Size_Mismatch},
        {{.status = 206, .headers = {{"Content-Range", "bytes 4-15/16"}}}, EType::Network_Server_Size_Mismatch},
        // A resumed reply that says it is longer than what is missing is refused before its first piece.
        {{.status = 206, .headers = {{"Content-Range", "bytes 4-15/16"}}, .contentLength = 12},
         EType::Network_Server_Size_Mismatch,
         {"456789", "abcdef"}},
        {{.status = 206, .headers = {{"Content-Range", "bytes 0-9/10"}}}, EType::Network_Web_Exception_Protocol_Error},
    };
    // Written once for all the cases: each one must leave these 4 bytes as they are, or the next
    // would ask for another range.
    ASSERT_TRUE(Files::Write(DownloadOf("digits"), "0123"));
    for (const auto& [reply, error, pieces] : cases) {
        const auto liar = std::make_shared<Liar>();
        liar->reply = reply;
        liar->pieces = pieces;
        // With the automatic downloader on, the manager fetches without a request or a permission.
        // A new manager for each case keeps the error of one from being taken for that of the
        // next.
        Manager manager({.isAutomaticDownloaderEnabled = true}, liar, std::make_shared<DiskDriver>(), nullptr);
        manager.Initialize({"http://127.0.0.1/", {{"digits", {.size = 10}}}}, {});
        EXPECT_TRUE(RunUntil([&] {
            manager.Update();
            return manager.Catalog_GetEntryStatus("digits")->latestError().type == error;
        }));
        // Neither cut short nor added to: bytes of a refused reply must not mix with those already
        // fetched.
        EXPECT_EQ(Files::Read(DownloadOf("digits")), "0123") << reply.status << " " << reply.contentLength;
    }
}

TEST_F(Downloads, WhileOneIsFetchedNoOtherIsTriedNorReportedAsRefused) {
    // The first file's request hangs on a connection that is lost meanwhile: the second, which the lost connection
    // would have refused, waits until the first has ended, and the first's end is reported before it.
    struct Hanging : NetworkDriver {
        Reachability CurrentNetworkReachability() const override { return reachability; }
        // Holds the request open until the test lets it go or the sleep is broken off, and then
        // fails it in either case.
        Error GetResponse(const HttpRequest&) const override {
            while (!released && Background::Sleep(0.1)) continue;
            return {EType::Network_Web_Exception_Connect_Failure};
        }
        // Both are atomic because the test sets them while a request is waiting on another thread.
        std::atomic<Reachability> reachability = Reachability::LocalArea;
        std::atomic<bool> released = false;
    };
    // Keeps the ends in the order they were reported, which is what the test is about. Starts are
    // of no interest here.
    struct Recorder : Tracker {
        using Tracker::Tracker;
        void TrackActionStart(const Report&) override {}
        void TrackActionEnd(const Report& report) override { ends.emplace_back(report.downloadableId, report.error); }
        std::vector<std::pair<std::string, EType>> ends;
    };
    const auto network = std::make_shared<Hanging>();
    const auto tracker = std::make_shared<Recorder>(Config::FromJson(TestJson("{}")));
    Manager manager({.isAutomaticDownloaderEnabled = true}, network, std::make_shared<DiskDriver>(), tracker);
    manager.Initialize({"http://127.0.0.1/", {{"first", {.size = 10}}, {"second", {.size = 10}}}}, {});
    // The connection must last until the first request is under way, since without it that one
    // would be refused as well.
    ASSERT_TRUE(RunUntil([&] {
        manager.Update();
        return manager.Catalog_GetEntryStatus("first")->state() == CatalogEntryStatus::EState::Downloading;
    }));

    network->reachability = Reachability::None;
    // Nothing may end in these 90 frames. Had the second file been tried, the lost connection
    // would have refused it and left an entry in the list.
    EXPECT_FALSE(RunUntil(
        [&] {
            manager.Update();
            return !tracker->ends.empty();
        },
        90));
    network->released = true;
    ASSERT_TRUE(RunUntil([&] {
        manager.Update();
        return tracker->ends.size() >= 2;
    }));
    // The first keeps the error of its own request, although the connection was already reported
    // lost when it ended.
    EXPECT_EQ(tracker->ends[0], std::pair(std::string("first"), EType::Network_Web_Exception_Connect_Failure));
    EXPECT_EQ(tracker->ends[1].second, EType::Network_Unauthorized_Reachability);
}

TEST_F(Downloads, MobileDataStopsOneUntilItIsAllowed) {
    // Slows the transfer down, so the test can change the connection while the file is still
    // incomplete.
    MockNetworkDriver::mockThrottleSleepTime = 200;
    LaunchAndPermit();
    ASSERT_TRUE(Await([&] { return m_handle->GetDownloadedBytes() > 0; }));
    EXPECT_GT(m_handle->GetSpeed(), 0.f);
    Device::SetReachability(Reachability::Carrier);
    // Waits the full 30 seconds, long enough for the rest to arrive if mobile data did not stop
    // it.
    EXPECT_FALSE(Await([&] { return m_handle->Progress() > 0.5f; }));
    EXPECT_EQ(m_handle->GetError(), Handle::EError::NO_WIFI);
    // This grants mobile data. The connection stays the carrier's, so the permission alone sets
    // the download going again.
    m_handle->SetIsPermissionGranted(true);
    EXPECT_TRUE(AwaitFile());
}

TEST_F(Downloads, ARunHoldsADownloadAndTheMenuLetsItGoOn) {
    MockNetworkDriver::mockThrottleSleepTime = 200;
    FlowManager::CreateInstance();
    LaunchAndPermit();
    ASSERT_TRUE(Await([&] { return m_handle->GetDownloadedBytes() > 0; }));

    // The message alone is sent and no scene is loaded, so the hold follows from the scene's name
    // in it.
    Messenger::Broadcast<MessengerEvents::SCENE_LOADED>(std::string(GameSceneController::NAME));
    ASSERT_TRUE(AwaitError(EType::Internal_Download_Disabled));
    TickFor(1);  // the block on its way
    // Taken after the block under way has landed, so that any growth over the next 3 seconds would
    // mean the hold does not work.
    const int64_t held = m_handle->GetDownloadedBytes();
    TickFor(3);
    EXPECT_EQ(m_handle->GetDownloadedBytes(), held);
    // Shows that the count stood still because of the hold and not because the file was complete.
    EXPECT_LT(held, std::ssize(m_far));

    Messenger::Broadcast<MessengerEvents::SCENE_LOADED>(std::string(MenuSceneController::NAME));
    EXPECT_TRUE(AwaitFile());
}

// Bundles come from the address of the server's assets table, unless it names none or one on the server's own machine;
// its other files are for the content's own update.
TEST_F(Downloads, TheServersTableSaysWhichBundlesToFetchAndFromWhere) {
    // The later call to Initialize passes no catalog, so one is put into the package. It names far
    // as the remote bundle, as the fixture's own does.
    Package("Addressables/assetBundlesCatalog.json",
            R"({"local": ["shared"], "dependencies": {"shared": [], "far": ["shared"]},)"
            R"( "groups": [{"id": "area2", "assetBundles": ["far"]}]})");
    // Each row pairs the line for the table with the folder the bundle should come from. The comma
    // belongs to the line, so an empty one still leaves valid JSON.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"("urlBase": "http://127.0.0.1/content/mirror/",)", "/content/mirror/"},
        {R"("urlBase": "http://localhost:9/content/mirror/",)", "/content/"},
        {"", "/content/"},
    };
    for (const auto& [urlBase, path] : cases) {
        assets().Reset();
        // A file left by the case before would be found whole, and no request would be made to
        // count.
        ASSERT_TRUE(Files::Delete(DownloadOf("far")));
        // The entry for far has the type "bundle" and that for rules.zip has none, so far alone
        // should be listed as a download.
        const std::string table =
            fmt::format(R"({{{} "release": "1.0.0", "assets": {{"far": {{"crc32": {}, "size": {}, "type": "bundle"}},)"
                        R"( "rules.zip": {{"crc32": 7, "size": 9}}}}}})",
                        urlBase, Digest::Crc32(m_far), m_far.size());
        // Given directly, as if the server had answered. It has to come before Initialize, which
        // builds the list of downloads from it.
        ContentDeltaManager::SharedInstance()->OnRequestAssetsLUTResponse(true, table, false, {}, false);
        assets().Initialize();
        EXPECT_EQ(downloads().GetIds(), IdList{"far"}) << urlBase;

        // The server's counts run on through all the cases, so each case compares with what they
        // were before its own request.
        const int mirrored = backend().CountRequests("/content/mirror/");
        const int before = backend().CountRequests("/far");
        // Requested by its id, so neither a handle nor a permission takes part.
        downloads().RequestId("far");
        EXPECT_TRUE(TickUntil([&] { return Files::Read(DownloadOf("far")) == m_far; })) << urlBase;
        EXPECT_EQ(backend().CountRequests("/far"), before + 1) << urlBase;
        EXPECT_EQ(backend().CountRequests("/content/mirror/") - mirrored, path == "/content/mirror/" ? 1 : 0)
            << urlBase;
    }
}

TEST_F(Downloads, OnlyUnlistedFilesAreCleanedAndOnlyPlainIdsAreListed) {
    // The catalog of the fixture lists "odd.name" but not "far.old", so the two differ in nothing
    // else that matters to the cleaning.
    for (const char* name : {"odd.name", "far.old"}) ASSERT_TRUE(Files::Write(DownloadOf(name), "some"));
    Launch();
    TickFor(8);
    EXPECT_TRUE(Files::Exists(DownloadOf("odd.name")));
    EXPECT_FALSE(Files::Exists(DownloadOf("far.old")));
    // A download's path is made from its id, so an id that climbs out of the folder or starts at
    // the root must not be listed. Of these four, "a" is left.
    EXPECT_EQ(
        Catalog::FromJson(TestJson("{'assets': {'../save': {}, '/etc/x': {}, '..': {}, 'a': {}}}")).entries.keys(),
        IdList{"a"});
}

TEST_F(Downloads, TheWidgetAsksThenShowsTheDownloadThenGoes) {
    Launch();
    const auto widget = Resources::LoadTemplate("UI/Downloads/PF_AssetsDownloadFlow")
                            ->Instantiate()
                            ->GetComponent<AssetsDownloadFlow>();
    // The part that shows and hides. The widget's own object stays active, so it can go on
    // refreshing while nothing is seen.
    const SceneObject& root = *widget->object().Find("root");
    widget->InitWithHandle(m_handle);
    // No error stands, so there is no error popup to open.
    EXPECT_FALSE(widget->OpenPopupByState(AssetsDownloadPopupType::ERROR));
    const Ref<PopupAssetsDownloadFlow> question = widget->OpenPopupIfNeeded();
    // As long as the question is open, the widget stays hidden and nothing is fetched.
    TickFor(4);
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(backend().CountRequests("/far"), 0);

    // Refusing mobile data is an answer too: the download starts, since the connection is not the
    // carrier's.
    question->OnDenyDataPermission();
    ASSERT_TRUE(TickUntil([&] { return root.activeSelf(); }));
    EXPECT_EQ(m_handle->GetState(), Handle::DownloadState::DOWNLOADING);
    ASSERT_TRUE(TickUntil([&] { return !root.activeSelf(); }));
    EXPECT_TRUE(m_handle->IsAvailable());

    // Set once the question is answered, so that the player is told when the download is done.
    EXPECT_TRUE(Prefs::GetBoolPlayer(AssetsDownloadFlowSettings::OTA_SHOW_DOWNLOAD_COMPLETE_POPUP));
    // With the file there, nothing needs telling unless the popup is forced. The forced one, once
    // it has refreshed, clears the wish to tell of the end.
    EXPECT_FALSE(widget->OpenPopupByState(AssetsDownloadPopupType::ANY));
    EXPECT_TRUE(widget->OpenPopupByState(AssetsDownloadPopupType::ANY, {}, true));
    TickFor(1);
    EXPECT_FALSE(Prefs::GetBoolPlayer(AssetsDownloadFlowSettings::OTA_SHOW_DOWNLOAD_COMPLETE_POPUP));
}

TEST_F(Downloads, TheWidgetSaysItIsDownloadingOrWhyItIsPausedAsTheDownloadGoesOnOrStands) {
    Launch();
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    // 1000 bytes in 8 seconds is 125 a second. The script has it move for 2 seconds, stand for 4
    // under two different errors, and then go on.
    const auto download = std::make_shared<MockHandle>(0, 1000, 8.0);
    // Otherwise the download would still be waiting for the player's answer.
    download->SetIsPermissionRequested(true);
    download->AddAction(2.0, Handle::EError::NO_CONNECTION);
    download->AddAction(4.0, Handle::EError::STORAGE);
    download->AddAction(6.0, Handle::EError::NONE);
    const auto widget = Resources::LoadTemplate("UI/Downloads/PF_AssetsDownloadFlow")
                            ->Instantiate()
                            ->GetComponent<AssetsDownloadFlow>();
    const SceneObject& root = *widget->object().Find("root");
    widget->InitWithHandle(download);
    const auto shown = [&](std::string_view part) { return root.Find(part)->activeSelf(); };
    const Slider& bar = *root.Find("bar")->GetComponent<Slider>();
    const auto reason = [&] { return root.Find("error/reason")->GetComponentInChildren<Text>()->text(); };
    // The sentence expected is put together from two texts, the title of the error being filled
    // into the one that says the download is paused.
    const auto paused = [](std::string_view title) {
        LocalizationManager& texts = *LocalizationManager::SharedInstance();
        return texts.Localize("TID_OTA_PROGRESS_BAR_DOWNLOADING_PAUSED", {texts.Localize(title)});
    };
    struct Step {
        int seconds;  // since the step before
        bool downloading;
        std::string_view title;  // of the error, when one stands
    };
    // At one, three, five and seven seconds from its start.
    for (const Step& step : {Step{1, true, ""}, Step{2, false, "TID_OTA_ERROR_02_TITLE"},
                             Step{2, false, "TID_OTA_ERROR_03_TITLE"}, Step{2, true, ""}}) {
        TickFor(step.seconds);
        SCOPED_TRACE(Time::Real());
        ASSERT_TRUE(root.activeSelf());
        EXPECT_EQ(shown("downloading"), step.downloading);
        EXPECT_EQ(shown("error"), !step.downloading);
        EXPECT_FALSE(shown("completed"));
        if (!step.downloading) EXPECT_EQ(reason(), paused(step.title));
        // A hundredth is 10 bytes here, or 0.08 seconds of download, enough for a bar that was
        // refreshed slightly before the handle.
        EXPECT_NEAR(bar.normalizedValue(), download->Progress(), 0.01f);
    }
    // At 7 seconds it has moved for 3, so the bar is near 0.375. This rules out a bar and a handle
    // that agree because both stand at 0.
    EXPECT_GT(bar.normalizedValue(), 0.2f);
    EXPECT_TRUE(TickUntil([&] { return !root.activeSelf(); })) << "and goes once the download is done";

    // All its bytes come but it is not there yet, being checked: the tick shows.
    struct Checked : MockHandle {
        using MockHandle::MockHandle;
        // Keeps the download from counting as done although all 1000 bytes are there, the state a
        // file is in while its checksum is worked out.
        bool IsAvailable() const override { return false; }
    };
    const auto checked = std::make_shared<Checked>(1000, 1000, 8.0);
    checked->SetIsPermissionRequested(true);
    // The same widget takes the new handle and has to come back, having gone with the last one.
    widget->InitWithHandle(checked);
    TickFor(1);
    ASSERT_TRUE(root.activeSelf());
    EXPECT_TRUE(shown("completed"));
    EXPECT_TRUE(shown("downloading"));
    EXPECT_FLOAT_EQ(bar.normalizedValue(), 1.f);

    // The round one has no words: it shows the warning instead of the arrow while the error stands.
    const auto round = Resources::LoadTemplate("UI/Downloads/PF_AssetsDownloadFlowRadial")
                           ->Instantiate()
                           ->GetComponent<AssetsDownloadFlow>();
    const SceneObject& ring = *round->object().Find("root");
    const auto stopped = std::make_shared<MockHandle>(0, 1000, 8.0);
    stopped->SetIsPermissionRequested(true);
    // Half a second in, so the one second of ticks below ends with the error standing.
    stopped->AddAction(0.5, Handle::EError::NO_CONNECTION);
    round->InitWithHandle(stopped);
    TickFor(1);
    ASSERT_TRUE(ring.activeSelf());
    EXPECT_TRUE(ring.Find("warning")->activeSelf());
    EXPECT_FALSE(ring.Find("arrow")->activeSelf());
}

TEST_F(Downloads, TheBarTellsTheBytesComeOfAllAndTheSpeedWhileNoErrorStands) {
    Launch();
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    // Fixes the speed, which the mock would otherwise work out from time, so that the text can be
    // compared exactly.
    struct Fixed : MockHandle {
        Fixed(int64_t downloaded, int64_t total, float speed) : MockHandle(downloaded, total, 8.0), speed(speed) {}
        float GetSpeed() const override { return speed; }
        float speed;
    };
    // Sizes go by 1024: 1,234,567 bytes are 1.18 MB, and 300,000 bytes a second are 292.97 KB/s.
    // What has come is shown with two decimals and the total with none, so a finished 1,500,000
    // reads "1.43 MB/1 MB". An error leaves out the speed.
    const struct {
        int64_t downloaded, total;
        float speed;
        Handle::EError error;
        std::string_view said;
        AssetsDownloadFlowProgressBar::State state;
    } cases[] = {
        {1'234'567, 5'000'000, 300'000.f, Handle::EError::NONE, "1.18 MB/5 MB (292.97 KB/s)",
         AssetsDownloadFlowProgressBar::State::IN_PROGRESS},
        {1'234'567, 5'000'000, 300'000.f, Handle::EError::NO_CONNECTION, "1.18 MB/5 MB",
         AssetsDownloadFlowProgressBar::State::ERROR},
        {700, 1'500'000, 1'500.f, Handle::EError::NONE, "700 B/1 MB (1.46 KB/s)",
         AssetsDownloadFlowProgressBar::State::IN_PROGRESS},
        {1'500'000, 1'500'000, 0.f, Handle::EError::NONE, "1.43 MB/1 MB (0 B/s)",
         AssetsDownloadFlowProgressBar::State::COMPLETED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        const Ptr<SceneObject> bar = Resources::LoadTemplate("UI/Downloads/PF_DownloadBar")->Instantiate();
        AssetsDownloadFlowProgressBar& shown = *bar->GetComponent<AssetsDownloadFlowProgressBar>();
        Fixed download(c.downloaded, c.total, c.speed);
        // An action at 0 seconds already counts at the update below, so the error stands before
        // the bar is first refreshed.
        download.AddAction(0.0, c.error);
        download.Update();
        shown.Refresh(&download);
        EXPECT_EQ(bar->Find("label")->GetComponent<Text>()->text(), c.said);
        EXPECT_EQ(shown.state(), c.state);
        EXPECT_FLOAT_EQ(bar->GetComponent<Slider>()->normalizedValue(), download.Progress());
        // Destroyed while the handle still exists, which lives on the stack and ends with this
        // pass of the loop.
        bar->DestroyNow();
    }
}

TEST_F(Downloads, ThePopupThatFitsTheDownloadOpensWithTheTextsOfWhereItWasAskedFor) {
    Launch();
    LocalizationManager& texts = *LocalizationManager::SharedInstance();
    texts.SetLanguage("lang_english");
    using Path = std::string_view;
    // One download as the player would find it, and the popup it should lead to.
    struct Case {
        int64_t downloaded, total;
        bool asked;  // the player was asked already
        Handle::EError error;
        bool forced;
        Path popup;                   // none when empty
        std::string_view texts = "";  // the stem of its title and body, where it shows the download's own
    };
    // The first row shows that the question comes before the progress. Once asked, an error picks
    // its own popup, and without one the progress is shown. A finished download opens nothing
    // unless forced, and one of 0 bytes not even then.
    const Case cases[] = {
        {500, 1'500'000, false, Handle::EError::NONE, false, PopupAssetsDownloadFlow::PATH_PERMISSION,
         "TID_OTA_PERMISSION_POPUP_PETS_"},
        {500, 1000, true, Handle::EError::NONE, false, PopupAssetsDownloadFlow::PATH_PROGRESS,
         "TID_OTA_PERMISSION_POPUP_"},
        {500, 1000, true, Handle::EError::NO_CONNECTION, false, PopupAssetsDownloadFlow::PATH_ERROR_NO_CONNECTION},
        {500, 1000, true, Handle::EError::STORAGE, false, PopupAssetsDownloadFlow::PATH_ERROR_STORAGE},
        {500, 1000, true, Handle::EError::UNKNOWN, false, PopupAssetsDownloadFlow::PATH_ERROR_GENERIC},
        {1000, 1000, true, Handle::EError::NONE, false, ""},  // there already
        // Done, it says so only once its bar has seen the download complete, at its next refresh.
        {1000, 1000, true, Handle::EError::NONE, true, PopupAssetsDownloadFlow::PATH_PROGRESS,
         "TID_OTA_PERMISSION_POPUP_"},
        {0, 0, true, Handle::EError::NONE, true, ""},  // nothing was downloaded to tell of
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            fmt::format("{} of {}, error {}, forced {}", c.downloaded, c.total, static_cast<int>(c.error), c.forced));
        const auto download = std::make_shared<MockHandle>(c.downloaded, c.total, 8.0);
        download->SetIsPermissionRequested(c.asked);
        download->AddAction(0.0, c.error);
        download->Update();
        // The pet's context changes the texts of the permission popup alone. The progress popup
        // keeps the common ones, as the stems in the rows show.
        const Ptr<PopupAssetsDownloadFlow> popup = PopupAssetsDownloadFlow::OpenPopupByState(
            download, AssetsDownloadPopupType::ANY, AssetsDownloadContext::PLAYER_CLICKS_ON_PET, c.forced);
        // Fails both for a popup that is missing and for one that should not have opened, and
        // stops before a null one is used.
        ASSERT_EQ(popup != nullptr, !c.popup.empty());
        if (!popup) continue;
        // Compares the part of the path after its last slash, and just the start of the name, so
        // an instance may carry a suffix. Without a slash, rfind gives npos, and adding 1 makes
        // that 0, the whole path.
        EXPECT_TRUE(popup->name().starts_with(c.popup.substr(c.popup.rfind('/') + 1))) << popup->name();
        // Those with a bar show how far the download has come, errors too.
        if (const Ptr<Slider> bar = popup->object().GetComponentInChildren<Slider>(true))
            EXPECT_FLOAT_EQ(bar->normalizedValue(), download->Progress());
        if (!c.texts.empty()) {
            // At once, as it opens: the permission popup is not refreshed after that.
            std::vector<std::string> shown;
            for (const Text* text : popup->object().GetComponentsInChildren<Text>(true)) shown.push_back(text->text());
            // The size named in the body is that of the whole download, not of what is still
            // missing.
            const std::string size = StringUtils::FormatFileSize(static_cast<double>(c.total), 2);
            // Looks for the texts among all that the popup shows, so its buttons and other labels
            // do not matter.
            EXPECT_THAT(shown, testing::Contains(texts.Localize(fmt::format("{}TITLE", c.texts))));
            EXPECT_THAT(shown, testing::Contains(texts.Localize(
                                   fmt::format("{}BODY", c.texts),
                                   {Colors::Tag(AssetsDownloadFlowSettings::filesizeTextHighlightColor(), size)})));
        }
        // Taken out before the next case, so that each popup opens with none before it in the
        // queue.
        PopupManager::RemoveFromQueue(popup->GetComponent<PopupController>().get(), true);
    }
}

using Report = std::pair<std::string, std::string>;

/// The popup's name and the action of the last report of a download popup; empty when none was made.
Report LastPopupReport() {
    const auto* tracking = dynamic_cast<GVTrackingManagerImp*>(GVTrackingManager::Instance().get());
    // With another kind of tracking manager there is no queue to read, and the answer is the same
    // as for no report.
    if (!tracking) return {};
    Report last;
    // The queue is read from front to back and each match replaces the one before, so the latest
    // report is left.
    for (const auto& event : tracking->eventQueue()) {
        const TrackingValue* name = event.Find("popupName");
        const TrackingValue* action = event.Find("action");
        if (event.name == "custom.ota.popups" && name && action)
            last = {std::get<std::string>(*name), std::get<std::string>(*action)};
    }
    return last;
}

TEST_F(Downloads, ThePermissionsAnswerIsGivenToTheDownloadAndClosesThePopup) {
    Launch();
    // Without this, a different tracking manager would show up below as a wrong report and hide
    // the real cause.
    ASSERT_TRUE(dynamic_cast<GVTrackingManagerImp*>(GVTrackingManager::Instance().get()));
    for (const bool mobileData : {false, true}) {
        SCOPED_TRACE(mobileData);
        // Cleared for each answer, so that finding it set afterwards proves that this very answer
        // set it.
        Prefs::SetBoolPlayer(AssetsDownloadFlowSettings::OTA_SHOW_DOWNLOAD_COMPLETE_POPUP, false);
        // A new download each time, because the answer to the first settles its question for good.
        const auto download = std::make_shared<MockHandle>(0, 1000, 8.0);
        const Ptr<PopupAssetsDownloadFlow> popup =
            PopupAssetsDownloadFlow::OpenPopupByState(download, AssetsDownloadPopupType::PERMISSION, {});
        ASSERT_TRUE(popup);
        const Ref<PopupController> controller = popup->GetComponent<PopupController>().get();
        // The answer is given to a popup that has finished opening, as a player would give it.
        ASSERT_TRUE(TickUntil([&] { return controller->isOpen(); }));
        if (mobileData)
            popup->OnAllowDataPermission();
        else
            popup->OnDenyDataPermission();
        EXPECT_FALSE(download->NeedsToRequestPermission());
        // Both answers count as asked. Only this flag tells them apart.
        EXPECT_EQ(download->GetIsPermissionGranted(), mobileData);
        EXPECT_TRUE(Prefs::GetBoolPlayer(AssetsDownloadFlowSettings::OTA_SHOW_DOWNLOAD_COMPLETE_POPUP));
        EXPECT_EQ(LastPopupReport(), (Report{popup->name(), mobileData ? "WIFI AND MOBILE DATA" : "WIFI ONLY"}));
        // The popup may be closed or already destroyed when it is looked at. The reference turns
        // empty in the second case, so both are accepted.
        EXPECT_TRUE(TickUntil([&] { return !controller || !controller->isOpen(); }));
    }
}

TEST_F(Downloads, ADiskFullOrClosedToTheGameOpensThePhonesSettingsFromItsButtonAndCloses) {
    Launch();
    int opened = 0;
    // Takes the place of the phone's own action and counts the calls, so no settings are really
    // opened.
    standin::Phone::current()->ProvideAction(standin::FRAMEWORK, "PermissionsManager_OpenPermissionSettings",
                                             [&](const Json&) { ++opened; });
    // The two errors lead through the same steps: a full disk, and a disk the game may not write
    // to.
    for (const Handle::EError error : {Handle::EError::STORAGE, Handle::EError::STORAGE_PERMISSION}) {
        SCOPED_TRACE(static_cast<int>(error));
        const auto download = std::make_shared<MockHandle>(500, 1000, 8.0);
        download->SetIsPermissionRequested(true);
        download->AddAction(0.0, error);
        download->Update();
        const Ptr<PopupAssetsDownloadFlow> popup =
            PopupAssetsDownloadFlow::OpenPopupByState(download, AssetsDownloadPopupType::ANY, {});
        ASSERT_TRUE(popup);
        const Ref<PopupController> controller = popup->GetComponent<PopupController>().get();
        ASSERT_TRUE(TickUntil([&] { return controller->isOpen(); }));
        const int before = opened;
        // Pressed through the button in the template, so its connection to the popup is tested
        // along with the action.
        popup->object().Find("window/buttons/settings")->GetComponent<Button>()->Press();
        // Compared with the count before the press, so each pass must add exactly one call.
        EXPECT_EQ(opened, before + 1);
        EXPECT_EQ(LastPopupReport(), (Report{popup->name(), "VIEW STORAGE OPTIONS"}));
        EXPECT_TRUE(TickUntil([&] { return !controller || !controller->isOpen(); }));
    }
}

TEST_F(Downloads, TheWidgetComesInAgainForAnotherDownloadAndStepsAsideForItsPopup) {
    MockNetworkDriver::mockThrottleSleepTime = 200;
    LaunchAndPermit();
    const auto widget = Resources::LoadTemplate("UI/Downloads/PF_AssetsDownloadFlow")
                            ->Instantiate()
                            ->GetComponent<AssetsDownloadFlow>();
    const SceneObject& root = *widget->object().Find("root");
    // Fully in means active and at its full scale. While it animates, the scale is below 1.
    const auto settled = [&] { return root.activeSelf() && root.transform().localScale().x == 1.f; };
    widget->InitWithHandle(m_handle);
    ASSERT_TRUE(TickUntil(settled));

    widget->InitWithHandle(m_handle);
    // Checked without a frame in between: the same handle must not start the entrance again.
    EXPECT_TRUE(settled()) << "the same download";
    widget->InitWithHandle(assets().GetDownloadablesHandle("areas1_2_3"));
    // The entrance begins within the call itself, so the scale is below 1 before any frame has
    // run.
    EXPECT_LT(root.transform().localScale().x, 1.f) << "another one";
    ASSERT_TRUE(TickUntil(settled));

    const Ref<PopupAssetsDownloadFlow> popup = widget->OpenPopupByState(AssetsDownloadPopupType::ANY, {}, true);
    ASSERT_TRUE(popup);
    // The root hides while the popup with the same news is open, and returns once that is closed.
    ASSERT_TRUE(TickUntil([&] { return !root.activeSelf(); }));
    popup->GetComponent<PopupController>()->Close(true);
    EXPECT_TRUE(TickUntil(settled));

    // Switched off, it goes at its next refresh, and enabling it refreshes it at once.
    widget->Toggle(false);
    widget->object().SetActive(false);
    widget->object().SetActive(true);
    RunFrames(1);
    // The animator is asked rather than the object, because after a single frame the root may
    // still be on its way out.
    EXPECT_FALSE(root.GetComponent<ShowHideAnimator>()->visible());
}

// A load that finds its file missing, or there, is reported as a load's end when asked to, and only then.
TEST_F(Downloads, ALoadIsReportedWithWhetherItsFileIsThereOnlyWhenTracked) {
    // Keeps whole reports, since the test looks at the action, the id and the size as well as the
    // error.
    struct Recorder : Tracker {
        using Tracker::Tracker;
        void TrackActionStart(const Report&) override {}
        void TrackActionEnd(const Report& report) override { ends.push_back(report); }
        std::vector<Report> ends;
    };
    const auto tracker = std::make_shared<Recorder>(Config::FromJson(TestJson("{}")));
    Manager manager({}, std::make_shared<NetworkDriver>(), std::make_shared<DiskDriver>(), tracker);
    const std::string digits = "0123456789";
    manager.Initialize({"http://127.0.0.1/", {{"digits", {.crc = Digest::Crc32(digits), .size = 10}}}}, {});
    EXPECT_FALSE(manager.IsIdAvailable("digits"));
    // The plain question gives the same answer but leaves no report. The third argument in the
    // next call is what asks for one.
    EXPECT_TRUE(tracker->ends.empty());
    EXPECT_FALSE(manager.IsIdAvailable("digits", false, true));
    ASSERT_EQ(tracker->ends.size(), 1u);
    const Tracker::Report& load = tracker->ends.front();
    EXPECT_EQ(load.action, TrackerAction::Load);
    EXPECT_EQ(load.downloadableId, "digits");
    EXPECT_EQ(load.totalSize, 10);
    EXPECT_EQ(load.error, EType::Internal_NotAvailable);

    // Put there by hand, so that availability comes from the check on the disk and not from a
    // fetch.
    ASSERT_TRUE(Files::Write(DownloadOf("digits"), digits));
    ASSERT_TRUE(RunUntil([&] {
        manager.Update();
        return manager.IsIdAvailable("digits");
    }));
    EXPECT_TRUE(manager.IsIdAvailable("digits", false, true));
    // The loop above asked again and again without tracking, and none of that was added: there is
    // one report for each tracked question.
    ASSERT_EQ(tracker->ends.size(), 2u);
    EXPECT_EQ(tracker->ends.back().error, EType::None);
}

// Works on a tracker alone, so it needs neither the server nor the assets manager.
TEST(DownloadTracking, EachFileAndErrorIsReportedUpToItsLimit) {
    // Notes what passes the tracker's limits. An end that is held back leaves no entry, so the
    // length of the list counts too.
    struct Recorder : Tracker {
        using Tracker::Tracker;
        void TrackActionStart(const Report& report) override { actions.push_back(report.action); }
        void TrackActionEnd(const Report& report) override { limitReached.push_back(report.maxAttemptsReached); }
        std::vector<bool> limitReached;
        std::vector<TrackerAction> actions;
    } tracker(Config::FromJson(TestJson("{'errors': {'Other': {'max': 2}}}")));
    for (const EType error : {EType::Other, EType::Other, EType::Other, EType::Disk_Other, EType::None}) {
        tracker.NotifyDownloadStart("a", {}, 10, false);
        tracker.NotifyDownloadEnd("a", {}, error);
    }
    // Five ends give four reports. The first Other is below its limit of 2, the second reaches it
    // and the third is not reported. Disk_Other has no limit of its own in the configuration and
    // reaches the default at once, and a success has none to reach.
    EXPECT_EQ(tracker.limitReached, (std::vector{false, true, true, false}));
    // A file fetched before is fetched again as an update.
    tracker.NotifyDownloadStart("a", {}, 10, true);
    tracker.NotifyDownloadEnd("a", {}, EType::None);
    EXPECT_EQ(tracker.actions.front(), TrackerAction::Download);
    EXPECT_EQ(tracker.actions.back(), TrackerAction::Update);
}

}  // namespace
}  // namespace game
