// What a script can read of the player's dragon. Each is none while there is no dragon.
#include "drive/Driver.h"
#include "engine/reflect/Enum.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"

namespace drive {
namespace {

template <class Read>
Json OfDragon(Read read) {
    const Ptr<game::DragonPlayer> dragon = game::InstanceManager::player();
    return dragon ? Json(read(*dragon)) : Json();
}

}  // namespace

DRIVE_VALUE("dragon.health", OfDragon([](const game::DragonPlayer& d) { return d.health(); }))
DRIVE_VALUE("dragon.healthMax", OfDragon([](const game::DragonPlayer& d) { return d.healthMax(); }))
DRIVE_VALUE("dragon.energy", OfDragon([](const game::DragonPlayer& d) { return d.energy(); }))
DRIVE_VALUE("dragon.energyMax", OfDragon([](const game::DragonPlayer& d) { return d.energyMax(); }))
DRIVE_VALUE("dragon.alive", OfDragon([](const game::DragonPlayer& d) { return d.IsAlive(); }))
DRIVE_VALUE("dragon.boosting", OfDragon([](const game::DragonPlayer& d) {
                return d.dragonBoostBehaviour() && d.dragonBoostBehaviour()->IsBoostActive();
            }))
DRIVE_VALUE("dragon.state", OfDragon([](const game::DragonPlayer& d) {
                return d.dragonMotion() ? std::string(EnumName(d.dragonMotion()->state())) : std::string();
            }))
DRIVE_VALUE("dragon.speed",
            OfDragon([](const game::DragonPlayer& d) { return d.dragonMotion() ? d.dragonMotion()->speed() : 0.f; }))
DRIVE_VALUE("dragon.eating", OfDragon([](const game::DragonPlayer& d) {
                return d.dragonEatBehaviour() ? d.dragonEatBehaviour()->PreyCount : 0;
            }))

}  // namespace drive
