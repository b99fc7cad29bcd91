/*
 * Describes the abstract Initializable to reflection, listing no members.
 */
#include "game/core/components/Initializable.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(Initializable)

}  // namespace game
