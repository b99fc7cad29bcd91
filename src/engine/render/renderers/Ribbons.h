#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A strip through points, turned to face the camera. Width, colour and u run from 0 to 1 along its length.
class RibbonRenderer : public Renderer {
    CLASS(RibbonRenderer, Renderer)

public:
    /// In world units, whatever the object's scale.
    float widthMultiplier() const { return m_widthMultiplier; }
    void setWidthMultiplier(float width) { m_widthMultiplier = width; }
    /// Without keys it is 1 throughout.
    void setWidthCurve(Curve curve) { m_widthCurve = std::move(curve); }
    void SetWidths(float start, float end);
    const Gradient& colors() const { return m_colors; }
    void setColors(Gradient colors) { m_colors = std::move(colors); }
    void SetColors(Color start, Color end) { m_colors = Gradient::Between(start, end); }

    Bounds bounds() const override;
    void Submit(DrawList& list) override;

protected:
    /// Appends the points, in world space.
    virtual void GetPoints(std::vector<Vec3>& points) const = 0;

private:
    /// Good until the next call on any ribbon.
    std::span<const Vec3> WorldPoints() const;

    float m_widthMultiplier = 1.f;
    Curve m_widthCurve;
    Gradient m_colors;
};

class LineRenderer : public RibbonRenderer {
    CLASS(LineRenderer, RibbonRenderer)

public:
    std::vector<Vec3>& positions() { return m_positions; }
    /// Otherwise the positions are in the object's own space.
    void setWorldSpace(bool worldSpace) { m_worldSpace = worldSpace; }
    void setLoop(bool loop) { m_loop = loop; }

private:
    void GetPoints(std::vector<Vec3>& points) const override;

    std::vector<Vec3> m_positions;
    bool m_worldSpace = true;
    bool m_loop = false;
};

/// A ribbon from its object back through where that has lately been. Disabling it clears it.
class TrailRenderer : public RibbonRenderer {
    CLASS(TrailRenderer, RibbonRenderer)

public:
    /// Seconds that a point lasts.
    float time() const { return m_time; }
    void setTime(float seconds) { m_time = seconds; }
    float minVertexDistance() const { return m_minVertexDistance; }
    void setMinVertexDistance(float distance) { m_minVertexDistance = distance; }
    bool emitting() const { return m_emitting; }
    void setEmitting(bool emitting) { m_emitting = emitting; }
    int pointCount() const { return static_cast<int>(m_points.size()); }
    void Clear() { m_points.clear(); }

private:
    struct Point {
        Vec3 position;
        double leftAt;
    };

    void OnDisable() override;
    void OnAfterFrame() override;
    void GetPoints(std::vector<Vec3>& points) const override;

    float m_time = 1.f;
    float m_minVertexDistance = 0.1f;
    bool m_emitting = true;

    std::vector<Point> m_points;  // the oldest first
};

}  // namespace engine
