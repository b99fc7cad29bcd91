#include "game/app/run/RunReports.h"

namespace game {

// TODO(meta/roster): IDragonData, whose values the three reports carry

void RunReports::Track_RoundStart() {}

void RunReports::Track_RunEnd(bool quitGame, int elapsedSeconds) {}

void RunReports::Track_RoundEnd(int elapsedSeconds) {}

}  // namespace game
