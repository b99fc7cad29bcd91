#include "engine/physics/world/Contacts.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <numeric>

#include "engine/physics/world/Body.h"
#include "engine/physics/world/Bullet.h"
#include "engine/physics/world/Proxy.h"
#include "engine/physics/world/Touches.h"

namespace engine::physics {
namespace {

/// Resting colliders overlap by this much, so that their contact does not come and go.
constexpr float RESTING_OVERLAP = 0.005f;
/// The share of an overlap that one step undoes.
constexpr float RECOVERY = 0.6f;
constexpr float SLOWEST_BOUNCE = 1.f;

/// A normal that is nearly that of its triangle becomes it; the little it is off by would make a sliding body hop.
void StraightenNormals(btPersistentManifold& manifold, const Proxy& mesh) {
    constexpr float NEARLY = 0.99f;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        btManifoldPoint& point = manifold.getContactPoint(i);
        const btVector3 face =
            (mesh.getWorldTransform().getBasis() * mesh.shape().FaceNormal(point.m_index1)).safeNormalize();
        const float agreement = face.dot(point.m_normalWorldOnB);
        if (std::abs(agreement) > NEARLY) point.m_normalWorldOnB = agreement > 0.f ? face : -face;
    }
}

/// Where two triangles meet, a body that slides over one also grazes the edge of the other, and would trip on it. Such
/// a contact is known by lying no higher than the plane of a deeper one, which keeps the body off it anyway.
void DropSeamContacts(btPersistentManifold& manifold) {
    constexpr float SAME_DIRECTION = 0.9999f;
    constexpr float SAME_HEIGHT = 0.002f;
    const auto hides = [&](const btManifoldPoint& deeper, const btManifoldPoint& other) {
        return deeper.getDistance() < other.getDistance() &&
               deeper.m_normalWorldOnB.dot(other.m_normalWorldOnB) < SAME_DIRECTION &&
               deeper.m_normalWorldOnB.dot(other.m_positionWorldOnB - deeper.m_positionWorldOnB) < SAME_HEIGHT;
    };
    for (int i = manifold.getNumContacts() - 1; i >= 0; --i) {
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            if (!hides(manifold.getContactPoint(j), manifold.getContactPoint(i))) continue;
            manifold.removeContactPoint(i);
            break;
        }
    }
}

btVector3 VelocityOf(const Proxy& proxy) {
    return proxy.body() ? proxy.body()->velocity : btVector3(0.f, 0.f, 0.f);
}

}  // namespace

Contacts::Contacts() {
    gContactBreakingThreshold = REACH;
    m_dispatcher.setDispatcherFlags(0);

    m_settings.m_splitImpulse = true;
    m_settings.m_splitImpulsePenetrationThreshold = 0.f;
    m_settings.m_splitImpulseTurnErp = 0.f;
    m_settings.m_erp2 = RECOVERY;
    m_settings.m_linearSlop = RESTING_OVERLAP;
    m_settings.m_restitutionVelocityThreshold = SLOWEST_BOUNCE;
    m_settings.m_leastSquaresResidualThreshold = 1e-10f;
}

void Contacts::Find(btBroadphasePair& pair, Touches& touches) {
    const Proxy& a = Proxy::Of(*pair.m_pProxy0);
    const Proxy& b = Proxy::Of(*pair.m_pProxy1);
    const btCollisionObjectWrapper wrappedA(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper wrappedB(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
    if (!pair.m_algorithm) {
        pair.m_algorithm = m_dispatcher.findAlgorithm(&wrappedA, &wrappedB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    }
    btManifoldResult result(&wrappedA, &wrappedB);
    pair.m_algorithm->processCollision(&wrappedA, &wrappedB, btDispatcherInfo(), &result);

    m_found.resizeNoInitialize(0);
    pair.m_algorithm->getAllContactManifolds(m_found);
    if (m_found.size() > 0 && m_found[0]->getNumContacts() > 0) Keep(*m_found[0], touches);
}

void Contacts::Keep(btPersistentManifold& manifold, Touches& touches) {
    const auto& a = static_cast<const Proxy&>(*manifold.getBody0());
    const auto& b = static_cast<const Proxy&>(*manifold.getBody1());
    // Bullet always puts a triangle mesh second.
    if (b.getCollisionShape()->isConcave()) {
        StraightenNormals(manifold, b);
        DropSeamContacts(manifold);
    }

    std::array<ContactPoint, MANIFOLD_CACHE_SIZE> storage;
    const std::span contacts(storage.data(), static_cast<size_t>(manifold.getNumContacts()));
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        btManifoldPoint& point = manifold.getContactPoint(i);
        point.m_combinedFriction = std::max(a.collider().friction(), b.collider().friction());
        point.m_combinedRestitution = std::max(a.collider().bounciness(), b.collider().bounciness());
        contacts[i] = {ToEngine(point.m_positionWorldOnB), ToEngine(point.m_normalWorldOnB), point.getDistance()};
    }
    std::ranges::sort(contacts, {}, &ContactPoint::separation);
    touches.AddContact(a, b, contacts, ToEngine(VelocityOf(b) - VelocityOf(a)));

    m_manifolds.push_back(&manifold);
    m_pairs.push_back({&a, &b});
}

void Contacts::Enlist(const Proxy& proxy) {
    Body* body = proxy.body();
    if (!body || body->solverSlot >= 0) return;
    body->solverSlot = static_cast<int>(m_bodies.size());
    m_bodies.push_back(body);
}

int Contacts::PushedSlot(const Proxy& proxy) {
    const Body* body = proxy.body();
    return body && body->dynamic() ? body->solverSlot : -1;
}

btRigidBody& Contacts::StandInFor(const Proxy& proxy) {
    Body* body = proxy.body();
    if (!body) return m_scenery;
    int& standIn = m_standInOf[static_cast<size_t>(body->solverSlot)];
    if (standIn < 0) {
        standIn = static_cast<int>(m_lent.size());
        m_lent.push_back(body);
        btRigidBody& lent = m_standIns[static_cast<size_t>(standIn)];
        body->LendToSolver(lent);
        lent.setWorldArrayIndex(standIn);
        // A body that is not pushed joins no batch's list of bodies: each batch that meets it takes it as it is.
        if (body->dynamic()) m_solverBodies.push_back(&lent);
    }
    return m_standIns[static_cast<size_t>(standIn)];
}

/// A body costs the solver the same in a crowd of any size, and a batch's bodies, contacts and stand-ins fit a cache.
void Contacts::Solve(float seconds) {
    if (m_manifolds.empty()) return;
    constexpr int BATCH = 32;  // pushed bodies
    for (const Pair& pair : m_pairs) {
        Enlist(*pair.a);
        Enlist(*pair.b);
    }
    m_contactSlots.clear();
    for (const Pair& pair : m_pairs) m_contactSlots.emplace_back(PushedSlot(*pair.a), PushedSlot(*pair.b));
    m_islands.Form(m_contactSlots, static_cast<int>(m_bodies.size()), BATCH);
    // Each batch's manifolds, in their order among all, are laid side by side.
    const auto batches = static_cast<size_t>(m_islands.batches());
    m_starts.assign(batches + 1, 0);
    for (size_t i = 0; i < m_manifolds.size(); ++i) ++m_starts[static_cast<size_t>(m_islands.batchOfContact(i)) + 1];
    std::partial_sum(m_starts.begin(), m_starts.end(), m_starts.begin());
    m_order.resize(m_manifolds.size());
    m_fill.assign(m_starts.begin(), m_starts.end() - 1);
    for (size_t i = 0; i < m_manifolds.size(); ++i)
        m_order[m_fill[static_cast<size_t>(m_islands.batchOfContact(i))]++] = i;

    m_settings.m_timeStep = seconds;
    m_standInOf.assign(m_bodies.size(), -1);
    for (size_t batch = 0; batch < batches; ++batch)
        SolveBatch(std::span(m_order).subspan(m_starts[batch], m_starts[batch + 1] - m_starts[batch]));
    for (Body* body : m_bodies) body->solverSlot = -1;

    m_manifolds.clear();
    m_pairs.clear();
    m_bodies.clear();
}

void Contacts::SolveBatch(std::span<const size_t> manifolds) {
    // Every body of the batch is lent to a stand-in of its own, which the solver pushes about in its place. The few
    // stand-ins serve each batch in turn.
    const size_t most = 2 * manifolds.size();
    while (m_standIns.size() < most) m_standIns.emplace_back(0.f, nullptr, nullptr).setFlags(BT_DISABLE_WORLD_GRAVITY);
    // A manifold is between two colliders; for the length of the solving it passes for one between their bodies.
    m_batchManifolds.clear();
    for (const size_t i : manifolds) {
        m_manifolds[i]->setBodies(&StandInFor(*m_pairs[i].a), &StandInFor(*m_pairs[i].b));
        m_batchManifolds.push_back(m_manifolds[i]);
    }
    m_solver.solveGroup(m_solverBodies.data(), static_cast<int>(m_solverBodies.size()), m_batchManifolds.data(),
                        static_cast<int>(m_batchManifolds.size()), nullptr, 0, m_settings, nullptr, &m_dispatcher);
    for (const size_t i : manifolds) m_manifolds[i]->setBodies(m_pairs[i].a, m_pairs[i].b);
    for (size_t standIn = 0; standIn < m_lent.size(); ++standIn) {
        Body& body = *m_lent[standIn];
        body.TakeBackFromSolver(m_standIns[standIn]);
        m_standInOf[static_cast<size_t>(body.solverSlot)] = -1;
    }
    m_lent.clear();
    m_solverBodies.clear();
}

}  // namespace engine::physics
