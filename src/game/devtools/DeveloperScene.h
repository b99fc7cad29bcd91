#pragma once

namespace engine {
class Component;
}

namespace game {

/// The developer's scenes (the level editor, the profilers, the capture tools) are no part of a player's game.
namespace DeveloperScene {

/// Outside production: false. In it, the scene of `controller` empties itself with a warning, and the answer is true,
/// so that its controller sets nothing up.
bool Refused(engine::Component& controller);

}  // namespace DeveloperScene

}  // namespace game
