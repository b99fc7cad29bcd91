/*
 * Finds the live buttons and panels that the guide points at, in the menu screens, the menu's HUD,
 * the run's HUD and the open popups. Nothing is kept between calls: each lookup starts again from
 * the current scene, so a result holds only for the moment. A null answer means that the target is
 * not there now, and callers must expect it. The lookups rely on object names and paths, which
 * must match the templates.
 */
#include "game/china/features/tutorial/CNTutorialTargets.h"

#include "engine/scene/SceneObject.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/hub/CNFeature.h"
#include "game/china/features/login/PopupLoginEvents.h"
#include "game/hud/root/GameHUD.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/pets/PetPill.h"
#include "game/menus/pets/PetsScreenController.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game::CNTutorialTargets {
namespace {

/// A part of a menu screen, while that screen is on show.
Ptr<SceneObject> OnScreen(MenuScreen screen, std::string_view path) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu) return nullptr;
    const ScreenData* data = menu->GetScreenData(screen);
    // A screen's objects can exist while it is hidden; without this test the guide could be given
    // a button that the player cannot see.
    if (!data || !data->ui || !data->ui->object().activeInHierarchy()) return nullptr;
    return path.empty() ? Ptr<SceneObject>(&data->ui->object()) : data->ui->object().Find(path);
}

// Unlike OnScreen, this does not ask whether the screen is on show, only whether its UI exists.
Ptr<PetsScreenController> PetsScreen() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu) return nullptr;
    const ScreenData* data = menu->GetScreenData(MenuScreen::PETS);
    if (!data || !data->ui) return nullptr;
    return data->ui->object().GetComponentInChildren<PetsScreenController>();
}

}  // namespace

Ptr<SceneObject> DragonSelectionPlayButton() {
    return OnScreen(MenuScreen::DRAGON_SELECTION,
                    "BottomBar/SafeArea/RightBg/BtnPlay/AnimationAnchor_Right/ButtonPlay");
}

Ptr<SceneObject> DragonSelectionEggButton() {
    return OnScreen(MenuScreen::DRAGON_SELECTION, "BottomBar/SafeArea/LeftBg/EggBuy");
}

Ptr<SceneObject> GoalsPlayButton() {
    return OnScreen(MenuScreen::MISSIONS, "SafeArea/RightBg/BtnPlay");
}

Ptr<SceneObject> GoalsContent() {
    return OnScreen(MenuScreen::MISSIONS, "Content");
}

Ptr<SceneObject> TaskList() {
    return GameHUD::FindSceneObject("CNTaskList");
}

Ptr<SceneObject> LoginEventButton() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu || !menu->hud()) return nullptr;
    // The hub may be out of sight on this screen, and not yet awake.
    const Ptr<CNFeature> hub = menu->hud()->object().GetComponentInChildren<CNFeature>(true);
    // The hub's own reference comes first; the search by name serves when there is no hub or it
    // has no button set.
    if (hub && hub->loginEventButton()) return hub->loginEventButton();
    return menu->hud()->object().FindDescendant("tuto_btnLoginEvent");
}

Ptr<SceneObject> LoginEventsPanel() {
    // The rewards with the buttons that claim them.
    const Ptr<PopupController> popup = PopupManager::GetOpenPopup(PopupLoginEvents::PATH);
    // Gives the window inside the popup rather than the popup's root, and null while the popup is
    // not open.
    return popup ? popup->object().Find("window") : nullptr;
}

Ptr<SceneObject> TutorialPetPill() {
    const Ptr<PetsScreenController> pets = PetsScreen();
    if (!pets) return nullptr;
    const Ptr<PetPill> pill = pets->GetTutorialPetPill();
    return pill ? Ptr<SceneObject>(&pill->object()) : nullptr;
}

// Hands the tap to the screen's controller rather than to the pill; without a pets screen it does
// nothing.
void TapTutorialPetPill() {
    if (const Ptr<PetsScreenController> pets = PetsScreen()) pets->TapTutorialPetPill();
}

// Searches the whole menu HUD by name, with no check here that the button is on the screen.
Ptr<SceneObject> CustomiseButton() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu || !menu->hud()) return nullptr;
    return menu->hud()->object().FindDescendant("ButtonEdit");
}

// The check makes repeated calls harmless: while the popup is open, another call does not open a
// second.
void OpenLoginEvents() {
    if (!PopupManager::GetOpenPopup(PopupLoginEvents::PATH)) PopupManager::OpenPopupInstant(PopupLoginEvents::PATH);
}

}  // namespace game::CNTutorialTargets
