/*
 * Connects objects that answer the back key to the manager that hands it out. Popup handlers
 * register and unregister through their popup's open and close events, and decide on each press
 * whether to act on it.
 */
#include "game/ui/input/BackButtonHandler.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/controls/Button.h"
#include "game/ui/input/BackButtonManager.h"
#include "game/ui/popups/PopupController.h"

namespace game {

DESCRIBE(BackButtonHandler)
DESCRIBE(GenericBackButtonHandler, OnBackButton)
DESCRIBE(PopupBackButtonHandler, OnBackButton)
DESCRIBE(PopupBackButtonHandlerWithAction)

void BackButtonHandler::Register() {
    BackButtonManager::Register(this);
}

void BackButtonHandler::Unregister() {
    BackButtonManager::Unregister(this);
}

void BackButtonHandler::RegisterWhilePopupIsOpen() {
    const Ptr<PopupController> popup = GetComponent<PopupController>();
    // A popup may be opened twice and closed once.
    popup->OnOpenPreAnimation.Add({this, &BackButtonHandler::Unregister});
    // Added after the removal, so that a second opening leaves one entry and a single close takes
    // it out.
    popup->OnOpenPreAnimation.Add({this, &BackButtonHandler::Register});
    popup->OnClosePostAnimation.Add({this, &BackButtonHandler::Unregister});
}

void PopupBackButtonHandler::Trigger() {
    // A press while the popup is moving is spent without effect, since the manager passes it to no
    // other handler.
    if (!enabled() || !GetComponent<PopupController>()->isReady()) return;
    // Either kind of binding is enough to replace the close button.
    if (!OnBackButton.calls().empty() || !OnBackButton.empty()) return OnBackButton.Invoke();

    const Ptr<SceneObject> close = object().Find("window/close");
    if (close && close->activeInHierarchy()) close->GetComponent<Button>()->Press();
}

void PopupBackButtonHandlerWithAction::Trigger() {
    if (enabled()) OnBackButton();
}

}  // namespace game
