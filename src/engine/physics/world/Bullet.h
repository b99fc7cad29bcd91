// Private to the physics: conversions between Bullet's value types and the engine's.
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/base/Quat.h"
#include "engine/base/Vector.h"

namespace engine::physics {

inline btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 ToEngine(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat ToEngine(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

inline bool IsFinite(const btVector3& v) {
    return std::isfinite(v.x() + v.y() + v.z());
}

}  // namespace engine::physics
