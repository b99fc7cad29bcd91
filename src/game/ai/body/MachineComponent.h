#pragma once

#include "engine/base/Ref.h"

namespace game {

class IEntity;
class IMachine;
class Pilot;

/// A part of a body: its motion, its sensor, what makes it edible or burnable. Each is attached once, and initialised
/// at every spawn.
class MachineComponent {
public:
    /// `entity` and `pilot` may be none.
    void Attach(IMachine* machine, IEntity* entity, Pilot* pilot) {
        m_machine = machine;
        m_entity = entity;
        m_pilot = pilot;
    }

protected:
    /// Tells the entity how the creature stood when it met its end, stops its brain and frees it from any bubble.
    void BeginDying() const;
    void LeaveBubble() const;

    // These share the body's object, and so its life.
    Ptr<IMachine> m_machine;
    Ptr<IEntity> m_entity;
    Ptr<Pilot> m_pilot;
};

}  // namespace game
