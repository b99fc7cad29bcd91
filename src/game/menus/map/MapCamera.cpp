/*
 * Renders the level map into a texture sized to the place where it is shown, converts screen
 * points into that picture, and feeds the ink shader its settings before each pass.
 */
#include "game/menus/map/MapCamera.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace game {

DESCRIBE(MapCamera, m_camera)
DESCRIBE(MapCameraInkEffect, m_outlineStrength, m_stepMargin, m_outlineColor, m_paperColor, m_shader, m_mapCamera)

Ptr<Camera> MapCamera::camera() {
    if (!m_camera) m_camera = GetComponent<Camera>();
    return m_camera;
}

void MapCamera::FitTarget(Vec2 pixels) {
    const int width = std::max(1, Math::RoundToInt(pixels.x));
    // Each side is at least one pixel, so a collapsed viewport still yields a valid texture.
    const int height = std::max(1, Math::RoundToInt(pixels.y));
    if (!m_target || m_target->width() != width || m_target->height() != height)
        m_target = std::make_shared<RenderTexture>(width, height);
    if (const Ptr<Camera> view = camera()) {
        view->setTargetTexture(m_target);
        view->ResetAspect();
    }
}

Vec2 MapCamera::ScreenToViewport(Vec2 screen) const {
    if (m_screenRect.width <= 0.f || m_screenRect.height <= 0.f) return {};
    // With the picture at (100, 50) and 400 by 200 in size, the point (300, 100) becomes (0.5,
    // 0.25). Points outside the picture are not clamped.
    return (screen - m_screenRect.min()) / m_screenRect.size();
}

void MapCameraInkEffect::OnStart() {
    if (m_shader) m_material = std::make_shared<Material>(m_shader);
    if (!m_mapCamera) m_mapCamera = GetComponent<Camera>();
}

const Material* MapCameraInkEffect::PreparePass() {
    if (!m_material) return nullptr;
    m_material->SetFloat("_outlineStrength", m_outlineStrength);
    m_material->SetFloat("_stepMargin", m_stepMargin);
    m_material->SetColor("_inkColor", m_outlineColor);
    m_material->SetColor("_paperColor", m_paperColor);
    if (m_mapCamera) {
        const float width = static_cast<float>(std::max(1, m_mapCamera->pixelWidth()));
        const float height = static_cast<float>(std::max(1, m_mapCamera->pixelHeight()));
        // Holds the size of one pixel, then the size in pixels: 512 by 256 gives (1/512, 1/256,
        // 512, 256).
        m_material->SetVector("_texel", {1.f / width, 1.f / height, width, height});
    }
    return m_material.get();
}

}  // namespace game
