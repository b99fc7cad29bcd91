#pragma once

#include "engine/scene/Component.h"
#include "game/world/spatial/IGuideFunction.h"

namespace game {

/// A curve that starts at its object, and that is traced the faster the faster its followers move.
class GuideFunction : public Component, public IGuideFunction {
    CLASS(GuideFunction, Component)

public:
    enum class FunctionType { Hypotrochoid, Epitrochoid, Spiral, Infinity };

    std::shared_ptr<AreaBounds> GetBounds() override;
    void ResetTime() override;
    Vec3 NextPositionAtSpeed(float speed) override;
    /// Moves the target to the curve's point at `t`, and says whether a spiral has outgrown its limit.
    bool UpdateFunction(float t);

private:
    Vec3 PointAt(float t) const;
    Vec3 Placed(Vec3 local) const { return Quat::Euler(m_rotation) * (m_scale * local); }

    FunctionType m_guideFunction = FunctionType::Hypotrochoid;
    float m_innerRadius = 10.f;
    float m_outterRadius = 20.f;
    float m_targetDistance = 5.f;
    float m_depthAmplitude = 0.f;
    float m_depthFrequency = 0.f;
    Vec3 m_scale = Vec3::one;
    Vec3 m_rotation;
    Vec3 m_boundsScale;  // added to the size of the bounds

    Vec3 m_target;
    Vec3 m_centerOffset;
    float m_time = 0.f;
    float m_size = 0.f;
};

/// A point of a figure of eight that lies on its side.
Vec2 FigureOfEight(float radius, float t);

}  // namespace game
