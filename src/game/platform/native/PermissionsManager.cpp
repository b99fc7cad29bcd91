/*
 * Asks the framework's native layer about permissions and passes its answers on to listeners. The
 * status methods answer at once, while a request returns nothing and its result arrives later
 * through onNativeEventPermission, which NativeEventsManager calls. Android permissions are named
 * by text and iOS ones by number, and both share the same status values.
 */
#include "game/platform/native/PermissionsManager.h"

#include "engine/reflect/Describe.h"
#include "game/platform/native/NativeClass.h"
#include "game/platform/native/NativeEventsManager.h"

namespace game {
namespace {

// An Android answer has to carry this number. A missing one reads as 0, which is AppleMusic, and
// would go to the iOS listeners.
constexpr int NOT_IOS = -1;

EPermissionStatus StatusOf(const Json& answer) {
    // The default matters: no answer would otherwise read as 0, which is E_PERMISSION_GRANTED.
    // With it, a device that lacks the method counts as denied.
    return static_cast<EPermissionStatus>(answer.AsInt(static_cast<int>(EPermissionStatus::E_PERMISSION_DENIED)));
}

}  // namespace

DESCRIBE(PermissionsManager)

void PermissionsManager::Initialise() {
    // The exchange sets the flag and gives its old value, so the native side is initialised on the
    // first call and later calls do nothing.
    if (!std::exchange(m_bInitialised, true)) KESTIO_NATIVE.Call("PermissionsManager_Initialise");
}

EPermissionStatus PermissionsManager::GetAndroidPermissionStatus(std::string_view strPermission) const {
    return StatusOf(KESTIO_NATIVE.Call("PermissionsManager_GetAndroidPermissionStatus", {strPermission}));
}

EPermissionStatus PermissionsManager::GetIOSPermissionStatus(EIOSPermission permission) const {
    return StatusOf(KESTIO_NATIVE.Call("PermissionsManager_GetIOSPermissionStatus", {static_cast<int>(permission)}));
}

void PermissionsManager::RequestAndroidPermission(std::string_view strPermission) {
    KESTIO_NATIVE.Call("PermissionsManager_RequestAndroidPermission", {strPermission});
}

void PermissionsManager::RequestIOSPermission(EIOSPermission permission) {
    KESTIO_NATIVE.Call("PermissionsManager_RequestIOSPermission", {static_cast<int>(permission)});
}

void PermissionsManager::OpenPermissionSettings() {
    m_bSettingsOpened = true;
    KESTIO_NATIVE.Call("PermissionsManager_OpenPermissionSettings");
}

void PermissionsManager::OnAppPause(bool paused) {
    // Leaving for the settings page pauses the app too, so the flag must outlast the pause and is
    // cleared on the return.
    if (!paused) m_bSettingsOpened = false;
}

void PermissionsManager::onNativeEventPermission(std::string_view strJSONEvent) {
    const NativeEvent event(strJSONEvent);
    // Other events of the permission type are ignored.
    if (event.name != "PermissionStatus") return;
    const EPermissionStatus status = StatusOf(event.parameters["status"]);
    const int iosPermission = event.parameters["iOSPermission"].AsInt();
    if (iosPermission == NOT_IOS) {
        m_pPermissionsListeners.Notify(&PermissionsListenerBase::onAndroidPermissionResult,
                                       event.parameters["androidPermission"].AsString(), status);
    } else {
        m_pPermissionsListeners.Notify(&PermissionsListenerBase::onIOSPermissionResult,
                                       static_cast<EIOSPermission>(iosPermission), status);
    }
}

}  // namespace game
