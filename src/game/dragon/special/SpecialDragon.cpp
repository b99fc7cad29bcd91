/*
 * Copies a dragon's tier, scale and power level into a plain value, leaving the defaults in place
 * when the player or its data is absent.
 */
#include "game/dragon/special/SpecialDragon.h"

#include "game/dragon/DragonPlayer.h"

namespace game {

SpecialDragonSetup SpecialDragonSetup::Of(const DragonPlayer* player) {
    SpecialDragonSetup setup;
    if (!player || !player->data()) return setup;
    setup.tier = player->data()->tier();
    setup.scale = player->data()->scale();
    setup.data = DragonDataSpecial::From(player->data());
    if (setup.data) setup.powerLevel = setup.data->powerLevel();
    return setup;
}

}  // namespace game
