/*
 * Tests of playing, fading, mixing and hearing sounds, driven by simulated frames of a thirtieth
 * of a second. A sound is started by its item's id and held through a Ref, which turns false once
 * the sound's object is gone, so a test runs the frames a change needs and then looks at the Ref,
 * the source's volume and its clock. The AudioTest cases open no device in their own process and
 * judge by those values alone. The HeardAudioTest cases open a loopback device, ask it for exactly
 * the samples of the frames they run, and measure loudness and pitch. Mixer, item and decoder
 * cases work on values made in place, without playing anything.
 */
#include <dlfcn.h>

#include "engine/audio/AudioController.h"
#include "engine/audio/AudioItem.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundFile.h"
#include "engine/base/Files.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using AudioTest = EngineTest;

// Of the first second 0.5 s is delay, so 0.5 s has sounded. The paused 2 s add nothing, the next
// 0.4 s make 0.9 s and the last 0.3 s make 1.2 s. The checks therefore hold only for a clip that
// ends between 0.9 s and 1.2 s. With the time scale at 0, anything counted in game time would
// never finish.
TEST_F(AudioTest, WithoutADeviceSoundsStillEndOnTimeEvenWhileGameTimeStands) {
    Time::setScale(0.f);
    int completions = 0;
    const Ref<AudioObject> sound = AudioController::Play("test_tone", {.delay = 0.5f});
    sound->setOnCompleted([&](AudioObject&) { ++completions; });
    RunFor(1);
    sound->Pause();
    RunFor(2);
    sound->Resume();
    RunFor(0.4);
    EXPECT_TRUE(AudioController::IsPlaying("test_tone"));
    RunFor(0.3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sound);
}

TEST_F(AudioTest, StoppingByNameStopsThatItemsSoundsAndANamelessStopNone) {
    const Ref<AudioObject> tone = AudioController::Play("test_tone");
    const Ref<AudioObject> hum = AudioController::Play("test_hum");
    ASSERT_TRUE(tone && hum);
    // An empty name must match nothing. If it were taken as a wildcard, both sounds would be gone
    // after the next frame.
    AudioController::Stop("");
    RunFrames();
    EXPECT_TRUE(tone && hum);
    AudioController::Stop("test_tone");
    // A stopped sound is removed at the end of the frame, so its Ref is looked at only after one
    // has run.
    RunFrames();
    EXPECT_FALSE(tone);
    EXPECT_TRUE(hum);
    AudioController::StopAll();
    RunFrames();
    EXPECT_FALSE(hum);
}

TEST_F(AudioTest, TheSpeakersOpenWhereADriverIsAndHavingNoneIsNoError) {
    // The sound library reads its drivers once in a process, so each try has a process of its own. Its driver that
    // plays to nothing stands for a sound card.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& [driver, opens] : {std::pair{"null", true}, {"no_such_driver", false}}) {
        // The driver is chosen inside the child, before the speakers are opened, because the
        // library reads the variable when it first loads its drivers. The child reports through
        // its exit code, 0 for an open device and 1 for none, and _Exit ends it there without
        // running any teardown.
        EXPECT_EXIT(
            {
                setenv("ALSOFT_DRIVERS", driver, 1);
                SoundDevice::OpenSpeakers();
                std::_Exit(SoundDevice::Current() ? 0 : 1);
            },
            testing::ExitedWithCode(opens ? 0 : 1), "")
            << driver;
    }
}

TEST_F(AudioTest, RefusesUnknownIdsAndRepeatsAndMakesRoomInACrowd) {
    EXPECT_FALSE(AudioController::Play("no_such"));
    EXPECT_FALSE(AudioController::Play(""));
    const Ref<AudioObject> first = AudioController::Play("test_tone");
    // The repeat comes in the same frame as the first play, inside the item's minimum gap, and is
    // refused. The 0.2 s steps below are long enough to get past that gap.
    EXPECT_FALSE(AudioController::Play("test_tone"));
    for (int more = 0; more < 2; ++more) {
        RunFor(0.2);
        EXPECT_TRUE(AudioController::Play("test_tone"));
    }
    // Plays began at 0, 0.2 and 0.4 s, and this brings the time to 0.6 s. The first would not have
    // run out by then, so it is gone because the third play pushed the oldest one out, leaving
    // two.
    RunFor(0.2);
    EXPECT_FALSE(first);
    EXPECT_EQ(AudioController::Sounding("test_tone").size(), 2u);

    // One that is already fading out makes no crowd, and keeps its own fade.
    RunFor(2);
    // With this one fading, two more plays make three sounds at once. At 0.6 s all three must
    // still be there, since a fading sound is not counted against the limit. At 1.1 s the fade of
    // 1 s is over.
    const Ref<AudioObject> leaving = AudioController::Play("test_tone");
    leaving->Stop(1.f);
    RunFor(0.2);
    const Ref<AudioObject> second = AudioController::Play("test_tone");
    RunFor(0.2);
    const Ref<AudioObject> third = AudioController::Play("test_tone");
    RunFor(0.2);
    EXPECT_TRUE(leaving);
    EXPECT_TRUE(second);
    EXPECT_TRUE(third);
    RunFor(0.5);
    EXPECT_FALSE(leaving);
}

TEST_F(AudioTest, AnOctaveOfPitchSpreadPlaysEachTimeBetweenHalfAndTwiceTheSoundsOwnPitch) {
    // The two start at the far ends of the allowed range, so the first pitch drawn replaces both
    // of them.
    float lowest = 2.f;
    float highest = 0.f;
    for (int play = 0; play < 60; ++play) {
        const Ref<AudioObject> sound = AudioController::Play("test_spread");
        ASSERT_TRUE(sound);
        const float pitch = sound->GetComponent<AudioSource>()->pitch();
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
        // No frame runs between the plays, so each sound is removed on the spot. Otherwise the
        // loop would pile up sounds and run into the item's limit instead of drawing 60 pitches.
        sound->object().DestroyNow();
    }
    EXPECT_GE(lowest, 0.5f);
    EXPECT_LE(highest, 2.f);
    // The bounds above would also hold if the pitch never varied. These two ask for real spread:
    // 0.6 is about three quarters of an octave down and 1.7 about as much up, and 60 draws have to
    // reach past both.
    EXPECT_LT(lowest, 0.6f);
    EXPECT_GT(highest, 1.7f);
}

TEST_F(AudioTest, AnAttachedSoundEndsWithItsParentWithoutCompleting) {
    const auto parent = SceneObject::Create("sheep");
    const Ref<AudioObject> sound = AudioController::Play("test_tone", parent->transform());
    sound->setOnCompleted([](AudioObject&) { ADD_FAILURE(); });
    // The copy is taken while the sound still hangs under the parent, so it would carry a sound of
    // its own if sounds were copied along. The 1.5 s that follow outlast the clip, which gives a
    // wrongly kept sound time to complete and fail the test.
    const auto copy = parent->Instantiate();
    parent->SetActive(false);
    RunFor(1.5);
    EXPECT_TRUE(parent->children().empty());
    EXPECT_TRUE(copy->children().empty());
}

TEST_F(AudioTest, MusicCrossFadesAndOutlivesTheSceneWhileAmbienceDoesNot) {
    Scene& level = Scenes::Create("level");
    // Both sounds are started while this scene is active, so unloading it shows which of them
    // belongs to it. The music is proved alive further down, where its Ref is used again.
    Scenes::SetActive(level);
    const Ref<AudioObject> ambience = AudioController::PlayAmbience("test_hum");
    const Ref<AudioObject> first = AudioController::PlayMusic("test_music_a");
    Scenes::UnloadNow(level);
    RunFor(2);
    EXPECT_FALSE(ambience);

    const Ref<AudioObject> second = AudioController::PlayMusic("test_music_b", {}, 0.4f);
    EXPECT_EQ(second->source().volume(), 0.f) << "the new theme comes in from silence, from its first sample";
    // A cross-fade of 0.4 s is 12 frames, so after 3 of them a quarter is done: the old theme is
    // at 0.75 and the new one at 0.25.
    RunFrames(3);
    EXPECT_TRUE(first->fadingOut());
    EXPECT_NEAR(first->source().volume(), 0.75f, 0.01f);
    EXPECT_NEAR(second->source().volume(), 0.25f, 0.01f);
    RunFor(0.4);
    EXPECT_FALSE(first);
    EXPECT_EQ(AudioController::music().get(), second.get());

    // A theme that cannot play leaves the one playing alone.
    EXPECT_FALSE(AudioController::PlayMusic("no_such_theme", {}, 0.4f));
    RunFrames(3);
    EXPECT_FALSE(second->fadingOut());
    EXPECT_EQ(AudioController::music().get(), second.get());

    std::vector<std::string> themes;
    for (const AudioItem* item : AudioController::ItemsOf("MUSIC")) {
        EXPECT_EQ(item->category, "MUSIC") << item->id;
        // The category also holds items other than the test ones, so only ids with the test prefix
        // are compared, and they are sorted so that the order of the items does not matter.
        if (item->id.starts_with("test_")) themes.push_back(item->id);
    }
    std::ranges::sort(themes);
    EXPECT_EQ(themes, (std::vector<std::string>{"test_music_a", "test_music_b", "test_music_c"}));
}

TEST_F(AudioTest, AFadeOutStopsAtSilenceAndAFadedPauseKeepsItsPlaceUntilResumed) {
    // Frames are a thirtieth of a second: a fade of 0.5 s moves by a fifteenth a frame.
    const Ref<AudioObject> hum = AudioController::Play("test_hum", {.volume = 0.5f});
    RunFrames();
    EXPECT_FLOAT_EQ(hum->source().volume(), 0.5f);
    hum->Pause(0.5f);
    EXPECT_TRUE(hum->playing());
    EXPECT_FALSE(hum->fadingOut()) << "a pause that fades is no fading out";
    RunFrames(3);
    // The fade scales the volume the sound was played with: three frames take off 3/15, leaving
    // 0.8 of 0.5, which is 0.4.
    EXPECT_NEAR(hum->source().volume(), 0.5f * 0.8f, 1e-4f);
    // Caught on its way down, it comes back up from there at the same speed, and plays on from where it is.
    const float at = hum->source().time();
    EXPECT_GT(at, 0.f);
    hum->Resume();
    RunFrames(2);
    EXPECT_NEAR(hum->source().volume(), 0.5f * (0.8f + 2.f / 15.f), 1e-4f);
    EXPECT_NEAR(hum->source().time(), at + 2.f / 30.f, 1e-3f);
    // At a fifteenth a frame this would reach 0.8 + 4/15, about 1.07, so the rise has to stop at
    // the full 0.5 and not overshoot.
    RunFrames(2);
    EXPECT_FLOAT_EQ(hum->source().volume(), 0.5f);

    // A fade of 0.2 s is six frames. The seventh makes sure it has ended and the pause has taken
    // hold.
    hum->Pause(0.2f);
    RunFrames(7);
    EXPECT_TRUE(hum->paused());
    EXPECT_FALSE(hum->playing());
    EXPECT_FALSE(hum->source().playing());
    // Pausing what is already paused changes nothing. In particular it must not start a new fade
    // that the stop on the next line would then have to wait for.
    hum->Pause(0.2f);
    hum->Stop(0.5f);
    EXPECT_TRUE(hum) << "stopping what is paused is at once, at the end of the frame";
    RunFrames();
    EXPECT_FALSE(hum);

    const Ref<AudioObject> tone = AudioController::Play("test_tone");
    tone->setOnCompleted([](AudioObject&) { ADD_FAILURE() << "a sound stopped does not complete"; });
    RunFrames();
    tone->Stop(0.5f);
    EXPECT_TRUE(tone->fadingOut());
    RunFrames(3);
    EXPECT_NEAR(tone->source().volume(), 0.8f, 1e-4f);
    // A stop over 1 s would move by a thirtieth a frame and end these three frames at 0.7. The
    // faster stop already under way keeps its fifteenth a frame, so the volume falls from 0.8 to
    // 0.6.
    tone->Stop(1.f);
    RunFrames(3);
    EXPECT_NEAR(tone->source().volume(), 0.6f, 1e-4f) << "a second, slower stop does not slow it";
    // Now 0.1 s is three frames for the 0.6 that is left, or 0.2 a frame. One frame gives 0.4,
    // where the pause holds it, and the two frames after the resume bring it to silence and end
    // it.
    tone->Stop(0.1f);
    RunFrames();
    EXPECT_NEAR(tone->source().volume(), 0.4f, 1e-4f) << "a faster one hurries it, over its time from where it is";
    tone->Pause(1.f);
    EXPECT_TRUE(tone->paused()) << "fading out, it pauses at once";
    tone->Resume();
    EXPECT_TRUE(tone->fadingOut());
    RunFrames(2);
    EXPECT_FALSE(tone);
}

TEST_F(AudioTest, ADelayedSoundWaitsInRealTimeAndAFadeInRisesFromSilence) {
    const Ref<AudioObject> tone = AudioController::Play("test_tone", {.delay = 0.2f});
    // The sound counts as playing from the moment it is asked for, while its source starts only
    // after the delay. 0.2 s is six frames, so the source is still idle after five and running
    // after seven.
    EXPECT_TRUE(tone->playing());
    RunFrames(5);
    EXPECT_FALSE(tone->source().playing());
    tone->Pause();
    tone->Resume();
    EXPECT_FALSE(tone->source().playing()) << "a resume does not cut its wait short";
    RunFrames(2);
    EXPECT_TRUE(tone->source().playing());

    // A fade-in may be started on a sound already at full volume. It drops to silence at once,
    // before a frame runs, and then climbs a ninth a frame, reaching a third after three.
    tone->FadeIn(0.3f);
    EXPECT_EQ(tone->source().volume(), 0.f);
    RunFrames(3);
    EXPECT_NEAR(tone->source().volume(), 1.f / 3.f, 1e-4f);
    tone->FadeIn(0.f);
    EXPECT_EQ(tone->source().volume(), 1.f) << "a fade of no time is none";
    // Paused with a fade while still silent, and resumed in the same frame, it rises as it would have.
    tone->FadeIn(0.3f);
    // At volume 0 the pause has nothing to fade down from. The resume must bring back the fade-in
    // at its own speed of 0.3 s and not take over the 0.5 s of the pause.
    tone->Pause(0.5f);
    tone->Resume();
    RunFrames(3);
    EXPECT_NEAR(tone->source().volume(), 1.f / 3.f, 1e-4f);
    tone->Stop();
    RunFrames();
    EXPECT_FALSE(tone);
    EXPECT_FALSE(AudioController::IsPlaying("test_tone"));

    // The volume of a play is times its category's.
    AudioController::FindCategory("MUSIC")->volume = 0.5f;
    const Ref<AudioObject> music = AudioController::Play("test_music_b", {.volume = 0.5f});
    // 0.5 of the play times 0.5 of the category. The category was changed before the play, and its
    // volume is already applied before any frame runs.
    EXPECT_FLOAT_EQ(music->source().volume(), 0.25f);
}

TEST_F(AudioTest, ASourcesClockRunsAtItsPitchWrapsWhenItLoopsAndGoesBackToTheStartWhenStopped) {
    const Ref<AudioObject> tone = AudioController::Play("test_tone");
    AudioSource& source = tone->source();
    RunFrames();
    // The clock is read after one frame and not taken to be 0, so that the differences below do
    // not depend on what the starting frame does to it.
    const float start = source.time();
    RunFrames(3);
    EXPECT_NEAR(source.time(), start + 0.1f, 1e-5f);
    source.setPitch(2.f);
    RunFrames(3);
    // Three frames are 0.1 s. At pitch 2 they add 0.2 s to the 0.1 s before, and at pitch 0, held
    // to 0.05, they add 0.005 s more, hence 0.305 below.
    EXPECT_NEAR(source.time(), start + 0.3f, 1e-5f);
    source.setPitch(0.f);
    RunFrames(3);
    EXPECT_NEAR(source.time(), start + 0.305f, 1e-5f) << "no slower than a twentieth";
    // Each pair is a time asked for and the time kept. Past the end it is held to the clip's
    // length, below zero to 0, and anything between is taken as it is.
    for (const auto& [asked, kept] : {std::pair{5.f, source.clip()->length()}, {-1.f, 0.f}, {0.25f, 0.25f}}) {
        source.setTime(asked);
        EXPECT_FLOAT_EQ(source.time(), kept) << asked;
    }
    source.Stop();
    EXPECT_EQ(source.time(), 0.f);
    EXPECT_FALSE(source.playing());
    source.setClip(nullptr);
    source.setTime(0.5f);
    EXPECT_EQ(source.time(), 0.f) << "without a clip there is nowhere to be but its start";
    source.Play();
    EXPECT_FALSE(source.playing()) << "nor anything to play";
    RunFrames();

    const Ref<AudioObject> hum = AudioController::Play("test_hum");
    const float length = hum->source().clip()->length();
    hum->source().setTime(length - 0.05f);
    // Four frames are 0.133 s, yet the clock is expected to move by 0.1 s only: a source just
    // played does not advance in its first frame. From 0.05 s before the end that leaves 0.05 s
    // past the start.
    RunFrames(4);
    EXPECT_NEAR(hum->source().time(), 0.1f - 0.05f, 1e-4f) << "round past its end to its start";
    EXPECT_TRUE(hum->source().playing());
    // Switched off, it stops, and is not to be started until it is on again.
    hum->source().setEnabled(false);
    // This call must be dropped and not kept for later. If it were remembered, switching the
    // source on again would start it.
    hum->source().Play();
    hum->source().setEnabled(true);
    RunFrames();
    EXPECT_FALSE(hum->source().playing());
    EXPECT_EQ(hum->source().time(), 0.f);

    // One started at its very end has nothing left to play, and ends in its first frame.
    int completions = 0;
    const Ref<AudioObject> late = AudioController::Play("test_tone", {.startTime = 99.f});
    ASSERT_TRUE(late);
    // The handler is set before any frame runs. The sound completes in its very first frame, so a
    // handler set after that would miss it.
    late->setOnCompleted([&](AudioObject&) { ++completions; });
    EXPECT_EQ(late->source().time(), late->source().clip()->length());
    RunFrames();
    EXPECT_EQ(completions, 1);
}

/// A WAV file of `frames` silent frames of `channels` at 8 kHz, with a chunk before its samples that claims `skipped`
/// bytes.
std::string Wave(uint32_t frames, uint32_t skipped = 0, uint16_t channels = 1) {
    std::string bytes;
    const auto add = [&](uint32_t value, int size) {
        // Writes the lowest byte first, as WAV files need, whatever the machine's own byte order.
        // The rate 8000, which is 0x1F40, becomes 40 1F 00 00.
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
    };
    bytes += "RIFF";
    // The size covers everything after this field: 4 bytes of "WAVE", 24 of the format chunk and 8
    // of the data chunk's header make 36, plus the samples at 2 bytes each. An extra chunk adds
    // only its 8-byte header, because its claimed bytes are never written.
    add(36 + (skipped ? 8 : 0) + 2 * channels * frames, 4);
    bytes += "WAVEfmt ";
    add(16, 4);
    add(1, 2);  // whole numbers
    add(channels, 2);
    add(8000, 4);
    add(16000 * channels, 4);
    add(2 * channels, 2);
    add(16, 2);
    if (skipped) {
        bytes += "junk";
        add(skipped, 4);
    }
    bytes += "data";
    add(2 * channels * frames, 4);
    bytes.append(2 * channels * frames, '\0');
    return bytes;
}

TEST_F(AudioTest, AMalformedFileIsAnErrorThatNamesIt) {
    EXPECT_FALSE(SoundClip::FromFile("RIFF....WAVEfmt ", "growl"));
    EXPECT_TRUE(TakeError("growl"));
    const std::shared_ptr<SoundClip> whole = SoundClip::FromFile(Wave(8000), "hiss");
    ASSERT_TRUE(whole);
    // Length is frames over rate. 8000 frames at 8 kHz last 1 s, and the stereo file's 4000 last
    // 0.5 s although it holds as many samples, so channels must not be counted as time.
    EXPECT_FLOAT_EQ(whole->length(), 1.f);
    const std::shared_ptr<SoundClip> stereo = SoundClip::FromFile(Wave(4000, 0, 2), "stereo");
    ASSERT_TRUE(stereo);
    EXPECT_FLOAT_EQ(stereo->length(), 0.5f);
    EXPECT_FALSE(SoundClip::FromFile(Wave(8000, 0, 3), "surround"));
    EXPECT_TRUE(TakeError("surround"));
    // A chunk that claims to run on past the end leaves nothing to read.
    EXPECT_FALSE(SoundClip::FromFile(Wave(8000, 1u << 20), "roar"));
    EXPECT_TRUE(TakeError("roar"));
}

TEST_F(AudioTest, AGroupIsScaledByEveryGroupAboveIt) {
    AudioMixer mixer;
    ASSERT_TRUE(ValueOf(mixer).Load(TestJson(R"({"groups": {"Master": {"parameter": "MasterVolume"},
        "Sfx": {"parent": "Master", "parameter": "SfxVolume"}, "Steps": {"parent": "Sfx"}},
        "snapshots": {"Under": {"groups": {"Sfx": {"volume": -6}}}}})")));
    // Each mixer test calls this by hand after loading and before it sets or reads a group. Faults
    // in the parent links are expected as errors after it.
    mixer.OnAfterLoad();
    mixer.SetFloat("MasterVolume", -20.f);
    mixer.SetFloat("SfxVolume", -6.f);
    EXPECT_NEAR(mixer.FindGroup("Master")->gain(), 0.1f, 1e-4f);
    // The group has no level of its own, so its gain is that of the two above it: -20 and -6 make
    // -26 dB, about 0.05. With the snapshot's further -6 it is -32 dB, about 0.025.
    EXPECT_NEAR(mixer.FindGroup("Steps")->gain(), 0.05f, 1e-3f);
    // A snapshot taken at once adds its whole volume: -12 dB under the master's -20.
    mixer.FindSnapshot("Under")->TransitionTo(0.f);
    EXPECT_NEAR(mixer.FindGroup("Steps")->gain(), 0.0251f, 1e-3f);
    mixer.SetFloat("MasterVolume", AudioMixer::SILENT_DECIBELS);
    // The quietest setting means exactly zero, not merely a very small gain, and it silences the
    // groups below as well.
    EXPECT_EQ(mixer.FindGroup("Steps")->gain(), 0.f);
}

TEST_F(AudioTest, ASnapshotBlendsInOverItsTimeAndMufflesAsTheMostMuffledGroupAboveSays) {
    AudioMixer mixer;
    ASSERT_TRUE(ValueOf(mixer).Load(TestJson(R"({"groups": {"Master": {"parameter": "MasterVolume"},
        "Sfx": {"parent": "Master", "parameter": "SfxVolume"}, "Steps": {"parent": "Sfx", "parameter": "SfxVolume"}},
        "snapshots": {"Deep": {"groups": {"Master": {"muffle": 0.25}, "Sfx": {"volume": -20, "muffle": 0.75}}},
                      "Shallow": {"groups": {"Steps": {"muffle": 0.5}}}}})")));
    mixer.OnAfterLoad();
    EXPECT_TRUE(mixer.SetFloat("SfxVolume", -6.f)) << "every group of the parameter";
    EXPECT_FALSE(mixer.SetFloat("Nothing", -6.f));
    EXPECT_EQ(mixer.GetFloat("SfxVolume"), -6.f);
    EXPECT_EQ(mixer.GetFloat("Nothing"), std::nullopt);
    EXPECT_FALSE(mixer.FindGroup("Nothing"));
    EXPECT_FALSE(mixer.FindSnapshot("Nothing"));
    const MixerGroup& steps = *mixer.FindGroup("Steps");
    // Sfx and Steps share one parameter, so both were set to -6 dB. Steps is also scaled by Sfx
    // above it, which makes -12 dB.
    EXPECT_NEAR(steps.gain(), std::pow(10.f, -12.f / 20.f), 1e-5f);
    EXPECT_EQ(steps.muffle(), 0.f);

    // Half way through a second, half way there in decibels.
    mixer.FindSnapshot("Deep")->TransitionTo(1.f);
    RunFor(0.5);
    // Half of the snapshot's -20 dB is -10, added to the -12 set by the parameter. Blending gains
    // instead of decibels would give a different level here.
    EXPECT_NEAR(steps.gain(), std::pow(10.f, -22.f / 20.f), 1e-3f);
    EXPECT_NEAR(mixer.FindGroup("Master")->muffle(), 0.125f, 1e-3f);
    // Muffling does not add up along the parents as volume does: the largest value counts. Half
    // way, Sfx has 0.375 and Master 0.125, and the result for Steps is 0.375.
    EXPECT_NEAR(steps.muffle(), 0.375f, 1e-3f);
    // Another takes over from where that one stands.
    mixer.FindSnapshot("Shallow")->TransitionTo(1.f);
    // Checked before any frame runs, so starting a new transition may not cause a jump.
    EXPECT_NEAR(mixer.FindGroup("Master")->muffle(), 0.125f, 1e-3f);
    EXPECT_NEAR(steps.gain(), std::pow(10.f, -22.f / 20.f), 1e-3f);
    RunFor(1.5);
    // Shallow names only Steps. What Deep had set on Master and Sfx therefore goes back to
    // nothing, or the muffle here would still be 0.75 and the gain 20 dB lower.
    EXPECT_FLOAT_EQ(steps.muffle(), 0.5f);
    EXPECT_NEAR(steps.gain(), std::pow(10.f, -12.f / 20.f), 1e-5f);
    mixer.FindSnapshot("Deep")->TransitionTo(0.f);
    EXPECT_NEAR(steps.gain(), std::pow(10.f, -32.f / 20.f), 1e-5f);
    EXPECT_FLOAT_EQ(steps.muffle(), 0.75f) << "the Sfx group's, above it";

    // Silent at the quietest setting, and just above it not quite.
    mixer.SetFloat("MasterVolume", AudioMixer::SILENT_DECIBELS + 1.f);
    mixer.SetFloat("SfxVolume", 0.f);
    EXPECT_GT(mixer.FindGroup("Master")->gain(), 0.f);
    mixer.SetFloat("MasterVolume", AudioMixer::SILENT_DECIBELS);
    EXPECT_EQ(mixer.FindGroup("Master")->gain(), 0.f);
}

TEST_F(AudioTest, AGroupWhoseParentIsMissingOrBelowItStandsAlone) {
    AudioMixer mixer;
    ASSERT_TRUE(ValueOf(mixer).Load(TestJson(R"({"groups": {"A": {"parent": "B", "volume": -6},
        "B": {"parent": "A", "volume": -6}, "C": {"parent": "Nowhere", "volume": -20}}})")));
    mixer.OnAfterLoad();
    EXPECT_TRUE(TakeError("the parent of the group \"B\" is missing or lies below it"));
    EXPECT_TRUE(TakeError("the parent of the group \"C\" is missing or lies below it"));
    // The loop of A and B is cut in one place only. B loses its parent and stands at -6 dB, while
    // A stays below B and gets -12. C, whose parent does not exist, keeps just its own -20 dB.
    EXPECT_NEAR(mixer.FindGroup("A")->gain(), std::pow(10.f, -12.f / 20.f), 1e-5f);
    EXPECT_NEAR(mixer.FindGroup("B")->gain(), std::pow(10.f, -6.f / 20.f), 1e-5f);
    EXPECT_NEAR(mixer.FindGroup("C")->gain(), 0.1f, 1e-5f);
}

TEST_F(AudioTest, DecodingKeepsEverySampleToTheEdgesOfItsRange) {
    std::string wave = Wave(4, 0, 2);
    // The samples come last: left and right of each frame, in little-endian whole numbers.
    const int16_t samples[] = {0, 1, -1, 32767, -32768, 1000, -1000, 0};
    // The samples overwrite the 16 silent bytes at the end of the file. Copying them as they lie
    // in memory needs a machine that stores the low byte first.
    std::memcpy(wave.data() + wave.size() - sizeof samples, samples, sizeof samples);
    const std::optional<SoundSamples> decoded = SoundSamples::Decode(wave);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rate, 8000);
    EXPECT_EQ(decoded->channels, 2);
    EXPECT_EQ(decoded->values, std::vector<int16_t>(std::begin(samples), std::end(samples)));
    EXPECT_FALSE(SoundSamples::Decode("RIFF"));
    EXPECT_FALSE(SoundSamples::Decode(Wave(0)));
    EXPECT_FALSE(SoundSamples::Decode(Wave(4, 0, 3)));

    // Samples past full scale, as a compressed or floating-point file may have, stay at the edges of the range.
    std::string loud;
    {
        // The block ends this writer before the bytes are decoded, since libsndfile brings the
        // sizes in the header up to date when a file is closed.
        SoundFile file(loud, {.samplerate = 8000, .channels = 1, .format = SF_FORMAT_WAV | SF_FORMAT_FLOAT});
        const float peaks[] = {1.5f, -1.5f, 0.5f, -0.5f};
        ASSERT_EQ(sf_writef_float(file.handle(), peaks, 4), 4);
    }
    const std::optional<SoundSamples> held = SoundSamples::Decode(loud);
    ASSERT_TRUE(held);
    // Full scale is 32768, so 0.5 becomes 16384. 1.5 would be 49152, too large for 16 bits, and
    // must stop at 32767 rather than wrap round to a negative value.
    EXPECT_EQ(held->values, (std::vector<int16_t>{32767, -32768, 16384, -16384}));
}

TEST_F(AudioTest, AnItemsLengthIsItsFirstClipsReadOnceAndItIsPlayedTooRecentlyForLessThanItsGap) {
    AudioItem item;
    EXPECT_EQ(item.length(), 0.f) << "no clip";
    item.clips = {"Audio/Nowhere/missing"};
    EXPECT_EQ(item.length(), 0.f) << "a clip still to come";
    item.knownLength = 2.5f;
    EXPECT_EQ(item.length(), 2.5f) << "once read, not read again";

    item.minGap = 0.5f;
    EXPECT_FALSE(item.playedTooRecently()) << "never played";
    // The gap is open at its far end: exactly 0.5 s after the last play the item may play again.
    for (const auto& [ago, tooRecently] : {std::pair(0.0, true), {0.25, true}, {0.5, false}, {2.0, false}}) {
        item.lastPlayedAt = Time::Real() - ago;
        EXPECT_EQ(item.playedTooRecently(), tooRecently) << ago;
    }
}

TEST_F(AudioTest, AnItemWhoseClipDoesNotLoadPlaysNothingAndKeepsNoGap) {
    ASSERT_TRUE(Files::Write(scratchFolder() / "Sounds" / "lost.SoundBank.asset",
                             R"({"class": "SoundBank", "items": [{"id": "test_lost", "clips": ["SoundClips/lost"]},
                                 {"id": "test_none", "clips": []},
                                 {"id": "test_kept", "clips": ["SoundClips/sounds/tones/test_tone"]}]})"));
    Resources::Mount(scratchFolder());
    ASSERT_NE(AudioController::FindItem("test_lost"), nullptr);

    for (int again = 0; again < 2; ++again) {
        EXPECT_FALSE(AudioController::Play("test_lost")) << again;
        EXPECT_FALSE(AudioController::Play("test_lost", Vec3(1, 2, 3))) << again;
        EXPECT_FALSE(AudioController::Play("test_none")) << again;
    }
    // A failed play must leave the time of the last play unset. Otherwise the item would be
    // refused as too recent once its clip could be had.
    EXPECT_FALSE(AudioController::FindItem("test_lost")->lastPlayedAt);
    EXPECT_FALSE(Scenes::FindComponent<AudioSource>(true)) << "nothing was made for it";
    EXPECT_TRUE(AudioController::Sounding().empty());
    // The clip of this item is not among what the test wrote, so mounting the folder has to add to
    // the places searched and not replace them.
    EXPECT_TRUE(AudioController::Play("test_kept")) << "its bank's other items play";
}

TEST_F(AudioTest, TheEarsAreTheLatestListenersOrElseTheMainCamerasAndTheirVolumeStaysWithinFull) {
    EXPECT_EQ(AudioListener::Ears(), nullptr);
    const Ptr<Camera> camera = Make<Camera>("camera");
    EXPECT_EQ(AudioListener::Ears(), nullptr) << "a camera that is not the main one";
    camera->object().setTag("MainCamera");
    EXPECT_EQ(AudioListener::Ears(), &camera->transform());
    const Ptr<AudioListener> first = Make<AudioListener>("first");
    const Ptr<AudioListener> second = Make<AudioListener>("second");
    // Both listeners are active, and the one made last wins over the earlier one and over the
    // camera. Taking them away in turn, one by disabling the component and one by deactivating its
    // object, falls back a step each time.
    EXPECT_EQ(AudioListener::Ears(), &second->transform());
    second->setEnabled(false);
    EXPECT_EQ(AudioListener::Ears(), &first->transform());
    first->object().SetActive(false);
    EXPECT_EQ(AudioListener::Ears(), &camera->transform());
    for (const auto& [set, kept] : {std::pair{2.f, 1.f}, {-1.f, 0.f}, {0.3f, 0.3f}}) {
        AudioListener::setVolume(set);
        EXPECT_FLOAT_EQ(AudioListener::volume(), kept) << set;
    }
}

/// Listens to what the device puts out.
class HeardAudioTest : public EngineTest {
protected:
    static constexpr int RATE = 48000;

    void SetUp() override { ASSERT_TRUE(SoundDevice::OpenLoopback(RATE)); }

    /// The level of the left and right speaker, once changes have settled.
    Vec2 Listen() {
        std::vector<float> samples;
        for (int frame = 0; frame < 4; ++frame) {
            RunFrames();
            // 48000 / 30 is 1600 samples for each speaker, just one frame's worth, so the device's
            // output keeps pace with the game. Only the fourth frame's samples are kept; the
            // earlier ones carry the change still settling.
            samples = SoundDevice::Current()->Render(RATE / 30);
        }
        Vec2 power;
        // Samples alternate left and right, so even indices add to x and odd ones to y. Dividing
        // by the 1600 of each side gives the mean square, and its root is the level returned.
        for (size_t i = 0; i < samples.size(); ++i) power[i % 2] += samples[i] * samples[i] / (RATE / 30.f);
        return {std::sqrt(power.x), std::sqrt(power.y)};
    }
};

TEST_F(HeardAudioTest, TheMixerTheListenerAndPausingControlWhatIsHeard) {
    EXPECT_LT(Listen().x, 1e-4f);
    const Ref<AudioObject> hum = AudioController::Play("test_hum");
    const float full = Listen().x;
    EXPECT_GT(full, 0.03f);

    AudioMixer& mixer = *AudioController::mixer();
    mixer.SetFloat("MusicVolume", -80.f);
    // The hum does not go through the music group, so silencing that leaves it as loud as before.
    // Levels are compared as ratios to the first one, which keeps the test free of how loud the
    // clip itself is.
    EXPECT_NEAR(Listen().x / full, 1.f, 0.02f);
    mixer.SetFloat("SfxVolume", -6.f);
    EXPECT_NEAR(Listen().x / full, 0.5f, 0.02f);
    mixer.SetFloat("SfxVolume", -80.f);
    EXPECT_LT(Listen().x, 1e-4f);
    // Put back to 0 dB before the listener's volume is tried, so that the next ratio shows that
    // one factor alone.
    mixer.SetFloat("SfxVolume", 0.f);
    AudioListener::setVolume(0.25f);
    EXPECT_NEAR(Listen().x / full, 0.25f, 0.02f);
    AudioListener::setVolume(1.f);

    hum->Pause(0.f);
    EXPECT_TRUE(hum->paused()) << "a pause without a fade is at once";
    EXPECT_LT(Listen().x, 1e-4f);
    hum->Resume();
    EXPECT_NEAR(Listen().x / full, 1.f, 0.02f);
    AudioController::StopAll();
    EXPECT_LT(Listen().x, 1e-4f);
}

TEST_F(HeardAudioTest, APlacedSoundIsPannedAndFadesWithDistance) {
    Transform& ears = Make<AudioListener>()->transform();
    Transform& sheep = SceneObject::Create("sheep")->transform();
    AudioController::Play("test_hum", sheep);

    sheep.setPosition({-20, 0, 10});
    const Vec2 fromLeft = Listen();
    EXPECT_GT(fromLeft.x, 2.f * fromLeft.y);
    // Turning the ears half round without moving either object has to swap the sides. This shows
    // that panning follows the direction of the ears and not just the positions.
    ears.setEuler({0, 180, 0});
    const Vec2 turned = Listen();
    EXPECT_GT(turned.y, 2.f * turned.x);

    ears.setEuler(Vec3::zero);
    sheep.setPosition({0, 0, 10});
    const Vec2 ahead = Listen();
    EXPECT_NEAR(ahead.x / ahead.y, 1.f, 0.01f);
    sheep.setPosition({0, 0, 55});
    // Compared with the level at 10 units straight ahead, at 55 units half is left, and at 200
    // nothing can be heard.
    EXPECT_NEAR(Listen().x / ahead.x, 0.5f, 0.05f);
    sheep.setPosition({0, 0, 200});
    EXPECT_LT(Listen().x, 1e-4f);

    // One of the same kind played at no place is heard whole and from the middle, wherever the ears are.
    AudioController::StopAll();
    ears.setPosition({300, 0, 0});
    AudioController::Play("test_hum");
    const Vec2 nowhere = Listen();
    EXPECT_GT(nowhere.x, 0.03f);
    EXPECT_NEAR(nowhere.x / nowhere.y, 1.f, 0.01f);
}

TEST_F(HeardAudioTest, ASnapshotMufflesTheTrebleOverItsTime) {
    AudioController::Play("test_hum");
    const float clear = Listen().x;
    AudioController::mixer()->FindSnapshot("Underwater")->TransitionTo(0.5f);
    // Listening takes four frames of the fifteen in the transition, so this level is from about a
    // quarter of the way. It must lie clearly below the clear sound and clearly above the fully
    // muffled one.
    const float onTheWay = Listen().x;
    RunFor(0.5);
    const float muffled = Listen().x;
    EXPECT_LT(onTheWay, 0.9f * clear);
    EXPECT_LT(muffled, 0.5f * onTheWay);

    AudioController::mixer()->FindSnapshot("Default")->TransitionTo(0.f);
    EXPECT_NEAR(Listen().x / clear, 1.f, 0.02f);
}

TEST_F(HeardAudioTest, TheThemesPlayAcrossTheirLoopPoint) {
    for (const char* id : {"gv_menu_music", "amb_bed"}) {
        const float length = AudioController::FindItem(id)->length();
        EXPECT_GT(length, 45.f);
        // Starting 0.3 s before the end and listening five times for 0.133 s each covers about
        // 0.67 s. The end falls within the third listen, and a gap there or a failure to go round
        // would show as silence.
        AudioController::PlayMusic(id, {.startTime = length - 0.3f});
        for (int i = 0; i < 5; ++i) EXPECT_GT(Listen().length(), 0.01f) << id << " " << i;
    }
}

TEST_F(HeardAudioTest, AShortSoundHasAVoiceAtOnceWhileALongThemeIsDecodedOnAnotherThread) {
    SoundDevice& device = *SoundDevice::Current();
    const auto clipOf = [](const char* id) {
        return Resources::Load<SoundClip>(AudioController::FindItem(id)->clips.front());
    };
    const std::shared_ptr<SoundClip> hum = clipOf("test_hum");
    const std::shared_ptr<SoundClip> theme = clipOf("gv_menu_music");
    ASSERT_TRUE(hum && theme);
    // Start gives 0 when it has no voice to give. That is how the test tells samples ready at once
    // from samples still being decoded.
    EXPECT_NE(device.Start(*hum, 0.f, {}), 0u);
    EXPECT_EQ(device.Start(*theme, 0.f, {}), 0u) << "the frame does not wait for the theme";
    RunFrames();
    EXPECT_NE(device.Start(*theme, 0.f, {}), 0u);
    // A reset, even to the same counts, takes away the voices that are playing. The device object
    // itself stays, so the reference above remains good.
    SoundDevice::Reset(SoundDevice::GetConfiguration());

    // Silent for a minute of frames the theme is kept; a frame more and it is forgotten, to be decoded again.
    constexpr int MINUTE = 30 * 60;
    ASSERT_NE(device.Start(*theme, 0.f, {}), 0u);
    // One frame with the theme playing marks it as in use, so the minute of silence is counted
    // from the reset that follows.
    RunFrames();
    SoundDevice::Reset(SoundDevice::GetConfiguration());
    RunFrames(MINUTE);
    EXPECT_NE(device.Start(*theme, 0.f, {}), 0u);
    RunFrames();
    SoundDevice::Reset(SoundDevice::GetConfiguration());
    RunFrames(MINUTE + 1);
    // The clip is still held here, so what was dropped after 1801 silent frames is its decoded
    // samples. This call sets the decoding going again, and a frame later a voice can be had.
    EXPECT_EQ(device.Start(*theme, 0.f, {}), 0u);
    RunFrames();
    EXPECT_NE(device.Start(*theme, 0.f, {}), 0u);
    EXPECT_NE(device.Start(*hum, 0.f, {}), 0u) << "a short sound is kept while it lives";
    SoundDevice::Reset(SoundDevice::GetConfiguration());
}

TEST_F(HeardAudioTest, AVoiceIsHeardAtItsPitchAndLoudnessFromItsFirstSample) {
    SoundDevice& device = *SoundDevice::Current();
    const std::shared_ptr<SoundClip> tone =
        Resources::Load<SoundClip>(AudioController::FindItem("test_tone")->clips.front());
    ASSERT_TRUE(tone);
    // The times the left speaker crosses zero in a tenth of a second, and its loudest sample.
    const auto hear = [&](VoiceMix mix) {
        const SoundDevice::Voice voice = device.Start(*tone, 0.f, mix);
        EXPECT_NE(voice, 0u);
        // Rendered straight after the start, with no frame run in between, so the pitch and gain
        // have to be in force from the first sample and not be applied by a later update.
        const std::vector<float> samples = device.Render(RATE / 10);
        device.Stop(voice);
        int crossings = 0;
        float loudest = 0.f;
        for (size_t i = 2; i < samples.size(); i += 2) {
            // Steps of two stay on the left speaker. A crossing is counted when one sample is
            // negative and its neighbour is not, so a sample of exactly zero counts as positive.
            crossings += (samples[i - 2] < 0.f) != (samples[i] < 0.f);
            loudest = std::max(loudest, std::abs(samples[i]));
        }
        return std::pair(crossings, loudest);
    };
    const auto [plain, loud] = hear({});
    // In a tenth of a second 440 Hz makes 44 cycles, and each crosses zero twice. The margin
    // allows for where in a cycle the stretch begins and ends.
    EXPECT_NEAR(plain, 88, 4) << "440 Hz";
    EXPECT_GT(loud, 0.05f);
    EXPECT_NEAR(hear({.pitch = 2.f}).first, 2 * plain, 4) << "an octave up";
    EXPECT_LT(hear({.gain = 0.f}).second, 1e-4f);
    RunFrames();
}

TEST_F(HeardAudioTest, AResetOfTheVoiceCountsSilencesWhatTheyNoLongerAllowAndGivesItBack) {
    const SoundDevice::Configuration before = SoundDevice::GetConfiguration();
    const Ref<AudioObject> hum = AudioController::Play("test_hum");
    const float full = Listen().x;
    ASSERT_GT(full, 0.03f);

    // Each count is taken to 0 with the other left as it was, to show that a voice needs both. The
    // sound itself goes on running while unheard, which is why it can take a voice again later.
    SoundDevice::Reset({.numVirtualVoices = before.numVirtualVoices, .numRealVoices = 0});
    EXPECT_LT(Listen().x, 1e-4f);
    SoundDevice::Reset({.numVirtualVoices = 0, .numRealVoices = before.numRealVoices});
    EXPECT_LT(Listen().x, 1e-4f);
    // A sound that lost its voice to a reset takes one again, also from a reset that changes no count.
    SoundDevice::Reset(before);
    EXPECT_NEAR(Listen().x / full, 1.f, 0.02f);
    SoundDevice::Reset(before);
    EXPECT_NEAR(Listen().x / full, 1.f, 0.02f);
}

TEST_F(HeardAudioTest, AClosedDeviceLeavesNoContextOfItsOwnBehindAndOneOpensAgain) {
    // The sound library's own calls, as this program has them loaded.
    using Context = void*;
    const auto current = reinterpret_cast<Context (*)()>(dlsym(RTLD_DEFAULT, "alcGetCurrentContext"));
    // The library's boolean is a single byte, hence char as the result type.
    const auto makeCurrent = reinterpret_cast<char (*)(Context)>(dlsym(RTLD_DEFAULT, "alcMakeContextCurrent"));
    ASSERT_TRUE(current && makeCurrent);
    const Ref<AudioObject> hum = AudioController::Play("test_hum");
    ASSERT_GT(Listen().x, 0.03f);
    const Context open = current();
    ASSERT_TRUE(open);
    // The hum still has a voice at this point, so closing has to cope with sounds in play and not
    // only with an idle device.
    SoundDevice::Close();
    EXPECT_EQ(current(), nullptr);
    EXPECT_FALSE(makeCurrent(open)) << "the closed device's context is gone";
    ASSERT_TRUE(SoundDevice::OpenLoopback(RATE));
    EXPECT_NE(current(), nullptr);
}

}  // namespace
}  // namespace engine
