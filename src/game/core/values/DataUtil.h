#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"

/// The operations of `Util` on data and dates.
namespace game::Util {

using TextMap = std::map<std::string, std::string, std::less<>>;

/// Without the key the value stays. A text that does not parse gives 0 or false.
void OverrideInt(const TextMap& texts, std::string_view key, int& value);
void OverrideFloat(const TextMap& texts, std::string_view key, float& value);
void OverrideBool(const TextMap& texts, std::string_view key, bool& value);

inline Json GetSafe(const Json& node, std::string_view key, const Json& fallback) {
    return node.Has(key) ? node[key] : fallback;
}

DateTime GetEasterSunday(int year);
/// By the device's clock, in local time.
bool IsTodayEasterSunday();
bool IsTodayChristmasDay();
bool IsTodayStPatricksDay();

}  // namespace game::Util
