/*
 * These components adjust or watch an emitter from beside it: one replays it on a random timer,
 * one frees it from the time scale, and one returns its object to the pool once it is no longer
 * alive.
 */
#include "game/fx/particles/EmitterComponents.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "game/fx/particles/ParticleManager.h"

namespace game {

DESCRIBE(ParticleSystemAdvancedSetup, m_overrideDelay, m_delayRange, m_overrideColor, m_startColors)
DESCRIBE(ParticleSystemIgnoreTimescale)
DESCRIBE(ReturnParticleAfterFinish)

void ParticleSystemAdvancedSetup::OnCreate() {
    m_ps = GetComponent<ParticleEmitter>();
    PickColor();
    if (!m_overrideDelay) return;
    // Keeps the emitter from starting by itself, so that the first play also waits for the timer.
    m_ps->playOnEnable = false;
    m_ps->Stop();
    m_timer = m_delayRange.GetRandom();
}

void ParticleSystemAdvancedSetup::OnFrame() {
    if (!m_overrideDelay) return;
    m_timer -= Time::Delta();
    if (m_timer >= 0.f) return;
    m_ps->Stop();
    PickColor();
    m_ps->Play();
    // The emitter's duration is added so that the pause follows the effect: a duration of 2 and a
    // pause of 1.5 replay it after 3.5 seconds.
    m_timer = m_ps->duration + m_delayRange.GetRandom();
}

void ParticleSystemAdvancedSetup::PickColor() {
    if (m_overrideColor)
        m_ps->startColor = m_startColors.empty() ? Color::white : m_startColors[Random::Index(m_startColors)];
}

void ParticleSystemIgnoreTimescale::OnCreate() {
    for (ParticleEmitter* emitter : GetComponentsInChildren<ParticleEmitter>(true)) emitter->unscaledTime = true;
}

void ReturnParticleAfterFinish::OnStart() {
    m_particleSystems = GetComponent<ParticleEmitter>();
    // The handler is looked up by the object's name, so the name must be one the manager knows.
    m_handler = ParticleManager::GetHandler(name());
}

void ReturnParticleAfterFinish::OnFrame() {
    if (m_handler && m_particleSystems && !m_particleSystems->IsAlive()) m_handler->ReturnInstance(&object());
}

}  // namespace game
