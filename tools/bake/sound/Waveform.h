#pragma once

#include "bake/frame/Job.h"

namespace bake {

/// A sound while it is being made: samples in -1..1, the channels interleaved.
struct Waveform {
    /// What every sound is levelled to, in dB below full scale. See `Loudness`.
    static constexpr float STANDARD_LOUDNESS = -17.f;

    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;

    size_t frames() const { return samples.size() / channels; }
    size_t FramesIn(double seconds) const { return static_cast<size_t>(std::llround(seconds * rate)); }
    float Peak() const;
    /// Whether a recording sticks at full scale.
    bool HasFlatTops() const;
    /// The power of its loudest tenth of a second as the ear weighs it, in dB.
    float Loudness() const;

    /// Cuts it to so many frames and adds the rest to its start, where a loop would be heard ringing on.
    void FoldIntoLoop(size_t loopFrames);
    /// Drops the inaudible end.
    void TrimTail();
    /// Brings it to the standard loudness. Fails, blaming `source`, if it is silent or would then clip.
    void Level(const Job& job, const Json& source);

    std::string EncodeWav() const;
    std::string EncodeOgg() const;
};

/// A resonant filter whose frequency may change with every sample.
class Filter {
public:
    struct Bands {
        float low;
        float band;
        float high;
    };

    /// `frequency` is a share of the sample rate; `resonance` is 0.707 for none.
    void Tune(float frequency, float resonance);
    Bands Pass(float sample);

private:
    float m_slope = 0.f;
    float m_damping = 0.f;
    float m_band = 0.f;
    float m_low = 0.f;
};

/// The MIDI number of a note such as "A4" (69), "F#5" or "Bb2".
std::optional<int> ParseNote(std::string_view name);

}  // namespace bake
