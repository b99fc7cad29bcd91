#pragma once

#include "engine/ui/Margins.h"
#include "engine/ui/UiComponent.h"
#include "game/core/values/Range.h"

namespace game {

/// Base of what places rectangles on a circle. Angles are in degrees.
class CircularPlacer : public Component {
    CLASS(CircularPlacer, Component)

public:
    /// Where the angle 0 lies.
    enum class Origin { TOP, RIGHT, BOTTOM, LEFT };

    float radius() const { return m_radius; }
    void setRadius(float radius) { Change(m_radius, radius); }
    Origin origin() const { return m_origin; }
    void setOrigin(Origin origin) { Change(m_origin, origin); }
    bool clockwise() const { return m_clockwise; }
    void setClockwise(bool clockwise) { Change(m_clockwise, clockwise); }

    /// To an angle anticlockwise from the right.
    float CorrectAngle(float angle) const;
    virtual void Refresh() = 0;

protected:
    template <class T>
    void Change(T& field, T value) {
        field = value;
        Refresh();
    }
    Vec2 PointAt(float correctedAngle) const;

private:
    void OnEnable() override { Refresh(); }
    void OnStart() override { Refresh(); }
    void OnValuesAnimated() override { Refresh(); }

    float m_radius = 10.f;
    Origin m_origin = Origin::TOP;
    bool m_clockwise = true;
};

/// Spreads its object's active children evenly along an arc.
class CircularLayout : public CircularPlacer {
    CLASS(CircularLayout, CircularPlacer)

public:
    float minAngle() const { return m_minAngle; }
    void setMinAngle(float angle) { Change(m_minAngle, angle); }
    float maxAngle() const { return m_maxAngle; }
    void setMaxAngle(float angle) { Change(m_maxAngle, angle); }
    /// Whether that end of the arc is left empty.
    bool skipMinAngle() const { return m_skipMinAngle; }
    void setSkipMinAngle(bool skip) { Change(m_skipMinAngle, skip); }
    bool skipMaxAngle() const { return m_skipMaxAngle; }
    void setSkipMaxAngle(bool skip) { Change(m_skipMaxAngle, skip); }
    bool rotateItemsTangentially() const { return m_rotateItemsTangentially; }
    void setRotateItemsTangentially(bool rotate) { Change(m_rotateItemsTangentially, rotate); }
    float itemRotationOffset() const { return m_itemRotationOffset; }
    void setItemRotationOffset(float degrees) { Change(m_itemRotationOffset, degrees); }

    void Refresh() override;

private:
    void OnChildrenChanged() override;

    float m_minAngle = 0.f;
    float m_maxAngle = 360.f;
    bool m_skipMinAngle = false;
    bool m_skipMaxAngle = false;
    bool m_rotateItemsTangentially = false;
    float m_itemRotationOffset = 0.f;
};

/// Puts its targets at one point of an arc, like the needle of a gauge.
class UIRotator : public CircularPlacer {
    CLASS(UIRotator, CircularPlacer)

public:
    Range angleRange() const { return m_angleRange; }
    void setAngleRange(Range range) { Change(m_angleRange, range); }
    /// 0..1 over the range.
    float currentValue() const { return m_currentValue; }
    void setCurrentValue(float value) { Change(m_currentValue, value); }
    float angle() const { return m_angleRange.Lerp(m_currentValue); }
    void setAngle(float angle) { setCurrentValue(m_angleRange.InverseLerp(angle)); }

    void Refresh() override;

private:
    void OnFrame() override;

    std::vector<Ref<RectTransform>> m_targets;
    Range m_angleRange{0.f, 360.f};
    bool m_rotateTargets = false;
    float m_currentValue = 0.f;
};

/// A grid of cells of one size, with the spare room spread between its columns and between its rows.
class GridLayoutCustom : public UiComponent {
    CLASS(GridLayoutCustom, UiComponent)

public:
    void SetupLayout();

private:
    void OnFrame() override { SetupLayout(); }

    Margins m_padding;
    Vec2 m_itemSize{100.f, 100.f};
};

}  // namespace game
