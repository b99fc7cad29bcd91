#pragma once

#include "engine/resources/Bundle.h"
#include "engine/scene/Scenes.h"
#include "game/assets/bundles/AssetBundlesCatalog.h"
#include "game/assets/bundles/AssetBundlesOp.h"
#include "game/assets/bundles/AssetBundlesSetup.h"

namespace game {

namespace Downloadables {
class Manager;
}

struct AssetBundleHandle {
    enum class ELoadState { None, PendingToRequest, Loading, Loaded, Error };

    bool isRemote = false;
    /// Both are empty for a bundle that neither ships nor can be downloaded.
    std::filesystem::path path;
    IdList dependenciesIncludingSelf;
    ELoadState loadState = ELoadState::None;
    std::shared_ptr<Bundle> assetBundle;  ///< Only while loaded.
};

/// Owns the bundles and their downloads. It loads one file at a time, and unloads a bundle whenever it is told to,
/// whoever else needs it.
class AssetBundlesManager {
public:
    using Id = std::string_view;
    using EResult = AssetBundlesOp::EResult;
    using OnDone = AssetBundlesOp::OnDoneCallback;

    static constexpr Id ASSET_BUNDLES_PATH_RELATIVE = "AssetBundles";

    /// Never none.
    static Ptr<AssetBundlesManager> Instance();

    void Initialize(const AssetBundlesSetup& setup);
    /// Operations under way never call back.
    void Reset();
    void Update();
    bool IsInitialized() const { return m_downloadablesManager != nullptr; }
    bool IsReady() const;
    /// None until it is initialised.
    Ptr<Downloadables::Manager> downloadablesManager() const { return m_downloadablesManager.get(); }

    /// None for an unknown id.
    const AssetBundleHandle* GetAssetBundleHandle(Id id) const { return m_assetBundleHandles.Find(id); }
    const AssetBundlesGroup* GetAssetBundlesGroup(Id groupId) const { return m_groups.Find(groupId); }
    IdList GetAllAssetBundleIds() const { return m_assetBundleHandles.keys(); }
    IdList GetLoadedAssetBundleIds() const;
    IdList GetDependenciesIncludingSelf(Id id) const;
    IdList GetDependenciesIncludingSelfList(const IdList& ids) const;
    IdList RemoteAmong(IdList ids) const;
    bool IsAssetBundleValid(Id id) const { return m_assetBundleHandles.contains(id); }
    bool IsAssetBundleRemote(Id id) const;
    bool IsAssetBundleLoaded(Id id) const;
    /// Whether it is on the device. With `track`, the question is reported to the tracker.
    bool IsAssetBundleAvailable(Id id, bool checkDisk = false, bool track = false) const;
    bool IsAssetBundleListAvailable(const IdList& ids, bool track = false) const;

    // At once, from a bundle that is loaded.
    std::shared_ptr<Asset> LoadAsset(Id bundleId, Id assetName, const Class& type) const;
    /// The same from a bundle on the device that is not loaded: its file, and those of the bundles it needs that are
    /// not loaded either, are read for the call alone, and every bundle is left as it was. What the asset holds of
    /// other files stays loaded for as long as something holds it, as when the bundle is loaded later.
    std::shared_ptr<Asset> ReadAsset(Id bundleId, Id assetName, const Class& type) const;
    EResult LoadScene(Id bundleId, Id sceneName, Scenes::Mode mode) const;

    /// For tools: every bundle that is on the device, inside the call.
    void LoadAllAssetBundlesNow();

    EResult UnloadAssetBundle(Id id);
    void UnloadAssetBundleList(const IdList& ids);
    void UnloadAllAssetBundles() { UnloadAssetBundleList(GetAllAssetBundleIds()); }

    // When there is nothing to do, these call back before they return.
    AssetBundlesOpRequest DownloadAssetBundleList(const IdList& ids, OnDone onDone = {});
    AssetBundlesOpRequest DownloadAssetBundleAndDependencies(Id id, OnDone onDone = {});
    /// Downloads nothing.
    AssetBundlesOpRequest LoadAssetBundleList(const IdList& ids, OnDone onDone = {});
    AssetBundlesOpRequest LoadAssetBundleAndDependencies(Id id, OnDone onDone = {});
    /// These two first download and load what the bundle needs.
    AssetBundlesOpRequest LoadAssetAsync(Id bundleId, Id assetName, OnDone onDone = {});
    AssetBundlesOpRequest LoadSceneAsync(Id bundleId, Id sceneName, Scenes::Mode mode, OnDone onDone = {});
    AssetBundlesOpRequest UnloadSceneAsync(Id bundleId, Id sceneName, OnDone onDone = {});

    // For operations.
    AssetBundlesOpRequest Ops_PerformOp(AssetBundlesOpRequest op, OnDone onDone = {});
    void Loader_RequestAssetBundle(const std::string& id);

private:
    AssetBundlesManager();
    ~AssetBundlesManager();

    void ProcessCatalog(const AssetBundlesCatalog& catalog, const IdList& remoteIds);
    /// The remote bundles of each group that has any.
    OrderedMap<std::string, IdList> DownloadablesGroups();
    /// An unknown id stands for itself, so that the operation fails on it.
    IdList WithDependencies(Id id) const;
    void Loader_Update();

    OrderedMap<std::string, AssetBundleHandle> m_assetBundleHandles;
    OrderedMap<std::string, AssetBundlesGroup> m_groups;
    std::unique_ptr<Downloadables::Manager> m_downloadablesManager;
    std::vector<AssetBundlesOpRequest> m_ops;
    std::deque<std::string> m_loaderRequests;
    std::shared_ptr<BundleLoad> m_fileLoad;
    std::string m_fileLoadId;
};

}  // namespace game
