// The run's egg, which the level hides in one of its places, and the day's chests that it places: a script can hand
// them to the dragon wherever they lie.

#include "drive/Driver.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/meta/rewards/chests/Chest.h"
#include "game/world/collectibles/Collectible.h"
#include "game/world/collectibles/CollectiblesManager.h"

namespace drive {
namespace {

using namespace game;

void BringEgg(Driver& driver, Arguments& arguments) {
    arguments.Require("to dragon");
    const Ptr<CollectibleEgg> egg = CollectiblesManager::egg();
    if (!egg) Fail("this run hides no egg");
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) Fail("there is no dragon");
    egg->transform().setPosition(player->transform().position());
    driver.Step();
}

/// The nearest of the level's chests that is still to be found.
void BringChest(Driver& driver, Arguments& arguments) {
    arguments.Require("to dragon");
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) Fail("there is no dragon");
    const Ptr<CollectibleChest> chest = CollectiblesManager::GetClosestActiveChest(player->transform().position());
    if (!chest) Fail("this run has no chest left to find");
    chest->transform().setPosition(player->transform().position());
    driver.Step();
}

/// Hands the dragon the nearest of the level's chests still to be found that are video chests, or that are not.
void BringChestOfKind(Driver& driver, bool video) {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) Fail("there is no dragon");
    CollectibleChest* nearest = nullptr;
    float nearestSquared = 0.f;
    for (CollectibleChest* chest : CollectiblesManager::chests()) {
        if (!chest || !chest->chestData() || chest->chestData()->collected()) continue;
        if (KPXAdsManager::instance()->IsCNVideoChest(chest->chestData()) != video) continue;
        const float squared = (chest->transform().position() - player->transform().position()).lengthSquared();
        if (!nearest || squared < nearestSquared) std::tie(nearest, nearestSquared) = std::pair(chest, squared);
    }
    if (!nearest && video) Fail("this run has no video chest left to find");
    if (!nearest) Fail("this run has no coin chest left to find");
    nearest->transform().setPosition(player->transform().position());
    driver.Step();
}

void BringVideoChest(Driver& driver, Arguments& arguments) {
    arguments.Require("chest to dragon");
    BringChestOfKind(driver, true);
}

void BringCoinChest(Driver& driver, Arguments& arguments) {
    arguments.Require("chest to dragon");
    BringChestOfKind(driver, false);
}

}  // namespace

DRIVE_COMMAND("bring video", "chest to dragon", BringVideoChest)
DRIVE_COMMAND("bring coin", "chest to dragon", BringCoinChest)
DRIVE_COMMAND("bring egg", "to dragon", BringEgg)
DRIVE_COMMAND("bring chest", "to dragon", BringChest)

}  // namespace drive
