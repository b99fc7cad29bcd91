/*
 * Sends guild commands to the server and turns the replies into calls on the one listener. A
 * request method checks the login and any input, builds a JSON body and hands it to Send; the
 * answer arrives later in the handler that Initialise registered for the same path. A handler
 * parses the body if it needs it, writes guild or member data into m_kGuilds where the reply
 * carries some, and then gives Tell a table of status codes from which the listener call is
 * picked. The cache is written before Tell runs, so a listener can look guilds up from inside its
 * callback.
 */
#include "game/net/guilds/GuildsManager.h"

#include "engine/reflect/Describe.h"
#include "game/core/framework/GameContext.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"

namespace game {
namespace {

using Listener = GuildsManager::GuildsListenerBase;
using Error = GuildsManager::EGuildErrors;
/// What each accepted status of a reply tells the listener.
using Outcomes = std::initializer_list<std::pair<int, std::function<void(Listener&)>>>;

// HTTP status for a service that is down. Tell answers it in one place, which is why the tables of
// the handlers have no row for it.
constexpr int UNAVAILABLE = 503;

// An empty body gives a none value and never reaches the parser. The handlers parse before they
// look at the status, so replies without a body, such as a 204 from GUILDS_DETAIL, pass through
// here too.
Json Parse(const std::string& body) {
    return body.empty() ? Json() : Json::Parse(body);
}

// Used for the replies of search, suggest, join and request send. Where a failure has no time to
// report, the listener gets -1 instead, from the login check or from the default argument of Fail.
int64_t TimeLeft(const Json& reply) {
    return reply["timeLeft"].AsLong(0);
}

}  // namespace

DESCRIBE(GuildsManager)

bool GuildsManager::GuildConfig::IsValid() const {
    // The chat welcome message may be empty; it is the one text not checked. Game data must be
    // present, but it may be an object with nothing in it, which is what a fresh config holds.
    return !m_strName.empty() && !m_strDescription.empty() && !m_kGameGuildData.isNone() && !m_kGameGuildData.isNull();
}

Ptr<GuildsManager> GuildsManager::SharedInstance() {
    return GameContext::AddMainComponent<GuildsManager>();
}

void GuildsManager::Initialise() {
    // A second call would register every path again and start another archive check, so it ends
    // here.
    if (m_bInitialised) return;
    NetworkManager& network = *NetworkManager::SharedInstance();
    // Binds one path to the statuses it accepts and to a member function of this object. The
    // lambda holds the network by reference, which is fine as it is used only within this call.
    const auto add = [&](std::string_view path, std::vector<int> codes,
                         bool (GuildsManager::*handler)(const std::string&, const std::string&, int)) {
        network.RegistryEndPoint(path, EPacketEncryption::E_ENCRYPTION_NONE, codes, {this, handler});
    };
    // For the guild, member and request paths, each status listed here other than 503 has a row in
    // the table of its handler. Keep the two in step: a status that is accepted here but has no
    // row there reaches Tell and ends without a listener call.
    add(GUILDS_CREATE, {201, 403, 405, 409, 503}, &GuildsManager::OnCreateReply);
    add(GUILDS_EDIT, {200, 401, 404, 405, 409, 503}, &GuildsManager::OnEdit);
    add(GUILDS_DELETE, {200, 401, 404, 405, 503}, &GuildsManager::OnDelete);
    add(GUILDS_DETAIL, {200, 204, 503}, &GuildsManager::OnDetail);
    add(GUILDS_SEARCH, {200, 404, 429, 503}, &GuildsManager::OnSearch);
    add(GUILDS_SUGGESTED, {200, 404, 429, 503}, &GuildsManager::OnSuggest);
    add(GUILDS_JOIN, {200, 403, 404, 405, 406, 417, 423, 429, 503}, &GuildsManager::OnJoin);
    add(GUILDS_MEMBER_DETAIL, {200, 404, 405, 503}, &GuildsManager::OnMemberDetails);
    add(GUILDS_MEMBER_KICK, {200, 401, 404, 405, 410, 423, 429, 503}, &GuildsManager::OnKick);
    add(GUILDS_MEMBER_LEAVE, {200, 404, 405, 410, 503}, &GuildsManager::OnLeave);
    add(GUILDS_REQUEST_INCOMING, {200, 401, 404, 405, 503}, &GuildsManager::OnIncoming);
    add(GUILDS_REQUEST_OUTGOING, {200, 404, 405, 503}, &GuildsManager::OnOutgoing);
    add(GUILDS_REQUEST_SEND, {200, 403, 404, 405, 406, 409, 417, 423, 429, 503}, &GuildsManager::OnSend);
    add(GUILDS_REQUEST_CANCEL, {200, 401, 404, 503}, &GuildsManager::OnCancel);
    add(GUILDS_REQUEST_ACCEPT, {200, 401, 403, 404, 405, 409, 410, 417, 423, 503}, &GuildsManager::OnAccept);
    add(GUILDS_REQUEST_REJECT, {200, 401, 404, 405, 503}, &GuildsManager::OnReject);
    add(GUILDS_REQUEST_REJECT_ALL, {200, 401, 405, 503}, &GuildsManager::OnRejectAll);
    add(GUILDS_LOCKSTATE, {200, 401, 404, 503}, &GuildsManager::OnLock);
    // The one path here that does not list 503; OnSettings matches this by telling Tell not to
    // treat that status as an outage.
    add(GUILDS_SETTINGS, {200}, &GuildsManager::OnSettings);
    add(GUILDS_QUESTS_DELTAS, {200, 400, 503}, &GuildsManager::OnQuestDeltas);
    add(GUILDS_QUESTS_STATUS, {200, 404, 503}, &GuildsManager::OnQuestStatus);
    // Set before the routine starts. Done the other way round, this line would overwrite any state
    // the routine had already moved on to.
    m_eQuestsState = EQuestsState::E_QUESTS_LOCAL_FILE_CHECK;
    StartRoutine(CheckLocalQuestArchive());
    m_bInitialised = true;
}

bool GuildsManager::LoggedIn() const {
    return GameSessionManager::SharedInstance()->IsLogged();
}

bool GuildsManager::Send(std::string_view path, const Json& body) {
    const GameSessionManager& session = *GameSessionManager::SharedInstance();
    // The login is not checked here; the guild, member and request methods do that before they
    // call. A none body, which is also the default argument, goes out as an empty string, so
    // commands without parameters carry just the path and the credentials.
    ServerManager::SharedInstance()->SendCommand(path, session.credentials(), body.isNone() ? "" : body.ToString());
    return true;
}

// The cache

GuildsManager::Guild* GuildsManager::GetGuildByID(const std::string& strGuildID) {
    const auto found = m_kGuilds.find(strGuildID);
    return found != m_kGuilds.end() ? &found->second : nullptr;
}

std::vector<GuildsManager::Guild*> GuildsManager::GetGuildsWithIDs(const std::vector<std::string>& kGuildIDs) {
    std::vector<Guild*> guilds;
    // Ids that are not cached are skipped, so the result can be shorter than the input and its
    // positions need not match. With a and c cached, asking for a, b, c returns two pointers, and
    // the second is c. Read m_strID to tell which guild a pointer stands for.
    for (const std::string& id : kGuildIDs) {
        if (Guild* guild = GetGuildByID(id)) guilds.push_back(guild);
    }
    return guilds;
}

// Takes one guild object from a detail, search or suggest reply into the cache. The fields below
// are overwritten one by one and the Guild is not replaced, so a member list stored earlier by
// OnMemberDetails survives a new search that finds the same guild.
void GuildsManager::ReadGuild(const std::string& id, const Json& data) {
    // Creates the entry on first sight and finds the existing one afterwards. Pointers handed out
    // by GetGuildByID therefore see the new values.
    Guild& guild = m_kGuilds[id];
    guild.m_strID = id;
    guild.m_strName = data["name"].AsString();
    guild.m_strDescription = data["description"].AsString();  // sent as "desc"
    guild.m_bPublic = data["public"].AsBool();
    guild.m_bVisible = data["visible"].AsBool();
    guild.m_bLocked = data["locked"].AsBool();
    // Chat and game data stay as JSON; nothing in this class looks inside them while reading a
    // guild.
    guild.m_kChatData = data["chat"];
    guild.m_kGameGuildData = data["gameData"];
    // The server's own figure. OnMemberDetails later puts the size of the received list in its
    // place, and the next ReadGuild puts the server's figure back.
    guild.m_iMemberCount = data["memberCount"].AsInt();
    guild.m_iMaxMemberCount = data["maxMemberCount"].AsInt();
}

// Returns the ids in the order of the reply, since the cache is sorted by id and would lose the
// server's order. An id that appears twice is returned twice but has one cache entry, which holds
// the values of the later element.
std::vector<std::string> GuildsManager::ReadGuildList(const Json& reply) {
    std::vector<std::string> ids;
    for (const Json& element : reply["guilds"].items()) {
        const std::string id = element["id"].AsString();
        ids.push_back(id);
        ReadGuild(id, element);
    }
    return ids;
}

// Requests

bool GuildsManager::Guild_Create(const GuildConfig& config) {
    // The config is checked before the login, so a logged out user with an invalid config hears
    // E_GUILD_INVALID_CONFIG and nothing about the login. One failed check means one listener call
    // and no command.
    if (!config.IsValid()) {
        if (m_kGuildsListener) m_kGuildsListener->onGuildCreationFailed(Error::E_GUILD_INVALID_CONFIG);
        return false;
    }
    if (!LoggedIn()) {
        if (m_kGuildsListener) m_kGuildsListener->onGuildCreationFailed(Error::E_USER_NOT_LOGGED);
        return false;
    }
    // The result true says that the command was handed over, not that the guild exists. That is
    // known when OnCreateReply sees a 201.
    return Send(GUILDS_CREATE, Json::Object({{"name", config.m_strName},
                                             {"desc", config.m_strDescription},
                                             {"public", config.m_bPublic},
                                             {"visible", config.m_bVisible},
                                             {"chatWelcomeMessage", config.m_strChatWelcomeMessage},
                                             {"gameData", config.m_kGameGuildData}}));
}

bool GuildsManager::Guild_Edit(const std::string& strGuildID, const GuildConfig& config) {
    if (!config.IsValid()) {
        if (m_kGuildsListener) m_kGuildsListener->onGuildEditionFailed(Error::E_GUILD_INVALID_CONFIG);
        return false;
    }
    if (!LoggedIn()) {
        if (m_kGuildsListener) m_kGuildsListener->onGuildEditionFailed(Error::E_USER_NOT_LOGGED);
        return false;
    }
    // The whole config is sent, not just what changed. A caller who wants a new name must fill in
    // the other fields from the current guild first: a fresh config has m_bPublic and m_bVisible
    // true, so a private guild edited with those defaults would be sent as public. The lock is not
    // part of this and has its own command.
    return Send(GUILDS_EDIT, Json::Object({{"id", strGuildID},
                                           {"name", config.m_strName},
                                           {"desc", config.m_strDescription},
                                           {"public", config.m_bPublic},
                                           {"visible", config.m_bVisible},
                                           {"chatWelcomeMessage", config.m_strChatWelcomeMessage},
                                           {"gameData", config.m_kGameGuildData}}));
}

// Ends the calling method when nobody is logged in, after telling the listener through the given
// callback. Because it holds a bare return, it fits void methods; the ones that return bool spell
// the check out. Extra arguments are pasted straight after the error, so they must bring their own
// comma: (onGuildSearchFailed, , -1) has an empty second argument and becomes
// onGuildSearchFailed(E_USER_NOT_LOGGED , -1), while a single argument adds nothing.
#define GUILD_REQUIRE_LOGIN(failure, ...)                                                        \
    if (!LoggedIn()) {                                                                           \
        if (m_kGuildsListener) m_kGuildsListener->failure(Error::E_USER_NOT_LOGGED __VA_ARGS__); \
        return;                                                                                  \
    }

void GuildsManager::Guild_Delete() {
    GUILD_REQUIRE_LOGIN(onGuildDeletionFailed)
    Send(GUILDS_DELETE);
}

void GuildsManager::Guild_GetDetails() {
    GUILD_REQUIRE_LOGIN(onGuildDetailsFailed)
    Send(GUILDS_DETAIL);
}

// The login comes first, then the count. A count of 0 or less sends nothing and makes no listener
// call, so a caller that waits for an answer must pass at least 1.
void GuildsManager::Guild_SearchByName(const std::string& strName, int iCount) {
    GUILD_REQUIRE_LOGIN(onGuildSearchFailed, , -1)
    if (iCount > 0) Send(GUILDS_SEARCH, Json::Object({{"name", strName}, {"max", iCount}}));
}

// Follows the same rule as the search: 0 or a negative count is dropped silently once the login
// check has passed.
void GuildsManager::Guild_GetSuggested(int iCount) {
    GUILD_REQUIRE_LOGIN(onGuildSuggestionsFailed, , -1)
    if (iCount > 0) Send(GUILDS_SUGGESTED, Json::Object({{"max", iCount}}));
}

// An empty id sends nothing and gives no callback. The -1 in the login failure fills the time
// argument of onGuildJoinFailed, as there is no reply to take one from.
void GuildsManager::Guild_Join(const std::string& strGuildID) {
    GUILD_REQUIRE_LOGIN(onGuildJoinFailed, , -1)
    if (!strGuildID.empty()) Send(GUILDS_JOIN, Json::Object({{"guildId", strGuildID}}));
}

void GuildsManager::Guild_ChangeLockState(const std::string& strGuildID, EGuildLockedState eLockedState) {
    GUILD_REQUIRE_LOGIN(onGuildLockFailed)
    if (!strGuildID.empty()) Send(GUILDS_LOCKSTATE, LockBody(eLockedState));
}

// The result goes straight to Send as the body. E_GUILD_LOCKED gives locked = true and
// E_GUILD_UNLOCKED gives locked = false, while a switch gives none, which Send turns into an empty
// body.
Json GuildsManager::LockBody(EGuildLockedState eLockedState) {
    // Locking and unlocking each say which they want; a switch leaves it to the server.
    if (eLockedState == EGuildLockedState::E_GUILD_SWITCH_LOCK) return {};
    return Json::Object({{"locked", eLockedState == EGuildLockedState::E_GUILD_LOCKED}});
}

bool GuildsManager::Guild_Settings() {
    // Written out instead of using the macro because this method has to return false, not void.
    if (!LoggedIn()) {
        if (m_kGuildsListener) m_kGuildsListener->onGuildSettingsFailed(Error::E_USER_NOT_LOGGED);
        return false;
    }
    return Send(GUILDS_SETTINGS);
}

void GuildsManager::Member_GetDetails() {
    GUILD_REQUIRE_LOGIN(onMemberDetailsFailed)
    Send(GUILDS_MEMBER_DETAIL);
}

// The id travels as "memberId" here, whereas accepting and rejecting a join request use "uIdReq".
// An empty id is dropped without a callback.
void GuildsManager::Member_Kick(const std::string& strUserIDToKick) {
    GUILD_REQUIRE_LOGIN(onMemberKickFailed)
    if (!strUserIDToKick.empty()) Send(GUILDS_MEMBER_KICK, Json::Object({{"memberId", strUserIDToKick}}));
}

void GuildsManager::Member_Leave() {
    GUILD_REQUIRE_LOGIN(onMemberLeaveFailed)
    Send(GUILDS_MEMBER_LEAVE);
}

void GuildsManager::Request_Incoming() {
    GUILD_REQUIRE_LOGIN(onRequestIncomingFailed)
    Send(GUILDS_REQUEST_INCOMING);
}

void GuildsManager::Request_Outgoing() {
    GUILD_REQUIRE_LOGIN(onRequestOutgoingFailed)
    Send(GUILDS_REQUEST_OUTGOING);
}

void GuildsManager::Request_Send(const std::string& strGuildID) {
    GUILD_REQUIRE_LOGIN(onRequestSendFailed, , -1)
    if (!strGuildID.empty()) Send(GUILDS_REQUEST_SEND, Json::Object({{"guildId", strGuildID}}));
}

void GuildsManager::Request_Cancel(const std::string& strGuildID) {
    GUILD_REQUIRE_LOGIN(onRequestCancelFailed)
    if (!strGuildID.empty()) Send(GUILDS_REQUEST_CANCEL, Json::Object({{"guildId", strGuildID}}));
}

// Names the user who asked to join, not a guild; the guild is not part of the body, so the server
// has just the credentials to find it by.
void GuildsManager::Request_Accept(const std::string& strUserIDToAccept) {
    GUILD_REQUIRE_LOGIN(onRequestAcceptFailed)
    if (!strUserIDToAccept.empty()) Send(GUILDS_REQUEST_ACCEPT, Json::Object({{"uIdReq", strUserIDToAccept}}));
}

void GuildsManager::Request_Reject(const std::string& strUserIDToReject) {
    GUILD_REQUIRE_LOGIN(onRequestRejectFailed)
    if (!strUserIDToReject.empty()) Send(GUILDS_REQUEST_REJECT, Json::Object({{"uIdReq", strUserIDToReject}}));
}

void GuildsManager::Request_RejectAll() {
    GUILD_REQUIRE_LOGIN(onRequestRejectAllFailed)
    Send(GUILDS_REQUEST_REJECT_ALL);
}

#undef GUILD_REQUIRE_LOGIN

// Replies

namespace {

/// Calls the outcome of the status, or that of a service that is down; nothing for another status.
bool Tell(Listener* listener, int status, Outcomes outcomes, bool downIsKnown = true) {
    // The outage call replaces the failure call of the operation. A listener that waits for, say,
    // onGuildJoinFailed must also handle onGuildsServiceIsUnavailable, or it will wait on after a
    // 503. With downIsKnown false, a 503 falls through to the table like any other status.
    if (status == UNAVAILABLE && downIsKnown) {
        if (listener) listener->onGuildsServiceIsUnavailable();
        return false;
    }
    // The first matching row wins and the search stops. The callbacks in the table may hold
    // references to locals of the handler, because they run here, before the handler returns, and
    // are not kept.
    for (const auto& [code, outcome] : outcomes) {
        if (code == status) {
            if (listener) outcome(*listener);
            break;
        }
    }
    return false;
}

// Packs a failure callback and its error into a table row. Which overload is used follows from the
// type of the member pointer: callbacks with a time argument take the one below.
std::function<void(Listener&)> Fail(void (Listener::*failure)(Error), Error error) {
    return [failure, error](Listener& listener) { (listener.*failure)(error); };
}

// The time is captured when the table is built, not when the row is chosen. Rows that leave it out
// report -1.
std::function<void(Listener&)> Fail(void (Listener::*failure)(Error, int64_t), Error error, int64_t timeLeft = -1) {
    return [failure, error, timeLeft](Listener& listener) { (listener.*failure)(error, timeLeft); };
}

}  // namespace

// Success is 201 here, not 200. Nothing is cached, as just the id is read from the reply; to find
// the new guild with GetGuildByID, the listener has to ask for its details first.
bool GuildsManager::OnCreateReply(const std::string& body, const std::string&, int status) {
    const Json reply = Parse(body);
    const auto failed = &Listener::onGuildCreationFailed;
    return Tell(m_kGuildsListener, status,
                {{201, [&](Listener& l) { l.onGuildCreationSucceded(reply["id"].AsString()); }},
                 {403, Fail(failed, Error::E_GUILD_ACTION_FORBIDDEN)},
                 {405, Fail(failed, Error::E_USER_ALREADY_IN_GUILD)},
                 {409, Fail(failed, Error::E_GUILD_NAME_CONFLICT)}});
}

// Neither the old nor the new values are in play here: the cached guild stays as it was until a
// detail, search or suggest reply describes it again.
bool GuildsManager::OnEdit(const std::string&, const std::string&, int status) {
    const auto failed = &Listener::onGuildEditionFailed;
    return Tell(m_kGuildsListener, status,
                {{200, [](Listener& l) { l.onGuildEditionSucceded(); }},
                 {401, Fail(failed, Error::E_USER_UNAUTHORIZED)},
                 {404, Fail(failed, Error::E_GUILD_NOT_EXISTS)},
                 {405, Fail(failed, Error::E_USER_HAS_NO_GUILD)},
                 {409, Fail(failed, Error::E_GUILD_NAME_CONFLICT)}});
}

// The same status means different things on different paths, which is why each handler has its own
// table. A 405 is a guild that still has members here, but a user without a guild in OnEdit and a
// user who already has one in OnJoin.
bool GuildsManager::OnDelete(const std::string&, const std::string&, int status) {
    const auto failed = &Listener::onGuildDeletionFailed;
    return Tell(m_kGuildsListener, status,
                {{200, [](Listener& l) { l.onGuildDeletionSucceded(); }},
                 {401, Fail(failed, Error::E_USER_UNAUTHORIZED)},
                 {404, Fail(failed, Error::E_GUILD_NOT_EXISTS)},
                 {405, Fail(failed, Error::E_GUILD_NOT_EMPTY)}});
}

bool GuildsManager::OnDetail(const std::string& body, const std::string&, int status) {
    const Json reply = Parse(body);
    std::string id;
    // The body describes a guild for 200 alone. Reading it for a 204 would add an entry to the
    // cache from an empty reply.
    if (status == 200) {
        id = reply["id"].AsString();
        ReadGuild(id, reply);
    }
    // 204 is a success status in HTTP, yet it goes to the failure callback, since it says that the
    // user has no guild.
    return Tell(m_kGuildsListener, status,
                {{200, [&](Listener& l) { l.onGuildDetailsSucceded(id); }},
                 {204, Fail(&Listener::onGuildDetailsFailed, Error::E_USER_HAS_NO_GUILD)}});
}

bool GuildsManager::OnSearch(const std::string& body, const std::string&, int status) {
    const Json reply = Parse(body);
    // The cache is filled before the listener hears the ids, so each id it receives can be passed
    // to GetGuildByID at once. Other statuses leave the cache alone and the list empty.
    const std::vector<std::string> ids = status == 200 ? ReadGuildList(reply) : std::vector<std::string>{};
    const auto failed = &Listener::onGuildSearchFailed;
    // The time left goes out with success and with 429. A 429 whose body holds timeLeft 5000 ends
    // as onGuildSearchFailed(E_GUILD_TOO_MANY_REQUESTS, 5000); a 404 reports -1.
    return Tell(m_kGuildsListener, status,
                {{200, [&](Listener& l) { l.onGuildSearchSucceded(ids, TimeLeft(reply)); }},
                 {404, Fail(failed, Error::E_GUILD_NOT_EXISTS)},
                 {429, Fail(failed, Error::E_GUILD_TOO_MANY_REQUESTS, TimeLeft(reply))}});
}

// Reads its list the same way as OnSearch and into the same cache, so a guild that is both
// suggested and found has one entry.
bool GuildsManager::OnSuggest(const std::string& body, const std::string&, int status) {
    const Json reply = Parse(body);
    const std::vector<std::string> ids = status == 200 ? ReadGuildList(reply) : std::vector<std::string>{};
    const auto failed = &Listener::onGuildSuggestionsFailed;
    return Tell(m_kGuildsListener, status,
                {{200, [&](Listener& l) { l.onGuildSuggestionsSucceded(ids, TimeLeft(reply)); }},
                 {404, Fail(failed, Error::E_GUILD_ANY_SUGGESTION, TimeLeft(reply))},
                 {429, Fail(failed, Error::E_GUILD_ANY_SUGGESTION, TimeLeft(reply))}});
}

// Of the failures, 406 alone carries the time from the reply; the rest report -1. Note that 429
// stands for a full guild on this path, not for too many requests as in OnSearch or OnSend. The
// joined guild is named by id and not cached here.
bool GuildsManager::OnJoin(const std::string& body, const std::string&, int status) {
    const Json reply = Parse(body);
    const auto failed = &Listener::onGuildJoinFailed;
    return Tell(m_kGuildsListener, status,
                {{200, [&](Listener& l) { l.onGuildJoinSucceded(reply["guildId"].AsString()); }},
                 {406, Fail(failed, Error::E_USER_NOT_ACCEPTED, TimeLeft(reply))},
                 {403, Fail(failed, Error::E_USER_INCORRECT_TIME)},
                 {404, Fail(failed, Error::E_GUILD_NOT_EXISTS)},
                 {405, Fail(failed, Error::E_USER_ALREADY_IN_GUILD)},
                 {417, Fail(failed, Error::E_GUILD_CHANGED)},
                 {423, Fail(failed, Error::E_GUILD_LOCKED)},
                 {429, Fail(failed, Error::E_GUILD_FULL)}});
}

// The reply's body is not read, so m_bLocked in the cache changes with the next ReadGuild and not
// here.
bool GuildsManager::OnLock(const std::string&, const std::string&, int status) {
    const auto failed = &Listener::onGuildLockFailed;
    return Tell(m_kGuildsListener, status,
                {{200, [](Listener& l) { l.onGuildLockSucceded(); }},
                 {401, Fail(failed, Error::E_USER_UNAUTHORIZED)},
                 {404, Fail(failed, Error::E_GUILD_NOT_EXISTS)}});
}

// The parsed settings are passed by reference and go away when this handler returns, so a listener
// that needs them later must copy them. The last argument switches off the outage call for this
// path.
bool GuildsManager::OnSettings(const std::string& body, const std::string&, int status) {
    const Json settings = Parse(body);
    return Tell(m_kGuildsListener, status, {{200, [&](Listener& l) { l.onGuildSettingsSucceeded(settings); }}}, false);
}

bool GuildsManager::OnMemberDetails(const std::string& body, const std::string&, int status) {
    const Json reply = Parse(body);
    const std::string id = reply["guildId"].AsString();
    if (status == 200) {
        Guild* guild = GetGuildByID(id);
        const Json members = reply["members"];
        // Members are stored just for a guild that is already cached, so its details, or a search
        // or suggestion that lists it, must have been read before. An empty list leaves the
        // previous members and count in place.
        if (guild && !members.items().empty()) {
            // Built apart from the cached list and moved in at the end, so members who have left
            // the guild do not linger.
            OrderedMap<std::string, GuildMember> read;
            for (const Json& element : members.items()) {
                const std::string uid = element["uid"].AsString();
                // Keyed by uid, so a member listed twice becomes one entry with the later values.
                GuildMember& member = read[uid];
                member.m_strUserID = uid;
                member.m_iJoinedAtMS = element["joinedAt"].AsLong();
                member.m_iLastLogin = element["lastLogin"].AsLong();
                member.m_kGameMemberData = element["gameData"];
            }
            // Counts distinct members and must come before the move below, which leaves the source
            // without a dependable size. The uids a, b, a give a count of 2.
            guild->m_iMemberCount = static_cast<int>(read.size());
            guild->m_kMembers = std::move(read);
        }
    }
    const auto failed = &Listener::onMemberDetailsFailed;
    // A 200 is reported with the id even if the guild was not cached and nothing was stored, so
    // the listener must expect null from GetGuildByID.
    return Tell(m_kGuildsListener, status,
                {{200, [&](Listener& l) { l.onMemberDetailsSucceeded(id); }},
                 {404, Fail(failed, Error::E_MEMBER_NOT_FOUND)},
                 {405, Fail(failed, Error::E_USER_HAS_NO_GUILD)}});
}

// 401 and 423 reach the listener as the same error and cannot be told apart there. The kicked
// member stays in the cached list until member details are read again.
bool GuildsManager::OnKick(const std::string&, const std::string&, int status) {
    const auto failed = &Listener::onMemberKickFailed;
    return Tell(m_kGuildsListener, status,
                {{200, [](Listener& l) { l.onMemberKickSucceeded(); }},
                 {401, Fail(failed, Error::E_USER_UNAUTHORIZED)},
                 {423, Fail(failed, Error::E_USER_UNAUTHORIZED)},
                 {404, Fail(failed, Error::E_MEMBER_NOT_IN_USER_GUILD)},
                 {405, Fail(failed, Error::E_USER_HAS_NO_GUILD)},
                 {410, Fail(failed, Error::E_GUILD_NOT_EXISTS)},
                 {429, Fail(failed, Error::E_GUILD_TOO_MANY_REQUESTS)}});
}

// The success callback has a time argument, but no time is read from this reply, so it is given
// -1.
bool GuildsManager::OnLeave(const std::string&, const std::string&, int status) {
    const auto failed = &Listener::onMemberLeaveFailed;
    return Tell(m_kGuildsListener, status,
                {{200, [](Listener& l) { l.onMemberLeaveSucceeded(-1); }},
                 {404, Fail(failed, Error::E_MEMBER_NOT_IN_USER_GUILD)},
                 {405, Fail(failed, Error::E_GUILD_NOT_EMPTY)},
                 {410, Fail(failed, Error::E_GUILD_NOT_EXISTS)}});
}

bool GuildsManager::OnIncoming(const std::string& body, const std::string&, int status) {
    const Json reply = Parse(body);
    const auto failed = &Listener::onRequestIncomingFailed;
    // A 200 with an empty body means that there are no requests and is reported just like a 404.
    // The body text is tested, not the parsed value, so an empty list of users still counts as
    // success.
    const auto found = [&](Listener& l) {
        body.empty() ? l.onRequestIncomingFailed(Error::E_REQUESTS_NOT_FOUND)
                     : l.onRequestIncomingSucceeded(reply["users"]);
    };
    return Tell(m_kGuildsListener, status,
                {{200, found},
                 {404, Fail(failed, Error::E_REQUESTS_NOT_FOUND)},
                 {401, Fail(failed, Error::E_USER_UNAUTHORIZED)},
                 {405, Fail(failed, Error::E_USER_HAS_NO_GUILD)}});
}

bool GuildsManager::OnOutgoing(const std::string& body, const std::string&, int status) {
    const Json reply = Parse(body);
    const auto failed = &Listener::onRequestOutgoingFailed;
    // Treats an empty body as OnIncoming does, but takes the result from "reqStatuses", not
    // "users". In the table below, 405 stands for a user who is already in a guild, where for
    // incoming requests it is a user who has none.
    const auto found = [&](Listener& l) {
        body.empty() ? l.onRequestOutgoingFailed(Error::E_REQUESTS_NOT_FOUND)
                     : l.onRequestOutgoingSucceeded(reply["reqStatuses"]);
    };
    return Tell(m_kGuildsListener, status,
                {{200, found},
                 {404, Fail(failed, Error::E_REQUESTS_NOT_FOUND)},
                 {405, Fail(failed, Error::E_USER_ALREADY_IN_GUILD)}});
}

// 405 and 409 both end as E_USER_ALREADY_IN_GUILD. As in OnJoin, just 406 passes on the time from
// the reply; 429 is too many requests here and reports -1.
bool GuildsManager::OnSend(const std::string& body, const std::string&, int status) {
    const Json reply = Parse(body);
    const auto failed = &Listener::onRequestSendFailed;
    return Tell(m_kGuildsListener, status,
                {{200, [](Listener& l) { l.onRequestSendSucceeded(); }},
                 {406, Fail(failed, Error::E_USER_NOT_ACCEPTED, TimeLeft(reply))},
                 {403, Fail(failed, Error::E_USER_INCORRECT_TIME)},
                 {404, Fail(failed, Error::E_GUILD_NOT_EXISTS)},
                 {405, Fail(failed, Error::E_USER_ALREADY_IN_GUILD)},
                 {409, Fail(failed, Error::E_USER_ALREADY_IN_GUILD)},
                 {417, Fail(failed, Error::E_GUILD_CHANGED)},
                 {423, Fail(failed, Error::E_GUILD_LOCKED)},
                 {429, Fail(failed, Error::E_GUILD_TOO_MANY_REQUESTS)}});
}

bool GuildsManager::OnCancel(const std::string& body, const std::string&, int status) {
    const Json reply = Json::Parse(body);
    if (reply.isNone() || reply.isNull()) return false;
    const auto failed = &Listener::onRequestCancelFailed;
    return Tell(m_kGuildsListener, status,
                {{200, [](Listener& l) { l.onRequestCancelSucceeded(); }},
                 {401, Fail(failed, Error::E_USER_UNAUTHORIZED)},
                 {404, Fail(failed, Error::E_GUILD_NOT_EXISTS)}});
}

// Several codes differ from those of OnJoin although both end with a user entering a guild: a full
// guild is 403 here and 429 there, and a missing guild is 410 here because 404 is taken by the
// user who was to be accepted.
bool GuildsManager::OnAccept(const std::string&, const std::string&, int status) {
    const auto failed = &Listener::onRequestAcceptFailed;
    return Tell(m_kGuildsListener, status,
                {{200, [](Listener& l) { l.onRequestAcceptSucceeded(); }},
                 {401, Fail(failed, Error::E_USER_UNAUTHORIZED)},
                 {403, Fail(failed, Error::E_GUILD_FULL)},
                 {404, Fail(failed, Error::E_USER_NOT_FOUND)},
                 {405, Fail(failed, Error::E_USER_ALREADY_IN_GUILD)},
                 {409, Fail(failed, Error::E_USER_ALREADY_IN_GUILD)},
                 {410, Fail(failed, Error::E_GUILD_NOT_EXISTS)},
                 {417, Fail(failed, Error::E_GUILD_CHANGED)},
                 {423, Fail(failed, Error::E_GUILD_LOCKED)}});
}

// As in OnAccept, 404 is about the user named in the request and not about a guild.
bool GuildsManager::OnReject(const std::string&, const std::string&, int status) {
    const auto failed = &Listener::onRequestRejectFailed;
    return Tell(m_kGuildsListener, status,
                {{200, [](Listener& l) { l.onRequestRejectSucceeded(); }},
                 {401, Fail(failed, Error::E_USER_UNAUTHORIZED)},
                 {404, Fail(failed, Error::E_USER_NOT_FOUND)},
                 {405, Fail(failed, Error::E_USER_HAS_NO_GUILD)}});
}

// There is no 404 row, since this command names no user who could be missing.
bool GuildsManager::OnRejectAll(const std::string&, const std::string&, int status) {
    const auto failed = &Listener::onRequestRejectAllFailed;
    return Tell(m_kGuildsListener, status,
                {{200, [](Listener& l) { l.onRequestRejectAllSucceeded(); }},
                 {401, Fail(failed, Error::E_USER_UNAUTHORIZED)},
                 {405, Fail(failed, Error::E_USER_HAS_NO_GUILD)}});
}

}  // namespace game
