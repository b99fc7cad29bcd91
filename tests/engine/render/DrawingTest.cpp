/*
 * Builds small scenes, draws them and compares single pixels of the captured picture, and the
 * counts that the engine keeps, with what must come out. MaterialOf, Colored and Square make the
 * things to draw, and the Drawing fixture supplies a camera whose view is the unit square, so that
 * a place in the world is also a place in the picture. A check by Shows captures the screen as the
 * scene stands, which is why many tests alternate a change and a check. Tests of counters first
 * run frames until the engine has settled, note the count and compare later counts with it. Where
 * a test restarts the engine, it makes its camera and squares again, while materials, textures and
 * meshes that it holds live on.
 */
#include <dlfcn.h>

#include "engine/base/FrameCosts.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessMemory.h"
#include "engine/base/Strings.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/gl/GlObjects.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/Ribbons.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/render/renderers/StaticBatch.h"
#include "engine/render/view/DebugShapes.h"
#include "engine/render/view/Frame.h"
#include "engine/render/view/Lighting.h"
#include "engine/render/view/Quality.h"
#include "engine/render/view/ScreenEffect.h"
#include "engine/render/view/ShaderWarmUp.h"
#include "support/Allocations.h"
#include "support/DrawnTest.h"

namespace engine {
namespace {

/// A shader whose fragment stage is `body`.
std::shared_ptr<Material> MaterialOf(std::string_view head, std::string_view body) {
    return std::make_shared<Material>(Shader::FromText(fmt::format(R"({}
varying vec2 v_uv;
#pragma vertex
void main() {{ v_uv = a_uv; gl_Position = u_modelViewProjection * vec4(a_position, 1.0); }}
#pragma fragment
void main() {{
{}
}})",
                                                                   head, body),
                                                       "test/Shader"));
}

// Unlit shows the colour as it is. The tests name Sprite where they need blending or a picture,
// and Lit where light matters.
std::shared_ptr<Material> Colored(Color color, std::string_view shader = "Unlit") {
    const std::shared_ptr<Material> material = Material::OfShader(shader);
    material->setColor(color);
    return material;
}

// The function is called for a camera's list and also for the overlay's, whose camera() is null,
// so most callers test that first. It usually captures locals by reference; declare the Custom
// after them, so that it is destroyed before they are.
class Custom : public Drawable {
public:
    explicit Custom(std::function<void(DrawList&)> submit) : m_submit(std::move(submit)) { StartDrawing(); }
    void Submit(DrawList& list) override { m_submit(list); }

private:
    std::function<void(DrawList&)> m_submit;
};

// The vertices lie in the list's own room, which the list gives out again after its next Begin, so
// the span serves only the listing under way. The area is in world units in a camera's list and in
// pixels in the overlay's.
std::span<Vertex> QuadOver(DrawList& list, Rect area, Color color) {
    const std::span<Vertex> quad = list.AllocateVertices(4);
    for (size_t i = 0; i < 4; ++i) quad[i] = {Vec3(area.position() + area.size() * QUAD_CORNERS[i]), color};
    return quad;
}

/// The camera sees the square from (0, 0) to (1, 1) on blue, so a point in the world is also one in the picture.
/// A picture of four colours in a PNG file, read with nearest filtering, which counts how often it is read again.
struct FourColourFile {
    Texture source{2, 2};
    std::string file;
    int reads = 0;

    FourColourFile() {
        // The rows run from the bottom up: red and green below, yellow and white above. No two
        // texels are alike, so a swapped row or column would show.
        source.SetPixels(std::vector<Color32>{Color::red, Color::green, Color::yellow, Color::white});
        file = source.EncodePng();
    }

    std::shared_ptr<Texture> Decode() {
        const std::shared_ptr<Texture> picture = Texture::Decode(file, "test/four");
        picture->setFilter(TextureFilter::Nearest);
        // The function keeps `this`, so the FourColourFile must stay where it is and outlive any
        // picture that may still be read again.
        picture->SetReread([this]() -> std::optional<std::string> {
            ++reads;
            return file;
        });
        return picture;
    }
};

// Collects what a drawing test needs: one camera over the unit square, squares to place in it, and
// a check of one pixel. Tests that need another screen size derive from DrawnTest instead and make
// their own camera.
class Drawing : public DrawnTest {
protected:
    // An orthographic size of 0.5 is half the height of the view, so a camera centred on (0.5,
    // 0.5) sees from 0 to 1 upwards, and across too on a square screen. It stands at z = -10 and
    // looks along +z, so a smaller z is nearer.
    Ptr<Camera> MakeCamera() {
        const Ptr<Camera> made = Make<Camera>();
        made->object().setTag("MainCamera");
        made->setOrthographic(true);
        made->setOrthographicSize(0.5f);
        made->setBackgroundColor(Color::blue);
        made->transform().setPosition({0.5f, 0.5f, -10.f});
        return made;
    }

    // The side scales a quad of one unit, so an offset in the mesh is multiplied by it in the
    // world. The material may be null, which leaves the slot empty. Tests that edit the vertices
    // first give the renderer a mesh of its own in place of the one from Mesh::Of.
    Ptr<MeshRenderer> Square(Vec3 center, float side, std::shared_ptr<Material> material) {
        const Ptr<MeshRenderer> square = Make<MeshRenderer>();
        square->setMesh(Mesh::Of(MeshShape::Quad));
        square->setSharedMaterial(std::move(material));
        square->transform().SetLocal(center, Quat::identity, Vec3::one * side);
        return square;
    }

    // Captures afresh at each call, so it sees changes made just before it, and the statistics
    // read after it are those of that drawing. A capture does not end the frame: what was
    // submitted for one frame still shows in the next capture, until RunFrames.
    testing::AssertionResult Shows(float u, float v, Color color) { return PixelIs(*Screen::Capture(), u, v, color); }

    // Made when the fixture is constructed, once its base is ready. It does not serve after
    // RestartEngine, so the tests that restart call MakeCamera again.
    const Ptr<Camera> camera = MakeCamera();
};

TEST(DrawList, LooseVerticesOfAFrameTakeTheRoomThatTheFrameBeforeMadeWithoutMakingMore) {
    DrawList list;
    constexpr size_t MANY = 1 << 16;
    list.Begin({});
    // The first request makes the room; the same address in later frames shows that the storage is
    // used again, as a list that grew anew would usually hand out another one.
    const Vertex* first = list.AllocateVertices(MANY).data();
    for (int frame = 0; frame < 3; ++frame) {
        list.Begin({});
        EXPECT_EQ(list.AllocateVertices(MANY).data(), first) << frame;
    }
}

TEST(GlDevice, TheDriversThatDrawWithTheProcessorAreToldByTheNamesTheyGiveThemselves) {
    // The game lowers its quality for them: on a phone or a desktop's graphics card it must not.
    for (const auto& [renderer, software] : std::vector<std::pair<std::string_view, bool>>{
             {"llvmpipe (LLVM 15.0.7, 256 bits)", true},
             {"Google SwiftShader", true},
             {"Software Rasterizer", true},
             {"softpipe", true},
             {"Mali-G78", false},
             {"Adreno (TM) 650", false},
             {"Apple M1", false},
             {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
         })
        EXPECT_EQ(GlDevice::DrawsInSoftware(renderer), software) << renderer;
}

TEST_F(Drawing, NearerOpaqueThingsHideFartherOnesAndBacksAreNotDrawn) {
    // The red square covers 0.15 to 0.35 across and the green one behind it 0 to 0.5, so 0.25 must
    // show red and 0.05 green. Red is made first, so drawing merely in the order of making would
    // end in green.
    Square({0.25f, 0.75f, 0.f}, 0.2f, Colored(Color::red));
    Square({0.25f, 0.75f, 1.f}, 0.5f, Colored(Color::green));
    // Half a turn about the upright axis shows its back to the camera, so it must be culled and
    // leave the background.
    Square({0.75f, 0.75f, 0.f}, 0.2f, Colored(Color::red))->transform().setEuler({0.f, 180.f, 0.f});
    // A negative scale on one axis reverses the winding of the triangles, so the renderer has to
    // take the other winding as the front, or the square would vanish.
    Square({0.75f, 0.25f, 0.f}, 0.2f, Colored(Color::red))->transform().setLocalScale({-0.2f, 0.2f, 0.2f});
    Square({0.25f, 0.25f, 0.f}, 0.2f, nullptr);

    EXPECT_TRUE(Shows(0.25f, 0.75f, Color::red));
    EXPECT_TRUE(Shows(0.05f, 0.75f, Color::green));
    EXPECT_TRUE(Shows(0.75f, 0.75f, Color::blue));
    EXPECT_TRUE(Shows(0.75f, 0.25f, Color::red)) << "a mirrored thing keeps its front";
    EXPECT_TRUE(Shows(0.25f, 0.25f, Color::blue)) << "an empty slot draws nothing";
}

TEST_F(Drawing, TransparentThingsGoBySortingOrderThenQueueThenDistance) {
    // The nearer square is made first and yet must be drawn last: with equal order and queue,
    // transparent things go from far to near.
    const Ptr<MeshRenderer> near = Square({0.5f, 0.5f, 0.f}, 1.f, Colored(Color::red, "Sprite"));
    const Ptr<MeshRenderer> far = Square({0.5f, 0.5f, 1.f}, 1.f, Colored(Color::green, "Sprite"));
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::red));
    // A queue above the other's now outweighs distance, and the farther square is drawn on top.
    far->material()->setRenderQueue(3001);
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::green));
    // The sorting order in turn outweighs the queue, so the red one is on top again. Half
    // transparent from here on, it lets the green below come through, which proves that green was
    // drawn first.
    near->setSortingOrder(1);
    near->properties().SetColor("_Color", Color::red.WithAlpha(0.5f));
    EXPECT_TRUE(Shows(0.5f, 0.5f, {0.5f, 0.5f, 0.f}));
    // With a destination factor of one, green stays whole and half of red is added to it: (0.5, 1,
    // 0).
    near->material()->SetFloat("_DstBlend", static_cast<float>(BlendFactor::One));
    EXPECT_TRUE(Shows(0.5f, 0.5f, {0.5f, 1.f, 0.f}));
}

TEST_F(Drawing, AThingWhoseBlendChangesNothingIsDrawnAmongTheOpaqueOnesAndFadesAfterTheSky) {
    Lighting::Current() = {.sky = Material::OfShader("GradientSky")};
    Lighting::Current().sky->SetColor("_HorizonColor", Color::magenta);
    Window::SetDrawsEveryFrame(true);
    // Lets whatever is already waiting be warmed up first, so that the count below grows by this
    // test's material alone.
    RunFrames();
    const int warmed = Graphics::Statistics().warmUps;
    // The shader blends and has a queue behind the sky, but names _Tint as what decides whether it
    // covers fully. With the tint at its default alpha of 1, blending changes nothing, and the
    // thing may be drawn early.
    const std::shared_ptr<Material> fading =
        MaterialOf("#pragma queue 2600\n#pragma blend alpha\n#pragma solid_with _Tint\nuniform vec4 _Tint = vec4(1);",
                   "o_color = vec4(1.0, 0.0, 0.0, _Tint.a);");
    // Called by hand, since this material was not loaded from data; it puts the material in line
    // to be warmed up.
    static_cast<Object&>(*fading).OnAfterLoad();
    RunFrames();
    EXPECT_EQ(Graphics::Statistics().warmUps, warmed + 2) << "whole and fading, each ahead of its first draw";

    // Just after the sky and heedless of depth, a layer over the left half: it shows over what was drawn before it.
    Square({0.25f, 0.5f, 1.f}, 0.5f,
           MaterialOf("#pragma queue 2501\n#pragma depth_test off\n#pragma depth_write off",
                      "o_color = vec4(0, 1, 0, 1);"));
    // The green layer tells when the thing was drawn: green on the left means before the layer,
    // among the opaque things, and red there means after it. On the right there is only the sky
    // beneath.
    const Ptr<MeshRenderer> thing = Square({0.5f, 0.5f, 0.f}, 1.f, fading);
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::green)) << "whole, it is drawn with the opaque things";
    EXPECT_TRUE(Shows(0.75f, 0.5f, Color::red));

    // Left is what shows where the layer lies, right where the sky lies. Half red over green gives
    // (0.5, 0.5, 0), and half red over magenta gives (1, 0, 0.5).
    const struct {
        const char* what;
        std::function<void()> change;
        Color left, right;
    } cases[] = {
        {"fading by its block",
         [&] { thing->properties().SetColor("_Tint", Color::white.WithAlpha(0.5f)); },
         {0.5f, 0.5f, 0.f},
         {1.f, 0.f, 0.5f}},
        {"fading by its material",
         [&] {
             // The block would hide the material's value, so it is emptied first.
             thing->properties().Clear();
             fading->SetColor("_Tint", Color::white.WithAlpha(0.5f));
         },
         {0.5f, 0.5f, 0.f},
         {1.f, 0.f, 0.5f}},
        {"whole in a queue of its own",
         [&] {
             fading->SetColor("_Tint", Color::white);
             // A queue set on the material itself is kept to, even while the thing is whole, so it
             // covers the layer.
             fading->setRenderQueue(2600);
         },
         Color::red, Color::red},
        {"whole, adding",
         [&] {
             // Minus one goes back to the shader's queue. Adding to what lies beneath changes the
             // picture even at full alpha, so the thing may not move in front: red on green makes
             // yellow.
             fading->setRenderQueue(-1);
             fading->SetFloat("_DstBlend", static_cast<float>(BlendFactor::One));
         },
         Color::yellow,
         {1.f, 0.f, 1.f}},
    };
    // The cases run on one scene, each starting from what the one before left, so their order
    // matters.
    for (const auto& [what, change, left, right] : cases) {
        change();
        EXPECT_TRUE(Shows(0.25f, 0.5f, left)) << what;
        EXPECT_TRUE(Shows(0.75f, 0.5f, right)) << what;
    }

    // Whole by a property that only the globals may give: while none does, it is not known to be whole.
    thing->setSharedMaterial(MaterialOf("#pragma queue 2600\n#pragma blend alpha\n#pragma solid_with _Veil",
                                        "o_color = vec4(1.0, 0.0, 0.0, 1.0);"));
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::red)) << "nothing gives it";
    // The body writes an alpha of 1 whatever _Veil says, so only the place in the order changes:
    // given as white the thing goes before the layer, which then hides it.
    Shader::globals().SetColor("_Veil", Color::white);
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::green)) << "given whole";
    Shader::globals().SetColor("_Veil", Color::white.WithAlpha(0.5f));
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::red)) << "given half";
}

TEST_F(Drawing, AUniformComesFromTheBlockThenTheMaterialThenTheGlobalsThenItsDefault) {
    const Ptr<MeshRenderer> square =
        Square({0.5f, 0.5f, 0.f}, 1.f, MaterialOf("uniform vec4 _Paint = vec4(1, 0, 0, 1);", "o_color = _Paint;"));
    // Each step sets a source that outranks the last without removing it, so the new colour shows
    // which of them wins. Here only the default in the shader is there.
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::red));
    Shader::globals().SetColor("_Paint", Color::green);
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::green));
    square->sharedMaterial()->SetColor("_Paint", Color::yellow);
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::yellow));
    square->properties().SetColor("_Paint", Color::cyan);
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::cyan));
}

TEST_F(Drawing, KeywordsChooseVariantsThatWereCompiledAtLoading) {
    // A tag override counts as a keyword when the shader lists it with the TAG_ prefix. One of the
    // three comes from globals, one from the material and one from its tag.
    const std::shared_ptr<Material> material =
        MaterialOf("#pragma keywords RED GREEN TAG_Lock\n#pragma warm RED",
                   "o_color = vec4(0);\n#ifdef RED\no_color.r = 1.0;\n#endif\n#ifdef GREEN\no_color.g = 1.0;\n#endif");
    static_cast<Object&>(*material).OnAfterLoad();
    // Set before the frame that warms up, so that the variants compiled there, plain and with RED,
    // both include GREEN. Later draws then find what they need.
    Shader::SetGlobalKeyword("GREEN", true);
    Window::SetDrawsEveryFrame(true);
    RunFrames();
    const int compiled = Graphics::Statistics().shadersCompiled;

    Square({0.5f, 0.5f, 0.f}, 1.f, material);
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::green));
    material->EnableKeyword("RED");
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::yellow));
    EXPECT_EQ(Graphics::Statistics().shadersCompiled, compiled);
    material->SetOverrideTag("Lock", "On");
    EXPECT_EQ(material->variant(), 0b111u);
    material->SetOverrideTag("Lock", "");
    EXPECT_EQ(material->variant(), 0b011u) << "an empty tag takes the override away";
}

TEST_F(Drawing, ACopyIsCompiledAheadOfItsFirstDrawThoughItsOriginalIsGone) {
    Window::SetDrawsEveryFrame(true);
    // The original is a temporary that dies at the end of this statement. The copy has to be put
    // in line for warming up by itself, and it needs no OnAfterLoad for that.
    const std::shared_ptr<Material> copy = MaterialOf("", "o_color = vec4(1.0, 0.0, 0.0, 1.0);")->Copy();
    RunFrames();
    const int compiled = Graphics::Statistics().shadersCompiled;

    Square({0.5f, 0.5f, 0.f}, 1.f, copy);
    // The count of compiled shaders must not move with this first draw, as the frame above has
    // done the work.
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::red));
    EXPECT_EQ(Graphics::Statistics().shadersCompiled, compiled);
}

TEST_F(Drawing, TheCompilerGoesAfterAFrameThatCompiledAndShadersStillCompileAfter) {
    Window::SetDrawsEveryFrame(true);
    // One frame to let anything still waiting compile, so that the release that follows from it is
    // in the count noted below.
    RunFrames();
    const int released = Graphics::Statistics().compilerReleases;
    RunFrames(2);
    EXPECT_EQ(Graphics::Statistics().compilerReleases, released) << "nothing compiled";

    const std::shared_ptr<Material> red = MaterialOf("", "o_color = vec4(1.0, 0.0, 0.0, 1.0);");
    static_cast<Object&>(*red).OnAfterLoad();
    // Two frames, one release: the first compiles and lets the compiler go, and the second has
    // nothing to let go of.
    RunFrames(2);
    EXPECT_EQ(Graphics::Statistics().compilerReleases, released + 1);

    const int compiled = Graphics::Statistics().shadersCompiled;
    // Neither loaded nor copied, so nothing warms it up and its first draw has to compile it. That
    // must work though the compiler was released, and brings about another release.
    Square({0.5f, 0.5f, 0.f}, 1.f, MaterialOf("", "o_color = vec4(1.0, 1.0, 0.0, 1.0);"));
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::yellow));
    EXPECT_GT(Graphics::Statistics().shadersCompiled, compiled);
    EXPECT_EQ(Graphics::Statistics().compilerReleases, released + 2);
}

TEST_F(Drawing, AWarmUpPassesOverTheCopiesOfAMaterialButNotOverOtherWaysOfDrawingIt) {
    Window::SetDrawsEveryFrame(true);
    // Not loaded either, so it takes no warm-up of its own. Its texture is set before the copies
    // are made, and they take it with them.
    const std::shared_ptr<Material> original =
        MaterialOf("uniform sampler2D _MainTex;", "o_color = texture(_MainTex, v_uv);");
    const auto clamped = std::make_shared<Texture>(2, 2);
    const auto repeated = std::make_shared<Texture>(2, 2);
    repeated->setWrap(TextureWrap::Repeat);
    const auto wide = std::make_shared<Texture>(3, 2);
    original->SetTexture("_MainTex", clamped);
    RunFrames();
    const int before = Graphics::Statistics().warmUps;

    std::vector<std::shared_ptr<Material>> copies;
    // Five copies with one shader, one texture and one state need the device to be readied once,
    // not five times.
    for (int i = 0; i < 5; ++i) copies.push_back(original->Copy());
    RunFrames();
    EXPECT_EQ(Graphics::Statistics().warmUps, before + 1) << "the original was never warmed up, its copies are alike";

    // The clamped picture is sampled as those above were, and the second repeating one as the
    // first. That leaves two new ways, one for repeating and one for a width that is no power of
    // two: 1 + 2 = 3.
    for (const auto& texture : {clamped, repeated, wide, repeated}) {
        copies.push_back(original->Copy());
        copies.back()->SetTexture("_MainTex", texture);
    }
    RunFrames();
    EXPECT_EQ(Graphics::Statistics().warmUps, before + 3) << "a repeating and a wide texture are sampled otherwise";

    // Another shader is another way of drawing, whatever the textures, which makes 4.
    const std::shared_ptr<Material> other = MaterialOf("", "o_color = vec4(1.0, 0.0, 0.0, 1.0);")->Copy();
    RunFrames();
    EXPECT_EQ(Graphics::Statistics().warmUps, before + 4);
    Square({0.5f, 0.5f, 0.f}, 1.f, copies.back());
    Square({0.5f, 0.5f, 0.f}, 0.5f, other);
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::red));
}

TEST_F(Drawing, APictureRepeatsBeyondItsEdgesOnlyWhenItIsToldTo) {
    const std::shared_ptr<Material> twice =
        MaterialOf("uniform sampler2D _MainTex;", "o_color = texture(_MainTex, v_uv * 2.0);");
    Square({0.5f, 0.5f, 0.f}, 1.f, twice);
    // Red then green, read at 1.2 across.
    for (const auto [wrap, seen] : {std::pair{TextureWrap::Clamp, Color::green}, {TextureWrap::Repeat, Color::red}}) {
        const auto picture = std::make_shared<Texture>(2, 1);
        picture->SetPixels(std::vector<Color32>{Color::red, Color::green});
        picture->setFilter(TextureFilter::Nearest);
        picture->setWrap(wrap);
        twice->SetTexture("_MainTex", picture);
        // The shader doubles the coordinate, so 0.6 is read at 1.2. Clamped, it stays on the last
        // texel, which is green; repeated, it wraps to 0.2, which is red.
        EXPECT_TRUE(Shows(0.6f, 0.5f, seen)) << static_cast<int>(wrap);
    }
}

TEST_F(Drawing, AWarmUpOfASingleTexelAlsoReadiesThePictureThatPlayPutsInItsPlace) {
    Window::SetDrawsEveryFrame(true);
    RunFrames();
    const int before = Graphics::Statistics().warmUps;
    // The default of _MainTex is a single white texel, which a driver may sample otherwise than a
    // real picture. So a picture of ordinary kind is tried as well, though this material holds
    // none.
    const std::shared_ptr<Material> white =
        MaterialOf("uniform sampler2D _MainTex = white;", "o_color = texture(_MainTex, v_uv).bgra;");
    static_cast<Object&>(*white).OnAfterLoad();
    RunFrames();
    EXPECT_EQ(Graphics::Statistics().warmUps, before + 2) << "the texel alone, and a picture of its kind";

    // A picture of the same kind, as a level or a sprite hands the draw, is ready; another kind is not.
    std::vector<std::shared_ptr<Material>> pictured;
    // The numbers are totals since `before`. The clamped picture was foreseen and leaves the total
    // at 2; the repeating one is a new way and makes 3.
    for (const auto [wrap, warmUps] : {std::pair{TextureWrap::Clamp, 2}, std::pair{TextureWrap::Repeat, 3}}) {
        const auto picture = std::make_shared<Texture>(128, 1);
        picture->setWrap(wrap);
        pictured.push_back(white->Copy());
        pictured.back()->SetTexture("_MainTex", picture);
        RunFrames();
        EXPECT_EQ(Graphics::Statistics().warmUps, before + warmUps);
    }
}

TEST_F(Drawing, AWarmUpStandsInPicturesOfTheKindsThatTheShaderSaysPlayPutsInPlaceOfItsTexel) {
    Window::SetDrawsEveryFrame(true);
    RunFrames();
    const int before = Graphics::Statistics().warmUps;
    const std::shared_ptr<Material> white =
        MaterialOf("#pragma picture _MainTex npot alpha\nuniform sampler2D _MainTex = white;",
                   "o_color = texture(_MainTex, v_uv);");
    static_cast<Object&>(*white).OnAfterLoad();
    RunFrames();
    EXPECT_EQ(Graphics::Statistics().warmUps, before + 3) << "the texel alone, and a stand-in of each kind";

    // An atlas as the interface's and a glyphs' atlas are ready; a picture whose sides are powers of two, which the
    // line leaves out, and one only as wide as that, are not.
    struct Case {
        int width, height;
        TextureFormat format;
        int warmUps;
    };
    std::vector<std::shared_ptr<Material>> pictured;
    // Again running totals: the first two match a kind named by the shader and stay at 3, and the
    // other two add one each. 168 by 128 has one side that is a power of two and one that is not,
    // and matches neither.
    for (const Case& picture : {Case{1288, 728, TextureFormat::Rgba, 3}, Case{2048, 256, TextureFormat::Alpha, 3},
                                Case{256, 256, TextureFormat::Rgba, 4}, Case{168, 128, TextureFormat::Rgba, 5}}) {
        pictured.push_back(white->Copy());
        pictured.back()->SetTexture("_MainTex",
                                    std::make_shared<Texture>(picture.width, picture.height, picture.format));
        RunFrames();
        EXPECT_EQ(Graphics::Statistics().warmUps, before + picture.warmUps) << picture.width << "x" << picture.height;
    }
}

TEST_F(Drawing, TheWaysOfDrawingForRunsAreWarmedUpInARunAndARunHoldsTheShadersThatItCompiled) {
    Window::SetDrawsEveryFrame(true);
    RunFrames();
    const int before = Graphics::Statistics().warmUps;
    // Held for the whole test, so that it is still alive when the run begins and can be warmed up
    // a second time.
    std::shared_ptr<Material> menu =
        MaterialOf("#pragma keywords TINT\n#pragma warm_in_runs TINT", "o_color = vec4(1.0, 0.0, 0.0, 1.0);")->Copy();
    RunFrames();
    EXPECT_EQ(Graphics::Statistics().warmUps, before + 1) << "outside a run only as it is";

    // The beginning of a run puts materials that were warmed up before back in line, for their
    // ways for runs alone: one more for the menu, not two.
    ShaderWarmUp::BeginRun();
    RunFrames();
    EXPECT_EQ(Graphics::Statistics().warmUps, before + 2) << "a material that lives on into the run has its tint too";
    std::shared_ptr<Material> area =
        MaterialOf("#pragma keywords TINT\n#pragma warm_in_runs TINT", "o_color = vec4(0.0, 1.0, 0.0, 1.0);")->Copy();
    RunFrames();
    EXPECT_EQ(Graphics::Statistics().warmUps, before + 4) << "one loaded in the run is warmed up both ways at once";
    // One with a way to warm up everywhere as well: the way for runs comes after it, and is the one drawn later.
    const std::shared_ptr<Material> both =
        MaterialOf("#pragma keywords TINT FREEZE\n#pragma warm FREEZE\n#pragma warm_in_runs TINT",
                   "o_color = vec4(0.0, 0.0, 1.0, 1.0);")
            ->Copy();
    RunFrames();
    EXPECT_EQ(Graphics::Statistics().warmUps, before + 7);
    // Noted after the warm-up, so that a tinted draw that still had to compile would raise it.
    const int compiled = Graphics::Statistics().shadersCompiled;
    both->EnableKeyword("TINT");
    const Ptr<MeshRenderer> tinted = Square({0.5f, 0.5f, 0.f}, 1.f, both);
    EXPECT_TRUE(Shows(0.5f, 0.5f, {0.f, 0.f, 1.f}));
    EXPECT_EQ(Graphics::Statistics().shadersCompiled, compiled) << "warmed up already";
    tinted->object().DestroyNow();

    // The area's materials go as the dragon leaves it; their shader, with what it compiled, stays for the run.
    const std::weak_ptr<const Shader> shader = area->shader();
    area.reset();
    // A frame passes before the check, so the shader is not merely waiting to be cleaned up.
    RunFrames();
    EXPECT_FALSE(shader.expired());
    ShaderWarmUp::EndRun();
    EXPECT_TRUE(shader.expired());
}

// On the machine's clock, so that a frame's time for warming up runs out.
class WarmingUpInRealTime : public EngineTest {
protected:
    // With a simulated clock no time would pass within a frame, and a budget in seconds would
    // never be used up.
    WarmingUpInRealTime()
        : EngineTest(
              {.display = EngineOptions::Display::OffScreen, .width = 64, .height = 64, .simulatedClock = false}) {}
    // The budget is set through a static function and would outlast the fixture, so it is put back
    // for the tests after this one.
    ~WarmingUpInRealTime() override { ShaderWarmUp::SetFrameBudget(0); }
};

TEST_F(WarmingUpInRealTime, AFrameOutOfTimeLeavesTheRestOfAMaterialsVariantsToTheNext) {
    Window::SetDrawsEveryFrame(true);
    RunFrames();
    // A billionth of a second is over after any step, so a frame does exactly one and stops. It is
    // set after the first frame, which had room to warm up what was waiting already.
    ShaderWarmUp::SetFrameBudget(1e-9);
    const std::shared_ptr<Material> material =
        MaterialOf("#pragma keywords TINT FREEZE\n#pragma warm TINT\n#pragma warm FREEZE",
                   "o_color = vec4(1.0, 0.0, 0.0, 1.0);")
            ->Copy();
    std::vector<int> warmed;
    for (int frame = 0; frame < 4; ++frame) {
        const int before = Graphics::Statistics().warmUps;
        // One frame, so the difference in the counter is what this frame warmed up alone.
        RunFrames();
        warmed.push_back(Graphics::Statistics().warmUps - before);
    }
    EXPECT_THAT(warmed, testing::ElementsAre(1, 1, 1, 0)) << "as it is, then with TINT, then with FREEZE";
}

TEST_F(WarmingUpInRealTime, AFrameOutOfTimeStopsWithinAWayOfDrawingBetweenItsSteps) {
    Window::SetDrawsEveryFrame(true);
    RunFrames();
    ShaderWarmUp::SetFrameBudget(1e-9);
    // Two choices double the ways: the bare texel or a picture in its place, and blended or solid.
    // That makes four, and with no time to spare each takes a frame.
    const std::shared_ptr<Material> material =
        MaterialOf(
            "#pragma blend alpha\n#pragma solid_with _Tint\nuniform vec4 _Tint = vec4(1);\n"
            "uniform sampler2D _MainTex = white;",
            "o_color = vec4(texture(_MainTex, v_uv).rgb, _Tint.a);")
            ->Copy();
    std::vector<int> warmed;
    for (int frame = 0; frame < 5; ++frame) {
        const int before = Graphics::Statistics().warmUps;
        RunFrames();
        warmed.push_back(Graphics::Statistics().warmUps - before);
    }
    EXPECT_THAT(warmed, testing::ElementsAre(1, 1, 1, 1, 0))
        << "as loaded, with a picture for its texel, and both again drawn solid";
    // The fifth frame warmed up nothing because nothing was left, not because it ran out of time.
    EXPECT_FALSE(ShaderWarmUp::Waiting());
}

TEST_F(WarmingUpInRealTime, AHeldFrameWarmsNothingAndTheNextGoesOn) {
    Window::SetDrawsEveryFrame(true);
    RunFrames();
    ShaderWarmUp::SetFrameBudget(1e-9);
    // Two ways, plain and with TINT. The held frames add nothing to the counter, so four frames
    // are needed for them.
    const std::shared_ptr<Material> material =
        MaterialOf("#pragma keywords TINT\n#pragma warm TINT", "o_color = vec4(0.0, 1.0, 0.0, 1.0);")->Copy();
    std::vector<int> warmed;
    for (const bool hold : {true, false, true, false}) {
        // A hold counts for one frame. If it lasted longer, the second frame would warm up nothing
        // either.
        if (hold) ShaderWarmUp::HoldNext();
        const int before = Graphics::Statistics().warmUps;
        RunFrames();
        warmed.push_back(Graphics::Statistics().warmUps - before);
    }
    EXPECT_THAT(warmed, testing::ElementsAre(0, 1, 0, 1));
    EXPECT_FALSE(ShaderWarmUp::Waiting());
}

TEST_F(WarmingUpInRealTime, AHoldInAFrameWithNothingToWarmIsSpentInThatFrame) {
    Window::SetDrawsEveryFrame(true);
    RunFrames();
    ASSERT_FALSE(ShaderWarmUp::Waiting());
    // The hold meets a frame with nothing in line. Were it kept until something is, the frame
    // after the material was made would be held and count 0.
    ShaderWarmUp::HoldNext();
    RunFrames();
    const std::shared_ptr<Material> material = MaterialOf("", "o_color = vec4(0.0, 0.0, 1.0, 1.0);")->Copy();
    const int before = Graphics::Statistics().warmUps;
    RunFrames();
    EXPECT_EQ(Graphics::Statistics().warmUps - before, 1) << "the material loaded after the held frame";
}

TEST_F(Drawing, TheCompilerGoesOnceTheWarmUpIsDoneAndAgainAfterADrawThatCompiled) {
    Window::SetDrawsEveryFrame(true);
    RunFrames();
    const int released = Graphics::Statistics().compilerReleases;
    // A copy is put in line and warmed up at the start of the frame. The square's material below
    // is neither copied nor loaded, so it compiles only when drawn, later in the same frame.
    const std::shared_ptr<Material> loaded = MaterialOf("", "o_color = vec4(1.0, 0.0, 0.0, 1.0);")->Copy();
    Square({0.5f, 0.5f, 0.f}, 1.f, MaterialOf("", "o_color = vec4(1.0, 1.0, 0.0, 1.0);"));
    RunFrames(1);
    EXPECT_EQ(Graphics::Statistics().compilerReleases, released + 2) << "one frame warmed up, then drew what compiled";
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::yellow));
}

TEST_F(Drawing, AShaderThatDoesNotCompileIsReportedOnceWithItsLineAndDrawsNothing) {
    std::vector<std::string> reported;
    // The listener writes to a local vector, so it has to be removed before the test ends.
    const int listener = Log::AddListener([&](Log::Level level, std::string_view message) {
        if (level == Log::Level::Error) reported.emplace_back(message);
    });
    Square({0.5f, 0.5f, 0.f}, 1.f, MaterialOf("#pragma cull off", "o_color = nonsense;\no_color = rubbish;"));
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::blue));
    // Drawn a second time on purpose: the shader must be remembered as broken, or the report would
    // come again with each frame.
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::blue));
    EXPECT_EQ(Graphics::Statistics().draws, 0) << "nor counted as a draw";
    Log::RemoveListener(listener);
    EXPECT_TRUE(TakeError("test/Shader:7"));

    // Each of the compiler's complaints on a line of its own, named by its file in place of the file's number.
    ASSERT_EQ(reported.size(), 1u);
    const std::vector<std::string> lines = Strings::Split(reported.front(), '\n');
    // The heading and at least one line for each of the two bad statements. An ASSERT, because the
    // lines are indexed below.
    ASSERT_GE(lines.size(), 3u) << reported.front();
    EXPECT_EQ(lines.front(), "The shader test/Shader does not compile:");
    for (const std::string& line : std::span(lines).subspan(1))
        EXPECT_THAT(line, testing::StartsWith("  test/Shader:")) << reported.front();
    EXPECT_THAT(lines[1], testing::HasSubstr("nonsense"));
    EXPECT_THAT(lines.back(), testing::HasSubstr("rubbish"));
    Screen::Capture();
}

TEST_F(Drawing, ChangesToTexturesAndMeshesShowWhenNextDrawn) {
    // One value a texel, zero at first, so the square is fully transparent and the background
    // shows.
    const auto texture = std::make_shared<Texture>(2, 2, TextureFormat::Alpha);
    texture->setFilter(TextureFilter::Nearest);
    const Ptr<MeshRenderer> square = Square({0.5f, 0.5f, 0.f}, 1.f, Colored(Color::red, "Sprite"));
    // A mesh of its own, as the edits below would otherwise reach the shared quad and every other
    // square with it.
    square->setMesh(std::make_shared<Mesh>(*square->mesh()));
    square->material()->setMainTexture(texture);
    EXPECT_TRUE(Shows(0.25f, 0.75f, Color::blue));

    // Row 1 is the upper one, so this texel covers the upper left quarter. Nearest filtering keeps
    // it from bleeding into the others.
    texture->SetPixel(0, 1, Color::white);
    EXPECT_TRUE(Shows(0.25f, 0.75f, Color::red));
    EXPECT_TRUE(Shows(0.25f, 0.25f, Color::blue));
    // The square is one unit wide, so the shift is half a unit in the world too, and takes the red
    // quarter from the left to the right.
    for (Vertex& vertex : square->mesh()->EditVertices()) vertex.position.x += 0.5f;
    EXPECT_TRUE(Shows(0.75f, 0.75f, Color::red));
    // The quad has four vertices, so index 1000 points past them. The mesh has to be refused
    // whole, as the device would read beyond its data.
    square->mesh()->EditIndices()[0] = 1000;
    EXPECT_TRUE(Shows(0.75f, 0.75f, Color::blue)) << "a mesh with a bad index is not drawn";
}

TEST(Texture, ABilinearReadBlendsTheTexelsAroundAPointAndHoldsTheEdgesColour) {
    // Black and white below, red and blue above.
    Texture picture(2, 2);
    picture.SetPixels(std::vector<Color32>{{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 0, 255}});
    // In a picture two texels wide their middles lie at 0.25 and 0.75, where a read gives the
    // texel itself. In the very middle all four weigh the same: red (0 + 1 + 1 + 0) / 4 = 0.5,
    // green 1 / 4 = 0.25, blue 2 / 4 = 0.5. Beyond the edges the nearest texel holds.
    const std::tuple<float, float, Color> cases[] = {
        {0.25f, 0.25f, Color::black},
        {0.75f, 0.25f, Color::white},
        {0.25f, 0.75f, Color::red},
        {0.75f, 0.75f, Color::blue},
        {0.5f, 0.25f, Color(0.5f, 0.5f, 0.5f)},
        {0.25f, 0.5f, Color(0.5f, 0.f, 0.f)},
        {0.f, 0.f, Color::black},
        {1.f, 1.f, Color::blue},
        {-3.f, 0.25f, Color::black},
        {0.5f, 0.5f, Color(0.5f, 0.25f, 0.5f)},
    };
    for (const auto& [u, v, expected] : cases) {
        const Color read = picture.GetPixelBilinear(u, v);
        EXPECT_NEAR(read.r, expected.r, 0.01f) << u << ", " << v;
        EXPECT_NEAR(read.g, expected.g, 0.01f) << u << ", " << v;
        EXPECT_NEAR(read.b, expected.b, 0.01f) << u << ", " << v;
    }
}

TEST(Texture, ChangedRectanglesJoinWhereTheyMeetAndStayApartElsewhere) {
    // The edits are made in their order on a picture of 64 by 64, and `changed` is what must be
    // left, sorted by y and then x.
    struct Case {
        std::string_view what;
        std::vector<PixelRect> edits;
        std::vector<PixelRect> changed;
    };
    // Eight single texels in a grid and one far off, none touching another. They become the one
    // box round them, which reaches from (0, 0) to (20 + 2, 30 + 2).
    const std::vector<PixelRect> nine = {{0, 0, 1, 1}, {4, 0, 1, 1}, {8, 0, 1, 1}, {0, 4, 1, 1},  {4, 4, 1, 1},
                                         {8, 4, 1, 1}, {0, 8, 1, 1}, {4, 8, 1, 1}, {20, 30, 2, 2}};
    // Rectangles are x, y, width and height. The box that joins three runs from 3 to 10 on both
    // axes: it overlaps the first and touches the corner of the second, so all of them end as 0 to
    // 14. An edit cut to nothing at the picture's border leaves no rectangle.
    const std::vector<Case> cases = {
        {"apart", {{0, 0, 4, 4}, {10, 10, 4, 4}}, {{0, 0, 4, 4}, {10, 10, 4, 4}}},
        {"side by side on a shelf", {{0, 0, 4, 4}, {4, 0, 2, 3}}, {{0, 0, 6, 4}}},
        {"a box that reaches a third", {{0, 0, 4, 4}, {10, 10, 4, 4}, {3, 3, 7, 7}}, {{0, 0, 14, 14}}},
        {"cut to the picture", {{60, 62, 10, 10}, {-3, -3, 2, 2}, {64, 0, 5, 5}}, {{60, 62, 4, 2}}},
        {"rows", {{5, 5, 1, 1}, {30, 40, 2, 2}}, {{5, 5, 1, 1}, {30, 40, 2, 2}}},
        {"too many apart", nine, {{0, 0, 22, 32}}},
    };
    for (const Case& test : cases) {
        Texture picture(64, 64, TextureFormat::Alpha);
        for (const PixelRect& edit : test.edits) picture.EditRect(edit);
        std::vector<PixelRect> changed(picture.changedRects().begin(), picture.changedRects().end());
        // The order in which the rectangles are kept is no part of what is checked, so they are
        // sorted.
        std::ranges::sort(changed, {}, [](const PixelRect& rect) { return std::pair(rect.y, rect.x); });
        EXPECT_EQ(changed, test.changed) << test.what;
    }
    Texture picture(64, 64, TextureFormat::Alpha);
    picture.EditRect({3, 3, 2, 2});
    picture.EditRows(10, 2);
    EXPECT_EQ(std::vector(picture.changedRects().begin(), picture.changedRects().end()),
              (std::vector<PixelRect>{{3, 3, 2, 2}, {0, 10, 64, 2}}));
}

TEST_F(Drawing, OnlyTheChangedRectanglesOfAPictureGoToTheDeviceEachInItsPlace) {
    const auto texture = std::make_shared<Texture>(4, 4, TextureFormat::Alpha);
    texture->setFilter(TextureFilter::Nearest);
    Square({0.5f, 0.5f, 0.f}, 1.f, Colored(Color::red, "Sprite"))->material()->setMainTexture(texture);
    // Goes by texels: the middle of texel (1, 2) is at (1.5 / 4, 2.5 / 4).
    const auto shows = [&](int x, int y, Color color) { return Shows((x + 0.5f) / 4, (y + 0.5f) / 4, color); };
    EXPECT_TRUE(shows(1, 2, Color::blue));

    // EditRect returns the bytes of the whole picture, not of the rectangle, so the index is y *
    // width + x, here 9. An empty rectangle, as used below, gives the bytes and marks nothing.
    texture->EditRect({1, 2, 1, 1})[2 * 4 + 1] = 255;
    texture->EditRect({3, 0, 1, 1})[3] = 255;
    // Changed without saying so, in a row that the rectangles cross, so that it stays behind.
    texture->EditRect({})[2 * 4 + 3] = 255;
    EXPECT_EQ(texture->changedRects().size(), 2u);
    // The first capture after the edits sends both rectangles; the checks that follow find the
    // device up to date.
    EXPECT_TRUE(shows(1, 2, Color::red));
    EXPECT_TRUE(shows(3, 0, Color::red));
    EXPECT_TRUE(shows(3, 2, Color::blue)) << "only the rectangles said to have changed are sent";
    EXPECT_TRUE(shows(2, 2, Color::blue));
    EXPECT_TRUE(shows(1, 1, Color::blue));
    EXPECT_TRUE(texture->changedRects().empty());

    // Marks all of row 2, which at last sends the texel that was changed in silence. The others
    // keep their red, as the bytes here held it all along.
    texture->EditRows(2, 1);
    EXPECT_TRUE(shows(3, 2, Color::red));
    EXPECT_TRUE(shows(1, 2, Color::red));
    EXPECT_TRUE(shows(3, 0, Color::red));
}

/// Says that the overlay paints a rectangle of the screen opaque, so that the cameras leave it undrawn.
class Covering : public Drawable {
public:
    // It submits no drawing and merely claims the area, in pixels of the screen, so a test can
    // bring about what the cameras do beneath an opaque panel.
    explicit Covering(Rect area) : m_area(area) { StartDrawing(); }
    void Submit(DrawList&) override {}
    void AddCovers(std::vector<Rect>& onScreen) override { onScreen.push_back(m_area); }

private:
    Rect m_area;
};

/// A screen large enough that drawing it many times over keeps the rasteriser's threads busy for a while.
class DrawingAtLength : public DrawnTest {
protected:
    DrawingAtLength() : DrawnTest(512, 512) {}
};

TEST_F(Drawing, AFrameLeavesTheDriverWithNoErrorToReport) {
    // Read through the driver's own library, which the test does not see the headers of.
    void* driver = dlopen("libGLESv2.so.2", RTLD_LAZY | RTLD_NOLOAD);
    // RTLD_NOLOAD gives a handle only if the library is loaded already, so the function below
    // belongs to the driver that the engine draws with.
    ASSERT_TRUE(driver);
    const auto error = reinterpret_cast<unsigned (*)()>(dlsym(driver, "glGetError"));
    ASSERT_TRUE(error);
    Square({0.25f, 0.5f, 0.f}, 0.5f, Colored(Color::red));
    Window::SetDrawsEveryFrame(true);
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames();
        // Zero is GL_NO_ERROR. Asking also clears the error it reports, so a fault of one frame is
        // not counted against the next.
        EXPECT_EQ(error(), 0u) << frame;
    }
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::red));
    EXPECT_EQ(error(), 0u);
    dlclose(driver);
}

TEST_F(DrawingAtLength, APictureThatTheFrameBeforeDrewLastChangesWithoutWaitingForWhatTheFrameDrewBefore) {
    // A software rasteriser draws on its threads after the commands are given, and a change to a picture that it
    // counts as in use waits until it has drawn everything given so far. The frame before ends on the picture; this
    // frame starts with the depth under a panel set nearest, which the driver draws, then draws the screen over many
    // times and only then changes the picture, as a glyph added late in a frame does.
    const Ptr<Camera> camera = Make<Camera>();
    camera->setBackgroundColor(Color::blue);
    const auto picture = std::make_shared<Texture>(16, 16, TextureFormat::Alpha);
    const std::shared_ptr<Material> plain = Colored(Color::white, "Sprite");
    // Zero while the frames before the measured one are drawn, so those end on the picture with
    // little else in them.
    int layers = 0;
    // The layers are nearly transparent, and each covers the whole screen, so none can be skipped
    // and each costs the rasteriser 512 by 512 blended pixels. The picture is drawn after them.
    const Custom overlay([&](DrawList& list) {
        if (list.camera()) return;
        for (int i = 0; i < layers; ++i)
            list.Add(
                {.material = plain.get(), .vertices = QuadOver(list, {0, 0, 512, 512}, Color::red.WithAlpha(0.01f))});
        list.Add({.material = plain.get(),
                  .vertices = QuadOver(list, {0, 0, 16, 16}, Color::white),
                  .texture = picture.get()});
    });
    const Covering panel({256, 256, 256, 256});
    Window::SetDrawsEveryFrame(true);
    RunFrames(2);

    layers = 300;
    // Marks the picture as changed before the frame runs; it goes to the device only when the
    // frame reaches the draw that uses it.
    picture->EditRect({0, 0, 1, 1})[0] = 255;
    // Switched on for the one frame that is measured, so that the frames before it are not in the
    // sums.
    FrameCosts::SetEnabled(true);
    RunFrames(1);
    std::map<std::string, double> costs;
    for (const auto& [what, seconds] : FrameCosts::Largest(100)) costs[what] = seconds;
    FrameCosts::SetEnabled(false);
    // Compared with another cost of the same frame, so that the speed of the machine does not
    // matter. Had the upload waited for the layers, it would hold the time that otherwise falls to
    // presenting.
    EXPECT_LT(costs["texture upload"], costs["present"] / 4) << "the glyph waited for the frame's drawing";
}

TEST_F(Drawing, APictureFromAFileIsKeptOnTheDeviceAloneAndComesBackWhenRead) {
    // Four colours, so that rows and columns that came back swapped would show.
    Texture source(2, 2);
    source.SetPixels(std::vector<Color32>{Color::red, Color::green, Color::yellow, Color::white});
    // Encodes and decodes anew at each call, so the second picture below shares nothing with the
    // first.
    const auto decode = [&] {
        const std::shared_ptr<Texture> picture = Texture::Decode(source.EncodePng(), "test/four");
        picture->setFilter(TextureFilter::Nearest);
        return picture;
    };
    const std::shared_ptr<Material> material = Colored(Color::white, "Sprite");
    material->setMainTexture(decode());
    Square({0.5f, 0.5f, 0.f}, 1.f, material);
    EXPECT_TRUE(Shows(0.75f, 0.25f, Color::green));
    EXPECT_TRUE(Shows(0.25f, 0.75f, Color::yellow));
    // Once drawn, the pixels are no longer kept here, so this read has to fetch them from the
    // device.
    EXPECT_TRUE(material->mainTexture()->GetPixels() == source.GetPixels());

    // A change after that keeps the pixels around it.
    material->mainTexture()->SetPixel(1, 1, Color::blue);
    // Had the write started from an empty picture, the texels beside it would be lost, which the
    // next check looks at.
    EXPECT_TRUE(Shows(0.75f, 0.75f, Color::blue));
    EXPECT_TRUE(Shows(0.25f, 0.75f, Color::yellow));

    // Pictures outlive the device: the one that it alone held comes back before it closes.
    material->setMainTexture(decode());
    EXPECT_TRUE(Shows(0.75f, 0.25f, Color::green));
    // The second picture has been drawn but never read, so its pixels have to be fetched while the
    // device still exists.
    RestartEngine();
    MakeCamera();
    Square({0.5f, 0.5f, 0.f}, 1.f, material);
    EXPECT_TRUE(Shows(0.25f, 0.75f, Color::yellow));
    EXPECT_TRUE(material->mainTexture()->GetPixels() == source.GetPixels());
}

TEST_F(Drawing, APictureFromAFileThatNothingDrawsIsSetAsideAndReadAgainWhenDrawn) {
    FourColourFile four;
    const Texture& source = four.source;
    int& reads = four.reads;
    const auto decode = [&] { return four.Decode(); };
    const std::shared_ptr<Material> material = Colored(Color::white, "Sprite");
    const std::shared_ptr<Texture> shown = decode();
    // Three pictures of one file for three fates: one drawn throughout, one drawn and then
    // dropped, one never drawn.
    const std::shared_ptr<Texture> hidden = decode();
    const std::shared_ptr<Texture> neverDrawn = decode();
    material->setMainTexture(hidden);
    Square({0.5f, 0.5f, 0.f}, 1.f, material);
    EXPECT_TRUE(Shows(0.75f, 0.25f, Color::green));
    material->setMainTexture(shown);
    // A frame in which the other picture is shown, so that `hidden` counts as drawn earlier and no
    // longer in use.
    RunFrames();

    // Only a picture drawn before the call and not in the frames after it goes.
    Texture::SetAsideUndrawnAfter(3);
    // Two frames are fewer than the three allowed; with the next two the time is over.
    RunFrames(2);
    EXPECT_FALSE(hidden->setAside()) << "not yet";
    RunFrames(2);
    EXPECT_TRUE(hidden->setAside());
    EXPECT_EQ(hidden->byteSize(), 0u) << "what is set aside holds no memory";
    EXPECT_FALSE(shown->setAside());
    EXPECT_FALSE(neverDrawn->setAside()) << "what was never drawn may still be about to be";
    // Setting aside just drops the pixels. The file is read when they are wanted, not before.
    EXPECT_EQ(reads, 0);

    // Drawn again, it is read from its file, once.
    material->setMainTexture(hidden);
    EXPECT_TRUE(Shows(0.75f, 0.25f, Color::green));
    EXPECT_TRUE(Shows(0.25f, 0.75f, Color::yellow));
    // Two captures drew the picture, and the file was read for the first of them only.
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(hidden->setAside());
    EXPECT_EQ(hidden->byteSize(), shown->byteSize());

    // Read, as well; and one whose pixels changed is no longer its file's.
    hidden->SetAside();
    EXPECT_TRUE(hidden->GetPixels() == source.GetPixels());
    EXPECT_EQ(reads, 2);
    hidden->SetPixel(0, 0, Color::blue);
    // After the change the file no longer holds what the picture shows, so setting it aside is
    // refused, or the blue texel would be lost.
    hidden->SetAside();
    EXPECT_FALSE(hidden->setAside());
    EXPECT_EQ(hidden->GetPixel(0, 0), Color32(Color::blue));

    // Closing the device leaves a picture set aside to its file.
    shown->SetAside();
    reads = 0;
    RestartEngine();
    EXPECT_TRUE(shown->setAside());
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(shown->GetPixels() == source.GetPixels());
    EXPECT_EQ(reads, 1);

    // A file that no longer reads leaves the picture clear, and says so.
    shown->SetReread([] { return std::nullopt; });
    shown->SetAside();
    EXPECT_EQ(shown->GetPixel(1, 1), Color32(Color::clear));
    EXPECT_TRUE(TakeError("could not be read again"));
}

TEST_F(Drawing, APictureThatWasReadAndNeverDrawnIsSetAsideToo) {
    FourColourFile four;
    int& reads = four.reads;
    const auto decode = [&] { return four.Decode(); };
    const std::shared_ptr<Texture> neverDrawn = decode();
    RunFrames();

    // What was read before the call and nothing has drawn goes; what is read after it, as the next scene's, stays.
    // Without being asked to, neither goes.
    Texture::SetAsideUndrawnAfter(0);
    // Zero frames makes the call act at once. Without the second argument a picture that was never
    // drawn is left alone.
    EXPECT_FALSE(neverDrawn->setAside());
    // The second argument includes pictures that were never drawn, as long as they were read
    // before this call.
    Texture::SetAsideUndrawnAfter(3, true);
    RunFrames();
    const std::shared_ptr<Texture> readAfter = decode();
    // With the frame above four have passed, more than the three asked for. The picture read after
    // the call has also not been drawn, and stays.
    RunFrames(3);
    EXPECT_TRUE(neverDrawn->setAside());
    EXPECT_EQ(neverDrawn->byteSize(), 0u);
    EXPECT_FALSE(readAfter->setAside());
    EXPECT_EQ(reads, 0);

    // Drawn at last, it is read from its file, once, and shows what the file holds.
    const std::shared_ptr<Material> material = Colored(Color::white, "Sprite");
    material->setMainTexture(neverDrawn);
    Square({0.5f, 0.5f, 0.f}, 1.f, material);
    EXPECT_TRUE(Shows(0.75f, 0.25f, Color::green));
    EXPECT_TRUE(Shows(0.25f, 0.75f, Color::yellow));
    // Both checks above drew it, but the file was read once.
    EXPECT_EQ(reads, 1);

    // A set-aside still due when another is asked for happens first, with its own rule.
    const std::shared_ptr<Texture> another = decode();
    RunFrames();
    Texture::SetAsideUndrawnAfter(3, true);
    // The first request has not run its three frames yet. Asking again carries it out on the spot
    // with its own rule, which takes pictures never drawn; by the rule of the second, `another`
    // would stay.
    Texture::SetAsideUndrawnAfter(3);
    EXPECT_TRUE(another->setAside());
}

TEST_F(Drawing, OnlyTheDeviceHoldsTheBytesOfADrawnPictureFromAFile) {
    constexpr int SIDE = 1024;
    // One picture made here, which has no file, and one with the same pixels decoded from a file.
    // A texture of this size takes 4 bytes a texel, 4 MiB in all.
    const auto made = std::make_shared<Texture>(SIDE, SIDE);
    const std::shared_ptr<Texture> decoded = Texture::Decode(made->EncodePng(), "test/large");
    const std::shared_ptr<Material> material = Colored(Color::white, "Sprite");
    Square({0.5f, 0.5f, 0.f}, 1.f, material);
    // Captures before the first reading, so that what is left over from the last picture is not
    // counted. The sizes are turned to signed numbers first, because letting go of pixels can make
    // the growth negative.
    const auto heapGrowthOfDrawing = [&](const std::shared_ptr<Texture>& picture) {
        Screen::Capture();
        const auto before = static_cast<int64_t>(ProcessMemory::HeapBytes());
        material->setMainTexture(picture);
        Screen::Capture();
        return static_cast<int64_t>(ProcessMemory::HeapBytes()) - before;
    };
    const int64_t kept = heapGrowthOfDrawing(made);
    const int64_t left = heapGrowthOfDrawing(decoded);
    // Whatever the device takes is in both numbers and cancels out. What remains is the copy of 4
    // bytes a texel that the decoded picture gave up; asking for 3 leaves room for noise.
    EXPECT_GT(kept - left, int64_t{SIDE} * SIDE * 3) << "kept " << kept << ", left " << left;
}

/// A grid of quads over the unit square, with corners that differ in every field a vertex has.
/// Each vertex with a `uv2` of its own, unless `uv2` is false.
std::shared_ptr<Mesh> Grid(uint32_t side, bool uv2 = true) {
    // There is one more row and column of vertices than of cells: a side of 4 has 25 vertices and
    // 4 * 4 * 6 = 96 indices.
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (uint32_t row = 0; row <= side; ++row) {
        for (uint32_t column = 0; column <= side; ++column) {
            const Vec2 at = Vec2(column, row) / static_cast<float>(side);
            // Varies from vertex to vertex, so that vertices that came back in another order would
            // differ in colour as well. The remainder keeps it within a byte for large grids.
            const auto shade = static_cast<uint8_t>((row * 7 + column) % 256);
            vertices.push_back({.position = Vec3(at - Vec2(0.5f, 0.5f)),
                                .color = {255, shade, 0, 255},
                                .uv = at,
                                .normal = Vec3::back,
                                .uv2 = uv2 ? Vec4{at.y, at.x, 1.f, 0.f} : Vec4::zero});
            // Vertices are numbered along the rows from the bottom, so the one above lies side + 1
            // further on. The last row and column start no cell.
            const uint32_t here = row * (side + 1) + column;
            const uint32_t above = here + side + 1;
            if (row < side && column < side)
                indices.insert(indices.end(), {here, above, above + 1, here, above + 1, here + 1});
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

bool SameVertices(std::span<const Vertex> a, std::span<const Vertex> b) {
    // The sizes are compared first, so that memcmp stays within both. It compares bytes and thus
    // asks for an exact copy rather than a near one.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
}

// The parameter says whether the mesh has a uv2, so each test runs for both forms on the device.
class MeshLayout : public Drawing, public testing::WithParamInterface<bool> {};

// The device keeps a mesh without `uv2` in a smaller form, which must come back the same.
TEST_P(MeshLayout, AMeshLeftToTheDeviceComesBackWhole) {
    const std::shared_ptr<Mesh> mesh = Grid(4, GetParam());
    // Copied before the mesh is left to the device, as its own vertices go once it is drawn.
    const std::vector<Vertex> vertices = mesh->vertices();
    const std::vector<uint32_t> indices = mesh->indices();
    const size_t bytes = mesh->byteSize();
    mesh->LeaveToDevice();
    const Ptr<MeshRenderer> square = Square({0.25f, 0.5f, 0.f}, 0.5f, Colored(Color::red));
    square->setMesh(mesh);
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::red));
    // The number, the size and the bounds have to be known without fetching the vertices, so they
    // are asked before anything reads them back.
    EXPECT_EQ(mesh->vertexCount(), vertices.size());
    EXPECT_EQ(mesh->byteSize(), bytes) << "it still holds them, on the device";
    EXPECT_TRUE(mesh->bounds() == Grid(4, GetParam())->bounds());

    // A copy, as loading a file's mesh makes, has them too.
    const Mesh copy(*mesh);
    EXPECT_TRUE(SameVertices(copy.vertices(), vertices));
    EXPECT_TRUE(mesh->indices() == indices);
    EXPECT_TRUE(SameVertices(mesh->vertices(), vertices));

    // A change after that reaches the screen, and keeps the mesh off the device alone.
    square->setMesh(std::make_shared<Mesh>(copy));
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::red));
    // In a square of side 0.5 one unit of the mesh is half a unit in the world, so it moves from
    // 0.25 to 0.75.
    for (Vertex& vertex : square->mesh()->EditVertices()) vertex.position.x += 1.f;
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::blue));
    EXPECT_TRUE(Shows(0.75f, 0.5f, Color::red));
    EXPECT_FALSE(square->mesh()->leftToDevice());

    // Meshes outlive the device: the one that it alone held comes back before it closes, and is drawn again.
    square->setMesh(mesh);
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::red));

    // Its triangles changed while the device alone holds them: the lower half of the rows is kept.
    const std::shared_ptr<Mesh> cut = Grid(4, GetParam());
    cut->LeaveToDevice();
    const Ptr<MeshRenderer> lower = Square({0.75f, 0.5f, 0.f}, 0.5f, Colored(Color::red));
    lower->setMesh(cut);
    EXPECT_TRUE(Shows(0.75f, 0.65f, Color::red));
    // The rows were written from the bottom up, so the first half of the indices is the lower two
    // of four rows. The square reaches from 0.25 to 0.75, so 0.35 stays and 0.65 goes.
    cut->EditIndices().resize(cut->indexCount() / 2);
    EXPECT_TRUE(Shows(0.75f, 0.35f, Color::red));
    EXPECT_TRUE(Shows(0.75f, 0.65f, Color::blue));
    EXPECT_EQ(cut->vertexCount(), vertices.size());
    lower->object().DestroyNow();
    // From here the vertices can only come from what was fetched when the device closed, and
    // drawing once more shows that the next device accepts them.
    RestartEngine();
    MakeCamera();
    EXPECT_TRUE(SameVertices(mesh->vertices(), vertices));
    EXPECT_TRUE(mesh->indices() == indices);
    Square({0.75f, 0.5f, 0.f}, 0.5f, Colored(Color::red))->setMesh(mesh);
    EXPECT_TRUE(Shows(0.75f, 0.5f, Color::red));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutUv2, MeshLayout, testing::Bool());

TEST_F(Drawing, WhatWasReadBackFromADeviceSinceClosedIsKept) {
    const std::shared_ptr<Mesh> mesh = Grid(4);
    const std::vector<Vertex> vertices = mesh->vertices();
    mesh->LeaveToDevice();
    Square({0.25f, 0.5f, 0.f}, 0.5f, Colored(Color::red))->setMesh(mesh);
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::red));
    EXPECT_TRUE(SameVertices(mesh->vertices(), vertices)) << "read back";
    // Drops what the last read left here, which is allowed while the device still has its copy. So
    // the next read has to fetch the vertices once more.
    mesh->LetGoAfterReading();
    EXPECT_TRUE(SameVertices(mesh->vertices(), vertices)) << "read back again";

    // The next device has no copy of it, so what is here is all there is.
    RestartEngine();
    MakeCamera();
    mesh->LetGoAfterReading();
    EXPECT_TRUE(SameVertices(mesh->vertices(), vertices));
}

TEST_F(Drawing, OnlyTheDeviceHoldsTheVerticesOfADrawnMeshLeftToIt) {
    constexpr uint32_t SIDE = 200;
    const Ptr<MeshRenderer> square = Square({0.5f, 0.5f, 0.f}, 1.f, Colored(Color::red));
    // Both kinds go through the same steps. The mesh is taken off the renderer and drawn without
    // at the end, so that its memory is given back before the next measure begins.
    const auto heapGrowthOfDrawing = [&](bool left) {
        const std::shared_ptr<Mesh> mesh = Grid(SIDE);
        if (left) mesh->LeaveToDevice();
        Screen::Capture();
        const auto before = static_cast<int64_t>(ProcessMemory::HeapBytes());
        square->setMesh(mesh);
        Screen::Capture();
        const int64_t growth = static_cast<int64_t>(ProcessMemory::HeapBytes()) - before;
        square->setMesh(nullptr);
        Screen::Capture();
        return growth;
    };
    heapGrowthOfDrawing(false);  // what drawing it costs the device the first time
    const int64_t kept = heapGrowthOfDrawing(false);
    const int64_t left = heapGrowthOfDrawing(true);
    const size_t bytes = Grid(SIDE)->byteSize();
    // Both growths contain the device's copy, so the difference is what the mesh itself let go of:
    // all its vertices and indices, less a quarter for noise.
    EXPECT_GT(kept - left, static_cast<int64_t>(bytes * 3 / 4)) << "kept " << kept << ", left " << left;
}

TEST_F(Drawing, TheDeviceHoldsAMeshSentAheadWithoutUv2InLessMemory) {
    constexpr uint32_t SIDE = 200;
    // All stay, as the device may free what a mesh leaves behind later, in the midst of another's measure.
    std::vector<std::shared_ptr<Mesh>> sent;
    // Send puts the mesh on the device without drawing it, so the growth is its copy there less
    // what is let go of here. It can therefore be negative.
    const auto heapGrowthOfSending = [&](bool uv2) {
        const std::shared_ptr<Mesh>& mesh = sent.emplace_back(Grid(SIDE, uv2));
        mesh->LeaveToDevice();
        const auto before = static_cast<int64_t>(ProcessMemory::HeapBytes());
        Graphics::Send(*mesh);
        const int64_t growth = static_cast<int64_t>(ProcessMemory::HeapBytes()) - before;
        EXPECT_EQ(mesh->vertexCount(), size_t{SIDE + 1} * (SIDE + 1));
        return growth;
    };
    heapGrowthOfSending(true);  // what sending costs the device the first time
    const int64_t full = heapGrowthOfSending(true);
    const int64_t packed = heapGrowthOfSending(false);
    // Sending lets go of the vertices here. Without uv2 and with indices of 16 bits, the device's copy takes 36 bytes
    // a vertex rather than 52 and 2 an index rather than 4, less than they took here.
    const auto bytes = static_cast<int64_t>(Grid(SIDE)->byteSize());
    EXPECT_LT(packed, full) << "full " << full << ", packed " << packed;
    // By those sizes 40,401 vertices and 240,000 indices take about 3.06 MB here and 1.93 MB
    // packed on the device. The heap should thus shrink by about 1.13 MB, and a quarter of the
    // size here is 0.77 MB.
    EXPECT_LT(packed, -bytes / 4) << "packed " << packed;
    // And it draws the same.
    const std::shared_ptr<Mesh> mesh = Grid(4, false);
    mesh->LeaveToDevice();
    Graphics::Send(*mesh);
    Square({0.25f, 0.5f, 0.f}, 0.5f, Colored(Color::red))->setMesh(mesh);
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::red));
    EXPECT_TRUE(Shows(0.75f, 0.5f, Color::blue));
}

TEST_F(Drawing, AShaderReadsTheUv2OfAMeshWithoutItAsZeroWhetherTheDeviceKeepsItPackedOrNot) {
    // The four numbers of uv2 in colours: only all of them at zero make black.
    const auto material = std::make_shared<Material>(Shader::FromText(R"(
varying vec4 v_uv2;
#pragma vertex
void main() { v_uv2 = a_uv2; gl_Position = u_modelViewProjection * vec4(a_position, 1.0); }
#pragma fragment
void main() { o_color = vec4(v_uv2.z, v_uv2.x + v_uv2.w, v_uv2.y + v_uv2.w, 1.0); }
)",
                                                                      "test/Uv2"));
    // Packed, the mesh has no array for uv2 on the device, and OpenGL ES then gives the shader a
    // constant whose fourth number is 1 unless told otherwise. That is why the shader adds w to
    // green and blue: a stray 1 would show as cyan.
    const std::shared_ptr<Mesh> packed = Grid(4, false);
    packed->LeaveToDevice();
    Graphics::Send(*packed);
    Square({0.25f, 0.5f, 0.f}, 0.5f, material)->setMesh(packed);
    // The same grid, not left to the device, so that its uv2 of zeros may be sent in full.
    Square({0.75f, 0.5f, 0.f}, 0.5f, material)->setMesh(Grid(4, false));
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::black));
    EXPECT_TRUE(Shows(0.75f, 0.5f, Color::black));
    // And one that has it shows it: its third number is 1, in red.
    Square({0.5f, 0.9f, 0.f}, 0.15f, material)->setMesh(Grid(4, true));
    // Pixel 57 from the bottom is at 57.5 / 64, about 0.9, the middle of the small square. Green
    // and blue vary over the grid, so only red is checked.
    EXPECT_GT(Screen::Capture()->GetPixel(32, 57).r, 250);
}

TEST_F(Drawing, AFlippedSpriteIsMirroredAboutItsPivotOnThatAxisAlone) {
    // A quarter of a unit wide and an eighth high from its pivot at the bottom left: red, then green to its right.
    const auto texture = std::make_shared<Texture>(2, 1);
    texture->SetPixels(std::vector<Color32>{Color::red, Color::green});
    texture->setFilter(TextureFilter::Nearest);
    // At 8 texels a unit, 2 by 1 texels are 0.25 by 0.125 units, and the pivot at the corner puts
    // the whole sprite to one side of the position.
    const auto sprite = std::make_shared<Sprite>(texture, Rect(0, 0, 2, 1), Vec2(0.f, 0.f), Vec4(), 8.f);
    const Ptr<SpriteRenderer> shown = Make<SpriteRenderer>();
    shown->setSprite(sprite);
    shown->transform().setPosition({0.5f, 0.5f, 0.f});
    for (const bool x : {false, true}) {
        for (const bool y : {false, true}) {
            shown->setFlipX(x);
            shown->setFlipY(y);
            const std::shared_ptr<Texture> picture = Screen::Capture();
            // Along each axis, a place so far from the pivot, on the side that the sprite lies.
            const auto at = [&](float across, float up) {
                return Vec2(0.5f + (x ? -across : across), 0.5f + (y ? -up : up));
            };
            const std::string what = fmt::format("flipped {} {}", x, y);
            // Each texel is 0.125 wide: 0.06 is within the first, 0.19 within the second and 0.3
            // past the end. The negative places lie across the pivot, where a sprite mirrored on
            // the wrong axis would show.
            for (const auto& [place, color] : {std::pair(at(0.06f, 0.06f), Color::red),
                                               {at(0.19f, 0.06f), Color::green},
                                               {at(0.3f, 0.06f), Color::blue},
                                               {at(0.06f, 0.15f), Color::blue},
                                               {at(-0.06f, 0.06f), Color::blue},
                                               {at(0.06f, -0.06f), Color::blue}})
                EXPECT_TRUE(PixelIs(*picture, place.x, place.y, color)) << what;
        }
    }
}

TEST_F(Drawing, CamerasDrawByDepthEachItsOwnLayersInItsOwnViewport) {
    // On a layer that the first camera leaves out, so wherever red shows, the second camera drew
    // it.
    Square({0.5f, 0.5f, 0.f}, 0.4f, Colored(Color::red))->object().setLayer(Layers::UI);
    camera->setCullingMask(~LayerMask::Of(Layers::UI));
    const Ptr<Camera> inset = MakeCamera();
    // The second camera sees the same unit square but puts it in the upper right quarter, so the
    // world's middle is at 0.75 of the screen and the red square reaches from 0.65 to 0.85.
    inset->setViewport({0.5f, 0.5f, 0.5f, 0.5f});
    inset->setBackgroundColor(Color::green);
    EXPECT_TRUE(Shows(0.75f, 0.75f, Color::red));
    EXPECT_TRUE(Shows(0.95f, 0.95f, Color::green));
    EXPECT_TRUE(Shows(0.45f, 0.45f, Color::blue));

    // Clearing depth alone keeps the colours that are there, so round the square the first
    // camera's blue shows.
    inset->setClearMode(ClearMode::Depth);
    EXPECT_TRUE(Shows(0.95f, 0.95f, Color::blue));
    // A lower depth draws earlier, and the first camera then paints over the whole inset.
    inset->setDepth(-1.f);
    EXPECT_TRUE(Shows(0.75f, 0.75f, Color::blue));

    inset->setEnabled(false);
    camera->setViewport({0.f, 0.f, 0.5f, 1.f});
    EXPECT_TRUE(Shows(0.75f, 0.25f, Color::black)) << "where no camera draws";
}

TEST_F(Drawing, AFrameThatWouldDrawWhatTheScreenHoldsIsLeftAsItIsAndAnyChangeDrawsItAgain) {
    const auto texture = std::make_shared<Texture>(2, 2);
    texture->SetPixels(std::vector<Color32>(4, Color::white));
    texture->setFilter(TextureFilter::Nearest);
    const Ptr<MeshRenderer> square = Square({0.5f, 0.5f, 0.f}, 1.f, Colored(Color::red, "Sprite"));
    // A mesh of its own, because one of the changes below moves its vertices.
    square->setMesh(std::make_shared<Mesh>(*square->mesh()));
    square->material()->setMainTexture(texture);
    const auto elsewhere = std::make_shared<RenderTexture>(4, 4);
    // Sent to the device ahead, so that changing to it sends nothing.
    const auto other = std::make_shared<Texture>(2, 2);
    other->SetPixels(std::vector<Color32>(4, Color::green));
    other->setFilter(TextureFilter::Nearest);
    other->setWrap(TextureWrap::Repeat);
    square->material()->setMainTexture(other);
    // Drawn once so that the texture really reaches the device. Red multiplied by green is black.
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::black)) << "red on green";
    square->material()->setMainTexture(texture);
    // A corner drawn within a clip.
    const std::shared_ptr<Material> corner = Colored(Color::green, "Sprite");
    corner->SetFloat("_ZTest", 0.f);
    // Captured by reference, so that one of the changes can narrow it later without touching the
    // drawing function.
    Rect clip(0, 0, 1, 1);
    const Custom clipped([&](DrawList& list) {
        if (list.camera())
            list.Add({.material = corner.get(),
                      .vertices = QuadOver(list, {0.9f, 0.9f, 0.1f, 0.1f}, Color::white),
                      .mask = {.clip = clip}});
    });
    Window::SetDrawsEveryFrame(true);
    const auto repeated = [] { return GlDevice::Current()->framesRepeated(); };
    // Some frames to settle, as a frame can be left out only once the screen holds the very same
    // one.
    RunFrames(3);
    const int before = repeated();
    const int draws = Graphics::Statistics().draws;
    RunFrames(5);
    EXPECT_EQ(repeated(), before + 5);
    // A frame that is left out draws nothing, yet the statistics go on telling what the picture on
    // the screen took.
    EXPECT_EQ(Graphics::Statistics().draws, draws) << "of the frame that the screen holds";
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::red)) << "the picture that the screen holds";
    EXPECT_TRUE(Shows(0.95f, 0.95f, Color::green)) << "the corner within its clip";

    // The changes pile up on one scene, so each colour follows from all those before it: yellow
    // stays from the renderer's own block, for instance, and on the green picture it gives green.
    // Each place is chosen so that its colour differs from the one before the change.
    const struct {
        const char* change;
        std::function<void()> make;
        Vec2 at;
        Color shows;
    } CHANGES[] = {
        {"a uniform", [&] { square->material()->setColor(Color::green); }, {0.5f, 0.5f}, Color::green},
        {"a property of the renderer's own",
         [&] { square->properties().SetColor("_Color", Color::yellow); },
         {0.5f, 0.5f},
         Color::yellow},
        {"a texture's pixels", [&] { texture->SetPixel(0, 0, Color::black); }, {0.25f, 0.25f}, Color::black},
        {"a texture's wrap", [&] { texture->setWrap(TextureWrap::Repeat); }, {0.75f, 0.75f}, Color::yellow},
        {"a mesh",
         [&] {
             for (Vertex& vertex : square->mesh()->EditVertices()) vertex.position.x += 0.5f;
         },
         {0.25f, 0.75f},
         Color::blue},
        {"a move", [&] { square->transform().setPosition({0.5f, 0.f, 0.f}); }, {0.75f, 0.75f}, Color::blue},
        {"a draw outside the frame", [&] { Graphics::Blit(*texture, *elsewhere); }, {0.25f, 0.75f}, Color::blue},
        {"the size", [] { Screen::OnResized(48, 40); }, {0.95f, 0.05f}, Color::yellow},
        {"another picture", [&] { square->material()->setMainTexture(other); }, {0.95f, 0.05f}, Color::green},
        {"the background", [&] { camera->setBackgroundColor(Color::white); }, {0.25f, 0.75f}, Color::white},
        {"a clip", [&] { clip = Rect(0, 0, 0.5f, 0.5f); }, {0.95f, 0.95f}, Color::white},
    };
    for (const auto& [change, make, at, shows] : CHANGES) {
        make();
        // Noted after the change and before the frame, so that frames left out earlier do not
        // count.
        const int repeatedBefore = repeated();
        RunFrames(1);
        EXPECT_EQ(repeated(), repeatedBefore) << change << " has the frame drawn again";
        EXPECT_TRUE(Shows(at.x, at.y, shows)) << change;
        // With nothing changing any more, at least one of these frames must be left out.
        RunFrames(3);
        EXPECT_GT(repeated(), repeatedBefore) << "after " << change << ", while nothing changes";
        EXPECT_TRUE(Shows(at.x, at.y, shows)) << "after " << change << ", from the screen as it was";
    }

    // A camera that draws into a texture of its own draws it every frame, though the screen would be drawn just so.
    const Ptr<Camera> snapshot = MakeCamera();
    // This camera draws away from the screen, so the screen's picture says nothing about whether
    // its work can be left out.
    snapshot->setTargetTexture(std::make_shared<RenderTexture>(8, 8));
    RunFrames(3);
    const auto fresh = std::make_shared<RenderTexture>(8, 8);
    // Same camera, same scene, another target: if its drawing were skipped as a repetition, this
    // texture would stay empty.
    snapshot->setTargetTexture(fresh);
    RunFrames(3);
    EXPECT_TRUE(PixelIs(*Graphics::ReadPixels(fresh.get()), 0.25f, 0.75f, Color::blue)) << "a camera's own texture";
    snapshot->setTargetTexture(nullptr);
    snapshot->setEnabled(false);

    // What is drawn into a texture may be drawn otherwise by the same commands, so a frame that samples it is always
    // drawn.
    square->material()->setMainTexture(elsewhere);
    const int sampling = repeated();
    RunFrames(4);
    EXPECT_EQ(repeated(), sampling);
}

TEST_F(Drawing, AScreenThatChangesEveryFrameIsDrawnEveryFrameAndKeptAgainOnceItHolds) {
    const Ptr<MeshRenderer> square = Square({0.25f, 0.5f, 0.f}, 0.5f, Colored(Color::red, "Sprite"));
    // Drawn after the square, so that the frames differ from their first draw on and agree again at the last.
    const Ptr<MeshRenderer> after = Square({0.75f, 0.5f, 0.f}, 0.5f, Colored(Color::yellow, "Sprite"));
    // A higher sorting order fixes it as the later of the two draws.
    after->setSortingOrder(1);
    Window::SetDrawsEveryFrame(true);
    const auto repeated = [] { return GlDevice::Current()->framesRepeated(); };
    RunFrames(3);
    // Back and forth, so that each frame draws what the screen held two frames before it.
    for (const Color color : {Color::green, Color::red, Color::green, Color::red, Color::green}) {
        square->material()->setColor(color);
        const int before = repeated();
        RunFrames(1);
        EXPECT_EQ(repeated(), before) << "a frame that changes";
        EXPECT_TRUE(Shows(0.25f, 0.5f, color));
        EXPECT_TRUE(Shows(0.75f, 0.5f, Color::yellow));
    }
    const int moving = repeated();
    RunFrames(4);
    // At least one of the four is left out; how soon is the subject of the next test.
    EXPECT_GT(repeated(), moving) << "once the screen holds";
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::green));
    // A change to its last draw alone, while the screen moves.
    after->material()->setColor(Color::white);
    RunFrames(1);
    square->material()->setColor(Color::red);
    // After this frame the square stays red. The next one therefore begins just as this one did
    // and differs only in its last draw, so a comparison that stopped early would leave the yellow
    // out.
    RunFrames(1);
    after->material()->setColor(Color::yellow);
    const int late = repeated();
    RunFrames(1);
    EXPECT_EQ(repeated(), late);
    EXPECT_TRUE(Shows(0.75f, 0.5f, Color::yellow));
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::red));
}

TEST_F(Drawing, AScreenThatComesToRestIsDrawnOnceMoreAndThenKept) {
    const Ptr<MeshRenderer> square = Square({0.25f, 0.5f, 0.f}, 0.5f, Colored(Color::red, "Sprite"));
    const Ptr<MeshRenderer> after = Square({0.75f, 0.5f, 0.f}, 0.5f, Colored(Color::yellow, "Sprite"));
    after->setSortingOrder(1);
    Window::SetDrawsEveryFrame(true);
    const auto repeated = [] { return GlDevice::Current()->framesRepeated(); };
    RunFrames(4);
    // Two frames that move, the second differing from the first at its first draw, as a bar that fills.
    for (const Color color : {Color::green, Color::white}) {
        square->material()->setColor(color);
        RunFrames(1);
    }
    const int moved = repeated();
    RunFrames(1);
    EXPECT_EQ(repeated(), moved) << "the first frame at rest is drawn, to take the whole of what it draws";
    RunFrames(1);
    EXPECT_EQ(repeated(), moved + 1) << "the next is only rehearsed";
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::white));
    EXPECT_TRUE(Shows(0.75f, 0.5f, Color::yellow));
}

TEST_F(Drawing, ATextureThatCamerasDrawIntoTakesItsNamesOnTheDeviceWithItAndNoOthers) {
    // The texture with the names that the device gave its framebuffer, its colour and its depth,
    // noted while it lives, so that they can be looked up after it is gone.
    struct Target {
        std::shared_ptr<RenderTexture> texture;
        GLuint framebuffer = 0;
        GLint colour = 0;
        GLint depth = 0;
    };
    // After the first, a framebuffer of someone else's, so that the names of the two kinds, counted apart, differ.
    GLuint elsewhere = 0;
    std::vector<Target> targets(4);
    for (Target& target : targets) {
        // Framebuffers, renderbuffers and textures are numbered separately. One framebuffer extra
        // shifts the first count against the second, so that the depth of one target can have the
        // number of another's framebuffer.
        if (&target == &targets[1]) glGenFramebuffers(1, &elsewhere);
        target.texture = std::make_shared<RenderTexture>(4, 4);
        // Makes the framebuffer and leaves it bound, which the two queries below rely on: they ask
        // about whichever one is bound.
        target.framebuffer = GlTexture::Framebuffer(*target.texture);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &target.colour);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &target.depth);
    }
    // One whose depth has the number of another's framebuffer.
    const auto shares = [&](const Target& target) {
        return std::ranges::any_of(targets, [&](const Target& other) {
            return &other != &target && static_cast<GLint>(other.framebuffer) == target.depth;
        });
    };
    const auto doomed = std::ranges::find_if(targets, shares);
    // Without such a pair the test would prove nothing, so it stops here.
    ASSERT_NE(doomed, targets.end());
    // Gives up the last reference, and the texture deletes its names on the device at once.
    doomed->texture.reset();
    EXPECT_FALSE(glIsFramebuffer(doomed->framebuffer));
    EXPECT_FALSE(glIsRenderbuffer(doomed->depth));
    EXPECT_FALSE(glIsTexture(doomed->colour));
    for (const Target& target : targets) {
        if (!target.texture) continue;
        EXPECT_TRUE(glIsFramebuffer(target.framebuffer)) << target.framebuffer;
        EXPECT_TRUE(glIsRenderbuffer(target.depth)) << target.depth;
        EXPECT_TRUE(glIsTexture(target.colour)) << target.colour;
    }
    // Made by the test itself, so no texture deletes it.
    glDeleteFramebuffers(1, &elsewhere);
}

TEST_F(Drawing, ADisabledCameraDrawsIntoATextureOnDemand) {
    Square({0.25f, 0.25f, 0.f}, 0.5f, Colored(Color::red));
    const auto target = std::make_shared<RenderTexture>(16, 16);
    // Disabled, the camera takes no part in the frames; Render draws it once into its target all
    // the same.
    camera->setEnabled(false);
    camera->setTargetTexture(target);
    camera->Render();

    // Twice the size of the target, so the blit has to stretch, and the quarters of the picture
    // must stay where they are.
    RenderTexture copy(32, 32);
    Graphics::Blit(*target, copy);
    const std::shared_ptr<Texture> picture = Graphics::ReadPixels(&copy);
    EXPECT_TRUE(PixelIs(*picture, 0.25f, 0.25f, Color::red));
    EXPECT_TRUE(PixelIs(*picture, 0.25f, 0.75f, Color::blue));
    // The only camera is disabled, so the screen gets no picture, not even the background's blue.
    EXPECT_TRUE(Shows(0.25f, 0.25f, Color::black));
}

TEST_F(Drawing, AReplacementDrawsOnlyWhatCarriesItsTagInItsOwnLook) {
    // The three squares have the tag with the replacement's value, the tag with another value, and
    // no tag. Only the first may be drawn.
    const std::shared_ptr<Material> tagged = Colored(Color::red);
    tagged->SetOverrideTag("Lock", "On");
    const std::shared_ptr<Material> other = Colored(Color::red);
    other->SetOverrideTag("Lock", "Off");
    Square({0.25f, 0.25f, 0.f}, 0.4f, tagged);
    Square({0.75f, 0.25f, 0.f}, 0.4f, other);
    Square({0.25f, 0.75f, 0.f}, 0.4f, Colored(Color::red));
    const std::shared_ptr<Material> mask = Colored(Color::white);
    // The value to match is read from the replacement's own tag, so it has to carry one.
    mask->SetOverrideTag("Lock", "On");
    const auto target = std::make_shared<RenderTexture>(16, 16);
    camera->setEnabled(false);
    camera->setTargetTexture(target);
    camera->setClearMode(ClearMode::Color);
    // A transparent background, so that a square that was left out cannot be mistaken for one
    // drawn in some colour.
    camera->setBackgroundColor(Color::clear);
    camera->RenderWithReplacement(*mask, "Lock");

    const std::shared_ptr<Texture> picture = Graphics::ReadPixels(target.get());
    EXPECT_TRUE(PixelIs(*picture, 0.25f, 0.25f, Color::white));
    EXPECT_TRUE(PixelIs(*picture, 0.75f, 0.25f, Color::clear));
    EXPECT_TRUE(PixelIs(*picture, 0.25f, 0.75f, Color::clear));
    EXPECT_TRUE(PixelIs(*picture, 0.75f, 0.75f, Color::clear));
    // Each replacement keeps only what carries the tag then.
    tagged->SetOverrideTag("Lock", "Off");
    camera->RenderWithReplacement(*mask, "Lock");
    EXPECT_TRUE(PixelIs(*Graphics::ReadPixels(target.get()), 0.25f, 0.25f, Color::clear));

    // The camera itself still draws all of it.
    camera->Render();
    EXPECT_TRUE(PixelIs(*Graphics::ReadPixels(target.get()), 0.25f, 0.75f, Color::red));
}

TEST_F(Drawing, EffectsChangeTheWorldAtAnyScaleAndLeaveTheOverlaySharp) {
    Square({0.25f, 0.25f, 0.f}, 0.5f, Colored(Color::red));
    // Lets the camera draw the world at another size than the screen's; the overlay is not
    // affected.
    camera->setScalable(true);
    const Ptr<ScreenEffect> effect = camera->object().AddComponent<ScreenEffect>();
    // Turns each colour into its opposite, so red becomes cyan and the blue background yellow.
    effect->setMaterial(MaterialOf("uniform sampler2D _MainTex;", "o_color = 1.0 - texture(_MainTex, v_uv);"));
    const std::shared_ptr<Material> plain = Colored(Color::white, "Sprite");
    const Custom overlay([&](DrawList& list) {
        if (!list.camera())
            list.Add({.material = plain.get(), .vertices = QuadOver(list, {61, 0, 1, 64}, Color::green)});
    });

    for (const float scale : {1.f, 0.5f}) {
        Quality::SetWorldScale(scale);
        EXPECT_TRUE(Shows(0.25f, 0.25f, Color::cyan));
        EXPECT_TRUE(Shows(60.5f / 64, 0.75f, Color::yellow));
        EXPECT_TRUE(Shows(61.5f / 64, 0.75f, Color::green));
    }

    // Switched off, it leaves the world as it is.
    effect->setEnabled(false);
    EXPECT_TRUE(Shows(0.25f, 0.25f, Color::red));
    EXPECT_TRUE(Shows(0.75f, 0.75f, Color::blue));
}

TEST_F(Drawing, AWorldDrawnLargerThanTheScreenBlendsWhatItsEdgesCutAndOneDrawnAtItsSizeDoesNot) {
    // A red square's right edge a tenth of the way into a column of pixels.
    Square({32.6f / 128, 0.5f, 0.f}, 32.6f / 64, Colored(Color::red));
    camera->setScalable(true);
    const std::pair<float, Color> scales[] = {{1.f, Color::red}, {2.f, Color(0.5f, 0.f, 0.5f)}};
    for (const auto& [scale, edge] : scales) {
        Quality::SetWorldScale(scale);
        EXPECT_TRUE(Shows(31.5f / 64, 0.5f, Color::red)) << scale;
        EXPECT_TRUE(PixelIs(*Screen::Capture(), 32.5f / 64, 0.5f, edge, 0.05f)) << scale;
        EXPECT_TRUE(Shows(33.5f / 64, 0.5f, Color::blue)) << scale;
    }
    // The scale is a setting of the engine and not of this camera, so the full size is restored
    // before the next check.
    Quality::SetWorldScale(1.f);

    // The scales that can be asked for run from a quarter to double.
    for (const auto& [asked, taken] : {std::pair(0.1f, 0.25f), {0.3f, 0.3f}, {1.5f, 1.5f}, {3.f, 2.f}}) {
        Quality::SetWorldScale(asked);
        EXPECT_EQ(Quality::WorldScale(), taken) << asked;
    }
    Quality::SetWorldScale(1.f);
}

TEST_F(Drawing, MasksAndEmbeddedModelsKeepTheOrderOfACanvas) {
    const Ptr<MeshRenderer> model = Square({0.5f, 0.5f, 5.f}, 2.f, Colored(Color::red));
    // Embedded, the model is not drawn with the world; it appears where a canvas asks for it.
    model->setEmbedded(true);
    // Nearer than the model and in its way. The model must still show, since its place in the
    // canvas decides and not its distance.
    Square({0.5f, 0.5f, 2.f}, 2.f, Colored(Color::black));
    const std::shared_ptr<Material> ui = Colored(Color::white, "Sprite");
    ui->SetFloat("_ZTest", 0.f);
    const Custom canvas([&](DrawList& list) {
        // Draws in the camera's list, in world units, and leaves the overlay empty.
        if (!list.camera()) return;
        const auto add = [&](Rect area, Color color, DrawMask mask = {}) {
            list.Add({.material = ui.get(), .vertices = QuadOver(list, area, color), .mask = mask});
        };
        add({0, 0, 1, 1}, Color::green);
        // Writes no colour and raises the stencil to 1 over the left half. The model below asks
        // for exactly 1 and is clipped to the lower half, so it shows in the lower left quarter
        // only.
        add({0, 0, 0.5f, 1}, Color::white, {.stencil = StencilMode::Increment, .writesColor = false});
        list.Embed(std::array<Renderer*, 1>{model},
                   {.mask = {.clip = Rect(0, 0, 1, 0.5f), .stencil = StencilMode::Test, .reference = 1}});
        // Submitted after the model and therefore on top of it, which shows that the canvas goes
        // on in order after an embedded thing.
        add({0, 0, 0.1f, 0.1f}, Color::yellow);
    });

    EXPECT_TRUE(Shows(0.25f, 0.25f, Color::red));
    EXPECT_TRUE(Shows(0.75f, 0.25f, Color::green));
    EXPECT_TRUE(Shows(0.25f, 0.75f, Color::green));
    EXPECT_TRUE(Shows(0.05f, 0.05f, Color::yellow));
}

TEST_F(Drawing, SunAmbientFogAndSkyReachTheShaders) {
    Square({0.25f, 0.5f, 0.f}, 0.4f, Colored(Color::white, "Lit"));
    // Unturned, the light shines along +z, straight onto squares that face the camera. White takes
    // the sun's red and the ambient green together as yellow.
    const Ptr<Light> sun = Make<Light>();
    sun->setColor(Color::red);
    sun->setIntensity(1.f);
    Lighting::Current() = {.sky = Material::OfShader("GradientSky"), .ambient = Color::green, .fogColor = Color::black};
    Lighting::Current().sky->SetColor("_HorizonColor", Color::magenta);
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::yellow));
    EXPECT_TRUE(Shows(0.75f, 0.5f, Color::magenta));

    // The sun now shines on the back, so only the ambient green is left. The square is 10 units
    // from the camera, half of the way to the fog's end, so the black fog takes half: 0.5.
    sun->transform().setEuler({0.f, 180.f, 0.f});
    Lighting::Current().fog = true;
    Lighting::Current().fogEnd = 20.f;
    EXPECT_TRUE(Shows(0.25f, 0.5f, {0.f, 0.5f, 0.f}));
}

TEST_F(Drawing, AnOpaqueSkyStandsForTheClearUnlessSomethingBeforeItBlends) {
    Lighting::Current() = {.sky = Material::OfShader("GradientSky")};
    Lighting::Current().sky->SetColor("_HorizonColor", Color::magenta);
    const Ptr<MeshRenderer> square = Square({0.25f, 0.5f, 0.f}, 0.4f, Colored(Color::red));
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::red));
    EXPECT_TRUE(Shows(0.75f, 0.5f, Color::magenta));

    // Half see-through but in an opaque queue, it lies over the clear, not over the last picture.
    square->material()->setColor(Color::red.WithAlpha(0.5f));
    square->material()->SetFloat("_SrcBlend", static_cast<float>(BlendFactor::SrcAlpha));
    square->material()->SetFloat("_DstBlend", static_cast<float>(BlendFactor::OneMinusSrcAlpha));
    square->transform().setPosition({0.75f, 0.5f, 0.f});
    // Half red over the clear's blue gives (0.5, 0, 0.5). The last picture showed magenta here, so
    // without a clear it would be (1, 0, 0.5).
    EXPECT_TRUE(Shows(0.75f, 0.5f, {0.5f, 0.f, 0.5f}));
    EXPECT_TRUE(Shows(0.25f, 0.5f, Color::magenta));
}

TEST_F(Drawing, ASkyThatLeavesPixelsAsTheyWereOrBlendsLiesOverTheClear) {
    // Magenta on the right half, and on the left as the sky says: what it leaves there is the clear's blue, never the
    // picture of the frame before.
    const auto skyOf = [](std::string_view blend, std::string_view left) {
        // The vertex stage passes the positions on unchanged and ignores the camera, so the sky
        // stays put on the screen. `left` is the statement run for the left half alone.
        return std::make_shared<Material>(Shader::FromText(fmt::format(R"(#pragma queue Background
#pragma depth_write off
{}
varying vec2 v_uv;
#pragma vertex
void main() {{ v_uv = a_uv; gl_Position = vec4(a_position, 1.0); }}
#pragma fragment
void main() {{
    o_color = vec4(1.0, 0.0, 1.0, 1.0);
    if (v_uv.x < 0.5) {{ {} }}
}})",
                                                                       blend, left),
                                                           "test/Sky"));
    };
    const struct {
        const char* what;
        std::shared_ptr<Material> sky;
        Color left;
    } cases[] = {
        {"opaque", skyOf("", ""), Color::magenta},
        {"discarding", skyOf("", "discard;"), Color::blue},
        {"half see-through", skyOf("#pragma blend alpha", "o_color.a = 0.5;"), {0.5f, 0.f, 1.f}},
    };
    for (const auto& [what, sky, left] : cases) {
        SCOPED_TRACE(what);
        // An opaque sky with a red square first, so that the last picture has red on the left. If
        // the clear were left out for the sky under test, that red would show through.
        Lighting::Current() = {.sky = Material::OfShader("GradientSky")};
        const Ptr<MeshRenderer> square = Square({0.25f, 0.5f, 0.f}, 0.4f, Colored(Color::red));
        EXPECT_TRUE(Shows(0.25f, 0.5f, Color::red));
        square->object().DestroyNow();
        Lighting::Current() = {.sky = sky};
        EXPECT_TRUE(Shows(0.25f, 0.5f, left));
        // The right half is covered whichever sky it is. On the left, half magenta over blue gives
        // (0.5, 0, 1).
        EXPECT_TRUE(Shows(0.75f, 0.5f, Color::magenta));
    }
}

TEST_F(Drawing, TheSkyIsDrawnOnlyRoundAWallThatHidesItBeforeTheFarPlane) {
    Lighting::Current() = {.sky = Material::OfShader("GradientSky")};
    Lighting::Current().sky->SetColor("_HorizonColor", Color::magenta);
    const Ptr<MeshRenderer> wall = Square({0.5f, 0.5f, 5.f}, 1.2f, Colored(Color::red));
    // The draws tell how the sky was cut: 1 means the wall hides it altogether, 2 a wall and one
    // piece, and 5 a wall and four strips round it. `sky` lists places that must show the sky.
    const struct {
        const char* what;
        Vec3 position;
        Vec3 euler;
        float side;
        int draws;  // the wall's and the sky's
        std::vector<Vec2> sky;
    } cases[] = {
        {"over the whole view", {0.5f, 0.5f, 5.f}, {}, 1.2f, 1, {}},
        {"leaving the left open", {0.7f, 0.5f, 5.f}, {}, 1.2f, 2, {{0.01f, 0.01f}, {0.09f, 0.99f}}},
        {"short of each side", {0.5f, 0.5f, 5.f}, {}, 0.9f, 5, {{0.01f, 0.5f}, {0.5f, 0.99f}, {0.96f, 0.03f}}},
        {"turned away", {0.5f, 0.5f, 5.f}, {0.f, 180.f, 0.f}, 1.2f, 2, {{0.5f, 0.5f}}},
        {"askew, leaving the corners open", {0.5f, 0.5f, 5.f}, {0.f, 0.f, 45.f}, 1.2f, 2, {{0.01f, 0.01f}}},
        {"turned aside but still over the view", {0.5f, 0.5f, 5.f}, {0.f, 30.f, 0.f}, 1.3f, 1, {}},
        // Mirrored, its other face is the front.
        {"mirrored", {0.5f, 0.5f, 5.f}, {}, -1.2f, 1, {}},
        {"mirrored and turned away", {0.5f, 0.5f, 5.f}, {0.f, 180.f, 0.f}, -1.2f, 2, {{0.5f, 0.5f}}},
    };
    for (const auto& [what, position, euler, side, draws, sky] : cases) {
        // A negative side mirrors one axis only, which turns the front to the other face;
        // mirroring two would turn it back.
        wall->transform().SetLocal(position, Quat::Euler(euler.x, euler.y, euler.z),
                                   Vec3(side, std::abs(side), std::abs(side)));
        const std::shared_ptr<Texture> picture = Screen::Capture();
        EXPECT_EQ(Graphics::Statistics().draws, draws) << what;
        for (const Vec2 at : sky) EXPECT_TRUE(PixelIs(*picture, at.x, at.y, Color::magenta)) << what;
        // Where the wall is turned by half a turn, the middle is not its red: its back is culled
        // or, mirrored, its front faces away.
        if (euler.y != 180.f) EXPECT_TRUE(PixelIs(*picture, 0.5f, 0.5f, Color::red)) << what;
    }
}

TEST_F(Drawing, ASingleTexelReadsTheSameAndAPictureGrownFromItIsFilteredAgain) {
    const auto texture = std::make_shared<Texture>(1, 1);
    // A texture of one texel gives the same colour wherever it is read, so its wrap and filter
    // make no difference to the picture.
    texture->setWrap(TextureWrap::Repeat);
    texture->SetPixel(0, 0, Color::green);
    const Ptr<MeshRenderer> square = Square({0.5f, 0.5f, 0.f}, 1.f, Colored(Color::white, "Sprite"));
    square->material()->setMainTexture(texture);
    EXPECT_TRUE(Shows(0.02f, 0.02f, Color::green));
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::green));

    // Now the filter matters again: the middle lies between the two texels, so a setting left over
    // from the single texel would show one of them unblended.
    texture->Resize(2, 1);
    texture->SetPixels(std::array<Color32, 2>{Color::red, Color::blue});
    EXPECT_TRUE(Shows(0.5f, 0.5f, {0.5f, 0.f, 0.5f})) << "linear filtering blends the two";
}

TEST_F(Drawing, AStaticBatchLooksTheSameInOneDraw) {
    const std::shared_ptr<Material> red = Colored(Color::red);
    const Ptr<StaticBatch> batch = Make<StaticBatch>();
    // Away from the origin, so that vertices merged without regard to the batch's own place would
    // land beside the view.
    batch->transform().setPosition({3.f, 0.f, 0.f});
    Square({0.25f, 0.25f, 0.f}, 0.2f, red)->object().SetParent(&batch->object());
    const Ptr<MeshRenderer> mirrored = Square({0.75f, 0.75f, 0.f}, 0.2f, red);
    mirrored->object().SetParent(&batch->object());
    // The mirrored one has its winding reversed, and merged with the other it can no longer have a
    // front of its own. Its triangles must be turned, or it would be culled.
    mirrored->transform().setLocalScale({-0.2f, 0.2f, 0.2f});
    const std::vector<Color32> before = Screen::Capture()->GetPixels();
    EXPECT_EQ(Graphics::Statistics().draws, 2);

    // The start has enough to do: the batch is built on the next frame.
    RunFrames(2);
    // The whole picture is compared, so that a shift of a single pixel would fail.
    EXPECT_TRUE(Screen::Capture()->GetPixels() == before);
    EXPECT_EQ(Graphics::Statistics().draws, 1);
    // The merged renderer is a child of the batch named after the material that its parts share.
    const Ptr<MeshRenderer> merged = batch->object().Find("Batch of " + red->name())->GetComponent<MeshRenderer>();
    EXPECT_TRUE(merged->mesh()->leftToDevice());
}

TEST_F(Drawing, ABatchTakesItsRoomOnceHoweverLargeItsMeshes) {
    // Three grids merged in one frame: the batch's vertices and indices grow no more often for larger ones.
    const auto allocationsOfBatching = [&](uint32_t side) {
        const std::shared_ptr<Mesh> grid = Grid(side);
        const Ptr<StaticBatch> batch = Make<StaticBatch>();
        const std::shared_ptr<Material> red = Colored(Color::red);
        for (const float x : {0.25f, 0.5f, 0.75f})
            Square({x, 0.5f, 0.f}, 0.2f, red)->object().SetParent(&batch->object());
        for (MeshRenderer* square : batch->object().GetComponentsInChildren<MeshRenderer>()) square->setMesh(grid);
        // The start passes before the count begins, so that the two frames counted are those that
        // build the batch.
        RunFrames();
        const int allocations = CountAllocations([&] { RunFrames(2); });
        // Makes sure that the batch has taken over, as the count would mean nothing otherwise.
        Screen::Capture();
        EXPECT_EQ(Graphics::Statistics().draws, 1) << side;
        batch->object().DestroyNow();
        return allocations;
    };
    // Run once for nothing, so that what is allocated only the first time is not in either of the
    // numbers compared.
    allocationsOfBatching(4);
    EXPECT_EQ(allocationsOfBatching(40), allocationsOfBatching(10));
}

TEST_F(Drawing, ABigStaticBatchIsBuiltOverFramesAndTakesOverInOne) {
    // A square drawn over and over, 120,000 indices a mesh: more than a frame merges.
    const auto heavy = [](Color color) {
        std::vector<uint32_t> indices;
        // Gives the list its length, 20,000 * 6 = 120,000; the values are replaced just below by
        // the quad's own corners, so that the triangles wind as its own do.
        for (int i = 0; i < 20'000; ++i) indices.insert(indices.end(), {0, 1, 2, 0, 2, 3});
        const std::shared_ptr<Mesh> quad = Mesh::Of(MeshShape::Quad);
        const std::vector<uint32_t>& corners = quad->indices();
        for (size_t i = 0; i < indices.size(); ++i) indices[i] = corners[i % corners.size()];
        auto mesh = std::make_shared<Mesh>(quad->vertices(), std::move(indices));
        const std::shared_ptr<Material> material = Colored(color);
        return std::pair(mesh, material);
    };
    const auto [redMesh, red] = heavy(Color::red);
    const auto [blueMesh, blue] = heavy(Color::blue);
    const Ptr<StaticBatch> batch = Make<StaticBatch>();
    // Two materials, so two batches: red from the outer squares and blue from the middle one.
    for (const auto& [x, mesh, material] :
         {std::tuple(0.25f, redMesh, red), std::tuple(0.5f, blueMesh, blue), std::tuple(0.75f, redMesh, red)}) {
        const Ptr<MeshRenderer> square = Square({x, 0.5f, 0.f}, 0.2f, material);
        square->setMesh(mesh);
        square->object().SetParent(&batch->object());
    }
    const std::vector<Color32> before = Screen::Capture()->GetPixels();
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::blue));
    ASSERT_EQ(Graphics::Statistics().draws, 3);

    // Until both batches are whole, the squares draw as they are; then the two take over together.
    int frames = 0;
    // Each frame is compared as a whole, so a batch that appeared beside its squares or too early
    // would be noticed. The limit keeps the loop from running for ever if the batches never come.
    while (Graphics::Statistics().draws == 3 && frames < 20) {
        RunFrames();
        ++frames;
        EXPECT_TRUE(Screen::Capture()->GetPixels() == before) << "frame " << frames;
    }
    // Fewer frames would mean that more indices were merged at once than a frame should take.
    EXPECT_GE(frames, 3);
    EXPECT_EQ(Graphics::Statistics().draws, 2);
    EXPECT_TRUE(batch->object().Find("Batch of " + blue->name()));

    // One destroyed while under way goes with nothing left to do.
    const Ptr<StaticBatch> gone = Make<StaticBatch>();
    const Ptr<MeshRenderer> square = Square({0.5f, 0.25f, 0.f}, 0.2f, red);
    square->setMesh(redMesh);
    square->object().SetParent(&gone->object());
    // Two frames are enough to begin and too few to finish, so the batch is destroyed with work
    // still under way.
    RunFrames(2);
    gone->object().Destroy();
    RunFrames(5);
    // Two batches as before: nothing of the destroyed one is drawn, neither its square nor a
    // merged mesh.
    EXPECT_EQ(Graphics::Statistics().draws, 2);
}

TEST_F(Drawing, WhatABatchHasMergedIsNotHeldTwiceWhileItsRenderersStillDraw) {
    // Meshes as a file gives them: left to the device, and made again by their file once released. All white, so that
    // the batches, which hold them moved, blend no shades differently.
    const auto fromFile = [](uint32_t side) {
        std::shared_ptr<Mesh> mesh = Grid(side, false);
        for (Vertex& vertex : mesh->EditVertices()) vertex.color = Color32(Color::white);
        mesh->LeaveToDevice();
        // Keeps copies of the data, as a file would. It holds the mesh by a plain pointer, because
        // a shared one stored within the mesh itself would keep it alive for ever.
        mesh->SetRefill([mesh = mesh.get(), vertices = mesh->vertices(), indices = mesh->indices()] {
            mesh->Restore(vertices, indices);
        });
        return mesh;
    };
    const Ptr<StaticBatch> batch = Make<StaticBatch>();
    const auto place = [&](const std::shared_ptr<Mesh>& mesh, Vec3 center, Color color) {
        // A material for each square, so each of the four makes a batch of its own.
        const Ptr<MeshRenderer> square = Square(center, 0.2f, Colored(color));
        square->setMesh(mesh);
        square->object().SetParent(&batch->object());
        return square;
    };
    // Merged in the first frame after the start, on its own: 240,000 indices are more than a frame's share.
    const std::shared_ptr<Mesh> seen = fromFile(200);
    const Ptr<MeshRenderer> seenSquare = place(seen, {0.25f, 0.5f, 0.f}, Color::red);
    // Out of sight, so never drawn, merged in the second; the two others hold the batches back a frame more.
    const std::shared_ptr<Mesh> unseen = fromFile(4);
    place(unseen, {5.f, 0.5f, 0.f}, Color::green);
    place(fromFile(200), {0.5f, 0.5f, 0.f}, Color::yellow);
    place(fromFile(200), {0.75f, 0.5f, 0.f}, Color::white);
    const std::vector<Color32> before = Screen::Capture()->GetPixels();
    // Three and not four: the one out of sight is not drawn.
    ASSERT_EQ(Graphics::Statistics().draws, 3);

    // The start passes first, so that the heap is measured round the frame that merges the large
    // mesh and nothing more.
    RunFrames();
    const auto heap = static_cast<int64_t>(ProcessMemory::HeapBytes());
    RunFrames();
    // Merging read the drawn mesh back from the device, and sent the batch there. The device still draws the mesh,
    // so what was read back goes again: only the batch's copy on the device is left of the frame.
    const int64_t growth = static_cast<int64_t>(ProcessMemory::HeapBytes()) - heap;
    // Holding both the vertices read back and the batch's copy would make the growth larger than
    // one mesh.
    EXPECT_LT(growth, static_cast<int64_t>(seen->byteSize())) << "grew " << growth;
    EXPECT_FALSE(seen->released());
    EXPECT_TRUE(Screen::Capture()->GetPixels() == before);
    EXPECT_TRUE(seenSquare->enabled());

    // Merged, the one that was never drawn waits in its file.
    RunFrames();
    EXPECT_TRUE(unseen->released());
    // The number of vertices, 5 * 5, is still known although the vertices are gone.
    EXPECT_EQ(unseen->vertexCount(), 25);
    EXPECT_EQ(unseen->byteSize(), 0u) << "what waits in its file holds no memory";
    EXPECT_TRUE(Screen::Capture()->GetPixels() == before);
    EXPECT_TRUE(seenSquare->enabled());

    // Once the batches take over, the one drawn lets go of its copy on the device too, and the picture stays.
    RunFrames(2);
    // The old renderers are switched off only now, when all the batches are ready, and with that
    // nothing needs the drawn mesh on the device any more.
    EXPECT_FALSE(seenSquare->enabled());
    EXPECT_TRUE(seen->released());
    EXPECT_TRUE(Screen::Capture()->GetPixels() == before);
    EXPECT_EQ(unseen->vertices().size(), 25) << "read again from its file";
}

TEST_F(Drawing, SpritesAndLinesStayWhileImmediateDrawingLastsAFrame) {
    const auto atlas = std::make_shared<Texture>(2, 1);
    atlas->SetPixels(std::array<Color32, 2>{Color::red, Color::green});
    atlas->setFilter(TextureFilter::Nearest);
    const Ptr<SpriteRenderer> sprite = Make<SpriteRenderer>();
    // Cut from the second texel alone, so it must be green and nothing of the red beside it. At 4
    // texels a unit it covers 0.25 by 0.25 from the origin.
    sprite->setSprite(std::make_shared<Sprite>(atlas, Rect(1, 0, 1, 1), Vec2::zero, Vec4::zero, 4.f));
    const Ptr<LineRenderer> line = Make<LineRenderer>();
    line->setSharedMaterial(Colored(Color::yellow));
    // The line is 0.1 wide about 0.5, so 0.53 is on it and 0.58 beside it.
    line->setWidthMultiplier(0.1f);
    line->positions() = {{0.f, 0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {1.f, 0.5f, 0.f}};
    Graphics::DrawMesh(Mesh::Of(MeshShape::Sphere), Mat4::TRS({0.8f, 0.2f, 0.f}, Quat::identity, Vec3::one * 0.2f),
                       Colored(Color::red));
    // Through the middle of a row of pixels, so that rounding cannot move it to the next.
    DebugShapes::Line({0.f, 57.5f / 64, 0.f}, {1.f, 57.5f / 64, 0.f}, Color::cyan);

    EXPECT_TRUE(Shows(0.8f, 0.2f, Color::red));
    EXPECT_TRUE(Shows(0.5f, 57.5f / 64, Color::cyan));
    // Ends the frame for which the sphere and the debug line were asked; the sprite and the line
    // belong to components and are drawn again.
    RunFrames();
    EXPECT_TRUE(Shows(0.8f, 0.2f, Color::blue));
    EXPECT_TRUE(Shows(0.5f, 57.5f / 64, Color::blue));
    EXPECT_TRUE(Shows(0.05f, 0.2f, Color::green));
    EXPECT_TRUE(Shows(0.7f, 0.53f, Color::yellow));
    EXPECT_TRUE(Shows(0.7f, 0.58f, Color::blue));
}

TEST_F(Drawing, ALineNarrowsAndShadesByItsLengthAlongIt) {
    // 0.8 long in four stretches of three lengths, one point given twice: from 0.4 wide and red at its start to nothing
    // and green at its end.
    const auto lineOf = [&](std::vector<Vec3> positions) {
        const Ptr<LineRenderer> line = Make<LineRenderer>();
        line->setSharedMaterial(Colored(Color::white));
        line->positions() = std::move(positions);
        return line;
    };
    const Ptr<LineRenderer> line = lineOf({{0.1f, 0.5f, 0.f},
                                           {0.3f, 0.5f, 0.f},
                                           {0.4f, 0.5f, 0.f},
                                           {0.4f, 0.5f, 0.f},
                                           {0.6f, 0.5f, 0.f},
                                           {0.9f, 0.5f, 0.f}});
    line->SetWidths(0.4f, 0.f);
    line->SetColors(Color::red, Color::green);
    // Two points make a line; none make nothing. One just below the view reaches into it by its width.
    lineOf({{0.f, 0.15f, 0.f}, {1.f, 0.15f, 0.f}})->setWidthMultiplier(0.05f);
    lineOf({});
    lineOf({{0.f, -0.1f, 0.f}, {1.f, -0.1f, 0.f}})->setWidthMultiplier(0.4f);
    // Bent upwards at x = 0.5 and 0.16 wide, with a picture of red under green, yellow under white: across it from
    // its lower side to its upper, along it from its start to its end. Its start is square to its first stretch.
    const auto picture2x2 = std::make_shared<Texture>(2, 2);
    picture2x2->SetPixels(std::vector<Color32>{Color::red, Color::yellow, Color::green, Color::white});
    picture2x2->setFilter(TextureFilter::Nearest);
    const Ptr<LineRenderer> bent = lineOf({{0.1f, 0.85f, 0.f}, {0.5f, 0.85f, 0.f}, {0.5f, 1.2f, 0.f}});
    bent->setSharedMaterial(MaterialOf("uniform sampler2D _MainTex;", "o_color = texture(_MainTex, v_uv);"));
    bent->sharedMaterial()->SetTexture("_MainTex", picture2x2);
    bent->setWidthMultiplier(0.16f);

    const std::shared_ptr<Texture> picture = Screen::Capture();
    // Two triangles for each stretch: four in the long line, where the doubled point adds none,
    // one in each of the straight ones, two in the bent one and none for the empty.
    EXPECT_EQ(Graphics::Statistics().triangles, 2 * (4 + 1 + 1 + 2));
    const struct {
        float along;
        Color color;
    } cases[] = {{0.125f, {0.875f, 0.125f, 0.f}},
                 {0.25f, {0.75f, 0.25f, 0.f}},
                 {0.5f, {0.5f, 0.5f, 0.f}},
                 {0.75f, {0.25f, 0.75f, 0.f}}};
    // A quarter of the way along, x is 0.3, half the width is 0.2 * 0.75 = 0.15 and the colour is
    // a quarter green. Points at 0.8 of the half width are on the line, and those 0.03 beyond it
    // are off.
    for (const auto& [along, color] : cases) {
        const float x = 0.1f + 0.8f * along;
        const float half = 0.2f * (1.f - along);
        EXPECT_TRUE(PixelIs(*picture, x, 0.5f + 0.8f * half, color)) << along;
        EXPECT_TRUE(PixelIs(*picture, x, 0.5f - 0.8f * half, color)) << along;
        EXPECT_TRUE(PixelIs(*picture, x, 0.5f + half + 0.03f, Color::blue)) << along;
    }
    EXPECT_TRUE(PixelIs(*picture, 0.5f, 0.15f, Color::white));
    // The line below the view is centred at -0.1 and reaches 0.2 up from there, to 0.1, so it must
    // not be dropped although both of its points are out of sight.
    EXPECT_TRUE(PixelIs(*picture, 0.5f, 0.05f, Color::white));
    // The bent line is 0.75 long, so the picture changes at 0.375, just before the bend: 0.3 is in
    // its first half, and the upward stretch at 0.95 in its second. Upwards, the side that was the
    // upper one is on the left.
    for (const auto& [u, v, color] : {std::tuple(0.3f, 0.818f, Color::red),
                                      {0.3f, 0.882f, Color::green},
                                      {0.12f, 0.8f, Color::red},
                                      {0.08f, 0.85f, Color::blue},
                                      {0.47f, 0.95f, Color::white},
                                      {0.53f, 0.95f, Color::yellow}})
        EXPECT_TRUE(PixelIs(*picture, u, v, color)) << u << " " << v;
}

TEST_F(Drawing, ATrailLeavesAPointWhereItHasGoneFarEnoughAndLetsItGoInTime) {
    RunFrames(180);  // some seconds into the game, more than half its points' time
    const Ptr<TrailRenderer> trail = Make<TrailRenderer>("trail");
    trail->setSharedMaterial(Colored(Color::white));
    trail->setTime(10.f);
    trail->setMinVertexDistance(0.5f);
    trail->setWidthMultiplier(0.1f);
    // Moves and then runs one frame, so that the trail sees each place once.
    const auto goTo = [&](float x) {
        trail->transform().setPosition({x, 0.5f, 0.f});
        RunFrames();
    };
    for (int step = 0; step <= 6; ++step) goTo(0.25f * static_cast<float>(step));
    EXPECT_EQ(trail->pointCount(), 3) << "at 0, 0.75 and 1.5: half a unit from the last point is not yet far enough";
    const Bounds along = trail->bounds();
    // The first point is at 0, and half of the width of 0.1 goes beyond it.
    EXPECT_NEAR(along.min().x, -0.05f, 1e-5f) << "from its first point, widened by its width";
    EXPECT_TRUE(Shows(0.1f, 0.5f, Color::white));

    trail->setEmitting(false);
    // Far to the left: if the trail still reached to its object, the bounds would begin near -3.
    goTo(-3.f);
    EXPECT_EQ(trail->pointCount(), 3) << "leaving none, and not reaching where it is";
    EXPECT_NEAR(trail->bounds().min().x, -0.05f, 1e-5f);

    // Left 8, 5 and 2 frames ago: each goes once it is older than its time.
    trail->setTime(0.2f);
    RunFrames();
    EXPECT_EQ(trail->pointCount(), 2);
    RunFrames(2);
    // The middle point was kept at 5 frames of age and is gone at 7, so 0.2 seconds lie between
    // the two.
    EXPECT_EQ(trail->pointCount(), 1);
    RunFrames(3);
    EXPECT_EQ(trail->pointCount(), 0);
    EXPECT_TRUE(Shows(0.1f, 0.5f, Color::blue));

    // Switched off, it drops what it left and draws nothing, however it goes.
    trail->setTime(10.f);
    trail->setEmitting(true);
    for (int step = 0; step <= 6; ++step) goTo(0.25f * static_cast<float>(step));
    ASSERT_EQ(trail->pointCount(), 3);
    trail->setEnabled(false);
    // It moves as far as before while switched off, so points left in that time would be counted
    // here.
    for (int step = 0; step <= 6; ++step) goTo(0.25f * static_cast<float>(step));
    EXPECT_EQ(trail->pointCount(), 0);
    EXPECT_TRUE(Shows(0.1f, 0.5f, Color::blue));
    EXPECT_EQ(Graphics::Statistics().draws, 0);
    trail->setEnabled(true);
    EXPECT_TRUE(Shows(0.1f, 0.5f, Color::blue)) << "nor what it left before";
    // Two places a whole unit apart, enough for a new stretch through the middle. The points
    // dropped earlier must not be joined to it.
    goTo(0.f);
    goTo(1.f);
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::white));
    EXPECT_EQ(Graphics::Statistics().draws, 1) << "on again, it is drawn once";
}

TEST_F(Drawing, AWireBoxDrawsTheEdgesOfItsBoundsAndACubeThoseOfItsPlacement) {
    // Edges through the middles of pixels, on a screen of 64 by 64.
    const auto at = [](float pixels) { return pixels / 64; };
    // The sides are 31 and 21 pixels about the middle at 32, so the edges run at 16.5 and 47.5
    // across and at 21.5 and 42.5 up. Seen straight on, the front and the back of the box
    // coincide.
    DebugShapes::Box(Bounds::FromSize({0.5f, 0.5f, 0.f}, {at(31.f), at(21.f), 0.5f}), Color::cyan);
    const std::shared_ptr<Texture> box = Screen::Capture();
    for (const auto [u, v] : {std::pair(32.f, 21.5f), {32.f, 42.5f}, {16.5f, 32.f}, {47.5f, 32.f}})
        EXPECT_TRUE(PixelIs(*box, at(u), at(v), Color::cyan)) << u << " " << v;
    // The middle of the box, and one pixel beyond each edge, to show that the lines are one pixel
    // wide and there is no fill.
    for (const auto [u, v] : {std::pair(32.f, 32.f), {32.f, 20.5f}, {32.f, 43.5f}, {15.5f, 32.f}, {48.5f, 32.f}})
        EXPECT_TRUE(PixelIs(*box, at(u), at(v), Color::blue)) << u << " " << v;

    // Leaning its depth up and to the right, so that each of the twelve edges shows apart: the face in front from
    // 14.5 to 38.5 pixels across and up, the one behind from 26.5 to 50.5, and the edges between them aslant.
    Mat4 leaning = Mat4::Translation({at(32.5f), at(32.5f), 0.f});
    // The cube runs from -0.5 to 0.5 on each axis. The first two entries make it 24 pixels wide
    // and high; those below shift it by 12 pixels for a unit of depth, so the front face moves by
    // -6 and the back one by +6 from 32.5.
    leaning(0, 0) = leaning(1, 1) = at(24.f);
    leaning(0, 2) = leaning(1, 2) = at(12.f);
    leaning(2, 2) = 0.5f;
    DebugShapes::Cube(leaning, Color::cyan);
    const std::shared_ptr<Texture> cube = Screen::Capture();
    for (const auto [u, v] : {std::pair(20.5f, 14.5f),
                              {20.5f, 38.5f},
                              {14.5f, 20.5f},
                              {38.5f, 20.5f},  // in front
                              {44.5f, 26.5f},
                              {44.5f, 50.5f},
                              {26.5f, 44.5f},
                              {50.5f, 44.5f},  // behind
                              {20.5f, 20.5f},
                              {44.5f, 20.5f},
                              {20.5f, 44.5f},
                              {44.5f, 44.5f}}) {  // between
        EXPECT_TRUE(PixelIs(*cube, at(u), at(v), Color::cyan)) << u << " " << v;
    }
    // Places between the lines and outside the shape, where an edge joining the wrong corners
    // would pass.
    for (const auto [u, v] : {std::pair(32.5f, 20.5f),
                              {44.5f, 32.5f},
                              {8.5f, 8.5f},
                              {56.5f, 56.5f},
                              {32.5f, 8.5f},
                              {56.5f, 38.5f},
                              {38.5f, 56.5f}}) {
        EXPECT_TRUE(PixelIs(*cube, at(u), at(v), Color::blue)) << u << " " << v;
    }
}

TEST_F(Drawing, TheScreenGrowsOffScreenAndAssetsOutliveTheContext) {
    const std::shared_ptr<Material> red = Colored(Color::red);
    Square({0.5f, 0.5f, 0.f}, 4.f, red);
    // Wider than it is high, so the camera sees 1.5 units across; the square of side 4 still
    // covers all of it.
    Screen::SetSize(300, 200);
    EXPECT_EQ(Screen::Capture()->width(), 300);
    EXPECT_TRUE(Shows(0.99f, 0.99f, Color::red));

    // The material outlives the device that compiled its shader, so the next one has to compile it
    // again when it is drawn.
    RestartEngine();
    MakeCamera();
    Square({0.5f, 0.5f, 0.f}, 1.f, red);
    EXPECT_TRUE(Shows(0.5f, 0.5f, Color::red));
}

}  // namespace
}  // namespace engine
