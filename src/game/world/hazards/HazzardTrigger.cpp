#include "game/world/hazards/HazzardTrigger.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(HazzardTrigger)

}  // namespace game
