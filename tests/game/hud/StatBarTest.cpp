// The dragon's bars in a run: what they show and the trail that damage leaves.
#include "engine/ui/controls/Slider.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/dragon/DragonPlayer.h"
#include "game/hud/root/GameHUD.h"
#include "game/hud/widgets/HUDStatBar.h"

namespace game {
namespace {

using StatBarTest = StartedGameFixture;

TEST_F(StatBarTest, AHitDropsTheHealthAtOnceAndLeavesATrailThatDrainsAQuarterOfTheBarASecond) {
    StartRun();
    RunFor(1);
    const SceneObject& bar = *InstanceManager::gameHUD()->object().FindDescendant("HealthBar");
    const Slider& health = *bar.FindDescendant("ExtraSlider")->GetComponent<Slider>();
    const Slider& trail = *bar.FindDescendant("DamageSlider")->GetComponent<Slider>();
    DragonPlayer& dragon = *InstanceManager::player();
    ASSERT_FALSE(dragon.IsInvulnerable());
    EXPECT_EQ(health.maxValue(), dragon.healthMax());
    EXPECT_NEAR(health.value(), dragon.health(), 0.01f * dragon.healthMax());
    const float threshold = HUDStatBar::DAMAGE_BAR_ANIMATION_THRESHOLD / bar.GetComponent<RectTransform>()->size().x;
    const auto expectTrailCaughtUp = [&] {
        EXPECT_GE(trail.normalizedValue(), health.normalizedValue());
        EXPECT_LE(trail.normalizedValue(), health.normalizedValue() + threshold + 0.005f);
    };
    expectTrailCaughtUp();  // the slow hunger leaves none

    dragon.AddLife(-0.5f * dragon.healthMax(), DamageType::NORMAL, nullptr);
    RunFor(0.1);
    EXPECT_NEAR(health.value(), dragon.health(), 0.01f * dragon.healthMax());
    const float start = trail.normalizedValue();
    EXPECT_GT(start, health.normalizedValue() + 0.4f);
    RunFor(0.8);
    EXPECT_NEAR(start - trail.normalizedValue(), 0.2f, 0.03f);

    // It stops within the threshold of the health, and is never below it on the way.
    float lowestGap = 1.f;
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        lowestGap = std::min(lowestGap, trail.normalizedValue() - health.normalizedValue());
    }
    EXPECT_GE(lowestGap, 0.f);
    expectTrailCaughtUp();
    EXPECT_GT(trail.normalizedValue() - health.normalizedValue(), threshold / 4);  // it rests just above
}

// The shipped bar has no gradient for a mummy's revive to tint, and keeps its own colour.
TEST_F(StatBarTest, AMummysReviveLeavesTheShippedHealthBarAsItIs) {
    StartRun();
    RunFor(1);
    const SceneObject& bar = *InstanceManager::gameHUD()->object().FindDescendant("HealthBar");
    const Slider& health = *bar.FindDescendant("ExtraSlider")->GetComponent<Slider>();
    const float before = health.value();
    Messenger::Broadcast<MessengerEvents::PLAYER_MUMMY_REVIVE>();
    RunFrames(2);
    EXPECT_NEAR(health.value(), before, 0.01f * health.maxValue());
}

}  // namespace
}  // namespace game
