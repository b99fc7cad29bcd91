#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/reflect/Object.h"

namespace game {

class BezierCurve;

/// A point of a `BezierCurve`, in the curve's local space. The handles are offsets from the position, and a zero handle
/// counts as absent. A locked point ignores writes to its position and handles.
class BezierPoint {
    RECORD(BezierPoint)

public:
    enum class HandleStyle { CONNECTED, BROKEN, NONE };

    BezierPoint() = default;
    explicit BezierPoint(Vec3 localPosition) : m_position(localPosition) {}
    /// The same shape, with no name and no curve.
    BezierPoint Copy() const;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    bool locked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    HandleStyle handleStyle() const { return m_handleStyle; }
    void setHandleStyle(HandleStyle style);
    /// May be none.
    Ptr<BezierCurve> curve() const { return m_curve; }

    Vec3 position() const { return m_position; }
    void setPosition(Vec3 position);
    /// The incoming handle.
    Vec3 handle1() const { return m_handle1; }
    void setHandle1(Vec3 handle) { SetHandle(m_handle1, m_handle2, handle); }
    /// The outgoing handle.
    Vec3 handle2() const { return m_handle2; }
    void setHandle2(Vec3 handle) { SetHandle(m_handle2, m_handle1, handle); }

    /// Positions in world space; in local space for a point with no curve.
    Vec3 globalPosition() const { return ToWorld(m_position); }
    void setGlobalPosition(Vec3 position) { setPosition(ToLocal(position)); }
    Vec3 globalHandle1() const { return ToWorld(m_position + m_handle1); }
    void setGlobalHandle1(Vec3 position) { setHandle1(ToLocal(position) - m_position); }
    Vec3 globalHandle2() const { return ToWorld(m_position + m_handle2); }
    void setGlobalHandle2(Vec3 position) { setHandle2(ToLocal(position) - m_position); }

private:
    friend class BezierCurve;

    void SetHandle(Vec3& handle, Vec3& opposite, Vec3 value);
    Vec3 ToWorld(Vec3 local) const;
    Vec3 ToLocal(Vec3 world) const;

    std::string m_name;
    HandleStyle m_handleStyle = HandleStyle::CONNECTED;
    bool m_locked = false;
    Vec3 m_position;
    Vec3 m_handle1;
    Vec3 m_handle2;

    Ref<BezierCurve> m_curve;
};

}  // namespace game
