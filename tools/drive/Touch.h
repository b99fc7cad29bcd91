#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Vector.h"
#include "engine/input/Input.h"

namespace engine {
class SceneObject;
}

namespace drive {

class Driver;

/// Hands the reports to the game's input and runs frames until it has taken them all.
void Send(Driver& driver, std::initializer_list<input::Report> reports);
/// A press and release of the mouse's button there, in pixels from the screen's bottom left.
void Click(Driver& driver, Vec2 point);
/// The middle of a control on the screen, or where an object of the world is seen.
Vec2 ScreenPointOf(const SceneObject& object);
/// Why a press on the middle of `object` would not get to it; empty if it would.
std::string Obstacle(SceneObject& object);
/// The middles of the controls that a press would get to now.
std::vector<Vec2> ReachableControls();
/// The middles of the objects that are no controls but take taps, as "tap anywhere to go on" or an egg to open does,
/// and are in reach.
std::vector<Vec2> ReachableTapAreas();

}  // namespace drive
