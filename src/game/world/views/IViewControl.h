#pragma once

#include "game/world/entities/ISpawnable.h"

namespace game {

class PreyAnimationEvents;

/// The visible and audible side of an entity, as the entity knows it.
class IViewControl : public ISpawnable {
    CLASS(IViewControl, ISpawnable)

public:
    /// May be none.
    virtual Ptr<PreyAnimationEvents> animationEvents() const = 0;
    virtual int vertexCount() const = 0;
    virtual int rendererCount() const = 0;
    virtual float freezeParticleScale() const = 0;
    /// Gives back what it has borrowed, just before the entity is disabled.
    virtual void PreDisable() = 0;
    /// The entity has turned golden since it was spawned.
    virtual void ForceGolden() = 0;
    /// 0 or less is not frozen.
    virtual void Freezing(float freezeLevel) = 0;
};

}  // namespace game
