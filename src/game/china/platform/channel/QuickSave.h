#pragma once

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"

/// Stored preferences under a prefix of their own, and among them the orders that wait to be delivered.
namespace game::QuickSave {

/// Product ids by order id, oldest first.
using Orders = OrderedMap<std::string, std::string>;

void Save(std::string_view key, std::string_view text);
void Save(std::string_view key, int value);
void Save(std::string_view key, float value);
void SaveObj(std::string_view key, const Json& value);
std::string LoadString(std::string_view key);
int LoadInt(std::string_view key);
float LoadFloat(std::string_view key);
/// None when it is missing or is not JSON.
Json LoadObj(std::string_view key);

// An order stands for money, so a change is written to the disk at once.
Orders LoadOrders();
/// An order that is there already stays as it is.
void AddOrders(std::string_view orderId, std::string_view productId);
/// Says whether it was there.
bool CleanOrder(std::string_view orderId);
void ResetOrder(const Orders& orders);

}  // namespace game::QuickSave
