/*
 * Moves a flyer by passing its updates to a motion and its triggers to its pilot. With
 * m_enableMotion off, the motion is not updated and the transform holds the position.
 */
#include "game/ai/machines/MachineBg.h"

#include "engine/audio/AudioController.h"
#include "engine/reflect/Describe.h"
#include "game/ai/pilots/Pilot.h"

namespace game {

DESCRIBE(MachineBg, m_enableMotion, m_motion, PlaySound)

void MachineBg::OnCreate() {
    m_pilot = GetComponent<Pilot>();
    // The null stands where other machines pass their entity; this one looks up none.
    m_motion.Attach(this, nullptr, m_pilot.get());
}

void MachineBg::Spawn(ISpawner*) {
    m_motion.Init();
}

void MachineBg::CustomUpdate() {
    if (m_enableMotion) m_motion.Update();
}

void MachineBg::CustomFixedUpdate() {
    if (m_enableMotion) m_motion.FixedUpdate();
}

Vec3 MachineBg::position() const {
    return moving() ? m_motion.position() : transform().position();
}

void MachineBg::setPosition(Vec3 position) {
    if (moving()) {
        m_motion.setPosition(position);
    } else {
        transform().setPosition(position);
    }
}

Vec3 MachineBg::target() const {
    // With no pilot, the target is where the flyer already is.
    return m_pilot ? m_pilot->target() : position();
}

void MachineBg::OnTrigger(BrainEvent trigger, const EventParams&) {
    // The pilot gets the trigger without its parameters.
    if (m_pilot) m_pilot->OnTrigger(trigger);
}

void MachineBg::OnCollisionEnter(const Collision&) {
    OnTrigger(SignalTriggers::onCollisionEnter);
}

void MachineBg::PlaySound(const std::string& clip) {
    AudioController::Play(clip, transform().position());
}

}  // namespace game
