// What the shop's scripts read and set: the orders that wait on the device, and the player's purse.
#include "drive/Driver.h"
#include "engine/reflect/Enum.h"
#include "game/china/platform/channel/QuickSave.h"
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

}  // namespace

DRIVE_COMMAND("set purse", "SOFT|HARD|GOLDEN_FRAGMENTS|KEYS NUMBER", SetPurse)
DRIVE_VALUE("orders.pending", static_cast<int>(QuickSave::LoadOrders().size()))

}  // namespace drive
