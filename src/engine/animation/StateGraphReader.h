#pragma once

#include "engine/animation/StateGraph.h"

namespace engine {

/// Reads a controller's document (see docs/animation.md). What is wrong is reported and left out, so the graph can
/// always be played.
StateGraph ReadStateGraph(const Json& controller, LoadContext& context);

}  // namespace engine
