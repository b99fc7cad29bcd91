/*
 * Turns the object's transform into its rectangle anew on each call, and a missing one into a
 * NoneError.
 */
#include "engine/ui/UiComponent.h"

#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(UiComponent)

RectTransform& UiComponent::rectTransform() const {
    RectTransform* rect = RectTransform::Of(object());
    if (!rect) throw NoneError(fmt::format("{} needs a rectangle: give its node a 'rect'", DebugName()));
    return *rect;
}

}  // namespace engine
