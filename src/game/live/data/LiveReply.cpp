/*
 * Turns a raw server answer into parsed JSON plus a ComunicationErrorCodes, so that live-data
 * handlers need not repeat the checks. The callback made by LiveReply owns its call name and
 * handler and can outlive the caller.
 */
#include "game/live/data/LiveReply.h"

#include "engine/device/Device.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/devtools/ControlPanel.h"
#include "game/net/GameSessionManager.h"

namespace game {

GameServerManager::ServerCallback LiveReply(std::string call, LiveReplyHandler handler) {
    return
        [call = std::move(call), handler = std::move(handler)](const ErrorPtr& error, const ServerResponse& response) {
            using enum ComunicationErrorCodes;
            const std::optional<std::string> text = ReplyText(response);
            if (FeatureSettingsManager::IsDebugEnabled()) {
                if (error) ControlPanel::LogError(fmt::format("[{}]{}", call, error->message()), ELogChannel::LiveData);
                if (text) ControlPanel::Log(fmt::format("[{}]{}", call, *text), ELogChannel::LiveData);
            }
            // The checks go from transport to content, and the first that fails decides the code.
            // The handler is called once on each path, with an empty Json for these three
            // failures.
            if (error) return handler({}, NET_ERROR);
            if (!text) return handler({}, NO_RESPONSE);
            const Json reply = Json::Parse(*text);
            if (reply.isNone()) return handler({}, RESPONSE_NOT_VALID);
            // An errorCode of 607 arrives as EVENT_NOT_FOUND and 0 as NO_ERROR. The fallback -1 is
            // in no row of the table, so it gives OTHER_ERROR.
            handler(reply, reply.Has("errorCode") ? ErrorCodeIntToEnum(reply["errorCode"].AsInt(-1)) : NO_ERROR);
        };
}

std::optional<std::string> ReplyText(const GameServerManager::ServerResponse& response) {
    if (response.response.empty()) return std::nullopt;
    return response.response;
}

bool CanReachLiveServer() {
    return Device::reachability() != Reachability::None && GameSessionManager::SharedInstance()->IsLogged();
}

}  // namespace game
