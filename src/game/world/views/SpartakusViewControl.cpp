/*
 * Plays the leap and landing sounds when the animation relay signals them, and runs the stars and
 * the dizzy sound of special animation B. Entering B starts both; leaving it only arms a
 * countdown, and CustomUpdate ends both when that runs out. Spawn puts the stars and the countdown
 * back to rest.
 */
#include "game/world/views/SpartakusViewControl.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/behaviours/attacks/JumpAttacks.h"

namespace game {

DESCRIBE(SpartakusViewControl, m_stars, m_onJumpAttackAudio, m_onReceptionAudio, m_onDizzyAudio)

void SpartakusViewControl::OnCreate() {
    ViewControl::OnCreate();
    const Ptr<SpartakusAnimationEvents> events = GetComponentInChildren<SpartakusAnimationEvents>(true);
    if (!events) return;
    events->onJumpImpulse.Add({this, [this] { m_jumpAttackSound.Play(m_onJumpAttackAudio, transform()); }});
    events->onJumpReception.Add({this, [this] { m_receptionSound.Play(m_onReceptionAudio, transform()); }});
}

void SpartakusViewControl::Spawn(ISpawner* spawner) {
    ViewControl::Spawn(spawner);
    // The base spawn clears special animation B without calling the exit hook, so the stars are
    // put out here.
    ShowStars(false);
    m_timer = 0.f;
}

void SpartakusViewControl::ShowStars(bool shown) {
    if (m_stars) m_stars->SetActive(shown);
}

void SpartakusViewControl::OnSpecialAnimationEnter(SpecialAnims anim) {
    if (anim != SpecialAnims::B) return;
    // A sound that has played to its end is gone by itself; one still playing is let go where the stars end.
    m_dizzySound.Play(m_onDizzyAudio, transform());
    ShowStars(true);
}

void SpartakusViewControl::OnSpecialAnimationExit(SpecialAnims anim) {
    if (anim == SpecialAnims::B) m_timer = STARS_AFTER_DIZZY_SECONDS;
}

void SpartakusViewControl::CustomUpdate() {
    ViewControl::CustomUpdate();
    // Zero means that no countdown is running, as during a first dizzy spell. Without this return
    // the stars would go out on the next update.
    if (m_timer <= 0.f) return;
    m_timer -= Time::Delta();
    if (m_timer > 0.f) return;
    ShowStars(false);
    m_dizzySound.Release();
}

void SpartakusViewControl::RemoveAudios() {
    ViewControl::RemoveAudios();
    for (AttachedSound* sound : {&m_jumpAttackSound, &m_receptionSound, &m_dizzySound}) sound->Release();
}

}  // namespace game
