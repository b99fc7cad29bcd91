/*
 * Turns a camera's settings and its object's placement into matrices, point conversions and rays,
 * and keeps the list of enabled cameras. HalfSizeAt holds the arithmetic that the orthographic
 * projection, the world conversions and the rays share; its width comes from aspect, which falls
 * back on pixelRect. Enabling appends to the list, and All sorts it in place.
 */
#include "engine/render/Camera.h"

#include "engine/base/FrameStep.h"
#include "engine/device/Screen.h"
#include "engine/reflect/Describe.h"
#include "engine/render/view/Frame.h"

namespace engine {
namespace {

/// In the order they were enabled, as long as their depths are equal.
std::vector<Camera*> enabledCameras;

}  // namespace

DESCRIBE(Camera, m_orthographic, m_orthographicSize, m_fieldOfView, m_nearClip, m_farClip, m_depth, m_clearMode,
         m_backgroundColor, m_cullingMask, m_viewport, m_targetTexture, m_scalable)

Ptr<Camera> Camera::Main() {
    const auto found =
        std::ranges::find_if(enabledCameras, [](Camera* camera) { return camera->object().tag() == "MainCamera"; });
    return found == enabledCameras.end() ? nullptr : *found;
}

std::span<Camera* const> Camera::All() {
    // Checked on each call because setDepth does not touch the list. The span that is returned
    // holds only until a camera is enabled or disabled.
    if (!std::ranges::is_sorted(enabledCameras, {}, &Camera::depth))
        std::ranges::stable_sort(enabledCameras, {}, &Camera::depth);
    return enabledCameras;
}

void Camera::OnEnable() {
    enabledCameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(enabledCameras, this);
}

void Camera::Render() {
    // In the middle of a frame, canvases have yet to catch up with what was made, and with a new target.
    RunFrameSteps(Phase::Layout);
    Frame::DrawCamera(*this);
}

void Camera::RenderWithReplacement(const Material& replacement, std::string_view tag) {
    RunFrameSteps(Phase::Layout);
    Frame::DrawCamera(*this, Frame::Replacement{&replacement, std::string(tag)});
}

void Camera::CopyFrom(const Camera& other) {
    m_orthographic = other.m_orthographic;
    m_orthographicSize = other.m_orthographicSize;
    m_fieldOfView = other.m_fieldOfView;
    m_nearClip = other.m_nearClip;
    m_farClip = other.m_farClip;
    m_depth = other.m_depth;
    m_clearMode = other.m_clearMode;
    m_backgroundColor = other.m_backgroundColor;
    m_cullingMask = other.m_cullingMask;
    m_viewport = other.m_viewport;
    m_targetTexture = other.m_targetTexture;
    m_scalable = other.m_scalable;
    // The raw override, not aspect(): a 0 is copied as 0, so this camera then follows its own
    // rectangle.
    m_aspect = other.m_aspect;
}

Vec2 Camera::targetSize() const {
    return m_targetTexture ? m_targetTexture->size() : Screen::Size();
}

Rect Camera::pixelRect() const {
    // Clipped to the target: a viewport from x 0.5 with width 1 is cut to width 0.5, which on a
    // target 800 wide gives 400 pixels starting at 400.
    const Rect visible = Rect::Intersection(m_viewport, {Vec2::zero, Vec2::one});
    return {visible.position() * targetSize(), visible.size() * targetSize()};
}

void Camera::setPixelRect(const Rect& pixels) {
    // Stored as fractions, so the rectangle scales along if the target's size changes later.
    m_viewport = {pixels.position() / targetSize(), pixels.size() / targetSize()};
}

int Camera::pixelWidth() const {
    return Math::RoundToInt(pixelRect().width);
}

int Camera::pixelHeight() const {
    return Math::RoundToInt(pixelRect().height);
}

float Camera::aspect() const {
    if (m_aspect > 0.f) return m_aspect;
    const Rect pixels = pixelRect();
    return pixels.width > 0.f && pixels.height > 0.f ? pixels.width / pixels.height : 1.f;
}

Mat4 Camera::viewMatrix() const {
    // The inverse of rotating and then moving: the negated position is itself rotated back. The
    // scale is one, so the object's own never enters.
    const Quat back = transform().rotation().inverse();
    return Mat4::TRS(back * -transform().position(), back, Vec3::one);
}

Mat4 Camera::projectionMatrix() const {
    if (!m_orthographic) return Mat4::Perspective(m_fieldOfView, aspect(), m_nearClip, m_farClip);
    const Vec2 half = HalfSizeAt(0.f);
    return Mat4::Orthographic(-half.x, half.x, -half.y, half.y, m_nearClip, m_farClip);
}

Frustum Camera::frustum() const {
    return Frustum(projectionMatrix() * viewMatrix());
}

DrawView Camera::view() const {
    const Quat rotation = transform().rotation();
    return {.camera = this,
            .view = viewMatrix(),
            .projection = projectionMatrix(),
            .position = transform().position(),
            .right = rotation * Vec3::right,
            .up = rotation * Vec3::up,
            .forward = rotation * Vec3::forward};
}

Vec2 Camera::HalfSizeAt(float distance) const {
    // Half of 60 degrees is 30, whose tangent is about 0.577, so 10 units away the half height is
    // about 5.77.
    const float height =
        m_orthographic ? m_orthographicSize : distance * std::tan(m_fieldOfView * 0.5f * Math::DegToRad);
    return {height * aspect(), height};
}

Vec3 Camera::WorldToViewportPoint(const Vec3& point) const {
    const Vec3 local = transform().rotation().inverse() * (point - transform().position());
    const Vec2 half = HalfSizeAt(local.z);
    // In perspective the half size is 0 in the camera's own plane, where the division below has no
    // answer. Behind the camera it is negative, which mirrors x and y; the negative z tells such
    // points apart.
    if (half.y == 0.f) return Vec3::zero;
    return Vec3((local.xy() / half + Vec2::one) * 0.5f, local.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& point) const {
    const Vec3 local((point.xy() * 2.f - Vec2::one) * HalfSizeAt(point.z), point.z);
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& point) const {
    const Rect pixels = pixelRect();
    return Vec3(pixels.position() + point.xy() * pixels.size(), point.z);
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& point) const {
    const Rect pixels = pixelRect();
    // Divides by at least one pixel each way, so an empty rectangle causes no division by zero.
    return Vec3((point.xy() - pixels.position()) / Vec2::Max(pixels.size(), Vec2::one), point.z);
}

Ray Camera::ViewportPointToRay(const Vec2& point) const {
    // Not the difference of two world points, which loses its precision far from the origin.
    const Vec2 slope = m_orthographic ? Vec2::zero : (point * 2.f - Vec2::one) * HalfSizeAt(1.f);
    // The slope is the sideways offset per unit ahead. Orthographic rays have none, so they run
    // parallel and differ only in where they start.
    return {ViewportToWorldPoint(Vec3(point, m_nearClip)), transform().rotation() * Vec3(slope, 1.f)};
}

Ray Camera::ScreenPointToRay(const Vec2& point) const {
    return ViewportPointToRay(ScreenToViewportPoint(Vec3(point)).xy());
}

}  // namespace engine
