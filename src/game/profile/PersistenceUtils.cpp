/*
 * Turns single values into the texts that saves hold and back, builds the starting document of a
 * new player, and reads, writes and clears whole save files by profile name. Writing uses one
 * fixed form, while reading tries that form first and the device's own second. The file functions
 * lean on each other: LoadToObject and Clear fall back on GetDefaultDataFromProfile, and Clear
 * stores its result through SaveFromObject.
 */
#include "game/profile/PersistenceUtils.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "game/app/editions/ABTest.h"
#include "game/content/DefinitionsManager.h"
#include "game/net/GameServerManager.h"
#include "game/profile/storage/PersistenceData.h"
#include "game/profile/storage/SaveUtilities.h"

namespace game::PersistenceUtils {
namespace {

// Ignores case and surrounding blanks, so "True" from SafeToString and "true" from OwnedDragon
// both read as true. Other words, "1" among them, do not parse.
std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = Strings::Trim(text);
    if (Strings::EqualsIgnoringCase(word, "true")) return true;
    if (Strings::EqualsIgnoringCase(word, "false")) return false;
    return std::nullopt;
}

// The invariant culture is recognised by its address, so it must be passed as the very object that
// Culture::Invariant() returns. For another culture the short date pattern is tried with four
// endings in turn, the last of them empty for a date without a time.
std::optional<DateTime> ParseDate(std::string_view text, const Culture& culture) {
    if (&culture == &Culture::Invariant()) return DateTime::Parse(text);
    for (const char* time : {" H:mm:ss", " h:mm:ss tt", " H:mm", ""}) {
        if (const auto date = DateTime::ParseExact(text, culture.shortDatePattern + time)) return date;
    }
    return std::nullopt;
}

// Exactly one branch is compiled in for each supported type. A type without a branch would leave
// the function without a return value, so a new type needs a branch here and an instantiation
// below.
template <class T>
std::optional<T> TryParse(std::string_view text, const Culture& culture) {
    if constexpr (std::is_same_v<T, bool>) return ParseBool(text);
    if constexpr (std::is_same_v<T, int>) return Numbers::ParseInt(text, culture);
    if constexpr (std::is_same_v<T, int64_t>) return Numbers::ParseLong(text, culture);
    if constexpr (std::is_same_v<T, float>) return Numbers::ParseFloat(text, culture);
    if constexpr (std::is_same_v<T, double>) return Numbers::ParseDouble(text, culture);
    if constexpr (std::is_same_v<T, DateTime>) return ParseDate(text, culture);
}

Definition Settings(std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, sku);
}

Json LoadDebugProfile(std::string_view name) {
    const auto asset = Resources::Load<TextAsset>(fmt::format("{}{}", DEBUG_PROFILES_FOLDER, name));
    const Json document = asset ? Json::Parse(asset->text()) : Json();
    // A missing asset and a text that is no JSON object end the same way, as an empty value.
    return document.isObject() ? document : Json();
}

Json OwnedDragon(std::string_view sku) {
    return Json::Object({{"sku", sku}, {"owned", "true"}});
}

}  // namespace

std::string SafeToString(bool value) {
    return value ? "True" : "False";
}

std::string SafeToString(int value) {
    return Numbers::ToString(value);
}

std::string SafeToString(int64_t value) {
    return Numbers::ToString(value);
}

std::string SafeToString(float value) {
    return Numbers::ToString(value);
}

std::string SafeToString(double value) {
    return Numbers::ToString(value);
}

std::string SafeToString(DateTime value) {
    return value.ToString();
}

template <class T>
std::optional<T> SafeTryParse(std::string_view text) {
    // An empty text counts as not parsed, which SafeParse turns into the type's default value.
    if (text.empty()) return std::nullopt;
    // The order matters: a text that both cultures can read, such as a date whose day and month
    // could be swapped, is taken the invariant way. The device's culture only gets what the
    // invariant one refuses.
    const std::optional<T> value = TryParse<T>(text, Culture::Invariant());
    return value ? value : TryParse<T>(text, Culture::System());
}

template std::optional<bool> SafeTryParse(std::string_view);
template std::optional<int> SafeTryParse(std::string_view);
template std::optional<int64_t> SafeTryParse(std::string_view);
template std::optional<float> SafeTryParse(std::string_view);
template std::optional<double> SafeTryParse(std::string_view);
template std::optional<DateTime> SafeTryParse(std::string_view);

DateTime ServerTime() {
    return GameServerManager::GetEstimatedServerTime();
}

TimeSpan MapUnlockTime() {
    const Definition settings = Settings("gameSettings");
    // With the settings at hand the time is miniMapTimer in minutes; without them it is 24 hours.
    return settings ? TimeSpan::FromMinutes(settings->GetAsDouble("miniMapTimer", 1)) : TimeSpan::FromHours(24);
}

Json GetDefaultDataFromProfile(std::string_view profileName, std::string_view initialDragonSku,
                               std::string_view extraDragonSku, std::string_view socialState, int timePlayed) {
    // For a debug profile the remaining arguments are ignored.
    if (!profileName.empty() && profileName != DEFAULT_PROFILE) return LoadDebugProfile(profileName);

    Json document = Json::Object();
    // Without the initial settings the document gets no userProfile and no dragons, and
    // ProfileShape::Problem would refuse it for having no player.
    if (const Definition initial = Settings("initialSettings")) {
        const std::string dragon =
            initialDragonSku.empty() ? initial->Get("initialDragonSKU") : std::string(initialDragonSku);
        Json player = Json::Object({{"sc", "0"},
                                    {"pc", "0"},
                                    {"gf", initial->Get("goldenFragments")},
                                    {"keys", 0},
                                    {"currentDragon", dragon},
                                    {"currentLevel", "level_0"}});
        if (!socialState.empty()) player.Set("socialState", socialState);
        document.Set("userProfile", player);
        // The playing time is written only when it is above 0; otherwise the document has no User
        // section.
        if (timePlayed > 0) document.Set("User", Json::Object({{"TimePlayed", timePlayed}}));
        Json dragons = document.EnsureArray("dragons").Add(OwnedDragon(dragon));
        if (!extraDragonSku.empty()) dragons.Add(OwnedDragon(extraDragonSku));
    }
    // When the test is on, the document carries no map time at all. Otherwise the map starts out
    // open: at a server time of 12:00 and an unlock time of 90 minutes, the stored reset time is
    // 13:30.
    if (ABTest::Evaluate(ABTest::Test::INITIAL_MAP_COUNTDOWN_TRIGGER_BY_PLAYER)) return document;
    document.Set("mapResetTimestamp", SafeToString(ServerTime() + MapUnlockTime()));
    return document;
}

Files::Path saveDir() {
    return Files::UserFolder();
}

Files::Path GetPersistenceFilePath(std::string_view profileName) {
    return SaveUtilities::GetSavePath(profileName);
}

std::vector<std::string> GetSavedGamesList() {
    std::vector<std::string> names;
    for (const Files::Path& file : Files::ListFiles(saveDir())) {
        if (file.string().ends_with("sav")) names.push_back(file.stem());
    }
    return names;
}

bool HasSavedGame(std::string_view profileName) {
    return Files::Exists(GetPersistenceFilePath(profileName));
}

Json LoadToObject(std::string_view profileName) {
    if (!HasSavedGame(profileName)) return GetDefaultDataFromProfile(profileName);
    PersistenceData data(profileName);
    // A file that exists but does not load gives an empty value and not the default document, so a
    // caller can tell a damaged save from a missing one.
    return data.Load(GetPersistenceFilePath(profileName)) == ELoadState::OK ? data.document() : Json();
}

bool SaveFromObject(std::string_view profileName, const Json& document) {
    PersistenceData data(profileName);
    // When the merge fails, the write is skipped and the file on disk is left alone.
    return data.Merge(document, false) && data.Write(GetPersistenceFilePath(profileName), false) == ESaveState::OK;
}

bool Clear(std::string_view profileName) {
    if (!Files::Delete(GetPersistenceFilePath(profileName))) return false;
    const Json document = GetDefaultDataFromProfile(profileName);
    // A debug profile without a prepared document is only deleted, and that counts as success. For
    // the default profile a fresh starting save is written in place of the old one.
    return document.isNone() || SaveFromObject(profileName, document);
}

}  // namespace game::PersistenceUtils
