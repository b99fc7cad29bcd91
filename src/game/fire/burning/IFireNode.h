#pragma once

#include "engine/render/view/CullingGroup.h"
#include "game/fire/FuryRushToggled.h"
#include "game/meta/roster/DragonTier.h"
#include "game/world/entities/EntityEnums.h"
#include "game/world/spatial/QuadTree.h"

namespace game {

class CircleAreaBounds;

/// Whatever a fire can reach through `FirePropagationManager`. An implementer is also a `Trackable`.
class IFireNode : public IQuadTreeItem {
public:
    /// For visibility culling.
    virtual CullingSphere boundingSphere() const = 0;
    /// The circle that a fire must reach.
    virtual const CircleAreaBounds& area() const = 0;
    /// One step of a burning node, once a frame while it is registered as burning.
    virtual void UpdateLogic() = 0;
    /// The camera started or stopped seeing it.
    virtual void SetEffectVisibility(bool visible) = 0;
    /// `dragonBreath` is true for a direct hit by a fire source, false for fire spreading from a neighbour.
    virtual void Burn(Vec2 direction, bool dragonBreath, DragonTier tier, BreathType breathType, EntityType source,
                      FireColorType colorType) = 0;
};

}  // namespace game
