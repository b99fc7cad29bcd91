/*
 * Plays one sound per swing, chosen from a list by the attack id that the animation relay sends.
 */
#include "game/world/views/TrollViewControl.h"

#include "engine/reflect/Describe.h"
#include "game/world/views/PreyAnimationEvents.h"

namespace game {

DESCRIBE(TrollViewControl, m_attackAudios)

void TrollViewControl::OnCreate() {
    ViewControl::OnCreate();
    if (m_animEvents) m_animEvents->onAttackEventId.Add({this, &TrollViewControl::OnAttackId});
}

void TrollViewControl::OnAttackId(int attackId) {
    // With three sounds, ids 0 to 2 pass, while -1 and 3 leave before the list is indexed.
    if (attackId < 0 || static_cast<size_t>(attackId) >= m_attackAudios.size()) return;
    const std::string& audio = m_attackAudios[static_cast<size_t>(attackId)];
    if (audio.empty()) return;
    m_currentAttackAudio.Stop();
    m_currentAttackAudio.Play(audio, transform());
}

void TrollViewControl::RemoveAudios() {
    ViewControl::RemoveAudios();
    m_currentAttackAudio.Release();
}

}  // namespace game
