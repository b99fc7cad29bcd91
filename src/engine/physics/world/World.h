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
    /// As `Note`, once the collider has raised the flag that the proxy waits to be measured: it only lists it.
    void Noted(Proxy& proxy) { m_staleProxies.push_back(&proxy); }
    void Remove(Proxy& proxy);
    void Add(Body& body);
    /// Someone else has written to the body's transform.
    void Note(Body& body);
    void Remove(Body& body);
    /// The body has become kinematic or stopped being so.
    void Refile(Body& body);
    /// Works out the changes noted; with `show`, also has the bodies whose colliders were measured show their true
    /// poses.
    void CatchUp(bool show = false);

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

    template <class Visit>
    struct ObstacleVisitor : btDbvt::ICollide {
        explicit ObstacleVisitor(Visit& visit) : visit(visit) {}
        void Process(const btDbvtNode* leaf) override { visit(std::as_const(*static_cast<Proxy*>(leaf->data))); }
        Visit& visit;
    };

    World() = default;

    /// Takes over what others wrote to the body's transform, if anyone did.
    void CatchUp(Body& body);
    void Refresh(Proxy& proxy);
    static void ShowTruePose(Body& body);
    void Place(Proxy& proxy);
    void Withdraw(Proxy& proxy);
    /// Files the collider among the obstacles, or takes it out, as it is now, with the box it has in the broad phase.
    void File(Proxy& proxy);
    void KeepTreesShallow();
    void FindContacts();
    void FindOverlaps();
    void Move(Body& body, float seconds);
    float FreeShare(const Body& body, const btVector3& way);
    void Cast(const Path& path, float radius, btBroadphaseRayCallback& callback);
    /// Calls `visit(const Proxy&)` for the obstacles whose boxes the path meets.
    template <class Visit>
    void VisitObstaclesAlong(const Path& path, Visit visit);
    std::span<btBroadphasePair> pairs();

    btDbvtBroadphase m_broadPhase;
    /// What can stop a moving body, apart from the broad phase, whose trees hold every creature as well: the way of
    /// each moving body is looked along in every step, and would otherwise pass by all the bodies about it.
    btDbvt m_obstacles;
    /// The leaf of each, kept here as a collider holds no more than its flag: every step walks all of them.
    std::unordered_map<const Proxy*, btDbvtNode*> m_obstacleLeaves;
    btAlignedObjectArray<const btDbvtNode*> m_obstacleStack;
    Contacts m_contacts;
    Touches m_touches;
    std::vector<Body*> m_bodies;
    /// Those that show a pose between the last two steps, in the order of `m_bodies`.
    std::vector<Body*> m_between;
    std::vector<Body*> m_staleBodies;
    std::vector<Proxy*> m_staleProxies;
    // Those being caught up, while new notes go to the lists above.
    std::vector<Proxy*> m_measuring;
    std::vector<Body*> m_following;
    uint32_t m_layerChanges = 0;            // of all objects, when the colliders last learnt their layers
    std::array<int, 3> m_leavesMeasured{};  // by each tree of the broad phase and the obstacles', when last measured
};

template <class Visit>
void World::VisitAlong(const Path& path, float radius, Visit visit) {
    Visitor<btBroadphaseRayCallback, Visit> visitor(visit);
    Cast(path, radius, visitor);
}

template <class Visit>
void World::VisitObstaclesAlong(const Path& path, Visit visit) {
    btVector3 inverse;
    unsigned signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        inverse[axis] = path.direction[axis] == 0.f ? BT_LARGE_FLOAT : 1.f / path.direction[axis];
        signs[axis] = inverse[axis] < 0.f;
    }
    const btVector3 none(0.f, 0.f, 0.f);
    ObstacleVisitor<Visit> visitor(visit);
    m_obstacles.rayTestInternal(m_obstacles.m_root, path.origin, path.At(path.length), inverse, signs, path.length,
                                none, none, m_obstacleStack, visitor);
}

template <class Visit>
void World::VisitAround(const btCollisionObject& object, Visit visit) {
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    Visitor<btBroadphaseAabbCallback, Visit> visitor(visit);
    m_broadPhase.aabbTest(min, max, visitor);
}

}  // namespace engine::physics
