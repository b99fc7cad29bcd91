/*
 * Describes the eight events by name, so that data can bind methods to them.
 */
#include "game/core/components/ComponentEventForwarding.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(ComponentEventForwarding, m_onCreate, m_onStart, m_onEnable, m_onFrame, m_onAfterFrame, m_onPhysicsStep,
         m_onDisable, m_onDestroy)

}  // namespace game
