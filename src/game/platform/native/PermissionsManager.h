/*
 * Declares the permission statuses, the iOS permissions, the listener for results and the manager
 * that joins them. A user adds a listener, makes a request, and gets the result in the listener
 * method for its platform. The order of both enums is part of the exchange with the native layer,
 * because their values cross as plain numbers.
 */
#pragma once

#include "game/core/framework/GameContext.h"
#include "game/platform/native/ListenerList.h"

namespace game {

// The native side answers with these positions: 0 is granted, 2 is denied. A new status inserted
// in the middle would change the meaning of those after it.
enum class EPermissionStatus {
    E_PERMISSION_GRANTED,
    E_PERMISSION_NOT_DETERMINED,
    E_PERMISSION_DENIED,
    E_PERMISSION_RESTRICTED,
    E_PERMISSION_DENIED_DONT_ASK_AGAIN,
    E_PERMISSION_NOT_NEEDED
};

// Sent as a number in a request and cast back from one in the result, so Camera is 3 both ways. No
// value may be -1, which marks an Android result.
enum class EIOSPermission {
    AppleMusic,
    BluetoothPeripheral,
    Calendars,
    Camera,
    Contacts,
    HealthShare,
    HealthUpdate,
    HomeKit,
    LocationAlways,
    Location,
    LocationWhenInUse,
    Microphone,
    Motion,
    PhotoLibrary,
    Reminders,
    Siri,
    SpeechRecognition,
    VideoSubscriberAccount
};

// Both methods have empty bodies, so a listener overrides just the one it needs.
class PermissionsListenerBase {
public:
    virtual ~PermissionsListenerBase() = default;
    virtual void onIOSPermissionResult(EIOSPermission ePermission, EPermissionStatus eStatus) {}
    virtual void onAndroidPermissionResult(const std::string& strPermission, EPermissionStatus eStatus) {}
};

/// Asks the device for permissions. The answer to a request reaches the listeners on a later frame.
class PermissionsManager : public Component {
    CLASS(PermissionsManager, Component)

public:
    static constexpr std::string_view ANDROID_CAMERA_PERMISSION = "android.permission.CAMERA";

    static Ptr<PermissionsManager> SharedInstance() { return GameContext::MainComponent<PermissionsManager>(); }
    void Initialise();

    EPermissionStatus GetAndroidPermissionStatus(std::string_view strPermission) const;
    EPermissionStatus GetIOSPermissionStatus(EIOSPermission permission) const;
    void RequestAndroidPermission(std::string_view strPermission);
    void RequestIOSPermission(EIOSPermission permission);

    void OpenPermissionSettings();
    /// Whether the player has not come back from the settings page yet.
    bool GetSettingsOpened() const { return m_bSettingsOpened; }

    // Adding the same listener again does not make it hear a result twice. It has to be removed
    // before it is destroyed, since its destructor does not do so.
    void AddPermissionsListener(PermissionsListenerBase* listener) { m_pPermissionsListeners.AddOnce(listener); }
    void RemovePermissionsListener(PermissionsListenerBase* listener) { m_pPermissionsListeners.Remove(listener); }

    void onNativeEventPermission(std::string_view strJSONEvent);

private:
    void OnAppPause(bool paused) override;

    ListenerList<PermissionsListenerBase> m_pPermissionsListeners;
    bool m_bInitialised = false;
    bool m_bSettingsOpened = false;
};

}  // namespace game
