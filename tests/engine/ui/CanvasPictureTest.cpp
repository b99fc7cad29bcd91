#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "support/DrawnTest.h"

namespace engine {
namespace {

class CanvasPicture : public DrawnTest {
protected:
    CanvasPicture() { m_camera->setBackgroundColor(Color::blue); }

    /// Its left half is a mask, in which a green cube that fills the view lies under a red lower half.
    Canvas& ShowCanvas() {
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

TEST_F(CanvasPicture, AModelIsMaskedAndCoveredOnAnOverlayAndBeforeACamera) {
    Canvas& canvas = ShowCanvas();
    RunFrames();
    ExpectCanvasIn(*Screen::Capture());

    canvas.setMode(CanvasMode::Camera);
    canvas.setWorldCamera(m_camera);
    RunFrames();
    ExpectCanvasIn(*Screen::Capture());
}

TEST_F(CanvasPicture, ACameraDrawsANewCanvasIntoATextureOfAnotherSizeAtOnce) {
    Canvas& canvas = ShowCanvas();
    canvas.setMode(CanvasMode::Camera);
    canvas.setWorldCamera(m_camera);
    const auto target = std::make_shared<RenderTexture>(128, 32);
    m_camera->setTargetTexture(target);
    m_camera->Render();
    ExpectCanvasIn(*Graphics::ReadPixels(target.get()));
}

TEST_F(CanvasPicture, AWorldCanvasStandsWhereItIsPutUntilDisabled) {
    SceneObject& sign = *MakeTemplate(R"({'rect': {'size': 4, 'at': [3, 0, 10]},
        'components': {'Canvas': {'mode': 'World'}, 'Image': {'color': '#FF0000'}}})")
                             .Instantiate();
    RunFrames();
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.75f, 0.5f, Color::red));
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.5f, 0.5f, Color::blue));
    sign.GetComponent<Canvas>()->setEnabled(false);
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.75f, 0.5f, Color::blue));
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
    expectRightHalf(Color::black, "hiding");

    // The highest that hides counts, and only while it is enabled.
    Canvas& higher = *MakeTemplate("{'rect': 'fill', 'components': {'Canvas': {'sortingOrder': 7}}}")
                          .Instantiate()
                          ->GetComponent<Canvas>();
    higher.setHidesBelow(true);
    RunFrames();
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.25f, 0.25f, Color::black));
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
