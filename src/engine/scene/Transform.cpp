#include "engine/scene/Transform.h"

#include "engine/reflect/Describe.h"

namespace engine {
namespace {

/// How long the matrix makes each axis of `rotation`, with its sign.
Vec3 ScaleAlong(const Mat4& matrix, const Quat& rotation) {
    return {Vec3::Dot(matrix.TransformVector(Vec3::right), rotation * Vec3::right),
            Vec3::Dot(matrix.TransformVector(Vec3::up), rotation * Vec3::up),
            Vec3::Dot(matrix.TransformVector(Vec3::forward), rotation * Vec3::forward)};
}

float SafeRatio(float value, float divisor) {
    constexpr float TINY = 1e-9f;
    return std::abs(divisor) > TINY ? value / divisor : 0.f;
}

/// A local rotation as it looks through a parent's scale: a mirror reverses the turns about the axes in its plane.
Quat Mirrored(const Quat& rotation, uint8_t mirror) {
    const auto sign = [&](int axis) { return (mirror >> axis & 1) != 0 ? -1.f : 1.f; };
    return {rotation.x * sign(1) * sign(2), rotation.y * sign(0) * sign(2), rotation.z * sign(0) * sign(1), rotation.w};
}

/// One bit for each axis along which `v` is negative.
uint8_t MirrorOf(const Vec3& v) {
    return static_cast<uint8_t>((v.x < 0.f ? 1 : 0) | (v.y < 0.f ? 2 : 0) | (v.z < 0.f ? 4 : 0));
}

/// By watcher; the first is no one's. A flag that has been let go of may still be raised by what it watched, which
/// costs its next owner one needless look.
std::vector<uint8_t> watchedFlags(1);
std::vector<uint32_t> freeWatchers;

}  // namespace

DESCRIBE(Transform, m_localPosition, m_localRotation, m_localScale)

void Transform::Refresh() const {
    // A fresh transform has fresh ones above it, so that marking them reaches it.
    if (m_parent) {
        m_parent->Refreshed();
        m_parent->m_freshBelow = true;
    }
    m_stale = false;
    m_worldKnown = false;
    ++m_version;
}

void Transform::WorkOutWorld() const {
    const Mat4 local = LocalMatrix();
    if (m_parent) {
        const Transform& above = m_parent->World();
        m_localToWorld = above.m_localToWorld * local;
        m_rotation = above.m_rotation * Mirrored(m_localRotation, above.m_mirror);
        m_mirror = above.m_mirror ^ MirrorOf(m_localScale);
    } else {
        m_localToWorld = local;
        m_rotation = m_localRotation;
        m_mirror = MirrorOf(m_localScale);
    }
    m_worldKnown = true;
}

uint32_t Transform::NewWatcher() {
    uint32_t watcher = static_cast<uint32_t>(watchedFlags.size());
    if (freeWatchers.empty()) {
        watchedFlags.push_back(1);
    } else {
        watcher = freeWatchers.back();
        freeWatchers.pop_back();
        watchedFlags[watcher] = 1;
    }
    return watcher;
}

void Transform::EndWatcher(uint32_t watcher) {
    if (watcher) freeWatchers.push_back(watcher);
}

bool Transform::TakeWatched(uint32_t watcher) {
    return std::exchange(watchedFlags[watcher], 0) != 0;
}

void Transform::NoteChange() const {
    watchedFlags[m_watcher] = 1;
}

void Transform::MarkMoved() {
    // Before anything else, as the local values change even where the world values are stale already.
    NoteChange();
    if (m_stale) return;
    m_stale = true;
    m_hasChanged = true;
    if (m_heard) {
        m_onMoved.Invoke();
        if (!m_hushed) m_onMovedByOthers.Invoke();
    }
    // Children that nobody has read since the last marking are stale already, and need not be visited.
    if (!std::exchange(m_freshBelow, false)) return;
    for (const SceneObject* child : object().children()) child->transform().MarkMoved();
}

void Transform::ClearChanged() {
    Refreshed();  // marking stops at what is stale already
    m_hasChanged = false;
}

void Transform::StoreLocalPosition(const Vec3& position) {
    m_localPosition = position;
    MarkMoved();
}

void Transform::setLocalPosition(const Vec3& position) {
    StoreLocalPosition(position);
    OnLocalPositionSet();
}

void Transform::setLocalRotation(const Quat& rotation) {
    m_localRotation = rotation.normalized();
    MarkMoved();
}

void Transform::setLocalScale(const Vec3& scale) {
    m_localScale = scale;
    MarkMoved();
}

void Transform::SetLocal(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    m_localRotation = rotation;
    m_localScale = scale;
    setLocalPosition(position);
}

Vec3 Transform::worldScale() const {
    return m_parent ? ScaleAlong(localToWorld(), rotation()) : m_localScale;
}

void Transform::setPosition(const Vec3& position) {
    const Transform* above = parent();
    setLocalPosition(above ? above->InverseTransformPoint(position) : position);
}

void Transform::setRotation(const Quat& rotation) {
    const Transform* above = parent();
    setLocalRotation(above ? Mirrored(above->rotation().inverse() * rotation, above->World().m_mirror) : rotation);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    setRotation(rotation);
    setPosition(position);
}

void Transform::SetWorld(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    setLocalScale(Vec3::one);
    SetPositionAndRotation(position, rotation);
    const Vec3 inherited = worldScale();
    setLocalScale({SafeRatio(scale.x, inherited.x), SafeRatio(scale.y, inherited.y), SafeRatio(scale.z, inherited.z)});
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const Transform* above = parent();
    return Unscale((above ? above->InverseTransformPoint(world) : world) - m_localPosition);
}

Vec3 Transform::InverseTransformVector(const Vec3& world) const {
    const Transform* above = parent();
    return Unscale(above ? above->InverseTransformVector(world) : world);
}

Vec3 Transform::Unscale(const Vec3& inParent) const {
    const Vec3 v = m_localRotation.inverse() * inParent;
    return {SafeRatio(v.x, m_localScale.x), SafeRatio(v.y, m_localScale.y), SafeRatio(v.z, m_localScale.z)};
}

void Transform::Translate(const Vec3& offset) {
    setPosition(position() + TransformDirection(offset));
}

void Transform::Rotate(const Vec3& axis, float degrees) {
    setLocalRotation(m_localRotation * Quat::AngleAxis(degrees, axis));
}

void Transform::Rotate(const Vec3& eulerDegrees) {
    setLocalRotation(m_localRotation * Quat::Euler(eulerDegrees));
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat turn = Quat::AngleAxis(degrees, axis);
    SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 direction = target - position();
    if (direction != Vec3::zero) setRotation(Quat::LookRotation(direction, up));
}

void Transform::SetParent(Transform* parent, Keep keep) {
    object().SetParent(parent ? &parent->object() : nullptr, keep);
}

Ptr<Transform> Transform::child(int index) const {
    return index >= 0 && index < childCount() ? &object().children()[index]->transform() : nullptr;
}

Ptr<Transform> Transform::Find(std::string_view path) const {
    const SceneObject* found = object().Find(path);
    return found ? &found->transform() : nullptr;
}

}  // namespace engine
