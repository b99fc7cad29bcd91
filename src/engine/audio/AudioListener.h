#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// The ears. Placed sounds are heard from the one that was enabled last or, without any, from the main camera.
class AudioListener : public Component {
    CLASS(AudioListener, Component)

public:
    /// None if there is neither a listener nor a camera.
    static const Transform* Ears();

    /// Scales every sound that does not ignore it.
    static float volume();
    static void setVolume(float volume);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
