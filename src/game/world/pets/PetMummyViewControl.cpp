/*
 * Shows the dragon's mummy health on the pet through three states. OnInit puts the pet at rest,
 * and leaving the Revive animation starts the power phase. CustomUpdate then follows the dragon's
 * health until the phase ends, and goes either back to rest or into dying, which ends with the
 * object destroyed.
 */
#include "game/world/pets/PetMummyViewControl.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/ai/body/IMachine.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fx/animation/StateSignals.h"

namespace game {

DESCRIBE(PetMummyViewControl, m_basePosition, m_topPosition, m_effect, m_dyingTimer, m_reviveAudio)

void PetMummyViewControl::OnCreate() {
    ViewControl::OnCreate();
    if (m_animator) {
        for (StartEndStateMachineBehaviour* behaviour : m_animator->FindBehaviours<StartEndStateMachineBehaviour>())
            behaviour->onStateExit.Add({this, &PetMummyViewControl::onStateExit});
    }
    m_effectTransform = m_effect ? &m_effect->transform() : nullptr;
    m_body = GetComponent<IMachine>().get();
    // Comes last, since it uses the body found above.
    OnInit();
}

void PetMummyViewControl::SetDissolve(float amount) {
    for (Renderer* renderer : GetComponentsInChildren<Renderer>(true)) {
        for (const std::shared_ptr<Material>& material : renderer->materials()) {
            if (material) material->SetFloat("_DissolveAmount", amount);
        }
    }
}

void PetMummyViewControl::OnInit() {
    m_powerStatus = 1.f;
    SetDissolve(0.f);
    if (m_body) m_body->SetSignal(SignalType::FallDown, false);
    if (m_effect) m_effect->Stop();
    m_state = State::IDLE;
}

void PetMummyViewControl::onStateExit(int shortNameHash) {
    // The behaviours report the exits of other states here too, and those must change nothing.
    if (shortNameHash != REVIVE_HASH) return;
    if (m_effectTransform) m_effectTransform->setLocalPosition(m_basePosition);
    if (m_effect) m_effect->Play();
    m_state = State::POWER_ACTIVE;
}

void PetMummyViewControl::OnSpecialAnimationEnter(SpecialAnims anim) {
    ViewControl::OnSpecialAnimationEnter(anim);
    if (!m_reviveAudio.empty()) AudioController::Play(m_reviveAudio, transform().position());
}

void PetMummyViewControl::CustomUpdate() {
    ViewControl::CustomUpdate();
    if (m_state == State::DYING) {
        m_timer -= Time::Delta();
        if (m_timer <= 0.f) object().Destroy();
        return;
    }
    if (m_state != State::POWER_ACTIVE) return;
    const Ptr<DragonPlayer> dragon = InstanceManager::player();
    if (!dragon) return;
    const float most = dragon->mummyHealthMax();
    const float ratio = most > 0.f ? dragon->health() / most : 0.f;
    // The shown status never rises in one mummy phase: a rise means the phase is over.
    m_powerStatus = ratio > m_powerStatus ? 0.f : ratio;
    // At a status of 0.75 the effect stands a quarter of the way up and the dissolve is 0.25.
    if (m_effectTransform)
        m_effectTransform->setLocalPosition(Vec3::Lerp(m_basePosition, m_topPosition, 1.f - m_powerStatus));
    SetDissolve(1.f - m_powerStatus);
    if (m_powerStatus > std::numeric_limits<float>::min()) return;
    // OnInit also puts the status back to 1. Left at 0, it would make the next phase's first
    // health count as a rise and end that phase at once.
    if (dragon->HasMummyPowerAvailable()) return OnInit();
    m_timer = m_dyingTimer;
    if (m_body) m_body->SetSignal(SignalType::FallDown, true);
    if (m_animator) m_animator->SetTrigger("dead");
    SetDissolve(1.f);
    m_state = State::DYING;
}

}  // namespace game
