/*
 * Applies the curve's axis locks, the point's own lock and the handle style to writes of position
 * and handles before storing them. A write that changes a stored value marks the owning curve
 * dirty, if there is one, so the curve can smooth and measure again. World conversions go through
 * that curve's transform.
 */
#include "game/core/splines/BezierPoint.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/Transform.h"
#include "game/core/splines/BezierCurve.h"

namespace game {
namespace {

Vec3 Flatten(Vec3 value, const std::array<bool, 3>& lockedAxes) {
    return {lockedAxes[0] ? 0 : value.x, lockedAxes[1] ? 0 : value.y, lockedAxes[2] ? 0 : value.z};
}

}  // namespace

DESCRIBE(BezierPoint, m_name, m_handleStyle, m_locked, m_position, m_handle1, m_handle2)

BezierPoint BezierPoint::Copy() const {
    BezierPoint copy = *this;
    copy.m_name.clear();
    copy.m_curve = nullptr;
    return copy;
}

void BezierPoint::setHandleStyle(HandleStyle style) {
    if (style == HandleStyle::NONE) {
        // The style is stored last: were it already NONE here, clearing a non-zero handle would
        // make `SetHandle` switch it to BROKEN.
        setHandle1(Vec3::zero);
        setHandle2(Vec3::zero);
    }
    m_handleStyle = style;
}

void BezierPoint::setPosition(Vec3 position) {
    if (m_curve) position = Flatten(position, m_curve->lockAxis);
    if (m_locked || position == m_position) return;
    m_position = position;
    if (m_curve) m_curve->SetDirty();
}

void BezierPoint::SetHandle(Vec3& handle, Vec3& opposite, Vec3 value) {
    if (m_curve) value = Flatten(value, m_curve->lockHandlersAxis);
    if (m_locked || value == handle) return;
    handle = value;
    // `value` is already flattened, so the opposite handle keeps to the locked axes too.
    if (m_handleStyle == HandleStyle::CONNECTED) opposite = -value;
    if (m_handleStyle == HandleStyle::NONE) m_handleStyle = HandleStyle::BROKEN;
    if (m_curve) m_curve->SetDirty();
}

Vec3 BezierPoint::ToWorld(Vec3 local) const {
    return m_curve ? m_curve->transform().TransformPoint(local) : local;
}

Vec3 BezierPoint::ToLocal(Vec3 world) const {
    return m_curve ? m_curve->transform().InverseTransformPoint(world) : world;
}

}  // namespace game
