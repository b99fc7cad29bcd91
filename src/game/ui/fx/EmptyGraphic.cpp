/*
 * Registers EmptyGraphic for reflection, with no fields of its own.
 */
#include "game/ui/fx/EmptyGraphic.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(EmptyGraphic)

}  // namespace game
