#pragma once

#include "game/core/time/DeltaTimer.h"

namespace game {

/// The client of the chat's multi-user rooms. The connection is the device's: it reports what happens as native
/// events, and the manager keeps the rooms it follows, their users with an away state and a bounded history, asks the
/// game server which room suits a language, and tells one listener of every change. This edition sends nothing to
/// the device, so connecting, joining, leaving, sending and renaming change only the manager's own state.
class XMPPManager : public Component {
    CLASS(XMPPManager, Component)

public:
    static constexpr std::string_view CHAT_GET_ROOM_ENDPOINT = "/api/chatManager/getRoom";
    /// Begins the messages that the game itself sends through a room.
    static constexpr std::string_view s_strEncryptGameHeader = "[@System]";
    static constexpr float c_fRoomsUpdateTime = 1000.f;  // milliseconds between away checks

    enum class EXMPPMessageType {
        E_XMPP_MESSAGE_HAS_JOINED = 0,
        E_XMPP_MESSAGE_HAS_LEFT = 1,
        E_XMPP_MESSAGE_I_SAY = 2,
        E_XMPP_MESSAGE_SOMEONE_SAYS = 3,
        E_XMPP_MESSAGE_GAME_RELATED = 4,
    };

    enum class EJoinRoomFailedReason {
        E_BAD_REQUEST,
        E_CONFLICT,
        E_FEATURE_NOT_IMPLEMENTED,
        E_FORBIDDEN,
        E_GONE,
        E_INTERNAL_SERVER_ERROR,
        E_ITEM_NOT_FOUND,
        E_JID_MALFORMED,
        E_NOT_ACCEPTABLE,
        E_NOT_ALLOWED,
        E_NOT_AUTHORIZED,
        E_POLICY_VIOLATION,
        E_RECIPIENT_UNAVAILABLE,
        E_REDIRECT,
        E_REGISTRATION_REQUIRED,
        E_REMOTE_SERVER_NOT_FOUND,
        E_REMOTE_SERVER_TIMEOUT,
        E_RESOURCE_CONSTRAINT,
        E_SERVICE_UNAVAILABLE,
        E_SUBSCRIPTION_REQUIRED,
        E_UNDEFINED_CONDITION,
        E_UNEXPECTED_REQUEST,
        E_BEST_ROOM_CALL,
        E_FAILED_UNKNOWN,
    };

    struct XMPPConfig {
        std::string m_strXMPPHost;
        int m_iXMPPHostPort = -1;
        std::string m_strXMPPDomain;
        std::string m_strXMPPResource;
        std::string m_strXMPPUser;
        std::string m_strXMPPParole;  // the chat account's password; never logged
        std::string m_strXMPPNickName;

        bool IsValid() const;
    };

    struct XMPPUserData {
        static constexpr float c_fAwayTime = 300000.f;  // milliseconds without a word before a user is away

        std::string m_strUserID;
        std::string m_strUserNickName;
        std::string m_strUserDisplayName;
        std::string m_strRoomName;
        bool m_bIsAway = true;
        DeltaTimer m_kAwayTimer;

        bool GetAwayState() const { return m_bIsAway; }
    };

    struct XMPPMessage {
        std::shared_ptr<XMPPUserData> m_kUser;
        EXMPPMessageType m_eMessageType = EXMPPMessageType::E_XMPP_MESSAGE_SOMEONE_SAYS;
        std::string m_strMessage;
        int64_t m_iTimeStamp = 0;  // Unix milliseconds
        bool m_bIsFromRoomHistoric = false;
    };

    struct XMPPRoomData {
        std::string m_strRoomName;
        std::string m_strRoomConference;
        std::map<std::string, std::shared_ptr<XMPPUserData>> m_kUsers;
        bool m_bIsJoined = false;
        std::vector<XMPPMessage> m_kMessages;  // a ring of `m_iRoomMaxMessages`
        int m_iCurrentMessageIdx = 0;
        int m_iRoomMaxMessages = 1;
    };

    struct XMPPBestRoom {
        std::string m_strRoomName;
        int m_iCurrentUserCount = 0;
        std::string m_strRoomLanguage;
        std::string m_strRoomConference;
        int m_iRoomMaxMessages = -1;
    };

    /// Every answer does nothing unless overridden.
    class XMPPListenerBase {
    public:
        virtual ~XMPPListenerBase() = default;
        virtual void onConnectedToXMPP() {}
        virtual void onDisconnectedFromXMPP() {}
        virtual void onJoinRoom(const std::string& roomName) {}
        virtual void onLeaveRoom(const std::string& roomName) {}
        virtual void onBestRoomPreparing(const XMPPBestRoom& bestRoomInfo) {}
        virtual void onCouldNotConnectToRoom(const std::string& roomName, EJoinRoomFailedReason reason) {}
        virtual void onUserJoinRoom(const std::string& roomName, const std::string& nickName) {}
        virtual void onUserLeaveRoom(const std::string& roomName, const std::string& nickName) {}
        virtual void onChangeAwayState(const std::string& roomName, const std::string& userId, bool isAway) {}
        virtual void onNewMessage(const std::string& roomName, const std::string& userId, int64_t timeStamp) {}
    };

    static Ptr<XMPPManager> SharedInstance();
    std::string ToString() const { return "XMPPManager"; }

    /// A native event of the type "EventTypeXMPP".
    void onNativeEventXMPP(const std::string& jsonEvent);

    /// Ignored unless the configuration is valid.
    void Initialise(const XMPPConfig& config);
    bool CheckIfInitialised() const { return m_bInitialised; }
    bool IsConnected() const { return m_bInitialised && m_bIsXMPPConnected; }
    void Disconnect() {}
    void Reconnect() {}

    /// Not owned; may be none.
    void SetListener(XMPPListenerBase* listener) { m_pXMPPListener = listener; }
    XMPPListenerBase* GetListener() const { return m_pXMPPListener; }
    const XMPPConfig& GetXMPPConfig() const { return m_kXMPPConfig; }
    const XMPPBestRoom& GetCurrentBestRoomInfo() const { return m_kCurrentRequestingBestRoom; }

    void JoinBestRoom(const std::string& language, const std::string& roomConference, int maxRoomMessages);
    void RequestBestRoom(const std::string& languageCode);
    bool OnBestRoomResponse(const std::string& response, const std::string& command, int responseCode);
    void JoinRoom(const std::string& roomName, const std::string& roomConference, int maxRoomMessages);
    void LeaveRoom(const std::string& roomName, const std::string& roomConference);
    /// Builds the text that a transport would send; this edition has none. Returns it, empty for an unknown room.
    std::string SendMessageToRoom(const std::string& roomName, const std::string& roomConference,
                                  EXMPPMessageType messageType, const std::string& message);
    void ChangeNickName(const std::string& nickName);
    void GetRoomUsers(const std::string& roomName, std::vector<std::shared_ptr<XMPPUserData>>& users);
    /// Ordered by time stamp; equal ones keep the order they came in.
    void GetRoomMessages(const std::string& roomName, std::vector<XMPPMessage>& messages);

    void AddNewRoom(const std::string& roomName);
    void RemoveRoom(const std::string& roomName);
    bool AddNewUserToRoom(const std::string& roomName, const std::string& userId, const std::string& nickName,
                          const std::string& displayName, bool bHistoricMessage);
    void RemoveUserFromRoom(const std::string& roomName, const std::string& userId);
    void AddNewMessageToRoom(const std::string& roomName, const std::string& userId, const std::string& nickName,
                             EXMPPMessageType type, const std::string& text, int64_t timeStamp, bool bGetTimeStamp);

    /// Code units above 127 as "\u" escapes, and the five markup characters as entities.
    static std::string XMPPToSafeString(std::string_view text);
    /// The reverse. An escape whose four characters are not all hex digits is left as it stands.
    static std::string XMPPFromSafeString(std::string_view text);
    static EJoinRoomFailedReason ReasonFromText(std::string_view reason);
    /// Away checks run on the real-time clock; a test may run one at once.
    void CheckAwayStates();

private:
    void OnStart() override;
    void OnFrame() override;

    void OnUserJoinEvent(const Json& parameters);
    void OnUserLeaveEvent(const Json& parameters);
    void OnNewMessageEvent(const Json& parameters);
    void SetAwayState(XMPPRoomData& room, XMPPUserData& user, bool away);
    XMPPRoomData* FindRoom(const std::string& roomName);
    std::shared_ptr<XMPPUserData> FindUser(XMPPRoomData& room, const std::string& userId);

    bool m_bInitialised = false;
    bool m_bIsXMPPConnected = false;
    XMPPListenerBase* m_pXMPPListener = nullptr;
    XMPPConfig m_kXMPPConfig;
    std::map<std::string, XMPPRoomData> m_kRoomsData;
    DeltaTimer m_kRoomsUpdateTimer;
    std::recursive_mutex m_kMutex;
    XMPPBestRoom m_kCurrentRequestingBestRoom;
};

}  // namespace game
