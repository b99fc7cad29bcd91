/*
 * Runs the downloaders of plain files, pictures and the expansion file through whole transfers,
 * against content that the fixture publishes on a local backend. A test publishes a file, starts a
 * transfer through one of the two helpers and then runs frames until the callback or the loader's
 * state shows the outcome. The date list in Preferences, the silence of Http and the capture rate
 * of Time are set through static calls, so a test that switches one of the last two on also
 * switches it back.
 */
#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/http/Http.h"
#include "engine/render/Texture.h"
#include "engine/ui/graphics/Image.h"
#include "game/assets/DeliveryFixture.h"
#include "game/assets/remote/ExpansionFileDownloader.h"
#include "game/assets/remote/GenericFileDownloaderManager.h"
#include "game/assets/remote/RemoteImageLoader.h"

namespace game {
namespace {

using eResult = GenericFileDownloaderManager::eResult;

class RemoteFiles : public DeliveryFixture {
protected:
    // Runs frames until the callback has stored its result, which it does through a reference to a
    // local. If the callback never comes, the expectation fails and the empty optional returned
    // equals no eResult, so the caller's comparison fails too.
    std::optional<eResult> Download(const std::string& name) {
        std::optional<eResult> result;
        GenericFileDownloaderManager::SharedInstance()->DownloadFile(
            "http://127.0.0.1/content/" + name, copies(), [&](const std::string&, eResult ended) { result = ended; });
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
        return result;
    }
    Files::Path copies() const { return scratchFolder() / "copies"; }

    // Returns as soon as the load is asked for, without running a frame. The reference is good
    // only while the scene object that carries the loader lives.
    RemoteImageLoader& LoadPicture(const std::string& name) {
        const auto loader =
            MakeTemplate("{'rect': {'size': 10}, 'components': {'RawImage': {}, 'RemoteImageLoader': {}}}")
                .Instantiate()
                ->GetComponent<RemoteImageLoader>();
        loader->Load("http://127.0.0.1/content/" + name);
        return *loader;
    }
};

TEST_F(RemoteFiles, AFileIsFetchedAgainOnlyWhenItsDateChanges) {
    const Files::Path published = Publish("news.txt", "old");
    EXPECT_EQ(Download("news.txt"), eResult::E_OK);
    EXPECT_EQ(Download("news.txt"), eResult::E_OK);
    // Two downloads make three requests: the first asks for the date and then the file, the second
    // finds the date unchanged and stops there.
    EXPECT_EQ(backend().CountRequests("news.txt"), 3);

    Publish("news.txt", "new");
    // HTTP dates count whole seconds, so two writes in quick succession could carry the same one.
    // An hour's step makes the change certain to be seen.
    std::filesystem::last_write_time(published, std::filesystem::last_write_time(published) + std::chrono::hours(1));
    EXPECT_EQ(Download("news.txt"), eResult::E_OK);
    EXPECT_EQ(Files::Read(copies() / "news.txt"), "new");

    backend().SetFault({.kind = standin::Backend::Fault::Kind::Html});
    EXPECT_EQ(Download("news.txt"), eResult::E_NO_URL) << "a reply without a date";
    EXPECT_EQ(Download("other.txt"), eResult::E_ERROR);
}

// The dates of the last session come back, but for the entries that are not a path and a date.
TEST_F(RemoteFiles, TheDatesKeptByTheLastSessionComeBackWithoutTheEntriesThatCannotBeRead) {
    const std::string kept = "kept.txt#" + DateTime::FromUnixSeconds(86400).ToString();
    // Three entries, parted by semicolons: a path with a date, a path whose date cannot be read,
    // and a date with no path. They are stored before this test first turns to the manager.
    Preferences::SetString(GenericFileDownloaderManager::KEY_DATE_TIMES,
                           kept + ";undated.txt#yesterday;" + DateTime::FromUnixSeconds(0).ToString());
    Publish("news.txt", "old");
    EXPECT_EQ(Download("news.txt"), eResult::E_OK);
    const std::vector<std::string> entries =
        Strings::Words(Preferences::GetString(GenericFileDownloaderManager::KEY_DATE_TIMES), ";");
    // The two are the readable entry kept from before and the one just added for news.txt.
    ASSERT_EQ(entries.size(), 2u) << Strings::Join(entries, ";");
    EXPECT_TRUE(std::ranges::find(entries, kept) != entries.end());
    // An entry is keyed by the full path of the local copy, not by the address it came from.
    EXPECT_TRUE(std::ranges::any_of(
        entries, [&](const std::string& entry) { return entry.starts_with((copies() / "news.txt").string() + "#"); }));
}

TEST_F(RemoteFiles, AnAddressCannotChooseWhereItsFileGoes) {
    // The first name decodes to ../escaped, the second is the parent folder itself, and the third
    // leaves an address that ends in a slash and so names no file.
    for (const char* name : {"..%2Fescaped", "..", ""}) EXPECT_EQ(Download(name), eResult::E_ERROR) << name;
    EXPECT_EQ(backend().CountRequests("content"), 0);
}

TEST_F(RemoteFiles, ThreePicturesLoadAtATimeAndADestroyedLoaderGivesUpItsPlace) {
    Http::SetSilent(true);
    // With Http silent these three get no answer and keep their places. A braced list is evaluated
    // from left to right, so they ask before the two loaders below.
    const std::array stuck{&LoadPicture("a.png"), &LoadPicture("b.png"), &LoadPicture("c.png")};
    RemoteImageLoader& gone = LoadPicture("d.png");  // destroyed while it waits its turn
    const RemoteImageLoader& fourth = LoadPicture("App/icon.png");
    RunFor(1);
    EXPECT_EQ(fourth.state(), RemoteImageLoader::State::QUEUE);
    EXPECT_EQ(gone.state(), RemoteImageLoader::State::QUEUE);
    gone.object().Destroy();
    EXPECT_EQ(fourth.GetComponent<RawImage>()->color().a, 0.f) << "nothing shows until the picture is there";

    Http::SetSilent(false);
    // Destroying the three that were loading frees their places, which lets the fourth start.
    for (RemoteImageLoader* loader : stuck) loader->object().Destroy();
    ASSERT_TRUE(RunUntil([&] { return fourth.state() == RemoteImageLoader::State::IDLE; }, 30));
    EXPECT_EQ(fourth.GetComponent<RawImage>()->texture()->size(), Resources::Load<Texture>("App/icon")->size());
    EXPECT_EQ(fourth.GetComponent<RawImage>()->color().a, 1.f);
}

TEST_F(RemoteFiles, APictureThatNeverComesIsGivenUpAfterItsTimeAndTheImageShowsAgain) {
    Http::SetSilent(true);
    const RemoteImageLoader& loader = LoadPicture("App/icon.png");
    RunFor(1);
    ASSERT_EQ(loader.state(), RemoteImageLoader::State::LOADING);
    // Together with the second already run, this goes past the timeout whichever early frame the
    // load began in.
    RunFor(RemoteImageLoader::REQUEST_TIMEOUT);
    EXPECT_EQ(loader.state(), RemoteImageLoader::State::IDLE);
    EXPECT_EQ(loader.GetComponent<RawImage>()->color().a, 1.f);

    // In frames of a quarter second, the one that brings the wait to ten seconds exactly is the one that gives up: the
    // fortieth, counting the frame in which the load began.
    Time::setCaptureRate(4);
    const RemoteImageLoader& timed = LoadPicture("App/other.png");
    ASSERT_TRUE(RunUntil([&] { return timed.state() == RemoteImageLoader::State::LOADING; }));
    int frames = 0;
    // The limit of 100 frames ends the loop if the loader never gives up, and the count below then
    // fails.
    while (timed.state() == RemoteImageLoader::State::LOADING && frames < 100) {
        RunFrames();
        ++frames;
    }
    Time::setCaptureRate(0);
    // RunUntil has already run the frame in which the load began, so 39 are left: 40 frames of
    // 0.25 seconds make 10 seconds.
    EXPECT_EQ(frames, 39);
    Http::SetSilent(false);
}

TEST_F(RemoteFiles, AnArrivedPictureHoldsItsPlaceForTwoFrames) {
    using enum RemoteImageLoader::State;
    const RemoteImageLoader& loader = LoadPicture("App/icon.png");
    // Stops at the first frame that shows the state, so the single frames run below are counted
    // from the picture's arrival.
    ASSERT_TRUE(RunUntil([&] { return loader.state() == POST_LOADING; }));
    RunFrames();
    EXPECT_EQ(loader.state(), POST_LOADING);
    RunFrames();
    EXPECT_EQ(loader.state(), IDLE);
}

// This build ships whole: the expansion file is ready, and asking for it succeeds at once, without a message, calling
// only the caller's own listener.
TEST_F(RemoteFiles, TheExpansionFileIsAlwaysReadyAndAskingForItSucceedsBeforeTheCallReturns) {
    const Ptr<ExpansionFileDownloader> downloader = Make<ExpansionFileDownloader>();
    EXPECT_TRUE(downloader->IsExpansionFileReady());
    using Result = ExpansionFileDownloader::Result;
    // Lists rather than single values, so that a listener called twice shows up as two entries.
    std::vector<std::pair<Result, std::string>> first, second;
    downloader->GetExpansionFile(
        [&](Result result, const std::string& message) { first.emplace_back(result, message); }, false);
    EXPECT_EQ(first, (std::vector<std::pair<Result, std::string>>{{Result::Success, ""}}));
    downloader->GetExpansionFile(
        [&](Result result, const std::string& message) { second.emplace_back(result, message); }, true);
    // Gives a late or repeated call the chance to arrive before the lists are checked.
    RunFrames(2);
    EXPECT_EQ(first.size(), 1u) << "the first listener is not kept";
    EXPECT_EQ(second, (std::vector<std::pair<Result, std::string>>{{Result::Success, ""}}));
}

}  // namespace
}  // namespace game
