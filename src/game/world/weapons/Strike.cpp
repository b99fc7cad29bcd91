/*
 * Turns a weapon's touch, push or damage into calls on the player's dragon. The tests sort what
 * was touched by tag or layer, while the other calls look up the dragon's motion or health afresh
 * each time and do nothing if it is not there.
 */
#include "game/world/weapons/Strike.h"

#include "engine/physics/Collider.h"
#include "game/app/InstanceManager.h"
#include "game/core/constants/Layers.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/world/entities/Entity.h"

namespace game::Strike {

namespace {

// Nothing is kept between calls, so a dragon that has gone or been replaced needs no notice here.
Ptr<DragonMotion> Motion() {
    const Ptr<DragonPlayer> dragon = InstanceManager::player();
    return dragon ? dragon->dragonMotion() : nullptr;
}

Ptr<DragonHealthBehaviour> Health() {
    const Ptr<DragonPlayer> dragon = InstanceManager::player();
    return dragon ? dragon->dragonHealthBehaviour() : nullptr;
}

/// The entity's sku names the origin of the damage, for armour by origin.
std::string_view OriginOf(IEntity* attacker) {
    return attacker ? std::string_view(attacker->sku()) : std::string_view();
}

}  // namespace

bool IsDragon(const SceneObject& touched) {
    // Goes by the tag of the touched object itself; its parents are not asked.
    return touched.tag() == "Player";
}

bool IsDragon(const Collider& touched) {
    return IsDragon(touched.object());
}

bool IsGround(const Collider& touched) {
    return GameConstants::Layers::GROUND.Has(touched.layer());
}

void Shove(Vec3 force) {
    // Passed on as given, depth included, unlike the flattened force of Push.
    if (const Ptr<DragonMotion> motion = Motion()) motion->AddForce(force, true);
}

void Push(Vec3 from, float knockback) {
    const Ptr<DragonMotion> motion = Motion();
    if (!motion || knockback <= 0.f) return;
    Vec3 away = motion->position() - from;
    // Dropped before normalizing, so the full knockback stays in the plane: an offset of (3, 4,
    // 12) with a knockback of 10 gives (6, 8, 0).
    away.z = 0.f;
    motion->AddForce(away.normalized() * knockback, true);
}

void Hit(float damage, DamageType type, Transform* source, IEntity* attacker) {
    // The cast yields none for an attacker that is not an Entity, yet its sku is still passed as
    // the origin.
    if (const Ptr<DragonHealthBehaviour> health = Health())
        health->ReceiveDamage(damage, type, source, true, OriginOf(attacker), dynamic_cast<Entity*>(attacker));
}

void Afflict(float damagePerSecond, float seconds, DamageType type, Transform* source, IEntity* attacker) {
    if (const Ptr<DragonHealthBehaviour> health = Health())
        health->ReceiveDamageOverTime(damagePerSecond, seconds, type, source, true, OriginOf(attacker),
                                      dynamic_cast<Entity*>(attacker));
}

}  // namespace game::Strike
