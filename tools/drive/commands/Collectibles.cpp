// The run's egg, which the level hides in one of its places: a script can hand it to the dragon wherever it lies.

#include "drive/Driver.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"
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

}  // namespace

DRIVE_COMMAND("bring egg", "to dragon", BringEgg)

}  // namespace drive
