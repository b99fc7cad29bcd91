/*
 * Enumerations by which creatures are classed and by which a hit, a death or a turn to gold is
 * described.
 */
#pragma once

#include "engine/reflect/Enum.h"

namespace game {

// One bit each, so that several tags fit in one EntityTags: Animal with Flying is 2 | 4 = 6.
enum class EntityTag {
    Animal = 1 << 1,
    Flying = 1 << 2,
    Ghost = 1 << 3,
    Goblin = 1 << 4,
    Human = 1 << 5,
    Machine = 1 << 6,
    Witch = 1 << 7,
    Mine = 1 << 8,
    Dragon = 1 << 9,
    Collectible = 1 << 10,
    Magical = 1 << 11,
    Troll = 1 << 12,
    Monster = 1 << 13,
    Fish = 1 << 14,
    CarnivourusPlant = 1 << 15,
    Spider = 1 << 16,
    Armored = 1 << 17,
};
using EntityTags = Flags<EntityTag>;

/// Who caused a hit or a death.
enum class EntityType { PLAYER, PET, OTHER };
enum class DyingReason { EATEN, BURNED, DESTROYED, OTHER };
enum class EntityGoldMode { Normal, Gold, ReRoll };

}  // namespace game
