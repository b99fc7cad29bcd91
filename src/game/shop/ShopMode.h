#pragma once

namespace game {

/// What the shop shows when it opens: everything, only coins, only gems, or everything scrolled to the gems.
enum class ShopMode { DEFAULT, SC_ONLY, PC_ONLY, JUMP_TO_PC };

}  // namespace game
