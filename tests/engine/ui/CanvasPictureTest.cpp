/*
 * Draws canvases into real pictures and compares colours at points given as fractions of the
 * picture, so its size does not matter. The canvas tests share a camera that clears to blue, so
 * blue means that no canvas reached a point. A test builds its objects from a template, usually
 * runs frames so that layout catches up, then captures the screen or renders the camera. Where no
 * frame is run in between, the drawing itself has to take in the change. The sprite test compares
 * two whole pictures channel by channel instead.
 */
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "support/DrawnTest.h"

namespace engine {
namespace {

class CanvasPicture : public DrawnTest {
protected:
    CanvasPicture() { m_camera->setBackgroundColor(Color::blue); }

    /// Its left half is a mask, in which a green cube that fills the view lies under a red lower half.
    Canvas& ShowCanvas() {
        // The cover's anchors reach to 2, twice the window's width, so it would run over the right
        // half as well if the mask did not cut it off.
        return *MakeTemplate(R"({'rect': 'fill', 'components': {'Canvas': {}}, 'children': {
            'window': {'rect': {'anchor': [0, 0, 0.5, 1]}, 'components': {'RectMask': {}}, 'children': {
                'cube': {'scale': [400, 400, 10], 'components': {'MeshRenderer':
                    {'shape': 'Cube', 'materials': [{'shader': 'Unlit', 'colors': {'_Color': '#00FF00'}}]}}},
                'cover': {'rect': {'anchor': [0, 0, 2, 0.5]}, 'components': {'Image': {'color': '#FF0000'}}}}}}})")
                    .Instantiate()
                    ->GetComponent<Canvas>();
    }

    static void ExpectCanvasIn(const Texture& picture) {
        EXPECT_TRUE(PixelIs(picture, 0.25f, 0.75f, Color::green));
        EXPECT_TRUE(PixelIs(picture, 0.25f, 0.25f, Color::red));
        EXPECT_TRUE(PixelIs(picture, 0.75f, 0.75f, Color::blue));
        EXPECT_TRUE(PixelIs(picture, 0.75f, 0.25f, Color::blue));
    }

    Ref<Camera> m_camera = Make<Camera>();
};

class SpritePicture : public DrawnTest {
protected:
    SpritePicture() : DrawnTest(200, 160) {}
};

TEST_F(SpritePicture, ASpriteDrawnWithoutItsClearEdgesLooksTheSame) {
    // A soft patch of 12 by 8 pixels, clear all round it: 10 columns beside it and 12 rows, of which the nearest stay.
    const auto texture = std::make_shared<Texture>(32, 32);
    for (int y = 12; y < 20; ++y) {
        // Colour and alpha change with the column, so a shifted picture shows. At the last column,
        // 21, they reach 231 and 229, still within a byte.
        for (int x = 10; x < 22; ++x) texture->SetPixel(x, y, Color32(255, uint8_t(x * 11), 40, uint8_t(40 + x * 9)));
    }
    const Rect whole(0, 0, 32, 32);
    const auto plain = std::make_shared<Sprite>(texture, whole);
    // Cuts 9 of the 10 clear columns and 11 of the 12 clear rows on either side, which leaves a
    // border one pixel wide for filtering to blend with.
    const auto trimmed = std::make_shared<Sprite>(texture, whole, Vec2(0.5f, 0.5f), Vec4(), 100.f, Vec4(9, 11, 9, 11));
    // The size is no whole multiple of the texture's 32 pixels and the position is fractional, so
    // filtering has to blend neighbours at the patch's border.
    Image& image = *MakeTemplate(R"({'rect': 'fill', 'components': {'Canvas': {}}, 'children': {
        'patch': {'rect': {'size': [151, 117], 'at': [3.3, -2.6]}, 'components': {'Image': {'type': 'Simple'}}}}})")
                        .Instantiate()
                        ->transform()
                        .Find("patch")
                        ->object()
                        .GetComponent<Image>();
    const auto draw = [&](const std::shared_ptr<Sprite>& sprite) {
        image.setSprite(sprite);
        RunFrames();
        return Screen::Capture()->GetPixels();
    };
    const std::vector<Color32> before = draw(plain);
    const std::vector<Color32> after = draw(trimmed);
    ASSERT_EQ(before.size(), after.size());
    const auto bytes = [](Color32 color) { return std::array<int, 4>{color.r, color.g, color.b, color.a}; };
    size_t differing = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        for (int channel = 0; channel < 4; ++channel) {
            const int apart = std::abs(bytes(before[i])[channel] - bytes(after[i])[channel]);
            EXPECT_LE(apart, 1) << "pixel " << i;
            // Counts channels, not pixels: a pixel that is off in three channels adds 3. For 200
            // by 160 pixels the limit below is 320, out of 128000 channels compared.
            differing += apart > 0;
        }
    }
    EXPECT_LT(differing, before.size() / 100) << "only the rounding of a coordinate may differ";
    // One column more is cut here, 10 instead of 9, so the patch has no clear neighbour left on
    // that side and its soft edge must look different.
    EXPECT_NE(before,
              draw(std::make_shared<Sprite>(texture, whole, Vec2(0.5f, 0.5f), Vec4(), 100.f, Vec4(10, 11, 9, 11))))
        << "a column that filtering reaches is kept";
}

TEST_F(CanvasPicture, AModelIsMaskedAndCoveredOnAnOverlayAndBeforeACamera) {
    Canvas& canvas = ShowCanvas();
    RunFrames();
    ExpectCanvasIn(*Screen::Capture());

    // The same canvas is switched over, not built anew, so nothing left from its drawing as an
    // overlay may show.
    canvas.setMode(CanvasMode::Camera);
    canvas.setWorldCamera(m_camera);
    RunFrames();
    ExpectCanvasIn(*Screen::Capture());
}

TEST_F(CanvasPicture, AShapedMaskShowsWhatIsInItOnlyWithinItsGraphic) {
    // The red content spans both halves and the mask's own graphic is hidden, so it is the mask
    // alone that leaves the right half blue.
    SceneObject& canvas = *MakeTemplate(R"({'rect': 'fill', 'components': {'Canvas': {}}, 'children': {
        'window': {'rect': {'anchor': [0, 0, 0.5, 1]}, 'components': {'Image': {}, 'Mask': {'showMaskGraphic': false}},
            'children': {'inside': {'rect': {'anchor': [0, 0, 2, 1]}, 'components': {'Image': {'color': '#FF0000'}}}}}}})")
                               .Instantiate();
    // A picture of its own, which a mask draws only into the stencil.
    const auto shape = std::make_shared<Texture>(4, 4);
    for (int i = 0; i < 16; ++i) shape->SetPixel(i % 4, i / 4, Color::white);
    canvas.FindDescendant("window")->GetComponent<Image>()->setSprite(
        std::make_shared<Sprite>(shape, Rect(0, 0, 4, 4), Vec2(), Vec4()));
    RunFrames();
    const std::shared_ptr<Texture> picture = Screen::Capture();
    EXPECT_TRUE(PixelIs(*picture, 0.25f, 0.5f, Color::red));
    EXPECT_TRUE(PixelIs(*picture, 0.75f, 0.5f, Color::blue));
}

TEST_F(CanvasPicture, ACameraDrawsANewCanvasIntoATextureOfAnotherSizeAtOnce) {
    Canvas& canvas = ShowCanvas();
    canvas.setMode(CanvasMode::Camera);
    canvas.setWorldCamera(m_camera);
    const auto target = std::make_shared<RenderTexture>(128, 32);
    m_camera->setTargetTexture(target);
    // No frame has run since the canvas was made, so this call has to lay it out by itself, and
    // for a target four times as wide as it is high.
    m_camera->Render();
    ExpectCanvasIn(*Graphics::ReadPixels(target.get()));
}

TEST_F(CanvasPicture, AWorldCanvasStandsWhereItIsPutUntilDisabled) {
    // Four units wide around x = 3, it spans 1 to 5 and leaves the middle of the view free.
    SceneObject& sign = *MakeTemplate(R"({'rect': {'size': 4, 'at': [3, 0, 10]},
        'components': {'Canvas': {'mode': 'World'}, 'Image': {'color': '#FF0000'}}})")
                             .Instantiate();
    RunFrames();
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.75f, 0.5f, Color::red));
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.5f, 0.5f, Color::blue));
    sign.GetComponent<Canvas>()->setEnabled(false);
    // No frame runs after the disabling, so the very next drawing must leave the canvas out.
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.75f, 0.5f, Color::blue));
}

TEST_F(CanvasPicture, AnOverlayCanvasIsDrawnOnlyOverTheCamerasAndAWorldOneOnlyByThem) {
    // The camera sees every layer, that of the canvases too.
    const auto draws = [] {
        // The capture causes the draws that are then counted, so it has to come first.
        Screen::Capture();
        return Graphics::Statistics().draws;
    };
    const int bare = draws();
    SceneObject& overlay =
        *MakeTemplate("{'rect': 'fill', 'components': {'Canvas': {}, 'Image': {'color': '#FF0000'}}}").Instantiate();
    RunFrames();
    EXPECT_EQ(draws(), bare + 1);
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.5f, 0.5f, Color::red));
    // Must be gone before the next count, or its draw would be added to that of the world canvas
    // and its red would fill the middle.
    overlay.DestroyNow();
    MakeTemplate(R"({'rect': {'size': 4, 'at': [3, 0, 10]},
        'components': {'Canvas': {'mode': 'World'}, 'Image': {'color': '#FF0000'}}})")
        .Instantiate();
    RunFrames();
    EXPECT_EQ(draws(), bare + 1);
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.5f, 0.5f, Color::blue)) << "not over the screen as well";
}

// The cover is left open on its right so that what it keeps from being drawn shows there.
TEST_F(CanvasPicture, AnOverlayThatHidesTheScreenLeavesUndrawnTheCamerasAndTheOverlaysBelowIt) {
    MakeTemplate("{'rect': 'fill', 'components': {'Canvas': {'sortingOrder': 0}, 'Image': {'color': '#FF0000'}}}")
        .Instantiate();
    Canvas& cover = *MakeTemplate(R"({'rect': 'fill', 'components': {'Canvas': {'sortingOrder': 5}}, 'children': {
        'left': {'rect': {'anchor': [0, 0, 0.5, 1]}, 'components': {'Image': {'color': '#00FF00'}}}}})")
                         .Instantiate()
                         ->GetComponent<Canvas>();
    MakeTemplate(R"({'rect': 'fill', 'components': {'Canvas': {'sortingOrder': 9}}, 'children': {
        'corner': {'rect': {'anchor': [0.75, 0.75, 1, 1]}, 'components': {'Image': {'color': '#FFFFFF'}}}}})")
        .Instantiate();
    // The point on the right tells whether what lies below the cover is drawn. The other two tell
    // that the cover itself, of order 5, and the canvas above it, of order 9, stay visible either
    // way.
    const auto expectRightHalf = [](const Color& color, std::string_view when) {
        const std::shared_ptr<Texture> picture = Screen::Capture();
        EXPECT_TRUE(PixelIs(*picture, 0.75f, 0.25f, color)) << when;
        EXPECT_TRUE(PixelIs(*picture, 0.25f, 0.25f, Color::green)) << when;
        EXPECT_TRUE(PixelIs(*picture, 0.9f, 0.9f, Color::white)) << when;
    };
    RunFrames();
    expectRightHalf(Color::red, "drawn in full");

    cover.setHidesBelow(true);
    RunFrames();
    // Black, neither the red of the lowest canvas nor the camera's blue: both are left out.
    expectRightHalf(Color::black, "hiding");

    // The highest that hides counts, and only while it is enabled.
    Canvas& higher = *MakeTemplate("{'rect': 'fill', 'components': {'Canvas': {'sortingOrder': 7}}}")
                          .Instantiate()
                          ->GetComponent<Canvas>();
    // This canvas draws nothing of its own, but its order of 7 puts the cover below it, so the
    // cover's green goes too.
    higher.setHidesBelow(true);
    RunFrames();
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.25f, 0.25f, Color::black));
    // With both off nothing hides any more, and the left half shows the red canvas since the green
    // of the cover is gone as well.
    higher.setEnabled(false);
    cover.setEnabled(false);
    RunFrames();
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.25f, 0.25f, Color::red));
    cover.setEnabled(true);
    cover.setHidesBelow(false);
    RunFrames();
    expectRightHalf(Color::red, "no longer hiding");
}

}  // namespace
}  // namespace engine
