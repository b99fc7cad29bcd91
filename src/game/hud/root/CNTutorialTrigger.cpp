/*
 * Closes a hint, returning the HUD's parts first, since parts still under it would be destroyed
 * too.
 */
#include "game/hud/root/CNTutorialTrigger.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "game/hud/root/GameHUD.h"

namespace game {

DESCRIBE(CNTutorialTrigger, CloseHint)

void CNTutorialTrigger::CloseHint(bool needsetback) {
    GameHUD::SetChildBack(needsetback);
    object().Destroy();
}

}  // namespace game
