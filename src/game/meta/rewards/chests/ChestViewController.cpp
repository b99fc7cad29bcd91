/*
 * Drives a chest's animator, sounds and effects. Open only picks the view and sets the trigger;
 * the effects start in OnLidOpen, which the animation raises, so the reward type has to be stored
 * by then. The setups are copied into an array indexed by reward type when the component is
 * created, and the later methods read that array.
 */
#include "game/meta/rewards/chests/ChestViewController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/time/RoutineRunner.h"

namespace game {

DESCRIBE(ChestViewRewardSetup, type, view, openFX, openLoopFX)
DESCRIBE(ChestViewController, m_glowFX, m_rewardSetups, m_openSFX, m_closeSFX, m_resultsSFX, OnChestOpen,
         OnChestAnimLanded, OnLidOpen, OnChestLanded, OnCameraShake)

namespace {

constexpr float OPEN_FX_SECONDS = 1.5f;  // real time: the burst ends while the game is paused too

void Play(const std::string& sound) {
    if (!sound.empty()) AudioController::Play(sound);
}

}  // namespace

void ChestViewController::OnCreate() {
    // A later setup of one type replaces an earlier one.
    for (const RewardSetup& setup : m_rewardSetups) {
        const auto index = static_cast<size_t>(setup.type);
        // The check skips a setup whose type is COUNT or beyond, which would write past the array.
        if (index < m_setupsByType.size()) m_setupsByType[index] = setup;
    }
    m_animator = GetComponent<Animator>().get();
    StopAllFX();
}

const ChestViewRewardSetup* ChestViewController::currentRewardSetup() const {
    const auto index = static_cast<size_t>(m_rewardType);
    return index < m_setupsByType.size() ? &m_setupsByType[index] : nullptr;
}

void ChestViewController::ToggleFX(const Ref<SceneObject>& fx, bool on) {
    if (!fx) return;
    fx->SetActive(on);
    if (!on) return;
    // Emitters are cleared before they play, so particles left from an earlier opening don't show
    // in the new one. The object is made active first.
    for (ParticleEmitter* emitter : fx->GetComponentsInChildren<ParticleEmitter>(true)) {
        emitter->Clear();
        emitter->Play();
    }
}

void ChestViewController::StopAllFX() {
    ShowGlowFX(false);
    for (const RewardSetup& setup : m_setupsByType) {
        ToggleFX(setup.openFX, false);
        ToggleFX(setup.openLoopFX, false);
    }
}

void ChestViewController::Trigger(std::string_view trigger) {
    if (m_animator) m_animator->SetTrigger(AnimatorName(trigger));
}

void ChestViewController::Open(ChestRewardType rewardType, bool instant) {
    if (instant) {
        Trigger("open_pose");
    } else {
        Trigger("open");
        Play(m_openSFX);
    }
    for (const RewardSetup& setup : m_setupsByType) {
        // Types without a setup have no view and are passed over, so an unknown reward simply
        // hides the other views.
        if (setup.view) setup.view->SetActive(setup.type == rewardType);
    }
    // m_rewardType still names the previous reward here, so this stops the effects of the last
    // opening. It must stay above the assignment below.
    if (const RewardSetup* shown = currentRewardSetup()) {
        ToggleFX(shown->openFX, false);
        ToggleFX(shown->openLoopFX, false);
    }
    m_rewardType = rewardType;
}

void ChestViewController::Close() {
    Trigger("close");
    StopAllFX();
    Play(m_closeSFX);
}

void ChestViewController::ResultsAnim() {
    StopAllFX();
    Trigger("results_in");
}

void ChestViewController::OnLidOpen() {
    ShowGlowFX(false);
    const RewardSetup* setup = currentRewardSetup();
    if (setup) {
        ToggleFX(setup->openFX, true);
        ToggleFX(setup->openLoopFX, true);
        // The delayed call keeps its own reference to the burst, so it stops the one started here
        // even if the chest has since been opened on another reward. The loop effect is left
        // running until StopAllFX or the next Open.
        const Ref<SceneObject> burst = setup->openFX;
        RoutineRunner::DelayedCall({this, [burst] { ToggleFX(burst, false); }}, OPEN_FX_SECONDS, true);
    }
    // Raised even when there is no setup, so listeners waiting for the lid aren't held up by
    // missing effects.
    OnChestOpen.Invoke();
}

void ChestViewController::OnChestLanded() {
    Play(m_resultsSFX);
    OnChestAnimLanded.Invoke();
}

void ChestViewController::OnCameraShake() {
    Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(0.1f, 0.5f);
}

}  // namespace game
