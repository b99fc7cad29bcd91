#pragma once

#include "game/core/events/Messenger.h"

namespace game {

enum class CNTutorialTriggerSteps;

// The messenger events about the China edition's tutorial.

/// A hint of a run, for the HUD to show.
MESSENGER_EVENT(CN_TUTORIAL_EVENT_TRIGGER, CNTutorialTriggerSteps);

}  // namespace game
