/*
 * Turns an id and a variant into a catalogue entry and passes the request to the provider for that
 * entry's location. Requests that take time come back as operations, which are kept in m_ops until
 * Update finds them done and notifies their callbacks. Update therefore has to be called
 * regularly, after Initialize. Requests by dependency id skip the catalogue and go straight to the
 * bundles manager. The batch handle at the end uses the same lookup to gather bundle ids without
 * loading anything.
 */
#include "game/assets/addressables/AddressablesManager.h"

#include "game/assets/bundles/AssetBundlesManager.h"
#include "game/assets/common/Logger.h"
#include "game/assets/downloadables/Handle.h"
#include "game/core/collections/ListExt.h"

namespace game {
namespace {

AssetBundlesManager& Bundles() {
    return *AssetBundlesManager::Instance();
}

}  // namespace

void AddressablesManager::Initialize(const Json& catalog, const AssetBundlesSetup& bundles) {
    Bundles().Initialize(bundles);
    m_catalog.Load(catalog);
    // Set last, because this flag is what lets requests through to the providers.
    m_isInitialized = true;
}

void AddressablesManager::Reset() {
    // Clears the flag before anything else, so a request made during the teardown is already
    // refused. A second call finds it false and does nothing.
    if (!std::exchange(m_isInitialized, false)) return;
    m_catalog.Reset();
    Bundles().Reset();
    // The operations are dropped without NotifyDone. Callers that still hold one can go on polling
    // it.
    m_ops.clear();
}

bool AddressablesManager::IsReady() const {
    return m_isInitialized && Bundles().IsReady();
}

void AddressablesManager::Update() {
    if (!m_isInitialized) return;
    // The bundles move on first, so an operation that finishes in this step can be reported in the
    // same call.
    Bundles().Update();
    // A callback may start more operations, or reset everything.
    for (size_t i = m_ops.size(); i-- > 0;) {
        // The bound is checked again because a callback can empty the list. With three operations,
        // a reset from the one at index 2 leaves size 0, and indices 1 and 0 are skipped.
        // Operations added by a callback land at the end, behind the index, and wait for the next
        // Update.
        if (i >= m_ops.size() || !m_ops[i]->isDone()) continue;
        // The copy keeps the operation alive once it is erased. Erasing comes before the callback,
        // so the callback is free to change the list and the operation is not notified twice from
        // here. Going backwards, the erase only shifts elements that were already visited.
        const Op op = m_ops[i];
        m_ops.erase(m_ops.begin() + i);
        if (const auto error = op->error()) PackageLog::Warn("{}", error->ToString());
        op->NotifyDone();
    }
}

// A known id with an unknown variant also ends up at the fallback, and the variant is then
// dropped. The entry is returned by value, so it stays valid whatever happens to the catalogue
// later.
AddressablesCatalogEntry AddressablesManager::Resolve(Id id, Id variant) const {
    if (const Entry* entry = m_catalog.GetEntry(id, variant)) return *entry;
    PackageLog::Warn(
        "Addressable id <{0}> {1}not found in addressables catalog so <{0}> will be used as relative path from "
        "Resources folder to the asset.",
        id, variant.empty() ? "" : fmt::format("and variant <{}> ", variant));
    return Entry::InResources(id);
}

// Without initialisation the start function is not run at all, and the caller gets a finished
// operation with an error instead of null.
AddressablesManager::Op AddressablesManager::Track(const std::function<Op()>& start) {
    if (!m_isInitialized) {
        return std::make_shared<AddressablesResultOp>(
            AddressablesError{AddressablesError::EType::Error_Manager_Not_initialized});
    }
    Op op = start();
    // A finished operation is not watched. Its callback still runs, because setOnDone calls it at
    // once in that case.
    if (!op->isDone()) m_ops.push_back(op);
    return op;
}

// Shared path of the requests by id: resolve, pick the provider, call the given member function on
// it. The lambda may capture by reference because Track runs it before returning and does not keep
// it.
template <class... Parameters>
AddressablesManager::Op AddressablesManager::Ask(Id id, Id variant,
                                                 Op (AddressablesProvider::*operation)(const Entry&, Parameters...)
                                                     const,
                                                 Parameters... arguments) {
    const Entry entry = Resolve(id, variant);
    return Track([&] { return (AddressablesProvider::Of(entry).*operation)(entry, arguments...); });
}

std::shared_ptr<Asset> AddressablesManager::LoadAsset(Id id, Id variant, const Class& type) const {
    // The lookup precedes the check for initialisation, so a call made too early logs a warning as
    // well as giving null.
    const Entry entry = Resolve(id, variant);
    return m_isInitialized ? AddressablesProvider::Of(entry).LoadAsset(entry, type) : nullptr;
}

std::shared_ptr<Asset> AddressablesManager::ReadAsset(Id id, Id variant, const Class& type) const {
    const Entry entry = Resolve(id, variant);
    return m_isInitialized ? AddressablesProvider::Of(entry).ReadAsset(entry, type) : nullptr;
}

bool AddressablesManager::LoadScene(Id id, Id variant, Scenes::Mode mode) const {
    const Entry entry = Resolve(id, variant);
    return m_isInitialized && AddressablesProvider::Of(entry).LoadScene(entry, mode);
}

AddressablesManager::Op AddressablesManager::LoadAssetAsync(Id id, Id variant) {
    return Ask(id, variant, &AddressablesProvider::LoadAssetAsync);
}

AddressablesManager::Op AddressablesManager::LoadSceneAsync(Id id, Id variant, Scenes::Mode mode) {
    return Ask(id, variant, &AddressablesProvider::LoadSceneAsync, mode);
}

AddressablesManager::Op AddressablesManager::UnloadSceneAsync(Id id, Id variant) {
    return Ask(id, variant, &AddressablesProvider::UnloadSceneAsync);
}

AddressablesManager::Op AddressablesManager::DownloadDependenciesAsync(Id id, Id variant) {
    return Ask(id, variant, &AddressablesProvider::DownloadDependenciesAsync);
}

AddressablesManager::Op AddressablesManager::LoadDependenciesAsync(Id id, Id variant) {
    return Ask(id, variant, &AddressablesProvider::LoadDependenciesAsync);
}

AddressablesManager::Op AddressablesManager::LoadDependencyIdAsync(Id dependencyId) {
    return Track([&] {
        // The argument is the bundle's own id, so no catalogue entry is needed. The operation gets
        // no asset name and serves only to follow the load.
        return std::make_shared<AddressablesFromAssetBundlesOp>(Bundles().LoadAssetBundleAndDependencies(dependencyId));
    });
}

AddressablesManager::Op AddressablesManager::LoadDependencyIdsListAsync(const IdList& dependencyIds) {
    return Track(
        [&] { return std::make_shared<AddressablesFromAssetBundlesOp>(Bundles().LoadAssetBundleList(dependencyIds)); });
}

void AddressablesManager::UnloadDependencies(Id id, Id variant) const {
    // The list is worked out afresh from the catalogue, so pass the same id and variant that were
    // used for the load.
    Bundles().UnloadAssetBundleList(GetDependencyIds(id, variant));
}

bool AddressablesManager::IsResourceAvailable(Id id, Id variant, bool track) const {
    const Entry entry = Resolve(id, variant);
    return m_isInitialized && AddressablesProvider::Of(entry).IsResourceAvailable(entry, track);
}

bool AddressablesManager::IsResourceListAvailable(const IdList& ids, Id variant, bool track) const {
    bool available = m_isInitialized;
    // The &= operator does not stop at the first false, so each id is asked about and the track
    // flag reaches them all. An empty list is available once the manager is initialised.
    for (const std::string& id : ids) available &= IsResourceAvailable(id, variant, track);
    return available;
}

IdList AddressablesManager::GetDependencyIds(Id id, Id variant) const {
    const Entry entry = Resolve(id, variant);
    return AddressablesProvider::Of(entry).GetDependencyIds(entry);
}

IdList AddressablesManager::GetDependencyIdsList(const IdList& ids, Id variant) const {
    IdList dependencyIds;
    for (const std::string& id : ids) PellListUtils::AddRange(dependencyIds, GetDependencyIds(id, variant));
    return dependencyIds;
}

bool AddressablesManager::IsDependencyListAvailable(const IdList& dependencyIds) const {
    return m_isInitialized && Bundles().IsAssetBundleListAvailable(dependencyIds);
}

void AddressablesManager::AddResourceListDownloadableIdsToHandle(Downloadables::Handle& handle, const IdList& ids,
                                                                 Id variant) const {
    // Only those bundles that RemoteAmong picks out are handed on, so the handle may get nothing
    // to download.
    handle.AddDownloadableIds(Bundles().RemoteAmong(GetDependencyIdsList(ids, variant)));
}

void AddressablesBatchHandle::AddGroup(std::string_view groupId, bool mandatory) {
    // An unknown group adds nothing, without a warning.
    if (const AssetBundlesGroup* group = Bundles().GetAssetBundlesGroup(groupId))
        AddDependencyIds(group->assetBundleIds, mandatory);
}

void AddressablesBatchHandle::AddAddressable(std::string_view id, std::string_view variant, bool mandatory) {
    AddDependencyIds(m_manager->GetDependencyIds(id, variant), mandatory);
}

void AddressablesBatchHandle::AddDependencyIds(const IdList& ids, bool mandatory) {
    for (const std::string& id : ids) {
        // An unknown bundle is logged and skipped, and the rest of the list is still added.
        if (!Bundles().IsAssetBundleValid(id)) {
            PackageLog::Warn("There is no bundle {} to add to a batch", id);
            continue;
        }
        // The mandatory list is always a subset of the full one, and neither holds an id twice. A
        // bundle added first as optional and later as mandatory ends up in both. The reverse order
        // does not take it off the mandatory list.
        ListExt::AddUnique(m_dependencyIds, id);
        if (mandatory) ListExt::AddUnique(m_mandatoryDependencyIds, id);
    }
}

IdList AddressablesBatchHandle::RemoteDependencyIds() const {
    return Bundles().RemoteAmong(m_dependencyIds);
}

}  // namespace game
