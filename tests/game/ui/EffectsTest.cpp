// Effects that recolour, redraw or animate pieces of the interface.
#include "UiTest.h"
#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/UiMesh.h"
#include "game/ui/fx/UIColorFX.h"
#include "game/ui/fx/UIGradient.h"
#include "game/ui/text/TextEffects.h"

namespace game {
namespace {

// Drives components that recolour, redraw or animate pieces of the interface and reads back what
// they leave behind. Mesh effects are called directly on a hand-made quad, which they change in
// place, so those tests need no frames. Material, overlay, timing and sparkle effects do their
// work as frames run, so their tests build objects with Show, run frames and then look at
// materials, render queues, animator parameters or child images. SetField stands in for an
// animation clip by writing a component's field by name between two runs of frames.
class EffectsTest : public UiTest {
protected:
    /// Sets a field of a component as a clip would.
    template <class T>
    static void SetField(Component& component, std::string_view name, T value) {
        // T is deduced from the argument and the field's address is cast to it unchecked, so the
        // argument must have the field's exact type: 0.6f for a float, true for a bool.
        const Field* field = component.objectClass().FindField(name);
        // A failed ASSERT returns from this helper only; the calling test goes on with the field
        // unset.
        ASSERT_TRUE(field) << name;
        *static_cast<T*>(field->In(&component).address) = value;
    }

    /// One quad of 100 by 50 units above and right of the pivot, in `color`.
    static UiMesh Quad(Color32 color = {255, 255, 255, 255}) {
        UiMesh mesh;
        // The quad starts at the pivot itself, so a gradient that counts the pivot in spans the
        // same range as one over the quad alone.
        mesh.AddQuad(Rect{0.f, 0.f, 100.f, 50.f}, Rect{0.f, 0.f, 1.f, 1.f}, color);
        return mesh;
    }

    /// The shifts of the copies of the quad's first corner that a mesh effect drew, with their alphas.
    static std::vector<std::pair<Vec2, uint8_t>> Copies(const UiMesh& mesh) {
        std::vector<std::pair<Vec2, uint8_t>> copies;
        // As a triangle list, each copy takes the same number of vertices, so copy n starts at n
        // times the length of one quad's list. This holds as long as the effect adds whole quads
        // and keeps the order of their corners.
        const std::vector<Vertex> triangles = mesh.ToTriangleList();
        const size_t each = Quad().ToTriangleList().size();
        for (size_t i = 0; i < triangles.size(); i += each) {
            copies.emplace_back(triangles[i].position.xy() - Quad().ToTriangleList()[0].position.xy(),
                                triangles[i].color.a);
        }
        return copies;
    }
};

// Later copies cover earlier ones, so the order is shadow, outline, text. Bold puts four copies
// half a unit out along the diagonals, the default outline four at 3 units, and X8 adds the four
// sides to those corners.
TEST_F(EffectsTest, TextEffectsDrawShiftedCopiesUnderTheText) {
    struct Case {
        std::string fields;
        std::vector<Vec2> shifts;  // in drawing order, the text itself last
    };
    // The cosine and sine of 315 degrees are about 0.707 and -0.707, so the shift is about (5.66,
    // -5.66). The 3 units are the outline's, added so that the shadow still shows beyond it.
    const float s = std::sqrt(0.5f) * 8.f;  // the shadow at 315 degrees, 5 + 3 units out
    for (const Case& c : std::initializer_list<Case>{
             {"'bold': true", {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {}}},
             {"'outline': true, 'outlineQuality': 'X8'",
              {{-3, -3}, {-3, 0}, {-3, 3}, {0, 3}, {3, 3}, {3, 0}, {3, -3}, {0, -3}, {}}},
             {"'outline': true, 'shadow': true", {{s, -s}, {-3, -3}, {-3, 3}, {3, 3}, {3, -3}, {}}},
             {"'shadow': true, 'shadowSize': 0", {{}}},
         }) {
        SCOPED_TRACE(c.fields);
        SceneObject& label = Show("{'rect': {}, 'components': {'Image': {}, 'TextFX': {" + c.fields + "}}}");
        UiMesh mesh = Quad();
        label.GetComponent<TextFX>()->ModifyMesh(mesh);
        const auto copies = Copies(mesh);
        // Counted first, since the loop indexes both lists by the same i. A shadow of size 0 must
        // add no copy, which leaves one: the text.
        ASSERT_EQ(copies.size(), c.shifts.size());
        for (size_t i = 0; i < copies.size(); ++i) {
            EXPECT_NEAR(copies[i].first.x, c.shifts[i].x, 1e-3f) << i;
            EXPECT_NEAR(copies[i].first.y, c.shifts[i].y, 1e-3f) << i;
        }
        EXPECT_EQ(copies.back().second, 255) << "the text keeps its own colour";
    }
}

TEST_F(EffectsTest, ACurvedLineRaisesItsMiddleAndLowersAndTiltsItsEnds) {
    // Five equal letters on one line make letter 2 the middle and letters 0 and 4 a mirrored pair.
    SceneObject& label = Show(
        "{'rect': {'size': [600, 100]}, 'components': {'Text': {'text': 'MMMMM', 'wrap': false}, 'CurvedText': {}}}");
    Text& text = *label.GetComponent<Text>();
    CurvedText& curve = *label.GetComponent<CurvedText>();
    text.ResetQuads();
    // Copied out, because Apply bends the text's own quads and a span would then show the bent
    // ones as well.
    std::vector<GlyphQuad> straight(text.EditQuads().begin(), text.EditQuads().end());
    ASSERT_EQ(straight.size(), 5u);
    curve.Apply();
    const std::span<GlyphQuad> curved = text.EditQuads();
    ASSERT_EQ(curved.size(), 5u);
    // Corners 0 and 2 lie opposite each other, so the mean of their rises is the rise of the
    // glyph's centre, whatever its tilt. If corner 0 rises by 4 and corner 2 by 2, the lift is 3.
    const auto lift = [&](size_t i) {
        return (curved[i].corners[0].y + curved[i].corners[2].y - straight[i].corners[0].y - straight[i].corners[2].y) /
               2;
    };
    // The slope of a glyph's bottom edge.
    const auto tilt = [&](size_t i) { return curved[i].corners[3].y - curved[i].corners[0].y; };
    EXPECT_GT(lift(2), 1.f);
    EXPECT_LT(lift(0), -1.f);
    EXPECT_LT(lift(4), -1.f);
    EXPECT_GT(lift(2), lift(1));
    // A positive tilt climbs from left to right: the first letter climbs towards the middle and
    // the last one falls away from it.
    EXPECT_GT(tilt(0), 1.f);
    EXPECT_LT(tilt(4), -1.f);
    // The middle letter need not be quite level, only less than a quarter as steep as the first:
    // with a tilt of 8 there, under 2 here.
    EXPECT_LT(std::abs(tilt(2)), tilt(0) / 4);

    // Switched off, the curve gives the line back straight.
    curve.setEnabled(false);
    const std::span<GlyphQuad> back = text.EditQuads();
    ASSERT_EQ(back.size(), 5u);
    for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i].corners[0], straight[i].corners[0]) << i;
    curve.setEnabled(true);

    // An empty text has no quads to measure a line by; Apply has to cope with that and add none.
    text.setText("");
    curve.Apply();
    EXPECT_TRUE(text.EditQuads().empty());
}

TEST_F(EffectsTest, WhatLiesBehindAFadingTextFadesSooner) {
    // The shadow's own colour is opaque, so its alpha would end near 16 if it did not take the
    // outline's alpha as well.
    SceneObject& label = Show(R"({'rect': {}, 'components': {'Image': {}, 'TextFX': {'outline': true,
        'outlineColor': '#00000080', 'shadow': true, 'shadowColor': '#000000'}}})");
    // An alpha of 128 is about 0.502, and what lies behind the text is multiplied by the fourth
    // power of that, about 0.063. With the outline's 0x80, again 0.502, a copy ends near 255 *
    // 0.502 * 0.063 = 8, all but gone while the text is still half there.
    UiMesh mesh = Quad({255, 255, 255, 128});
    label.GetComponent<TextFX>()->ModifyMesh(mesh);
    const auto copies = Copies(mesh);
    // One shadow, four outline copies and the text make six; the indexes 0, 1 and 5 below rest on
    // that order.
    ASSERT_EQ(copies.size(), 6u);
    // 0.5 to the fourth is 0.0625; the shadow takes the outline's alpha too.
    EXPECT_NEAR(copies[0].second, 255 * 0.502f * 0.0632f, 1.5f) << "the shadow";
    EXPECT_NEAR(copies[1].second, 255 * 0.502f * 0.0632f, 1.5f) << "an outline";
    EXPECT_EQ(copies[5].second, 128) << "the text itself";
}

TEST_F(EffectsTest, AToggledValueDrivesTheTextsMaterialUntilItsToggleGoesOff) {
    SceneObject& label = Show(R"({'rect': {}, 'components': {'Text': {'text': 'Sale'}, 'TextMaterialAnimator': {
        'faceDilate': 0.3, 'outlineColorToggle': true, 'outlineColor': '#FF0000'}}})");
    auto& animator = *label.GetComponent<TextMaterialAnimator>();
    Material& material = *label.GetComponent<Text>()->fontMaterial();
    // Read before the first frame, since these are the values the animator must put back once its
    // toggles go off.
    const float dilate = material.GetFloat("_FaceDilate");
    const Color outline = material.GetColor("_OutlineColor");
    RunFrames();
    EXPECT_EQ(material.GetColor("_OutlineColor"), Color::red);
    EXPECT_EQ(material.GetFloat("_FaceDilate"), dilate) << "its toggle is off";

    // The 0.3 was in the component from the start and takes hold only now that its toggle is on.
    SetField(animator, "faceDilateToggle", true);
    RunFrames();
    EXPECT_FLOAT_EQ(material.GetFloat("_FaceDilate"), 0.3f);
    SetField(animator, "faceDilate", 0.6f);
    RunFrames();
    EXPECT_FLOAT_EQ(material.GetFloat("_FaceDilate"), 0.6f) << "an animated field animates the material";

    SetField(animator, "faceDilateToggle", false);
    SetField(animator, "outlineColorToggle", false);
    RunFrames();
    EXPECT_EQ(material.GetFloat("_FaceDilate"), dilate);
    EXPECT_EQ(material.GetColor("_OutlineColor"), outline);
    // A value written by someone else after the toggle went off must survive. An animator that
    // restored its saved value on every frame would overwrite this 0.1.
    material.SetFloat("_FaceDilate", 0.1f);
    RunFrames();
    EXPECT_FLOAT_EQ(material.GetFloat("_FaceDilate"), 0.1f) << "restored once only";
}

TEST_F(EffectsTest, AnOverlaySendsTheTextsBelowItToALateQueueAndBack) {
    // The setter sits on the panel and the two graphics are its children, one a text and one an
    // image, so both kinds must be reached below it.
    SceneObject& panel = Show(R"({'rect': {}, 'components': {'TextOverlaySetter': {'Overlay': true}},
        'children': {'title': {'rect': {}, 'components': {'Text': {'text': 'New'}}},
                     'icon': {'rect': {}, 'components': {'Image': {'material': 'UI/UIImageHolder'}}}}})");
    // The materials are fetched anew at each call, so the check still holds if a graphic is given
    // another material in between.
    const auto queues = [&] {
        return std::pair(panel.Find("title")->GetComponent<Text>()->material()->renderQueue(),
                         panel.Find("icon")->GetComponent<Image>()->material()->renderQueue());
    };
    RunFrames();
    EXPECT_EQ(queues(), std::pair(3500, 3500));
    SetField(*panel.GetComponent<TextOverlaySetter>(), "Overlay", false);
    RunFrames();
    EXPECT_EQ(queues(), std::pair(3000, 3000)) << "the shaders' own";
    const Text& shared = *Show("{'rect': {}, 'components': {'Text': {'text': 'Old'}}}").GetComponent<Text>();
    EXPECT_NE(shared.sharedMaterial()->renderQueue(), 3500) << "other texts of that style stay where they were";
}

TEST_F(EffectsTest, AnOverlayThatStartsOffStillSetsTheShadersOwnQueue) {
    SceneObject& panel = Show(R"({'rect': {}, 'components': {'TextOverlaySetter': {}},
        'children': {'icon': {'rect': {}, 'components': {'Image': {'material': 'UI/UIImageHolder'}}}}})");
    Image& icon = *panel.Find("icon")->GetComponent<Image>();
    // Moved off 3000 beforehand. Otherwise the last check would pass even if the setter did
    // nothing while its overlay is off.
    icon.material()->setRenderQueue(3100);
    RunFrames();
    EXPECT_EQ(icon.material()->renderQueue(), 3000) << "the shader's own";
}

TEST_F(EffectsTest, AnOldGradientRunsFromItsFirstColourToItsSecondAlongItsDirection) {
    const Color blue = Color::blue;
    const Color red = Color::red;
    const Color middle = Color::Lerp(blue, red, 0.5f);
    struct Case {
        std::string direction;
        Color bottomLeft, topLeft, topRight, bottomRight;
    };
    // VERTICAL starts at the top, DIAGONAL_1 at the bottom left and DIAGONAL_2 at the top left.
    // The two corners off a diagonal lie half-way along it and get the mean of both colours.
    for (const Case& c : std::initializer_list<Case>{{"HORIZONTAL", blue, blue, red, red},
                                                     {"VERTICAL", red, blue, blue, red},
                                                     {"DIAGONAL_1", blue, middle, red, middle},
                                                     {"DIAGONAL_2", middle, blue, middle, red}}) {
        SCOPED_TRACE(c.direction);
        SceneObject& bar = Show(
            "{'rect': {}, 'components': {'Image': {}, 'UIGradient_OLD': {'color1': '#0000FF', "
            "'color2': '#FF0000', 'direction': '" +
            c.direction + "'}}}");
        UiMesh mesh = Quad();
        bar.GetComponent<UIGradient_OLD>()->ModifyMesh(mesh);
        ASSERT_EQ(mesh.vertices.size(), 4u);
        // Listed in the order of the quad's vertices, clockwise from the bottom left, so that
        // index i means the same corner in both.
        const std::array<Color, 4> expected{c.bottomLeft, c.topLeft, c.topRight, c.bottomRight};
        for (size_t i = 0; i < 4; ++i) {
            // Half of 255 is 127.5, which may land on 127 or 128, hence the tolerance of 1. Green
            // is 0 in both colours and is not compared.
            const Color32 want = expected[i];
            const Color32 got = mesh.vertices[i].color;
            EXPECT_NEAR(got.r, want.r, 1) << i;
            EXPECT_NEAR(got.b, want.b, 1) << i;
        }
    }
}

TEST_F(EffectsTest, AnOldGradientReachesToThePivotAndShowsANewColourAtTheNextRebuild) {
    SceneObject& bar = Show(R"({'rect': {}, 'components': {'Image': {}, 'UIGradient_OLD': {'color1': '#000000',
        'color2': '#FFFFFF', 'direction': 'HORIZONTAL'}}})");
    UIGradient_OLD& gradient = *bar.GetComponent<UIGradient_OLD>();
    UiMesh mesh;
    // This quad runs from 50 to 100 units right of the pivot. Measured from the pivot, its left
    // edge is at 50 / 100, so half white; measured over the quad alone it would be black.
    mesh.AddQuad(Rect{50.f, 0.f, 50.f, 50.f}, Rect{0.f, 0.f, 1.f, 1.f}, Color32{255, 255, 255, 255});
    gradient.ModifyMesh(mesh);
    EXPECT_NEAR(mesh.vertices[0].color.r, 127, 1) << "the left edge is half-way from the pivot";
    gradient.setColor2(Color::black);
    EXPECT_EQ(gradient.color2(), Color::black);
    // A fresh white quad, since the first mesh already carries the old colours. Its top right
    // corner, vertex 2, would be 255 with the old second colour.
    UiMesh again = Quad();
    gradient.ModifyMesh(again);
    EXPECT_EQ(again.vertices[2].color.r, 0);
}

TEST_F(EffectsTest, AnAlternativeColourIsPutOnAndTakenOffAgain) {
    SceneObject& pill = Show(R"({'rect': {}, 'components': {'Image': {}, 'UIColorFX': {'brightness': 0.1},
        'AlternativeColorFX': {'alternativeSetup': {'brightness': -0.25, 'saturation': -0.25, 'alpha': 0.5}}}})");
    UIColorFX& fx = *pill.GetComponent<UIColorFX>();
    AlternativeColorFX& alternative = *pill.GetComponent<AlternativeColorFX>();
    // Taken off before it was ever put on: the effect's own setup must stay, not be replaced by an
    // empty saved one.
    alternative.DisableAlternativeColor();
    EXPECT_FLOAT_EQ(fx.setup().brightness, 0.1f) << "nothing was saved to go back to";
    alternative.EnableAlternativeColor();
    EXPECT_FLOAT_EQ(fx.setup().brightness, -0.25f);
    EXPECT_FLOAT_EQ(fx.setup().saturation, -0.25f);
    EXPECT_FLOAT_EQ(fx.setup().alpha, 0.5f);
    // The second call must not save again, or the alternative would take the place of the original
    // and the brightness would stay at -0.25 after the next line.
    alternative.EnableAlternativeColor();
    alternative.DisableAlternativeColor();
    EXPECT_FLOAT_EQ(fx.setup().brightness, 0.1f);
    EXPECT_FLOAT_EQ(fx.setup().saturation, 0.f);
    EXPECT_FLOAT_EQ(fx.setup().alpha, 1.f);
}

// Images take the effect's image material and plain texts its font material, each only where the effect is asked to
// recolour that kind; a text styled with a material of its own keeps it, and an effect further down has the say over
// its own branch.
TEST_F(EffectsTest, AColourEffectRecoloursOnlyTheKindsOfGraphicItIsAskedTo) {
    // One material serves all four passes, and the styled text must still hold this very object
    // after the effect has run.
    const auto own = std::make_shared<Material>();
    for (const bool fonts : {false, true}) {
        for (const bool images : {false, true}) {
            SCOPED_TRACE(fmt::format("fonts {} images {}", fonts, images));
            // The doubled braces come out of fmt::format as single ones, and the two bools are
            // written as true or false, as the setup spells them.
            SceneObject& pill = Show(fmt::format(R"({{'rect': {{}},
                'components': {{'Image': {{}}, 'UIColorFX': {{'applyToFonts': {}, 'applyToImages': {}}}}},
                'children': {{'label': {{'rect': {{}}, 'components': {{'Text': {{'text': 'Sale'}}}}}},
                             'styled': {{'rect': {{}}, 'components': {{'Text': {{'text': 'New'}}}}}},
                             'icon': {{'rect': {{}}, 'components': {{'Image': {{}}}}}},
                             'inner': {{'rect': {{}}, 'components': {{'Image': {{}}, 'UIColorFX': {{}}}},
                                       'children': {{'caption': {{'rect': {{}}, 'components': {{'Text': {{}}}}}}}}}}}}}})",
                                                 fonts, images));
            pill.Find("styled")->GetComponent<Text>()->setMaterial(own);
            RunFrames();
            const UIColorFX& fx = *pill.GetComponent<UIColorFX>();
            const UIColorFX& inner = *pill.Find("inner")->GetComponent<UIColorFX>();
            EXPECT_EQ(fx.imageMaterial() != nullptr, images);
            EXPECT_EQ(fx.fontMaterial() != nullptr, fonts);
            // With images off both sides are null, so this also shows that the graphic was left
            // without a material.
            EXPECT_EQ(pill.GetComponent<Image>()->material(), fx.imageMaterial());
            EXPECT_EQ(pill.Find("icon")->GetComponent<Image>()->material(), fx.imageMaterial());
            EXPECT_EQ(pill.Find("label")->GetComponent<Text>()->material(), fx.fontMaterial());
            EXPECT_EQ(pill.Find("styled")->GetComponent<Text>()->material(), own);
            ASSERT_TRUE(inner.imageMaterial());
            // The inner effect recolours images by default, so it has a material in all four
            // passes, and never the outer one's.
            EXPECT_NE(inner.imageMaterial(), fx.imageMaterial());
            EXPECT_EQ(pill.Find("inner")->GetComponent<Image>()->material(), inner.imageMaterial());
            // This holds even while the outer effect recolours fonts: its reach ends at the inner
            // effect, which leaves texts alone by default.
            EXPECT_FALSE(pill.Find("inner/caption")->GetComponent<Text>()->material()) << "the inner one leaves texts";
        }
    }
}

TEST_F(EffectsTest, AnEffectsTimingReachesItsAnimatorAsSpeeds) {
    SceneObject& glow = Show(R"({'rect': {}, 'components': {'Animator': {'controller': 'ui/EffectTiming'},
        'UIFXSetup': {'duration': 0.5, 'delay': 2, 'loop': true}}})");
    RunFrames();
    Animator& animator = *glow.GetComponent<Animator>();
    // The animator is given reciprocals: 1 / 0.5 is 2 for the duration and 1 / 2 is 0.5 for the
    // delay.
    EXPECT_FLOAT_EQ(animator.GetFloat("durationInverted"), 2.f);
    EXPECT_FLOAT_EQ(animator.GetFloat("delayInverted"), 0.5f);
    EXPECT_TRUE(animator.GetBool("loop"));
    EXPECT_FALSE(animator.GetBool("loopDelay"));

    SceneObject& still = Show(R"({'rect': {}, 'components': {'Animator': {'controller': 'ui/EffectTiming'},
        'UIFXSetup': {}}})");
    RunFrames();
    // Without a delay the reciprocal would be a division by zero, so a large but finite speed is
    // expected instead.
    EXPECT_TRUE(std::isfinite(still.GetComponent<Animator>()->GetFloat("delayInverted"))) << "no delay plays at once";
    EXPECT_GT(still.GetComponent<Animator>()->GetFloat("delayInverted"), 100.f);

    // With no Animator beside it, the setup has nothing to pass its timing to and must report
    // that.
    Show("{'rect': {}, 'components': {'UIFXSetup': {}}}");
    RunFrames();
    EXPECT_TRUE(TakeError("Required member!"));
}

TEST_F(EffectsTest, SparklesComeAndGoAtTheirPointsNoMoreThanThePointsAtOnce) {
    // Both ends of each range are equal, which takes the chance out of size, scale and angle so
    // that they can be checked exactly.
    SceneObject& medal = Show(R"({'rect': {}, 'components': {'UIShineFX': {'spawnPointsRoot': 'points',
        'sprites': [{'sprite': 'UI/Common/Icons/icon_gift', 'size': 40}], 'maxAlive': 6, 'duration': [1, 1],
        'delay': [0.1, 0.1], 'scale': [2, 2], 'rotation': [30, 30], 'colors': ['#FFEE88']}},
        'children': {'points': {'rect': {'at': [-50, 0]}, 'children': {'a': {'rect': {'at': [40, 0]}},
                     'b': {'rect': {'at': [0, 40]}}, 'off': {'rect': {'at': [0, -40]}, 'active': false}}}}})");
    // The root counts as a point itself and the inactive one does not, which makes three.
    // Positions are rounded to whole units so that they can be looked up in a set.
    std::set<std::pair<int, int>> points;
    for (const std::string_view name : {"points", "points/a", "points/b"}) {
        const Vec3 at = medal.Find(name)->transform().position();
        points.emplace(Math::RoundToInt(at.x), Math::RoundToInt(at.y));
    }
    // A delay of 0.1 against a life of 1 makes far more than three sparkles fall due in one life,
    // and maxAlive allows six, so only the number of points can hold the count at 3.
    size_t mostAlive = 0;
    bool sawFullBloom = false;
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames();
        size_t alive = 0;
        for (const Image* shine : medal.GetComponentsInChildren<Image>()) {
            if (shine->object().name() != "shine") continue;
            ++alive;
            const Vec3 at = shine->transform().position();
            EXPECT_TRUE(points.contains({Math::RoundToInt(at.x), Math::RoundToInt(at.y)})) << at.x << " " << at.y;
            EXPECT_FLOAT_EQ(shine->transform().localScale().x, 2.f);
            EXPECT_NEAR(shine->transform().localEuler().z, 30.f, 1e-3f);
            EXPECT_EQ(shine->rectTransform().size(), Vec2(40.f, 40.f));
            EXPECT_FALSE(shine->raycastTarget());
            if (shine->color().a > 0.99f) sawFullBloom = true;
        }
        mostAlive = std::max(mostAlive, alive);
    }
    EXPECT_EQ(mostAlive, 3u) << "one sparkle for each of the three points at most";
    EXPECT_TRUE(sawFullBloom) << "a sparkle is at its brightest half-way through";
}

TEST_F(EffectsTest, ASparkleIsBornEachTimeTheDelayRunsOutOnTheFrameItDoes) {
    // At 32 frames a second a delay of a quarter of a second runs out on every eighth frame exactly.
    Time::setTargetRate(32);
    // A life of 0.125 is four frames, so the one sparkle allowed is gone before the next is due at
    // eight. These times and 1/32 are exact in binary, so no rounding error can shift a birth by a
    // frame.
    SceneObject& medal = Show(R"({'rect': {}, 'components': {'UIShineFX': {'spawnPointsRoot': '.',
        'sprites': [{'sprite': 'UI/Common/Icons/icon_gift'}], 'maxAlive': 1, 'duration': [0.125, 0.125],
        'delay': [0.25, 0.25], 'scale': [1, 1], 'rotation': [0, 0]}}, 'children': {'point': {'rect': {}}}})");
    std::vector<int> births;
    bool shown = false;
    for (int frame = 0; frame < 64; ++frame) {
        RunFrames();
        const Ptr<SceneObject> shine = medal.Find("shine");
        // Before the first birth there may be no such object, and between lives it may be
        // inactive; both count as not shown.
        const bool now = shine && shine->activeSelf();
        if (now && !shown) births.push_back(frame);
        shown = now;
    }
    // Three births give at least two gaps to compare. The first birth only sets the start, so its
    // own frame is not checked.
    ASSERT_GE(births.size(), 3u);
    for (size_t i = 1; i < births.size(); ++i) EXPECT_EQ(births[i] - births[i - 1], 8) << i;
}

TEST_F(EffectsTest, ASparkleFadesInAndOutOverItsLife) {
    SceneObject& medal = Show(R"({'rect': {}, 'components': {'UIShineFX': {'spawnPointsRoot': '.',
        'sprites': [{'sprite': 'UI/Common/Icons/icon_gift'}], 'maxAlive': 1, 'duration': [1.2, 1.2],
        'delay': [0.05, 0.05], 'scale': [1, 3], 'rotation': [0, 0]}}, 'children': {'point': {'rect': {}}}})");
    Ptr<Image> shine;
    ASSERT_TRUE(RunUntil([&] {
        for (Image* image : medal.GetComponentsInChildren<Image>())
            if (image->object().name() == "shine") shine = image;
        return shine;
    }));
    std::vector<float> alphas;
    // The loop ends when the sparkle is switched off, so its object has to outlive the sparkle for
    // this question to be asked.
    while (shine->object().activeSelf()) {
        alphas.push_back(shine->color().a);
        RunFrames();
    }
    ASSERT_GE(alphas.size(), 30u);
    // The samples are evenly spaced, so the index stands for the share of the life gone by: of 72
    // samples, 36 is half-way and 18 a quarter.
    const size_t middle = alphas.size() / 2;
    EXPECT_GT(alphas[middle], 0.98f);
    EXPECT_LT(alphas[1], 0.3f);
    EXPECT_LT(alphas.back(), 0.3f);
    EXPECT_LT(alphas[middle / 2], alphas[middle]);
}

}  // namespace
}  // namespace game
