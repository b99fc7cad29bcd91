#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/RigidBody.h"

namespace engine::physics {

class Proxy;

/// The motion of one `RigidBody`. The pose kept here is the true one: the transform may show a pose between two steps.
class alignas(64) Body final {
public:
    explicit Body(RigidBody& owner);

    static void* operator new(size_t size);
    static void operator delete(void* body);

    RigidBody& owner() const { return m_owner; }
    /// The owner's, once the body has appeared.
    Transform& transform() const { return *m_transform; }
    /// Takes the owner's settings again: every step reads them for every body, and they seldom change.
    void Learn();
    bool dynamic() const { return !m_kinematic; }
    bool interpolated() const { return m_interpolate; }
    bool detectsCollisions() const { return m_detectCollisions; }
    /// The owner's, once the body has appeared.
    SceneObject& object() const { return *m_object; }
    const btVector3& position() const { return m_pose.position; }
    const btQuaternion& rotation() const { return m_pose.rotation; }
    btTransform pose() const { return btTransform(m_pose.rotation, m_pose.position); }
    /// Whether the last step changed the pose.
    bool moved() const { return m_moved; }
    /// True while this body writes its transform, which its own colliders need not hear of.
    bool writing() const { return m_writing; }

    void Attach(Proxy& proxy);
    void Detach(Proxy& proxy);
    /// In the order in which they were attached.
    std::span<Proxy* const> proxies() const {
        return {m_proxyCount <= FEW ? m_fewProxies.data() : m_moreProxies.data(), m_proxyCount};
    }

    /// Takes the transform's pose, wherever the body was.
    void Appear();
    /// Takes over what others have written to the transform: its position, its rotation or both.
    void FollowTransform();
    /// Drops all motion and all that was asked for the next step.
    void Halt();

    void MoveTo(const btVector3& position) { m_wantedPosition = position; }
    void TurnTo(const btQuaternion& rotation) { m_wantedRotation = rotation; }
    /// The change of angular velocity that an angular impulse makes.
    btVector3 SpinFrom(const btVector3& angularImpulse) const;
    btVector3 centreOfMass() const;

    /// Starts a step: gravity, forces and damping go into the velocities.
    void Accelerate(const btVector3& gravity, float seconds);
    /// Dresses `standIn` as this body for Bullet's solver to push about, and takes back the result from it.
    void LendToSolver(btRigidBody& standIn) const;
    void TakeBackFromSolver(const btRigidBody& standIn);
    /// How far the solver moved it in this step to undo overlaps; `HoldBackPush` takes back all but `share` of that.
    const btVector3& pushed() const { return m_pushed; }
    void HoldBackPush(float share);
    /// Ends a step: moves for `seconds`, though only by `share` of the way.
    void Advance(float seconds, float share);

    /// Writes to the transform the pose at `fraction` of the last step.
    void Show(float fraction);
    bool showsTruePose() const { return m_showsTruePose; }

private:
    struct Pose {
        btVector3 position{0.f, 0.f, 0.f};
        btQuaternion rotation{0.f, 0.f, 0.f, 1.f};
    };

    Pose TransformPose() const;
    btVector3 Inertia() const;
    /// 1 or 0 for each of `x` and the two flags after it.
    btVector3 FreeAxes(Freeze x) const;
    btVector3 CentreOffset() const;

    /// Most bodies have one or two colliders, which are kept in the body itself.
    static constexpr size_t FEW = 2;

    // Laid out by the passes over all bodies, each of which then pulls as few lines of a body as it can: this line is
    // read by every pass, the poses by showing, and the motion by the step. The colliders lie on the line after the
    // motion, with what the end of a step clears, as the step walks them when it moves the body.
    RigidBody& m_owner;
    Transform* m_transform = nullptr;  // the owner's, taken when the body appears
    SceneObject* m_object = nullptr;   // likewise
    bool m_kinematic = false;
    bool m_gravity = true;
    bool m_interpolate = false;
    bool m_detectCollisions = true;
    bool m_moved = false;
    bool m_writing = false;
    bool m_showsTruePose = true;

public:
    bool stale = false;  // waits in the world's list for `FollowTransform`

private:
    Flags<Freeze> m_freeze;
    int m_proxiesBelow = 0;  // of its colliders, those on objects below the body's own
    float m_mass = 1.f;
    float m_damping = 0.f;
    float m_angularDamping = 0.f;

public:
    int solverSlot = -1;  // its place among the bodies in contact, while the solver works on them

private:
    uint32_t m_proxyCount = 0;
    alignas(16) Pose m_pose;
    Pose m_before;  // at the start of the last step
    Pose m_shown;   // as read from the transform when this body last wrote or followed it

public:
    btVector3 velocity{0.f, 0.f, 0.f};
    btVector3 spin{0.f, 0.f, 0.f};  // radians per second
    btVector3 acceleration{0.f, 0.f, 0.f};
    btVector3 spinAcceleration{0.f, 0.f, 0.f};

private:
    btVector3 m_pushed{0.f, 0.f, 0.f};
    btVector3 m_centerOfMass{0.f, 0.f, 0.f};
    std::array<Proxy*, FEW> m_fewProxies{};
    std::optional<btVector3> m_wantedPosition;
    std::optional<btQuaternion> m_wantedRotation;
    std::vector<Proxy*> m_moreProxies;  // all of them, once there are more than a few
};

}  // namespace engine::physics
