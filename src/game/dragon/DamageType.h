/*
 * Names the cause behind a change of the dragon's health.
 */
#pragma once

namespace game {

enum class DamageType {
    NONE = -1,
    NORMAL,
    POISON,
    LATCH,
    MINE,
    EXPLOSION,
    ARROW,
    FLOUR,
    DRAIN,
    BIG_DAMAGE,
    LIGHTNING,
    CURSE
};

}  // namespace game
