/*
 * Links a scroll view to the map camera, so that dragging the content moves an orthographic view
 * over the level. Zoom sets the camera's size, from which the content size and the half view are
 * derived; those two then turn scroll positions into world positions and back, so they have to be
 * refreshed first whenever zoom or aspect changes. Each frame handles pinching, moves the camera
 * and fits its texture to the viewport. The popup's animations and any popups opened on top decide
 * when the camera may run.
 */
#include "game/menus/map/MapScroller.h"

#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/GameSceneController.h"
#include "game/app/run/LevelData.h"
#include "game/app/run/LevelManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/menus/map/MapCamera.h"
#include "game/ui/popups/PopupController.h"

namespace game {

DESCRIBE(MapScroller, m_scrollRect, m_picture, m_initialZoom, m_zoomRange, m_zoomSpeed, m_zoomButtons, OnZoomIn,
         OnZoomOut, OnCenterToDragon, ScrollToPlayer, OnOpenPreAnimation, OnOpenPostAnimation, OnClosePreAnimation)

void MapScroller::OnCreate() {
    m_mapCamera = InstanceManager::mapCamera();
    if (m_mapCamera) m_camera = m_mapCamera->camera();
    m_levelData = LevelManager::currentLevelData();
}

void MapScroller::OnDestroy() {
    m_zoomTween.Kill();
    m_scrollTween.Kill();
    if (m_listening) {
        Broadcaster::RemoveListener(BroadcastEventType::POPUP_OPENED, this);
        Broadcaster::RemoveListener(BroadcastEventType::POPUP_CLOSED, this);
    }
}

float MapScroller::zoom() const {
    // Zoom is the full height of the view in world units, twice the camera's orthographic size, so
    // a smaller value means a closer view.
    return m_camera ? m_camera->orthographicSize() * 2.f : m_initialZoom;
}

bool MapScroller::cameraOn() const {
    return m_camera && m_camera->enabled() && m_camera->object().activeInHierarchy();
}

void MapScroller::SetZoom(float zoom, float speed) {
    if (!m_camera || !m_levelData) return;
    // The view may not grow taller than the level. With a range of 50 to 300 and a level 200 high,
    // the limit is 200; for a level only 30 high the upper limit is raised to 50, so that it never
    // falls below the lower one.
    zoom = std::clamp(zoom, m_zoomRange.min,
                      std::max(m_zoomRange.min, std::min(m_zoomRange.max, m_levelData->bounds().height)));
    // A running zoom is halted even for an instant change, or it would go on pulling the size
    // towards its old target.
    m_zoomTween.Pause();
    const float size = zoom * 0.5f;
    if (speed > 0.f) {
        if (m_zoomTween) {
            // The tween is kept alive after it finishes, so later zooms give it a new target
            // instead of building another.
            m_zoomTween.Retarget(size, speed).Restart();
        } else {
            Camera* camera = m_camera.get();
            m_zoomTween = Tween::To(
                              this, [camera] { return camera->orthographicSize(); },
                              [camera](float value) { camera->setOrthographicSize(value); }, size, speed)
                              .SpeedBased()
                              .Ease(Ease::OutCubic)
                              .Unscaled()
                              .KeepAlive()
                              .OnUpdate({this, &MapScroller::RefreshZoom});
        }
    } else {
        m_camera->setOrthographicSize(size);
        RefreshZoom();
    }
}

void MapScroller::RefreshZoom() {
    // A new zoom changes the content size, so the same scroll position would stand for another
    // place. The sizes are refreshed first, then the scroll position is computed again from where
    // the camera stands, and only then do the markers hear of the zoom.
    RefreshScrollSize();
    const Vec3 at = m_camera ? m_camera->transform().position() : Vec3();
    ScrollToWorldPos({at.x, at.y}, 0.f);
    m_zoonChangedEvent.zoomFactor = zoomFactor();
    Broadcaster::Broadcast<BroadcastEventType::UI_MAP_ZOOM_CHANGED>(m_zoonChangedEvent);
}

void MapScroller::RefreshScrollSize() {
    if (!m_camera || !m_levelData || !m_scrollRect) return;
    const float size = m_camera->orthographicSize();
    const Vec2 view{size * m_camera->aspect() * 2.f, size * 2.f};
    m_cameraHalfSize = view * 0.5f;
    const Vec2 viewport = m_scrollRect->viewport().size();
    // Scales the level from world units to the viewport's units. A level of 400 by 200 seen
    // through a view of 100 by 50 in a viewport of 800 by 400 gives content of 3200 by 1600.
    m_contentSize = m_levelData->bounds().size() * (viewport / view);
    if (const Ptr<RectTransform> content = m_scrollRect->content()) content->SetSize(m_contentSize);
}

void MapScroller::UpdateCameraPosition() {
    if (!m_camera || !m_levelData || !m_scrollRect) return;
    const Rect& bounds = m_levelData->bounds();
    const Vec2 at = m_scrollRect->normalizedPosition();
    Vec3 position = m_camera->transform().position();
    // The camera's centre stays half a view inside the level: with x from 0 to 400 and a half view
    // of 50, it runs from 50 to 350, and a scroll of 0.5 gives 200. Without clamping, content
    // dragged past its end takes the camera along, so 1.1 gives 380.
    position.x = Math::LerpUnclamped(bounds.xMin() + m_cameraHalfSize.x, bounds.xMax() - m_cameraHalfSize.x, at.x);
    position.y = Math::LerpUnclamped(bounds.yMin() + m_cameraHalfSize.y, bounds.yMax() - m_cameraHalfSize.y, at.y);
    m_camera->transform().setPosition(position);
}

void MapScroller::ScrollToWorldPos(Vec2 position, float speed) {
    if (!m_levelData || !m_scrollRect) return;
    const Rect& bounds = m_levelData->bounds();
    // The reverse of UpdateCameraPosition: in a level from 0 to 400 with a half view of 50, world
    // x 200 becomes (200 - 50) / 300 = 0.5.
    const Vec2 target{
        Math::InverseLerp(bounds.xMin() + m_cameraHalfSize.x, bounds.xMax() - m_cameraHalfSize.x, position.x),
        Math::InverseLerp(bounds.yMin() + m_cameraHalfSize.y, bounds.yMax() - m_cameraHalfSize.y, position.y)};
    m_scrollTween.Pause();
    if (speed <= 0.f) {
        m_scrollRect->setNormalizedPosition(target);
        // The camera follows at once, so callers such as RefreshZoom need not wait for the next
        // frame.
        UpdateCameraPosition();
        return;
    }
    if (m_scrollTween) {
        m_scrollTween.Retarget(target, speed).Restart();
        return;
    }
    ScrollView* view = m_scrollRect.get();
    m_scrollTween = Tween::To(
                        this, [view] { return view->normalizedPosition(); },
                        [view](Vec2 value) { view->setNormalizedPosition(value); }, target, speed)
                        .SpeedBased()
                        .Ease(Ease::OutCubic)
                        .Unscaled()
                        .KeepAlive()
                        .OnUpdate({this, &MapScroller::UpdateCameraPosition});
}

void MapScroller::ScrollToPlayer(float speed) {
    const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
    const Ptr<Camera> main = run ? run->mainCamera() : nullptr;
    if (!main) return;
    // The target is where the run's main camera stands, not the dragon's own position.
    const Vec3 at = main->transform().position();
    ScrollToWorldPos({at.x, at.y}, speed);
}

void MapScroller::OnFrame() {
    // After a pinch the camera is already in place, because SetZoom without speed goes through
    // RefreshZoom and ScrollToWorldPos.
    if (!PinchZoom()) UpdateCameraPosition();
    if (Input::WasPressed(Key::Z) && FeatureSettingsManager::IsDebugEnabled()) RefreshScrollSize();
    FitCameraToViewport();
}

bool MapScroller::PinchZoom() {
    if (!m_camera || !m_levelData || !m_scrollRect) return false;
    const float speed = DebugSettings::Prefs_GetFloatPlayer(DebugSettings::MAP_ZOOM_SPEED, m_zoomSpeed);
    // A speed of 0 or less turns pinch zoom off and leaves the drag settings alone.
    if (speed <= 0.f) return false;
    // Two fingers drag nothing: they only zoom.
    const bool twoFingers = Input::touchCount() == 2;
    m_scrollRect->setHorizontal(!twoFingers);
    m_scrollRect->setVertical(!twoFingers);
    // Spread fingers zoom in, as the wheel turned away from the player does.
    const float pinch = Input::pinchDelta();
    if (pinch == 0.f) return false;
    // Ends any leftover glide of the scroll view, which would otherwise carry the map on while it
    // zooms.
    m_scrollRect->StopMovement();
    // With a zoom of 100, a speed of 10 and a pinch of 0.5, the view shrinks to 95. SetZoom keeps
    // the result within range.
    SetZoom(zoom() - speed * pinch, 0.f);
    return true;
}

void MapScroller::EnableCamera(bool enable) {
    if (!m_camera) return;
    // A request to enable is refused while the popup animates; OnOpenPostAnimation asks again once
    // that is over.
    const bool on = enable && !m_popupAnimating;
    m_camera->setEnabled(on);
    m_camera->object().SetActive(on);
    if (m_scrollRect) m_scrollRect->viewport().object().SetActive(on);
    // Fitting must follow the activation, since it returns early while the camera is off.
    if (on) FitCameraToViewport();
}

void MapScroller::FitCameraToViewport() {
    if (!m_mapCamera || !m_scrollRect || !cameraOn()) return;
    RectTransform& viewport = m_scrollRect->viewport();
    const Ptr<Canvas> canvas = Canvas::Of(viewport.object());
    if (!canvas) return;
    const std::array<Vec3, 4> corners = viewport.WorldCorners();
    // Corners 0 and 2 lie diagonally opposite each other, which is enough to span the rectangle.
    const Rect screen = Rect::FromMinMax(RectTransform::WorldToScreen(corners[0], canvas->eventCamera()),
                                         RectTransform::WorldToScreen(corners[2], canvas->eventCamera()));
    m_mapCamera->setScreenRect(screen);
    // The sizes are compared before FitTarget replaces the texture; afterwards the old size would
    // be lost.
    const bool resized = !m_mapCamera->target() || m_mapCamera->target()->width() != Math::RoundToInt(screen.width) ||
                         m_mapCamera->target()->height() != Math::RoundToInt(screen.height);
    m_mapCamera->FitTarget(screen.size());
    // A resize makes a new texture, so the image has to be pointed at it or it would go on showing
    // the old one.
    if (m_picture && m_picture->texture() != m_mapCamera->target()) m_picture->setTexture(m_mapCamera->target());
    // A new size can change the camera's aspect, and with it the half view and the content size.
    if (resized) RefreshScrollSize();
}

void MapScroller::ResetView() {
    if (DebugSettings::mapZoomReset()) {
        SetZoom(m_initialZoom, 0.f);
    } else {
        // SetZoom refreshes the sizes on its way, so they need a separate refresh only when the
        // zoom is kept. Either way they are current before ScrollToPlayer uses them.
        RefreshScrollSize();
    }
    if (DebugSettings::mapPositionReset()) ScrollToPlayer(0.f);
}

void MapScroller::OnEnable() {
    if (!m_camera || !m_levelData) return;
    if (m_zoomButtons) m_zoomButtons->SetActive(false);
    EnableCamera(true);
    ResetView();
    if (m_scrollRect) m_scrollRect->onValueChanged().Add({this, &MapScroller::OnScrolled});
    Messenger::AddListener<MessengerEvents::UI_MAP_CENTER_TO_DRAGON>({this, &MapScroller::OnCenterRequest});
}

void MapScroller::OnDisable() {
    EnableCamera(false);
    if (m_scrollRect) m_scrollRect->onValueChanged().Remove({this, &MapScroller::OnScrolled});
    Messenger::RemoveListener<MessengerEvents::UI_MAP_CENTER_TO_DRAGON>({this, &MapScroller::OnCenterRequest});
}

void MapScroller::OnOpenPreAnimation() {
    m_popupAnimating = true;
    EnableCamera(false);
}

void MapScroller::OnOpenPostAnimation() {
    m_popupAnimating = false;
    m_popupCount = 0;
    // A scroller that is itself inactive or disabled must not switch the camera on.
    EnableCamera(activeAndEnabled());
    if (!m_camera || !m_levelData) return;
    ResetView();
    // Listening starts once the map is fully open, so popups opened earlier are not counted. The
    // flag prevents a second registration if this runs again without a close in between.
    if (!m_listening) {
        Broadcaster::AddListener(BroadcastEventType::POPUP_OPENED, this);
        Broadcaster::AddListener(BroadcastEventType::POPUP_CLOSED, this);
        m_listening = true;
    }
}

void MapScroller::OnClosePreAnimation() {
    EnableCamera(false);
    if (m_listening) {
        Broadcaster::RemoveListener(BroadcastEventType::POPUP_OPENED, this);
        Broadcaster::RemoveListener(BroadcastEventType::POPUP_CLOSED, this);
        m_listening = false;
    }
}

void MapScroller::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::POPUP_OPENED) {
        ++m_popupCount;
        EnableCamera(false);
    } else if (eventType == BroadcastEventType::POPUP_CLOSED) {
        // Only the last popup above the map brings the camera back. With two open, the first close
        // finds a count of 2 and leaves it off; the second finds 1 and enables it. A close at 0
        // enables nothing, and the count stays at 0.
        if (m_popupCount == 1) EnableCamera(activeAndEnabled());
        m_popupCount = std::max(0, m_popupCount - 1);
    }
}

}  // namespace game
