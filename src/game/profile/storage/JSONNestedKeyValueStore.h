#pragma once

#include "engine/base/Json.h"

namespace game {

/// A tree of JSON objects addressed by dotted paths, such as "User.TimePlayed". A path that runs through anything but
/// an object throws `std::invalid_argument`.
class JSONNestedKeyValueStore {
public:
    const Json& root() const { return m_store; }

    /// None if it is missing. A missing part on the way is skipped, so "a.b" finds the root's "b" when there is no "a".
    Json Get(std::string_view path) const;
    void Set(std::string_view path, Json value);
    void Clear() { m_store = Json::Object(); }

    /// False, with nothing changed, unless the text is a JSON object.
    bool FromJSON(std::string_view json);
    std::string ToJSON() const { return m_store.ToString(); }
    /// Objects are merged and all else replaces. False for anything but an object, and on meeting a null.
    bool Merge(const Json& object);

private:
    Json m_store = Json::Object();
};

}  // namespace game
