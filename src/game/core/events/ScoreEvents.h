#pragma once

#include "game/core/events/Messenger.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class IEntity;
enum class KillType;
struct Reward;
struct ScoreMultiplier;

// The messenger events about kills and what they earn. A source may be none.

MESSENGER_EVENT(ENTITY_KILLED, Transform* source, IEntity*, const Reward&, KillType);
MESSENGER_EVENT(ENTITY_ESCAPED, Transform* prey);
MESSENGER_EVENT(FLOCK_EATEN, Transform* source, IEntity* last, const Reward&);
MESSENGER_EVENT(STAR_COMBO, Transform* source, IEntity* last, const Reward&);
MESSENGER_EVENT(LETTER_COLLECTED, const Reward&);
MESSENGER_EVENT(REWARD_APPLIED, const Reward&, Transform* source);
MESSENGER_EVENT(SCORE_MULTIPLIER_CHANGED, const ScoreMultiplier&, float fireRushMultiplier);

}  // namespace game
