/*
 * Takes the channel's answer on a China offer, filters out failures and products of other
 * features, and turns a paid order into one grant and one DRAGON_HALL_UPDATE. Listen hooks the
 * hall manager to BUY_CN_OFFER, and the manager passes the signal back to OnBuyCNOffer.
 */
#include "game/china/features/hall/HallPurchases.h"

#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/menus/china/ChinaGrants.h"

#include <algorithm>
#include <array>

namespace game::HallPurchases {

bool IsHallProduct(std::string_view sku) {
    return std::ranges::count(std::array{SMALL_PACKAGE, NORMAL_PACKAGE, HALL_UNLOCK, PALACE_UNLOCK}, sku) > 0;
}

void Listen() {
    const Ptr<KPXDragonHallManager> hall = KPXDragonHallManager::instance();
    const Callback<bool, const std::string&> listener{hall.get(), &KPXDragonHallManager::OnBuyHallProduct};
    // Removed before it is added, so that a repeated call does not leave two listeners.
    Messenger::RemoveListener<MessengerEvents::BUY_CN_OFFER>(listener);
    Messenger::AddListener<MessengerEvents::BUY_CN_OFFER>(listener);
}

bool OnBuyCNOffer(bool success, const std::string& sku) {
    if (!success || !IsHallProduct(sku)) return false;
    // Claimed once for the order; the table records the package, or unlocks the ladder, and saves at once.
    const ShopGrants::Granted granted = ChinaGrants::ClaimAndGrant(sku, PlatformChannelSDKManager::orderid);
    // An order that granted nothing announces nothing.
    if (!granted.granted) return false;
    Messenger::Broadcast<MessengerEvents::DRAGON_HALL_UPDATE>();
    return true;
}

}  // namespace game::HallPurchases
