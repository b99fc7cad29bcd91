/*
 * Works out how long the player must wait for each thing that becomes ready with time, and
 * schedules a notification for that moment. ScheduleLocalNotifications collects the managers and
 * runs one helper per kind, with the free offer handled in place. A helper whose wait comes to 0
 * or less schedules nothing. CancelLocalNotifications withdraws the same six kinds.
 */
#include "game/app/services/Reminders.h"

#include "game/content/DefinitionsManager.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/daily/DailyRewardsSequence.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/rewards/missions/UserMissions.h"
#include "game/platform/notifications/GVNotificationsManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/offers/OffersManager.h"

namespace game::Reminders {
namespace {

constexpr int DEFAULT_COME_BACK_MINUTES = 2000;
/// What is renewed at midnight is announced in the morning.
constexpr TimeSpan MORNING_DELAY(8 * TimeSpan::TICKS_PER_HOUR);

int WholeSeconds(TimeSpan span) {
    return Math::ToInt(span.totalSeconds());
}

/// The same wait, or a longer one that does not end in the night.
int SecondsUntilAwake(TimeSpan wait) {
    // The time is read once, so that adding and subtracting it cancel out. At 22:00, with a wait
    // of 2 hours and silence until 8:00, the result would be 10 hours.
    const DateTime now = DateTime::Now();
    return WholeSeconds(GVNotificationsManager::AvoidSilentHours(now + wait) - now);
}

// One notification covers all missions and waits for the longest cooldown: with 10, 40 and 25
// minutes left it comes after 40, when all three are ready.
void ScheduleMissions(GVNotificationsManager& notifications, IUserMissions& missions) {
    TimeSpan longest;
    for (const MissionDifficulty difficulty : MISSION_DIFFICULTIES) {
        if (!missions.ExistsMission(difficulty)) continue;
        const Shared<Mission> mission = missions.GetMission(difficulty);
        if (mission->state() == MissionState::COOLDOWN) longest = std::max(longest, mission->cooldownRemaining());
    }
    if (const int seconds = WholeSeconds(longest); seconds > 0) notifications.ScheduleNewMissionsNotification(seconds);
}

void ScheduleChests(GVNotificationsManager& notifications) {
    // If no chest has been collected, the reset brings nothing new to announce.
    if (ChestManager::collectedChests() == 0) return;
    // A reset 3 hours away is announced in 3 + 8 = 11 hours.
    const int seconds = WholeSeconds(ChestManager::timeToReset() + MORNING_DELAY);
    if (seconds > 0) notifications.ScheduleNewChestsNotification(seconds);
}

void ScheduleDailyReward(GVNotificationsManager& notifications, const DailyRewardsSequence& rewards) {
    // A reward that can already be collected needs no wait.
    if (rewards.CanCollectNextReward()) return;
    const int seconds = WholeSeconds(rewards.timeToCollection() + MORNING_DELAY);
    if (seconds > 0) notifications.ScheduleNewDailyReward(seconds);
}

void ScheduleEgg(GVNotificationsManager& notifications) {
    const Shared<Egg> egg = EggManager::incubatingEgg();
    // No egg, or one that is not incubating, counts as a wait of 0.
    const int seconds = egg && egg->isIncubating() ? WholeSeconds(egg->incubationRemaining()) : 0;
    if (seconds > 0) notifications.ScheduleEggHatchedNotification(seconds);
}

void ScheduleComeBack(GVNotificationsManager& notifications) {
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "gameSettings");
    // The default serves when the settings or the entry are absent. An entry of 0 or less turns
    // this reminder off.
    const int minutes = settings ? settings->GetAsInt("notificationComeBackTimer", DEFAULT_COME_BACK_MINUTES)
                                 : DEFAULT_COME_BACK_MINUTES;
    if (minutes > 0) notifications.ScheduleReengagementNotification(SecondsUntilAwake(TimeSpan::FromMinutes(minutes)));
}

}  // namespace

void ScheduleLocalNotifications() {
    // The helpers below read both managers, so nothing is scheduled until both are there.
    if (!UsersManager::isInstanceCreated() || !ChestManager::IsReady()) return;
    const UserProfile& user = *UsersManager::currentUser();
    GVNotificationsManager& notifications = *GVNotificationsManager::instance();
    ScheduleMissions(notifications, *user.userMissions());
    ScheduleChests(notifications);
    ScheduleDailyReward(notifications, *user.dailyRewards());
    if (OffersManager::isFreeOfferOnCooldown())
        notifications.ScheduleNewFreeOffer(SecondsUntilAwake(OffersManager::freeOfferRemainingCooldown()));
    ScheduleComeBack(notifications);
    ScheduleEgg(notifications);
}

// Each kind scheduled above needs its line here, or it would stay pending after a cancel.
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
