/*
 * One bounds object is shared by all callers: made on the first call, then moved to the object's
 * present place.
 */
#include "game/world/spatial/RectArea2D.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(RectArea2D, offset, size)

std::shared_ptr<AreaBounds> RectArea2D::bounds() {
    if (m_bounds) {
        m_bounds->UpdateBounds(center(), Vec3(size));
    } else {
        m_bounds = std::make_shared<RectAreaBounds>(center(), size);
    }
    return m_bounds;
}

}  // namespace game
