/*
 * Cuts the pieces of a shaped text into lines at one size and measures them. The constructor does
 * all the work: it finds where a line ends, may pull that end back to give a lone last character
 * company, and records the line. Every step moves the pen through PenAfter, so what was found to
 * fit is also what is measured.
 */
#include "engine/text/layout/LineBreaker.h"

#include "engine/text/Font.h"

namespace engine {
namespace {

// As shares of the size.
constexpr float SCRIPT_SIZE = 0.6f;
constexpr float SUPERSCRIPT_RISE = 0.32f;
constexpr float SUBSCRIPT_DROP = 0.14f;
constexpr float BOLDNESS = 0.016f;

bool IsInked(const TextPiece& piece) {
    return piece.kind == TextPiece::Kind::Glyph || piece.kind == TextPiece::Kind::Picture;
}

}  // namespace

// Both helpers return more than `begin`, so each round takes at least one piece. `text` and
// `format` are kept by reference and must outlive this object.
LineBreaker::LineBreaker(const ShapedText& text, const TextFormat& format, float size, std::optional<float> width)
    : m_text(text), m_format(format), m_size(size), m_width(width) {
    const auto& pieces = text.pieces;
    for (size_t begin = 0; begin < pieces.size(); begin = m_lines.back().end) {
        AddLine(begin, KeepLastLineCompany(begin, FindLineEnd(begin)));
    }
    // An empty text, or one that ends in a line end, gets a last line without pieces.
    if (pieces.empty() || pieces.back().kind == TextPiece::Kind::LineEnd) AddLine(pieces.size(), pieces.size());
}

bool LineBreaker::Fits(Vec2 room) const {
    return !m_splitsWords && m_extent.x <= room.x + SLACK && m_extent.y <= room.y + SLACK;
}

float LineBreaker::SizeOf(const SpanStyle& style) const {
    return std::max(style.size.Of(m_size), 0.f) * (style.script != 0 ? SCRIPT_SIZE : 1.f);
}

// Counts from the size before SCRIPT_SIZE shrinks it: at size 20, raised characters are 12 large
// and 6.4 up.
float LineBreaker::RiseOf(const SpanStyle& style) const {
    if (style.script == 0) return 0.f;
    return style.size.Of(m_size) * (style.script > 0 ? SUPERSCRIPT_RISE : -SUBSCRIPT_DROP);
}

float LineBreaker::BoldnessOf(const SpanStyle& style) const {
    return style.bold || m_format.bold ? BOLDNESS : 0.f;
}

// A jump never moves the pen back. With spacing 0, a bold advance of 0.5 at size 20 takes (0.5 +
// 0.032) * 20 = 10.64.
float LineBreaker::PenAfter(const TextPiece& piece, float pen) const {
    const SpanStyle& style = m_text.styles[piece.style];
    if (piece.kind == TextPiece::Kind::Jump) return std::max(pen, style.position->Of(m_width.value_or(0.f)));
    if (piece.advance == 0.f) return pen;
    return pen + (piece.advance + m_format.characterSpacing + 2.f * BoldnessOf(style)) * SizeOf(style);
}

size_t LineBreaker::FindLineEnd(size_t begin) {
    // A rectangle without width has not been laid out yet; a character a line would help nobody.
    const bool wraps = m_format.wrap && m_width > 0.f;
    size_t lastBreak = begin;
    float pen = 0.f;
    for (size_t i = begin; i < m_text.pieces.size(); ++i) {
        const TextPiece& piece = m_text.pieces[i];
        if (piece.kind == TextPiece::Kind::LineEnd) return i + 1;
        if (piece.mayBreakBefore) lastBreak = i;
        pen = PenAfter(piece, pen);
        // Only ink can overflow, so blanks may hang over the edge.
        if (!wraps || !IsInked(piece) || pen <= *m_width + SLACK) continue;

        if (lastBreak > begin) return lastBreak;
        // No break was met, so the word is cut here, though not between glyphs of one source
        // character. The first piece stays even if too wide, or the line would be empty.
        if (i > begin && piece.sourceBegin != m_text.pieces[i - 1].sourceBegin) {
            m_splitsWords = true;
            return i;
        }
    }
    return m_text.pieces.size();
}

size_t LineBreaker::KeepLastLineCompany(size_t begin, size_t end) const {
    // As Chinese is set, the last line of a paragraph never holds one character alone, with or without the stop
    // that closes it: the character before it goes down to keep it company, if both fit there.
    const auto& pieces = m_text.pieces;
    // Past this check the line was wrapped, so `m_width` has a value.
    if (end >= pieces.size() || pieces[end - 1].kind == TextPiece::Kind::LineEnd) return end;
    if (!pieces[end].mayBreakBefore || !pieces[end].ideographic) return end;
    size_t last = end + 1;
    for (; last < pieces.size() && pieces[last].kind != TextPiece::Kind::LineEnd; ++last)
        if (pieces[last].mayBreakBefore) return end;

    // Of five ideographs with room for four, `end` is 4 and `cut` becomes 3: lines of three and
    // two.
    size_t cut = end - 1;
    while (cut > begin && !pieces[cut].mayBreakBefore) --cut;
    if (cut == begin) return end;
    float pen = 0.f;
    float inked = 0.f;
    for (const TextPiece& piece : std::span(pieces).subspan(cut, last - cut)) {
        pen = PenAfter(piece, pen);
        if (IsInked(piece)) inked = pen;
    }
    return inked <= *m_width + SLACK ? cut : end;
}

void LineBreaker::AddLine(size_t begin, size_t end) {
    float pen = 0.f;
    float width = 0.f;
    float largest = begin == end ? m_size : 0.f;
    for (const TextPiece& piece : std::span(m_text.pieces).subspan(begin, end - begin)) {
        pen = PenAfter(piece, pen);
        if (IsInked(piece)) width = pen;
        // A line end sets the height only where it is the whole line.
        if (piece.kind != TextPiece::Kind::LineEnd || end == begin + 1) {
            largest = std::max(largest, m_text.styles[piece.style].size.Of(m_size));
        }
    }
    const float top = m_lines.empty() ? 0.f : m_lines.back().bottom() + m_format.lineSpacing * m_size;
    m_lines.push_back({begin, end, width, largest * m_text.font->ascent(), largest * m_text.font->descent(), top});
    m_extent = {std::max(m_extent.x, width), m_lines.back().bottom()};
}

}  // namespace engine
