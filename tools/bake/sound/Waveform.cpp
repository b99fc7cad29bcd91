#include "bake/sound/Waveform.h"

#include "engine/audio/SoundFile.h"

namespace bake {
namespace {

constexpr double LOUDNESS_WINDOW_SECONDS = 0.1;
/// The ear hears little below the first, and this much more above the second.
constexpr float RUMBLE_HERTZ = 50.f;
constexpr float PRESENCE_HERTZ = 1500.f;
constexpr float PRESENCE_GAIN = 1.58f;

constexpr float SILENT_LOUDNESS = -60.f;
/// Leaves a little room for what resampling and compression add.
constexpr float HIGHEST_PEAK = 0.97f;
/// A recording that stays at full scale for this many samples in a row was clipped when it was made.
constexpr int CLIPPED_RUN = 8;
constexpr float INAUDIBLE_SHARE = 0.001f;

std::string Encode(const Waveform& waveform, int format) {
    // The Vorbis encoder takes its working memory from the stack, so it is fed in small helpings.
    constexpr size_t HELPING = 4096;
    std::string bytes;
    {
        const SoundFile file(bytes, {.samplerate = waveform.rate, .channels = waveform.channels, .format = format});
        if (!file.handle()) throw std::runtime_error(fmt::format("cannot encode a sound: {}", sf_strerror(nullptr)));
        for (size_t at = 0; at < waveform.samples.size(); at += HELPING) {
            const auto count = static_cast<sf_count_t>(std::min(HELPING, waveform.samples.size() - at));
            sf_write_float(file.handle(), &waveform.samples[at], count);
        }
    }
    return bytes;
}

}  // namespace

float Waveform::Peak() const {
    float peak = 0.f;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

bool Waveform::HasFlatTops() const {
    std::array<int, 2> runs{};
    for (size_t i = 0; i < samples.size(); ++i) {
        int& run = runs[i % channels];
        run = std::abs(samples[i]) > 0.9999f ? run + 1 : 0;
        if (run >= CLIPPED_RUN) return true;
    }
    return false;
}

float Waveform::Loudness() const {
    std::vector<float> power(frames());
    for (int channel = 0; channel < channels; ++channel) {
        Filter rumble, presence;
        rumble.Tune(RUMBLE_HERTZ / static_cast<float>(rate), 0.707f);
        presence.Tune(PRESENCE_HERTZ / static_cast<float>(rate), 0.5f);
        for (size_t frame = 0; frame < power.size(); ++frame) {
            const Filter::Bands bands = presence.Pass(rumble.Pass(samples[frame * channels + channel]).high);
            const float heard = bands.low + bands.band * std::sqrt(PRESENCE_GAIN) + bands.high * PRESENCE_GAIN;
            power[frame] += heard * heard;
        }
    }

    // A mono sound comes out of both speakers at half its power, so it compares with the sum of a stereo pair.
    const size_t window = FramesIn(LOUDNESS_WINDOW_SECONDS);
    double sum = 0.;
    double loudest = 1e-12;
    for (size_t frame = 0; frame < power.size(); ++frame) {
        sum += power[frame] - (frame >= window ? power[frame - window] : 0.f);
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(10. * std::log10(loudest / static_cast<double>(window)));
}

void Waveform::FoldIntoLoop(size_t loopFrames) {
    const size_t length = std::max<size_t>(loopFrames, 1) * channels;
    for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

void Waveform::TrimTail() {
    const float floor = Peak() * INAUDIBLE_SHARE;
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [floor](float s) { return std::abs(s) > floor; });
    samples.resize((static_cast<size_t>(samples.rend() - last) + channels - 1) / channels * channels);
}

void Waveform::Level(const Job& job, const Json& source) {
    if (!std::ranges::all_of(samples, [](float sample) { return std::isfinite(sample); })) {
        job.Fail(source, "this sound has samples that are not numbers");
    }
    const float loudness = Loudness();
    if (loudness < SILENT_LOUDNESS) job.Fail(source, "this sound is silent");

    const float gain = std::pow(10.f, (STANDARD_LOUDNESS - loudness) / 20.f);
    if (Peak() * gain > HIGHEST_PEAK) {
        job.Fail(source, "this sound clips by {:.1f} dB at the standard loudness; give it more body or a softer attack",
                 20.f * std::log10(Peak() * gain / HIGHEST_PEAK));
    }
    for (float& sample : samples) sample *= gain;
}

std::string Waveform::EncodeWav() const {
    return Encode(*this, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

std::string Waveform::EncodeOgg() const {
    return Encode(*this, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
}

void Filter::Tune(float frequency, float resonance) {
    m_slope = std::tan(std::numbers::pi_v<float> * std::clamp(frequency, 1e-4f, 0.49f));
    m_damping = 1.f / std::max(resonance, 0.1f);
}

// Two integrators by the trapezoid rule, which stays stable however fast it is retuned.
Filter::Bands Filter::Pass(float sample) {
    const float high = (sample - (m_damping + m_slope) * m_band - m_low) / (1.f + m_slope * (m_damping + m_slope));
    const float band = m_slope * high + m_band;
    const float low = m_slope * band + m_low;
    m_band = band + m_slope * high;
    m_low = low + m_slope * band;
    return {low, band * m_damping, high};
}

std::optional<int> ParseNote(std::string_view name) {
    constexpr std::string_view SCALE = "C D EF G A B";
    if (name.size() < 2 || name.size() > 3 || name[0] == ' ' || name.back() < '0' || name.back() > '8') return {};
    const size_t step = SCALE.find(name[0]);
    if (step == SCALE.npos || (name.size() == 3 && name[1] != '#' && name[1] != 'b')) return {};
    return 12 * (name.back() - '0' + 1) + static_cast<int>(step) + (name[1] == '#') - (name[1] == 'b');
}

}  // namespace bake
