/*
 * Drives a creature through a small brain that goes from Wait to Rest to Walk, where Rest does the
 * SpiderIdle attack. The body's up vector, set before the trigger leaves Wait, decides the course:
 * upside down the spider leaves the ceiling and comes back, sideways it stays put and rests.
 */
#include "CreatureRig.h"
#include "game/ai/brains/StateMachine.h"

namespace game {
namespace {

using Action = PilotAction;

class SpiderIdleTest : public CreatureRigTest {
protected:
    void MakeSpider(Vec3 up) {
        MakeCreature(
            "{'class': 'Brain', 'first': ['Wait'], 'states': {'Wait': {'on': {'onWarning': 'Rest'}}, 'Rest': "
            "{'do': ['SpiderIdle'], 'on': {'onMove': 'Walk'}}, 'Walk': {}}}",
            "{'SpiderIdle': {'hangDownChance': [1, 1], 'hangDownDistance': [4, 4], 'restTime': [1, 1]}}",
            {0.f, 5.f, 0.f});
        body->up = up;
        pilot->OnTrigger("onWarning");
        Tick();
    }
};

TEST_F(SpiderIdleTest, ASpiderOnTheCeilingLetsItselfDownHangsAndClimbsBack) {
    MakeSpider(Vec3::down);
    EXPECT_TRUE(pilot->IsActionPressed(Action::Button_A));
    EXPECT_FALSE(body->gravity);
    // Both ends of hangDownDistance are 4, so the target is exactly 5 - 4 = 1.
    EXPECT_NEAR(pilot->target().y, 1.f, 1e-4f);

    body->transform().setPosition({0.f, 1.2f, 0.f});
    Tick();
    SetAlarm(true, true);  // cuts the hanging short
    Tick();
    EXPECT_NEAR(pilot->target().y, 5.f, 1e-4f);
    // Near the old spot is enough: 0.2 aside and 0.2 below counts as back.
    body->transform().setPosition({0.2f, 4.8f, 0.f});
    Tick();
    EXPECT_EQ(state(), "Walk");
    EXPECT_EQ(body->up, Vec3::down);
    EXPECT_TRUE(body->gravity);
    EXPECT_FALSE(pilot->IsActionPressed(Action::Button_A));
}

TEST_F(SpiderIdleTest, ASpiderOnAWallOnlyRests) {
    MakeSpider(Vec3::left);
    EXPECT_FALSE(pilot->IsActionPressed(Action::Button_A));
    // MakeSpider has already used one tick, so the rest ends between ticks 21 and 33.
    Tick(20);
    EXPECT_EQ(state(), "Rest");
    Tick(12);
    EXPECT_EQ(state(), "Walk");
}

}  // namespace
}  // namespace game
