#pragma once

#include "engine/base/DateTime.h"

/// What the game tells servers and save files about itself.
namespace game::Globals {

enum class Platform { iOS, Android, Amazon, Unknown };

/// Stands in for the application's version, outside production.
inline std::string debugOverrideVersion;

constexpr Platform GetPlatform() {
    return Platform::Android;
}
std::string GetApplicationVersion();

/// In seconds, by the device's clock.
inline int64_t GetUnixTimestamp() {
    return DateTime::UtcNow().unixSeconds();
}
inline DateTime GetDateFromUnixTimestamp(int64_t seconds) {
    return DateTime::FromUnixSeconds(seconds);
}

}  // namespace game::Globals
