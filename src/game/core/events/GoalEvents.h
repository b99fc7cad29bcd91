/*
 * Declares the messenger signatures for missions and eggs. Forward declarations suffice because
 * missions, eggs and views travel by reference or pointer; code that uses their members must
 * include the full types.
 */
#pragma once

#include "game/core/events/Messenger.h"

namespace game {

class Egg;
class EggView;
class Mission;
enum class MissionState;

// The messenger events about missions and eggs.

MESSENGER_EVENT(MISSION_COMPLETED, const std::shared_ptr<Mission>&);
MESSENGER_EVENT(MISSION_SKIPPED, const std::shared_ptr<Mission>&);
MESSENGER_EVENT(MISSION_UNLOCKED, const std::shared_ptr<Mission>&);
MESSENGER_EVENT(MISSION_COOLDOWN_FINISHED, const std::shared_ptr<Mission>&);
// The argument is the replacement, not the mission that was removed.
MESSENGER_EVENT(MISSION_REMOVED, const std::shared_ptr<Mission>& replacement);
MESSENGER_EVENT(MISSION_STATE_CHANGED, const std::shared_ptr<Mission>&, MissionState from, MissionState to);
MESSENGER_EVENT(EGG_INCUBATION_STARTED, const std::shared_ptr<Egg>&);
MESSENGER_EVENT(EGG_INCUBATION_ENDED, const std::shared_ptr<Egg>&);
MESSENGER_EVENT(EGG_OPENED, const std::shared_ptr<Egg>&);
// Passes a raw pointer, so listeners get no share in the view's ownership.
MESSENGER_EVENT(EGG_TAP, EggView*, int tapCount);

}  // namespace game
