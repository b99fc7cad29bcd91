/*
 * Reads and writes one section's values in the shared save document, under dotted paths. A read
 * goes from GetKey through GetObject to Get, where Convert turns the stored value into the type
 * asked for, or the caller gets the default if nothing is stored. Without a document, reads find
 * nothing and writes do nothing. The Cache operations run over the entries that CacheData members
 * add to m_cacheData as they are constructed, so they follow the order of construction.
 */
#include "game/profile/storage/PersistenceSystem.h"

#include "engine/base/Numbers.h"
#include "game/profile/Error.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/storage/PersistenceData.h"

namespace game {
namespace {

/// The only platform of this edition.
constexpr std::string_view PLATFORM = "Android";

std::optional<int64_t> ToWhole(const Json& value) {
    if (value.isText())
        return value.text().find('.') == std::string::npos ? Numbers::ParseLong(value.text()) : std::nullopt;
    if (value.isInteger() || value.isBool()) return value.AsLong();
    const double rounded = std::nearbyint(value.AsDouble());  // halves go to the even neighbour
    // Written as a negated comparison so that NaN, which compares false, is refused too. 2^63 is
    // the first double past int64_t, and casting it would be undefined.
    if (!value.isNumber() || !(std::abs(rounded) < 0x1p63)) return std::nullopt;
    return static_cast<int64_t>(rounded);
}

template <class T>
std::optional<T> Convert(const Json& value) {
    if (value.isArray() || value.isObject()) return std::nullopt;
    if constexpr (std::is_same_v<T, std::string>) {
        return value.isBool() ? PersistenceUtils::SafeToString(value.AsBool()) : value.AsString();
    } else if constexpr (std::is_same_v<T, bool>) {
        return value.isText() ? PersistenceUtils::SafeTryParse<bool>(value.text()) : value.AsDouble() != 0;
    } else if constexpr (std::is_same_v<T, float>) {
        return value.isText() ? Numbers::ParseFloat(value.text()) : value.AsFloat();
    } else {
        const std::optional<int64_t> whole = ToWhole(value);
        // A stored 3000000000 read as int is out of range and gives none, so Get throws instead of
        // returning a wrapped number.
        return whole && std::in_range<T>(*whole) ? std::optional<T>(*whole) : std::nullopt;
    }
}

}  // namespace

std::string PersistenceSystem::version() const {
    return data() ? data()->Version() : std::string();
}

Json PersistenceSystem::ToJSON() {
    if (!data()) return {};
    Save();
    // Save has just written the members into the document, so the section is current. The clone
    // keeps what the caller does to it out of the document.
    const Json section = data()->document()[m_systemName];
    return section.isNone() ? Json::Object() : section.Clone();
}

std::string PersistenceSystem::GetKey(std::string_view key, bool platformSpecific) const {
    // In section "User" with "A" pushed, the key "B" becomes "User.A.B", or "User.Android.A.B"
    // when it is platform specific.
    std::string path = m_systemName.empty() ? "" : m_systemName + ".";
    if (platformSpecific) path.append(PLATFORM).append(".");
    for (const std::string& pushed : m_keyStack) path.append(pushed).append(".");
    return path.append(key);
}

Json PersistenceSystem::GetObject(std::string_view key, bool platformSpecific) const {
    const Json value = data() ? data()->Get(GetKey(key, platformSpecific)) : Json();
    // A stored null counts as nothing stored, so Get answers it with the default.
    return value.isNull() ? Json() : value;
}

bool PersistenceSystem::KeyExists(std::string_view key, bool platformSpecific) const {
    return !GetObject(key, platformSpecific).isNone();
}

template <class T>
T PersistenceSystem::Get(std::string_view key, T defaultValue, bool platformSpecific) const {
    const Json stored = GetObject(key, platformSpecific);
    if (stored.isNone()) return defaultValue;
    if (const std::optional<T> value = Convert<T>(stored)) return *value;
    throw std::invalid_argument(fmt::format("{} holds a value of the wrong kind", GetKey(key, platformSpecific)));
}

// The template's body is in this source file, so other sources can link only against the types
// instantiated here.
template int PersistenceSystem::Get(std::string_view, int, bool) const;
template int64_t PersistenceSystem::Get(std::string_view, int64_t, bool) const;
template float PersistenceSystem::Get(std::string_view, float, bool) const;
template bool PersistenceSystem::Get(std::string_view, bool, bool) const;
template std::string PersistenceSystem::Get(std::string_view, std::string, bool) const;

void PersistenceSystem::Set(std::string_view key, Json value, bool platformSpecific) {
    if (data()) data()->Set(GetKey(key, platformSpecific), std::move(value));
}

void PersistenceSystem::SetObjectAtIndex(std::string_view key, size_t index, Json value, bool platformSpecific) {
    if (!KeyExists(key, platformSpecific)) Set(key, Json::Array(), platformSpecific);
    Json list = GetObject(key, platformSpecific);
    if (!list.isArray()) return;
    while (list.size() <= index) list.Add(Json::Null());
    // The list is changed in place and not set again: this relies on a Json copy sharing its
    // elements with the document.
    list.SetAt(index, std::move(value));
}

void PersistenceSystem::Cache_Reset() {
    for (CacheEntry* entry : m_cacheData) entry->Reset();
    m_isDirty = false;
}

void PersistenceSystem::Cache_Load() {
    try {
        for (CacheEntry* entry : m_cacheData) entry->Load();
    } catch (const std::invalid_argument&) {
        // Entries loaded before the one that failed keep their new values.
        throw CorruptedSaveException();
    }
}

void PersistenceSystem::Cache_Save() {
    for (CacheEntry* entry : m_cacheData) entry->Save();
}

}  // namespace game
