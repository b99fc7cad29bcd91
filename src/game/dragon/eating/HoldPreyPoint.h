#pragma once

#include "engine/scene/Component.h"

namespace game {

/// A place on a creature or on the dragon where an eater can hang on; its forward axis is the way the eater faces.
class HoldPreyPoint : public Component {
    CLASS(HoldPreyPoint, Component)

public:
    bool holded() const { return m_holded; }
    void setHolded(bool holded) { m_holded = holded; }

private:
    bool m_holded = false;
};

}  // namespace game
