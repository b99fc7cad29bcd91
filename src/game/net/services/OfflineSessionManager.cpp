/*
 * Keeps the id of the current offline session in the preferences and runs the sync in which the
 * server picks between the device's progress and its own. OnCreate ties the sync command to its
 * handler. SendSyncCommand then sends the previous session id, the last save and the progress, and
 * the reply brings a verdict and the session id to adopt.
 */
#include "game/net/services/OfflineSessionManager.h"

#include "engine/base/Preferences.h"
#include "engine/reflect/Describe.h"
#include "game/core/framework/GameContext.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"

namespace game {
namespace {

using enum OfflineSessionManager::eOfflineSessionSyncResult;

constexpr std::string_view KEY_CACHED_OFFLINE_SESSION_ID = "CachedOfflineSessionID";

// A text that matches none of the three names compared here gives E_DOWNLOAD_REQUIRED, the result
// for which the handler also calls onDownloadRequired.
OfflineSessionManager::eOfflineSessionSyncResult ResultOf(std::string_view verdict) {
    if (verdict == "UPLOAD_REQUIRED") return E_UPLOAD_REQUIRED;
    if (verdict == "USER_ACTION_REQUIRED") return E_USER_ACTION_REQUIRED;
    return verdict == "SYNC_MATCH" ? E_SYNC_MATCH : E_DOWNLOAD_REQUIRED;
}

}  // namespace

DESCRIBE(OfflineSessionManager)

Ptr<OfflineSessionManager> OfflineSessionManager::SharedInstance() {
    return GameContext::AddMainComponent<OfflineSessionManager>();
}

void OfflineSessionManager::OnCreate() {
    NetworkManager::SharedInstance()->RegistryCmdToEndPoint(GameSessionManager::GAME_END_POINT, CMD_SYNC,
                                                            {this, &OfflineSessionManager::OnOfflineSyncResponse});
}

int OfflineSessionManager::GetCurrentOfflineSessionID() {
    return Preferences::GetInt(KEY_CACHED_OFFLINE_SESSION_ID);
}

int OfflineSessionManager::GetNewOfflineSessionID() {
    SetLastOnlineSessionID(GetCurrentOfflineSessionID() + 1);
    return GetCurrentOfflineSessionID();
}

void OfflineSessionManager::SetLastOnlineSessionID(int sessionId) {
    // The old id must be read before it is overwritten. With 7 stored, a call with 8 leaves 8 in
    // the preferences and 7 as the previous id.
    m_previousSessionId = GetCurrentOfflineSessionID();
    Preferences::SetInt(KEY_CACHED_OFFLINE_SESSION_ID, sessionId);
    Preferences::Flush();
}

void OfflineSessionManager::SendSyncCommand(int lastSave, const Json& progress) {
    const Json arguments =
        Json::Object({{"lastSession", GetPreviousOfflineSessionID()}, {"lastSave", lastSave}, {"progress", progress}});
    const Json body = Json::Object(
        {{"args", Json::Array({arguments})}, {"sid", GameSessionManager::SharedInstance()->GetSessionID()}});
    ServerManager::SharedInstance()->FlushActionsNow(GameSessionManager::GAME_END_POINT, CMD_SYNC, body, body);
}

bool OfflineSessionManager::OnOfflineSyncResponse(const std::string& body, const std::string&, int status) {
    const Json reply = Json::Parse(body);
    GameSessionManager& session = *GameSessionManager::SharedInstance();
    // A failure whose body parses logs the session out; one without a readable body leaves the
    // login as it is.
    if (!reply.isNone() && status != 200) session.LogOutFromServer(false, false);
    // A reply with no verdict must not read as "replace the player's progress".
    const Json verdict = reply["res"]["status"];
    if (status != 200 || !verdict.isText()) return true;

    // Both ids are replaced before the callbacks run, so code called from them already finds the
    // server's session id.
    SetLastOnlineSessionID(reply["sid"].AsInt());
    session.SetSessionID(reply["sid"].AsInt());
    const eOfflineSessionSyncResult result = ResultOf(verdict.text());
    if (result == eOfflineSessionSyncResult::E_DOWNLOAD_REQUIRED) onDownloadRequired();
    m_listener(result);
    return true;
}

}  // namespace game
