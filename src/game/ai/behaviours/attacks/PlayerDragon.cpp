#include "game/ai/behaviours/attacks/PlayerDragon.h"

namespace game::PlayerDragon {

std::optional<Vec3> Position() {
    // TODO(dragon): DragonPlayer::dragonMotion, for the position of the dragon
    return std::nullopt;
}

std::optional<Vec3> Direction() {
    // TODO(dragon): DragonPlayer::dragonMotion, for the heading of the dragon
    return std::nullopt;
}

std::optional<Vec3> Velocity() {
    // TODO(dragon): DragonPlayer::dragonMotion, for the velocity of the dragon
    return std::nullopt;
}

std::vector<Ptr<Transform>> HoldPoints() {
    // TODO(dragon): DragonPlayer::holdPreyPoints, for the points that dashes aim at
    return {};
}

}  // namespace game::PlayerDragon
