#pragma once

#include "engine/base/Json.h"
#include "engine/scene/Component.h"

namespace game {

/// Numbers the sessions that are played without the server, and asks the server whose progress should win.
class OfflineSessionManager : public Component {
    CLASS(OfflineSessionManager, Component)

public:
    enum class eOfflineSessionSyncResult {
        E_DOWNLOAD_REQUIRED,
        E_UPLOAD_REQUIRED,
        E_USER_ACTION_REQUIRED,
        E_SYNC_MATCH
    };

    static constexpr std::string_view CMD_SYNC = "sync";
    /// When the server's copy is to replace the device's: the tracking's logs of the device are then discarded.
    static inline Callback<> onDownloadRequired;

    static Ptr<OfflineSessionManager> SharedInstance();
    void SetListener(Callback<eOfflineSessionSyncResult> onSyncReceived) { m_listener = std::move(onSyncReceived); }

    static int GetCurrentOfflineSessionID();
    int GetNewOfflineSessionID();
    void SetLastOnlineSessionID(int sessionId);
    /// The id that the last change replaced; the current one if there has been none.
    int GetPreviousOfflineSessionID() const { return m_previousSessionId.value_or(GetCurrentOfflineSessionID()); }

    void SendSyncCommand(int lastSave, const Json& progress);

private:
    void OnCreate() override;
    bool OnOfflineSyncResponse(const std::string& body, const std::string& url, int status);

    Callback<eOfflineSessionSyncResult> m_listener;
    std::optional<int> m_previousSessionId;
};

}  // namespace game
