#include "game/world/entities/PlayerTier.h"

namespace game {

std::optional<DragonTier> PlayerTier() {
    return std::nullopt;  // TODO(dragon): DragonPlayer's tier, of InstanceManager::player
}

}  // namespace game
