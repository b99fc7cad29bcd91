/*
 * Turns a channel's callback text into a code with named fields, and back again. Parse cuts the
 * text at its separators first and unescapes each value afterwards, while ToString escapes each
 * value before joining them, so a separator inside a value survives the round trip.
 */
#include "game/china/platform/channel/ChannelMessage.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"

namespace game {
namespace {

// The escape's own mark comes first, so that it is the first to be written and the last to be read.
constexpr std::pair<std::string_view, std::string_view> ESCAPES[] = {{"%", "%25"}, {",", "%2C"}, {";", "%3B"},
                                                                     {"=", "%3D"}, {"{", "%7B"}, {"}", "%7D"}};

std::string Escape(std::string value) {
    for (const auto& [character, escape] : ESCAPES) value = Strings::Replace(value, character, escape);
    return value;
}

std::string Unescape(std::string value) {
    // Read backwards so that "%" is restored last. The value "%2C" is written as "%252C";
    // restoring "%" first would give "%2C" and then wrongly a comma.
    for (auto pair = std::rbegin(ESCAPES); pair != std::rend(ESCAPES); ++pair)
        value = Strings::Replace(value, pair->second, pair->first);
    return value;
}

}  // namespace

std::optional<ChannelMessage> ChannelMessage::Parse(std::string_view text) {
    std::vector<std::string> parts = Strings::Split(text, ';');
    const std::optional<int> code = Numbers::ParseInt(parts.front());
    if (parts.size() < 2 || !code) return std::nullopt;

    ChannelMessage message{static_cast<ChannelCode>(*code), Json::Object()};
    std::string& map = parts[1];
    std::erase_if(map, [](char c) { return c == '{' || c == '}'; });
    // A message such as "1;{}" is valid and ends here, with a code and no fields.
    if (map.empty()) return message;
    for (const std::string& entry : Strings::Split(map, ',')) {
        const std::vector<std::string> sides = Strings::Split(entry, '=');
        if (sides.size() < 2) return std::nullopt;
        // Only the key is trimmed, for the space after the comma in "11;{openId=abc,
        // userName=Tom}"; spaces in a value are kept.
        message.fields.Set(Strings::Trim(sides[0]), Unescape(sides[1]));
    }
    return message;
}

std::string ChannelMessage::ToString() const {
    std::vector<std::string> entries;
    for (const auto& [key, value] : fields.members()) entries.push_back(key + "=" + Escape(value.AsString()));
    return fmt::format("{};{{{}}}", static_cast<int>(code), Strings::Join(entries, ","));
}

}  // namespace game
