/*
 * Registers the spawner switch and `DoOptimize` for reflection.
 */
#include "game/devtools/optimization/OptimizeScene.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(OptimizeScene, m_optimizeSpawner, DoOptimize)

}  // namespace game
