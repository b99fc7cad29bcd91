/*
 * Writes sound recipes and music scores, bakes them and checks either the clips that come out or
 * the problems that the bake and the audit report. `Clip` turns a baked file back into samples,
 * and `Strength` tells how loud a chosen pitch is in a short window of them. The expected times
 * and pitches follow from the recipes' text, so a change to a recipe or to the shared tracks
 * changes the numbers below it.
 */
#include "bake/BakeFixture.h"
#include "bake/checks/Audit.h"
#include "bake/sound/Waveform.h"
#include "engine/audio/SoundClip.h"
#include "engine/reflect/Describe.h"

namespace bake {
namespace {

constexpr const char* TRACKS = R"(tempo: 120
form: [a]
tracks: {lead: {instrument: 74, floor: A4, reverb: 0}, beat: {drums: true}}
)";

class Bleater : public Component {
    CLASS(Bleater, Component)

    std::string m_idleSound;
    std::string m_deathSound;
};

DESCRIBE(Bleater, m_idleSound, m_deathSound)

class SoundTest : public BakeFixture {
protected:
    Waveform Clip(const std::string& path) const {
        const SoundSamples samples = SoundSamples::Decode(Baked("data/SoundClips/" + path)).value();
        Waveform sound{.rate = samples.rate, .channels = samples.channels};
        // Dividing by 32768 brings 16-bit samples into the range from -1 up to just under 1.
        for (const int16_t value : samples.values) sound.samples.push_back(static_cast<float>(value) / 32768.f);
        return sound;
    }

    /// How strong a frequency is in the tenth of a second from `start`.
    static double Strength(const Waveform& sound, double start, double hertz) {
        double inPhase = 0., across = 0.;
        // Multiplying by a cosine and a sine and taking the length of both sums makes the phase
        // not matter. A steady sine of amplitude 1 gives about 0.5. Only the first channel is
        // read, and the window must end within the clip, as `at` throws past its end.
        for (size_t frame = sound.FramesIn(start); frame < sound.FramesIn(start + 0.1); ++frame) {
            const double angle = 2. * std::numbers::pi * hertz * static_cast<double>(frame) / sound.rate;
            inPhase += sound.samples.at(frame * sound.channels) * std::cos(angle);
            across += sound.samples.at(frame * sound.channels) * std::sin(angle);
        }
        return std::hypot(inPhase, across) / static_cast<double>(sound.FramesIn(0.1));
    }
};

TEST_F(SoundTest, RecipesSoundTheirNotesAtOneLoudness) {
    Author("data/sounds/a.yaml", R"(
faint: {layers: [{notes: A4 E5, step: 0.3, length: 0.3, hold: 0.2, volume: 0.01}]}
roaring: {layers: [{wave: Noise, lowpass: [3000, 200], length: 1, volume: 30}]}
)");
    ASSERT_THAT(Lines(Bake().problems()), testing::IsEmpty());
    const Waveform faint = Clip("sounds/a/faint.wav");
    // A4 sounds from the start and E5 from 0.3 seconds on, so each window falls within one of the
    // notes.
    EXPECT_GT(Strength(faint, 0.05, 440), 20 * Strength(faint, 0.05, 659.3));
    EXPECT_GT(Strength(faint, 0.35, 659.3), 20 * Strength(faint, 0.35, 440));
    EXPECT_NEAR(faint.Loudness(), Waveform::STANDARD_LOUDNESS, 0.1f);
    EXPECT_NEAR(Clip("sounds/a/roaring.wav").Loudness(), Waveform::STANDARD_LOUDNESS, 0.1f);
}

TEST_F(SoundTest, AScoreFollowsItsChordsAndItsLastNoteRingsOnIntoItsLoop) {
    Author("data/music/tune.yaml", TRACKS + std::string("sections: {a: {chords: Am | C, lead: . 1 - 3}}"));
    ASSERT_THAT(Lines(Bake().problems()), testing::IsEmpty());
    const Waveform tune = Clip("music/tune.wav");
    EXPECT_EQ(tune.frames(), tune.FramesIn(4.));
    // The one bar of lead repeats over both chords: 1 and 3 are A and C over Am, then C and E over
    // C. Each sign lasts half a second, so the last note is E5 from 3.5 on, and it still sounds at
    // 0 once the loop comes round.
    for (const auto& [time, hertz] : {std::pair(1.2, 440.), {1.75, 523.3}, {3.2, 523.3}, {3.75, 659.3}, {0., 659.3}}) {
        EXPECT_GT(Strength(tune, time, hertz), 3 * Strength(tune, time, hertz * 1.12)) << time;
    }
    // The ratio alone could pass on the faintest trace, so this asks for a level as well.
    EXPECT_GT(Strength(tune, 0., 659.3), 0.0005);
}

TEST_F(SoundTest, RefusesWhatIsSilentClipsOrIsMiswritten) {
    // Samples that stand at full scale throughout, half of them at -1 and half at 1.
    Author("data/sounds/_flat.wav", Waveform{.samples =
                                                 [] {
                                                     std::vector<float> square(9000, 1.f);
                                                     std::fill_n(square.begin(), 4500, -1.f);
                                                     return square;
                                                 }()}
                                        .EncodeWav());
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"sounds/a", "\nx: {layers: [{pitch: 440, volume: 0}]}", ":2: this sound is silent"},
        {"sounds/b", "x: {layers: [{pitch: 900, length: 0.006}]}", ":1: this sound clips by"},
        {"sounds/c", "x: {file: _flat.wav}", ":1: this sound clips;"},
        {"sounds/d", "x: {layers: [{pitch: H4}]}", ":1: \"H4\" is neither"},
        {"sounds/e", "x: {oneOf: [y]}", ":1: this file has no sound \"y\""},
        {"music/f", TRACKS + std::string("sections: {a: {chords: C | F | G, lead: 1 | 3}}"), ":4: 2 bars do not go"},
        {"music/g", TRACKS + std::string("sections: {a: {chords: C, beat: gong}}"), ":4: \"gong\" is not a drum"},
        {"music/h", TRACKS + std::string("sections: {a: {like: a}}"), ":4: these sections are like each other"},
    };
    // All the files go into one bake, so a fault in one must not hide those in the others.
    for (const auto& [path, text, problem] : cases) Author("data/" + path + ".yaml", text);
    const std::vector<std::string> problems = Lines(Bake().problems());
    for (const auto& [path, text, problem] : cases) {
        EXPECT_THAT(problems, testing::Contains(testing::HasSubstr(path + ".yaml" + problem)));
    }
}

TEST_F(SoundTest, TheCheckFindsUnknownIdsDoubleIdsAndUnknownCategories) {
    Author("data/settings/AudioSettings.yaml", "{class: AudioSettings, categories: [{name: SFX}]}");
    // Ids carry no file name, so `baa` in both files is a double. It is still a known id, which
    // the last check shows.
    Author("data/sounds/a.yaml", "baa: {layers: [{pitch: 440}]}\nmoo: {category: FARM, oneOf: [baa]}");
    Author("data/sounds/b.yaml", "baa: {layers: [{pitch: 440}]}");
    Author("data/templates/PF_Sheep.yaml", "components:\n  Bleater:\n    idleSound: baa\n    deathSound: bah");
    Audit audit(Bake());
    audit.RunChecks();
    for (const char* problem : {"PF_Sheep.yaml:4: there is no sound \"bah\"", "there are two sounds \"baa\"",
                                "a.yaml:2: the sound \"moo\" has an unknown category"}) {
        EXPECT_THAT(Lines(audit.problems()), testing::Contains(testing::HasSubstr(problem)));
    }
    EXPECT_THAT(Lines(audit.problems()), testing::Not(testing::Contains(testing::HasSubstr("no sound \"baa\""))));
}

}  // namespace
}  // namespace bake
