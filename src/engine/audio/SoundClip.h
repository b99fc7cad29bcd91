#pragma once

#include "engine/reflect/Asset.h"

namespace engine {

/// Sixteen-bit samples, the channels interleaved.
struct SoundSamples {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> values;

    /// Reads a WAV, Ogg or FLAC file's bytes; none if they are no such thing.
    static std::optional<SoundSamples> Decode(std::string_view file);
};

/// A recording, mono or stereo. It is decoded only when a device first plays it. Only a mono clip can be placed.
class SoundClip : public Asset {
    CLASS(SoundClip, Asset)

public:
    /// Bad bytes give none, and an error that has `name` in it.
    static std::shared_ptr<SoundClip> FromFile(std::string file, std::string_view name);

    /// Seconds.
    float length() const { return m_length; }
    const std::shared_ptr<const std::string>& file() const { return m_file; }
    size_t byteSize() const override { return m_file->size(); }

private:
    std::shared_ptr<const std::string> m_file = std::make_shared<std::string>();
    float m_length = 0.f;
};

}  // namespace engine
