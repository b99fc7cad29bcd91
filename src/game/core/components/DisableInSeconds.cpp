/*
 * Counts down from the active time and then gives the object back to the place chosen by
 * `m_returnTo`. OnStart looks up the handler by the object's name, so at most one of the two
 * handlers is set, and Disable uses whichever is there.
 */
#include "game/core/components/DisableInSeconds.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Engine.h"
#include "game/core/pools/PoolManager.h"
#include "game/core/pools/UIPoolManager.h"
#include "game/fx/particles/ParticleControl.h"
#include "game/fx/particles/ParticleManager.h"

namespace game {

DESCRIBE(DisableInSeconds, m_activeTime, m_returnTo, m_disableOnInvisible, m_alwaysActive, Activate, Disable)

void DisableInSeconds::OnStart() {
    // Activate has to be called after this, or its effect is lost.
    m_active = false;
    if (m_returnTo == PoolType::PoolManager) m_poolHandler = PoolManager::GetHandler(name());
    if (m_returnTo == PoolType::UIPoolManager) m_poolHandler = UIPoolManager::GetHandler(name());
    if (m_returnTo == PoolType::ParticleManager) m_particleHandler = ParticleManager::GetHandler(name());
    m_particleControl = GetComponent<ParticleControl>();
}

void DisableInSeconds::OnFrame() {
    if (!m_alwaysActive && !m_active) return;
    m_activeTimer -= Time::Delta();
    // While the particle control's Stop returns false, the timer stays below zero and Stop is
    // called again on the next frame.
    if (m_activeTimer < 0 && (!m_particleControl || m_particleControl->Stop())) Disable();
}

void DisableInSeconds::OnBecameInvisible() {
    if (!m_disableOnInvisible || Engine::quitting()) return;
    // The result is ignored here: an object out of view does not wait for its particles.
    if (m_particleControl) m_particleControl->Stop();
    Disable();
}

void DisableInSeconds::Disable() {
    m_active = false;
    if (m_returnTo == PoolType::DisabledState) object().SetActive(false);
    if (m_poolHandler) m_poolHandler->ReturnInstance(&object());
    if (m_particleHandler) m_particleHandler->ReturnInstance(&object());
}

}  // namespace game
