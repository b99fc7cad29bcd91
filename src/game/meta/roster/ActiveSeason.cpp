/*
 * Compares a season sku with the season manager's active one on each call, caching nothing.
 */
#include "game/meta/roster/ActiveSeason.h"

#include "game/live/seasons/SeasonManager.h"

namespace game {

bool IsInSeason(std::string_view seasonSku) {
    return seasonSku.empty() || seasonSku == SeasonManager::activeSeason();
}

}  // namespace game
