/*
 * Plays the boss's sky through the start and end of a fireball rain and checks colours and fog at
 * chosen moments. The fixture builds the sky from a template; each test broadcasts an enter or
 * exit message, runs the clock for a stretch based on the config's delays, and compares. Only the
 * red channel is compared: one set of four reds is read from the live materials, and the two
 * wanted sets come from the config. The listener is given that same config, so retuned values move
 * both sides together.
 */
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/bosses/boss/BossAttackConfigs.h"
#include "game/core/events/BossEvents.h"
#include "game/core/events/Messenger.h"
#include "support/EngineTest.h"

namespace game {
namespace {

/// The boss's sky as its arena has it, with one cloud, one column of mist and one far range in the materials that the
/// arena gives them, and the two fog areas that the rain swaps.
class BossSkyTest : public EngineTest {
protected:
    BossSkyTest()
        : m_config(Resources::Load<BossFireballRainConfig>("Game/Boss/BossFireballRainConfig")),
          m_sky(MakeTemplate("{'components': {'MeshRenderer': {'shape': 'Quad', 'materials': ['World/BossSky']}, "
                             "'BossFireballRainListener': {'config': 'Game/Boss/BossFireballRainConfig', "
                             "'normalFogArea': 'Normal', 'fireballRainFogArea': 'Rain', 'cloudsMeshRenderer': "
                             "['Cloud'], 'tintMeshRenderer': ['Mist'], 'backgroundMeshRenderer': ['Range']}}, "
                             "'children': {"
                             "'Normal': {'components': {'BoxCollider': {'trigger': true}, 'FogArea': {}}}, "
                             "'Rain': {'components': {'BoxCollider': {'trigger': true}, 'FogArea': {}}}, "
                             "'Cloud': {'components': {'MeshRenderer': {'shape': 'Quad', 'materials': "
                             "['World/BossCloud']}}}, "
                             "'Mist': {'components': {'MeshRenderer': {'shape': 'Quad', 'materials': "
                             "['World/TwistedFog']}}}, "
                             "'Range': {'components': {'MeshRenderer': {'shape': 'Quad', 'materials': "
                             "['World/BossBackground']}}}}}")
                    .Instantiate()) {
        RunFrames();
    }

    /// The red of each of the four, as they are drawn now.
    struct Reds {
        // The order matters: reds(), normal() and rain() fill these fields by position, so moving
        // one here alone would compare unlike parts.
        float sky, clouds, mist, range;
    };
    Reds reds() {
        const auto red = [&](std::string_view child, std::string_view property) {
            // An empty name stands for the sky itself, whose renderer sits on the root and not on
            // a child.
            const Ptr<SceneObject> object = child.empty() ? Ptr<SceneObject>(m_sky.get()) : m_sky->Find(child);
            return object->GetComponent<Renderer>()->material()->GetColor(property).r;
        };
        return {red("", "_UpColor"), red("Cloud", "_BackgroundColor"), red("Mist", "_Tint"),
                red("Range", "_BackgroundColor")};
    }
    Reds normal() const {
        return {m_config->normalUpColor.r, m_config->normalCloudsColor.r, m_config->normalTwistedFogColor.r,
                m_config->normalTwistedFogBackgroundColor.r};
    }
    Reds rain() const {
        return {m_config->fireballRainUpColor.r, m_config->fireballRainCloudsColor.r,
                m_config->fireballRainTwistedColor.r, m_config->fireballRainTwisterBackgroundColor.r};
    }
    // Both areas must agree. With both on, or both off, this is false, so a false answer alone
    // does not prove that the normal fog is on.
    bool raining() { return m_sky->Find("Rain")->activeSelf() && !m_sky->Find("Normal")->activeSelf(); }

    static void ExpectNear(const Reds& seen, const Reds& wanted, float within, std::string_view when) {
        EXPECT_NEAR(seen.sky, wanted.sky, within) << when;
        EXPECT_NEAR(seen.clouds, wanted.clouds, within) << when;
        EXPECT_NEAR(seen.mist, wanted.mist, within) << when;
        EXPECT_NEAR(seen.range, wanted.range, within) << when;
    }

    std::shared_ptr<BossFireballRainConfig> m_config;
    Ptr<SceneObject> m_sky;
};

TEST_F(BossSkyTest, TheRainTurnsTheSkyAndAllThatStandsAgainstItToFireAfterTheZoomAndBackAfterIt) {
    ASSERT_FALSE(raining());
    ExpectNear(reds(), normal(), 0.01f, "at rest, as the materials have it");
    Messenger::Broadcast<MessengerEvents::BOSS_ENTER_FIREBALL_RAIN>();
    // Stops 0.1 s short of the delay, when nothing may have changed yet. The next run then ends
    // 0.1 s after the fade is due to finish.
    RunFor(m_config->zoomOutDelay - 0.1);
    EXPECT_FALSE(raining());
    ExpectNear(reds(), normal(), 0.01f, "while the camera draws back");
    RunFor(0.2 + m_config->transitionSkyColorDuration);
    EXPECT_TRUE(raining());
    ExpectNear(reds(), rain(), 0.03f, "in the rain");
    // Each renderer has a copy of its own: the arena's materials are as they were.
    EXPECT_NEAR(Resources::Load<Material>("World/BossCloud")->GetColor("_BackgroundColor").r, normal().clouds, 0.01f);

    Messenger::Broadcast<MessengerEvents::BOSS_EXIT_FIREBALL_RAIN>();
    RunFor(m_config->zoomInDelay + 0.2 + m_config->transitionSkyColorDuration);
    EXPECT_FALSE(raining());
    ExpectNear(reds(), normal(), 0.03f, "after the rain");
}

TEST_F(BossSkyTest, AnEndDuringTheChangeStopsItWhereItIsAndTurnsBackFromTheRainsColours) {
    Messenger::Broadcast<MessengerEvents::BOSS_ENTER_FIREBALL_RAIN>();
    RunFor(m_config->zoomOutDelay + m_config->transitionSkyColorDuration / 2);
    const Reds halfway = reds();
    // The two bounds need the clouds' red to rise by more than 0.1 from normal to rain; a config
    // with closer values would fail here whatever the listener did.
    EXPECT_GT(halfway.clouds, normal().clouds + 0.05f);
    EXPECT_LT(halfway.clouds, rain().clouds - 0.05f);
    Messenger::Broadcast<MessengerEvents::BOSS_EXIT_FIREBALL_RAIN>();
    RunFor(m_config->zoomInDelay - 0.1);
    // The exit message halts the fade at once, and the tight tolerance would catch one that crept
    // on. The rain's fog stays until the delay is over.
    ExpectNear(reds(), halfway, 0.001f, "while the camera closes in");
    EXPECT_TRUE(raining());
    RunFor(0.2);
    EXPECT_FALSE(raining());
    // The change back starts from the full rain colours, not from the halfway ones, so the sky
    // jumps here. The wider tolerance allows for the 0.1 s of fading that has already passed.
    ExpectNear(reds(), rain(), 0.06f, "as the change back begins");
}

TEST_F(BossSkyTest, ARainShorterThanTheZoomSwapsNoFogAndLeavesTheColoursUntilTheChangeBack) {
    Messenger::Broadcast<MessengerEvents::BOSS_ENTER_FIREBALL_RAIN>();
    // Half the delay, so the exit comes before the fog swap and before any colour has moved.
    RunFor(m_config->zoomOutDelay / 2);
    Messenger::Broadcast<MessengerEvents::BOSS_EXIT_FIREBALL_RAIN>();
    RunFor(m_config->zoomInDelay - 0.1);
    EXPECT_FALSE(raining());
    ExpectNear(reds(), normal(), 0.001f, "before the change back");
    // Past the moment when the rain would have swapped the fog, had it not been stopped.
    RunFor(m_config->zoomOutDelay);
    // Only the fog is checked at this point, because the colours may be in the middle of their
    // change back.
    EXPECT_FALSE(raining());
    RunFor(m_config->transitionSkyColorDuration);
    ExpectNear(reds(), normal(), 0.03f, "after the change back");
}

}  // namespace
}  // namespace game
