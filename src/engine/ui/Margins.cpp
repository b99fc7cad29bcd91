/*
 * Expands short margins, so that [8, 4] becomes left 8, bottom 4, right 8, top 4; maps and arrays
 * of other lengths return false.
 */
#include "engine/ui/Margins.h"

#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(Margins, left, bottom, right, top)

bool Margins::LoadShortForm(const Json& data, LoadContext& context) {
    if (data.isObject() || (data.isArray() && data.size() != 2)) return false;
    Vec2 both;
    LoadValue(both, data, context);
    *this = {both.x, both.y, both.x, both.y};
    return true;
}

}  // namespace engine
