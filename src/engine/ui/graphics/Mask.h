#pragma once

#include "engine/ui/UiComponent.h"

namespace engine {

/// Cuts off what lies below its object at the rectangle, for drawing and for hits. It costs no batches.
class RectMask : public UiComponent {
    CLASS(RectMask, UiComponent)
};

/// Shows what lies below its object only where the graphic on its object is opaque. It costs three batches or more.
class Mask : public RectMask {
    CLASS(Mask, RectMask)

public:
    bool showMaskGraphic() const { return m_showMaskGraphic; }
    void setShowMaskGraphic(bool show);

private:
    bool m_showMaskGraphic = true;
};

}  // namespace engine
