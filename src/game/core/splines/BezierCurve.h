#pragma once

#include "engine/scene/Component.h"
#include "game/core/splines/BezierPoint.h"

namespace game {

/// A path through points with handles, evaluated by a fraction of its length. Cameras and menu objects move along it.
///
/// A change is smoothed and measured after the frame, or at once by `ForceUpdate`. The curve owns its points: a pointer
/// to one is good until a point is added or removed.
class BezierCurve : public Component {
    CLASS(BezierCurve, Component)

public:
    std::span<BezierPoint> points() { return m_points; }
    int pointCount() const { return static_cast<int>(m_points.size()); }
    /// None, or -1, when there is no such point.
    Ptr<BezierPoint> GetPoint(int index);
    Ptr<BezierPoint> GetPoint(std::string_view name) { return GetPoint(GetPointIdx(name)); }
    int GetPointIdx(const BezierPoint& point) const;
    int GetPointIdx(std::string_view name) const;

    /// An index out of range appends. A point of this or another curve is moved; add a `Copy` to leave it where it is.
    BezierPoint& AddPoint(const BezierPoint& point, int index = -1);
    BezierPoint& AddPoint(Vec3 worldPosition, int index = -1);
    void RemovePoint(const BezierPoint& point);
    /// An index out of range removes the last point.
    void RemovePoint(int index);
    void Clear() { m_points.clear(); }

    /// Chords per segment when measuring. Values below 1 are ignored.
    int resolution() const { return m_resolution; }
    void setResolution(int resolution);
    bool closed() const { return m_closed; }
    void setClosed(bool closed) { Change(m_closed, closed); }
    bool autoSmooth() const { return m_autoSmooth; }
    void setAutoSmooth(bool smooth) { Change(m_autoSmooth, smooth); }
    float autoSmoothFactor() const { return m_autoSmoothFactor; }
    void setAutoSmoothFactor(float factor) { Change(m_autoSmoothFactor, factor); }

    bool dirty() const { return m_dirty; }
    void SetDirty() { m_dirty = true; }
    void ForceUpdate();
    void AutoSmooth(float factor);
    void ComputeLength();
    float length();

    /// The world position at a fraction of the length.
    Vec3 GetValue(float t);
    /// The fraction of the length at which a point lies.
    float GetDelta(int pointIndex);
    /// The index of the point nearest to a fraction of the length; the later of two equally near.
    int GetPointAt(float t);

    /// One segment: cubic, quadratic or straight, as its inner handles are present.
    static Vec3 GetValue(const BezierPoint& from, const BezierPoint& to, float t);
    static float ApproximateLength(const BezierPoint& from, const BezierPoint& to, int resolution);

    /// The local axes on which written positions, and written handles, are forced to 0.
    std::array<bool, 3> lockAxis{};
    std::array<bool, 3> lockHandlersAxis{};

private:
    void OnCreate() override;
    void OnAfterFrame() override;
    void OnAfterLoad() override;

    template <class T>
    void Change(T& setting, T value) {
        if (std::exchange(setting, value) != value) SetDirty();
    }
    int segmentCount() const;
    const BezierPoint& Wrapped(int index) const { return m_points[(index + pointCount()) % pointCount()]; }
    float SegmentLength(int segment) const;
    float SegmentFraction(int segment);

    std::vector<BezierPoint> m_points;
    int m_resolution = 30;
    bool m_closed = false;
    bool m_autoSmooth = true;
    float m_autoSmoothFactor = 0.33f;

    bool m_dirty = false;
    float m_length = -1.f;  // not measured while 0 or less
};

/// Pins named points of curves to its own object.
class BezierCurvePointModifier : public Component {
    CLASS(BezierCurvePointModifier, Component)

public:
    /// ONLY_EDIT_MODE applies once each time the component is enabled.
    enum class UpdateMode { ALWAYS, ONLY_EDIT_MODE, MANUAL };

    struct PointData {
        RECORD(PointData)

        Ref<BezierCurve> curve;
        std::string pointId;
    };

    void Apply();

private:
    void OnEnable() override;
    void OnFrame() override;

    UpdateMode m_updateMode = UpdateMode::ALWAYS;
    std::vector<PointData> m_linkedPoints;
};

}  // namespace game
