/*
 * Tests a canvas by what it hands the renderer: nodes are described as JSON text, a frame is run,
 * and the vertices, indices and kinds of the resulting batches are measured. The fixture's helpers
 * carry that path, from showing an image to reading its batches and adding up the area of their
 * triangles. Expected values are worked out by hand from rectangle sizes, sprite borders and fade
 * times. Reading the batches runs a frame, so in tests of fades a reading also moves time on.
 * Graphics pile up on one canvas, which is why many loops destroy their object before the next
 * case.
 */
#include "engine/animation/Animator.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/drawing/CanvasContent.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Image.h"

namespace engine {

/// Paints every vertex blue, and counts the meshes it is given.
class BluePaint : public MeshModifier {
    CLASS(BluePaint, MeshModifier)

public:
    // Runs on the mesh after the image has put its own colour into the vertices, so what is
    // written here is what gets drawn.
    void ModifyMesh(UiMesh& mesh) override {
        // Counted once a call, however many vertices there are, so the count tells how often a
        // graphic rebuilt its mesh.
        ++meshes;
        for (Vertex& vertex : mesh.vertices) vertex.color = Color32(0, 0, 255);
    }

    // Nothing sets this back to zero, so a test notes the count first and compares later ones with
    // it.
    int meshes = 0;
};

DESCRIBE(BluePaint)

namespace {

class CanvasDrawing : public UiTest {
protected:
    /// 64 pixels square, on a texture of its own.
    static std::shared_ptr<Sprite> NewSprite(Vec4 border = {}) {
        // Two calls give two textures, and so pictures that cannot share a batch, while images
        // given the same sprite can. The batching tests rely on both.
        return std::make_shared<Sprite>(std::make_shared<Texture>(64, 64), Rect(0, 0, 64, 64), Vec2(), border);
    }

    // The rect and the fields are pasted into the node's text as they are, so a caller writes them
    // in its own notation, quotes included. The sprite is set from code before a frame has run, so
    // the first mesh read already shows it.
    Image& ShowImage(const std::string& rect, std::shared_ptr<Sprite> sprite, const std::string& fields = "") {
        Image& image = *Show("{'rect': " + rect + ", 'components': {'Image': {" + fields + "}}}").GetComponent<Image>();
        image.setSprite(std::move(sprite));
        return image;
    }

    // Runs a frame first, so that changes made since the last one are in the result. The span only
    // views the canvas's batches and owns nothing: read it, and references taken from it, before
    // running another frame, and call again for fresh ones.
    std::span<const Batcher::Batch> Batches() {
        RunFrames();
        return canvas().content().batches();
    }

    // Adds up the triangles of every batch on the canvas, three indices at a time. Overlapping
    // graphics count twice, so a test that wants one image's area must have it alone on the
    // canvas.
    float DrawnArea() {
        float area = 0.f;
        for (const Batcher::Batch& batch : Batches()) {
            const auto corner = [&](size_t i) { return batch.vertices[batch.indices[i]].position.xy(); };
            for (size_t i = 0; i < batch.indices.size(); i += 3) {
                // Half the cross product of two edges is the triangle's area. The sign depends on
                // which way round the corners run, so without the absolute value triangles of
                // opposite winding would cancel out.
                area += std::abs(Vec2::Cross(corner(i + 1) - corner(i), corner(i + 2) - corner(i))) / 2.f;
            }
        }
        return area;
    }
};

// The sprite has borders of 10 on every side. In 200 by 100 that leaves a middle of 180 by 80, so
// leaving out the centre draws 20000 - 14400 = 5600. A rectangle 10 wide is narrower than its two
// borders together and must still be covered exactly once. Keeping the shape of a square picture
// gives 100 by 100.
TEST_F(CanvasDrawing, EachKindOfImageCoversItsPartOfTheRectangle) {
    const std::tuple<std::string, std::string, float> cases[] = {
        {"[200, 100]", "", 20000},
        {"[200, 100]", "'fillCenter': false", 20000 - 180 * 80},
        {"[10, 100]", "", 1000},
        {"[200, 1]", "'type': 'Simple'", 200},
        {"[200, 100]", "'type': 'Simple', 'preserveAspect': true", 10000},
        {"[200, 100]", "'type': 'Tiled'", 20000},
        {"[200, 100]", "'type': 'Filled', 'fillAmount': 0.3", 6000},
        {"[200, 100]", "'type': 'Filled', 'fillMethod': 'Radial', 'fillAmount': 0.625", 12500},
        {"[200, 100]", "'color': '#FFFFFF00'", 0},
        {"[0, -5]", "'type': 'Tiled'", 0},
        {"[0, 100]", "", 0},
        {"[100, 0]", "'type': 'Simple'", 0},
    };
    for (const auto& [rect, fields, area] : cases) {
        Image& image = ShowImage(rect, NewSprite({10, 10, 10, 10}), fields);
        EXPECT_NEAR(DrawnArea(), area, 1.f) << rect << fields;
        // An area of zero could also come from degenerate triangles, which would still cost a
        // batch, so the batches themselves must be gone.
        if (area == 0)
            EXPECT_TRUE(Batches().empty()) << rect << fields << ": nothing to draw, not even quads of no area";
        // The next case measures the whole canvas, so this image must not be on it any more.
        image.object().DestroyNow();
    }
    // A picture a pixel high or a pixel wide keeps its shape too.
    for (const auto& [width, height] : {std::pair(2, 1), {1, 2}}) {
        // In 200 by 200 a picture of 2 by 1 becomes 200 by 100 and one of 1 by 2 becomes 100 by
        // 200, both 20000. Proportions lost in whole-number division would show up here.
        const auto thin = std::make_shared<Sprite>(std::make_shared<Texture>(width, height), Rect(0, 0, width, height));
        Image& image = ShowImage("[200, 200]", thin, "'type': 'Simple', 'preserveAspect': true");
        EXPECT_NEAR(DrawnArea(), 20000, 1.f) << width << "x" << height;
        image.object().DestroyNow();
    }
}

// The square picture is drawn 100 wide in a rectangle 200 wide, so 100 is left over. The pivot's
// share of that lies on the left: 0 at x = 0, 50 at 0.5 and 100 at 1. The height is filled, so the
// pivot's y has no say.
TEST_F(CanvasDrawing, AnImageThatKeepsItsShapeStandsAtItsPivotAndATiledOneRepeatsItsPicture) {
    // A square picture in a rectangle twice as wide: as high as the rectangle, beside the pivot's side.
    for (const auto& [pivot, left] : {std::pair("'bottom-left'", 0.f), {"'center'", 50.f}, {"'top-right'", 100.f}}) {
        Image& image = ShowImage("{'size': [200, 100], 'pivot': " + std::string(pivot) + "}", NewSprite(),
                                 "'type': 'Simple', 'preserveAspect': true");
        // The canvas counts from the middle of the screen.
        const Vec2 corner = OnScreen(image.object()).position() - Screen::Size() / 2.f;
        const Batcher::Batch& batch = Batches().front();
        // The projection compares by x alone but whole vertices come back, so other fields of the
        // outermost ones can be read as well.
        const auto [low, high] = std::ranges::minmax(batch.vertices, {}, [](const Vertex& v) { return v.position.x; });
        const auto [bottom, top] =
            std::ranges::minmax(batch.vertices, {}, [](const Vertex& v) { return v.position.y; });
        EXPECT_FLOAT_EQ(high.position.x - low.position.x, 100.f) << pivot;
        EXPECT_FLOAT_EQ(top.position.y - bottom.position.y, 100.f) << pivot;
        EXPECT_FLOAT_EQ(low.position.x - corner.x, left) << pivot;
        EXPECT_FLOAT_EQ(bottom.position.y - corner.y, 0.f) << pivot;
        image.object().DestroyNow();
    }

    // A picture 64 square in 200 by 100, from the bottom left: four columns and two rows, the last of each cut short
    // where the rectangle ends, which takes as much of the picture.
    ShowImage("[200, 100]", NewSprite(), "'type': 'Tiled'");
    const Batcher::Batch& tiles = Batches().front();
    // Four vertices for each of the 4 by 2 tiles, none shared between neighbours, since two tiles
    // meeting at an edge need different texture coordinates there.
    EXPECT_EQ(tiles.vertices.size(), 4u * 4 * 2);
    const auto [left, right] = std::ranges::minmax(tiles.vertices, {}, [](const Vertex& v) { return v.position.x; });
    const auto [bottom, top] = std::ranges::minmax(tiles.vertices, {}, [](const Vertex& v) { return v.position.y; });
    EXPECT_FLOAT_EQ(left.uv.x, 0.f);
    // Three whole tiles take 192 of the 200, so the last shows 8 of its 64 pixels, a uv of 0.125.
    // Upwards one whole tile leaves 36, a uv of 0.5625.
    EXPECT_FLOAT_EQ(right.uv.x, (200.f - 3 * 64) / 64);
    EXPECT_FLOAT_EQ(bottom.uv.y, 0.f);
    EXPECT_FLOAT_EQ(top.uv.y, (100.f - 64) / 64);
}

TEST_F(CanvasDrawing, ASlicedImageCutsItsPictureAtItsBordersAndStretchesOnlyTheMiddle) {
    // Borders of 8 on the left, 4 below, 12 on the right and 16 above, of a picture 64 square.
    ShowImage("[200, 100]", NewSprite({8, 4, 12, 16}));
    // Pairs of position and texture coordinate along each axis. A set drops the repeats from
    // vertices on the same cut and sorts by position, so each axis comes down to its list of cuts.
    // One position with two different coordinates would stay as two entries and fail the
    // comparison.
    std::set<std::pair<float, float>> across, up;
    for (const Batcher::Batch& batch : Batches()) {
        for (const Vertex& vertex : batch.vertices) {
            across.emplace(vertex.position.x, vertex.uv.x);
            up.emplace(vertex.position.y, vertex.uv.y);
        }
    }
    // Measures positions from the first cut, which is the smallest as the set is sorted, so that
    // the place of the image on the canvas does not matter.
    const auto cuts = [](const std::set<std::pair<float, float>>& seen) {
        std::vector<std::pair<float, float>> steps;
        const float first = seen.begin()->first;
        for (const auto& [at, uv] : seen) steps.emplace_back(at - first, uv);
        return steps;
    };
    using Cuts = std::vector<std::pair<float, float>>;
    // The left 8 and right 12 pixels keep their size, so the cuts fall at 8 and 200 - 12 = 188,
    // while the texture is cut at 8 and 64 - 12 = 52. The 44 pixels between are stretched over
    // 180.
    EXPECT_EQ(cuts(across), (Cuts{{0, 0}, {8, 8 / 64.f}, {188, 52 / 64.f}, {200, 1}}));
    // Upwards the cuts are at 4 and 100 - 16 = 84, with the texture cut at 4 and 64 - 16 = 48.
    EXPECT_EQ(cuts(up), (Cuts{{0, 0}, {4, 4 / 64.f}, {84, 48 / 64.f}, {100, 1}}));
}

TEST_F(CanvasDrawing, TheFocusFrameIsTwoBandsRoundedAtTheCornersThatEachStartAtItsOwnDistanceFromTheControl) {
    // The dark band from 12 within the rectangle to 4 beyond it, the light one from 9 within to 1 beyond, the corners
    // rounded by 40, or by half the rectangle's width or height where that is less, each in six straight steps.
    const std::pair<Vec2, float> cases[] = {{{200, 100}, 40.f}, {{60, 100}, 30.f}, {{200, 50}, 25.f}};
    // The second and third sizes are less than 80 one way, so the radius drops to half of that
    // side and the straight part there has no length.
    for (const auto& [size, radius] : cases) {
        SceneObject& button =
            Show(fmt::format("{{'rect': [{}, {}], 'components': {{'Image': {{}}, 'Button': {{}}}}}}", size.x, size.y));
        // The frame is looked for only once a key has set the event system navigating, which the
        // next line makes sure of.
        Stroke(Key::Down);
        ASSERT_TRUE(EventSystem::navigating());
        const auto light = [](const Vertex& vertex) { return vertex.color == Color32(Color(1.f, 0.85f, 0.25f)); };
        // The frame shares batches with whatever else is drawn, so its vertices are told apart by
        // their two colours. Changing either colour of the frame means changing it here too.
        const auto inFrame = [&](const Vertex& vertex) {
            return light(vertex) || vertex.color == Color32(Color(0.29f, 0.17f, 0.1f));
        };
        std::vector<Vertex> frame;
        float area = 0.f;
        for (const Batcher::Batch& batch : Batches()) {
            std::ranges::copy_if(batch.vertices, std::back_inserter(frame), inFrame);
            const auto corner = [&](size_t i) { return batch.vertices[batch.indices[i]].position.xy(); };
            for (size_t i = 0; i < batch.indices.size(); i += 3) {
                // A triangle is judged by its first corner. Dark and light overlap, and both are
                // counted in full, as the expected sum below does too.
                if (inFrame(batch.vertices[batch.indices[i]]))
                    area += std::abs(Vec2::Cross(corner(i + 1) - corner(i), corner(i + 2) - corner(i))) / 2.f;
            }
        }
        // The next line reads the first vertex, so the test has to stop here if there is none.
        ASSERT_FALSE(frame.empty());
        Vec2 low = frame[0].position.xy(), high = low;
        for (const Vertex& vertex : frame) {
            low = Vec2::Min(low, vertex.position.xy());
            high = Vec2::Max(high, vertex.position.xy());
        }
        // The widest outline is the dark band's, 4 beyond the control on each side, which makes 8
        // in all.
        EXPECT_NEAR(high.x - low.x, size.x + 8.f, 1e-3f) << size.x;
        EXPECT_NEAR(high.y - low.y, size.y + 8.f, 1e-3f) << size.x;
        const Vec2 middle = (low + high) / 2.f;
        // Half the size of what is left when the rounded corners are taken off. For 200 by 100
        // with a radius of 40 it is 60 by 10, and for 60 by 100 with 30 it is 0 by 20.
        const Vec2 straight = size / 2.f - Vec2::one * radius;
        std::set<float> distances;
        for (const Vertex& vertex : frame) {
            const Vec2 at = vertex.position.xy();
            const Vec2 q = Vec2(std::abs(at.x - middle.x), std::abs(at.y - middle.y)) - straight;
            // Signed distance from the control's rounded outline, negative within. Folding the
            // point into one quarter lets a single corner stand for all four. Beyond the straight
            // part the length to the corner's centre counts, and inside it the nearer side does,
            // through the second term.
            const float outside = Vec2::Max(q, Vec2::zero).length() + std::min(std::max(q.x, q.y), 0.f) - radius;
            // Picks the closer of the two outlines that a vertex of this colour may lie on, and
            // the check below then holds it to that one.
            const float nearest = light(vertex) ? (std::abs(outside + 9.f) < std::abs(outside - 1.f) ? -9.f : 1.f)
                                                : (std::abs(outside + 12.f) < std::abs(outside - 4.f) ? -12.f : 4.f);
            EXPECT_NEAR(outside, nearest, 1e-3f) << size.x << ": " << at.x << ", " << at.y;
            distances.insert(nearest);
        }
        // All four outlines must have turned up. Without this, a band drawn with only one of its
        // edges could pass the distance check.
        EXPECT_EQ(distances.size(), 4u);
        // Within a band's outline at a distance: the straight middle, the four sides and a fan of six steps a corner.
        const auto within = [&](float distance) {
            const float reach = radius + distance;
            return 4.f * straight.x * straight.y + 4.f * reach * (straight.x + straight.y) +
                   24.f * 0.5f * reach * reach * std::sin(std::numbers::pi_v<float> / 12.f);
        };
        // Each band is its outer outline less its inner one.
        EXPECT_NEAR(area, within(4.f) - within(-12.f) + within(1.f) - within(-9.f), 0.05f) << size.x;
        button.DestroyNow();
    }
}

TEST_F(CanvasDrawing, AnImageLeavesOutTheClearEdgesOfItsSpriteUnlessSomethingElseMayShowThem) {
    // A quarter of the width clear on the left, an eighth of the height below and half of it above.
    const auto trimmed = [](Vec4 clear = {16, 8, 0, 32}) {
        return std::make_shared<Sprite>(std::make_shared<Texture>(64, 64), Rect(0, 0, 64, 64), Vec2(), Vec4(), 100.f,
                                        clear);
    };
    // The part that is not clear is 48 of 64 wide and 24 of 64 high, so 0.75 by 0.375 of the
    // rectangle. Filled to a half, the image shows the left half of the picture, and the clear
    // quarter is half of that, so 0.5 remains of the width. A sprite clear all over draws nothing.
    // A material of its own gets the full quad, since its shader may show the edges.
    const std::tuple<std::string, std::shared_ptr<Sprite>, float> cases[] = {
        {"'type': 'Simple'", trimmed(), 20000 * 0.75f * 0.375f},
        {"'type': 'Filled', 'fillAmount': 0.5", trimmed(), 10000 * 0.5f * 0.375f},
        {"'type': 'Simple'", trimmed({64, 64, 0, 0}), 0},
        {"'type': 'Simple', 'material': {'shader': 'UI/Default'}", trimmed(), 20000},
    };
    for (const auto& [fields, sprite, area] : cases) {
        Image& image = ShowImage("[200, 100]", sprite, fields);
        EXPECT_NEAR(DrawnArea(), area, 1.f) << fields;
        image.object().DestroyNow();
    }

    Image& image = ShowImage("[200, 100]", trimmed(), "'type': 'Simple'");
    const Batcher::Batch& batch = Batches().front();
    const auto [low, high] = std::ranges::minmax(batch.vertices, {}, [](const Vertex& vertex) { return vertex.uv.x; });
    // The clear 16 of 64 pixels move the left edge to a uv of 0.25, and the quad shrinks by the
    // same share, from 200 to 150. Were only one of the two changed, the picture would be
    // stretched.
    EXPECT_FLOAT_EQ(low.uv.x, 0.25f);
    EXPECT_FLOAT_EQ(high.uv.x, 1.f);
    EXPECT_FLOAT_EQ(low.position.x - high.position.x, -150.f) << "the quad keeps the sprite's scale";

    // A modifier may read the corners.
    BluePaint& paint = *image.object().AddComponent<BluePaint>();
    EXPECT_NEAR(DrawnArea(), 20000, 1.f);
    // With the modifier off the edges are left out again, with no call to mark the mesh as
    // changed.
    paint.setEnabled(false);
    EXPECT_NEAR(DrawnArea(), 20000 * 0.75f * 0.375f, 1.f);

    image.shownSprite()->texture()->setFilter(TextureFilter::Mipmapped);
    // The filter belongs to the texture, not to the image, so the mesh is marked here for the
    // image to build it again with the new filter in mind.
    image.SetMeshDirty();
    EXPECT_NEAR(DrawnArea(), 20000, 1.f) << "a smaller mipmap blurs what shows into the clear edges";
}

TEST_F(CanvasDrawing, AnImagesColourTintAndMaterialAreDrawnTheFrameTheyChangeAndATintFadesFrameByFrame) {
    // Fixes a frame at a tenth of a second, on which every number of frames below is based.
    Time::setTargetRate(10);
    SceneObject& object = Show("{'rect': [100, 100], 'components': {'Image': {'color': '#FFFF00'}}}");
    Image& image = *object.GetComponent<Image>();
    // Runs one frame, then reads the first vertex. Each use therefore moves a running fade on by a
    // tenth of a second, so adding or removing one shifts the values after it.
    const auto drawn = [&] {
        const std::span<const Batcher::Batch> batches = Batches();
        if (batches.empty()) return std::string("none");
        const Color32 color = batches.front().vertices.front().color;
        return fmt::format("{} {} {} {}", color.r, color.g, color.b, color.a);
    };
    ASSERT_EQ(drawn(), "255 255 0 255");

    image.setColor(Color(1.f, 0.f, 0.f));
    EXPECT_EQ(drawn(), "255 0 0 255");
    // White leaves the tint to decide the result alone, as the two are multiplied.
    image.setColor(Color::white);
    image.setTint(Color(1.f, 0.f, 1.f));
    EXPECT_EQ(drawn(), "255 0 255 255");
    const auto material = std::make_shared<Material>();
    image.setMaterial(material);
    EXPECT_EQ(Batches().front().kind.material, material);
    image.setMaterial(nullptr);
    EXPECT_NE(Batches().front().kind.material, material);

    // A tenth of a second a frame: the green comes in a fifth at a time over half a second, then stays.
    image.CrossFadeTint(Color::white, 0.5f);
    EXPECT_EQ(drawn(), "255 51 255 255");
    EXPECT_EQ(drawn(), "255 102 255 255");
    // Two readings have passed, so these two frames and the next reading make five, the whole half
    // second.
    RunFrames(2);
    EXPECT_EQ(drawn(), "255 255 255 255");
    RunFrames(3);
    EXPECT_EQ(image.tint(), Color::white);

    image.CrossFadeTint(Color(0.f, 1.f, 1.f), 2.f);
    // Half a second of two brings red a quarter of the way from 1 to 0.
    RunFrames(5);
    EXPECT_NEAR(image.tint().r, 0.75f, 1e-5f);
    image.CrossFadeTint(Color(1.f, 1.f, 0.f), 0.4f);
    // One frame is a quarter of the new fade. Red goes from 0.75 to 0.8125, which is 207 of 255,
    // and blue from 1 to 0.75, which is 191.
    EXPECT_EQ(drawn(), "207 255 191 255") << "a new fade takes over from where the tint is";
    RunFrames(3);
    EXPECT_EQ(image.tint(), Color(1.f, 1.f, 0.f));
    // The first fade had 1.5 seconds left when it was replaced. These frames fall within that
    // time, so if it were still running it would pull the tint away.
    RunFrames(10);
    EXPECT_EQ(image.tint(), Color(1.f, 1.f, 0.f)) << "and the old one is over";

    image.CrossFadeTint(Color::white, 1.f);
    RunFrames(3);
    image.setTint(Color::black);
    EXPECT_EQ(drawn(), "0 0 0 255") << "a tint set stops the fade";
    // Read a second time because a fade still running would show only in a later frame.
    EXPECT_EQ(drawn(), "0 0 0 255");

    image.CrossFadeTint(Color::white, 1.f);
    RunFrames(3);
    image.setEnabled(false);
    EXPECT_EQ(image.tint(), Color::white) << "switched off, it takes its fade's goal at once";
    EXPECT_EQ(drawn(), "none");
    image.setEnabled(true);
    EXPECT_EQ(drawn(), "255 255 255 255");
    image.CrossFadeTint(Color::black, 1.f);
    // No frame has passed since the fade began, so the tint has not moved yet.
    EXPECT_EQ(image.tint(), Color::white);
    image.CrossFadeAlpha(0.5f, 0.f);
    // The tint is still white here, yet the result is black: changing the alpha starts from the
    // running fade's goal and not from the present tint.
    EXPECT_EQ(image.tint(), Color::black.WithAlpha(0.5f)) << "the alpha alone, of the colour it was heading for";
    image.CrossFadeTint(Color::black, 0.f);
    EXPECT_EQ(image.tint(), Color::black) << "a fade of no time is a tint set";

    object.DestroyNow();
    SceneObject& animated = Show(R"({'rect': [100, 100], 'components': {'Image': {'color': '#FF0000'},
        'Animator': {'controller': {'parameters': {'go': 'trigger'},
            'states': {'Still': {'clip': 'still', 'to': {'Glow': 'go'}}, 'Glow': 'glow'},
            'clips': {'still': {}, 'glow': {'tracks': {'Image.color': '#00FF00'}}}}}}})");
    EXPECT_EQ(drawn(), "255 0 0 255");
    animated.GetComponent<Animator>()->SetTrigger("go");
    // Gives the animator time to take the trigger and move on to the state whose clip sets the
    // colour.
    RunFrames(2);
    EXPECT_EQ(drawn(), "0 255 0 255") << "a colour that an animation gives";
}

TEST_F(CanvasDrawing, AnImageBuildsItsMeshOnceUntilSomethingChangesItAndAModifierHasTheLastWord) {
    SceneObject& object = Show("{'rect': [100, 100], 'components': {'Image': {}, 'BluePaint': {}}}");
    const BluePaint& paint = *object.GetComponent<BluePaint>();
    Image& image = *object.GetComponent<Image>();
    // Looks at the first vertex of the first batch, which stays this image's when a second one is
    // shown after it.
    const auto blue = [&] { return Batches().front().vertices.front().color == Color32(0, 0, 255); };
    EXPECT_TRUE(blue());
    // Taken after the first reading, so the test does not depend on how many builds it takes to
    // get there.
    const int built = paint.meshes;
    RunFrames(3);
    EXPECT_EQ(paint.meshes, built) << "nothing changed";
    image.setColor(Color::red);
    EXPECT_TRUE(blue());
    EXPECT_EQ(paint.meshes, built + 1);

    // A change elsewhere on the same canvas makes it gather its batches again, but it should reuse
    // the finished mesh of this image, modifier's work included.
    Show("{'rect': [100, 100], 'components': {'Image': {}}}").GetComponent<Image>()->setColor(Color::green);
    EXPECT_TRUE(blue());
    EXPECT_EQ(paint.meshes, built + 1) << "the canvas draws again, but this one has not changed";

    object.GetComponent<BluePaint>()->setEnabled(false);
    EXPECT_FALSE(blue());
    object.GetComponent<BluePaint>()->setEnabled(true);
    EXPECT_TRUE(blue());
}

TEST_F(CanvasDrawing, ACanvasOfItsOwnIsDrawnOnlyWhileEveryCanvasAboveItIsOn) {
    Canvas& own = *Show("{'rect': [100, 100], 'components': {'Canvas': {'overrideSorting': true}, 'Image': {}}}")
                       .GetComponent<Canvas>();
    // Reads the inner canvas's content and not the fixture's, as a canvas with its own sorting
    // keeps batches of its own.
    const auto drawn = [&] {
        RunFrames();
        return !own.content().batches().empty();
    };
    EXPECT_TRUE(drawn());
    canvas().setEnabled(false);
    EXPECT_FALSE(drawn());
    canvas().setEnabled(true);
    EXPECT_TRUE(drawn());
}

TEST_F(CanvasDrawing, GraphicsShareABatchUnlessSomethingLiesBetweenThem) {
    const auto back = NewSprite();
    const auto front = NewSprite();
    // The order shown is back, front, back, front. The right back does not meet the left front, so
    // it can join the first batch, and the right front the second.
    for (const char* place : {"'left'", "'right'"}) {
        ShowImage(place, back);
        ShowImage(place, front);
    }
    EXPECT_EQ(Batches().size(), 2u);

    // This one lies over the left front, so joining the first batch would put it beneath what it
    // should cover. It needs a third, though the texture is already in use.
    Image& cover = ShowImage("'left'", back);
    ASSERT_EQ(Batches().size(), 3u);
    EXPECT_EQ(Batches()[2].kind.texture, back->texture());

    // As the first sibling it is under everything, nothing lies between it and the other back
    // pictures, and they share a batch again.
    cover.object().setSiblingIndex(0);
    EXPECT_EQ(Batches().size(), 2u);
}

TEST_F(CanvasDrawing, APictureOfANewKindGoesInAfterWhatItCoversSoThatWhatCoversItJoinsALaterBatch) {
    const auto back = NewSprite();
    const auto front = NewSprite();
    const auto other = NewSprite();
    ShowImage("'left'", back);
    ShowImage("'left'", front);
    // Were this new kind put at the end, the right front, which lies over it, could not join the
    // earlier batch of fronts, and there would be four batches instead of three.
    ShowImage("'right'", other);
    ShowImage("'right'", front);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 3u) << "the right's front joins the left's";
    EXPECT_EQ(batches[0].kind.texture, other->texture()) << "it covers nothing, so it may go first";
    EXPECT_EQ(batches[2].kind.texture, front->texture());

    ShowImage("'left'", other);
    ASSERT_EQ(Batches().size(), 4u);
    EXPECT_EQ(Batches()[3].kind.texture, other->texture()) << "over the left's front, so after it";
}

TEST_F(CanvasDrawing, BatchesOfAKindJoinWhereOneCanMovePastWhatLiesBetween) {
    const auto wide = NewSprite();
    const auto line = NewSprite();
    const auto fade = NewSprite();
    ShowImage("{'size': [1000, 200]}", wide);
    ShowImage("{'at': [400, 0], 'size': [100, 10]}", line);
    ShowImage("{'at': [-400, 0], 'size': [100, 200]}", fade);
    ShowImage("{'at': [400, 0], 'size': [100, 200]}", fade);
    // The left fade went in just after the wide picture, before the line that the right one lies over: the left one
    // moves on past the line, which it does not meet, to join it.
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[1].kind.texture, line->texture());
    EXPECT_EQ(batches[2].kind.texture, fade->texture());
    // Two plain quads of four vertices each.
    EXPECT_EQ(batches[2].vertices.size(), 8u);
    // Vertex 0 belongs to the left picture and vertex 4 to the right one, so joined graphics keep
    // the order they were shown in.
    EXPECT_LT(batches[2].vertices[0].position.x, batches[2].vertices[4].position.x) << "the left one stays first";

    // One line must now come before the right fade and the other after the left fade, so lines and
    // fades cannot both be down to one batch.
    ShowImage("{'at': [-400, 0], 'size': [100, 10]}", line);
    EXPECT_EQ(Batches().size(), 4u) << "a line over the left fade holds it back";
}

TEST_F(CanvasDrawing, WhatAnImageWhollyOpaqueCoversIsToldToTheCamerasBeneath) {
    // Opaque but for a band of 8 pixels round its middle slice, of 48 where its borders are 12.
    const auto solid = [] {
        return std::make_shared<Sprite>(std::make_shared<Texture>(64, 64), Rect(0, 0, 64, 64), Vec2(),
                                        Vec4(12, 12, 12, 12), 100.f, Vec4(), Rect(8, 8, 48, 48));
    };
    const struct {
        const char* node;
        std::vector<Rect> covers;
    } cases[] = {
        {"{'rect': {'size': [200, 100]}, 'components': {'Image': {}}}", {{408, 358, 184, 84}}},
        {"{'rect': {'size': [200, 100]}, 'components': {'Image': {'spriteScale': 2}}}", {{416, 366, 168, 68}}},
        {"{'rect': {'size': [200, 100]}, 'components': {'Image': {'type': 'Simple'}}}", {{425, 362.5f, 150, 75}}},
        {"{'rect': {'size': [200, 100]}, 'components': {'Image': {'color': '#FFFFFFFE'}}}", {}},
        {"{'rect': {'size': [200, 100]}, 'components': {'Image': {}, 'CanvasGroup': {'alpha': 0.9}}}", {}},
        {"{'rect': {'size': [200, 100]}, 'rotation': [0, 0, 10], 'components': {'Image': {}}}", {}},
        {"{'rect': {'size': [200, 100]}, 'rotation': [30, 0, 0], 'components': {'Image': {}}}", {}},
        {"{'rect': {'size': [200, 100]}, 'components': {'Image': {'type': 'Filled'}}}", {}},
        {"{'rect': {'size': [200, 100]}, 'components': {'RectMask': {}}, 'children': {'inner': "
         "{'rect': {'at': [-100, 0], 'size': [200, 100]}, 'components': {'Image': {}}}}}",
         {{400, 358, 92, 84}}},
    };
    for (const auto& [node, covers] : cases) {
        SceneObject& object = Show(node);
        // The search takes in the object itself as well as its children, so both shapes of node
        // get their sprite here.
        for (Image* image : object.GetComponentsInChildren<Image>()) image->setSprite(solid());
        RunFrames();
        std::vector<Rect> found;
        canvas().content().AddCovers(found);
        EXPECT_EQ(found, covers) << node;
        object.DestroyNow();
    }

    // Drawn at half its size about its middle, as a pressed button may be.
    SceneObject& pressed = Show("{'rect': {'size': [200, 100], 'pivot': 'bottom-left'}, 'components': {'Image': {}}}");
    pressed.GetComponent<Image>()->setSprite(solid());
    RectTransform::Of(pressed)->setDrawnScale(0.5f);
    RunFrames();
    std::vector<Rect> found;
    canvas().content().AddCovers(found);
    // With its pivot at the bottom left the rectangle runs from 500, 400 to 700, 500, so its
    // middle is 600, 450. The opaque 184 by 84 is halved about that point, which gives 554 and
    // 429. Halved about the pivot it would start at 504, 404.
    EXPECT_EQ(found, std::vector<Rect>{Rect(554, 429, 92, 42)});

    // Shrunk to nothing, it covers nothing any more.
    RectTransform::Of(pressed)->setSizeDelta(Vec2::zero);
    RunFrames();
    // Emptied so that only what the next call adds is checked.
    found.clear();
    canvas().content().AddCovers(found);
    EXPECT_TRUE(found.empty());
}

TEST_F(CanvasDrawing, MasksCutAndGroupsFadeWhatIsBelowThem) {
    SceneObject& window = Show(R"({'rect': 100, 'components': {'RectMask': {}, 'CanvasGroup': {'alpha': 0.5}},
        'children': {'picture': {'rect': {'at': [50, 50]}, 'components': {'Image': {}, 'CanvasGroup': {'alpha': 0.5}}}}})");
    // The picture is moved by half its size both ways, so the mask leaves a quarter of it, 50 by
    // 50.
    EXPECT_NEAR(DrawnArea(), 2500, 1.f);
    // The alphas of the two groups multiply: 0.5 * 0.5 * 255 is 63.75, rounded to 64.
    EXPECT_EQ(Batches()[0].vertices[0].color.a, 64);

    Get<RectTransform>("picture").setAnchoredPosition({0, 50});
    // Moved back across but not down, half of the picture is within the mask: 100 by 50.
    EXPECT_NEAR(DrawnArea(), 5000, 1.f);
    window.GetComponent<CanvasGroup>()->setAlpha(0.f);
    EXPECT_TRUE(Batches().empty());
}

TEST_F(CanvasDrawing, WhatMovesTakesWhatIsBelowItAlongAndLeavesTheRestWhereItWas) {
    RectTransform& panel = *RectTransform::Of(Show(R"({'rect': 200, 'components': {'RectMask': {}}, 'children': {
        'inner': {'rect': {'at': [20, 20]}, 'components': {'Image': {}}, 'children': {
            'innermost': {'rect': {'at': [10, 10]}, 'components': {'Image': {}}}}}}})"));
    RectTransform& beside = *RectTransform::Of(Show("{'rect': {'at': [300, 0]}, 'components': {'Image': {}}}"));
    RectTransform& inner = Get<RectTransform>("inner");
    const auto corners = [&] {
        std::vector<Vec3> found;
        for (const Batcher::Batch& batch : Batches()) {
            for (const Vertex& vertex : batch.vertices) found.push_back(vertex.position);
        }
        return found;
    };
    // The moves add up, as none is undone. They cover a parent, a child with a child of its own,
    // both kinds of scale, rotation, the mask's size, and an object beside the panel.
    const std::function<void()> moves[] = {
        [&] { panel.setAnchoredPosition({-100, 40}); },
        [&] { inner.setLocalScale({2, 2, 1}); },
        [&] { inner.setDrawnScale(1.5f); },
        [&] { panel.setLocalRotation(Quat::Euler({0, 0, 30})); },
        [&] { panel.SetSize({120, 80}); },
        [&] { beside.setAnchoredPosition({250, 10}); },
    };
    for (const auto& move : moves) {
        const std::vector<Vec3> before = corners();
        move();
        const std::vector<Vec3> after = corners();
        // Makes sure the move reached the vertices, since otherwise comparing with a fresh build
        // would prove little.
        EXPECT_NE(after, before);
        // Throws away what the canvas has kept, so the next frame works every place out anew. The
        // vertices updated in passing must equal these exactly.
        canvas().content().Clear();
        EXPECT_EQ(after, corners());  // as a canvas seen for the first time places them
    }
}

TEST_F(CanvasDrawing, APointerFindsWhatChangedAtOnceAndTheCanvasDrawsIt) {
    // A canvas of its own, below the one that the outer canvas looks through again as its branch changes.
    SceneObject& own =
        Show("{'rect': {'at': [-200, 0]}, 'components': {'Canvas': {'overrideSorting': true}, 'Image': {}}}");
    SceneObject& image = Show("{'rect': {'at': [200, 0]}, 'components': {'Image': {}, 'CanvasGroup': {}}}");
    RectTransform& rect = *RectTransform::Of(image);
    // Kept as a fixed point on the screen, so that it stays put when the image is moved later.
    const Vec2 middle = rect.screenCenter();
    // The image reaches 50 from its middle, so 80 is outside it until it is widened to 300, which
    // reaches 150.
    const Vec2 aside = middle + Vec2(80, 0);
    const auto at = [](Vec2 point) { return EventSystem::Current().ObjectAt(point).get(); };
    ASSERT_EQ(at(middle), &image);
    ASSERT_EQ(at(aside), nullptr);

    // Each is asked for before a frame has passed, and after.
    const std::tuple<std::string_view, std::function<void()>, Vec2, SceneObject*> changes[] = {
        {"widened", [&] { rect.SetSize({300, 100}); }, aside, &image},
        {"let through", [&] { image.GetComponent<CanvasGroup>()->setBlocksRaycasts(false); }, middle, nullptr},
        {"blocking again", [&] { image.GetComponent<CanvasGroup>()->setBlocksRaycasts(true); }, middle, &image},
        {"moved", [&] { rect.setAnchoredPosition({200, 300}); }, middle, nullptr},
        {"a sibling", [&] { Show("{'rect': {'at': [0, -300]}, 'components': {'Image': {}}}"); }, middle, nullptr},
        {"own widened", [&] { RectTransform::Of(own)->SetSize({300, 100}); }, middle - Vec2(480, 0), &own},
    };
    for (const auto& [name, change, point, found] : changes) {
        change();
        // Asked before a frame has run, so the search itself must take the change into account and
        // not wait for the canvas to be drawn.
        EXPECT_EQ(at(point), found) << name;
        RunFrames();
        EXPECT_EQ(at(point), found) << name << ", a frame later";
    }

    const auto drawn = [&] {
        size_t indices = 0;
        for (const Batcher::Batch& batch : Batches()) indices += batch.indices.size();
        return indices;
    };
    const size_t shown = drawn();
    image.GetComponent<Image>()->setTint(Color::white.WithAlpha(0.f));
    const size_t hidden = drawn();
    EXPECT_LT(hidden, shown);
    image.GetComponent<CanvasGroup>()->setAlpha(0.f);
    // The image is clear through its group now instead of its tint, and must drop out of the
    // batches in the same way.
    image.GetComponent<Image>()->setTint(Color::white);
    EXPECT_EQ(drawn(), hidden);
    image.GetComponent<CanvasGroup>()->setAlpha(1.f);
    EXPECT_EQ(drawn(), shown);
}

TEST_F(CanvasDrawing, AShapedMaskBracketsItsChildrenInTheStencil) {
    Show(R"({'rect': 100, 'components': {'Image': {}, 'Mask': {'showMaskGraphic': false}},
        'children': {'picture': {'rect': 'fill', 'components': {'Image': {}}}}})")
        .GetComponent<Image>()
        ->setSprite(NewSprite());
    std::vector<std::pair<StencilMode, int>> steps;
    for (const Batcher::Batch& batch : Batches()) steps.emplace_back(batch.kind.stencil, batch.kind.reference);
    // The mask raises the stencil from 0 to 1 where its picture is, the child draws only where it
    // finds 1, and the last step lowers it again. Without that last step, whatever is drawn there
    // afterwards would meet a raised stencil.
    EXPECT_EQ(steps,
              decltype(steps)({{StencilMode::Increment, 0}, {StencilMode::Test, 1}, {StencilMode::Decrement, 1}}));
}

TEST_F(CanvasDrawing, AnIconInATextIsDrawnFromABatchOfItsPictureWithCornersOfItsOwn) {
    // The icon's quad follows the glyphs' in the text's mesh, and starts a batch on its own picture.
    Show("{'rect': [400, 100], 'components': {'Text': {'text': 'ab<sprite=icon_sc>'}}}");
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1].vertices.size(), 4u);
    for (const Batcher::Batch& batch : batches)
        for (uint32_t index : batch.indices) ASSERT_LT(index, batch.vertices.size());
    EXPECT_GT(DrawnArea(), 0.f);
}

TEST_F(CanvasDrawing, AModelTakesItsPlaceInTheOrderForAsLongAsItIsOnTheCanvas) {
    const auto sprite = NewSprite();
    SceneObject& holder = *SceneObject::Create("holder", &ShowImage("100", sprite).object());
    ShowImage("100", sprite);
    MeshRenderer& model = *SceneObject::Create("model", &holder)->AddComponent<MeshRenderer>();
    // Picture, model, picture. The two pictures share a sprite, but the model between them keeps
    // them apart.
    ASSERT_EQ(Batches().size(), 3u);
    EXPECT_EQ(Batches()[1].kind.placeholder, 0);
    EXPECT_TRUE(model.embedded());

    holder.SetParent(nullptr);
    // Once the model has left with its holder, nothing separates the two pictures and they join.
    EXPECT_EQ(Batches().size(), 1u);
    EXPECT_FALSE(model.embedded());

    // One on an object of the canvas's own counts while it is enabled, and takes its place after the object's picture.
    MeshRenderer& own = *ShowImage("100", sprite).object().AddComponent<MeshRenderer>();
    // The three pictures form one batch and the model follows. It gets placeholder 0 again, being
    // the only model on the canvas now.
    ASSERT_EQ(Batches().size(), 2u);
    EXPECT_EQ(Batches()[1].kind.placeholder, 0);
    EXPECT_TRUE(own.embedded());
    own.setEnabled(false);
    EXPECT_EQ(Batches().size(), 1u);
    EXPECT_FALSE(own.embedded());
}

}  // namespace
}  // namespace engine
