#include "engine/base/Files.h"
#include "engine/reflect/Enum.h"
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/values/Prefs.h"
#include "game/menus/map/MapUpgradeController.h"
#include "game/net/GameSessionManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/profile/PersistencePrefs.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/SaveFixture.h"
#include "game/profile/debug/PersistenceFacadeConfigDebug.h"
#include "game/profile/popups/PopupMerge.h"
#include "game/profile/popups/PopupRequest.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "standin/backend/Backend.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using Case = PersistenceFacadeConfigDebug::EUserCaseId;

// Holds the last sync's answer in m_result. An empty value means that no answer has come yet, for
// instance because a popup is waiting for the player.
class CloudSyncTest : public SaveFixture {
protected:
    // The configuration is set before the reset and the load, so that both work on the staged
    // drivers. The launch flow is skipped, so the save is marked as loaded in the game by hand.
    // The returned driver belongs to the configuration: after another Stage, take the new
    // reference and drop the old one.
    PersistenceCloudDriverDebug& Stage(Case id) {
        const auto config = std::make_shared<PersistenceFacadeConfigDebug>(id);
        facade().setConfig(config);
        facade().Reset();
        local().Load({});
        local().IsLoadedInGame = true;
        return *config->CloudDriverDebug();
    }

    // Runs one frame and does not wait for an end. A staged sync may have answered by then;
    // against the backend, call RunUntil afterwards. It does not clear m_result, so reset that
    // first when an earlier answer could be mistaken for this one.
    void SyncLite() {
        cloud().Sync({.mode = ESyncMode::Lite, .errorMode = PersistenceCloudDriver::EErrorMode::Silent},
                     [this](ESyncResult result, ESyncResultDetail) { m_result = result; });
        RunFrames();
    }

    // Three frames are enough for a staged save and for an upload that is due at once. They are
    // not enough for an upload held back by the half-minute spacing.
    void SaveAndWait() {
        facade().Save_Request();
        RunFrames(3);
    }

    std::optional<ESyncResult> m_result;
};

// Judge takes the device's copy first and the cloud's second; swapping them turns the verdicts
// round.
TEST(ComparatorTest, AsksUnlessOneCopyLeadsInEverything) {
    using enum EConflictState;
    // The numbers are dragons, eggs, time played, a flag and the time of the save, in that order.
    // This copy has 2 dragons, 2 eggs, 100 played and was saved at 50.
    const PersistenceComparatorSystem local{2, 2, 100, false, 50};
    // A later save alone merely recommends: 51 against 50 gives RecommendCloud. More time played
    // with nothing behind decides outright: 110 against 100 gives UseCloud. When the copies lead
    // in different things the dragons and eggs weigh more than the times, so {1, 2, 110, false,
    // 40} still recommends the local copy. One dragon fewer against one egg more, {1, 3, 100,
    // false, 50}, is left to the player.
    const std::pair<PersistenceComparatorSystem, EConflictState> cases[] = {
        {{2, 2, 100, false, 50}, UseLocal},       {{2, 2, 100, false, 51}, RecommendCloud},
        {{2, 2, 90, false, 51}, RecommendLocal},  {{2, 2, 110, false, 50}, UseCloud},
        {{1, 2, 110, false, 40}, RecommendLocal}, {{1, 1, 100, false, 50}, UseLocal},
        {{2, 3, 100, false, 40}, RecommendCloud}, {{3, 2, 100, false, 50}, UseCloud},
        {{1, 3, 100, false, 50}, UserDecision}};
    for (const auto& [cloud, verdict] : cases) EXPECT_EQ(GVPersistenceComparator::Judge(local, cloud), verdict);
    // An empty local copy gives way to any progress in the cloud. Equal is the verdict for two
    // empty copies; two equal copies with progress give UseLocal, as the first case above shows.
    EXPECT_EQ(GVPersistenceComparator::Judge({}, local), UseCloud);
    EXPECT_EQ(GVPersistenceComparator::Judge({}, {}), Equal);
    // A new game on this device, with its first dragon alone, keeps to itself against a copy never played.
    EXPECT_EQ(GVPersistenceComparator::Judge(PersistenceComparatorSystem{1, 0, 10, false, 50},
                                             PersistenceComparatorSystem{2, 1, 0, false, 60}),
              UseLocal);
}

class MergeChooserTest : public SaveFixture {
protected:
    // The culture belongs to a shared manager, so a test that changes it would otherwise change
    // the texts seen by later tests.
    ~MergeChooserTest() override { LocalizationManager::SharedInstance()->SetCulture(m_culture); }

    // The callback keeps a reference to results, so the list must live for as long as the chooser
    // can still be pressed. Choosers opened before stay open; a test that needs a single one
    // clears the popups itself.
    static PopupMerge& OpenChooser(EConflictState state, const PersistenceComparatorSystem& local,
                                   const PersistenceComparatorSystem& cloud, std::vector<EConflictResult>& results) {
        PopupMerge& chooser = *PopupManager::OpenPopupInstant(PopupMerge::PATH)->GetComponent<PopupMerge>();
        chooser.Setup({state, local, cloud}, true, [&results](EConflictResult result) { results.push_back(result); });
        return chooser;
    }

    // A pill is "local" or "cloud", and a fact one of its rows, so "local" and "eggs" lead to
    // window/local/eggs/value. Nothing is checked on the way: a renamed object in the popup ends
    // in a null dereference here.
    static const Text& Value(const PopupMerge& chooser, std::string_view pill, std::string_view fact) {
        return *chooser.object().Find(fmt::format("window/{}/{}/value", pill, fact))->GetComponent<Text>();
    }

    // Read while the fixture is constructed, before the test body can set another culture.
    const std::string m_culture = LocalizationManager::SharedInstance()->Culture().name;
};

TEST_F(MergeChooserTest, EachPillShowsItsCopyAndPicksOutWhereItLeads) {
    // 1 March 2025 at 18:05:09, universal time.
    const PersistenceComparatorSystem local{3, 1200, 7200, false, 1740852309, "phone"};
    // The two copies have equal dragons, the device leads in eggs and by one second in the save
    // time, and the cloud leads in time played. So each kind of outcome occurs in one popup.
    const PersistenceComparatorSystem cloud{3, 900, 9000, false, 1740852308, "tablet"};
    // The same moment is written in the 24 hour form for one culture and in the 12 hour form for
    // the other. A no-break space stands before PM, and an ordinary space would not match.
    const std::pair<std::string_view, std::string_view> cultures[] = {{"zh-CN", "2025/3/1 18:05:09"},
                                                                      {"en-US", "3/1/2025 6:05:09\u00A0PM"}};
    for (const auto& [culture, saved] : cultures) {
        // The culture is set before the chooser opens, since the chooser writes its texts while it
        // is set up.
        LocalizationManager::SharedInstance()->SetCulture(culture);
        std::vector<EConflictResult> results;
        const PopupMerge& chooser = OpenChooser(EConflictState::RecommendLocal, local, cloud, results);
        EXPECT_EQ(Value(chooser, "local", "saved").text(), saved);
    }

    std::vector<EConflictResult> results;
    const PopupMerge& chooser = OpenChooser(EConflictState::RecommendLocal, local, cloud, results);
    // The plain colour is taken from a tie, 3 dragons against 3, and the highlight from a clear
    // lead, 1200 eggs against 900. They must differ, or the table below would hold for a popup
    // that highlights nothing.
    const Color normal = Value(chooser, "cloud", "dragons").color();
    const Color highlight = Value(chooser, "local", "eggs").color();
    EXPECT_NE(normal, highlight);
    const std::tuple<std::string_view, std::string_view, Color> shown[] = {
        {"local", "saved", highlight}, {"cloud", "saved", normal},  {"local", "eggs", highlight},
        {"cloud", "eggs", normal},     {"local", "played", normal}, {"cloud", "played", highlight},
        {"local", "dragons", normal},  {"cloud", "dragons", normal}};
    for (const auto& [pill, fact, color] : shown) EXPECT_EQ(Value(chooser, pill, fact).color(), color) << pill << fact;
    // The loop above leaves en-US as the culture, which puts the comma into the thousands.
    EXPECT_EQ(Value(chooser, "local", "eggs").text(), "1,200");
    EXPECT_EQ(Value(chooser, "cloud", "eggs").text(), "900");

    // A value equal to the other side's leads on neither.
    const PopupMerge& same = OpenChooser(EConflictState::UserDecision, local, local, results);
    // Both pills are walked through, since a comparison that counts a tie as a lead would light
    // one side or both.
    for (const char* pill : {"local", "cloud"}) {
        for (const char* fact : {"saved", "eggs", "played", "dragons"})
            EXPECT_EQ(Value(same, pill, fact).color(), normal) << pill << fact;
    }
}

TEST_F(MergeChooserTest, ChoosingAgainstTheRecommendationIsConfirmedFirst) {
    using enum EConflictState;
    using enum EConflictResult;
    // The state, the side chosen, and whether that choice resolves at once.
    const std::tuple<EConflictState, bool, bool> cases[] = {
        {RecommendLocal, true, true},  {RecommendLocal, false, false}, {RecommendCloud, true, false},
        {RecommendCloud, false, true}, {UserDecision, true, true},     {UserDecision, false, true}};
    for (const auto& [state, left, atOnce] : cases) {
        // The chooser and the confirmation of the case before are closed, so that TopPopup finds
        // the one that belongs to this case.
        PopupManager::Clear(false);
        std::vector<EConflictResult> results;
        PopupMerge& chooser = OpenChooser(state, {}, {}, results);
        // Left is the device's copy and right is the cloud's, in the same order as the two pills.
        left ? chooser.OnUseLeftOption() : chooser.OnUseRightOption();
        RunFrames();
        const EConflictResult chosen = left ? Local : Cloud;
        if (atOnce) {
            // Matching the whole list also proves that the choice was reported once and not twice.
            EXPECT_THAT(results, testing::ElementsAre(chosen)) << static_cast<int>(state) << left;
            continue;
        }
        // With RecommendLocal and the right button, for example, nothing is reported until the
        // second popup is confirmed. UserDecision recommends neither side, so there both buttons
        // resolve at once.
        EXPECT_TRUE(results.empty()) << static_cast<int>(state) << left;
        TopPopup().OnConfirm();
        RunFrames();
        EXPECT_THAT(results, testing::ElementsAre(chosen)) << static_cast<int>(state) << left;
    }
}

TEST_F(MergeChooserTest, TheButtonUnderTheRecommendedCopyIsTheGreenOne) {
    using enum EConflictState;
    // Takes the interface that both choosers share, so one helper reads the buttons of either. The
    // result is the left sprite's name and then the right one's.
    const auto sprites = [](const IPopupMerge& chooser) {
        const auto of = [&chooser](std::string_view button) {
            return chooser.object().Find(fmt::format("window/{}", button))->GetComponent<Image>()->sprite()->name();
        };
        return std::pair(of("useLocal"), of("useCloud"));
    };
    // Keeps what follows the last slash, so "a/b/c" becomes "c". Without a slash, rfind gives
    // npos, adding 1 wraps to 0, and the whole path is kept.
    const auto nameOf = [](std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); };
    const std::string green = nameOf(IPopupMerge::RECOMMENDED_BUTTON_SPRITE);
    const std::string blue = nameOf(IPopupMerge::OTHER_BUTTON_SPRITE);
    // The state, and the left and right buttons' colours in each chooser.
    const std::tuple<EConflictState, std::pair<std::string, std::string>, std::pair<std::string, std::string>> cases[] =
        {{RecommendLocal, {green, blue}, {green, blue}},
         {RecommendCloud, {blue, green}, {blue, green}},
         {UseCloud, {blue, blue}, {blue, green}},
         {UserDecision, {blue, blue}, {green, blue}}};
    // The two choosers differ in the last two states. For UseCloud the ordinary one marks neither
    // button while the implicit one marks the cloud; for UserDecision the implicit one marks the
    // device's copy.
    for (const auto& [state, conflictSprites, implicitSprites] : cases) {
        std::vector<EConflictResult> results;
        EXPECT_EQ(sprites(OpenChooser(state, {}, {}, results)), conflictSprites) << static_cast<int>(state);
        PopupMergeVXA& implicit = *PopupManager::OpenPopupInstant(PopupMergeVXA::PATH)->GetComponent<PopupMergeVXA>();
        implicit.Setup({state, {}, {}}, [] {}, [] {});
        EXPECT_EQ(sprites(implicit), implicitSprites) << static_cast<int>(state);
    }
}

// One lock covers both buttons. The first press takes it, so the second keep and the restore after
// it do nothing and the counts stand at 1 and 0. Once unlocked, the next press counts and locks
// again, which gives 1 and 1.
TEST_F(MergeChooserTest, TheImplicitChooserTakesOnePressUntilUnlocked) {
    PopupMergeVXA& chooser = *PopupManager::OpenPopupInstant(PopupMergeVXA::PATH)->GetComponent<PopupMergeVXA>();
    int keeps = 0;
    int restores = 0;
    chooser.Setup({}, [&keeps] { ++keeps; }, [&restores] { ++restores; });
    chooser.OnKeepButton();
    chooser.OnKeepButton();
    chooser.OnRestoreButton();
    EXPECT_EQ(std::pair(keeps, restores), std::pair(1, 0));
    chooser.ToggleUILock(false);
    chooser.OnRestoreButton();
    chooser.OnRestoreButton();
    chooser.OnKeepButton();
    EXPECT_EQ(std::pair(keeps, restores), std::pair(1, 1));
}

TEST_F(CloudSyncTest, TheSaveReachesTheRealServer) {
    user().SetCurrency(Currency::SOFT, 321, 0);
    facade().Save_Request();
    // The second sync starts after the first has answered, so what the cloud driver holds at the
    // end can include the save made above. The result is cleared each time, or the second wait
    // would end at once on the first answer.
    for (int sync = 0; sync < 2; ++sync) {
        m_result.reset();
        SyncLite();
        ASSERT_TRUE(RunUntil([this] { return m_result.has_value(); }));
    }
    // A currency is stored as its two amounts with a colon between them, so 321 and 0 read
    // "321:0".
    EXPECT_EQ(cloud().Data().document()["userProfile"]["sc"].text(), "321:0");
}

// From the settings, the game is saved and then synced: the cloud gets the game as it is.
TEST_F(CloudSyncTest, ASyncFromTheSettingsSavesTheGameFirstThenSendsIt) {
    PersistenceCloudDriverDebug& server = Stage(Case::Launch_Local_NeverLoggedIn_Cloud_Less);
    // The amount is changed in memory and no save is asked for. Finding it in the uploaded text is
    // what shows that the sync made a save first.
    user().SetCurrency(Currency::SOFT, 654, 0);
    const ESocialPlatform platform = SocialPlatformManager::SharedInstance()->CurrentPlatform_GetId();
    int done = 0;
    facade().Sync_FromSettings(platform, ESyncMode::Full, [&] { ++done; });
    // The callback can run before or on a later frame, so it is counted; two calls in one frame
    // would miss the value 1 and let the wait fail.
    ASSERT_TRUE(RunUntil([&] { return done == 1; }));
    EXPECT_FALSE(facade().Sync_IsSyncing());
    EXPECT_EQ(server.UploadTimes, 1);
    EXPECT_EQ(Json::Parse(server.PersistenceAsString)["userProfile"]["sc"].text(), "654:0");
}

TEST_F(CloudSyncTest, AnUploadIsInSyncOnlyWhenNoSaveWasMadeWhileItTravelled) {
    // Brings the device and the server level first, so that any difference seen later comes from
    // the saves made below.
    for (int sync = 0; sync < 2; ++sync) {
        m_result.reset();
        SyncLite();
        ASSERT_TRUE(RunUntil([this] { return m_result.has_value(); }));
    }
    ASSERT_TRUE(facade().Sync_IsSynced());
    user().SetCurrency(Currency::SOFT, 1, 0);
    facade().Save_Request();
    // The upload follows the save once its files are written.
    local().FinishWriting();
    // The second save must fall between the start of the upload and its answer, so the test waits
    // until the upload is really under way.
    ASSERT_TRUE(RunUntil([] { return cloud().Upload_IsRunning(); }));
    user().SetCurrency(Currency::SOFT, 2, 0);
    facade().Save_Request();
    local().FinishWriting();
    ASSERT_TRUE(RunUntil([] { return !cloud().Upload_IsRunning(); }));
    EXPECT_FALSE(facade().Sync_IsSynced()) << "the save made meanwhile is not on the server";
    // The upload carries the first save. Its success must not clear the count for the save made
    // while it travelled, or the amount 2 would stay on the device unnoticed.
    EXPECT_GE(local().UpdatesAheadOfCloud, 1);

    // The next upload takes it there.
    RunFor(30);
    // Uploads are spaced by half a minute, so that time passes first and then whatever is still
    // travelling is waited for.
    ASSERT_TRUE(RunUntil([] { return !cloud().Upload_IsRunning(); }));
    EXPECT_TRUE(facade().Sync_IsSynced());
    EXPECT_EQ(local().UpdatesAheadOfCloud, 0);
    m_result.reset();
    SyncLite();
    ASSERT_TRUE(RunUntil([this] { return m_result.has_value(); }));
    EXPECT_EQ(cloud().Data().document()["userProfile"]["sc"].text(), "2:0");
}

TEST_F(CloudSyncTest, TheServerGetsNoSaveThatTheDeviceCouldStillLose) {
    user().timePlayed = 600;  // a player of some standing, whose copies are compared
    facade().Save_Request();
    local().FinishWriting();
    SyncLite();
    ASSERT_TRUE(RunUntil([this] { return m_result.has_value(); }));
    RunFor(5);

    // A save that the disk takes its time over, and a sync that uploads meanwhile. Were the game killed as the upload
    // is answered, its next launch would compare what the slot files hold with the server's copy.
    user().SetCurrency(Currency::SOFT, 777, 0);
    // Writes in the user folder now stall partway for 600 milliseconds. That opens the gap in
    // which a sync could send a save that the slot files do not hold yet.
    Files::HoldWritesHalfway(std::chrono::milliseconds(600), Files::UserFolder());
    facade().Save_Request();
    m_result.reset();
    SyncLite();
    // The outcome is kept and asserted later. An ASSERT at this point would leave the test with
    // the writes still held.
    const bool synced = RunUntil([this] { return m_result.has_value(); });
    // The two slot files are read directly, before the hold is lifted, because they are what a
    // game started again at this moment would find.
    PersistenceData first(local().Data().Key()), second(local().Data().Key());
    first.Load(local().GetSlotPath(0));
    second.Load(local().GetSlotPath(1));
    PersistenceData server(local().Data().Key());
    // The server's copy is taken from the backend's store and not from the cloud driver, whose own
    // data would not prove what was stored.
    const bool read = standin::Backend::current()->WithStore([&](standin::Store& store) {
        server.LoadFromString(store.Document("save-" + GameSessionManager::SharedInstance()->GetUID())["text"].text());
    });
    Files::HoldWritesHalfway({});
    local().FinishWriting();

    ASSERT_TRUE(synced && read);
    EXPECT_EQ(m_result, ESyncResult::Ok);
    EXPECT_EQ(server.document()["userProfile"]["sc"].text(), "777:0");
    // The slot with the later timestamp stands for the device's copy; on a tie the first slot is
    // taken.
    PersistenceData& device = first.Timestamp() >= second.Timestamp() ? first : second;
    GVPersistenceComparator comparator;
    // UseLocal is also the verdict for two equal copies, so this holds when the device has the
    // same save or a better one, and fails once the server leads.
    EXPECT_EQ(comparator.Compare(device, server), EConflictState::UseLocal)
        << "the server's copy is ahead of the device's, which has " << device.document()["userProfile"]["sc"].text();
}

TEST_F(CloudSyncTest, StagedLocalFailuresGiveWayToTheirRetries) {
    // Reading is refused once; the popup's retry reads the staged save.
    Stage(Case::Launch_Local_Error_LoadPermission_Cloud_NoConnection);
    RunFrames(2);
    // The driver is looked up again after each Stage, because staging replaces it and the old
    // pointer would refer to the one before.
    PersistenceLocalDriverDebug* staged = dynamic_cast<PersistenceLocalDriverDebug*>(&local());
    ASSERT_TRUE(staged);
    EXPECT_EQ(local().Data().LoadState(), ELoadState::PermissionError);
    TopPopup().OnConfirm();
    RunFrames(2);
    // One load was refused and the retry made the second.
    EXPECT_EQ(staged->LoadTimes, 2);
    EXPECT_EQ(local().Data().LoadState(), ELoadState::OK);
    // Two more seconds give a late failure message time to appear. The popups still open are then
    // searched, since other messages may be there too.
    RunFor(2);
    for (const auto& popup : PopupManager::openedPopups()) {
        EXPECT_NE(popup->GetComponent<IPopupMessage>()->config().MessageTid, "TID_SAVE_ERROR_LOAD_FAILED_DESC");
    }
    PopupManager::Clear(false);

    // No save at all: the new player's profile is written, and a full disk lets the fourth try through.
    Stage(Case::Launch_Local_NotFound_Error_FullDisk_Cloud_NoConnection);
    RunFrames(2);
    staged = dynamic_cast<PersistenceLocalDriverDebug*>(&local());
    ASSERT_TRUE(staged);
    // The first write is already refused when the loop begins, so SaveTimes matches the counter at
    // the top of each round. Each confirmation tries again: 1, 2 and 3 are refused, and the third
    // confirmation makes the fourth try, which goes through.
    for (int refused = 1; refused <= 3; ++refused) {
        ASSERT_EQ(staged->SaveTimes, refused);
        EXPECT_EQ(local().Data().SaveState(), ESaveState::DiskSpace);
        // A refused write must leave nothing behind, not even part of a profile.
        EXPECT_TRUE(staged->PersistenceAsString.empty());
        TopPopup().OnConfirm();
        RunFrames(2);
    }
    EXPECT_EQ(staged->SaveTimes, 4);
    EXPECT_EQ(local().Data().SaveState(), ESaveState::OK);
    EXPECT_TRUE(Json::Parse(staged->PersistenceAsString)["userProfile"].isObject());

    // Both copies damaged.
    Stage(Case::Launch_Local_Corrupted_Cloud_Corrupted);
    EXPECT_EQ(local().Data().LoadState(), ELoadState::Corrupted);
    EXPECT_EQ(local().Prefs_SocialId(), "userId");
    // The staged cloud text is loaded into a separate object, so its damage is judged without
    // running a sync.
    PersistenceData cloudCopy("Default");
    EXPECT_EQ(cloudCopy.LoadFromString(dynamic_cast<PersistenceCloudDriverDebug&>(cloud()).PersistenceAsString),
              ELoadState::Corrupted);

    // The production configuration offers no debug drivers, so both debug accessors give null
    // while the ordinary local driver is there.
    const PersistenceFacadeConfigDebug production(Case::Production);
    EXPECT_FALSE(production.LocalDriverDebug());
    EXPECT_FALSE(production.CloudDriverDebug());
    EXPECT_TRUE(production.LocalDriver());
}

/// A staged save as "social state, dragon, time played", or "none" or "corrupted".
std::string Staged(const std::string& save) {
    if (save.empty()) return "none";
    // Text that cannot be parsed gives a none document, which counts as damaged. An object without
    // the expected fields still parses, so callers handle "{}" before coming here.
    const Json document = Json::Parse(save);
    if (document.isNone()) return "corrupted";
    const std::string dragon = document["userProfile"]["currentDragon"].AsString();
    // The starting dragon is looked up in the default profile and shown as "initial", so the
    // expected texts need not change when the content picks another one.
    const bool initial =
        dragon == PersistenceUtils::GetDefaultDataFromProfile()["userProfile"]["currentDragon"].AsString();
    return fmt::format("{} {} {}", document["userProfile"]["socialState"].AsString(), initial ? "initial" : dragon,
                       document["User"]["TimePlayed"].AsInt());
}

/// What a use case switches on: no (c)onnection, no (s)erver login, no s(o)cial login, no (f)etch, no (u)pload, a
/// (m)erge, a (p)ermission error, a full (d)isk, the social id "userId" (y), the launch's sync (i)gnored.
std::string Switches(const PersistenceFacadeConfigDebug& config) {
    const PersistenceLocalDriverDebug& local = *config.LocalDriverDebug();
    const PersistenceCloudDriverDebug& cloud = *config.CloudDriverDebug();
    std::string on;
    // The letters are added in the order of this list, so an expected string must keep it: "cd"
    // for no connection and a full disk, never "dc". The Enabled flags of the cloud are inverted,
    // so that a letter marks a departure from the ordinary case.
    for (const auto& [letter, set] : {std::pair{'c', !cloud.IsConnectionEnabled},
                                      {'s', !cloud.IsLogInServerEnabled},
                                      {'o', !cloud.IsLogInSocialEnabled},
                                      {'f', !cloud.IsGetPersistenceEnabled},
                                      {'u', !cloud.IsUploadPersistenceEnabled},
                                      {'m', cloud.IsMergeEnabled},
                                      {'p', local.IsPermissionErrorEnabled},
                                      {'d', local.isFullDiskErrorEnabled},
                                      {'y', local.Prefs_SocialId() == "userId"},
                                      {'i', cloud.NeedsToIgnoreSyncFromLaunch}}) {
        if (set) on += letter;
    }
    return on;
}

TEST_F(CloudSyncTest, EachUseCaseStagesItsTwoSavesAndTheTroublesItNames) {
    struct Staging {
        std::string local, cloud, switches;
    };
    // These two leave out the time played, which the table adds: never + " 10" is a device that
    // lies behind a cloud copy with 100, and never + " 100" one that leads a copy with 10.
    const std::string never = "NeverLoggedIn dragon_crocodile", in = "LoggedIn dragon_crocodile";
    const std::string ahead = "LoggedIn dragon_classic 100", behind = "LoggedIn dragon_classic 10";
    const std::string rewarded = "LoggedInAndIncentivised dragon_classic 0";
    // The launch's use cases, from the first; the settings' ones repeat them from the fourth.
    const std::vector<Staging> launch{
        {"none", "{}", "c"},
        {"none", "{}", "cd"},
        {"LoggedIn initial 0", "{}", "cp"},
        {never + " 0", "{}", "c"},
        {in + " 0", "{}", "c"},
        {"LoggedInAndIncentivised dragon_crocodile 0", "{}", "c"},
        {in + " 0", "{}", "s"},
        {never + " 0", "{}", "o"},
        {never + " 0", "{}", "f"},
        {never + " 10", ahead, ""},
        {never + " 10", ahead, "d"},
        {never + " 100", behind, ""},
        {never + " 100", "NeverLoggedIn dragon_classic 100", ""},
        {never + " 100", behind, "u"},
        {never + " 100", behind, "m"},
        {never + " 0", "corrupted", ""},
        {never + " 0", "corrupted", "u"},
        {never + " 0", "corrupted", "m"},
        {"corrupted", rewarded, "cy"},
        {"corrupted", rewarded, "y"},
        {"corrupted", "corrupted", "y"},
    };
    // Each configuration is built alone, without the facade, so the check covers the staging and
    // no sync runs.
    const auto check = [](Case id, const Staging& staging) {
        const PersistenceFacadeConfigDebug config(id);
        SCOPED_TRACE(EnumName(id));
        ASSERT_TRUE(config.LocalDriverDebug());
        ASSERT_TRUE(config.CloudDriverDebug());
        EXPECT_EQ(Staged(config.LocalDriverDebug()->PersistenceAsString), staging.local);
        const std::string cloud = config.CloudDriverDebug()->PersistenceAsString;
        // An empty object means that the cloud has no save. It is compared as it stands, because
        // Staged would turn it into a line of blank fields.
        EXPECT_EQ(cloud == "{}" ? cloud : Staged(cloud), staging.cloud);
        EXPECT_EQ(Switches(config), staging.switches);
    };
    // Entry 0 of the table is the use case with the value 1, so the table has to follow the enum
    // without gaps. A use case inserted in the middle moves the ones after it.
    for (size_t i = 0; i < launch.size(); ++i) check(static_cast<Case>(i + 1), launch[i]);
    const int settings = static_cast<int>(Case::Settings_Local_NeverLoggedIn_Cloud_NoConnection);
    // The first settings case maps to index 3, the second to 4, and so on. Reading with at makes a
    // range that outgrows the table throw instead of reading past its end.
    for (int i = settings; i <= static_cast<int>(Case::Settings_Local_NeverLoggedIn_Cloud_Corrupted_Error_Merge); ++i) {
        // A copy, because a letter may be added to its switches. The added letter is the last one
        // that Switches writes, so appending keeps the order: "o" becomes "oi", while "c" stays as
        // it is.
        Staging staging = launch.at(i - settings + 3);
        // The launch's sync is put off, unless there is no connection for any sync.
        if (staging.switches.find('c') == std::string::npos) staging.switches += 'i';
        check(static_cast<Case>(i), staging);
    }
}

TEST_F(CloudSyncTest, ALeadingLocalSaveIsUploadedAndThenAtMostEveryHalfMinute) {
    PersistenceCloudDriverDebug& server = Stage(Case::Launch_Local_NeverLoggedIn_Cloud_Less);
    SyncLite();
    EXPECT_TRUE(facade().Sync_IsSynced());
    SaveAndWait();
    SaveAndWait();
    // The sync and the two saves give three occasions to upload, yet two uploads are made. The one
    // held back goes out after thirty seconds without another save being asked for.
    EXPECT_EQ(server.UploadTimes, 2);
    RunFor(30);
    EXPECT_EQ(server.UploadTimes, 3);
}

// A save that waits for the player to answer its error takes what changes meanwhile with its retry: asked for again,
// it is the same save, with no second error.
TEST_F(CloudSyncTest, ASaveWaitingOnTheAnswerToItsErrorIsTheOneAskedForMeanwhile) {
    Stage(Case::Launch_Local_NeverLoggedIn_Cloud_Less);
    SyncLite();
    auto& staged = dynamic_cast<PersistenceLocalDriverDebug&>(local());
    ASSERT_TRUE(local().IsLoadedInGame);
    PopupManager::Clear(false);
    // The disk is filled after the sync, and the counter starts again from zero, so the refusals
    // counted below belong to the saves of this test.
    staged.isFullDiskErrorEnabled = true;
    staged.SaveTimes = 0;
    SaveAndWait();
    ASSERT_EQ(PopupManager::openedPopups().size(), 1u);
    EXPECT_TRUE(facade().Save_IsSaving());
    user().SetCurrency(Currency::SOFT, 45, 0);
    SaveAndWait();
    // The second request neither tries the disk again nor opens another popup, because the first
    // save is still waiting for its answer.
    EXPECT_EQ(staged.SaveTimes, 1);
    EXPECT_EQ(PopupManager::openedPopups().size(), 1u);
    // The first two confirmations are refused again, bringing SaveTimes to 2 and 3 with one popup
    // open. The third makes the fourth try, which succeeds and leaves no popup.
    for (int refused = 1; refused <= 3; ++refused) {
        TopPopup().OnConfirm();
        RunFor(1);
        if (refused < 3) EXPECT_EQ(staged.SaveTimes, refused + 1);
        EXPECT_EQ(PopupManager::openedPopups().size(), refused < 3 ? 1u : 0u);
    }
    EXPECT_FALSE(facade().Save_IsSaving());
    // The amount was changed after the first try had failed, so finding it shows that a retry
    // writes the state of that moment and not the one first refused.
    EXPECT_EQ(Json::Parse(staged.PersistenceAsString)["userProfile"]["sc"].text(), "45:0");
}

TEST_F(CloudSyncTest, AnUploadThatTheServerRefusesLeavesTheSaveOnTheDeviceAndOutOfSync) {
    Stage(Case::Launch_Local_NeverLoggedIn_Cloud_Less_Error_Upload);
    SyncLite();
    SaveAndWait();
    EXPECT_FALSE(facade().Sync_IsSynced());
    // The refusal concerns the server alone: the device's save must still count as written, or the
    // player would be told of a loss that did not happen.
    EXPECT_EQ(local().Data().SaveState(), ESaveState::OK);
}

TEST_F(CloudSyncTest, NothingIsUploadedOverACopyThatCouldNotBeFetched) {
    PersistenceCloudDriverDebug& server = Stage(Case::Launch_Local_NeverLoggedIn_Cloud_Error_GetPersistence);
    SyncLite();
    SaveAndWait();
    EXPECT_FALSE(facade().Sync_IsSynced());
    // The save after the failed fetch must not upload either. What the server holds is unknown,
    // and it could be better than the device's copy.
    EXPECT_EQ(server.UploadTimes, 0);
}

TEST_F(CloudSyncTest, ADismissedChooserLeavesBothCopiesAlone) {
    PersistenceCloudDriverDebug& server = Stage(Case::Launch_Local_NeverLoggedIn_Cloud_More);
    SyncLite();
    TopPopup<PopupMerge>().OnDismiss();
    // A save follows the dismissal on purpose. It is the moment at which an unsettled conflict
    // could be overwritten by an ordinary upload.
    SaveAndWait();
    EXPECT_EQ(m_result, ESyncResult::ErrorSyncing);
    EXPECT_EQ(server.UploadTimes, 0);
    EXPECT_EQ(user().CurrentDragon, "dragon_crocodile");
}

TEST_F(CloudSyncTest, ChoosingTheCloudReplacesTheProgress) {
    Stage(Case::Launch_Local_NeverLoggedIn_Cloud_More);
    SyncLite();
    // The chooser sets the device's ten seconds of play beside the cloud's hundred, which it lights.
    PopupMerge& chooser = TopPopup<PopupMerge>();
    const auto played = [&](std::string_view copy) {
        return chooser.object().Find(fmt::format("window/{}/played/value", copy))->GetComponent<Text>();
    };
    // The patterns fix the numbers and leave the units to the language. Ten seconds show as 10 and
    // a unit; a hundred seconds show as 1 minute and 40 seconds.
    EXPECT_THAT(played("local")->text(), testing::MatchesRegex("10[^0-9]+"));
    EXPECT_THAT(played("cloud")->text(), testing::MatchesRegex("1[^0-9]+40[^0-9]+"));
    EXPECT_NE(played("local")->color(), played("cloud")->color());
    chooser.OnUseRightOption();
    // No frame runs between the press and this check, so the result must be reported within the
    // press itself.
    EXPECT_EQ(m_result, ESyncResult::NeedsToReload);
    EXPECT_EQ(user().CurrentDragon, "dragon_classic");
}

TEST_F(CloudSyncTest, AProgressRestoredPastTheGuidedRunsFindsTheGuideOverOnThisDevice) {
    // The guide keeps its checkpoint, the free egg and the free map unlock on the device, outside the progress.
    using Guide = CNTutorialManager;
    // A copy with 2 games leaves the guide running, and one with 5 counts as past it.
    for (const auto [games, guideOver] : {std::pair{2, false}, {5, true}}) {
        PersistenceCloudDriverDebug& server = Stage(Case::Launch_Local_NeverLoggedIn_Cloud_More);
        // The staged copy is edited before the sync fetches it. The number of games is stored as
        // text, like the currencies.
        Json copy = Json::Parse(server.PersistenceAsString);
        copy.EnsureObject("userProfile").Set("gamesPlayed", std::to_string(games));
        server.PersistenceAsString = copy.ToString();
        for (const std::string_view key :
             {Guide::STEP_KEY, Guide::FIRST_FREE_EGG_KEY, MapUpgradeController::FIRST_UNLOCK_PREF})
            Prefs::Delete(key);
        m_result.reset();
        SyncLite();
        TopPopup<PopupMerge>().OnUseRightOption();
        ASSERT_EQ(m_result, ESyncResult::NeedsToReload);
        // A missing key reads as the tutorial's start. After the keys were deleted above, END can
        // therefore only come from restoring the progress.
        EXPECT_EQ(Prefs::Get(Guide::STEP_KEY, CNTutorialStep::CNTUTORIAL_START) == CNTutorialStep::END, guideOver)
            << games;
        // The default is true, so a missing key means that the first free egg is still to come. A
        // finished guide has to store false.
        EXPECT_EQ(Prefs::GetBoolPlayer(Guide::FIRST_FREE_EGG_KEY, true), !guideOver) << games;
        EXPECT_EQ(Prefs::Has(MapUpgradeController::FIRST_UNLOCK_PREF), guideOver) << games;
    }
}

TEST_F(CloudSyncTest, ADamagedCloudCopyIsReportedAndThenReplaced) {
    PersistenceCloudDriverDebug& server = Stage(Case::Launch_Local_NeverLoggedIn_Cloud_Corrupted);
    SyncLite();
    TopPopup().OnConfirm();
    // Confirming the warning is not enough to repair the cloud copy; the save after it gives the
    // upload that can replace it.
    SaveAndWait();
    EXPECT_EQ(server.Data().LoadState(), ELoadState::OK);
}

// An account that the sign-in asks to merge with this device's: which popup the two copies' states open, and its
// button.
TEST_F(CloudSyncTest, AMergeOfAccountsWarnsOfADamagedCopyAndStartsTheGameAgainWhereTheDevicesWasDamaged) {
    // The code tells which copy is damaged: "1" for the cloud's, "2" for the device's and "3" for
    // both. A restart goes with the device's copy being damaged, so it comes with 2 and 3. An
    // empty message stands for a sync that ends without asking.
    const struct {
        Case staged;
        std::optional<ELoadState> unread;  // how the device's own copy failed to load instead
        std::string_view message;
        std::string_view code;  // of the sync error's text; none for the chooser
        bool restarts;
    } cases[] = {
        {Case::Launch_Local_NeverLoggedIn_Cloud_More, ELoadState::PermissionError, "", "", false},  // no popup
        {Case::Launch_Local_NeverLoggedIn_Cloud_More, {}, "TID_SAVE_PROFILE_CONFLICT_MERGE_CHOOSE_DESC", "", false},
        {Case::Launch_Local_NeverLoggedIn_Cloud_Corrupted, {}, "TID_SAVE_ERROR_SYNC_FAILED_DESC", "1", false},
        {Case::Launch_Local_Corrupted_Cloud_Ok, {}, "TID_SAVE_ERROR_SYNC_FAILED_DESC", "2", true},
        {Case::Launch_Local_Corrupted_Cloud_Corrupted, {}, "TID_SAVE_ERROR_SYNC_FAILED_DESC", "3", true},
    };
    ApplicationManager& application = *ApplicationManager::instance();
    for (const auto& [staged, unread, message, code, restarts] : cases) {
        SCOPED_TRACE(EnumName(staged));
        // The switch is set after staging and before the sync, so the sign-in of this sync already
        // answers with a request to merge.
        Stage(staged).IsMergeEnabled = true;
        // The staged save loads well, so the failure is written over its state by hand.
        if (unread) local().Data().setLoadState(*unread);
        application.setNeedsToRestartFlow(false);
        std::optional<ESyncResultDetail> detail;
        m_result.reset();
        cloud().Sync({.platformId = ESocialPlatform::Facebook}, [&](ESyncResult result, ESyncResultDetail why) {
            m_result = result;
            detail = why;
        });
        // Either outcome ends the wait, because the first case answers without a popup while the
        // others open one and answer later.
        ASSERT_TRUE(RunUntil([this] { return PopupManager::openPopupsCount() > 0 || m_result.has_value(); }));
        if (message.empty()) {
            EXPECT_EQ(PopupManager::openPopupsCount(), 0);
            EXPECT_EQ(m_result, ESyncResult::ErrorLogging);
            EXPECT_EQ(detail, ESyncResultDetail::Cancelled);
            continue;
        }
        EXPECT_FALSE(m_result.has_value()) << "the sync waits for the player";
        IPopupMessage& popup = TopPopup();
        EXPECT_EQ(popup.config().MessageTid, message);
        // The single parameter of the error text is the code, so the whole list is compared.
        if (!code.empty()) EXPECT_THAT(popup.config().MessageParams, testing::ElementsAre(code));
        if (code.empty()) {
            popup.OnCancel();  // stays with this device's progress
        } else {
            popup.OnConfirm();
        }
        // Asked for here, the start again comes with the next frame.
        EXPECT_EQ(application.NeedsToRestartFlow(), restarts);
        // Every answer ends the sync in the same way, the confirmed warnings included: the merge
        // was not carried out, so it counts as a cancelled sign-in.
        EXPECT_EQ(m_result, ESyncResult::ErrorLogging);
        EXPECT_EQ(detail, ESyncResultDetail::Cancelled);
        // Cleared before any frame runs. The request is acted on with the next frame, so RunFrames
        // below would otherwise start the game again in the middle of the loop.
        application.setNeedsToRestartFlow(false);
        PopupManager::Clear(false);
        RunFrames(3);
    }
}

TEST_F(CloudSyncTest, AFailedRecoveryDoesNotLetTheGameGoOnUnsaved) {
    // The device's save is damaged and the cloud's good copy cannot be fetched, so there is
    // nothing to play on with.
    Stage(Case::Launch_Local_Corrupted_Cloud_Ok).IsGetPersistenceEnabled = false;
    bool launched = false;
    facade().Reset();
    facade().Sync_FromLaunchApplication([&] { launched = true; });
    // The launch callback must be held back while the popup stands; calling it would start a game
    // whose progress has nowhere to come from.
    EXPECT_FALSE(launched);
    EXPECT_EQ(PopupManager::openPopupsCount(), 1);
}

TEST_F(CloudSyncTest, AForcedMergeThatFailsIsNotReportedAsKept) {
    // With the social login refused, the merge that the keep button starts cannot succeed.
    Stage(Case::Launch_Local_NeverLoggedIn_Cloud_Less).IsLogInSocialEnabled = false;
    // Three states matter here: empty while nothing was reported, true for kept and false for
    // failed. A plain bool could not tell the first from the last.
    std::optional<bool> kept;
    PersistenceFacade::Popup_SetRequest(std::make_shared<PopupImplicitMergeRequest>(
        ESocialPlatform::VXA, SaveConflict{}, [&](bool success) { kept = success; }, nullptr));
    RunFrames();
    TopPopup<PopupMergeVXA>().OnKeepButton();
    // The failure opens a popup over the chooser. Its extra button gives up, and the request then
    // reports the failure.
    TopPopup().OnExtra();
    EXPECT_EQ(kept, false);
}

// Nothing is staged here, so the merge talks to the backend and is still under way after the
// press. That leaves room to call it off.
TEST_F(CloudSyncTest, AForcedMergeCalledOffOnItsWayIsSaidToHaveFailedAndNotReportedAsKept) {
    std::optional<bool> kept;
    PersistenceFacade::Popup_SetRequest(std::make_shared<PopupImplicitMergeRequest>(
        ESocialPlatform::VXA, SaveConflict{}, [&](bool success) { kept = success; }, nullptr));
    RunFrames();
    TopPopup<PopupMergeVXA>().OnKeepButton();
    ASSERT_FALSE(kept.has_value()) << "the servers answer on a later frame";
    // Discarding the sync must still answer the request, within this call. Otherwise whoever asked
    // for the merge would wait for good.
    cloud().Syncer_Discard();
    EXPECT_EQ(kept, false);
    EXPECT_EQ(TopPopup().config().MessageTid, "TID_SAVE_ERROR_SYNC_FAILED_DESC");
    EXPECT_FALSE(TopPopup<>().GetComponent<PopupMergeVXA>()) << "the chooser is closed";
}

TEST_F(CloudSyncTest, AForcedMergeWithoutAConnectionLeavesTheChooserOpenForAnotherTry) {
    PersistenceCloudDriverDebug& server = Stage(Case::Launch_Local_NeverLoggedIn_Cloud_Less);
    server.IsConnectionEnabled = false;
    std::optional<bool> kept;
    PersistenceFacade::Popup_SetRequest(std::make_shared<PopupImplicitMergeRequest>(
        ESocialPlatform::VXA, SaveConflict{}, [&](bool success) { kept = success; }, nullptr));
    RunFrames();
    TopPopup<PopupMergeVXA>().OnKeepButton();
    RunFrames(3);
    TopPopup().OnConfirm();  // the player is told that there is no connection
    RunFrames(3);
    // A missing connection is neither success nor failure of the merge, so nothing is reported and
    // the request stays open.
    EXPECT_FALSE(kept.has_value());
    Ptr<PopupMergeVXA> chooser;
    // The chooser is searched for among the open popups, since the message about the connection
    // may have left another one on top.
    for (const auto& popup : PopupManager::openedPopups()) {
        if (const auto found = popup->GetComponent<PopupMergeVXA>()) chooser = found;
    }
    ASSERT_TRUE(chooser);

    // The first press locked the chooser. A rise in this count after the second press shows that
    // the lost connection unlocked it again.
    const int tries = server.ConnectionTimes;
    chooser->OnKeepButton();
    RunFrames(3);
    EXPECT_GT(server.ConnectionTimes, tries);
    EXPECT_FALSE(kept.has_value());
}

// The device's own account is never merged over one that the player once chose: that merge counts as failed.
TEST_F(CloudSyncTest, OnlyTheDevicesOwnAccountIsMergedByItsOwnChooserAndNeverOverOneThePlayerChose) {
    using enum ESocialPlatform;
    const struct {
        ESocialPlatform platform;
        bool chosenBefore;  // the player once logged in to Weibo
        bool implicit;      // the device's own chooser opens
    } cases[] = {{VXA, false, true}, {Facebook, false, false}, {Facebook, true, false}, {VXA, true, false}};
    for (const auto& [platform, chosenBefore, implicit] : cases) {
        SCOPED_TRACE(fmt::format("{}{}", EnumName(platform), chosenBefore ? ", once on Weibo" : ""));
        Stage(Case::Launch_Local_NeverLoggedIn_Cloud_Less_Social_Account_With_Progress);
        // Earlier cases and tests leave their marks in these preferences, so both are set anew
        // before the sync reads them.
        PersistencePrefs::Social_ImplicitMergeState.Set(EMergeState::None);
        PersistencePrefs::Social_PlatformKey.Set(chosenBefore ? SocialUtils::EPlatformToKey(Weibo) : "");
        if (chosenBefore) ASSERT_TRUE(SocialPlatformManager::SharedInstance()->AddSocialPlatform(Weibo));
        m_result.reset();
        cloud().Sync({.platformId = platform}, [this](ESyncResult result, ESyncResultDetail) { m_result = result; });
        ASSERT_TRUE(RunUntil([this] { return PopupManager::openPopupsCount() > 0 || m_result.has_value(); }));
        // The device's own account meets a player who once chose another one. The sync ends
        // without a popup, and the failed merge is remembered in the preferences.
        if (platform == VXA && chosenBefore) {
            EXPECT_EQ(m_result, ESyncResult::ErrorLogging);
            EXPECT_EQ(PopupManager::openPopupsCount(), 0);
            EXPECT_EQ(PersistencePrefs::Social_ImplicitMergeState(), EMergeState::Failed);
            continue;
        }
        // The last entry is the popup on top. Its kind tells the two choosers apart: PopupMergeVXA
        // for the device's own account, an ordinary message popup for the others.
        const PopupManager::Popups open = PopupManager::openedPopups();
        ASSERT_FALSE(open.empty());
        EXPECT_EQ(open.back()->GetComponent<PopupMergeVXA>() != nullptr, implicit) << open.back()->object().name();
        // Otherwise the account's copy is set beside the device's, to choose between them.
        // Otherwise the player is asked which of the two copies to keep, not warned of a switch of account.
        if (!implicit) {
            const Ptr<IPopupMessage> message = open.back()->GetComponent<IPopupMessage>();
            ASSERT_TRUE(message);
            EXPECT_EQ(message->config().MessageTid, "TID_SAVE_PROFILE_CONFLICT_MERGE_CHOOSE_DESC");
        }
        // Opening a chooser decides nothing yet, so the merge state must still be untouched while
        // the popup waits.
        EXPECT_EQ(PersistencePrefs::Social_ImplicitMergeState(), EMergeState::None);
        PopupManager::Clear(false);
        RunFrames(3);
    }
}

// The chooser's keep runs a merge of its own inside the sync that opened the chooser, which then ends as kept.
TEST_F(CloudSyncTest, KeepingThisDevicesProgressInTheDevicesOwnChooserEndsTheSyncThatOpenedItAsDone) {
    Stage(Case::Launch_Local_NeverLoggedIn_Cloud_Less_Social_Account_With_Progress);
    PersistencePrefs::Social_ImplicitMergeState.Set(EMergeState::None);
    PersistencePrefs::Social_PlatformKey.Set("");
    // A list instead of a single value, because a sync that answered twice, once for the inner
    // merge and once for itself, would go unseen in an optional.
    std::vector<std::pair<ESyncResult, ESyncResultDetail>> ends;
    cloud().Sync({.platformId = ESocialPlatform::VXA},
                 [&](ESyncResult result, ESyncResultDetail why) { ends.emplace_back(result, why); });
    ASSERT_TRUE(RunUntil([] { return PopupManager::openPopupsCount() > 0; }));
    TopPopup<PopupMergeVXA>().OnKeepButton();
    ASSERT_TRUE(RunUntil([&] { return !ends.empty(); }));
    // A few more frames leave time for a second, unwanted answer before the list is compared.
    RunFrames(3);
    EXPECT_THAT(ends, testing::ElementsAre(std::pair(ESyncResult::Ok, ESyncResultDetail::None)));
    EXPECT_EQ(PersistencePrefs::Social_ImplicitMergeState(), EMergeState::Ok);
    // The next sync is answered as its own.
    m_result.reset();
    SyncLite();
    EXPECT_TRUE(RunUntil([this] { return m_result.has_value(); }));
    // The callback of the finished sync must have been let go: if it were still held, this later
    // sync would add a second entry.
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(CloudSyncTest, ASignInThatNeverAnswersIsGivenUpAtItsTimeOutAndAnotherMayBeginThen) {
    // This sign-in is timed out by the game; the phone never answers it.
    ASSERT_TRUE(SocialPlatformManager::SharedInstance()->AddSocialPlatform(ESocialPlatform::Weibo));
    int asked = 0;
    // The action counts the request and sends nothing back, so from the game's side the sign-in
    // stays open.
    standin::Phone::current()->ProvideAction(standin::FRAMEWORK, "WeiboManager_LogIn", [&](const Json&) { ++asked; });
    std::optional<ESyncResultDetail> detail;
    const auto sync = [&] {
        m_result.reset();
        // As the player asks for it: a silent one would not begin for a player never signed in.
        cloud().Sync({.platformId = ESocialPlatform::Weibo}, [&](ESyncResult result, ESyncResultDetail why) {
            m_result = result;
            detail = why;
        });
    };
    sync();
    ASSERT_TRUE(RunUntil([&] { return asked == 1; }));
    const double timeOut = FeatureSettingsManager::SocialPlatformLoginTimeout();
    // The checks lie half a second before and after the time-out, so it has to be clearly longer
    // than that. A time-out of 10 seconds would be looked at after 9.5 and after 10.5.
    ASSERT_GT(timeOut, 1.);
    RunFor(timeOut - 0.5);
    EXPECT_FALSE(m_result.has_value()) << "it waits for the answer until its time is out";
    RunFor(1);
    EXPECT_EQ(m_result, ESyncResult::ErrorLogging);
    EXPECT_EQ(detail, ESyncResultDetail::NoLogInSocial);
    // The facade must be free again, or the second sync below could not begin.
    EXPECT_FALSE(facade().Sync_IsSyncing());

    // The sign-in given up is not waited for by the next.
    sync();
    EXPECT_TRUE(RunUntil([&] { return asked == 2; }));
    // The second attempt gets its full time as well, and ends in the same error.
    RunFor(timeOut + 0.5);
    EXPECT_EQ(m_result, ESyncResult::ErrorLogging);
}

TEST_F(CloudSyncTest, TheLaunchSyncsWithTheCloud) {
    PersistenceCloudDriverDebug& server = Stage(Case::Launch_Local_NeverLoggedIn_Cloud_Less);
    bool launched = false;
    facade().Reset();
    facade().Sync_FromLaunchApplication([&] { launched = true; });
    // Both conditions are needed, since the game may be let in before its sync is over and the
    // counters below would then be read too early.
    ASSERT_TRUE(RunUntil([&] { return launched && !facade().Sync_IsSyncing(); }));
    EXPECT_EQ(server.ConnectionTimes, 1);
    EXPECT_EQ(server.UploadTimes, 1) << "the local copy leads";
    EXPECT_TRUE(facade().Sync_IsSynced());
}

TEST_F(CloudSyncTest, APlayerOnceSignedInElsewhereIsSignedInToTheDevicesOwnAccountTenSecondsAfterLaunch) {
    FeatureSettings& features = FeatureSettingsManager::Device_CurrentFeatureSettings();
    // Both settings belong to the device's shared feature settings, so their texts are kept here
    // and put back at the end.
    const std::string implicit = features.GetValueAsString(FeatureSettings::KEY_IMPLICIT_CLOUD_SAVE);
    const std::string relogin = features.GetValueAsString(FeatureSettings::KEY_AUTOMATIC_RELOGIN);
    features.SetValueFromString(FeatureSettings::KEY_IMPLICIT_CLOUD_SAVE, "true");
    // The game server's own reconnection, which also signs in every ten seconds, is kept out of it.
    features.SetValueFromString(FeatureSettings::KEY_AUTOMATIC_RELOGIN, "false");
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "once signed in elsewhere" : "never signed in");
        PersistencePrefs::Social_PlatformKey.Set(elsewhere ? SocialUtils::EPlatformToKey(ESocialPlatform::Weibo) : "");
        PersistencePrefs::Social_ImplicitMergeState.Set(EMergeState::None);
        SocialPlatformManager& social = *SocialPlatformManager::SharedInstance();
        // The manager is reset and started again after the preferences are written, so that it
        // begins from this case's history and not from the one before.
        social.Reset();
        social.Init(false);
        // This desktop has no sign-in of its own beside the device's account: one stands in for a phone's.
        if (elsewhere) ASSERT_TRUE(social.AddSocialPlatform(ESocialPlatform::Weibo));

        // Offline at launch, so that the launch's own sync does not sign in already.
        PersistenceCloudDriverDebug& server = Stage(Case::Launch_Local_NeverLoggedIn_Cloud_Less);
        server.NeedsToIgnoreSyncFromLaunch = true;
        bool launched = false;
        facade().Reset();
        facade().Sync_FromLaunchApplication([&] { launched = true; });
        ASSERT_TRUE(RunUntil([&] { return launched; }));
        // The moment is bracketed: at 9.5 seconds the launch's own connection is still the only
        // one, and at 10.5 a second has been made if the player was once signed in elsewhere. The
        // player who never signed in stays at one.
        RunFor(9.5);
        EXPECT_FALSE(facade().Sync_IsSyncing());
        EXPECT_EQ(server.ConnectionTimes, 1);
        RunFor(1);
        EXPECT_EQ(server.ConnectionTimes, elsewhere ? 2 : 1);
        EXPECT_EQ(PersistencePrefs::Social_ImplicitMergeState(), elsewhere ? EMergeState::Ok : EMergeState::None);
    }
    features.SetValueFromString(FeatureSettings::KEY_IMPLICIT_CLOUD_SAVE, implicit);
    features.SetValueFromString(FeatureSettings::KEY_AUTOMATIC_RELOGIN, relogin);
}

TEST_F(CloudSyncTest, AReconnectionUploadsForAPlayerWithAnAccountAndLeavesTheCloudAloneWithout) {
    using Outcome = std::pair<ESyncResult, ESyncResultDetail>;
    // The same staged copies are used for both players, so the difference in uploads comes from
    // the account alone.
    for (const bool account : {false, true}) {
        SCOPED_TRACE(account ? "logged in when the game quit" : "a guest");
        PersistenceCloudDriverDebug& server = Stage(Case::Launch_Local_NeverLoggedIn_Cloud_Less);
        // This preference tells the two cases apart. The other two are equal in both, with no
        // platform chosen and the device's own merge marked as failed.
        PersistencePrefs::Social_WasLoggedInWhenQuit.Set(account);
        PersistencePrefs::Social_ImplicitMergeState.Set(EMergeState::Failed);
        PersistencePrefs::Social_PlatformKey.Set("");
        std::optional<Outcome> outcome;
        facade().Sync_FromReconnecting(
            [&](ESyncResult result, ESyncResultDetail detail) { outcome = {result, detail}; });
        ASSERT_TRUE(RunUntil([&] { return outcome.has_value(); }));
        // The guest's reconnection still answers, with the missing login as its reason, so a
        // caller that waits for the end is not left hanging.
        const Outcome expected = account ? Outcome{ESyncResult::Ok, ESyncResultDetail::None}
                                         : Outcome{ESyncResult::ErrorLogging, ESyncResultDetail::NoLogInSocial};
        EXPECT_EQ(*outcome, expected);
        EXPECT_EQ(server.UploadTimes, account ? 1 : 0);
        EXPECT_FALSE(facade().Sync_IsSyncing());
    }
}

// A reconnection that finds the account holding other progress opens the device's own chooser for the device's own
// account; on an account that the player chose, it ends without asking the player anything.
TEST_F(CloudSyncTest, AReconnectionToAnotherAccountOpensTheDevicesChooserOnlyForTheDevicesOwnAccount) {
    for (const ESocialPlatform platform : {ESocialPlatform::VXA, ESocialPlatform::Weibo}) {
        SCOPED_TRACE(EnumName(platform));
        Stage(Case::Launch_Local_NeverLoggedIn_Cloud_Less_Social_Account_With_Progress);
        SocialPlatformManager& social = *SocialPlatformManager::SharedInstance();
        if (platform == ESocialPlatform::Weibo) {
            ASSERT_TRUE(social.AddSocialPlatform(platform));
            // Signed in before, in an earlier session: the silent sign-in without a stored id makes it the current one.
            social.Login(platform, true, false, {});
        }
        // Checks the setting up and not the reconnection: the rest depends on this account being
        // the current one and on the full mode asserted below.
        ASSERT_EQ(social.CurrentPlatform_GetId(), platform);
        PersistencePrefs::Social_WasLoggedInWhenQuit.Set(true);
        PersistencePrefs::Social_ImplicitMergeState.Set(EMergeState::None);
        ASSERT_EQ(facade().Sync_GetMode(platform), ESyncMode::Full);
        std::optional<ESyncResultDetail> ended;
        facade().Sync_FromReconnecting([&](ESyncResult, ESyncResultDetail detail) { ended = detail; });
        // The wait ends on a popup or on an answer, because the two platforms take different ways
        // out.
        ASSERT_TRUE(RunUntil([&] { return PopupManager::openPopupsCount() > 0 || ended.has_value(); }));
        if (platform == ESocialPlatform::VXA) {
            // The chooser is open and waits for the player, so the reconnection must not have
            // answered yet.
            EXPECT_FALSE(ended.has_value());
            const PopupManager::Popups open = PopupManager::openedPopups();
            ASSERT_FALSE(open.empty());
            EXPECT_TRUE(open.back()->GetComponent<PopupMergeVXA>()) << open.back()->object().name();
        } else {
            EXPECT_EQ(PopupManager::openPopupsCount(), 0);
            // The account that the player chose gives no popup at all: the end comes as if no
            // login had been made, and both copies wait for a sync that the player asks for.
            EXPECT_EQ(ended, ESyncResultDetail::NoLogInSocial);
        }
        PopupManager::Clear(false);
        RunFrames(3);
    }
}

}  // namespace
}  // namespace game
