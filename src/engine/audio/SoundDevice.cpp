/*
 * Plays clips through OpenAL, with at most one device open at a time in `s_current`. `Start` gets
 * a clip's buffer, decoding the clip if need be, and ties a new source to it under a voice number;
 * `Adjust` and `Stop` find the source by that number. Sources and buffers are freed by `Tidy`,
 * which needs to be called regularly: until then a voice that has ended still counts against
 * `numRealVoices`.
 */
#include "engine/audio/SoundDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <dlfcn.h>

#include "engine/audio/SoundClip.h"
#include "engine/base/Background.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

/// A longer clip is decoded on another thread, and forgotten once it has been silent for `KEPT_FRAMES`.
constexpr float LONG_CLIP_SECONDS = 8.f;
// Counted in calls of `Tidy`, so the time depends on the frame rate: 1800 calls take 30 seconds at
// 60 a second.
constexpr int KEPT_FRAMES = 30 * 60;
constexpr float MUFFLED_TREBLE = 0.01f;

std::unique_ptr<SoundDevice> s_current;
SoundDevice::Configuration s_configuration;

void SayNothing(const char*, int, const char*, int, const char*, ...) {}

/// The sound libraries tell the terminal what went wrong in their own words, a dozen lines on a machine without a
/// sound card, where the game's one line says it all. A user who sets the libraries' own log level keeps it.
void QuietenSoundLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The ALSA library, which OpenAL loads, writes through a handler that can be replaced by one that says nothing.
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(ErrorHandler);
    // The handle is kept and never closed, so the library stays loaded with the handler in it.
    static void* const alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    if (const auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&SayNothing);
}

}  // namespace

struct SoundDevice::State {
    struct Buffer {
        // Null once the upload has been tried, whether or not decoding gave samples. `BufferOf`
        // relies on that to do it only once.
        std::shared_ptr<std::optional<SoundSamples>> samples;  // until they are handed to OpenAL
        std::shared_ptr<Background> decoding;
        ALuint name = 0;
        bool isLong = false;
        int idleFrames = 0;
    };
    struct Playing {
        ALuint source;
        LifeId clip;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    ALuint lowPass = 0;
    std::map<LifeId, Buffer> buffers;
    std::map<Voice, Playing> voices;

    // The fields are filled before the checks, so after a failure the destructor still finds what
    // there is to destroy or close.
    bool Connect(ALCdevice* opened, const ALCint* attributes) {
        device = opened;
        context = device ? alcCreateContext(device, attributes) : nullptr;
        if (!context || !alcMakeContextCurrent(context)) return false;
        // The caller has already put the distance into the gain, so OpenAL must not weaken the
        // sound by distance as well.
        alDistanceModel(AL_NONE);
        alGenFilters(1, &lowPass);
        alFilteri(lowPass, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        return true;
    }

    ~State() {
        if (context) {
            // The order matters: OpenAL refuses to delete a buffer that a source still uses, these
            // calls need the context to be current, and a context has to go before its device. A
            // buffer named 0 is ignored.
            for (const auto& [voice, playing] : voices) alDeleteSources(1, &playing.source);
            for (const auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.name);
            alDeleteFilters(1, &lowPass);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    /// 0 while it is being decoded, and if that failed.
    ALuint BufferOf(const SoundClip& clip) {
        const auto [entry, isNew] = buffers.try_emplace(clip.lifeId());
        Buffer& buffer = entry->second;
        if (isNew) {
            buffer.isLong = clip.length() > LONG_CLIP_SECONDS;
            buffer.samples = std::make_shared<std::optional<SoundSamples>>();
            // Captures shared pointers to the bytes and the result rather than the clip or the map
            // entry, so a decode on another thread does not depend on either staying alive.
            const auto decode = [file = clip.file(), samples = buffer.samples] {
                *samples = SoundSamples::Decode(*file);
            };
            // A clip of 5 seconds is decoded here and uploaded just below, within the same call.
            // One of 9 seconds gives 0 until a later call finds the decoding done.
            if (buffer.isLong) {
                buffer.decoding = Background::Run(decode);
            } else {
                decode();
            }
        }
        if (buffer.samples && !(buffer.decoding && buffer.decoding->running())) {
            if (const std::optional<SoundSamples>& samples = *buffer.samples) {
                alGenBuffers(1, &buffer.name);
                alBufferData(buffer.name, samples->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                             samples->values.data(), static_cast<ALsizei>(std::span(samples->values).size_bytes()),
                             samples->rate);
            }
            // After a failed decode the name stays 0 and the entry remains, so the file is not
            // decoded again at every attempt to play it.
            buffer.samples.reset();
        }
        return buffer.name;
    }
};

SoundDevice::SoundDevice(std::unique_ptr<State> state) : m_state(std::move(state)) {}

SoundDevice::~SoundDevice() = default;

SoundDevice* SoundDevice::Current() {
    return s_current.get();
}

SoundDevice* SoundDevice::OpenLoopback(int rate) {
    // Has to come before the new device connects: the old state's destructor sets the current
    // context to none, which would otherwise cut off the new one.
    Close();
    const ALCint format[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, rate, 0};
    auto state = std::make_unique<State>();
    state->loopback = true;
    if (state->Connect(alcLoopbackOpenDeviceSOFT(nullptr), format)) s_current.reset(new SoundDevice(std::move(state)));
    return Current();
}

void SoundDevice::OpenSpeakers() {
    Close();
    auto state = std::make_unique<State>();
    QuietenSoundLibraries();
    if (state->Connect(alcOpenDevice(nullptr), nullptr)) {
        s_current.reset(new SoundDevice(std::move(state)));
    } else {
        Log::Warning("There is no sound device; going on in silence");
    }
}

const SoundDevice::Configuration& SoundDevice::GetConfiguration() {
    return s_configuration;
}

void SoundDevice::Reset(const Configuration& configuration) {
    s_configuration = configuration;
    // The counts are kept even without a device, for the next one that opens.
    if (!s_current) return;
    // The buffers stay, so sounds that start again need no new decoding. `AudioSource` notices the
    // loss when `Adjust` returns false.
    for (const auto& [voice, playing] : s_current->m_state->voices) {
        alSourceStop(playing.source);
        alDeleteSources(1, &playing.source);
    }
    s_current->m_state->voices.clear();
}

void SoundDevice::Close() {
    s_current.reset();
}

SoundDevice::Voice SoundDevice::Start(const SoundClip& clip, float fromSeconds, const VoiceMix& mix) {
    // Asked for before the voices are counted, so a long clip begins to decode even while all of
    // them are busy.
    const ALuint buffer = m_state->BufferOf(clip);
    if (buffer == 0 || std::cmp_greater_equal(m_state->voices.size(), s_configuration.numRealVoices)) return 0;

    ALuint source = 0;
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // The mix gives a direction in the listener's own space, so the position must not be taken as
    // a place in the world.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_SEC_OFFSET, fromSeconds);

    // Shared by all devices and never set back, so a number kept from a closed device or an ended
    // sound cannot come to mean another voice. The first is 1, which leaves 0 for none.
    static Voice s_lastVoice = 0;
    m_state->voices[++s_lastVoice] = {source, clip.lifeId()};
    // Before playing, so that the first samples already have the right gain and direction.
    Adjust(s_lastVoice, mix);
    alSourcePlay(source);
    return s_lastVoice;
}

bool SoundDevice::Adjust(Voice voice, const VoiceMix& mix) {
    const auto found = m_state->voices.find(voice);
    if (found == m_state->voices.end()) return false;

    const ALuint source = found->second.source;
    alSourcef(source, AL_GAIN, mix.gain);
    alSourcef(source, AL_PITCH, mix.pitch);
    alSourcei(source, AL_LOOPING, mix.loop);
    // OpenAL's listener looks along -z.
    alSource3f(source, AL_POSITION, mix.direction.x, mix.direction.y, -mix.direction.z);
    // The treble falls by equal ratios: a muffle of 0 leaves 1, 0.5 leaves 0.1 and 1 leaves 0.01.
    // One filter serves all voices because OpenAL copies its settings when it is attached, so it
    // has to be attached again after each change, as the next line does.
    alFilterf(m_state->lowPass, AL_LOWPASS_GAINHF, std::pow(MUFFLED_TREBLE, mix.muffle));
    alSourcei(source, AL_DIRECT_FILTER, mix.muffle > 0.f ? static_cast<ALint>(m_state->lowPass) : AL_FILTER_NULL);
    return true;
}

void SoundDevice::Stop(Voice voice) {
    // Stopping, unlike deleting, fades out over a few samples. `Tidy` does the rest.
    if (const auto found = m_state->voices.find(voice); found != m_state->voices.end())
        alSourceStop(found->second.source);
}

void SoundDevice::Tidy() {
    // Every buffer is counted as idle first, and those with a voice are set back to 0 below. A
    // count above 0 in the last step thus means that no source uses the buffer and it can be
    // deleted.
    for (auto& [clip, buffer] : m_state->buffers) ++buffer.idleFrames;

    std::erase_if(m_state->voices, [this](const auto& entry) {
        // Should the query fail and write nothing, the voice counts as stopped and is removed.
        ALint state = AL_STOPPED;
        alGetSourcei(entry.second.source, AL_SOURCE_STATE, &state);
        m_state->buffers[entry.second.clip].idleFrames = 0;
        if (state == AL_STOPPED) alDeleteSources(1, &entry.second.source);
        return state == AL_STOPPED;
    });
    std::erase_if(m_state->buffers, [](const auto& entry) {
        const State::Buffer& buffer = entry.second;
        // A clip that is gone loses its buffer once no voice uses it. Of the living ones only long
        // clips do, after more than `KEPT_FRAMES`; short ones stay ready.
        const bool unwanted =
            entry.first.alive() ? buffer.isLong && buffer.idleFrames > KEPT_FRAMES : buffer.idleFrames > 0;
        if (unwanted) alDeleteBuffers(1, &buffer.name);
        return unwanted;
    });
}

std::vector<float> SoundDevice::Render(int frames) {
    // Two values per frame, so 480 frames give 960. A device that is not a loopback returns them
    // all as zeros.
    std::vector<float> samples(2 * static_cast<size_t>(frames));
    if (m_state->loopback) alcRenderSamplesSOFT(m_state->device, samples.data(), frames);
    return samples;
}

}  // namespace engine
