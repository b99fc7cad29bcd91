#pragma once

#include "engine/base/Trackable.h"
#include "engine/reflect/Object.h"
#include "engine/scene/Component.h"
#include "game/core/singletons/Singleton.h"

namespace game {

namespace Spline {
class BezierSpline;
}

class BezierSplineForce;
class DragonMotion;
class IMachine;

/// A polygon of the level plane with a fast test: each edge is kept as the line x = m y + c that it crosses, so the
/// vertices' x values are not needed.
class Region : public Trackable {
    RECORD(Region)

    Region() = default;
    Region(std::string name, float minX, float maxX, float minY, float maxY, std::vector<float> vertexYs,
           std::vector<float> multiples, std::vector<float> constants);
    /// Works out the edges of the polygon through `vertices`, in order.
    static Region FromPolygon(std::string name, std::span<const Vec2> vertices);

    /// The box includes its lower edges and excludes its upper ones.
    bool Contains(float x, float y) const;
    const std::string& GetName() const { return m_name; }

    std::string m_name;
    float m_minX = 0.f;
    float m_maxX = 0.f;
    float m_minY = 0.f;
    float m_maxY = 0.f;
    int m_vertexAmount = 0;
    std::vector<float> m_vertexYs;
    /// Edge i runs from the vertex before i to vertex i.
    std::vector<float> m_multiples;
    std::vector<float> m_constants;
    /// Where the level gives the corners instead of the edges, they are worked out from these as it loads.
    std::vector<Vec2> m_vertices;
};

/// A region of air that pushes what flies in it along a curve.
class Current : public Region {
    RECORD(Current, Region)

    Current() = default;
    Current(std::string name, float minX, float maxX, float minY, float maxY, std::vector<float> vertexYs,
            std::vector<float> multiples, std::vector<float> constants, BezierSplineForce* splineForce);

    /// Whether the object heads the way that the current pushes it; false without a force.
    bool IsInCurrentDirection(SceneObject& object) const;
    bool ShouldPlayEnterSFX() const { return m_playEnterSFX; }

    Ref<BezierSplineForce> splineForce;
    bool m_playEnterSFX = true;
};

/// Publishes the currents of the level that it is in. The last one created holds, until its scene goes.
class RegionHolder : public Component {
    CLASS(RegionHolder, Component)

public:
    static std::vector<Current>& currents() { return m_currents; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    static inline std::vector<Current> m_currents;
    static inline Ref<RegionHolder> s_publisher;
    std::vector<Current> m_levelCurrents;
};

/// Finds the current that an object is in, and gives the object to it.
class RegionManager : public ScopedSingleton<RegionManager> {
public:
    /// None when it is in none; else it is now pushed by that current, with its strength times `multiplier`.
    static Ptr<Current> CheckIfObjIsInCurrent(SceneObject& object, float multiplier);
    static Ptr<Current> IsObjInsideCurrent(const SceneObject& object);
};

/// Pushes, each physics step, the objects that it is given along the tangent of the spline on its object. An object
/// that leaves feels the push fade out.
class BezierSplineForce : public Component {
    CLASS(BezierSplineForce, Component)

public:
    static constexpr int NUM_STEPS = 10;  // samples of the closest-point search

    /// One entry per object: a second call replaces the first.
    void AddObject(SceneObject& object, float multiplier);
    /// Without `removeInstantly` the push fades out first.
    void RemoveObject(SceneObject& object, bool removeInstantly);
    bool IsInCurrentDirection(SceneObject& object);
    bool Holds(const SceneObject& object) const;

private:
    struct SplineForcedObject {
        Ref<SceneObject> obj;
        Ref<IMachine> objMachine;
        Ref<DragonMotion> objDragon;
        float magnitude = 0.f;
        float t = 0.f;
        bool isExitingCurrent = false;
        float currentTimeOutsideCurrent = 0.f;
        bool hasCompletelyExitCurrent = false;
        float timeToLerpForceAfterExit = 0.f;
        int previousStep = 0;
        float timeSinceLastStepChange = 0.f;
        Vec3 previousTangent;
        bool decreaseForceAlongSpline = false;
    };

    void OnCreate() override;
    void OnPhysicsStep() override;
    void Step(SplineForcedObject& entry);
    /// The tangent at the sample nearest to the object, which it remembers.
    Vec3 NearestTangent(SplineForcedObject& entry, int& step) const;
    bool IsInCurrentDirection(SplineForcedObject& entry) const;

    std::vector<SplineForcedObject> m_objsUnderInfluence;
    Ref<Spline::BezierSpline> m_spline;
    float m_magnitude = 5.f;
    float m_timeToLerpForceAfterExit = 2.f;  // seconds
    bool m_decreaseForceAlongSpline = false;
};

}  // namespace game
