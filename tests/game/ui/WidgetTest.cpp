/*
 * Exercises the UI widgets one behaviour at a time: scroll lists, tooltips, selectors, drag and
 * zoom controls, input locks, layouts, colour effects, image streams and shared label sizes. A
 * test builds its objects from a short template string or through Make or Spawn, drives them by
 * direct calls, injected fingers or broadcasts, lets time pass with RunFrames or RunFor, and then
 * reads back the resulting state. Two small list classes and a selector at the top stand in for
 * real screens and record which row was bound or focused. Order matters within a test: most
 * expected numbers follow from the state that the steps before them left.
 */
#include "UiTest.h"
#include "engine/base/Files.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/core/events/Messenger.h"
#include "game/core/time/RoutineRunner.h"
#include "game/ui/fx/UIColorFX.h"
#include "game/ui/fx/UIImageVideoStream.h"
#include "game/ui/input/InputLocker.h"
#include "game/ui/input/KeyTap.h"
#include "game/ui/layout/CircularLayouts.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/scroll/OptimizedScrollRect.h"
#include "game/ui/scroll/ScrollArrows.h"
#include "game/ui/scroll/ScrollRectExt.h"
#include "game/ui/scroll/SnappingScrollRect.h"
#include "game/ui/widgets/Buttons.h"
#include "game/ui/widgets/DragControl.h"
#include "game/ui/widgets/DragControlZoom.h"
#include "game/ui/widgets/SelectableButton.h"
#include "game/ui/widgets/SharedLabelSize.h"
#include "game/ui/widgets/UISelectorTemplate.h"
#include "game/ui/widgets/UITooltip.h"

namespace game {

// A row that shows nothing and only remembers which datum it was given, so a test can tell which
// index a recycled view stands for. It holds -1 until InitWithData first runs, a value that no
// test puts in its data.
class NumberRow : public ScrollRectItem<int> {
    CLASS(NumberRow, ScrollRectItem<int>)

public:
    void InitWithData(const int& data) override { number = data; }
    void Animate(int) override {}

    int number = -1;
};

// Keeps the row handed over when a focus ends. The reference is empty until the first focus
// finishes, which lets a test wait for that moment; after that it goes on naming the last row, so
// a later wait must compare the number too.
class NumberList : public OptimizedScrollRect<NumberRow, int> {
    CLASS(NumberList, OptimizedScrollRect<NumberRow, int>)

public:
    void OnFocusFinished(NumberRow* pill) override { focused = pill; }

    Ref<NumberRow> focused;
};

// An option whose permission can change after the selector has been given it: the selector holds
// pointers, so a test that flips allowed changes what CanBeSelected answers on the next step.
struct Choice {
    bool CanBeSelected() const { return allowed; }
    bool allowed;
};

class ChoiceSelector : public UISelectorTemplate<Choice*> {
    CLASS(ChoiceSelector, UISelectorTemplate<Choice*>)
};

// The templates below name these classes as strings under 'components', so each needs its
// description here as well as its CLASS line.
DESCRIBE(NumberRow)
DESCRIBE(NumberList)
DESCRIBE(ChoiceSelector)

class WidgetTest : public UiTest {};

// A tooltip shown to one side of its point points back at it with the arrow of the opposite edge, hangs from that edge
// and comes in from that side.
TEST_F(WidgetTest, ATooltipShownToASidePointsBackWithTheArrowOfTheOppositeEdge) {
    // The four arrows are plain children whose names match the fields that refer to them, so the
    // test can look each one up by the same word that it expects.
    SceneObject& tip = Show(
        "{'rect': {'size': [300, 200]}, 'components': {'ShowHideAnimator': {}, 'UITooltipMultidirectional': {"
        "'arrowLeft': 'left', 'arrowRight': 'right', 'arrowTop': 'top', 'arrowBottom': 'bottom'}}, 'children': {"
        "'left': {'rect': {}}, 'right': {'rect': {}}, 'top': {'rect': {}}, 'bottom': {'rect': {}}}}");
    UITooltipMultidirectional& tooltip = *tip.GetComponent<UITooltipMultidirectional>();
    using Direction = UITooltipMultidirectional::ShowDirection;
    using Tween = ShowHideAnimator::TweenType;
    // One direction with all that must follow from it. With LEFT the tooltip lies to the left of
    // its point, so its right arrow shows, and a pivot of x = 1 hangs it by its right edge.
    struct Case {
        Direction direction;
        const char* arrow;
        Vec2 pivot;
        Tween tween;
    };
    for (const Case test : {Case{Direction::LEFT, "right", {1.f, 0.5f}, Tween::LEFT},
                            Case{Direction::RIGHT, "left", {0.f, 0.5f}, Tween::RIGHT},
                            Case{Direction::UP, "bottom", {0.5f, 0.f}, Tween::UP},
                            Case{Direction::DOWN, "top", {0.5f, 1.f}, Tween::DOWN}}) {
        SCOPED_TRACE(test.arrow);
        tooltip.SetupDirection(test.direction);
        // All four arrows are checked, not only the expected one. The same tooltip serves every
        // case, so the arrow of the previous direction must have been switched off again.
        for (const char* arrow : {"left", "right", "top", "bottom"})
            EXPECT_EQ(tip.Find(arrow)->activeSelf(), std::string_view(arrow) == test.arrow) << arrow;
        EXPECT_EQ(RectTransform::Of(tip)->pivot(), test.pivot);
        EXPECT_EQ(tip.GetComponent<ShowHideAnimator>()->tweenType(), test.tween);
    }
}

TEST_F(WidgetTest, AListOfTenThousandRowsKeepsOnlyAScreenfulOfViews) {
    NumberList& list = *Show(R"({'rect': {'size': 1000}, 'children': {'content': {'rect': 'top-edge'}},
        'components': {'NumberList': {'content': 'content', 'padding': {'top': 10, 'bottom': 10, 'spacing': 5}}}})")
                            .GetComponent<NumberList>();
    std::vector<ScrollRectItemData<int>> rows;
    for (int i = 0; i < 10'000; ++i) rows.push_back({i});
    list.Setup({&MakeTemplate("{'rect': {'size': 100}, 'components': {'NumberRow': {}}}")}, rows);
    // Spacing is counted once for each row, the last included: 10,000 * (100 + 5) + 10 + 10 =
    // 1,050,020. Counted only between rows it would come to 1,050,015.
    EXPECT_EQ(list.content()->size().y, 1'050'020.f);

    // Walks from the top (1) to the foot (0). One step is 1,049,020 / 200, about 5,245 units or 50
    // rows, so hardly any view can stay where it was and the rows must be bound anew at each stop.
    for (int step = 0; step <= 200; ++step) {
        list.setVerticalNormalizedPosition(1.f - static_cast<float>(step) / 200);
        RunFrames();
    }
    // The walk ended at the foot, so a view bound to the last index must exist. The count is used
    // as a truth value: zero fails.
    EXPECT_TRUE(std::ranges::count(list.GetComponentsInChildren<NumberRow>(), 9'999, &NumberRow::number));

    // Without animation the focus ends inside the call, so the focused row can be read with no
    // frame run in between.
    list.FocusOn(5'000, false);
    EXPECT_EQ(list.focused->number, 5'000);
    list.FocusOn(5'030, true);
    // The row focused before is still recorded when the animated focus starts, and its view may be
    // recycled on the way. Hence the wait asks for the right number, a view that is switched on
    // and a place within one unit of the list's middle, all at once.
    ASSERT_TRUE(RunUntil([&] {
        return list.focused->number == 5'030 && list.focused->object().activeSelf() &&
               std::abs(list.focused->transform().position().y - list.transform().position().y) < 1;
    }));
    // A window of 1,000 over rows 105 apart touches 11 rows at most, so 13 leaves room for two
    // spare views, however far the list has travelled.
    EXPECT_LE(list.content()->childCount(), 13);
}

// A focus scroll ends as its row arrives in the middle, not once the smoothing has crept out its last pixel.
TEST_F(WidgetTest, AFocusEndsAsTheRowArrives) {
    NumberList& list = *Show(R"({'rect': {'size': 1000}, 'children': {'content': {'rect': 'top-edge'}},
        'components': {'NumberList': {'content': 'content'}}})")
                            .GetComponent<NumberList>();
    std::vector<ScrollRectItemData<int>> rows;
    for (int i = 0; i < 60; ++i) rows.push_back({i});
    list.Setup({&MakeTemplate("{'rect': {'size': 100}, 'components': {'NumberRow': {}}}")}, rows);
    RunFrames();
    // The scroll offset that puts row 50 in the middle: its top at 5,000, plus half its height,
    // less half of the view, which is 4,550.
    const float target = 50 * 100 + 50 - 500;
    list.FocusOn(50, true);
    const double started = Time::UnscaledNow();
    double arrived = -1;
    double reported = -1;
    // Ends at the frame in which the focus is reported, or gives up after 300 frames so that a
    // focus that never ends fails the test and does not hang it.
    for (int frame = 0; frame < 300 && reported < 0; ++frame) {
        RunFrames();
        // Only the first frame within one unit of the target counts. It is looked at before the
        // report, so a focus that ends in the very frame of arrival gives a difference of zero.
        if (arrived < 0 && std::abs(list.content()->anchoredPosition().y - target) < 1) arrived = Time::UnscaledNow();
        if (list.focused) reported = Time::UnscaledNow();
    }
    ASSERT_GE(reported, 0) << "the focus ends";
    EXPECT_EQ(list.focused->number, 50);
    EXPECT_EQ(list.content()->anchoredPosition().y, target) << "on the row";
    // Had the row never come near its target, arrived would still be -1 and the difference at
    // least 1, so this check fails in that case as well.
    EXPECT_LE(reported - arrived, 0.05) << "as the row arrived, " << arrived - started
                                        << " s after the request, not at " << reported - started;
}

// Rows of 100 from the top: row i spans [100 i, 100 i + 100]. Brought wholly into view, a row leaves the list on whole
// rows at its leading edge, the nearer of the two runs of whole rows about the middle; a sliver of half a unit or
// less is no cut; where no run of whole rows keeps the row in view, the list scrolls as it would bring it to the
// middle.
TEST_F(WidgetTest, AListBroughtToARowWhollyOpensOnWholeRowsNearestTheMiddle) {
    // One view height and row with the two offsets expected. The offset for the middle is 100 *
    // index + 50 - visible / 2, held between 0 and 6,000 - visible: row 59 in a view of 950 would
    // want 5,475 and gets 5,050.
    struct Case {
        float visible;
        int index;
        float scrolled;  // as the middle would have it
        float whole;
    };
    const Case cases[] = {
        {1000, 30, 2550, 2500},     // cut by 50: rows 25 to 34 and 26 to 35 are as near; the first wins
        {950, 30, 2575, 2600},      // cut by 75: rows 26 to 34 stand nearer than 25 to 33
        {901, 30, 2599.5, 2599.5},  // row 25 shows half a unit: no cut
        {903, 30, 2598.5, 2600},    // row 25 shows one and a half
        {950, 0, 0, 0},             // at the top
        {950, 59, 5050, 5050},      // at the foot, where row 50 must stay cut for row 59 to show whole
    };
    for (const auto& [visible, index, scrolled, whole] : cases) {
        SCOPED_TRACE(fmt::format("{} rows {} in view", index, visible));
        // The braces of the template are doubled because fmt reads single ones as places to fill;
        // the one real place takes the height of the view.
        NumberList& list = *Show(fmt::format(R"({{'rect': {{'size': [1000, {}]}},
            'children': {{'content': {{'rect': 'top-edge'}}}}, 'components': {{'NumberList': {{'content': 'content'}}}}}})",
                                             visible))
                                .GetComponent<NumberList>();
        std::vector<ScrollRectItemData<int>> rows;
        for (int i = 0; i < 60; ++i) rows.push_back({i});
        list.Setup({&MakeTemplate("{'rect': {'size': 100}, 'components': {'NumberRow': {}}}")}, rows);
        RunFrames();
        // The plain focus runs first to show where the middle alone would put the list. The
        // whole-row focus then starts from that offset, so the second check shows just the shift
        // onto whole rows, such as 2,575 to 2,600.
        list.FocusOn(index, false);
        EXPECT_EQ(list.content()->anchoredPosition().y, scrolled);
        list.FocusOnWhole(index, false);
        EXPECT_EQ(list.content()->anchoredPosition().y, whole);
        ASSERT_TRUE(list.focused);
        EXPECT_EQ(list.focused->number, index);
        // Each case needs a view of another height and so builds its own list; the old one goes
        // before the next is shown.
        list.object().Destroy();
    }
}

TEST_F(WidgetTest, ASnappingListRestsOnTheNearestActivePointAndLetsGoOfItWhenDragged) {
    // Two points as near as each other to the middle, and nearer ones that cannot be chosen.
    SnappingScrollRect& list = *Show(R"({'rect': {'size': [1000, 400]},
        'components': {'SnappingScrollRect': {'content': 'content', 'horizontal': true, 'vertical': false,
                                              'movement': 'Unrestricted'}},
        'children': {'content': {'rect': {'size': [3000, 400]}, 'children': {
            'plain': {'rect': {'size': 100}},
            'off': {'rect': {'size': 100, 'at': [10, 0]}, 'active': false, 'components': {'ScrollRectSnapPoint': {}}},
            'left': {'rect': {'size': 100, 'at': [-200, 0]}, 'components': {'ScrollRectSnapPoint': {}}},
            'right': {'rect': {'size': 100, 'at': [200, 0]}, 'components': {'ScrollRectSnapPoint': {}}}}}}})")
                                    .GetComponent<SnappingScrollRect>();
    // Collects the events in one string, so that their order is checked along with their number. A
    // null point, sent when the list lets go of its selection, is written as "none".
    std::string heard;
    list.onSelectionChanged().Add(
        [&heard](ScrollRectSnapPoint* point) { heard += point ? point->object().name() + " " : std::string("none "); });
    list.onBeginDrag().Add([&heard](const PointerEvent&) { heard += "drag "; });
    // Time for the list to choose its first point by itself and to finish scrolling there. The
    // points at -200 and 200 are equally far off; 'plain' has no snap point and 'off', at 10, is
    // inactive, so neither may win.
    RunFor(1);
    ASSERT_TRUE(list.selectedPoint());
    EXPECT_EQ(list.selectedPoint()->object().name(), "left") << "the earlier of two as near";
    EXPECT_EQ(list.content()->anchoredPosition().x, 200.f) << "scrolled onto the middle";

    // Beginning a drag drops the selection before the drag itself is announced, hence "none" ahead
    // of "drag". The second drag finds nothing selected, so it adds only its own word.
    PointerEvent press;
    list.OnBeginDrag(press);
    EXPECT_FALSE(list.selectedPoint());
    list.OnBeginDrag(press);
    // The exchange also empties the record, so that the checks further down see only what
    // SelectPoint causes.
    EXPECT_EQ(std::exchange(heard, {}), "left none drag drag ") << "none is told once";

    ScrollRectSnapPoint& right = *list.content()->object().FindDescendant("right")->GetComponent<ScrollRectSnapPoint>();
    list.SelectPoint(&right, false);
    // Moves the content off the point by hand while the selection stays as it is. Only then can
    // the repeated SelectPoint show that it scrolls even when it has no change to announce.
    list.content()->setAnchoredPosition({0.f, 0.f});
    list.SelectPoint(&right, false);
    EXPECT_EQ(heard, "right ") << "the same point again is no change";
    EXPECT_EQ(list.content()->anchoredPosition().x, -200.f) << "but it is scrolled to again";
}

TEST_F(WidgetTest, ASnappingListThatRestsAnywhereDoesNotScrollContentShorterThanItself) {
    // Neither snapping after a drag nor a first selection is wanted here, so the only selection
    // change that can be counted is the one the test asks for.
    SnappingScrollRect& list = *Show(R"({'rect': {'size': [1000, 400]},
        'components': {'SnappingScrollRect': {'content': 'content', 'horizontal': true, 'vertical': false,
                                              'snapAfterDragging': false, 'autoInitialSelection': false}},
        'children': {'content': {'rect': {'size': [800, 400]}, 'children': {
            'right': {'rect': {'size': 100, 'at': [200, 0]}, 'components': {'ScrollRectSnapPoint': {}}}}}}})")
                                    .GetComponent<SnappingScrollRect>();
    RunFrames(2);
    int changes = 0;
    list.onSelectionChanged().Add([&changes](ScrollRectSnapPoint*) { ++changes; });
    // Bringing this point to the middle would need the content at -200. The content, 800 wide in a
    // view of 1,000, has nowhere to scroll, so the choice is announced while the offset stays at
    // 0.
    list.SelectPoint(list.content()->object().FindDescendant("right")->GetComponent<ScrollRectSnapPoint>().get());
    RunFor(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list.content()->anchoredPosition().x, 0.f);
}

TEST_F(WidgetTest, ASnappingListShownWholeRestsInTheMiddleWhicheverPointIsChosen) {
    // Content narrower than the viewport, not centred on it, with its two points off its middle.
    const auto make = [this](bool centres) {
        // The content starts 250 off the middle, so a list that did nothing at all would fail too.
        // Its points lie at -150 and 50, so centring a point and centring the content give
        // different offsets.
        return Show(fmt::format(R"({{'rect': {{'size': [1000, 400]}},
            'components': {{'SnappingScrollRect': {{'content': 'content', 'horizontal': true, 'vertical': false,
                                                  'movement': 'Unrestricted', 'centreWhenWhole': {}}}}},
            'children': {{'content': {{'rect': {{'size': [400, 400], 'at': [250, 0]}}, 'children': {{
                'left': {{'rect': {{'size': 100, 'at': [-150, 0]}}, 'components': {{'ScrollRectSnapPoint': {{}}}}}},
                'right': {{'rect': {{'size': 100, 'at': [50, 0]}}, 'components': {{'ScrollRectSnapPoint': {{}}}}}}}}}}}}}})",
                                centres ? "true" : "false"))
            .GetComponent<SnappingScrollRect>();
    };
    SnappingScrollRect& list = *make(true);
    // Right is chosen twice, with left between, so that the list is seen to hold still when it
    // changes over in both directions and not only on its first move from 250 to 0.
    for (const std::string_view name : {"right", "left", "right"}) {
        list.SelectPoint(list.content()->object().FindDescendant(name)->GetComponent<ScrollRectSnapPoint>().get());
        RunFor(1);
        EXPECT_EQ(list.selectedPoint()->object().name(), name);
        EXPECT_NEAR(list.content()->anchoredPosition().x, 0.f, 0.5f) << name << " chosen, the content stays centred";
    }

    // Without it the chosen point is brought to the middle.
    SnappingScrollRect& plain = *make(false);
    plain.SelectPoint(plain.content()->object().FindDescendant("right")->GetComponent<ScrollRectSnapPoint>().get());
    RunFor(1);
    // The point lies 50 to the right of the content's middle, so the content has to move 50 to the
    // left.
    EXPECT_NEAR(plain.content()->anchoredPosition().x, -50.f, 0.5f);
}

// The arrows of a row show while some of it lies beyond their end; a tap glides the row that way by three quarters
// of the view, no further than its end, and stops a fling under way.
TEST_F(WidgetTest, ARowsArrowsShowWhereMoreLiesAndATapGlidesItThreeQuartersOfAView) {
    // The ScrollArrows sits on the same object as its ScrollView and refers to it by '.', while
    // 'back' and 'on' are empty children whose active state is all that is looked at.
    SceneObject& row = Show(R"({'rect': {'size': [1000, 400]},
        'components': {'ScrollView': {'content': 'content', 'horizontal': true, 'vertical': false,
                                      'movement': 'Clamped'},
                       'ScrollArrows': {'scrollView': '.', 'back': 'back', 'on': 'on'}},
        'children': {'content': {'rect': {'size': [3000, 400]}}, 'back': {}, 'on': {}}})");
    ScrollView& view = *row.GetComponent<ScrollView>();
    ScrollArrows& arrows = *row.GetComponent<ScrollArrows>();
    view.setNormalizedPosition({0.f, 0.f});
    RunFrames();
    // Gives the state of both arrows as a pair, back first, in the order that the table below
    // uses.
    const auto shown = [&] { return std::pair(row.Find("back")->activeSelf(), row.Find("on")->activeSelf()); };
    EXPECT_EQ(shown(), std::pair(false, true));
    // Three quarters of 1000 over the 2000 that the row travels.
    const struct {
        bool on;
        bool fling;
        float at;
        std::pair<bool, bool> arrows;
    } taps[] = {
        {true, false, 0.375f, {true, true}},  {true, true, 0.75f, {true, true}},  {true, false, 1.f, {true, false}},
        {false, false, 0.625f, {true, true}}, {false, true, 0.25f, {true, true}}, {false, false, 0.f, {false, true}},
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.at);
        // The fling is started just before the tap. Speed left over from it would carry the row on
        // during the second that follows, and it would miss the expected place by far more than a
        // thousandth.
        if (tap.fling) view.setVelocity({tap.on ? 4000.f : -4000.f, 0.f});
        tap.on ? arrows.ScrollOn() : arrows.ScrollBack();
        RunFor(1);
        EXPECT_NEAR(view.normalizedPosition().x, tap.at, 1e-3f);
        EXPECT_EQ(shown(), tap.arrows);
    }
    // A row no wider than its view shows no arrow, and a tap leaves it where it is.
    for (const float width : {1000.f, 600.f}) {
        view.content()->setSizeDelta({width, 400.f});
        RunFrames();
        // Read after a frame has run, so that any shift caused by the new size has already
        // happened and only the taps are judged. The offset is compared, not the normalized
        // position, because there is no travel left to measure that against.
        const Vec2 at = view.content()->anchoredPosition();
        arrows.ScrollOn();
        RunFor(1);
        arrows.ScrollBack();
        RunFor(1);
        EXPECT_EQ(view.content()->anchoredPosition(), at) << width;
        EXPECT_EQ(shown(), std::pair(false, false)) << width;
    }
}

// A key's tap reaches an object that a press at its middle would land on, or on what it holds: not one switched off,
// one without a rectangle, or one that something else covers.
TEST_F(WidgetTest, AKeysTapReachesOnlyAShownObjectThatAPressAtItsMiddleWouldLandOn) {
    // The face covers the middle of the card, so a press there lands on the child and not on the
    // card itself. This still has to count as reaching the card.
    SceneObject& card = Show(
        "{'rect': {'size': 200, 'at': [-300, 0]}, 'components': {'Image': {}}, "
        "'children': {'face': {'rect': {'size': 100}, 'components': {'Image': {}}}}}");
    SceneObject& covered = Show("{'rect': {'size': 200, 'at': [300, 0]}, 'components': {'Image': {}}}");
    // Shown after the covered object and at the same place, so it takes the press at that middle.
    // It is half as wide, and the covered object's edges stay free: only the middle decides.
    Show("{'rect': {'size': 100, 'at': [300, 0]}, 'components': {'Image': {}}}");
    SceneObject& bare = *SceneObject::Create("bare");
    RunFrames();
    EXPECT_TRUE(KeyTap::InReach(card)) << "under what it holds";
    EXPECT_FALSE(KeyTap::InReach(covered));
    EXPECT_FALSE(KeyTap::InReach(bare));
    // Switched off only after it has been found in reach, so the changed answer can come from
    // nothing else.
    card.SetActive(false);
    EXPECT_FALSE(KeyTap::InReach(card));
}

TEST_F(WidgetTest, AViewIsScrolledToAnItemOnBothItsAxesOrSetAfterSomeFrames) {
    ScrollView& view = *Show(R"({'rect': {'size': [1000, 400]},
        'components': {'ScrollView': {'content': 'content', 'horizontal': true, 'vertical': true,
                                      'movement': 'Clamped'}},
        'children': {'content': {'rect': {'size': [3000, 1400]}, 'children': {
            'item': {'rect': {'size': 100, 'at': [500, 200]}}}}}})")
                            .GetComponent<ScrollView>();
    RunFrames();
    const Transform& item = view.content()->object().FindDescendant("item")->transform();
    // The difference from the present position is what is checked, since the content starts
    // centred and the item's offset of (500, 200) is then also its distance from the middle of the
    // view. The travel is 3,000 - 1,000 across and 1,400 - 400 down.
    const Vec2 change = ScrollRectExt::GetNormalizedPositionForItem(view, item) - view.normalizedPosition();
    EXPECT_NEAR(change.x, 500.f / 2000.f, 1e-4f);
    EXPECT_NEAR(change.y, 200.f / 1000.f, 1e-4f);

    ScrollRectExt::DOGoToItem(view, item, 0.3f);
    // Longer than the 0.3 seconds of the glide, so that the item is judged at rest. Both middles
    // are compared as positions in the scene, which leaves the normalized arithmetic out of this
    // check.
    RunFor(0.5);
    const Vec2 middle = view.viewport().transform().position().xy();
    EXPECT_NEAR(item.position().x, middle.x, 1.f);
    EXPECT_NEAR(item.position().y, middle.y, 1.f);

    // The glide left the view at 0.5 + 0.25 = 0.75 across. That is why a value above 0.5 after one
    // frame proves that the delayed jump to 0 has not happened yet.
    RoutineRunner::StartExternalRoutine(ScrollRectExt::ScrollToPositionDelayedFrames(&view, {0.f, 0.f}, 2));
    RunFrames();
    EXPECT_GT(view.normalizedPosition().x, 0.5f) << "not after one frame";
    RunFrames();
    EXPECT_EQ(view.normalizedPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(view.velocity(), Vec2(0.f, 0.f));

    // Content no wider than its view has nowhere to go across.
    view.content()->setSizeDelta({1000.f, 1400.f});
    RunFrames();
    // The travel across is now 1,000 - 1,000 = 0, so the item's offset has nothing to be divided
    // by. The answer for that axis must be the position that the view already has.
    EXPECT_EQ(ScrollRectExt::GetNormalizedPositionForItem(view, item, true, false).x, view.normalizedPosition().x);
}

TEST_F(WidgetTest, ThePressGuardEndsWhileTheGameIsPaused) {
    Time::setScale(0.f);
    // The question has an effect: a yes starts the guard, and until it runs out the answer is no.
    // It is refused at 0.3 seconds and granted at 0.6, so the guard runs on unscaled time and a
    // refused call does not start it over.
    EXPECT_TRUE(ButtonExtended::checkMultitouchAvailability());
    RunFor(0.3);
    EXPECT_FALSE(ButtonExtended::checkMultitouchAvailability());
    RunFor(0.3);
    EXPECT_TRUE(ButtonExtended::checkMultitouchAvailability());
}

TEST_F(WidgetTest, AGroupKeepsOneButtonSelectedAndPassesOverAForbiddenOne) {
    SelectableButtonGroup& group = *Make<SelectableButtonGroup>();
    for (int i = 0; i < 3; ++i) group.buttons().push_back(Spawn("UI/Kit/Button").AddComponent<SelectableButton>());
    group.GetButton(2)->setSelectionAllowed(false);
    // Gives the group a frame to take up the three buttons before any of them is pressed.
    RunFrames();
    // Taken before anything is selected, because a selected button is made not interactable and
    // wears another disabled colour for that time. Read later, it could be the borrowed colour.
    const Color authored = group.GetButton(1)->button()->colors().disabled;
    group.GetButton(1)->button()->Press();
    group.GetButton(2)->button()->Press();
    EXPECT_EQ(group.selectedIdx(), 1);
    // The selected button cannot be pressed again, which is how the group keeps one selected: it
    // is let go only when another is chosen.
    EXPECT_TRUE(group.GetButton(0)->button()->interactable() && !group.GetButton(1)->button()->interactable());
    group.GetButton(0)->button()->Press();
    EXPECT_EQ(group.GetButton(1)->button()->colors().disabled, authored) << "its own look back once let go";
    // Puts the selection back on button 1, so that button 0 can be pressed once more for the next
    // check.
    group.GetButton(1)->button()->Press();
    // One that would be animated by an animator it lacks is selected all the same.
    group.GetButton(0)->button()->setTransition(Transition::Animation);
    group.GetButton(0)->button()->Press();
    EXPECT_EQ(group.selectedIdx(), 0);
}

TEST_F(WidgetTest, ASelectorSkipsWhatRefusesAndNeverSearchesForever) {
    Choice choices[] = {{true}, {false}, {true}};
    ChoiceSelector& selector = *Show("{'components': {'ChoiceSelector': {'loop': true, 'enableEvents': true}}}")
                                    .GetComponent<ChoiceSelector>();
    selector.Init({&choices[0], &choices[1], &choices[2]});
    std::string steps;
    // Writes the index arrived at, with "!" when the step went round an end.
    selector.OnSelectionIndexChanged.Add(
        [&](int, int to, bool looped) { steps += fmt::format("{}{} ", to, looped ? "!" : ""); });
    // From index 0 the first step passes over 1 and lands on 2, the second goes round to 0, and
    // the step back goes round to 2 again.
    selector.SelectNextItem();
    selector.SelectNextItem();
    selector.SelectPreviousItem();
    // Now every choice refuses. With looping on, a search that ended only on an allowed item would
    // go round without end; the step must give up instead and announce nothing, so the record
    // stops at three entries.
    choices[0].allowed = choices[2].allowed = false;
    selector.SelectPreviousItem();
    EXPECT_EQ(steps, "2 0! 2! ");
}

TEST_F(WidgetTest, ASelectorStepsOnceASwipeAgainstTheWayTheFingerWent) {
    Choice choices[] = {{true}, {true}, {true}};
    ChoiceSelector& selector =
        *Show("{'components': {'ChoiceSelector': {'enableEvents': true}}}").GetComponent<ChoiceSelector>();
    selector.Init({&choices[0], &choices[1], &choices[2]});
    std::string steps;
    selector.OnSelectionIndexChanged.Add([&](int, int to, bool) { steps += fmt::format("{} ", to); });
    // Plays one whole swipe from a press at 300 through the given places. The press position stays
    // fixed while the position moves, so the distance is measured from where the finger went down.
    const auto swipe = [&](std::initializer_list<float> xs) {
        PointerEvent drag;
        drag.pressPosition = drag.position = {300.f, 0.f};
        selector.OnBeginDrag(drag);
        for (const float x : xs) {
            drag.position.x = x;
            selector.OnDrag(drag);
        }
        selector.OnEndDrag(drag);
    };
    swipe({270.f, 200.f, 100.f});  // 30 is too short; then left, once however far it goes
    // Now 100 to the right, which steps back from 1 to 0. Though the first swipe has used up its
    // single step, a new one may step again.
    swipe({340.f, 400.f});
    EXPECT_EQ(steps, "1 0 ");
}

TEST_F(WidgetTest, ADraggedValueStopsBouncesOrLoopsAtItsLimit) {
    using enum DragControl::ClampMode;
    // A looping value that reaches either end, or passes it, starts again at the other end.
    for (const auto& [mode, offset, value, speed] : {std::tuple(CLAMP, 12.f, 10.f, 0.f),
                                                     {BOUNCE, 12.f, 10.f, -5.f},
                                                     {LOOP, 12.f, -10.f, 5.f},
                                                     {LOOP, 10.f, -10.f, 5.f},
                                                     {LOOP, -10.f, 10.f, 5.f},
                                                     {LOOP, -12.f, 10.f, 5.f},
                                                     {LOOP, 9.f, 9.f, 5.f}}) {
        DragControl& control = *Make<DragControl>();
        // The limits are -10 to 10 on this axis alone, so 12 goes beyond and 9 stays inside. A
        // loop drops what went beyond: 12 becomes -10, not -8.
        control.setClampSetupX({true, {-10.f, 10.f}, mode});
        // The speed is set before the offset is applied, so that what the limit does to it can be
        // seen: stopped by CLAMP, turned round by BOUNCE, kept by LOOP.
        control.setVelocity({5.f, 0.f});
        control.ApplyOffset({offset, 0.f});
        EXPECT_EQ(control.value().x, value);
        EXPECT_EQ(control.velocity().x, speed);
    }
    // Without a clamp of its own a value goes as far as it is dragged.
    DragControl& free = *Make<DragControl>();
    free.ApplyOffset({150.f, -150.f});
    EXPECT_EQ(free.value(), (Vec2{150.f, -150.f}));
}

// A spun model goes back to the turn it had when it was bound: over the restore time when asked to animate, else at
// once, as it does with no restore time.
TEST_F(WidgetTest, ASpunModelGoesBackToItsFirstTurnOverTheRestoreTimeOrAtOnce) {
    SceneObject& model = *SceneObject::Create("model");
    // The value runs against the turn about y: a turn of -30 is bound as 30. The turn is read back
    // between 0 and 360, hence 330 for the first turn and 360 - degrees in the check below.
    model.transform().setLocalEuler({0.f, -30.f, 0.f});
    DragControlRotation& spin = *Make<DragControlRotation>();
    spin.setTarget(&model.transform());
    ASSERT_NEAR(spin.value().x, 30.f, 1e-3f);
    // Spins the model and makes sure that it really turned, so that a later return to 30 is not
    // merely a value that never left it.
    const auto spunTo = [&](float degrees) {
        spin.setValue({degrees, 0.f});
        ASSERT_NEAR(model.transform().localEuler().y, 360.f - degrees, 1e-3f);
    };
    spin.setRestoreDuration(0.5f);
    spunTo(90.f);
    spin.RestoreOriginalValue(true);
    // Asking for the animated way back moves nothing within the call itself; the value changes
    // only as frames run.
    EXPECT_EQ(spin.value().x, 90.f);
    RunFor(0.25);
    EXPECT_GT(spin.value().x, 31.f) << "on its way back";
    EXPECT_LT(spin.value().x, 89.f);
    // Together with the 0.25 before it this makes 0.55 seconds, just past the restore time of 0.5.
    RunFor(0.3);
    EXPECT_NEAR(spin.value().x, 30.f, 1e-3f);
    EXPECT_NEAR(model.transform().localEuler().y, 330.f, 1e-3f);

    // Put back at once half-way back, it stays there: the way back is over.
    spunTo(90.f);
    spin.RestoreOriginalValue(true);
    RunFor(0.1);
    spin.RestoreOriginalValue(false);
    EXPECT_NEAR(spin.value().x, 30.f, 1e-3f) << "not animated";
    // One more frame, to show that the animation broken off at 0.1 seconds does not come back and
    // pull the value away from 30.
    RunFrames();
    EXPECT_NEAR(spin.value().x, 30.f, 1e-3f);
    spin.setRestoreDuration(0.f);
    spunTo(90.f);
    spin.RestoreOriginalValue(true);
    EXPECT_NEAR(spin.value().x, 30.f, 1e-3f) << "no restore time";
    RunFrames();
    EXPECT_NEAR(spin.value().x, 30.f, 1e-3f);
    EXPECT_NEAR(model.transform().localEuler().y, 330.f, 1e-3f);
}

TEST_F(WidgetTest, AZoomKeepsWithinItsRangeAboutTheBoundCameraAndWhatTheCameraTakes) {
    using enum DragControlZoom::Mode;
    // A mode and a range given relative to the starting value, with the limits that result. FOV at
    // 60 with -70 to 130 would be -10 to 190 and is held to 1 to 179; the size of 5 with -10 would
    // be -5 and is held to 0.01.
    struct Case {
        DragControlZoom::Mode mode;
        float start;
        Range range;
        Range limits;
    };
    for (const auto& [mode, start, range, limits] : {Case{FOV, 60.f, {-10.f, 10.f}, {50.f, 70.f}},
                                                     {FOV, 60.f, {-70.f, 130.f}, {1.f, 179.f}},
                                                     {ORTOGRAPHIC_SIZE, 5.f, {-10.f, 10.f}, {0.01f, 15.f}},
                                                     {Z_MOVE, -15.f, {-10.f, 10.f}, {-25.f, -5.f}}}) {
        const Ptr<Camera> camera = Make<Camera>("camera");
        // The same start is written to all three properties, so that the mode alone decides which
        // one is driven.
        camera->setFieldOfView(start);
        camera->setOrthographicSize(start);
        camera->transform().setLocalPosition({1.f, 2.f, start});
        DragControlZoom& zoom = *Make<DragControlZoom>();
        zoom.setMode(mode);
        zoom.setRange(range);
        // Bound last, since binding is when the starting value is read, and the mode must be known
        // by then to read it from the right property.
        zoom.setCamera(camera.get());
        EXPECT_EQ(zoom.initialValue(), start);
        EXPECT_EQ(zoom.actualRange(), limits);
        zoom.ApplyValue(1000.f);
        EXPECT_EQ(zoom.GetValue(), limits.max);
        zoom.ApplyValue(-1000.f);
        EXPECT_EQ(zoom.GetValue(), limits.min);
        EXPECT_EQ(zoom.value(), limits.min);
    }
}

TEST_F(WidgetTest, TwoFingersSpreadingZoomInAndOneOrThreeDoNothing) {
    const Ptr<Camera> camera = Make<Camera>("camera");
    camera->setFieldOfView(60.f);
    DragControlZoom& zoom = *Make<DragControlZoom>();
    zoom.setSpeed(0.1f);
    zoom.setCamera(camera.get());
    // Places the fingers and runs a frame. Devices are numbered from 1 in the order given, so a
    // second call with as many places moves the same fingers and does not put down new ones.
    const auto fingers = [this](std::initializer_list<float> xs) {
        int64_t device = 0;
        for (const float x : xs) Input::Inject(input::Finger{.device = ++device, .position = {x, 300.f}});
        RunFrames();
    };
    const auto lift = [this] {
        // The finger ids of touches start at 0 and the injected devices at 1, so one is added to
        // lift the device that made the touch.
        for (const Touch& touch : Input::touches())
            Input::Inject(input::Finger{.device = touch.fingerId + 1, .position = touch.position, .down = false});
        RunFrames(2);
    };
    // Spread by 100 pixels, then closed by 40, two fingers take 10 degrees off and give 4 back.
    fingers({400.f, 500.f});
    fingers({350.f, 550.f});
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 50.f);
    fingers({370.f, 530.f});
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 54.f);
    lift();
    for (const int count : {1, 3}) {
        // One finger moves by 200, and the outer two of three spread by 200. At 0.1 degrees a
        // pixel either would show plainly if it were taken for a pinch.
        fingers(count == 1 ? std::initializer_list<float>{400.f} : std::initializer_list<float>{300.f, 400.f, 500.f});
        fingers(count == 1 ? std::initializer_list<float>{200.f} : std::initializer_list<float>{200.f, 400.f, 600.f});
        EXPECT_FLOAT_EQ(camera->fieldOfView(), 54.f) << count << " fingers";
        lift();
    }
}

// A notch of the wheel zooms as a pinch of sixty pixels would: up is in. While two fingers are down they pinch by
// themselves, and a zoom of no speed is still.
TEST_F(WidgetTest, AWheelNotchZoomsAsASixtyPixelPinchUnlessTwoFingersPinch) {
    const Ptr<Camera> camera = Make<Camera>("camera");
    camera->setFieldOfView(60.f);
    DragControlZoom& zoom = *Make<DragControlZoom>();
    zoom.setSpeed(0.1f);
    zoom.setCamera(camera.get());
    PointerEvent notch;
    notch.wheel = {0.f, 1.f};
    // One notch up is 60 pixels * 0.1 = 6 degrees off, from 60 to 54. The two notches down that
    // follow give back 12, for 66.
    zoom.OnWheel(notch);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 54.f);
    notch.wheel = {0.f, -2.f};
    zoom.OnWheel(notch);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 66.f);

    // Both fingers stay where they are put, so the pinch changes nothing by itself. The notch
    // still holds -2, and were it obeyed the view would open to 78.
    Input::Inject(input::Finger{.device = 1, .position = {400.f, 300.f}});
    Input::Inject(input::Finger{.device = 2, .position = {500.f, 300.f}});
    RunFrames();
    zoom.OnWheel(notch);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 66.f) << "two fingers down";
    Input::Inject(input::Finger{.device = 1, .position = {400.f, 300.f}, .down = false});
    Input::Inject(input::Finger{.device = 2, .position = {500.f, 300.f}, .down = false});
    // The fingers are up again before the speed is set to 0, so that the wheel is still for that
    // reason and not because of a pinch.
    RunFrames(2);
    zoom.setSpeed(0.f);
    zoom.OnWheel(notch);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 66.f) << "no speed";
}

TEST_F(WidgetTest, AZoomGivesTheCameraItsViewBackWhenDisabled) {
    const Ptr<Camera> camera = Make<Camera>("camera");
    camera->setFieldOfView(60.f);
    DragControlZoom& zoom = *Make<DragControlZoom>();
    zoom.setCamera(camera.get());
    zoom.ApplyValue(50.f);
    // The way back goes on although the component that began it is disabled. It is still going at
    // 0.125 seconds and done by 0.275.
    zoom.setEnabled(false);
    RunFor(0.125);
    EXPECT_GT(camera->fieldOfView(), 50.5f);
    EXPECT_LT(camera->fieldOfView(), 59.5f);
    RunFor(0.15);
    EXPECT_EQ(camera->fieldOfView(), 60.f);

    // At once without a duration; not at all if it is not to.
    zoom.setRestoreDuration(0.f);
    zoom.setEnabled(true);
    zoom.ApplyValue(55.f);
    zoom.setEnabled(false);
    // Read with no frame in between, which is what makes it "at once".
    EXPECT_EQ(camera->fieldOfView(), 60.f);
    zoom.setEnabled(true);
    zoom.setRestoreOnDisable(false);
    zoom.ApplyValue(55.f);
    zoom.setEnabled(false);
    // Long enough for a way back of the earlier length to have shown itself, had one been started.
    RunFor(0.3);
    EXPECT_EQ(camera->fieldOfView(), 55.f);
}

TEST_F(WidgetTest, ARestoreUnderWayGoesOnForItsCameraButStopsOnceTheCameraIsReadAfresh) {
    const Ptr<Camera> first = Make<Camera>("first");
    const Ptr<Camera> second = Make<Camera>("second");
    first->setFieldOfView(60.f);
    second->setFieldOfView(30.f);
    DragControlZoom& zoom = *Make<DragControlZoom>();
    zoom.setCamera(first.get());
    zoom.ApplyValue(50.f);
    // The first camera is let go at 50, away from its own 60. Its way back must go on while the
    // zoom already belongs to the second camera, whose view must not be touched by it.
    zoom.setCamera(second.get());
    RunFor(0.3);
    EXPECT_EQ(first->fieldOfView(), 60.f);
    EXPECT_EQ(second->fieldOfView(), 30.f);

    // As the photo screen binds its camera each time it shows: the view that it finds is the one to keep.
    zoom.ApplyValue(25.f);
    // Letting go starts a way back from 25 to 30. The view is then set to 40 from outside, and
    // binding the camera again must end that way back, or it would pull the view off 40.
    zoom.setCamera(nullptr);
    second->setFieldOfView(40.f);
    zoom.setCamera(second.get());
    RunFor(0.3);
    EXPECT_EQ(second->fieldOfView(), 40.f);
    EXPECT_EQ(zoom.initialValue(), 40.f);
}

TEST_F(WidgetTest, AZoomReadsTheCameraThatItsTemplateGivesIt) {
    const Ptr<SceneObject> object =
        MakeTemplate(R"({'components': {'DragControlZoom': {'camera': 'lens', 'range': [-20, 10]}},
        'children': {'lens': {'components': {'Camera': {'fieldOfView': 40}}}}})")
            .Instantiate();
    // The camera comes from the template and not through setCamera, so a frame has to run before
    // the zoom can be expected to have read its view of 40.
    RunFrames();
    DragControlZoom& zoom = *object->GetComponent<DragControlZoom>();
    EXPECT_EQ(zoom.initialValue(), 40.f);
    EXPECT_EQ(zoom.actualRange(), Range(20.f, 50.f));
    zoom.ApplyValue(zoom.value() - 5.f);
    EXPECT_EQ(zoom.camera()->fieldOfView(), 35.f);
}

// A switch made of a slider has its two ends only: it starts at the nearer one, half-way counting as off, and a toggle
// takes it to the other.
TEST_F(WidgetTest, ASliderSwitchStartsAtTheNearerOfItsTwoEndsAndTogglesToTheOther) {
    for (const auto& [start, on] : {std::pair{0.7f, true}, {0.5f, false}, {0.2f, false}, {1.f, true}}) {
        SCOPED_TRACE(start);
        // A new object for each start, because the nearer end is chosen only when the switch first
        // comes to life. The template gives the slider a value and nothing else.
        const Ptr<SceneObject> object =
            MakeTemplate(fmt::format(R"({{'components': {{'ToggleSlider': {{'slider': 'bar'}}}},
                'children': {{'bar': {{'components': {{'Slider': {{'value': {}}}}}}}}}}})",
                                     start))
                .Instantiate();
        RunFrames();
        ToggleSlider& toggle = *object->GetComponent<ToggleSlider>();
        const Slider& bar = *toggle.slider();
        EXPECT_TRUE(bar.wholeNumbers());
        EXPECT_EQ(bar.minValue(), 0.f);
        EXPECT_EQ(bar.maxValue(), 1.f);
        EXPECT_EQ(toggle.toggled(), on);
        EXPECT_EQ(bar.value(), on ? 1.f : 0.f);
        toggle.Toggle();
        EXPECT_EQ(toggle.toggled(), !on);
        EXPECT_EQ(bar.value(), on ? 0.f : 1.f);
    }
}

TEST_F(WidgetTest, ALockHoldsForItsDurationAndThenTakesTheLastRequest) {
    // Added before the broadcasts, as it has to be listening when they are sent.
    screen().object().AddComponent<UIInputLocker>();
    Messenger::Broadcast<MessengerEvents::UI_LOCK_INPUT>(true, 1.f);
    // Asks for release in the same moment as the lock of one second begins. It must not cut the
    // lock short, nor be lost: the locker is still on at 0.9 seconds and off at 1.1.
    Messenger::Broadcast<MessengerEvents::UI_LOCK_INPUT>(false, 0.f);
    RunFor(0.9);
    EXPECT_TRUE(screen().object().Find("UILocker")->activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(screen().object().Find("UILocker")->activeSelf());
}

TEST_F(WidgetTest, LayoutsSpreadTheirChildren) {
    // Shows four children under the given layout. Their rectangles are empty, so whatever place
    // they are found at after a frame is the layout's doing.
    const auto lay = [this](std::string_view component) -> SceneObject& {
        SceneObject& object = Show(fmt::format(R"({{'rect': {{'size': [350, 200]}}, 'components': {{{}}},
            'children': {{'a': {{'rect': {{}}}}, 'b': {{'rect': {{}}}}, 'c': {{'rect': {{}}}}, 'd': {{'rect': {{}}}}}}}})",
                                               component));
        RunFrames();
        return object;
    };
    const SceneObject& circle = lay("'CircularLayout': {'skipMaxAngle': true}");
    // Compared with a tolerance because places on a circle need not come out exact, while those of
    // the grid below are compared exactly.
    EXPECT_LT(Vec3::Distance(circle.transform().Find("b")->localPosition(), {10, 0, 0}), 1e-3f);
    const SceneObject& grid = lay("'GridLayoutCustom': {}");
    // The third child ends the first row at the right and the fourth begins the next at the left,
    // 100 lower, so a width of 350 takes three to a row.
    EXPECT_EQ(grid.transform().Find("c")->localPosition(), Vec3(125, 50, 0));
    EXPECT_EQ(grid.transform().Find("d")->localPosition(), Vec3(-125, -50, 0));
}

TEST_F(WidgetTest, AColourEffectSharesOneMaterialAndTakesItAwayAgain) {
    SceneObject& card = Spawn("UI/Kit/Card");
    UIColorFX& effect = *card.AddComponent<UIColorFX>();
    effect.setSaturation(-0.25f);
    RunFrames();
    EXPECT_EQ(effect.imageMaterial()->GetFloat("_SaturationAmount"), -0.25f);
    // Inactive images are included, since one that is switched on later must wear the effect too.
    // The pointers themselves are compared: equal copies would not be one shared material.
    for (const Image* image : card.GetComponentsInChildren<Image>(true))
        EXPECT_EQ(image->material(), effect.imageMaterial());
    // A graphic that has come to wear another material meanwhile keeps it.
    std::vector<Image*> images = card.GetComponentsInChildren<Image>(true);
    // With a single image, the card's own and the last would be the same object and the two checks
    // at the end would contradict each other.
    ASSERT_GE(images.size(), 2u);
    const auto own = std::make_shared<Material>();
    images.back()->setMaterial(own);
    effect.DestroyNow();
    EXPECT_FALSE(card.GetComponent<Image>()->material());
    EXPECT_EQ(images.back()->material(), own);
}

TEST_F(WidgetTest, AStreamStepsThroughItsFramesInOrderAndAgainAfterItsEnd) {
    UIImageVideoStream& stream = *Make<UIImageVideoStream>();
    stream.SetPlaybackSpeed(2.f);
    // No such pictures exist, and none are needed: the frame number advances without them.
    stream.Configure(UIImageVideoStream::EFramesType::E_SPRITES, "missing_", 1, 10, 10);
    for (int round = 0; round < 2; ++round) {
        std::set<int> shown;
        stream.Play();
        // Asked to play again while it plays, the second time, it goes on as it was.
        for (int frame = 0; frame < 17; ++frame, RunFrames()) {
            shown.insert(stream.GetCurrentFrame());
            // If Play started over while playing, this call in each frame would hold the stream at
            // frame 1 and the later numbers would never be seen.
            if (round == 1) stream.Play();
        }
        EXPECT_EQ(shown, (std::set{1, 3, 5, 7, 9, 10}));
        // Takes the stream past its end, so that the next round begins with a finished stream and
        // has to start from frame 1 again.
        RunFor(0.2);
    }
}

// A frame is shown for a thousand milliseconds over the frame rate, in whole milliseconds.
TEST_F(WidgetTest, AStreamShowsEachFrameForAThousandOverItsRateInWholeMilliseconds) {
    // At this rate a frame lasts one millisecond, so the loop counter below is the time in
    // milliseconds.
    Time::setTargetRate(1000);
    for (const auto [fps, delay] : {std::pair{7, 142}, {13, 76}, {1, 1000}}) {
        SCOPED_TRACE(fps);
        UIImageVideoStream& stream = *Make<UIImageVideoStream>();
        stream.Configure(UIImageVideoStream::EFramesType::E_SPRITES, "missing_", 1, 4, fps);
        stream.Play();
        std::vector<int> changedAt;
        int shown = stream.GetCurrentFrame();
        // Four pictures make three changes, and the five milliseconds to spare let the last one be
        // seen.
        for (int millisecond = 1; millisecond <= 3 * delay + 5; ++millisecond) {
            RunFrames();
            if (stream.GetCurrentFrame() != shown) changedAt.push_back(millisecond);
            shown = stream.GetCurrentFrame();
        }
        // The fraction is dropped for each frame and not carried along: at 7 a second the changes
        // come at 142, 284 and 426, where a carried 142.86 would bring the third past 428.
        EXPECT_EQ(changedAt, (std::vector{delay, 2 * delay, 3 * delay}));
        EXPECT_EQ(shown, 4);
        stream.object().DestroyNow();
    }
    // The rate is global to the program, and tests that count frames, such as the 17 in the one
    // above, depend on its being put back.
    Time::setTargetRate(30);
}

TEST_F(WidgetTest, AStreamsFramesAreItsPathAndTheirNumberInTwoFiguresEachShownInItsTurn) {
    // Picture number n is n pixels wide, so its width tells later which file was loaded.
    for (int number = 1; number <= 3; ++number)
        ASSERT_TRUE(Files::Write(scratchFolder() / "clips" / fmt::format("clip_{:02}.png", number),
                                 Texture(number, 1).EncodePng()));
    Resources::Mount(scratchFolder() / "clips");
    // Keeps the width of every picture handed over and counts the ends, so that order, repeats and
    // a second end would all show.
    struct Watcher : UIImageVideoStream::ChangeResourceImageListener {
        void onChangeResourceImage(const std::shared_ptr<Asset>& image) override {
            handed.push_back(std::dynamic_pointer_cast<Texture>(image)->size().x);
        }
        void onPlaybackFinished() override { ++finished; }
        std::vector<float> handed;
        int finished = 0;
    } watcher;
    UIImageVideoStream& stream = *Make<UIImageVideoStream>();
    stream.SetListener(&watcher);
    stream.Configure(UIImageVideoStream::EFramesType::E_TEXTURES, "clip_", 1, 3, 10);
    std::vector<float> widths;
    stream.Play();
    EXPECT_EQ(watcher.handed, (std::vector<float>{1})) << "the first picture is handed over as it starts";
    for (int frame = 0; frame < 12; ++frame, RunFrames()) {
        const auto texture = std::dynamic_pointer_cast<Texture>(stream.GetCurrentFrameResource());
        // No resource at all counts as width 0, which stands apart from the real widths of 1 to 3.
        const float width = texture ? texture->size().x : 0.f;
        // Each picture lasts several frames, so a width is kept only when it differs from the one
        // before.
        if (widths.empty() || widths.back() != width) widths.push_back(width);
    }
    EXPECT_EQ(widths, (std::vector<float>{1, 2, 3, 0})) << "each in its turn, then nothing once it has stopped";
    EXPECT_EQ(watcher.handed, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(watcher.finished, 1);
}

// A row of like buttons names them all at the size at which the longest name fits, and grows back with it.
TEST_F(WidgetTest, LikeButtonsNamesShareTheSizeAtWhichTheLongestFits) {
    // Builds one entry of the template. The words go in between single quotes as they are, so they
    // must hold none themselves.
    const auto button = [](std::string_view name, std::string_view words) {
        return fmt::format(
            "'{}': {{'rect': {{'size': [200, 60]}}, 'children': {{'IconText': {{'rect': {{'anchor': 'fill'}}, "
            "'components': {{'Text': {{'text': '{}', 'fontSize': 36, 'autoSize': true, 'minFontSize': "
            "12, 'wrap': false}}}}}}}}}}",
            name, words);
    };
    SceneObject& row =
        Show("{'rect': {'size': [800, 60]}, 'components': {'SharedLabelSize': {}}, 'children': {" +
             button("a", "Fish") + ", " + button("b", "Cards") + ", " + button("c", "Welcome gift 1") +
             ", 'other': {'rect': {'size': [20, 20]}, 'components': {'Text': {'text': 'x', 'fontSize': 50, "
             "'autoSize': true}}}}}");
    RunFrames(2);
    // Reads the size at which the text was really laid out, not the authored font size, which
    // stays 36 while the text is shrunk.
    const auto size = [&](std::string_view name) {
        const Ptr<Text> text = row.Find(std::string(name) + "/IconText")->GetComponent<Text>();
        return text->layout().size();
    };
    // This has to hold for the rest to mean anything: if the long name fitted at 36, the three
    // sizes would be equal with nothing shared.
    ASSERT_LT(size("c"), 36.f) << "the long name is shrunk to fit";
    EXPECT_FLOAT_EQ(size("a"), size("c"));
    EXPECT_FLOAT_EQ(size("b"), size("c"));
    EXPECT_FLOAT_EQ(row.Find("other")->GetComponent<Text>()->fontSize(), 50.f) << "other texts are left alone";

    row.Find("c/IconText")->GetComponent<Text>()->setText("Gift");
    RunFrames(2);
    EXPECT_FLOAT_EQ(size("a"), 36.f) << "with the long name gone, the names are at their own size again";
    EXPECT_FLOAT_EQ(size("c"), 36.f);

    // The long name is put back before its button is hidden, so that the others can return to 36
    // only because the hidden one is left out.
    row.Find("c/IconText")->GetComponent<Text>()->setText("Welcome gift 1");
    RunFrames(2);
    row.Find("c")->SetActive(false);
    RunFrames(2);
    EXPECT_FLOAT_EQ(size("a"), 36.f) << "a hidden button's name does not count";
}

}  // namespace game
