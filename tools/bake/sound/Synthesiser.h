#pragma once

#include "bake/sound/Waveform.h"

namespace bake {

/// Makes the mono sound of a recipe: its `layers` added up, with its `echo`, and folded if it has a `loop` length.
/// See docs/sound.md.
Waveform Synthesise(const Job& job, const Json& recipe);

/// The number under `key`, or `fallback` if there is none. Fails on anything else, and outside `min`..`max`.
float ReadNumber(const Job& job, const Json& map, std::string_view key, float fallback, float min, float max);

}  // namespace bake
