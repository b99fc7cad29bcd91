/*
 * Tests two pieces of the level's HUD by sending them the events and collisions a run would
 * produce. The cake panel counts eaten slices, waits out a delay, starts a frenzy and begins a new
 * cake when the super size it gave ends. The fire-only obstacle answers a bump from the player
 * with a hint, then stays quiet for a while. Both tests depend on simulated time, so the order of
 * the events and the length of each wait matter.
 */
#include "../ui/UiTest.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/SuperSizeSource.h"
#include "game/hud/widgets/LevelHints.h"

namespace game {
namespace {

using State = AnniversaryCakePanel::State;

/// Counts the frenzies that the cake starts.
struct Frenzies : Trackable, IBroadcastListener {
    // The broadcaster is given a plain pointer to this object, so the destructor has to take it
    // out again.
    Frenzies() { Broadcaster::AddListener(BroadcastEventType::START_COLLECTIBLE_CHOMVY_MODE, this); }
    ~Frenzies() override { Broadcaster::RemoveListener(BroadcastEventType::START_COLLECTIBLE_CHOMVY_MODE, this); }
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override { ++count; }
    int count = 0;
};

class CakeTest : public UiTest {
protected:
    CakeTest() {
        // The delay of one second is what the 1.1 seconds in the first test outlast.
        m_panel = Show("{'components': {'AnniversaryCakePanel': {'birthdayModeDelayInSecs': 1}}}")
                      .GetComponent<AnniversaryCakePanel>();
        RunFrames(1);
        Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    }

    void EatSlices(int count) {
        for (int i = 0; i < count; ++i)
            Broadcaster::Broadcast<BroadcastEventType::CHOMVY_MODE_ENTITY_EATEN>(PositionEventInfo());
    }

    Ptr<AnniversaryCakePanel> m_panel;
    Frenzies m_frenzies;
};

TEST_F(CakeTest, TheWholeCakeStartsTheFrenzyAfterItsAnimationAndTheNextCakeFollowsIt) {
    EXPECT_EQ(m_panel->state(), State::EatCake);
    // A cake has six slices, so three make a value of 0.5 and the next three complete it.
    EatSlices(3);
    EXPECT_FLOAT_EQ(m_panel->cakeValue(), 0.5f);
    EatSlices(3);
    EXPECT_EQ(m_panel->state(), State::LaunchAnimation);
    // Slices beyond the cake only play their animation.
    EatSlices(1);
    EXPECT_EQ(m_panel->cakeSlicesEaten(), 6);
    RunFor(1.1);
    EXPECT_EQ(m_panel->state(), State::DigestCake);
    EXPECT_EQ(m_frenzies.count, 1);
    // The source matters: the end of the collectible's own super size is what brings the next
    // cake.
    Messenger::Broadcast<MessengerEvents::SUPER_SIZE_TOGGLE>(false, SuperSizeSource::COLLECTIBLE);
    EXPECT_EQ(m_panel->state(), State::EatCake);
    EXPECT_EQ(m_panel->cakeSlicesEaten(), 0);
}

TEST_F(CakeTest, WhileTheLettersGiveTheSuperSizeTheFullCakeWaitsForItsEnd) {
    Messenger::Broadcast<MessengerEvents::SUPER_SIZE_TOGGLE>(true, SuperSizeSource::LETTERS);
    EatSlices(6);
    EXPECT_FLOAT_EQ(m_panel->cakeValue(), 1.f);
    EXPECT_EQ(m_panel->state(), State::EatCake);
    Messenger::Broadcast<MessengerEvents::SUPER_SIZE_TOGGLE>(false, SuperSizeSource::LETTERS);
    EXPECT_EQ(m_panel->state(), State::LaunchAnimation);
}

using FireOnlyHintTest = UiTest;

TEST_F(FireOnlyHintTest, ASecondBumpIntoAFireOnlyObstacleWithinThreeSecondsGivesNoSecondHint) {
    int hints = 0;
    Messenger::AddListener<MessengerEvents::BREAK_OBJECT_WITH_FIRE>([&] { ++hints; });
    SceneObject& obstacle = Show("{'components': {'InflammableOnlyHUDMessage': {}}}");
    SceneObject& dragon = Show("{'tag': 'Player', 'components': {'SphereCollider': {}}}");
    SceneObject& sheep = Show("{'components': {'SphereCollider': {}}}");
    const auto bump = [&](SceneObject& by) {
        const ContactPoint contact{.point = Vec3::left};
        // The collision only points at the contact on this stack frame, so it is valid for this
        // call alone.
        const Collision collision{.collider = by.GetComponent<SphereCollider>().get(),
                                  .contacts = std::span(&contact, 1)};
        static_cast<Component&>(*obstacle.GetComponent<InflammableOnlyHUDMessage>()).OnCollisionEnter(collision);
    };
    // The sheep has a collider like the dragon's but lacks the Player tag, so it earns no hint.
    bump(sheep);
    EXPECT_EQ(hints, 0);
    bump(dragon);
    RunFor(2.5);
    bump(dragon);
    EXPECT_EQ(hints, 1);
    // 2.5 + 0.6 is 3.1 seconds after the first hint but only 0.6 after the silent bump: a bump
    // without a hint does not start the wait again.
    RunFor(0.6);
    bump(dragon);
    EXPECT_EQ(hints, 2);
}

}  // namespace
}  // namespace game
