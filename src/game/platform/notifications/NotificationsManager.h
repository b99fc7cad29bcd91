#pragma once

#include "game/core/framework/GameContext.h"
#include "game/platform/native/ListenerList.h"

namespace game {

class NotificationsListenerBase {
public:
    virtual ~NotificationsListenerBase() = default;
    virtual void onDeviceRegistered() {}
};

/// Schedules local notifications with the device, and tells the server the device's push token.
class NotificationsManager : public Component {
    CLASS(NotificationsManager, Component)

public:
    static constexpr std::string_view NOTIFICATION_REGISTER_EP = "/api/device/register";

    static Ptr<NotificationsManager> SharedInstance() { return GameContext::MainComponent<NotificationsManager>(); }
    void Initialise();
    void Deinitialise();
    bool CheckIfInitialised() const { return m_bInitialised; }

    /// `iTimeLeft` is in seconds. With no channel, the default one serves.
    void ScheduleNotification(std::string_view strSKU, std::string_view strBody, std::string_view strAction,
                              int iTimeLeft, std::string_view strNotificationChannel = {});
    void CancelNotification(std::string_view strSKU);
    void CancelAllNotifications();

    // Until it is initialised, these do nothing and answer false.
    void SetNotificationsEnabled(bool bEnabled);
    bool GetNotificationsEnabled() const;
    bool GetSystemNotificationSettingsEnabled() const;

    void AddNotificationsListener(NotificationsListenerBase* listener) { m_pNotificationsListeners.AddOnce(listener); }
    bool IsDeviceTokenReceived() const { return !m_strReceivedRegistrationID.empty(); }
    const std::string& GetDeviceToken() const { return m_strReceivedRegistrationID; }

    void onNativeEventNotification(std::string_view strJSONEvent);

private:
    void OnFrame() override;

    ListenerList<NotificationsListenerBase> m_pNotificationsListeners;
    std::string m_strReceivedRegistrationID;
    bool m_bDeviceWasRegistered = false;
    bool m_bInitialised = false;
};

}  // namespace game
