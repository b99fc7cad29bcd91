#pragma once

#include <string>

namespace standin {

/// What a channel tells the order server once the player has paid. False if the built-in servers are not running, do
/// not know the order or cannot write it down.
bool ReportPayment(const std::string& orderId);

}  // namespace standin
