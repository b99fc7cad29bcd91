#pragma once

#include "engine/scene/Layers.h"
#include "game/ai/body/MachineComponent.h"
#include "game/ai/body/Signals.h"
#include "game/ai/motion/IMotion.h"

namespace engine {
class RigidBody;
}

namespace game {

class DragonMotion;
class PreyAnimationEvents;
class ViewControl;

enum class MotionState { Free, Biting, Latching, Locked, Panic, FreeFall, StandUp, InLove };
enum class MotionUpVector { Up, Down, Right, Left, Forward, Back };

/// How a creature moves. The kinds move it while it is free; this keeps the states in which something else has it
/// (a cage, a bite, a fall, love), runs the generic fall, and feeds the view's movement. Play is in the x-y plane and
/// the camera looks along +z. A motion starts a cache line, so that its hot fields fall in the same lines of every one.
class alignas(64) MC_Motion : public MachineComponent, public Trackable {
    RECORD(MC_Motion)

public:
    using State = MotionState;
    using UpVector = MotionUpVector;

    static constexpr float GRAVITY = 9.8f;  // units per second squared
    static constexpr float AIR_DENSITY = 1.293f;
    static constexpr float DRAG = 1.3f;

    static Vec3 AxisOf(UpVector axis);
    /// "Ground", "GroundVisible", "PreyOnlyCollisions" and "Obstacle".
    static const LayerMask& GroundLayers();

    MC_Motion() = default;
    MC_Motion(const MC_Motion&) = delete;
    MC_Motion& operator=(const MC_Motion&) = delete;
    ~MC_Motion() override = default;

    /// Once, when the body is created.
    void Attach(IMachine* machine, IEntity* entity, Pilot* pilot);
    /// At every spawn.
    void Init();
    void Update();
    void FixedUpdate();
    void LateUpdate();

    void SetVelocity(Vec3 velocity);
    void Stop();
    void FreeFall();
    bool IsInFreeFall() const { return m_state == State::FreeFall; }
    /// Degrees between the applied and the wanted rotation.
    float AngleBetweenRotTargetRot() const;
    void OnStandUp();

    Quat orientation() const { return m_rotation; }
    void setOrientation(Quat rotation);
    /// The ground sensor's point.
    Vec3 position() const;
    void setPosition(Vec3 position);
    Vec3 direction() const { return m_direction; }
    Vec3 upVector() const { return m_upVector; }
    void setUpVector(Vec3 up) { m_upVector = up; }
    Vec3 velocity() const { return m_velocity; }
    void setVelocityValue(Vec3 velocity) { m_velocity = velocity; }
    Vec3 angularVelocity() const;
    Vec3 externalVelocity() const { return m_externalVelocity; }
    void setExternalVelocity(Vec3 velocity) { m_externalVelocity = velocity; }
    Ptr<Transform> attackTarget() const { return m_attackTarget; }
    void setAttackTarget(Transform* target) { m_attackTarget = target; }
    State state() const { return m_state; }
    float terminalVelocity() const { return m_terminalVelocity; }
    Ptr<RigidBody> rigidBody() const { return m_rbody; }

    // What the kinds answer about the ground, for the behaviours.
    virtual Vec3 groundDirection() const { return Vec3::right; }

    virtual void OnCollisionGroundEnter(const Collision* collision) {}
    virtual void OnCollisionGroundStay(const Collision& collision) {}
    virtual void OnCollisionGroundExit(const Collision* collision) {}

protected:
    virtual void ExtendedAttach() {}
    virtual void ExtendedInit() {}
    virtual void ExtendedUpdate() {}
    virtual void ExtendedFixedUpdate() {}
    virtual void OnFreeFall() {}
    virtual void ExtendedUpdateFreeFall() {}
    virtual void FaceDragon() {}
    virtual void UpdateOrientation() {}
    virtual void OnSetVelocity() {}

    /// The look rotation of every kind: a creature moving exactly sideways still turns a little to the camera.
    static Quat LookAlong(Vec3 heading, Vec3 up);
    /// The velocity that follows the pilot's impulse, the slower to turn the heavier it is.
    Vec3 FollowImpulse() const;
    /// Turns `rotation` by the yaw for heading left or right, about `up`.
    static Quat TurnToSide(Quat rotation, Vec3 heading, Vec3 up, float leftAngle, float rightAngle);
    Vec3 DragonPosition() const;
    bool Signal(Flags<SignalType> signals) const;
    Pilot& pilot() const { return *m_pilot; }
    float FixedDelta() const;

    // What the fixed tick reads, together at the front beside the parts that it reaches for: a crowd's fixed tick then
    // touches as few lines of each motion as it can.
    State m_state = State::Free;
    State m_nextState = State::Free;  // every frame's tick compares the two
    float m_mass = 1.f;
    float m_orientationSpeed = 120.f;  // degrees per second
    bool m_useAngularVelocity = false;
    bool m_hasEye = false;
    float m_terminalVelocity = 0.f;
    Ref<Transform> m_machineTransform;
    Ref<RigidBody> m_rbody;  // may be none
    Quat m_rotation;
    Quat m_targetRotation;
    Vec3 m_direction = Vec3::back;
    Vec3 m_velocity;
    Vec3 m_externalVelocity;

    // Read every frame by the other ticks.
    Vec3 m_upVector = Vec3::up;
    Ref<Transform> m_groundSensor;
    Ref<ViewControl> m_viewControl;  // may be none
    Ref<Transform> m_attackTarget;

    // Read only now and then.
    Ref<Transform> m_eye;  // may be none
    Ref<Transform> m_mouth;
    Ref<PreyAnimationEvents> m_animEvents;  // may be none
    UpVector m_defaultUpVector = UpVector::Up;
    float m_groundSensorOffset = 0.f;
    Vec3 m_acceleration;
    float m_latchBlending = 0.f;
    float m_timer = 0.f;

private:
    void CheckState();
    void ChangeState();
    void UpdateAttack();
    void UpdateAim();
    void UpdateLocked();
    void Turn(float step);
};

}  // namespace game
