/*
 * Builds a sound from a recipe by adding up layers of simple waves. `Synthesise` reads the layers
 * in turn, `AddLayer` runs one `Voice` per note and mixes it into the shared waveform, and the
 * echo and then the looping or trimming work on the whole mix. One random generator, started from
 * its default seed for each recipe, passes through all the voices. A recipe therefore gives the
 * same noise each time, but a change to one noisy layer alters the noise of those after it.
 */
#include "bake/sound/Synthesiser.h"

#include <random>

#include "engine/base/Strings.h"
#include "engine/reflect/Enum.h"

namespace bake {

// Recipes use these names as they stand, through `ParseEnum`, so renaming one changes what a
// recipe may say.
enum class Wave { Sine, Triangle, Square, Saw, Noise, Crackle };

namespace {

constexpr float TURN = 2.f * std::numbers::pi_v<float>;
constexpr float LONGEST_SECONDS = 30.f;
/// Every layer ends in a fade at least this long, or it would click.
constexpr float RELEASE_SECONDS = 0.004f;

/// A frequency that glides through evenly spaced values; empty if it was not given.
struct Glide {
    // Base-2 logarithms of hertz, so that a glide moves evenly in pitch: halfway from 220 to 880
    // is 440.
    std::vector<float> octaves;

    // Needs at least one value and a progress from 0 to 1. With three values, 0.75 lands halfway
    // between the second and the third; at 1 both ends are the last value.
    float HertzAt(float progress) const {
        const float along = progress * static_cast<float>(octaves.size() - 1);
        const auto from = static_cast<size_t>(along);
        const size_t to = std::min(from + 1, octaves.size() - 1);
        return std::exp2(std::lerp(octaves[from], octaves[to], along - static_cast<float>(from)));
    }
    explicit operator bool() const { return !octaves.empty(); }
};

/// A rate or ratio, and a depth.
struct Wobble {
    // In hertz for vibrato and tremolo, but for metal a multiple of the note's frequency.
    float rate = 0.f;
    // Semitones for vibrato, a share of the volume for tremolo, and radians of phase for metal.
    float depth = 0.f;
};

// Times are in seconds. `ReadLayer` makes sure that there is at least one note.
struct Layer {
    Wave wave = Wave::Sine;
    std::vector<Glide> notes;
    float at = 0.f, step = 0.f, length = 0.f;
    float attack = 0.f, hold = 0.f, fall = 0.f;
    float volume = 0.f, drive = 0.f, resonance = 0.f;
    Wobble vibrato, tremolo, metal;
    Glide lowpass, bandpass, highpass;
};

// A positive number is taken as hertz and a text as a note, where 69 is 440 hertz and each 12
// steps double it. `blamed` is the part of the source that an error points at.
float OctaveOf(const Job& job, const Json& blamed, const Json& value) {
    if (value.isNumber() && value.AsFloat() > 0.f) return std::log2(value.AsFloat());
    const std::optional<int> note = ParseNote(value.text());
    if (!note) job.Fail(blamed, "{} is neither a frequency nor a note such as F#5", value.ToString());
    return std::log2(440.f) + static_cast<float>(*note - 69) / 12.f;
}

// Takes one value or a list. Missing data gives an empty glide, which for a filter means that it
// is off.
Glide ReadGlide(const Job& job, const Json& data) {
    Glide glide;
    if (!data.isNone() && !data.isArray()) glide.octaves.push_back(OctaveOf(job, data, data));
    for (const Json& item : data.items()) glide.octaves.push_back(OctaveOf(job, item, item));
    return glide;
}

Wobble ReadWobble(const Job& job, const Json& data) {
    const bool isPair = data.size() == 2 && data[0].isNumber() && data[1].isNumber();
    if (!data.isNone() && !isPair) job.Fail(data, "this takes two numbers");
    return {data[0].AsFloat(), data[1].AsFloat()};
}

Layer ReadLayer(const Job& job, const Json& data) {
    job.AllowKeys(data, {"wave", "pitch", "notes", "at", "step", "length", "attack", "hold", "fall", "volume", "drive",
                         "vibrato", "tremolo", "metal", "lowpass", "bandpass", "highpass", "resonance"});
    const std::optional<Wave> wave = ParseEnum<Wave>(data["wave"].AsString("Sine"));
    if (!wave) job.Fail(data["wave"], "a wave is Sine, Triangle, Square, Saw, Noise or Crackle");

    Layer layer{
        .wave = *wave,
        .at = ReadNumber(job, data, "at", 0.f, 0.f, LONGEST_SECONDS),
        .step = ReadNumber(job, data, "step", 0.08f, 0.f, 2.f),
        .length = ReadNumber(job, data, "length", 0.2f, 0.001f, LONGEST_SECONDS),
        .attack = ReadNumber(job, data, "attack", 0.002f, 0.0001f, LONGEST_SECONDS),
        .hold = ReadNumber(job, data, "hold", 0.f, 0.f, LONGEST_SECONDS),
        .fall = ReadNumber(job, data, "fall", 3.f, 0.1f, 20.f),
        .volume = ReadNumber(job, data, "volume", 1.f, 0.f, 100.f),
        .drive = ReadNumber(job, data, "drive", 0.f, 0.f, 100.f),
        .resonance = ReadNumber(job, data, "resonance", 0.707f, 0.1f, 50.f),
        .vibrato = ReadWobble(job, data["vibrato"]),
        .tremolo = ReadWobble(job, data["tremolo"]),
        .metal = ReadWobble(job, data["metal"]),
        .lowpass = ReadGlide(job, data["lowpass"]),
        .bandpass = ReadGlide(job, data["bandpass"]),
        .highpass = ReadGlide(job, data["highpass"]),
    };
    // Each word is a steady note of its own, while "pitch" adds a single note that may glide,
    // after these.
    for (const std::string& note : Strings::Words(data["notes"].text())) {
        layer.notes.push_back({{OctaveOf(job, data["notes"], note)}});
    }
    if (const Glide pitch = ReadGlide(job, data["pitch"])) layer.notes.push_back(pitch);
    if (layer.notes.empty() && layer.wave != Wave::Noise) job.Fail(data, "this layer needs a pitch or notes");
    if (layer.notes.empty()) layer.notes.push_back({{0.f}});
    return layer;
}

/// What rounds off a unit jump at phase 0, so that it does not alias.
float Rounding(float phase, float stride) {
    // The phase moves by one stride per sample, so only the samples next to the jump change. With
    // a stride of 0.1, phase 0.05 gives -0.25 and phase 0.95 gives 0.25.
    if (phase < stride) return -(1.f - phase / stride) * (1.f - phase / stride);
    if (phase > 1.f - stride) return ((phase - 1.f) / stride + 1.f) * ((phase - 1.f) / stride + 1.f);
    return 0.f;
}

/// One note of one layer.
class Voice {
public:
    Voice(const Layer& layer, const Glide& pitch, int rate, std::minstd_rand& chance)
        : m_layer(layer), m_pitch(pitch), m_rate(static_cast<float>(rate)), m_chance(chance) {}

    // Has to be called once per frame in order, because the phases, the spark and the filters move
    // on with each call, whatever `time` says.
    float Next(float time) {
        const float progress = std::min(time / m_layer.length, 1.f);
        const float bend = m_layer.vibrato.depth * std::sin(TURN * m_layer.vibrato.rate * time);
        // Below half a turn per sample the wave stays under the highest frequency the rate can
        // hold, and the two ranges in `Rounding` cannot overlap.
        const float stride = std::min(m_pitch.HertzAt(progress) * std::exp2(bend / 12.f) / m_rate, 0.49f);
        const float envelope = Envelope(time);

        // The overtones of struck metal die sooner than its note.
        const float clang = m_layer.metal.depth * envelope * std::sin(TURN * m_metalPhase) / TURN;
        // The clang shifts only where the wave is read, not `m_phase`, so it does not build up.
        // Subtracting the floor brings negative phases into range too, which `fmod` would not.
        float sample = Oscillate(m_phase + clang - std::floor(m_phase + clang), stride);
        m_phase = std::fmod(m_phase + stride, 1.f);
        m_metalPhase = std::fmod(m_metalPhase + stride * m_layer.metal.rate, 1.f);

        // Skipped at 0, since `tanh` would bend the wave even without extra gain.
        if (m_layer.drive > 0.f) sample = std::tanh(sample * (1.f + m_layer.drive));
        // The filters run one after another, and each keeps its own state between samples.
        if (m_layer.lowpass) sample = Filtered(m_filters[0], m_layer.lowpass, progress, sample).low;
        if (m_layer.bandpass) sample = Filtered(m_filters[1], m_layer.bandpass, progress, sample).band;
        if (m_layer.highpass) sample = Filtered(m_filters[2], m_layer.highpass, progress, sample).high;

        // Starts at full volume and dips by up to the depth: 0.5 swings between 1 and 0.5.
        const float dip = m_layer.tremolo.depth * (1.f - std::cos(TURN * m_layer.tremolo.rate * time)) / 2.f;
        return sample * envelope * (1.f - dip) * m_layer.volume;
    }

private:
    float Noise() { return std::uniform_real_distribution(-1.f, 1.f)(m_chance); }

    float Oscillate(float phase, float stride) {
        const auto saw = [stride](float at) { return 2.f * at - 1.f - Rounding(at, stride); };
        switch (m_layer.wave) {
            case Wave::Sine: return std::sin(TURN * phase);
            case Wave::Triangle: return 1.f - 4.f * std::abs(phase - 0.5f);
            // Two saws half a turn apart leave a square: at phase 0.25 this is -0.5 - 0.5 = -1, at
            // 0.75 it is 1. Both jumps are rounded along the way.
            case Wave::Square: return saw(phase) - saw(std::fmod(phase + 0.5f, 1.f));
            case Wave::Saw: return saw(phase);
            case Wave::Noise: return Noise();
            case Wave::Crackle:
                // The first noise value falls below the stride with a chance equal to the stride,
                // so the pitch is the average number of sparks per second. Between sparks the
                // level drops by 1.5% a sample.
                m_spark = std::abs(Noise()) < stride ? Noise() : m_spark * 0.985f;
                return m_spark * Noise();
        }
        return 0.f;
    }

    // Rises over the attack, stays at 1 for the hold, then falls to 0 at the layer's end. With
    // length 1, attack 0.1, hold 0.2 and fall 3, time 0.65 is halfway down, giving 0.5 cubed =
    // 0.125.
    float Envelope(float time) const {
        const float falling = std::max(m_layer.length - m_layer.attack - m_layer.hold, RELEASE_SECONDS);
        const float left = std::clamp((m_layer.length - time) / falling, 0.f, 1.f);
        return std::min(time / m_layer.attack, 1.f) * std::pow(left, m_layer.fall);
    }

    Filter::Bands Filtered(Filter& filter, const Glide& frequency, float progress, float sample) const {
        // Tuned again for each sample, as the frequency may glide.
        filter.Tune(frequency.HertzAt(progress) / m_rate, m_layer.resonance);
        return filter.Pass(sample);
    }

    // The voice keeps references to the layer, the pitch and the generator, so they have to
    // outlive it.
    const Layer& m_layer;
    const Glide& m_pitch;
    float m_rate;
    std::minstd_rand& m_chance;
    float m_phase = 0.f;
    float m_metalPhase = 0.f;
    float m_spark = 0.f;
    std::array<Filter, 3> m_filters;
};

void AddLayer(Waveform& sound, const Layer& layer, std::minstd_rand& chance) {
    float start = layer.at;
    for (const Glide& note : layer.notes) {
        // Notes start one step apart but last the full length, so they may overlap: with a step of
        // 0.08 they begin at 0, 0.08 and 0.16 after "at".
        const size_t first = sound.FramesIn(std::exchange(start, start + layer.step));
        const size_t count = sound.FramesIn(layer.length);
        sound.samples.resize(std::max(sound.samples.size(), first + count));
        Voice voice(layer, note, sound.rate, chance);
        for (size_t i = 0; i < count; ++i) {
            sound.samples[first + i] += voice.Next(static_cast<float>(i) / static_cast<float>(sound.rate));
        }
    }
}

void AddEcho(Waveform& sound, float seconds, float share) {
    const size_t delay = sound.FramesIn(seconds);
    // Counts the repeats until the echo is down to a thousandth: for a share of 0.5 that is 9.97,
    // rounded up to 10.
    const auto audibleRepeats = static_cast<size_t>(std::ceil(std::log(0.001f) / std::log(share)));
    sound.samples.resize(sound.samples.size() + delay * audibleRepeats);
    // Going forwards in place, each sample picks up one that already holds earlier echoes, which
    // makes the repeats.
    for (size_t i = delay; i < sound.samples.size(); ++i) sound.samples[i] += sound.samples[i - delay] * share;
}

}  // namespace

// The limits include both ends and apply only to a given value; the fallback is returned
// unchecked.
float ReadNumber(const Job& job, const Json& map, std::string_view key, float fallback, float min, float max) {
    const Json value = map[key];
    if (value.isNone()) return fallback;
    if (!value.isNumber() || value.AsFloat() < min || value.AsFloat() > max) {
        job.Fail(value, "{} is a number from {} to {}", key, min, max);
    }
    return value.AsFloat();
}

Waveform Synthesise(const Job& job, const Json& recipe) {
    Waveform sound;
    std::minstd_rand chance;
    for (const Json& layer : recipe["layers"].items()) AddLayer(sound, ReadLayer(job, layer), chance);

    if (recipe.Has("echo")) {
        const auto [seconds, share] = ReadWobble(job, recipe["echo"]);
        // A share between 0 and 1 is what lets the echo die away and keeps the count of repeats in
        // `AddEcho` finite and positive.
        if (seconds <= 0.f || seconds > 1.f || share <= 0.f || share > 0.9f) {
            job.Fail(recipe["echo"], "an echo comes after up to 1 second, with up to 0.9 of the volume");
        }
        AddEcho(sound, seconds, share);
    }
    // Comes after the echo, so that its tail is folded or trimmed with the rest.
    if (recipe.Has("loop")) {
        sound.FoldIntoLoop(sound.FramesIn(ReadNumber(job, recipe, "loop", 0.f, 0.05f, LONGEST_SECONDS)));
    } else {
        sound.TrimTail();
    }
    return sound;
}

}  // namespace bake
