#pragma once

#include "engine/base/Quat.h"

/// The usual directions are members of `Vec2`, `Vec3` and `Quat`. These are the constants that they lack.
namespace game::GameConstants {

inline constexpr Vec2 CENTER_2D{0.5f, 0.5f};
inline constexpr Vec3 CENTER_3D{0.5f, 0.5f, 0.5f};

}  // namespace game::GameConstants
