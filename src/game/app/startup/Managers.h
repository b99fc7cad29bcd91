#pragma once

namespace game {

/// Makes the game's managers, in the order in which they need each other. Those that hold the state of a session are
/// made afresh each time; the rest only once. The rules must be loaded.
void CreateManagers();

}  // namespace game
