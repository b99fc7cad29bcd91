#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Shows the game's internal version on its object's label.
class CPVersion : public Component {
    CLASS(CPVersion, Component)

    void OnStart() override;
};

}  // namespace game
