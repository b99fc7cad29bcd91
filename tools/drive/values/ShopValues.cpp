// What the shop's scripts read and set: the orders that wait on the device, the player's purse, whether the
// shop's screen is built, and the friends that the player has invited.
#include "drive/Driver.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/Scenes.h"
#include "game/china/platform/channel/QuickSave.h"
#include "game/menus/shop/ShopController.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace drive {
namespace {

using namespace game;

/// `set purse HARD 0` leaves the player that many gems, none of them paid for.
void SetPurse(Driver&, Arguments& arguments) {
    const std::string name = arguments.Word();
    const auto currency = ParseEnum<Currency>(name);
    if (!currency || *currency == Currency::NONE || *currency == Currency::COUNT) Fail("{} is no currency", name);
    UsersManager::currentUser()->SetCurrency(*currency, static_cast<int64_t>(arguments.Number()), 0);
    PersistenceFacade::instance()->Save_Request(true);
}

/// Whether an active shop has built every category and pill.
bool ShopReady() {
    const Ptr<ShopController> shop = Scenes::FindComponent<ShopController>();
    return shop && shop->ShopReady;
}

}  // namespace

DRIVE_COMMAND("set purse", "SOFT|HARD|GOLDEN_FRAGMENTS|KEYS NUMBER", SetPurse)
DRIVE_VALUE("shop.ready", ShopReady())
DRIVE_VALUE("orders.pending", static_cast<int>(QuickSave::LoadOrders().size()))
DRIVE_VALUE("referral.friends", UsersManager::currentUser()->totalReferrals)
DRIVE_VALUE("referral.unlocked", static_cast<int>(UsersManager::currentUser()->unlockedReferralRewards.size()))
DRIVE_VALUE("referral.state", std::string(EnumName(UsersManager::currentUser()->referralState)))

}  // namespace drive
