#pragma once

#include "game/dragon/motion/DragonMotion.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class DragonBreathBehaviour;
class DragonHedgehogPowers;

/// The hedgehog dragon's movement: holding boost curls it into a ball that charges while it spends energy (Extra_1);
/// letting go launches the ball rolling (Extra_2), the faster the more energy it spent. The ball steers gently, bounces
/// off walls, the flight ceiling and mines, and rolls on until the energy has refilled or the player taps.
class DragonMotionHedgehog : public DragonMotion {
    CLASS(DragonMotionHedgehog, DragonMotion)

public:
    static constexpr float ARROW_GROWTH = 2.f;    // of the full length a second, while charging
    static constexpr float ARROW_SHRINK = -10.f;  // otherwise
    static constexpr float SPIKES_MIN_CHARGE = 0.1f;
    static constexpr float REQUIRED_ENERGY_DELAY = 1.f;  // seconds before a charge needs no energy to start
    static constexpr float PIVOT_RETURN_RATE = 10.f;

    float absoluteMaxSpeed() const override;
    bool CanIResumeEating() const override;
    bool IsBreakingMovement() const override { return m_state == State::Extra_2; }
    bool CanChangeStateToInsideWater() const override {
        return !Charging() && !Rolling() && m_state != State::Latching;
    }
    bool CanChangeStateToExitWater() const override { return CanChangeStateToInsideWater(); }
    void ChangeState(State next) override;
    void AddForce(Vec3 force, bool isDamage = true) override;

    Vec3 sonicImpulse() const { return m_sonicImpulse; }
    Ptr<Transform> rotationPivot() const { return m_rotationPivot; }
    /// A bounce off whatever the ball met there.
    void CustomBounce(Vec3 position, Vec3 normal);

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionStay(const Collision& collision) override;
    void CustomOnCollisionEnter(Collider& collider, Vec3 normal, Vec3 point) override;
    void CheckOutterSpace() override;

private:
    bool Charging() const { return m_state == State::Extra_1; }
    bool Rolling() const { return m_state == State::Extra_2; }
    void ModifyImpulse();
    void OnHedgehogCollision(Collider& collider, Vec3 normal, Vec3 point);
    /// How much of the energy the charge has spent, 0..1.
    float ChargeFraction() const;
    void PlaySound(const std::string& sound);

    float m_sonicMaxSpeed = 5.f;
    float m_sonicMinSpeed = 5.f;
    Vec3 m_sonicImpulse;
    float m_maxRotationSpeed = 720.f;
    float m_minRotationSpeed = 720.f;
    float m_currentRotationSpeed = 0.f;
    bool m_cheskStateForResume = true;
    Ref<Transform> m_rotationPivot;
    /// The pivot's own axis about which the ball spins.
    Vec3 m_spinAxis{0.f, 0.f, -1.f};
    Quat m_idleQuaternion;
    Quat m_currentQuaternion;
    int m_powerLevel = 0;
    float m_dpadDistance = 500.f;
    float m_currentDpadDistance = 0.f;
    float m_boostLevelStart = 0.f;
    std::string m_rollUpSound;
    std::string m_shootSound;
    std::string m_bounceSound;
    std::string m_fireParticleImpact = "FireCircle/PS_SonicDragonFireImpact";
    std::string m_megaFireParticleImpact = "FireCircle/PS_SonicDragonMegaFireImpact";
    Ref<ParticleEmitter> m_fireParticleImpactInstance;
    Ref<ParticleEmitter> m_megaFireParticleImpactInstance;
    Ref<DragonBreathBehaviour> m_breath;
    Ref<DragonHedgehogPowers> m_powers;
    float m_sonicControlSpeed = 1.f;
};

}  // namespace game
