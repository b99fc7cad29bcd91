/*
 * Forwards each of five pointer events to a bindable event of its own. Bound handlers get the
 * event as const, so they cannot hand the gesture on as a component's own handler can.
 */
#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/ui/events/PointerEvent.h"

namespace engine {

/// Lets data bind handlers to the presses and hovering of an object that is no control.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
    CLASS(EventTrigger, Component)

public:
    BoundEvent<const PointerEvent&> onDown;
    BoundEvent<const PointerEvent&> onUp;
    BoundEvent<const PointerEvent&> onClick;
    BoundEvent<const PointerEvent&> onEnter;
    BoundEvent<const PointerEvent&> onExit;

private:
    // Having this handler makes the object the nearest one for `FindHandler`, so a press stops
    // here and does not reach a handler above, even with nothing bound to `onDown`.
    void OnPointerDown(PointerEvent& event) override { onDown.Invoke(event); }
    void OnPointerUp(PointerEvent& event) override { onUp.Invoke(event); }
    void OnPointerClick(PointerEvent& event) override { onClick.Invoke(event); }
    void OnPointerEnter(PointerEvent& event) override { onEnter.Invoke(event); }
    void OnPointerExit(PointerEvent& event) override { onExit.Invoke(event); }
};

}  // namespace engine
