/*
 * Puts the game's own rules on top of NotificationsManager, which talks to the device. The
 * player's choice lives in Preferences and is handed down at start and at each change. A reminder
 * goes from sku to localised text, then through a cap on its delay, to the manager below.
 */
#include "game/platform/notifications/GVNotificationsManager.h"

#include "engine/base/Preferences.h"
#include "game/content/DefinitionsManager.h"
#include "game/platform/notifications/NotificationsManager.h"
#include "game/platform/share/EmojiManager.h"

namespace game {

// 23:30 on the 5th gives 08:00 on the 6th; 03:00 gives 08:00 the same day; 14:00 stays, being
// later than that morning.
DateTime GVNotificationsManager::AvoidSilentHours(DateTime dateTime) {
    const DateTime morning = dateTime.date().AddHours(SILENCE_END_HOUR);
    return dateTime.hour() >= SILENCE_START_HOUR ? morning.AddDays(1) : std::max(dateTime, morning);
}

void GVNotificationsManager::Initialise() {
    const Ptr<NotificationsManager> notifications = NotificationsManager::SharedInstance();
    if (notifications->CheckIfInitialised()) return;
    notifications->Initialise();
    // Must follow Initialise, because the manager ignores the call until then. With nothing
    // stored, the default of 1 means on.
    notifications->SetNotificationsEnabled(Preferences::GetInt(GV_NOTIFICATIONS, 1) > 0);
}

bool GVNotificationsManager::GetNotificationsEnabled() const {
    return NotificationsManager::SharedInstance()->GetNotificationsEnabled();
}

void GVNotificationsManager::SetNotificationsEnabled(bool enabled) {
    // Stored even if the manager below is not initialised and drops the call; Initialise applies
    // it later.
    Preferences::SetInt(GV_NOTIFICATIONS, enabled ? 1 : 0);
    NotificationsManager::SharedInstance()->SetNotificationsEnabled(enabled);
    NotificationsManager::SharedInstance()->CancelAllNotifications();
}

void GVNotificationsManager::ScheduleNotificationFromSku(std::string_view strSKU, int iTimeLeft) {
    const Definition definition =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::NOTIFICATIONS, strSKU);
    // An unknown sku still schedules a reminder, with an empty body.
    const std::string body = definition ? EmojiManager::ReplaceEmojis(definition->GetLocalized("tidName")) : "";
    ScheduleNotification(strSKU, body, DEFAULT_ACTION, iTimeLeft);
}

void GVNotificationsManager::ScheduleNotification(std::string_view strSKU, std::string_view strBody,
                                                  std::string_view strAction, int iTimeLeft) {
    // Three days, 259200 seconds, become 172800; shorter delays pass unchanged.
    NotificationsManager::SharedInstance()->ScheduleNotification(strSKU, strBody, strAction,
                                                                 std::min(iTimeLeft, MAX_TIME_LEFT));
}

void GVNotificationsManager::CancelNotification(std::string_view strSKU) {
    NotificationsManager::SharedInstance()->CancelNotification(strSKU);
}

}  // namespace game
