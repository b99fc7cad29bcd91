#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Frustum.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {

/// What a camera starts from. `Sky` is `Color` while there is no sky; `Depth` draws over earlier cameras.
enum class ClearMode { Sky, Color, Depth, Nothing };

/// Looks along its object's +z, whose scale it ignores. All its arithmetic also works while nothing is drawn.
///
/// Screen points are pixels from the bottom left of the screen or target, viewport points run from 0 to 1 across the
/// camera's own rectangle, and the z of both is the distance in front of the camera.
class Camera : public Component {
    CLASS(Camera, Component)

public:
    static constexpr int ORDER = ENGINE_ORDER;

    /// The first enabled camera on an object tagged "MainCamera", or none.
    static Ptr<Camera> Main();
    /// The enabled cameras, in the order they draw.
    static std::span<Camera* const> All();

    /// Draws now, enabled or not.
    void Render();
    /// Draws now, enabled or not, only what carries the tag with the value that `replacement` gives it, each thing with
    /// `replacement` in place of its own material. The rest, and the sky, are left out.
    void RenderWithReplacement(const Material& replacement, std::string_view tag);
    /// Takes every setting, but not the placement.
    void CopyFrom(const Camera& other);

    bool orthographic() const { return m_orthographic; }
    void setOrthographic(bool orthographic) { m_orthographic = orthographic; }
    /// Half the height seen, in world units.
    float orthographicSize() const { return m_orthographicSize; }
    void setOrthographicSize(float size) { m_orthographicSize = size; }
    /// Vertical, in degrees.
    float fieldOfView() const { return m_fieldOfView; }
    void setFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float nearClip() const { return m_nearClip; }
    void setNearClip(float distance) { m_nearClip = distance; }
    float farClip() const { return m_farClip; }
    void setFarClip(float distance) { m_farClip = distance; }
    /// Width over height. Follows the pixel rectangle unless set.
    float aspect() const;
    void setAspect(float aspect) { m_aspect = aspect; }
    void ResetAspect() { m_aspect = 0.f; }

    /// Cameras draw by rising depth.
    float depth() const { return m_depth; }
    void setDepth(float depth) { m_depth = depth; }
    ClearMode clearMode() const { return m_clearMode; }
    void setClearMode(ClearMode mode) { m_clearMode = mode; }
    Color backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(Color color) { m_backgroundColor = color; }
    LayerMask cullingMask() const { return m_cullingMask; }
    void setCullingMask(LayerMask mask) { m_cullingMask = mask; }
    /// Whether what the rock round an occluder hides is left out of the camera's picture (on unless turned off).
    bool useOcclusionCulling() const { return m_useOcclusionCulling; }
    void setUseOcclusionCulling(bool on) { m_useOcclusionCulling = on; }
    /// Whether `Quality::WorldScale` applies. It does only to a camera that clears the screen's colour.
    bool scalable() const { return m_scalable; }
    void setScalable(bool scalable) { m_scalable = scalable; }
    /// None for the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return m_targetTexture; }
    void setTargetTexture(std::shared_ptr<RenderTexture> target) { m_targetTexture = std::move(target); }

    /// The part of the screen or target that is drawn to, from 0 to 1.
    const Rect& viewport() const { return m_viewport; }
    void setViewport(const Rect& viewport) { m_viewport = viewport; }
    Rect pixelRect() const;
    void setPixelRect(const Rect& pixels);
    int pixelWidth() const;
    int pixelHeight() const;

    /// From the world to the camera's own space, in which it looks along +z.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Frustum frustum() const;
    DrawView view() const;
    /// Half the width and height seen at that distance, in world units.
    Vec2 HalfSizeAt(float distance) const;

    Vec3 WorldToViewportPoint(const Vec3& point) const;
    Vec3 ViewportToWorldPoint(const Vec3& point) const;
    Vec3 ViewportToScreenPoint(const Vec3& point) const;
    Vec3 ScreenToViewportPoint(const Vec3& point) const;
    Vec3 WorldToScreenPoint(const Vec3& point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
    Vec3 ScreenToWorldPoint(const Vec3& point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
    /// Rays start on the near plane.
    Ray ViewportPointToRay(const Vec2& point) const;
    Ray ScreenPointToRay(const Vec2& point) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    Vec2 targetSize() const;

    bool m_orthographic = false;
    float m_orthographicSize = 5.f;
    float m_fieldOfView = 60.f;
    float m_nearClip = 0.3f;
    float m_farClip = 1000.f;
    float m_depth = 0.f;
    ClearMode m_clearMode = ClearMode::Sky;
    Color m_backgroundColor{0.f, 0.f, 0.f, 1.f};
    LayerMask m_cullingMask = LayerMask::All();
    bool m_useOcclusionCulling = true;
    Rect m_viewport{0.f, 0.f, 1.f, 1.f};
    std::shared_ptr<RenderTexture> m_targetTexture;
    bool m_scalable = false;

    float m_aspect = 0.f;
};

}  // namespace engine
