/*
 * Feeds the chat manager the JSON events that the platform's native side would send, then checks
 * what its listener hears and what the rooms hold. The fixture brings the shared manager up to a
 * connected player in the room meadow, and the tests go on from there. Events go in as text and
 * are handled within the call, so results are read straight after, with no frame in between.
 * Recorder turns the listener's calls into strings that are compared as whole lists, so an extra
 * call or a changed order fails a test.
 */
#include "game/GameFixture.h"
#include "game/net/NetworkManager.h"
#include "game/net/chat/XMPPManager.h"
#include "game/net/transport/PacketEncryption.h"
#include "game/platform/native/NativeEventsManager.h"

namespace game {
namespace {

using Reason = XMPPManager::EJoinRoomFailedReason;
using Type = XMPPManager::EXMPPMessageType;

/// Writes down every answer, in order.
class Recorder : public XMPPManager::XMPPListenerBase {
public:
    std::vector<std::string> calls;

    void onConnectedToXMPP() override { calls.push_back("connected"); }
    void onJoinRoom(const std::string& room) override { calls.push_back("join " + room); }
    void onBestRoomPreparing(const XMPPManager::XMPPBestRoom& best) override {
        calls.push_back("best " + best.m_strRoomName);
    }
    void onCouldNotConnectToRoom(const std::string& room, Reason reason) override {
        // The reason is written as its number, so an expected string such as "failed BestRoom 22"
        // depends on the order of the enum.
        calls.push_back(fmt::format("failed {} {}", room, static_cast<int>(reason)));
    }
    void onUserJoinRoom(const std::string& room, const std::string& nick) override {
        calls.push_back("user joins " + nick);
    }
    void onUserLeaveRoom(const std::string& room, const std::string& nick) override {
        calls.push_back("user leaves " + nick);
    }
    void onChangeAwayState(const std::string& room, const std::string& user, bool away) override {
        calls.push_back(fmt::format("{} {}", user, away ? "away" : "present"));
    }
    void onNewMessage(const std::string& room, const std::string& user, int64_t) override {
        calls.push_back("message from " + user);
    }
};

class XMPPManagerTest : public GameFixture {
protected:
    // The room is asked for before its join event comes, since a join nobody asked for keeps no
    // room. The calls made on the way are cleared, so that a test sees only its own.
    XMPPManagerTest() {
        chat().SetListener(&recorder);
        RunFrames();
        XMPPManager::XMPPConfig config{.m_strXMPPHost = "chat.gorv.land",
                                       .m_iXMPPHostPort = 5222,
                                       .m_strXMPPDomain = "gorv.land",
                                       .m_strXMPPResource = "game",
                                       .m_strXMPPUser = "me",
                                       .m_strXMPPParole = "secret",
                                       .m_strXMPPNickName = "Me"};
        chat().Initialise(config);
        Event("XMPPConnected");
        // The 2 is how many messages the room keeps; a third pushes out the one that arrived
        // first.
        chat().JoinRoom("meadow", "conference", 2);
        Event("XMPPJoinRoom", {{"roomName", "meadow"}});
        recorder.calls.clear();
    }

    // Fetched anew at each call, so it still gives the right manager after a test has destroyed
    // the old one.
    static XMPPManager& chat() { return *XMPPManager::SharedInstance(); }
    static void Event(std::string_view name, std::initializer_list<Json::Member> parameters = {}) {
        chat().onNativeEventXMPP(
            Json::Object(
                {{"EVENT_TYPE", "EventTypeXMPP"}, {"EVENT_NAME", name}, {"EVENT_PARAMS", Json::Object(parameters)}})
                .ToString());
    }
    // The time travels as text. Zero stands for a live message, which the manager stamps itself;
    // the tests use other values for messages from the room's history. The nick is made from the
    // user, so ann speaks as ann_nick.
    static void Say(std::string_view user, std::string_view text, int64_t timeStamp) {
        Event("XMPPNewMessage", {{"roomName", "meadow"},
                                 {"userID", user},
                                 {"message", text},
                                 {"timestamp", std::to_string(timeStamp)},
                                 {"nick", std::string(user) + "_nick"}});
    }
    static std::vector<std::string> Texts() {
        std::vector<XMPPManager::XMPPMessage> messages;
        chat().GetRoomMessages("meadow", messages);
        std::vector<std::string> texts;
        for (const auto& message : messages) texts.push_back(message.m_strMessage);
        return texts;
    }

    Recorder recorder;
};

TEST_F(XMPPManagerTest, TheHistoryKeepsTheNewestMessagesOrderedByTimeAndEqualTimesInArrival) {
    // The message that arrives first has the latest time, which shows that the room drops by
    // arrival and sorts by time only when read: 300 goes, then 100 and 200 come out as two, three.
    Say("ann", "one", 300);
    Say("ann", "two", 100);
    Say("ann", "three", 200);
    // The first went out of the ring of two; the rest come out by time.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"two", "three"}));

    // Room for five, so that none of the three is dropped and only the order of equal times is
    // tested.
    chat().JoinRoom("fen", "conference", 5);
    Event("XMPPJoinRoom", {{"roomName", "fen"}});
    for (const char* text : {"a", "b", "c"}) {
        Event("XMPPNewMessage",
              {{"roomName", "fen"}, {"userID", "bo"}, {"message", text}, {"timestamp", "50"}, {"nick", "Bo"}});
    }
    std::vector<XMPPManager::XMPPMessage> messages;
    chat().GetRoomMessages("fen", messages);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].m_strMessage + messages[1].m_strMessage + messages[2].m_strMessage, "abc");
    EXPECT_TRUE(messages[0].m_bIsFromRoomHistoric);

    // The player's own words are kept as theirs, without bringing anyone into the room.
    recorder.calls.clear();
    // The sender is the user named in the configuration, which is how the manager knows the words
    // as the player's own.
    Say("me", "mine", 400);
    EXPECT_EQ(Texts().back(), "mine");
    chat().GetRoomMessages("meadow", messages);
    EXPECT_EQ(messages.back().m_eMessageType, XMPPManager::EXMPPMessageType::E_XMPP_MESSAGE_I_SAY);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"message from me"});
}

TEST_F(XMPPManagerTest, AHistoryMessageBringsItsSenderInAwayAndALiveOneBringsThemPresent) {
    // Ann starts out away, yet no away call is made for her; only her state tells.
    Say("ann", "earlier", 1000);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"message from ann", "user joins ann_nick"}));
    std::vector<std::shared_ptr<XMPPManager::XMPPUserData>> users;
    chat().GetRoomUsers("meadow", users);
    const auto ann = std::ranges::find(users, "ann", [](const auto& user) { return user->m_strUserID; });
    ASSERT_NE(ann, users.end());
    EXPECT_TRUE((*ann)->GetAwayState());

    recorder.calls.clear();
    Say("bo", "now", 0);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"bo present", "message from bo", "user joins bo_nick"}));
    std::vector<XMPPManager::XMPPMessage> messages;
    chat().GetRoomMessages("meadow", messages);
    // Compared to the millisecond, so the clock must not move between the message and this line.
    EXPECT_EQ(messages.back().m_iTimeStamp, DateTime::UtcNow().unixMilliseconds());

    // Five minutes without a word, and bo is away; the local user never is.
    recorder.calls.clear();
    // One second past the five minutes. Ann was away already, so nothing is reported for her.
    RunFor(301);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"bo away"}));
}

TEST_F(XMPPManagerTest, AFailedJoinNamesItsReasonOnlyByTheExactText) {
    const std::pair<const char*, Reason> cases[] = {{"Gone", Reason::E_GONE},
                                                    {"NotAuthorized", Reason::E_NOT_AUTHORIZED},
                                                    {"gone", Reason::E_FAILED_UNKNOWN},
                                                    {"Elsewhere", Reason::E_FAILED_UNKNOWN}};
    for (const auto& [text, reason] : cases) {
        // Asked for again in each pass, so that the failure always answers a request; without one
        // it would not be reported.
        chat().JoinRoom("meadow", "conference", 2);
        recorder.calls.clear();
        Event("XMPPJoinFailed", {{"roomName", "meadow"}, {"reason", text}});
        EXPECT_EQ(recorder.calls, std::vector<std::string>{fmt::format("failed meadow {}", static_cast<int>(reason))});
    }
    // A room that was never asked for is no failure.
    recorder.calls.clear();
    Event("XMPPJoinFailed", {{"roomName", "cliffs"}, {"reason", "Gone"}});
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(XMPPManagerTest, JoiningARoomNeverAskedForIsReportedAndKeepsNothing) {
    Event("XMPPJoinRoom", {{"roomName", "cliffs"}});
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"join cliffs"});
    std::vector<std::shared_ptr<XMPPManager::XMPPUserData>> users;
    chat().GetRoomUsers("cliffs", users);
    EXPECT_TRUE(users.empty());
}

TEST_F(XMPPManagerTest, TheGamesOwnMessagesAreDecryptedAndDroppedWhenTheyNameAnotherSender) {
    const std::string own = chat().SendMessageToRoom("meadow", "conference", Type::E_XMPP_MESSAGE_GAME_RELATED, "gift");
    ASSERT_TRUE(own.starts_with(XMPPManager::s_strEncryptGameHeader));

    const AESEncryptionVault* vault = NetworkManager::SharedInstance()->GetCryptoKey();
    // Without a key the JSON follows the header as it is, so the test holds with encryption or
    // without.
    const auto sealed = [vault](std::string_view json) {
        return std::string(XMPPManager::s_strEncryptGameHeader) + (vault ? vault->Encrypt(json) : std::string(json));
    };
    // The game's messages come only from those already in the room.
    Say("cy", sealed(R"({"message": "lost", "userID": "cy"})"), 5);
    EXPECT_TRUE(Texts().empty());
    // A plain message brings ann into the room, and only then are her game messages taken.
    Say("ann", "hello", 5);
    Say("ann", sealed(R"({"message": "chest", "userID": "ann"})"), 10);
    // The event says ann but the sealed text says bo. Had it been kept, the room of two would have
    // lost "hello" and the next check would fail.
    Say("ann", sealed(R"({"message": "forged", "userID": "bo"})"), 20);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"hello", "chest"}));
    std::vector<XMPPManager::XMPPMessage> messages;
    chat().GetRoomMessages("meadow", messages);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].m_eMessageType, Type::E_XMPP_MESSAGE_GAME_RELATED);
}

TEST_F(XMPPManagerTest, SafeTextEscapesMarkupOnceAndWideCharactersAndReadsBack) {
    EXPECT_EQ(XMPPManager::XMPPToSafeString("a<b & c"), "a&lt;b &amp; c");
    // An entity that is already there is left alone and does not become "&amp;lt;".
    EXPECT_EQ(XMPPManager::XMPPToSafeString("&lt;"), "&lt;");
    EXPECT_EQ(XMPPManager::XMPPToSafeString("龙"), "\\u9f99");
    // Every unit past the first 128 is written out, and only those.
    EXPECT_EQ(XMPPManager::XMPPToSafeString("~\x7f\u0080é"), "~\x7f\\u0080\\u00e9");
    EXPECT_EQ(XMPPManager::XMPPFromSafeString("a \\u00e"), "a \\u00e") << "cut short";
    // The last two escapes are a surrogate pair and must be joined into one character: 0x10000 +
    // 0x3D * 0x400 + 0x09 = 0x1F409, the dragon.
    EXPECT_EQ(XMPPManager::XMPPFromSafeString("\\u9f99 &amp; \\ud83d\\udc09"), "龙 & 🐉");
    // An escape that is no number stays as it is, and so does the rest of the text.
    EXPECT_EQ(XMPPManager::XMPPFromSafeString("\\uzzzz and \\u00e9"), "\\uzzzz and é");
    Say("ann", "\\uzz12 hi", 5);
    EXPECT_EQ(Texts(), std::vector<std::string>{"\\uzz12 hi"});
}

TEST_F(XMPPManagerTest, TheBestRoomIsAskedForOnlyWhenReadyAndItsReplyNeedsARoom) {
    chat().JoinBestRoom("en", "conference", 20);
    EXPECT_EQ(chat().GetCurrentBestRoomInfo().m_strRoomLanguage, "en");
    // The replies are handed in directly, with no request going out. Three of them make two calls:
    // the first names a room, and just one of the others is reported as a failure.
    chat().OnBestRoomResponse(R"({"roomName": "en_3", "userCount": 12})", "", 200);
    chat().OnBestRoomResponse(R"({"userCount": 12})", "", 200);
    chat().OnBestRoomResponse("not json", "", 500);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"best en_3", "failed BestRoom 22"}));
    EXPECT_EQ(chat().GetCurrentBestRoomInfo().m_iCurrentUserCount, 12);

    // A fresh manager given a configuration without a port stays uninitialised and asks for nothing.
    chat().DestroyNow();
    // The listener went with the old manager and has to be set on the new one.
    chat().SetListener(&recorder);
    RunFrames();
    XMPPManager::XMPPConfig config{.m_strXMPPHost = "chat.gorv.land",
                                   .m_strXMPPDomain = "gorv.land",
                                   .m_strXMPPResource = "game",
                                   .m_strXMPPUser = "me",
                                   .m_strXMPPParole = "secret",
                                   .m_strXMPPNickName = "Me"};
    chat().Initialise(config);
    Event("XMPPConnected");
    EXPECT_FALSE(chat().CheckIfInitialised());
    chat().JoinBestRoom("en", "conference", 20);
    EXPECT_TRUE(chat().GetCurrentBestRoomInfo().m_strRoomLanguage.empty());
    // Zero counts as a port that was given, unlike one left out. The manager is connected at once,
    // without a second connected event.
    config.m_iXMPPHostPort = 0;
    chat().Initialise(config);
    EXPECT_TRUE(chat().IsConnected());
}

TEST_F(XMPPManagerTest, ChatEventsComeThroughTheNativeBridge) {
    NativeEventsManager::SharedInstance()->onNativeEvent(
        Json::Object(
            {{"EVENT_TYPE", "EventTypeXMPP"},
             {"EVENT_NAME", "XMPPUserLeaveRoom"},
             {"EVENT_PARAMS",
              Json::Object(
                  {{"roomName", "meadow"}, {"userID", "me"}, {"userNickName", "Me"}, {"userDisplayName", "Me"}})}})
            .ToString());
    // Leaving makes the local user away, though silence never does. The last entry carries the
    // nick, the others the user's id.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"message from me", "me away", "user leaves Me"}));
}

}  // namespace
}  // namespace game
