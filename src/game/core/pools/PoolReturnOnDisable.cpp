/*
 * Hands its object back to the pool of the object's name on deactivation and keeps the handle once
 * found. For the particle manager no handle is looked up, so nothing happens.
 */
#include "game/core/pools/PoolReturnOnDisable.h"

#include "engine/reflect/Describe.h"
#include "game/core/pools/PoolManager.h"
#include "game/core/pools/UIPoolManager.h"

namespace game {

DESCRIBE(PoolReturnOnDisable, m_returnTo)

void PoolReturnOnDisable::OnDisable() {
    if (!m_poolHandler && m_returnTo == PoolType::PoolManager) m_poolHandler = PoolManager::GetHandler(name());
    if (!m_poolHandler && m_returnTo == PoolType::UIPoolManager) m_poolHandler = UIPoolManager::GetHandler(name());
    if (m_poolHandler) m_poolHandler->ReturnInstance(&object());
}

}  // namespace game
