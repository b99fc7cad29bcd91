/*
 * Turns drags into a two-axis value that is written to a target and can glide, drift, stay within
 * limits and return to where it began. Every change goes through SetValue, which clamps, writes to
 * the target and then notifies listeners. One of three sources moves the value at a time: the
 * drag, a tween, or the velocity applied in OnAfterFrame. Subclasses replace the reading, clamping
 * and writing steps, as the rotation version does with angles.
 */
#include "game/ui/widgets/DragControl.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"

namespace game {
namespace {

constexpr float INITIAL_TWEEN_SECONDS = 0.25f;
/// How quickly, per second, the velocity takes on that of the drag.
constexpr float VELOCITY_BLEND = 10.f;

}  // namespace

DESCRIBE(DragControl::ClampSetup, clamp, range, mode)
DESCRIBE(DragControl, m_target, m_axisEnabled, m_sensitivity, m_idleVelocity, m_inertia, m_inertiaAcceleration,
         m_clampSetup, m_forceInitialValue, m_initialValue, m_restoreOnDisable, m_restoreOnRelease, m_restoreDuration,
         OnValueChanged, OnClick, RestoreOriginalValue)
DESCRIBE(DragControlRotation)

void DragControl::OnEnable() {
    // Ends a restore that OnDisable may have left running, before the state is cleared and the
    // original value is read again.
    m_tween.Kill(true);
    m_previousValue = m_value = m_velocity = {};
    m_dragging = false;
    InitFromTarget(m_target, true);
}

void DragControl::OnDisable() {
    if (m_restoreOnDisable) RestoreOriginalValue(true);
}

void DragControl::InitFromTarget(Transform* target, bool force) {
    if (target == m_target.get() && !force) {
        if (activeAndEnabled() && m_restoreOnDisable) RestoreOriginalValue(true);
        return;
    }
    // A tween would go on to move the new target, so the old one is put back at once.
    if (target != m_target.get() && activeAndEnabled() && m_restoreOnDisable) RestoreOriginalValue(false);
    m_tween.Kill();
    m_target = target;
    if (!target) return;
    // What the target holds now becomes the value that later restores return to.
    m_value = m_originalValue = GetValueFromTarget();
    // The forced write clamps the value just read and notifies listeners, although nothing has
    // changed yet.
    m_forceInitialValue ? TweenTo(m_initialValue, INITIAL_TWEEN_SECONDS) : SetValue(m_value, true);
}

void DragControl::RestoreOriginalValue(bool animate) {
    if (!m_target) return;
    if (animate && m_restoreDuration > 0.f) return TweenTo(m_originalValue, m_restoreDuration);
    m_tween.Kill();
    SetValue(m_originalValue, true);
}

void DragControl::TweenTo(Vec2 value, float duration) {
    m_tween.Kill();
    // Otherwise an old glide would carry on once the tween is over.
    m_velocity = {};
    m_tween = Tween::To(
                  this, [this] { return m_value; }, [this](Vec2 step) { SetValue(step, true); }, value, duration)
                  .Ease(Ease::InOutQuad)
                  .Unscaled();
}

void DragControl::SetClampSetup(int axis, const ClampSetup& setup) {
    m_clampSetup[axis] = setup;
    // Puts the current value through the new limits at once; nothing is written if it already
    // fits.
    SetValue(m_value, false);
}

void DragControl::ApplyOffset(Vec2 offset) {
    SetValue(m_value + Vec2(horizontal() ? offset.x : 0.f, vertical() ? offset.y : 0.f), false);
}

void DragControl::SetValue(Vec2 newValue, bool force) {
    m_previousValue = std::exchange(m_value, newValue);
    ApplyClamp();
    if (m_value == m_previousValue && !force) return;
    ApplyValue();
    OnValueChanged.Invoke(this);
}

void DragControl::ApplyClamp() {
    for (const int axis : {0, 1}) {
        const auto& [clamp, range, mode] = m_clampSetup[axis];
        float& value = m_value[axis];
        if (!m_axisEnabled[axis] || !clamp) continue;
        if (mode == ClampMode::LOOP) {
            // Jumps to the opposite end and drops the excess: in a range of 0 to 100, 103 becomes
            // 0 rather than 3.
            value = value >= range.max ? range.min : value <= range.min ? range.max : value;
        } else if (!range.Contains(value)) {
            value = range.Clamp(value);
            // Bouncing turns a velocity of 40 into -40; the other modes stop that axis at the
            // limit.
            m_velocity[axis] *= mode == ClampMode::BOUNCE ? -1.f : 0.f;
        }
    }
}

void DragControl::OnAfterFrame() {
    const float seconds = Time::UnscaledDelta();
    if (m_dragging) {
        // Blending evens out jerky drags, and the result is the speed the glide starts with on
        // release.
        if (m_inertia && seconds > 0.f)
            m_velocity = Vec2::Lerp(m_velocity, offset() / seconds, VELOCITY_BLEND * seconds);
        // A finger that rests has no speed, although it sends no event to say so.
        m_previousValue = m_value;
        return;
    }
    // A running tween owns the value, so neither the glide nor the idle drift may add to it.
    if (m_tween) return;
    for (const int axis : {0, 1}) {
        // The factor is the share of speed left after one second, whatever the frame rate: 0.25
        // over half a second leaves half. Without inertia the speed is gone at once.
        m_velocity[axis] *= m_inertia ? std::pow(m_inertiaAcceleration, seconds) : 0.f;
        // Decay alone would never reach zero, so slow remainders are cut off.
        if (std::abs(m_velocity[axis]) < 1.f) m_velocity[axis] = 0.f;
    }
    ApplyOffset((m_velocity + m_idleVelocity) * seconds);
}

void DragControl::OnBeginDrag(PointerEvent&) {
    m_velocity = {};
    m_dragging = m_hasDragged = true;
}

void DragControl::OnEndDrag(PointerEvent&) {
    m_dragging = false;
    if (m_restoreOnRelease) RestoreOriginalValue(true);
}

void DragControl::OnPointerClick(PointerEvent&) {
    if (!m_hasDragged) OnClick.Invoke();
}

void DragControlRotation::ApplyClamp() {
    DragControl::ApplyClamp();
    // Wraps after the limits are applied: 350 degrees becomes -10.
    m_value = {std::remainder(m_value.x, 360.f), std::remainder(m_value.y, 360.f)};
}

void DragControlRotation::ApplyValue() {
    // The sign of x is flipped here and flipped back in GetValueFromTarget; the two must stay in
    // step.
    if (target()) target()->setLocalEuler({0.f, -m_value.x, m_value.y});
}

// Within half a turn, so that restoring takes the short way.
Vec2 DragControlRotation::GetValueFromTarget() const {
    const Vec3 angles = target() ? target()->localEuler() : Vec3::zero;
    return {std::remainder(-angles.y, 360.f), std::remainder(angles.z, 360.f)};
}

}  // namespace game
