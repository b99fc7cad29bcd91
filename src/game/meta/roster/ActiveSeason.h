#pragma once

namespace game {

/// Whether something that the rules tie to this season can be had now. An empty sku stands for all year round.
bool IsInSeason(std::string_view seasonSku);

}  // namespace game
