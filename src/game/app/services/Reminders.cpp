#include "game/app/services/Reminders.h"

#include "game/content/DefinitionsManager.h"
#include "game/platform/notifications/GVNotificationsManager.h"
#include "game/profile/UsersManager.h"

namespace game::Reminders {
namespace {

constexpr int DEFAULT_COME_BACK_MINUTES = 2000;

int WholeSeconds(TimeSpan span) {
    return Math::ToInt(span.totalSeconds());
}

/// The same wait, or a longer one that does not end in the night.
int SecondsUntilAwake(TimeSpan wait) {
    const DateTime now = DateTime::Now();
    return WholeSeconds(GVNotificationsManager::AvoidSilentHours(now + wait) - now);
}

void ScheduleComeBack(GVNotificationsManager& notifications) {
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "gameSettings");
    const int minutes = settings ? settings->GetAsInt("notificationComeBackTimer", DEFAULT_COME_BACK_MINUTES)
                                 : DEFAULT_COME_BACK_MINUTES;
    if (minutes > 0) notifications.ScheduleReengagementNotification(SecondsUntilAwake(TimeSpan::FromMinutes(minutes)));
}

}  // namespace

void ScheduleLocalNotifications() {
    if (!UsersManager::isInstanceCreated()) return;
    GVNotificationsManager& notifications = *GVNotificationsManager::instance();
    // TODO(meta/rewards): new missions, after the longest cooldown of the profile's userMissions, if that is above 0
    // TODO(meta/rewards): new chests, eight hours after ChestManager::timeToReset, if a daily chest is COLLECTED
    // TODO(meta/rewards): the daily reward, eight hours after the next one can be collected, unless it can be now
    // TODO(shop): the free offer, SecondsUntilAwake its remaining cooldown, with OffersManager::isFreeOfferOnCooldown
    ScheduleComeBack(notifications);
    // TODO(meta/rewards): the egg, after what remains of the incubation of EggManager::incubatingEgg, if above 0
}

void CancelLocalNotifications() {
    GVNotificationsManager& notifications = *GVNotificationsManager::instance();
    notifications.CancelNewMissionsNotification();
    notifications.CancelNewChestsNotification();
    notifications.CancelDailyRewardNotification();
    notifications.CancelFreeOfferNotification();
    notifications.CancelReengagementNotification();
    notifications.CancelEggHatchedNotification();
}

}  // namespace game::Reminders
