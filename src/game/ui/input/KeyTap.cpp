/*
 * Turns a key or pad press into a click on its object. Each frame it checks for the press, then
 * that no focused control takes it, that the object can be hit, and that its popup is ready; only
 * then does it send the click.
 */
#include "game/ui/input/KeyTap.h"

#include "engine/input/Input.h"
#include "engine/input/Pad.h"
#include "engine/reflect/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/Dispatch.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/PointerEvent.h"
#include "game/ui/popups/PopupController.h"

namespace game {

DESCRIBE(KeyTap)

bool KeyTap::GoOnPressed() {
    const Pad* pad = Input::activePad();
    return Input::WasPressed(Key::Return) || Input::WasPressed(Key::Space) ||
           (pad && pad->WasPressed(PadControl::Action1));
}

bool KeyTap::InReach(SceneObject& object) {
    const Ptr<RectTransform> rect = RectTransform::Of(object);
    if (!rect || !object.activeInHierarchy()) return false;
    // Asks the event system what a pointer would hit there, so anything lying in front puts the
    // object out of reach.
    const Ptr<SceneObject> hit = EventSystem::Current().ObjectAt(rect->screenCenter());
    return hit && hit->IsBelow(&object);
}

bool KeyTap::FocusTakesPress() {
    const Ptr<SceneObject> focus = EventSystem::selected();
    // A focused control that is covered does not hold the press back.
    return EventSystem::navigating() && focus && InReach(*focus);
}

bool KeyTap::PopupReady(const SceneObject& object) {
    const Ptr<PopupController> popup = object.GetComponentInParents<PopupController>();
    // An object outside any popup counts as ready.
    return !popup || popup->isReady();
}

void KeyTap::OnFrame() {
    // The press is tested first, so the hit tests run only in frames that have one.
    if (!GoOnPressed() || FocusTakesPress() || !InReach(object()) || !PopupReady(object())) return;
    // InReach has already found the rectangle, and the click goes to the same point it tested.
    PointerEvent tap{.position = RectTransform::Of(object())->screenCenter()};
    Dispatch<IPointerClickHandler>(&object(), &IPointerClickHandler::OnPointerClick, tap);
}

}  // namespace game
