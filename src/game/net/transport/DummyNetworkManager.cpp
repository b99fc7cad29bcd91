/*
 * Answers a packet inside `UploadPacket` itself, so the handler has run before the call returns.
 * The reply is looked up among the prepared ones or, for a list of actions, put together from one
 * reply per action.
 */
#include "game/net/transport/DummyNetworkManager.h"

#include "engine/reflect/Describe.h"
#include "game/core/text/StringUtils.h"
#include "game/net/GameSessionManager.h"

namespace game {

DESCRIBE(DummyNetworkManager)

void DummyNetworkManager::SetForcedResponse(std::string key, int status, std::string body) {
    m_responses[key] = {status, std::move(body)};
}

void DummyNetworkManager::UploadPacket(Packet packet) {
    const bool onGame = packet.endPoint == GameSessionManager::GAME_END_POINT;
    const std::string command = onGame ? StringUtils::GetURLParams(packet.url).Get("cmd") : "";
    // A prepared reply for the command wins over one for the endpoint.
    const ForcedResponse reply = command == GameSessionManager::CMD_ACTIONSLIST
                                     ? ProcessActionList(packet.body)
                                     : m_responses.Get(command, m_responses.Get(packet.endPoint));

    OnResponse handler = HandlerFor(packet.endPoint, reply.status);
    if (!handler) handler = HandlerFor(NETWORK_ERROR_RESPONSE_ENTRYPOINT, reply.status);
    handler(reply.body, packet.url, reply.status);
    OnResponseSent(packet.endPoint);
}

// Actions without a name are skipped. With nothing prepared, {"args":[{"action":"a"},{}]} gives
// {"data":{"res":[{"action":"a","status":200,"ares":"{}"}]}}. `ares` holds the body as a string,
// and a failing action leaves the status of the whole reply at 200.
DummyNetworkManager::ForcedResponse DummyNetworkManager::ProcessActionList(std::string_view body) const {
    Json results = Json::Array();
    for (const Json actions = Json::Parse(body)["args"]; const Json& action : actions.items()) {
        const std::string name = action["action"].AsString();
        if (name.empty()) continue;
        const ForcedResponse reply = m_responses.Get(name);
        results.Add(Json::Object({{"action", name}, {"status", reply.status}, {"ares", reply.body}}));
    }
    return {.body = Json::Object({{"data", Json::Object({{"res", results}})}}).ToString()};
}

}  // namespace game
