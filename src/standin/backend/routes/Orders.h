#pragma once

#include <string>

namespace standin {

/// What a channel tells the order server or the pay server once the player has paid. False if the built-in servers are
/// not running, do not know the order or cannot write it down.
bool ReportPayment(const std::string& orderId);
/// What a channel that names its players by a session tells the pay server at a login. False if it could not.
bool OpenChannelSession(const std::string& channel, const std::string& sessionId, const std::string& accountId);

}  // namespace standin
