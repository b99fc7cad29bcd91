/*
 * Gives the locked and the unlocked look the same tier icon, so either group can be shown without
 * another call; an empty definition sets null on both.
 */
#include "game/menus/info/KPXBarTierElement.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "game/china/platform/KPXTool.h"

namespace game::KPX {

DESCRIBE(KPXBarTierElement, locked, unlock, lockedIcon, unlockIcon)

void KPXBarTierElement::setTier(const Definition& tier) {
    const std::shared_ptr<Sprite> icon = tier ? KPXTool::tierIcon(tier->Get("tier")) : nullptr;
    if (lockedIcon) lockedIcon->setSprite(icon);
    if (unlockIcon) unlockIcon->setSprite(icon);
}

}  // namespace game::KPX
