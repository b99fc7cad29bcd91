#include "game/ui/widgets/DragControlZoom.h"

#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace game {
namespace {

using Mode = DragControlZoom::Mode;

/// A notch of the wheel pinches as far as the fingers of a brisk pinch spread in a frame.
constexpr float WHEEL_PIXELS_PER_NOTCH = 60.f;
constexpr float SMALLEST_ORTHOGRAPHIC_SIZE = 0.01f;
constexpr Range FIELDS_OF_VIEW{1.f, 179.f};

float Read(const Camera& camera, Mode mode) {
    switch (mode) {
        case Mode::FOV: return camera.fieldOfView();
        case Mode::Z_MOVE: return camera.transform().localPosition().z;
        case Mode::ORTOGRAPHIC_SIZE: return camera.orthographicSize();
    }
    return -1.f;
}

/// Returns what the camera took.
float Write(Camera* camera, Mode mode, Range limits, float value) {
    value = limits.Clamp(value);
    switch (mode) {
        case Mode::ORTOGRAPHIC_SIZE:
            value = std::max(value, SMALLEST_ORTHOGRAPHIC_SIZE);
            if (camera) camera->setOrthographicSize(value);
            break;
        case Mode::Z_MOVE:
            if (camera) camera->transform().setLocalPosition(Vec3(camera->transform().localPosition().xy(), value));
            break;
        case Mode::FOV:
            value = FIELDS_OF_VIEW.Clamp(value);
            if (camera) camera->setFieldOfView(value);
            break;
    }
    return value;
}

}  // namespace

DESCRIBE(DragControlZoom, m_camera, m_mode, m_range, m_speed, m_restoreOnDisable, m_restoreDuration, m_initialValue,
         m_value)

void DragControlZoom::OnCreate() {
    // A camera given in the template is read as one bound later would be, or the first pinch would start from
    // nothing.
    if (m_camera) Bind(m_camera);
}

void DragControlZoom::OnEnable() {
    InitFromCamera(m_camera);
}

void DragControlZoom::OnDisable() {
    if (m_restoreOnDisable) RestoreOriginalValue();
}

void DragControlZoom::setMode(Mode mode) {
    m_mode = mode;
    SetRange(m_range);
}

void DragControlZoom::InitFromCamera(Camera* camera) {
    if (activeAndEnabled() && m_restoreOnDisable) RestoreOriginalValue();
    const bool another = camera != m_camera.get();
    m_camera = camera;
    if (camera && another) Bind(camera);
}

void DragControlZoom::Bind(Camera* camera) {
    ++m_binding;
    m_value = m_initialValue = Read(*camera, m_mode);
    SetRange(m_range);
}

void DragControlZoom::SetRange(Range range) {
    m_range = range;
    m_actualRange = range + m_initialValue;
    if (m_mode == Mode::ORTOGRAPHIC_SIZE) {
        m_actualRange.min = std::max(m_actualRange.min, SMALLEST_ORTHOGRAPHIC_SIZE);
    } else if (m_mode == Mode::FOV) {
        m_actualRange.min = std::max(m_actualRange.min, FIELDS_OF_VIEW.min);
        m_actualRange.max = std::min(m_actualRange.max, FIELDS_OF_VIEW.max);
    }
}

float DragControlZoom::GetValue() const {
    return m_camera ? Read(*m_camera, m_mode) : -1.f;
}

void DragControlZoom::ApplyValue(float value) {
    m_value = Write(m_camera, m_mode, m_actualRange, value);
}

void DragControlZoom::RestoreOriginalValue() {
    if (!m_camera) return;
    if (m_restoreDuration <= 0.f) return ApplyValue(m_initialValue);
    // The restore belongs to the camera of this binding: it goes on if another camera is bound meanwhile, and stops
    // once this one is read afresh.
    const Ref<Camera> camera = m_camera;
    const Mode mode = m_mode;
    const Range limits = m_actualRange;
    const int binding = m_binding;
    const float from = m_value;
    const float to = m_initialValue;
    Tween::Over(this, m_restoreDuration,
                [this, camera, mode, limits, binding, from, to](float t) {
                    const float step = Math::Lerp(from, to, t);
                    if (!camera) return;
                    if (camera != m_camera) {
                        Write(camera, mode, limits, step);
                    } else if (binding == m_binding) {
                        ApplyValue(step);
                    }
                })
        .Ease(Ease::InOutQuad)
        .Unscaled();
}

// The engine measures a touch's movement over the frame, which is all the time since its last change.
Vec2 DragControlZoom::FixTouchDelta(const Touch& touch) {
    return touch.delta;
}

void DragControlZoom::Zoom(float change) {
    if (!m_camera) return;
    // Spreading lowers the field of view or the orthographic size, and moves the camera forward.
    ApplyValue(m_mode == Mode::Z_MOVE ? m_value - change : m_value + change);
}

void DragControlZoom::OnFrame() {
    const std::span<const Touch> touches = Input::touches();
    if (m_speed <= 0.f || touches.size() != 2) return;
    const Touch& a = touches[0];
    const Touch& b = touches[1];
    const float before = Vec2::Distance(a.position - FixTouchDelta(a), b.position - FixTouchDelta(b));
    const float now = Vec2::Distance(a.position, b.position);
    Zoom(m_speed * (before - now));
}

void DragControlZoom::OnWheel(PointerEvent& event) {
    // Two fingers pinch by themselves.
    if (m_speed <= 0.f || Input::touchCount() == 2) return;
    Zoom(-m_speed * event.wheel.y * WHEEL_PIXELS_PER_NOTCH);
}

}  // namespace game
