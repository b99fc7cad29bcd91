#pragma once

#include "engine/scene/Component.h"
#include "game/world/spatial/IGuideFunction.h"

namespace game {

/// Points to walk between, in a loop or back and forth. Followers share its place and direction, so each sets its own
/// before asking, and reads them back. Positions are given in the world; a path without points gives its own.
class PathController : public Component, public IGuideFunction {
    CLASS(PathController, Component)

public:
    bool circular() const { return m_circular; }
    /// How near a follower must come to a point.
    float radius() const { return m_smoothRadius; }
    /// Relative to the path's position.
    const std::vector<Vec3>& points() const { return m_points; }
    void setPoints(std::vector<Vec3> points);
    int count() const { return static_cast<int>(m_points.size()); }

    std::shared_ptr<AreaBounds> GetBounds() override;
    void ResetTime() override;
    Vec3 NextPositionAtSpeed(float speed) override { return GetNext(); }

    /// Gives the current point, and moves on.
    Vec3 GetNext();
    Vec3 GetNextFrom(int index);
    // These make the point that they give the current one.
    /// Another than the current one, if there is another.
    Vec3 GetRandom();
    Vec3 GetNearestTo(Vec3 worldPoint) { return GoTo(GetIndexNearestTo(worldPoint)); }
    Vec3 GetLeftmostPoint() { return GoTo(m_leftmostNode); }
    Vec3 GetRightmostPoint() { return GoTo(m_rightmostNode); }

    int GetIndexNearestTo(Vec3 worldPoint) const;
    int GetCurrentIndex() const { return m_index; }
    int GetDirection() const { return m_direction; }
    void SetDirection(int direction) { m_direction = direction; }
    void ChangeDirection() { m_direction = -m_direction; }

private:
    void OnCreate() override { Survey(); }
    void Survey();
    Vec3 GoTo(int index);

    bool m_circular = true;
    float m_smoothRadius = 0.f;
    std::vector<Vec3> m_points;

    int m_index = 0;
    int m_direction = 1;
    int m_start = 0;
    int m_leftmostNode = 0;
    int m_rightmostNode = 0;
    std::shared_ptr<RectAreaBounds> m_bounds = std::make_shared<RectAreaBounds>(Vec3(), Vec2());
};

}  // namespace game
