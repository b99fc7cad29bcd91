/*
 * These components each wait for their own cue, such as a trigger, an animation state, a date or a
 * timer, and then bring an effect into the scene. Some draw on a pool through ParticleData, others
 * ask ParticleManager for a levelled emitter or copy a template. The two delayed ones share
 * Expires, which counts in frame time and fires once for each time the timer is set.
 */
#include "game/fx/particles/EffectSpawners.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "game/devtools/DebugSettings.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/live/seasons/SeasonManager.h"

namespace game {
namespace {

void Start(ParticleEmitter* emitter) {
    // Lets callers pass on an emitter that could not be had.
    if (!emitter) return;
    emitter->object().SetActive(true);
    emitter->Play();
}

/// Runs a timer that is above 0 down by the frame, and says whether it has just ended.
bool Expires(float& timer) {
    // A timer at or below 0 is left alone, so the end is reported once: 0.05 with frames of 0.02
    // goes to 0.03, 0.01 and -0.01, giving true on the third frame and false from then on.
    return timer > 0.f && (timer -= Time::Delta()) <= 0.f;
}

}  // namespace

DESCRIBE(ParticleTrigger, m_particle, m_event)
DESCRIBE(SpawnParticleSystem, m_particleSystemData, m_delay, m_attach)
DESCRIBE(InstantiateLeveledParticle, particle, playOnStart)
DESCRIBE(InstantiateByDateTime, m_resourcePath, m_useLeveledParticle, m_isNewYear, m_isChineseNewYear)
DESCRIBE(InstantiateInSeconds, m_template, m_targetParent, m_delay)

void ParticleTrigger::OnTriggerEnter(Collider& other) {
    if (m_event != TriggerEvent::Exit) SpawnFor(other);
}

void ParticleTrigger::OnTriggerExit(Collider& other) {
    if (m_event != TriggerEvent::Enter) SpawnFor(other);
}

void ParticleTrigger::SpawnFor(const Collider& other) {
    if (other.object().tag() != "Player") return;
    // The trigger needs a collider on its own object, whose bounds give the point nearest to the
    // visitor.
    const Vec3 touched = GetComponent<Collider>()->bounds().ClosestPoint(other.transform().position());
    if (const Ptr<SceneObject> effect = m_particle.Spawn(touched))
        effect->transform().setRotation(other.transform().rotation());
}

void SpawnParticleSystem::OnStateEnter(Animator& animator, const StateInfo&, int) {
    m_particleSystemData.CreatePool();
    m_timer = m_delay;
    // With no delay the timer starts at or below 0, so OnStateUpdate cannot spawn a second one.
    if (m_delay <= 0.f) Spawn(animator);
}

void SpawnParticleSystem::OnStateUpdate(Animator& animator, const StateInfo&, int) {
    if (Expires(m_timer)) Spawn(animator);
}

void SpawnParticleSystem::Spawn(Animator& animator) {
    m_attach ? m_particleSystemData.Spawn(&animator.transform()) : m_particleSystemData.Spawn();
}

void InstantiateLeveledParticle::OnStart() {
    if (particle.empty()) return;
    const Ptr<ParticleEmitter> emitter = ParticleManager::InitLeveledParticle(particle, &transform());
    if (playOnStart) Start(emitter);
}

void InstantiateByDateTime::OnCreate() {
    const bool isTheDay =
        (m_isNewYear && SeasonManager::IsNewYear()) || (m_isChineseNewYear && SeasonManager::IsChineseNewYear());
    // The debug setting overrides the date, even when neither festival is ticked.
    if (!isTheDay && !DebugSettings::specialDates()) return;
    if (m_useLeveledParticle) {
        Start(ParticleManager::InitLeveledParticle(m_resourcePath, &transform()));
    } else if (const Ptr<SceneObject> source = Resources::LoadTemplate(m_resourcePath)) {
        source->Instantiate(&object());
    }
}

void InstantiateInSeconds::OnCreate() {
    if (m_delay <= 0.f) Instantiate();
}

void InstantiateInSeconds::OnFrame() {
    // Counts the public delay itself down. One that was 0 or less has been served in OnCreate and
    // never expires here.
    if (Expires(m_delay)) Instantiate();
}

void InstantiateInSeconds::Instantiate() const {
    if (!m_template) return;
    m_template->Instantiate(m_targetParent ? &m_targetParent->object() : &object());
}

}  // namespace game
