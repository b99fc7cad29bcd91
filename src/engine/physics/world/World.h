#pragma once

#include "engine/physics/world/Contacts.h"
#include "engine/physics/world/Proxy.h"
#include "engine/physics/world/ShapeTests.h"
#include "engine/physics/world/Touches.h"

namespace engine::physics {

/// All enabled colliders and bodies. Changes to them are only noted, and worked out before the next step or query.
class World {
public:
    static World& Get();

    /// The collider has been enabled, or something about it has changed.
    void Note(Proxy& proxy);
    void Remove(Proxy& proxy);
    void Add(Body& body);
    /// Someone else has written to the body's transform.
    void Note(Body& body);
    void Remove(Body& body);
    void CatchUp();

    void Step(float seconds);
    /// Places the transforms of interpolated bodies at `fraction` of the last step.
    void ShowBetweenSteps(float fraction);
    void ShowTruePoses();

    /// Calls `visit(const Proxy&)` for the colliders whose boxes a sphere of `radius` meets along the path.
    template <class Visit>
    void VisitAlong(const Path& path, float radius, Visit visit);
    /// Calls `visit(const Proxy&)` for the colliders whose boxes meet that of `object`.
    template <class Visit>
    void VisitAround(const btCollisionObject& object, Visit visit);

private:
    template <class Base, class Visit>
    struct Visitor : Base {
        explicit Visitor(Visit& visit) : visit(visit) {}
        bool process(const btBroadphaseProxy* handle) override {
            visit(std::as_const(Proxy::Of(*handle)));
            return true;
        }
        Visit& visit;
    };

    World() = default;

    void Refresh(Proxy& proxy);
    void Place(Proxy& proxy);
    void Withdraw(Proxy& proxy);
    void KeepTreesShallow();
    void FindContacts();
    void FindOverlaps();
    void Move(Body& body, float seconds);
    float FreeShare(const Body& body, const btVector3& way);
    void Cast(const Path& path, float radius, btBroadphaseRayCallback& callback);
    std::span<btBroadphasePair> pairs();

    btDbvtBroadphase m_broadPhase;
    Contacts m_contacts;
    Touches m_touches;
    std::vector<Body*> m_bodies;
    std::vector<Body*> m_staleBodies;
    std::vector<Proxy*> m_staleProxies;
    std::array<int, 2> m_leavesMeasured{};  // by each tree of the broad phase, when its depth was last measured
};

template <class Visit>
void World::VisitAlong(const Path& path, float radius, Visit visit) {
    Visitor<btBroadphaseRayCallback, Visit> visitor(visit);
    Cast(path, radius, visitor);
}

template <class Visit>
void World::VisitAround(const btCollisionObject& object, Visit visit) {
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    Visitor<btBroadphaseAabbCallback, Visit> visitor(visit);
    m_broadPhase.aabbTest(min, max, visitor);
}

}  // namespace engine::physics
