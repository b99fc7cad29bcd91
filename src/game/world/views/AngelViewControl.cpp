/*
 * Subscribes at creation to the exits of the animator's start/end behaviours, so that leaving the
 * "Special" state deactivates the aura and harp found among the descendants. The start of a
 * special animation plays the configured sound, if there is one, at the creature's position.
 */
#include "game/world/views/AngelViewControl.h"

#include "engine/audio/AudioController.h"
#include "engine/reflect/Describe.h"
#include "game/fx/animation/StateSignals.h"

namespace game {

DESCRIBE(AngelViewControl, m_reviveAudio)

void AngelViewControl::OnCreate() {
    ViewControl::OnCreate();
    m_aura = object().FindDescendant(AURA).get();
    m_harp = object().FindDescendant(HARP).get();
    if (!m_animator) return;
    for (StartEndStateMachineBehaviour* behaviour : m_animator->FindBehaviours<StartEndStateMachineBehaviour>())
        behaviour->onStateExit.Add({this, &AngelViewControl::OnStateExit});
}

void AngelViewControl::OnStateExit(int state) {
    // One handler serves all the behaviours found, so exits from other states have to be filtered
    // out here.
    if (state != SPECIAL_HASH) return;
    for (SceneObject* shown : {m_aura.get(), m_harp.get()}) {
        if (shown) shown->SetActive(false);
    }
}

void AngelViewControl::OnSpecialAnimationEnter(SpecialAnims anim) {
    ViewControl::OnSpecialAnimationEnter(anim);
    if (!m_reviveAudio.empty()) AudioController::Play(m_reviveAudio, transform().position());
}

}  // namespace game
