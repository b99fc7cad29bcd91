#pragma once

#include "bake/checks/Audit.h"

namespace bake {

/// The classes that data could create but that the game's content never does, by itself or as a base. Sorted.
std::vector<std::string> UnusedClasses(const Audit& audit);

}  // namespace bake
