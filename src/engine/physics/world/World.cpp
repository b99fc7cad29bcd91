#include "engine/physics/world/World.h"

#include <bit>

#include "engine/base/FrameStep.h"
#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/world/Body.h"
#include "engine/physics/world/Bullet.h"

namespace engine::physics {
namespace {

/// As `Collider::Ignores` and the layers say, from what the colliders' proxies learnt of them.
bool MayMeet(const Proxy& a, const Proxy& b) {
    if (a.body() && a.body() == b.body()) return false;
    if (!Physics::LayersMeet(a.layer(), b.layer())) return false;
    if (a.ignoredLayers().Has(b.layer()) || b.ignoredLayers().Has(a.layer())) return false;
    return !a.ignoresSome() || !a.collider().Ignores(b.collider());
}

struct Relearn : btDbvt::ICollide {
    void Process(const btDbvtNode* leaf) override {
        Proxy::Of(*static_cast<const btBroadphaseProxy*>(leaf->data)).Learn();
    }
};

bool BoxesMeet(const btBroadphasePair& pair) {
    return TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax, pair.m_pProxy1->m_aabbMin,
                                pair.m_pProxy1->m_aabbMax);
}

bool IsPushable(const Proxy& proxy) {
    return proxy.body() && proxy.body()->dynamic();
}

std::pair<btVector3, btVector3> BoxAround(const Proxy& proxy) {
    const btVector3 reach(Contacts::REACH, Contacts::REACH, Contacts::REACH);
    btVector3 min, max;
    proxy.getCollisionShape()->getAabb(proxy.getWorldTransform(), min, max);
    return {min - reach, max + reach};
}

void ShowTruePoses() {
    World::Get().ShowTruePoses();
}
void Simulate() {
    World::Get().Step(Time::Delta());
}
void ShowBetweenSteps() {
    World::Get().ShowBetweenSteps(Time::PhysicsBlend());
}

/// The world's pools are some megabytes of fresh memory. Made as the engine starts, while the graphics driver loads
/// on the window's thread, they no longer weigh on the first frame, which waits for nothing else.
FRAME_STEP(Phase::Startup, [] { World::Get(); })
FRAME_STEP(Phase::BeforePhysics, ShowTruePoses)
FRAME_STEP(Phase::Physics, Simulate)
FRAME_STEP(Phase::AfterPhysics, ShowBetweenSteps)

}  // namespace

World& World::Get() {
    // Never destroyed, since colliders may outlive every other static.
    static World& world = *new World;
    return world;
}

void World::Note(Proxy& proxy) {
    if (!std::exchange(proxy.stale(), true)) m_staleProxies.push_back(&proxy);
}

void World::Remove(Proxy& proxy) {
    if (std::exchange(proxy.stale(), false)) std::erase(m_staleProxies, &proxy);
    Withdraw(proxy);
    proxy.setBody(nullptr);
}

void World::Add(Body& body) {
    body.Appear();
    m_bodies.push_back(&body);
}

void World::Note(Body& body) {
    if (!std::exchange(body.stale, true)) m_staleBodies.push_back(&body);
}

void World::Remove(Body& body) {
    if (std::exchange(body.stale, false)) std::erase(m_staleBodies, &body);
    std::erase(m_bodies, &body);
    std::erase(m_between, &body);
    while (!body.proxies().empty()) {
        Proxy& proxy = *body.proxies().back();
        proxy.setBody(nullptr);
        proxy.regroup = true;
        Note(proxy);
        // Until it is measured again it is scenery, which any moving body stops short of.
        File(proxy);
    }
    body.Halt();
}

void World::Refile(Body& body) {
    for (Proxy* proxy : body.proxies()) File(*proxy);
}

void World::CatchUp(bool show) {
    // Any object may have changed its layer: the colliders in the broad phase learn theirs again.
    if (const uint32_t changes = SceneObject::layerChanges(); changes != m_layerChanges) {
        m_layerChanges = changes;
        Relearn relearn;
        for (const btDbvt& tree : m_broadPhase.m_sets) {
            if (tree.m_root) btDbvt::enumLeaves(tree.m_root, relearn);
        }
    }
    // A body is caught up as its first collider is, while what both read of the creature is at hand: the colliders
    // are still measured in the order in which they were noted. Once they have been, it shows its true pose if asked
    // to, in the same visit; what that moves below it is noted for the next catching up.
    std::swap(m_staleProxies, m_measuring);
    std::swap(m_staleBodies, m_following);
    Body* measured = nullptr;  // the body of the colliders measured last
    for (Proxy* proxy : m_measuring) {
        proxy->stale() = false;
        Refresh(*proxy);
        if (!show || proxy->body() == measured) continue;
        if (measured) ShowTruePose(*measured);
        measured = proxy->body();
    }
    m_measuring.clear();
    for (Body* body : m_following) CatchUp(*body);
    m_following.clear();
    if (measured) ShowTruePose(*measured);
}

void World::ShowTruePose(Body& body) {
    if (!body.showsTruePose()) body.Show(1.f);
}

void World::CatchUp(Body& body) {
    if (!std::exchange(body.stale, false)) return;
    body.FollowTransform();
}

void World::Refresh(Proxy& proxy) {
    // The body found last time still holds until something that can change it notes the collider again.
    const bool changed = std::exchange(proxy.regroup, false);
    if (changed) {
        // Whatever else it learns changes only with a note that regroups it, or is learnt when it changes.
        proxy.Learn();
        Ptr<RigidBody> owner = proxy.collider().body();
        // A body that is yet to be enabled will tell its colliders when it is.
        if (owner && !owner->activeAndEnabled()) owner = nullptr;
        proxy.setBody(owner ? owner->m_body.get() : nullptr);
    }
    Body* body = proxy.body();
    if (body) CatchUp(*body);
    const bool reshaped = proxy.Measure(changed);
    if (!proxy.getCollisionShape() || (body && !body->detectsCollisions())) return Withdraw(proxy);

    if (proxy.visit() == 0 || proxy.trigger() != proxy.collider().isTrigger()) proxy.BeginVisit();
    if (reshaped && proxy.present()) {
        m_broadPhase.getOverlappingPairCache()->cleanProxyFromPairs(proxy.getBroadphaseHandle(),
                                                                    &m_contacts.dispatcher());
    }
    Place(proxy);
    File(proxy);
}

void World::Place(Proxy& proxy) {
    const auto [min, max] = BoxAround(proxy);
    if (proxy.present()) {
        m_broadPhase.setAabb(proxy.getBroadphaseHandle(), min, max, &m_contacts.dispatcher());
    } else {
        // Absent, it heard of no change of layer.
        proxy.Learn();
        proxy.setBroadphaseHandle(m_broadPhase.createProxy(
            min, max, proxy.getCollisionShape()->getShapeType(), static_cast<btCollisionObject*>(&proxy),
            btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter, &m_contacts.dispatcher()));
    }
}

void World::File(Proxy& proxy) {
    if (!proxy.present() || proxy.trigger() || IsPushable(proxy)) {
        if (!std::exchange(proxy.obstacle, false)) return;
        const auto leaf = m_obstacleLeaves.find(&proxy);
        m_obstacles.remove(leaf->second);
        m_obstacleLeaves.erase(leaf);
        return;
    }
    const btBroadphaseProxy& handle = *proxy.getBroadphaseHandle();
    btDbvtVolume box = btDbvtVolume::FromMM(handle.m_aabbMin, handle.m_aabbMax);
    if (std::exchange(proxy.obstacle, true)) {
        m_obstacles.update(m_obstacleLeaves.at(&proxy), box);
    } else {
        m_obstacleLeaves.emplace(&proxy, m_obstacles.insert(box, &proxy));
    }
}

void World::Withdraw(Proxy& proxy) {
    proxy.EndVisit();
    if (!proxy.present()) return;
    m_broadPhase.destroyProxy(proxy.getBroadphaseHandle(), &m_contacts.dispatcher());
    proxy.setBroadphaseHandle(nullptr);
    File(proxy);
}

std::span<btBroadphasePair> World::pairs() {
    btBroadphasePairArray& pairs = m_broadPhase.getOverlappingPairCache()->getOverlappingPairArray();
    return {pairs.size() > 0 ? &pairs[0] : nullptr, static_cast<size_t>(pairs.size())};
}

void World::Step(float seconds) {
    CatchUp();
    KeepTreesShallow();
    const btVector3 gravity = ToBullet(Physics::Gravity());
    for (Body* body : m_bodies) body->Accelerate(gravity, seconds);
    FindContacts();
    m_contacts.Solve(seconds);
    for (Body* body : m_bodies) Move(*body, seconds);
    // Bodies that hang under other bodies have been carried along.
    CatchUp();
    FindOverlaps();
    m_touches.Report();
}

/// Boxes that arrive one after another along a line, as a row of creatures does when it is spawned, grow a tree about
/// as deep as it is long, and every move and query then walks most of it. Such a tree is built again from the top.
/// Measuring its depth walks the whole tree, so that is done only once it has gained or lost a good share of leaves.
void World::KeepTreesShallow() {
    constexpr int SMALL = 16;  // leaves; below this depth hardly matters
    constexpr int SLACK = 3;   // times the depth of a balanced tree
    constexpr int SHARE = 4;   // a quarter of the leaves it had when last measured
    const std::array<btDbvt*, 3> trees{&m_broadPhase.m_sets[0], &m_broadPhase.m_sets[1], &m_obstacles};
    for (size_t i = 0; i < trees.size(); ++i) {
        btDbvt& tree = *trees[i];
        int& measured = m_leavesMeasured[i];
        if (tree.m_leaves < SMALL || std::abs(tree.m_leaves - measured) * SHARE < measured) continue;
        measured = tree.m_leaves;
        const int balanced = std::bit_width(static_cast<unsigned>(tree.m_leaves));
        if (btDbvt::maxdepth(tree.m_root) > SLACK * balanced) tree.optimizeTopDown(2);
    }
    // As the broad phase does with its own trees.
    m_obstacles.optimizeIncremental(1);
}

void World::FindContacts() {
    m_broadPhase.calculateOverlappingPairs(&m_contacts.dispatcher());
    for (btBroadphasePair& pair : pairs()) {
        const Proxy& a = Proxy::Of(*pair.m_pProxy0);
        const Proxy& b = Proxy::Of(*pair.m_pProxy1);
        if (!a.trigger() && !b.trigger() && (IsPushable(a) || IsPushable(b)) && BoxesMeet(pair) && MayMeet(a, b)) {
            m_contacts.Find(pair, m_touches);
        } else if (pair.m_algorithm) {
            m_broadPhase.getOverlappingPairCache()->cleanOverlappingPair(pair, &m_contacts.dispatcher());
        }
    }
}

void World::FindOverlaps() {
    for (const btBroadphasePair& pair : pairs()) {
        const Proxy& a = Proxy::Of(*pair.m_pProxy0);
        const Proxy& b = Proxy::Of(*pair.m_pProxy1);
        if ((a.trigger() || b.trigger()) && (a.mobile() || b.mobile()) && BoxesMeet(pair) && MayMeet(a, b) &&
            Overlap(a, b)) {
            m_touches.AddOverlap(a, b);
        }
    }
}

void World::Move(Body& body, float seconds) {
    if (body.dynamic()) {
        // The solver's undoing of an overlap moves a body as its speed does: a small body caught deep inside a big
        // one is pushed out as far, and would go through a surface on the way just the same.
        body.HoldBackPush(FreeShare(body, body.pushed()));
        body.Advance(seconds, FreeShare(body, body.velocity * seconds));
    } else {
        body.Advance(seconds, 1.f);
    }
    if (!body.moved()) return;
    const btTransform pose = body.pose();
    for (Proxy* proxy : body.proxies()) {
        proxy->FollowBody(pose);
        if (!proxy->present()) continue;
        Place(*proxy);
        // A pushable body is never an obstacle: only measuring a collider again or turning kinematic makes one.
        if (!body.dynamic()) File(*proxy);
    }
    body.Show(1.f);
}

/// A collider whose centre gets past a surface would be pushed out on the far side, so a body that would move far stops
/// short of that and meets the surface in the next step.
float World::FreeShare(const Body& body, const btVector3& way) {
    constexpr float DEEPEST = 0.5f;  // of the collider's radius
    const float length = way.length();
    float free = length;
    for (const Proxy* own : body.proxies()) {
        const float clearance = DEEPEST * own->shape().innerRadius();
        if (length <= clearance || clearance == 0.f || own->trigger() || !own->present()) continue;
        const Path path{own->getWorldTransform().getOrigin(), way / length, length + clearance};
        VisitObstaclesAlong(path, [&](const Proxy& other) {
            if (other.trigger() || IsPushable(other) || !MayMeet(*own, other)) return;
            if (const auto hit = CastRay(path, other)) free = std::min(free, hit->distance - clearance);
        });
    }
    return free < length ? std::max(0.f, free / length) : 1.f;
}

void World::Cast(const Path& path, float radius, btBroadphaseRayCallback& callback) {
    for (int axis = 0; axis < 3; ++axis) {
        callback.m_rayDirectionInverse[axis] =
            path.direction[axis] == 0.f ? BT_LARGE_FLOAT : 1.f / path.direction[axis];
        callback.m_signs[axis] = callback.m_rayDirectionInverse[axis] < 0.f;
    }
    callback.m_lambda_max = path.length;
    const btVector3 reach(radius, radius, radius);
    m_broadPhase.rayTest(path.origin, path.At(path.length), callback, -reach, reach);
}

void World::ShowBetweenSteps(float fraction) {
    CatchUp();
    for (Body* body : m_bodies) {
        if (!body->moved() || !body->interpolated()) continue;
        body->Show(fraction);
        if (!body->showsTruePose()) m_between.push_back(body);
    }
}

void World::ShowTruePoses() {
    CatchUp(true);
    for (Body* body : m_between) ShowTruePose(*body);
    m_between.clear();
}

}  // namespace engine::physics
