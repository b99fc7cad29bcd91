/*
 * Turns the timed notes of a score into interleaved stereo samples. Each note becomes a press and
 * a release, all of them are sorted by frame, and the synthesiser renders up to an event's frame
 * before the event is applied. The number of samples rendered so far is the only clock. A track
 * plays on the channel with its own index, which has to be seated before the first event.
 */
#include "bake/sound/Orchestra.h"

#include <fluidsynth.h>

namespace bake {
namespace {

constexpr const char* SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2";
/// The font's samples have nothing above this rate's range.
constexpr int RATE = 32000;
constexpr double RING_OUT_SECONDS = 3.;
constexpr int DRUM_BANK = 128;
enum Controller { VOLUME = 7, PAN = 10, REVERB = 91 };

struct KeyEvent {
    size_t frame;
    int velocity;  // 0 lets go, and sorts first
    int channel;
    int key;

    // Compares the members in the order they are declared. If a key ends at frame 8000 and is
    // struck again there, its release has to come first, or it would cut off the new note.
    auto operator<=>(const KeyEvent&) const = default;
};

// Maps 0..1 to 0..127, so 0.8 gives 102 and a centred pan, passed in as 0.5, gives 64.
int Midi(float share) {
    return static_cast<int>(std::lround(share * 127.f));
}

class Synth {
public:
    explicit Synth(Job& job) {
        if (!job.Exists(SOUND_FONT)) job.Fail(fmt::format("{} is missing; install timgm6mb-soundfont", SOUND_FONT));
        // FluidSynth's start-up and its cache of samples are shared by the whole process.
        static std::mutex s_starting;
        // Held to the end of the constructor, so it covers loading the font too.
        const std::lock_guard lock(s_starting);
        m_settings.reset(new_fluid_settings());
        fluid_settings_setnum(m_settings.get(), "synth.sample-rate", RATE);
        fluid_settings_setint(m_settings.get(), "synth.chorus.active", 0);
        fluid_settings_setint(m_settings.get(), "synth.lock-memory", 0);
        fluid_settings_setnum(m_settings.get(), "synth.reverb.room-size", 0.55);
        fluid_settings_setnum(m_settings.get(), "synth.reverb.damp", 0.35);
        fluid_settings_setnum(m_settings.get(), "synth.reverb.level", 0.7);
        m_synth.reset(new_fluid_synth(m_settings.get()));
        // A synthesiser that could not be made counts as a font that could not be read, so one
        // check covers both.
        m_font = m_synth ? fluid_synth_sfload(m_synth.get(), SOUND_FONT, 0) : FLUID_FAILED;
        if (m_font == FLUID_FAILED) job.Fail(fmt::format("FluidSynth cannot read {}", SOUND_FONT));
    }

    // The type is set for melodic tracks too, because channel 9 starts out as the drum channel. A
    // drum track ignores its instrument.
    void Seat(int channel, const Score::Track& track) {
        fluid_synth_set_channel_type(m_synth.get(), channel, track.drums ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
        fluid_synth_program_select(m_synth.get(), channel, m_font, track.drums ? DRUM_BANK : 0,
                                   track.drums ? 0 : track.instrument);
        fluid_synth_cc(m_synth.get(), channel, VOLUME, Midi(track.volume));
        fluid_synth_cc(m_synth.get(), channel, PAN, Midi((track.pan + 1.f) / 2.f));
        fluid_synth_cc(m_synth.get(), channel, REVERB, Midi(track.reverb));
    }

    void Press(const KeyEvent& event) { fluid_synth_noteon(m_synth.get(), event.channel, event.key, event.velocity); }

    // Does nothing if the music already reaches `frame`, as with several events on one frame.
    // Going from frame 100 to 164 grows the samples from 200 to 328 and renders 64 frames.
    void PlayUntil(size_t frame, Waveform& music) {
        const size_t first = music.samples.size();
        if (2 * frame <= first) return;
        music.samples.resize(2 * frame);
        // Taken after the resize, which may move the samples.
        float* stereo = &music.samples[first];
        fluid_synth_write_float(m_synth.get(), static_cast<int>(frame - first / 2), stereo, 0, 2, stereo, 1, 2);
    }

private:
    // Declared before the synthesiser so that it is destroyed after it.
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> m_settings{nullptr, delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> m_synth{nullptr, delete_fluid_synth};
    int m_font = FLUID_FAILED;
};

}  // namespace

Waveform Perform(Job& job, const Score& score) {
    Waveform music{.rate = RATE, .channels = 2};
    std::vector<KeyEvent> events;
    for (const Score::Note& note : score.notes) {
        events.push_back({music.FramesIn(note.start), note.velocity, static_cast<int>(note.track), note.key});
        events.push_back({music.FramesIn(note.end), 0, static_cast<int>(note.track), note.key});
    }
    std::ranges::sort(events);

    Synth synth(job);
    for (size_t track = 0; track < score.tracks.size(); ++track)
        synth.Seat(static_cast<int>(track), score.tracks[track]);
    for (const KeyEvent& event : events) {
        synth.PlayUntil(event.frame, music);
        synth.Press(event);
    }
    synth.PlayUntil(music.FramesIn(score.seconds + RING_OUT_SECONDS), music);
    return music;
}

}  // namespace bake
