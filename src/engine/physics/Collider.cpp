/*
 * A change or a move is not measured when it happens: it puts the collider's proxy on the world's
 * list, and `Measured` has the world catch up before a question about bounds or a ray is answered.
 * Each shape class turns its settings into a size at a given world scale through `SizeAt`. An
 * ignored pair is recorded on both colliders, so either one can be asked.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"
#include "engine/physics/world/Body.h"
#include "engine/physics/world/Bullet.h"
#include "engine/physics/world/World.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Mesh.h"

namespace engine {

using physics::ToBullet;
using physics::ToEngine;
using physics::World;

DESCRIBE(Collider, m_trigger, m_center, m_friction, m_bounciness, m_ignoredLayers)
DESCRIBE(BoxCollider, m_size)
DESCRIBE(SphereCollider, m_radius)
DESCRIBE(CapsuleCollider, m_radius, m_height, m_axis)
DESCRIBE(MeshCollider, m_mesh, m_convex)

Collider::Collider() : m_proxy(std::make_unique<physics::Proxy>(*this)) {}

Collider::~Collider() = default;

void Collider::OnEnable() {
    m_listening = true;
    transform().onMovedByOthers().Add({this, &Collider::OnMoved});
    NoteChange();
}

void Collider::OnDisable() {
    m_listening = false;
    transform().onMovedByOthers().Remove({this, &Collider::OnMoved});
    World::Get().Remove(*m_proxy);
}

// As `activeAndEnabled`, from the line that the move reads anyway.
void Collider::OnMoved() {
    // The exchange comes last, so `m_stale` is set only when `Noted` follows. Were it first, a
    // move that the body writes itself would set the flag with nothing listed, and the next move
    // by others would be dropped.
    if (m_listening && (!m_body || !m_body->writing()) && !std::exchange(m_stale, true)) World::Get().Noted(*m_proxy);
}

void Collider::NoteChange() {
    m_proxy->regroup = true;
    if (activeAndEnabled()) World::Get().Note(*m_proxy);
}

Ptr<RigidBody> Collider::body() const {
    // The walk starts at the collider's own object and passes over disabled bodies, so a collider
    // under one belongs to the next enabled body above.
    for (const SceneObject* above = &object(); above; above = above->parent()) {
        const Ptr<RigidBody> body = above->GetComponent<RigidBody>();
        if (body && body->enabled()) return body;
    }
    return nullptr;
}

const physics::Proxy& Collider::Measured() const {
    World::Get().CatchUp();
    // `NoteChange` does not list an inactive collider, so its proxy is measured on the spot at
    // each call.
    if (!activeAndEnabled()) m_proxy->Measure();
    return *m_proxy;
}

Bounds Collider::bounds() const {
    const physics::Proxy& proxy = Measured();
    if (!proxy.getCollisionShape()) return {ToEngine(proxy.getWorldTransform().getOrigin()), Vec3::zero};
    btVector3 min, max;
    proxy.getCollisionShape()->getAabb(proxy.getWorldTransform(), min, max);
    return Bounds::FromMinMax(ToEngine(min), ToEngine(max));
}

std::optional<RayHit> Collider::Raycast(const Ray& ray, float length) const {
    const physics::Proxy& proxy = Measured();
    if (!proxy.present() || ray.direction == Vec3::zero) return {};
    const auto hit =
        physics::CastRay({ToBullet(ray.origin), ToBullet(ray.direction), std::min(length, Physics::FAR)}, proxy);
    if (!hit) return {};
    return RayHit{&proxy.collider(), ToEngine(hit->point), ToEngine(hit->normal), hit->distance};
}

void Collider::Ignore(Collider& other, bool ignore) {
    for (const auto& [self, ignored] : {std::pair(this, &other), std::pair(&other, this)}) {
        // Clearing the pair first keeps a repeated call from adding a second entry, drops
        // references to colliders that are gone, and is all that `ignore == false` needs.
        std::erase_if(self->m_ignored, [&](const Ref<Collider>& known) { return !known || known.get() == ignored; });
        if (ignore) self->m_ignored.emplace_back(ignored);
        self->m_proxy->Learn();
    }
}

bool Collider::Ignores(const Collider& other) const {
    if (m_ignoredLayers.Has(other.layer()) || other.m_ignoredLayers.Has(layer())) return true;
    return std::ranges::any_of(m_ignored, [&](const Ref<Collider>& ignored) { return ignored.get() == &other; });
}

ShapeSize BoxCollider::SizeAt(Vec3 worldScale) const {
    return {.kind = ShapeSize::Kind::Box, .extents = Vec3::Abs(m_size * worldScale) * 0.5f};
}

ShapeSize SphereCollider::SizeAt(Vec3 worldScale) const {
    const Vec3 radii = Vec3::Abs(worldScale * m_radius);
    return {.kind = ShapeSize::Kind::Sphere, .radius = std::max({radii.x, radii.y, radii.z})};
}

ShapeSize CapsuleCollider::SizeAt(Vec3 worldScale) const {
    const Vec3 scale = Vec3::Abs(worldScale);
    const int along = static_cast<int>(m_axis);
    ShapeSize size{.kind = ShapeSize::Kind::Capsule};
    // The two indices are the axes across the capsule. With radius 0.5 and height 2 along Y, scale
    // (1, 2, 3) gives a radius of 0.5 * 3 = 1.5.
    size.radius = std::abs(m_radius) * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    // Half the distance between the caps' centres: 0.5 * 2 * 2 - 1.5 = 0.5 in that example. A
    // capsule no taller than it is wide gets 0, which leaves a sphere.
    size.extents[along] = std::max(0.f, 0.5f * m_height * scale[along] - size.radius);
    return size;
}

ShapeSize MeshCollider::SizeAt(Vec3 worldScale) const {
    if (!m_mesh || m_mesh->indices().size() < 3 || !m_mesh->valid()) return {};
    // Here `extents` is the scale itself, sign included, and not half a size as for a box.
    return {
        .kind = m_convex ? ShapeSize::Kind::Hull : ShapeSize::Kind::Triangles, .extents = worldScale, .mesh = m_mesh};
}

}  // namespace engine
