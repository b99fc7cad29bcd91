/*
 * Runs the surface-tracking session from the native kit's reports. Initialise() spawns a root
 * object with the cameras and the selector under it. Each frame then reads one report, poses the
 * tracking camera and, while surfaces are being searched, updates the plane objects and casts a
 * ray from the middle of the picture to find a pivot. Picking the pivot ends the search and moves
 * the affected objects there, after which zooming changes the content scale and the far clip.
 * Permission results take a separate path, from the permissions manager to the session's listener.
 */
#include "game/platform/ar/ARKitManager.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scenes.h"
#include "game/core/framework/GameContext.h"
#include "game/platform/ar/ARKitRig.h"
#include "game/platform/native/NativeClass.h"

namespace game {

DESCRIBE(ARKitManager)

namespace {

// The device's surface-tracking kit.
constexpr NativeClass SURFACE_KIT{"KestioSurfaceTracking"};

Vec3 ReadVec3(const Json& value) {
    return {value[0].AsFloat(), value[1].AsFloat(), value[2].AsFloat()};
}

// Null stands both for an empty path and for a template that did not load; callers treat the two
// alike and go on without the object.
Ptr<SceneObject> Spawn(const std::string& path, SceneObject* parent) {
    if (path.empty()) return nullptr;
    const Ptr<SceneObject> source = Resources::LoadTemplate(path);
    return source ? source->Instantiate(parent) : nullptr;
}

std::vector<Camera*> CamerasUnder(const Ptr<SceneObject>& root) {
    return root ? root->GetComponentsInChildren<Camera>(false) : std::vector<Camera*>{};
}

/// Granted, refused, or neither: a status that says nothing for the camera.
std::optional<bool> CameraAnswer(EPermissionStatus status) {
    if (status == EPermissionStatus::E_PERMISSION_GRANTED) return true;
    if (status == EPermissionStatus::E_PERMISSION_DENIED || status == EPermissionStatus::E_PERMISSION_RESTRICTED)
        return false;
    return std::nullopt;
}

void Answer(std::optional<bool> granted) {
    // A status that is neither yes nor no reaches nobody, so whoever waits for the camera goes on
    // waiting.
    if (!granted) return;
    const Ptr<ARKitManager> session = ARKitManager::SharedInstance();
    if (session && session->arKitListener()) session->arKitListener()->onCameraPermissionGranted(*granted);
}

}  // namespace

// The planes

ARKitAnchorManager::ARKitAnchorManager(std::string surfaceBaseTemplate, std::string arHitLayer)
    : m_strSurfaceBaseTemplate(std::move(surfaceBaseTemplate)), m_strARHitLayer(std::move(arHitLayer)) {}

void ARKitAnchorManager::SetCurrentAnchorsVisible(bool bVisible) {
    // Kept as well as applied, since Update() copies it to every plane it handles, including those
    // found later.
    m_bEnabledRendering = bVisible;
    for (const Ref<SceneObject>& plane : m_kPlaneAnchorMap) {
        if (!plane) continue;
        if (const Ptr<ARCoreTrackedPlaneVisualizer> view = plane->GetComponent<ARCoreTrackedPlaneVisualizer>())
            view->m_bCanRender = bVisible;
    }
}

void ARKitAnchorManager::ClearAnchors() {
    for (const Ref<SceneObject>& plane : m_kPlaneAnchorMap)
        if (plane) plane->Destroy();
    // The two lists are matched by index and have to be cleared together.
    m_kPlaneAnchorMap.clear();
    m_kPlaneIds.clear();
}

void ARKitAnchorManager::Update(const Json& planes, SceneObject* parent) {
    if (!m_bCanUpdate) return;
    const int layer = Layers::Find(m_strARHitLayer);
    for (const Json& tracked : planes.items()) {
        const std::string id = tracked["id"].AsString();
        const auto known = std::ranges::find(m_kPlaneIds, id);
        Ptr<SceneObject> plane;
        if (known == m_kPlaneIds.end()) {
            plane = Spawn(m_strSurfaceBaseTemplate, parent);
            // The id is not recorded when the spawn fails, so the next report that names this
            // plane tries again.
            if (!plane) continue;
            // A negative index means that the layer was not found; the object then keeps the layer
            // of its template.
            if (layer >= 0) plane->setLayer(layer);
            m_kPlaneAnchorMap.emplace_back(plane);
            m_kPlaneIds.push_back(id);
        } else {
            plane = m_kPlaneAnchorMap[known - m_kPlaneIds.begin()];
        }
        // The object of a known plane may have been destroyed elsewhere. Its empty slot stays in
        // the list so that the later indices still match their ids.
        if (!plane) continue;
        plane->transform().setLocalPosition(ReadVec3(tracked["center"]));
        if (const Ptr<ARCoreTrackedPlaneVisualizer> view = plane->GetComponent<ARCoreTrackedPlaneVisualizer>()) {
            view->m_bCanRender = m_bEnabledRendering;
            view->SetExtent(tracked["size"][0].AsFloat(), tracked["size"][1].AsFloat());
        }
    }
}

// The session

int ARKitManager::ARConfig::GetLayerMask() {
    // -1 marks a mask not computed yet. Layer 9 gives 1 << 9 = 512. The & 31 holds the shift
    // between 0 and 31 even for a negative index, since a shift outside the width of the type is
    // undefined.
    if (m_iARHitLayerMask == -1) {
        const int layer = Layers::Find(m_strARHitLayer);
        m_iARHitLayerMask = static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u));
    }
    return m_iARHitLayerMask;
}

void ARKitManager::PermissionsListener::onIOSPermissionResult(EIOSPermission ePermission, EPermissionStatus eStatus) {
    if (ePermission == EIOSPermission::Camera) Answer(CameraAnswer(eStatus));
}

void ARKitManager::PermissionsListener::onAndroidPermissionResult(const std::string& strPermission,
                                                                  EPermissionStatus eStatus) {
    if (strPermission == PermissionsManager::ANDROID_CAMERA_PERMISSION) Answer(CameraAnswer(eStatus));
}

Ptr<ARKitManager> ARKitManager::SharedInstance() {
    return GameContext::MainComponent<ARKitManager>();
}

bool ARKitManager::IsARKitAvailable() {
    return SURFACE_KIT.Call("IsSurfaceTrackingSupported").AsBool();
}

void ARKitManager::OnCreate() {
    // Registered by address, as the listener is a member of this component; OnDestroy() takes it
    // back before that member goes.
    if (const Ptr<PermissionsManager> permissions = PermissionsManager::SharedInstance())
        permissions->AddPermissionsListener(&m_kPermissionsListener);
}

void ARKitManager::OnDestroy() {
    if (const Ptr<PermissionsManager> permissions = PermissionsManager::SharedInstance())
        permissions->RemovePermissionsListener(&m_kPermissionsListener);
}

float ARKitManager::GetARContentScale() const {
    return m_kContentScalerManager ? m_kContentScalerManager->ContentScale() : 1.f;
}

void ARKitManager::SetAffectedARObjects(const std::vector<Ref<SceneObject>>& kObjects, float fContentScale) {
    // Replaces an earlier list. An empty kObjects still leaves a list, so affectedObjects() is not
    // null after this call.
    m_kAffectedARObjects.emplace();
    for (const Ref<SceneObject>& object : kObjects) {
        if (!object) continue;
        // The present local placement becomes the original that resets and pivot picks start from,
        // so this has to run before the objects are moved into the room.
        m_kAffectedARObjects->push_back(
            {object, object->transform().localPosition(), object->transform().localRotation()});
    }
    // ChangeZoom() divides by this scale, so it must not be zero.
    m_fAffectedARObjectsScale = fContentScale;
}

void ARKitManager::SetAffectedARObjectsEnabled(bool bEnabled) {
    if (!m_kAffectedARObjects) return;
    for (const ARAffectedObject& affected : *m_kAffectedARObjects)
        if (affected.m_kObjectGO) affected.m_kObjectGO->SetActive(bEnabled);
}

void ARKitManager::ResetAffectedARObjectsTransform() {
    if (!m_kAffectedARObjects) return;
    for (const ARAffectedObject& affected : *m_kAffectedARObjects) {
        if (!affected.m_kObjectGO) continue;
        affected.m_kObjectGO->transform().setLocalPosition(affected.m_kOriginalOffsetPos);
        affected.m_kObjectGO->transform().setLocalRotation(affected.m_kOriginalOffsetRot);
    }
}

void ARKitManager::RotateAffectedARObjects(Vec3 kRotation, bool bFinalRotation) {
    if (!m_kAffectedARObjects) return;
    for (const ARAffectedObject& affected : *m_kAffectedARObjects) {
        if (!affected.m_kObjectGO) continue;
        Transform& place = affected.m_kObjectGO->transform();
        // A final rotation replaces the present one, while any other is added to it; both are in
        // degrees.
        if (bFinalRotation) {
            place.setLocalRotation(Quat::Euler(kRotation));
        } else {
            place.Rotate(kRotation);
        }
    }
}

void ARKitManager::SelectCurrentPositionAsARPivot() {
    if (m_kARKitSurfaceSelector) m_kARKitSurfaceSelector->SetActive(false);
    m_bSurfaceSelectorWasMoving = false;
    // Leaving the search state stops UpdateSurfaces() from the next frame on, so the selector
    // stays hidden and the picked point stays fixed.
    m_eARState = eARState::E_AR_SELECTING_ZOOM;
    const Vec3 hit = m_bSurfaceSelectorHitPoint;
    if (m_kARKitContentCameraGO)
        if (const Ptr<ARKitCameraScaler> scaler = m_kARKitContentCameraGO->GetComponentInChildren<ARKitCameraScaler>())
            scaler->m_ScaledObjectOrigin = hit;
    if (!m_kAffectedARObjects || m_kAffectedARObjects->empty()) return;
    for (const ARAffectedObject& affected : *m_kAffectedARObjects)
        if (affected.m_kObjectGO)
            affected.m_kObjectGO->transform().setLocalPosition(hit + affected.m_kOriginalOffsetPos);
    const Ref<SceneObject>& first = m_kAffectedARObjects->front().m_kObjectGO;
    if (first && m_kSceneContentObject) {
        // Measured after the move above, so that the heading starts from the new place. The first
        // object's heading turns the whole list.
        const Vec3 towards = m_kSceneContentObject->transform().position() - first->transform().position();
        // The heading of a look along it, whatever its pitch.
        const float yaw = towards.lengthSquared() > 0.f ? std::atan2(towards.x, towards.z) * Math::RadToDeg : 0.f;
        RotateAffectedARObjects({0.f, yaw, 0.f}, false);
    }
    SetAffectedARObjectsEnabled(true);
}

void ARKitManager::ChangeZoom(float fValue) {
    if (m_kARKitTrackingCamera) {
        // The far clip shrinks as the zoom value or the content scale grows. At the default scale
        // of 0.1 a value of 1 gives 119.6 and a value of 100 gives 80; at a scale of 0.2 the value
        // 1 gives 59.8.
        const float far = (120.f - 0.4f * fValue) * (c_fDefaultAffectedARObjectsScale / m_fAffectedARObjectsScale);
        m_kARKitTrackingCamera->setFarClip(far);
        for (Camera* camera : CamerasUnder(m_kSceneContentObject))
            if (!camera->orthographic()) camera->setFarClip(far);
    }
    // The zoom value multiplies the scale given to SetAffectedARObjects(), and setContentScale()
    // clamps the product to its own limits.
    if (m_kContentScalerManager) m_kContentScalerManager->setContentScale(m_fAffectedARObjectsScale * fValue);
}

void ARKitManager::ProcessWithGrantedCamera(bool bGranted) {
    if (m_pARKitListener) m_pARKitListener->onCameraPermissionGranted(bGranted);
}

void ARKitManager::Initialise(ARConfig config) {
    // While a session runs, a new config is ignored; UnInitialise() has to come first.
    if (m_bInitialised) return;
    m_kARConfig = std::move(config);
    m_kSceneContentObject = Scenes::FindObject(m_kARConfig.m_strSceneContentObject);
    // The root is spawned first because the cameras and the selector become its children.
    m_kARKitGO = Spawn(m_kARConfig.m_strARConnectionTemplate, nullptr);
    SceneObject* const root = m_kARKitGO.get();
    // The room that the phone sees is laid out about the content, wherever that stands in the scene.
    if (root && m_kSceneContentObject) {
        root->transform().setPosition(m_kSceneContentObject->transform().position());
        root->transform().setRotation(m_kSceneContentObject->transform().rotation());
    }
    m_kARKitTrackingCameraGO = Spawn(m_kARConfig.m_strARTrackingCameraTemplate, root);
    m_kARKitContentCameraGO = Spawn(m_kARConfig.m_strARContentCameraTemplate, root);
    m_kARKitSurfaceSelector = Spawn(m_kARConfig.m_strSurfaceSelectorTemplate, root);
    if (m_kARKitSurfaceSelector) m_kARKitSurfaceSelector->SetActive(false);
    m_kARKitTrackingCamera =
        m_kARKitTrackingCameraGO ? m_kARKitTrackingCameraGO->GetComponentInChildren<Camera>() : nullptr;
    m_kContentScalerManager = root ? root->GetComponentInChildren<ARKitContentScaleManager>() : nullptr;
    const std::vector<Camera*> content = CamerasUnder(m_kSceneContentObject);
    // Told apart by order alone: the first camera under the content is the scene's and the second
    // the UI's, so reordering them in the scene swaps their roles.
    m_kSceneContentCamera = content.empty() ? nullptr : content.front();
    m_kSceneContentCameraUI = content.size() > 1 ? content[1] : nullptr;
    if (m_kARKitContentCameraGO)
        if (const Ptr<ARKitCameraScaler> scaler = m_kARKitContentCameraGO->GetComponentInChildren<ARKitCameraScaler>())
            scaler->SetScaledContent(m_kSceneContentObject.get());
    // A new manager ignores planes until StartSurfaceDetection() lets it update.
    m_kAnchorManager =
        std::make_unique<ARKitAnchorManager>(m_kARConfig.m_strSurfaceBaseTemplate, m_kARConfig.m_strARHitLayer);
    // Called for its effect of filling the cached mask; the result is not needed here.
    m_kARConfig.GetLayerMask();
    SURFACE_KIT.Call("StartSession");
    ApplyARVisibility(true);
    m_bInitialised = true;
}

void ARKitManager::UnInitialise() {
    if (!m_bInitialised) return;
    SURFACE_KIT.Call("StopSession");
    m_bDetecting = false;
    ApplyARVisibility(false);
    if (m_kAnchorManager) m_kAnchorManager->Destroy();
    m_kAnchorManager.reset();
    // Destroying the root takes its children with it, so the references to the cameras and the
    // selector are cleared without destroying each one.
    if (m_kARKitGO) m_kARKitGO->Destroy();
    m_kARKitGO = m_kARKitSurfaceSelector = m_kARKitTrackingCameraGO = m_kARKitContentCameraGO = nullptr;
    m_kARKitTrackingCamera = nullptr;
    m_kContentScalerManager = nullptr;
    m_bARSurfacesFound = m_bSurfaceSelectorWasMoving = false;
    m_bInitialised = false;
}

void ARKitManager::ApplyARVisibility(bool inAR) {
    // The two lists are switched in opposite directions. On leaving AR each hidden object is made
    // active, whatever it was before.
    for (const Ref<SceneObject>& hidden : m_kHiddenARObjects)
        if (hidden) hidden->SetActive(!inAR);
    for (const Ref<SceneObject>& shown : m_kToShowARObjects)
        if (shown) shown->SetActive(inAR);
}

void ARKitManager::ResetScene() {
    SURFACE_KIT.Call("ResetSession");
    if (m_kAnchorManager) m_kAnchorManager->ClearAnchors();
    m_bARSurfacesFound = m_bSurfaceSelectorWasMoving = false;
    // The rig and the kit's session remain, but no surface is looked for until
    // StartSurfaceDetection() is called again.
    m_bDetecting = false;
}

void ARKitManager::StartSurfaceDetection() {
    SURFACE_KIT.Call("StartDetection");
    ApplyARVisibility(true);
    if (m_kAnchorManager) m_kAnchorManager->setCanUpdate(true);
    m_bDetecting = true;
    // OnFrame() needs both the flag and this state to update surfaces. Setting the state here also
    // leads back from the zoom step to the search.
    m_eARState = eARState::E_AR_SEARCHING_SURFACES;
}

void ARKitManager::SetCurrentAnchorsVisible(bool bVisible) {
    if (m_kAnchorManager) m_kAnchorManager->SetCurrentAnchorsVisible(bVisible);
}

void ARKitManager::OnFrame() {
    if (!m_bInitialised) return;
    const Json frame = SURFACE_KIT.Call("GetFrame");
    // The pose is followed in every state, so the picture keeps matching the phone after the pivot
    // is picked. A report without a camera leaves the last pose.
    if (m_kARKitTrackingCameraGO && frame["camera"].isObject()) {
        Transform& pose = m_kARKitTrackingCameraGO->transform();
        pose.setLocalPosition(ReadVec3(frame["camera"]["position"]));
        pose.setLocalRotation(Quat::Euler(ReadVec3(frame["camera"]["rotation"])));
    }
    if (m_bDetecting && m_eARState == eARState::E_AR_SEARCHING_SURFACES) UpdateSurfaces(frame["planes"]);
}

void ARKitManager::UpdateSurfaces(const Json& planes) {
    if (m_kAnchorManager) m_kAnchorManager->Update(planes, m_kARKitGO.get());
    // Stays true once a report has held a plane, even if later ones are empty, until ResetScene()
    // or UnInitialise().
    m_bARSurfacesFound = m_bARSurfacesFound || planes.size() > 0;
    // The selector follows the point of a surface at the middle of the picture, in the space of the room.
    std::optional<Vec3> hit;
    if (m_kARKitTrackingCamera && m_kARKitGO) {
        const Transform& room = m_kARKitGO->transform();
        const Ray world = m_kARKitTrackingCamera->ViewportPointToRay({0.5f, 0.5f});
        // Plane centres and sizes are in the root's space, so the ray is brought there before the
        // two are compared.
        const Ray ray{room.InverseTransformPoint(world.origin), room.InverseTransformDirection(world.direction)};
        for (const Json& tracked : planes.items()) {
            const Vec3 center = ReadVec3(tracked["center"]);
            const std::optional<float> distance = Plane(Vec3::up, center).Raycast(ray);
            // No distance means that the ray runs along the plane, and zero or less that the plane
            // is not in front of the camera.
            if (!distance || *distance <= 0.f) continue;
            const Vec3 point = ray.origin + ray.direction * *distance;
            // The surface is treated as endless above, so the point has to lie within its extent
            // too: a plane of size 2 by 1 accepts up to 1 from the centre in x and 0.5 in z, edges
            // included.
            if (std::abs(point.x - center.x) <= tracked["size"][0].AsFloat() / 2.f &&
                std::abs(point.z - center.z) <= tracked["size"][1].AsFloat() / 2.f) {
                hit = point;
                // The first match in the order of the report wins, not the nearest surface.
                break;
            }
        }
    }
    m_bSurfaceSelectorWasMoving = hit.has_value();
    // Without a hit the last point is kept, while the flag above tells that it is not current.
    if (hit) m_bSurfaceSelectorHitPoint = *hit;
    if (m_kARKitSurfaceSelector) {
        m_kARKitSurfaceSelector->SetActive(hit.has_value());
        if (hit) m_kARKitSurfaceSelector->transform().setLocalPosition(*hit);
    }
}

}  // namespace game
