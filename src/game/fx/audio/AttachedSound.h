#pragma once

#include "engine/base/Ref.h"

namespace engine {
class AudioObject;
class Transform;
}  // namespace engine

namespace game {

/// A sound that follows an object, and that must be let go before the object returns to its pool.
class AttachedSound {
public:
    /// Lets the previous one go. An empty id does nothing.
    void Play(std::string_view id, const Transform& owner);
    void Stop();
    /// A loop stops; any other sound finishes where it is.
    void Release();

private:
    Ref<AudioObject> m_sound;
};

}  // namespace game
