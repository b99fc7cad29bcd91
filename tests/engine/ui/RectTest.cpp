/*
 * Checks how rectangles are read from templates and how they answer to changes of position, size,
 * parent, screen and camera. Expected values are in pixels from the bottom left of the 1000 by 800
 * screen that UiTest sets up, until a test sets another size or scales the canvas.
 */
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiTest.h"

namespace engine {
namespace {

using Rectangles = UiTest;

TEST_F(Rectangles, EachFormOfTheRectKeyLandsWhereItSays) {
    // Four margins run left, bottom, right, top: 1000 - 10 - 30 = 960 wide and 800 - 20 - 40 = 740
    // high. Two stand for the horizontal and the vertical sides. The pivot follows the anchor
    // unless it is given, so 'top-right' lies inside the corner, and a 'center' pivot puts half of
    // the box outside it.
    const std::pair<std::string, Rect> cases[] = {
        {"'fill'", {0, 0, 1000, 800}},
        {"[200, 100]", {400, 350, 200, 100}},
        {"{'size': 50, 'at': [100, -100]}", {575, 275, 50, 50}},
        {"{'anchor': 'fill', 'margin': [10, 20, 30, 40]}", {10, 20, 960, 740}},
        {"{'anchor': 'fill', 'margin': [10, 20]}", {10, 20, 980, 760}},
        {"{'anchor': 'top-right', 'size': [200, 100], 'margin': 10}", {790, 690, 200, 100}},
        {"{'anchor': 'top-right', 'size': 100, 'pivot': 'center'}", {950, 750, 100, 100}},
        {"{'anchor': 'bottom-edge', 'size': 120, 'margin': {'left': 100, 'bottom': 5}}", {100, 5, 900, 120}},
        {"{'anchor': 'column', 'size': 200}", {400, 0, 200, 800}},
        {"{'anchor': [0.25, 0.5], 'size': 100}", {200, 350, 100, 100}},
        {"{'anchor': [0.5, 0, 1, 0.25], 'margin': 10}", {510, 10, 480, 180}},
    };
    for (const auto& [form, expected] : cases) EXPECT_EQ(OnScreen(Show("{'rect': " + form + "}")), expected) << form;

    MakeTemplate("{'rect': 'middle'}");
    EXPECT_TRUE(TakeError("is no anchor"));

    // Or as the fields of the object's own rectangle.
    const SceneObject& fields = Show("{'components': {'RectTransform': {'sizeDelta': [200, 100]}}}");
    EXPECT_EQ(OnScreen(fields), Rect(400, 350, 200, 100));
    EXPECT_EQ(fields.GetComponents<RectTransform>().size(), 1u);
}

TEST_F(Rectangles, PositionsOffsetsAndSizesAgree) {
    SceneObject& object = Show("{'rect': {'anchor': 'top-edge', 'size': 100}}");
    RectTransform& rect = *RectTransform::Of(object);
    rect.setPosition({500, 700, 0});
    EXPECT_EQ(rect.anchoredPosition(), Vec2(0, -100));

    // Moves the lower left corner to 50, 800 - 300 = 500 and leaves the upper right one at 1000,
    // 700.
    rect.setOffsetMin({50, -300});
    EXPECT_EQ(OnScreen(object), Rect(50, 500, 950, 200));
    rect.SetSize(Axis::Horizontal, 400);
    EXPECT_EQ(rect.sizeDelta(), Vec2(-600, 200));

    Screen::SetSize(2000, 400);
    RunFrames();
    // The width is now 2000 - 600 = 1400. Its middle stays 25 right of the anchors' middle, at
    // 1025, so the left side is at 325; the top stays 100 below the screen's, at 300.
    EXPECT_EQ(OnScreen(object), Rect(325, 100, 1400, 200));
}

TEST_F(Rectangles, ACanvasFitsANewSizeOfScreenAtOnceWithWhatIsAnchoredToIt) {
    SceneObject& object = Show("{'rect': {'anchor': 'top-edge', 'size': 100}}");
    Screen::SetSize(2000, 400);
    // Before any frame: what places itself against it, or is drawn, is laid out for the new size.
    EXPECT_EQ(canvas().rectTransform().size(), Vec2(2000, 400));
    EXPECT_EQ(OnScreen(object), Rect(0, 300, 2000, 100));
}

TEST_F(Rectangles, ReparentingKeepsTheLayoutOrThePlace) {
    SceneObject& box = Show("{'rect': {'anchor': 'bottom-left', 'size': 200}}");
    SceneObject& kept = Show("{'rect': {'anchor': 'fill', 'margin': 10}}");
    SceneObject& copy = *kept.Instantiate(&box);
    EXPECT_EQ(OnScreen(copy), Rect(10, 10, 180, 180));
    kept.SetParent(&box, Keep::World);
    EXPECT_EQ(OnScreen(kept), Rect(10, 10, 980, 780));
}

TEST_F(Rectangles, TheScalerKeepsTheReferenceInViewOnAnyScreenOrCamera) {
    canvas().object().AddComponent<CanvasScaler>();
    const std::pair<Vec2, Vec2> cases[] = {
        {{1024, 768}, {2048, 1536}}, {{1792, 768}, {3584, 1536}}, {{1024, 1024}, {2048, 2048}}};
    // The smaller of the two scales wins: a wider screen keeps the height of 1536 and a taller one
    // the width of 2048, so nothing of the reference is cut off.
    for (const auto& [screen, expected] : cases) {
        Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        RunFrames();
        EXPECT_EQ(canvas().rectTransform().size(), expected);
    }

    Camera& camera = *Make<Camera>();
    camera.transform().SetPositionAndRotation({5, 6, 7}, Quat::Euler({20, 30, 0}));
    canvas().setMode(CanvasMode::Camera);
    canvas().setWorldCamera(&camera);
    const Vec2 topRight = RectTransform::WorldToScreen(canvas().rectTransform().WorldCorners()[2], &camera);
    EXPECT_LT(Vec2::Distance(topRight, {1024, 1024}), 0.1f);
    // The screen is still 1024 square at half scale, so 256 pixels right of its middle are 512
    // units.
    EXPECT_LT(Vec2::Distance(*canvas().rectTransform().ScreenToLocal({768, 512}, &camera), {512, 0}), 0.1f);
}

}  // namespace
}  // namespace engine
