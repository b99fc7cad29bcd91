/*
 * Holds colours in two forms: floats for arithmetic and bytes for storage. The arithmetic of the
 * float form goes through a four-part vector, so opacity takes part in it like the other channels,
 * and results are not clamped. Clamping and rounding happen on conversion to bytes. Both
 * conversions are implicit, so either form can be passed where the other is expected.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Vector.h"

namespace engine {

/// Red, green, blue and opacity, each normally in 0..1. It starts as opaque black.
struct Color {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 1.f;

    // Only declared here, since the type is incomplete inside its own body; the values follow
    // below the structs.
    static const Color white, black, clear, gray, red, green, blue, yellow, cyan, magenta;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.f) : r(r), g(g), b(b), a(a) {}
    constexpr explicit Color(Vec4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    /// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name such as "orange", in any case.
    static std::optional<Color> Parse(std::string_view text);
    /// Hue, saturation and value, each in 0..1.
    static Color FromHsv(float hue, float saturation, float value, float alpha = 1.f);
    Vec3 ToHsv() const;
    /// "RRGGBBAA" or "RRGGBB", with no '#'.
    std::string ToHex(bool withAlpha = true) const;

    constexpr Vec4 rgba() const { return {r, g, b, a}; }
    constexpr Vec3 rgb() const { return {r, g, b}; }
    // The weights add up to 1, so white gives 1. Opacity plays no part.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Any index other than 0, 1 or 2 reaches the alpha, so a wrong one is not noticed here.
    constexpr float& operator[](int channel) { return channel == 0 ? r : channel == 1 ? g : channel == 2 ? b : a; }
    constexpr float operator[](int channel) const { return rgba()[channel]; }
    constexpr Color operator+(Color other) const { return Color(rgba() + other.rgba()); }
    constexpr Color operator-(Color other) const { return Color(rgba() - other.rgba()); }
    constexpr Color operator*(Color other) const { return Color(rgba() * other.rgba()); }
    // Scales the alpha too: opaque white times 0.5 is grey at half opacity. WithAlpha can restore
    // the opacity afterwards.
    constexpr Color operator*(float factor) const { return Color(rgba() * factor); }
    constexpr Color operator/(float divisor) const { return Color(rgba() / divisor); }
    friend constexpr Color operator*(float factor, Color color) { return color * factor; }
    constexpr Color& operator+=(Color other) { return *this = *this + other; }
    constexpr Color& operator*=(Color other) { return *this = *this * other; }
    constexpr Color& operator*=(float factor) { return *this = *this * factor; }
    constexpr bool operator==(Color other) const { return rgba() == other.rgba(); }

    // A t outside 0..1 goes past the ends: from black to white, 1.5 gives channels of 1.5.
    static constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
    static constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Math::Clamp01(t)); }
};

/// A colour in four bytes, as vertices and textures hold it.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    constexpr Color32(Color color) : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}
    // Dividing by 255 maps the full byte to exactly 1, and ToByte brings each byte back unchanged.
    constexpr operator Color() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    constexpr bool operator==(const Color32&) const = default;

    // Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128. The
    // test is written so that NaN gives 0 as negative values do, since casting either could be
    // undefined.
    static constexpr uint8_t ToByte(float channel) {
        return channel > 0.f ? static_cast<uint8_t>(std::min(channel, 1.f) * 255.f + 0.5f) : 0;
    }
};

inline constexpr Color Color::white{1, 1, 1};
inline constexpr Color Color::black{0, 0, 0};
inline constexpr Color Color::clear{0, 0, 0, 0};
// Parse("gray") gives 128/255, slightly more than this, so the two differ as floats but are the
// same in bytes.
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f};
inline constexpr Color Color::red{1, 0, 0};
// Full green, which Parse calls "lime"; its "green" is the darker 008000.
inline constexpr Color Color::green{0, 1, 0};
inline constexpr Color Color::blue{0, 0, 1};
inline constexpr Color Color::yellow{1, 1, 0};
inline constexpr Color Color::cyan{0, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1};

}  // namespace engine
