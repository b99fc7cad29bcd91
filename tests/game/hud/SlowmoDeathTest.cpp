// The level's death trigger: it slows the game as a death does, for its own length of real time, whatever the dragon
// does meanwhile.
#include "engine/base/Time.h"
#include "game/hud/time/SlowmoManager.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class SlowmoDeathTest : public EngineTest {
protected:
    ~SlowmoDeathTest() override { Time::setScale(1.f); }
};

TEST_F(SlowmoDeathTest, ItSlowsTheGameForItsLengthWhateverLeavesItAndNotAgainWithinTheCooldown) {
    SceneObject& slowmo = *MakeTemplate("{'components': {'SlowmoManager': {'cooldown': 5}}}").Instantiate();
    RunFrames();
    SlowmoDeathTrigger& trigger = *MakeTemplate("{'components': {'SlowmoDeathTrigger': {'duration': 2}}}")
                                       .Instantiate(&slowmo)
                                       ->GetComponent<SlowmoDeathTrigger>();
    RunFrames();
    trigger.Activate();
    EXPECT_TRUE(trigger.inProgress());
    EXPECT_FLOAT_EQ(Time::scale(), 0.3f);
    RunFor(1);
    trigger.Deactivate();
    EXPECT_TRUE(trigger.inProgress()) << "leaving it does not end it";
    RunFor(0.9);
    EXPECT_FLOAT_EQ(Time::scale(), 0.3f);
    RunFor(0.2);
    EXPECT_FALSE(trigger.inProgress());
    EXPECT_FLOAT_EQ(Time::scale(), 1.f);

    trigger.Activate();
    EXPECT_FALSE(trigger.inProgress()) << "within the cooldown";
    RunFor(5);
    trigger.Activate();
    EXPECT_TRUE(trigger.inProgress());
    EXPECT_FLOAT_EQ(Time::scale(), 0.3f);
}

}  // namespace
}  // namespace game
