#include "game/dragon/fx/DragonVampireEffects.h"

namespace game {
namespace {

TEST(DragonVampireEffectsTest, TheBleedingBurstGrowsWithTheHitUpToItsMost) {
    EXPECT_EQ(DragonVampireEffects::DamageParticleCount(45.f, 30), 22);
    EXPECT_EQ(DragonVampireEffects::DamageParticleCount(1.f, 30), 1);
    EXPECT_EQ(DragonVampireEffects::DamageParticleCount(200.f, 30), 30);
    EXPECT_EQ(DragonVampireEffects::DamageParticleCount(45.9f, 30), 22) << "the damage counts in whole points";
}

}  // namespace
}  // namespace game
