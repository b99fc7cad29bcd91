/*
 * Presses on the game's screen through its input, and works out which objects such a press would
 * reach. Obstacle is the shared test: it takes the point from ScreenPointOf and returns the first
 * reason against a press, and the two Reachable functions keep the objects for which it gives
 * none. Their points are a snapshot, and do not follow an object that moves later.
 */
#include "drive/Touch.h"

#include "drive/Driver.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/events/Dispatch.h"
#include "engine/ui/events/EventSystem.h"

namespace drive {

void Send(Driver& driver, std::initializer_list<input::Report> reports) {
    for (const input::Report& report : reports) Input::Inject(report);
    while (Input::hasQueuedReports()) driver.Step();
}

void Click(Driver& driver, Vec2 point) {
    // The move comes first, so that the press and the release fall on the point.
    Send(driver, {input::MouseMove{point}, input::MouseChange{}, input::MouseChange{.down = false}});
}

Vec2 ScreenPointOf(const SceneObject& object) {
    if (const RectTransform* rect = RectTransform::Of(object)) return rect->screenCenter();
    return Camera::Main()->WorldToScreenPoint(object.transform().position()).xy();
}

std::string Obstacle(SceneObject& object) {
    const Vec2 point = ScreenPointOf(object);
    if (!Rect({}, Screen::Size()).Contains(point)) return "it is off the screen";
    // As during a menu transition: a tap now would be lost.
    if (EventSystem::suspended()) return "the interface is locked";
    SceneObject* hit = EventSystem::Current().ObjectAt(point);
    if (!hit) return "nothing there takes hits";
    // A label or a handle may leave the hit to the control that it is part of.
    SceneObject* control = FindHandler<IPointerDownHandler>(&object);
    // For a button's label, the button's own surface may take the hit: it is not below the label,
    // but both lead to the same press handler, so it counts.
    if (!hit->IsBelow(&object) && !(control && FindHandler<IPointerDownHandler>(hit) == control)) {
        return fmt::format("{} is in the way", hit->Path());
    }
    const Selectable* selectable = control ? control->GetComponent<Selectable>() : nullptr;
    return selectable && !selectable->IsInteractable() ? "it is disabled" : "";
}

std::vector<Vec2> ReachableControls() {
    std::vector<Vec2> points;
    // The loop runs over a copy, so it does not depend on the live list staying unchanged.
    for (Selectable* control : std::vector(Selectable::All().begin(), Selectable::All().end())) {
        if (Obstacle(control->object()).empty()) points.push_back(ScreenPointOf(control->object()));
    }
    return points;
}

std::vector<Vec2> ReachableTapAreas() {
    std::vector<Vec2> points;
    Scenes::Walk(false, [&](SceneObject& object) {
        // Judged by component: an object with a Selectable and a separate click handler still
        // counts, and may then stand in both lists.
        const bool takesTaps = std::ranges::any_of(object.components(), [](Component* component) {
            return component->enabled() && dynamic_cast<IPointerClickHandler*>(component) &&
                   !dynamic_cast<Selectable*>(component);
        });
        if (takesTaps && Obstacle(object).empty()) points.push_back(ScreenPointOf(object));
        return false;
    });
    return points;
}

}  // namespace drive
