/*
 * Keeps map pictures placed, scaled and turned to suit the objects they mark, and pins an icon to
 * the edge of the map when the dragon is out of view. Plain markers work by events: popup, unlock,
 * expiry and zoom signals lead to UpdateMarker, which settles visibility first and then position,
 * scale and rotation. The dragon's icon is worked out anew each frame from the map camera's
 * viewport instead, and a tap on it sends a message that the map scroller listens for.
 */
#include "game/menus/map/MapMarker.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/app/InstanceManager.h"
#include "game/core/constants/Layers.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/time/RoutineRunner.h"
#include "game/hud/popups/PopupInGame.h"
#include "game/menus/map/MapCamera.h"
#include "game/menus/map/MapEvents.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"

namespace game {

DESCRIBE(MapMarker, m_type, m_templatePath, m_rotateWithObject, m_zoomCompensation, m_showMarker, cnVideoChest)
DESCRIBE(DragonMapMarker, m_iconRoot, m_arrowPivot, m_bounds, m_scrollToDragonSpeed, m_arrowSqrDistanceThreshold)

namespace {

constexpr float UNLOCK_REFRESH_DELAY = 0.25f;  // seconds of real time
constexpr std::array MARKER_EVENTS{BroadcastEventType::POPUP_OPENED, BroadcastEventType::POPUP_CLOSED,
                                   BroadcastEventType::PROFILE_MAP_UNLOCKED, BroadcastEventType::UI_MAP_EXPIRED,
                                   BroadcastEventType::UI_MAP_ZOOM_CHANGED};

// The cast gives null for a payload of another type, so such an event counts as not being the map
// popup.
bool IsMapPopup(const BroadcastEventInfo& info) {
    const auto* popup = dynamic_cast<const PopupManagementInfo*>(&info);
    return popup && popup->popupController && popup->popupController->GetComponent<PopupInGameMap>();
}

}  // namespace

void MapMarker::OnCreate() {
    // The authored scale is kept before UpdateScale first overwrites it; every later scale is
    // derived from this value and not from the last result.
    m_originalScale = GetMarkerTransform().localScale();
    if (!m_templatePath.empty()) {
        if (const Ptr<SceneObject> picture = Resources::LoadTemplate(m_templatePath)) picture->Instantiate(&object());
    }
    for (const BroadcastEventType event : MARKER_EVENTS) Broadcaster::AddListener(event, this);
}

void MapMarker::OnDestroy() {
    // Listeners are removed only on destruction, not on deactivation, because a marker that was
    // switched off has to be switched on again by these same events.
    for (const BroadcastEventType event : MARKER_EVENTS) Broadcaster::RemoveListener(event, this);
}

void MapMarker::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    switch (eventType) {
        case BroadcastEventType::POPUP_OPENED:
            if (IsMapPopup(info)) UpdateMarker();
            break;
        case BroadcastEventType::POPUP_CLOSED:
            if (IsMapPopup(info)) object().SetActive(false);
            break;
        case BroadcastEventType::PROFILE_MAP_UNLOCKED:
            // The refresh waits a moment after the unlock and runs on real time, so it does not
            // depend on the game's time scale.
            RoutineRunner::DelayedCall({this, &MapMarker::UpdateMarker}, UNLOCK_REFRESH_DELAY, true);
            break;
        case BroadcastEventType::UI_MAP_ZOOM_CHANGED: {
            const auto* zoom = dynamic_cast<const UIMapZoomChanged*>(&info);
            // Without compensation the factor stays at 1, and the marker then grows and shrinks
            // with the map.
            m_zoomScaleFactor = m_zoomCompensation && zoom ? zoom->zoomFactor : 1.f;
            UpdateMarker();
            break;
        }
        case BroadcastEventType::UI_MAP_EXPIRED: UpdateMarker(); break;
        default: break;
    }
}

bool MapMarker::ShouldShow() const {
    if (m_type == Type::DECO || m_type == Type::DRAGON) return m_showMarker;
    // A chest with this flag set ignores the map's lock, as decorations and the dragon do.
    if (m_type == Type::CHEST && cnVideoChest) return m_showMarker;
    const Ptr<UserProfile> user = UsersManager::currentUser();
    return m_showMarker && user && user->mapUnlocked();
}

void MapMarker::UpdateMarker() {
    const bool visible = ShouldShow();
    object().SetActive(visible);
    if (!visible) return;
    UpdatePosition();
    // Scale must come before rotation: UpdateScale writes x afresh from the original scale, and
    // UpdateRotation then sets its sign to mirror the picture.
    UpdateScale();
    UpdateRotation();
}

Transform& MapMarker::GetReferenceTransform() {
    const Ptr<Transform> parent = GetMarkerTransform().parent();
    return parent ? *parent : GetMarkerTransform();
}

void MapMarker::UpdatePosition() {
    Transform& marker = GetMarkerTransform();
    // Returning to the parent's origin first keeps the depth offset from adding up over repeated
    // updates. The offset runs along the world's z axis, whatever way the parent is turned.
    marker.setLocalPosition(Vec3());
    marker.setPosition(marker.position() + Vec3(0.f, 0.f, 1.f) * UIConstants::MAP_MARKERS_DEPTH());
}

void MapMarker::UpdateScale() {
    const Vec3 reference = GetReferenceTransform().worldScale();
    // Dividing by the parent's scale and by the zoom factor cancels both. With an original scale
    // of 2, a parent at 4 and a zoom factor of 2, the local scale is 0.25; that is 1 in the world,
    // which the doubled zoom shows as 2. A zero divisor leaves the value as it is.
    const auto divide = [](float value, float by) { return by != 0.f ? value / by : value; };
    GetMarkerTransform().setLocalScale({divide(divide(m_originalScale.x, reference.x), m_zoomScaleFactor),
                                        divide(divide(m_originalScale.y, reference.y), m_zoomScaleFactor), 1.f});
}

void MapMarker::UpdateRotation() {
    Transform& marker = GetMarkerTransform();
    if (!m_rotateWithObject) {
        marker.setRotation(Quat::identity);
        return;
    }
    const Vec3 forward = GetReferenceTransform().forward();
    Vec3 scale = marker.localScale();
    scale.x = forward.x >= 0.f ? std::abs(scale.x) : -std::abs(scale.x);
    marker.setLocalScale(scale);
    // The angle is measured as if the object faced right, since the mirrored x scale already
    // covers facing left; this keeps the picture from turning upside down. Forward (0.6, -0.8)
    // gives about 53 degrees, negated to point down. Forward (-0.6, 0.8) is mirrored and also
    // negated, because turning a mirrored picture clockwise raises its front.
    float angle = Vec3::Angle({std::abs(forward.x), forward.y, 0.f}, Vec3::right);
    if ((forward.y < 0.f && forward.x >= 0.f) || (forward.x < 0.f && forward.y >= 0.f)) angle = -angle;
    marker.setRotation(Quat::AngleAxis(angle, Vec3::forward));
}

// The dragon's marker.

bool DragonMapMarker::iconShown() const {
    return m_iconRoot && m_iconRoot->object().activeSelf();
}

void DragonMapMarker::OnAfterFrame() {
    if (!m_mapCamera) m_mapCamera = InstanceManager::mapCamera();
    if (!m_mapCamera || !m_iconRoot) return;
    const Ptr<Camera> camera = m_mapCamera->camera();
    if (!camera || !camera->enabled() || !camera->object().activeInHierarchy()) return;

    const Vec3 place = transform().position();
    const Quat rotation = transform().rotation();
    // The rotation is cleared only while the corners are measured, so that the bounds stay aligned
    // with the map's axes, and is put back right after.
    transform().setRotation(Quat::identity);
    const Vec3 viewport = camera->WorldToViewportPoint(place);
    const Vec3 corner0 = camera->WorldToViewportPoint(transform().TransformPoint(m_bounds.min()));
    const Vec3 corner1 = camera->WorldToViewportPoint(transform().TransformPoint(m_bounds.max()));
    transform().setRotation(rotation);
    const Vec3 half = (corner1 - corner0) * 0.5f;
    // A mirrored marker swaps the corners, hence the absolute value. The cap of 0.5 keeps the
    // lower limit of the clamp below from passing the upper one, which std::clamp does not allow;
    // an icon larger than the view ends up centred.
    const float hx = std::min(std::abs(half.x), 0.5f);
    const float hy = std::min(std::abs(half.y), 0.5f);
    // Holds the whole icon inside the picture: with a half width of 0.1, a dragon at x 1.3 puts
    // the icon at 0.9. A dragon well inside the view leaves the point unchanged.
    const Vec3 kept{std::clamp(viewport.x, hx, 1.f - hx), std::clamp(viewport.y, hy, 1.f - hy), viewport.z};
    const Vec3 inView = camera->ViewportToWorldPoint(kept);
    m_iconRoot->setPosition(inView);
    Vec3 away = place - inView;
    // Only the distance in the plane of the map counts for the threshold and the arrow.
    away.z = 0.f;

    const std::span<const Touch> touches = Input::touches();
    if (touches.size() == 1 && touches[0].phase == TouchPhase::Began) {
        const Ray ray = camera->ViewportPointToRay(m_mapCamera->ScreenToViewport(touches[0].position));
        const std::optional<RayHit> hit = Physics::Raycast(ray, Physics::FAR, GameConstants::Layers::MAP);
        const Ptr<Collider> own = m_iconRoot->object().GetComponent<Collider>();
        // The ray may meet another collider on the map layer first, so only a hit on the icon's
        // own collider asks for the scroll.
        if (hit && own && hit->collider == own)
            Messenger::Broadcast<MessengerEvents::UI_MAP_CENTER_TO_DRAGON>(m_scrollToDragonSpeed);
    }

    // Compared as squares to spare a root: 700 means about 26.5 world units. Near the edge the
    // icon is pushed in a little, and the threshold keeps it off until the dragon is clearly away.
    const bool show = away.lengthSquared() > m_arrowSqrDistanceThreshold;
    m_iconRoot->object().SetActive(show);
    if (!show) return;
    m_iconRoot->setLocalScale({transform().localScale().x < 0.f ? -1.f : 1.f, 1.f, 1.f});
    m_iconRoot->setRotation(Quat::identity);
    if (m_arrowPivot) {
        // At zero rotation the pivot stands for an arrow pointing down. A dragon straight to the
        // right of the icon gives +90 degrees.
        const float angle = Vec3::SignedAngle(Vec3::down, away, Vec3::forward);
        m_arrowPivot->setRotation(Quat::AngleAxis(angle, Vec3::forward));
    }
}

}  // namespace game
