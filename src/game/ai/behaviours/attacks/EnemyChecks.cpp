/*
 * Turns conditions about the dragon, the sensor, the creature's gold and the fury rush into brain
 * transitions. Most checks poll in OnUpdate, while the fury one waits for a broadcast between
 * OnEnter and OnExit. The edible override changes the entity for as long as its state lasts, and
 * the particle switch is a plain component that watches the pilot frame by frame.
 */
#include "game/ai/behaviours/attacks/EnemyChecks.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/DragonSense.h"
#include "game/fire/FuryRushToggled.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/entities/IEntity.h"

namespace game {
namespace {

// The cosine of 120 degrees: a dragon dead ahead gives 1, one at a right angle 0, one straight
// behind -1, and only values under -0.5 count as behind.
constexpr float BEHIND_DOT = -0.5f;

}  // namespace

DESCRIBE(IsEnemyBehind)
DESCRIBE(IsEnemyOutOfSight)
DESCRIBE(GoldCheck)
DESCRIBE(FuryToggleCheck)
DESCRIBE(Invulnerable)
DESCRIBE(OverrideEdibleValueData, tier)
DESCRIBE(OverrideEdibleValue)
DESCRIBE(ButtonActivateParticle, m_particleParent, m_particleName, m_action)

void IsEnemyBehind::OnUpdate() {
    // Without a dragon neither event goes out, and the state waits.
    const Ptr<Transform> dragon = DragonSense::Body();
    if (!dragon) return;
    const Vec3 toDragon = (dragon->position() - position()).normalized();
    Transition(Vec3::Dot(m_machine->direction(), toDragon) < BEHIND_DOT ? onTurnAround : onKeepDirection);
}

void IsEnemyOutOfSight::OnUpdate() {
    if (!Has(Signal::Warning)) Transition(onEnemyOutSight);
}

void GoldCheck::OnUpdate() {
    Transition(m_entity && m_entity->isGolden() ? isGolden : notGolden);
}

void FuryToggleCheck::OnEnter(const EventParams&) {
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
}

void FuryToggleCheck::OnExit() {
    Broadcaster::RemoveListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
}

void FuryToggleCheck::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) {
    const bool activated = Broadcaster::Payload<BroadcastEventType::FURY_RUSH_TOGGLED>(info).activated;
    Transition(activated ? onFuryOn : onFuryOff);
}

void OverrideEdibleValue::OnInitialise() {
    // Read once here and not in OnEnter, so each exit puts back the tier from initialisation,
    // whatever it was on entry.
    if (m_entity) m_tierRestoreValue = m_entity->edibleFromTier();
}

void OverrideEdibleValue::OnEnter(const EventParams&) {
    if (m_entity) m_entity->setEdibleFromTier(data().tier);
}

void OverrideEdibleValue::OnExit() {
    if (m_entity) m_entity->setEdibleFromTier(m_tierRestoreValue);
}

void ButtonActivateParticle::OnCreate() {
    m_pilot = GetComponent<Pilot>();
    if (m_particleName.empty()) return;
    m_particle = ParticleManager::InitLeveledParticle(m_particleName, m_particleParent.get());
    if (!m_particle) return;
    m_particle->object().SetActive(true);
    m_particle->Stop();
}

void ButtonActivateParticle::OnFrame() {
    if (!m_particle || !m_pilot) return;
    const bool pressed = m_pilot->IsActionPressed(m_action);
    // Acts on changes alone, so a held button does not call Play again each frame.
    if (pressed == m_activated) return;
    m_activated = pressed;
    if (pressed) {
        m_particle->Play();
    } else {
        m_particle->Stop();
    }
}

}  // namespace game
