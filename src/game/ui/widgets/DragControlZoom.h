#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEvent.h"
#include "game/core/values/Range.h"

namespace engine {
class Camera;
struct Touch;
}  // namespace engine

namespace game {

/// Zooms a camera by pinching with two fingers, within a range about the value that the camera had when it was bound,
/// in real time. On a desktop the wheel turned over its object pinches as well. Disabled, it gives the camera back its
/// value.
class DragControlZoom : public Component, public IWheelHandler {
    CLASS(DragControlZoom, Component)

public:
    /// What the value drives: the vertical field of view in degrees, the camera's local depth, or its orthographic
    /// half-height.
    enum class Mode { FOV = 0, Z_MOVE = 1, ORTOGRAPHIC_SIZE = 2 };

    Ptr<Camera> camera() const { return m_camera; }
    void setCamera(Camera* camera) { InitFromCamera(camera); }
    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    /// Relative to the value that the camera had when it was bound.
    Range range() const { return m_range; }
    void setRange(Range range) { SetRange(range); }
    /// Units of the value to a pixel by which the fingers spread or close; none pinches at 0 or less.
    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    bool restoreOnDisable() const { return m_restoreOnDisable; }
    void setRestoreOnDisable(bool restore) { m_restoreOnDisable = restore; }
    float restoreDuration() const { return m_restoreDuration; }
    void setRestoreDuration(float seconds) { m_restoreDuration = seconds; }
    float value() const { return m_value; }
    float initialValue() const { return m_initialValue; }
    /// The limits of the value itself.
    Range actualRange() const { return m_actualRange; }

    /// Another camera is read afresh; the one bound already is not.
    void InitFromCamera(Camera* camera);
    void SetRange(Range range);
    /// What the camera has now, in the mode's terms; -1 without a camera.
    float GetValue() const;
    /// Within the range, and within what the camera can take.
    void ApplyValue(float value);
    /// Back to the value of the binding, over the restore duration.
    void RestoreOriginalValue();
    /// How far the touch moved in this frame's time.
    static Vec2 FixTouchDelta(const Touch& touch);

    void OnWheel(PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void Bind(Camera* camera);
    void Zoom(float change);

    Ref<Camera> m_camera;
    Mode m_mode = Mode::FOV;
    Range m_range{-10.f, 10.f};
    float m_speed = 0.5f;
    bool m_restoreOnDisable = true;
    float m_restoreDuration = 0.25f;

    float m_initialValue = -1.f;
    float m_value = -1.f;
    Range m_actualRange{0.f, 1.f};
    /// Counts the bindings, so that a restore under way leaves a camera alone once it has been read afresh.
    int m_binding = 0;
};

}  // namespace game
