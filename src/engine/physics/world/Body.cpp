/*
 * Carries one rigid body through a simulation step and keeps its true pose apart from the one its
 * transform shows. Accelerate records the starting pose and updates the velocities, the solver may
 * then change both through LendToSolver and TakeBackFromSolver, and Advance moves the pose on.
 * Show writes a pose between start and end to the transform, while FollowTransform takes in what
 * others wrote there. Appear has to come before either, as it sets the transform they use.
 */
#include "engine/physics/world/Body.h"

#include <LinearMath/btTransformUtil.h>

#include "engine/physics/world/Bullet.h"
#include "engine/physics/world/Proxy.h"
#include "engine/physics/world/Slab.h"
#include "engine/scene/Transform.h"

namespace engine::physics {
namespace {

const btVector3 ZERO(0.f, 0.f, 0.f);
/// That of a ball of radius 1, for a body without solid colliders.
constexpr float DEFAULT_INERTIA = 0.4f;

btVector3 Damped(const btVector3& velocity, float damping, float seconds) {
    return velocity * std::max(0.f, 1.f - damping * seconds);
}

}  // namespace

Body::Body(RigidBody& owner) : m_owner(owner) {
    Learn();
}

void Body::Learn() {
    m_kinematic = m_owner.kinematic();
    m_gravity = m_owner.usesGravity();
    m_interpolate = m_owner.interpolated();
    m_detectCollisions = m_owner.detectsCollisions();
    m_freeze = m_owner.frozen();
    m_mass = m_owner.mass();
    m_damping = m_owner.damping();
    m_angularDamping = m_owner.angularDamping();
    m_centerOfMass = ToBullet(m_owner.centerOfMass());
}

// Always of this size, as nothing derives from it.
void* Body::operator new(size_t /*size*/) {
    return Slab<Body>::Take();
}

void Body::operator delete(void* body) {
    Slab<Body>::Give(body);
}

void Body::Attach(Proxy& proxy) {
    if (m_proxyCount < FEW) {
        m_fewProxies[m_proxyCount] = &proxy;
    } else {
        // The third proxy copies the first two over, as proxies() reads just one of the two
        // stores, chosen by the count.
        if (m_proxyCount == FEW) m_moreProxies.assign(m_fewProxies.begin(), m_fewProxies.end());
        m_moreProxies.push_back(&proxy);
    }
    ++m_proxyCount;
    if (&proxy.collider().object() != &m_owner.object()) ++m_proxiesBelow;
}

// Keeps the order of the rest and ignores a proxy that is not attached.
void Body::Detach(Proxy& proxy) {
    const std::span<Proxy* const> all = proxies();
    const auto found = std::ranges::find(all, &proxy);
    if (found == all.end()) return;
    if (m_proxyCount <= FEW) {
        std::shift_left(m_fewProxies.begin() + (found - all.begin()), m_fewProxies.begin() + m_proxyCount, 1);
    } else {
        m_moreProxies.erase(m_moreProxies.begin() + (found - all.begin()));
        // Going from three to two, the pointers return to the array, where proxies() looks for so
        // few.
        if (m_proxyCount - 1 == FEW) {
            std::ranges::copy(m_moreProxies, m_fewProxies.begin());
            m_moreProxies.clear();
        }
    }
    --m_proxyCount;
    if (&proxy.collider().object() != &m_owner.object()) --m_proxiesBelow;
}

Body::Pose Body::TransformPose() const {
    return {ToBullet(m_transform->position()), ToBullet(m_transform->rotation())};
}

void Body::Appear() {
    m_transform = &m_owner.transform();
    m_object = &m_owner.object();
    // With all three equal, Show has no earlier place to blend from and FollowTransform sees no
    // foreign write.
    m_pose = m_before = m_shown = TransformPose();
    m_moved = false;
    m_showsTruePose = true;
}

// Position and rotation are compared separately, so that writing one does not replace the true
// value of the other with the blended one on show. The start of the step moves too, which makes a
// teleport immediate instead of a glide. Velocities stay as they are.
void Body::FollowTransform() {
    const Pose written = TransformPose();
    if (written.position != m_shown.position && IsFinite(written.position)) {
        m_pose.position = m_before.position = written.position;
    }
    if (written.rotation != m_shown.rotation && std::isfinite(written.rotation.length2())) {
        m_pose.rotation = m_before.rotation = written.rotation;
    }
    m_shown = written;
}

void Body::Halt() {
    velocity = spin = acceleration = spinAcceleration = ZERO;
    m_wantedPosition.reset();
    m_wantedRotation.reset();
}

btVector3 Body::CentreOffset() const {
    return quatRotate(m_pose.rotation, m_centerOfMass);
}

btVector3 Body::centreOfMass() const {
    return m_pose.position + CentreOffset();
}

// Shifting the flag by the axis relies on the flags for x, y and z being consecutive bits.
btVector3 Body::FreeAxes(Freeze x) const {
    const auto free = [&](int axis) { return m_freeze.Has(Freeze{static_cast<int>(x) << axis}) ? 0.f : 1.f; };
    return {free(0), free(1), free(2)};
}

// Shares the mass equally among the solid convex colliders and keeps only the diagonal, in the
// body's axes. Without such colliders a mass of 10 gets 4 on each axis.
btVector3 Body::Inertia() const {
    btVector3 sum = ZERO;
    int count = 0;
    for (const Proxy* proxy : proxies()) {
        if (!proxy->present() || proxy->trigger() || !proxy->getCollisionShape()->isConvex()) continue;
        btVector3 own;
        proxy->getCollisionShape()->calculateLocalInertia(1.f, own);
        const btVector3 arm = proxy->poseInBody().getOrigin() - m_centerOfMass;
        // The absolute basis carries the diagonal into the body's axes; a quarter turn about z
        // swaps x and y. The rest is the parallel axis theorem: an arm of (0, 2, 0) adds (4, 0,
        // 4).
        sum += proxy->poseInBody().getBasis().absolute() * own + btVector3(1.f, 1.f, 1.f) * arm.length2() - arm * arm;
        ++count;
    }
    return m_mass * (count > 0 ? sum / static_cast<float>(count) : btVector3(1.f, 1.f, 1.f) * DEFAULT_INERTIA);
}

// The inertia is per body axis, so the impulse is turned into body space for the division and back
// afterwards.
btVector3 Body::SpinFrom(const btVector3& angularImpulse) const {
    return quatRotate(m_pose.rotation, quatRotate(m_pose.rotation.inverse(), angularImpulse) / Inertia());
}

void Body::Accelerate(const btVector3& gravity, float seconds) {
    m_before = m_pose;
    if (dynamic()) {
        if (m_gravity) acceleration += gravity;
        // Freezing comes last, so neither old speed nor new force survives on a frozen axis. From
        // rest, -10 for 0.02 s with damping 0.5 gives -0.2 * 0.99 = -0.198.
        velocity = Damped(velocity + acceleration * seconds, m_damping, seconds) * FreeAxes(Freeze::PositionX);
        spin = Damped(spin + spinAcceleration * seconds, m_angularDamping, seconds) * FreeAxes(Freeze::RotationX);
        if (!IsFinite(velocity + spin)) velocity = spin = ZERO;
    } else if (m_wantedPosition || m_wantedRotation) {
        // A kinematic body has a velocity only so that it can shove others.
        const btTransform wanted(m_wantedRotation.value_or(m_pose.rotation),
                                 m_wantedPosition.value_or(m_pose.position));
        // The speed that would reach the target within the step: 0.1 units in 0.02 s is 5 per
        // second.
        btTransformUtil::calculateVelocity(pose(), wanted, seconds, velocity, spin);
    } else {
        velocity = spin = ZERO;
    }
    // Cleared for kinematic bodies as well, so that forces do not pile up until one turns dynamic.
    acceleration = spinAcceleration = ZERO;
}

void Body::LendToSolver(btRigidBody& standIn) const {
    standIn.setMassProps(dynamic() ? m_mass : 0.f, dynamic() ? Inertia() : ZERO);
    // Must follow setMassProps, which marks a body without mass as static; this replaces that
    // flag.
    standIn.setCollisionFlags(dynamic() ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT);
    standIn.setLinearFactor(FreeAxes(Freeze::PositionX));
    standIn.setAngularFactor(FreeAxes(Freeze::RotationX));
    // Bullet places a body by its centre of mass, not by the object's origin.
    standIn.setWorldTransform(btTransform(m_pose.rotation, centreOfMass()));
    standIn.updateInertiaTensor();
    standIn.setLinearVelocity(velocity);
    standIn.setAngularVelocity(spin);
}

void Body::TakeBackFromSolver(const btRigidBody& standIn) {
    if (!dynamic()) return;
    velocity = standIn.getLinearVelocity();
    spin = standIn.getAngularVelocity();
    // The solver undoes overlaps by moving the body, which adds no speed.
    m_pushed = standIn.getCenterOfMassPosition() - centreOfMass();
    // The rotation is left alone, so the origin shifts exactly as far as the centre.
    m_pose.position += m_pushed;
}

// With a push of 0.3 and a share of 0.25, 0.225 is taken back and 0.075 stays. Clearing the push
// makes a second call harmless.
void Body::HoldBackPush(float share) {
    m_pose.position -= m_pushed * (1.f - share);
    m_pushed = ZERO;
}

// The share shortens only the travel of a dynamic body; its turn takes the full time, and a
// kinematic body goes all the way to its target.
void Body::Advance(float seconds, float share) {
    if (dynamic()) {
        m_pose.position += velocity * (seconds * share);
        if (const float speed = spin.length(); speed > SIMD_EPSILON) {
            const btVector3 offsetBefore = CentreOffset();
            m_pose.rotation = (btQuaternion(spin / speed, speed * seconds) * m_pose.rotation).normalized();
            // Turns the body about its centre of mass: if a half turn takes the offset from (1, 0,
            // 0) to (-1, 0, 0), the origin moves by (2, 0, 0).
            m_pose.position += offsetBefore - CentreOffset();
        }
    } else {
        m_pose = {m_wantedPosition.value_or(m_pose.position), m_wantedRotation.value_or(m_pose.rotation)};
    }
    m_wantedPosition.reset();
    m_wantedRotation.reset();
    // Measured from the start of the step, so a push by the solver counts as movement too.
    m_moved = m_pose.position != m_before.position || m_pose.rotation != m_before.rotation;
}

void Body::Show(float fraction) {
    m_showsTruePose = fraction >= 1.f;
    const Pose pose = m_showsTruePose ? m_pose
                                      : Pose{m_before.position.lerp(m_pose.position, fraction),
                                             m_before.rotation.slerp(m_pose.rotation, fraction)};
    Transform& transform = *m_transform;
    // The body and the colliders on its object listen for the writes of others only.
    m_writing = true;
    transform.setHushed(true);
    if (pose.rotation == m_shown.rotation) {
        transform.setPosition(ToEngine(pose.position));
    } else {
        transform.SetPositionAndRotation(ToEngine(pose.position), ToEngine(pose.rotation));
    }
    transform.setHushed(false);
    m_writing = false;
    // A transform tells of its next change only once it has been read: this reads the body's own.
    m_shown = TransformPose();
    if (m_proxiesBelow == 0) return;
    // Read for the same reason, for colliders on lower objects, whose transforms move along with
    // this one; the value is not needed.
    for (const Proxy* proxy : proxies()) proxy->collider().transform().version();
}

}  // namespace engine::physics
