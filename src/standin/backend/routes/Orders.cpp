// The order server. An order is created, then paid through the channel, then closed once the game has delivered it.

#include "standin/backend/routes/Orders.h"

#include "standin/backend/Backend.h"
#include "standin/backend/Route.h"

namespace standin {
namespace {

constexpr int ERRCODE_BAD_REQUEST = 1;
constexpr int ERRCODE_NOT_PAID = 75;

/// By id: {"channel", "user", "product", "status": "created", "paid" or "closed"}.
Json Orders(Store& store) {
    return store.Document("orders");
}

/// createorder/gva/CHANNEL/USER/PRODUCT
Reply Create(Call& call) {
    if (call.segment(2).empty() || call.segment(3).empty()) return Reply::Status(ERRCODE_BAD_REQUEST);
    Json orders = Orders(call.store);
    const std::string id = fmt::format("gva_{}_{}", orders.size() + 1, DateTime::Now().ToString("yyyyMMddHHmmss"));
    orders.Set(id, Json::Object({{"channel", call.segment(1)},
                                 {"user", call.segment(2)},
                                 {"product", call.segment(3)},
                                 {"status", "created"}}));
    return Json::Object({{"cpOrderNumber", id}});
}

/// queryorder/gva/CHANNEL/USER
Reply Query(Call& call) {
    Json paid = Json::Array();
    for (const Json orders = Orders(call.store); const auto& [id, order] : orders.members()) {
        const bool theirs = order["channel"].text() == call.segment(1) && order["user"].text() == call.segment(2);
        if (theirs && order["status"].text() == "paid") paid.Add(id);
    }
    return Json::Object({{"paid_orders", paid}});
}

bool Advance(Store& store, const std::string& id, std::string_view from, std::string_view to) {
    Json order = Orders(store)[id];
    if (order["status"].text() != from) return false;
    order.Set("status", to);
    return true;
}

/// closeorder/gva/ORDER
Reply Close(Call& call) {
    if (!Advance(call.store, call.segment(1), "paid", "closed")) return Reply::Status(ERRCODE_NOT_PAID);
    return Json::Object({{"status", "closed"}});
}

}  // namespace

bool ReportPayment(const std::string& orderId) {
    bool known = false;
    Backend* backend = Backend::current();
    return backend && backend->WithStore([&](Store& store) {
        known = Advance(store, orderId, "created", "paid");
        // What the time of a payment decides, such as the days a card runs, counts from here.
        if (known) Orders(store).EnsureObject(orderId).Set("paidAt", DateTime::Now().unixSeconds());
    }) && known;
}

BACKEND_ROUTE(Service::Order, "createorder", Create)
BACKEND_ROUTE(Service::Order, "queryorder", Query)
BACKEND_ROUTE(Service::Order, "closeorder", Close)

}  // namespace standin
