#pragma once

#include "game/core/events/Messenger.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class DragonHealthModifier;
enum class BreathType;
enum class DamageType;
enum class DragonTier;
enum class ReviveReason;
enum class SuperSizeSource;
struct PetsEatingTest;

// The messenger events about the player's dragon. A source or a health modifier may be none.

MESSENGER_EVENT(PREWARM_FURY_RUSH, BreathType, float seconds);
MESSENGER_EVENT(BIGGER_DRAGON_NEEDED, DragonTier needed, const std::string& entitySkuOrEmpty);
MESSENGER_EVENT(PLAYER_DAMAGE_RECEIVED, float amount, DamageType, Transform* source);
MESSENGER_EVENT(PLAYER_LOST_SHIELD, DamageType, Transform* source);
MESSENGER_EVENT(PLAYER_KO, DamageType, Transform* source);
MESSENGER_EVENT(PLAYER_HEALTH_MODIFIER_CHANGED, const DragonHealthModifier* from, const DragonHealthModifier* to);
MESSENGER_EVENT(PLAYER_REVIVE, ReviveReason);
MESSENGER_EVENT(PLAYER_ASK_PETS_EATING, PetsEatingTest& answer);
MESSENGER_EVENT(SUPER_SIZE_TOGGLE, bool activated, SuperSizeSource);

}  // namespace game
