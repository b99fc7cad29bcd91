// The events of the shipped dragon's controller and clips, by real input.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/audio/AudioItem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioObject.h"
#include "engine/particles/ParticleEmitter.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/fx/DragonAnimationEvents.h"
#include "game/dragon/fx/DragonParticleController.h"
#include "game/fx/audio/MusicController.h"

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

namespace game {
namespace {

class DragonClipEventsTest : public DragonFixture {
protected:
    // Dereferences the player, its "view" child and that child's Animator without a check, so a
    // test must call Spawn() before this.
    static Animator& DragonAnimator() {
        return *InstanceManager::player()->transform().Find("view")->GetComponent<Animator>();
    }
};

TEST_F(DragonClipEventsTest, TooDeepTheDragonGaspsAndItsLastAirBurstsOut) {
    DragonParticleController& fx = *Spawn().particleController();
    fx.OnEnterWater(nullptr);
    ParticleEmitter* lastAir = nullptr;
    const Ptr<Transform> mouth = InstanceManager::player()->GetComponent<DragonEatBehaviour>()->mouth();
    // Matched by prefix, so whatever follows it in the name doesn't matter; with several matches
    // the last one wins. With none the pointer stays null, and the assertion ends the test before
    // the lambda below would dereference it.
    for (ParticleEmitter* emitter : mouth->object().GetComponentsInChildren<ParticleEmitter>(true)) {
        if (emitter->object().name().starts_with("PS_NoAirBubbles")) lastAir = emitter;
    }
    ASSERT_TRUE(lastAir);
    DragonAnimator().SetTrigger(AnimatorName("no air"));
    EXPECT_TRUE(RunUntil([&] { return lastAir->emitting(); }, 30)) << "the gasp's clip warns the particles";
}

TEST_F(DragonClipEventsTest, AGreedyGulpEndsInAHiccup) {
    Spawn();
    DragonAnimationEvents& events =
        *InstanceManager::player()->transform().Find("view")->GetComponent<DragonAnimationEvents>();
    const auto hiccups = std::make_shared<int>(0);
    // The listener holds its own shared_ptr copy of the counter, so a hiccup raised after the test
    // body has returned still has a live int to count into.
    events.onHiccupEvent.Add([hiccups] { ++*hiccups; });
    DragonAnimator().SetTrigger(AnimatorName("eat crazy"));
    EXPECT_TRUE(RunUntil([&] { return *hiccups == 1; }, 30));
    // The wait above stops at the first hiccup; these extra frames give a repeated event time to
    // push the count to 2.
    RunFrames(15);
    EXPECT_EQ(*hiccups, 1) << "once a gulp";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class DragonWaterSoundsTest : public DragonFixture {
protected:
    static int Playing(std::string_view id) {
        int count = 0;
        // A sound object adds 1 only while it plays, so one that has ended but is still in the
        // scene doesn't hold up a wait for zero.
        for (AudioObject* sound : Scenes::FindComponents<AudioObject>(false))
            count += sound->item().id == id && sound->playing();
        return count;
    }
};

TEST_F(DragonWaterSoundsTest, AnEntrySoundDoesNotOverlapItselfAndASplashHasItsOwn) {
    Spawn();
    DragonAnimationEvents& events =
        *InstanceManager::player()->transform().Find("view")->GetComponent<DragonAnimationEvents>();
    events.OnInsideWater(false);
    events.OnExitWater(false);
    events.OnInsideWater(true);
    // Two entries and one exit have been raised with no frame run between them. The second entry
    // came while the first one's sound was playing, so neither another copy nor the splash may
    // start.
    EXPECT_EQ(Playing("sfx_dragon_water_enter"), 1);
    EXPECT_EQ(Playing("sfx_dragon_water_enter_splash"), 0) << "the first entry's sound is still playing";
    EXPECT_EQ(Playing("sfx_dragon_water_exit"), 1);
    ASSERT_TRUE(RunUntil([] { return Playing("sfx_dragon_water_enter") == 0; }, 60));
    events.OnExitWater(true);
    events.OnInsideWater(true);
    EXPECT_EQ(Playing("sfx_dragon_water_enter_splash"), 1) << "once it has ended, the next entry sounds";
}

TEST_F(DragonWaterSoundsTest, TheMixGoesUnderWaterOnlyOnceTheDragonIsDeepEnoughAndComesBackAsItLeaves) {
    Make<MusicController>("music");
    DragonPlayer& player = Spawn();
    DragonAnimationEvents& events = *player.transform().Find("view")->GetComponent<DragonAnimationEvents>();
    const MixerGroup& sfx = *AudioController::mixer()->FindGroup("Sfx");
    // Held where the case puts it, below the surface it came in by, for half a second.
    const auto heldAt = [&](float y) {
        // The height is set anew before every frame, since flight may move the dragon during it.
        // 15 frames to half a second makes a step of 1/30 s.
        for (int frame = 0; frame < 15; ++frame) {
            player.transform().setPosition({0.f, y, 0.f});
            RunFrames();
        }
        return sfx.muffle();
    };
    EXPECT_EQ(heldAt(50.f), 0.f) << "out of the water";
    // The last frame run may have shifted the dragon, so it is put back at exactly 50 before the
    // entry that fixes the surface height.
    player.transform().setPosition({0.f, 50.f, 0.f});
    events.OnInsideWater(false);
    EXPECT_EQ(heldAt(49.f), 0.f) << "just under the surface";
    EXPECT_NEAR(heldAt(47.f), 0.8f, 1e-3f) << "deeper than two lengths";
    // The same height gave 0 on the way down. Muffling starts between 1 and 3 below the surface,
    // and rising back to 1 below must not clear it.
    EXPECT_NEAR(heldAt(49.f), 0.8f, 1e-3f) << "and on, until it leaves";
    events.OnExitWater(false);
    EXPECT_EQ(heldAt(50.f), 0.f);
}

}  // namespace
}  // namespace game
