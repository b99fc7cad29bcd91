/*
 * Answers a creature's usual questions from a motion that can be switched off. While
 * m_enableMotion is set, the getters for position, direction and speed read the motion; otherwise
 * they read the transform or give the values of a body at rest. The pilot is optional, and the
 * flock is reached through m_group.
 */
#pragma once

#include "game/ai/body/IMachine.h"
#include "game/ai/motion/MC_MotionAir.h"
#include "game/ai/pilots/Group.h"

namespace game {

class Pilot;

/// A flyer of the backdrop, in flocks or alone. Nothing the dragon does touches it, and it never dies.
class MachineBg : public IMachine {
    CLASS(MachineBg, IMachine)

public:
    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    void CustomFixedUpdate() override;

    Vec3 position() const override;
    void setPosition(Vec3 position) override;
    Vec3 direction() const override { return moving() ? m_motion.direction() : Vec3::zero; }
    Vec3 groundDirection() const override { return Vec3::zero; }
    Vec3 upVector() const override { return moving() ? m_motion.upVector() : Vec3::up; }
    // Written to the motion even when it is switched off, though upVector() goes on giving
    // Vec3::up until it is on.
    void setUpVector(Vec3 up) override { m_motion.setUpVector(up); }
    Vec3 velocity() const override { return moving() ? m_motion.velocity() : Vec3::zero; }
    Vec3 angularVelocity() const override { return moving() ? m_motion.angularVelocity() : Vec3::zero; }
    Vec3 eye() const override { return transform().position(); }
    Vec3 target() const override;

    void OnTrigger(BrainEvent trigger, const EventParams& params = {}) override;
    void FaceDirection(bool value) override { m_motion.setFaceDirection(value); }
    bool IsFacingDirection() const override { return m_motion.faceDirection(); }
    void EnterGroup(const std::shared_ptr<Group>& group) override { m_group.Enter(*this, group); }
    Ptr<Group> GetGroup() const override { return m_group.group(); }
    void LeaveGroup() override { m_group.Leave(*this); }
    void SetVelocity(Vec3 velocity) override { m_motion.SetVelocity(velocity); }

    /// What its clips call.
    void PlaySound(const std::string& clip);

    void OnCollisionEnter(const Collision& collision) override;

private:
    void OnCreate() override;
    // A disabled flyer gives up its place in the flock. Nothing here takes it back, so EnterGroup
    // has to be called again.
    void OnDisable() override { LeaveGroup(); }
    bool moving() const { return m_enableMotion; }

    bool m_enableMotion = true;
    MC_MotionAir m_motion;
    // May be empty, so it is checked before each use.
    Ref<Pilot> m_pilot;
    GroupMembership m_group;
};

}  // namespace game
