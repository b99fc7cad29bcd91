// The components through which content plays sounds, holds a placed sound to the game's pause and routes sounds into
// the master mixer's groups.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/resources/Resources.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/fx/audio/SoundComponents.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using Group = InstanceManager::MIXER_GROUP;

class SoundComponentsTest : public EngineTest {
protected:
    // The tests look at the source straight after this call with no frame between, so whoever
    // listens has to act within the broadcast itself.
    static void Pause(bool paused) { Broadcaster::Broadcast<BroadcastEventType::GAME_PAUSED>(ToggleParam(paused)); }
};

TEST_F(SoundComponentsTest, APlacedSoundPausesWithTheGameAndGoesOnWhereItWasWhenTheGameDoes) {
    SceneObject& radio =
        *MakeTemplate("{'components': {'AudioSource': {'loop': true}, 'PauseSoundOnPause': {}}}").Instantiate();
    AudioSource& source = *radio.GetComponent<AudioSource>();
    // The source is given the clip directly, under the name that the audio item lists first, so it
    // plays outside the controller's own items.
    source.setClip(Resources::Load<SoundClip>(AudioController::FindItem("test_hum")->clips[0]));
    source.Play();
    // Moves the playback off zero. Without this, a source that started over on resuming would show
    // the same time as one that went on.
    RunFor(0.2);
    Pause(true);
    EXPECT_TRUE(source.paused());
    const float at = source.time();
    RunFor(0.2);
    EXPECT_FLOAT_EQ(source.time(), at);
    Pause(false);
    EXPECT_TRUE(source.playing());
    EXPECT_FLOAT_EQ(source.time(), at) << "it resumes rather than starting over";

    radio.Destroy();
    // The frames let the destruction finish before the broadcast. No expectation follows: the test
    // passes if the broadcast does not touch the destroyed component.
    RunFrames();
    Pause(true);  // it no longer listens
}

TEST_F(SoundComponentsTest, ASourceThatWasNotPlayingStartsWhenTheGameGoesOn) {
    SceneObject& radio = *MakeTemplate("{'components': {'AudioSource': {}, 'PauseSoundOnPause': {}}}").Instantiate();
    AudioSource& source = *radio.GetComponent<AudioSource>();
    source.setClip(Resources::Load<SoundClip>(AudioController::FindItem("test_hum")->clips[0]));
    ASSERT_FALSE(source.playing());
    // No pause came first, so going on means playing here, not merely undoing an earlier pause.
    Pause(false);
    EXPECT_TRUE(source.playing());
}

TEST_F(SoundComponentsTest, AnIndexedSoundPlaysOnlyAnIdThatItsListHasAtThatIndex) {
    const PlaySimpleIndexedAudio& mill =
        *MakeTemplate("{'components': {'PlaySimpleIndexedAudio': {'audios': ['test_tone', '']}}}")
             .Instantiate()
             ->GetComponent<PlaySimpleIndexedAudio>();
    // The list holds two entries. Index -1 lies before it, 1 finds the empty id, and 2 is one past
    // the end.
    for (const int index : {-1, 1, 2}) {
        mill.Play(index);
        EXPECT_FALSE(AudioController::IsPlaying("test_tone")) << index;
    }
    // The same component still plays a good index after the three refusals, which also shows that
    // the silence above was not a missing sound.
    mill.Play(0);
    EXPECT_TRUE(AudioController::IsPlaying("test_tone"));
}

TEST_F(SoundComponentsTest, AStatesSoundComesItsDelayAfterItIsEnteredAndNotAtAllWhenItIsLeftSooner) {
    Animator& animator = *MakeTemplate(
                              "{'components': {'Animator': {'controller': 'fx/Sounds'}}, "
                              "'children': {'marker': {}}}")
                              .Instantiate()
                              ->GetComponent<Animator>();
    RunFrames(2);
    const auto strike = [&](bool on) {
        animator.SetBool("strike", on);
        // Two frames let the animator take the transition, so that the waits below count from a
        // state already entered or left.
        RunFrames(2);
    };
    strike(true);
    RunFor(0.1);
    strike(false);
    // Longer than the waits after which the sound is heard below, so one still pending from the
    // first visit would have started by now.
    RunFor(0.5);
    EXPECT_FALSE(AudioController::IsPlaying("test_tone")) << "left before its delay ran out";

    strike(true);
    RunFor(0.15);
    EXPECT_FALSE(AudioController::IsPlaying("test_tone")) << "entering again starts the delay over";
    RunFor(0.2);
    EXPECT_TRUE(AudioController::IsPlaying("test_tone"));
}

TEST_F(SoundComponentsTest, TheControllersSetUpSendsEachCategoryOfSoundToItsGroupOfTheMasterMixer) {
    ASSERT_TRUE(InstanceManager::masterMixer());
    const std::pair<const char*, Group> kRoutes[] = {
        {"MUSIC", Group::MUSIC}, {"SFX", Group::SFX}, {"SFX 2D", Group::SFX_2D}};
    // The categories are reached through the static controller and may already have groups.
    // Clearing them makes the set-up the one source of what is checked below.
    for (const auto& [name, group] : kRoutes) AudioController::FindCategory(name)->group = nullptr;
    Make<AudioControllerMixerSetup>();
    for (const auto& [name, group] : kRoutes) {
        EXPECT_EQ(AudioController::FindCategory(name)->group.get(), InstanceManager::masterMixerGroups(group).get())
            << name;
        // Two null groups would pass the comparison above, so the group must also exist.
        EXPECT_TRUE(AudioController::FindCategory(name)->group) << name;
    }
}

TEST_F(SoundComponentsTest, ASourcesSetUpSendsItToTheGroupItNames) {
    ASSERT_TRUE(InstanceManager::masterMixer());
    // Content names a group by its enumerator, so the last is SFX_2D with an underscore, unlike
    // the sound category "SFX 2D" with its space.
    const std::pair<const char*, Group> kGroups[] = {
        {"MASTER", Group::MASTER}, {"MUSIC", Group::MUSIC}, {"SFX", Group::SFX}, {"SFX_2D", Group::SFX_2D}};
    for (const auto& [name, group] : kGroups) {
        const AudioSource& source =
            *MakeTemplate(fmt::format("{{'components': {{'AudioSource': {{}}, 'AudioSourceMixerSetup': "
                                      "{{'outputMixerGroup': '{}'}}}}}}",
                                      name))
                 .Instantiate()
                 ->GetComponent<AudioSource>();
        EXPECT_TRUE(source.group()) << name;
        EXPECT_EQ(source.group(), InstanceManager::masterMixerGroups(group).get()) << name;
    }
}

}  // namespace
}  // namespace game
