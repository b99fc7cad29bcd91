/*
 * Describes popups that have no code of their own; only the dragon bonus lists any fields, its
 * icon and its text.
 */
#include "game/menus/popups/PopupInfoNotices.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"

namespace game {

DESCRIBE(PopupInfoPets)
DESCRIBE(PopupInfoFireShop)
DESCRIBE(PopupInfoControls)
DESCRIBE(PopupInfoFireRush)
DESCRIBE(PopupInfoSkins)
DESCRIBE(PopupInfoIAP)
DESCRIBE(PopupInfoReward)
DESCRIBE(PopupInfoTryTomorrow)
DESCRIBE(PopupInfoTrySkipTomorrow)
DESCRIBE(PopupExtraRewardList)
DESCRIBE(PopupInfoDragonBonus, m_icon, m_text)

}  // namespace game
