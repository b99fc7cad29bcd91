/*
 * Answers casts and overlaps against the world's colliders. The casts all end in `Cast` and the
 * overlaps in `FindOverlaps`; both let the world catch up with pending changes, visit the proxies
 * near the query, filter them by trigger and layer, and only then run the exact test. Results go
 * straight into the caller's buffer, and the forms with a single answer pass a buffer of one.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/world/Bullet.h"
#include "engine/physics/world/World.h"

namespace engine::Physics {

using namespace physics;

namespace {

struct Filter {
    LayerMask layers;
    Triggers triggers;

    bool Admits(const Proxy& proxy) const {
        return (triggers == Triggers::Hit || !proxy.trigger()) && layers.Has(proxy.collider().layer());
    }
};

/// Puts a hit in its place among the `count` that `hits` holds, at the cost of the farthest if there is no room.
void InsertByDistance(const RayHit& hit, std::span<RayHit> hits, size_t& count) {
    // Among equal distances the newcomer goes last, so the hit found first keeps its place.
    const auto place = std::ranges::upper_bound(hits.first(count), hit.distance, {}, &RayHit::distance);
    // This is the end of the whole buffer, not of the hits held: it is reached only when the
    // buffer is full of hits no farther than this one, or has no room at all.
    if (place == hits.end()) return;
    // The count grows before the shift, so that the range takes in the free place. A buffer of
    // three with 2 and 5 that gets 3 becomes 2, 3, 5; a buffer of two keeps its count, and the 5
    // falls off the end.
    count = std::min(count + 1, hits.size());
    std::shift_right(place, hits.first(count).end(), 1);
    *place = hit;
}

/// `test` gives the `ShapeHit`, if any, of a `Path` on a `Proxy`.
template <class Test>
int Cast(const Ray& ray, float radius, float length, Filter filter, std::span<RayHit> hits, Test test) {
    const Path path{ToBullet(ray.origin), ToBullet(ray.direction.normalized()), std::min(length, FAR)};
    // Written as a negation so that a length of NaN is turned away too. The sum is finite only if
    // both origin and direction are, so one test covers the two.
    if (!(path.length > 0.f) || path.direction.isZero() || !IsFinite(path.origin + path.direction)) return 0;

    size_t count = 0;
    World& world = World::Get();
    world.CatchUp();
    world.VisitAlong(path, radius, [&](const Proxy& proxy) {
        if (!filter.Admits(proxy)) return;
        if (const std::optional<ShapeHit> hit = test(path, proxy)) {
            InsertByDistance({&proxy.collider(), ToEngine(hit->point), ToEngine(hit->normal), hit->distance}, hits,
                             count);
        }
    });
    return static_cast<int>(count);
}

int FindOverlaps(btCollisionShape& shape, Vec3 center, Quat rotation, Filter filter, std::span<Collider*> found) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(ToBullet(rotation), ToBullet(center)));

    size_t count = 0;
    World& world = World::Get();
    world.CatchUp();
    world.VisitAround(probe, [&](const Proxy& proxy) {
        // Room is checked first, which spares the exact test once the buffer is full. What is kept
        // then depends on the order of the visit, not on distance.
        if (count < found.size() && filter.Admits(proxy) && Overlap(probe, proxy)) found[count++] = &proxy.collider();
    });
    return static_cast<int>(count);
}

}  // namespace

std::optional<RayHit> Raycast(const Ray& ray, float length, LayerMask layers, Triggers triggers) {
    RayHit hit;
    return RaycastAll(ray, {&hit, 1}, length, layers, triggers) > 0 ? std::optional(hit) : std::nullopt;
}

int RaycastAll(const Ray& ray, std::span<RayHit> hits, float length, LayerMask layers, Triggers triggers) {
    return Cast(ray, 0.f, length, {layers, triggers}, hits, CastRay);
}

std::optional<RayHit> Linecast(Vec3 from, Vec3 to, LayerMask layers, Triggers triggers) {
    // `Cast` normalizes the direction, so the length has to be given apart. Two equal points make
    // a length of 0 and hit nothing.
    return Raycast({from, to - from}, Vec3::Distance(from, to), layers, triggers);
}

int LinecastAll(Vec3 from, Vec3 to, std::span<RayHit> hits, LayerMask layers, Triggers triggers) {
    return RaycastAll({from, to - from}, hits, Vec3::Distance(from, to), layers, triggers);
}

std::optional<RayHit> SphereCast(const Ray& ray, float radius, float length, LayerMask layers, Triggers triggers) {
    const auto test = [radius](const Path& path, const Proxy& proxy) {
        const std::optional<ShapeHit> hit = CastSphere(path, radius, proxy);
        // Hits at distance 0 must go here, before they are ranked: in a buffer of one, a collider
        // around the start would otherwise push out the first one ahead.
        return hit && hit->distance > 0.f ? hit : std::nullopt;
    };
    RayHit hit;
    return Cast(ray, radius, length, {layers, triggers}, {&hit, 1}, test) > 0 ? std::optional(hit) : std::nullopt;
}

int SphereCastAll(const Ray& ray, float radius, std::span<RayHit> hits, float length, LayerMask layers,
                  Triggers triggers) {
    const auto test = [radius](const Path& path, const Proxy& proxy) { return CastSphere(path, radius, proxy); };
    return Cast(ray, radius, length, {layers, triggers}, hits, test);
}

int OverlapSphere(Vec3 center, float radius, std::span<Collider*> found, LayerMask layers, Triggers triggers) {
    btSphereShape sphere(std::abs(radius));
    return FindOverlaps(sphere, center, Quat::identity, {layers, triggers}, found);
}

int OverlapBox(Vec3 center, Vec3 halfSize, Quat rotation, std::span<Collider*> found, LayerMask layers,
               Triggers triggers) {
    btBoxShape box(ToBullet(halfSize).absolute());
    box.setMargin(0.f);
    return FindOverlaps(box, center, rotation, {layers, triggers}, found);
}

int OverlapCapsule(Vec3 from, Vec3 to, float radius, std::span<Collider*> found, LayerMask layers, Triggers triggers) {
    // Bullet measures a capsule's height between the centres of its caps, so the distance goes in
    // as it is: radius 0.5 with centres 2 apart is 3 from tip to tip.
    btCapsuleShapeZ capsule(std::abs(radius), Vec3::Distance(from, to));
    return FindOverlaps(capsule, (from + to) * 0.5f, Quat::LookRotation(to - from), {layers, triggers}, found);
}

bool AnyInSphere(Vec3 center, float radius, LayerMask layers, Triggers triggers) {
    Collider* found = nullptr;
    return OverlapSphere(center, radius, {&found, 1}, layers, triggers) > 0;
}

}  // namespace engine::Physics
