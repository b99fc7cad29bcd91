// How weapons and hazards hurt the player's dragon. All do nothing while there is no dragon.
#pragma once

#include "engine/scene/Component.h"
#include "game/dragon/DamageType.h"
#include "game/meta/roster/DragonTier.h"

namespace game {
class IEntity;
}

namespace game::Strike {

bool IsDragon(const SceneObject& touched);
bool IsDragon(const Collider& touched);
bool IsGround(const Collider& touched);

/// It stuns the dragon.
void Shove(Vec3 force);
/// Away from a point, in the level plane. A knockback of 0 or less does nothing.
void Push(Vec3 from, float knockback);
/// `source` and `attacker` may be none.
void Hit(float damage, DamageType type, Transform* source, IEntity* attacker = nullptr);
/// It replaces whatever is hurting the dragon over time already.
void Afflict(float damagePerSecond, float seconds, DamageType type, Transform* source, IEntity* attacker = nullptr);

}  // namespace game::Strike
