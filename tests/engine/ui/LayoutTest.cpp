/*
 * Checks where layout groups place their children, how fitters size their own rectangle, and which
 * changes cause a layout to be worked out again. The tests build small trees from text templates
 * and compare rectangles on screen, with y growing upwards. MeasuredBox counts its measurements,
 * so a branch that was skipped can be told from one that gave the same answer twice. In another
 * test a child moved by hand plays that part. Tests that change a layout run a frame or call
 * Layout::RebuildNow before they look.
 */
#include "engine/render/Texture.h"
#include "engine/text/Text.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Fitters.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

/// Asks for a height of its own, and counts how often it is measured.
class MeasuredBox : public UiComponent, public ILayoutElement {
    CLASS(MeasuredBox, UiComponent)

public:
    LayoutSize Measure(Axis axis) override {
        ++measures;
        return {.preferred = axis == Axis::Vertical ? height : 50.f};
    }
    void Grow(float to) {
        height = to;
        // The layout does not watch the field, so without this mark a settled card would keep its
        // last height.
        Layout::MarkDirty(rectTransform());
    }

    // Tests set this back to zero before a step and rely only on zero or more than zero, not on an
    // exact count.
    int measures = 0;
    float height = 30.f;
};

DESCRIBE(MeasuredBox)

namespace {

class Layouts : public UiTest {
protected:
    /// A box of 400 by 200 at the screen's origin, with children "0", "1"... of 50 by 40 that have these elements.
    SceneObject& ShowBox(const std::string& components, const std::vector<std::string>& elements) {
        std::string children;
        for (size_t i = 0; i < elements.size(); ++i) {
            // Doubled braces are fmt's escape for single ones, so {{{}}} is the element's text
            // within braces. An empty text still gives the child a LayoutElement, with its
            // defaults.
            children += fmt::format("{}'{}': {{'rect': [50, 40], 'components': {{'LayoutElement': {{{}}}}}}}",
                                    i ? "," : "", i, elements[i]);
        }
        return Show("{'rect': {'anchor': 'bottom-left', 'size': [400, 200]}, 'components': {" + components +
                    "}, 'children': {" + children + "}}");
    }
};

TEST_F(Layouts, ChildrenArePlacedByTheRules) {
    struct Case {
        // For grids, 190 + 20 + 190 is exactly 400, so two columns fit and the third cell starts a
        // line at 200 - 50 - 20 - 50 = 80. 'alignLines' moves that short line to the right, to
        // 210. With 'rows' set, cells run down a column before the next begins.
        std::string layout;
        // When preferred widths do not fit, the children share what lies between minimum and
        // preferred. Minimums of 200 and 0 leave 200 of the 400 still wanted, so each gets half of
        // its own gap: 200 + 100 = 300 and 0 + 100 = 100.
        std::vector<std::string> elements;
        // In the order of the children, not of their places: 'reverse' puts child 0 at 60 and
        // child 1 at 10. A child with 'ignoreLayout' keeps its own centred rectangle.
        std::vector<Rect> expected;
    };
    // In the first case two widths of 50 and a gap of 20 make 120, so the row starts at (400 -
    // 120) / 2 = 140. 'expandWidth' alone gives each child a slot of 200 and leaves it 50 wide in
    // the middle, at 75 and 275. Flexible widths of 1 and 2 split the spare 300 into 100 and 200.
    const Case cases[] = {
        {"'HorizontalLayout': {'spacing': 20}", {"", ""}, {{140, 80, 50, 40}, {210, 80, 50, 40}}},
        {"'HorizontalLayout': {'alignment': 'TopLeft', 'padding': 10, 'reverse': true}",
         {"", ""},
         {{60, 150, 50, 40}, {10, 150, 50, 40}}},
        {"'HorizontalLayout': {'expandWidth': true}", {"", ""}, {{75, 80, 50, 40}, {275, 80, 50, 40}}},
        {"'HorizontalLayout': {'controlWidth': true}",
         {"'preferredWidth': 100", "'flexibleWidth': 1", "'flexibleWidth': 2"},
         {{0, 80, 100, 40}, {100, 80, 100, 40}, {200, 80, 200, 40}}},
        {"'HorizontalLayout': {'controlWidth': true}",
         {"'minWidth': 200, 'preferredWidth': 400", "'preferredWidth': 200"},
         {{0, 80, 300, 40}, {300, 80, 100, 40}}},
        // A disabled element asks for nothing.
        {"'HorizontalLayout': {'controlWidth': true}",
         {"'preferredWidth': 100, 'enabled': false", "'preferredWidth': 200"},
         {{100, 80, 0, 40}, {100, 80, 200, 40}}},
        {"'VerticalLayout': {'alignment': 'Bottom', 'controlWidth': true, 'expandWidth': true, 'padding': [5, 0]}",
         {"", "'ignoreLayout': true", ""},
         {{5, 40, 390, 40}, {175, 80, 50, 40}, {5, 0, 390, 40}}},
        {"'GridLayout': {'cellSize': [190, 50], 'spacing': 20, 'alignment': 'TopLeft'}",
         {"", "", ""},
         {{0, 150, 190, 50}, {210, 150, 190, 50}, {0, 80, 190, 50}}},
        {"'GridLayout': {'cellSize': [190, 50], 'spacing': 20, 'alignment': 'TopRight', 'alignLines': true}",
         {"", "", ""},
         {{0, 150, 190, 50}, {210, 150, 190, 50}, {210, 80, 190, 50}}},
        {"'GridLayout': {'cellSize': 100, 'rows': 2}",
         {"", "", ""},
         {{100, 100, 100, 100}, {100, 0, 100, 100}, {200, 100, 100, 100}}},
        {"'GridLayout': {}", {}, {}},
    };
    for (const Case& test : cases) {
        std::vector<Rect> placed;
        for (const SceneObject* child : ShowBox(test.layout, test.elements).children())
            placed.push_back(OnScreen(*child));
        EXPECT_EQ(placed, test.expected) << test.layout;
    }
}

// The row shrinks both texts by one factor, 60 over the sum of their preferred widths, so their
// ratio survives. This needs a sum above 60; with less, the row would not be filled and the last
// check would fail.
TEST_F(Layouts, TextsTooWideForTheirRowShareItInProportionToTheirWidths) {
    SceneObject& row = Show(
        "{'rect': {'anchor': 'bottom-left', 'size': [60, 40]}, 'components': {'HorizontalLayout': {'controlWidth': "
        "true}}, 'children': {'short': {'rect': [10, 40], 'components': {'Text': {'text': 'ab'}}}, "
        "'long': {'rect': [10, 40], 'components': {'Text': {'text': 'abababab'}}}}}");
    RunFrames(1);
    const float wanted = row.Find("long")->GetComponent<Text>()->preferredWidth() /
                         row.Find("short")->GetComponent<Text>()->preferredWidth();
    ASSERT_GT(wanted, 2.f);
    const float given = OnScreen(*row.Find("long")).width / OnScreen(*row.Find("short")).width;
    EXPECT_NEAR(given, wanted, 0.01f);
    EXPECT_NEAR(OnScreen(*row.Find("long")).width + OnScreen(*row.Find("short")).width, 60.f, 0.01f);
}

TEST_F(Layouts, FittersSizeTheirOwnRectangle) {
    // Three children of 40 with two gaps of 5 and padding of 10 at both ends make 150. Two cells
    // of 150 fit across 400, so three take two lines, 300. The last two cases measure against the
    // canvas of 1000 by 800: at 2 to 1, 1000 by 500 fits inside it and 1600 by 800 covers it.
    const std::pair<std::string, Vec2> cases[] = {
        {"'VerticalLayout': {'spacing': 5, 'padding': 10}, 'SizeFitter': {'vertical': 'Preferred'}", {400, 150}},
        {"'GridLayout': {'cellSize': 150}, 'SizeFitter': {'vertical': 'Preferred'}", {400, 300}},
        {"'AspectFitter': {'mode': 'WidthControlsHeight', 'aspectRatio': 4}", {400, 100}},
        {"'AspectFitter': {'mode': 'FitInParent', 'aspectRatio': 2}", {1000, 500}},
        {"'AspectFitter': {'mode': 'EnvelopeParent', 'aspectRatio': 2}", {1600, 800}},
    };
    for (const auto& [components, size] : cases) {
        EXPECT_EQ(OnScreen(ShowBox(components, {"", "", ""})).size(), size) << components;
    }
}

TEST_F(Layouts, FollowTheirChildrenWithinTheFrameUntilDisabled) {
    const std::string fitted = "'VerticalLayout': {}, 'SizeFitter': {'vertical': 'Preferred'}";
    SceneObject& outer = ShowBox(fitted, {""});
    SceneObject& inner = ShowBox(fitted, {"", ""});
    inner.SetParent(&outer, Keep::Local);
    RunFrames();
    EXPECT_EQ(OnScreen(outer).height, 120);

    inner.Find("0")->SetActive(false);
    RectTransform::Of(*inner.Find("1"))->SetSize(Axis::Vertical, 15);
    RunFrames();
    EXPECT_EQ(OnScreen(outer).height, 55);

    inner.Find("0")->SetActive(true);
    // No frame runs before the check, so this call alone must bring the height to 40 + 40 + 15 =
    // 95.
    Layout::RebuildNow(*RectTransform::Of(outer));
    EXPECT_EQ(OnScreen(outer).height, 95);

    const Rect before = OnScreen(*outer.Find("0"));
    outer.GetComponent<VerticalLayout>()->setEnabled(false);
    outer.GetComponent<SizeFitter>()->setEnabled(false);
    // With the group still on, this new order would move child "0" below the inner column; with it
    // off, the last placement stays.
    inner.setSiblingIndex(0);
    RunFrames();
    EXPECT_EQ(OnScreen(*outer.Find("0")), before);
}

TEST_F(Layouts, ABareChildSwitchedOffOrOnAloneMovesTheOnesAfterIt) {
    SceneObject& column = Show(
        "{'rect': {'anchor': 'bottom-left', 'size': [400, 200]}, 'components': {'VerticalLayout': {}}, 'children': "
        "{'a': {'rect': [50, 40]}, 'b': {'rect': [50, 40]}, 'c': {'rect': [50, 40]}}}");
    RunFrames();
    const Rect before = OnScreen(*column.Find("c"));
    column.Find("b")->SetActive(false);
    RunFrames();
    EXPECT_NE(OnScreen(*column.Find("c")), before);
    column.Find("b")->SetActive(true);
    RunFrames();
    EXPECT_EQ(OnScreen(*column.Find("c")), before);
}

TEST_F(Layouts, OnlyTheBranchesWithSomethingNewAreLaidOutAgain) {
    // A row of cards, each a column of its own; a card's line moved by hand shows whether it was laid out again.
    const std::string card =
        "{'rect': [100, 100], 'components': {'VerticalLayout': {'alignment': 'Top'}}, 'children': {'line': {'rect': "
        "[50, "
        "20]}}}";
    SceneObject& row = ShowBox("'HorizontalLayout': {'spacing': 10, 'alignment': 'Center'}", {});
    SceneObject& first = Show(card);
    first.SetParent(&row, Keep::Local);
    RunFrames();
    SceneObject& line = *first.Find("line");
    // How far the line's top stands above the card's.
    const auto above = [&] { return OnScreen(line).yMax() - OnScreen(first).yMax(); };
    // Moving the line does not make its card due for layout, so the 7 stays until something else
    // does, and then the line returns to the top.
    const auto nudge = [&] {
        RectTransform& rect = *RectTransform::Of(line);
        rect.setAnchoredPosition(rect.anchoredPosition() + Vec2(0.f, 7.f));
    };
    ASSERT_EQ(above(), 0.f);

    // Another card moves the first along, but leaves it as it was inside.
    nudge();
    const float left = OnScreen(first).x;
    Show(card).SetParent(&row, Keep::Local);
    RunFrames();
    // One card of 100 is centred at 150; two with a gap of 10 take 210 and start at 95, which is
    // 55 further left.
    EXPECT_EQ(OnScreen(first).x, left - 55.f);
    EXPECT_EQ(above(), 7.f);

    // Something new in it, or another size, lays it out again; as does a rebuild asked for by name.
    RectTransform::Of(line)->SetSize(Axis::Horizontal, 60.f);
    RunFrames();
    EXPECT_EQ(above(), 0.f);
    nudge();
    // Only the card's own size changes here, nothing inside it, yet the line has to follow the new
    // top.
    RectTransform::Of(first)->SetSize(Axis::Vertical, 120.f);
    RunFrames();
    EXPECT_EQ(above(), 0.f);
    nudge();
    Layout::RebuildNow(*RectTransform::Of(row));
    EXPECT_EQ(above(), 0.f);
}

TEST_F(Layouts, AFittedChildThatHasSettledIsNotMeasuredAgainUntilItAsks) {
    // A row of cards that fit their height to a box inside them.
    const std::string card =
        "{'rect': [100, 100], 'components': {'VerticalLayout': {'controlHeight': true}, 'SizeFitter': {'vertical': "
        "'Preferred'}}, "
        "'children': {'box': {'rect': [50, 30], 'components': {'MeasuredBox': {}}}}}";
    SceneObject& row = ShowBox("'HorizontalLayout': {'spacing': 10}", {});
    const auto add = [&] {
        SceneObject& added = Show(card);
        added.SetParent(&row, Keep::Local);
        return added.Find("box")->GetComponent<MeasuredBox>();
    };
    const Ptr<MeasuredBox> first = add();
    RunFrames();
    // If the box were not measured at all, the zero counts below would prove nothing.
    ASSERT_GT(first->measures, 0);
    const SceneObject& firstCard = *first->object().parent();
    EXPECT_EQ(OnScreen(firstCard).height, 30.f);

    // Another card is measured; the first, with nothing new in it, is not.
    first->measures = 0;
    const Ptr<MeasuredBox> second = add();
    RunFrames();
    EXPECT_GT(second->measures, 0);
    EXPECT_EQ(first->measures, 0);

    // One that asks is measured and fitted again, and the rest are left.
    second->measures = 0;
    first->Grow(45.f);
    RunFrames();
    EXPECT_GT(first->measures, 0);
    EXPECT_EQ(second->measures, 0);
    EXPECT_EQ(OnScreen(firstCard).height, 45.f);

    // A rebuild asked for by name measures everything.
    Layout::RebuildNow(*RectTransform::Of(row));
    EXPECT_GT(second->measures, 0);
}

TEST_F(Layouts, ASlicedPictureGivenOtherBordersInPlaceOfItsOwnIsFittedAgain) {
    const auto sprite = [](float border) {
        return std::make_shared<Sprite>(std::make_shared<Texture>(64, 64), Rect(0, 0, 64, 64), Vec2(),
                                        Vec4(border, border, border, border));
    };
    SceneObject& row = ShowBox("'HorizontalLayout': {}", {});
    SceneObject& fitted = Show(
        "{'rect': [100, 100], 'components': {'Image': {'type': 'Sliced'}, 'SizeFitter': {'vertical': 'Preferred'}}}");
    Image& image = *fitted.GetComponent<Image>();
    image.setSprite(sprite(8.f));
    fitted.SetParent(&row, Keep::Local);
    RunFrames();
    const float own = OnScreen(fitted).height;
    ASSERT_GT(own, 0.f);

    image.setOverrideSprite(sprite(16.f));
    RunFrames();
    // A sliced picture asks for the height of its top and bottom borders, so 16 + 16 against 8 + 8
    // doubles it, whatever the scale from pixels to units.
    EXPECT_EQ(OnScreen(fitted).height, 2.f * own);
    image.setOverrideSprite(nullptr);
    RunFrames();
    EXPECT_EQ(OnScreen(fitted).height, own);

    image.setEnabled(false);
    RunFrames();
    EXPECT_EQ(OnScreen(fitted).height, 0.f) << "a picture switched off asks for no room";
    image.setEnabled(true);
    RunFrames();
    EXPECT_EQ(OnScreen(fitted).height, own);
}

TEST_F(Layouts, APictureAtItsOwnSizeTakesThePartOfItsTextureThatItShows) {
    RawImage& picture = *Show("{'rect': [10, 10], 'components': {'RawImage': {}}}").GetComponent<RawImage>();
    picture.SetNativeSize();
    EXPECT_EQ(picture.rectTransform().size(), Vec2(10, 10)) << "no texture, no size of its own";
    picture.setTexture(std::make_shared<Texture>(200, 80));
    // The size is that of the texture times that of the uv rectangle: half of 200 by a quarter of
    // 80 is 100 by 20. A uv width of 2 is not cut to 1, so it gives 400.
    for (const auto& [uv, size] : {std::pair(Rect(0, 0, 1, 1), Vec2(200, 80)),
                                   {Rect(0.25f, 0, 0.5f, 0.25f), Vec2(100, 20)},
                                   {Rect(0, 0, 2, 1), Vec2(400, 80)}}) {
        picture.setUvRect(uv);
        picture.SetNativeSize();
        EXPECT_EQ(picture.rectTransform().size(), size) << uv.width << " by " << uv.height;
    }
}

}  // namespace
}  // namespace engine
