#pragma once

#include "engine/base/Vector.h"

namespace engine {

class SoundClip;

/// How a voice sounds at this moment.
struct VoiceMix {
    float gain = 1.f;
    float pitch = 1.f;
    /// 0 is clear; 1 has next to no treble.
    float muffle = 0.f;
    /// From the listener, in its space; zero for a sound that comes from nowhere.
    Vec3 direction;
    bool loop = false;
};

/// The only code that calls OpenAL. It makes sounds audible and decides nothing: whether and where a sound is playing
/// is `AudioSource`'s business, so that the game runs the same without a device.
class SoundDevice {
public:
    /// One clip being played. 0 is none, and any call with one that has ended does nothing.
    using Voice = uint64_t;

    /// How many sounds play at once: `numVirtualVoices` are followed, of which `numRealVoices` are heard.
    struct Configuration {
        int numVirtualVoices = 512;
        int numRealVoices = 64;
    };
    static const Configuration& GetConfiguration();
    /// Takes the counts and lets every voice go: the sounds that play take voices again within the new counts.
    static void Reset(const Configuration& configuration);

    /// None while there is no sound. The engine opens the speakers at start if its options ask for sound.
    static SoundDevice* Current();
    /// Replaces the current device by one that is heard only through `Render`.
    static SoundDevice* OpenLoopback(int rate);
    static void OpenSpeakers();
    static void Close();
    ~SoundDevice();

    /// None while a long clip is still being decoded on another thread, and while all voices are busy.
    Voice Start(const SoundClip& clip, float fromSeconds, const VoiceMix& mix);
    /// False when the voice has gone.
    bool Adjust(Voice voice, const VoiceMix& mix);
    void Stop(Voice voice);
    /// Takes back the voices that have played out, and the memory of clips that are gone or long and no longer heard.
    void Tidy();

    /// Of a loopback device: the next so many frames, left and right interleaved.
    std::vector<float> Render(int frames);

private:
    struct State;

    explicit SoundDevice(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};

}  // namespace engine
