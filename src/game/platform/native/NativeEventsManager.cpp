/*
 * Routes native events, which arrive as JSON text, to the managers that handle them. onNativeEvent
 * parses the text to read its type, looks the type up in ROUTES and passes the original text on,
 * so a handler such as the one in PermissionsManager parses it again for the name and parameters.
 * A new type of event needs a row in ROUTES, since a type without one is dropped silently.
 */
#include "game/platform/native/NativeEventsManager.h"

#include "engine/reflect/Describe.h"
#include "game/analytics/tracking/MarketingManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/chat/XMPPManager.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/platform/native/PermissionsManager.h"
#include "game/platform/notifications/NotificationsManager.h"
#include "game/platform/services/GameCenterManager.h"
#include "game/platform/social/logins/WeiboManager.h"
#include "game/shop/store/StoreManager.h"

namespace game {
namespace {

struct Route {
    std::string_view type;
    void (*deliver)(const std::string& event);
};

// Turns a member function into the plain function pointer that a Route holds: manager and handler
// are template arguments, so there is nothing to capture. The manager is looked up at delivery,
// and has to exist by then.
template <class Manager, auto handler>
void To(const std::string& event) {
    (Manager::SharedInstance().get()->*handler)(event);
}

constexpr Route ROUTES[] = {
    {"EventTypeDevice", To<DeviceUtilsManager, &DeviceUtilsManager::onNativeEventDevice>},
    {"EventTypeNetwork", To<NetworkManager, &NetworkManager::onNativeEventNetwork>},
    {"EventTypeNotification", To<NotificationsManager, &NotificationsManager::onNativeEventNotification>},
    {"EventTypeGameCenter", To<GameCenterManager, &GameCenterManager::onNativeEventGameCenter>},
    {"EventTypeStore", To<StoreManager, &StoreManager::onNativeEventStore>},
    {"EventTypeWeibo", To<WeiboManager, &WeiboManager::onNativeEventWeibo>},
    {"EventTypePermissions", To<PermissionsManager, &PermissionsManager::onNativeEventPermission>},
    {"EventTypeFlurry", To<FlurryManager, &FlurryManager::onNativeEventFlurry>},
    {"EventTypeAdColony", To<AdColonyManager, &AdColonyManager::onNativeEventAdColony>},
    {"EventTypeChartBoost", To<ChartBoostManager, &ChartBoostManager::onNativeEventChartBoost>},
    {"EventTypeXMPP", To<XMPPManager, &XMPPManager::onNativeEventXMPP>},
};

}  // namespace

DESCRIBE(NativeEventsManager, onNativeEvent)

NativeEvent::NativeEvent(std::string_view json) {
    const Json event = Json::Parse(json);
    type = event["EVENT_TYPE"].AsString();
    name = event["EVENT_NAME"].AsString();
    parameters = event["EVENT_PARAMS"];
}

void NativeEventsManager::onNativeEvent(const std::string& strJSONEvent) {
    // A text that is no event has an empty type, which matches no row, so it is dropped here as
    // well.
    const auto route = std::ranges::find(ROUTES, NativeEvent(strJSONEvent).type, &Route::type);
    if (route != std::end(ROUTES)) route->deliver(strJSONEvent);
}

}  // namespace game
