/*
 * Decides which current an object is in and pushes it along that current's spline. A holder
 * publishes its level's currents in a static list, the manager searches that list by position, and
 * the current found hands the object to its spline force. The force keeps one entry per object
 * and, each physics step, drops the finished ones and pushes the rest. Objects leave by an
 * explicit removal, at once or with a fade, so being outside the polygon does not by itself end
 * the push.
 */
#include "game/world/regions/Region.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/core/splines/BezierSpline.h"
#include "game/dragon/motion/DragonMotion.h"

namespace game {

DESCRIBE(Region, m_name, m_minX, m_maxX, m_minY, m_maxY, m_vertexYs, m_multiples, m_constants, m_vertices)
DESCRIBE(Current, splineForce, m_playEnterSFX)
DESCRIBE(RegionHolder, m_levelCurrents)
DESCRIBE(BezierSplineForce, m_magnitude, m_timeToLerpForceAfterExit, m_decreaseForceAlongSpline)

namespace {

/// How fast a push turns to a new sample of the spline: over 1 / this many seconds.
constexpr float STEP_CHANGE_RATE = 5.f;

}  // namespace

// The count is read from `vertexYs` before that vector is moved from, which relies on
// m_vertexAmount being declared ahead of m_vertexYs in the class.
Region::Region(std::string name, float minX, float maxX, float minY, float maxY, std::vector<float> vertexYs,
               std::vector<float> multiples, std::vector<float> constants)
    : m_name(std::move(name)),
      m_minX(minX),
      m_maxX(maxX),
      m_minY(minY),
      m_maxY(maxY),
      m_vertexAmount(static_cast<int>(vertexYs.size())),
      m_vertexYs(std::move(vertexYs)),
      m_multiples(std::move(multiples)),
      m_constants(std::move(constants)) {}

Region Region::FromPolygon(std::string name, std::span<const Vec2> vertices) {
    Region region;
    region.m_name = std::move(name);
    if (vertices.empty()) return region;
    // The box starts at a real corner, not at the default 0, which would stretch it to the origin.
    region.m_minX = region.m_maxX = vertices[0].x;
    region.m_minY = region.m_maxY = vertices[0].y;
    for (size_t i = 0; i < vertices.size(); ++i) {
        // The first edge comes from the last vertex, which closes the polygon.
        const Vec2 a = vertices[i == 0 ? vertices.size() - 1 : i - 1];
        const Vec2 b = vertices[i];
        const float dy = b.y - a.y;
        // A horizontal edge would divide by zero. Its slope of 0 is only a filler, since
        // `Contains` never counts an edge whose ends share one y.
        const float m = dy == 0.f ? 0.f : (b.x - a.x) / dy;
        region.m_vertexYs.push_back(b.y);
        region.m_multiples.push_back(m);
        // Solves x = m y + c for c at vertex b. From (0, 0) to (4, 2), m is 4 / 2 = 2 and c is 4 -
        // 2 * 2 = 0, so at y = 1 the edge is at x = 2.
        region.m_constants.push_back(b.x - m * b.y);
        region.m_minX = std::min(region.m_minX, b.x);
        region.m_maxX = std::max(region.m_maxX, b.x);
        region.m_minY = std::min(region.m_minY, b.y);
        region.m_maxY = std::max(region.m_maxY, b.y);
    }
    region.m_vertexAmount = static_cast<int>(vertices.size());
    return region;
}

bool Region::Contains(float x, float y) const {
    if (x < m_minX || x >= m_maxX || y < m_minY || y >= m_maxY) return false;
    // The smallest count keeps the index within all three arrays if their lengths differ.
    const int count = std::min({m_vertexAmount, static_cast<int>(m_vertexYs.size()),
                                static_cast<int>(m_multiples.size()), static_cast<int>(m_constants.size())});
    if (count == 0) return false;
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const float yi = m_vertexYs[i];
        const float yj = m_vertexYs[j];
        // Counts the edges crossed to the left of the point; an odd number means inside. In the
        // square from (0, 0) to (4, 4), the point (1, 2) has the edge at x = 0 on its left but not
        // the one at x = 4, so it is inside. Each edge leaves out its lower end and includes its
        // upper one, so a corner shared by a rising pair of edges is not counted twice.
        if (((y > yi && y <= yj) || (y > yj && y <= yi)) && m_multiples[i] * y + m_constants[i] < x) inside = !inside;
    }
    return inside;
}

Current::Current(std::string name, float minX, float maxX, float minY, float maxY, std::vector<float> vertexYs,
                 std::vector<float> multiples, std::vector<float> constants, BezierSplineForce* splineForce)
    : Region(std::move(name), minX, maxX, minY, maxY, std::move(vertexYs), std::move(multiples), std::move(constants)),
      splineForce(splineForce) {}

bool Current::IsInCurrentDirection(SceneObject& object) const {
    const Ptr<BezierSplineForce> force = splineForce;
    return force && force->IsInCurrentDirection(object);
}

void RegionHolder::OnCreate() {
    for (Current& current : m_levelCurrents) {
        if (current.m_vertexYs.empty() && !current.m_vertices.empty()) {
            const Region edges = Region::FromPolygon(current.m_name, current.m_vertices);
            // Assigns the Region part alone, so the current keeps its spline force and its sound
            // flag. The corners are emptied by this, as `edges` carries none.
            static_cast<Region&>(current) = edges;
        }
    }
    // Publishes a copy, made after the edges are worked out. Later changes to m_levelCurrents do
    // not reach it.
    m_currents = m_levelCurrents;
    s_publisher = this;
}

void RegionHolder::OnDestroy() {
    // The currents of an area that has been unloaded push nobody.
    if (s_publisher.get() != this) return;
    m_currents.clear();
    s_publisher = nullptr;
}

// Where currents overlap, the first in the list wins.
Ptr<Current> RegionManager::IsObjInsideCurrent(const SceneObject& object) {
    const Vec3 position = object.transform().position();
    for (Current& current : RegionHolder::currents()) {
        if (current.Contains(position.x, position.y)) return &current;
    }
    return nullptr;
}

Ptr<Current> RegionManager::CheckIfObjIsInCurrent(SceneObject& object, float multiplier) {
    const Ptr<Current> current = IsObjInsideCurrent(object);
    if (current && current->splineForce) current->splineForce->AddObject(object, multiplier);
    return current;
}

void BezierSplineForce::OnCreate() {
    m_spline = GetComponent<Spline::BezierSpline>();
}

void BezierSplineForce::AddObject(SceneObject& object, float multiplier) {
    // Dropping the old entry first also cancels a fade under way and restarts the turning of the
    // push. The strength and fade settings are copied into the new entry, so changing the
    // component's fields affects only objects added later.
    std::erase_if(m_objsUnderInfluence, [&](const SplineForcedObject& entry) { return entry.obj.get() == &object; });
    m_objsUnderInfluence.push_back({.obj = &object,
                                    .objMachine = object.GetComponent<IMachine>(),
                                    .objDragon = object.GetComponent<DragonMotion>(),
                                    .magnitude = m_magnitude * multiplier,
                                    .timeToLerpForceAfterExit = m_timeToLerpForceAfterExit,
                                    .decreaseForceAlongSpline = m_decreaseForceAlongSpline});
}

void BezierSplineForce::RemoveObject(SceneObject& object, bool removeInstantly) {
    const auto found = std::ranges::find_if(
        m_objsUnderInfluence, [&](const SplineForcedObject& entry) { return entry.obj.get() == &object; });
    if (found == m_objsUnderInfluence.end()) return;
    if (removeInstantly) {
        m_objsUnderInfluence.erase(found);
        return;
    }
    // The entry stays in the list, so `Holds` remains true while the push fades. Calling this
    // again restarts the fade from full strength.
    found->isExitingCurrent = true;
    found->currentTimeOutsideCurrent = 0.f;
}

bool BezierSplineForce::Holds(const SceneObject& object) const {
    return std::ranges::any_of(m_objsUnderInfluence,
                               [&](const SplineForcedObject& entry) { return entry.obj.get() == &object; });
}

void BezierSplineForce::OnPhysicsStep() {
    // Must run before the steps, which use `entry.obj` without checking it. An entry whose fade
    // ended in the last step is dropped here too.
    std::erase_if(m_objsUnderInfluence, [](const SplineForcedObject& entry) {
        return !entry.obj || !entry.obj->activeInHierarchy() || entry.hasCompletelyExitCurrent;
    });
    for (SplineForcedObject& entry : m_objsUnderInfluence) Step(entry);
}

Vec3 BezierSplineForce::NearestTangent(SplineForcedObject& entry, int& step) const {
    m_spline->GetClosestPointToPoint(entry.obj->transform().position(), NUM_STEPS, entry.t, step);
    return m_spline->GetTangent(entry.t);
}

void BezierSplineForce::Step(SplineForcedObject& entry) {
    if (!m_spline) return;
    int step = 0;
    const Vec3 tangent = NearestTangent(entry, step);
    Vec3 force = tangent * entry.magnitude;
    const float dt = Time::Delta();

    if (entry.objMachine || entry.objDragon) {
        // While the sample differs from the settled one, the push blends from the old tangent to
        // the new. With a step of 0.02 s the timer grows by 0.1, so after four steps the push is
        // 40% turned; once it reaches 1, the new sample becomes the settled one.
        if (step != entry.previousStep) {
            // A new sample turns the push over a fifth of a second.
            entry.timeSinceLastStepChange += dt * STEP_CHANGE_RATE;
            if (entry.timeSinceLastStepChange < 1.f) {
                force = Vec3::Lerp(entry.previousTangent, tangent, entry.timeSinceLastStepChange) * entry.magnitude;
            } else {
                entry.previousStep = step;
                entry.timeSinceLastStepChange = 0.f;
                entry.previousTangent = tangent;
            }
        }
        // Weakens the push towards the end of the spline: at t = 0.25 three quarters of it are
        // left.
        if (entry.decreaseForceAlongSpline) force = force * (1.f - entry.t);
    }

    if (entry.isExitingCurrent) {
        // With a fade of 2 s, 0.5 s after leaving k is 0.75. A fade time of zero gives k = 0 at
        // once and avoids the division.
        const float k = entry.timeToLerpForceAfterExit > 0.f
                            ? Math::Lerp(1.f, 0.f, entry.currentTimeOutsideCurrent / entry.timeToLerpForceAfterExit)
                            : 0.f;
        force = force * k;
        entry.currentTimeOutsideCurrent += dt;
        // Only marks the entry, because `OnPhysicsStep` is still looping over the list.
        if (k <= 0.f) {
            entry.isExitingCurrent = false;
            entry.hasCompletelyExitCurrent = true;
        }
    }
    if (entry.objMachine) entry.objMachine->AddExternalForce(force);
    if (entry.objDragon) entry.objDragon->AddExternalForce(force);
}

bool BezierSplineForce::IsInCurrentDirection(SplineForcedObject& entry) const {
    if (!m_spline || !entry.obj) return false;
    int step = 0;
    // The strength is multiplied in for its sign: a negative one pushes against the tangent and so
    // turns the answer round.
    const Vec3 tangent = NearestTangent(entry, step) * entry.magnitude;
    Vec3 heading;
    if (entry.objMachine) {
        heading = entry.objMachine->direction();
    } else if (entry.objDragon) {
        heading = entry.objDragon->direction();
    } else {
        return false;
    }
    // True when the heading is less than 90 degrees from the push; straight across it is false.
    return Vec3::Dot(tangent, heading) > 0.f;
}

// An object that was never added, or has been dropped, gives false even if it is inside the
// polygon.
bool BezierSplineForce::IsInCurrentDirection(SceneObject& object) {
    for (SplineForcedObject& entry : m_objsUnderInfluence) {
        if (entry.obj.get() == &object) return IsInCurrentDirection(entry);
    }
    return false;
}

}  // namespace game
