/*
 * Turns marked-up text into a row of pieces, measured in ems so that one shaping serves different
 * sizes. Shaper goes through the parsed text from left to right and makes one piece of each
 * control character, picture or jump, and one of each glyph in the runs between them. `m_breaks`
 * starts with the breaks that ICU finds and is altered on the way: a piece reads its own entry
 * when it is added, and the next entry may be cleared before its piece reads it.
 */
#include "engine/text/layout/ShapedText.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "engine/render/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/glyphs/Typeface.h"

namespace engine {
namespace {

// As shares of the size.
constexpr float PICTURE_HEIGHT = 1.1f;
constexpr float PICTURE_GAP = 0.04f;
constexpr float TAB_WIDTH = 1.2f;

/// For each code unit, whether a line may start with it.
std::vector<bool> FindLineBreaks(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    static const icu::LocalUBreakIteratorPointer s_breaker(ubrk_open(UBRK_LINE, "zh", nullptr, 0, &status));
    // One more than the text has, as ICU also reports its end and AddSpecial writes to the entry
    // after the last character. Entry 0 stays false, since ubrk_next starts behind the first
    // boundary.
    std::vector<bool> breaks(text.size() + 1);
    UBreakIterator* breaker = s_breaker.getAlias();
    // LineBreaker can then cut only at line ends or within words.
    if (!breaker) return breaks;

    ubrk_setText(breaker, text.data(), static_cast<int32_t>(text.size()), &status);
    for (int32_t at = ubrk_next(breaker); at != UBRK_DONE; at = ubrk_next(breaker)) breaks[at] = true;
    return breaks;
}

class Shaper {
public:
    Shaper(const Markup& markup, const Font& font)
        : m_markup(markup), m_font(font), m_breaks(FindLineBreaks(markup.text)) {}

    std::vector<TextPiece> Shape() {
        m_pieces.reserve(m_markup.text.size());
        for (size_t at = 0; at < m_markup.text.size();) {
            if (!IsSpecial(at)) {
                at = AddRun(at);
            } else {
                AddSpecial(at++);
            }
        }
        return std::move(m_pieces);
    }

private:
    const SpanStyle& StyleAt(size_t at) const { return m_markup.styles[m_markup.units[at].style]; }
    const Font& BaseFontAt(size_t at) const { return StyleAt(at).font ? *StyleAt(at).font : m_font; }
    bool IsSpecial(size_t at) const { return m_markup.text[at] < ' ' || StyleAt(at).sprite || StyleAt(at).position; }

    /// Steps `at` past the character.
    char32_t Next(size_t& at) const {
        UChar32 character = 0;
        U16_NEXT(m_markup.text, at, m_markup.text.size(), character);
        return character;
    }

    TextPiece& AddPiece(size_t begin, size_t end) {
        // Both neighbours must be unbreakable, so a line may still start with the first character
        // of such a span.
        const bool glued = begin > 0 && StyleAt(begin).unbreakable && StyleAt(begin - 1).unbreakable;
        return m_pieces.emplace_back(TextPiece{.mayBreakBefore = m_breaks[begin] && !glued,
                                               .style = m_markup.units[begin].style,
                                               .sourceBegin = m_markup.units[begin].sourceBegin,
                                               .sourceEnd = m_markup.units[end - 1].sourceEnd});
    }

    void AddSpecial(size_t at) {
        TextPiece& piece = AddPiece(at, at + 1);
        if (const Sprite* sprite = StyleAt(at).sprite) {
            const float width = PICTURE_HEIGHT * sprite->size().x / std::max(sprite->size().y, 1.f);
            // Centres the picture between ascent and descent: for 0.9 and 0.2 the middle is 0.35,
            // and the picture reaches from -0.2 to 0.9.
            const float middle = (m_font.ascent() - m_font.descent()) / 2.f;
            piece.kind = TextPiece::Kind::Picture;
            piece.ink = {PICTURE_GAP, middle - PICTURE_HEIGHT / 2.f, width, PICTURE_HEIGHT};
            piece.advance = width + 2.f * PICTURE_GAP;
            // An icon belongs to the amount beside it, unless a space parts them.
            piece.mayBreakBefore &= at > 0 && !u_isalnum(m_markup.text[at - 1]);
            // Set here, before the next piece reads it. Only a digit holds on to the icon before
            // it; a letter may still start a new line.
            m_breaks[at + 1] = at + 1 < m_markup.text.size() && m_breaks[at + 1] && !u_isdigit(m_markup.text[at + 1]);
        } else if (StyleAt(at).position) {
            piece.kind = TextPiece::Kind::Jump;
            // What follows a jump stays on its line, and so does what comes before.
            piece.mayBreakBefore = false;
            m_breaks[at + 1] = false;
        } else {
            // Other control characters become blanks without width. A tab has a fixed width and
            // does not seek a tab stop.
            piece.kind = m_markup.text[at] == '\n' ? TextPiece::Kind::LineEnd : TextPiece::Kind::Space;
            piece.advance = m_markup.text[at] == '\t' ? TAB_WIDTH : 0.f;
        }
    }

    /// Adds the characters from `begin` on that share a style and a font, and returns where they end.
    size_t AddRun(size_t begin) {
        size_t end = begin;
        const Font& font = BaseFontAt(begin).FontFor(Next(end));
        while (end < m_markup.text.size() && !IsSpecial(end) && &StyleAt(end) == &StyleAt(begin)) {
            size_t next = end;
            const char32_t character = Next(next);
            // Marks and format characters, such as a joiner, stay with their base character even
            // if another font would be chosen for them, so that they are shaped together.
            const bool attached = U_GET_GC_MASK(character) & (U_GC_M_MASK | U_GC_CF_MASK);
            if (!attached && &BaseFontAt(begin).FontFor(character) != &font) break;
            end = next;
        }
        if (font.typeface()) AddGlyphs(font, begin, end);
        return end;
    }

    void AddGlyphs(const Font& font, size_t begin, size_t end) {
        font.typeface()->Shape(m_markup.text, begin, end, m_glyphs);
        for (auto glyph = m_glyphs.begin(); glyph != m_glyphs.end(); ++glyph) {
            const uint32_t cluster = glyph->cluster;
            // Glyphs of one character share its range: for clusters 4, 4, 6 and `end` 7, the
            // pieces cover 4 to 6 twice, then 6 to 7.
            const auto later =
                std::find_if(glyph, m_glyphs.end(), [&](auto& other) { return other.cluster > cluster; });
            TextPiece& piece = AddPiece(cluster, later != m_glyphs.end() ? later->cluster : end);
            m_breaks[cluster] = false;  // not between the glyphs of one character

            const Rect ink = font.typeface()->InkBox(glyph->index);
            piece.kind = u_isWhitespace(m_markup.text[cluster]) ? TextPiece::Kind::Space : TextPiece::Kind::Glyph;
            size_t at = cluster;
            // Reads the whole character, as ideographs may take two code units.
            piece.ideographic = u_hasBinaryProperty(static_cast<UChar32>(Next(at)), UCHAR_IDEOGRAPHIC);
            piece.font = &font;
            piece.glyph = glyph->index;
            piece.advance = glyph->advance * font.scale();
            piece.ink = {(ink.position() + glyph->offset) * font.scale(), ink.size() * font.scale()};
        }
    }

    const Markup& m_markup;
    const Font& m_font;
    std::vector<bool> m_breaks;
    std::vector<ShapedGlyph> m_glyphs;
    std::vector<TextPiece> m_pieces;
};

}  // namespace

ShapedText ShapedText::Of(std::string_view source, const Font& font, bool rich) {
    Markup markup = Markup::Parse(source, rich);
    // The styles are moved out only after this, since Shaper reads them; the pieces refer to them
    // by index.
    std::vector<TextPiece> pieces = Shaper(markup, font).Shape();
    return {&font, std::move(pieces), std::move(markup.styles), std::move(markup.links),
            static_cast<uint32_t>(source.size())};
}

}  // namespace engine
