#include "engine/physics/world/Proxy.h"

#include "engine/physics/world/Body.h"
#include "engine/physics/world/Bullet.h"
#include "engine/physics/world/Slab.h"
#include "engine/scene/Transform.h"

namespace engine::physics {

// Always of this size, as nothing derives from it.
void* Proxy::operator new(size_t /*size*/) {
    return Slab<Proxy>::Take();
}

void Proxy::operator delete(void* proxy) {
    Slab<Proxy>::Give(proxy);
}

void Proxy::setBody(Body* body) {
    if (body == m_body) return;
    if (m_body) m_body->Detach(*this);
    m_collider.m_body = m_body = body;
    if (m_body) m_body->Attach(*this);
}

void Proxy::Learn() {
    m_layer = m_collider.layer();
    m_ignoredLayers = m_collider.m_ignoredLayers;
    m_ignoresSome = !m_collider.m_ignored.empty();
}

void Proxy::BeginVisit() {
    static uint64_t visits = 0;
    m_visit = ++visits;
    m_trigger = m_collider.isTrigger();
    m_carried = false;
}

bool Proxy::Measure(bool changed) {
    if (!m_transform) m_transform = &m_collider.transform();
    const Transform& transform = *m_transform;
    const btTransform pose(ToBullet(transform.rotation()), ToBullet(transform.TransformPoint(m_collider.center())));
    if (m_body) {
        // Measured between the two transforms, since they may be showing a pose that is not the body's true one.
        const Transform& frame = m_body->transform();
        m_poseInBody = btTransform(ToBullet(frame.rotation()), ToBullet(frame.position())).inverseTimes(pose);
        FollowBody(m_body->pose());
    } else {
        m_carried = m_carried || pose != getWorldTransform();
        setWorldTransform(pose);
    }

    const bool sound = IsFinite(getWorldTransform().getOrigin());
    const Vec3 scale = sound ? transform.worldScale() : Vec3::zero;
    // A move keeps the size: the collider's own changes are noted as such. A mesh is asked again whether it changed.
    if (!changed && m_sized && scale == m_sizedScale) return false;
    const ShapeSize size = sound ? m_collider.SizeAt(scale) : ShapeSize{};
    m_sized = sound && (size.kind == ShapeSize::Kind::Sphere || size.kind == ShapeSize::Kind::Capsule ||
                        size.kind == ShapeSize::Kind::Box);
    m_sizedScale = scale;
    if (m_shape.Fits(size)) return false;
    m_shape = Shape(size);
    setCollisionShape(m_shape.get());
    return true;
}

}  // namespace engine::physics
