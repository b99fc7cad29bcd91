/*
 * Converts colours to bytes and to and from hexadecimal text, and builds rich-text colour tags
 * from that text. `Tag` relies on `OpenTag`, which relies on `ToHexString` and so on the cut-down
 * bytes of `ToColor32`.
 */
#include "game/core/values/Colors.h"

namespace game::Colors {

Color32 ToColor32(Color color) {
    // A channel of 0.5 is 127.5 and becomes 127, or "7f"; values outside 0..1 are held to the
    // byte's range.
    const auto toByte = [](float channel) { return Math::Saturate<uint8_t>(channel * 255); };
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

Color DivideBy(Color color, Color divisor) {
    for (int channel = 0; channel < 4; ++channel) {
        color[channel] = divisor[channel] == 0 ? 0 : color[channel] / divisor[channel];
    }
    return color;
}

Color ParseHexString(std::string_view text) {
    // The "#" goes first, so "#0x" followed by digits is accepted too. The error below quotes the
    // text without these prefixes.
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.starts_with("0x")) text.remove_prefix(2);
    if (text.size() == 6 || text.size() == 8) {
        if (const std::optional<Color> color = Color::Parse(fmt::format("#{}", text))) return *color;
    }
    throw std::invalid_argument(fmt::format("{} is not a valid color string.", text));
}

std::string ToHexString(Color color, std::string_view prefix, bool includeAlpha) {
    const Color32 bytes = ToColor32(color);
    std::string text = fmt::format("{}{:02x}{:02x}{:02x}", prefix, bytes.r, bytes.g, bytes.b);
    if (includeAlpha) text += fmt::format("{:02x}", bytes.a);
    return text;
}

std::string OpenTag(Color color, bool prependCloseTag) {
    // Closing the previous tag first lets colours follow one another without nesting.
    return fmt::format("{}<color={}>", prependCloseTag ? CloseTag() : "", ToHexString(color));
}

std::string CloseTag() {
    return "</color>";
}

std::string Tag(Color color, std::string_view text) {
    return fmt::format("{}{}{}", OpenTag(color), text, CloseTag());
}

}  // namespace game::Colors
