#pragma once

#include <btBulletDynamicsCommon.h>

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
    /// Gives the collider's body, if it has none yet, the next stand-in.
    void Enlist(const Proxy& proxy);
    btRigidBody& SolverBodyOf(const Proxy& proxy);
    /// The stand-in's place of the collider's body, if that is one the solver pushes about; otherwise -1.
    static int PushedSlot(const Proxy& proxy);
    /// Solves the islands that the contacts form, batch by batch.
    void SolveBatches();

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btSequentialImpulseConstraintSolver m_solver;
    btContactSolverInfo m_settings;
    btRigidBody m_scenery{0.f, nullptr, nullptr};

    btManifoldArray m_found;
    std::vector<btPersistentManifold*> m_manifolds;
    std::vector<Pair> m_pairs;    // whose each manifold is
    std::vector<Body*> m_bodies;  // the bodies that the solver sees, each at its stand-in's place
    /// The solver pushes these about in place of the bodies. They lie together, apart from the bodies, so that a step
    /// walks through them in order rather than through a piece of every moving creature's memory. Only a step grows
    /// them, before any is handed out.
    std::vector<btRigidBody> m_standIns;
    std::vector<btCollisionObject*> m_solverBodies;
    Islands m_islands;
    std::vector<std::pair<int, int>> m_contactSlots;  // of each manifold's bodies, as the islands take them
    // Each batch's manifolds and stand-ins lie together, from its start in these.
    std::vector<btPersistentManifold*> m_batchManifolds;
    std::vector<size_t> m_manifoldStarts;
    std::vector<size_t> m_bodyStarts;
    std::vector<size_t> m_fill;
};

}  // namespace engine::physics
