#pragma once

#include "engine/scene/Component.h"

namespace game {

class AreaBounds;

/// Base of the components that whoever spawns or attaches their object sets up, each time.
class Initializable : public Component {
    CLASS(Initializable, Component)

public:
    virtual void Initialize() = 0;

    /// May be none.
    const std::shared_ptr<AreaBounds>& area() const { return m_area; }
    virtual void SetAreaBounds(std::shared_ptr<AreaBounds> area) { m_area = std::move(area); }

protected:
    std::shared_ptr<AreaBounds> m_area;
};

}  // namespace game
