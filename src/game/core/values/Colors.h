#pragma once

#include "engine/base/Color.h"

/// Named colours, colours as hexadecimal text, and the colour tags of rich text.
namespace game::Colors {

inline constexpr Color white{1, 1, 1};
inline constexpr Color silver{0.75f, 0.75f, 0.75f};
inline constexpr Color gray{0.5f, 0.5f, 0.5f};
inline constexpr Color darkGray{0.25f, 0.25f, 0.25f};
inline constexpr Color black{0, 0, 0};
inline constexpr Color red{1, 0, 0};
inline constexpr Color coral{1, 0.5f, 0.5f};
inline constexpr Color maroon{0.5f, 0, 0};
inline constexpr Color green{0, 1, 0};
inline constexpr Color paleGreen{0.5f, 1, 0.5f};
inline constexpr Color darkGreen{0, 0.5f, 0};
inline constexpr Color blue{0, 0, 1};
inline constexpr Color slateBlue{0.5f, 0.5f, 1};
inline constexpr Color navy{0, 0, 0.5f};
inline constexpr Color yellow{1, 1, 0};
inline constexpr Color paleYellow{1, 1, 0.5f};
inline constexpr Color olive{0.5f, 0.5f, 0};
inline constexpr Color aqua{0, 1, 1};
inline constexpr Color cyan{0.5f, 1, 1};
inline constexpr Color teal{0, 0.5f, 0.5f};
inline constexpr Color magenta{1, 0, 1};
inline constexpr Color violet{1, 0.5f, 1};
inline constexpr Color purple{0.5f, 0, 0.5f};
inline constexpr Color lime = green;
inline constexpr Color skyBlue{0.2f, 0.8f, 1};
inline constexpr Color fuchsia = magenta;
inline constexpr Color pink{1, 0.6f, 0.8f};
inline constexpr Color orange{1, 0.5f, 0};
inline constexpr Color gold{1, 0.8f, 0};
inline constexpr Color transparentBlack{0, 0, 0, 0};
inline constexpr Color transparentWhite{1, 1, 1, 0};

constexpr Color WithAlpha(Color color, float alpha) {
    return color.WithAlpha(alpha);
}
constexpr Vec3 RGB(Color color) {
    return color.rgb();
}
constexpr Color ToColor(Color32 color) {
    return color;
}
/// Cuts each channel down, where the engine's conversion rounds.
Color32 ToColor32(Color color);
/// Channel by channel; 0 where the divisor is 0.
Color DivideBy(Color color, Color divisor);

/// Six or eight digits, after an optional "#" and an optional "0x". Throws `std::invalid_argument` for anything else.
Color ParseHexString(std::string_view text);
/// In lower case.
std::string ToHexString(Color color, std::string_view prefix = "#", bool includeAlpha = true);

std::string OpenTag(Color color, bool prependCloseTag = false);
std::string CloseTag();
std::string Tag(Color color, std::string_view text);

}  // namespace game::Colors
