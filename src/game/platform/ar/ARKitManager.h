/*
 * Declares the surface-tracking session and the keeper of its plane objects. The session owns the
 * keeper from Initialise() to UnInitialise(), while objects of the scene are held through
 * references that may become empty. Callers set the object lists first, then call Initialise() and
 * StartSurfaceDetection(), pick a pivot, zoom, and finally call UnInitialise(). The state tells
 * which of these steps is current and decides whether frames still search for surfaces.
 */
#pragma once

#include "engine/base/Json.h"
#include "engine/base/Quat.h"
#include "engine/scene/Component.h"
#include "game/platform/native/PermissionsManager.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

class ARKitContentScaleManager;

/// The planes that the surface-tracking kit has found, each shown as an object made from the surface template.
class ARKitAnchorManager {
public:
    ARKitAnchorManager(std::string surfaceBaseTemplate, std::string arHitLayer);

    void SetCurrentAnchorsVisible(bool bVisible);
    const std::vector<Ref<SceneObject>>& GetCurrentPlaneAnchors() const { return m_kPlaneAnchorMap; }
    void ClearAnchors();
    void Destroy() { ClearAnchors(); }
    /// Brings the plane objects in step with the tracked planes, under `parent`.
    void Update(const Json& planes, SceneObject* parent);
    // Starts off. Until it is turned on, Update() returns without touching any plane.
    void setCanUpdate(bool canUpdate) { m_bCanUpdate = canUpdate; }

private:
    // A list despite its name: the object at an index belongs to the id at the same index in
    // m_kPlaneIds. Entries may be empty when an object was destroyed elsewhere.
    std::vector<Ref<SceneObject>> m_kPlaneAnchorMap;
    std::vector<std::string> m_kPlaneIds;
    std::string m_strSurfaceBaseTemplate;
    std::string m_strARHitLayer;
    bool m_bEnabledRendering = true;
    bool m_bCanUpdate = false;
};

/// The surface-tracking session: the objects moved into the camera's world and their placement before, the point
/// picked on a surface, the zoom, and the camera's permission.
class ARKitManager : public Component {
    CLASS(ARKitManager, Component)

public:
    enum class eARState { E_AR_SEARCHING_SURFACES, E_AR_SELECTING_ZOOM, E_AR_PLAYING, E_AR_FINISH, E_AR_UNKNOWN };

    // An object together with its local placement at the time of SetAffectedARObjects(). Resetting
    // and picking a pivot read the stored placement and leave it unchanged.
    struct ARAffectedObject {
        Ref<SceneObject> m_kObjectGO;
        Vec3 m_kOriginalOffsetPos;
        Quat m_kOriginalOffsetRot;
    };

    /// Names the session's templates and objects.
    struct ARConfig {
        std::string m_strARConnectionTemplate;
        std::string m_strARTrackingCameraTemplate;
        std::string m_strARContentCameraTemplate;
        std::string m_strSceneContentObject;
        std::string m_strSurfaceBaseTemplate;
        std::string m_strSurfaceSelectorTemplate;
        std::string m_strARHitLayer;
        // -1 until GetLayerMask() first runs. Renaming the layer after that does not change the
        // mask.
        int m_iARHitLayerMask = -1;

        /// The hit layer's bit, computed once.
        int GetLayerMask();
    };

    class ARKitListenerBase {
    public:
        virtual ~ARKitListenerBase() = default;
        virtual void onCameraPermissionGranted(bool bGranted) {}
    };

    // Holds no state and no link to its owner; it finds the session through SharedInstance() and
    // answers that session's listener.
    class PermissionsListener : public PermissionsListenerBase, public Trackable {
    public:
        void onIOSPermissionResult(EIOSPermission ePermission, EPermissionStatus eStatus) override;
        void onAndroidPermissionResult(const std::string& strPermission, EPermissionStatus eStatus) override;
    };

    // The scale at which ChangeZoom() leaves the far clip uncorrected. A larger content scale
    // brings the clip nearer in proportion.
    static constexpr float c_fDefaultAffectedARObjectsScale = 0.1f;

    static Ptr<ARKitManager> SharedInstance();
    static bool IsARKitAvailable();

    bool CheckIfInitialised() const { return m_bInitialised; }
    eARState GetARState() const { return m_eARState; }
    bool AreARSurfacesFound() const { return m_bARSurfacesFound; }
    // True while the last surface update had a surface at the middle of the picture, and false
    // again once a pivot is picked. Worth asking before SelectCurrentPositionAsARPivot(), which
    // uses the last point without checking this.
    bool IsPossibleARPivotSet() const { return m_bSurfaceSelectorWasMoving; }
    // In the space of the session's root object, not of the world.
    Vec3 surfaceSelectorHitPoint() const { return m_bSurfaceSelectorHitPoint; }

    Ptr<SceneObject> GetTrackingCamera() const { return m_kARKitTrackingCameraGO; }
    Ptr<SceneObject> GetSceneContentObject() const { return m_kSceneContentObject; }
    Ptr<Camera> GetSceneContentCamera() const { return m_kSceneContentCamera; }
    Ptr<Camera> GetSceneContentCameraUI() const { return m_kSceneContentCameraUI; }
    Ptr<SceneObject> GetSurfaceSelector() const { return m_kARKitSurfaceSelector; }
    const ARKitAnchorManager* anchorManager() const { return m_kAnchorManager.get(); }

    float GetAffectedARObjectsScale() const { return m_fAffectedARObjectsScale; }
    float GetARContentScale() const;
    // Null until SetAffectedARObjects() is first called. The list belongs to this component and
    // outlasts UnInitialise().
    const std::vector<ARAffectedObject>* affectedObjects() const {
        return m_kAffectedARObjects ? &*m_kAffectedARObjects : nullptr;
    }

    // Takes effect when visibility is next applied, which Initialise(), StartSurfaceDetection()
    // and UnInitialise() do, so both lists are best set before the session starts.
    void SetHiddenARObjects(std::vector<Ref<SceneObject>> kObjects) { m_kHiddenARObjects = std::move(kObjects); }
    void SetToShowARObjects(std::vector<Ref<SceneObject>> kObjects) { m_kToShowARObjects = std::move(kObjects); }
    void SetAffectedARObjects(const std::vector<Ref<SceneObject>>& kObjects, float fContentScale);
    void SetAffectedARObjectsEnabled(bool bEnabled);
    void ResetAffectedARObjectsTransform();
    void RotateAffectedARObjects(Vec3 kRotation, bool bFinalRotation);

    void SelectCurrentPositionAsARPivot();
    void ChangeZoom(float fValue);
    // Moves the state on and nothing else; the scale from the last ChangeZoom() stays in force.
    void SelectedZoom() { m_eARState = eARState::E_AR_PLAYING; }
    void FinishingARSession() { m_eARState = eARState::E_AR_FINISH; }

    // Not owned. The listener's owner passes null here before destroying it, as ARGameManager
    // does.
    void SetARKitListener(ARKitListenerBase* listener) { m_pARKitListener = listener; }
    ARKitListenerBase* arKitListener() const { return m_pARKitListener; }
    void ProcessWithGrantedCamera(bool bGranted);

    void Initialise(ARConfig config);
    void UnInitialise();
    void ResetScene();
    void StartSurfaceDetection();
    void SetCurrentAnchorsVisible(bool bVisible);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void ApplyARVisibility(bool inAR);
    void UpdateSurfaces(const Json& planes);

    ARKitListenerBase* m_pARKitListener = nullptr;
    // Tells a list that was never set from one set to be empty.
    std::optional<std::vector<ARAffectedObject>> m_kAffectedARObjects;
    PermissionsListener m_kPermissionsListener;
    // The root of the session's room; tracked poses, planes and the pivot are placed relative to
    // it.
    Ref<SceneObject> m_kARKitGO;
    Ref<SceneObject> m_kARKitSurfaceSelector;
    Ref<SceneObject> m_kARKitTrackingCameraGO;
    Ref<SceneObject> m_kARKitContentCameraGO;
    Ref<ARKitContentScaleManager> m_kContentScalerManager;
    Ref<SceneObject> m_kSceneContentObject;
    Ref<Camera> m_kSceneContentCamera;
    Ref<Camera> m_kSceneContentCameraUI;
    Ref<Camera> m_kARKitTrackingCamera;
    std::vector<Ref<SceneObject>> m_kHiddenARObjects;
    std::vector<Ref<SceneObject>> m_kToShowARObjects;
    float m_fAffectedARObjectsScale = c_fDefaultAffectedARObjectsScale;
    ARConfig m_kARConfig;
    eARState m_eARState = eARState::E_AR_UNKNOWN;
    bool m_bSurfaceSelectorWasMoving = false;
    // The last surface point found; a frame without a hit leaves it as it was.
    Vec3 m_bSurfaceSelectorHitPoint;
    bool m_bARSurfacesFound = false;
    bool m_bInitialised = false;
    bool m_bDetecting = false;
    std::unique_ptr<ARKitAnchorManager> m_kAnchorManager;
};

}  // namespace game
