/*
 * Turns an asset id into one live copy under m_container. LoadAsync stores a request that OnFrame
 * polls, while Load fetches the template at once; both end in InstantiateTemplate, which replaces
 * the former copy through Place and then tells the listeners. Unload destroys the copy but leaves
 * a pending request alone, so a new copy may still arrive after it; OnDestroy cancels the request
 * as well.
 */
#include "game/assets/GVAddressablesLoader.h"

#include "engine/base/Strings.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/core/components/ContactForwarding.h"
#include "game/core/text/StringUtils.h"
#include "game/world/views/ViewControl.h"

namespace game {

DESCRIBE(GVAddressablesLoader, m_assetId, m_loadOnAwake, m_resetScale, m_keepLayers, m_container)

std::string GVAddressablesLoader::GetAssetIdFromPath(std::string_view path, int folderLevel) {
    std::vector<std::string> parts = Strings::Words(StringUtils::SafePath(path), "/");
    if (parts.empty()) return {};
    parts.back() = std::filesystem::path(parts.back()).stem();
    // For the parts a, b, c and d.prefab there are 4 - 2 = 2 inner folders: level 1 gives "c/d",
    // and level 5 is clamped to 2 and gives "b/c/d". A bare file name has none and gives just its
    // stem.
    const int innerFolders = std::max(static_cast<int>(parts.size()) - 2, 0);
    return Strings::Join(std::span(parts).last(1 + std::clamp(folderLevel, 0, innerFolders)), "/");
}

void GVAddressablesLoader::OnCreate() {
    Unload();
    if (m_loadOnAwake) LoadAsync();
}

void GVAddressablesLoader::OnFrame() {
    // Dropped first, since a listener may start another.
    if (m_loadingRequest && m_loadingRequest->isDone())
        InstantiateTemplate(std::exchange(m_loadingRequest, {})->GetTemplate());
}

void GVAddressablesLoader::OnDestroy() {
    if (m_loadingRequest) std::exchange(m_loadingRequest, {})->Cancel();
    Unload();
}

Shared<AddressablesOp> GVAddressablesLoader::LoadAsync() {
    // The old copy goes now, not when the new one comes, so the container stands without a copy
    // while the request is pending.
    Unload();
    return m_loadingRequest = GVAddressablesManager::Instance()->LoadAssetAsync(m_assetId);
}

Shared<AddressablesOp> GVAddressablesLoader::LoadAsync(std::string assetId) {
    m_assetId = std::move(assetId);
    return LoadAsync();
}

Ptr<SceneObject> GVAddressablesLoader::Load() {
    // Otherwise the pending request would finish later and replace the copy made here.
    m_loadingRequest = nullptr;
    InstantiateTemplate(GVAddressablesManager::Instance()->LoadTemplate(m_assetId));
    // If no template was found, InstantiateTemplate has returned early, and this is still the
    // former copy, if there was one.
    return m_loadedInstance;
}

void GVAddressablesLoader::Unload() {
    if (SceneObject* instance = std::exchange(m_loadedInstance, {})) instance->Destroy();
}

void GVAddressablesLoader::InstantiateTemplate(const SceneObject* source) {
    if (!source) return;
    Unload();
    if (m_container) Place(*source);
    OnLoadingComplete.Invoke(*this);
}

void GVAddressablesLoader::Place(const SceneObject& source) {
    SceneObject& instance = *source.Instantiate(m_container);
    m_loadedInstance = &instance;
    instance.SetActive(true);
    if (!m_keepLayers) {
        // Only the parts that draw something take the container's layer; the others keep the one
        // from the template.
        instance.Walk(false, [&](SceneObject& part) {
            if (part.GetComponent<MeshRenderer>() || part.GetComponent<ParticleEmitter>())
                part.setLayer(m_container->layer());
            return false;
        });
    }
    if (const auto forwarding = instance.GetComponentInChildren<CollisionEventForwarding>()) forwarding->Destroy();
    instance.transform().setLocalPosition(Vec3::zero);
    if (m_resetScale) instance.transform().setLocalScale(Vec3::one);
    // A fresh view shows no materials until a look is applied.
    if (const Ptr<ViewControl> view = instance.GetComponent<ViewControl>()) view->SetMaterialType(MaterialType::NORMAL);
    // Runs once the copy is fully set up and before OnLoadingComplete, so listeners see what a
    // subclass has done to it.
    ProcessNewInstance();
}

}  // namespace game
