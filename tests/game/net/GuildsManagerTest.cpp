/*
 * Exercises GuildsManager from both ends: some tests hand its reply handlers a body and a status
 * directly, others send requests and run frames until the test backend's answer comes back. What
 * the manager tells its listener is turned into lines of text, so a test compares the whole
 * ordered list and sees a missing, extra or repeated callback at once. The fixture registers a
 * listener, initialises the manager and runs a few frames before a test begins. Tests that need a
 * request to go out must log in first and then run frames, because sending and answering do not
 * happen inside the call. Other tests restart the engine to see what quest files and preferences
 * survive a launch.
 */
#include "engine/base/Files.h"
#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "game/GameFixture.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"
#include "game/net/guilds/GuildsManager.h"
#include "game/platform/native/DeviceUtilsManager.h"

namespace game {
namespace {

using Error = GuildsManager::EGuildErrors;
using State = GuildsManager::EQuestsState;

/// Writes down every answer, in order.
class Recorder : public GuildsManager::GuildsListenerBase {
public:
    // Grows until a test clears it; tests that reuse it for several phases clear it between them
    // so that the expected list holds the last phase alone.
    std::vector<std::string> calls;

    // The error is written as its number, so the expected texts depend on the enum's values: a
    // refusal for a missing login reads "create failed 9". Renumbering the enum changes these
    // expectations.
    void Add(std::string what, Error error) { calls.push_back(fmt::format("{} {}", what, static_cast<int>(error))); }

    void onGuildCreationSucceded(const std::string& id) override { calls.push_back("created " + id); }
    void onGuildCreationFailed(Error e) override { Add("create failed", e); }
    void onGuildEditionFailed(Error e) override { Add("edit failed", e); }
    void onGuildEditionSucceded() override { calls.push_back("edited"); }
    void onGuildDeletionSucceded() override { calls.push_back("deleted"); }
    void onGuildDeletionFailed(Error e) override { Add("delete failed", e); }
    void onGuildSettingsFailed(Error e) override { Add("settings failed", e); }
    void onGuildDetailsSucceded(const std::string& id) override { calls.push_back("details " + id); }
    // An empty list of ids joins to nothing and leaves two spaces, as in "found  in 7"; the
    // expected texts rely on that.
    void onGuildSearchSucceded(const std::vector<std::string>& ids, int64_t timeLeft) override {
        calls.push_back(fmt::format("found {} in {}", Strings::Join(ids, ","), timeLeft));
    }
    // The wait is written as the manager gives it. A -1 here comes from the manager and marks an
    // answer without a wait; the recorder does not add it.
    void onGuildSearchFailed(Error e, int64_t timeLeft) override {
        calls.push_back(fmt::format("search failed {} in {}", static_cast<int>(e), timeLeft));
    }
    void onGuildJoinFailed(Error e, int64_t timeLeft) override {
        calls.push_back(fmt::format("join failed {} in {}", static_cast<int>(e), timeLeft));
    }
    void onMemberDetailsSucceeded(const std::string& id) override { calls.push_back("members of " + id); }
    void onRequestIncomingFailed(Error e) override { Add("incoming failed", e); }
    void onRequestIncomingSucceeded(const Json& users) override { calls.push_back("incoming " + users.ToString()); }
    void onRequestCancelSucceeded() override { calls.push_back("cancelled"); }
    void onRequestCancelFailed(Error e) override { Add("cancel failed", e); }
    // The flag picks one of two texts, so a test can tell a catalogue that went through a delta
    // request from one declared ready without it.
    void onQuestAreReady(bool deltas) override { calls.push_back(deltas ? "quests with deltas" : "quests"); }
    void onQuestStatusSucceeded(const std::vector<std::string>& ids) override {
        calls.push_back(fmt::format("statuses {}", Strings::Join(ids, ",")));
    }
    void onGuildsServiceIsUnavailable() override { calls.push_back("unavailable"); }
    void onQuestStatusFailed(Error e) override { Add("status failed", e); }
};

// Shared start for the tests: a manager that is initialised, logged out and has the recorder as
// its listener. Several tests compare the recorder's list without clearing it first, so they also
// depend on the start telling the listener nothing.
class GuildsManagerTest : public GameFixture {
protected:
    GuildsManagerTest() {
        // Set before Initialise, so that a callback made during the start would show up in the
        // list.
        guilds().SetListener(&recorder);
        guilds().Initialise();
        // Initialise needs frames to finish its work on the quests; the quest tests expect the
        // state E_QUESTS_READ as soon as their body starts.
        RunFrames(3);
    }

    // Looks the instance up at each call, so the tests that restart the engine keep no pointer
    // from before the restart.
    static GuildsManager& guilds() { return *GuildsManager::SharedInstance(); }
    // The least that the manager accepts: a name and game data that is at least an empty object.
    // Tests spoil one field of a copy to get a refusal.
    static GuildsManager::GuildConfig Config() {
        return {.m_strName = "Embers", .m_strDescription = "We burn the fen", .m_kGameGuildData = Json::Object()};
    }

    Recorder recorder;
};

// Fixes the order of the checks in creation and edition: configuration first, login second. The
// player is logged out at first, so a 9 in place of a 0 would mean that the login was looked at
// too early.
TEST_F(GuildsManagerTest, AnInvalidConfigurationIsRefusedBeforeTheLoginIsAsked) {
    GuildsManager::GuildConfig nameless = Config();
    nameless.m_strName.clear();
    GuildsManager::GuildConfig dataless = Config();
    // A default Json holds nothing and is refused, while the empty object from Config is accepted;
    // the two are not interchangeable here.
    dataless.m_kGameGuildData = Json();
    EXPECT_FALSE(guilds().Guild_Create(nameless));
    EXPECT_FALSE(guilds().Guild_Create(dataless));
    // The configuration is now valid, so the call gets as far as the login and is refused with 9
    // where the two before it gave 0.
    EXPECT_FALSE(guilds().Guild_Create(Config()));
    EXPECT_FALSE(guilds().Guild_Edit("", nameless));
    EXPECT_FALSE(guilds().Guild_Settings());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"create failed 0", "create failed 0", "create failed 9",
                                                        "edit failed 0", "settings failed 9"}));
    // Counts of nothing ask nothing, logged in or not.
    recorder.calls.clear();
    // With the login in place, silence from the next two calls can only come from their empty name
    // and zero count, not from a refused login.
    LogInToServer();
    guilds().Guild_SearchByName("", 0);
    guilds().Guild_Join("");
    EXPECT_TRUE(recorder.calls.empty());
    // True means that the request was accepted for sending. Its answer arrives during the frames
    // below, which is why the counts are read after them.
    EXPECT_TRUE(guilds().Guild_Create(Config()));
    RunFrames(10);
    EXPECT_EQ(backend().CountRequests(GuildsManager::GUILDS_CREATE), 1);
    // Counted after the frames, so a search that had been queued by the empty name would have
    // reached the backend by now.
    EXPECT_EQ(backend().CountRequests(GuildsManager::GUILDS_SEARCH), 0);
}

// LockBody is called without an instance or a login, so this checks the body alone, apart from any
// request that carries it.
TEST_F(GuildsManagerTest, LockingAndUnlockingEachSendTheirOwnValue) {
    EXPECT_EQ(GuildsManager::LockBody(GuildsManager::EGuildLockedState::E_GUILD_LOCKED).ToString(),
              R"({"locked":true})");
    EXPECT_EQ(GuildsManager::LockBody(GuildsManager::EGuildLockedState::E_GUILD_UNLOCKED).ToString(),
              R"({"locked":false})");
    // Switching names neither value, so there is no body at all, which differs from an empty
    // object.
    EXPECT_TRUE(GuildsManager::LockBody(GuildsManager::EGuildLockedState::E_GUILD_SWITCH_LOCK).isNone());
}

// Sends real requests and lets the backend answer with a chosen status, so the path from request
// through queue to listener is covered, not just the handler.
TEST_F(GuildsManagerTest, AnEditACreationAndADeletionHearEachAnswerThatTheServerMayGive) {
    struct Case {
        std::string_view path;
        int status;
        // The single line that the recorder must hold afterwards.
        std::string outcome;
    };
    // The numbers at the end are error values. The endpoint table further down gives the same
    // replies by name: 1 is E_GUILD_NAME_CONFLICT, 2 is E_GUILD_NOT_EXISTS, 3 is E_GUILD_NOT_EMPTY
    // and 11 is E_USER_UNAUTHORIZED.
    const Case cases[] = {
        {GuildsManager::GUILDS_EDIT, 200, "edited"},
        {GuildsManager::GUILDS_EDIT, 401, "edit failed 11"},
        {GuildsManager::GUILDS_EDIT, 404, "edit failed 2"},
        {GuildsManager::GUILDS_EDIT, 409, "edit failed 1"},
        {GuildsManager::GUILDS_CREATE, 201, "created g1"},
        {GuildsManager::GUILDS_CREATE, 409, "create failed 1"},
        {GuildsManager::GUILDS_CREATE, 503, "unavailable"},
        {GuildsManager::GUILDS_DELETE, 200, "deleted"},
        {GuildsManager::GUILDS_DELETE, 404, "delete failed 2"},
        {GuildsManager::GUILDS_DELETE, 405, "delete failed 3"},
    };
    LogInToServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.path, c.status));
        // The fault is limited to the path under test, so other traffic in the same frames keeps
        // its normal answers. One body serves all cases; of the expected lines, just "created g1"
        // shows its id.
        backend().SetFault({.kind = standin::Backend::Fault::Kind::Status,
                            .only = std::string(c.path),
                            .status = c.status,
                            .body = R"({"id": "g1"})"});
        recorder.calls.clear();
        // The paths differ, so one of these three calls runs per case. Deletion has no result to
        // assert, and its request shows through the outcome alone.
        if (c.path == GuildsManager::GUILDS_EDIT) ASSERT_TRUE(guilds().Guild_Edit("g1", Config()));
        if (c.path == GuildsManager::GUILDS_CREATE) ASSERT_TRUE(guilds().Guild_Create(Config()));
        if (c.path == GuildsManager::GUILDS_DELETE) guilds().Guild_Delete();
        RunFrames(10);
        // Comparing with a list of one line also fails when an answer is told twice or comes with
        // a second callback.
        EXPECT_EQ(recorder.calls, std::vector<std::string>{c.outcome});
    }
    // An empty fault ends the override, which would otherwise go on answering the last path.
    backend().SetFault({});
}

// Calls the handlers directly with a body and a status, so no login or frames are needed and the
// cache can be read right after each call.
TEST_F(GuildsManagerTest, RepliesFillTheCacheAndNameTheirOutcome) {
    guilds().OnCreateReply(R"({"id": "g1"})", "", 201);
    guilds().OnCreateReply("{}", "", 409);
    guilds().OnCreateReply("{}", "", 503);
    guilds().OnCreateReply("{}", "", 499);  // given up by the queue: nothing
    guilds().OnDetail(R"({"id": "g1", "name": "Embers", "description": "hot", "locked": true, "memberCount": 2,
                         "maxMemberCount": 40, "gameData": {"crest": 3}})",
                      "", 200);
    // The pointer is kept and read again after later replies. That works because replies update
    // the cached guild in place; replacing the entry would leave this pointer dangling.
    const GuildsManager::Guild* guild = guilds().GetGuildByID("g1");
    ASSERT_TRUE(guild);
    EXPECT_EQ(guild->m_strDescription, "hot");
    EXPECT_TRUE(guild->m_bLocked);
    EXPECT_EQ(guild->m_iMaxMemberCount, 40);

    // Members replace those known; a reply without any keeps them; one for an unknown guild changes nothing.
    guilds().OnMemberDetails(R"({"guildId": "g1", "members": [{"uid": "a", "joinedAt": 5}, {"uid": "b"},
                                {"uid": "a", "lastLogin": 9}]})",
                             "", 200);
    EXPECT_EQ(guild->m_iMemberCount, 2);
    EXPECT_EQ(guild->m_kMembers.Get("a").m_iLastLogin, 9);
    // An empty list is still a successful answer: the listener hears "members of g1" although the
    // two known members stay.
    guilds().OnMemberDetails(R"({"guildId": "g1", "members": []})", "", 200);
    EXPECT_EQ(guild->m_kMembers.size(), 2u);
    // The listener hears "members of g9" too, but no guild is created for it; just the cache stays
    // as it was.
    guilds().OnMemberDetails(R"({"guildId": "g9", "members": [{"uid": "z"}]})", "", 200);
    EXPECT_FALSE(guilds().GetGuildByID("g9"));

    // A detail reply keeps the members.
    guilds().OnDetail(R"({"id": "g1", "name": "Ashes"})", "", 200);
    EXPECT_EQ(guild->m_strName, "Ashes");
    EXPECT_EQ(guild->m_kMembers.size(), 2u);

    // Nine replies give eight lines: the one with 499 is missing, and the three member replies are
    // told whether or not they changed the cache.
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"created g1", "create failed 1", "unavailable", "details g1", "members of g1",
                                        "members of g1", "members of g9", "details g1"}));
}

// Covers two separate things: the list told to the listener, which follows the reply, and the
// cache, which holds one guild per id.
TEST_F(GuildsManagerTest, SearchesListWhatTheyFoundWithTheWaitTheServerGives) {
    // The id "x" comes twice. The listener gets "x,y,x" just as the reply lists them, while the
    // cache keeps one "x" whose name is the later one, "X2".
    guilds().OnSearch(R"({"guilds": [{"id": "x", "name": "X"}, {"id": "y"}, {"id": "x", "name": "X2"}],
                         "timeLeft": 30})",
                      "", 200);
    // A success without a "guilds" field counts as nothing found, not as a failure, and its wait
    // of 7 is still passed on.
    guilds().OnSearch(R"({"timeLeft": 7})", "", 200);
    // Of the failures here, 429 for a search and 406 for a join pass on the reply's wait, giving
    // 60 and 12. The 404 and 423 replies report -1.
    guilds().OnSearch(R"({"timeLeft": 60})", "", 429);
    guilds().OnSearch("{}", "", 404);
    guilds().OnJoin(R"({"timeLeft": 12})", "", 406);
    guilds().OnJoin("{}", "", 423);
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"found x,y,x in 30", "found  in 7", "search failed 7 in 60",
                                        "search failed 2 in -1", "join failed 14 in 12", "join failed 6 in -1"}));
    EXPECT_EQ(guilds().GetGuildByID("x")->m_strName, "X2");
    // Unknown ids are left out of the result, not filled with an empty entry: three ids asked, two
    // guilds returned.
    EXPECT_EQ(guilds().GetGuildsWithIDs({"y", "nope", "x"}).size(), 2u);
}

TEST_F(GuildsManagerTest, RequestListsThatComeBackEmptyAreNotFoundAndACancelWithoutABodyIsNotHeard) {
    // The status is a success, but a body without users is told as failure 18, the value of
    // E_REQUESTS_NOT_FOUND.
    guilds().OnIncoming("", "", 200);
    guilds().OnIncoming(R"({"users": ["u1"]})", "", 200);
    guilds().OnIncoming("{}", "", 405);
    // A cancel's reply is read first, whatever its status: one that holds nothing, or null, tells nothing.
    for (const char* nothing : {"", "null", "not json"}) guilds().OnCancel(nothing, "", 200);
    // An empty object is enough of a body to be heard, so the difference from the three replies
    // above lies in having an object, not in its fields.
    guilds().OnCancel("{}", "", 200);
    guilds().OnCancel("{}", "", 404);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"incoming failed 18", R"(incoming ["u1"])",
                                                        "incoming failed 12", "cancelled", "cancel failed 2"}));
}

// Walks the quest state through its steps: read at the start, ready without deltas, waiting for a
// reply, and finished. The order matters, because each part begins with the state and preferences
// that the part before it left.
TEST_F(GuildsManagerTest, QuestDeltasFillTheCatalogueAndTheQuestsAreReadyAfterwards) {
    EXPECT_EQ(guilds().questsState(), State::E_QUESTS_READ);
    // Logged out, the catalogue is ready as it stands.
    guilds().Quests_Deltas();
    // Both this state and E_QUESTS_FINISH mean that the catalogue can be used; this one records
    // that no request was made.
    EXPECT_EQ(guilds().questsState(), State::E_QUESTS_FINISH_NO_DELTAS);

    // Logged in without a time stamp of the archive: nothing to ask, and still ready.
    LogInToServer();
    // The logged-out call above has already told the listener something, so the list is emptied to
    // see the next call alone.
    recorder.calls.clear();
    guilds().Quests_Deltas();
    EXPECT_TRUE(guilds().GetQuestsAreReady());
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"quests"});

    // The stored time stamp is what lets the manager ask for changes. With it and a login in
    // place, the next call sends a request instead of finishing at once.
    Preferences::SetString(GuildsManager::PREF_TIME_STAMP, "1700000000");
    guilds().Quests_Deltas();
    // Read before a frame has run: the state changes with the call itself and stays at this value
    // while the answer is awaited.
    EXPECT_EQ(guilds().questsState(), State::E_QUESTS_MAKING_DELTAS);
    RunFrames(10);
    EXPECT_EQ(backend().CountRequests(GuildsManager::GUILDS_QUESTS_DELTAS), 1);

    // A reply that changes the catalogue applies its changes and ends as any other.
    guilds().OnQuestDeltas(R"({"add": [{"code": 7, "name": "Burn", "icons": {"a": "i1", "b": "i2"},
                                        "eventDisplayName": {"en": "Burn it", "zh": "烧"},
                                        "tabs": {"en": {"t1": {"tabName": "Goal", "buttons": [{"text": "Go",
                                                 "action": "GAME_LINK", "param": "shop"}]}}, "zh": {}}},
                                       {"code": 8, "name": "Eat"}],
                               "remove": [8]})",
                           "", 200);
    EXPECT_EQ(guilds().questsState(), State::E_QUESTS_FINISH);
    ASSERT_TRUE(guilds().GetGuildQuestByID("7"));
    EXPECT_FALSE(guilds().GetGuildQuestByID("8"));
    // A reference into the catalogue, read again after the later update. It stays good because
    // updating a known quest changes it in place.
    const GuildsManager::GuildQuest& quest = *guilds().GetGuildQuestByID("7");
    // The icons arrive as an object, but just its values are kept, in their order; the keys "a"
    // and "b" are dropped.
    EXPECT_EQ(quest.m_kIcons, (std::vector<std::string>{"i1", "i2"}));
    // The reply groups tabs by language and then by tab, the quest the other way round. So "t1"
    // becomes one tab that holds an entry for English and one for Chinese.
    ASSERT_EQ(quest.m_kQuestTabs.size(), 1u);
    EXPECT_EQ(quest.m_kQuestTabs[0].m_kTabByLanguage.Get("en").m_strTabName, "Goal");
    EXPECT_EQ(
        quest.m_kQuestTabs[0].m_kTabByLanguage.Get("en").m_kTabButtons.at(ePopupButtonAction::GAME_LINK).m_strParam,
        "shop");
    // Chinese lacks the tab, and gets an empty one.
    EXPECT_TRUE(quest.m_kQuestTabs[0].m_kTabByLanguage.Get("zh").m_strId.empty());
    EXPECT_EQ(recorder.calls.back(), "quests with deltas");

    // Read again, it keeps one list of each and the names of languages the second reading lacks.
    guilds().UpdateGuildQuest(7, TestJson("{'code': 7, 'icons': {'c': 'i3'}, 'eventDisplayName': {'en': 'Burn!'}}"));
    EXPECT_EQ(quest.m_kIcons, std::vector<std::string>{"i3"});
    EXPECT_EQ(quest.m_kCommonByLanguage.Get("zh").m_strDisplayName, "烧");
    EXPECT_EQ(quest.m_kCommonByLanguage.Get("en").m_strDisplayName, "Burn!");
    // Creating a code that already exists changes nothing, so the name stays "Burn". Changing a
    // known quest takes UpdateGuildQuest.
    guilds().CreateGuildQuest(7, TestJson("{'name': 'Other'}"));
    EXPECT_EQ(quest.m_strName, "Burn");
}

// Quest 7 is put into the catalogue by hand and quest 9 is not, so the reply's instances split
// into kept and ignored.
TEST_F(GuildsManagerTest, StatusesMakeInstancesOfKnownQuestsOnly) {
    guilds().CreateGuildQuest(7, TestJson("{'code': 7}"));
    // "q3" belongs to the unknown quest 9, so it is neither stored nor named to the listener. "q2"
    // has no status and is stored as expired.
    guilds().OnQuestStatus(R"({"7": [{"questId": "q1", "status": "STARTED", "startedAt": 10}, {"questId": "q2"}],
                              "9": [{"questId": "q3"}]})",
                           "", 200);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"statuses q1,q2"});
    // A service that is down, a player the server does not know, and a queue that gave up.
    for (const int status : {503, 404, 499}) guilds().OnQuestStatus("{}", "", status);
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"statuses q1,q2", "unavailable",
                                        fmt::format("status failed {}", static_cast<int>(Error::E_STATUS_NOT_FOUND))}));
    EXPECT_EQ(guilds().GetGuildQuestInstanceByID("q1")->m_eState, GuildsManager::QuestInstanceState::E_QUEST_STARTED);
    EXPECT_EQ(guilds().GetGuildQuestInstanceByID("q2")->m_eState, GuildsManager::QuestInstanceState::E_QUEST_EXPIRED);
    EXPECT_FALSE(guilds().GetGuildQuestInstanceByID("q3"));

    // A reset drops the instances only once the quests are ready.
    guilds().Quest_Reset();
    EXPECT_EQ(guilds().GetGuildAllQuestInstances().size(), 2u);
    // The player is logged out, so this makes the quests ready at once, without a request or
    // frames, and the next reset takes effect.
    guilds().Quests_Deltas();
    guilds().Quest_Reset();
    EXPECT_TRUE(guilds().GetGuildAllQuestInstances().empty());
    // After a reset the quests are no longer ready: Quests_Deltas has to be called again first.
    EXPECT_EQ(guilds().questsState(), State::E_QUESTS_NEED_CALL_DELTAS);
}

TEST_F(GuildsManagerTest, APackagedArchiveIsKeptWithItsFlagAndAnUnflaggedOneIsDropped) {
    const std::filesystem::path folder = GuildsManager::QuestsFolder();
    EXPECT_TRUE(Files::IsFolder(folder));
    // No archive is packaged, and no install date was known: the date becomes the clock's.
    EXPECT_FALSE(Preferences::GetString(GuildsManager::PREF_INSTALL_DATE).empty());
    // Writes an archive without the file "quests.0" beside it, like an unpacking that stopped
    // halfway.
    ASSERT_TRUE(Files::Write(folder / "quests.zip", "half"));
    // After a restart Initialise and some frames are needed again, just as in the fixture's
    // constructor. The listener is not set again, so the checks that follow read files,
    // preferences and state.
    RestartEngine();
    guilds().Initialise();
    RunFrames(3);
    EXPECT_FALSE(Files::Exists(folder / "quests.zip"));
    // Having no archive does not hold up the start; the state is the same as after any other
    // launch in these tests.
    EXPECT_EQ(guilds().questsState(), State::E_QUESTS_READ);
}

// The counterpart of the dropped archive above: here the flag file is present and the stored
// install date matches the device's, so the next launch must leave both files alone.
TEST_F(GuildsManagerTest, AnArchiveUnpackedSinceTheDevicesInstallIsKeptAtTheNextLaunch) {
    const std::filesystem::path folder = GuildsManager::QuestsFolder();
    // The game was installed a day before this launch, which unpacks the archive.
    const int64_t installed = DateTime::UtcNow().unixMilliseconds() - 86'400'000;
    // The native platform takes its install date from this file, as decimal text in milliseconds.
    // The assertion below makes sure that the value is really picked up before the launches depend
    // on it.
    ASSERT_TRUE(Files::Write(Files::UserFolder() / "phone" / "installed", std::to_string(installed)));
    ASSERT_EQ(DeviceUtilsManager::SharedInstance()->GetInstallDate(), installed);
    // One launch as the game does it: restart, initialise, then the frames in which the archive is
    // handled.
    const auto launch = [this] {
        RestartEngine();
        guilds().Initialise();
        RunFrames(3);
    };
    // This launch brings the stored install date in line with the device's; without it the next
    // launch would see a changed date.
    launch();
    EXPECT_EQ(Preferences::GetString(GuildsManager::PREF_INSTALL_DATE), std::to_string(installed));
    ASSERT_TRUE(Files::Write(folder / "quests.zip", "archive"));
    // The flag's content is empty, so it is its presence that marks the archive as complete.
    ASSERT_TRUE(Files::Write(folder / "quests.0", ""));

    launch();
    EXPECT_TRUE(Files::Exists(folder / "quests.0")) << "not unpacked again";
    // Unchanged content shows that the file was neither removed nor written anew.
    EXPECT_EQ(Files::Read(folder / "quests.zip"), "archive");
    EXPECT_EQ(guilds().questsState(), State::E_QUESTS_READ);
}

/// Hears every answer, as "callback arguments".
class Hearer : public GuildsManager::GuildsListenerBase {
public:
    // Public for the tests to read and clear. The overrides below are private, yet the manager
    // reaches them through virtual calls on the base class.
    std::vector<std::string> heard;

private:
    // Appends each argument after a space, in order, so "search failed" with 7 and 60 becomes
    // "search failed 7 60". An empty text argument still adds its space, which gives "found  0"
    // for no ids and a wait of 0.
    void Note(std::string_view name, auto... arguments) {
        std::string text(name);
        ((text += ' ', text += fmt::format("{}", arguments)), ...);
        heard.push_back(std::move(text));
    }
    static int E(Error error) { return static_cast<int>(error); }

    void onGuildCreationSucceded(const std::string& id) override { Note("created", id); }
    void onGuildCreationFailed(Error e) override { Note("create failed", E(e)); }
    void onGuildEditionSucceded() override { Note("edited"); }
    void onGuildEditionFailed(Error e) override { Note("edit failed", E(e)); }
    void onGuildDeletionSucceded() override { Note("deleted"); }
    void onGuildDeletionFailed(Error e) override { Note("delete failed", E(e)); }
    void onGuildDetailsSucceded(const std::string& id) override { Note("details", id); }
    void onGuildDetailsFailed(Error e) override { Note("details failed", E(e)); }
    void onGuildSearchSucceded(const std::vector<std::string>& ids, int64_t left) override {
        Note("found", Strings::Join(ids, ","), left);
    }
    void onGuildSearchFailed(Error e, int64_t left) override { Note("search failed", E(e), left); }
    void onGuildSuggestionsSucceded(const std::vector<std::string>& ids, int64_t left) override {
        Note("suggested", Strings::Join(ids, ","), left);
    }
    void onGuildSuggestionsFailed(Error e, int64_t left) override { Note("suggest failed", E(e), left); }
    void onGuildJoinSucceded(const std::string& id) override { Note("joined", id); }
    void onGuildJoinFailed(Error e, int64_t left) override { Note("join failed", E(e), left); }
    void onGuildLockSucceded() override { Note("locked"); }
    void onGuildLockFailed(Error e) override { Note("lock failed", E(e)); }
    // The settings are written as JSON text; a body that could not be read shows as "settings
    // null".
    void onGuildSettingsSucceeded(const Json& settings) override { Note("settings", settings.ToString()); }
    void onGuildSettingsFailed(Error e) override { Note("settings failed", E(e)); }
    void onMemberDetailsSucceeded(const std::string& id) override { Note("members of", id); }
    void onMemberDetailsFailed(Error e) override { Note("members failed", E(e)); }
    void onMemberKickSucceeded() override { Note("kicked"); }
    void onMemberKickFailed(Error e) override { Note("kick failed", E(e)); }
    void onMemberLeaveSucceeded(int64_t left) override { Note("left", left); }
    void onMemberLeaveFailed(Error e) override { Note("leave failed", E(e)); }
    void onRequestIncomingSucceeded(const Json& users) override { Note("incoming", users.ToString()); }
    void onRequestIncomingFailed(Error e) override { Note("incoming failed", E(e)); }
    void onRequestOutgoingSucceeded(const Json& guilds) override { Note("outgoing", guilds.ToString()); }
    void onRequestOutgoingFailed(Error e) override { Note("outgoing failed", E(e)); }
    void onRequestSendSucceeded() override { Note("sent"); }
    void onRequestSendFailed(Error e, int64_t left) override { Note("send failed", E(e), left); }
    void onRequestCancelSucceeded() override { Note("cancelled"); }
    void onRequestCancelFailed(Error e) override { Note("cancel failed", E(e)); }
    void onRequestAcceptSucceeded() override { Note("accepted"); }
    void onRequestAcceptFailed(Error e) override { Note("accept failed", E(e)); }
    void onRequestRejectSucceeded() override { Note("rejected"); }
    void onRequestRejectFailed(Error e) override { Note("reject failed", E(e)); }
    void onRequestRejectAllSucceeded() override { Note("rejected all"); }
    void onRequestRejectAllFailed(Error e) override { Note("reject all failed", E(e)); }
    void onQuestAreReady(bool deltas) override { Note(deltas ? "quests with deltas" : "quests"); }
    void onQuestStatusSucceeded(const std::vector<std::string>& ids) override {
        Note("statuses", Strings::Join(ids, ","));
    }
    void onQuestStatusFailed(Error e) override { Note("status failed", E(e)); }
    void onGuildsServiceIsUnavailable() override { Note("unavailable"); }
};

// Drives a table of endpoints twice: first by calling the handlers with a wide set of codes, then
// by sending commands through the queue with the listed codes. The first pass shows which codes
// are silent, the second that the listed ones reach the right handler.
TEST_F(GuildsManagerTest, EachReplyTellsTheOutcomeOfItsCodeAndNothingForACodeItDoesNotList) {
    using Handler = bool (GuildsManager::*)(const std::string&, const std::string&, int);
    // Ties a path to its handler and to the text expected for each code it answers. A new reply
    // code needs a row here, or the first pass fails because something was heard.
    struct Endpoint {
        std::string_view path;
        Handler handler;
        std::vector<std::pair<int, std::string>> outcomes;  // all but 503, which is "unavailable" for all but settings
    };
    // Builds the expected text in the form that Note produces. The wait is given just for
    // callbacks that have one, and -1 is a real value, not the same as leaving it out: a join
    // refused with E_USER_NOT_ACCEPTED and 12 reads "join failed 14 12".
    const auto says = [](std::string_view what, Error error, std::optional<int64_t> left = {}) {
        return left ? fmt::format("{} {} {}", what, static_cast<int>(error), *left)
                    : fmt::format("{} {}", what, static_cast<int>(error));
    };
    using enum Error;
    // The shared body carries a wait of 12 in each reply, so a -1 in this table means that the
    // handler ignores it for that code. A search shows both: 404 gives -1 and 429 gives 12.
    const Endpoint endpoints[] = {
        {GuildsManager::GUILDS_CREATE,
         &GuildsManager::OnCreateReply,
         {{201, "created g1"},
          {403, says("create failed", E_GUILD_ACTION_FORBIDDEN)},
          {405, says("create failed", E_USER_ALREADY_IN_GUILD)},
          {409, says("create failed", E_GUILD_NAME_CONFLICT)}}},
        {GuildsManager::GUILDS_EDIT,
         &GuildsManager::OnEdit,
         {{200, "edited"},
          {401, says("edit failed", E_USER_UNAUTHORIZED)},
          {404, says("edit failed", E_GUILD_NOT_EXISTS)},
          {405, says("edit failed", E_USER_HAS_NO_GUILD)},
          {409, says("edit failed", E_GUILD_NAME_CONFLICT)}}},
        {GuildsManager::GUILDS_DELETE,
         &GuildsManager::OnDelete,
         {{200, "deleted"},
          {401, says("delete failed", E_USER_UNAUTHORIZED)},
          {404, says("delete failed", E_GUILD_NOT_EXISTS)},
          {405, says("delete failed", E_GUILD_NOT_EMPTY)}}},
        {GuildsManager::GUILDS_DETAIL,
         &GuildsManager::OnDetail,
         {{200, "details g1"}, {204, says("details failed", E_USER_HAS_NO_GUILD)}}},
        {GuildsManager::GUILDS_SEARCH,
         &GuildsManager::OnSearch,
         {{200, "found g3,g4 12"},
          {404, says("search failed", E_GUILD_NOT_EXISTS, -1)},
          {429, says("search failed", E_GUILD_TOO_MANY_REQUESTS, 12)}}},
        {GuildsManager::GUILDS_SUGGESTED,
         &GuildsManager::OnSuggest,
         {{200, "suggested g3,g4 12"},
          {404, says("suggest failed", E_GUILD_ANY_SUGGESTION, 12)},
          {429, says("suggest failed", E_GUILD_ANY_SUGGESTION, 12)}}},
        {GuildsManager::GUILDS_JOIN,
         &GuildsManager::OnJoin,
         {{200, "joined g2"},
          {403, says("join failed", E_USER_INCORRECT_TIME, -1)},
          {404, says("join failed", E_GUILD_NOT_EXISTS, -1)},
          {405, says("join failed", E_USER_ALREADY_IN_GUILD, -1)},
          {406, says("join failed", E_USER_NOT_ACCEPTED, 12)},
          {417, says("join failed", E_GUILD_CHANGED, -1)},
          {423, says("join failed", E_GUILD_LOCKED, -1)},
          {429, says("join failed", E_GUILD_FULL, -1)}}},
        {GuildsManager::GUILDS_LOCKSTATE,
         &GuildsManager::OnLock,
         {{200, "locked"},
          {401, says("lock failed", E_USER_UNAUTHORIZED)},
          {404, says("lock failed", E_GUILD_NOT_EXISTS)}}},
        {GuildsManager::GUILDS_MEMBER_DETAIL,
         &GuildsManager::OnMemberDetails,
         {{200, "members of g2"},
          {404, says("members failed", E_MEMBER_NOT_FOUND)},
          {405, says("members failed", E_USER_HAS_NO_GUILD)}}},
        {GuildsManager::GUILDS_MEMBER_KICK,
         &GuildsManager::OnKick,
         {{200, "kicked"},
          {401, says("kick failed", E_USER_UNAUTHORIZED)},
          {404, says("kick failed", E_MEMBER_NOT_IN_USER_GUILD)},
          {405, says("kick failed", E_USER_HAS_NO_GUILD)},
          {410, says("kick failed", E_GUILD_NOT_EXISTS)},
          {423, says("kick failed", E_USER_UNAUTHORIZED)},
          {429, says("kick failed", E_GUILD_TOO_MANY_REQUESTS)}}},
        {GuildsManager::GUILDS_MEMBER_LEAVE,
         &GuildsManager::OnLeave,
         {{200, "left -1"},
          {404, says("leave failed", E_MEMBER_NOT_IN_USER_GUILD)},
          {405, says("leave failed", E_GUILD_NOT_EMPTY)},
          {410, says("leave failed", E_GUILD_NOT_EXISTS)}}},
        {GuildsManager::GUILDS_REQUEST_INCOMING,
         &GuildsManager::OnIncoming,
         {{200, R"(incoming ["u"])"},
          {401, says("incoming failed", E_USER_UNAUTHORIZED)},
          {404, says("incoming failed", E_REQUESTS_NOT_FOUND)},
          {405, says("incoming failed", E_USER_HAS_NO_GUILD)}}},
        {GuildsManager::GUILDS_REQUEST_OUTGOING,
         &GuildsManager::OnOutgoing,
         {{200, R"(outgoing ["r"])"},
          {404, says("outgoing failed", E_REQUESTS_NOT_FOUND)},
          {405, says("outgoing failed", E_USER_ALREADY_IN_GUILD)}}},
        {GuildsManager::GUILDS_REQUEST_SEND,
         &GuildsManager::OnSend,
         {{200, "sent"},
          {403, says("send failed", E_USER_INCORRECT_TIME, -1)},
          {404, says("send failed", E_GUILD_NOT_EXISTS, -1)},
          {405, says("send failed", E_USER_ALREADY_IN_GUILD, -1)},
          {406, says("send failed", E_USER_NOT_ACCEPTED, 12)},
          {409, says("send failed", E_USER_ALREADY_IN_GUILD, -1)},
          {417, says("send failed", E_GUILD_CHANGED, -1)},
          {423, says("send failed", E_GUILD_LOCKED, -1)},
          {429, says("send failed", E_GUILD_TOO_MANY_REQUESTS, -1)}}},
        {GuildsManager::GUILDS_REQUEST_CANCEL,
         &GuildsManager::OnCancel,
         {{200, "cancelled"},
          {401, says("cancel failed", E_USER_UNAUTHORIZED)},
          {404, says("cancel failed", E_GUILD_NOT_EXISTS)}}},
        {GuildsManager::GUILDS_REQUEST_ACCEPT,
         &GuildsManager::OnAccept,
         {{200, "accepted"},
          {401, says("accept failed", E_USER_UNAUTHORIZED)},
          {403, says("accept failed", E_GUILD_FULL)},
          {404, says("accept failed", E_USER_NOT_FOUND)},
          {405, says("accept failed", E_USER_ALREADY_IN_GUILD)},
          {409, says("accept failed", E_USER_ALREADY_IN_GUILD)},
          {410, says("accept failed", E_GUILD_NOT_EXISTS)},
          {417, says("accept failed", E_GUILD_CHANGED)},
          {423, says("accept failed", E_GUILD_LOCKED)}}},
        {GuildsManager::GUILDS_REQUEST_REJECT,
         &GuildsManager::OnReject,
         {{200, "rejected"},
          {401, says("reject failed", E_USER_UNAUTHORIZED)},
          {404, says("reject failed", E_USER_NOT_FOUND)},
          {405, says("reject failed", E_USER_HAS_NO_GUILD)}}},
        {GuildsManager::GUILDS_REQUEST_REJECT_ALL,
         &GuildsManager::OnRejectAll,
         {{200, "rejected all"},
          {401, says("reject all failed", E_USER_UNAUTHORIZED)},
          {405, says("reject all failed", E_USER_HAS_NO_GUILD)}}},
    };
    // One body holds the fields of many replies, with different ids so that the text shows which
    // field was read: "g1" from "id", "g2" from "guildId", and "g3,g4" from the guild list.
    const std::string body = R"({"id": "g1", "guildId": "g2", "timeLeft": 12, "users": ["u"], "reqStatuses": ["r"],
                                 "guilds": [{"id": "g3"}, {"id": "g4"}], "members": [{"uid": "m"}]})";
    Hearer hearer;
    guilds().SetListener(&hearer);
    // Holds the codes of the table and also 400 and 499, which no endpoint lists and which must
    // therefore be silent everywhere.
    const std::vector<int> codes = {200, 201, 204, 400, 401, 403, 404, 405, 406, 409, 410, 417, 423, 429, 499, 503};
    for (size_t index = 0; index < std::size(endpoints); ++index) {
        const Endpoint& endpoint = endpoints[index];
        for (const int code : codes) {
            hearer.heard.clear();
            // The handlers return false whatever the code, success or failure, so the return value
            // says nothing about the outcome.
            EXPECT_FALSE((guilds().*endpoint.handler)(body, "", code));
            // Searches the pairs by their first member, the code; reaching the end means that the
            // endpoint does not list it.
            const auto listed = std::ranges::find(endpoint.outcomes, code, &std::pair<int, std::string>::first);
            // 503 is decided before the table is consulted, because the table leaves it out and it
            // would otherwise count as silent.
            const std::vector<std::string> expected = code == 503 ? std::vector<std::string>{"unavailable"}
                                                      : listed == endpoint.outcomes.end()
                                                          ? std::vector<std::string>{}
                                                          : std::vector<std::string>{listed->second};
            EXPECT_EQ(hearer.heard, expected) << "endpoint " << index << ", code " << code;
        }
    }

    // Through the request queue, each code that a reply lists and a service down reach its handler, asked once.
    LogInToServer();
    // Makes the backend answer one path with a code, sends that command and returns what was
    // heard. It sends through ServerManager, so the checks in the manager's own request methods
    // are not involved.
    const auto answered = [&](std::string_view path, int code) {
        backend().SetFault(
            {.kind = standin::Backend::Fault::Kind::Status, .only = std::string(path), .status = code, .body = body});
        hearer.heard.clear();
        ServerManager::SharedInstance()->SendCommand(path, GameSessionManager::SharedInstance()->credentials(), "");
        // Stops at the first line heard, then runs three more frames so that a repeated answer
        // would be caught as well. If nothing is heard, the result is empty and the comparison
        // fails.
        if (RunUntil([&] { return !hearer.heard.empty(); })) RunFrames(3);
        return hearer.heard;
    };
    using Heard = std::vector<std::string>;
    for (const Endpoint& endpoint : endpoints) {
        // Goes through the listed codes alone: a silent one would give RunUntil nothing to wait
        // for.
        for (const auto& [code, outcome] : endpoint.outcomes) {
            EXPECT_EQ(answered(endpoint.path, code), Heard{outcome}) << endpoint.path << " " << code;
        }
        EXPECT_EQ(answered(endpoint.path, 503), Heard{"unavailable"}) << endpoint.path;
    }
    // The body is parsed and written again for the expectation, because the listener's text has
    // the writer's spacing, not that of the literal.
    EXPECT_EQ(answered(GuildsManager::GUILDS_SETTINGS, 200), Heard{"settings " + Json::Parse(body).ToString()});
    // Whatever the code, the quests end up ready, so a failed delta request does not keep the
    // player from the catalogue.
    for (const int code : {200, 400, 503}) {
        EXPECT_EQ(answered(GuildsManager::GUILDS_QUESTS_DELTAS, code), Heard{"quests with deltas"}) << code;
    }
    // The body names no known quest, so the list of instances is empty and the text ends in the
    // space that Note adds.
    EXPECT_EQ(answered(GuildsManager::GUILDS_QUESTS_STATUS, 200), Heard{"statuses "});
    EXPECT_EQ(answered(GuildsManager::GUILDS_QUESTS_STATUS, 404), Heard{says("status failed", E_STATUS_NOT_FOUND)});
    EXPECT_EQ(answered(GuildsManager::GUILDS_QUESTS_STATUS, 503), Heard{"unavailable"});
    backend().SetFault({});

    // The settings hear only a success, the service down included, with the parsed body or null.
    hearer.heard.clear();
    // Of the sixteen codes just 200 is heard, so this whole loop accounts for a single line.
    for (const int code : codes) guilds().OnSettings(R"({"max": 3})", "", code);
    guilds().OnSettings("", "", 200);
    EXPECT_EQ(hearer.heard, (std::vector<std::string>{R"(settings {"max":3})", "settings null"}));

    // Without a "timeLeft" a wait reads as none; the lists of requests that come back empty are not found.
    hearer.heard.clear();
    // A missing wait reads as 0 for the codes that pass it on, which is different from the -1 of
    // codes that do not.
    guilds().OnSearch(R"({"guilds": []})", "", 200);
    guilds().OnSend("{}", "", 406);
    guilds().OnOutgoing("", "", 200);
    EXPECT_EQ(hearer.heard, (std::vector<std::string>{"found  0", says("send failed", E_USER_NOT_ACCEPTED, 0),
                                                      says("outgoing failed", E_REQUESTS_NOT_FOUND)}));

    // Without a listener the cache is still filled.
    guilds().SetListener(nullptr);
    EXPECT_FALSE(guilds().OnDetail(R"({"id": "g7", "name": "Unheard"})", "", 200));
    EXPECT_FALSE(guilds().OnSearch(body, "", 503));
    ASSERT_TRUE(guilds().GetGuildByID("g7"));
    EXPECT_EQ(guilds().GetGuildByID("g7")->m_strName, "Unheard");
}

// Runs the same requests logged out and logged in. It fixes the order of the checks, login before
// arguments, and the exact path and body of what is sent.
TEST_F(GuildsManagerTest, EachRequestAsksForTheLoginFirstThenForWhatItNamesAndSendsItsBody) {
    // Listens to the network layer beneath the manager. It notes a request when its response
    // arrives, so frames must run before the list is read.
    struct Sent : NetworkResponseListenerBase {
        void OnResponseReceived(const Packet& request, int, bool) override {
            // Keeps to guild paths, so that the login and other traffic do not get into the
            // comparison.
            if (request.endPoint.starts_with("/api/guild/")) requests.push_back(request.endPoint + " " + request.body);
        }
        std::vector<std::string> requests;
    } sent;
    // The network manager holds a pointer to this local, so it has to be removed before the test
    // ends.
    NetworkManager::SharedInstance()->AddNetWorkListener(&sent);
    struct Case {
        // Takes a name and a count, of which a request uses what it needs; this lets one loop ask
        // them all with either empty or real values.
        std::function<void(const std::string& name, int count)> ask;
        bool named;  // asks nothing without a name or a count
        // The line expected while logged out. It is the same for empty and for real arguments,
        // because the login is checked first.
        std::string loggedOut;
        std::string_view path;
        std::string body;
    };
    using enum Error;
    // Every request here fails with the same error while logged out, so just the text and the wait
    // differ. Callbacks that carry a wait get -1, as no server reply has given one.
    const auto failed = [](std::string_view what, std::optional<int64_t> left = {}) {
        const int code = static_cast<int>(E_USER_NOT_LOGGED);
        return left ? fmt::format("{} {} {}", what, code, *left) : fmt::format("{} {}", what, code);
    };
    GuildsManager& g = guilds();
    // Bodies are compared as text, so the order of the keys counts. Edition shows the defaults of
    // fields that Config leaves alone: public and visible are true and the welcome message is
    // empty. Changing the lock state needs a guild's name to be sent, yet its body carries the
    // value alone.
    const Case cases[] = {
        {[&](auto&, int) { g.Guild_Edit("g1", Config()); }, false, failed("edit failed"), GuildsManager::GUILDS_EDIT,
         R"({"id":"g1","name":"Embers","desc":"We burn the fen","public":true,"visible":true,)"
         R"("chatWelcomeMessage":"","gameData":{}})"},
        {[&](auto&, int) { g.Guild_Delete(); }, false, failed("delete failed"), GuildsManager::GUILDS_DELETE, ""},
        {[&](auto&, int) { g.Guild_GetDetails(); }, false, failed("details failed"), GuildsManager::GUILDS_DETAIL, ""},
        {[&](auto& name, int count) { g.Guild_SearchByName(name, count); }, true, failed("search failed", -1),
         GuildsManager::GUILDS_SEARCH, R"({"name":"g1","max":3})"},
        {[&](auto&, int count) { g.Guild_GetSuggested(count); }, true, failed("suggest failed", -1),
         GuildsManager::GUILDS_SUGGESTED, R"({"max":3})"},
        {[&](auto& name, int) { g.Guild_Join(name); }, true, failed("join failed", -1), GuildsManager::GUILDS_JOIN,
         R"({"guildId":"g1"})"},
        {[&](auto& name, int) { g.Guild_ChangeLockState(name, GuildsManager::EGuildLockedState::E_GUILD_LOCKED); },
         true, failed("lock failed"), GuildsManager::GUILDS_LOCKSTATE, R"({"locked":true})"},
        {[&](auto&, int) { g.Member_GetDetails(); }, false, failed("members failed"),
         GuildsManager::GUILDS_MEMBER_DETAIL, ""},
        {[&](auto& name, int) { g.Member_Kick(name); }, true, failed("kick failed"), GuildsManager::GUILDS_MEMBER_KICK,
         R"({"memberId":"g1"})"},
        {[&](auto&, int) { g.Member_Leave(); }, false, failed("leave failed"), GuildsManager::GUILDS_MEMBER_LEAVE, ""},
        {[&](auto&, int) { g.Request_Incoming(); }, false, failed("incoming failed"),
         GuildsManager::GUILDS_REQUEST_INCOMING, ""},
        {[&](auto&, int) { g.Request_Outgoing(); }, false, failed("outgoing failed"),
         GuildsManager::GUILDS_REQUEST_OUTGOING, ""},
        {[&](auto& name, int) { g.Request_Send(name); }, true, failed("send failed", -1),
         GuildsManager::GUILDS_REQUEST_SEND, R"({"guildId":"g1"})"},
        {[&](auto& name, int) { g.Request_Cancel(name); }, true, failed("cancel failed"),
         GuildsManager::GUILDS_REQUEST_CANCEL, R"({"guildId":"g1"})"},
        {[&](auto& name, int) { g.Request_Accept(name); }, true, failed("accept failed"),
         GuildsManager::GUILDS_REQUEST_ACCEPT, R"({"uIdReq":"g1"})"},
        {[&](auto& name, int) { g.Request_Reject(name); }, true, failed("reject failed"),
         GuildsManager::GUILDS_REQUEST_REJECT, R"({"uIdReq":"g1"})"},
        {[&](auto&, int) { g.Request_RejectAll(); }, false, failed("reject all failed"),
         GuildsManager::GUILDS_REQUEST_REJECT_ALL, ""},
    };
    Hearer hearer;
    g.SetListener(&hearer);
    // The logged-out round comes first, since the login is done once and stays for the second
    // round.
    for (const bool loggedIn : {false, true}) {
        if (loggedIn) LogInToServer();
        for (const Case& c : cases) {
            SCOPED_TRACE(fmt::format("{}, {}", c.path, loggedIn ? "logged in" : "logged out"));
            hearer.heard.clear();
            sent.requests.clear();
            // Asks with an empty name and a count of 0. Logged out, the login failure is still
            // told; logged in, there is neither a callback nor a request.
            if (c.named) {
                c.ask("", 0);
                RunFrames(5);
                EXPECT_EQ(hearer.heard, loggedIn ? std::vector<std::string>{} : std::vector{c.loggedOut});
                EXPECT_TRUE(sent.requests.empty());
                // Drops the login failure of the empty request, so the check below sees the answer
                // to the real one alone.
                hearer.heard.clear();
            }
            c.ask("g1", 3);
            // Checked before a frame runs: a missing login is told inside the call, unlike a
            // server's answer.
            if (!loggedIn) EXPECT_EQ(hearer.heard, std::vector{c.loggedOut}) << "at once";
            RunFrames(5);
            // One request with the exact path and body when logged in, none when logged out; a
            // request sent twice would fail here too.
            EXPECT_EQ(sent.requests,
                      loggedIn ? std::vector{fmt::format("{} {}", c.path, c.body)} : std::vector<std::string>{});
        }
    }
    // Both listeners are locals of this test, so the two managers have to forget them before they
    // go out of scope.
    g.SetListener(nullptr);
    NetworkManager::SharedInstance()->RemoveNetWorkListener(&sent);
}

}  // namespace
}  // namespace game
