/*
 * Loads models for display in the interface. LoadAsync leaves a request that OnFrame polls, while
 * Load fetches the template directly; both end in InstantiateTemplate, which replaces the model,
 * hides the loading symbol and reports completion. The scaler is refreshed one frame later. The
 * addressables variant only adjusts the instance that its base class has loaded.
 */
#include "game/ui/models/UI3DLoader.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/core/components/ContactForwarding.h"
#include "game/core/time/RoutineRunner.h"
#include "game/fx/camera/CameraCompanions.h"
#include "game/ui/models/UI3DScaler.h"
#include "game/world/views/ViewControl.h"

namespace game {

DESCRIBE(UI3DLoader, m_resourcePath, m_loadOnAwake, m_container, m_scaler, m_loadingTemplate, OnLoadingComplete,
         LoadAsync, Load, Unload)
DESCRIBE(UI3DAddressablesLoader)

void UI3DLoader::OnCreate() {
    ShowLoading(!m_loadedInstance);
    if (m_loadOnAwake) LoadAsync();
}

void UI3DLoader::setScaler(UI3DScaler* scaler) {
    m_scaler = scaler;
}

std::shared_ptr<AssetLoad> UI3DLoader::LoadAsync() {
    // The old model goes at once, and the loading symbol stands in its place until the request is
    // done.
    Unload();
    ShowLoading(true);
    // Overwriting the stored request is what makes an earlier one lose: OnFrame looks only at this
    // one.
    return m_loadingRequest = Resources::LoadAsync<Template>(m_resourcePath);
}

void UI3DLoader::OnFrame() {
    // The member is emptied before the call, so a listener of OnLoadingComplete can start a new
    // load without its request being wiped afterwards.
    if (m_loadingRequest && m_loadingRequest->done())
        InstantiateTemplate(std::exchange(m_loadingRequest, {})->templateRoot());
}

Ptr<SceneObject> UI3DLoader::Load() {
    // Drops a pending request, which would otherwise replace this model when it finished.
    m_loadingRequest = nullptr;
    InstantiateTemplate(GVAddressablesManager::Instance()->LoadTemplate(m_resourcePath));
    return m_loadedInstance;
}

void UI3DLoader::InstantiateTemplate(const SceneObject* source) {
    Unload();
    if (source) {
        m_loadedInstance = source->Instantiate(m_container);
        PrepareForShow(*m_loadedInstance);
    }
    // By then the model before it has gone, and this one has its pose.
    RoutineRunner::DelayedCallByFrames({this, &UI3DLoader::RefreshScaler}, 1);
    ShowLoading(false);
    // Comes last, so listeners find the new instance in place and the symbol hidden, and may start
    // another load.
    OnLoadingComplete.Invoke(this);
}

void UI3DLoader::PrepareForShow(SceneObject& model) const {
    for (Renderer* renderer : model.GetComponentsInChildren<Renderer>()) {
        const bool isMesh = dynamic_cast<MeshRenderer*>(renderer) || dynamic_cast<SkinnedMeshRenderer*>(renderer);
        // Only mesh renderers move to the container's layer; other kinds of renderer keep their
        // own.
        if (isMesh) renderer->object().setLayer(m_container->layer());
    }
    if (const auto forwarding = model.GetComponentInChildren<CollisionEventForwarding>(true)) forwarding->Destroy();
    // Only the position is reset; the template's rotation and scale stay.
    model.transform().setLocalPosition(Vec3::zero);
    // A fresh view shows no materials until a look is applied.
    if (const Ptr<ViewControl> view = model.GetComponent<ViewControl>()) view->SetMaterialType(MaterialType::NORMAL);
}

void UI3DLoader::Unload() {
    // The member is cleared before the model is destroyed, so loadedInstance gives none from here
    // on.
    if (m_loadedInstance) std::exchange(m_loadedInstance, nullptr)->Destroy();
}

void UI3DLoader::RefreshScaler() {
    if (m_scaler) m_scaler->Refresh();
}

void UI3DAddressablesLoader::ProcessNewInstance() {
    const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
    const Ptr<Camera> camera = canvas ? canvas->worldCamera() : nullptr;
    // Without a canvas camera the billboards are left as they are.
    if (!camera || !loadedInstance()) return;
    for (LookAtMainCamera* look : loadedInstance()->GetComponentsInChildren<LookAtMainCamera>(true))
        look->setOverrideCamera(camera.get());
}

}  // namespace game
