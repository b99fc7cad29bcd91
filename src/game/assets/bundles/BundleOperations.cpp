/*
 * Carries out the work that the bundle manager queues: fetching or loading a list of bundles,
 * starting a load from a loaded bundle, and chaining these for one asset or scene. List operations
 * place their requests and then poll the manager on each update; the first error ends them, and
 * they succeed when no id is outstanding. The chained operation starts an inner operation for each
 * of its steps. The unload-and-load batch is not queued itself, so its owner has to call Update
 * until it is done.
 */
#include "game/assets/bundles/BundleOperations.h"

#include "engine/reflect/Enum.h"
#include "game/assets/common/Logger.h"
#include "game/assets/downloadables/Manager.h"
#include "game/core/collections/ListExt.h"

namespace game {
namespace {

AssetBundlesManager& Bundles() {
    return *AssetBundlesManager::Instance();
}

}  // namespace

void AssetBundleListOp::ExtendedPerform() {
    for (const std::string& id : m_assetBundleIds) {
        // All ids are checked before the first request, so an unknown one leaves nothing
        // requested. LoadAssetBundleListOp also relies on this: its ResultOf reads the handle
        // without a null check.
        if (!Bundles().IsAssetBundleValid(id)) return NotifyOnDone(EResult::Error_AB_Handle_Not_Found);
    }
    for (const std::string& id : m_assetBundleIds) Request(id);
    // Looking at once lets an empty list, or one that is already on hand, finish inside the call.
    ExtendedUpdate();
}

void AssetBundleListOp::ExtendedUpdate() {
    bool allDone = true;
    for (const std::string& id : m_assetBundleIds) {
        const EResult result = ResultOf(id);
        if (IsResultError(result)) return NotifyOnDone(result);
        allDone &= result == EResult::Success;
    }
    if (allDone) NotifyOnDone(EResult::Success);
}

float AssetBundleListOp::ExtendedProgress() const {
    const auto loaded =
        std::ranges::count_if(m_assetBundleIds, [](auto& id) { return Bundles().IsAssetBundleLoaded(id); });
    return m_assetBundleIds.empty() ? 1.f : static_cast<float>(loaded) / static_cast<float>(m_assetBundleIds.size());
}

void DownloadAssetBundleListOp::Request(const std::string& id) const {
    if (!Bundles().IsAssetBundleAvailable(id)) Bundles().downloadablesManager()->RequestId(id);
}

AssetBundlesOp::EResult DownloadAssetBundleListOp::ResultOf(const std::string& id) const {
    using EType = Downloadables::Error::EType;
    if (Bundles().IsAssetBundleAvailable(id)) return EResult::Success;
    const Downloadables::CatalogEntryStatus* status = Bundles().downloadablesManager()->Catalog_GetEntryStatus(id);
    if (!status) return EResult::Error_AB_Is_Not_Downloadable;
    // Not available and no longer running means that the request failed, so from here its error
    // decides the result.
    if (status->IsRequestRunning()) return EResult::None;
    switch (status->requestError().type) {
        case EType::Disk_IOException: return EResult::Error_AB_Disk_IOException;
        case EType::Disk_UnauthorizedAccess: return EResult::Error_AB_Disk_UnauthorizedAccess;
        default: return EResult::Error_AB_Download_Internal;
    }
}

void LoadAssetBundleListOp::Request(const std::string& id) const {
    Bundles().Loader_RequestAssetBundle(id);
}

AssetBundlesOp::EResult LoadAssetBundleListOp::ResultOf(const std::string& id) const {
    using ELoadState = AssetBundleHandle::ELoadState;
    switch (Bundles().GetAssetBundleHandle(id)->loadState) {
        case ELoadState::Loaded: return EResult::Success;
        case ELoadState::Error: return EResult::Error_AB_Couldnt_Be_Loaded;
        case ELoadState::None: return EResult::Error_AB_Is_Not_Loaded;  // It was unloaded meanwhile.
        default: return EResult::None;
    }
}

void LoadedAssetBundleOp::setAllowSceneActivation(bool allow) {
    AssetBundlesOp::setAllowSceneActivation(allow);
    if (m_operation) m_operation->setHeld(!allow);
}

void LoadedAssetBundleOp::ExtendedPerform() {
    const AssetBundleHandle* handle = Bundles().GetAssetBundleHandle(m_bundleId);
    if (!handle) return NotifyOnDone(EResult::Error_AB_Handle_Not_Found);
    if (!handle->assetBundle) return NotifyOnDone(EResult::Error_AB_Couldnt_Be_Loaded);
    m_operation = Start(*handle->assetBundle);
    // The flag may have been set before there was an operation to hold, so it is applied again
    // now.
    setAllowSceneActivation(allowSceneActivation());
}

void LoadedAssetBundleOp::ExtendedUpdate() {
    // m_operation is null when a scene step refused its bundle, but that step has its result by
    // then, and an operation with a result is not updated.
    if (m_operation->done())
        NotifyOnDone(m_operation->failed() ? EResult::Error_Asset_Not_Found_In_AB : EResult::Success);
}

std::shared_ptr<Operation> LoadSceneFromAssetBundleOp::Start(const Bundle& bundle) {
    if (bundle.scenePaths().empty()) {
        NotifyOnDone(EResult::Error_AB_Is_Not_A_Scene_Bundle);
        return nullptr;
    }
    return m_loadSceneMode ? Scenes::LoadAsync(m_name, *m_loadSceneMode) : Scenes::UnloadAsync(m_name);
}

void LoadResourceFromAssetBundlesFullOp::setAllowSceneActivation(bool allow) {
    AssetBundlesOp::setAllowSceneActivation(allow);
    m_resourceLoad->setAllowSceneActivation(allow);
}

void LoadResourceFromAssetBundlesFullOp::ExtendedPerform() {
    m_request = Bundles().DownloadAssetBundleAndDependencies(m_assetBundleId);
    ExtendedUpdate();
}

void LoadResourceFromAssetBundlesFullOp::ExtendedUpdate() {
    // Goes on in the same call while steps finish at once. If the files are on the device but not
    // loaded, the download ends immediately and the loop stops at the loading step. Each pass
    // returns or moves m_step forward, so it ends.
    while (m_request->isDone()) {
        if (IsResultError(m_request->result()) || m_step == EStep::LoadingResource)
            return NotifyOnDone(m_request->result());
        if (m_step == EStep::DownloadingAssetBundleAndDependencies) {
            m_step = EStep::LoadingAssetBundleAndDependencies;
            m_request = Bundles().LoadAssetBundleAndDependencies(m_assetBundleId);
        } else {
            m_step = EStep::LoadingResource;
            m_request = Bundles().Ops_PerformOp(m_resourceLoad);
        }
    }
}

float LoadResourceFromAssetBundlesFullOp::ExtendedProgress() const {
    if (m_step == EStep::DownloadingAssetBundleAndDependencies) return 0.f;
    // Loading the bundles fills the first half and the resource the second: an inner progress of
    // 0.5 gives 0.25, then 0.75.
    return (m_step == EStep::LoadingResource ? 0.5f : 0.f) + m_request->progress() / 2;
}

void UnloadAndLoadAssetBundlesOp::Setup(const IdList& toUnload, IdList toLoad, const IdList& mandatory,
                                        const Callback<>& onUnloadDone) {
    // Lets go of an earlier batch first, so that its end cannot mark this one as done.
    Cancel();
    Bundles().UnloadAssetBundleList(toUnload);
    onUnloadDone();
    // The load downloads nothing, so a bundle that is not on the device is left out instead of
    // failing the whole batch; a mandatory one is only warned about.
    std::erase_if(toLoad, [&](const std::string& id) {
        const bool missing = !Bundles().IsAssetBundleAvailable(id);
        if (missing && ListExt::Contains(mandatory, id)) PackageLog::Warn("The mandatory bundle {} is missing", id);
        return missing;
    });
    m_loading = std::move(toLoad);
    m_request = Bundles().LoadAssetBundleList(m_loading);
    Update();
}

void UnloadAndLoadAssetBundlesOp::SetupWithGroups(std::string_view groupToUnload, std::string_view groupToLoad,
                                                  bool mandatory, const Callback<>& onUnloadDone) {
    const auto bundlesOf = [](std::string_view groupId) {
        const AssetBundlesGroup* group = Bundles().GetAssetBundlesGroup(groupId);
        return group ? group->assetBundleIds : IdList();
    };
    // Bundles in both groups are left alone. Unloading a, b and loading b, c gives b in common, so
    // only a is unloaded and only c is loaded.
    const auto [common, toUnload] =
        PellListUtils::SplitIntersectionAndDisjoint(bundlesOf(groupToUnload), bundlesOf(groupToLoad));
    const IdList toLoad = PellListUtils::SplitIntersectionAndDisjoint(bundlesOf(groupToLoad), common).disjoint;
    Setup(toUnload, toLoad, mandatory ? toLoad : IdList(), onUnloadDone);
}

void UnloadAndLoadAssetBundlesOp::Update() {
    if (!m_request || !m_request->isDone()) return;
    if (AssetBundlesOp::IsResultError(m_request->result())) {
        std::erase_if(m_loading, [](const std::string& id) { return Bundles().IsAssetBundleLoaded(id); });
        Log::Error("A batch ended with {}, without the bundles {}", EnumName(m_request->result()),
                   PellListUtils::GetListAsString(m_loading));
    }
    m_request = nullptr;
    // Done tells that the batch has ended, even with an error.
    m_done = true;
}

void UnloadAndLoadAssetBundlesOp::Cancel() {
    // Only the hold is dropped: the manager goes on with the loads.
    m_request = nullptr;
    m_done = false;
}

}  // namespace game
