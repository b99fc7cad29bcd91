#pragma once

#include "game/dragon/motion/DragonMotion.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

class DragonDinoAnimationEvents;
class Entity;

/// The dino dragon's movement: it walks along the ground, falls under its own weight where there is none, and flies
/// only while it boosts, on its jetpack. Landing hard stomps the creatures around it, each footstep stuns and kills the
/// smallest near it, and at power level 3 ramming something at speed does the same as a stomp.
class DragonMotionDino : public DragonMotion {
    CLASS(DragonMotionDino, DragonMotion)

public:
    static constexpr float STOMP_LOOKAHEAD = 0.55f;  // seconds
    static constexpr float STOMP_HEIGHT = 0.5f;
    static constexpr float STOMP_SHAKE = 0.5f;
    static constexpr float STEP_SHAKE = 0.1f;
    static constexpr float FOUND_HEIGHT = 90.f;
    static constexpr float FEET_PUSH = 1.2f;

    int powerLevel() const { return m_powerLevel; }
    bool grounded() const { return m_grounded; }
    bool stomping() const { return m_stomping; }
    float walkSpeed() const { return m_walkSpeed; }
    /// Creatures smashed and stunned by stomps, steps and head-butts since the run began.
    int smashed() const { return m_smashed; }
    int stunned() const { return m_stunned; }

    void ChangeState(State next) override;
    /// A footstep of the walk.
    void OnStep();
    /// The foot of a fall came down; always true, after which the caller plays the stomp.
    bool OnGroundStomp();

protected:
    void OnStart() override;
    void OnPhysicsStep() override;
    void CustomOnCollisionEnter(Collider& collider, Vec3 normal, Vec3 point) override;

private:
    void CustomCheckGround();
    bool GroundFound() const { return m_height < FOUND_HEIGHT; }
    bool Walkable() const;
    bool Steep() const;
    void CheckLanding();
    void CustomUpdateMovement(float dt, bool space);
    void CustomIdleMovement(float dt);
    void CustomSpaceMovement(float dt);
    void GroundDead(float dt);
    /// Where the dino stands, turned towards `left`; the impulse it keeps there.
    void StandStep(float dt, bool left);
    void FreeFall(float dt, Vec3 input);
    void RotateToGround(Vec3 direction);
    void SnapToGround();
    void SetGrounded(bool value);
    void CheckGroundStomp();
    void ClearStomp();
    void CheckFeet();
    void StunAndKill(Vec3 centre, float killRadius, float stunRadius, float stunDuration, float shake);
    Vec3 Bottom() const;
    float Gravity() const { return GRAVITY * m_freeFallGravityMultiplier; }

    float m_freeFallGravityMultiplier = 1.f;
    float m_freeFallFriction = 0.5f;
    std::vector<float> m_walkSpeedByTier = std::vector<float>(7, 0.f);
    float m_walkSpeed = 2.f;
    float m_walkBoostMultiplier = 1.5f;
    float m_walkRotationSpeed = 10.f;
    Ref<Transform> m_groundSensor;
    Ref<Transform> m_magnetSensor;
    Ref<Transform> m_snapSensor;
    bool m_belowSnapSensor = false;
    bool m_grounded = false;
    float m_maxWalkAngle = 20.f;
    float m_maxStationaryAngle = 45.f;
    float m_speedPercentageToKill = 1.f;
    float m_killArea = 2.f;
    float m_level2KillArea = 3.f;
    float m_stunArea = 4.f;
    float m_level2StunArea = 3.f;
    float m_stunDuration = 2.f;
    float m_stepKillArea = 1.f;
    float m_stepStunArea = 1.f;
    float m_stepStunDuration = 2.f;
    float m_energyDrainReduction = 1.f;
    float m_energyRefillBonus = 0.f;
    float m_currentKillArea = 2.f;
    float m_currentStunArea = 2.f;
    float m_currentStepKillArea = 2.f;
    float m_currentStepStunArea = 2.f;
    int m_powerLevel = 1;
    float m_speedToKill = 0.f;
    float m_fallSpeedToKill = 0.f;
    std::array<Entity*, 50> m_checkEntities{};
    int m_numCheckEntities = 0;
    DragonTier m_tier = DragonTier::TIER_4;
    Vec3 m_lastFeetValidPosition;
    Ref<DragonDinoAnimationEvents> m_animEvents;
    bool m_stomping = false;
    int m_smashed = 0;
    int m_stunned = 0;
};

}  // namespace game
