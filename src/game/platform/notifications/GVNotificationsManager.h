/*
 * Offers one schedule and one cancel call for each reminder, all of them thin wrappers that pass a
 * fixed sku to the general methods. The sku does two jobs: it finds the reminder's text among the
 * definitions, and it names the reminder to the device, so that it can be cancelled later.
 * Initialise comes first, since the stored choice reaches the device only through an initialised
 * NotificationsManager.
 */
#pragma once

#include "engine/base/DateTime.h"
#include "game/core/singletons/Singleton.h"

namespace game {

/// The game's six reminders, and the player's choice whether to get them. Delays are in seconds from now.
class GVNotificationsManager : public Singleton<GVNotificationsManager> {
public:
    // Preferences key of the player's choice: 1 for on, 0 for off.
    static constexpr std::string_view GV_NOTIFICATIONS = "GV_NOTIFICATIONS";
    static constexpr std::string_view SILENT_FLAG = "Notifications.Silent";
    // 48 hours; longer delays are cut to this, not refused.
    static constexpr int MAX_TIME_LEFT = 172800;
    // Inclusive: 23:00 itself already moves to the next morning.
    static constexpr int SILENCE_START_HOUR = 23;
    // The first hour allowed again: 08:00 stays as it is, 07:59 moves to 08:00.
    static constexpr int SILENCE_END_HOUR = 8;
    static constexpr std::string_view DEFAULT_ACTION = "Action";

    // These must match the skus in the NOTIFICATIONS definitions, or the reminder goes out without
    // text.
    static constexpr std::string_view SKU_EGG_HATCHED = "sku.not.01";
    static constexpr std::string_view SKU_NEW_MISSIONS = "sku.not.02";
    static constexpr std::string_view SKU_NEW_CHESTS = "sku.not.03";
    static constexpr std::string_view SKU_DAILY_REWARD = "sku.not.04";
    static constexpr std::string_view SKU_REENGAGEMENT = "sku.not.14";
    static constexpr std::string_view SKU_FREE_OFFER = "sku.not.15";

    static bool CanBeUsed() { return true; }
    /// A time in the night becomes eight o'clock of the morning that follows.
    static DateTime AvoidSilentHours(DateTime dateTime);

    // Does nothing if NotificationsManager is already initialised, so repeated calls are harmless
    // to the current setting.
    void Initialise();
    // Asks the native side, not Preferences, and is false before Initialise whatever the stored
    // choice.
    bool GetNotificationsEnabled() const;
    /// Cancels all that is scheduled, either way.
    void SetNotificationsEnabled(bool enabled);

    /// With the text of the sku's definition.
    void ScheduleNotificationFromSku(std::string_view strSKU, int iTimeLeft);
    // The body goes out as given; emoji codes are replaced only on the way through
    // ScheduleNotificationFromSku.
    void ScheduleNotification(std::string_view strSKU, std::string_view strBody, std::string_view strAction,
                              int iTimeLeft);
    void CancelNotification(std::string_view strSKU);

    void ScheduleEggHatchedNotification(int seconds) { ScheduleNotificationFromSku(SKU_EGG_HATCHED, seconds); }
    void ScheduleNewMissionsNotification(int seconds) { ScheduleNotificationFromSku(SKU_NEW_MISSIONS, seconds); }
    void ScheduleNewChestsNotification(int seconds) { ScheduleNotificationFromSku(SKU_NEW_CHESTS, seconds); }
    void ScheduleNewDailyReward(int seconds) { ScheduleNotificationFromSku(SKU_DAILY_REWARD, seconds); }
    void ScheduleReengagementNotification(int seconds) { ScheduleNotificationFromSku(SKU_REENGAGEMENT, seconds); }
    void ScheduleNewFreeOffer(int seconds) { ScheduleNotificationFromSku(SKU_FREE_OFFER, seconds); }

    // Each cancel has to use the same sku as its schedule call above, as nothing else identifies
    // the reminder.
    void CancelEggHatchedNotification() { CancelNotification(SKU_EGG_HATCHED); }
    void CancelNewMissionsNotification() { CancelNotification(SKU_NEW_MISSIONS); }
    void CancelNewChestsNotification() { CancelNotification(SKU_NEW_CHESTS); }
    void CancelDailyRewardNotification() { CancelNotification(SKU_DAILY_REWARD); }
    void CancelReengagementNotification() { CancelNotification(SKU_REENGAGEMENT); }
    void CancelFreeOfferNotification() { CancelNotification(SKU_FREE_OFFER); }
};

}  // namespace game
