#pragma once

#include "game/core/splines/BSplineChain.h"

namespace game::BSpline {

/// A spline to travel along by distance, such as a rail. It is cut into straight segments of equal arc length, each
/// with its own up and right. After moving control points, call `CalculateArcLength`.
class BezierSpline : public Chain {
    CLASS(BezierSpline, Chain)

public:
    /// In local space.
    struct SplineSegment {
        Vec3 p0;
        Vec3 p1;
        Vec3 direction;
        Vec3 up;
        Vec3 right;
        float length = 0.f;
    };

    int splineCount() const { return CubicChain::CurveCount(m_points); }
    /// The arc length, in local units.
    float length();
    int segmentsPerSpline() const { return m_segmentsPerSpline; }
    void setSegmentsPerSpline(int count) { m_segmentsPerSpline = count; }
    void setLoop(bool loop) override;
    /// True once after each measuring.
    bool isDirty3D() { return std::exchange(m_isDirty3D, false); }

    Vec3 GetPointLocal(float t) const;
    /// A negative distance extends the first segment; one beyond the end gives the end.
    Vec3 GetPointAtDistance(float distance, bool local = false);
    /// The three vectors are always local. `smoothDirection` blends direction and up towards the next segment's.
    Vec3 GetPointAtDistance(float distance, Vec3& direction, Vec3& up, Vec3& right, bool smoothDirection = false,
                            bool local = false);

    void CalculateArcLength();
    /// The fraction of the chain, 0..1, at which the arc length from the start is `distance`.
    float Find_T_NewtonRaphsonsMethod(float distance) const;
    /// Within one curve, with parameters 0..1.
    float GetLengthSimpsonsRule(int spline, float t0, float t1) const;
    float GetArcLengthIntegrand(int spline, float t) const;
    /// Over the chain, with parameters 0..splineCount.
    float GetLengthSimpsonsRule(float t0, float t1) const;
    float GetArcLengthIntegrand(float t) const;

    void Reset();
    /// Adds a curve that goes straight on.
    void AddSpline();
    /// Removes the curve that the point lies in. The only curve stays.
    void DeleteSpline(int pointIndex);

private:
    void OnAfterLoad() override;
    void EnsureMeasured();
    void SplitIntoSegments();
    int CurveAt(float t) const;

    int m_segmentsPerSpline = 10;

    std::vector<SplineSegment> m_segments;  // empty until measured
    std::vector<float> m_splineLength;
    float m_arcLength = 0.f;
    bool m_isDirty3D = false;
};

/// A spline that can be evaluated by a fraction of its length: pass `normalized`.
class BezierSplineQuadratic : public Chain {
    CLASS(BezierSplineQuadratic, Chain)

public:
    int curveCount() const { return CubicChain::CurveCount(m_points); }

    void CalculateCurveLength();
    void Reset();
    void AddCurve();

private:
    void OnAfterLoad() override;
    CubicChain::Place Locate(float t, bool normalized) const override;

    std::vector<float> m_curveLength;
    float m_splineLength = 0.f;
};

}  // namespace game::BSpline
