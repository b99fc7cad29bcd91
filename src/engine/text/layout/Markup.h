#pragma once

#include "engine/base/Color.h"

namespace engine {

class Font;
class Sprite;

/// A length that may depend on another: "12", "+12" or "150%".
struct MarkupLength {
    float share = 1.f;
    float units = 0.f;

    float Of(float whole) const { return share * whole + units; }
};

/// What the tags around a character say.
struct SpanStyle {
    const Font* font = nullptr;  // none for the text's own
    std::optional<Color> color;
    MarkupLength size;  // of the text's size
    int script = 0;     // 1 for raised, -1 for lowered
    bool bold = false;
    bool unbreakable = false;
    int link = -1;
    /// These two are for one placeholder character: a picture, or a jump to a place in the line.
    const Sprite* sprite = nullptr;
    std::optional<MarkupLength> position;
};

/// A text with its tags taken out. See docs/text.md for the tags.
struct Markup {
    /// Bad UTF-8 becomes the replacement character; a tag that is unknown or broken stays as it is written.
    static Markup Parse(std::string_view source, bool rich);

    struct Unit {
        uint32_t style;
        uint32_t sourceBegin;  // bytes
        uint32_t sourceEnd;
    };

    std::u16string text;
    std::vector<Unit> units;  // one for each of `text`
    std::vector<SpanStyle> styles;
    std::vector<std::string> links;
};

}  // namespace engine
