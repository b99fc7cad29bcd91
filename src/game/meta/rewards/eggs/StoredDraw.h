#pragma once

namespace game {

/// Draws an index by weight from a random stream that is kept in the stored preferences under `prefsKey`, so that
/// restarting the game does not change what comes next. With no weight above 0 it gives 0.
int StoredDraw(std::span<const float> weights, std::string_view prefsKey);

}  // namespace game
