#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace game {

/// Takes hits and draws nothing.
class EmptyGraphic : public HitArea {
    CLASS(EmptyGraphic, HitArea)
};

}  // namespace game
