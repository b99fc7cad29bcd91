#include "game/dragon/fx/DragonTint.h"

#include <numbers>

namespace game {
namespace {

TEST(DragonTintTest, ADeadDragonFadesOverTwoRealSecondsAndAPauseHoldsTheFade) {
    // Slow motion at a quarter: the game's frame is a quarter of the real one, and the fade follows the real one.
    EXPECT_FLOAT_EQ(DragonTint::NextDeathAlpha(1.f, false, 0.25f / 30, 1.f / 30), 1.f - 1.f / 60);
    // Paused: no game time passes, and the fade stays a number.
    const float paused = DragonTint::NextDeathAlpha(0.5f, false, 0.f, 0.f);
    EXPECT_FALSE(std::isnan(paused));
    EXPECT_FLOAT_EQ(paused, 0.5f);
    EXPECT_FLOAT_EQ(DragonTint::NextDeathAlpha(0.01f, false, 0.f, 1.f), 0.f);
    EXPECT_FLOAT_EQ(DragonTint::NextDeathAlpha(0.5f, true, 0.1f, 0.f), 0.6f);
    EXPECT_FLOAT_EQ(DragonTint::NextDeathAlpha(0.99f, true, 0.1f, 0.1f), 1.f);
}

TEST(DragonTintTest, TheFuryGlowBreathesBetweenNothingAndFourEveryPiSeconds) {
    EXPECT_NEAR(DragonTint::FuryGlow(0.f), 2.f, 1e-5f);
    EXPECT_NEAR(DragonTint::FuryGlow(std::numbers::pi_v<float> / 4), 4.f, 1e-5f);
    EXPECT_NEAR(DragonTint::FuryGlow(3 * std::numbers::pi_v<float> / 4), 0.f, 1e-5f);
    EXPECT_NEAR(DragonTint::FuryGlow(1.f), DragonTint::FuryGlow(1.f + std::numbers::pi_v<float>), 1e-4f);
}

}  // namespace
}  // namespace game
