/*
 * Fits root canvases to their screen or camera, and has enabled canvases rebuild and submit what
 * they draw. UpdateAll runs in the layout phase: sizes first, then dirty layouts, which depend on
 * them, then contents, and last the sorting order below which overlays are hidden. Nested canvases
 * look up mode and camera at the root, which is found anew on each call. Submit and AddCovers use
 * the contents and the hiding limit left by that pass.
 */
#include "engine/ui/Canvas.h"

#include "engine/base/FrameStep.h"
#include "engine/device/Screen.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/view/Frame.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/drawing/CanvasContent.h"
#include "engine/ui/layout/Layout.h"

namespace engine {
namespace {

// Bare pointers in the order of enabling. OnDisable and the destructor take them out, so that none
// outlives its canvas.
std::vector<Canvas*> enabledCanvases;

/// A screen that changes size has its canvases fitted to it at once, so that everything anchored to them is laid out
/// for the new size before anything is placed against them or drawn.
void FitAllToScreen() {
    // By index, as a canvas enabled during a step would grow the vector and invalidate iterators.
    for (size_t i = 0; i < enabledCanvases.size(); ++i)
        Guard(enabledCanvases[i], [&] { enabledCanvases[i]->FitToScreen(); });
}

}  // namespace

DESCRIBE(Canvas, m_mode, m_worldCamera, m_planeDistance, m_sortingOrder, m_overrideSorting)
FRAME_STEP(Phase::Layout, Canvas::UpdateAll)

Canvas::Canvas() : m_content(std::make_unique<CanvasContent>(*this)) {}
Canvas::~Canvas() {
    std::erase(enabledCanvases, this);
}

std::span<Canvas* const> Canvas::All() {
    return enabledCanvases;
}
Ptr<Canvas> Canvas::Of(const SceneObject& object) {
    return object.GetComponentInParents<Canvas>();
}

void Canvas::UpdateAll() {
    const auto forEach = [](auto step) {
        for (size_t i = 0; i < enabledCanvases.size(); ++i)
            Guard(enabledCanvases[i], [&] { step(*enabledCanvases[i]); });
    };
    forEach([](Canvas& canvas) { canvas.FitToScreen(); });
    Guard(nullptr, Layout::RebuildDirty);
    forEach([](Canvas& canvas) { canvas.m_content->Update(); });
    std::optional<int> hiddenBelow;
    // With hiding canvases at 5 and 10 the limit is 10: overlays below 10 are hidden, the one at
    // 10 is not.
    for (const Canvas* canvas : enabledCanvases) {
        if (canvas->m_hidesBelow && canvas->drawsItself() && canvas->isOverlay())
            hiddenBelow = std::max(hiddenBelow.value_or(canvas->m_sortingOrder), canvas->m_sortingOrder);
    }
    Frame::HideBelow(hiddenBelow);
}

Ptr<Canvas> Canvas::rootCanvas() const {
    const Canvas* above = object().parent() ? Of(*object().parent()) : nullptr;
    return above ? above->rootCanvas() : Ptr(const_cast<Canvas*>(this));
}

void Canvas::setMode(CanvasMode mode) {
    m_mode = mode;
    object().MarkBranchChanged();
    FitToScreen();
}

Ptr<Camera> Canvas::worldCamera() const {
    return rootCanvas()->m_worldCamera;
}

void Canvas::setWorldCamera(Camera* camera) {
    m_worldCamera = camera;
    FitToScreen();
}

Ptr<Camera> Canvas::eventCamera() const {
    if (isOverlay()) return nullptr;
    return worldCamera() ? worldCamera() : Camera::Main();
}

bool Canvas::isOverlay() const {
    const Canvas& root = *rootCanvas();
    return root.m_mode == CanvasMode::Overlay || (root.m_mode == CanvasMode::Camera && !root.m_worldCamera);
}

void Canvas::setPlaneDistance(float distance) {
    m_planeDistance = distance;
    FitToScreen();
}

void Canvas::setOverrideSorting(bool overrides) {
    m_overrideSorting = overrides;
    object().MarkBranchChanged();
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = FindEnabled<CanvasScaler>(rootCanvas()->object());
    return scaler && mode() != CanvasMode::World ? scaler->ScaleFor(pixelRect().size()) : 1.f;
}

Rect Canvas::pixelRect() const {
    const Camera* camera = eventCamera();
    return camera ? camera->pixelRect() : Rect({}, Screen::Size());
}

void Canvas::FitToScreen() {
    if (m_mode == CanvasMode::World || !isRootCanvas()) return;
    const Rect pixels = pixelRect();
    const float factor = scaleFactor();
    Vec3 center(pixels.center());
    Quat rotation = Quat::identity;
    float unit = factor;
    if (const Camera* camera = eventCamera()) {
        rotation = camera->transform().rotation();
        center = camera->transform().position() + camera->transform().forward() * m_planeDistance;
        // World units to a canvas unit: a view 20 high over 1000 pixels, at a factor of 2, gives
        // 0.04.
        unit *= 2.f * camera->HalfSizeAt(m_planeDistance).y / std::max(pixels.height, 1.f);
    }

    RectTransform& rect = rectTransform();
    // The centre is what gets placed below, so the pivot has to sit there.
    rect.setPivot({0.5f, 0.5f});
    rect.SetSize(pixels.size() / factor);
    const Vec3 above = rect.parent() ? rect.parent()->worldScale() : Vec3::one;
    // Dividing by the parent's scale brings the world scale to `unit`. A parent scaled to 0 has no
    // such quotient, so the plain unit is kept.
    const auto within = [&](float scale) { return scale != 0.f ? unit / scale : unit; };
    const Vec3 scale(within(above.x), within(above.y), within(above.z));
    // Compared by ratio, as a canvas unit can be far smaller than what makes vectors differ.
    if (scale / unit != rect.localScale() / unit) rect.setLocalScale(scale);
    if (rect.position() != center || rect.rotation() != rotation) rect.SetPositionAndRotation(center, rotation);
}

void Canvas::OnEnable() {
    // A local static is initialised once, so the listener is added a single time however many
    // canvases are enabled.
    static const bool listening = (Screen::onSizeChanged().Add(&FitAllToScreen), true);
    (void)listening;
    // Fitted before it joins the list and starts drawing, so that it has its size from the first.
    FitToScreen();
    enabledCanvases.push_back(this);
    StartDrawing();
}

void Canvas::OnDisable() {
    std::erase(enabledCanvases, this);
    StopDrawing();
    m_content->Clear();
}

bool Canvas::HiddenInOverlay() const {
    const std::optional<int> hidden = Frame::hiddenBelow();
    // A canvas that does not draw itself goes by the root's order.
    return hidden && (drawsItself() ? m_sortingOrder : rootCanvas()->m_sortingOrder) < *hidden;
}

void Canvas::AddCovers(std::vector<Rect>& onScreen) {
    if (isOverlay() && !HiddenInOverlay()) m_content->AddCovers(onScreen);
}

void Canvas::Submit(DrawList& list) {
    const Camera* camera = list.camera();
    // A list without a camera takes the overlays, one with a camera takes the rest.
    if (isOverlay() != (camera == nullptr)) return;
    if (!camera && HiddenInOverlay()) return;
    // A camera canvas skips the culling mask for its own camera; a world canvas has to pass it for
    // any camera.
    if (camera && !(mode() == CanvasMode::Camera && camera == worldCamera())) {
        // Other cameras pass a camera canvas by, unless they are taking a picture.
        if (!camera->cullingMask().Has(object().layer()) || (mode() == CanvasMode::Camera && !camera->targetTexture()))
            return;
    }
    m_content->Submit(list);
}

}  // namespace engine
