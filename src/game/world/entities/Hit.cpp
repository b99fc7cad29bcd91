/*
 * Scans a thing's hit table for the smallest tier that can break it; `needBoost` plays no part.
 */
#include "game/world/entities/Hit.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(Hit, count, needBoost)

DragonTier HitsPerDragonTier::GetMinTier() const {
    DragonTier smallest = DragonTier::COUNT;
    for (const auto& [tier, hit] : *this) {
        if (hit.count > 0) smallest = std::min(smallest, tier);
    }
    return smallest;
}

}  // namespace game
