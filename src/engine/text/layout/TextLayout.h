#pragma once

#include "engine/text/TextFormat.h"
#include "engine/text/layout/ShapedText.h"

namespace engine {

/// One visible character or picture, where it will be drawn. Effects may move its corners and recolour it.
struct GlyphQuad {
    /// Around the ink: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> corners;
    /// From a tag; none for the text's own colour.
    std::optional<Color> color;
    /// Either a glyph of a font or a sprite.
    const Font* font = nullptr;
    uint32_t glyph = 0;
    const Sprite* sprite = nullptr;
    float size = 0.f;
    float boldness = 0.f;  // ems by which the edge moves out
    /// Where the ink's bottom and top are between the bottom (0) and the top (1) of the line.
    Vec2 heightInLine;
};

/// A shaped text broken into lines and placed in a rectangle. It is pure arithmetic: nothing is rasterised.
class TextLayout {
public:
    /// The room that the text needs at its full size when lines may be `width` long; without one, only "\n" ends them.
    static Vec2 Measure(const ShapedText& text, const TextFormat& format, std::optional<float> width);

    TextLayout() = default;
    TextLayout(const ShapedText& text, const TextFormat& format, Rect area);

    /// The size that the text got, which auto-size may have lowered.
    float size() const { return m_size; }
    size_t lineCount() const { return m_lines.size(); }
    /// Around the lines.
    Rect bounds() const { return m_bounds; }
    bool truncated() const { return m_truncated; }
    const std::vector<GlyphQuad>& quads() const { return m_quads; }
    std::vector<GlyphQuad>& quads() { return m_quads; }

    // A caret is a byte offset into the source text, between two characters.

    /// As high as its line, and without width.
    Rect CaretRect(size_t caret) const;
    size_t CaretAt(Vec2 point) const;
    /// One for each line that has some of the characters between two carets.
    std::vector<Rect> SelectionRects(size_t from, size_t to) const;
    std::optional<std::string> LinkAt(Vec2 point) const;

private:
    struct Cell {
        uint32_t sourceBegin;
        uint32_t sourceEnd;
        float left;
        float right;
        int link;
    };
    struct Line {
        std::vector<Cell> cells;
        uint32_t sourceBegin;
        Rect box;
    };
    class Setter;

    const Line& LineAt(float y) const;

    float m_size = 0.f;
    Rect m_bounds;
    bool m_truncated = false;
    std::vector<Line> m_lines;
    std::vector<GlyphQuad> m_quads;
    std::vector<std::string> m_links;
};

}  // namespace engine
