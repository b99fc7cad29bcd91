#pragma once

#include "engine/base/Random.h"

namespace game::RandomExt {

/// Never `max`, unless it equals `min`. Leaves the shared generator alone.
int64_t Range(int64_t min, int64_t max);

/// "12|-7|0|99".
std::string Serialize(const RandomState& state);
/// `state`, with each word replaced that the text gives a number for.
RandomState Deserialize(RandomState state, std::string_view text);

}  // namespace game::RandomExt
