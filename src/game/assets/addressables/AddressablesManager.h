#pragma once

#include "game/assets/addressables/AddressablesProvider.h"
#include "game/assets/bundles/AssetBundlesSetup.h"

namespace game {

namespace Downloadables {
class Handle;
}

/// Loads by id and exact variant. An id that the catalogue lacks is taken for the path of a built-in resource. Until it
/// is initialised it gives none, false or an operation that has failed.
class AddressablesManager {
public:
    using Op = Shared<AddressablesOp>;
    using Id = std::string_view;

    void Initialize(const Json& catalog, const AssetBundlesSetup& bundles);
    /// Operations under way never call back.
    void Reset();
    bool IsInitialized() const { return m_isInitialized; }
    bool IsReady() const;
    void Update();

    /// From a bundle, only while that is loaded.
    std::shared_ptr<Asset> LoadAsset(Id id, Id variant, const Class& type) const;
    /// From a bundle on the device, loaded or not, which it leaves as it was.
    std::shared_ptr<Asset> ReadAsset(Id id, Id variant, const Class& type) const;
    bool LoadScene(Id id, Id variant, Scenes::Mode mode) const;
    // These fetch and load the bundles that they need.
    Op LoadAssetAsync(Id id, Id variant);
    Op LoadSceneAsync(Id id, Id variant, Scenes::Mode mode);
    Op UnloadSceneAsync(Id id, Id variant);

    bool ExistsResource(Id id, Id variant) const { return m_catalog.GetEntry(id, variant) != nullptr; }
    bool HasResourceVariants(Id id) const { return m_catalog.HasEntryVariants(id); }
    bool IsResourceAvailable(Id id, Id variant, bool track) const;
    bool IsResourceListAvailable(const IdList& ids, Id variant, bool track) const;

    // A dependency id is the id of a bundle.
    IdList GetDependencyIds(Id id, Id variant) const;
    IdList GetDependencyIdsList(const IdList& ids, Id variant) const;
    bool IsDependencyListAvailable(const IdList& dependencyIds) const;
    Op DownloadDependenciesAsync(Id id, Id variant);
    Op LoadDependenciesAsync(Id id, Id variant);
    /// With those that it depends on.
    Op LoadDependencyIdAsync(Id dependencyId);
    /// Exactly those listed.
    Op LoadDependencyIdsListAsync(const IdList& dependencyIds);
    void UnloadDependencies(Id id, Id variant) const;
    void AddResourceListDownloadableIdsToHandle(Downloadables::Handle& handle, const IdList& ids, Id variant) const;

private:
    using Entry = AddressablesCatalogEntry;

    Entry Resolve(Id id, Id variant) const;
    /// Starts an operation if it may, and watches it until it is done.
    Op Track(const std::function<Op()>& start);
    template <class... Parameters>
    Op Ask(Id id, Id variant, Op (AddressablesProvider::*operation)(const Entry&, Parameters...) const,
           Parameters... arguments);

    AddressablesCatalog m_catalog;
    bool m_isInitialized = false;
    std::vector<Op> m_ops;
};

/// Collects the bundles behind some assets and groups, to load them together.
class AddressablesBatchHandle {
public:
    explicit AddressablesBatchHandle(const AddressablesManager& manager) : m_manager(&manager) {}

    void AddGroup(std::string_view groupId, bool mandatory = true);
    void AddAddressable(std::string_view id, std::string_view variant, bool mandatory = true);
    /// Leaves out those that are no bundle.
    void AddDependencyIds(const IdList& ids, bool mandatory = true);

    const IdList& dependencyIds() const { return m_dependencyIds; }
    const IdList& mandatoryDependencyIds() const { return m_mandatoryDependencyIds; }
    IdList RemoteDependencyIds() const;

private:
    const AddressablesManager* m_manager;
    IdList m_dependencyIds;
    IdList m_mandatoryDependencyIds;
};

}  // namespace game
