#pragma once

#include "engine/input/ActionSet.h"
#include "engine/ui/events/PointerEvent.h"

namespace engine {

/// Turns input into the events of PointerEvent.h, before any of the frame's hooks runs.
///
/// A scene needs one only to change its settings or to derive from it. The one enabled last is in charge; pointers and
/// the selection carry over from one to the next.
class EventSystem : public Component {
    CLASS(EventSystem, Component)

public:
    static constexpr int ORDER = ENGINE_ORDER;
    /// Stands for finger 0.
    static constexpr int MOUSE_POINTER = -1;

    /// Makes one with the default settings if none is enabled.
    static EventSystem& Current();

    /// Whether anything is under that pointer, also in the frame in which it lifts.
    static bool IsPointerOverUi(int pointerId = MOUSE_POINTER);
    /// None unless the pointer is down, lifting or hovering. Good for this frame.
    static const PointerEvent* Pointer(int pointerId = MOUSE_POINTER);

    /// May be none.
    static Ptr<SceneObject> selected();
    static void SetSelected(SceneObject* object);
    /// Whether the player last used keys or a pad, rather than a pointer.
    static bool navigating();

    /// While suspended no event is sent. Presses under way are let go without a click, and nothing stays selected.
    static bool suspended();
    static void setSuspended(bool suspended);

    /// Replaces `hits` by all that lies under `event.position`, front-most first.
    virtual void RaycastAll(const PointerEvent& event, std::vector<PointerHit>& hits);
    /// The front-most object at a screen point, or none.
    Ptr<SceneObject> ObjectAt(Vec2 screenPoint);

    /// How many pixels a pointer must move before it drags.
    int dragThreshold() const { return m_dragThreshold; }
    void setDragThreshold(int pixels) { m_dragThreshold = pixels; }
    /// Work beside the arrow keys, Return, Space and the pad's own controls, for as long as they live.
    InputAction* submitAction() const { return m_submitAction; }
    void setSubmitAction(InputAction* action) { m_submitAction = action; }
    TwoAxisAction* moveAction() const { return m_moveAction; }
    void setMoveAction(TwoAxisAction* action) { m_moveAction = action; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_dragThreshold = 10;

    Ref<InputAction> m_submitAction;
    Ref<TwoAxisAction> m_moveAction;
};

}  // namespace engine
