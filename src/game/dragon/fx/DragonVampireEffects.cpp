/*
 * Plays particle bursts when the dragon is hurt or killed, and runs a dissolve effect from death
 * until revival. Both bursts are created once, kept asleep and replayed for each event, so no new
 * objects are made during play. Damage bursts grow with the damage and are limited to one per
 * interval. Each effect is optional, and the handlers skip those that are absent.
 */
#include "game/dragon/fx/DragonVampireEffects.h"

#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/corpse/DragonCorpse.h"

namespace game {

namespace {

/// Damage is counted in sixtieths of the most particles.
constexpr int DAMAGE_DIVISOR = 60;

/// Plays a burst from its start, though its object is still awake from the last time, long after that one ended.
void Replay(SceneObject& burst) {
    // Switching the object off first makes the next call a real activation, even if it was still
    // on.
    burst.SetActive(false);
    burst.SetActive(true);
    // The loop already reaches the emitters further down, so each is played without its children;
    // otherwise nested ones would be started more than once.
    for (ParticleEmitter* emitter : burst.GetComponentsInChildren<ParticleEmitter>()) emitter->Play(Children::Without);
}

}  // namespace

DESCRIBE(DragonVampireEffects, m_dissolveEffect, m_deathParticle, m_deathAttachpoint, m_damageParticle,
         m_maxDamageParticlesAmount, m_secondsBetweenSpawnDamageParticle)

int DragonVampireEffects::DamageParticleCount(float damage, int maxParticles) {
    // The fraction of the damage is dropped, and multiplying before dividing keeps small hits from
    // rounding away: 10.9 damage with a maximum of 30 gives 300 / 60 = 5.
    const int count = maxParticles * static_cast<int>(std::trunc(damage)) / DAMAGE_DIVISOR;
    // A hit that rounds to 0 still shows one particle, and 60 damage or more gives the maximum.
    // The inner max keeps the upper bound from falling below the lower one when the maximum is 0.
    return std::clamp(count, 1, std::max(1, maxParticles));
}

void DragonVampireEffects::OnCreate() {
    if (const Ptr<SceneObject> damage = m_damageParticle.CreateInstance()) {
        damage->SetActive(false);
        Transform* parent = InstanceManager::player() ? &InstanceManager::player()->transform() : &transform();
        // The burst hangs from the player if there is one, otherwise from this object. The resets
        // below clear any offset the new instance brought along.
        damage->transform().SetParent(parent, Keep::Local);
        damage->transform().setLocalPosition(Vec3());
        damage->transform().setLocalRotation(Quat::identity);
        damage->transform().setLocalScale(Vec3::one);
        m_damageParticleInstance = damage.get();
    }
    if (const Ptr<SceneObject> death = m_deathParticle.CreateInstance()) {
        death->SetActive(false);
        m_deathParticleInstance = death.get();
    }
}

void DragonVampireEffects::OnEnable() {
    Messenger::AddListener<MessengerEvents::PLAYER_DAMAGE_RECEIVED>({this, &DragonVampireEffects::OnDamage});
    Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, &DragonVampireEffects::OnKo});
    Messenger::AddListener<MessengerEvents::PLAYER_REVIVE>({this, &DragonVampireEffects::OnRevive});
}

void DragonVampireEffects::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::PLAYER_DAMAGE_RECEIVED>({this, &DragonVampireEffects::OnDamage});
    Messenger::RemoveListener<MessengerEvents::PLAYER_KO>({this, &DragonVampireEffects::OnKo});
    Messenger::RemoveListener<MessengerEvents::PLAYER_REVIVE>({this, &DragonVampireEffects::OnRevive});
}

void DragonVampireEffects::OnDamage(float damage, DamageType type, Transform*) {
    // Poison, curses and hits below 1 leave before the clock is read, so they do not use up the
    // interval.
    if (damage < 1.f || type == DamageType::POISON || type == DamageType::CURSE) return;
    const float now = static_cast<float>(Time::Now());
    // Hits within the interval are dropped, not saved up for the next burst.
    if (now - m_lastTimeDamageParticleSpawned < m_secondsBetweenSpawnDamageParticle) return;
    m_lastBurstParticles = DamageParticleCount(damage, m_maxDamageParticlesAmount);
    m_lastTimeDamageParticleSpawned = now;
    if (!m_damageParticleInstance) return;
    // The limit has to be set before the replay, so that the burst starts with the count for this
    // hit.
    if (const Ptr<ParticleEmitter> emitter = m_damageParticleInstance->GetComponent<ParticleEmitter>())
        emitter->maxParticles = m_lastBurstParticles;
    m_damageParticleInstance->transform().setPosition(transform().position());
    m_damageParticleInstance->transform().setRotation(transform().rotation());
    Replay(*m_damageParticleInstance);
}

void DragonVampireEffects::OnKo(DamageType, Transform*) {
    if (m_deathParticleInstance) {
        // Without an attach point the burst appears at this object's own position. It is placed at
        // death, since it was given no parent to follow.
        const Vec3 at = m_deathAttachpoint ? m_deathAttachpoint->position() : transform().position();
        m_deathParticleInstance->transform().setPosition(at);
        m_deathParticleInstance->transform().setRotation(transform().rotation());
        Replay(*m_deathParticleInstance);
    }
    // The dissolve does not depend on the burst and runs even if that could not be created.
    if (m_dissolveEffect) m_dissolveEffect->Execute();
}

void DragonVampireEffects::OnRevive(ReviveReason) {
    if (m_dissolveEffect) m_dissolveEffect->Reset();
}

}  // namespace game
