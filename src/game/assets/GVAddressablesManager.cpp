/*
 * Stands between the game and the bundle system, and adds the running edition to what is asked
 * for: asset and scene calls settle their variant in VariantOf and pass it to
 * m_addressablesManager. Initialize reads the catalogs, starts that manager and then creates the
 * named download handles. Before it, the scene calls still work, through the built-in scenes.
 * Update must keep being called, since it drives the bundle system, the download switches and the
 * area loader.
 */
#include "game/assets/GVAddressablesManager.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Template.h"
#include "game/app/FlowManager.h"
#include "game/app/editions/FlavourManager.h"
#include "game/assets/DownloadSettings.h"
#include "game/assets/GVAddressablesAreaLoader.h"
#include "game/assets/GVDownloadablesTracker.h"
#include "game/assets/downloadables/Manager.h"
#include "game/content/deltas/ContentDeltaManager.h"
#include "game/content/settings/KestioSettings.h"

namespace game {
namespace {

using KestioConstants::eBuildEnvironments;

constexpr std::string_view DEFAULT_EDITION = Flavour::ADDRESSABLES_VARIANT_DEFAULT_SKU;

AssetBundlesManager& Bundles() {
    return *AssetBundlesManager::Instance();
}

eBuildEnvironments BuildEnvironment() {
    return KestioSettings::LoadOrDefault()->m_iBuildEnvironmentSelected;
}

// A missing file gives an empty Json and not an error, so the callers pass that on as an empty
// catalog.
Json ReadCatalog(std::string_view name) {
    const auto file = Resources::Load<TextAsset>(fmt::format("Addressables/{}", name));
    return file ? Json::Parse(file->text()) : Json();
}

/// The bundles of the server's assets table, or else of the built-in one.
Json DownloadablesCatalog() {
    const ContentDeltaManager& deltas = *ContentDeltaManager::SharedInstance();
    // Taken by value, so that the URL base can be replaced below without touching what the
    // ContentDeltaManager holds.
    ContentDeltaData table = deltas.serverDeltaData() ? *deltas.serverDeltaData() : deltas.localDeltaData();
    // A table with a real base of its own keeps it; only an empty or local one falls back to the
    // base in DownloadSettings.
    if (table.m_strURLBase.empty() || Strings::Contains(table.m_strURLBase, "localhost")) {
        table.m_strURLBase =
            KestioConstants::GetUrlWithEnvironment(GVAddressablesManager::GetEnvironmentUrlBase(), BuildEnvironment());
    }
    Downloadables::Catalog catalog{table.GetAssetsBundleUrlBase()};
    // The checksum list decides which ids are looked at. An id that has only a type or a size
    // never gets into the catalog.
    for (const auto& [id, crc] : table.m_kAssetCRCs) {
        if (table.m_kAssetTypes.Get(id) == ContentDeltaData::EAssetType::Bundle)
            catalog.entries.emplace(id, {crc, table.m_kAssetSizes.Get(id)});
    }
    return catalog.ToJSON();
}

// The edition "x" gives "x/hd" with the variant "hd", and plain "x" with none, so there is no
// trailing slash.
std::string Combine(std::string_view edition, std::string_view variant) {
    return variant.empty() ? std::string(edition) : fmt::format("{}/{}", edition, variant);
}

}  // namespace

DESCRIBE(DownloadSettings, m_internalUrlBase, m_productionUrlBase)

Ptr<GVAddressablesManager> GVAddressablesManager::Instance() {
    // Made on the first call and never deleted, so the pointer stays good until the process ends.
    static GVAddressablesManager* const sm_instance = new GVAddressablesManager;
    return sm_instance;
}

std::string GVAddressablesManager::GetEnvironmentUrlBase() {
    const auto settings = Resources::Load<DownloadSettings>(DownloadSettings::PATH);
    if (!settings) return {};
    // Rests on the order of the enum: values up to BUILD_DEV take the internal base, and any later
    // one takes the production base.
    return BuildEnvironment() <= eBuildEnvironments::BUILD_DEV ? settings->m_internalUrlBase
                                                               : settings->m_productionUrlBase;
}

void GVAddressablesManager::Initialize() {
    // The catalogs are built-in resources, except for that of the downloadables, which is built
    // from the assets table. Mock drivers are on in every environment but production.
    Initialize(ReadCatalog("addressablesCatalog"),
               {.catalog = ReadCatalog("assetBundlesCatalog"),
                .downloadablesConfig = Downloadables::Config::FromJson(ReadCatalog("downloadablesConfig")),
                .downloadablesCatalog = DownloadablesCatalog(),
                .useMockDrivers = BuildEnvironment() != eBuildEnvironments::BUILD_PRODUCTION});
}

void GVAddressablesManager::Initialize(const Json& catalog, AssetBundlesSetup bundles) {
    m_lastSceneId.clear();
    m_addressablesAreaLoader = nullptr;
    // Must be set before the setup is handed over on the next line, so that the downloads report
    // to the same tracker that m_tracker keeps.
    bundles.tracker = m_tracker = std::make_shared<GVDownloadablesTracker>(bundles.downloadablesConfig);
    m_addressablesManager.Initialize(catalog, bundles);
    // Comes after the bundle system has started, because CreateHandle gives only an empty handle
    // while there is no downloads manager.
    CreateNamedHandles();
}

void GVAddressablesManager::Reset() {
    m_addressablesAreaLoader = nullptr;
    m_addressablesManager.Reset();
}

void GVAddressablesManager::Update() {
    m_addressablesManager.Update();
    if (const Ptr<Downloadables::Manager> downloads = Bundles().downloadablesManager()) {
        // Both switches are set anew on each call, so a change made elsewhere lasts only until the
        // next Update. Downloads are off in the game scene.
        downloads->setEnabled(!FlowManager::IsInGameScene());
        downloads->setAutomaticDownloaderEnabled(IsAutomaticDownloaderAllowed());
    }
    if (m_addressablesAreaLoader) m_addressablesAreaLoader->Update();
}

// Tries the edition's own form first and then the default edition's. With the edition "x", the
// default "d" and the variant "hd", it gives "x/hd" if that resource exists, and else "d/hd". The
// fallback is not checked, so the result may name something that does not exist.
std::string GVAddressablesManager::VariantOf(Id id, Id variant) const {
    const std::string edition = FlavourManager::GetCurrentFlavour()->AddressablesVariantAsString();
    std::string own = Combine(edition, variant);
    if (edition == DEFAULT_EDITION || m_addressablesManager.ExistsResource(id, own)) return own;
    return Combine(DEFAULT_EDITION, variant);
}

Ptr<SceneObject> GVAddressablesManager::LoadTemplate(Id id, Id variant) const {
    const std::shared_ptr<Template> loaded = LoadAsset<Template>(id, variant);
    return loaded ? loaded->root() : nullptr;
}

GVAddressablesManager::Op GVAddressablesManager::LoadAssetAsync(Id id, Id variant) {
    return m_addressablesManager.LoadAssetAsync(id, VariantOf(id, variant));
}

GVAddressablesManager::Op GVAddressablesManager::LoadDependenciesAsync(Id id, Id variant) {
    return m_addressablesManager.LoadDependenciesAsync(id, VariantOf(id, variant));
}

bool GVAddressablesManager::IsResourceAvailable(Id id, Id variant, bool track) const {
    return m_addressablesManager.IsResourceAvailable(id, VariantOf(id, variant), track);
}

bool GVAddressablesManager::ExistsResource(Id id, Id variant) const {
    return m_addressablesManager.ExistsResource(id, VariantOf(id, variant));
}

bool GVAddressablesManager::LoadScene(Id id, Id variant, Scenes::Mode mode) {
    if (IsInitialized()) return m_addressablesManager.LoadScene(id, VariantOf(id, variant), mode);
    Scenes::Load(id, mode);
    // The built-in load gives no result here, so the answer is whether the scene exists. The
    // variant plays no part on this path.
    return Resources::SceneExists(id);
}

GVAddressablesManager::Op GVAddressablesManager::LoadSceneAsync(Id id, Id variant, Scenes::Mode mode) {
    if (IsInitialized()) return m_addressablesManager.LoadSceneAsync(id, VariantOf(id, variant), mode);
    // Wrapped so that callers get the same kind of operation before and after Initialize.
    return std::make_shared<AddressablesAsyncOp>(Scenes::LoadAsync(id, mode));
}

GVAddressablesManager::Op GVAddressablesManager::UnloadSceneAsync(Id id, Id variant) {
    if (IsInitialized()) return m_addressablesManager.UnloadSceneAsync(id, VariantOf(id, variant));
    return std::make_shared<AddressablesAsyncOp>(Scenes::UnloadAsync(id));
}

IdList GVAddressablesManager::GetDependencyIds(Id id, Id variant) const {
    return m_addressablesManager.GetDependencyIds(id, variant);
}

IdList GVAddressablesManager::GetDependencyIdsList(const IdList& ids, Id variant) const {
    return m_addressablesManager.GetDependencyIdsList(ids, variant);
}

bool GVAddressablesManager::IsDependencyListAvailable(const IdList& dependencyIds) const {
    return m_addressablesManager.IsDependencyListAvailable(dependencyIds);
}

GVAddressablesManager::Op GVAddressablesManager::LoadDependencyIdsListAsync(const IdList& dependencyIds) {
    return m_addressablesManager.LoadDependencyIdsListAsync(dependencyIds);
}

void GVAddressablesManager::UnloadDependencyIdsList(const IdList& dependencyIds) {
    Bundles().UnloadAssetBundleList(dependencyIds);
}

IdList GVAddressablesManager::GetAssetBundlesGroupDependencyIds(Id groupId) const {
    const AssetBundlesGroup* group = Bundles().GetAssetBundlesGroup(groupId);
    // An unknown group gives an empty list, which a caller cannot tell from a group without
    // bundles.
    return group ? group->assetBundleIds : IdList();
}

bool GVAddressablesManager::ExistsDependencyId(Id dependencyId) const {
    return Bundles().IsAssetBundleValid(dependencyId);
}

void GVAddressablesManager::FillWithLoadedAssetBundleIdList(IdList& ids) const {
    // Replaces what the list held and does not add to it.
    ids = Bundles().GetLoadedAssetBundleIds();
}

}  // namespace game
