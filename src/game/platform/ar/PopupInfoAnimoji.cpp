/*
 * Hides the menu's canvas while the popup is open and leads from its button to the animoji screen.
 * The button closes the popup, makes sure of a fitting dragon where it can, and leaves the change
 * of screen to a delayed call.
 */
#include "game/platform/ar/PopupInfoAnimoji.h"

#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/core/time/RoutineRunner.h"
#include "game/core/values/Prefs.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/platform/ar/AnimojiScreenController.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(PopupInfoAnimoji, OnOpenPreAnimation, OnClosePostAnimation, OnShowMeButton)

void PopupInfoAnimoji::OnCreate() {
    m_deepLinkTriggered = false;
}

void PopupInfoAnimoji::ShowMenuCanvas(bool shown) {
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
        if (const Ptr<SceneObject> canvas = menu->GetUICanvasGO()) canvas->SetActive(shown);
}

void PopupInfoAnimoji::OnOpenPreAnimation() {
    // Each opening arms the button again; `OnShowMeButton` disarms it at the first press.
    m_deepLinkTriggered = false;
    ShowMenuCanvas(false);
}

void PopupInfoAnimoji::OnClosePostAnimation() {
    ShowMenuCanvas(true);
    // Written however the popup was closed, not only through the button.
    Prefs::SetBoolPlayer(ANIMOJI_TUTORIAL_KEY, true);
}

std::string PopupInfoAnimoji::BestOwnedAnimojiDragon() {
    std::shared_ptr<IDragonData> best;
    for (const std::shared_ptr<IDragonData>& dragon : DragonManager::GetDragonsByLockState(DragonLockState::OWNED)) {
        if (!dragon || !AnimojiScreenController::IsDragonSupported(dragon->sku())) continue;
        // Only a higher order replaces the choice, so of equals the first stays. Orders 3, 7 and 5
        // give the dragon with 7.
        if (!best || dragon->GetOrder() > best->GetOrder()) best = dragon;
    }
    return best ? best->sku() : std::string();
}

void PopupInfoAnimoji::OnShowMeButton() {
    // A second press while the popup is closing must not queue a second change of screen.
    if (std::exchange(m_deepLinkTriggered, true)) return;
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(true);
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // A selected dragon that has a model is kept. If no owned dragon has one, the selection stays
    // as it is and the screen is opened all the same.
    if (menu && !AnimojiScreenController::IsDragonSupported(menu->selectedDragon())) {
        if (const std::string sku = BestOwnedAnimojiDragon(); !sku.empty()) menu->SetSelectedDragon(sku);
    }
    PopupManager::ClearQueue();
    // The target is static, so the call needs nothing of this popup, which has been told to close
    // by then. `GoToAnimojiScreen` looks the menu up afresh for the same reason: it may be gone
    // after the delay.
    RoutineRunner::DelayedCall({&PopupInfoAnimoji::GoToAnimojiScreen}, GO_DELAY, true);
}

void PopupInfoAnimoji::GoToAnimojiScreen() {
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
        if (const Ptr<MenuTransitionManager> transitions = menu->transitionManager())
            transitions->GoToScreen(MenuScreen::ANIMOJI, true, false, true);
}

}  // namespace game
