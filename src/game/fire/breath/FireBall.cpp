/*
 * Moves a pooled ball in a straight line and ends its flight in a single blast. Shoot clears the
 * state left by the previous use; after that the timer, the creature search in OnFrame and the two
 * physics callbacks all lead to Explode, and the first to get there wins. Explode burns, halts the
 * ball and its particles, and leaves the return of the object to ReturnLater.
 */
#include "game/fire/breath/FireBall.h"

#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/core/constants/Layers.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {

DESCRIBE(FireBall, m_maxTime)

void FireBall::OnCreate() {
    m_area = GetComponentInChildren<CircleArea2D>(true).get();
    for (ParticleEmitter* emitter : GetComponentsInChildren<ParticleEmitter>(true)) m_particles.emplace_back(emitter);
    // The pool is looked up by this object's name; with no handler, ReturnLater switches the
    // object off instead.
    m_poolHandler = PoolManager::GetHandler(object().name());
}

void FireBall::SetBreath(DragonBreathBehaviour* breath) {
    m_breath = breath;
}

// The direction is used as given, so its length scales the speed, and a zero direction leaves the
// ball hanging until its time is up or something touches it.
void FireBall::Shoot(Vec3 direction, float speed) {
    m_direction = direction;
    m_speed = speed;
    m_timer = 0.f;
    m_exploded = false;
    PlayBreath(true);
}

void FireBall::PlayBreath(bool value) {
    for (ParticleEmitter* emitter : m_particles) {
        if (!emitter) continue;
        if (value) {
            emitter->Play();
        } else {
            emitter->Stop();
        }
    }
}

void FireBall::OnFrame() {
    // A ball that has gone off only waits for its pool.
    if (m_exploded) return;
    m_timer += Time::Delta();
    // Tested before the move, so a ball whose time is up explodes where the last frame left it.
    if (m_timer >= m_maxTime) {
        Explode();
        return;
    }
    transform().setPosition(transform().position() + m_direction * m_speed * Time::Delta());
    if (m_area && EntityManager::isInstanceCreated() &&
        !EntityManager::instance()->GetEntitiesInRange2D(m_area->center().xy(), m_area->radius).empty())
        Explode();
}

void FireBall::HitSomething(const SceneObject& other) {
    if ((GameConstants::Layers::GROUND_WATER & LayerMask::Of(other.layer())) != LayerMask{}) Explode();
}

void FireBall::OnTriggerEnter(Collider& other) {
    HitSomething(other.object());
}

void FireBall::OnCollisionEnter(const Collision& collision) {
    if (collision.collider) HitSomething(collision.collider->object());
}

void FireBall::Explode() {
    // Several contacts can arrive for one ball; without this guard each would burn again and
    // return the instance to the pool once more.
    if (m_exploded) return;
    m_exploded = true;
    if (m_area && EntityManager::isInstanceCreated()) {
        // The blast reaches further than the contact search: a radius of 0.5 triggers at 0.5 and
        // burns up to 1.5.
        for (Entity* entity :
             EntityManager::instance()->GetEntitiesInRange2D(m_area->center().xy(), m_area->radius * EXPLOSION_REACH)) {
            if (const Ptr<IMachine> machine = entity->machine())
                machine->Burn(&transform(), EntityType::PLAYER, KillType::BURNT, false, FireColorType::RED);
        }
    }
    m_speed = 0.f;
    PlayBreath(false);
    StartRoutine(ReturnLater());
}

Routine FireBall::ReturnLater() {
    co_await Seconds(RETURN_DELAY);
    if (m_poolHandler) {
        m_poolHandler->ReturnInstance(&object());
    } else {
        object().SetActive(false);
    }
}

}  // namespace game
