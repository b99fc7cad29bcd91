// The pay server's orders, which the store channels use in place of the order server: an order is created with the
// channel's own parameters, paid through the channel, confirmed by a query, and closed once the game has delivered it.

#include "engine/base/Strings.h"
#include "standin/backend/Backend.h"
#include "standin/backend/Route.h"
#include "standin/backend/routes/Orders.h"

namespace standin {
namespace {

constexpr int ERRCODE_BAD_REQUEST = 1;
constexpr int ERRCODE_NO_ORDER = 8;
constexpr int ERRCODE_NOT_PAID = 75;

/// The documents that the order server keeps too; a pay server's order is marked "pay".
Json Orders(Store& store) {
    return store.Document("orders");
}

/// By session id: the account id of a channel that names its players only through the pay server.
Json Sessions(Store& store) {
    return store.Document("channelSessions");
}

/// Of an order that is the caller's own, else none.
Json OwnOrder(Call& call, const std::string& id) {
    const Json order = Orders(call.store)[id];
    const bool theirs = order["via"].text() == "pay" && order["channel"].text() == call.segment(0) &&
                        order["user"].text() == call.segment(1);
    return theirs ? order : Json();
}

/// createorder/CHANNEL/DEVICE/PRODUCT, with the channel's parameters as the body. The product's dots are dashes.
Reply Create(Call& call) {
    const Json parameters = call.json();
    if (call.segment(1).empty() || call.segment(2).empty() || !parameters.isObject())
        return Reply::Status(ERRCODE_BAD_REQUEST);
    Json orders = Orders(call.store);
    const DateTime now = DateTime::UtcNow();
    const std::string id = fmt::format("{}_{}_{}", call.segment(0), orders.size() + 1, now.ToString("yyyyMMddHHmmss"));
    orders.Set(id, Json::Object({{"via", "pay"},
                                 {"channel", call.segment(0)},
                                 {"user", call.segment(1)},
                                 {"product", Strings::Replace(call.segment(2), "-", ".")},
                                 {"parameters", parameters.Clone()},
                                 {"status", "created"}}));
    return Json::Object(
        {{"cpOrderNumber", id}, {"signature", NewSecret()}, {"timestamp", std::to_string(now.unixSeconds())}});
}

/// queryorder/CHANNEL/DEVICE/ORDER/MONEY, the money in fen.
Reply Query(Call& call) {
    const std::string id = call.segment(2);
    const Json order = OwnOrder(call, id);
    if (order.isNone()) return Reply::Status(ERRCODE_NO_ORDER);
    const std::string status = order["status"].text();
    if (status == "created") return Reply::Status(ERRCODE_NOT_PAID);
    return Json::Object({{"cpOrderNumber", id}, {"status", status}, {"sku", order["product"].text()}});
}

/// closeorder/CHANNEL/DEVICE/ORDER. Closing a closed order says so again.
Reply Close(Call& call) {
    const std::string id = call.segment(2);
    Json order = OwnOrder(call, id);
    if (order.isNone()) return Reply::Status(ERRCODE_NO_ORDER);
    if (order["status"].text() == "created") return Reply::Status(ERRCODE_NOT_PAID);
    order.Set("status", "closed");
    return Json::Object({{"cpOrderNumber", id}, {"status", "closed"}});
}

/// fetchaccountid/CHANNEL/DEVICE/SESSION
Reply FetchAccount(Call& call) {
    const Json session = Sessions(call.store)[call.segment(2)];
    if (session["channel"].text() != call.segment(0) || session["account"].text().empty())
        return Reply::Status(ERRCODE_NO_ORDER);
    return Json::Object({{"accountid", session["account"].text()}});
}

/// getrealnameinfo_gov/DEVICE: every stand-in player is a certified adult.
Reply RealName(Call& call) {
    return Json::Object({{"pi", "pi-" + call.segment(0)}, {"age", 20}});
}

}  // namespace

bool OpenChannelSession(const std::string& channel, const std::string& sessionId, const std::string& accountId) {
    Backend* backend = Backend::current();
    return backend && backend->WithStore([&](Store& store) {
        Sessions(store).Set(sessionId, Json::Object({{"channel", channel}, {"account", accountId}}));
    });
}

BACKEND_ROUTE(Service::Pay, "createorder", Create)
BACKEND_ROUTE(Service::Pay, "queryorder", Query)
BACKEND_ROUTE(Service::Pay, "closeorder", Close)
BACKEND_ROUTE(Service::Pay, "fetchaccountid", FetchAccount)
BACKEND_ROUTE(Service::Pay, "getrealnameinfo_gov", RealName)

}  // namespace standin
