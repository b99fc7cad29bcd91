/*
 * Holds one sound for an owner, letting the old one go before starting the next.
 */
#include "game/fx/audio/AttachedSound.h"

#include "engine/audio/AudioController.h"
#include "game/app/ApplicationManager.h"

namespace game {

void AttachedSound::Play(std::string_view id, const Transform& owner) {
    if (id.empty()) return;
    Release();
    m_sound = AudioController::Play(id, owner);
}

void AttachedSound::Stop() {
    if (m_sound) m_sound->Stop();
    m_sound = nullptr;
}

void AttachedSound::Release() {
    AudioObject* sound = std::exchange(m_sound, nullptr);
    if (!sound || !sound->playing() || !ApplicationManager::IsAlive()) return;
    // A loop would not end by itself; a one-shot is unparented so that it can outlast its owner's
    // return to the pool.
    if (sound->item().loop) {
        sound->Stop();
    } else {
        sound->object().SetParent(nullptr);
    }
}

}  // namespace game
