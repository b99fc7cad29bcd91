/*
 * The component holds the settings, and its `Body` holds a copy of them along with the velocities
 * and pending accelerations. A setting that changes must therefore be followed by `Learn`.
 * Velocities are read and written on the body directly, while position, rotation and centre of
 * mass go through `Current`, which brings the body up to date first.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/world/Body.h"
#include "engine/physics/world/Bullet.h"
#include "engine/physics/world/World.h"
#include "engine/reflect/Describe.h"

namespace engine {

using physics::ToBullet;
using physics::ToEngine;
using physics::World;

namespace {

bool DependsOnMass(ForceMode mode) {
    return mode == ForceMode::Force || mode == ForceMode::Impulse;
}
bool ActsAtOnce(ForceMode mode) {
    return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
}

}  // namespace

DESCRIBE(RigidBody, m_mass, m_gravity, m_kinematic, m_interpolate, m_detectCollisions, m_freeze, m_damping,
         m_angularDamping, m_centerOfMass)

// In the body, once the settings that it copies have their first values.
RigidBody::RigidBody() {
    m_body = std::make_unique<physics::Body>(*this);
}

RigidBody::~RigidBody() = default;

template <class T>
void RigidBody::Change(T& field, T value) {
    field = value;
    m_body->Learn();
}

void RigidBody::setUsesGravity(bool gravity) {
    Change(m_gravity, gravity);
}

void RigidBody::setInterpolated(bool interpolate) {
    Change(m_interpolate, interpolate);
}

void RigidBody::setFrozen(Flags<Freeze> axes) {
    Change(m_freeze, axes);
}

void RigidBody::setRotationFrozen(bool frozen) {
    Flags<Freeze> axes = m_freeze;
    axes.Set(Freeze::Rotation, frozen);
    Change(m_freeze, axes);
}

// Stored as given; `mass()` raises it to at least `LIGHTEST`, so a mass of 0 still divides a force
// by 0.0001.
void RigidBody::setMass(float mass) {
    Change(m_mass, mass);
}

void RigidBody::setDamping(float damping) {
    Change(m_damping, damping);
}

void RigidBody::setAngularDamping(float damping) {
    Change(m_angularDamping, damping);
}

void RigidBody::setCenterOfMass(Vec3 center) {
    Change(m_centerOfMass, center);
}

void RigidBody::OnValuesAnimated() {
    // Animation writes the fields without the setters, so the body has to learn them, and the
    // colliders are told in case `m_detectCollisions` was among them.
    m_body->Learn();
    NoteColliders();
}

void RigidBody::OnAfterLoad() {
    m_body->Learn();
}

void RigidBody::OnEnable() {
    m_body->Learn();
    transform().onMovedByOthers().Add({this, &RigidBody::OnMoved});
    World::Get().Add(*m_body);
    NoteColliders();
}

void RigidBody::OnDisable() {
    transform().onMovedByOthers().Remove({this, &RigidBody::OnMoved});
    World::Get().Remove(*m_body);
}

void RigidBody::OnMoved() {
    // Without this test, the body's own writes to the transform would be noted as moves by others.
    if (!m_body->writing()) World::Get().Note(*m_body);
}

void RigidBody::NoteColliders() {
    object().Walk(false, [](SceneObject& below) {
        for (Component* component : below.components()) {
            if (auto* collider = dynamic_cast<Collider*>(component)) collider->NoteChange();
        }
        return false;
    });
}

physics::Body& RigidBody::Current() const {
    World::Get().CatchUp();
    // Only an enabled body has been added to the world, so any other is brought up to date here at
    // each call.
    if (!activeAndEnabled()) m_body->Appear();
    return *m_body;
}

Vec3 RigidBody::velocity() const {
    return ToEngine(m_body->velocity);
}

void RigidBody::setVelocity(Vec3 velocity) {
    if (m_body->dynamic()) m_body->velocity = ToBullet(velocity);
}

Vec3 RigidBody::angularVelocity() const {
    return ToEngine(m_body->spin);
}

void RigidBody::setAngularVelocity(Vec3 velocity) {
    if (m_body->dynamic()) m_body->spin = ToBullet(velocity);
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    // The modes that act at once add to the velocity, the others to an acceleration, and repeated
    // calls add up. With mass 2, a force of 10 adds 5 to the velocity as `Impulse` and 5 to the
    // acceleration as `Force`; as `VelocityChange` it adds the full 10.
    if (!m_body->dynamic()) return;
    (ActsAtOnce(mode) ? m_body->velocity : m_body->acceleration) +=
        ToBullet(DependsOnMass(mode) ? force / mass() : force);
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!m_body->dynamic()) return;
    // A torque needs the body up to date for `SpinFrom`, where a force is only divided by the
    // mass.
    const btVector3 change = DependsOnMass(mode) ? Current().SpinFrom(ToBullet(torque)) : ToBullet(torque);
    (ActsAtOnce(mode) ? m_body->spin : m_body->spinAcceleration) += change;
}

void RigidBody::AddForceAt(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    AddForce(force, mode);
    const Vec3 torque = Vec3::Cross(worldPoint - ToEngine(Current().centreOfMass()), force);
    // In the modes that disregard mass, `force` is an acceleration or a change of velocity. Times
    // the mass it becomes a true force or impulse, and the mode is swapped for the one with the
    // same timing that depends on mass. With mass 2, an acceleration of 3 at an arm of 1 square to
    // it turns the body with a torque of 6.
    AddTorque(DependsOnMass(mode) ? torque : torque * mass(), ActsAtOnce(mode) ? ForceMode::Impulse : ForceMode::Force);
}

Vec3 RigidBody::position() const {
    return ToEngine(Current().position());
}

Quat RigidBody::rotation() const {
    return ToEngine(Current().rotation());
}

void RigidBody::MovePosition(Vec3 position) {
    if (m_kinematic && activeAndEnabled()) return m_body->MoveTo(ToBullet(position));
    // While the body is enabled, `OnMoved` hears this write and notes it with the world.
    transform().setPosition(position);
}

void RigidBody::MoveRotation(Quat rotation) {
    if (m_kinematic && activeAndEnabled()) return m_body->TurnTo(ToBullet(rotation.normalized()));
    transform().setRotation(rotation);
}

void RigidBody::setKinematic(bool kinematic) {
    // Setting the value it already has ends here, so repeated calls do not reach `Halt` or
    // `Refile`.
    if (std::exchange(m_kinematic, kinematic) == kinematic) return;
    m_body->Learn();
    m_body->Halt();
    World::Get().Refile(*m_body);
}

void RigidBody::setDetectsCollisions(bool detect) {
    if (std::exchange(m_detectCollisions, detect) == detect) return;
    m_body->Learn();
    // Unlike the settings that go through `Change`, this one decides whether the colliders take
    // part at all, so they are noted as well.
    NoteColliders();
}

}  // namespace engine
