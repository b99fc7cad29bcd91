/*
 * Works out how large a shape must be in the world to keep its size on screen, and outlines
 * renderer bounds through DebugShapes. The two components measure the bounds again at each draw
 * and keep no copy.
 */
#include "game/devtools/debug/DebugDrawExt.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/view/DebugShapes.h"

namespace game {

DESCRIBE(BoundsViewer, m_showAlways, m_color)
DESCRIBE(DrawRendererBox)

namespace {
// Lower limit for the divisor: a span of zero gives 80 / 0.0001 = 800,000 units instead of
// infinity.
constexpr float SMALLEST_SPAN = 0.0001f;  // pixels per world unit
}

float DebugDrawExt::GetGizmoSize(Vec3 position, const Camera* camera, const Mat4& matrix) {
    const Vec3 point = matrix.TransformPoint(position);
    if (!camera) return NO_CAMERA_SIZE;
    const Transform& view = camera->transform();
    const Vec3 eye = view.position();
    const float depth = Vec3::Dot(point - eye, view.forward());
    // Projects two points one unit apart, at the depth of the position, to measure pixels per
    // unit. A span of 40 gives 80 / 40 = 2 units.
    const Vec3 a = camera->WorldToScreenPoint(eye + view.rotation() * Vec3(0.f, 0.f, depth));
    const Vec3 b = camera->WorldToScreenPoint(eye + view.rotation() * Vec3(1.f, 0.f, depth));
    const float span = Vec2(b.x - a.x, b.y - a.y).length();
    return GIZMO_PIXELS / std::max(span, SMALLEST_SPAN);
}

float DebugDrawExt::GetGizmoSize(Vec3 position) {
    return GetGizmoSize(position, Camera::Main().get());
}

std::optional<Bounds> BoundsViewer::CombinedBounds() const {
    // Starts empty, so that no default box at the origin is merged into the result.
    std::optional<Bounds> combined;
    for (Renderer* renderer : object().GetComponentsInChildren<Renderer>()) {
        if (!renderer->enabled()) continue;
        if (combined) {
            combined->Encapsulate(renderer->bounds());
        } else {
            combined = renderer->bounds();
        }
    }
    return combined;
}

void BoundsViewer::OnFrame() {
    if (m_showAlways) Draw();
}

void BoundsViewer::DrawSelected() const {
    // With `m_showAlways` on, OnFrame already draws the box.
    if (!m_showAlways) Draw();
}

void BoundsViewer::Draw() const {
    if (const std::optional<Bounds> bounds = CombinedBounds()) DebugShapes::Box(*bounds, m_color);
}

void DrawRendererBox::DrawSelected() const {
    // A mesh measures its bounds again whenever it has changed since, so the box is that of the mesh as it is now.
    if (const Ptr<Renderer> renderer = GetComponent<Renderer>()) DebugShapes::Box(renderer->bounds(), Color::yellow);
}

}  // namespace game
