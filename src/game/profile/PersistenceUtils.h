#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"

/// The forms in which saves hold their values, and the save of a player who has never played.
namespace game::PersistenceUtils {

inline constexpr std::string_view DEFAULT_PROFILE = "Default";
inline constexpr std::string_view DEBUG_PROFILES_FOLDER = "Debug/PersistenceProfiles";

/// The same on every device: "True" and "False", "12/31/2030 23:59:00", and an enumeration by its number.
std::string SafeToString(bool value);
std::string SafeToString(int value);
std::string SafeToString(int64_t value);
std::string SafeToString(float value);
std::string SafeToString(double value);
std::string SafeToString(DateTime value);
std::string SafeToString(const char*) = delete;
template <class E>
    requires std::is_enum_v<E>
std::string SafeToString(E value) {
    return SafeToString(static_cast<int>(value));
}

/// Reads what `SafeToString` writes, or else the device's own form, which some early saves have. For bool, int,
/// int64_t, float, double and DateTime.
template <class T>
std::optional<T> SafeTryParse(std::string_view text);

/// `T()` for what does not parse. Takes a text, or a JSON value that holds one or is a number or a bool.
template <class T>
T SafeParse(const std::convertible_to<std::string_view> auto& text) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(SafeParse<int>(text));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return T(text);
    } else {
        return SafeTryParse<T>(text).value_or(T());
    }
}
template <class T>
T SafeParse(const Json& value) {
    return SafeParse<T>(value.AsString());
}

/// Leaves `value` alone, and returns false, when the object has no such member.
template <class T>
bool ReadIfPresent(const Json& object, std::string_view key, T& value) {
    const Json member = object[key];
    if (!member.isNone()) value = SafeParse<T>(member);
    return !member.isNone();
}

Json ToArray(const auto& values) {
    Json array = Json::Array();
    for (const auto& value : values) array.Add(value);
    return array;
}

/// The clock that every time in a save goes by.
DateTime ServerTime();
/// How long the map stays open once unlocked.
TimeSpan MapUnlockTime();

/// The document of a new player; an empty dragon sku stands for the rules' initial dragon. Any profile name but the
/// default names a prepared debug profile, and gives none if there is no such.
Json GetDefaultDataFromProfile(std::string_view profileName = {}, std::string_view initialDragonSku = {},
                               std::string_view extraDragonSku = {}, std::string_view socialState = {},
                               int timePlayed = 0);

// Whole save files by profile name, for tools. The player's own save belongs to the `PersistenceLocalDriver`.
Files::Path saveDir();
Files::Path GetPersistenceFilePath(std::string_view profileName);
std::vector<std::string> GetSavedGamesList();
bool HasSavedGame(std::string_view profileName);
/// The default document if there is no file; none if the file cannot be read.
Json LoadToObject(std::string_view profileName);
/// Both tell whether they worked.
bool SaveFromObject(std::string_view profileName, const Json& data);
bool Clear(std::string_view profileName);

}  // namespace game::PersistenceUtils
