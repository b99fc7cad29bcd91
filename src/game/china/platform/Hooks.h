#pragma once

// Hooks through which the China edition changes a step of the worldwide game without copying it. The worldwide body
// of a step takes one (its name ends in "WW"); the China operation of the same name builds the China hook and calls
// that body with it. An empty hook answers false or 0.

#include "engine/base/Delegate.h"
#include "game/content/DefinitionNode.h"

namespace game {

class ResourcesFlow;

using BoolVoid = Delegate<bool()>;
using BoolString = Delegate<bool(const std::string&)>;
using BoolLong = Delegate<bool(int64_t)>;
using IntVoid = Delegate<int()>;
using BoolResourcesFlowDefinitionNode = Delegate<bool(ResourcesFlow&, const Definition&)>;

}  // namespace game
