#pragma once

#include "engine/scene/Component.h"

namespace game {

/// One box of a bonus level's puzzle, turned by the dragon until the right face looks at the camera.
class BonusPuzzleBox : public Component {
    CLASS(BonusPuzzleBox, Component)

public:
    /// Which side of the box faces the camera.
    enum class Faces { OPEN_DOOR, TRAP_1, TRAP_2, TRAP_3 };

    Faces face() const { return m_face; }

private:
    // TODO(bosses/bonus): BonusPuzzleBoxController, SetFace and OnCompleteRotation, which turn the box when the dragon
    // hits it
    Faces m_face = Faces::OPEN_DOOR;
};

}  // namespace game
