#pragma once

#include "engine/base/Geometry.h"
#include "engine/text/layout/Markup.h"

namespace engine {

/// One glyph, picture or blank of a text. Lengths are shares of the size that its style gives it.
struct TextPiece {
    enum class Kind { Glyph, Picture, Space, Jump, LineEnd };

    Kind kind = Kind::Glyph;
    bool mayBreakBefore = false;
    bool ideographic = false;  // a Chinese character, which no last line of a paragraph holds alone
    uint32_t style = 0;
    uint32_t sourceBegin = 0;  // bytes; the same for all glyphs of one character with its accents
    uint32_t sourceEnd = 0;
    const Font* font = nullptr;  // the one that had the character
    uint32_t glyph = 0;
    float advance = 0.f;
    Rect ink;  // from the pen; without area if nothing is drawn
};

/// A text turned into glyphs, at no particular size and not yet broken into lines.
struct ShapedText {
    static ShapedText Of(std::string_view source, const Font& font, bool rich);

    const Font* font = nullptr;
    std::vector<TextPiece> pieces;
    std::vector<SpanStyle> styles;
    std::vector<std::string> links;
    uint32_t sourceSize = 0;
};

}  // namespace engine
