/*
 * Keeps a handle with a load state for each catalogued bundle, and moves those states through a
 * queue that reads one file at a time. Initialize has to come first, since it fills the handles
 * and creates the download manager that Update and the checks on remote bundles use. The
 * asynchronous calls wrap their work in operations kept in m_ops; these ask for downloads or queue
 * loads, then watch for a result. Update advances the loader and the downloads before the
 * operations, so that they see that frame's changes.
 */
#include "game/assets/bundles/AssetBundlesManager.h"

#include "game/assets/bundles/BundleOperations.h"
#include "game/assets/common/Logger.h"
#include "game/assets/downloadables/Manager.h"
#include "game/assets/downloadables/MockDrivers.h"
#include "game/core/collections/ListExt.h"

namespace game {

using ELoadState = AssetBundleHandle::ELoadState;

Ptr<AssetBundlesManager> AssetBundlesManager::Instance() {
    // Left alone at exit, when the engine that its bundles belong to is gone.
    static AssetBundlesManager* const sm_instance = new AssetBundlesManager;
    return sm_instance;
}

AssetBundlesManager::AssetBundlesManager() = default;
AssetBundlesManager::~AssetBundlesManager() = default;

void AssetBundlesManager::Initialize(const AssetBundlesSetup& setup) {
    using namespace Downloadables;
    Reset();
    // Set before the catalogue is read, because its constructor can already warn about a skipped
    // group.
    PackageLog::logger = setup.logger;

    const AssetBundlesCatalog catalog(setup.catalog);
    Catalog downloadables = Catalog::FromJson(setup.downloadablesCatalog);
    for (const std::string& id : catalog.GetAllAssetBundleIds()) {
        // A bundle listed as both local and downloadable counts as local: it is not offered for
        // download, and its path will point to the streaming folder.
        if (catalog.IsAssetBundleLocal(id)) downloadables.entries.erase(id);
    }
    ProcessCatalog(catalog, downloadables.entries.keys());

    m_downloadablesManager = std::make_unique<Manager>(
        setup.downloadablesConfig,
        setup.useMockDrivers ? std::make_shared<MockNetworkDriver>() : std::make_shared<NetworkDriver>(),
        setup.useMockDrivers ? std::make_shared<MockDiskDriver>() : std::make_shared<DiskDriver>(), setup.tracker);
    if (RemoteAmong(GetAllAssetBundleIds()).empty()) return m_downloadablesManager->Initialize({}, {});
    m_downloadablesManager->Initialize(downloadables, DownloadablesGroups());
}

void AssetBundlesManager::ProcessCatalog(const AssetBundlesCatalog& catalog, const IdList& remoteIds) {
    for (const std::string& id : catalog.GetAllAssetBundleIds()) {
        AssetBundleHandle& handle = m_assetBundleHandles[id];
        handle.isRemote = ListExt::Contains(remoteIds, id);
        if (!handle.isRemote && !catalog.IsAssetBundleLocal(id)) {
            PackageLog::Warn("The bundle {} is neither local nor downloadable", id);
            continue;
        }
        handle.path = handle.isRemote ? Downloadables::Manager::GetPathToDownload(id)
                                      : Resources::StreamingFolder() / ASSET_BUNDLES_PATH_RELATIVE / id;
        catalog.GetAllDependencies(id, handle.dependenciesIncludingSelf);
        // The bundle itself goes after what it needs: if a needs b and b needs c, the list is b,
        // c, a.
        ListExt::AddUnique(handle.dependenciesIncludingSelf, id);
    }
    m_groups = catalog.GetGroups();
}

// Besides building the result, this widens the lists in m_groups in place. If a group holds a, a
// needs b and only b is remote, the group becomes b, a and the result lists b for it.
OrderedMap<std::string, IdList> AssetBundlesManager::DownloadablesGroups() {
    OrderedMap<std::string, IdList> groups;
    for (auto& [id, group] : m_groups) {
        IdList& bundles = group.assetBundleIds;
        bundles = GetDependenciesIncludingSelfList(bundles);
        const bool whole = std::ranges::all_of(bundles, [&](Id bundle) { return IsAssetBundleValid(bundle); });
        if (const IdList remote = RemoteAmong(bundles); whole && !remote.empty()) groups.emplace(id, remote);
    }
    return groups;
}

void AssetBundlesManager::Reset() {
    // This needs the handles, so it runs before they are cleared; it also takes their ids out of
    // the loader queue.
    UnloadAllAssetBundles();
    m_groups.clear();
    m_assetBundleHandles.clear();
    m_ops.clear();
    // A file still being read is not waited for. Taking it out of m_fileLoad keeps Loader_Update
    // from looking for its handle, which is gone by now, and its bundle is unloaded when the read
    // ends.
    if (const std::shared_ptr<BundleLoad> abandoned = std::exchange(m_fileLoad, {})) {
        abandoned->WhenDone([load = abandoned.get()] {
            if (load->bundle()) load->bundle()->Unload();
        });
    }
    m_downloadablesManager.reset();
}

void AssetBundlesManager::Update() {
    if (!IsInitialized()) return;
    Loader_Update();
    m_downloadablesManager->Update();
    // From the last, so that the step of an operation ends before the operation looks at it.
    for (size_t i = m_ops.size(); i-- > 0;) {
        // A callback may call Reset, which empties the list, hence the check of the index. The
        // copy of the pointer keeps the operation alive through that.
        if (i < m_ops.size()) AssetBundlesOpRequest(m_ops[i])->Update();
    }
    std::erase_if(m_ops, [](const AssetBundlesOpRequest& op) { return op->isDone(); });
}

bool AssetBundlesManager::IsReady() const {
    return m_downloadablesManager && m_downloadablesManager->IsReady();
}

IdList AssetBundlesManager::GetLoadedAssetBundleIds() const {
    IdList ids = GetAllAssetBundleIds();
    std::erase_if(ids, [&](Id id) { return !IsAssetBundleLoaded(id); });
    return ids;
}

IdList AssetBundlesManager::GetDependenciesIncludingSelf(Id id) const {
    const AssetBundleHandle* handle = GetAssetBundleHandle(id);
    return handle ? handle->dependenciesIncludingSelf : IdList();
}

IdList AssetBundlesManager::GetDependenciesIncludingSelfList(const IdList& ids) const {
    IdList all;
    for (const std::string& id : ids) PellListUtils::AddRange(all, GetDependenciesIncludingSelf(id));
    return all;
}

IdList AssetBundlesManager::WithDependencies(Id id) const {
    return IsAssetBundleValid(id) ? GetDependenciesIncludingSelf(id) : IdList{std::string(id)};
}

IdList AssetBundlesManager::RemoteAmong(IdList ids) const {
    std::erase_if(ids, [&](Id id) { return !IsAssetBundleRemote(id); });
    return ids;
}

bool AssetBundlesManager::IsAssetBundleRemote(Id id) const {
    const AssetBundleHandle* handle = GetAssetBundleHandle(id);
    return handle && handle->isRemote;
}

bool AssetBundlesManager::IsAssetBundleLoaded(Id id) const {
    const AssetBundleHandle* handle = GetAssetBundleHandle(id);
    return handle && handle->loadState == ELoadState::Loaded;
}

bool AssetBundlesManager::IsAssetBundleAvailable(Id id, bool checkDisk, bool track) const {
    const AssetBundleHandle* handle = GetAssetBundleHandle(id);
    return handle && (!handle->isRemote || m_downloadablesManager->IsIdAvailable(id, checkDisk, track));
}

bool AssetBundlesManager::IsAssetBundleListAvailable(const IdList& ids, bool track) const {
    bool available = true;
    // There is no early exit, so with track each id is asked about even after one is found
    // missing. An empty list counts as available.
    for (const std::string& id : ids) available &= IsAssetBundleAvailable(id, false, track);
    return available;
}

std::shared_ptr<Asset> AssetBundlesManager::LoadAsset(Id bundleId, Id assetName, const Class& type) const {
    if (!IsAssetBundleLoaded(bundleId)) return nullptr;
    return GetAssetBundleHandle(bundleId)->assetBundle->LoadAsset(assetName, type);
}

std::shared_ptr<Asset> AssetBundlesManager::ReadAsset(Id bundleId, Id assetName, const Class& type) const {
    if (IsAssetBundleLoaded(bundleId)) return LoadAsset(bundleId, assetName, type);
    const IdList needed = WithDependencies(bundleId);
    // An unknown id stands alone in the list and is not available, so it ends here, and the
    // handles fetched below exist.
    if (!IsAssetBundleListAvailable(needed)) return nullptr;
    std::vector<std::shared_ptr<Bundle>> read;
    std::shared_ptr<Bundle> own;
    for (const std::string& id : needed) {
        if (IsAssetBundleLoaded(id)) continue;
        std::shared_ptr<Bundle> bundle = Bundle::Load(GetAssetBundleHandle(id)->path);
        // If a dependency ahead of the bundle fails to load, own stays empty and the result is
        // null, but the files opened so far are still unloaded below.
        if (!bundle) break;
        if (id == bundleId) own = bundle;
        read.push_back(std::move(bundle));
    }
    const std::shared_ptr<Asset> asset = own ? own->LoadAsset(assetName, type) : nullptr;
    for (const std::shared_ptr<Bundle>& bundle : read) bundle->Unload();
    return asset;
}

AssetBundlesOp::EResult AssetBundlesManager::LoadScene(Id bundleId, Id sceneName, Scenes::Mode mode) const {
    const AssetBundleHandle* handle = GetAssetBundleHandle(bundleId);
    if (!handle) return EResult::Error_AB_Handle_Not_Found;
    if (!handle->assetBundle) return EResult::Error_AB_Is_Not_Loaded;
    if (handle->assetBundle->scenePaths().empty()) return EResult::Error_Internal;
    Scenes::Load(sceneName, mode);
    return EResult::Success;
}

void AssetBundlesManager::LoadAllAssetBundlesNow() {
    for (auto& [id, handle] : m_assetBundleHandles) {
        // Queued and loading bundles are left to the loader, and one that failed before is not
        // tried again here.
        if (handle.loadState != ELoadState::None || !IsAssetBundleAvailable(id)) continue;
        handle.assetBundle = Bundle::Load(handle.path);
        handle.loadState = handle.assetBundle ? ELoadState::Loaded : ELoadState::Error;
    }
}

AssetBundlesOp::EResult AssetBundlesManager::UnloadAssetBundle(Id id) {
    AssetBundleHandle* handle = m_assetBundleHandles.Find(id);
    if (!handle) return EResult::Error_AB_Handle_Not_Found;
    if (handle->loadState == ELoadState::None || handle->loadState == ELoadState::Error)
        return EResult::Error_AB_Is_Not_Loaded;
    // A queued bundle just leaves the queue. One whose file is being read has no bundle to unload
    // yet; the state None tells Loader_Update to discard it on arrival. A list load that then
    // finds None ends with Error_AB_Is_Not_Loaded.
    std::erase(m_loaderRequests, id);
    if (handle->assetBundle) std::exchange(handle->assetBundle, {})->Unload();
    handle->loadState = ELoadState::None;
    return EResult::Success;
}

void AssetBundlesManager::UnloadAssetBundleList(const IdList& ids) {
    for (const std::string& id : ids) UnloadAssetBundle(id);
}

void AssetBundlesManager::Loader_RequestAssetBundle(const std::string& id) {
    // An id that the catalogue does not list has nothing to load.
    const auto handle = m_assetBundleHandles.find(id);
    if (handle == m_assetBundleHandles.end()) return;
    ELoadState& state = handle->second.loadState;
    // Only an idle or failed bundle is queued, so a failed one can be tried again and no id is
    // queued twice.
    if (state != ELoadState::None && state != ELoadState::Error) return;
    state = ELoadState::PendingToRequest;
    m_loaderRequests.push_back(id);
}

void AssetBundlesManager::Loader_Update() {
    if (m_fileLoad) {
        if (!m_fileLoad->done()) return;
        const std::shared_ptr<Bundle> bundle = std::exchange(m_fileLoad, {})->bundle();
        // The handle must exist: the map is cleared only in Reset, which drops m_fileLoad too.
        AssetBundleHandle& handle = m_assetBundleHandles.at(m_fileLoadId);
        // If the bundle was unloaded and requested again during the read, its state is
        // PendingToRequest: this result is thrown away and the queued request reads the file anew.
        if (handle.loadState == ELoadState::Loading) {
            handle.assetBundle = bundle;
            handle.loadState = bundle ? ELoadState::Loaded : ELoadState::Error;
        } else if (bundle) {
            bundle->Unload();  // It was unloaded while its file was being read.
        }
    }
    if (m_loaderRequests.empty()) return;
    m_fileLoadId = std::move(m_loaderRequests.front());
    m_loaderRequests.pop_front();
    const auto found = m_assetBundleHandles.find(m_fileLoadId);
    if (found == m_assetBundleHandles.end()) return;  // dropped with a new catalogue
    AssetBundleHandle& handle = found->second;
    handle.loadState = ELoadState::Loading;
    Log::Info("Loading the bundle {}", handle.path.string());
    m_fileLoad = Bundle::LoadAsync(handle.path);
}

AssetBundlesOpRequest AssetBundlesManager::Ops_PerformOp(AssetBundlesOpRequest op, OnDone onDone) {
    // Listed before it is performed, because Perform may start inner operations, which then stand
    // after it. Update goes from the last, so with the outer one at 0 and its step at 1, the step
    // is updated first and the outer one sees its result in the same frame.
    m_ops.push_back(op);
    op->Perform(std::move(onDone));
    return op;
}

AssetBundlesOpRequest AssetBundlesManager::DownloadAssetBundleList(const IdList& ids, OnDone onDone) {
    return Ops_PerformOp(std::make_shared<DownloadAssetBundleListOp>(ids), std::move(onDone));
}

AssetBundlesOpRequest AssetBundlesManager::DownloadAssetBundleAndDependencies(Id id, OnDone onDone) {
    return DownloadAssetBundleList(WithDependencies(id), std::move(onDone));
}

AssetBundlesOpRequest AssetBundlesManager::LoadAssetBundleList(const IdList& ids, OnDone onDone) {
    return Ops_PerformOp(std::make_shared<LoadAssetBundleListOp>(ids), std::move(onDone));
}

AssetBundlesOpRequest AssetBundlesManager::LoadAssetBundleAndDependencies(Id id, OnDone onDone) {
    return LoadAssetBundleList(WithDependencies(id), std::move(onDone));
}

AssetBundlesOpRequest AssetBundlesManager::LoadAssetAsync(Id bundleId, Id assetName, OnDone onDone) {
    // An empty list succeeds inside the call, so onDone runs before the return and no asset is
    // looked up.
    if (IsAssetBundleLoaded(bundleId)) return LoadAssetBundleList({}, std::move(onDone));
    const auto step = std::make_shared<LoadAssetFromAssetBundleOp>(bundleId, assetName);
    return Ops_PerformOp(std::make_shared<LoadResourceFromAssetBundlesFullOp>(bundleId, step), std::move(onDone));
}

AssetBundlesOpRequest AssetBundlesManager::LoadSceneAsync(Id bundleId, Id sceneName, Scenes::Mode mode, OnDone onDone) {
    // The step is only built here; the full operation performs it once the bundle and its
    // dependencies are loaded.
    const auto step = std::make_shared<LoadSceneFromAssetBundleOp>(bundleId, sceneName, mode);
    return Ops_PerformOp(std::make_shared<LoadResourceFromAssetBundlesFullOp>(bundleId, step), std::move(onDone));
}

AssetBundlesOpRequest AssetBundlesManager::UnloadSceneAsync(Id bundleId, Id sceneName, OnDone onDone) {
    // The missing mode makes the step unload the scene. It runs on its own, without downloading or
    // loading first, so it fails if the bundle is not loaded.
    return Ops_PerformOp(std::make_shared<LoadSceneFromAssetBundleOp>(bundleId, sceneName, std::nullopt),
                         std::move(onDone));
}

}  // namespace game
