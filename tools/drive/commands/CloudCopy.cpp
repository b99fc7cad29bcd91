// Staging the payment server's cloud copy of the player's channel account, as another device would have left it.

#include "drive/Driver.h"
#include "game/china/platform/KPXManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "standin/backend/Backend.h"

namespace drive {
namespace {

/// The profile as it stands, with so many coins, kept for the account by a device of another name.
void KeepCopyElsewhere(Driver&, Arguments& arguments) {
    const int64_t coins = static_cast<int64_t>(arguments.Number());
    arguments.Require("coins");
    standin::Backend* backend = standin::Backend::current();
    if (!backend) Fail("the game talks to servers of its own, which the script cannot steer");
    game::UserProfile& user = *game::UsersManager::currentUser();
    const int64_t now = user.coins();
    user.SetCurrency(game::Currency::SOFT, coins, 0);
    const std::string copy = user.ToJson().ToString();
    user.SetCurrency(game::Currency::SOFT, now, 0);
    const std::string account = game::KPXManager::instance()->openId();
    if (account.empty()) Fail("no channel account is logged in");
    backend->WithStore([&](standin::Store& store) {
        store.Document("cloudsave")
            .Set(account, Json::Object({{"copy", copy},
                                        {"current_bound", "another-device"},
                                        {"devices", Json::Array({Json("another-device")})}}));
    });
}

}  // namespace

DRIVE_COMMAND("cloud copy elsewhere", "COINS coins: the account's copy, left by another device", KeepCopyElsewhere)

}  // namespace drive
