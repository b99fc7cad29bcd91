/*
 * Implements how a request reports its end, its error and its asset. Operations on bundles follow
 * an inner operation and translate its result into an AddressablesError. Assets are not stored in
 * the operation: they are fetched when GetAsset or GetTemplate is called.
 */
#include "game/assets/addressables/AddressablesOp.h"

#include "engine/reflect/Enum.h"
#include "engine/resources/Template.h"
#include "game/assets/bundles/AssetBundlesManager.h"

namespace game {

std::string AddressablesError::ToString() const {
    std::string text = fmt::format("Error type: {}", EnumName(type));
    // The second part is added only for bundle errors, as the other types leave that field at
    // None.
    if (type == EType::Error_Asset_Bundles) text += fmt::format(" AssetBundlesError: {}", EnumName(assetBundlesError));
    return text;
}

void AddressablesOp::setOnDone(OnDoneCallback onDone) {
    m_onDone = std::move(onDone);
    // The manager stops watching finished operations, so without this a callback set late would
    // never run.
    if (isDone()) NotifyDone();
}

Ptr<SceneObject> AddressablesOp::GetTemplate() const {
    const std::shared_ptr<Template> loaded = GetAsset<Template>();
    return loaded ? loaded->root() : nullptr;
}

std::shared_ptr<Asset> AddressablesLoadFromResourcesOp::FindAsset(const Class& type) const {
    return Resources::Load(m_path, type);
}

AddressablesAsyncOp::AddressablesAsyncOp(std::shared_ptr<Operation> operation)
    : m_operation(std::make_shared<PellEngineAsyncOperation>(std::move(operation))) {}

void AddressablesAsyncOp::setAllowSceneActivation(bool allow) {
    // Both are told: the base class keeps its own state, and the followed operation is the one
    // that acts on it.
    AddressablesOp::setAllowSceneActivation(allow);
    if (m_operation) m_operation->setAllowSceneActivation(allow);
}

void AddressablesAsyncOp::Cancel() {
    if (m_operation) m_operation->Cancel();
}

AddressablesFromAssetBundlesOp::AddressablesFromAssetBundlesOp(AssetBundlesOpRequest request, std::string bundleId,
                                                               std::string assetName)
    : AddressablesAsyncOp(std::shared_ptr<PellAsyncOperation>(request)),
      m_request(std::move(request)),
      m_bundleId(std::move(bundleId)),
      m_assetName(std::move(assetName)) {}

std::optional<AddressablesError> AddressablesFromAssetBundlesOp::error() const {
    if (!AssetBundlesOp::IsResultError(m_request->result())) return std::nullopt;
    return AddressablesError{AddressablesError::EType::Error_Asset_Bundles, m_request->result()};
}

std::shared_ptr<Asset> AddressablesFromAssetBundlesOp::FindAsset(const Class& type) const {
    // The bundle has to be loaded still when the asset is asked for, not just when the operation
    // ended.
    return AssetBundlesManager::Instance()->LoadAsset(m_bundleId, m_assetName, type);
}

}  // namespace game
