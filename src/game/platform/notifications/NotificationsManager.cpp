/*
 * Forwards notification calls to the native side by operation name, and passes the device's push
 * token on to the server. The token arrives in a native event and is kept until OnFrame finds a
 * logged-in session to send it with. Initialise registers the endpoint that this command uses, and
 * sets the flag without which the enabled-state methods do nothing.
 */
#include "game/platform/notifications/NotificationsManager.h"

#include "engine/reflect/Describe.h"
#include "game/content/settings/KestioSettings.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"
#include "game/platform/native/NativeClass.h"
#include "game/platform/native/NativeEventsManager.h"

namespace game {
namespace {

// A bundle ID of "a.b" gives "a.b.defaultnotificationchannel". Without settings the name is empty.
std::string DefaultChannel() {
    const std::shared_ptr<KestioSettings> settings = KestioSettings::Load();
    return settings ? settings->GetBundleID() + ".defaultnotificationchannel" : "";
}

}  // namespace

DESCRIBE(NotificationsManager)

void NotificationsManager::Initialise() {
    KESTIO_NATIVE.Call("Notifications_Initialise", {DefaultChannel()});
    // Has to be known to NetworkManager before OnFrame sends its command to this endpoint.
    NetworkManager::SharedInstance()->RegistryEndPoint(
        NOTIFICATION_REGISTER_EP, EPacketEncryption::E_ENCRYPTION_NONE, {200, 401, 500},
        [](const std::string&, const std::string&, int) { return false; });
    m_bInitialised = true;
}

void NotificationsManager::Deinitialise() {
    KESTIO_NATIVE.Call("Notifications_Deinitialise");
}

void NotificationsManager::ScheduleNotification(std::string_view strSKU, std::string_view strBody,
                                                std::string_view strAction, int iTimeLeft,
                                                std::string_view strNotificationChannel) {
    // Copied into a string of its own, since the default name is built on the spot and a view of
    // it would dangle.
    const std::string channel = strNotificationChannel.empty() ? DefaultChannel() : std::string(strNotificationChannel);
    KESTIO_NATIVE.Call("Notifications_ScheduleNotification", {strSKU, strBody, strAction, iTimeLeft, channel});
}

void NotificationsManager::CancelNotification(std::string_view strSKU) {
    KESTIO_NATIVE.Call("Notifications_CancelNotification", {strSKU});
}

void NotificationsManager::CancelAllNotifications() {
    KESTIO_NATIVE.Call("Notifications_CancelAllNotifications");
}

void NotificationsManager::SetNotificationsEnabled(bool bEnabled) {
    // The request is dropped, not kept for later, so a caller has to repeat it after Initialise.
    if (m_bInitialised) KESTIO_NATIVE.Call("Notifications_SetNotificationsEnabled", {bEnabled});
}

bool NotificationsManager::GetNotificationsEnabled() const {
    // The flag is tested first, so the native side is not asked before it has been initialised.
    return m_bInitialised && KESTIO_NATIVE.Call("Notifications_GetNotificationsEnabled").AsBool();
}

bool NotificationsManager::GetSystemNotificationSettingsEnabled() const {
    return m_bInitialised && KESTIO_NATIVE.Call("Notifications_GetSystemNotificationsEnabled").AsBool();
}

void NotificationsManager::onNativeEventNotification(std::string_view strJSONEvent) {
    const NativeEvent event(strJSONEvent);
    // Other events may come through the same entry and are ignored.
    if (event.name != "NotificationsGCMInfo") return;
    // Stored before the listeners run, so they can already read it with GetDeviceToken.
    m_strReceivedRegistrationID = event.parameters["regID"].AsString();
    m_pNotificationsListeners.Notify(&NotificationsListenerBase::onDeviceRegistered);
}

void NotificationsManager::OnFrame() {
    // Token and login may come in either order, so both are polled every frame until the one send
    // is done.
    if (m_bDeviceWasRegistered || !IsDeviceTokenReceived()) return;
    const Ptr<GameSessionManager> session = GameSessionManager::SharedInstance();
    if (!session->IsLogged()) return;
    // A separate set of parameters: the token is added to this command, not to the session's
    // credentials.
    UrlParams parameters = session->credentials();
    parameters["deviceToken"] = m_strReceivedRegistrationID;
    ServerManager::SharedInstance()->SendCommand(NOTIFICATION_REGISTER_EP, parameters);
    // Marks the command as sent; it does not wait for the server's answer.
    m_bDeviceWasRegistered = true;
}

}  // namespace game
