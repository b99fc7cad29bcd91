/*
 * Keeps the enabled listeners in the order they were enabled, and one volume, held between 0 and 1
 * and set back to 1 at shutdown.
 */
#include "engine/audio/AudioListener.h"

#include "engine/base/FrameStep.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

std::vector<AudioListener*> s_enabled;
float s_volume = 1.f;

}  // namespace

DESCRIBE(AudioListener)

FRAME_STEP(Phase::Shutdown, [] { s_volume = 1.f; })

const Transform* AudioListener::Ears() {
    if (!s_enabled.empty()) return &s_enabled.back()->transform();
    const Camera* camera = Camera::Main();
    return camera ? &camera->transform() : nullptr;
}

float AudioListener::volume() {
    return s_volume;
}

void AudioListener::setVolume(float volume) {
    s_volume = Math::Clamp01(volume);
}

void AudioListener::OnEnable() {
    s_enabled.push_back(this);
}

void AudioListener::OnDisable() {
    // Removed wherever it stands; if it was last, the one enabled before it takes over.
    std::erase(s_enabled, this);
}

}  // namespace engine
