/*
 * Describes GameVars and MenuScreenScene for reflection, neither with fields.
 */
#include "game/menus/GameVars.h"

#include "engine/reflect/Describe.h"
#include "game/menus/MenuScreenScene.h"

namespace game {

DESCRIBE(GameVars)
DESCRIBE(MenuScreenScene)

}  // namespace game
