#include "game/ui/widgets/DragControlZoom.h"

#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace game {

DESCRIBE(DragControlZoom, m_camera, m_mode, m_range, m_speed, m_restoreOnDisable, m_restoreDuration)

void DragControlZoom::OnCreate() {
    if (m_camera) m_initialValue = GetValue();
}

void DragControlZoom::OnDisable() {
    if (m_restoreOnDisable) RestoreOriginalValue();
}

void DragControlZoom::InitFromCamera(Camera* camera) {
    if (activeAndEnabled() && m_restoreOnDisable) RestoreOriginalValue();
    if (camera == m_camera.get()) return;
    Tween::KillAll(this, true);
    m_camera = camera;
    if (camera) m_initialValue = GetValue();
}

float DragControlZoom::GetValue() const {
    if (m_mode == Mode::Z_MOVE) return m_camera->transform().localPosition().z;
    return m_mode == Mode::FOV ? m_camera->fieldOfView() : m_camera->orthographicSize();
}

void DragControlZoom::ApplyValue(float value) {
    if (!m_camera) return;
    value = (m_range + m_initialValue).Clamp(value);
    switch (m_mode) {
        case Mode::FOV: return m_camera->setFieldOfView(Math::Clamp(value, 1.f, 179.f));
        case Mode::ORTOGRAPHIC_SIZE: return m_camera->setOrthographicSize(std::max(value, 0.01f));
        case Mode::Z_MOVE:
            return m_camera->transform().setLocalPosition(Vec3(m_camera->transform().localPosition().xy(), value));
    }
}

void DragControlZoom::OnFrame() {
    if (!m_camera || m_speed <= 0.f || Input::pinchDelta() == 0.f) return;
    ApplyValue(GetValue() + Input::pinchDelta() * (m_mode == Mode::Z_MOVE ? m_speed : -m_speed));
}

void DragControlZoom::RestoreOriginalValue() {
    if (!m_camera) return;
    if (m_restoreDuration <= 0.f) return ApplyValue(m_initialValue);
    Tween::To(
        this, [start = GetValue()] { return start; }, [this](float step) { ApplyValue(step); }, m_initialValue,
        m_restoreDuration)
        .Ease(Ease::InOutQuad)
        .Unscaled();
}

}  // namespace game
