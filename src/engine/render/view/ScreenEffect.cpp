/*
 * Describes `ScreenEffect` for reflection, with its material as the one field named.
 */
#include "engine/render/view/ScreenEffect.h"

#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(ScreenEffect, m_material)

}  // namespace engine
