/*
 * Checks how the dragon's materials change colour and opacity with its state. Two static
 * functions, the step of the death fade and the fury glow, are tested first as plain arithmetic
 * without a scene. The other tests spawn a dragon, broadcast a knock-out, revive, hit or
 * starvation, let frames run and read the values back from the materials that DragonTint hands
 * out. Frames must run between message and check, since the colours are worked out over time.
 */
#include "game/dragon/fx/DragonTint.h"

#include "engine/render/Material.h"
#include "game/app/GameSettings.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/constants/Materials.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/DragonHealthModifier.h"
#include "game/dragon/fx/DragonParticleController.h"
#include "game/dragon/health/DragonHealthBehaviour.h"

#include <numbers>

namespace game {
namespace {

TEST(DragonTintTest, ADeadDragonFadesOverTwoRealSecondsAndAPauseHoldsTheFade) {
    // Slow motion at a quarter: the game's frame is a quarter of the real one, and the fade follows the real one.
    EXPECT_FLOAT_EQ(DragonTint::NextDeathAlpha(1.f, false, 0.25f / 30, 1.f / 30), 1.f - 1.f / 60);
    // Paused: no game time passes, and the fade stays a number.
    const float paused = DragonTint::NextDeathAlpha(0.5f, false, 0.f, 0.f);
    // Two frame times of zero are where a ratio between them would be 0/0. A NaN stored as the
    // alpha would stay there, as every later sum with it is NaN too.
    EXPECT_FALSE(std::isnan(paused));
    EXPECT_FLOAT_EQ(paused, 0.5f);
    // A long frame stops at the end of the range: 0.01 less 1/2 would be -0.49, and the result is
    // 0.
    EXPECT_FLOAT_EQ(DragonTint::NextDeathAlpha(0.01f, false, 0.f, 1.f), 0.f);
    EXPECT_FLOAT_EQ(DragonTint::NextDeathAlpha(0.5f, true, 0.1f, 0.f), 0.6f);
    EXPECT_FLOAT_EQ(DragonTint::NextDeathAlpha(0.99f, true, 0.1f, 0.1f), 1.f);
}

TEST(DragonTintTest, TheFuryGlowBreathesBetweenNothingAndFourEveryPiSeconds) {
    // The four values fit 2 + 2 sin(2t): 2 at the start, 4 at a quarter of pi, 0 at three
    // quarters, and the same again after pi seconds.
    EXPECT_NEAR(DragonTint::FuryGlow(0.f), 2.f, 1e-5f);
    EXPECT_NEAR(DragonTint::FuryGlow(std::numbers::pi_v<float> / 4), 4.f, 1e-5f);
    EXPECT_NEAR(DragonTint::FuryGlow(3 * std::numbers::pi_v<float> / 4), 0.f, 1e-5f);
    EXPECT_NEAR(DragonTint::FuryGlow(1.f), DragonTint::FuryGlow(1.f + std::numbers::pi_v<float>), 1e-4f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class DragonTintEffectsTest : public DragonFixture {};

// The balrog's embers are worn on its body: they go out in water and fade with it when it dies.
TEST_F(DragonTintEffectsTest, TheEffectsWornOnTheBodyFadeOutAtDeathAndComeBackOnRevive) {
    DragonPlayer& balrog = Spawn("dragon_balrog");
    RunFrames(2);
    const DragonTint& tint = *balrog.GetComponent<DragonTint>();
    ASSERT_EQ(tint.particleMaterials().size(), 1u);
    Material& embers = *tint.particleMaterials()[0];
    const PropertyId opacity("_OpacitySaturation");
    EXPECT_FLOAT_EQ(embers.GetFloat(opacity), 1.f);
    ASSERT_EQ(balrog.particleController()->bodyParticles().size(), 1u) << "the embers stop in water";
    EXPECT_TRUE(balrog.particleController()->bodyParticles()[0].m_stopInsideWater);

    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
    RunFor(1.0);
    EXPECT_NEAR(embers.GetFloat(opacity), 0.5f, 0.05f) << "half gone after one of the fade's two seconds";
    // That makes 2.2 seconds in all, past the end of the fade, so the opacity has to be exactly 0
    // and not below it.
    RunFor(1.2);
    EXPECT_FLOAT_EQ(embers.GetFloat(opacity), 0.f);
    Messenger::Broadcast<MessengerEvents::PLAYER_REVIVE>(ReviveReason::PAYING);
    // A single frame must bring the embers back in full. Climbing from 0 by one frame's time would
    // leave them almost invisible, so a revive has to restore them in one jump.
    RunFrames(1);
    EXPECT_FLOAT_EQ(embers.GetFloat(opacity), 1.f);
}

TEST_F(DragonTintEffectsTest, ADragonThatDissolvesAtDeathKeepsItsColoursWhileTheFadeRunsOn) {
    // Both templates go through the same knock-out. The flag says whether the body's own tint is
    // expected to lose alpha; the fade's counter has to run for both.
    for (const auto& [path, fades] :
         {std::pair("Game/Dragons/PF_DragonBaby", true), {"fx/PF_DissolvingDragon", false}}) {
        SCOPED_TRACE(path);
        // The input object is made only when the scene has none, so the second pass does not add
        // another of the same name.
        if (!Scenes::FindObject(DragonControlPlayer::INPUT_OBJECT))
            Resources::LoadTemplate("UI/Game/PF_GameInput")
                ->Instantiate()
                ->setName(std::string(DragonControlPlayer::INPUT_OBJECT));
        const Ptr<SceneObject> dragon = Resources::LoadTemplate(path)->Instantiate(
            nullptr, [](SceneObject& player) { player.setName(GameSettings::playerName()); });
        dragon->SetActive(true);
        RunFrames(2);
        const DragonTint& tint = *dragon->GetComponent<DragonTint>();
        ASSERT_FALSE(tint.GetDragonMaterials().empty());
        const Material& body = *tint.GetDragonMaterials()[0];
        const Color before = body.GetColor(GameConstants::Materials::Property::TINT);
        Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
        RunFor(1.0);
        EXPECT_NEAR(tint.deathAlpha(), 0.5f, 0.05f);
        // Half way through the fade a body that starts opaque has lost about 0.5 of its alpha,
        // well over the 0.3 asked for. The dissolving dragon must not lose that much, so the
        // comparison has to equal the flag.
        EXPECT_EQ(body.GetColor(GameConstants::Materials::Property::TINT).a < before.a - 0.3f, fades);
        // Destroyed at once, so that the next pass does not have two dragons under the player's
        // name answering the same knock-out.
        dragon->DestroyNow();
        RunFrames(1);
    }
}

TEST_F(DragonTintEffectsTest, OutOfAFuryTheBodyKeepsItsOwnInnerLight) {
    DragonPlayer& dragon = Spawn();
    RunFrames(2);
    const DragonTint& tint = *dragon.GetComponent<DragonTint>();
    ASSERT_FALSE(tint.GetDragonMaterials().empty());
    const Material& body = *tint.GetDragonMaterials()[0];
    const PropertyId light("_InnerLightAdd");
    const float own = body.GetFloat(light);
    // A fury's glow would be at its height of 4 about now.
    RunFor(0.8);
    EXPECT_FLOAT_EQ(body.GetFloat(light), own);
}

// A hit flashes red and fades in 0.8 s, but poison and a hold do not; poison pulses in its own colour, even while the
// dragon starves.
TEST_F(DragonTintEffectsTest, AHitFlashesRedButPoisonPulsesGreenEvenWhenStarving) {
    DragonPlayer& dragon = Spawn();
    RunFrames(2);
    const DragonTint& tint = *dragon.GetComponent<DragonTint>();
    ASSERT_FALSE(tint.GetDragonMaterials().empty());
    const Material& body = *tint.GetDragonMaterials()[0];
    const PropertyId add("_ColorAdd");
    const Color rest = body.GetColor(add);

    // The quiet types come before the real hit, while the colour is still at rest, so a flash from
    // either could not be mistaken for the rest of an earlier one.
    for (const DamageType quiet : {DamageType::POISON, DamageType::LATCH}) {
        Messenger::Broadcast<MessengerEvents::PLAYER_DAMAGE_RECEIVED>(1.f, quiet, nullptr);
        RunFrames(1);
        EXPECT_NEAR(body.GetColor(add).r, rest.r, 1e-4f) << "no flash";
    }
    Messenger::Broadcast<MessengerEvents::PLAYER_DAMAGE_RECEIVED>(1.f, DamageType::NORMAL, nullptr);
    RunFrames(1);
    EXPECT_GT(body.GetColor(add).r, rest.r + 0.9f);
    EXPECT_NEAR(body.GetColor(add).g, rest.g, 1e-4f);
    // After 0.4 of the flash's 0.8 seconds, 1 - 0.4 / 0.8 = 0.5 of the red is left. The 0.5
    // seconds that follow carry it past the end.
    RunFor(0.4);
    EXPECT_NEAR(body.GetColor(add).r, rest.r + 0.5f, 0.06f) << "half way through the flash";
    RunFor(0.5);
    EXPECT_NEAR(body.GetColor(add).r, rest.r, 1e-4f);

    DragonHealthModifier starving;
    starving.InitFromDef(DefinitionsManager::SharedInstance()->GetDefinition(
        DefinitionsCategory::DRAGON_HEALTH_MODIFIERS, std::string(DragonHealthModifier::STARVING_SKU)));
    ASSERT_TRUE(starving.IsStarving());
    // Only the address is passed, so the modifier is a local that lives on through the frames
    // below.
    Messenger::Broadcast<MessengerEvents::PLAYER_HEALTH_MODIFIER_CHANGED>(nullptr, &starving);
    dragon.GetComponent<DragonHealthBehaviour>()->ReceiveDamageOverTime(0.01f, 5.f, DamageType::POISON);
    float green = 0.f, red = 0.f;
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
        // The poison pulses, so one frame might fall in a trough. The peak over twenty frames is
        // kept for each channel: green must have risen at some time, red at none.
        green = std::max(green, body.GetColor(add).g - rest.g);
        red = std::max(red, body.GetColor(add).r - rest.r);
    }
    EXPECT_GT(green, 0.5f) << "the curse's green";
    EXPECT_LT(red, 1e-4f);
}

}  // namespace
}  // namespace game
