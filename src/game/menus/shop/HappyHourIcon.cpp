/*
 * Shows an icon with the time left while a happy hour is active, and opens the shop on a click.
 * OnStart fetches the happy hour and hides the icon; OnFrame then calls Refresh at a fixed
 * interval. Refresh tells the animator only about changes of state, but rewrites the time at each
 * call while the hour is active.
 */
#include "game/menus/shop/HappyHourIcon.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/app/InstanceManager.h"
#include "game/core/time/TimeUtils.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/shop/ShopController.h"
#include "game/ui/motion/ShowHideAnimator.h"

namespace game {

DESCRIBE(HappyHourIcon, m_timeLeftText, m_animationRoot, OnClick)

void HappyHourIcon::OnStart() {
    m_happyHour = &HappyHourManager::instance()->happyHour();
    // Matches the hidden icon, so an hour already active counts as a change in the first Refresh
    // and shows it.
    m_happyHourActive = false;
    if (m_animationRoot) m_animationRoot->ForceHide(false);
    m_refreshTimer = REFRESH_FREQUENCY;
    Refresh();
}

void HappyHourIcon::OnFrame() {
    if (!m_happyHour) return;
    m_refreshTimer -= Time::UnscaledDelta();
    if (m_refreshTimer > 0.f) return;
    // Added rather than assigned, to keep the overshoot: with an interval of 1, a timer at -0.2
    // restarts at 0.8.
    m_refreshTimer += REFRESH_FREQUENCY;
    Refresh();
}

void HappyHourIcon::Refresh() {
    if (!m_happyHour) return;
    const bool active = m_happyHour->IsActive();
    if (active != m_happyHourActive) {
        m_happyHourActive = active;
        if (m_animationRoot) m_animationRoot->ForceSet(active, true);
    }
    if (active && m_timeLeftText)
        m_timeLeftText->setText(
            TimeUtils::FormatTime(m_happyHour->TimeLeftSecs(), TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES, 3));
}

void HappyHourIcon::OnClick() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu) return;
    // The shop gets its mode and tracking origin before the screen change, which happens even if
    // no shop controller is found.
    if (ScreenData* screen = menu->GetScreenData(MenuScreen::SHOP); screen && screen->ui) {
        if (const Ptr<ShopScreenController> shop = screen->ui->GetComponent<ShopScreenController>()) {
            shop->setMode(ShopMode::JUMP_TO_PC);
            shop->setTrackingOrigin("Happy_Hour_Icon");
        }
    }
    menu->GoToScreen(MenuScreen::SHOP, false);
}

}  // namespace game
