// What the world makes of the player's dragon as it spawns things: sizes by its tier.
#include "game/dragon/DragonFixture.h"
#include "game/world/motion/MotionComponents.h"

namespace game {
namespace {

using TierScaleTest = DragonFixture;

TEST_F(TierScaleTest, ASpawnTakesTheFactorOfTheDragonsTierOnTopOfTheScaleItHas) {
    SceneObject& thing = *MakeTemplate(
                              "{'scale': [1, 2, 1], 'components': {'ScaleByDragonTier': "
                              "{'scaleByTier': [1.5, 3, 3, 3, 3, 3, 3]}}}")
                              .Instantiate();
    RunFrames();
    ScaleByDragonTier& scaler = *thing.GetComponent<ScaleByDragonTier>();
    scaler.Spawn(nullptr);
    EXPECT_EQ(thing.transform().localScale(), Vec3(1, 2, 1)) << "no dragon, no change";

    Spawn("dragon_baby");  // of the first tier
    scaler.Spawn(nullptr);
    EXPECT_EQ(thing.transform().localScale(), Vec3(1.5f, 3.f, 1.5f));
    scaler.Spawn(nullptr);
    EXPECT_EQ(thing.transform().localScale(), Vec3(2.25f, 4.5f, 2.25f)) << "each spawn multiplies again";
}

}  // namespace
}  // namespace game
