#include "game/world/weapons/Strike.h"

#include "engine/physics/Collider.h"
#include "game/core/constants/Layers.h"

namespace game::Strike {

bool IsDragon(const SceneObject& touched) {
    return touched.tag() == "Player";
}

bool IsDragon(const Collider& touched) {
    return IsDragon(touched.object());
}

bool IsGround(const Collider& touched) {
    return GameConstants::Layers::GROUND.Has(touched.layer());
}

void Shove(Vec3 force) {
    // TODO(dragon): DragonMotion::AddForce
}

void Push(Vec3 from, float knockback) {
    // TODO(dragon): DragonMotion::AddForce
}

void Hit(float damage, DamageType type, Transform* source, IEntity* attacker) {
    // TODO(dragon): DragonHealthBehaviour::ReceiveDamage
}

void Afflict(float damagePerSecond, float seconds, DamageType type, Transform* source, IEntity* attacker) {
    // TODO(dragon): DragonHealthBehaviour::ReceiveDamageOverTime
}

}  // namespace game::Strike
