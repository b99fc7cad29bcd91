#pragma once

#include "game/core/events/Messenger.h"

namespace game {

class CandleEffectTrigger;
class CollectibleChest;
class CollectibleEgg;
class ZoneTrigger;

// The messenger events about zones and collectibles of a level.

MESSENGER_EVENT(DARK_ZONE_TOGGLE, bool entered, CandleEffectTrigger*);
MESSENGER_EVENT(MISSION_ZONE, bool entered, ZoneTrigger*);
MESSENGER_EVENT(CHEST_COLLECTED, CollectibleChest*);
MESSENGER_EVENT(EGG_COLLECTED, CollectibleEgg*);
MESSENGER_EVENT(EGG_COLLECTED_FAIL, CollectibleEgg*);

}  // namespace game
