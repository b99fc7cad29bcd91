// The clients of the order server and of the activity service.
#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Json.h"

namespace game {

/// Whose orders they are.
struct OrderAccount {
    std::string channel;
    std::string userId;
};

/// The order server. A callback runs only for a signed reply that reports success; anything else is a failure.
namespace HttpTool {

/// Hands on at most one reply. Once a frame.
void UpData();

/// The server's clock, in Unix seconds.
void QueryTime(Callback<int64_t> callback);
/// Calls back with the new order's id.
void CreatOrder(const OrderAccount& account, std::string_view productId, Callback<const std::string&> callback,
                Callback<> onFailure = {});
/// Calls back with the ids of the orders that are paid and not closed.
void QueryOrder(const OrderAccount& account, Callback<const std::vector<std::string>&> callback,
                Callback<> onFailure = {});
void CloseOrder(std::string_view orderId, Callback<> callback = {});
/// Calls back with the reply's "data". The method is "GET" or "POST".
void SendPellMsg(const std::string& path, std::string method, Callback<const Json&> callback,
                 Callback<> onFailure = {});

/// Of the order created last, until one is closed.
const std::string& orderID();
/// "MM-dd HH:mm", from the time of creation that the server writes into its ids. None for any other id.
std::optional<std::string> GetTimeFromOrder(std::string_view orderId);

/// Asks the activity service for the limited activities. Calls back only on success.
void GetDisplayExchange(Callback<const std::string&> callback);

}  // namespace HttpTool

namespace HttpUtils {

/// Posts JSON. `error` gets the text of a reply that is no success, or else why none came.
void Post(std::string url, std::string data, Callback<const std::string&> success, Callback<const std::string&> error,
          double timeoutSeconds);

}  // namespace HttpUtils

}  // namespace game
