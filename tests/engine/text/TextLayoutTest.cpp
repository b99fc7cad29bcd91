/*
 * Checks how text becomes glyphs in a rectangle: markup is parsed into plain text with styles, the
 * text is shaped into pieces with their fonts, and a layout sets these in lines and answers with
 * quads, carets, selections and links. The fixture's `format` is shared with its helpers, which
 * read it at the call, so a change to it counts for the calls after it. Heights grow upwards and
 * the helpers' rectangle has its top at 0, so lines stand below zero. Places in the text are byte
 * offsets into the UTF-8 source. The last tests turn to the atlas that stores the glyphs.
 */
#include "engine/text/layout/TextLayout.h"

#include "engine/base/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextSettings.h"
#include "engine/text/glyphs/GlyphAtlas.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

class TextLayoutTest : public EngineTest {
protected:
    static ShapedText Shape(std::string_view text, bool rich = true) {
        return ShapedText::Of(text, *TextSettings::Shared().defaultFont(), rich);
    }
    float WidthOf(std::string_view text) const { return TextLayout::Measure(Shape(text), format, {}).x; }
    // The rectangle runs from -height up to 0. Its default of 1000 by 1000 is ten times the size
    // of the text, so that short samples neither wrap nor overflow.
    TextLayout Lay(std::string_view text, float width = 1000.f, float height = 1000.f) const {
        return {Shape(text), format, {0.f, -height, width, height}};
    }

    /// The source, cut where the layout starts a new line.
    Lines LinesOf(const std::string& text, float width) const {
        const TextLayout layout = Lay(text, width);
        Lines lines(1);
        for (size_t at = 0, next = 0; at < text.size(); at = next) {
            Strings::NextCharacter(text, next);
            lines.back() += text.substr(at, next - at);
            // The caret after a character stands lower once the layout has begun a new line, so
            // the cut falls right behind that character. A newline that ends the text therefore
            // leaves an empty last line. The letters of a tag are walked like any others, and
            // their carets decide on which side of the cut the tag falls.
            if (layout.CaretRect(next).y != layout.CaretRect(at).y) lines.emplace_back();
        }
        return lines;
    }

    // At a size of 100 a share of the size reads as a percentage: 0.6 of it is 60 units.
    TextFormat format{.size = 100.f, .alignment = TextAlignment::TopLeft};
};

TEST_F(TextLayoutTest, TagsAreTakenOutAndWhatIsNoTagStays) {
    // Names match in any case, and a closing tag with nothing to close is dropped. A tag with an
    // unknown name or a value that cannot be read stays as text, while a sprite or font that is
    // not found leaves nothing. Bytes that are not UTF-8 become one replacement mark for each
    // broken sequence, and the carriage return before a newline goes.
    const std::pair<std::string, std::string> cases[] = {
        {"<B>a</b><COLOR=Red>b</Color><#0f0>c<size=+4>d", "abcd"},
        {"<color=red><b>a</color>b</b></b></size>", "ab"},
        {"1 < 2 > 0 <b", "1 < 2 > 0 <b"},
        {"<<b>a<>", "<a<>"},
        {"<wave>a</wave>", "<wave>a</wave>"},
        {"<color=nothing>a<size=big><size=nan><pos=>", "<color=nothing>a<size=big><size=nan><pos=>"},
        {"a<sprite name=\"no_such\"><font=no/such>b", "ab"},
        {"a\xFF\xE4\xB8z\r\n\U0001F409", "a\uFFFD\uFFFDz\n\U0001F409"},
    };
    for (const auto& [source, plain] : cases) EXPECT_EQ(Strings::FromUtf16(Markup::Parse(source, true).text), plain);
    EXPECT_EQ(Markup::Parse("<b>a</b>", false).text, u"<b>a</b>");
}

TEST_F(TextLayoutTest, SizesAndPlacesAreWholesSharesOrOffsets) {
    struct Case {
        std::string tag;
        std::optional<MarkupLength> size;
        std::optional<MarkupLength> position;
    };
    // A length is a share of a base plus units. For a size the sign makes it relative: "+4" is one
    // whole size and 4 units, 104 for a text of 100, while "30" has no share at all. For a place
    // "+10" is just 10 units.
    const Case cases[] = {
        {"<size=+4>", MarkupLength{1.f, 4.f}, {}},   {"<size=-4>", MarkupLength{1.f, -4.f}, {}},
        {"<size=30>", MarkupLength{0.f, 30.f}, {}},  {"<size=20px>", MarkupLength{0.f, 20.f}, {}},
        {"<size=50%>", MarkupLength{0.5f, 0.f}, {}}, {"<size='+2.5'>", MarkupLength{1.f, 2.5f}, {}},
        {"<pos=+10>", {}, MarkupLength{0.f, 10.f}},  {"<pos=25%>", {}, MarkupLength{0.25f, 0.f}},
    };
    for (const Case& c : cases) {
        const Markup markup = Markup::Parse(c.tag + "x", true);
        // A place leaves a placeholder character before the x to carry the jump; a size leaves
        // nothing, so the first unit is then the x itself.
        ASSERT_EQ(Strings::FromUtf16(markup.text), c.size ? "x" : "\uFFFCx") << c.tag;
        const SpanStyle& style = markup.styles[markup.units.front().style];
        if (c.size) {
            EXPECT_FLOAT_EQ(style.size.share, c.size->share) << c.tag;
            EXPECT_FLOAT_EQ(style.size.units, c.size->units) << c.tag;
        }
        if (c.position) {
            ASSERT_TRUE(style.position) << c.tag;
            EXPECT_FLOAT_EQ(style.position->share, c.position->share) << c.tag;
            EXPECT_FLOAT_EQ(style.position->units, c.position->units) << c.tag;
            EXPECT_FALSE(markup.styles[markup.units.back().style].position) << "only its placeholder jumps";
        }
    }
    // Lengths of another unit, too large, or not numbers stay as they are written.
    for (const char* kept : {"<size=2em>", "<size=1e7>", "<size=+>", "<pos=x>", "<size=\"3'>"})
        EXPECT_EQ(Strings::FromUtf16(Markup::Parse(kept, true).text), kept);
    // A tag is a tag only up to its first angle bracket, and no longer than 512 bytes.
    EXPECT_EQ(Strings::FromUtf16(Markup::Parse("<b<b>>x", true).text), "<b>x");
    EXPECT_EQ(Strings::FromUtf16(Markup::Parse("<link=a<b>x", true).text), "<link=ax");
    EXPECT_EQ(Strings::FromUtf16(Markup::Parse("<link=" + std::string(600, 'a') + ">x", true).text).size(), 608u);
    const Markup linked = Markup::Parse("<link='a'>x</link><link=b>y", true);
    EXPECT_EQ(linked.links, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(linked.styles[linked.units[1].style].link, 1);
    // Each character knows the bytes it came from, a tag's among them for a placeholder.
    const Markup placed = Markup::Parse("a<pos=5>\xC3\xA9", true);
    ASSERT_EQ(placed.units.size(), 3u);
    // The tag has 7 bytes after the a, so its placeholder covers 1 to 8, and the accented letter
    // of two bytes covers 8 to 10; the ends are exclusive.
    EXPECT_EQ(std::pair(placed.units[1].sourceBegin, placed.units[1].sourceEnd), std::pair(1u, 8u));
    EXPECT_EQ(std::pair(placed.units[2].sourceBegin, placed.units[2].sourceEnd), std::pair(8u, 10u));
}

TEST_F(TextLayoutTest, TagsStyleTheGlyphsBetweenThem) {
    // One glyph for each case, eleven in all: plain, red, blue within red, size 55 within red,
    // half size, raised, lowered, bold, another font, an icon, and a green one at 80% of the
    // width.
    const auto quads =
        Lay("x<color=#FF000080>x<color=blue>x</color><size=55>x</size></color><size=50%>x</size><sup>x</sup>"
            "<sub>x</sub>"
            "<b>x</b><font=fnt_bold/fnt_bold>x</font><sprite name=\"ICON_SC\"><pos=80%><color=#00ff00>x")
            .quads();
    ASSERT_EQ(quads.size(), 11u);
    EXPECT_FALSE(quads[0].color);
    EXPECT_EQ(Color32(*quads[1].color), Color32(255, 0, 0, 128));
    EXPECT_EQ(quads[2].color, Color::blue);
    EXPECT_EQ(quads[3].color, quads[1].color);
    EXPECT_EQ(quads[3].size, 55.f) << "a value unquoted, though it ends as it begins";
    EXPECT_EQ(quads[4].size, 50.f);
    // The corners go round from the bottom left: 0, then 1 above it, then 2 at the top right.
    EXPECT_GT(quads[5].corners[0].y, quads[0].corners[0].y + 20.f);
    EXPECT_LT(quads[6].corners[0].y, quads[0].corners[0].y - 10.f);
    EXPECT_GT(quads[7].boldness, 0.f);
    EXPECT_EQ(quads[8].font->name(), "FNT_Bold");
    EXPECT_EQ(quads[9].sprite->name(), "icon_sc");
    const auto middle = [](const GlyphQuad& quad) { return (quad.corners[0].y + quad.corners[1].y) / 2.f; };
    EXPECT_NEAR(middle(quads[9]), middle(quads[0]), quads[0].size * 0.25f) << "an icon stands in the line's middle";
    const Vec3 across = quads[9].corners[2] - quads[9].corners[1];
    const Vec3 up = quads[9].corners[1] - quads[9].corners[0];
    EXPECT_NEAR(across.x / up.y, quads[9].sprite->size().x / quads[9].sprite->size().y, 1e-4f)
        << "an icon keeps the shape of its picture";
    // Alone in a line, an icon has as much room on either side, and stands in the middle of the line's height.
    const TextLayout icon = Lay("<sprite=icon_sc>");
    ASSERT_EQ(icon.quads().size(), 1u);
    const GlyphQuad& alone = icon.quads()[0];
    EXPECT_NEAR(alone.corners[0].x, WidthOf("<sprite=icon_sc>") - alone.corners[2].x, 1e-4f);
    EXPECT_NEAR(middle(alone), icon.bounds().center().y, 1e-3f);
    EXPECT_NEAR(quads[10].corners[0].x, 800.f, 8.f);
    EXPECT_EQ(quads[10].color, Color::green);
}

TEST_F(TextLayoutTest, ScriptsBoldnessAndSpacingSetTheirShareOfTheSize) {
    const float x = WidthOf("x");
    EXPECT_NEAR(WidthOf("<sup>x</sup>"), 0.6f * x, 1e-3f);
    EXPECT_NEAR(WidthOf("<sub>x</sub>"), 0.6f * x, 1e-3f);
    // Bold widens a glyph by 0.016 of the size on either side: 2 × 0.016 × 100 = 3.2 units, and
    // twice that for two glyphs.
    EXPECT_NEAR(WidthOf("<b>x</b>"), x + 2.f * 0.016f * 100.f, 1e-3f);
    EXPECT_NEAR(WidthOf("<size=50>x</size>"), x / 2.f, 1e-3f);
    format.bold = true;
    EXPECT_NEAR(WidthOf("xx"), 2.f * (x + 2.f * 0.016f * 100.f), 1e-3f);
    format.bold = false;
    format.characterSpacing = 0.25f;
    EXPECT_NEAR(WidthOf("xx"), 2.f * (x + 25.f), 1e-3f);
    format.characterSpacing = 0.f;

    // A superscript stands 0.32 of the size above the line and a subscript 0.14 below it, each at 0.6 of the size.
    const auto quads = Lay("x<sup>x</sup><sub>x</sub>").quads();
    ASSERT_EQ(quads.size(), 3u);
    const auto height = [](const GlyphQuad& quad) { return quad.corners[1].y - quad.corners[0].y; };
    EXPECT_FLOAT_EQ(quads[1].size, 60.f);
    EXPECT_FLOAT_EQ(quads[2].size, 60.f);
    EXPECT_NEAR(height(quads[1]), 0.6f * height(quads[0]), 1e-3f);
    EXPECT_NEAR(height(quads[2]), 0.6f * height(quads[0]), 1e-3f);
    // Both glyphs are the same letter at the same size, so its own offset from the line cancels
    // out and the shifts remain: 32 up and 14 down, 46 apart.
    EXPECT_NEAR(quads[1].corners[0].y - quads[2].corners[0].y, 32.f + 14.f, 1e-3f);

    // A line is as tall as its largest text, however small that is.
    const float tall = TextLayout::Measure(Shape("x\nx"), format, {}).y;
    TextFormat tiny = format;
    tiny.size = 0.5f;
    EXPECT_NEAR(TextLayout::Measure(Shape("x\nx"), tiny, {}).y, tall / 200.f, 1e-5f);
    EXPECT_NEAR(TextLayout::Measure(Shape("<size=0.5>x</size>"), format, {}).y, tall / 400.f, 1e-5f);

    // Lines follow each other by their height and the spacing, in shares of the size.
    const float single = Lay("x\nx").bounds().height;
    format.lineSpacing = 0.5f;
    EXPECT_NEAR(Lay("x\nx").bounds().height, single + 50.f, 1e-3f);
}

TEST_F(TextLayoutTest, FallsBackForChineseAndShowsABoxForWhatNoFontHas) {
    const auto quads = Lay("A龙\U0010FFFD").quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].font->name(), "FNT_Default");
    EXPECT_EQ(quads[1].font->name(), "FNT_ZH_Simpl");
    EXPECT_EQ(quads[2].glyph, 0u);
    EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V") - 1.f) << "kerning";
}

TEST_F(TextLayoutTest, FullWidthMarksComeFromTheChineseFontEvenWhereTheLatinOneHasThem) {
    const Font* bold = TextSettings::Shared().FindFont("FNT_Bold");
    ASSERT_TRUE(bold);
    const auto quads =
        TextLayout(ShapedText::Of("开始！A，", *bold, true), format, {0.f, -1000.f, 1000.f, 1000.f}).quads();
    ASSERT_EQ(quads.size(), 5u);
    // The glyphs are 开, 始, ！, A and ， in turn. Both marks share the font of the Chinese
    // characters, though the text was shaped with the bold Latin one as its first choice, which
    // the A still gets.
    EXPECT_EQ(quads[2].font, quads[0].font);
    EXPECT_EQ(quads[4].font, quads[0].font);
    EXPECT_EQ(quads[3].font, bold);
    EXPECT_NE(quads[0].font, bold);
}

TEST_F(TextLayoutTest, BreaksLinesWhereEachLanguageAllows) {
    // Each text is set in the width of the second string. Spaces at a break hang past the edge, a
    // break is allowed after a hyphen, and a word too long for a line is cut inside. Chinese
    // breaks between characters, but a number stays whole: "1234" would fit, yet "12345" goes down
    // as one. Where a Chinese paragraph ends in 。 its last line gets two characters and the mark:
    // "飞。" alone would do for the rule of closing marks, yet the cut falls one character sooner.
    const std::tuple<std::string, std::string, Lines> cases[] = {
        {"one two three", "one two", {"one two ", "three"}},
        {"fire-proof hat", "fire-pro", {"fire-", "proof ", "hat"}},
        {"a\n\nb\n", "wide enough", {"a\n", "\n", "b\n", ""}},
        {"mmmmm", "mm", {"mm", "mm", "m"}},
        {"in <nobr>3h 20m</nobr>", "in 3h 20", {"in <nobr>", "3h 20m</nobr>"}},
        {"巨龙飞过村庄", "巨龙飞过", {"巨龙飞过", "村庄"}},
        {"巨龙飞过，村庄", "巨龙飞过", {"巨龙飞", "过，村庄"}},
        {"获得12345金币", "获得1234", {"获得", "12345", "金币"}},
        {"好了，你的宠物现在会陪你一起飞。", "好了，你的宠物现在会陪你一起", {"好了，你的宠物现在会陪你一", "起飞。"}},
        {"巨龙飞过村庄。\n龙", "巨龙飞过村庄", {"巨龙飞过", "村庄。\n", "龙"}},
        {"win <sprite=icon_sc>500", "win <sprite=icon_sc>50", {"win ", "<sprite=icon_sc>500"}},
    };
    for (const auto& [text, asWideAs, lines] : cases) EXPECT_EQ(LinesOf(text, WidthOf(asWideAs)), lines);
    // No line starts with a mark that closes what comes before it.
    for (const std::string mark : {"。", "，", "！", "？", "、", "：", "；", "」", "）"})
        EXPECT_EQ(LinesOf("巨龙飞过" + mark + "村庄", WidthOf("巨龙飞过")), Lines({"巨龙飞", "过" + mark + "村庄"}))
            << mark;
}

TEST_F(TextLayoutTest, AlignsItsLinesInTheRectangle) {
    const Vec2 size = TextLayout::Measure(Shape("ab\nc"), format, {});
    const std::pair<TextAlignment, Vec2> cases[] = {
        {TextAlignment::TopLeft, {0.f, -size.y}},
        {TextAlignment::Center, Vec2(500.f, -500.f) - size / 2.f},
        {TextAlignment::BottomRight, {1000.f - size.x, -1000.f}},
    };
    for (const auto& [alignment, corner] : cases) {
        format.alignment = alignment;
        // The spaces before the line's end take no part in the alignment: the bounds must match
        // the size measured without them.
        EXPECT_LT(Vec2::Distance(Lay("ab  \nc").bounds().min(), corner), 0.01f);
    }
}

TEST_F(TextLayoutTest, EachCaretAndGlyphStandsWhereTheTextBeforeItEndsFromTheLinesStart) {
    // Letters, a Chinese character from the fallback font and a space, on the left and in the middle.
    const std::string text = "Dr龙 ag";
    const std::vector<size_t> carets{0, 1, 2, 5, 6, 7, 8};
    for (const TextAlignment alignment : {TextAlignment::TopLeft, TextAlignment::Center}) {
        format.alignment = alignment;
        const TextLayout layout = Lay(text);
        const float start = alignment == TextAlignment::TopLeft ? 0.f : (1000.f - WidthOf(text)) / 2.f;
        size_t glyph = 0;
        for (const size_t caret : carets) {
            // A text measured leaves out the spaces that end it.
            const std::string before = text.substr(0, caret);
            if (caret == 0 || before.back() != ' ')
                EXPECT_NEAR(layout.CaretRect(caret).x, start + (caret == 0 ? 0.f : WidthOf(before)), 0.01f) << caret;
            // A space makes no quad and the end has no glyph, so `glyph` moves on only for visible
            // characters, at five of the seven carets.
            if (caret == text.size() || text[caret] == ' ') continue;
            // Its ink stands as far from its caret as it would alone.
            size_t next = caret;
            Strings::NextCharacter(text, next);
            const TextLayout alone = Lay(text.substr(caret, next - caret));
            ASSERT_LT(glyph, layout.quads().size());
            ASSERT_EQ(alone.quads().size(), 1u);
            // Taking each glyph's distance from its own caret removes where the lines stand, which
            // differs between the two layouts when centred.
            EXPECT_NEAR(layout.quads()[glyph].corners[0].x - layout.CaretRect(caret).x,
                        alone.quads()[0].corners[0].x - alone.CaretRect(0).x, 0.01f)
                << caret;
            ++glyph;
        }
        EXPECT_EQ(glyph, layout.quads().size());
    }
}

TEST_F(TextLayoutTest, AGlyphsQuadIsItsFacesInkBoxAtTheFontsScale) {
    // Letters above and below the baseline, of a font whose em is not the text's size.
    const std::shared_ptr<Font> bold = Resources::Load<Font>("UI/Fonts/FNT_Bold/FNT_Bold");
    ASSERT_TRUE(bold);
    ASSERT_NE(bold->scale(), 1.f);
    for (const char* letter : {"D", "g"}) {
        const ShapedText shaped = ShapedText::Of(letter, *bold, false);
        ASSERT_EQ(shaped.pieces.size(), 1u);
        const TextPiece& piece = shaped.pieces[0];
        const Rect ink = piece.font->typeface()->InkBox(piece.glyph);
        const float scale = piece.font->scale() * format.size;
        const TextLayout layout(shaped, format, {0.f, -1000.f, 1000.f, 1000.f});
        ASSERT_EQ(layout.quads().size(), 1u);
        const Vec3 low = layout.quads()[0].corners[0];
        const Vec3 high = layout.quads()[0].corners[2];
        EXPECT_NEAR(low.x - layout.CaretRect(0).x, ink.x * scale, 0.01f) << letter;
        EXPECT_NEAR(high.x - low.x, ink.width * scale, 0.01f) << letter;
        EXPECT_NEAR(high.y - low.y, ink.height * scale, 0.01f) << letter;
    }
}

TEST_F(TextLayoutTest, AGlyphKnowsWhereItStandsInTheHeightOfItsLineWhereverTheLineIs) {
    // From 0 at the foot of its line to 1 at its top, which a ring above a capital may pass: what a face's colour from
    // bottom to top follows.
    const ShapedText shaped = Shape("xg\nÅ");
    std::optional<std::vector<Vec2>> first;
    // One shaped text is laid out in three rectangles that differ only in how high they lie;
    // shares of the line's height must not follow that shift.
    for (const float y : {-1000.f, 250.f, 4000.f}) {
        const TextLayout layout(shaped, format, {30.f, y, 1000.f, 1000.f});
        ASSERT_EQ(layout.quads().size(), 3u);
        std::vector<Vec2> shares;
        for (const GlyphQuad& quad : layout.quads()) {
            shares.push_back(quad.heightInLine);
            EXPECT_GE(quad.heightInLine.x, 0.f) << y;
            EXPECT_LT(quad.heightInLine.x, quad.heightInLine.y) << y;
        }
        // The x stands on the baseline, above the g's tail, and the ring of the Å reaches higher than the x.
        EXPECT_GT(shares[0].x, shares[1].x) << y;
        EXPECT_GT(shares[2].y, shares[0].y) << y;
        if (!first) first = shares;
        for (size_t i = 0; i < shares.size(); ++i) {
            EXPECT_NEAR(shares[i].x, (*first)[i].x, 1e-4f) << y << " " << i;
            EXPECT_NEAR(shares[i].y, (*first)[i].y, 1e-4f) << y << " " << i;
        }
    }
}

TEST_F(TextLayoutTest, AutoSizeShrinksOnlyAsFarAsItMustAndKeepsWordsWhole) {
    format.autoSize = true;
    EXPECT_EQ(Lay("Dragon").size(), 100.f);
    EXPECT_EQ(Lay("Dragon", WidthOf("Dragon")).size(), 100.f) << "what just fills its width keeps its size";
    // The word is not broken to fit. Half its width asks for half the size, and the tolerance of
    // 0.5 leaves room for a size found only nearly.
    EXPECT_NEAR(Lay("Dragon", WidthOf("Dragon") / 2.f).size(), 50.f, 0.5f);
    EXPECT_LE(Lay("many small words in a low box", 400.f, 150.f).bounds().height, 150.01f);
    EXPECT_EQ(Lay("Dragon", 1.f).size(), format.minSize);
}

TEST_F(TextLayoutTest, OverflowIsKeptCutOrEndedWithDots) {
    const float width = WidthOf("aaa bbb");
    // The width takes "aaa bbb", and the height of 130 takes one line but not two. Spaces have no
    // quads: all three words make 9 glyphs, the first line alone 6, and the cut with dots keeps
    // "aaa b" and adds three dots, 4 + 3.
    const std::tuple<TextOverflow, size_t, size_t> cases[] = {
        {TextOverflow::Overflow, 2, 9}, {TextOverflow::Truncate, 1, 6}, {TextOverflow::Ellipsis, 1, 4 + 3}};
    for (const auto& [overflow, lines, glyphs] : cases) {
        format.overflow = overflow;
        const TextLayout layout = Lay("aaa bbb ccc", width, 130.f);
        EXPECT_EQ(layout.lineCount(), lines);
        EXPECT_EQ(layout.quads().size(), glyphs);
        EXPECT_LE(layout.bounds().width, width + 0.01f);
    }
}

TEST_F(TextLayoutTest, CaretsSelectionsAndLinksFollowTheCharacters) {
    const TextLayout layout = Lay("a龙e\u0301\nfi");
    // The e and its combining accent, bytes 4 to 7, count as one character, so 5 is no place for a
    // caret.
    for (const size_t caret : {0, 1, 4, 7, 8, 9, 10})
        EXPECT_EQ(layout.CaretAt(layout.CaretRect(caret).center()), caret);
    // A point outside the text goes to the nearest line and its nearest end: above and to the
    // right is the end of the first line, before the newline at 7; below and to the left is the
    // start of the last, at 8.
    EXPECT_EQ(layout.CaretAt({900.f, 50.f}), 7u);
    EXPECT_EQ(layout.CaretAt({-50.f, -900.f}), 8u);
    // Past the end of a wrapped line, the caret goes before the space that ended it, for the next line starts there.
    const TextLayout wrapped = Lay("aaa bbb ccc", WidthOf("aaa bb"), 300.f);
    ASSERT_EQ(wrapped.lineCount(), 3u);
    for (const auto [start, end] : {std::pair(0u, 3u), {4u, 7u}, {8u, 11u}})
        EXPECT_EQ(wrapped.CaretAt({900.f, wrapped.CaretRect(start).center().y}), end) << start;

    const std::vector<Rect> selection = layout.SelectionRects(9, 1);
    ASSERT_EQ(selection.size(), 2u);
    EXPECT_EQ(selection[0].xMin(), layout.CaretRect(1).x);
    EXPECT_FLOAT_EQ(selection[1].xMax(), layout.CaretRect(9).x);
    // The ends of lines are no characters: a blank line has none to select, and the line before ends at its last.
    const TextLayout blank = Lay("ab\n\nc");
    const std::vector<Rect> across = blank.SelectionRects(0, 5);
    // The selection runs over three lines, but the blank one in the middle gives no rectangle;
    // from 2 to 4 there are only newlines, so none at all.
    ASSERT_EQ(across.size(), 2u);
    EXPECT_FLOAT_EQ(across[0].xMax(), blank.CaretRect(2).x);
    EXPECT_EQ(blank.SelectionRects(2, 4).size(), 0u);

    const TextLayout linked = Lay("see <link=\"https://example.org/?a=B\">terms</link> now");
    // Tags take no width, so the width of the plain "see te" is a point inside the linked word.
    // The address comes back with its capital letter.
    EXPECT_EQ(linked.LinkAt({WidthOf("see te"), -50.f}), "https://example.org/?a=B");
    EXPECT_FALSE(linked.LinkAt({WidthOf("se"), -50.f}));
    EXPECT_FALSE(linked.LinkAt({WidthOf("see te"), -200.f}));
}

TEST_F(TextLayoutTest, ALayoutNotYetMadeAnswersAsAnEmptyText) {
    const TextLayout none;
    EXPECT_EQ(none.lineCount(), 0u);
    EXPECT_EQ(none.CaretAt({10.f, -10.f}), 0u);
    EXPECT_EQ(none.CaretRect(3), Rect());
    EXPECT_TRUE(none.SelectionRects(0, 5).empty());
    EXPECT_FALSE(none.LinkAt({0.f, 0.f}));
    EXPECT_TRUE(none.quads().empty());
}

TEST_F(TextLayoutTest, AnyJumbleInAnyRectangleIsHarmless) {
    const char* scraps[] = {
        "<", ">",  "</",       "<size=0>", "<size=-500>", "<sup>",  "<nobr>", "<pos=50%>",        "<link=a>", "\n",
        " ", "\t", "\xF0\x9F", "龙",       "\u0301",      "\u200D", "word",   "<sprite=icon_sc>", "</size>",  "\x01"};
    uint32_t state = 1;
    // A small generator with a fixed start, so every run tries the same 1000 texts. The high bits
    // are taken, as the low ones of such a generator repeat after a few steps.
    const auto pick = [&state](size_t count) { return ((state = state * 1664525u + 1013904223u) >> 16) % count; };
    for (int round = 0; round < 1000; ++round) {
        std::string text;
        for (size_t count = pick(10); count > 0; --count) text += scraps[pick(std::size(scraps))];
        format.overflow = static_cast<TextOverflow>(pick(3));
        format.autoSize = pick(2) == 0;
        const float side = std::array{0.f, -10.f, 30.f, 250.f}[pick(4)];

        const TextLayout layout = Lay(text, side, side);
        // The offset asked for may lie past the end of the text, which has at most nine scraps;
        // the answer must stay within it.
        EXPECT_LE(layout.CaretAt(layout.CaretRect(pick(40)).center()), text.size()) << text;
        for (const GlyphQuad& quad : layout.quads()) ASSERT_TRUE(std::isfinite(quad.corners[2].length())) << text;
    }
}

TEST_F(TextLayoutTest, TheAtlasHoldsTrueDistancesGrowsAndStartsAfreshWhenFull) {
    const TextLayout bars = Lay("Il");
    const GlyphQuad bar = bars.quads().at(0);
    const Typeface& typeface = *bar.font->typeface();
    GlyphAtlas atlas(256, 512);
    // The first glyph asked for gets the first cell, so the order of these calls decides what
    // stands at the corner.
    const Vec2 pen = atlas.PenOf(typeface, bar.glyph);
    const Rect ink = typeface.InkBox(bar.glyph);
    // A cell is the ink and the field's reach on either side, and the next one on its shelf starts right after it.
    const auto cellOf = [&](const Vec2& at, const Rect& box) {
        return at - Vec2::one * GlyphAtlas::REACH_TEXELS + box.min() * GlyphAtlas::TEXELS_PER_EM;
    };
    const uint32_t next = bars.quads().at(1).glyph;
    const Vec2 nextCell = cellOf(atlas.PenOf(typeface, next), typeface.InkBox(next));
    EXPECT_NEAR(cellOf(pen, ink).length(), 0.f, 1e-3f);
    EXPECT_NEAR(nextCell.y, 0.f, 1e-3f) << "on the same shelf";
    EXPECT_NEAR(nextCell.x, std::ceil(ink.width * GlyphAtlas::TEXELS_PER_EM) + 2 * GlyphAtlas::REACH_TEXELS, 1e-3f);
    const auto fieldLeftOfBar = [&](float texels) {
        // A point at half the bar's height, the given number of texels left of its edge; a
        // negative number lies within the ink. The pen was taken before the atlas grew and must
        // still hold, while the texture's size is asked for afresh because it has changed.
        const Vec2 at = pen + Vec2(ink.x, ink.center().y) * GlyphAtlas::TEXELS_PER_EM - Vec2(texels, 0.f);
        return atlas.texture()->GetPixelBilinear(at.x / atlas.texture()->size().x, at.y / atlas.texture()->size().y).a;
    };

    uint32_t glyph = 0;
    while (atlas.texture()->height() < 512) atlas.PenOf(typeface, ++glyph);
    // Placing a glyph does not draw it yet; the field can be read only after this.
    atlas.RasterisePending();
    // At the edge the field is 0.5, and it falls by 0.05 with each texel outwards: 0.6 two texels
    // inside, 0.35 three outside, 0.1 eight outside.
    for (const float texels : {-2.f, 0.f, 3.f, 8.f}) EXPECT_NEAR(fieldLeftOfBar(texels), 0.5f - texels / 20.f, 0.01f);
    while (atlas.generation() == 0) atlas.PenOf(typeface, ++glyph);
    EXPECT_EQ(std::ranges::max(atlas.texture()->bytes()), 0);
    // A pen from before the new generation is void: glyphs are placed again as they are asked for,
    // so the bar no longer gets the first cell.
    EXPECT_NE(atlas.PenOf(typeface, bar.glyph), pen);
}

TEST_F(TextLayoutTest, AShelfOfTheAtlasTakesGlyphsUntilTheyFillItExactlyAndTheNextGoesOnANewShelf) {
    const TextLayout bars = Lay("Il");
    const Typeface& typeface = *bars.quads().at(0).font->typeface();
    const uint32_t first = bars.quads().at(0).glyph, second = bars.quads().at(1).glyph;
    const auto cellWidth = [&](uint32_t glyph) {
        return static_cast<int>(std::ceil(typeface.InkBox(glyph).width * GlyphAtlas::TEXELS_PER_EM)) +
               2 * GlyphAtlas::REACH_TEXELS;
    };
    const auto cellOf = [&](GlyphAtlas& atlas, uint32_t glyph) {
        return atlas.PenOf(typeface, glyph) - Vec2::one * GlyphAtlas::REACH_TEXELS +
               typeface.InkBox(glyph).min() * GlyphAtlas::TEXELS_PER_EM;
    };
    // The shelf is as wide as both cells plus the spare: at 0 the second cell ends exactly at the
    // edge and must still fit, at -1 it lacks one texel.
    for (const int spare : {0, 1, -1}) {
        GlyphAtlas atlas(cellWidth(first) + cellWidth(second) + spare, 512);
        EXPECT_LT(cellOf(atlas, first).length(), 1e-3f) << spare;
        const Vec2 next = cellOf(atlas, second);
        if (spare >= 0) {
            EXPECT_LT(Vec2::Distance(next, Vec2(static_cast<float>(cellWidth(first)), 0.f)), 1e-3f) << spare;
        } else {
            EXPECT_NEAR(next.x, 0.f, 1e-3f) << "on a shelf of its own";
            EXPECT_GT(next.y, 0.f);
        }
    }
}

}  // namespace
}  // namespace engine
