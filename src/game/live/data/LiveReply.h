#pragma once

#include "game/live/data/ComunicationErrorCodes.h"
#include "game/net/GameServerManager.h"

namespace game {

/// The reply's JSON, which is there also when it carries an "errorCode", and how the request ended.
using LiveReplyHandler = Callback<const Json&, ComunicationErrorCodes>;

/// The callback to give a live-data command: it logs the reply under the call's name, checks it and hands it on.
GameServerManager::ServerCallback LiveReply(std::string call, LiveReplyHandler handler);

/// The text of a command's reply; none if it has none.
std::optional<std::string> ReplyText(const GameServerManager::ServerResponse& response);

/// Whether the device has a network and the player is logged in.
bool CanReachLiveServer();

}  // namespace game
