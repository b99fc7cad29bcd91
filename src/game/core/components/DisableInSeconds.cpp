#include "game/core/components/DisableInSeconds.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Engine.h"
#include "game/core/pools/PoolManager.h"
#include "game/core/pools/UIPoolManager.h"

namespace game {

DESCRIBE(DisableInSeconds, m_activeTime, m_returnTo, m_disableOnInvisible, m_alwaysActive, Activate, Disable)

void DisableInSeconds::OnStart() {
    m_active = false;
    if (m_returnTo == PoolType::PoolManager) m_poolHandler = PoolManager::GetHandler(name());
    if (m_returnTo == PoolType::UIPoolManager) m_poolHandler = UIPoolManager::GetHandler(name());
    // TODO(fx): ParticleManager::GetHandler(name()) for PoolType::ParticleManager, and keep the object's
    // ParticleControl
}

void DisableInSeconds::OnFrame() {
    if (!m_alwaysActive && !m_active) return;
    m_activeTimer -= Time::Delta();
    // TODO(fx): ParticleControl::Stop, to wait until it says that all particles are gone
    if (m_activeTimer < 0) Disable();
}

void DisableInSeconds::OnBecameInvisible() {
    if (!m_disableOnInvisible || Engine::quitting()) return;
    // TODO(fx): ParticleControl::Stop, whatever it answers
    Disable();
}

void DisableInSeconds::Disable() {
    m_active = false;
    if (m_returnTo == PoolType::DisabledState) object().SetActive(false);
    if (m_poolHandler) m_poolHandler->ReturnInstance(&object());
    // TODO(fx): ParticleHandler::ReturnInstance for PoolType::ParticleManager
}

}  // namespace game
