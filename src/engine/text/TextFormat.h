#pragma once

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// What becomes of text that does not fit its rectangle.
enum class TextOverflow { Overflow, Truncate, Ellipsis };

/// How a text is set into its rectangle. Sizes are in the rectangle's units.
struct TextFormat {
    float size = 48.f;
    TextAlignment alignment = TextAlignment::Center;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    /// Shrinks the text until it fits, but not below `minSize`.
    bool autoSize = false;
    float minSize = 16.f;
    bool bold = false;
    /// Extra room, as shares of the size.
    float lineSpacing = 0.f;
    float characterSpacing = 0.f;

    bool operator==(const TextFormat&) const = default;
};

}  // namespace engine
