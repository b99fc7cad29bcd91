/*
 * Runs the interface's events once per frame: `Update` hands the system in charge to `Navigation`
 * for keys and pads, then to `Pointers` for fingers and the mouse, and both come back here to
 * change the selection and to ask what lies under a point. Selection, pointers and navigation are
 * kept at file level rather than in a component, so they outlast any one `EventSystem`. Enabled
 * systems form a stack whose last entry is in charge.
 */
#include "engine/ui/events/EventSystem.h"

#include "engine/base/FrameStep.h"
#include "engine/panels/Gui.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/drawing/CanvasContent.h"
#include "engine/ui/events/Dispatch.h"
#include "engine/ui/events/Navigation.h"
#include "engine/ui/events/Pointers.h"
#include "engine/ui/events/Raycaster.h"

namespace engine {
namespace {

std::vector<EventSystem*> enabledSystems;
Ref<SceneObject> selectedObject;
Pointers pointers;
Navigation navigation;
uint64_t structureSeen = 0;
bool eventsSuspended = false;

// Higher camera depth wins, then higher sorting order, then shorter distance; `a` and `b` swap
// sides in the first two because there the larger value goes first. Orders 5 and 2 at equal depth
// compare 2 < 5, so the 5 is in front. A hit without a camera ranks above any finite depth.
bool InFrontOf(const PointerHit& a, const PointerHit& b) {
    const auto depth = [](const PointerHit& hit) {
        return hit.camera ? hit.camera->depth() : std::numeric_limits<float>::infinity();
    };
    return std::tuple(depth(b), b.sortingOrder, a.distance) < std::tuple(depth(a), a.sortingOrder, b.distance);
}

void Update() {
    // Leaves before `Current`, which would otherwise create a default system where there is
    // nothing to hit.
    if (Canvas::All().empty() && ColliderRaycaster::All().empty()) return pointers.Clear();
    EventSystem& system = EventSystem::Current();
    if (selectedObject && !selectedObject->activeInHierarchy()) EventSystem::SetSelected(nullptr);
    if (eventsSuspended) {
        pointers.LetGo();
        EventSystem::SetSelected(nullptr);
    } else {
        navigation.Update(system);
        pointers.Update(system);
    }

    // A group, or a new parent, may have changed which controls can be used.
    if (std::exchange(structureSeen, CanvasContent::structureChanges()) == CanvasContent::structureChanges()) return;
    // Asks for the list afresh at each step, so that no iterator is held while `RefreshState`
    // runs.
    for (size_t i = 0; i < Selectable::All().size(); ++i) Selectable::All()[i]->RefreshState();
}

void Forget() {
    pointers.Clear();
    navigation = {};
    eventsSuspended = false;
}

}  // namespace

DESCRIBE(EventSystem, m_dragThreshold)
FRAME_STEP(Phase::UiEvents, Update)
FRAME_STEP(Phase::Shutdown, Forget)

EventSystem& EventSystem::Current() {
    if (!enabledSystems.empty()) return *enabledSystems.back();
    const Ptr<SceneObject> holder = SceneObject::Create("DefaultEventSystem");
    holder->KeepAcrossScenes();
    return *holder->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    enabledSystems.push_back(this);
}
void EventSystem::OnDisable() {
    std::erase(enabledSystems, this);
}

bool EventSystem::IsPointerOverUi(int pointerId) {
    const PointerEvent* pointer = Pointer(pointerId);
    return pointer && pointer->hit.object;
}

const PointerEvent* EventSystem::Pointer(int pointerId) {
    return pointers.Find(std::max(pointerId, 0));
}
Ptr<SceneObject> EventSystem::selected() {
    return selectedObject;
}
bool EventSystem::navigating() {
    return navigation.active();
}

bool EventSystem::suspended() {
    return eventsSuspended;
}
void EventSystem::setSuspended(bool suspended) {
    eventsSuspended = suspended;
}

void EventSystem::SetSelected(SceneObject* object) {
    SceneObject* previous = selectedObject;
    if (object == previous) return;
    selectedObject = object;
    Dispatch<IDeselectHandler>(previous, &IDeselectHandler::OnDeselect);
    // An `OnDeselect` handler may itself have selected something else. If it picks C during a
    // change from A to B, the inner call has already sent C its `OnSelect`, and B must not get
    // one.
    if (selectedObject.get() == object) Dispatch<ISelectHandler>(object, &ISelectHandler::OnSelect);
}

void EventSystem::RaycastAll(const PointerEvent& event, std::vector<PointerHit>& hits) {
    hits.clear();
    // The developer's panels lie over every canvas and take the pointer where they are.
    for (const auto& [title, area] : Gui::Windows())
        if (area.Contains(event.position)) return;
    // Of two canvases that tie, the newer is drawn later.
    for (size_t i = Canvas::All().size(); i-- > 0;) Canvas::All()[i]->content().Raycast(event.position, hits);
    for (const ColliderRaycaster* raycaster : ColliderRaycaster::All()) raycaster->Raycast(event.position, hits);
    // Stable, so that hits equal in all three keys stay as collected: newer canvases first, and
    // front-most first within one canvas.
    std::ranges::stable_sort(hits, InFrontOf);
}

Ptr<SceneObject> EventSystem::ObjectAt(Vec2 screenPoint) {
    std::vector<PointerHit> hits;
    EventSystem::RaycastAll({.position = screenPoint}, hits);
    return hits.empty() ? nullptr : hits.front().object.get();
}

}  // namespace engine
