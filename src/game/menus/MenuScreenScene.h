#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Base of the 3D set that belongs to a menu screen.
class MenuScreenScene : public Component {
    CLASS(MenuScreenScene, Component)
};

}  // namespace game
