// The common creature view: how it turns what the body tells it into the parameters and the rate of its animator.
#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "game/dragon/DragonFixture.h"
#include "game/world/ShippedCreature.h"
#include "game/world/views/CreatureAnimation.h"
#include "game/world/views/ViewControl.h"

namespace game {
namespace {

/// A shipped sheep, which walks at 1.5 and runs at 4, and animates at no more than half as fast again.
class CreatureViewTest : public DragonFixture {
protected:
    CreatureViewTest()
        : sheep(ShippedCreature<ViewControl>("Game/Entities/Ground/PF_Sheep")),
          animator(*sheep.object().FindDescendant("view")->GetComponent<Animator>()) {}

    /// The rate at which the animator runs once the view has had its tick.
    float Rate() {
        sheep.CustomUpdate();
        return animator.speed();
    }
    /// Moves at that speed for so many frames, as a body does.
    void MoveFor(float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            sheep.Move(speed);
            RunFrames();
        }
    }

    ViewControl& sheep;
    Animator& animator;
};

TEST_F(CreatureViewTest, TheGaitBlendsWalkIntoRunAndTheRateEasesTowardsTheSpeedWithinItsBounds) {
    sheep.Move(2.75f);
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 0.5f) << "halfway from the walk to the run";
    MoveFor(12.f, 90);
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 1.f);
    EXPECT_NEAR(Rate(), 1.5f, 0.01f) << "three times the run, capped at half as fast again";
    EXPECT_TRUE(animator.GetBool("move"));

    sheep.Freezing(0.9f);
    EXPECT_NEAR(Rate(), 1.5f * 0.25f, 0.01f) << "a frozen creature keeps a quarter of its rate";
    sheep.Freezing(0.f);

    MoveFor(0.005f, 1);
    EXPECT_LT(Rate(), 1.5f) << "standing, the rate eases back towards 1";
    EXPECT_FALSE(animator.GetBool("move"));
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 1.f) << "the blend keeps its last value";
}

// At its walk speed a creature walks: at no less than its least rate, and also where it runs at that same speed.
TEST(Gait, AtItsVeryWalkSpeedACreatureWalks) {
    const struct {
        float walk, run, minRate;
        Gait gait;
    } cases[] = {{1.5f, 4.f, 0.5f, {0.f, 1.f}}, {1.5f, 4.f, 1.2f, {0.f, 1.2f}}, {1.f, 1.f, 1.f, {0.f, 1.f}}};
    for (const auto& [walk, run, minRate, gait] : cases) {
        const Gait at = Gait::For(walk, walk, run, minRate, 1.5f);
        EXPECT_EQ(std::pair(at.blend, at.rate), std::pair(gait.blend, gait.rate)) << walk << " to " << run;
    }
}

TEST_F(CreatureViewTest, APanicHoldsOverFearAndAttacksAndABurningOneFreezesTheAnimation) {
    sheep.Attack(true, false);
    ASSERT_TRUE(animator.GetBool("attack"));
    sheep.Panic(true, false);
    EXPECT_TRUE(animator.GetBool("holded"));
    sheep.StopAttack();
    EXPECT_TRUE(animator.GetBool("attack")) << "a panic leaves the attack on";
    sheep.Scared(true);
    EXPECT_FALSE(animator.GetBool("scared"));
    MoveFor(12.f, 10);
    EXPECT_FLOAT_EQ(Rate(), 1.f) << "in a panic the rate stays at 1 whatever the speed";

    sheep.Panic(false, false);
    EXPECT_FALSE(animator.GetBool("holded"));
    EXPECT_FALSE(animator.GetBool("scared")) << "not scared until it is told so again";
    sheep.Scared(true);
    EXPECT_TRUE(animator.GetBool("scared"));

    sheep.Panic(true, true);
    EXPECT_FALSE(animator.GetBool("holded")) << "a burning creature does not take the panic's pose";
    EXPECT_FLOAT_EQ(Rate(), 0.f);
}

TEST_F(CreatureViewTest, ASpawnClearsWhatTheLastLifeLeftOnAndPutsTheRateBackToOne) {
    sheep.Attack(true, false);
    sheep.Scared(true);
    sheep.StartAttackTarget();
    sheep.Panic(true, true);
    ASSERT_FLOAT_EQ(Rate(), 0.f);
    sheep.Spawn(nullptr);
    for (const char* parameter : {"attack", "scared", "holded", "eat", "move"})
        EXPECT_FALSE(animator.GetBool(parameter)) << parameter;
    EXPECT_FLOAT_EQ(Rate(), 1.f);
    sheep.Attack(false, true);
    EXPECT_TRUE(animator.GetBool("attack")) << "an attack after a spawn is not ignored as one already under way";
}

TEST_F(CreatureViewTest, AStunHoldsTheAnimatorAndItsEndSetsItGoingAgainWhoeverStoppedIt) {
    // The body says every frame whether the creature is stunned.
    for (const bool stunned : {true, true, false, false}) {
        sheep.SetStunned(stunned);
        EXPECT_EQ(animator.activeAndEnabled(), !stunned) << stunned;
    }
    animator.setEnabled(false);
    sheep.SetStunned(false);
    EXPECT_TRUE(animator.activeAndEnabled()) << "turned off by another hand, it is turned on again";
}

}  // namespace
}  // namespace game
