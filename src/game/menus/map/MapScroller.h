#pragma once

#include "engine/base/Shared.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/values/Range.h"
#include "game/menus/map/MapEvents.h"

namespace engine {
class Camera;
class RawImage;
class ScrollView;
}  // namespace engine

namespace game {

class LevelData;
class MapCamera;

/// The level map inside its popup. The scroll view's content stands for the whole level at the present zoom, and the
/// map camera follows the scroll position; dragging pans, pinching (or the wheel) zooms. Zoom is the height of the
/// level that the camera sees, in world units.
class MapScroller : public Component, public IBroadcastListener {
    CLASS(MapScroller, Component)

public:
    /// Instant when `speed` is not above 0; otherwise eased out at `speed` world units a second, in real time.
    void SetZoom(float zoom, float speed);
    float zoom() const;
    void setZoom(float zoom) { SetZoom(zoom, 0.f); }
    /// 1 at the initial zoom, above 1 zoomed in.
    float zoomFactor() const { return m_initialZoom / zoom(); }
    void setZoomFactor(float factor) { SetZoom(m_initialZoom / factor, 0.f); }

    void RefreshScrollSize();
    void UpdateCameraPosition();
    void ScrollToWorldPos(Vec2 position, float speed);
    void ScrollToPlayer(float speed);
    void EnableCamera(bool enable);

    void OnOpenPreAnimation();
    void OnOpenPostAnimation();
    void OnClosePreAnimation();
    void OnZoomIn(float speed) { SetZoom(m_zoomRange.min, speed); }
    void OnZoomOut(float speed) { SetZoom(m_zoomRange.max, speed); }
    void OnCenterToDragon(float speed) { ScrollToPlayer(speed); }

    const Range& zoomRange() const { return m_zoomRange; }
    bool cameraOn() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void OnScrolled(Vec2 position) { UpdateCameraPosition(); }
    void OnCenterRequest(float speed) { ScrollToPlayer(speed); }
    void RefreshZoom();
    /// Sizes the camera's picture to the viewport and shows it there.
    void FitCameraToViewport();
    void ResetView();
    bool PinchZoom();
    Vec2 ScrollLimits(float Vec2::* axis, float half) const;

    Ref<ScrollView> m_scrollRect;
    Ref<RawImage> m_picture;  // in the viewport, shows the camera's picture
    float m_initialZoom = 100.f;
    Range m_zoomRange{40.f, 400.f};
    float m_zoomSpeed = 0.5f;  // world units of zoom a pixel of pinch
    Ref<SceneObject> m_zoomButtons;

    Ref<Camera> m_camera;
    Ref<MapCamera> m_mapCamera;
    Shared<LevelData> m_levelData;
    Vec2 m_cameraHalfSize{1.f, 1.f};
    Vec2 m_contentSize{1.f, 1.f};
    bool m_popupAnimating = false;
    int m_popupCount = 0;
    bool m_listening = false;
    Tween m_zoomTween;
    Tween m_scrollTween;
    UIMapZoomChanged m_zoonChangedEvent;
};

}  // namespace game
