#pragma once

namespace game {

/// What kind of run the current or next game scene is.
enum class SceneMode { DEFAULT, TOURNAMENT, BOSS, BONUS };

}  // namespace game
