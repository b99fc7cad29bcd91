// The dark zone's overlay across an entrance: the candle's round blends from the entrance's inner side to its outer
// side as the dragon goes along it, and leaving it towards a side without darkness brings the daylight back.
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/WorldEvents.h"
#include "game/dragon/DragonFixture.h"
#include "game/fire/FuryRushToggled.h"
#include "game/hud/widgets/LevelHints.h"
#include "game/hud/widgets/ScreenOverlays.h"

namespace game {
namespace {

class DarkZoneTest : public DragonFixture {
protected:
    DarkZoneTest() {
        // The dragon stays where the test puts it.
        Spawn().object().SetActive(false);
        // Before the lens of a camera of its own, as in the game.
        m_camera = MakeTemplate("{'position': [0, 0, -30], 'components': {'Camera': {'fieldOfView': 40}}}")
                       .Instantiate()
                       ->GetComponent<Camera>()
                       .get();
        const Ptr<SceneObject> overlay =
            MakeTemplate(
                "{'position': [0, 0, 1], 'components': {'MeshRenderer': {'shape': 'Quad', 'materials': ['Particle']},"
                " 'HUDDarkZoneEffect': {'candleMaterial': 'Overlays/DarkZone', 'fireRushMultiplier': 1.6}}}")
                .Instantiate(&m_camera->object());
        m_renderer = overlay->GetComponent<MeshRenderer>().get();
        m_daylight = m_renderer->sharedMaterial();
        m_overlay = overlay->GetComponent<HUDDarkZoneEffect>().get();
        RunFrames(1);
    }

    /// An entrance from there to its child "Direction", dark at its foot and with none at its head. The darkness
    /// that the head has not is never seen.
    CandleEffectTrigger& Entrance(Vec3 at, Vec3 towards) {
        return *MakeTemplate(
                    fmt::format(
                        "{{'position': [{}, {}, {}], 'components': {{'CandleEffectTrigger': {{"
                        "'inData': {{'m_radius': 0.2, 'm_fallOff': 0.1, 'm_Color': '#FF0000', 'm_Color2': '#0000FF'}},"
                        " 'outData': {{'m_noEffect': "
                        "true, 'm_radius': 1.4}}}}}}, 'children': {{'Direction': {{'position': [{}, "
                        "{}, {}]}}}}}}",
                        at.x, at.y, at.z, towards.x, towards.y, towards.z))
                    .Instantiate()
                    ->GetComponent<CandleEffectTrigger>();
    }

    /// The overlay's round with the dragon there.
    float RoundAt(Vec3 at) {
        InstanceManager::player()->transform().setPosition(at);
        RunFrames(1);
        return m_overlay->currentRadius();
    }
    static void Toggle(bool enter, CandleEffectTrigger& entrance) {
        Messenger::Broadcast<MessengerEvents::DARK_ZONE_TOGGLE>(enter, &entrance);
    }
    static void Fury(bool on) {
        Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled(on, BreathType::Standard));
    }

    Camera* m_camera = nullptr;
    HUDDarkZoneEffect* m_overlay = nullptr;
    MeshRenderer* m_renderer = nullptr;
    std::shared_ptr<Material> m_daylight;
};

TEST_F(DarkZoneTest, TheRoundBlendsAlongTheEntranceOnTheScreensPlane) {
    // Five long, rising and going in depth, and a short one as the levels have; a side without darkness stands for a
    // round of 0.5.
    struct Case {
        Vec3 at;
        float along;
    };
    const Vec3 corner{10.f, -20.f, 0.f};
    CandleEffectTrigger& rising = Entrance(corner, {0.f, 3.f, 4.f});
    ASSERT_NEAR(rising.Length(), 5.f, 1e-5f);
    Toggle(true, rising);
    for (const Case test : {Case{{0.f, -2.f, 0.f}, 0.f}, Case{{0.f, 2.5f, 0.f}, 0.3f}, Case{{7.f, 2.5f, 10.f}, 0.3f},
                            Case{{0.f, 2.5f, -10.f}, 0.3f}, Case{{0.f, 5.f, 0.f}, 0.6f}, Case{{0.f, 30.f, 0.f}, 1.f}}) {
        SCOPED_TRACE(testing::Message() << "rising, at " << test.at.x << " " << test.at.y << " " << test.at.z);
        EXPECT_NEAR(RoundAt(corner + test.at), 0.2f + 0.3f * test.along, 1e-4f);
    }
    // What the shader is told, a third of the way from the dark: the round, its edge and the tints towards the clear
    // of the side without darkness, and where the dragon is on the screen.
    const Vec3 third = corner + Vec3(4.f, 2.5f, 6.f);
    RoundAt(third);
    const Material& candle = *m_renderer->sharedMaterial();
    EXPECT_NEAR(candle.GetFloat(PropertyId("_Radius")), 0.29f, 1e-4f);
    EXPECT_NEAR(candle.GetFloat(PropertyId("_FallOff")), 0.1f + 0.4f * 0.3f, 1e-4f);
    const auto near = [](Color a, Color b) {
        return (Vec4(a.r, a.g, a.b, a.a) - Vec4(b.r, b.g, b.b, b.a)).length() < 1e-4f;
    };
    EXPECT_TRUE(near(candle.GetColor(PropertyId("_Tint")), Color(0.7f, 0.f, 0.f, 0.7f)));
    EXPECT_TRUE(near(candle.GetColor(PropertyId("_Tint2")), Color(0.f, 0.f, 0.7f, 0.7f)));
    const Vec3 seen = m_camera->WorldToViewportPoint(third);
    EXPECT_GT(seen.x, 0.5f);
    EXPECT_EQ(candle.GetVector(PropertyId("_Center")), Vec4(seen.x, seen.y, 0.f, 0.f));

    CandleEffectTrigger& shaft = Entrance(corner, {0.f, -0.5f, 0.f});
    Toggle(true, shaft);
    for (const Case test : {Case{{0.f, 1.f, 0.f}, 0.f}, Case{{3.f, -0.2f, 8.f}, 0.4f}, Case{{0.f, -3.f, 0.f}, 1.f}}) {
        SCOPED_TRACE(testing::Message() << "short, at " << test.at.x << " " << test.at.y << " " << test.at.z);
        EXPECT_NEAR(RoundAt(corner + test.at), 0.2f + 0.3f * test.along, 1e-4f);
    }
    // An entrance whose head lies on its foot has no length to go along: the dragon is always at its foot.
    CandleEffectTrigger& flat = Entrance(corner, {0.f, 0.f, 0.f});
    Toggle(true, flat);
    for (const float x : {-4.f, 0.f, 4.f}) EXPECT_NEAR(RoundAt(corner + Vec3(x, 0.f, 0.f)), 0.2f, 1e-4f) << x;
}

TEST_F(DarkZoneTest, LeavingTowardsASideWithoutDarknessBringsTheDaylightBackAndOnlyFromTheCurrentEntrance) {
    EXPECT_FALSE(m_renderer->enabled()) << "the overlay starts hidden";
    CandleEffectTrigger& entrance = Entrance({}, {0.f, 5.f, 0.f});
    CandleEffectTrigger& other = Entrance({50.f, 0.f, 0.f}, {0.f, 5.f, 0.f});
    Toggle(true, entrance);
    EXPECT_TRUE(m_overlay->enableState());
    EXPECT_TRUE(m_renderer->enabled());
    EXPECT_NE(m_renderer->sharedMaterial(), m_daylight);

    // Half way out, then leaving another entrance or none: the dark follows this one still.
    RoundAt({0.f, 3.f, 0.f});
    Toggle(false, other);
    Messenger::Broadcast<MessengerEvents::DARK_ZONE_TOGGLE>(false, nullptr);
    EXPECT_NEAR(RoundAt({0.f, 4.f, 0.f}), 0.2f + 0.3f * 0.8f, 1e-4f);
    // Leaving on the dark side keeps the dark where it was.
    RoundAt({0.f, 1.f, 0.f});
    Toggle(false, entrance);
    EXPECT_TRUE(m_overlay->enableState());
    EXPECT_NEAR(RoundAt({0.f, 4.f, 0.f}), 0.2f + 0.3f * 0.2f, 1e-4f);
    // Leaving on the other side ends it.
    Toggle(true, entrance);
    RoundAt({0.f, 3.f, 0.f});
    Toggle(false, entrance);
    EXPECT_FALSE(m_overlay->enableState());
    EXPECT_FALSE(m_renderer->enabled());
    EXPECT_EQ(m_renderer->sharedMaterial(), m_daylight);
}

TEST_F(DarkZoneTest, AFuryWidensTheRoundOnlyOnceInTheDark) {
    Fury(true);
    RunFrames(30);
    EXPECT_EQ(m_overlay->currentFireRushMultiplier(), 1.f) << "in the daylight the fury widens nothing";
    CandleEffectTrigger& entrance = Entrance({}, {0.f, 5.f, 0.f});
    Toggle(true, entrance);
    RunFrames(1);
    EXPECT_NEAR(m_overlay->currentFireRushMultiplier(), 1.06f, 1e-4f) << "a tenth of the way, each frame";
    RunFrames(90);
    EXPECT_NEAR(m_overlay->currentFireRushMultiplier(), 1.6f, 1e-3f);
    Fury(false);
}

// A dragon that starts in the dark has it at once, with its spawn point's candle; one already in the dark keeps its
// own.
TEST_F(DarkZoneTest, StartingInTheDarkSwitchesItOnAtOnceUnlessItIsOnAlready) {
    HUDDarkZoneEffect::hotInitialize({0.7f, 0.3f, Color::red, Color::blue});
    EXPECT_TRUE(m_overlay->enableState());
    EXPECT_TRUE(m_renderer->enabled());
    EXPECT_NEAR(RoundAt({0.f, 50.f, 0.f}), 0.7f, 1e-6f) << "no entrance to blend along";
    HUDDarkZoneEffect::hotInitialize({0.9f, 0.3f, Color::red, Color::blue});
    EXPECT_NEAR(RoundAt({0.f, 50.f, 0.f}), 0.7f, 1e-6f);

    CandleEffectTrigger& entrance = Entrance({}, {0.f, 5.f, 0.f});
    Toggle(true, entrance);
    EXPECT_NEAR(RoundAt({0.f, 1.f, 0.f}), 0.26f, 1e-4f);
    HUDDarkZoneEffect::hotInitialize({0.9f, 0.3f, Color::red, Color::blue});
    EXPECT_NEAR(RoundAt({0.f, 1.f, 0.f}), 0.26f, 1e-4f) << "the entrance still holds it";
}

TEST_F(DarkZoneTest, AnOverlaySwitchedOffHearsNoEntrance) {
    CandleEffectTrigger& entrance = Entrance({}, {0.f, 5.f, 0.f});
    m_overlay->setEnabled(false);
    Toggle(true, entrance);
    EXPECT_FALSE(m_overlay->enableState());
    m_overlay->setEnabled(true);
    Toggle(true, entrance);
    EXPECT_TRUE(m_overlay->enableState());
}

}  // namespace
}  // namespace game
