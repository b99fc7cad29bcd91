/*
 * Answers where spawned creatures live and which path guides them, reading both from the spawner's
 * own object at each call.
 */
#include "game/ai/StandInSpawner.h"

#include "engine/reflect/Describe.h"
#include "game/world/spatial/AreaBounds.h"
#include "game/world/spatial/PathController.h"

namespace game {

DESCRIBE(StandInSpawner)

Shared<AreaBounds> StandInSpawner::area() {
    return std::make_shared<RectAreaBounds>(transform().position(), Vec2(24, 8));
}

Ptr<IGuideFunction> StandInSpawner::guideFunction() const {
    return GetComponent<PathController>();
}

}  // namespace game
