#pragma once

#include "game/ai/body/Machine.h"
#include "game/ai/motion/MC_MotionWagon.h"
#include "game/world/weapons/Explosive.h"

namespace game {

/// A mine wagon on rails. It ends against the ground or the dragon, in a blast if it carries one.
class MachineWagon : public Machine {
    CLASS(MachineWagon, Machine)

public:
    MachineWagon() { m_motion = &m_wagonMotion; }

    /// The spawner's rails, after each spawn.
    void SetRails(BSpline::BezierSpline* rails) { m_wagonMotion.setRails(rails); }
    Vec3 groundDirection() const override { return m_wagonMotion.direction(); }

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision&) override {}
    void OnCollisionExit(const Collision&) override {}
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider&) override {}

protected:
    void OnCreate() override;

private:
    static constexpr float KNOCKBACK = 2.f;

    void Crash(bool byPlayer);

    MC_MotionWagon m_wagonMotion;
    bool m_canExplode = false;
    float m_explosionDamage = 5.f;
    float m_explosionRadius = 0.f;
    float m_explosionCameraShake = 1.f;  // seconds
    std::optional<Explosive> m_explosive;
};

}  // namespace game
