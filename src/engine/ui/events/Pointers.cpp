/*
 * Keeps one record per finger and turns each frame's touches into hover, press, drag, release and
 * wheel events. `Update` marks all records absent, lets `Follow` and `MoveTo` mark those still
 * there, then lets go of the rest. `MoveTo` refreshes position and hit before a press, drag or
 * release is handled, so those steps work with what lies under the pointer now. The click count
 * and last press are shared by all pointers.
 */
#include "engine/ui/events/Pointers.h"

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/events/Dispatch.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {
namespace {

constexpr double DOUBLE_CLICK_SECONDS = 0.35;

/// The nearest drag handler that wants this drag, or else the one that has it.
SceneObject* ChooseDragged(const PointerEvent& event) {
    // Climbs from one drag handler to the next, so a list that refuses a sideways drag can leave
    // it to a pager around it. If nobody wants the drag, the first one keeps it.
    for (SceneObject* object = event.dragged; object; object = FindHandler<IDragHandler>(object->parent())) {
        bool wanted = false;
        Dispatch<IDragHandler>(object, [&](IDragHandler& handler) { wanted |= handler.WantsDrag(event); });
        if (wanted) return object;
    }
    return event.dragged;
}

}  // namespace

const PointerEvent* Pointers::Find(int pointerId) const {
    const auto found = m_pointers.find(pointerId);
    return found == m_pointers.end() ? nullptr : &found->second.event;
}

void Pointers::Update(EventSystem& system) {
    for (auto& [id, pointer] : m_pointers) pointer.present = false;
    for (const Touch& touch : Input::touches()) {
        // The right button is a finger to the game, but nobody expects it to press a button.
        if (!touch.fromMouse || touch.fingerId == 0) Follow(system, touch);
    }
    if (!Input::FindTouch(0) && Input::mouseHovering()) MoveTo(system, 0, Input::mousePosition());

    for (auto& [id, pointer] : m_pointers) {
        if (!pointer.present) {
            // A pointer that vanished without a lift still owes its handlers an up and an end of
            // drag, but gets no click. One that lifted normally was released in the frame before,
            // and here only leaves what it hovered over.
            Release(pointer, false);
            Hover(pointer, nullptr);
        } else if (id == 0 && Input::wheelDelta() != Vec2::zero) {
            pointer.event.wheel = Input::wheelDelta();
            Dispatch<IWheelHandler>(FindHandler<IWheelHandler>(pointer.event.hit.object), &IWheelHandler::OnWheel,
                                    pointer.event);
        }
    }
    // Erased only after the loop, which would otherwise lose its place in the map.
    std::erase_if(m_pointers, [](const auto& entry) { return !entry.second.present; });
}

void Pointers::LetGo() {
    for (auto& [id, pointer] : m_pointers) {
        Release(pointer, false);
        Hover(pointer, nullptr);
    }
    Clear();
}

void Pointers::Follow(EventSystem& system, const Touch& touch) {
    Pointer& pointer = MoveTo(system, touch.fingerId, touch.position);
    if (touch.phase == TouchPhase::Began) return Press(pointer);
    // Before the release, so that movement in the lifting frame still reaches `OnDrag`, and can
    // still turn the press into a drag rather than a click.
    if (pointer.down) Drag(pointer, static_cast<float>(system.dragThreshold()));
    if (!touch.isDown()) Release(pointer, touch.phase == TouchPhase::Ended);
}

Pointers::Pointer& Pointers::MoveTo(EventSystem& system, int pointerId, Vec2 position) {
    const auto [entry, isNew] = m_pointers.try_emplace(pointerId);
    Pointer& pointer = entry->second;
    PointerEvent& event = pointer.event;
    pointer.present = true;
    event.pointerId = pointerId;
    event.delta = isNew ? Vec2::zero : position - event.position;
    event.position = position;
    event.wheel = {};
    system.RaycastAll(event, m_hits);
    event.hit = m_hits.empty() ? PointerHit() : m_hits.front();
    Hover(pointer, event.hit.object);
    return pointer;
}

void Pointers::Hover(Pointer& pointer, SceneObject* object) {
    std::vector<Ref<SceneObject>> now;
    for (; object; object = object->parent()) now.emplace_back(object);
    // Works on whole chains of parents, so a shared parent hears nothing. Moving from button A to
    // button B in panel P compares [A, P] with [B, P]: A gets an exit, then B an enter. The new
    // chain is stored before any handler runs.
    const std::vector<Ref<SceneObject>> before = std::exchange(pointer.hovered, now);
    for (const Ref<SceneObject>& left : before) {
        if (std::ranges::count(now, left) > 0) continue;
        Dispatch<IPointerExitHandler>(left, &IPointerExitHandler::OnPointerExit, pointer.event);
    }
    for (const Ref<SceneObject>& entered : now) {
        if (std::ranges::count(before, entered) > 0) continue;
        Dispatch<IPointerEnterHandler>(entered, &IPointerEnterHandler::OnPointerEnter, pointer.event);
    }
}

void Pointers::Press(Pointer& pointer) {
    PointerEvent& event = pointer.event;
    SceneObject* object = event.hit.object;
    pointer.down = true;
    pointer.clickTarget = FindHandler<IPointerClickHandler>(object);
    event.delta = {};
    event.pressPosition = event.position;
    event.pressHit = event.hit;
    event.eligibleForClick = true;
    event.useDragThreshold = true;
    event.dragged = FindHandler<IDragHandler>(object);
    event.pressed = FindHandler<IPointerDownHandler>(object);
    // An object that takes clicks but no presses still becomes the pressed one, so that double
    // clicks are counted and a drag can let go of it.
    if (!event.pressed) event.pressed = pointer.clickTarget;

    // Measured from the previous press, wherever on the object it was. Presses on one button at
    // 1.0, 1.3 and 1.5 s count 1, 2 and 3, as each gap is below 0.35 s.
    const bool again = event.pressed == m_lastPressed && Time::UnscaledNow() - m_lastPressTime < DOUBLE_CLICK_SECONDS;
    event.clickCount = m_clickCount = again ? m_clickCount + 1 : 1;
    m_lastPressed = event.pressed;
    m_lastPressTime = Time::UnscaledNow();

    // Comes before `OnPointerDown`, so a handler that selects its object there is not undone.
    if (FindHandler<ISelectHandler>(object) != EventSystem::selected()) EventSystem::SetSelected(nullptr);
    Dispatch<IPointerDownHandler>(event.pressed, &IPointerDownHandler::OnPointerDown, event);
    Dispatch<IDragHandler>(event.dragged, &IDragHandler::OnPotentialDrag, event);
}

void Pointers::Drag(Pointer& pointer, float threshold) {
    PointerEvent& event = pointer.event;
    if (!event.dragged || event.delta == Vec2::zero) return;
    if (!event.dragging) {
        // Distance is taken from the press, so slow movement adds up. With a threshold of 10, two
        // steps of 6 pixels the same way start the drag at 12, and its first `OnDrag` carries a
        // delta of 6.
        if (event.useDragThreshold && Vec2::Distance(event.position, event.pressPosition) < threshold) return;
        event.dragged = ChooseDragged(event);
        event.dragging = true;
        Dispatch<IDragHandler>(event.dragged, &IDragHandler::OnBeginDrag, event);
        // Dragging a list lets go of the button in it.
        if (event.pressed != event.dragged) {
            // Emptied as it is passed on, so that `Release` does not send a second `OnPointerUp`.
            Dispatch<IPointerUpHandler>(std::exchange(event.pressed, nullptr), &IPointerUpHandler::OnPointerUp, event);
            event.eligibleForClick = false;
        }
    }
    Dispatch<IDragHandler>(event.dragged, &IDragHandler::OnDrag, event);
}

void Pointers::Release(Pointer& pointer, bool mayClick) {
    // Lets callers release a pointer that is already up: nothing is sent twice.
    if (!std::exchange(pointer.down, false)) return;
    PointerEvent& event = pointer.event;
    Dispatch<IPointerUpHandler>(event.pressed, &IPointerUpHandler::OnPointerUp, event);
    // Compares click handlers rather than the objects hit, so a press on a button's label and a
    // lift on its icon still click the button.
    if (mayClick && event.eligibleForClick &&
        FindHandler<IPointerClickHandler>(event.hit.object) == pointer.clickTarget.get()) {
        Dispatch<IPointerClickHandler>(pointer.clickTarget, &IPointerClickHandler::OnPointerClick, event);
    }
    if (event.dragging) Dispatch<IDragHandler>(event.dragged, &IDragHandler::OnEndDrag, event);
    // Cleared last, because the handlers above may still read who was pressed and dragged.
    event.pressed = event.dragged = nullptr;
    event.dragging = event.eligibleForClick = false;
}

}  // namespace engine
