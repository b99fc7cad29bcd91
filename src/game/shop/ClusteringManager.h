#pragma once

#include "engine/base/DateTime.h"
#include "game/core/singletons/Singleton.h"
#include "game/net/facade/ServerCommand.h"

namespace game {

/// Finds out which cluster of players this one belongs to, which decides the offers and ads that they see. The server
/// assigns it; if it has not after some runs, the generic one serves, and the server is told.
class ClusteringManager : public Singleton<ClusteringManager> {
public:
    static constexpr std::string_view GET_CLUSTER_ID = "/api/cluster/get";
    static constexpr std::string_view CLUSTER_GENERIC = "CLUSTER_GENERIC";

    /// Empty while there is none yet. Each such call may ask the server.
    std::string GetClusterId();
    void Update();
    /// Tells the server the id in use, if it does not know it.
    void SyncWithServer();
    /// Asks for the cluster, with the player's progress and spending.
    void SendRequestToServer();

private:
    bool OnGetClusterResponse(const std::string& body, const std::string& url, int status);
    void OnSetClusterIdResponse(const ErrorPtr& error, const ServerResponse& response);

    bool m_syncingWithServer = false;
    DateTime m_nextSyncTimestamp;
};

}  // namespace game
