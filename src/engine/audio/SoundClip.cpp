/*
 * Checks sound files and keeps their bytes as they are, so that a clip costs no more than its file
 * until its samples are wanted. `FromFile` reads only what it needs for the length; `Decode` later
 * opens the same bytes again and turns them into samples. Both apply `IsPlayable` first.
 */
#include "engine/audio/SoundClip.h"

#include "engine/audio/SoundFile.h"
#include "engine/base/Log.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/ResourceLoader.h"

namespace engine {
namespace {

/// A header that claims more is broken: this is twenty minutes at 48 kHz.
constexpr sf_count_t MOST_FRAMES = 48000 * 60 * 20;

// The later arithmetic rests on these bounds: the rate is a divisor in `FromFile`, and the frame
// count limits what `Decode` reserves, at most 115,200,000 values for stereo.
bool IsPlayable(const SoundFile& file) {
    const SF_INFO& info = file.info();
    return file.handle() && info.channels <= 2 && info.samplerate > 0 && info.frames > 0 && info.frames <= MOST_FRAMES;
}

std::shared_ptr<SoundClip> LoadClip(const ResourceFile& file) {
    return SoundClip::FromFile(std::string(file.bytes), file.path);
}

}  // namespace

DESCRIBE(SoundClip)
RESOURCE_LOADER(".wav", SoundClip, LoadClip)
RESOURCE_LOADER(".ogg", SoundClip, LoadClip)

std::optional<SoundSamples> SoundSamples::Decode(std::string_view bytes) {
    const SoundFile file(bytes);
    if (!IsPlayable(file)) return {};

    // By way of floats, since a compressed file can peak a little above full scale and must not wrap around.
    SoundSamples samples{file.info().samplerate, file.info().channels};
    samples.values.reserve(file.info().frames * samples.channels);
    // The library wants room for whole frames; 4096 divides evenly by one channel and by two.
    std::array<float, 4096> block;
    while (const sf_count_t count = sf_read_float(file.handle(), block.data(), block.size())) {
        for (const float value : std::span(block).first(count)) {
            // 0.5 becomes 16384, and 1.0 becomes 32767 instead of 32768, which does not fit.
            samples.values.push_back(static_cast<int16_t>(std::fmin(std::fmax(value * 32768.f, -32768.f), 32767.f)));
        }
    }
    return samples;
}

std::shared_ptr<SoundClip> SoundClip::FromFile(std::string bytes, std::string_view name) {
    // `SoundFile` only views the bytes, so they go to their final place before it opens them, and
    // the clip then shares that same string.
    const auto kept = std::make_shared<const std::string>(std::move(bytes));
    const SoundFile file(*kept);
    if (!IsPlayable(file)) {
        Log::Error("The sound {} is not a mono or stereo WAV, Ogg or FLAC file", name);
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>();
    clip->m_file = kept;
    clip->m_length = static_cast<float>(file.info().frames) / static_cast<float>(file.info().samplerate);
    return clip;
}

}  // namespace engine
