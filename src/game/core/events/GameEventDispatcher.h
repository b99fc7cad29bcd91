#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Lets clips and other content send a messenger event that has no arguments.
class GameEventDispatcher : public Component {
    CLASS(GameEventDispatcher, Component)

public:
    /// Throws when `m_eventTypeName`, in any letter case, names no event.
    void Dispatch();
    /// Dispatches the first dispatcher of this object that has the id, this one before all.
    void DispatchById(int id);

private:
    int m_id = 0;
    std::string m_eventTypeName;
};

}  // namespace game
