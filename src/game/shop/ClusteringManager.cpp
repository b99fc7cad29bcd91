/*
 * Settles which cluster the current player is in and keeps profile and server in agreement.
 * GetClusterId() answers from the profile, or asks the server and, some runs later, falls back to
 * the generic id. The server's answer comes later to OnGetClusterResponse(), which writes the
 * profile. The profile's clusterSynced flag says whether the server knows the id; while it is
 * false, Update() keeps sending the id through SyncWithServer().
 */
#include "game/shop/ClusteringManager.h"

#include "game/app/FeatureSettingsManager.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/net/GameServerManager.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"
#include "game/profile/UsersManager.h"
#include "game/shop/offers/OffersManager.h"

namespace game {

namespace {

constexpr int SYNC_RETRY_MINUTES = 5;

// Compares the games played with a threshold from the offers settings. Without that definition the
// threshold is 0.
bool HasReachedRun(std::string_view setting) {
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, OffersManagerSettings::SKU);
    return UsersManager::currentUser()->HasPlayedGames(settings ? settings->GetAsInt(setting) : 0);
}

}  // namespace

std::string ClusteringManager::GetClusterId() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (std::string id = user->GetClusterId(); !id.empty()) return id;
    if (!ContentManager::ready() || !HasReachedRun("calculateClusterAtRun")) return {};

    // The reply comes through a callback, so an id that the server assigns shows up in a later
    // call.
    if (GameSessionManager::SharedInstance()->IsLogged()) SendRequestToServer();
    if (!HasReachedRun("assignGenericClusterAtRun")) return {};

    user->SetClusterId(std::string(CLUSTER_GENERIC));
    // Must be false before SyncWithServer(), which returns at once for a synced profile.
    user->clusterSynced = false;
    SyncWithServer();
    return std::string(CLUSTER_GENERIC);
}

void ClusteringManager::Update() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user || user->clusterSynced) return;

    const DateTime now = GameServerManager::GetEstimatedServerTime();
    if (now < m_nextSyncTimestamp) return;
    SyncWithServer();
    // Set whatever the outcome: an attempt at 12:00 that fails is repeated from 12:05 on, not at
    // the next update.
    m_nextSyncTimestamp = now.AddMinutes(SYNC_RETRY_MINUTES);
}

void ClusteringManager::SyncWithServer() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (m_syncingWithServer || user->clusterSynced) return;
    m_syncingWithServer = true;
    GameServerManager::SharedInstance()->Clustering_SetClusterId(user->GetClusterId(),
                                                                 {this, &ClusteringManager::OnSetClusterIdResponse});
}

void ClusteringManager::OnSetClusterIdResponse(const ErrorPtr& error, const ServerResponse& response) {
    // Cleared on errors too, or no later sync could start. After an error or a null result
    // clusterSynced stays false, so Update() tries again.
    m_syncingWithServer = false;
    const Json result = response.json()["result"];
    if (!error && !result.isNone()) UsersManager::currentUser()->clusterSynced = result.AsBool();
}

void ClusteringManager::SendRequestToServer() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    const Json facts =
        Json::Object({{"accountId", UserProfile::userId()},
                      {"deviceProfile", FeatureSettingsManager::instance()->Device_CalculatedProfileOrder()},
                      {"maxProgression", std::to_string(user->GetPlayerProgress())},
                      {"fireRushes", std::to_string(user->firerushesCount)},
                      {"shopEntered", user->hasEnteredShop ? "true" : "false"},
                      {"gemsSpent", std::to_string(user->gemsSpent)},
                      {"score", std::to_string(user->totalScore)},
                      {"boostTime", std::to_string(user->boostTime)},
                      {"paidOrganic", user->paidOrganic}});

    // The handler is registered before the command goes out, so that it is in place when the reply
    // comes.
    NetworkManager::SharedInstance()->RegistryEndPoint(GET_CLUSTER_ID, EPacketEncryption::E_ENCRYPTION_AES,
                                                       {200, 404, 500, 503},
                                                       {this, &ClusteringManager::OnGetClusterResponse});
    const Ptr<GameSessionManager> session = GameSessionManager::SharedInstance();
    ServerManager::SharedInstance()->SendCommand(
        GET_CLUSTER_ID, {{"uid", session->GetUID()}, {"token", session->GetUserToken()}}, facts.ToString());
}

bool ClusteringManager::OnGetClusterResponse(const std::string& body, const std::string& url, int status) {
    const Json reply = Json::Parse(body);
    if ((status != 200 && status != 204) || !reply["result"].isBool() || !reply["result"].AsBool()) return false;
    if (!reply.Has("clusterId")) return true;

    const Ptr<UserProfile> user = UsersManager::currentUser();
    const std::string current = user->GetClusterId();
    const std::string assigned = reply["clusterId"].AsString();
    // The server may fill an empty id or replace the generic one, and it knows that id already, so
    // no sync is needed. Otherwise the profile wins: with A in the profile and B in the reply, A
    // is kept and sent to the server.
    if (current.empty() || current == CLUSTER_GENERIC) {
        user->SetClusterId(assigned);
        user->clusterSynced = true;
    } else if (current != assigned) {
        user->clusterSynced = false;
        SyncWithServer();
    }
    return true;
}

}  // namespace game
