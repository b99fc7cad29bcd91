/*
 * Describes the portal component's one field, its area string, for reflection.
 */
#include "game/world/spatial/AreaPortal.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(AreaPortal, m_areaPortal)

}  // namespace game
