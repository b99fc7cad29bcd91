#pragma once

#include "engine/scene/Component.h"

namespace game {

class ISpawner;

/// A part of a pooled world object that is reset at each spawn and ticked by its owner, never by the engine.
class ISpawnable : public Component {
    CLASS(ISpawnable, Component)

public:
    /// `spawner` is none for an object that was placed some other way.
    virtual void Spawn(ISpawner* spawner) = 0;
    virtual void CustomUpdate() = 0;
};

}  // namespace game
