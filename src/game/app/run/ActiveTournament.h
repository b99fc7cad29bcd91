#pragma once

#include "game/live/GVLiveDataManager.h"

namespace game {

/// The tournament that the run is played for, or none.
inline Ptr<const GVTournamentDefinition> ActiveTournament() {
    const GVTournamentManager& tournament = GVLiveDataManager::tournament();
    return tournament.isActive() ? &tournament.tournamentData().tournamentDef() : nullptr;
}

}  // namespace game
