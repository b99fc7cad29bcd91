/*
 * Declares the messages sent about dragons, with the dragon's data as a shared pointer, so both
 * data classes need only a forward declaration here. The two special-dragon events carry
 * DragonDataSpecial, the others IDragonData.
 */
#pragma once

#include "game/core/events/Messenger.h"

namespace game {

class DragonDataSpecial;
class IDragonData;

// The messenger events about the dragon roster.

MESSENGER_EVENT(DRAGON_TEASED, const std::shared_ptr<IDragonData>&);
MESSENGER_EVENT(DRAGON_ACQUIRED, const std::shared_ptr<IDragonData>&);
MESSENGER_EVENT(DRAGON_LEVEL_UP, const std::shared_ptr<IDragonData>&);
MESSENGER_EVENT(MODIFIER_ECONOMY_DRAGON_PRICE_CHANGED, const std::shared_ptr<IDragonData>&);
MESSENGER_EVENT(SPECIAL_DRAGON_POWER_UPGRADED, const std::shared_ptr<DragonDataSpecial>&);
MESSENGER_EVENT(SPECIAL_DRAGON_LEVEL_UPGRADED, const std::shared_ptr<DragonDataSpecial>&);

}  // namespace game
