#pragma once

#include "engine/scene/Component.h"

namespace game {

/// On an area-change trigger: the area of the level that it leads to. The dragon follows the path on its object there.
class AreaPortal : public Component {
    CLASS(AreaPortal, Component)

public:
    const std::string& areaPortal() const { return m_areaPortal; }
    void setAreaPortal(std::string area) { m_areaPortal = std::move(area); }

private:
    std::string m_areaPortal;
};

}  // namespace game
