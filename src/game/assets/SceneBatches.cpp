// The part of GVAddressablesManager that knows which bundles each scene and each area needs.
#include "game/assets/GVAddressablesAreaLoader.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/GVDownloadablesTracker.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"

namespace game {
namespace {

constexpr std::string_view MENU_SCENE = "SC_Menu";
constexpr std::string_view RESULTS_SCENE = "SC_ResultsScreen";

bool IsGameScene(std::string_view sceneId) {
    return sceneId == "SC_Game" || sceneId == "SC_GameBoss" || sceneId == "SC_GameBonus";
}

const DefinitionsManager& Definitions() {
    return *DefinitionsManager::SharedInstance();
}

}  // namespace

Shared<PellAsyncOperation> GVAddressablesManager::LoadDependenciesAndSceneAsync(Id id, Id variant) {
    if (!IsInitialized()) return LoadSceneAsync(id, variant);
    const bool showsDragon = IsGameScene(id) || (id == MENU_SCENE && !m_lastSceneId.empty());
    m_addressablesAreaLoader = std::make_shared<GVAddressablesAreaLoader>();
    m_addressablesAreaLoader->Setup(GetAddressablesAreaBatchHandle(id), std::string(id), [showsDragon] {
        if (!showsDragon) return;
        // TODO(menus): LoadingScreen::LoadAddressables, for the dragon's icon now that the old bundles are gone
    });
    m_lastSceneId = id;
    return m_addressablesAreaLoader;
}

AddressablesBatchHandle GVAddressablesManager::GetAddressablesAreaBatchHandle(Id sceneId) const {
    AddressablesBatchHandle batch(m_addressablesManager);
    if (sceneId == MENU_SCENE) FillMenuBatch(batch);
    if (IsGameScene(sceneId)) FillGameBatch(batch);
    if (sceneId == RESULTS_SCENE) FillResultsBatch(batch);
    return batch;
}

void GVAddressablesManager::AddToBatch(AddressablesBatchHandle& batch, Id id) const {
    batch.AddAddressable(id, VariantOf(id, {}));
}

void GVAddressablesManager::AddSkinToBatch(AddressablesBatchHandle& batch, const std::string& skinSku,
                                           bool ingame) const {
    for (const std::string& id : GetResourceIDsForDragonSkin(skinSku, ingame)) AddToBatch(batch, id);
    if (const Definition skin = Definitions().GetDefinition(DefinitionsCategory::DISGUISES, skinSku))
        AddToBatch(batch, skin->Get("icon"));
}

void GVAddressablesManager::FillMenuBatch(AddressablesBatchHandle& batch) const {
    batch.AddGroup(GROUP_MENU);
    batch.AddDependencyIds({"shared", "particles_shared"});
    for (const Definition& dragon : Definitions().GetDefinitionsList(DefinitionsCategory::DRAGONS))
        AddToBatch(batch, dragon->Get("menuPrefab"));
    // TODO(roster): DragonManager::dragonsBySku, for each dragon's skin and pets
}

void GVAddressablesManager::FillGameBatch(AddressablesBatchHandle& batch) const {
    batch.AddGroup(GROUP_LEVEL_AREA_1);
    // TODO(roster): the run's dragon, its skin and its pets
}

void GVAddressablesManager::FillResultsBatch(AddressablesBatchHandle& batch) const {
    // TODO(roster): the run's dragon, its skins and the next dragon's icon
}

Shared<Ingame_SwitchAreaHandle> GVAddressablesManager::Ingame_SwitchArea(
    Id prevArea, Id newArea, const IdList& prevAreaRealSceneNames, IdList& nextAreaRealSceneNames,
    const IdList& dependencyIdsToStayInMemory) const {
    std::erase_if(nextAreaRealSceneNames, [&](Id scene) { return !IsResourceAvailable(scene, {}, true); });

    const auto bundlesOf = [&](Id area, const IdList& scenes) {
        IdList ids = GetAssetBundlesGroupDependencyIds(area);
        PellListUtils::AddRange(ids, GetDependencyIdsList(scenes));
        return ids;
    };
    const auto onlyIn = [&](const IdList& ids, IdList others) {
        PellListUtils::AddRange(others, dependencyIdsToStayInMemory);
        return PellListUtils::SplitIntersectionAndDisjoint(ids, others).disjoint;
    };
    const IdList prev = bundlesOf(prevArea, prevAreaRealSceneNames);
    const IdList next = bundlesOf(newArea, nextAreaRealSceneNames);

    const auto plan = std::make_shared<Ingame_SwitchAreaHandle>();
    plan->prevAreaRealSceneNames = prevAreaRealSceneNames;
    plan->nextAreaRealSceneNames = nextAreaRealSceneNames;
    plan->dependencyIdsToUnload = onlyIn(prev, next);
    plan->dependencyIdsToLoad = onlyIn(next, prev);
    return plan;
}

void GVAddressablesManager::Ingame_NotifyLevelUnloaded() {
    if (m_tracker) m_tracker->ResetIdsLoadTracked();
}

}  // namespace game
