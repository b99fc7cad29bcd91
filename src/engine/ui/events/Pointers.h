/*
 * Keeps a record for a pointer under its integer id: the event it carries, the objects hovered,
 * the click target, and whether it is down. The last press and its count lie outside the records,
 * shared by the pointers.
 */
#pragma once

#include "engine/ui/events/PointerEvent.h"

namespace engine {

class EventSystem;
struct Touch;

/// The event system's handling of fingers and the mouse.
class Pointers {
public:
    void Update(EventSystem& system);
    const PointerEvent* Find(int pointerId) const;
    /// Ends every press and hover, with no click.
    void LetGo();
    // Drops the records alone: m_lastPressed, m_lastPressTime and m_clickCount keep their values.
    void Clear() { m_pointers.clear(); }

private:
    struct Pointer {
        PointerEvent event;
        std::vector<Ref<SceneObject>> hovered;
        Ref<SceneObject> clickTarget;
        bool down = false;
        bool present = false;
    };

    void Follow(EventSystem& system, const Touch& touch);
    Pointer& MoveTo(EventSystem& system, int pointerId, Vec2 position);
    static void Hover(Pointer& pointer, SceneObject* object);
    void Press(Pointer& pointer);
    static void Drag(Pointer& pointer, float threshold);
    static void Release(Pointer& pointer, bool mayClick);

    std::map<int, Pointer> m_pointers;
    std::vector<PointerHit> m_hits;
    Ref<SceneObject> m_lastPressed;
    double m_lastPressTime = 0;
    int m_clickCount = 0;
};

}  // namespace engine
