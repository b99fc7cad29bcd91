/*
 * Lists the four corner colours for reflection and blends them at a point.
 */
#include "game/ui/fx/Gradient4.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(Gradient4, topLeft, topRight, bottomLeft, bottomRight)

Color Gradient4::Evaluate(Vec2 point) const {
    // Blends along x first, then between the edges: at (0.5, 1) only the top colours count, half
    // each.
    return Color::Lerp(Color::Lerp(bottomLeft, bottomRight, point.x), Color::Lerp(topLeft, topRight, point.x), point.y);
}

}  // namespace game
