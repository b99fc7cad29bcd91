/*
 * Describes the four edge values for reflection and prints them in their declared order.
 */
#include "game/ui/layout/UISafeArea.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(UISafeArea, left, top, right, bottom)

std::string UISafeArea::ToString() const {
    return fmt::format("{}, {}, {}, {}", left, top, right, bottom);
}

}  // namespace game
