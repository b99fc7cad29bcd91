/*
 * Walks a tree of JSON objects by the parts of a dotted path to read or store a value, and merges
 * one tree into another. `Get` and `Set` share the error for a part that is no object; `Merge`
 * hands the root to `MergeInto`, which calls itself where both sides hold an object.
 */
#include "game/profile/storage/JSONNestedKeyValueStore.h"

#include "engine/base/Strings.h"

namespace game {
namespace {

[[noreturn]] void ThrowNotAnObject(std::span<const std::string> walked, std::string_view what, std::string_view path) {
    throw std::invalid_argument(
        fmt::format("Object at key {} is not a dictionary and {}: {}", Strings::Join(walked, "."), what, path));
}

bool MergeInto(Json target, const Json& source) {
    for (const auto& [key, value] : source.members()) {
        // Members set before the null was met stay in the target.
        if (value.isNull()) return false;
        if (!value.isObject() || !target[key].isObject()) {
            target.Set(key, value);
        } else if (!MergeInto(target[key], value)) {
            return false;
        }
    }
    return true;
}

}  // namespace

Json JSONNestedKeyValueStore::Get(std::string_view path) const {
    const std::vector<std::string> parts = Strings::Split(path, '.');
    Json object = m_store;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        if (!object.Has(parts[i])) continue;
        object = object[parts[i]];
        // For "a.b.c" with a number at "a.b", `i` is 1 and the message names "a.b".
        if (!object.isObject()) ThrowNotAnObject({parts.data(), i + 1}, "does not contain a value for", path);
    }
    return object[parts.back()];
}

void JSONNestedKeyValueStore::Set(std::string_view path, Json value) {
    const std::vector<std::string> parts = Strings::Split(path, '.');
    Json object = m_store;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        // Once one part is missing, those below it are new, so a throw can only come before
        // anything was added.
        if (object.Has(parts[i]) && !object[parts[i]].isObject()) {
            ThrowNotAnObject({parts.data(), i + 1}, "can not store value with key", path);
        }
        object = object.EnsureObject(parts[i]);
    }
    object.Set(parts.back(), std::move(value));
}

bool JSONNestedKeyValueStore::FromJSON(std::string_view json) {
    const Json parsed = Json::Parse(json);
    if (parsed.isObject()) m_store = parsed;
    return parsed.isObject();
}

bool JSONNestedKeyValueStore::Merge(const Json& object) {
    return object.isObject() && MergeInto(m_store, object);
}

}  // namespace game
