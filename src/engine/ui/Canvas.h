#pragma once

#include "engine/render/DrawList.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class CanvasContent;

/// `Overlay` lies over all cameras, in screen pixels. `Camera` fills its camera's view at the plane distance, and is an
/// overlay while it has no camera. `World` stays wherever it is put.
enum class CanvasMode { Overlay, Camera, World };

/// Draws the graphics, models and particles below it in sibling order, in as few batches as that order allows.
///
/// A canvas inside another takes its mode and camera from the outermost, the root. It hides its branch while disabled,
/// and with `overrideSorting` it is drawn and hit by its own sorting order, free of the masks above it.
class Canvas : public UiComponent, private Drawable {
    CLASS(Canvas, UiComponent)

public:
    static constexpr int ORDER = ENGINE_ORDER;

    Canvas();
    ~Canvas() override;

    /// The enabled canvases, oldest first.
    static std::span<Canvas* const> All();
    /// The nearest canvas on or above `object`, enabled or not; or none.
    static Ptr<Canvas> Of(const SceneObject& object);
    /// Brings every canvas's size, layout and batches up to date. The loop does so before it draws.
    static void UpdateAll();

    Ptr<Canvas> rootCanvas() const;
    bool isRootCanvas() const { return rootCanvas() == this; }

    CanvasMode mode() const { return rootCanvas()->m_mode; }
    void setMode(CanvasMode mode);
    Ptr<Camera> worldCamera() const;
    void setWorldCamera(Camera* camera);
    /// The camera through which screen points map to this canvas: none for an overlay, and for a world canvas without
    /// one the main camera.
    Ptr<Camera> eventCamera() const;
    bool isOverlay() const;
    float planeDistance() const { return m_planeDistance; }
    void setPlaneDistance(float distance);

    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }
    bool overrideSorting() const { return m_overrideSorting; }
    void setOverrideSorting(bool overrides);
    /// Whether it draws its branch itself, which a canvas above does otherwise.
    bool drawsItself() const { return m_overrideSorting || isRootCanvas(); }
    /// Whether, as an overlay, its pictures hide the whole screen: while it is enabled, neither the cameras nor the
    /// overlays of a lower sorting order are drawn. Whoever sets it answers for the pictures being opaque.
    bool hidesBelow() const { return m_hidesBelow; }
    void setHidesBelow(bool hides) { m_hidesBelow = hides; }

    /// Screen pixels to a canvas unit.
    float scaleFactor() const;
    /// The part of the screen that it covers.
    Rect pixelRect() const;
    /// Sizes and places a root canvas for its screen or camera.
    void FitToScreen();

    /// What it draws, as of the last update.
    CanvasContent& content() const { return *m_content; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Submit(DrawList& list) override;
    void AddCovers(std::vector<Rect>& onScreen) override;
    /// Whether an overlay above hides the whole screen from it.
    bool HiddenInOverlay() const;

    CanvasMode m_mode = CanvasMode::Overlay;
    Ref<Camera> m_worldCamera;
    float m_planeDistance = 100.f;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    bool m_hidesBelow = false;

    std::unique_ptr<CanvasContent> m_content;
};

}  // namespace engine
