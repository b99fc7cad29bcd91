/*
 * Describes the scene's photo camera snap point to the engine's reflection.
 */
#include "game/menus/selection/DragonSelectionScene.h"

#include "game/menus/navigation/CameraSnapPoint.h"

namespace game {

DESCRIBE(DragonSelectionScene, m_photoCameraSnapPoint)

}  // namespace game
