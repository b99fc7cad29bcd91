// The level's breach trigger: it slows the game only for a dragon bursting up (or down) fast enough, and holds the
// slow motion between its shortest and longest length.
#include "engine/base/Time.h"
#include "game/dragon/DragonFixture.h"
#include "game/fire/FuryRushToggled.h"
#include "game/hud/time/SlowmoManager.h"

namespace game {
namespace {

class SlowmoBreachTest : public DragonFixture {
protected:
    SlowmoBreachTest() {
        Spawn();
        // No cooldown, so that one manager serves every trigger of a test.
        m_slowmo = MakeTemplate("{'components': {'SlowmoManager': {'cooldown': 0}}}").Instantiate();
        RunFrames(1);
    }

    /// A trigger under the manager, with those settings.
    Ptr<SlowmoBreachTrigger> Trigger(const std::string& settings = "") {
        const Ptr<SceneObject> trigger =
            MakeTemplate("{'components': {'SlowmoBreachTrigger': {" + settings + "}}}").Instantiate(m_slowmo.get());
        return trigger->GetComponent<SlowmoBreachTrigger>();
    }

    /// The dragon thrown at that velocity, in a fury or not, and the trigger activated at once.
    static bool Breach(SlowmoBreachTrigger& trigger, Vec3 velocity, bool fury = false) {
        // A dragon in a fury cannot be thrown.
        Motion().AddForce(velocity, false);
        Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled(fury, BreathType::Standard));
        trigger.Activate();
        Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled(false, BreathType::Standard));
        return trigger.inProgress();
    }

    Ptr<SceneObject> m_slowmo;
};

TEST_F(SlowmoBreachTest, OnlyADragonFastEnoughMainlyUpOrDownAndOutOfFuryStartsIt) {
    struct Case {
        const char* what;
        std::string settings;
        Vec3 velocity;
        bool fury;
        bool starts;
    };
    const Case cases[] = {
        {"rising fast", "", {0.f, 5.f, 0.f}, false, true},
        {"falling, with only the way up counted", "", {0.f, -5.f, 0.f}, false, false},
        {"falling, with both ways counted", "'onlyAscendingDirection': false", {0.f, -5.f, 0.f}, false, true},
        {"fast but level", "", {8.f, 1.f, 0.f}, false, false},
        {"rising too slowly upwards", "", {0.f, 3.9f, 0.f}, false, false},
        {"rising in a fury", "", {0.f, 5.f, 0.f}, true, false},
        {"rising in a fury that may be slowed", "'triggerWhileInGR': true", {0.f, 5.f, 0.f}, true, true},
        // The least speed is compared squared: 4.5 is below 5 but above 4.4.
        {"below the least speed", "'absMinVelocityAllowed': 5", {0.f, 4.5f, 0.f}, false, false},
        {"above the least speed", "'absMinVelocityAllowed': 4.4", {0.f, 4.5f, 0.f}, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const Ptr<SlowmoBreachTrigger> trigger = Trigger(test.settings);
        EXPECT_EQ(Breach(*trigger, test.velocity, test.fury), test.starts);
        EXPECT_FLOAT_EQ(Time::scale(), test.starts ? 0.3f : 1.f);
        if (trigger->inProgress()) trigger->StopSlowmo();
        EXPECT_FLOAT_EQ(Time::scale(), 1.f);
    }
    // With no dragon to look at, nothing starts.
    const Ptr<DragonPlayer> player = InstanceManager::player();
    InstanceManager::setPlayer(nullptr);
    const Ptr<SlowmoBreachTrigger> alone = Trigger();
    alone->Activate();
    EXPECT_FALSE(alone->inProgress());
    EXPECT_FLOAT_EQ(Time::scale(), 1.f);
    InstanceManager::setPlayer(player.get());
}

TEST_F(SlowmoBreachTest, ItLastsItsLongestUnlessLeftAndThenAtLeastItsShortest) {
    // Left alone, it runs five seconds of real time.
    const Ptr<SlowmoBreachTrigger> alone = Trigger();
    ASSERT_TRUE(Breach(*alone, {0.f, 6.f, 0.f}));
    RunFor(4.9);
    EXPECT_TRUE(alone->inProgress());
    EXPECT_FLOAT_EQ(Time::scale(), 0.3f);
    RunFor(0.2);
    EXPECT_FALSE(alone->inProgress());
    EXPECT_FLOAT_EQ(Time::scale(), 1.f);

    // Left after one second, it still runs three.
    const Ptr<SlowmoBreachTrigger> left = Trigger();
    ASSERT_TRUE(Breach(*left, {0.f, 6.f, 0.f}));
    RunFor(1);
    left->Deactivate();
    EXPECT_TRUE(left->inProgress());
    RunFor(1.9);
    EXPECT_TRUE(left->inProgress());
    RunFor(0.2);
    EXPECT_FALSE(left->inProgress());
    EXPECT_FLOAT_EQ(Time::scale(), 1.f);
}

}  // namespace
}  // namespace game
