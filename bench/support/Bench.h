// A benchmark is named after its figure: `BENCHMARK(SceneTick)->Name("scene.tick_ms")` prints the processor time of one
// iteration in the unit that the name ends with (ns, us, ms or s). One that sets counters prints those instead.
#pragma once

#include <benchmark/benchmark.h>

#include "engine/scene/Engine.h"

namespace engine {

/// Undrawn, on a simulated clock, with the baked content of the game and of the tests.
EngineOptions BenchOptions();

}  // namespace engine
