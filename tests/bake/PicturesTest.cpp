/*
 * Bakes small SVG drawings into atlas textures and checks the sprites that the game then loads. A
 * test writes its drawings under `data/sprites/set`, with folder settings beside them where it
 * needs some, bakes, and then either mounts the result and loads sprites by names such as
 * `set/flag` or reads the problems reported. Drawings must be written before the bake, and sprites
 * loaded after the mount. SVG counts rows from the top and sprites from the bottom, so the
 * expected rows are turned over.
 */
#include <gmock/gmock.h>

#include "bake/BakeFixture.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace bake {
namespace {

class PicturesTest : public BakeFixture {
protected:
    // The opening tag fills the file's first line and the body starts on the second, which is
    // where a fault in the body is reported.
    void Draw(const std::string& name, const std::string& attributes, const std::string& body) {
        Author(fmt::format("data/sprites/set/{}.svg", name),
               fmt::format("<svg xmlns='http://www.w3.org/2000/svg' {}>\n{}</svg>", attributes, body));
    }

    /// From the sprite's bottom left.
    static Color32 Pixel(const Sprite& sprite, int x, int y) {
        // The coordinates are not held to the sprite's size, so -1 or one past the far edge reads
        // the margin around it on the page.
        return sprite.texture()->GetPixel(static_cast<int>(sprite.rect().x) + x, static_cast<int>(sprite.rect().y) + y);
    }
};

TEST_F(PicturesTest, SpritesShareAnAtlasAndKeepTheirPixelsBordersAndOutlines) {
    Author("data/sprites/_shared.svg", "<defs><rect id='dot' x='14' y='14' width='4' height='4' fill='#00F'/></defs>");
    Draw("flag", "width='20' height='10' data-scale='2' data-border='1 2 3 4'",
         "<rect width='20' height='5' fill='#F00'/>");
    Draw("dot", "width='32' height='32' data-outline='4'", "<use href='#dot'/>");
    Bake().MountGame();

    const auto flag = Resources::Load<Sprite>("set/flag");
    const auto dot = Resources::Load<Sprite>("set/dot");
    ASSERT_TRUE(flag && dot);
    EXPECT_EQ(flag->texture(), dot->texture());
    // At a scale of 2 the drawing's 20 by 10 becomes 40 by 20 pixels, and the borders and the
    // pixels per unit double with it.
    EXPECT_EQ(flag->size(), Vec2(40, 20));
    EXPECT_EQ(flag->border(), Vec4(2, 4, 6, 8));
    EXPECT_EQ(flag->pixelsPerUnit(), 200);
    // The red covers the upper half, rows 10 to 19 from the bottom, so row 9 is the first clear
    // one.
    EXPECT_EQ(Pixel(*flag, 0, 19), Color32(255, 0, 0, 255));
    EXPECT_EQ(Pixel(*flag, -1, 20), Color32(255, 0, 0, 255)) << "the edge repeats";
    EXPECT_EQ(Pixel(*flag, 0, 9), Color32(255, 0, 0, 0)) << "clear pixels take their neighbours' colour";
    // The dot covers columns 14 to 17. With an outline of 4, column 11 lies in the outline and
    // column 8 lies beyond it.
    EXPECT_EQ(Pixel(*dot, 16, 16), Color32(0, 0, 255, 255));
    EXPECT_EQ(Pixel(*dot, 11, 16), Color32(0x3A, 0x20, 0x12, 255));
    EXPECT_EQ(Pixel(*dot, 8, 16).a, 0);
}

TEST_F(PicturesTest, ASpriteKnowsItsClearEdgesButThoseBesideWhatIsDrawn) {
    Draw("bar", "width='20' height='10'", "<rect x='4' y='2' width='10' height='3' fill='#F00'/>");
    Draw("empty", "width='6' height='4'", "");
    Bake().MountGame();

    const auto bar = Resources::Load<Sprite>("set/bar");
    ASSERT_TRUE(bar);
    // Left, bottom, right and top in turn. The bar leaves 4, 5, 6 and 2 pixels clear, and one less
    // is reported of each, which keeps the clear pixels that touch the drawing.
    EXPECT_EQ(bar->clearEdges(), Vec4(3, 4, 5, 1));
    EXPECT_EQ(Pixel(*bar, 4, 7).a, 255);
    EXPECT_EQ(Pixel(*bar, 3, 7).a, 0);
    EXPECT_EQ(Resources::Load<Sprite>("set/empty")->clearEdges(), Vec4(6, 4, 0, 0)) << "nothing shows";
}

// The panel's borders leave a middle of columns 4 to 15 and rows 4 to 5. It grows to columns 2 to
// 17 and rows 2 to 6, as row 7 would take in the half clear corner, and a pixel off each side
// leaves 14 by 3 from (3, 3). The other panel's hole lies in the middle itself, so there is
// nothing to grow from.
TEST_F(PicturesTest, ASpriteKnowsWhereItIsOpaqueAroundTheMiddleOfItsSlicesAPixelIn) {
    // A frame of clear pixels two wide round a solid block, half clear at its top right corner.
    Draw("panel", "width='20' height='10' data-border='4 4 4 4'",
         "<rect x='2' y='2' width='15' height='6' fill='#F00'/><rect x='17' y='3' width='1' height='5' fill='#F00'/>"
         "<rect x='17' y='2' width='1' height='1' fill='#F00' fill-opacity='.5'/>");
    Draw("holed", "width='20' height='10' data-border='4 4 4 4'",
         "<path d='M2 2h16v6h-16zM9 4h2v2h-2z' fill-rule='evenodd' fill='#F00'/>");
    Draw("dot", "width='9' height='9'", "<rect x='1' y='1' width='7' height='7' fill='#F00'/>");
    Draw("clear", "width='9' height='9'", "");
    Bake().MountGame();

    // Grown from the middle while whole rows and columns stay opaque, then drawn in by a pixel.
    EXPECT_EQ(Resources::Load<Sprite>("set/panel")->solidRect(), Rect(3, 3, 14, 3));
    EXPECT_EQ(Resources::Load<Sprite>("set/holed")->solidRect(), Rect()) << "the middle has a hole";
    EXPECT_EQ(Resources::Load<Sprite>("set/dot")->solidRect(), Rect(2, 2, 5, 5)) << "from its middle pixel";
    EXPECT_EQ(Resources::Load<Sprite>("set/clear")->solidRect(), Rect());
}

TEST_F(PicturesTest, WhatDoesNotFitGoesOnAnotherPage) {
    for (const char* name : {"a", "b"}) Draw(name, "width='1100' height='1100'", "");
    Bake().MountGame();
    EXPECT_NE(Resources::Load<Sprite>("set/a")->texture(), Resources::Load<Sprite>("set/b")->texture());
}

TEST_F(PicturesTest, TheFolderSettingsGroupSpritesOnPagesOfTheirOwn) {
    for (const char* name : {"red_0", "red_1", "blue_0", "blue_1", "blue_2"}) Draw(name, "width='20' height='20'", "");
    Author("data/sprites/set/_atlas.yaml", "group: '([a-z]+)_[0-9]'\n");
    Bake().MountGame();
    const auto page = [](const char* name) { return Resources::Load<Sprite>(fmt::format("set/{}", name))->texture(); };
    EXPECT_EQ(page("red_0"), page("red_1"));
    EXPECT_EQ(page("blue_0"), page("blue_2"));
    EXPECT_NE(page("red_0"), page("blue_0"));
    // Each sprite of 20 takes up 28 pixels with its margins, so two stacked make 56 and three make
    // 84.
    EXPECT_EQ(Vec2(page("red_0")->width(), page("red_0")->height()), Vec2(28, 56)) << "a page holds its group alone";
    EXPECT_EQ(Vec2(page("blue_1")->width(), page("blue_1")->height()), Vec2(28, 84));
}

// With margins the big one takes 68 pixels and a small one 28: three small ones give the width of
// 84, and 68 + 3 * 28 gives the height of 152.
TEST_F(PicturesTest, APageIsAsWideAsLeavesTheLeastOfItClear) {
    Draw("big", "width='60' height='60'", "");
    for (int i = 0; i < 9; ++i) Draw(fmt::format("small_{}", i), "width='20' height='20'", "");
    Bake().MountGame();
    const auto page = Resources::Load<Sprite>("set/big")->texture();
    EXPECT_EQ(page, Resources::Load<Sprite>("set/small_8")->texture());
    // The big one alone in its row, the small ones three to a row below it. A page as wide as the square root of their
    // area and a quarter more would have held two small ones beside the big one, four and three below, and been 124
    // pixels square.
    EXPECT_EQ(Vec2(page->width(), page->height()), Vec2(84, 152));
}

TEST_F(PicturesTest, AListOfPatternsPutsEachSpriteWithTheFirstThatItsNameMatches) {
    for (const char* name : {"bar", "dot", "red_0", "red_1", "blue_0", "odd"}) Draw(name, "width='20' height='20'", "");
    // `red_0` matches all three patterns and goes by the first. That one captures nothing, so its
    // sprites share one group, while the second splits `red` from `blue` and the last takes what
    // is left.
    Author("data/sprites/set/_atlas.yaml", "group:\n  - 'bar|dot|red_0'\n  - '([a-z]+)_[0-9]'\n  - '.*'\n");
    Bake().MountGame();
    const auto page = [](const char* name) { return Resources::Load<Sprite>(fmt::format("set/{}", name))->texture(); };
    EXPECT_EQ(page("bar"), page("dot"));
    EXPECT_EQ(page("bar"), page("red_0")) << "the first pattern that it matches";
    EXPECT_NE(page("red_1"), page("bar"));
    EXPECT_NE(page("red_1"), page("blue_0")) << "a pattern's capture parts its sprites";
    EXPECT_NE(page("odd"), page("red_1"));
    EXPECT_NE(page("odd"), page("bar"));
}

TEST_F(PicturesTest, BadFolderSettingsAreNamed) {
    Draw("red_0", "width='8' height='8'", "");
    Draw("stray", "width='8' height='8'", "");
    // A single pattern must capture, but one in a list need not: `red_[0-9]` is faulted only
    // because it leaves `stray` out.
    const std::array<const char*, 2> cases[] = {{"group: '([a-z]+)_[0-9]'\n", "stray does not match"},
                                                {"group: '[a-z]+'\n", "must capture"},
                                                {"group: '(['\n", "no pattern"},
                                                {"groups: '(.*)'\n", "groups"},
                                                {"group: ['red_0', '([']\n", "no pattern"},
                                                {"group: ['red_[0-9]']\n", "stray does not match"},
                                                {"group: []\n", "lists no pattern"}};
    for (const auto& [settings, message] : cases) {
        Author("data/sprites/set/_atlas.yaml", settings);
        EXPECT_THAT(Lines(Bake().problems()), testing::ElementsAre(testing::HasSubstr(message))) << settings;
    }
}

TEST_F(PicturesTest, ABadDrawingIsNamed) {
    // Borders of 4 on both sides use up all 8 pixels of the second drawing.
    const std::array<const char*, 3> cases[] = {{"width='8' height='8'", "<g>", "bad.svg:2: "},
                                                {"width='8' height='8' data-border='4'", "", "nothing to stretch"},
                                                {"width='9000' height='8'", "", "a width and a height"}};
    for (const auto& [attributes, body, message] : cases) {
        Draw("bad", attributes, body);
        EXPECT_THAT(Lines(Bake().problems()), testing::ElementsAre(testing::HasSubstr(message)));
    }
}

}  // namespace
}  // namespace bake
