/*
 * Describes both masks' fields, and has the mask's own graphic, if present, rebuilt when its
 * showing is set.
 */
#include "engine/ui/graphics/Mask.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine {

DESCRIBE(RectMask)
DESCRIBE(Mask, m_showMaskGraphic)

void Mask::setShowMaskGraphic(bool show) {
    m_showMaskGraphic = show;
    if (Graphic* graphic = GetComponent<Graphic>()) graphic->SetMeshDirty();
}

}  // namespace engine
