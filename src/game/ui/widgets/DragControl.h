#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/tween/Tween.h"
#include "engine/ui/events/PointerEvent.h"
#include "game/core/values/Range.h"

namespace game {

/// Turns drags on its object into a value with inertia, drift and limits, in real time. A derived class ties the value
/// to a target.
class DragControl : public Component, public IDragHandler, public IPointerDownHandler, public IPointerClickHandler {
    CLASS(DragControl, Component)

public:
    enum class ClampMode { CLAMP, BOUNCE, LOOP };

    struct ClampSetup {
        RECORD(ClampSetup)

        bool clamp = false;
        Range range{-100.f, 100.f};
        ClampMode mode = ClampMode::CLAMP;
    };

    using DragControlEvent = BoundEvent<DragControl*>;

    Ptr<Transform> target() const { return m_target; }
    void setTarget(Transform* target) { InitFromTarget(target, false); }
    bool horizontal() const { return m_axisEnabled[0]; }
    void setHorizontal(bool moves) { m_axisEnabled[0] = moves; }
    bool vertical() const { return m_axisEnabled[1]; }
    void setVertical(bool moves) { m_axisEnabled[1] = moves; }
    /// Units of the value to a pixel.
    float sensitivity() const { return m_sensitivity; }
    void setSensitivity(float sensitivity) { m_sensitivity = sensitivity; }
    Vec2 idleVelocity() const { return m_idleVelocity; }
    void setIdleVelocity(Vec2 velocity) { m_idleVelocity = velocity; }
    bool inertia() const { return m_inertia; }
    void setInertia(bool inertia) { m_inertia = inertia; }
    /// The part of the velocity that is left after a second.
    float inertiaAcceleration() const { return m_inertiaAcceleration; }
    void setInertiaAcceleration(float factor) { m_inertiaAcceleration = factor; }
    const ClampSetup& clampSetupX() const { return m_clampSetup[0]; }
    void setClampSetupX(const ClampSetup& setup) { SetClampSetup(0, setup); }
    const ClampSetup& clampSetupY() const { return m_clampSetup[1]; }
    void setClampSetupY(const ClampSetup& setup) { SetClampSetup(1, setup); }
    bool forceInitialValue() const { return m_forceInitialValue; }
    void setForceInitialValue(bool force) { m_forceInitialValue = force; }
    Vec2 initialValue() const { return m_initialValue; }
    void setInitialValue(Vec2 value) { m_initialValue = value; }
    bool restoreOnDisable() const { return m_restoreOnDisable; }
    void setRestoreOnDisable(bool restore) { m_restoreOnDisable = restore; }
    bool restoreOnRelease() const { return m_restoreOnRelease; }
    void setRestoreOnRelease(bool restore) { m_restoreOnRelease = restore; }
    float restoreDuration() const { return m_restoreDuration; }
    void setRestoreDuration(float seconds) { m_restoreDuration = seconds; }

    Vec2 value() const { return m_value; }
    void setValue(Vec2 value) { SetValue(value, false); }
    Vec2 previousValue() const { return m_previousValue; }
    Vec2 offset() const { return m_value - m_previousValue; }
    Vec2 velocity() const { return m_velocity; }
    void setVelocity(Vec2 velocity) { m_velocity = velocity; }
    bool dragging() const { return m_dragging; }

    /// With `force`, the same target is read again.
    void InitFromTarget(Transform* target, bool force);
    /// To what the target had when it was bound.
    void RestoreOriginalValue(bool animate);
    void TweenTo(Vec2 value, float duration);
    virtual void ApplyOffset(Vec2 offset);
    /// With `force` it is applied and announced even if unchanged.
    virtual void SetValue(Vec2 newValue, bool force);

    void OnPointerDown(PointerEvent&) override { m_hasDragged = false; }
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override { ApplyOffset(event.delta * m_sensitivity); }
    void OnEndDrag(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

    DragControlEvent OnValueChanged;
    /// For a click that was no drag.
    BoundEvent<> OnClick;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;
    virtual void ApplyClamp();
    virtual void ApplyValue() {}
    virtual Vec2 GetValueFromTarget() const { return {}; }

    Vec2 m_value;

private:
    void SetClampSetup(int axis, const ClampSetup& setup);

    Ref<Transform> m_target;
    std::array<bool, 2> m_axisEnabled{true, true};
    float m_sensitivity = 1.f;
    Vec2 m_idleVelocity;
    bool m_inertia = true;
    float m_inertiaAcceleration = 0.01f;
    std::array<ClampSetup, 2> m_clampSetup;
    bool m_forceInitialValue = false;
    Vec2 m_initialValue;
    bool m_restoreOnDisable = true;
    bool m_restoreOnRelease = false;
    float m_restoreDuration = 0.25f;

    Vec2 m_velocity;
    Vec2 m_previousValue;
    Vec2 m_originalValue;
    Tween m_tween;
    bool m_dragging = false;
    bool m_hasDragged = false;
};

/// Lets the player spin a model. The value is in degrees, from -180 to 180.
class DragControlRotation : public DragControl {
    CLASS(DragControlRotation, DragControl)

private:
    void ApplyClamp() override;
    void ApplyValue() override;
    Vec2 GetValueFromTarget() const override;
};

}  // namespace game
