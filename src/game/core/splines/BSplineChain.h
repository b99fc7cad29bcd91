#pragma once

#include "engine/scene/Component.h"
#include "game/core/splines/CubicChain.h"

namespace game::BSpline {

enum class BezierControlPointMode { Free, Aligned, Mirrored };

/// The control points of a chain of cubic curves, in the local space of its object. Editing them measures nothing.
class Chain : public Component {
    CLASS(Chain, Component)

public:
    int controlPointCount() const { return static_cast<int>(m_points.size()); }
    Vec3 GetControlPoint(int index) const { return m_points.at(index); }
    void SetControlPoint(int index, Vec3 point);

    /// The mode of the joint that the point belongs to.
    BezierControlPointMode GetControlPointMode(int index) const { return m_modes.at(CubicChain::JointOf(index)); }
    void SetControlPointMode(int index, BezierControlPointMode mode);
    void EnforceMode(int index);

    bool loop() const { return m_loop; }
    /// A loop has its last point on its first.
    virtual void setLoop(bool loop);

    /// In world space, with `t` from 0 to 1 over the whole chain.
    Vec3 GetPoint(float t, bool normalized = false) const;
    Vec3 GetVelocity(float t, bool normalized = false) const;
    Vec3 GetDirection(float t, bool normalized = false) const;
    Vec3 GetUpVector(float t, bool normalized = false) const;

protected:
    void OnAfterLoad() override;
    virtual CubicChain::Place Locate(float t, bool normalized) const;

    void ResetPoints();
    void AppendCurve(Vec3 from, Vec3 step);

    std::vector<Vec3> m_points = CubicChain::DefaultPoints();
    std::vector<BezierControlPointMode> m_modes{2, BezierControlPointMode::Free};  // one for each joint

private:
    bool m_loop = false;
};

/// A single cubic curve.
class BezierCurve : public Component {
    CLASS(BezierCurve, Component)

public:
    void Reset() { points = CubicChain::DefaultPoints(); }
    /// In world space.
    Vec3 GetPoint(float t) const;
    Vec3 GetVelocity(float t) const;
    Vec3 GetDirection(float t) const { return GetVelocity(t).normalized(); }

    std::vector<Vec3> points = CubicChain::DefaultPoints();
};

class Line : public Component {
    CLASS(Line, Component)

public:
    Vec3 p0;
    Vec3 p1;
};

}  // namespace game::BSpline
