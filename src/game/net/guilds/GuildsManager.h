/*
 * Declares the guild client, the data it caches and the listener interface through which it
 * answers. Callers set a listener, call Initialise and then use the request methods; results come
 * later as listener calls that mostly carry ids, and the ids are looked up in the cache. Guilds,
 * quests and quest instances each live in a map inside the manager, and callers receive pointers
 * or references into those maps, not copies. Everything is answered through one listener pointer,
 * so a new listener also gets the replies to requests made under the previous one.
 */
#pragma once

#include "engine/base/OrderedMap.h"
#include "game/live/customiser/CustomiserPopupConfig.h"

namespace game {

/// The guild client: create, edit, delete and look up guilds, search and suggest them, join, lock, handle members and
/// join requests, and keep the guild quests. Each operation is one server command with the session's user id and
/// token; each reply ends in one call on the single listener. Every guild a reply describes is cached.
class GuildsManager : public Component {
    CLASS(GuildsManager, Component)

public:
    // The guild, member and request paths are each used twice: Initialise registers the reply
    // handler under one, and the request method passes the same constant to Send.
    static constexpr std::string_view GUILDS_CREATE = "/api/guild/create";
    static constexpr std::string_view GUILDS_EDIT = "/api/guild/edit";
    static constexpr std::string_view GUILDS_DELETE = "/api/guild/delete";
    static constexpr std::string_view GUILDS_DETAIL = "/api/guild/detail";
    static constexpr std::string_view GUILDS_SEARCH = "/api/guild/search";
    static constexpr std::string_view GUILDS_SUGGESTED = "/api/guild/suggest";
    static constexpr std::string_view GUILDS_JOIN = "/api/guild/join";
    static constexpr std::string_view GUILDS_LOCKSTATE = "/api/guild/lock";
    static constexpr std::string_view GUILDS_MEMBER_DETAIL = "/api/guild/member/details";
    static constexpr std::string_view GUILDS_MEMBER_KICK = "/api/guild/member/kick";
    static constexpr std::string_view GUILDS_MEMBER_LEAVE = "/api/guild/member/leave";
    static constexpr std::string_view GUILDS_REQUEST_INCOMING = "/api/guild/requests/incoming";
    static constexpr std::string_view GUILDS_REQUEST_OUTGOING = "/api/guild/requests/outgoing";
    static constexpr std::string_view GUILDS_REQUEST_SEND = "/api/guild/requests/send";
    static constexpr std::string_view GUILDS_REQUEST_CANCEL = "/api/guild/requests/cancel";
    static constexpr std::string_view GUILDS_REQUEST_ACCEPT = "/api/guild/requests/accept";
    static constexpr std::string_view GUILDS_REQUEST_REJECT = "/api/guild/requests/reject";
    static constexpr std::string_view GUILDS_REQUEST_REJECT_ALL = "/api/guild/requests/rejectall";
    static constexpr std::string_view GUILDS_SETTINGS = "/api/guild/settings";
    static constexpr std::string_view GUILDS_QUESTS_DELTAS = "/api/questm/deltas";
    static constexpr std::string_view GUILDS_QUESTS_STATUS = "/api/questm/statuses";

    static constexpr std::string_view PREF_INSTALL_DATE = "Guilds.QuestZIP.InstallDate";
    static constexpr std::string_view PREF_TIME_STAMP = "Guilds.QuestZIP.TimeStamp";

    // Reasons passed to the failure callbacks. For guild, member and request calls,
    // E_GUILD_INVALID_CONFIG and E_USER_NOT_LOGGED are raised before anything is sent; the others
    // used there are chosen from the status of a reply.
    enum class EGuildErrors {
        E_GUILD_INVALID_CONFIG,
        E_GUILD_NAME_CONFLICT,
        E_GUILD_NOT_EXISTS,
        // Answer to a 405 when deleting or leaving a guild.
        E_GUILD_NOT_EMPTY,
        E_GUILD_ANY_SUGGESTION,
        // Comes from a 429 when joining directly, but from a 403 when accepting a request.
        E_GUILD_FULL,
        E_GUILD_LOCKED,
        E_GUILD_TOO_MANY_REQUESTS,
        // Comes from a 417 when joining, sending a request or accepting one.
        E_GUILD_CHANGED,
        E_USER_NOT_LOGGED,
        E_USER_ALREADY_IN_GUILD,
        E_USER_UNAUTHORIZED,
        E_USER_HAS_NO_GUILD,
        E_USER_NOT_FOUND,
        E_USER_NOT_ACCEPTED,
        E_USER_INCORRECT_TIME,
        E_MEMBER_NOT_IN_USER_GUILD,
        E_MEMBER_NOT_FOUND,
        // Sent for a 404 on the incoming and outgoing lists, and also for a 200 that has an empty
        // body.
        E_REQUESTS_NOT_FOUND,
        E_GUILD_ACTION_FORBIDDEN,
        // The guild, member and request replies do not use this for a 503; they call
        // onGuildsServiceIsUnavailable instead.
        E_SERVICE_UNAVAILABLE,
        E_GUILD_CONDITIONS_CHANGED,
        E_STATUS_NOT_FOUND,
    };

    // The switch carries no wanted state, so two switches in a row can undo each other, while
    // repeating the locked or unlocked value asks for the same state again.
    enum class EGuildLockedState { E_GUILD_SWITCH_LOCK, E_GUILD_LOCKED, E_GUILD_UNLOCKED };

    enum class EQuestsState {
        E_QUESTS_UNKNOWN,
        E_QUESTS_LOCAL_FILE_CHECK,
        E_QUESTS_READ,
        E_QUESTS_NEED_CALL_DELTAS,
        E_QUESTS_MAKING_DELTAS,
        E_QUESTS_FINISH_NO_DELTAS,
        E_QUESTS_FINISH,
    };

    enum class QuestInstanceState {
        E_QUEST_PENDING,
        E_QUEST_STARTED,
        E_QUEST_CANCELLED,
        E_QUEST_COMPLETED,
        E_QUEST_EXPIRED
    };

    // Filled from the member details reply; guild details and searches do not bring members.
    struct GuildMember {
        std::string m_strUserID;
        int64_t m_iJoinedAtMS = 0;
        int64_t m_iLastLogin = 0;
        Json m_kGameMemberData;
    };

    // One cached guild, put together from two kinds of reply. ReadGuild writes all of it except
    // m_kMembers, which OnMemberDetails fills.
    struct Guild {
        std::string m_strID;
        std::string m_strName;
        std::string m_strDescription;
        bool m_bPublic = false;
        bool m_bVisible = false;
        bool m_bLocked = false;
        // Written from two sources: the count in a guild reply, or the number of distinct members
        // once their details have been read. The last reply wins.
        int m_iMemberCount = 0;
        // A starting value that ReadGuild replaces with the figure from the reply.
        int m_iMaxMemberCount = 30;
        // Empty until member details have been read for this guild, so an empty map does not mean
        // a guild without members; m_iMemberCount may already be above 0.
        OrderedMap<std::string, GuildMember> m_kMembers;
        Json m_kChatData;
        Json m_kGameGuildData;
    };

    // What a caller fills in to create or edit a guild. Both commands send every field, so the
    // defaults below count as choices: a config left alone asks for a public, visible guild.
    struct GuildConfig {
        std::string m_strName;
        std::string m_strDescription;
        bool m_bPublic = true;
        // Starts as an object because IsValid turns away none and null; a game with no data of its
        // own can leave it as it is.
        Json m_kGameGuildData = Json::Object();
        bool m_bVisible = true;
        std::string m_strChatWelcomeMessage;

        bool IsValid() const;
    };

    // A quest as defined by the server, with its texts nested by tab, then by language, then by
    // button. Its progress is not kept here but in GuildQuestInstance.
    struct GuildQuest {
        struct TabByLanguage {
            std::string m_strId;
            std::string m_strTabName;
            std::string m_strTabTitle;
            std::string m_strNormalText;
            // Keyed by action, so a tab has at most one button for each action in a given
            // language.
            std::map<ePopupButtonAction, CustomiserPopupButton> m_kTabButtons;
        };
        struct QuestTab {
            OrderedMap<std::string, TabByLanguage> m_kTabByLanguage;
        };
        struct CommonByLanguage {
            std::string m_strDisplayName;
        };

        // Stays -1 until a code has been set.
        int64_t m_iCode = -1;
        std::string m_strName;
        Json m_kGoals;
        Json m_kGameData;
        std::vector<std::string> m_kIcons;
        std::vector<QuestTab> m_kQuestTabs;
        OrderedMap<std::string, CommonByLanguage> m_kCommonByLanguage;
        Json m_kOriginalJSON;

        // Returns a reference into this quest, which is valid as long as the quest itself is.
        const Json& GetOriginalJSON() const { return m_kOriginalJSON; }
        /// False, with what came before kept, at a button whose action has no name.
        bool ProcessQuestDetails(const Json& kDetails);
    };

    // One run of a quest, with its own state, times and progress. The parent is named by an
    // int64_t code, the key type of m_kGuildQuests, and not by pointer, so the instance does not
    // keep the quest alive.
    struct GuildQuestInstance {
        // The five state names as text, one for each value of QuestInstanceState.
        static constexpr std::string_view c_strPending = "PENDING";
        static constexpr std::string_view c_strStarted = "STARTED";
        static constexpr std::string_view c_strCancelled = "CANCELLED";
        static constexpr std::string_view c_strCompleted = "COMPLETED";
        static constexpr std::string_view c_strExpired = "EXPIRED";

        int64_t m_iParentQuest = -1;
        std::string m_strUniqueID;
        // -1 stands for a time that has not been set, for this field and the next.
        int64_t m_iStartedAt = -1;
        int64_t m_iFinishedAt = -1;
        // An instance whose details have not been processed counts as expired, so it is not
        // mistaken for one that is pending or running.
        QuestInstanceState m_eState = QuestInstanceState::E_QUEST_EXPIRED;
        Json m_kGameData;
        Json m_kProgress;

        // The parent's code is a separate argument next to the details, so the caller has to know
        // which quest the instance belongs to.
        void ProcessQuestInstanceDetails(const Json& kDetails, int64_t iParentQuest);
    };

    using Error = EGuildErrors;

    /// Every answer does nothing unless overridden.
    class GuildsListenerBase {
    public:
        // Lets an owner delete a listener through the base class. The manager holds a plain
        // pointer and does not own it.
        virtual ~GuildsListenerBase() = default;
        // The id is all that is known at this point; the guild is not in the cache unless another
        // reply has brought it.
        virtual void onGuildCreationSucceded(const std::string& strGuildID) {}
        virtual void onGuildCreationFailed(Error eError) {}
        virtual void onGuildEditionSucceded() {}
        virtual void onGuildEditionFailed(Error eError) {}
        virtual void onGuildDeletionSucceded() {}
        virtual void onGuildDeletionFailed(Error eError) {}
        // The guild is already cached when this is called.
        virtual void onGuildDetailsSucceded(const std::string& strGuildID) {}
        virtual void onGuildDetailsFailed(Error eError) {}
        // The ids are in the order of the reply and are cached already. The vector belongs to the
        // handler, so copy it to keep it.
        virtual void onGuildSearchSucceded(const std::vector<std::string>& kGuildIDs, int64_t iTimeLeft) {}
        // iTimeLeft is -1 when the user is not logged in or no guild was found; for too many
        // requests it comes from the reply.
        virtual void onGuildSearchFailed(Error eError, int64_t iTimeLeft) {}
        virtual void onGuildSuggestionsSucceded(const std::vector<std::string>& kGuildIDs, int64_t iTimeLeft) {}
        virtual void onGuildSuggestionsFailed(Error eError, int64_t iTimeLeft) {}
        virtual void onGuildJoinSucceded(const std::string& strGuildID) {}
        // iTimeLeft comes from the reply for E_USER_NOT_ACCEPTED and is -1 for the other errors.
        virtual void onGuildJoinFailed(Error eError, int64_t iTimeLeft) {}
        virtual void onGuildLockSucceded() {}
        virtual void onGuildLockFailed(Error eError) {}
        // kSettings lives for the length of the call; copy it to keep it.
        virtual void onGuildSettingsSucceeded(const Json& kSettings) {}
        virtual void onGuildSettingsFailed(Error eError) {}
        // The guild may be missing from the cache, in which case its members were not stored.
        virtual void onMemberDetailsSucceeded(const std::string& strGuildID) {}
        virtual void onMemberDetailsFailed(Error eError) {}
        virtual void onMemberKickSucceeded() {}
        virtual void onMemberKickFailed(Error eError) {}
        // OnLeave passes -1 here, as its reply is not read.
        virtual void onMemberLeaveSucceeded(int64_t iTimeLeft) {}
        virtual void onMemberLeaveFailed(Error eError) {}
        virtual void onRequestIncomingSucceeded(const Json& kUserIDsRequests) {}
        virtual void onRequestIncomingFailed(Error eError) {}
        virtual void onRequestOutgoingSucceeded(const Json& kGuildIDsRequests) {}
        virtual void onRequestOutgoingFailed(Error eError) {}
        virtual void onRequestSendSucceeded() {}
        virtual void onRequestSendFailed(Error eError, int64_t iTimeLeft) {}
        virtual void onRequestCancelSucceeded() {}
        virtual void onRequestCancelFailed(Error eError) {}
        virtual void onRequestAcceptSucceeded() {}
        virtual void onRequestAcceptFailed(Error eError) {}
        virtual void onRequestRejectSucceeded() {}
        virtual void onRequestRejectFailed(Error eError) {}
        virtual void onRequestRejectAllSucceeded() {}
        virtual void onRequestRejectAllFailed(Error eError) {}
        virtual void onQuestAreReady(bool bIncludingDeltas) {}
        virtual void onQuestStatusSucceeded(const std::vector<std::string>& kQuestInstanceIDs) {}
        virtual void onQuestStatusFailed(Error eError) {}
        // Comes in place of the failure callback when a reply has status 503. It does not say
        // which request failed, so a listener with several open requests has to keep track of them
        // itself.
        virtual void onGuildsServiceIsUnavailable() {}
    };

    static Ptr<GuildsManager> SharedInstance();
    std::string ToString() const { return "GuildsManager"; }

    /// Registers the replies once, and starts the check of the local quest archive.
    void Initialise();
    // True as soon as the handlers are registered and the archive check has been started; the
    // quests may not be ready yet.
    bool isInitialised() const { return m_bInitialised; }
    /// Not owned; may be none.
    void SetListener(GuildsListenerBase* kListener) { m_kGuildsListener = kListener; }

    // Null when no reply has described the guild. The pointer leads into the cache and stays valid
    // when more guilds are added, because std::map does not move its entries; a later reply
    // changes the values behind it.
    Guild* GetGuildByID(const std::string& strGuildID);
    std::vector<Guild*> GetGuildsWithIDs(const std::vector<std::string>& kGuildIDs);

    // True means the command was sent, false that the config or the login failed a check, which
    // the listener has then already been told. The same holds for Guild_Edit.
    bool Guild_Create(const GuildConfig& kGuildConfig);
    bool Guild_Edit(const std::string& strGuildID, const GuildConfig& kGuildConfig);
    // Takes no id: the credentials are all the server gets to find the guild by.
    void Guild_Delete();
    void Guild_GetDetails();
    void Guild_SearchByName(const std::string& strName, int iCount);
    void Guild_GetSuggested(int iCount);
    void Guild_Join(const std::string& strGuildID);
    void Guild_ChangeLockState(const std::string& strGuildID, EGuildLockedState eLockedState);
    /// None for a switch.
    static Json LockBody(EGuildLockedState eLockedState);
    bool Guild_Settings();
    void Member_GetDetails();
    void Member_Kick(const std::string& strUserIDToKick);
    void Member_Leave();
    void Request_Incoming();
    void Request_Outgoing();
    void Request_Send(const std::string& strGuildID);
    void Request_Cancel(const std::string& strGuildID);
    void Request_Accept(const std::string& strUserIDToAccept);
    void Request_Reject(const std::string& strUserIDToReject);
    void Request_RejectAll();

    // Guild quests.
    EQuestsState questsState() const { return m_eQuestsState; }
    bool GetQuestsAreReady() const;
    // Takes the id as text, although the quests are keyed by int64_t.
    GuildQuest* GetGuildQuestByID(const std::string& strQuestID);
    std::vector<GuildQuest*> GetGuildQuestsWithIDs(const std::vector<std::string>& kQuestIDs);
    // Hands out the live map, so changes made by the caller are changes to the manager's own
    // quests.
    std::map<int64_t, GuildQuest>& GetGuildAllQuests() { return m_kGuildQuests; }
    GuildQuestInstance* GetGuildQuestInstanceByID(const std::string& strQuestInstanceID);
    std::vector<GuildQuestInstance*> GetGuildQuestsInstanceWithIDs(const std::vector<std::string>& kQuestInstancesIDs);
    std::map<std::string, GuildQuestInstance>& GetGuildAllQuestInstances() { return m_kGuildQuestInstances; }
    void Quests_Deltas();
    void Quests_Status();
    void Quests_AddInstance(const GuildQuestInstance* kQuestInstance);
    // Drops the instances and keeps the quest definitions. Pointers and references to entries of
    // m_kGuildQuestInstances dangle afterwards.
    void Quest_RemoveAll() { m_kGuildQuestInstances.clear(); }
    void Quest_Reset();
    void CreateGuildQuest(int64_t iQuestCode, const Json& kQuestJSON);
    void UpdateGuildQuest(int64_t iQuestCode, const Json& kQuestJSON);

    /// The folder of the local quest archive.
    static std::filesystem::path QuestsFolder();

    // The replies, as the request queue hands them over; each answers false.
    bool OnCreateReply(const std::string& body, const std::string& url, int status);
    bool OnEdit(const std::string& body, const std::string& url, int status);
    bool OnDelete(const std::string& body, const std::string& url, int status);
    bool OnDetail(const std::string& body, const std::string& url, int status);
    bool OnSearch(const std::string& body, const std::string& url, int status);
    bool OnSuggest(const std::string& body, const std::string& url, int status);
    bool OnJoin(const std::string& body, const std::string& url, int status);
    bool OnLock(const std::string& body, const std::string& url, int status);
    bool OnSettings(const std::string& body, const std::string& url, int status);
    bool OnMemberDetails(const std::string& body, const std::string& url, int status);
    bool OnKick(const std::string& body, const std::string& url, int status);
    bool OnLeave(const std::string& body, const std::string& url, int status);
    bool OnIncoming(const std::string& body, const std::string& url, int status);
    bool OnOutgoing(const std::string& body, const std::string& url, int status);
    bool OnSend(const std::string& body, const std::string& url, int status);
    bool OnCancel(const std::string& body, const std::string& url, int status);
    bool OnAccept(const std::string& body, const std::string& url, int status);
    bool OnReject(const std::string& body, const std::string& url, int status);
    bool OnRejectAll(const std::string& body, const std::string& url, int status);
    bool OnQuestDeltas(const std::string& body, const std::string& url, int status);
    bool OnQuestStatus(const std::string& body, const std::string& url, int status);

private:
    /// False while logged out.
    bool Send(std::string_view path, const Json& body = {});
    // Asked anew for each request, so a logout takes effect with the next call.
    bool LoggedIn() const;
    // Started by Initialise through StartRoutine, after m_eQuestsState has been set to the file
    // check.
    Routine CheckLocalQuestArchive();
    void ReadGuild(const std::string& id, const Json& data);
    std::vector<std::string> ReadGuildList(const Json& reply);
    void FinishQuests(bool includingDeltas);

    // Keyed by guild id; ReadGuild sets m_strID to the same value, so key and field agree.
    std::map<std::string, Guild> m_kGuilds;
    std::map<int64_t, GuildQuest> m_kGuildQuests;
    std::map<std::string, GuildQuestInstance> m_kGuildQuestInstances;
    // Checked for null before each call on it, so requests and replies work without a listener. As
    // it is not owned, it must be reset with SetListener before the listener is destroyed, or a
    // late reply will call a dead object.
    GuildsListenerBase* m_kGuildsListener = nullptr;
    // Unknown until Initialise moves it to the local file check.
    EQuestsState m_eQuestsState = EQuestsState::E_QUESTS_UNKNOWN;
    bool m_bInitialised = false;
};

}  // namespace game
