/*
 * Shows whether reminders are on, and passes the player's change on to GVNotificationsManager
 * while the toggle is enabled.
 */
#include "game/platform/notifications/NotificationsToggle.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/controls/Slider.h"
#include "game/platform/notifications/GVNotificationsManager.h"

namespace game {

DESCRIBE(NotificationsToggle)

void NotificationsToggle::OnEnable() {
    // Set before subscribing, so that showing the current state cannot count as a change, which
    // would cancel every scheduled reminder.
    setToggled(GVNotificationsManager::instance()->GetNotificationsEnabled());
    slider()->onValueChanged().Add({this, &Self::OnToggleChanged});
}

void NotificationsToggle::OnDisable() {
    // Must name the same object and method as the Add in OnEnable.
    slider()->onValueChanged().Remove({this, &Self::OnToggleChanged});
}

void NotificationsToggle::OnToggleChanged(float) {
    GVNotificationsManager::instance()->SetNotificationsEnabled(toggled());
}

}  // namespace game
