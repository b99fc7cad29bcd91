#include "game/meta/roster/ActiveSeason.h"

namespace game {

bool IsInSeason(std::string_view seasonSku) {
    // TODO(live): also true when seasonSku is SeasonManager::activeSeason
    return seasonSku.empty();
}

}  // namespace game
