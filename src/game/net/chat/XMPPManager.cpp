/*
 * Turns the device's JSON chat events into a local picture of the followed rooms and reports what
 * changes to a single listener. A room is followed from JoinRoom on; events then mark it as
 * joined, fill it with users and messages and finally drop it, while events for a room that is not
 * followed leave the stored data alone. Joins, leaves and messages go through AddNewUserToRoom and
 * AddNewMessageToRoom, which share a recursive mutex and settle the away state along the way.
 * Joining needs both a valid configuration from Initialise and a connection reported by the
 * device.
 */
#include "game/net/chat/XMPPManager.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "game/core/framework/GameContext.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"
#include "game/net/transport/PacketEncryption.h"

namespace game {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Reason texts as the "XMPPJoinFailed" event gives them. E_BEST_ROOM_CALL and E_FAILED_UNKNOWN
// have no entry because the code picks them itself: the first when a best-room reply names no
// usable room, the second when no text matches.
constexpr std::pair<std::string_view, XMPPManager::EJoinRoomFailedReason> REASONS[] = {
    {"BadRequest", XMPPManager::EJoinRoomFailedReason::E_BAD_REQUEST},
    {"Conflict", XMPPManager::EJoinRoomFailedReason::E_CONFLICT},
    {"FeatureNotImplemented", XMPPManager::EJoinRoomFailedReason::E_FEATURE_NOT_IMPLEMENTED},
    {"Forbidden", XMPPManager::EJoinRoomFailedReason::E_FORBIDDEN},
    {"Gone", XMPPManager::EJoinRoomFailedReason::E_GONE},
    {"InternalServerError", XMPPManager::EJoinRoomFailedReason::E_INTERNAL_SERVER_ERROR},
    {"ItemNotFound", XMPPManager::EJoinRoomFailedReason::E_ITEM_NOT_FOUND},
    {"JIDMalformed", XMPPManager::EJoinRoomFailedReason::E_JID_MALFORMED},
    {"NotAcceptable", XMPPManager::EJoinRoomFailedReason::E_NOT_ACCEPTABLE},
    {"NotAllowed", XMPPManager::EJoinRoomFailedReason::E_NOT_ALLOWED},
    {"NotAuthorized", XMPPManager::EJoinRoomFailedReason::E_NOT_AUTHORIZED},
    {"PolicyViolation", XMPPManager::EJoinRoomFailedReason::E_POLICY_VIOLATION},
    {"RecipientUnavailable", XMPPManager::EJoinRoomFailedReason::E_RECIPIENT_UNAVAILABLE},
    {"Redirect", XMPPManager::EJoinRoomFailedReason::E_REDIRECT},
    {"RegistrationRequired", XMPPManager::EJoinRoomFailedReason::E_REGISTRATION_REQUIRED},
    {"RemoteServerNotFound", XMPPManager::EJoinRoomFailedReason::E_REMOTE_SERVER_NOT_FOUND},
    {"RemoteServerTimeout", XMPPManager::EJoinRoomFailedReason::E_REMOTE_SERVER_TIMEOUT},
    {"ResourceConstraint", XMPPManager::EJoinRoomFailedReason::E_RESOURCE_CONSTRAINT},
    {"ServiceUnavailable", XMPPManager::EJoinRoomFailedReason::E_SERVICE_UNAVAILABLE},
    {"SubscriptionRequired", XMPPManager::EJoinRoomFailedReason::E_SUBSCRIPTION_REQUIRED},
    {"UndefinedCondition", XMPPManager::EJoinRoomFailedReason::E_UNDEFINED_CONDITION},
    {"UnexpectedRequest", XMPPManager::EJoinRoomFailedReason::E_UNEXPECTED_REQUEST},
};

// Entities and the characters they stand for, in the order in which both directions replace them.
constexpr std::pair<std::string_view, std::string_view> ENTITIES[] = {
    {"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
// The ampersand has to come first: "<" becomes "&lt;", and a later pass over "&" would turn that
// into "&amp;lt;".
constexpr std::pair<std::string_view, std::string_view> TO_ENTITIES[] = {
    {"&", "&amp;"}, {"'", "&apos;"}, {"\"", "&quot;"}, {"<", "&lt;"}, {">", "&gt;"}};

// Decodes one level only, because "&amp;" is replaced last: "&amp;lt;" ends as "&lt;". With
// "&amp;" first, the result would be decoded again and end as "<".
std::string ReplaceEntities(std::string text) {
    for (const auto& [entity, character] : ENTITIES) text = Strings::Replace(text, entity, character);
    return text;
}

// Gives 0 to 15 for a hex digit of either case, so 'c' is 99 - 97 + 10 = 12, and -1 for anything
// else. Callers have to test for -1 before they use the value.
int HexValue(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') return unit - u'0';
    if (unit >= u'a' && unit <= u'f') return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F') return unit - u'A' + 10;
    return -1;
}

int64_t NowMilliseconds() {
    return DateTime::UtcNow().unixMilliseconds();
}

// May be null. Both directions then carry the game's own messages unencrypted, so sender and
// receiver have to agree on whether there is a key.
const AESEncryptionVault* Vault() {
    return NetworkManager::SharedInstance()->GetCryptoKey();
}

}  // namespace

DESCRIBE(XMPPManager)

bool XMPPManager::XMPPConfig::IsValid() const {
    // The port only has to differ from its default of -1; its range is not checked. Every text
    // must be filled in, the nickname included, since it becomes the name of the player's own user
    // in each room.
    return !m_strXMPPHost.empty() && !m_strXMPPDomain.empty() && !m_strXMPPResource.empty() && !m_strXMPPUser.empty() &&
           !m_strXMPPParole.empty() && !m_strXMPPNickName.empty() && m_iXMPPHostPort != -1;
}

Ptr<XMPPManager> XMPPManager::SharedInstance() {
    return GameContext::AddMainComponent<XMPPManager>();
}

// Initialise has to come after this, because the start clears the flag that IsConnected depends
// on. The room handler does not look at the status, so a 500 or 503 is judged by its body just as
// a 200 is.
void XMPPManager::OnStart() {
    m_bInitialised = false;
    NetworkManager::SharedInstance()->RegistryEndPoint(CHAT_GET_ROOM_ENDPOINT, EPacketEncryption::E_ENCRYPTION_NONE,
                                                       {200, 500, 503}, {this, &XMPPManager::OnBestRoomResponse});
}

// The away checks walk through every user of every room, so they run once per c_fRoomsUpdateTime
// (1000 ms) and not on each frame. The wait starts again after the check is done.
void XMPPManager::OnFrame() {
    if (!m_kRoomsUpdateTimer.IsFinished()) return;
    CheckAwayStates();
    m_kRoomsUpdateTimer.Start(c_fRoomsUpdateTime);
}

// An invalid configuration changes nothing: an earlier valid one stays in force and the manager
// stays initialised. A second valid one replaces the first without touching the rooms.
void XMPPManager::Initialise(const XMPPConfig& config) {
    if (!config.IsValid()) return;
    m_kXMPPConfig = config;
    m_bInitialised = true;
}

// The comparison is exact, case included: "Gone" gives E_GONE, while "gone" or an empty text gives
// E_FAILED_UNKNOWN.
XMPPManager::EJoinRoomFailedReason XMPPManager::ReasonFromText(std::string_view reason) {
    for (const auto& [text, value] : REASONS) {
        if (text == reason) return value;
    }
    return EJoinRoomFailedReason::E_FAILED_UNKNOWN;
}

// Native events

void XMPPManager::onNativeEventXMPP(const std::string& jsonEvent) {
    // Text that is not a JSON object, or that has no event name, is ignored, and so is a name that
    // none of the branches knows.
    const Json event = Json::Parse(jsonEvent);
    if (!event.isObject() || !event.Has("EVENT_NAME")) return;
    const std::string name = event["EVENT_NAME"].AsString();
    const Json parameters = event["EVENT_PARAMS"];
    const std::string room = parameters["roomName"].AsString();
    if (name == "XMPPConnected") {
        m_bIsXMPPConnected = true;
        if (m_pXMPPListener) m_pXMPPListener->onConnectedToXMPP();
    } else if (name == "XMPPDisconnected") {
        m_bIsXMPPConnected = false;
        // Rooms do not survive a lost connection. After the next "XMPPConnected" each one has to
        // be followed again with JoinRoom.
        m_kRoomsData.clear();
        if (m_pXMPPListener) m_pXMPPListener->onDisconnectedFromXMPP();
    } else if (name == "XMPPJoinRoom") {
        AddNewRoom(room);
        // The player's own user is entered here because AddNewMessageToRoom drops messages from
        // users the room does not hold, and the branch for the player's own messages does not add
        // one.
        AddNewUserToRoom(room, m_kXMPPConfig.m_strXMPPUser, m_kXMPPConfig.m_strXMPPNickName,
                         m_kXMPPConfig.m_strXMPPNickName, false);
        if (m_pXMPPListener) m_pXMPPListener->onJoinRoom(room);
    } else if (name == "XMPPLeaveRoom") {
        RemoveRoom(room);
        if (m_pXMPPListener) m_pXMPPListener->onLeaveRoom(room);
    } else if (name == "XMPPUserJoinRoom") {
        OnUserJoinEvent(parameters);
    } else if (name == "XMPPUserLeaveRoom") {
        OnUserLeaveEvent(parameters);
    } else if (name == "XMPPNewMessage") {
        OnNewMessageEvent(parameters);
    } else if (name == "XMPPJoinFailed") {
        // A failure counts only for a followed room. The entry is erased so that a later JoinRoom
        // can begin afresh, as that method returns early for a room that is still listed.
        if (room.empty() || !m_kRoomsData.contains(room)) return;
        m_kRoomsData.erase(room);
        if (m_pXMPPListener)
            m_pXMPPListener->onCouldNotConnectToRoom(room, ReasonFromText(parameters["reason"].AsString()));
    }
}

// The user has to be in the room before the "has joined" message is added, or the message would be
// dropped. The message carries no text and takes the current time, which also marks the user as
// present.
void XMPPManager::OnUserJoinEvent(const Json& parameters) {
    const std::string room = parameters["roomName"].AsString();
    const std::string userId = parameters["userID"].AsString();
    AddNewRoom(room);
    const std::string nickName = XMPPFromSafeString(parameters["userNickName"].AsString());
    const std::string displayName = XMPPFromSafeString(parameters["userDisplayName"].AsString());
    const bool known = AddNewUserToRoom(room, userId, nickName, displayName, false);
    AddNewMessageToRoom(room, userId, displayName, EXMPPMessageType::E_XMPP_MESSAGE_HAS_JOINED, "", 0, true);
    if (known && m_pXMPPListener) m_pXMPPListener->onUserJoinRoom(room, nickName);
}

// The order matters: adding a message with the current time marks its user as present, and
// RemoveUserFromRoom then marks the user as away. The other way round, someone who has left would
// be shown as present.
void XMPPManager::OnUserLeaveEvent(const Json& parameters) {
    const std::string room = parameters["roomName"].AsString();
    const std::string userId = parameters["userID"].AsString();
    const std::string nickName = XMPPFromSafeString(parameters["userNickName"].AsString());
    const std::string displayName = XMPPFromSafeString(parameters["userDisplayName"].AsString());
    AddNewMessageToRoom(room, userId, displayName, EXMPPMessageType::E_XMPP_MESSAGE_HAS_LEFT, "", 0, true);
    RemoveUserFromRoom(room, userId);
    if (m_pXMPPListener) m_pXMPPListener->onUserLeaveRoom(room, nickName);
}

// Sorts a message into one of three kinds: game related if it begins with the header, the player's
// own if the sender is the configured user, and otherwise someone else's. Only the last kind adds
// its sender to the room, so the first two are kept only if the user is already there.
void XMPPManager::OnNewMessageEvent(const Json& parameters) {
    const std::string room = parameters["roomName"].AsString();
    if (!FindRoom(room)) return;
    // The time stamp arrives as text, and a message whose stamp is not a number is dropped. Zero
    // stands for a live message, which gets the local time; any other value marks it as part of
    // the room's history.
    const std::optional<int64_t> timeStamp = Numbers::ParseLong(parameters["timestamp"].AsString());
    if (!timeStamp) return;
    const std::string userId = parameters["userID"].AsString();
    const std::string nickName = XMPPFromSafeString(parameters["nick"].AsString());
    std::string text = parameters["message"].AsString();

    // The header stands outside the encrypted part, so it can be recognised and taken off before
    // decryption. What remains is decrypted first and unescaped after that.
    if (text.starts_with(s_strEncryptGameHeader)) {
        text = Strings::Replace(text, s_strEncryptGameHeader, "");
        if (const AESEncryptionVault* vault = Vault()) text = vault->Decrypt(text);
        text = XMPPFromSafeString(text);
        if (const Json content = Json::Parse(text); content.isObject()) {
            if (content.Has("message")) text = content["message"].AsString();
            // The id inside the content has to agree with the sender named by the event, or the
            // message is dropped. Content without an id is accepted, as SendMessageToRoom adds one
            // only while the session is logged in.
            if (content.Has("userID") && content["userID"].AsString() != userId) return;
        }
        AddNewMessageToRoom(room, userId, nickName, EXMPPMessageType::E_XMPP_MESSAGE_GAME_RELATED, text, *timeStamp,
                            false);
        return;
    }
    text = XMPPFromSafeString(text);
    if (userId == m_kXMPPConfig.m_strXMPPUser) {
        AddNewMessageToRoom(room, userId, nickName, EXMPPMessageType::E_XMPP_MESSAGE_I_SAY, text, *timeStamp, false);
        return;
    }
    // The last argument is true for history, so a sender known only from old messages enters the
    // room as away, while a live one enters as present.
    const bool known = AddNewUserToRoom(room, userId, nickName, nickName, *timeStamp != 0);
    AddNewMessageToRoom(room, userId, nickName, EXMPPMessageType::E_XMPP_MESSAGE_SOMEONE_SAYS, text, *timeStamp, false);
    if (known && m_pXMPPListener) m_pXMPPListener->onUserJoinRoom(room, nickName);
}

// Rooms

void XMPPManager::JoinBestRoom(const std::string& language, const std::string& roomConference, int maxRoomMessages) {
    if (!IsConnected()) return;
    // There is one slot for the request, so a second call before the reply overwrites the
    // language, conference and limit of the first. The reply adds the name and user count, and the
    // listener gets the whole through onBestRoomPreparing; joining takes a separate call to
    // JoinRoom.
    m_kCurrentRequestingBestRoom.m_strRoomLanguage = language;
    m_kCurrentRequestingBestRoom.m_strRoomConference = roomConference;
    m_kCurrentRequestingBestRoom.m_iRoomMaxMessages = maxRoomMessages;
    RequestBestRoom(language);
}

void XMPPManager::RequestBestRoom(const std::string& languageCode) {
    const GameSessionManager& session = *GameSessionManager::SharedInstance();
    ServerManager::SharedInstance()->SendCommand(
        CHAT_GET_ROOM_ENDPOINT,
        {{"uid", session.GetUID()}, {"token", session.GetUserToken()}, {"language", languageCode}});
}

bool XMPPManager::OnBestRoomResponse(const std::string& response, const std::string&, int) {
    const Json reply = Json::Parse(response);
    // A reply that cannot be parsed ends here without a word to the listener. One that parses but
    // names no room, or that comes after the connection was lost, is reported as a failure under
    // the fixed name "BestRoom".
    if (reply.isNone()) return false;
    const std::string roomName = reply["roomName"].AsString();
    const int userCount = reply["userCount"].AsInt(0);
    if (!roomName.empty() && IsConnected()) {
        m_kCurrentRequestingBestRoom.m_strRoomName = roomName;
        m_kCurrentRequestingBestRoom.m_iCurrentUserCount = userCount;
        if (m_pXMPPListener) m_pXMPPListener->onBestRoomPreparing(m_kCurrentRequestingBestRoom);
    } else if (m_pXMPPListener) {
        m_pXMPPListener->onCouldNotConnectToRoom("BestRoom", EJoinRoomFailedReason::E_BEST_ROOM_CALL);
    }
    return false;
}

// Starts to follow a room but does not mark it as joined; the "XMPPJoinRoom" event does that
// through AddNewRoom. A room already followed keeps its settings, users and history, whatever the
// new arguments are.
void XMPPManager::JoinRoom(const std::string& roomName, const std::string& roomConference, int maxRoomMessages) {
    if (!IsConnected() || roomName.empty()) return;
    const Lock lock(m_kMutex);
    if (m_kRoomsData.contains(roomName)) return;
    XMPPRoomData& room = m_kRoomsData[roomName];
    room.m_strRoomName = roomName;
    room.m_strRoomConference = roomConference;
    // At least 1, because the history is a ring and its index is taken modulo this number; 0 would
    // divide by zero.
    room.m_iRoomMaxMessages = std::max(maxRoomMessages, 1);
}

void XMPPManager::LeaveRoom(const std::string& roomName, const std::string&) {
    // A room is forgotten when the device reports that it was left.
    if (!IsConnected() || roomName.empty()) return;
}

std::string XMPPManager::SendMessageToRoom(const std::string& roomName, const std::string&,
                                           EXMPPMessageType messageType, const std::string& message) {
    const Lock lock(m_kMutex);
    if (!FindRoom(roomName)) return {};
    // The header is taken out of the caller's text, since a receiver treats a message that begins
    // with it as game related. For such a message it is put back in front below, after the content
    // has been wrapped and encrypted.
    std::string text = XMPPToSafeString(Strings::Replace(message, s_strEncryptGameHeader, ""));
    if (messageType == EXMPPMessageType::E_XMPP_MESSAGE_GAME_RELATED) {
        Json content = Json::Object({{"message", text}});
        const GameSessionManager& session = *GameSessionManager::SharedInstance();
        if (session.IsLogged()) content.Set("userID", session.GetUID());
        const AESEncryptionVault* vault = Vault();
        text = std::string(s_strEncryptGameHeader) + (vault ? vault->Encrypt(content.ToString()) : content.ToString());
    }
    return text;
}

void XMPPManager::ChangeNickName(const std::string& nickName) {
    const std::string& self = m_kXMPPConfig.m_strXMPPUser;
    for (auto& [name, room] : m_kRoomsData) {
        if (const std::shared_ptr<XMPPUserData> user = FindUser(room, self)) SetAwayState(room, *user, true);
    }
    m_kXMPPConfig.m_strXMPPNickName = nickName;
    // The names are copied first because the listener is called in the next loop and may add or
    // remove rooms, which could invalidate an iterator into the map.
    std::vector<std::string> names;
    for (const auto& [name, room] : m_kRoomsData) names.push_back(name);
    for (const std::string& name : names) {
        AddNewUserToRoom(name, self, nickName, nickName, false);
        if (m_pXMPPListener) m_pXMPPListener->onJoinRoom(name);
    }
}

// Hands out the stored users themselves, ordered by id, so the caller sees later changes of their
// state and keeps them alive after the room is gone. Users who have left are still listed, as
// away.
void XMPPManager::GetRoomUsers(const std::string& roomName, std::vector<std::shared_ptr<XMPPUserData>>& users) {
    users.clear();
    const Lock lock(m_kMutex);
    XMPPRoomData* room = FindRoom(roomName);
    if (!room) return;
    for (const auto& [id, user] : room->m_kUsers) users.push_back(user);
}

void XMPPManager::GetRoomMessages(const std::string& roomName, std::vector<XMPPMessage>& messages) {
    messages.clear();
    const Lock lock(m_kMutex);
    XMPPRoomData* room = FindRoom(roomName);
    if (!room) return;
    const int count = static_cast<int>(room->m_kMessages.size());
    // Once the ring is full, the write index points at the oldest entry. With a limit of 3 and
    // four messages it stands at 1, so the slots are read as 1, 2, 0. Before that, slot 0 is the
    // oldest.
    const bool full = count >= room->m_iRoomMaxMessages;
    for (int i = 0; i < count; ++i) {
        const int slot = full ? (i + room->m_iCurrentMessageIdx) % room->m_iRoomMaxMessages : i;
        const XMPPMessage& message = room->m_kMessages[static_cast<size_t>(slot)];
        // Order of arrival is not order of time, as history can come in after live messages. Each
        // message goes in front of the first one with a later stamp, which leaves equal stamps in
        // their order of arrival.
        const auto later = std::ranges::find_if(
            messages, [&](const XMPPMessage& listed) { return listed.m_iTimeStamp > message.m_iTimeStamp; });
        messages.insert(later, message);
    }
}

// Marks a followed room as joined. Despite the name it creates none, so an event for an unknown
// room has no effect here.
void XMPPManager::AddNewRoom(const std::string& roomName) {
    const Lock lock(m_kMutex);
    if (XMPPRoomData* room = FindRoom(roomName)) room->m_bIsJoined = true;
}

void XMPPManager::RemoveRoom(const std::string& roomName) {
    const Lock lock(m_kMutex);
    m_kRoomsData.erase(roomName);
}

// False means only that the room is not followed; a user who was already there gives true just as
// a new one does, and keeps the names stored before. A new user starts as away, so for a historic
// message SetAwayState finds nothing to change and stays silent.
bool XMPPManager::AddNewUserToRoom(const std::string& roomName, const std::string& userId, const std::string& nickName,
                                   const std::string& displayName, bool bHistoricMessage) {
    const Lock lock(m_kMutex);
    XMPPRoomData* room = FindRoom(roomName);
    if (!room) return false;
    if (room->m_kUsers.contains(userId)) return true;
    auto user = std::make_shared<XMPPUserData>();
    user->m_strUserID = userId;
    user->m_strUserNickName = nickName;
    user->m_strUserDisplayName = displayName;
    user->m_strRoomName = roomName;
    room->m_kUsers[userId] = user;
    SetAwayState(*room, *user, bHistoricMessage);
    return true;
}

// Marks the user as away and keeps the entry, so the person stays in the list and can become
// present again with the next live message.
void XMPPManager::RemoveUserFromRoom(const std::string& roomName, const std::string& userId) {
    const Lock lock(m_kMutex);
    XMPPRoomData* room = FindRoom(roomName);
    if (!room) return;
    if (const std::shared_ptr<XMPPUserData> user = FindUser(*room, userId)) SetAwayState(*room, *user, true);
}

void XMPPManager::AddNewMessageToRoom(const std::string& roomName, const std::string& userId,
                                      const std::string& nickName, EXMPPMessageType type, const std::string& text,
                                      int64_t timeStamp, bool bGetTimeStamp) {
    // The lock is held while the listener is called below. The mutex is recursive so that the
    // listener can call GetRoomMessages or the like from inside onNewMessage on the same thread.
    const Lock lock(m_kMutex);
    XMPPRoomData* room = FindRoom(roomName);
    if (!room) return;
    const std::shared_ptr<XMPPUserData> user = FindUser(*room, userId);
    if (!user) return;
    // A name that merely repeats the id does not overwrite the names stored before.
    if (nickName != userId) user->m_strUserNickName = user->m_strUserDisplayName = nickName;

    XMPPMessage message{.m_kUser = user, .m_eMessageType = type, .m_strMessage = text};
    // A live message takes the local clock and marks its user as present. History keeps its own
    // stamp and leaves the away state alone, since old words say nothing about who is there now.
    if (timeStamp == 0 || bGetTimeStamp) {
        message.m_iTimeStamp = NowMilliseconds();
        SetAwayState(*room, *user, false);
    } else {
        message.m_iTimeStamp = timeStamp;
        message.m_bIsFromRoomHistoric = true;
    }
    // The ring grows until it reaches the limit and then overwrites the oldest slot. With a limit
    // of 3 the index runs 0, 1, 2, 0, so the fourth message replaces the first.
    if (static_cast<int>(room->m_kMessages.size()) < room->m_iRoomMaxMessages)
        room->m_kMessages.push_back(message);
    else
        room->m_kMessages[static_cast<size_t>(room->m_iCurrentMessageIdx)] = message;
    room->m_iCurrentMessageIdx = (room->m_iCurrentMessageIdx + 1) % room->m_iRoomMaxMessages;
    if (m_pXMPPListener) m_pXMPPListener->onNewMessage(roomName, userId, message.m_iTimeStamp);
}

// The player's own user is never marked as away by the timer. The listener is called inside the
// loop, so onChangeAwayState must not remove rooms.
void XMPPManager::CheckAwayStates() {
    for (auto& [name, room] : m_kRoomsData) {
        for (const auto& [id, user] : room.m_kUsers) {
            if (!user->m_bIsAway && id != m_kXMPPConfig.m_strXMPPUser && user->m_kAwayTimer.IsFinished())
                SetAwayState(room, *user, true);
        }
    }
}

// An unchanged state returns at once, so the listener hears of real changes only.
void XMPPManager::SetAwayState(XMPPRoomData& room, XMPPUserData& user, bool away) {
    if (user.m_bIsAway == away) return;
    user.m_bIsAway = away;
    if (!away) user.m_kAwayTimer.Start(XMPPUserData::c_fAwayTime);
    if (m_pXMPPListener) m_pXMPPListener->onChangeAwayState(room.m_strRoomName, user.m_strUserID, away);
}

// Null for a room that is not followed. The pointer leads into the map and is valid until that
// room is erased; adding other rooms does not move it.
XMPPManager::XMPPRoomData* XMPPManager::FindRoom(const std::string& roomName) {
    const auto found = m_kRoomsData.find(roomName);
    return found != m_kRoomsData.end() ? &found->second : nullptr;
}

std::shared_ptr<XMPPManager::XMPPUserData> XMPPManager::FindUser(XMPPRoomData& room, const std::string& userId) {
    const auto found = room.m_kUsers.find(userId);
    return found != room.m_kUsers.end() ? found->second : nullptr;
}

// Safe text

std::string XMPPManager::XMPPToSafeString(std::string_view text) {
    std::string escaped;
    for (const char16_t unit : Strings::ToUtf16(text)) {
        if (unit > 127)
            escaped += fmt::format("\\u{:04x}", static_cast<unsigned>(unit));
        else
            escaped += static_cast<char>(unit);
    }
    // Entities already in the text are resolved before the markup is escaped, so "&lt;" comes out
    // as "&lt;" and not as "&amp;lt;".
    escaped = ReplaceEntities(std::move(escaped));
    for (const auto& [character, entity] : TO_ENTITIES) escaped = Strings::Replace(escaped, character, entity);
    return escaped;
}

// Resolves entities first and escapes after that. Surrogates are decoded one unit at a time and
// join up again in the final conversion from UTF-16.
std::string XMPPManager::XMPPFromSafeString(std::string_view text) {
    const std::u16string units = Strings::ToUtf16(ReplaceEntities(std::string(text)));
    std::u16string decoded;
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] == u'\\' && i + 5 < units.size() && units[i + 1] == u'u') {
            int value = 0;
            bool hex = true;
            for (size_t k = i + 2; k < i + 6; ++k) {
                const int digit = HexValue(units[k]);
                hex = hex && digit >= 0;
                value = value * 16 + std::max(digit, 0);
            }
            if (hex) {
                decoded += static_cast<char16_t>(value);
                i += 5;
                continue;
            }
        }
        decoded += units[i];
    }
    return Strings::FromUtf16(decoded);
}

}  // namespace game
