#pragma once

// How the store adapters reach their channel's code, and read what it sends back.

#include "game/platform/native/NativeClass.h"

namespace game::ChannelGlue {

/// The framework's activity, which carries the channel's code in a store's edition.
inline constexpr NativeClass ACTIVITY{"KestioActivity"};

/// None unless the text is a JSON object.
inline Json ParseObject(std::string_view text) {
    Json parsed = Json::Parse(text);
    return parsed.isObject() ? parsed : Json();
}

/// A channel's values are all texts: one that is missing reads as empty, 0 or false.
inline std::string Field(const Json& data, std::string_view key) {
    return data[key].AsString();
}
inline int Number(const Json& data, std::string_view key) {
    return data[key].AsInt();
}
inline bool Flag(const Json& data, std::string_view key) {
    const std::string text = data[key].AsString();
    return text == "true" || text == "True" || text == "1";
}

/// A list of texts as the channel's code takes it.
inline Json HuaWeiArray(const std::vector<std::string>& texts) {
    Json array = Json::Array();
    for (const std::string& text : texts) array.Add(text);
    return array;
}

}  // namespace game::ChannelGlue
