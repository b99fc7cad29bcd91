#pragma once

#include "engine/base/Event.h"
#include "engine/base/Mat4.h"
#include "engine/base/Quat.h"
#include "engine/base/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

/// Where an object is. Every object has exactly one, for life. World values are worked out when asked for.
///
/// It starts on a line of memory of its own, and the second line holds all that writing a place and marking the tree
/// read: animating a bone whose world values nobody reads touches that one line. The world values and the listeners
/// come after.
class alignas(64) Transform : public Component {
    CLASS(Transform, Component)

public:
    static constexpr int ORDER = 2 * ENGINE_ORDER;

    const Vec3& localPosition() const { return m_localPosition; }
    const Quat& localRotation() const { return m_localRotation; }
    const Vec3& localScale() const { return m_localScale; }
    Vec3 localEuler() const { return m_localRotation.euler(); }
    void setLocalPosition(const Vec3& position);
    void setLocalRotation(const Quat& rotation);
    void setLocalScale(const Vec3& scale);
    void setLocalEuler(const Vec3& degrees) { setLocalRotation(Quat::Euler(degrees)); }
    /// All three at the cost of one. `rotation` must be of unit length.
    void SetLocal(const Vec3& position, const Quat& rotation, const Vec3& scale);

    Vec3 position() const { return m_parent ? localToWorld().position() : Refreshed().m_localPosition; }
    Quat rotation() const { return m_parent ? World().m_rotation : Refreshed().m_localRotation; }
    Vec3 euler() const { return rotation().euler(); }
    /// Only approximate below a parent that is scaled unevenly and at an angle to this.
    Vec3 worldScale() const;
    void setPosition(const Vec3& position);
    void setRotation(const Quat& rotation);
    void setEuler(const Vec3& degrees) { setRotation(Quat::Euler(degrees)); }
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    Vec3 right() const { return rotation() * Vec3::right; }
    Vec3 up() const { return rotation() * Vec3::up; }
    Vec3 forward() const { return rotation() * Vec3::forward; }

    const Mat4& localToWorld() const { return World().m_localToWorld; }
    Mat4 worldToLocal() const { return localToWorld().inverse(); }
    Vec3 TransformPoint(const Vec3& local) const {
        return m_parent ? localToWorld().TransformPoint(local) : Refreshed().LocalMatrix().TransformPoint(local);
    }
    Vec3 TransformVector(const Vec3& local) const {
        return m_parent ? localToWorld().TransformVector(local) : Refreshed().LocalMatrix().TransformVector(local);
    }
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    /// Along an axis of zero scale these give 0.
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 InverseTransformVector(const Vec3& world) const;
    Vec3 InverseTransformDirection(const Vec3& world) const { return rotation().inverse() * world; }

    /// Along, or about, its own axes.
    void Translate(const Vec3& offset);
    void Rotate(const Vec3& axis, float degrees);
    void Rotate(const Vec3& eulerDegrees);
    /// About a line in the world.
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& up = Vec3::up);

    // The object's tree, seen as transforms.
    Ptr<Transform> parent() const { return m_parent; }
    void SetParent(Transform* parent, Keep keep = Keep::World);
    int childCount() const { return static_cast<int>(object().children().size()); }
    /// None when out of range.
    Ptr<Transform> child(int index) const;
    Ptr<Transform> Find(std::string_view path) const;

    /// Set whenever its place in the world may have changed, until the game clears it.
    bool hasChanged() const { return m_hasChanged; }
    void ClearChanged();
    /// Differs after every change of its place in the world: for caches.
    uint32_t version() const { return Refreshed().m_version; }
    /// Fires on the first change after its world values were last read. A listener only takes note: the tree is in
    /// the middle of being marked.
    Event<>& onMoved() {
        m_heard = true;
        return m_onMoved;
    }
    /// As `onMoved`, but silent for a change made while the transform is hushed: for a listener that has no need to
    /// hear of what its own side writes, such as a body that shows its pose, and every frame would otherwise be called
    /// only to find that out.
    Event<>& onMovedByOthers() {
        m_heard = true;
        return m_onMovedByOthers;
    }
    void setHushed(bool hushed) { m_hushed = hushed; }

    /// A watcher, such as whatever draws a branch of objects, learns through a flag of its own that something that it
    /// watches may have changed, and need not compare all of it every frame. A new flag is raised; 0 is no watcher.
    static uint32_t NewWatcher();
    static void EndWatcher(uint32_t watcher);
    /// Whether the watcher's flag was raised, which it lowers.
    static bool TakeWatched(uint32_t watcher);
    /// The transform raises its watcher's flag when its local values change, and so do the object's components that
    /// the watcher reads, through `NoteChange`. A transform has one watcher at most, the last set.
    void setWatcher(uint32_t watcher) { m_watcher = watcher; }
    void NoteChange() const;

    void OnValuesAnimated() override { MarkMoved(); }
    void OnAfterLoad() override { MarkMoved(); }

protected:
    /// The local position has been set, by whatever route.
    virtual void OnLocalPositionSet() {}
    /// Its object has a new parent, and its local values are adjusted. Unlike the hooks, also called while inactive.
    virtual void OnReparented(Keep keep) {}
    /// Sets it without calling `OnLocalPositionSet`.
    void StoreLocalPosition(const Vec3& position);

private:
    friend class SceneObject;

    /// Not stale, so that the next change is told of. The world values may still wait to be worked out.
    const Transform& Refreshed() const {
        if (m_stale) Refresh();
        return *this;
    }
    /// With its world values worked out.
    const Transform& World() const {
        if (m_stale) Refresh();
        if (!m_worldKnown) WorkOutWorld();
        return *this;
    }
    void Refresh() const;
    void WorkOutWorld() const;
    /// What the world matrix is at the top of a tree. Points and vectors through a top transform are worked out from
    /// this, which leaves the lines of its world values unread and unwritten.
    Mat4 LocalMatrix() const { return Mat4::TRS(m_localPosition, m_localRotation, m_localScale); }
    void MarkMoved();
    /// Takes a vector from the parent's space into this one's.
    Vec3 Unscale(const Vec3& inParent) const;
    void SetWorld(const Vec3& position, const Quat& rotation, const Vec3& scale);

    mutable uint8_t m_mirror = 0;  // of the world values: the axes along which the scale is negative, one bit each

    // All that marking a tree and writing local values touch, on the second line of memory.
    alignas(64) mutable bool m_stale = true;  // if so, then so is everything below
    bool m_hasChanged = true;
    mutable bool m_freshBelow = true;  // a child may have been read since this was last marked
    bool m_hushed = false;
    mutable bool m_worldKnown = false;  // whether the world values are those of the present version
    bool m_heard = false;               // whether anyone may listen to its moves
    uint32_t m_watcher = 0;
    mutable uint32_t m_version = 0;
    Quat m_localRotation = Quat::identity;
    Vec3 m_localScale = Vec3::one;
    Vec3 m_localPosition = Vec3::zero;
    Transform* m_parent = nullptr;  // the transform of the object's parent, kept by the object

    // The world values, worked out when first read after a change, and the listeners.
    mutable Quat m_rotation;
    mutable Mat4 m_localToWorld;
    Event<> m_onMoved;
    Event<> m_onMovedByOthers;
};

}  // namespace engine
