#pragma once

#include "engine/animation/AnimatorName.h"
#include "engine/base/Curve.h"
#include "engine/scene/Component.h"
#include "game/ai/motion/IMotion.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Animator;
class Collider;
class RigidBody;
class SphereCollider;
struct RayHit;
}  // namespace engine

namespace game {

namespace Spline {
class BezierSpline;
}
class Current;
class DragonAnimationEvents;
class DragonBoostBehaviour;
class DragonControlPlayer;
class DragonEatBehaviour;
class DragonParticleController;
class DragonPlayer;
class DragonTint;
class FlyLoopBehaviour;
class IMachine;
class RectAreaBounds;

enum class DragonMotionState {
    Idle,
    Fly,
    Fly_Down,
    Stunned,
    InsideWater,
    ExitingWater,
    OuterSpace,
    ExitingSpace,
    Intro,
    Latching,
    Dead,
    Reviving,
    ChangingArea,
    Extra_1,
    Extra_2,
    Extra_3,
    None
};

/// The payload of PLAYER_ASK_PETS_EATING: a pet that is still busy with a prey says so.
struct PetsEatingTest {
    bool m_eating = false;
};

/// Moves the player's dragon in the plane of play (x across, y up, z held at 0). Each physics step it works out the
/// velocity from its own model of force, mass, drag and gravity and sets it on the body; it turns the body towards the
/// flight direction, bends neck and tail, and runs the states of flying, swimming, outer space, latching, dying,
/// reviving, the intro and the passage to another area. Distances are world units, times seconds, angles degrees.
class DragonMotion : public Component, public IMotion, public IBroadcastListener {
    CLASS(DragonMotion, Component)

public:
    using State = DragonMotionState;
    using PetsEatingTest = game::PetsEatingTest;
    enum class ChangeAreaState { Enter, Wait_End_Eating, Loading_Next_Area, Exit };
    struct Sensors {
        Ref<Transform> top;
        Ref<Transform> bottom;
    };

    static constexpr float FlightCeiling = 370.f;
    static constexpr float SpaceStart = 171.f;
    static constexpr float GRAVITY = 9.81f;
    static constexpr float INTRO_DURATION = 2.5f;
    static constexpr float INTRO_DISPLACEMENT = 75.f;  // at model scale 1
    static constexpr float REVIVE_DURATION = 1.3f;
    static constexpr float DEAD_GRAVITY_MULTIPLIER = 5.f;
    static constexpr float WATER_GRAVITY_MULTIPLIER = 3.5f;
    static constexpr float FLY_DOWN_THRESHOLD = -0.65f;  // of the direction's y

    ~DragonMotion() override;

    // IMotion
    Quat orientation() const override;
    void setOrientation(Quat orientation) override;
    Vec3 position() const override;
    void setPosition(Vec3 position) override;
    Vec3 direction() const override { return m_direction; }
    Vec3 groundDirection() const override { return Vec3::zero; }
    Vec3 velocity() const override { return m_impulse; }
    Vec3 angularVelocity() const override;

    Ptr<RigidBody> rbody() const { return m_rbody; }
    Ptr<DragonControlPlayer> control() const { return m_controls; }
    /// The shapes on the layer "Player" with which the dragon hits and eats.
    const std::vector<Ref<Collider>>& hitColliders() const { return m_hitColliders; }
    int hitCollidersSize() const { return static_cast<int>(m_hitColliders.size()); }
    bool isLatchedMovement() const { return m_latchedOn; }
    float height() const { return m_height; }
    bool closeToGround() const { return m_closeToGround; }
    Vec3 lastGroundHit() const { return m_lastGroundHit; }
    Vec3 lastGroundHitNormal() const { return m_lastGroundHitNormal; }
    State state() const { return m_state; }
    bool insideWater() const { return m_insideWater; }
    bool canDive() const { return m_canMoveInsideWater; }
    void setCanDive(bool dive) { m_canMoveInsideWater = dive; }
    Ptr<Transform> head();
    Vec3 lastPosition() const { return m_lastPosition; }
    float lastSpeed() const { return m_lastSpeed; }
    float introDisplacement() const;
    Ptr<Current> current() const { return m_current; }
    Vec3 diePosition() const { return m_diePosition; }
    /// Around the hit shapes; creature sensors read it.
    const RectAreaBounds& hitBounds() const { return *m_hitBounds; }
    Vec3 forward() const;
    float speed() const { return m_impulseMagnitude; }
    /// 0..1 of the top speed.
    float howFast() const;
    /// The speed at which drag balances the force with the boost multiplier, gravity aside.
    virtual float absoluteMaxSpeed() const;
    bool IsInsideWater() const { return m_state == State::InsideWater; }
    bool IsInSpace() const { return m_state == State::OuterSpace; }
    bool IsAliveState() const { return m_state != State::Dead && m_state != State::Reviving; }
    virtual bool CanIResumeEating() const { return true; }
    virtual bool IsBreakingMovement() const { return false; }
    virtual bool CanChangeStateToInsideWater() const { return m_state != State::Latching; }
    virtual bool CanChangeStateToExitWater() const { return m_state != State::Latching; }
    bool useBoostOnIntro() const { return m_useBoostOnIntro; }

    // What the top speed is made of: force over friction over mass.
    float dragonForce() const { return m_dragonForce; }
    float dragonFricction() const { return m_dragonFricction; }
    float dragonMass() const { return m_dragonMass; }
    float dragonGravityModifier() const { return m_dragonGravityModifier; }
    // For a developer trying the feel of a dragon.
    void setDragonForce(float force) { m_dragonForce = force; }
    void setDragonFricction(float fricction) { m_dragonFricction = fricction; }
    void setDragonMass(float mass) { m_dragonMass = mass; }
    void setDragonGravityModifier(float modifier) { m_dragonGravityModifier = modifier; }
    float bonusSpeedMultiplier() const { return m_bonusSpeedMultiplier; }
    void setBonusSpeedMultiplier(float multiplier) { m_bonusSpeedMultiplier = multiplier; }
    float boostSpeedMultiplier() const { return m_boostSpeedMultiplier; }
    void setBoostSpeedMultiplier(float multiplier) { m_boostSpeedMultiplier = multiplier; }
    float holdSpeedMultiplier() const { return m_holdSpeedMultiplier; }
    void setHoldSpeedMultiplier(float multiplier) { m_holdSpeedMultiplier = multiplier; }
    float superSizeSpeedMultiplier() const { return m_superSizeSpeedMultiplier; }
    void setSuperSizeSpeedMultiplier(float multiplier) { m_superSizeSpeedMultiplier = multiplier; }

    virtual void ChangeState(State next);
    /// A knock-back, as a velocity. With `isDamage` the hurt animation plays.
    virtual void AddForce(Vec3 force, bool isDamage = true);
    /// Added to the impulse once, in the next physics step.
    void AddExternalForce(Vec3 force) { m_externalForce += force; }
    void AddSpeedModifier(float percent);
    void AddAirCurrentModifier(float percent) { m_airCurrentModifier += percent; }
    float airCurrentModifier() const { return m_airCurrentModifier; }
    void RecalculateDragonForce();
    float GetTargetForceMultiplier(bool includeBoost) const;
    /// The dragon broke something without harm.
    void NoDamageImpact();

    void StartIntroMovement(Vec3 target);
    void MoveToSpawnPosition(Vec3 position);
    void StartGrabPreyMovement(IMachine* prey, Transform* holdTransform);
    void EndGrabMovement();
    void StartLatchMovement(IMachine* prey, Transform* holdTransform);
    void EndLatchMovement();
    void StartLatchedOnMovement();
    void EndLatchedOnMovement();
    void StartedSkimming();
    void EndedSkimming();
    void OnPetPreFreeRevive();

    virtual void RotateToDirection(Vec3 direction, bool slowly = false, bool spin = false);
    /// Measures the height above the ground below, and whether the dragon is within 1 of it.
    virtual void CheckGround();
    void Bounce(Vec3 normal);
    void Stop();

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    virtual void CustomOnCollisionEnter(Collider& collider, Vec3 normal, Vec3 point);
    virtual void CheckOutterSpace();

    // The steps, by state
    void UpdateMovement(float dt);
    void UpdateMovementImpulse(float dt, Vec3 input, bool rotateSlowly);
    /// Where the body turns for the steering: along the ground just below, when the steering presses into it.
    Vec3 HeadingOverGround(Vec3 input) const;
    /// Takes from the impulse what would carry the snout on into a wall that it is pressed against, and backs it out.
    void HoldSnoutOffWalls(float dt);
    /// The nearest face of the level's rock along the way that is steep enough to be a wall, unless what is nearer is
    /// ground to fly over.
    static std::optional<RayHit> RockFaceAhead(Vec3 from, Vec3 way, float reach);
    void UpdateMovementToPoint(float dt, Vec3 point);
    void UpdateIdleMovement(float dt);
    void UpdateWaterMovement(float dt);
    void UpdateSpaceMovement(float dt);
    void UpdateDeadFalling(float dt);
    void UpdateDeadDrowning(float dt);
    /// The height up to which a drowned body floats: where it entered the water, less its ground sphere's radius.
    float DrowningSurface() const;
    void UpdateIntro(float dt);
    void UpdateLatching();
    void UpdateReviving(float dt);
    void UpdateChangingArea(float dt);
    void AfterFixedUpdate();
    void ComputeImpulseToZero(float dt);
    void ApplyExternalForce();
    void ApplyDrag(Vec3 acceleration, float dt);
    void SetPhysicsVelocity(Vec3 velocity);

    // Every frame
    void UpdateBodyBending();
    void UpdateHitBounds();
    void CheckAirCurrents();
    void CheckGlide();

    // Water and space
    void StartWaterMovement(Collider& water);
    void EndWaterMovement(Collider& water);
    void StartSpaceMovement();
    void EndSpaceMovement();
    void OnSpaceEnter();
    void OnSpaceExit();
    void SpaceCollision(Vec3 normal);

    void OnPlayerDied();
    State ReturnState() const;
    void SetAnimatorBool(AnimatorName name, bool value);
    void OnBonusLevelStart();
    float ClosestSplineT() const;

    // Set on the template
    float m_stunnedTime = 0.5f;
    float m_velocityBlendRate = 256.f;
    float m_rotBlendRate = 350.f;  // degrees a second
    bool m_capVerticalRotation = true;
    float m_capUpRotationAngle = 40.f;
    float m_capDownRotationAngle = 60.f;
    float m_noGlideAngle = 50.f;
    bool m_rotateOnIdle = false;
    bool m_canMoveInsideWater = false;
    bool m_disableDeadFalling = false;
    bool m_useBoostOnIntro = true;
    Curve m_introDisplacementCurve;  // the share of the displacement still to cover, over 0..1 of the intro
    float m_backBlendMultiplier = 0.35f;
    float m_cloudTrailMinSpeed = 7.5f;
    float m_outerSpaceRecoveryTime = 0.5f;
    float m_insideWaterRecoveryTime = 0.1f;

    // The physics, from the dragon's rules
    float m_dragonForce = 20.f;
    float m_dragonForcePowerupMultiplier = 0.f;  // percent
    float m_airCurrentModifier = 0.f;            // percent
    float m_dragonMass = 10.f;
    float m_dragonFricction = 15.f;
    float m_dragonGravityModifier = 0.3f;
    float m_dragonAirGravityModifier = 0.3f;
    float m_dragonAirExpMultiplier = 0.1f;
    float m_dragonAirBoostForce = 4.f;
    float m_dragonAirFreeFallMultiplier = 1.f;
    float m_dragonAirBoostFallMultiplier = 1.f;
    float m_dragonAirEnterSpeedMultiplier = 1.f;
    bool m_startingParabolic = false;
    float m_dragonWaterGravityModifier = 0.3f;
    float m_boostMultiplier = 1.f;
    float m_inverseGravityWater = -0.5f;
    float m_accWaterFactor = 0.72f;

    ChangeAreaState m_changeAreaState = ChangeAreaState::Enter;
    Ref<RigidBody> m_rbody;
    Ref<Animator> m_animator;
    Ref<FlyLoopBehaviour> m_flyLoopBehaviour;
    Ref<DragonPlayer> m_dragon;
    Ref<DragonControlPlayer> m_controls;
    Ref<DragonTint> m_dragonMaterials;
    Ref<DragonAnimationEvents> m_animationEventController;
    Ref<DragonParticleController> m_particleController;
    Ref<SphereCollider> m_mainGroundCollider;
    std::vector<Ref<Collider>> m_hitColliders;
    Ref<DragonEatBehaviour> m_eatBehaviour;
    Ref<DragonBoostBehaviour> m_boost;

    Vec3 m_impulse;
    float m_impulseMagnitude = 0.f;
    Vec3 m_direction = Vec3::right;
    Vec3 m_directionWhenBoostPressed;
    Vec3 m_externalForce;
    Quat m_desiredRotation;
    Vec3 m_angularVelocity;
    float m_bonusSpeedMultiplier = 1.f;
    float m_boostSpeedMultiplier = 1.f;
    float m_holdSpeedMultiplier = 1.f;
    float m_superSizeSpeedMultiplier = 1.f;
    float m_latchedOnSpeedMultiplier = 1.f;
    bool m_latchedOn = false;
    float m_stunnedTimer = 0.f;
    float m_height = 10.f;
    bool m_closeToGround = false;
    Vec3 m_lastGroundHit;
    Vec3 m_lastGroundHitNormal;
    Sensors m_sensor;
    State m_state = State::None;
    State m_previousState = State::Idle;
    Ref<Transform> m_head;
    Ref<Transform> m_snout;    // the tip of the snout, where the fire comes out
    bool m_snoutHeld = false;  // held off a wall that it is pressed against
    Ref<Transform> m_suction;
    Vec2 m_currentFrontBend;
    Vec2 m_currentBackBend;
    Vec3 m_startParabolicPosition;
    Vec3 m_waterEnterPosition;
    bool m_insideWater = false;
    bool m_outterSpace = false;
    std::string m_destinationArea;
    Ref<Spline::BezierSpline> m_followingSpline;
    float m_followingClosestT = 0.f;
    float m_recoverTimer = 0.f;
    bool m_waterDeepLimit = false;
    bool m_spinning = true;
    bool m_canSpin = true;
    bool m_waterMovement = false;
    bool m_isCorpseAllowed = false;
    Vec3 m_lastPosition;
    float m_lastSpeed = 0.f;
    float m_introTimer = 0.f;
    Vec3 m_introTarget;
    Ref<IMachine> m_holdPrey;
    Ref<Transform> m_holdPreyTransform;
    bool m_grab = false;
    Ref<Current> m_current;
    Vec3 m_diePosition;
    float m_reviveTimer = 0.f;
    float m_deadTimer = 0.f;
    float m_latchingTimer = 0.f;
    std::unique_ptr<RectAreaBounds> m_hitBounds;
    std::string m_previousArea;
    float m_switchAreaStart = 0.f;
    int m_limitsCheck = 0;
    Vec3 m_lastPhysicsValidPos;
    Vec3 m_lastValidPos;
    bool m_bonusLevelListener = false;
};

}  // namespace game
