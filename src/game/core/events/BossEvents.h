#pragma once

#include "game/core/events/Messenger.h"

namespace game {

enum class BossPhaseId;

// The messenger events about the boss fight.

MESSENGER_EVENT(BOSS_PHASE_ENTER, BossPhaseId);
MESSENGER_EVENT(BOSS_PHASE_EXIT, BossPhaseId);
MESSENGER_EVENT(BOSS_PHASE_CHANGED_END, BossPhaseId);

}  // namespace game
