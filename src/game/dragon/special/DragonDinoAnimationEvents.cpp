/*
 * Turns model events into sounds and particles, placed where DragonMotionDino last met the ground
 * or where a head-butt landed. OnStart creates the emitters once, switched off, and picks the
 * sounds by power level; Step, GroundHit and OnHeadButt then reuse those emitters through PlayAt.
 * Step and GroundHit also call back into the motion, which decides whether a stomp counts. OnKo
 * and OnRevive stop and restart the jetpack particle after the base class has handled the event.
 */
#include "game/dragon/special/DragonDinoAnimationEvents.h"

#include "engine/audio/AudioController.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/special/DragonMotionDino.h"
#include "game/fx/particles/ParticleManager.h"

namespace game {

DESCRIBE(DragonDinoAnimationEvents, m_jetpack1Sound, m_jetpack2Sound, m_stepSound, m_stepParticle, m_groundStompSound,
         m_groundStompParticle, m_groundStompLevel2Sound, m_headbuttSound, m_headbutt, Step, GroundHit)

namespace {

void PlaySound(const std::string& id, const Transform& at) {
    if (!id.empty()) AudioController::Play(id, at.position());
}

}  // namespace

// Returns null for invalid data or when no emitter is made, and PlayAt accepts null, so a missing
// effect is skipped. A new emitter stays inactive until PlayAt first places it.
Ptr<ParticleEmitter> DragonDinoAnimationEvents::MakeParticle(const ParticleData& data) {
    if (!data.IsValid()) return nullptr;
    const Ptr<ParticleEmitter> particle = ParticleManager::InitLeveledParticle(data.name, nullptr);
    if (particle) {
        particle->object().SetActive(false);
        if (Scene* scene = object().scene()) particle->object().MoveToScene(*scene);
    }
    return particle;
}

void DragonDinoAnimationEvents::OnStart() {
    DragonAnimationEvents::OnStart();
    m_stepParticleInstance = MakeParticle(m_stepParticle).get();
    const Ptr<DragonPlayer> player = GetComponentInParents<DragonPlayer>();
    m_dragonMotion = player ? dynamic_cast<DragonMotionDino*>(player->dragonMotion().get()) : nullptr;
    // Without a dino motion the level counts as 0. Level 0 gets the first jetpack sound and the
    // plain stomp, level 1 the second jetpack sound with the plain stomp, and level 2 or more the
    // second of both.
    const int level = m_dragonMotion ? m_dragonMotion->powerLevel() : 0;
    setWingsWindSound(level < 1 ? m_jetpack1Sound : m_jetpack2Sound);
    m_realGroundStompSound = level < 2 ? m_groundStompSound : m_groundStompLevel2Sound;
    m_stompParticleInstance = MakeParticle(m_groundStompParticle).get();
    m_headbuttParticleInstance = MakeParticle(m_headbutt).get();
    if (const Ptr<SceneObject> jetpack = object().FindDescendant("jetpack_1"))
        m_jetpackParticle = jetpack->GetComponentInChildren<ParticleEmitter>(true).get();
}

void DragonDinoAnimationEvents::PlayAt(ParticleEmitter* particle, Vec3 point, Vec3 normal) {
    if (!particle) return;
    particle->transform().setPosition(point);
    particle->transform().setRotation(Quat::LookRotation(normal));
    particle->object().SetActive(true);
    particle->Play();
}

void DragonDinoAnimationEvents::Step() {
    PlaySound(m_stepSound, transform());
    // The footstep sound needs no motion, but the dust does, and it is placed before OnStep runs.
    if (!m_dragonMotion) return;
    PlayAt(m_stepParticleInstance.get(), m_dragonMotion->lastGroundHit(), m_dragonMotion->lastGroundHitNormal());
    m_dragonMotion->OnStep();
}

void DragonDinoAnimationEvents::GroundHit() {
    // A false result from OnGroundStomp keeps both the sound and the dust from playing.
    if (!m_dragonMotion || !m_dragonMotion->OnGroundStomp()) return;
    PlaySound(m_realGroundStompSound, transform());
    PlayAt(m_stompParticleInstance.get(), m_dragonMotion->lastGroundHit(), m_dragonMotion->lastGroundHitNormal());
}

void DragonDinoAnimationEvents::OnHeadButt(Vec3 point, Vec3 normal) {
    PlaySound(m_headbuttSound, transform());
    PlayAt(m_headbuttParticleInstance.get(), point, normal);
}

void DragonDinoAnimationEvents::OnKo(DamageType type, Transform* source) {
    DragonAnimationEvents::OnKo(type, source);
    if (m_jetpackParticle) m_jetpackParticle->Stop();
}

void DragonDinoAnimationEvents::OnRevive(ReviveReason reason) {
    DragonAnimationEvents::OnRevive(reason);
    if (m_jetpackParticle) m_jetpackParticle->Play();
}

}  // namespace game
