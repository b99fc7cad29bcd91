#pragma once

#include "engine/base/Json.h"

namespace game {

/// The China features' sections of the player's profile. Each is one JSON text under a key of its own.
namespace ChinaSaves {

/// A feature whose key is missing keeps the state it has.
void Load(const Json& profile);
void Save(Json& profile);
void Reset();

}  // namespace ChinaSaves

}  // namespace game
