/*
 * Turns text and hue-based values into colours and back. A name is looked up as a string of hex
 * digits and then takes the same path as text that starts with '#'. Parsing reports bad input with
 * an empty result and does not throw.
 */
#include "engine/base/Color.h"

#include <charconv>

namespace engine {
namespace {

// Names must be in lower case here, because Parse lowers only the text it is given.
constexpr std::pair<std::string_view, std::string_view> NAMED_COLORS[] = {
    {"aqua", "0FF"},      {"black", "000"},        {"blue", "00F"},      {"brown", "A52A2A"},  {"clear", "0000"},
    {"cyan", "0FF"},      {"darkblue", "00008B"},  {"fuchsia", "F0F"},   {"gray", "808080"},   {"green", "008000"},
    {"grey", "808080"},   {"lightblue", "ADD8E6"}, {"lime", "0F0"},      {"magenta", "F0F"},   {"maroon", "800000"},
    {"navy", "000080"},   {"olive", "808000"},     {"orange", "FFA500"}, {"purple", "800080"}, {"red", "F00"},
    {"silver", "C0C0C0"}, {"teal", "008080"},      {"white", "FFF"},     {"yellow", "FF0"},
};

std::optional<Color> ParseDigits(std::string_view digits) {
    const size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8) return std::nullopt;
    // Up to four digits means one per channel, so "F80" gives 15/15, 8/15 and 0/15. With three or
    // six digits the alpha keeps its default of 1.
    const size_t width = count <= 4 ? 1 : 2;
    Color color;
    for (size_t channel = 0; channel * width < count; ++channel) {
        const char* first = digits.data() + channel * width;
        uint8_t value = 0;
        // The pointer stops short at a character that is no hex digit, which rejects the whole
        // text.
        if (std::from_chars(first, first + width, value, 16).ptr != first + width) return std::nullopt;
        color[static_cast<int>(channel)] = value / (width == 1 ? 15.f : 255.f);
    }
    return color;
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) return ParseDigits(text.substr(1));
    for (const auto& [name, digits] : NAMED_COLORS) {
        if (std::ranges::equal(text, name, [](unsigned char a, char b) { return std::tolower(a) == b; })) {
            return ParseDigits(digits);
        }
    }
    return std::nullopt;
}

Color Color::FromHsv(float hue, float saturation, float value, float alpha) {
    const auto channel = [&](float offset) {
        // For hue 1/3 and full saturation the sectors are 1, 5 and 3. They clamp to 1, 0 and 1,
        // which leaves only green at `value`.
        const float sector = Math::Repeat(offset + hue * 6.f, 6.f);
        return value * (1.f - saturation * Math::Clamp01(std::min(sector, 4.f - sector)));
    };
    return {channel(5.f), channel(3.f), channel(1.f), alpha};
}

Vec3 Color::ToHsv() const {
    const float value = std::max({r, g, b});
    const float range = value - std::min({r, g, b});
    // Greys and black have no hue; returning here also avoids dividing by zero.
    if (range == 0.f || value == 0.f) return {0.f, 0.f, value};
    const float sector = value == r ? (g - b) / range : value == g ? 2.f + (b - r) / range : 4.f + (r - g) / range;
    // The sector is negative when red leads and blue exceeds green: (1, 0, 0.5) gives -0.5, which
    // wraps to a hue of about 0.917.
    return {Math::Repeat(sector / 6.f, 1.f), range / value, value};
}

std::string Color::ToHex(bool withAlpha) const {
    const Color32 bytes = *this;
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b, bytes.a).substr(0, withAlpha ? 8 : 6);
}

}  // namespace engine
