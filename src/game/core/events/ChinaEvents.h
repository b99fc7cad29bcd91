#pragma once

#include "game/core/events/Messenger.h"

namespace game {

enum class CNTutorialStep;

// The messenger events about the China edition's tutorial.

MESSENGER_EVENT(CN_TUTORIAL_EVENT_TRIGGER, CNTutorialStep);

}  // namespace game
