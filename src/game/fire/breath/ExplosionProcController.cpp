/*
 * Counts down a delay and then fires the animator's trigger once, while a second component is set
 * to disable the object later. Explode starts or restarts both.
 */
#include "game/fire/breath/ExplosionProcController.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/core/components/DisableInSeconds.h"
#include "game/fire/breath/FireTypeAutoSelector.h"

namespace game {

namespace {

constexpr float START_MARGIN = 0.01f;  // seconds
constexpr float LINGER = 1.f;          // seconds after the delay

}  // namespace

DESCRIBE(ExplosionProcController, m_animator, m_disableInSecs, m_fireAutoSelector)

void ExplosionProcController::OnCreate() {
    // Each search only fills a reference that wasn't set beforehand.
    if (!m_animator) m_animator = GetComponentInChildren<Animator>(true).get();
    if (!m_disableInSecs) m_disableInSecs = GetComponent<DisableInSeconds>().get();
    if (!m_fireAutoSelector) m_fireAutoSelector = GetComponentInChildren<FireTypeAutoSelector>(true).get();
}

void ExplosionProcController::Explode(float delay, FireColorType color) {
    // The margin keeps the timer above zero even for a delay of 0; OnFrame takes zero or less as
    // idle and would never trigger.
    m_timer = delay + START_MARGIN;
    if (m_disableInSecs) {
        m_disableInSecs->setActiveTime(delay + LINGER);
        m_disableInSecs->Activate();
    }
    if (m_fireAutoSelector) m_fireAutoSelector->m_fireType = color;
}

void ExplosionProcController::OnFrame() {
    if (m_timer <= 0.f) return;
    m_timer -= Time::Delta();
    if (m_timer <= 0.f && m_animator) m_animator->SetTrigger("explode");
}

}  // namespace game
