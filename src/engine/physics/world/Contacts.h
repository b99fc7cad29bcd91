#pragma once

#include <btBulletDynamicsCommon.h>

#include <span>

#include "engine/physics/world/Islands.h"

namespace engine::physics {

class Body;
class Proxy;
class Touches;

/// Finds where solid colliders touch, and has Bullet's solver keep their bodies apart.
class Contacts {
public:
    /// Colliders closer than this are in contact.
    static constexpr float REACH = 0.02f;

    Contacts();

    btDispatcher& dispatcher() { return m_dispatcher; }

    /// Examines one pair of the broad phase and, if it touches, keeps it for `Solve` and adds it to `touches`.
    void Find(btBroadphasePair& pair, Touches& touches);
    /// Changes the velocities of the bodies in the pairs that were kept, and moves them out of each other.
    void Solve(float seconds);

private:
    struct Pair {
        const Proxy* a;
        const Proxy* b;
    };

    void Keep(btPersistentManifold& manifold, Touches& touches);
    /// Gives the collider's body, if it has none yet, the next place among those of the step.
    void Enlist(const Proxy& proxy);
    /// The place of the collider's body, if that is one the solver pushes about; otherwise -1.
    static int PushedSlot(const Proxy& proxy);
    /// The stand-in of the collider's body in the batch being solved, lending it one if it has none yet; for scenery,
    /// the one that stands for all of it.
    btRigidBody& StandInFor(const Proxy& proxy);
    void SolveBatch(std::span<const size_t> manifolds);

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btSequentialImpulseConstraintSolver m_solver;
    btContactSolverInfo m_settings;
    btRigidBody m_scenery{0.f, nullptr, nullptr};

    btManifoldArray m_found;
    std::vector<btPersistentManifold*> m_manifolds;
    std::vector<Pair> m_pairs;    // whose each manifold is
    std::vector<Body*> m_bodies;  // the bodies in contact, each at its place
    Islands m_islands;
    std::vector<std::pair<int, int>> m_contactSlots;  // of each manifold's bodies, as the islands take them
    std::vector<size_t> m_order;                      // of the manifolds, batch by batch, each from its start
    std::vector<size_t> m_starts;
    std::vector<size_t> m_fill;
    /// The solver pushes these about in place of the bodies of a batch. They lie together, apart from the bodies, and
    /// serve one batch after another, so that a step walks through the same few rather than through a piece of every
    /// moving creature's memory. A batch grows them before any is handed out.
    std::vector<btRigidBody> m_standIns;
    std::vector<int> m_standInOf;  // by place: the stand-in lent in this batch, or -1
    std::vector<Body*> m_lent;     // by stand-in
    std::vector<btCollisionObject*> m_solverBodies;
    std::vector<btPersistentManifold*> m_batchManifolds;
};

}  // namespace engine::physics
