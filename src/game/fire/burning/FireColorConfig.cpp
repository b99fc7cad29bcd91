/*
 * Lists the config's colours, gradient and material for the engine's reflection.
 */
#include "game/fire/burning/FireColorConfig.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"

namespace game {

DESCRIBE(FireColorConfig, m_fireStartColorA, m_fireStartColorB, m_fireGradient, m_fireMaterial)

}  // namespace game
