// The rectangles that the game camera shows, and the areas in which the world is switched on and off.

#include "engine/render/Camera.h"
#include "game/fx/camera/GameCamera.h"

namespace game {
namespace {

/// Every side moved outwards by `margin`.
FastBounds2D Grown(const FastBounds2D& bounds, float margin) {
    FastBounds2D grown;
    grown.SetMinMax(bounds.x0 - margin, bounds.y0 - margin, bounds.x1 + margin, bounds.y1 + margin);
    return grown;
}

/// Width and height multiplied about the centre.
FastBounds2D Scaled(const FastBounds2D& bounds, float scale) {
    FastBounds2D scaled = bounds;
    scaled.ApplyScale(scale);
    return scaled;
}

// The scale is applied after the margin, so the margin grows with it: a screen 20 wide with a
// margin of 5 becomes 30 wide, and 45 in the far layer.
constexpr float FAR_LAYER_SCALE = 1.5f;
constexpr float BACKGROUND_DEACTIVATION_MARGIN = 2.f;

}  // namespace

bool GameCamera::IsInsideActivationArea(Vec3 point) const {
    // True only in the ring between the two rectangles. With a distance of 5 and a range of 3, a
    // screen whose left edge is at x = 0 has the ring from -8 to -5 on that side: -6 is in it, -4
    // and -9 are not.
    return m_activationMaxNear.Contains(point) && !m_activationMinNear.Contains(point);
}

bool GameCamera::IsInsideActivationArea(const Bounds& box) const {
    // A box that touches the inner rectangle is refused, even when most of it lies in the ring.
    return m_activationMaxNear.Intersects(box) && !m_activationMinNear.Intersects(box);
}

bool GameCamera::IsInsideBackgroundActivationArea(Vec3 point) const {
    return m_activationMaxBG.Contains(point) && !m_activationMinBG.Contains(point);
}

bool GameCamera::IsInsideBackgroundActivationArea(const Bounds& box) const {
    return m_activationMaxBG.Intersects(box) && !m_activationMinBG.Intersects(box);
}

bool GameCamera::IsInsideDeactivationArea(Vec3 point) const {
    // True outside the rectangle, not inside it. A point exactly at NEAR_LAYER_DEPTH is measured
    // against the far one.
    return !(point.z < NEAR_LAYER_DEPTH ? m_deactivationNear : m_deactivationFar).Contains(point);
}

bool GameCamera::IsInsideDeactivationArea(const Bounds& box) const {
    // The centre alone picks the layer, even for a box that reaches across both.
    return !(box.center.z < NEAR_LAYER_DEPTH ? m_deactivationNear : m_deactivationFar).Intersects(box);
}

bool GameCamera::IsInsideCameraFrustrum(Vec3 point) const {
    // The point is tested as a cube of side 1, so one slightly beyond a plane still counts as
    // inside.
    return m_frustumPlanes.Intersects(Bounds::FromSize(point, Vec3::one));
}

void GameCamera::UpdatePixelData() {
    if (!m_viewCamera) return;
    // At least 1 each way, as both aspects below divide by these.
    m_pixelWidth = std::max(1, m_viewCamera->pixelWidth());
    m_pixelHeight = std::max(1, m_viewCamera->pixelHeight());
    m_pixelAspectX = static_cast<float>(m_pixelWidth) / static_cast<float>(m_pixelHeight);
    m_pixelAspectY = static_cast<float>(m_pixelHeight) / static_cast<float>(m_pixelWidth);
}

void GameCamera::UpdateFrustumPlanes() {
    if (m_viewCamera) m_frustumPlanes = m_viewCamera->frustum();
}

void GameCamera::UpdateBounds() {
    if (!m_viewCamera) return;
    UpdateFOV();
    const float w = static_cast<float>(m_viewCamera->pixelWidth());
    const float h = static_cast<float>(m_viewCamera->pixelHeight());
    const std::array<Ray, 4> rays{m_viewCamera->ScreenPointToRay({0.f, 0.f}), m_viewCamera->ScreenPointToRay({w, 0.f}),
                                  m_viewCamera->ScreenPointToRay({w, h}), m_viewCamera->ScreenPointToRay({0.f, h})};
    const std::array<std::pair<float, FastBounds2D*>, 2> planes{
        {{0.f, &m_screenWorldBounds}, {BACKGROUND_DEPTH, &m_backgroundWorldBounds}}};
    for (const auto& [depth, bounds] : planes) {
        const Plane plane(Vec3::back, depth);  // z = depth, facing the camera
        // The first corner that hits replaces the old rectangle and the later ones widen it;
        // without the reset it could only ever grow. If no ray meets the plane, the rectangle of
        // the last update stays.
        bool first = true;
        for (const Ray& ray : rays) {
            const std::optional<float> hit = plane.Raycast(ray);
            if (!hit) continue;
            const Vec3 point = ray.PointAt(*hit);
            if (std::exchange(first, false))
                bounds->SetMinMax(point.x, point.y, point.x, point.y);
            else
                bounds->Encapsulate(point);
        }
    }

    const float a = m_activationDistance;
    const float r = m_activationRange;
    m_activationMinNear = Grown(m_screenWorldBounds, a);
    m_activationMinFar = Scaled(m_activationMinNear, FAR_LAYER_SCALE);
    m_activationMinBG = Grown(m_backgroundWorldBounds, a);
    m_activationMaxNear = Grown(m_screenWorldBounds, a + r);
    m_activationMaxFar = Scaled(m_activationMaxNear, FAR_LAYER_SCALE);
    m_activationMaxBG = Grown(m_backgroundWorldBounds, a + r);
    m_deactivationNear = Grown(m_screenWorldBounds, m_deactivationDistance);
    m_deactivationFar = Scaled(m_deactivationNear, FAR_LAYER_SCALE);
    // Built on the outer activation rectangle, so it must come after it. With a distance of 5 and
    // a range of 3 it lies 5 + 3 + 2 = 10 beyond the background's bounds.
    m_deactivationBG = Grown(m_activationMaxBG, BACKGROUND_DEACTIVATION_MARGIN);
}

}  // namespace game
