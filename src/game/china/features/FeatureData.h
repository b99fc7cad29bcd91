#pragma once

#include "engine/base/Json.h"
#include "engine/reflect/DataForm.h"

namespace game {

// What the China features share in reading their configurations and keeping their state.

/// The JSON text asset at the resource path. None, with an error, when it is missing or malformed.
Json ReadFeatureConfig(std::string_view path);

/// Fills a described record from that asset. Keys that it lacks keep their values.
template <class Record>
Record LoadFeatureConfig(std::string_view path) {
    Record record;
    LoadContext context;
    if (const Json config = ReadFeatureConfig(path); config.isObject()) LoadValue(record, config, context);
    return record;
}

/// Saved lists are objects whose members are named "0", "1" and so on.
Json SaveByPosition(const auto& list, auto save) {
    Json saved = Json::Object();
    for (const auto& entry : list) saved.Set(std::to_string(saved.size()), save(entry));
    return saved;
}

/// Members beyond the end of the list are ignored.
void LoadByPosition(auto& list, const Json& saved, auto load) {
    for (size_t i = 0; i < std::min(list.size(), saved.size()); ++i) load(list[i], saved[std::to_string(i)]);
}

/// None for an index that the list does not have.
auto* ElementAt(auto& list, int index) {
    return index >= 0 && std::cmp_less(index, list.size()) ? &list[index] : nullptr;
}

}  // namespace game
