#pragma once

#include "bake/sound/Score.h"
#include "bake/sound/Waveform.h"

namespace bake {

/// Plays a score through the sound font, in stereo, and lets its last notes ring out.
Waveform Perform(Job& job, const Score& score);

}  // namespace bake
