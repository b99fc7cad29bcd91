#pragma once

#include "game/net/NetworkManager.h"

namespace game {

/// A request queue that answers at once from prepared replies, and otherwise with status 200 and "{}".
class DummyNetworkManager : public NetworkManager {
    CLASS(DummyNetworkManager, NetworkManager)

public:
    /// `key` is an endpoint, a command of "/game" or the name of a gameplay action.
    void SetForcedResponse(std::string key, int status, std::string body);
    void ResetResponses() { m_responses.clear(); }
    void UploadPacket(Packet packet) override;

    /// Gets the endpoint after each answer.
    Callback<const std::string&> OnResponseSent;

private:
    struct ForcedResponse {
        int status = 200;
        std::string body = "{}";
    };

    ForcedResponse ProcessActionList(std::string_view body) const;

    OrderedMap<std::string, ForcedResponse> m_responses;
};

}  // namespace game
