#pragma once

#include "engine/base/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;

/// Something under a pointer.
struct PointerHit {
    Ref<SceneObject> object;
    Ref<Camera> camera;  // none on an overlay canvas
    Vec3 worldPosition;
    float distance = 0.f;  // along the ray
    int sortingOrder = 0;
    bool onCanvas = false;  // rather than on a collider
};

/// One finger, or the mouse as finger 0. Positions are screen pixels from the bottom left.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    Vec2 wheel;  // notches; positive is up and to the right
    /// The front-most hit, now and at the press. Its object is none if there was none.
    PointerHit hit;
    PointerHit pressHit;

    /// Who got the press and who gets the drag. A handler may change them to hand the gesture on.
    Ref<SceneObject> pressed;
    Ref<SceneObject> dragged;
    bool dragging = false;
    bool eligibleForClick = false;
    /// Cleared in `OnPointerDown`, the drag starts with the first movement.
    bool useDragThreshold = true;
    /// 2 for the second click of a double click.
    int clickCount = 0;
};

/// Declares the interface by which a component asks for one kind of event.
#define ENGINE_UI_HANDLER(Interface, method) \
    class Interface {                        \
    public:                                  \
        virtual void method = 0;             \
                                             \
    protected:                               \
        ~Interface() = default;              \
    };

// clang-format off
// These go to the nearest object that has such a handler, from the one hit upwards.
ENGINE_UI_HANDLER(IPointerDownHandler, OnPointerDown(PointerEvent& event))
ENGINE_UI_HANDLER(IPointerClickHandler, OnPointerClick(PointerEvent& event))
ENGINE_UI_HANDLER(IWheelHandler, OnWheel(PointerEvent& event))
// Goes to whoever got the press, also when a drag takes the pointer away from it.
ENGINE_UI_HANDLER(IPointerUpHandler, OnPointerUp(PointerEvent& event))
// These go to the object hit and to all above it.
ENGINE_UI_HANDLER(IPointerEnterHandler, OnPointerEnter(PointerEvent& event))
ENGINE_UI_HANDLER(IPointerExitHandler, OnPointerExit(PointerEvent& event))
// These go to the selected object.
ENGINE_UI_HANDLER(ISelectHandler, OnSelect())
ENGINE_UI_HANDLER(IDeselectHandler, OnDeselect())
ENGINE_UI_HANDLER(ISubmitHandler, OnSubmit())
// clang-format on

#undef ENGINE_UI_HANDLER

/// The nearest object with such a handler, from the one pressed upwards, gets the whole drag.
class IDragHandler {
public:
    /// At the press, which may or may not become a drag.
    virtual void OnPotentialDrag(PointerEvent& event) {}
    /// A drag that it does not want goes to a handler above that does, if there is one.
    virtual bool WantsDrag(const PointerEvent& event) const { return true; }
    virtual void OnBeginDrag(PointerEvent& event) {}
    virtual void OnDrag(PointerEvent& event) = 0;
    virtual void OnEndDrag(PointerEvent& event) {}

protected:
    ~IDragHandler() = default;
};

/// Takes the back key away from the game while the selection is on or below its object.
class IBackHandler {
public:
    virtual bool WantsBack() const { return true; }
    virtual void OnBack() = 0;

protected:
    ~IBackHandler() = default;
};

/// For the selected object, while keys or a pad are in use.
class IMoveHandler {
public:
    /// `direction` is a unit step along one axis. Returns true to use it up, or else the selection moves on.
    virtual bool OnMove(Vec2 direction) = 0;

protected:
    ~IMoveHandler() = default;
};

}  // namespace engine
