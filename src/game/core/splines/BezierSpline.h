#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"
#include "game/core/splines/CubicChain.h"

namespace game::Spline {

enum class BezierControlPointMode { free, mirrored, aligned };

/// A path through a level, such as a current: a chain of cubic curves in the local space of its object, with a map from
/// distance to world position. Editing rebuilds the map; moving the object does not.
class BezierSpline : public Component {
    CLASS(BezierSpline, Component)

public:
    struct DistancePosMapEntry {
        Vec3 pos;
        float distance = 0.f;
    };

    int pointCount() const { return static_cast<int>(points.size()); }
    int curveCount() const { return CubicChain::CurveCount(points); }
    int totalSteps() const { return stepsPerCurve * curveCount(); }

    /// In world space. Every curve takes an equal share of `t`, whatever its length.
    Vec3 GetPoint(float t) const;
    Vec3 GetTangent(float t) const;

    float GetLength();
    /// A distance below 0, or at or beyond the length, gives the start.
    Vec3 GetPosForDistance(float distance);
    /// The nearest of `numSteps + 1` samples; the earlier of two equally near.
    Vec3 GetClosestPointToPoint(Vec3 point, int numSteps, float& closestT, int& closestStep) const;
    Vec3 GetClosestPointToRay(const Ray& ray, int& lastPassedMainControlPointIndex, float& closestT) const;

    void CalculateDistancePosEntries();
    void Refresh() { CalculateDistancePosEntries(); }

    /// In local space.
    Vec3 GetControlPoint(int index) const { return points.at(index); }
    void SetControlPoint(int index, Vec3 point);
    BezierControlPointMode GetControlPointMode(int index) const { return modes.at(CubicChain::JointOf(index)); }
    void SetControlPointMode(int index, BezierControlPointMode mode);
    void EnforceMode(int index);

    void Reset();
    void AddCurve();
    void RemoveLastCurve();
    void RemoveFirstCurve();
    /// These two take the index of a joint.
    void DeleteControlPoint(int index);
    void AddControlPointAfter(int index);
    void AddPointClosestToRay(const Ray& ray);

    std::vector<Vec3> points = CubicChain::DefaultPoints();
    std::vector<BezierControlPointMode> modes{2, BezierControlPointMode::free};  ///< One for each joint.
    bool optimize = true;           ///< Keeps in the map only the places where the spline turns.
    float optimizeDotCheck = 0.7f;  ///< The cosine of what counts as a turn.
    int stepsPerCurve = 10;
    std::vector<DistancePosMapEntry> distancePosLookup;  ///< Built at the first use.

private:
    void OnAfterLoad() override;
    const std::vector<DistancePosMapEntry>& distanceMap();
    /// The step of the sample to which `distance` gives the least value.
    int FindClosestStep(int steps, const auto& distance) const;
    /// Splits a curve at a new, free joint between two tangent points, all in world space.
    void InsertJoint(int curve, std::array<Vec3, 3> worldPoints);
};

}  // namespace game::Spline
