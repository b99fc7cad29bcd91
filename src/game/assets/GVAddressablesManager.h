#pragma once

#include "game/assets/AreaSwitch.h"
#include "game/assets/addressables/AddressablesManager.h"
#include "game/assets/downloadables/Handle.h"

namespace game {

class GVAddressablesAreaLoader;
class GVDownloadablesTracker;
class IDragonData;
namespace Metagame {
class Reward;
}

/// The game's one way to assets, scenes and downloadable content. An id is the name of something in a bundle, or else
/// the path of a built-in resource. An empty variant asks for the default one, in this edition's form if it has one.
class GVAddressablesManager {
public:
    using Op = Shared<AddressablesOp>;
    using Id = std::string_view;
    using Ingame_SwitchAreaHandle = game::Ingame_SwitchAreaHandle;

    static constexpr Id GROUP_MENU = "menu";
    static constexpr Id GROUP_LEVEL_AREA_1 = "area1";
    static constexpr Id GROUP_LEVEL_AREA_2 = "area2";
    static constexpr Id GROUP_LEVEL_AREA_3 = "area3";
    static constexpr Id DOWNLOADABLE_GROUP_LEVEL_AREAS_1_2 = "areas1_2";
    static constexpr Id DOWNLOADABLE_GROUP_LEVEL_AREAS_1_3 = "areas1_3";
    static constexpr Id DOWNLOADABLE_GROUP_LEVEL_AREAS_1_2_3 = "areas1_2_3";
    static constexpr Id DOWNLOADABLE_GROUP_ALL = "all";

    /// Never none.
    static Ptr<GVAddressablesManager> Instance();

    void Initialize();
    /// With other content than the shipped.
    void Initialize(const Json& catalog, AssetBundlesSetup bundles);
    bool IsInitialized() const { return m_addressablesManager.IsInitialized(); }
    bool IsReady() const { return m_addressablesManager.IsReady(); }
    void Update();
    void Reset();

    // At once. None before `Initialize`, and while the asset's bundle is not loaded.
    template <class T = Asset>
    std::shared_ptr<T> LoadAsset(Id id, Id variant = {}) const {
        return std::static_pointer_cast<T>(
            m_addressablesManager.LoadAsset(id, VariantOf(id, variant), T::StaticClass()));
    }
    /// The same from a bundle that is on the device but not loaded, which stays so: to load ahead what the bundle's
    /// asset names of other files, before the bundle is loaded.
    template <class T = Asset>
    std::shared_ptr<T> ReadAsset(Id id, Id variant = {}) const {
        return std::static_pointer_cast<T>(
            m_addressablesManager.ReadAsset(id, VariantOf(id, variant), T::StaticClass()));
    }
    /// The root of a template, to instantiate.
    Ptr<SceneObject> LoadTemplate(Id id, Id variant = {}) const;

    Op LoadAssetAsync(Id id, Id variant = {});
    Op LoadDependenciesAsync(Id id, Id variant = {});
    bool IsResourceAvailable(Id id, Id variant = {}, bool track = false) const;
    bool ExistsResource(Id id, Id variant = {}) const;

    // Before `Initialize`, these go to the built-in scenes.
    bool LoadScene(Id id, Id variant = {}, Scenes::Mode mode = Scenes::Mode::Single);
    Op LoadSceneAsync(Id id, Id variant = {}, Scenes::Mode mode = Scenes::Mode::Single);
    Op UnloadSceneAsync(Id id, Id variant = {});
    /// Unloads every bundle, loads those of the scene's batch, and then the scene in place of all others.
    Shared<PellAsyncOperation> LoadDependenciesAndSceneAsync(Id id, Id variant = {});

    // A dependency id is the id of a bundle. The variants here are taken as they stand.
    IdList GetDependencyIds(Id id, Id variant = {}) const;
    IdList GetDependencyIdsList(const IdList& ids, Id variant = {}) const;
    bool IsDependencyListAvailable(const IdList& dependencyIds) const;
    Op LoadDependencyIdsListAsync(const IdList& dependencyIds);
    void UnloadDependencyIdsList(const IdList& dependencyIds);
    IdList GetAssetBundlesGroupDependencyIds(Id groupId) const;
    bool ExistsDependencyId(Id dependencyId) const;
    void FillWithLoadedAssetBundleIdList(IdList& ids) const;

    // Scenes and areas.
    /// What the menu, a run or the results need loaded; nothing for any other scene.
    AddressablesBatchHandle GetAddressablesAreaBatchHandle(Id sceneId) const;
    /// Takes the scenes that are not on the device out of `nextAreaRealSceneNames`.
    Shared<Ingame_SwitchAreaHandle> Ingame_SwitchArea(Id prevArea, Id newArea, const IdList& prevAreaRealSceneNames,
                                                      IdList& nextAreaRealSceneNames,
                                                      const IdList& dependencyIdsToStayInMemory) const;
    void Ingame_NotifyLevelUnloaded();

    // What there is to download. The named handles are none before `Initialize`.
    Shared<Downloadables::Handle> GetDownloadablesHandle(Id handleId) const;
    Shared<Downloadables::Handle> GetHandleForAllDownloadables();
    /// For the areas that a dragon can reach. None for an unknown area.
    Shared<Downloadables::Handle> GetLevelHandle(int tier, const IdList& powers, Id startingArea = {}) const;
    Shared<Downloadables::Handle> GetHandleForClassicDragon(const std::string& dragonSku) const;
    Shared<Downloadables::Handle> GetHandleForSpecialDragon(const std::string& dragonSku) const {
        return GetHandleForClassicDragon(dragonSku);
    }
    /// Takes the tournament's dragon, and the area of its goal.
    Shared<Downloadables::Handle> GetHandleForTournament(const IDragonData& dragon, Id startingArea) const;
    AddressablesBatchHandle GetHandleForDragonDisguise(const IDragonData& dragon) const;
    bool HasPermissionRequestedForAnyDownloadableHandle() const;
    bool IsAutomaticDownloaderAllowed() const { return false; }
    static std::string GetEnvironmentUrlBase();

    // The assets of game items.
    static IdList GetPowersList(const std::string& skinSku, const IdList& pets);
    static int AdjustDragonTier(int tier, const IdList& powers);
    static IdList GetResourceIDsForDragon(const std::string& dragonSku);
    static IdList GetResourceIDsForPet(const std::string& petSku);
    static IdList GetResourceIDsForDragonSkin(const std::string& skinSku, bool ingame);
    bool AreResourcesForDragonAvailable(const std::string& dragonSku);
    bool AreResourcesForPetAvailable(const std::string& petSku);
    bool AreResourcesForSkinAvailable(const std::string& skinSku);
    bool AreResourcesForRewardAvailable(const Metagame::Reward& reward);

private:
    GVAddressablesManager() = default;

    std::string VariantOf(Id id, Id variant) const;
    void CreateNamedHandles();
    Shared<Downloadables::Handle> GetHandleForLoadout(const IDragonData& dragon, const std::string& skinSku,
                                                      Id startingArea) const;
    bool AreResourcesAvailable(const std::string& sku, IdList (*resourceIdsOf)(const std::string&));

    void AddToBatch(AddressablesBatchHandle& batch, Id id) const;
    void AddSkinToBatch(AddressablesBatchHandle& batch, const std::string& skinSku, bool ingame) const;
    void AddPetsToBatch(AddressablesBatchHandle& batch, const IDragonData& dragon) const;
    void FillMenuBatch(AddressablesBatchHandle& batch) const;
    void FillGameBatch(AddressablesBatchHandle& batch) const;
    void FillResultsBatch(AddressablesBatchHandle& batch) const;

    AddressablesManager m_addressablesManager;
    std::shared_ptr<GVDownloadablesTracker> m_tracker;
    std::string m_lastSceneId;
    std::shared_ptr<GVAddressablesAreaLoader> m_addressablesAreaLoader;
    OrderedMap<std::string, Shared<Downloadables::Handle>> m_downloadableHandles;
    OrderedMap<std::string, IdList> m_dependencyIdsPerDefSku;
};

}  // namespace game
