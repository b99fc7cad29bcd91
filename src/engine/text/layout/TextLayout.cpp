/*
 * Places shaped text in a rectangle and answers caret, selection and link queries from the result.
 * The constructor settles the size first, then `Setter` breaks the text at that size and writes
 * lines, cells, quads and bounds into the layout. Quads are for drawing, while cells tie
 * horizontal extents to source bytes and serve the queries, so moving a quad does not move a
 * caret. Height grows upwards and lines are stored from top to bottom, which the line searches
 * rely on.
 */
#include "engine/text/layout/TextLayout.h"

#include "engine/text/layout/LineBreaker.h"

namespace engine {
namespace {

/// Auto-size halves its range of sizes this many times.
constexpr int FITTING_STEPS = 8;

// Bisects between the smallest and the full size, breaking the text anew for each try. From 10 to
// 42, eight halvings leave a range of 32 / 256 = 0.125. The full size is tried beforehand because
// the bisection only approaches it.
float FittingSize(const ShapedText& text, const TextFormat& format, Vec2 room) {
    const auto fits = [&](float size) { return LineBreaker(text, format, size, room.x).Fits(room); };
    if (!format.autoSize || format.minSize >= format.size || fits(format.size)) return format.size;

    float small = format.minSize;
    float large = format.size;
    for (int step = 0; step < FITTING_STEPS; ++step) {
        const float middle = (small + large) / 2.f;
        (fits(middle) ? small : large) = middle;
    }
    // Either the largest size that passed or the minimum, which is never tested; text too big even
    // for that is left to the overflow mode.
    return small;
}

}  // namespace

/// Fills a layout with the lines that a `LineBreaker` found.
class TextLayout::Setter {
public:
    // The breaker reads `m_size`, so the layout must have its final size before a `Setter` is
    // made.
    Setter(TextLayout& layout, const ShapedText& text, const TextFormat& format, Rect area)
        : m_layout(layout),
          m_text(text),
          m_format(format),
          m_area(area),
          m_breaker(text, format, layout.m_size, area.width) {}

    void Set() {
        std::span<const LineSpan> lines = m_breaker.lines();
        // Drops lines that reach below the area, but keeps the first even if it is too tall, since
        // `lines.back()` is needed below.
        while (cuts() && lines.size() > 1 && lines.back().bottom() > m_area.height + LineBreaker::SLACK) {
            lines = lines.first(lines.size() - 1);
        }

        // Alignments count row by row, three columns each: 5 is row 1, column 2. With 100 of
        // height and 40 of text, row 1 starts 30 below the top edge and row 2 starts 60 below it.
        const int row = static_cast<int>(m_format.alignment) / 3;
        const float top = m_area.yMax() - (m_area.height - lines.back().bottom()) * static_cast<float>(row) / 2.f;
        for (const LineSpan& line : lines) {
            // The last line kept is shortened even if its own width fits, so that the dots show
            // that text was dropped after it.
            const bool moreFollows = &line == &lines.back() && lines.size() < m_breaker.lines().size();
            if (moreFollows || (cuts() && line.width > std::max(m_area.width, 0.f) + LineBreaker::SLACK)) {
                SetShortenedLine(line, top);
            } else {
                SetLine(line, top, {});
            }
        }
    }

private:
    bool cuts() const { return m_format.overflow != TextOverflow::Overflow; }

    void SetShortenedLine(LineSpan line, float top) {
        m_layout.m_truncated = true;
        std::vector<TextPiece> dots;
        if (m_format.overflow == TextOverflow::Ellipsis) dots = ShapedText::Of("...", *m_text.font, false).pieces;
        float dotsWidth = 0.f;
        for (TextPiece& dot : dots) {
            dot.style = m_text.pieces[line.begin].style;
            dotsWidth = m_breaker.PenAfter(dot, dotsWidth);
        }

        // The line starts out empty, so if no piece fits beside the dots, the dots stand alone.
        const size_t end = std::exchange(line.end, line.begin);
        line.width = dotsWidth;
        float pen = 0.f;
        for (size_t i = line.begin; i < end; ++i) {
            pen = m_breaker.PenAfter(m_text.pieces[i], pen);
            // With a width of 100 and dots of 12, a piece stays only if the pen is at 88 or less
            // after it, give or take the slack.
            if (pen + dotsWidth > m_area.width + LineBreaker::SLACK) break;
            // A blank moves the pen but not the end, so the dots follow the last inked piece
            // directly; a later inked piece that fits brings the blank back in.
            if (m_text.pieces[i].ink.width <= 0.f) continue;
            line.end = i + 1;
            line.width = pen + dotsWidth;
        }
        SetLine(line, top, dots);
    }

    // The suffix gets quads but no cells, so carets, selections and links ignore the dots.
    void SetLine(const LineSpan& span, float top, std::span<const TextPiece> suffix) {
        const int column = static_cast<int>(m_format.alignment) % 3;
        const float left = m_area.x + (m_area.width - span.width) * static_cast<float>(column) / 2.f;
        // A line that starts behind the last piece has no piece to ask, so it takes the end of the
        // source as its start and a caret there finds it.
        const bool hasPieces = span.begin < m_text.pieces.size();
        Line line{.sourceBegin = hasPieces ? m_text.pieces[span.begin].sourceBegin : m_text.sourceSize,
                  .box = {left, top - span.bottom(), span.width, span.ascent + span.descent}};

        float pen = 0.f;
        const auto place = [&](const TextPiece& piece) {
            AddQuad(piece, {left + pen, line.box.y + span.descent}, line.box);
            pen = m_breaker.PenAfter(piece, pen);
        };
        line.cells.reserve(span.end - span.begin);
        for (const TextPiece& piece : std::span(m_text.pieces).subspan(span.begin, span.end - span.begin)) {
            if (piece.kind == TextPiece::Kind::LineEnd) break;
            // Pieces of one character share a cell: a letter and its accent make two quads, but
            // one step for the caret.
            if (line.cells.empty() || line.cells.back().sourceBegin != piece.sourceBegin) {
                line.cells.push_back(
                    {piece.sourceBegin, piece.sourceEnd, left + pen, 0.f, m_text.styles[piece.style].link});
            }
            place(piece);
            line.cells.back().right = left + pen;
        }
        for (const TextPiece& piece : suffix) place(piece);

        // The first box replaces the default bounds, as a union with them would draw in the
        // origin.
        m_layout.m_bounds = m_layout.m_lines.empty() ? line.box : Rect::Union(m_layout.m_bounds, line.box);
        m_layout.m_lines.push_back(std::move(line));
    }

    void AddQuad(const TextPiece& piece, Vec2 pen, const Rect& line) {
        const SpanStyle& style = m_text.styles[piece.style];
        const float size = m_breaker.SizeOf(style);
        if (piece.ink.width <= 0.f || piece.ink.height <= 0.f || size <= 0.f) return;

        const float boldness = m_breaker.BoldnessOf(style);
        // Bolder edges grow outwards, so the glyph moves right by the same amount: 0.02 ems at
        // size 40 shift it by 0.8.
        const Vec2 origin = pen + Vec2(boldness * size, m_breaker.RiseOf(style));
        const Vec2 low = origin + piece.ink.min() * size;
        const Vec2 high = origin + piece.ink.max() * size;
        m_layout.m_quads.push_back({
            .corners = {Vec3(low), Vec3(low.x, high.y, 0.f), Vec3(high), Vec3(high.x, low.y, 0.f)},
            .color = style.color,
            .font = piece.font,
            .glyph = piece.glyph,
            .sprite = piece.font ? nullptr : style.sprite,
            .size = size,
            .boldness = boldness,
            .heightInLine = Vec2(low.y - line.y, high.y - line.y) / std::max(line.height, size),
        });
    }

    TextLayout& m_layout;
    const ShapedText& m_text;
    const TextFormat& m_format;
    Rect m_area;
    LineBreaker m_breaker;
};

Vec2 TextLayout::Measure(const ShapedText& text, const TextFormat& format, std::optional<float> width) {
    return text.pieces.empty() ? Vec2::zero : LineBreaker(text, format, format.size, width).extent();
}

// Without a font the layout stays without lines, which is why the queries check for that first.
TextLayout::TextLayout(const ShapedText& text, const TextFormat& format, Rect area) : m_links(text.links) {
    if (!text.font) return;
    m_size = FittingSize(text, format, area.size());
    m_quads.reserve(text.pieces.size());
    Setter(*this, text, format, area).Set();
}

// Needs at least one line. The search stops before the last, so a point below the text gets the
// last line and one above it the first; a gap between two lines belongs to the lower.
const TextLayout::Line& TextLayout::LineAt(float y) const {
    return *std::find_if(m_lines.begin(), m_lines.end() - 1, [y](const Line& line) { return y >= line.box.y; });
}

Rect TextLayout::CaretRect(size_t caret) const {
    if (m_lines.empty()) return {};
    // Starting at the second line keeps `later - 1` valid. A caret exactly where a line begins
    // belongs to that line, not to the end of the one before.
    const auto later = std::ranges::upper_bound(m_lines.begin() + 1, m_lines.end(), caret, {}, &Line::sourceBegin);
    const Line& line = *(later - 1);
    float x = line.box.x;
    for (const Cell& cell : line.cells) {
        if (cell.sourceEnd <= caret) x = cell.right;
    }
    return {x, line.box.y, 0.f, line.box.height};
}

size_t TextLayout::CaretAt(Vec2 point) const {
    if (m_lines.empty()) return 0;
    const Line& line = LineAt(point.y);
    for (const Cell& cell : line.cells) {
        // The nearer edge wins: in a cell from 10 to 20, 14 gives its start, while 16 goes on to
        // the next cell.
        if (point.x < (cell.left + cell.right) / 2.f) return cell.sourceBegin;
    }
    if (line.cells.empty()) return line.sourceBegin;

    // The end of a wrapped line is also the start of the next, where the caret would be shown.
    const Cell& last = line.cells.back();
    // If the last cell covers bytes 4 to 5 and the next line starts at 5, the result is 4, which
    // keeps the caret on this line. After a one-byte line break the next line starts at 6, so 5 is
    // returned.
    const bool wrapped = &line != &m_lines.back() && (&line + 1)->sourceBegin == last.sourceEnd;
    return wrapped ? last.sourceBegin : last.sourceEnd;
}

// Takes the carets in either order and counts a cell only if it lies wholly between them. Line
// ends have no cells, so selecting just a line break gives no rectangle.
std::vector<Rect> TextLayout::SelectionRects(size_t from, size_t to) const {
    if (from > to) std::swap(from, to);
    std::vector<Rect> rects;
    for (const Line& line : m_lines) {
        std::optional<Rect> selected;
        for (const Cell& cell : line.cells) {
            if (cell.sourceBegin < from || cell.sourceEnd > to) continue;
            if (!selected) selected.emplace(cell.left, line.box.y, 0.f, line.box.height);
            selected->width = cell.right - selected->x;
        }
        if (selected) rects.push_back(*selected);
    }
    return rects;
}

std::optional<std::string> TextLayout::LinkAt(Vec2 point) const {
    // `LineAt` accepts any height, so points outside the text must be turned away here.
    if (m_lines.empty() || !m_bounds.Contains(point)) return {};
    for (const Cell& cell : LineAt(point.y).cells) {
        if (cell.link >= 0 && point.x >= cell.left && point.x < cell.right) return m_links[cell.link];
    }
    return {};
}

}  // namespace engine
