#pragma once

#include "engine/render/view/ScreenEffect.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RenderTexture;
class Shader;
}  // namespace engine

namespace game {

/// The camera of the level map: an orthographic view of the plane of play, drawn into a picture that the map popup
/// shows. Markers of the level sit on the layer "Map", which only this camera sees.
class MapCamera : public Component {
    CLASS(MapCamera, Component)

public:
    /// The camera on the same object, found at first use. May be none.
    Ptr<Camera> camera();

    /// Draws into a picture of that many pixels, made anew only when the size changes.
    void FitTarget(Vec2 pixels);
    const std::shared_ptr<RenderTexture>& target() const { return m_target; }
    /// Where the picture is shown, in screen pixels; none until the map has shown it.
    const Rect& screenRect() const { return m_screenRect; }
    void setScreenRect(const Rect& rect) { m_screenRect = rect; }
    /// A screen point as a point of the camera's own viewport (0 to 1 across the picture).
    Vec2 ScreenToViewport(Vec2 screen) const;

private:
    Ref<Camera> m_camera;
    std::shared_ptr<RenderTexture> m_target;
    Rect m_screenRect;
};

/// Draws the map camera's picture as ink on paper: flat tones of the paper's colour and dark outlines where the
/// picture changes sharply.
class MapCameraInkEffect : public ScreenEffect {
    CLASS(MapCameraInkEffect, ScreenEffect)

public:
    const Material* PreparePass() override;

private:
    void OnStart() override;

    float m_outlineStrength = 1.f;
    float m_stepMargin = 0.3f;
    Color m_outlineColor = Color::black;
    Color m_paperColor = Color::white;
    std::shared_ptr<Shader> m_shader;
    Ref<Camera> m_mapCamera;
};

}  // namespace game
