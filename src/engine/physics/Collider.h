#pragma once

#include "engine/base/Geometry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ShapeSize.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {

namespace physics {
class Body;
class Proxy;
}  // namespace physics

/// A solid or a trigger volume. It belongs to the nearest body on its object or above, and without one is scenery.
///
/// Two solids collide if one is on a body that is not kinematic. A trigger reports any collider, so long as one of the
/// two has a body or is a trigger that has been moved. Reports go to the collider's object and to its body's.
///
/// Anything may be changed at any time. Disabling it, or switching between solid and trigger, ends its touches without
/// an exit, and what it touches afterwards enters anew.
class Collider : public Component {
    CLASS(Collider, Component)

public:
    static constexpr int ORDER = ENGINE_ORDER;

    Collider();
    ~Collider() override;

    bool isTrigger() const { return m_trigger; }
    void setTrigger(bool trigger) { Change(m_trigger, trigger); }
    /// In the object's own space.
    Vec3 center() const { return m_center; }
    void setCenter(Vec3 center) { Change(m_center, center); }
    /// Both are 0 unless set. Of two colliders, the higher value counts.
    float friction() const { return m_friction; }
    void setFriction(float friction) { m_friction = friction; }
    float bounciness() const { return m_bounciness; }
    void setBounciness(float bounciness) { m_bounciness = bounciness; }

    int layer() const { return object().layer(); }
    /// None for scenery.
    Ptr<RigidBody> body() const;
    /// The box around it in the world, enabled or not.
    Bounds bounds() const;
    /// A ray against this collider alone, by the rules of `Physics::Raycast`.
    std::optional<RayHit> Raycast(const Ray& ray, float length) const;

    /// The two neither collide nor trigger, until told otherwise.
    void Ignore(Collider& other, bool ignore = true);
    bool Ignores(const Collider& other) const;
    /// Colliders on these layers neither collide with this one nor trigger on it, whatever the layers' own settings.
    LayerMask ignoredLayers() const { return m_ignoredLayers; }
    void setIgnoredLayers(LayerMask layers) { Change(m_ignoredLayers, layers); }

    void OnValuesAnimated() override { NoteChange(); }

protected:
    template <class T>
    void Change(T& field, T value) {
        field = std::move(value);
        NoteChange();
    }

private:
    friend class physics::Proxy;
    friend class RigidBody;

    virtual ShapeSize SizeAt(Vec3 worldScale) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { NoteChange(); }
    void OnMoved();
    void NoteChange();
    /// The proxy, brought up to date.
    const physics::Proxy& Measured() const;

    // Laid out by the passes over all colliders. A move of its object, heard in the creature's own frame hooks, reads
    // only the second line: the body, the proxy and the flag that it waits to be measured. Measuring it reads that line
    // again, with the centre, the switch and a derived shape's size, which follow. The contacts read the first line.
    float m_friction = 0.f;
    float m_bounciness = 0.f;
    Vec3 m_center;
    LayerMask m_ignoredLayers;
    const physics::Body* m_body = nullptr;  // the proxy's, kept here for the moves that the body writes itself
    std::unique_ptr<physics::Proxy> m_proxy;
    std::vector<Ref<Collider>> m_ignored;
    bool m_trigger = false;
    bool m_stale = false;      // the proxy waits in the world's list to be measured
    bool m_listening = false;  // from `OnEnable` to `OnDisable`: a move heard after that, in the same call, is stale
};

class BoxCollider : public Collider {
    CLASS(BoxCollider, Collider)

public:
    Vec3 size() const { return m_size; }
    void setSize(Vec3 size) { Change(m_size, size); }

private:
    ShapeSize SizeAt(Vec3 worldScale) const override;

    Vec3 m_size = Vec3::one;
};

/// It stays a sphere: the largest of the three scales counts.
class SphereCollider : public Collider {
    CLASS(SphereCollider, Collider)

public:
    float radius() const { return m_radius; }
    void setRadius(float radius) { Change(m_radius, radius); }

private:
    ShapeSize SizeAt(Vec3 worldScale) const override;

    float m_radius = 0.5f;
};

class CapsuleCollider : public Collider {
    CLASS(CapsuleCollider, Collider)

public:
    enum class Axis { X, Y, Z };

    float radius() const { return m_radius; }
    void setRadius(float radius) { Change(m_radius, radius); }
    /// From tip to tip.
    float height() const { return m_height; }
    void setHeight(float height) { Change(m_height, height); }
    Axis axis() const { return m_axis; }
    void setAxis(Axis axis) { Change(m_axis, axis); }

private:
    ShapeSize SizeAt(Vec3 worldScale) const override;

    float m_radius = 0.5f;
    float m_height = 2.f;
    Axis m_axis = Axis::Y;
};

/// A mesh's triangles, which are a surface with no inside and do not meet another such; or, if convex, the solid hull
/// of its vertices. After editing the mesh, set it again.
class MeshCollider : public Collider {
    CLASS(MeshCollider, Collider)

public:
    const std::shared_ptr<Mesh>& mesh() const { return m_mesh; }
    void setMesh(std::shared_ptr<Mesh> mesh) { Change(m_mesh, std::move(mesh)); }
    bool convex() const { return m_convex; }
    void setConvex(bool convex) { Change(m_convex, convex); }

private:
    ShapeSize SizeAt(Vec3 worldScale) const override;

    std::shared_ptr<Mesh> m_mesh;
    bool m_convex = false;
};

}  // namespace engine
