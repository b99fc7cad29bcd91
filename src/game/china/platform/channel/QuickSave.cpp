/*
 * Stores values in Preferences under prefixed keys, and the waiting orders together as one JSON
 * object of product ids by order id. AddOrders and CleanOrder read that object, change it and
 * write it back whole, while ResetOrder replaces it. All three write through StoreOrders, which
 * flushes; the plain Save functions don't.
 */
#include "game/china/platform/channel/QuickSave.h"

#include "engine/base/Preferences.h"

namespace game::QuickSave {
namespace {

constexpr std::string_view ORDERS = "Orders";

// "Orders" is stored as "QuickSaveOrders". With another prefix, orders already on a device would
// no longer be found.
std::string Prefixed(std::string_view key) {
    return fmt::format("QuickSave{}", key);
}

void StoreOrders(const Json& orders) {
    SaveObj(ORDERS, orders);
    Preferences::Flush();
}

}  // namespace

void Save(std::string_view key, std::string_view text) {
    Preferences::SetString(Prefixed(key), text);
}

void Save(std::string_view key, int value) {
    Preferences::SetInt(Prefixed(key), value);
}

void Save(std::string_view key, float value) {
    Preferences::SetFloat(Prefixed(key), value);
}

void SaveObj(std::string_view key, const Json& value) {
    Save(key, value.ToString());
}

std::string LoadString(std::string_view key) {
    return Preferences::GetString(Prefixed(key));
}

int LoadInt(std::string_view key) {
    return Preferences::GetInt(Prefixed(key));
}

float LoadFloat(std::string_view key) {
    return Preferences::GetFloat(Prefixed(key));
}

Json LoadObj(std::string_view key) {
    return Json::Parse(LoadString(key));
}

Orders LoadOrders() {
    const Json stored = LoadObj(ORDERS);
    Orders orders;
    for (const auto& [id, product] : stored.members()) orders[id] = product.AsString();
    return orders;
}

void AddOrders(std::string_view orderId, std::string_view productId) {
    Json orders = LoadObj(ORDERS);
    if (!orders.Has(orderId)) StoreOrders(orders.Set(orderId, productId));
}

bool CleanOrder(std::string_view orderId) {
    Json orders = LoadObj(ORDERS);
    // An unknown id ends here, without a write or a flush.
    if (!orders.Remove(orderId)) return false;
    StoreOrders(orders);
    return true;
}

void ResetOrder(const Orders& orders) {
    Json stored = Json::Object();
    for (const auto& [id, product] : orders) stored.Set(id, product);
    StoreOrders(stored);
}

}  // namespace game::QuickSave
