#include "engine/base/Random.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/view/Lighting.h"
#include "engine/render/view/Occluder.h"
#include "engine/ui/graphics/Image.h"
#include "support/DrawnTest.h"

namespace engine {
namespace {

std::shared_ptr<Material> Colored(Color color) {
    const std::shared_ptr<Material> material = Material::OfShader("Unlit");
    material->setColor(color);
    return material;
}

/// A camera at z = -10 looking along z at a block of rock from z = 1 to 3, four wide and high, with an occluder inside
/// it, three wide.
class Occlusion : public DrawnTest {
protected:
    Occlusion() {
        camera->object().setTag("MainCamera");
        camera->setFieldOfView(60.f);
        camera->setNearClip(0.3f);
        camera->setFarClip(100.f);
        camera->setClearMode(ClearMode::Color);
        camera->setBackgroundColor(Color::blue);
        camera->transform().setPosition({0.f, 0.f, -10.f});
        rock->transform().SetLocal({0.f, 0.f, 2.f}, Quat::identity, {4.f, 4.f, 2.f});
        occluder->transform().SetParent(&rock->transform(), Keep::Local);
        occluder->setSize({0.75f, 0.75f});
    }

    Ptr<MeshRenderer> Cube(Vec3 center, float side, Color color) {
        const Ptr<MeshRenderer> cube = Make<MeshRenderer>("cube");
        cube->setMesh(Mesh::Of(MeshShape::Cube));
        cube->setSharedMaterial(Colored(color));
        cube->transform().SetLocal(center, Quat::identity, Vec3::one * side);
        return cube;
    }

    /// An image 40 pixels square in the middle of an overlay canvas that fills the screen.
    Image& Card() {
        return *MakeTemplate(
                    "{'rect': 'fill', 'components': {'Canvas': {}}, 'children': {'card': {'rect': "
                    "{'size': [40, 40]}, 'components': {'Image': {'type': 'Simple'}}}}}")
                    .Instantiate()
                    ->FindDescendant("card")
                    ->GetComponent<Image>();
    }

    /// The picture, and how many draws made it.
    std::pair<std::vector<Color32>, int> Drawn() {
        std::vector<Color32> pixels = Screen::Capture()->GetPixels();
        return {std::move(pixels), Graphics::Statistics().draws};
    }

    const Ptr<Camera> camera = Make<Camera>("camera");
    const Ptr<MeshRenderer> rock = Cube({}, 1.f, Color::gray);
    const Ptr<Occluder> occluder = Make<Occluder>("occluder");
};

TEST_F(Occlusion, WhatLiesWhollyBehindTheRockRoundAnOccluderIsLeftOutAndThePictureStaysTheSame) {
    const struct {
        const char* what;
        Vec3 center;
        float side;
        Vec3 eye;
        int layer;  // of the rock
        bool culled;
        float turn = 0.f;  // of the rock on the view, in degrees
    } cases[] = {
        {"behind it", {0.5f, -0.5f, 10.f}, 1.f, {0.f, 0.f, -10.f}, 0, true},
        {"behind it, seen from aside", {1.2f, 0.f, 10.f}, 0.5f, {1.f, 0.f, -10.f}, 0, true},
        {"reaching out round it", {0.f, 0.f, 10.f}, 6.f, {0.f, 0.f, -10.f}, 0, false},
        {"reaching out above it, and clipped to what shows", {0.f, 2.f, 10.f}, 4.f, {0.f, 0.f, -10.f}, 0, false},
        {"reaching out to its left, and clipped to what shows", {-2.f, 0.f, 10.f}, 4.f, {0.f, 0.f, -10.f}, 0, false},
        {"beside it", {5.f, 0.f, 10.f}, 1.f, {0.f, 0.f, -10.f}, 0, false},
        {"in front of it", {0.f, 0.f, -3.f}, 0.5f, {0.f, 0.f, -10.f}, 0, false},
        {"behind it, seen from within the rock", {0.f, 0.f, 10.f}, 1.f, {0.f, 0.f, 1.5f}, 0, false},
        {"behind it, seen from so near that the rock meets the near plane",
         {0.f, 0.f, 10.f},
         1.f,
         {0.f, 0.f, 0.8f},
         0,
         false},
        {"behind rock that the camera does not draw", {0.f, 0.f, 10.f}, 1.f, {0.f, 0.f, -10.f}, 7, false},
        {"behind it, turned on the view", {0.f, 0.f, 10.f}, 0.5f, {0.f, 0.f, -10.f}, 0, true, 10.f},
    };
    camera->setCullingMask(~LayerMask::Of(7));
    for (const auto& [what, center, side, eye, layer, culled, turn] : cases) {
        const Ptr<MeshRenderer> cube = Cube(center, side, Color::red);
        camera->transform().setPosition(eye);
        rock->object().setLayer(layer);
        rock->transform().setLocalRotation(Quat::Euler(0.f, 0.f, turn));
        // Rock is worked out once, so each case has an occluder of its own.
        const Ptr<Occluder> own = Make<Occluder>("own");
        own->transform().SetParent(&rock->transform(), Keep::Local);
        own->setSize(occluder->size());
        occluder->setEnabled(false);

        own->setEnabled(false);
        const auto [plain, allDraws] = Drawn();
        own->setEnabled(true);
        const auto [occluded, draws] = Drawn();
        EXPECT_TRUE(plain == occluded) << what;
        EXPECT_EQ(draws, allDraws - (culled ? 1 : 0)) << what;
        // A camera told to draw everything leaves nothing out.
        camera->setUseOcclusionCulling(false);
        EXPECT_EQ(Drawn().second, allDraws) << what;
        camera->setUseOcclusionCulling(true);
        own->setEnabled(false);
        cube->setEnabled(false);
    }
}

TEST_F(Occlusion, WhatItsVertexStageMovesOutFromBehindTheRockIsNotLeftOut) {
    const Ptr<MeshRenderer> cube = Cube({0.f, 0.f, 10.f}, 1.f, Color::red);
    cube->setSharedMaterial(std::make_shared<Material>(Shader::FromText(R"(
#pragma vertex
void main() { gl_Position = u_modelViewProjection * vec4(a_position + vec3(0.0, 8.0, 0.0), 1.0); }
#pragma fragment
void main() { o_color = vec4(1.0, 0.0, 0.0, 1.0); })",
                                                                        "test/Raised")));
    const auto [occluded, draws] = Drawn();
    occluder->setEnabled(false);
    const auto [plain, allDraws] = Drawn();
    EXPECT_TRUE(plain == occluded);
    EXPECT_EQ(draws, allDraws);
}

TEST_F(Occlusion, ALongRockTurnedOnTheViewHidesNothingBesideItsStrip) {
    // Turned a third of the way to upright, its occluder's corners span a box that reaches far beyond the strip, and a
    // cube behind that box but beside the strip still shows.
    rock->transform().SetLocal({0.f, 0.f, 2.f}, Quat::Euler(0.f, 0.f, 30.f), {8.f, 1.f, 2.f});
    occluder->setEnabled(false);
    Cube({0.f, 1.5f, 10.f}, 0.5f, Color::red);
    const Ptr<Occluder> own = Make<Occluder>("own");
    own->transform().SetParent(&rock->transform(), Keep::Local);
    own->setSize(occluder->size());
    own->setEnabled(false);
    const auto [plain, allDraws] = Drawn();
    own->setEnabled(true);
    const auto [occluded, draws] = Drawn();
    EXPECT_TRUE(plain == occluded);
    EXPECT_EQ(draws, allDraws);
}

TEST_F(Occlusion, WhereverWhatLiesBehindIsAndWhereverTheCameraThePictureStaysTheSame) {
    // Two occluders side by side, overlapping, to cut and join too.
    occluder->setSize({0.5f, 0.6f});
    occluder->transform().setLocalPosition({-0.2f, 0.1f, 0.f});
    const Ptr<Occluder> beside = Make<Occluder>("beside");
    beside->transform().SetParent(&rock->transform(), Keep::Local);
    beside->transform().setLocalPosition({0.2f, -0.1f, 0.f});
    beside->setSize({0.5f, 0.6f});
    const Ptr<MeshRenderer> cube = Cube({}, 1.f, Color::red);
    RandomGenerator random(7);
    for (int i = 0; i < 150; ++i) {
        cube->transform().SetLocal({random.Range(-4.f, 4.f), random.Range(-4.f, 4.f), random.Range(3.5f, 20.f)},
                                   Quat::identity,
                                   {random.Range(0.3f, 7.f), random.Range(0.3f, 7.f), random.Range(0.3f, 3.f)});
        camera->transform().setPosition({random.Range(-1.5f, 1.5f), random.Range(-1.5f, 1.5f), -10.f});
        occluder->setEnabled(false);
        beside->setEnabled(false);
        const std::vector<Color32> plain = Drawn().first;
        occluder->setEnabled(true);
        beside->setEnabled(true);
        EXPECT_TRUE(Drawn().first == plain) << "case " << i;
    }
}

TEST_F(Occlusion, WhatReachesOutFromBehindTheRockIsDrawnOnlyWhereItShows) {
    // Rock that is not drawn shows what is left out behind it.
    rock->setEnabled(false);
    const Ptr<MeshRenderer> cube = Cube({0.f, 2.f, 10.f}, 4.f, Color::red);
    const std::shared_ptr<Texture> picture = Screen::Capture();
    EXPECT_TRUE(PixelIs(*picture, 0.5f, 0.55f, Color::blue)) << "behind the occluder";
    EXPECT_TRUE(PixelIs(*picture, 0.5f, 0.66f, Color::red)) << "above it";
    EXPECT_EQ(Graphics::Statistics().draws, 1);

    occluder->setEnabled(false);
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.5f, 0.55f, Color::red));
    occluder->setEnabled(true);

    cube->transform().setPosition({0.f, 0.f, 10.f});
    cube->transform().setLocalScale(Vec3::one * 2.f);
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.5f, 0.5f, Color::blue));
    EXPECT_EQ(Graphics::Statistics().draws, 0) << "wholly behind it";

    // Two occluders side by side, each too narrow alone, hide together the foot of what reaches out above them both.
    cube->transform().SetLocal({0.f, 2.f, 10.f}, Quat::identity, {6.f, 4.f, 1.f});
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.5f, 0.55f, Color::red));
    occluder->transform().setLocalPosition({-0.25f, 0.f, 0.f});
    const Ptr<Occluder> beside = Make<Occluder>("beside");
    beside->transform().SetParent(&rock->transform(), Keep::Local);
    beside->transform().setLocalPosition({0.25f, 0.f, 0.f});
    beside->setSize(occluder->size());
    const std::shared_ptr<Texture> joined = Screen::Capture();
    EXPECT_TRUE(PixelIs(*joined, 0.5f, 0.55f, Color::blue));
    EXPECT_TRUE(PixelIs(*joined, 0.5f, 0.66f, Color::red));
}

TEST_F(Occlusion, RockAcrossTheWholeViewCutsWhatLiesBehindItToTheSideItLeavesOpen) {
    // Seen square on, 16 across; rock that is not drawn, wider than the view one way and reaching its middle the
    // other, and behind it a square wider than the view both ways, whose cut edge meets the view's edge exactly.
    rock->setEnabled(false);
    occluder->setEnabled(false);
    camera->setOrthographic(true);
    camera->setOrthographicSize(8.f);
    const struct {
        Vec3 center;
        Vec3 size;
        Vec2 hidden;
        Vec2 shown;
    } cases[] = {
        {{0.f, -6.f, 2.f}, {40.f, 12.f, 2.f}, {0.5f, 0.25f}, {0.5f, 0.75f}},
        {{0.f, 6.f, 2.f}, {40.f, 12.f, 2.f}, {0.5f, 0.75f}, {0.5f, 0.25f}},
        {{-6.f, 0.f, 2.f}, {12.f, 40.f, 2.f}, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {{6.f, 0.f, 2.f}, {12.f, 40.f, 2.f}, {0.75f, 0.5f}, {0.25f, 0.5f}},
    };
    const Ptr<MeshRenderer> behind = Cube({0.f, 0.f, 10.f}, 40.f, Color::red);
    behind->setMesh(Mesh::Of(MeshShape::Quad));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Ptr<MeshRenderer> slab = Cube({}, 1.f, Color::gray);
        slab->transform().SetLocal(cases[i].center, Quat::identity, cases[i].size);
        slab->setEnabled(false);
        const Ptr<Occluder> inside = Make<Occluder>("inside");
        inside->transform().SetParent(&slab->transform(), Keep::Local);
        const std::shared_ptr<Texture> picture = Screen::Capture();
        EXPECT_TRUE(PixelIs(*picture, cases[i].hidden.x, cases[i].hidden.y, Color::blue)) << i;
        EXPECT_TRUE(PixelIs(*picture, cases[i].shown.x, cases[i].shown.y, Color::red)) << i;
        slab->object().DestroyNow();
    }
}

TEST_F(Occlusion, TwoRocksSideBySideHideTogetherOnlyWhatOneOrTheOtherCovers) {
    // Two slabs, each nearly filled by its occluder.
    occluder->setSize({0.9f, 0.9f});
    const Ptr<MeshRenderer> other = Cube({}, 1.f, Color::gray);
    const Ptr<Occluder> beside = Make<Occluder>("beside");
    beside->transform().SetParent(&other->transform(), Keep::Local);
    beside->setSize({0.9f, 0.9f});
    const Ptr<MeshRenderer> cube = Cube({}, 0.4f, Color::red);
    const struct {
        const char* what;
        Vec3 first, second;
        std::vector<std::pair<Vec3, bool>> behind;  // where, and whether left out
    } layouts[] = {
        // Overlapping on the view corner to corner: what lies behind the corners that neither covers stays.
        {"corner to corner",
         {-0.6f, 0.3f, 2.f},
         {0.6f, -0.3f, 2.f},
         {{{2.f, 1.67f, 10.f}, false}, {{-2.f, -1.67f, 10.f}, false}, {{0.f, 0.f, 10.f}, true}}},
        // Apart in one band: what shows through the gap stays, what lies behind either is left out.
        {"apart",
         {-1.2f, 0.f, 2.f},
         {1.2f, 0.f, 2.f},
         {{{0.f, 0.f, 10.f}, false}, {{-2.f, 0.f, 10.f}, true}, {{2.f, 0.f, 10.f}, true}}},
        // Overlapping by less than the cube behind them is wide, whichever comes first, side by side or one above the
        // other: only both together hide it, and nothing beyond their band.
        {"across", {-0.8f, 0.f, 2.f}, {0.8f, 0.f, 2.f}, {{{0.f, 0.f, 10.f}, true}, {{0.f, 2.5f, 10.f}, false}}},
        {"across, the right first",
         {0.8f, 0.f, 2.f},
         {-0.8f, 0.f, 2.f},
         {{{0.f, 0.f, 10.f}, true}, {{0.f, -2.5f, 10.f}, false}}},
        {"up and down", {0.f, -0.8f, 2.f}, {0.f, 0.8f, 2.f}, {{{0.f, 0.f, 10.f}, true}, {{2.5f, 0.f, 10.f}, false}}},
        {"up and down, the upper first",
         {0.f, 0.8f, 2.f},
         {0.f, -0.8f, 2.f},
         {{{0.f, 0.f, 10.f}, true}, {{-2.5f, 0.f, 10.f}, false}}},
    };
    for (const auto& [what, first, second, behind] : layouts) {
        rock->transform().SetLocal(first, Quat::identity, {2.f, 2.f, 0.2f});
        other->transform().SetLocal(second, Quat::identity, {2.f, 2.f, 0.2f});
        for (const auto& [at, leftOut] : behind) {
            cube->transform().setPosition(at);
            occluder->setEnabled(false);
            beside->setEnabled(false);
            const auto [plain, draws] = Drawn();
            occluder->setEnabled(true);
            beside->setEnabled(true);
            const auto [sheltered, fewer] = Drawn();
            EXPECT_TRUE(sheltered == plain) << what << " " << at.x << "," << at.y;
            EXPECT_EQ(fewer, leftOut ? draws - 1 : draws) << what << " " << at.x << "," << at.y;
        }
    }
}

TEST_F(Occlusion, ThroughAFlatLensAnOccluderOfAnySizeLeavesOutWhatLiesBehindIt) {
    // On a square view two units high, the rock's occluder is a quarter of the view wide and an eighth high at the
    // least, half the view's height across the largest: twice its area on the view is then 1, 0.5 and 2, and as much
    // below 0 with its corners the other way round, turned to face away.
    camera->setOrthographic(true);
    camera->setOrthographicSize(1.f);
    Cube({0.f, 0.f, 10.f}, 0.2f, Color::red);
    for (const float turn : {0.f, 180.f}) {
        occluder->transform().setLocalRotation(Quat::Euler(0.f, turn, 0.f));
        for (const Vec2 size : {Vec2(0.25f, 0.125f), Vec2(0.125f, 0.125f), Vec2(0.25f, 0.25f)}) {
            occluder->setSize(size);
            occluder->setEnabled(false);
            const auto [plain, allDraws] = Drawn();
            occluder->setEnabled(true);
            const auto [occluded, draws] = Drawn();
            EXPECT_TRUE(plain == occluded) << size.x << " by " << size.y << ", turned " << turn;
            EXPECT_EQ(draws, allDraws - 1) << size.x << " by " << size.y << ", turned " << turn;
        }
    }
}

TEST_F(Occlusion, TheSkyIsLeftOutWhereTheRockHidesIt) {
    Lighting::Current() = {.sky = Material::OfShader("GradientSky")};
    Lighting::Current().sky->SetColor("_HorizonColor", Color::magenta);
    camera->setClearMode(ClearMode::Sky);
    Cube({0.f, 0.f, 20.f}, 1.f, Color::red);

    occluder->setEnabled(false);
    const auto [plain, allDraws] = Drawn();
    occluder->setEnabled(true);
    const auto [occluded, draws] = Drawn();
    EXPECT_TRUE(plain == occluded);
    EXPECT_EQ(allDraws, 3);
    EXPECT_EQ(draws, 2) << "the rock and the sky, too little of which is hidden to be drawn in parts";

    camera->transform().setPosition({0.f, 0.f, -2.f});
    const auto [round, roundDraws] = Drawn();
    EXPECT_EQ(roundDraws, 5) << "the rock, and the sky in four parts round the occluder";
    occluder->setEnabled(false);
    EXPECT_TRUE(Drawn().first == round);
    occluder->setEnabled(true);

    camera->transform().setPosition({0.f, 0.f, 0.5f});
    const auto [near, nearDraws] = Drawn();
    EXPECT_EQ(nearDraws, 1) << "over the whole view, the rock alone";
    occluder->setEnabled(false);
    EXPECT_TRUE(Drawn().first == near);
}

TEST_F(Occlusion, WhatLiesWhollyUnderAnOpaquePictureOfTheOverlayIsLeftOutAndThePictureStaysTheSame) {
    rock->setEnabled(false);
    occluder->setEnabled(false);
    // A green card over the middle of the screen, 40 pixels square, opaque but for a pixel round the edge of its
    // picture; one just like it that does not say so.
    const auto texture = std::make_shared<Texture>(16, 16);
    texture->SetPixels(std::vector<Color32>(16 * 16, Color32(0, 200, 0, 255)));
    const auto solid =
        std::make_shared<Sprite>(texture, Rect(0, 0, 16, 16), Vec2(), Vec4(), 100.f, Vec4(), Rect(1, 1, 14, 14));
    const auto plain = std::make_shared<Sprite>(texture, Rect(0, 0, 16, 16));
    Image& card = Card();
    const struct {
        const char* what;
        Vec3 center;
        Vec3 size;
        bool culled;
    } cases[] = {
        {"wholly under it", {0.f, 0.f, 10.f}, Vec3::one * 2.f, true},
        {"reaching out beside it", {6.f, 0.f, 10.f}, Vec3::one * 4.f, false},
        {"round it", {0.f, 0.f, 10.f}, Vec3::one * 16.f, false},
        // Its far corners lie behind the card, and its near ones behind the camera or before the near plane, where
        // it passes beside the camera and fills the side of the view.
        {"from behind the camera", {1.5f, 0.f, -9.5f}, Vec3::one * 2.f, false},
        {"from before the near plane", {1.2f, 0.f, -9.f}, Vec3::one * 1.5f, false},
        {"a rod past the camera whose corners all lie over the card", {0.2f, 0.f, -1.f}, {0.2f, 0.2f, 22.f}, false},
    };
    for (const auto& [what, center, size, culled] : cases) {
        const Ptr<MeshRenderer> cube = Cube(center, 1.f, Color::red);
        cube->transform().setLocalScale(size);
        card.setSprite(plain);
        RunFrames();
        const auto [picture, allDraws] = Drawn();
        card.setSprite(solid);
        RunFrames();
        const auto [covered, draws] = Drawn();
        EXPECT_TRUE(picture == covered) << what;
        EXPECT_EQ(draws, allDraws - (culled ? 1 : 0)) << what;
        cube->setEnabled(false);
    }
}

TEST_F(Occlusion, WhatReachesJustToTheEdgeOfAnOpaquePictureOnAnySideIsLeftOutAndWhatReachesPastItIsNot) {
    rock->setEnabled(false);
    occluder->setEnabled(false);
    // Seen square on, 16 across: the card, 40 pixels of 64 and opaque to its edge, covers from -5 to 5 each way.
    camera->setOrthographic(true);
    camera->setOrthographicSize(8.f);
    const auto texture = std::make_shared<Texture>(16, 16);
    texture->SetPixels(std::vector<Color32>(16 * 16, Color32(0, 200, 0, 255)));
    const auto solid =
        std::make_shared<Sprite>(texture, Rect(0, 0, 16, 16), Vec2(), Vec4(), 100.f, Vec4(), Rect(0, 0, 16, 16));
    Image& card = Card();
    card.setSprite(solid);
    const struct {
        Vec3 center;
        bool culled;
    } cases[] = {
        {{3.f, 0.f, 10.f}, true},    {{-3.f, 0.f, 10.f}, true},    {{0.f, 3.f, 10.f}, true},
        {{0.f, -3.f, 10.f}, true},   {{3.25f, 0.f, 10.f}, false},  {{-3.25f, 0.f, 10.f}, false},
        {{0.f, 3.25f, 10.f}, false}, {{0.f, -3.25f, 10.f}, false}, {{0.f, 0.f, 10.f}, true},
    };
    RunFrames();
    const int bare = Drawn().second;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A square whose corners lie exactly where they are said to.
        const Ptr<MeshRenderer> square = Cube(cases[i].center, 4.f, Color::red);
        square->setMesh(Mesh::Of(MeshShape::Quad));
        RunFrames();
        EXPECT_EQ(Drawn().second, bare + (cases[i].culled ? 0 : 1)) << i;
        square->object().DestroyNow();
    }
}

}  // namespace
}  // namespace engine
