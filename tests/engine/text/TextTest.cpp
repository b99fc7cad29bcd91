/*
 * Checks text from shaping and layout down to atlas texels and pixels on the screen. Cases with a
 * scene build it from a template string or by Make, change a text through its setters, an animator
 * or its rect, and then read back sizes, mesh vertices, quads or events, running frames first
 * where the result depends on per-frame work. Drawn cases reduce the middle row of a captured
 * picture to a few letters and match those against a pattern. Cases for the atlas and typefaces
 * need no scene and compare distance fields, page faults, memory maps or thread time. The shared
 * atlas and the helper start are common to the process, so a case that replaces the helper start
 * resets it before it ends.
 */
#include "engine/text/Text.h"

#include <pthread.h>
#include <sys/resource.h>

#include <future>
#include <set>

#include "engine/animation/Animator.h"
#include "engine/base/Files.h"
#include "engine/base/ProcessMemory.h"
#include "engine/base/Strings.h"
#include "engine/device/Screen.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/text/Font.h"
#include "engine/text/TextSettings.h"
#include "engine/text/WorldText.h"
#include "engine/text/glyphs/GlyphAtlas.h"
#include "engine/text/glyphs/Typeface.h"
#include "engine/text/layout/ShapedText.h"
#include "engine/ui/Canvas.h"
#include "support/DrawnTest.h"

namespace engine {

/// Counts the meshes that its graphic builds.
class MeshCount : public MeshModifier {
    CLASS(MeshCount, MeshModifier)

public:
    // Leaves the mesh as it came, so counting does not alter what is drawn.
    void ModifyMesh(UiMesh& /*mesh*/) override { ++meshes; }

    int meshes = 0;
};

DESCRIBE(MeshCount)

namespace {

/// A text on an overlay canvas whose units are pixels. `fields` and `others` are spliced into its node.
std::string Label(std::string_view fields, std::string_view others = "") {
    // Doubled braces are fmt's escape for a single one. `others` lands after the brace that closes
    // the Text's fields, so it has to begin with a comma: "'text': 'a'" and ", 'MeshCount': {}"
    // give {'Text': {'text': 'a'} , 'MeshCount': {}}.
    return fmt::format(R"({{'rect': 'fill', 'components': {{'Canvas': {{}}}}, 'children': {{
        'label': {{'rect': {{'size': [200, 200]}}, 'components': {{'Text': {{{}}} {}}}}}}}}})",
                       fields, others);
}

using TextTest = EngineTest;

TEST_F(TextTest, PreferredSizesAreRightAtOnceAndDriveAFitterWithoutRasterising) {
    Text& text = *MakeTemplate(Label("'text': 'one'", ", 'SizeFitter': {'vertical': 'Preferred'}"))
                      .Instantiate()
                      ->GetComponentInChildren<Text>();
    // The height of one line, the measure for the heights below.
    const float line = text.preferredHeight();
    // The label is 200 wide and the three words together need over 300, so they wrap one to a
    // line. The sizes are read before a frame runs: a setter's effect on them must not wait for
    // one.
    text.setText("mmm mmm mmm");
    EXPECT_GT(text.preferredWidth(), 300.f);
    EXPECT_FLOAT_EQ(text.preferredHeight(), 3 * line);
    RunFrames();
    EXPECT_FLOAT_EQ(text.rectTransform().size().y, 3 * line);

    // Given its full preferred width, the text fits on one line again and the fitter has to bring
    // the height back down after it.
    text.rectTransform().SetSize(Axis::Horizontal, text.preferredWidth());
    RunFrames();
    EXPECT_FLOAT_EQ(text.rectTransform().size().y, line);
    // A largest byte of 0 means that no texel of the shared atlas is set: neither measuring nor
    // the frames above have drawn a glyph.
    EXPECT_EQ(std::ranges::max(GlyphAtlas::Shared().texture()->bytes()), 0);
}

TEST_F(TextTest, ThePreferredWidthFollowsTheTextItsTagsAndItsFormat) {
    Text& text = *MakeTemplate(Label("'text': '<b>mm</b>'")).Instantiate()->GetComponentInChildren<Text>();
    const float tagged = text.preferredWidth();
    // Asked twice with nothing changed in between, the width must come out the same.
    EXPECT_FLOAT_EQ(text.preferredWidth(), tagged);
    text.setRichText(false);
    const float shown = text.preferredWidth();
    // With rich text off the tags are letters too: nine characters show in place of two.
    EXPECT_GT(shown, 2 * tagged);
    text.setText("mmmm");
    const float four = text.preferredWidth();
    EXPECT_LT(four, shown);
    text.setFontSize(text.fontSize() / 2);
    // Half the size gives half the width to within a unit. Going back to the first size must give
    // back the first width itself, not one left over from the smaller size.
    EXPECT_NEAR(text.preferredWidth(), four / 2, 1.f);
    text.setFontSize(text.fontSize() * 2);
    EXPECT_FLOAT_EQ(text.preferredWidth(), four);
    text.setText("mm");
    EXPECT_NEAR(text.preferredWidth(), four / 2, 1.f);
}

TEST_F(TextTest, EditedQuadsShowUntilTheTextChanges) {
    Text& text = *MakeTemplate(Label("'text': 'a'")).Instantiate()->GetComponentInChildren<Text>();
    int changes = 0;
    text.onLayoutChanged().Add([&] { ++changes; });
    const float bottom = text.mesh().vertices[0].position.y;

    // Moves the first glyph's quad after layout. A colour change rebuilds the mesh from the moved
    // quads, while new text makes new quads and so drops the move.
    for (Vec3& corner : text.EditQuads()[0].corners) corner.y += 30.f;
    text.setColor(Color::red);
    EXPECT_NEAR(text.mesh().vertices[0].position.y, bottom + 30.f, 1e-3f);
    text.setText("aa");
    EXPECT_NEAR(text.mesh().vertices[0].position.y, bottom, 1e-3f);
    // One change for the new text; neither the moved corners nor the colour counted as a layout.
    EXPECT_EQ(changes, 1);

    // Another font lays the text out again.
    const float right = text.mesh().vertices.back().position.x;
    text.setFont(Resources::Load<Font>("UI/Fonts/FNT_Bold/FNT_Bold"));
    EXPECT_EQ(changes, 2);
    EXPECT_NE(text.mesh().vertices.back().position.x, right);

    // What it has already, given again, changes nothing, and the edited quads stay.
    const float laidOut = text.mesh().vertices[0].position.y;
    // Moving a quad by hand serves as a marker here: had one of the setters below laid the text
    // out again, the 30 units would be gone.
    for (Vec3& corner : text.EditQuads()[0].corners) corner.y += 30.f;
    text.setText("aa");
    text.setFont(Resources::Load<Font>("UI/Fonts/FNT_Bold/FNT_Bold"));
    text.setFontSize(text.fontSize());
    text.setRichText(text.richText());
    RunFrames();
    EXPECT_EQ(changes, 2);
    EXPECT_NEAR(text.mesh().vertices[0].position.y, laidOut + 30.f, 1e-3f);
}

TEST_F(TextTest, EachGlyphsFaceReachesAsFarBeyondItsInkOnEverySideAndReadsItsAtlasCellLikewise) {
    Text& text = *MakeTemplate(Label("'text': 'Ag'")).Instantiate()->GetComponentInChildren<Text>();
    const std::vector<Vertex>& vertices = text.mesh().vertices;
    const std::vector<GlyphQuad>& quads = text.layout().quads();
    // Four vertices to a quad, in the order of the quads, so glyph g owns vertices 4g to 4g + 3.
    ASSERT_EQ(vertices.size(), 4 * quads.size());
    for (size_t g = 0; g < quads.size(); ++g) {
        const GlyphQuad& quad = quads[g];
        // Vertices 0 and 2 of a quad are opposite corners, the lower left and the upper right, so
        // these two give its whole extent.
        const Vertex& low = vertices[4 * g];
        const Vertex& high = vertices[4 * g + 2];
        // How far the drawn face reaches beyond the ink at the lower left, and below that the same
        // at the upper right. The checks then ask for one margin on all four sides.
        const Vec2 below = quad.corners[0].xy() - low.position.xy();
        const Vec2 above = high.position.xy() - quad.corners[2].xy();
        EXPECT_GT(below.x, 0.f) << g;
        EXPECT_NEAR(below.x, above.x, 1e-3f) << g;
        EXPECT_NEAR(below.y, above.y, 1e-3f) << g;
        EXPECT_NEAR(below.x, below.y, 1e-3f) << g;
        // Each corner also knows, in texels, how far it lies from the middle of the ink.
        EXPECT_NEAR(low.normal.x, -high.normal.x, 1e-2f) << g;
        EXPECT_NEAR(low.normal.y, -high.normal.y, 1e-2f) << g;
        // The atlas's cell is read at a texel an em's share of the size, about the glyph's pen.
        const Typeface& face = *quad.font->typeface();
        const Rect ink = face.InkBox(quad.glyph);
        // PenOf answers in texels and the ink box is in ems from the pen, so the box's centre is
        // scaled before the two are added.
        const Vec2 middle = GlyphAtlas::Shared().PenOf(face, quad.glyph) + ink.center() * GlyphAtlas::TEXELS_PER_EM;
        EXPECT_LT(Vec2::Distance((low.uv + high.uv) / 2.f, middle), 1e-2f) << g;
        // Texels read per unit drawn. A quad of size 50 spreads one em's texels over 50 units, so
        // the ratio is TEXELS_PER_EM / 50.
        EXPECT_NEAR((high.uv.x - low.uv.x) / (high.position.x - low.position.x), GlyphAtlas::TEXELS_PER_EM / quad.size,
                    1e-4f)
            << g;
    }
}

TEST_F(TextTest, ARectThatChangesLaysTheTextOutAgain) {
    Text& text = *MakeTemplate(Label("'text': 'mmm mmm mmm'")).Instantiate()->GetComponentInChildren<Text>();
    RunFrames();
    int changes = 0;
    text.onLayoutChanged().Add([&] { ++changes; });
    // Counts lines by the different heights of the glyphs' first corners. This works because the
    // text has just one kind of letter: every m on a line has the same bottom.
    const auto lines = [&] {
        std::set<float> bottoms;
        for (size_t i = 0; i < text.mesh().vertices.size(); i += 4) bottoms.insert(text.mesh().vertices[i].position.y);
        return bottoms.size();
    };
    EXPECT_EQ(lines(), 3u);
    text.rectTransform().SetSize(Axis::Horizontal, 2000.f);
    RunFrames();
    // A rect of 2000 holds all three words, so one new layout puts them on one line.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(lines(), 1u);
    text.rectTransform().SetSize(Axis::Horizontal, 2000.f);
    RunFrames();
    EXPECT_EQ(changes, 1) << "a rect as it was changes nothing";
}

TEST_F(TextTest, AnAnimationLaysTheTextOutAgainWhenItWritesWhatTheLayoutReadsAndOnlyThen) {
    // Each state changes one more thing than the one before it.
    Text& text = *MakeTemplate(Label("'text': 'mm'", R"(, 'Animator': {'controller': {'parameters': {'go': 'trigger'},
        'states': {'Still': {'clip': 'still', 'to': {'Small': 'go'}}, 'Small': {'clip': 'small', 'to': {'Longer': 'go'}},
                   'Longer': {'clip': 'longer', 'to': {'Bold': 'go'}}, 'Bold': {'clip': 'bold', 'to': {'Red': 'go'}},
                   'Red': 'red'},
        'clips': {'still': {}, 'small': {'tracks': {'Text.fontSize': 24}},
                  'longer': {'tracks': {'Text.fontSize': 24, 'Text.text': 'mmmm'}},
                  'bold': {'tracks': {'Text.fontSize': 24, 'Text.text': 'mmmm',
                                      'Text.font': 'UI/Fonts/FNT_Bold/FNT_Bold'}},
                  'red': {'tracks': {'Text.fontSize': 24, 'Text.text': 'mmmm', 'Text.font': 'UI/Fonts/FNT_Bold/FNT_Bold',
                                     'Text.color': '#FF0000'}}}}})"))
                      .Instantiate()
                      ->GetComponentInChildren<Text>();
    // From the first glyph's first corner to the last glyph's last one, read from the mesh and so
    // from what would be drawn.
    const auto width = [&] { return text.mesh().vertices.back().position.x - text.mesh().vertices[0].position.x; };
    // One trigger moves the controller one state on: Still, Small, Longer, Bold, Red.
    const auto next = [&] {
        text.GetComponent<Animator>()->SetTrigger("go");
        RunFrames(2);
    };
    RunFrames();
    const float wide = width();
    next();
    // The track writes 24, so half the width means that the text began at 48.
    EXPECT_NEAR(width(), wide / 2, 1.f) << "at half the size";
    next();
    // Four letters of four vertices each make 16; the two letters before had 8.
    EXPECT_EQ(text.mesh().vertices.size(), 16u) << "four letters";
    const float plain = width();
    next();
    // The track names the font by its resource path, and the quads must hold the very font that
    // loading this path gives.
    EXPECT_EQ(text.layout().quads()[0].font, Resources::Load<Font>("UI/Fonts/FNT_Bold/FNT_Bold").get());
    EXPECT_NE(width(), plain) << "in another font";

    // A colour leaves the layout as it was, with the quads that code has moved.
    const float bottom = text.mesh().vertices[0].position.y;
    for (Vec3& corner : text.EditQuads()[0].corners) corner.y += 30.f;
    // The Red clip writes size, text and font once more with the values they already have, and
    // adds the colour. The moved quad survives only if writing equal values causes no layout.
    next();
    EXPECT_EQ(text.color(), Color::red);
    EXPECT_NEAR(text.mesh().vertices[0].position.y, bottom + 30.f, 1e-3f);
}

TEST_F(TextTest, AVeryLongTextKeepsOnlyTheLinesNearTheScreenInItsMesh) {
    Text& text = *MakeTemplate(Label("'alignment': 'Top'")).Instantiate()->GetComponentInChildren<Text>();
    std::string credits;
    // Four letters and a line break, 2000 times: a full mesh would have 2000 * 4 * 4 = 32000
    // vertices.
    for (int line = 0; line < 2000; ++line) credits += "name\n";
    text.setText(credits);

    // The start, a far jump, a small step from there and a jump back: after each, the mesh must
    // hold the lines that are now near the screen.
    for (const float scrolled : {0.f, 50000.f, 50100.f, 20000.f}) {
        text.rectTransform().setAnchoredPosition({0.f, scrolled});
        RunFrames();
        // At most some 25 lines of four letters with four vertices each, so under 400 vertices.
        EXPECT_LT(text.mesh().vertices.size(), 25u * 4 * 4);
        // The mesh's bounds are in the text's own space; adding the scroll gives heights from the
        // screen's middle. The lines kept must reach past the bottom edge, and past the top edge
        // as well once scrolled. Unscrolled, the text starts inside its 200 unit rect, so there it
        // need only begin above the middle.
        EXPECT_LT(text.meshBounds().yMin() + scrolled, -Screen::Size().y / 2.f);
        EXPECT_GT(text.meshBounds().yMax() + scrolled, scrolled > 0.f ? Screen::Size().y / 2.f : 0.f);
    }
}

TEST_F(TextTest, FindsTheLinkUnderAPointer) {
    Text& text = *MakeTemplate(Label("'text': '<link=help>mm</link>mm'")).Instantiate()->GetComponentInChildren<Text>();
    RunFrames();
    // The text is centred on the screen, so the link's two letters lie left of the middle and the
    // two plain ones right of it. Twenty pixels to either side falls on one pair.
    EXPECT_EQ(text.LinkAtScreenPoint(Screen::Size() / 2.f - Vec2(20.f, 0.f)), "help");
    EXPECT_FALSE(text.LinkAtScreenPoint(Screen::Size() / 2.f + Vec2(20.f, 0.f)));
}

class DrawnTextTest : public DrawnTest {
protected:
    // A small square picture on black, so that the row's ends read as k unless something is drawn
    // there.
    DrawnTextTest() : DrawnTest(256, 256) { Make<Camera>()->setBackgroundColor(Color::black); }

    /// The colours along the middle row, left to right: a letter for each run of black, red, green or blue, and a dot
    /// for each pixel that is a blend.
    std::string MiddleRow() {
        // Runs a frame first, so that what a test has just changed is in the picture.
        RunFrames();
        const auto picture = Screen::Capture();
        std::string row;
        for (int x = 0; x < picture->width(); ++x) {
            const Color32 pixel = picture->GetPixel(x, picture->height() / 2);
            // The first match wins: a channel above 240 names the colour, a sum below 15 is black
            // and the rest is a blend. Red at 90 with no green or blue is neither, so it gives a
            // dot.
            const char letter = pixel.r > 240                      ? 'r'
                                : pixel.g > 240                    ? 'g'
                                : pixel.b > 240                    ? 'b'
                                : pixel.r + pixel.g + pixel.b < 15 ? 'k'
                                                                   : '.';
            // Runs shrink to one letter, but each blended pixel keeps its own dot, so a pattern
            // can limit how wide an edge is. Reds of 0, 0, 90, 255, 255, 0 give "k.rk".
            if (letter == '.' || !row.ends_with(letter)) row += letter;
        }
        return row;
    }
};

TEST_F(DrawnTextTest, ATextWithAMaterialOfItsOwnBuildsItsMeshOnceUntilItsLookChanges) {
    SceneObject& label = *MakeTemplate(Label("'text': 'ab'", ", 'MeshCount': {}")).Instantiate()->Find("label");
    const MeshCount& count = *label.GetComponent<MeshCount>();
    // Taken before the first draw, so that the switch to a material of its own is not counted as a
    // later change.
    const std::shared_ptr<Material> own = label.GetComponent<Text>()->fontMaterial();
    const auto draw = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames();
            Screen::Capture();
        }
    };
    draw(1);
    // How many builds the first frame takes is left open; the checks below compare with this
    // number.
    const int built = count.meshes;
    EXPECT_GT(built, 0);
    draw(3);
    EXPECT_EQ(count.meshes, built) << "nothing changed";
    // Written to the material and not through the text, which must notice by itself, and build
    // once in three frames, not once in each.
    own->SetFloat("_OutlineWidth", 0.1f);
    draw(3);
    EXPECT_EQ(count.meshes, built + 1) << "outlined, its quads reach further";
}

TEST_F(DrawnTextTest, EdgesOutlineAndShadowAreCrispAtAnySize) {
    Text& text = *MakeTemplate(Label("'text': 'I', 'color': '#FF0000'")).Instantiate()->GetComponentInChildren<Text>();
    const auto shared = text.sharedMaterial();
    const auto own = text.fontMaterial();
    // At most one blended pixel on either side of the stem.
    EXPECT_THAT(MiddleRow(), testing::MatchesRegex(R"(k\.?r\.?k)"));

    own->SetFloat("_OutlineWidth", 0.1f);
    own->SetColor("_OutlineColor", Color::green);
    // The shadow is shifted to the right, so blue shows on that side alone, past the outline's
    // right edge.
    own->SetFloat("_UnderlayOffsetX", 0.1f);
    own->SetColor("_UnderlayColor", Color::blue);
    // The same pattern at every size: an edge that grew with the glyph would have far more blended
    // pixels at 400 than the two at most that are allowed here.
    for (const float size : {48.f, 30.f, 400.f}) {
        text.setFontSize(size);
        EXPECT_THAT(MiddleRow(), testing::MatchesRegex(R"(k\.?g\.{0,2}r\.{0,2}g\.?b\.?k)")) << size;
    }
    // The settings went to the text's own material; the one it shared before must be as it was.
    EXPECT_EQ(shared->GetFloat("_OutlineWidth"), 0.f);
}

TEST_F(DrawnTextTest, AGlyphsOutlineAndShadowShareAQuadThatLiesBehindEveryFace) {
    // Close enough that each glyph's outline reaches over its neighbour's face.
    Text& text = *MakeTemplate(Label("'text': 'II', 'color': '#FF0000', 'fontSize': 60, 'characterSpacing': -0.2"))
                      .Instantiate()
                      ->GetComponentInChildren<Text>();
    RunFrames();
    // Without outline or shadow a glyph has one quad, its face.
    EXPECT_EQ(text.mesh().vertices.size(), 2u * 4);
    // The faces' quads, which the shader tells from those behind by the sign of their second coordinates, span this.
    const auto facesWidth = [&text] {
        float low = Math::Infinity, high = -Math::Infinity;
        for (const Vertex& vertex : text.mesh().vertices) {
            // A negative value marks a quad that lies behind, which is left out of the span.
            if (vertex.uv2.x < 0.f) continue;
            low = std::min(low, vertex.position.x);
            high = std::max(high, vertex.position.x);
        }
        return high - low;
    };
    const float plain = facesWidth();

    const auto own = text.fontMaterial();
    own->SetFloat("_OutlineWidth", 0.1f);
    own->SetColor("_OutlineColor", Color::green);
    own->SetFloat("_UnderlayOffsetX", 0.1f);
    own->SetColor("_UnderlayColor", Color::blue);
    // The two stems must read as one run of red. Were a glyph's outline drawn over its neighbour's
    // face, green would split that run.
    EXPECT_THAT(MiddleRow(), testing::MatchesRegex(R"(k\.?g\.{0,2}r\.{0,2}g\.?b\.?k)"));
    // Two glyphs, each with a face and one quad behind that serves outline and shadow together: 2
    // * 2 * 4 = 16 vertices, not 24.
    EXPECT_EQ(text.mesh().vertices.size(), 2u * 2 * 4);
    EXPECT_FLOAT_EQ(facesWidth(), plain) << "the outline widens only the quads behind";
}

TEST_F(DrawnTextTest, WorldTextIsCulledAndDrawnLikeAnyRenderer) {
    WorldText& text = *Make<WorldText>();
    text.setText("II");
    text.setColor(Color::green);
    text.transform().setPosition({0.f, 0.f, 3.f});
    // Two green stems with black between them.
    EXPECT_THAT(MiddleRow(), testing::MatchesRegex(R"(k\.?g\.?k\.?g\.?k)"));
    // Far enough to the side to leave the view, so the whole row is one run of black.
    text.transform().setPosition({9.f, 0.f, 3.f});
    EXPECT_EQ(MiddleRow(), "k");
    EXPECT_FALSE(text.visible());
    // What it is culled by holds its lines and the field's reach round them, where an outline or a glow may draw.
    const Rect lines = text.layout().bounds();
    // The reach is given in ems, so the text's size turns it into units.
    const float reach = GlyphAtlas::REACH_EMS * text.layout().size();
    const Bounds bounds = text.bounds();
    EXPECT_NEAR(bounds.extents.x, lines.width / 2.f + reach, 1e-4f);
    EXPECT_NEAR(bounds.extents.y, lines.height / 2.f + reach, 1e-4f);
    // The text is neither turned nor scaled, so its bounds are those of its lines moved by its
    // position, 9 along x and nothing along y.
    EXPECT_NEAR(bounds.center.x, 9.f + lines.center().x, 1e-4f);
    EXPECT_NEAR(bounds.center.y, lines.center().y, 1e-4f);
}

TEST_F(DrawnTextTest, WorldTextShowsTheColourThatAnAnimationGivesIt) {
    SceneObject& object = *MakeTemplate(R"({'position': [0, 0, 3], 'components': {
        'WorldText': {'text': 'II', 'color': '#FF0000'},
        'Animator': {'controller': {'parameters': {'go': 'trigger'},
            'states': {'Still': {'clip': 'still', 'to': {'Green': 'go'}}, 'Green': 'green'},
            'clips': {'still': {}, 'green': {'tracks': {'WorldText.color': '#00FF00'}}}}}}})")
                               .Instantiate();
    // The first state's clip is empty, so the template's red still shows.
    EXPECT_THAT(MiddleRow(), testing::MatchesRegex(R"(k\.?r\.?k\.?r\.?k)"));
    object.GetComponent<Animator>()->SetTrigger("go");
    RunFrames(2);
    // Both the field and the picture are checked: the track's value must also reach what is drawn.
    EXPECT_EQ(object.GetComponent<WorldText>()->color(), Color::green);
    EXPECT_THAT(MiddleRow(), testing::MatchesRegex(R"(k\.?g\.?k\.?g\.?k)"));
}

// A suite of its own, so that no text has looked a sprite up before.
using SpriteTags = EngineTest;

TEST_F(SpriteTags, ASpriteNamedIsLoadedAloneAndOnlyAnUnknownNameLoadsThemAll) {
    const auto sprites = [] {
        int count = 0;
        // Counts the registry's entries of class Sprite; each comparison adds 0 or 1.
        AssetRegistry::Visit([&](const AssetRegistry::Entry& entry) { count += entry.className == "Sprite"; });
        return count;
    };
    // Other sprites may be loaded already, so the checks count from here.
    const int before = sprites();
    const std::shared_ptr<Sprite> icon = TextSettings::Shared().FindSharedSprite("ICON_SC");
    ASSERT_TRUE(icon);
    EXPECT_EQ(sprites(), before + 1);
    // The same object again, not a second copy loaded for the other spelling.
    EXPECT_EQ(TextSettings::Shared().FindSharedSprite("icon_sc"), icon) << "kept, whatever the case of its name";
    EXPECT_FALSE(TextSettings::Shared().FindSharedSprite("no_such_sprite"));
    EXPECT_GT(sprites(), before + 1);
}

TEST_F(TextTest, AFontFileThatIsMissingOrNoFontGivesNoFaceAndIsNamedInAnError) {
    const std::string notAFont = (scratchFolder() / "notes.ttf").string();
    ASSERT_TRUE(Files::Write(notAFont, "not a font"));
    // One path with no file behind it and one file that exists but holds plain text.
    for (const std::string& file : {std::string("/no/such/font.ttf"), notAFont}) {
        EXPECT_FALSE(Typeface::Open(file, 0, 0.f)) << file;
        EXPECT_TRUE(TakeError(file)) << file;
    }
}

TEST(GlyphAtlas, ManyGlyphsAddedInOneFrameComeOutAsWhenAddedOneByOne) {
    // A frame that adds many glyphs works out their distances side by side.
    const Typeface* face = Typeface::Open("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0, 0.f);
    ASSERT_TRUE(face);
    GlyphAtlas together(512, 512);
    GlyphAtlas oneByOne(512, 512);
    for (uint32_t glyph = 30; glyph < 90; ++glyph) {
        // PenOf gives a glyph its place before it is drawn. Both atlases are asked in the same
        // order, so their places agree and the texels can be compared byte by byte at the end.
        EXPECT_EQ(together.PenOf(*face, glyph), oneByOne.PenOf(*face, glyph));
        oneByOne.RasterisePending();
    }
    together.RasterisePending();
    const std::span<const uint8_t> texels = together.texture()->bytes();
    EXPECT_TRUE(std::ranges::equal(texels, oneByOne.texture()->bytes()));
    // Two blank atlases would be equal too, so this asks that something was drawn.
    EXPECT_GT(std::ranges::count_if(texels, [](uint8_t texel) { return texel > 0; }), 1000);
}

TEST(GlyphAtlas, AFrameWithManyGlyphsFinishesThemItselfWhileItsHelpersWaitForACore) {
    // On a busy machine a helper may not run until long after it is started: these are held back until the frame
    // has filled its glyphs, or has given up waiting for it.
    const Typeface* face = Typeface::Open("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0, 0.f);
    ASSERT_TRUE(face);
    // Where the replaced start puts helpers instead of running them. The thread that fills the
    // atlas adds to the list and the test's thread empties it, hence the lock. The start holds it
    // by shared pointer.
    struct Held {
        std::mutex mutex;
        std::vector<std::function<void()>> helpers;
    };
    const auto held = std::make_shared<Held>();
    GlyphAtlas::SetHelperStart([held](std::function<void()> help) {
        const std::lock_guard lock(held->mutex);
        held->helpers.push_back(std::move(help));
    });
    // Fills one atlas in a single frame while its helpers are held back, and returns how many it
    // asked for. A list of cores confines the filling thread to those; an empty list leaves it the
    // ones it inherits.
    const auto fill = [&](const std::vector<int>& cores) {
        GlyphAtlas together(512, 512);
        GlyphAtlas oneByOne(512, 512);
        for (uint32_t glyph = 30; glyph < 90; ++glyph) {
            EXPECT_EQ(together.PenOf(*face, glyph), oneByOne.PenOf(*face, glyph));
            oneByOne.RasterisePending();
        }
        // On a thread of its own, so that the affinity set below ends with it and this thread can
        // stop waiting for it.
        std::future<void> filled = std::async(std::launch::async, [&] {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (const int core : cores) CPU_SET(core, &set);
            // A pid of 0 means the calling thread.
            if (!cores.empty()) EXPECT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
            together.RasterisePending();
        });
        const bool alone = filled.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        std::vector<std::function<void()>> helpers;
        {
            const std::lock_guard lock(held->mutex);
            // Takes the helpers and leaves the list empty for the next fill.
            helpers = std::exchange(held->helpers, {});
        }
        // Runs the helpers late. Should the frame be waiting for them, this lets it end, so that
        // get() returns and the test fails instead of hanging. If it is done already, the
        // comparison below shows that latecomers have not spoilt the texels.
        for (const auto& help : helpers) help();
        filled.get();
        EXPECT_TRUE(alone) << "the frame waited for helpers that had not started";
        EXPECT_TRUE(std::ranges::equal(together.texture()->bytes(), oneByOne.texture()->bytes()));
        return helpers.size();
    };
    cpu_set_t mine;
    // The cores this process may use, which can be fewer than the machine has.
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    std::vector<int> cores;
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &mine)) cores.push_back(core);
    }
    // One helper for each core besides the frame's own, up to three: eight cores give 3, two give
    // 1 and a single one gives 0.
    EXPECT_EQ(fill({}), std::min<size_t>(3, cores.size() - 1));
    // A process kept to one core starts none.
    EXPECT_EQ(fill({cores.front()}), 0u);
    // The start is static and would otherwise stay replaced for the tests that follow.
    GlyphAtlas::SetHelperStart({});
}

TEST(GlyphAtlas, AFrameWithManyGlyphsDrawsThemIntoPicturesThatServeAgain) {
    // As the game has it, each picture this large is memory of its own from the system, which a fresh one maps anew.
    ProcessMemory::GiveBackLargeBlocks();
    const Typeface* face = Typeface::Open("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0, 0.f);
    ASSERT_TRUE(face);
    // Drops every helper, so all the drawing happens on this thread, whose page faults are the
    // ones counted.
    GlyphAtlas::SetHelperStart([](std::function<void()>) {});
    GlyphAtlas atlas(2048, 2048);
    constexpr uint32_t GLYPHS = 60;
    for (uint32_t glyph = 20000; glyph < 20000 + GLYPHS; ++glyph) atlas.PenOf(*face, glyph);
    rusage before{};
    getrusage(RUSAGE_THREAD, &before);
    // All sixty glyphs are pending, so this one call draws them all.
    atlas.RasterisePending();
    rusage after{};
    getrusage(RUSAGE_THREAD, &after);
    // A Chinese glyph is drawn on some 440 by 440 pixels, a hundred pages and more: drawn each into a fresh picture,
    // sixty of them would map some six thousand. The sanitizer's allocator keeps freed blocks a while, and maps anew.
#ifndef GORVLAND_SANITIZED
    EXPECT_LT(after.ru_minflt - before.ru_minflt, 1500);
#endif
    // Few page faults mean little if nothing was drawn, so the texels are checked as well.
    EXPECT_GT(std::ranges::count_if(atlas.texture()->bytes(), [](uint8_t texel) { return texel > 0; }), 10000);

    // One a frame, each draws into the last one's picture.
    getrusage(RUSAGE_THREAD, &before);
    // Sixty calls of one glyph each: here the picture has to outlast the call that made it, not
    // just serve again within one.
    for (uint32_t glyph = 21000; glyph < 21000 + GLYPHS; ++glyph) {
        atlas.PenOf(*face, glyph);
        atlas.RasterisePending();
    }
    getrusage(RUSAGE_THREAD, &after);
#ifndef GORVLAND_SANITIZED
    EXPECT_LT(after.ru_minflt - before.ru_minflt, 1500);
#endif
    GlyphAtlas::SetHelperStart({});
}

TEST(Typeface, AFontFileIsMappedOnceHoweverManyFacesAndThicknessesReadIt) {
    const std::string file = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // The first face plain, the same face thickened, and the second face of the collection, all
    // from one file.
    for (const auto& [index, thicken] : {std::pair{0, 0.f}, {0, 0.05f}, {1, 0.f}})
        ASSERT_TRUE(Typeface::Open(file, index, thicken));
    const std::string maps = Files::Read("/proc/self/maps").value_or("");
    size_t mappings = 0;
    // The map names the file on the line of each mapping of it, so counting the path counts the
    // mappings. If the map cannot be read the count is 0 and the check fails.
    for (size_t at = maps.find(file); at != std::string::npos; at = maps.find(file, at + file.size())) ++mappings;
    EXPECT_EQ(mappings, 1u);
}

/// A glyph as the atlas holds its distance field, rows from the bottom up, and where its first texel lies from the pen.
struct AtlasGlyph {
    // Texels from this value up belong to the face; lower ones are blank.
    static constexpr uint8_t EDGE = 128;
    std::vector<uint8_t> field;
    int width = 0;
    int height = 0;
    // From the pen to the cell's lower left, margin included, so it is often negative.
    Vec2 corner;  // in ems

    // Draws the glyph if need be and copies its cell out of the atlas, so the copy stays valid
    // whatever the atlas does next.
    static AtlasGlyph Of(GlyphAtlas& atlas, const Typeface& face, uint32_t glyph) {
        constexpr float T = GlyphAtlas::TEXELS_PER_EM;
        constexpr int REACH = GlyphAtlas::REACH_TEXELS;
        const Vec2 pen = atlas.PenOf(face, glyph);
        atlas.RasterisePending();
        const Rect ink = face.InkBox(glyph);
        AtlasGlyph cell;
        // The ink rounded up to whole texels, with the reach on both sides: ink 10.2 texels wide
        // takes 11 + 2 * REACH.
        cell.width = static_cast<int>(std::ceil(ink.width * T)) + 2 * REACH;
        cell.height = static_cast<int>(std::ceil(ink.height * T)) + 2 * REACH;
        cell.corner = ink.min() - Vec2::one * (static_cast<float>(REACH) / T);
        // Back from ems to texels. Rounding to the nearest absorbs float error, where a plain cast
        // would turn 41.999 into 41.
        const int x0 = static_cast<int>(std::lround(pen.x + cell.corner.x * T));
        const int y0 = static_cast<int>(std::lround(pen.y + cell.corner.y * T));
        const std::span<const uint8_t> texels = atlas.texture()->bytes();
        const int side = atlas.texture()->width();
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width; ++x) cell.field.push_back(texels[(y0 + y) * side + x0 + x]);
        return cell;
    }

    /// The middle of each hole, in ems from the pen: the blank texel farthest from the face in each region of blanks
    /// that no way through blanks joins to the edge. Only holes at least `depth` texels deep count.
    std::vector<Vec2> CounterMiddles(float depth) const {
        std::vector<int> region(field.size(), 0);  // 0 not yet reached, -1 outside, k the k-th hole
        std::vector<int> deepest;
        // Labels every blank texel joined to `start` and returns the one with the lowest field,
        // the farthest from the face. A texel is labelled as it is queued, so none is queued
        // twice. Steps go sideways, up and down but not diagonally, so strokes that touch only at
        // a corner still close a hole.
        const auto fill = [&](int start, int label) {
            std::vector<int> todo{start};
            region[start] = label;
            int middle = start;
            while (!todo.empty()) {
                const int at = todo.back();
                todo.pop_back();
                if (field[at] < field[middle]) middle = at;
                const int x = at % width, y = at / width;
                for (const auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const int next = ny * width + nx;
                    if (field[next] >= EDGE || region[next] != 0) continue;
                    region[next] = label;
                    todo.push_back(next);
                }
            }
            return middle;
        };
        // Marks the outside first, starting from the blank texels on the cell's border. What is
        // blank and unmarked after this is enclosed by the face.
        for (int i = 0; i < static_cast<int>(field.size()); ++i) {
            const int x = i % width, y = i / width;
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            if (edge && field[i] < EDGE && region[i] == 0) fill(i, -1);
        }
        std::vector<Vec2> middles;
        for (int i = 0; i < static_cast<int>(field.size()); ++i) {
            if (field[i] >= EDGE || region[i] != 0) continue;
            // The label need only differ from 0, so that the rest of this hole does not start
            // another. As for the depth asked, with a reach of 8 texels a depth of 1 would want a
            // middle of 112 or lower, 128 / 8 = 16 under the edge.
            const int middle = fill(i, static_cast<int>(middles.size()) + 1);
            // The field falls by 128 over the reach.
            if (EDGE - field[middle] >= depth * EDGE / GlyphAtlas::REACH_TEXELS)
                middles.push_back(corner +
                                  Vec2(middle % width + 0.5f, middle / width + 0.5f) / GlyphAtlas::TEXELS_PER_EM);
        }
        // In ems from the pen, not in texels, so that they can be looked up in another cell of the
        // same glyph with a different corner.
        return middles;
    }

    bool Blank(Vec2 ems) const {
        // Floors instead of casting, so that a point just left of the cell gives -1 and not 0.
        // Points outside the cell count as blank.
        const Vec2 texel = (ems - corner) * GlyphAtlas::TEXELS_PER_EM;
        const int x = static_cast<int>(std::floor(texel.x)), y = static_cast<int>(std::floor(texel.y));
        return x < 0 || y < 0 || x >= width || y >= height || field[y * width + x] < EDGE;
    }
};

/// Each character of a text in UTF-8.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (size_t at = 0; at < text.size();) {
        // Bytes of the form 10xxxxxx continue a character. "a口" is 61 E5 8F A3 and splits into one
        // byte and three. The results are views into `text`, which has to outlive them.
        size_t end = at + 1;
        while (end < text.size() && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) ++end;
        characters.push_back(text.substr(at, end - at));
        at = end;
    }
    return characters;
}

/// The characters of a heading's Chinese whose holes, where the thickened strokes fill them, are left open, as they
/// are at the typeface's own weight.
std::string FilledCounters(std::string_view characters) {
    const Font* bold = TextSettings::Shared().FindFont("FNT_Bold");
    std::string filled;
    // Not empty, so a caller that expects no filled characters fails here instead of passing
    // unchecked.
    if (!bold) return "no heading font";
    GlyphAtlas thick;
    GlyphAtlas plain;
    for (const std::string_view character : Characters(characters)) {
        const ShapedText shaped = ShapedText::Of(character, *bold, false);
        if (shaped.pieces.empty()) continue;
        // Shaping says which font supplies the character; it need not be the heading font itself.
        const Font& font = *shaped.pieces[0].font;
        const uint32_t glyph = shaped.pieces[0].glyph;
        const Typeface* face = font.typeface();
        // The same file without thickening, so that one glyph index means the same glyph in both
        // faces.
        const Typeface* unthickened = Typeface::Open(font.file(), 0, 0.f);
        // Glyph 0 stands for a character that the font lacks, so there is nothing to compare.
        if (!face || !unthickened || glyph == 0) continue;
        const AtlasGlyph heading = AtlasGlyph::Of(thick, *face, glyph);
        // Finds the holes at the typeface's own weight and looks up the middle of each in the
        // thickened glyph. One filled hole is enough to name the character, and the break keeps it
        // from being named twice.
        for (const Vec2 middle : AtlasGlyph::Of(plain, *unthickened, glyph).CounterMiddles(1.f)) {
            if (!heading.Blank(middle)) {
                filled += character;
                break;
            }
        }
    }
    return filled;
}

TEST_F(TextTest, AHeadingsChineseKeepsTheHolesOfAGlyphOfManyStrokes) {
    // Thickened as much as plainer ones, such glyphs fill to a blot.
    EXPECT_EQ(FilledCounters("维兹鲁鳞赢疆馨量醒罐嚷齉戆攀藏"), "");
    const Font* bold = TextSettings::Shared().FindFont("FNT_Bold");
    ASSERT_TRUE(bold);
    const ShapedText open = ShapedText::Of("口日依立", *bold, false);
    ASSERT_EQ(open.pieces.size(), 4u);
    // The full weight, as an open glyph gets it; the checks below compare with it.
    const float weight = open.pieces[0].font->typeface()->ThickeningOf(open.pieces[0].glyph);
    EXPECT_GT(weight, 0.05f);
    for (const TextPiece& piece : open.pieces)
        EXPECT_FLOAT_EQ(piece.font->typeface()->ThickeningOf(piece.glyph), weight) << "as heavy as ever";
    EXPECT_FLOAT_EQ(open.pieces[0].font->typeface()->ThickeningOf(1 << 30), weight) << "a glyph it does not have";
    const ShapedText dense = ShapedText::Of("鲁", *bold, false);
    // A glyph of many strokes must get less than the full weight.
    EXPECT_LT(dense.pieces[0].font->typeface()->ThickeningOf(dense.pieces[0].glyph), weight);
    // Each of these is thickened as much as its narrowest hole allows, measured across the hole's widest place, in a
    // heading and in running text, which thickens less.
    const Font* running = TextSettings::Shared().defaultFont().get();
    const struct {
        const Font* font;
        const char* character;
        float thickening;
    } measured[] = {{bold, "途", 0.0537172295f}, {bold, "强", 0.0450877845f},   {bold, "棒", 0.0364583321f},
                    {bold, "邃", 0.0346711166f}, {bold, "微", 0.0199397262f},   {bold, "策", 0.0560000017f},
                    {bold, "零", 0.015625f},     {bold, "蹦", 0.015625f},       {bold, "鳍", 0.026041666f},
                    {bold, "鳞", 0.0242544487f}, {running, "趣", 0.0199397262f}};
    for (const auto& [font, character, thickening] : measured) {
        const ShapedText shaped = ShapedText::Of(character, *font, false);
        ASSERT_EQ(shaped.pieces.size(), 1u);
        EXPECT_FLOAT_EQ(shaped.pieces[0].font->typeface()->ThickeningOf(shaped.pieces[0].glyph), thickening)
            << character;
    }
}

TEST_F(TextTest, EveryChineseTextOfTheGameKeepsItsHolesInAHeading) {
    const auto texts = Resources::Load<TextAsset>("Localization/chinese");
    ASSERT_TRUE(texts);
    std::set<std::string_view> seen;
    std::string characters;
    for (const std::string_view character : Characters(texts->text())) {
        // Three bytes in UTF-8 hold the common Chinese characters and leave out Latin letters and
        // digits. The insertion succeeds at a character's first appearance, so each is checked
        // once.
        if (character.size() == 3 && seen.insert(character).second) characters += character;
    }
    // An empty or nearly empty text would pass the check below without testing anything.
    EXPECT_GT(seen.size(), 1000u);
    EXPECT_EQ(FilledCounters(characters), "");
}

TEST_F(TextTest, MeasuringTheCountersOfAThickenedGlyphCostsLittleBesideDrawingIt) {
    // Of a face thickened as no font of the game is, so that none of its glyphs is measured yet; on this thread's
    // clock, which a busy machine hardly changes.
    const ShapedText dragon = ShapedText::Of("龙", *TextSettings::Shared().defaultFont(), false);
    ASSERT_EQ(dragon.pieces.size(), 1u);
    const Typeface* face = Typeface::Open(dragon.pieces[0].font->file(), 0, 0.0357f);
    ASSERT_TRUE(face);
    const auto seconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    GlyphAtlas atlas;
    double measuring = 0., drawing = 0.;
    // The 300 glyphs before this character's own, enough to add up to times worth comparing.
    for (uint32_t glyph = dragon.pieces[0].glyph - 300; glyph < dragon.pieces[0].glyph; ++glyph) {
        const double start = seconds();
        // Asked for its work and not its answer, and before the glyph is drawn, so that the cost
        // of measuring falls into the first span and not into the drawing.
        face->ThickeningOf(glyph);
        const double measured = seconds();
        atlas.PenOf(*face, glyph);
        atlas.RasterisePending();
        measuring += measured - start;
        // Covers both finding a place in the atlas and drawing the glyph there.
        drawing += seconds() - measured;
    }
    EXPECT_LT(measuring, drawing / 2);
}

}  // namespace
}  // namespace engine
