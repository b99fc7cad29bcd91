#pragma once

namespace game {

/// What made the dragon grow.
enum class SuperSizeSource { NONE = -1, LETTERS, COLLECTIBLE };

}  // namespace game
