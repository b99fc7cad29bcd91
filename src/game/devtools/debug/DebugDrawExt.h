#pragma once

#include "engine/base/Color.h"
#include "engine/base/Mat4.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace game {

/// Debug shapes of a constant size on screen.
namespace DebugDrawExt {

/// The on-screen size that shapes keep, in pixels.
inline constexpr float GIZMO_PIXELS = 80.f;
/// The size given when no camera draws.
inline constexpr float NO_CAMERA_SIZE = 20.f;

/// The world size at `position`, placed by `matrix`, that covers 80 pixels of what `camera` draws; 20 with no camera.
float GetGizmoSize(Vec3 position, const Camera* camera, const Mat4& matrix = Mat4::identity);
/// By the main camera.
float GetGizmoSize(Vec3 position);

}  // namespace DebugDrawExt

/// Outlines the combined bounds of the renderers of its object and of those below it, in every frame while
/// `m_showAlways` is on, and otherwise in the debug-shape pass for selected objects.
class BoundsViewer : public Component {
    CLASS(BoundsViewer, Component)

public:
    /// None when no renderer below is active.
    std::optional<Bounds> CombinedBounds() const;
    /// The pass for selected objects, which an editor runs: the game itself selects nothing.
    void DrawSelected() const;

private:
    void OnFrame() override;

    void Draw() const;

    bool m_showAlways = false;
    Color m_color{1.f, 0.6f, 0.8f, 1.f};
};

/// Outlines the world bounds of its object's renderer in yellow, only while the object is selected.
class DrawRendererBox : public Component {
    CLASS(DrawRendererBox, Component)

public:
    /// The pass for selected objects, which an editor runs: the game itself selects nothing.
    void DrawSelected() const;
};

}  // namespace game
