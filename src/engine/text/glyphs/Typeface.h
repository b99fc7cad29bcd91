#pragma once

#include "engine/base/Geometry.h"

namespace engine {

/// One glyph of a shaped run. Lengths are in ems.
struct ShapedGlyph {
    uint32_t index = 0;    // in the typeface
    uint32_t cluster = 0;  // the first code unit that it stands for
    float advance = 0.f;
    Vec2 offset;
};

/// One face of a font file, possibly thickened. Lengths are in ems. Typefaces live until the program ends.
class Typeface {
public:
    /// None, and an error, if the file is not a font. `thicken` is how much wider strokes become.
    static const Typeface* Open(const std::string& file, int index, float thicken);
    ~Typeface();

    bool Has(char32_t character) const;
    /// Shapes `text[begin..end)` from left to right, one glyph or more for each character.
    void Shape(std::u16string_view text, size_t begin, size_t end, std::vector<ShapedGlyph>& glyphs) const;
    /// The box around a glyph's ink, from the pen; without area for a blank.
    Rect InkBox(uint32_t glyph) const;
    /// How much wider this glyph's strokes become: the typeface's thickening, or less where the glyph's counters are
    /// too narrow to take it, so that a glyph of many strokes keeps its holes open rather than filling to a blot.
    float ThickeningOf(uint32_t glyph) const;
    /// The glyph's coverage, a byte a pixel with rows from the bottom up. `pen` is in pixels from the bottom left. It
    /// is written over `pixels`, whose memory serves again.
    void Rasterise(uint32_t glyph, float pixelsPerEm, Vec2 pen, int width, int height,
                   std::vector<uint8_t>& pixels) const;

private:
    struct Libraries;

    Typeface(std::unique_ptr<Libraries> libraries, float thicken);

    std::unique_ptr<Libraries> m_libraries;
    float m_thicken;
    mutable std::unordered_map<uint32_t, Rect> m_inkBoxes;
    mutable std::unordered_map<uint32_t, float> m_thickenings;
};

}  // namespace engine
