/*
 * Shows or hides the menu's animoji hint. Refresh makes the whole decision from the device, the
 * screen in m_screen and the selected dragon; the two messenger handlers just lead to it. Both are
 * registered in OnCreate and must be removed with the same pairs in OnDestroy.
 */
#include "game/platform/ar/AnimojiIcon.h"

#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/events/PlainEvents.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/platform/ar/AnimojiScreenController.h"
#include "game/ui/motion/ShowHideAnimator.h"

namespace game {

DESCRIBE(AnimojiIcon, m_checkSelectedDragon, m_target)

bool AnimojiIcon::ShowsOn(MenuScreen screen, std::string_view dragonSku, bool checkSelectedDragon) {
    // The photo screen's own button takes over there; the roster and the title lead to it.
    if (screen != MenuScreen::PLAY && screen != MenuScreen::DRAGON_SELECTION) return false;
    // With checkSelectedDragon off, the two menu screens show the hint for whatever dragon is
    // selected, even an empty sku.
    return !checkSelectedDragon || AnimojiScreenController::IsDragonSupported(dragonSku);
}

void AnimojiIcon::OnCreate() {
    if (m_target) m_animator = m_target->GetComponent<ShowHideAnimator>();
    if (!AnimojiScreenController::IsDeviceSupported() && m_target) {
        // Clearing both references leaves Refresh with nothing to act on, though it is still
        // called here and by the listeners.
        m_target->Destroy();
        m_target = nullptr;
        m_animator = nullptr;
    }
    Refresh();
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>({this, &AnimojiIcon::OnScreenChange});
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &AnimojiIcon::OnDragonSelected});
}

void AnimojiIcon::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>({this, &AnimojiIcon::OnScreenChange});
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &AnimojiIcon::OnDragonSelected});
}

void AnimojiIcon::OnScreenChange(MenuScreen, MenuScreen to) {
    m_screen = to;
    Refresh();
}

void AnimojiIcon::Refresh() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    std::string sku;
    if (menu) {
        sku = menu->selectedDragon();
        // No transition has been heard yet, so the current screen is asked for; afterwards
        // OnScreenChange keeps m_screen up to date.
        if (m_screen == MenuScreen::NONE)
            if (const Ptr<MenuTransitionManager> transitions = menu->transitionManager())
                m_screen = transitions->currentScreen();
    }
    const bool shown = AnimojiScreenController::IsDeviceSupported() && ShowsOn(m_screen, sku, m_checkSelectedDragon);
    if (m_animator) {
        // The animator, when there is one, decides visibility in place of SetActive.
        m_animator->Set(shown, true);
    } else if (m_target) {
        m_target->SetActive(shown);
    }
}

}  // namespace game
