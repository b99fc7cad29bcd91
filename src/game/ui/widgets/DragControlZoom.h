#pragma once

#include "engine/scene/Component.h"
#include "game/core/values/Range.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

/// Zooms a camera by pinch or wheel.
class DragControlZoom : public Component {
    CLASS(DragControlZoom, Component)

public:
    enum class Mode { FOV, Z_MOVE, ORTOGRAPHIC_SIZE };

    Ptr<Camera> camera() const { return m_camera; }
    void setCamera(Camera* camera) { InitFromCamera(camera); }
    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    /// Relative to what the camera had when it was bound.
    Range range() const { return m_range; }
    void SetRange(Range range) { m_range = range; }
    /// Units of the value to a pixel.
    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    bool restoreOnDisable() const { return m_restoreOnDisable; }
    void setRestoreOnDisable(bool restore) { m_restoreOnDisable = restore; }
    float restoreDuration() const { return m_restoreDuration; }
    void setRestoreDuration(float seconds) { m_restoreDuration = seconds; }

    void InitFromCamera(Camera* camera);
    float GetValue() const;
    void ApplyValue(float value);
    void RestoreOriginalValue();

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;

    Ref<Camera> m_camera;
    Mode m_mode = Mode::FOV;
    Range m_range{-10.f, 10.f};
    float m_speed = 0.5f;
    bool m_restoreOnDisable = true;
    float m_restoreDuration = 0.25f;

    float m_initialValue = 0.f;
};

}  // namespace game
