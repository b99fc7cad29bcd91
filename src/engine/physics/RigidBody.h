#pragma once

#include "engine/scene/Component.h"

namespace engine {

namespace physics {
class Body;
class World;
}  // namespace physics

/// Along and about the world's axes.
enum class Freeze {
    PositionX = 1,
    PositionY = 2,
    PositionZ = 4,
    Position = 7,
    RotationX = 8,
    RotationY = 16,
    RotationZ = 32,
    Rotation = 56,
    All = 63,
};

enum class ForceMode {
    Force,           ///< Acts during the next step, and depends on the mass.
    Acceleration,    ///< Acts during the next step, whatever the mass.
    Impulse,         ///< Acts at once, and depends on the mass.
    VelocityChange,  ///< Acts at once, whatever the mass.
};

/// Moves its object, with the colliders on it and below it, in every physics step. It never sleeps, and loses speed
/// only as its damping and its colliders' friction say. Writing to the transform puts the body there at once, with its
/// velocity unchanged. Deactivating it stops it.
class RigidBody final : public Component {
    CLASS(RigidBody, Component)

public:
    static constexpr int ORDER = ENGINE_ORDER;

    RigidBody();
    ~RigidBody() override;

    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    /// Radians per second.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 velocity);

    // A kinematic body takes no notice of these, nor of a velocity being set.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAt(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    /// Along, or about, its own axes.
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force) { AddForce(rotation() * force, mode); }
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force) { AddTorque(rotation() * torque, mode); }

    /// Where it truly is. Between steps the transform of an interpolated body lags behind.
    Vec3 position() const;
    Quat rotation() const;
    /// A kinematic body gets there during the next step and shoves others aside; any other is put there at once.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    /// A kinematic body moves only as it is told.
    bool kinematic() const { return m_kinematic; }
    void setKinematic(bool kinematic);
    bool usesGravity() const { return m_gravity; }
    void setUsesGravity(bool gravity);
    /// While false, its colliders are as good as disabled.
    bool detectsCollisions() const { return m_detectCollisions; }
    void setDetectsCollisions(bool detect);
    /// Whether the frame hooks and the drawing see it move smoothly between the last two steps.
    bool interpolated() const { return m_interpolate; }
    void setInterpolated(bool interpolate);
    Flags<Freeze> frozen() const { return m_freeze; }
    void setFrozen(Flags<Freeze> axes);
    /// Freezes or frees all three, and leaves the positions as they are.
    void setRotationFrozen(bool frozen);

    float mass() const { return std::max(m_mass, LIGHTEST); }
    void setMass(float mass);
    /// The share of the velocity that is lost in a second.
    float damping() const { return m_damping; }
    void setDamping(float damping);
    float angularDamping() const { return m_angularDamping; }
    void setAngularDamping(float damping);
    /// What it turns about: from the object's origin along its own axes, unscaled.
    Vec3 centerOfMass() const { return m_centerOfMass; }
    void setCenterOfMass(Vec3 center);

    void OnValuesAnimated() override;
    void OnAfterLoad() override;

private:
    friend class physics::World;

    static constexpr float LIGHTEST = 1e-4f;

    void OnEnable() override;
    void OnDisable() override;
    void OnMoved();
    void NoteColliders();
    /// Sets one of the settings that the body keeps a copy of.
    template <class T>
    void Change(T& field, T value);
    /// Brought up to date.
    physics::Body& Current() const;

    // The body comes first: the hooks that set its velocity or hear of a move, every frame, read only this line.
    std::unique_ptr<physics::Body> m_body;
    float m_mass = 1.f;
    bool m_gravity = true;
    bool m_kinematic = false;
    bool m_interpolate = false;
    bool m_detectCollisions = true;
    Flags<Freeze> m_freeze;
    float m_damping = 0.f;
    float m_angularDamping = 0.f;
    Vec3 m_centerOfMass;
};

}  // namespace engine
