// The events of the shipped dragon's controller and clips, by real input.
#include "game/dragon/DragonFixture.h"
#include "game/dragon/fx/DragonParticleController.h"

namespace game {
namespace {

class DragonAnimationEventsTest : public DragonFixture {};

TEST_F(DragonAnimationEventsTest, BoostingOpensTheTrailsAndLettingGoClosesThem) {
    DragonPlayer& dragon = Spawn();
    const Ptr<DragonParticleController> particles = dragon.particleController();
    ASSERT_TRUE(particles);
    Hold(Key::Right);
    RunFor(0.5);
    EXPECT_FALSE(particles->trailsActive());
    Hold(Key::X);
    ASSERT_TRUE(RunUntil([&] { return particles->trailsActive(); }, 30)) << "the boost state says that it has begun";
    Release(Key::X);
    EXPECT_TRUE(RunUntil([&] { return !particles->trailsActive(); }, 30)) << "and that it has ended";
}

}  // namespace
}  // namespace game
