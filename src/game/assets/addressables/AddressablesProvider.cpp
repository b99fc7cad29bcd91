/*
 * Carries out requests for one catalogue entry, either from the built-in resources or from asset
 * bundles. Of picks the provider by the entry's location, and callers reach the overrides through
 * the base class alone. Neither provider has any state, so one constant instance of each serves
 * all requests. Failures come back as false, null or an operation that carries an error.
 */
#include "game/assets/addressables/AddressablesProvider.h"

#include "game/assets/bundles/AssetBundlesManager.h"

namespace game {
namespace {

// Overrides only the loading and unloading. For the rest, such as dependencies and availability,
// the base class answers.
class AddressablesFromResourcesProvider : public AddressablesProvider {
    static Op InvalidScene() {
        return std::make_shared<AddressablesResultOp>(AddressablesError{AddressablesError::EType::Error_Invalid_Scene});
    }

    bool LoadScene(const Entry& entry, Scenes::Mode mode) const override {
        Scenes::Load(entry.assetName, mode);
        // The load reports nothing itself, so the result only says whether such a scene exists.
        return Resources::SceneExists(entry.assetName);
    }

    Op LoadSceneAsync(const Entry& entry, Scenes::Mode mode) const override {
        if (Resources::SceneExists(entry.assetName))
            return std::make_shared<AddressablesAsyncOp>(Scenes::LoadAsync(entry.assetName, mode));
        Log::Error("There is no scene '{}', in the catalogue or built in", entry.assetName);
        // An operation that is already done and carries an error, so the caller needs no separate
        // null check.
        return InvalidScene();
    }

    Op UnloadSceneAsync(const Entry& entry) const override {
        // Only a scene that Scenes can find now can be unloaded. Otherwise the caller gets the
        // error for an invalid scene.
        if (!Scenes::Find(entry.assetName)) return InvalidScene();
        return std::make_shared<AddressablesAsyncOp>(Scenes::UnloadAsync(entry.assetName));
    }

    std::shared_ptr<Asset> LoadAsset(const Entry& entry, const Class& type) const override {
        return Resources::Load(entry.assetName, type);
    }

    Op LoadAssetAsync(const Entry& entry) const override {
        // Nothing is loaded yet. The operation is done at once, and the cost falls on the first
        // call to GetAsset.
        return std::make_shared<AddressablesLoadFromResourcesOp>(entry.assetName);
    }
};

class AddressablesFromAssetBundlesProvider : public AddressablesProvider {
    static AssetBundlesManager& bundles() { return *AssetBundlesManager::Instance(); }
    // For requests that bring no asset: the bundle and asset names stay empty, so GetAsset has
    // nothing to look up on the result.
    static Op Wrap(AssetBundlesOpRequest request) {
        return std::make_shared<AddressablesFromAssetBundlesOp>(std::move(request));
    }

    IdList GetDependencyIds(const Entry& entry) const override {
        // The entry's own bundle is part of the list, so the availability check below covers it
        // along with its dependencies.
        return bundles().GetDependenciesIncludingSelf(entry.assetBundleName);
    }

    bool IsResourceAvailable(const Entry& entry, bool track) const override {
        return bundles().IsAssetBundleListAvailable(GetDependencyIds(entry), track);
    }

    Op DownloadDependenciesAsync(const Entry& entry) const override {
        return Wrap(bundles().DownloadAssetBundleAndDependencies(entry.assetBundleName));
    }

    Op LoadDependenciesAsync(const Entry& entry) const override {
        return Wrap(bundles().LoadAssetBundleAndDependencies(entry.assetBundleName));
    }

    bool LoadScene(const Entry& entry, Scenes::Mode mode) const override {
        // Any result other than Success counts as a failure, and the reason is lost here. The
        // asynchronous version keeps it in the operation's error.
        return bundles().LoadScene(entry.assetBundleName, entry.assetName, mode) == AssetBundlesOp::EResult::Success;
    }

    Op LoadSceneAsync(const Entry& entry, Scenes::Mode mode) const override {
        return Wrap(bundles().LoadSceneAsync(entry.assetBundleName, entry.assetName, mode));
    }

    Op UnloadSceneAsync(const Entry& entry) const override {
        return Wrap(bundles().UnloadSceneAsync(entry.assetBundleName, entry.assetName));
    }

    std::shared_ptr<Asset> LoadAsset(const Entry& entry, const Class& type) const override {
        return bundles().LoadAsset(entry.assetBundleName, entry.assetName, type);
    }

    std::shared_ptr<Asset> ReadAsset(const Entry& entry, const Class& type) const override {
        return bundles().ReadAsset(entry.assetBundleName, entry.assetName, type);
    }

    Op LoadAssetAsync(const Entry& entry) const override {
        // Unlike Wrap, this passes both names on, since the operation needs them to fetch the
        // asset from the bundle once it is asked for.
        return std::make_shared<AddressablesFromAssetBundlesOp>(
            bundles().LoadAssetAsync(entry.assetBundleName, entry.assetName), entry.assetBundleName, entry.assetName);
    }
};

}  // namespace

const AddressablesProvider& AddressablesProvider::Of(const Entry& entry) {
    // Created on the first call and kept until the program ends, so the returned reference can be
    // held.
    static const AddressablesFromResourcesProvider s_fromResources;
    static const AddressablesFromAssetBundlesProvider s_fromBundles;
    // Everything that is not in a bundle goes to the resources, None included, though Join lets no
    // entry with None into the catalogue.
    if (entry.locationType == AddressablesTypes::ELocationType::AssetBundles) return s_fromBundles;
    return s_fromResources;
}

}  // namespace game
