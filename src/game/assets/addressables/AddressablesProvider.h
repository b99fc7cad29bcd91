#pragma once

#include "engine/scene/Scenes.h"
#include "game/assets/addressables/AddressablesCatalog.h"
#include "game/assets/addressables/AddressablesOp.h"
#include "game/assets/common/PellListUtils.h"

namespace game {

/// Serves the entries of one kind of location. The defaults suit a location that needs no bundles.
class AddressablesProvider {
public:
    using Entry = AddressablesCatalogEntry;
    using Op = Shared<AddressablesOp>;

    static const AddressablesProvider& Of(const Entry& entry);
    virtual ~AddressablesProvider() = default;

    virtual IdList GetDependencyIds(const Entry& entry) const { return {}; }
    virtual bool IsResourceAvailable(const Entry& entry, bool track) const { return true; }
    virtual Op DownloadDependenciesAsync(const Entry& entry) const { return std::make_shared<AddressablesResultOp>(); }
    virtual Op LoadDependenciesAsync(const Entry& entry) const { return std::make_shared<AddressablesResultOp>(); }
    virtual bool LoadScene(const Entry& entry, Scenes::Mode mode) const = 0;
    virtual Op LoadSceneAsync(const Entry& entry, Scenes::Mode mode) const = 0;
    virtual Op UnloadSceneAsync(const Entry& entry) const = 0;
    virtual std::shared_ptr<Asset> LoadAsset(const Entry& entry, const Class& type) const = 0;
    /// The same, from a bundle that is not loaded too, leaving it so.
    virtual std::shared_ptr<Asset> ReadAsset(const Entry& entry, const Class& type) const {
        return LoadAsset(entry, type);
    }
    virtual Op LoadAssetAsync(const Entry& entry) const = 0;
};

}  // namespace game
