// The part of GVAddressablesManager that knows which bundles each scene and each area needs.
#include "engine/base/Strings.h"
#include "game/app/SceneController.h"
#include "game/assets/GVAddressablesAreaLoader.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/GVDownloadablesTracker.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

// Scene ids are compared whole and with case, so a renamed scene has to be changed here too, or it
// gets an empty batch.
constexpr std::string_view MENU_SCENE = "SC_Menu";
constexpr std::string_view RESULTS_SCENE = "SC_ResultsScreen";

bool IsGameScene(std::string_view sceneId) {
    return sceneId == "SC_Game" || sceneId == "SC_GameBoss" || sceneId == "SC_GameBonus";
}

const DefinitionsManager& Definitions() {
    return *DefinitionsManager::SharedInstance();
}

/// None without a player.
Shared<IDragonData> DragonOfTheRun() {
    if (!DragonManager::IsReady()) return nullptr;
    // A bonus run is flown with the dragon named in the user's profile, whatever dragon is
    // current.
    if (SceneController::mode() == SceneMode::BONUS)
        return DragonManager::GetDragonData(UsersManager::currentUser()->bonusLevelDragonSku);
    return DragonManager::CurrentDragonConsideringTournament();
}

}  // namespace

// Gives back an operation that covers both the bundles and the scene. The loader is also kept in a
// member, so the manager and the caller share one object, and the next call replaces the member.
// Before initialisation there are no batches to work out, so the scene is loaded directly and
// m_lastSceneId stays as it was.
Shared<PellAsyncOperation> GVAddressablesManager::LoadDependenciesAndSceneAsync(Id id, Id variant) {
    if (!IsInitialized()) return LoadSceneAsync(id, variant);
    // Has to be worked out before m_lastSceneId is overwritten below. If the first scene to pass
    // here is SC_Menu, the last id is empty and this is false. After SC_Game, a return to SC_Menu
    // makes it true. The results screen never sets it.
    const bool showsDragon = IsGameScene(id) || (id == MENU_SCENE && !m_lastSceneId.empty());
    m_addressablesAreaLoader = std::make_shared<GVAddressablesAreaLoader>();
    // The id is a view, so the loader is given a string of its own, and the lambda holds its flag
    // by value. Neither then depends on this call's arguments or locals.
    m_addressablesAreaLoader->Setup(GetAddressablesAreaBatchHandle(id), std::string(id), [showsDragon] {
        if (showsDragon) LoadingScreen::LoadAddressables();
    });
    m_lastSceneId = id;
    return m_addressablesAreaLoader;
}

// At most one of the three conditions holds for an id. A scene that matches none gets an empty
// batch, which is a valid result and not an error.
AddressablesBatchHandle GVAddressablesManager::GetAddressablesAreaBatchHandle(Id sceneId) const {
    AddressablesBatchHandle batch(m_addressablesManager);
    if (sceneId == MENU_SCENE) FillMenuBatch(batch);
    if (IsGameScene(sceneId)) FillGameBatch(batch);
    if (sceneId == RESULTS_SCENE) FillResultsBatch(batch);
    return batch;
}

// Takes an addressable id, not a bundle id: the batch looks it up in the catalogue and adds the
// bundles behind it. The variant is chosen here so that the Fill methods need not care about it.
void GVAddressablesManager::AddToBatch(AddressablesBatchHandle& batch, Id id) const {
    batch.AddAddressable(id, VariantOf(id, {}));
}

// The flag selects which set of the skin's resources is added, the one for a run or the one for
// menus. The icon is added in both cases, but only if the skin has a definition.
void GVAddressablesManager::AddSkinToBatch(AddressablesBatchHandle& batch, const std::string& skinSku,
                                           bool ingame) const {
    for (const std::string& id : GetResourceIDsForDragonSkin(skinSku, ingame)) AddToBatch(batch, id);
    if (const Definition skin = Definitions().GetDefinition(DefinitionsCategory::DISGUISES, skinSku))
        AddToBatch(batch, skin->Get("icon"));
}

// A sku without a definition in the pets category is passed over, so the list may hold such
// entries.
void GVAddressablesManager::AddPetsToBatch(AddressablesBatchHandle& batch, const IDragonData& dragon) const {
    for (const std::string& sku : dragon.pets()) {
        if (const Definition pet = Definitions().GetDefinition(DefinitionsCategory::PETS, sku))
            AddToBatch(batch, pet->Get("gamePrefab"));
    }
}

// Covers the in-run skin and its icon alone. The dragon's own prefab and its pets are added by
// FillGameBatch.
AddressablesBatchHandle GVAddressablesManager::GetHandleForDragonDisguise(const IDragonData& dragon) const {
    AddressablesBatchHandle batch(m_addressablesManager);
    AddSkinToBatch(batch, dragon.disguise(), true);
    return batch;
}

// The part before the player check depends on definitions only, so the menu can be prepared before
// any player data exists.
void GVAddressablesManager::FillMenuBatch(AddressablesBatchHandle& batch) const {
    batch.AddGroup(GROUP_MENU);
    // These are bundle ids already, so they skip the catalogue and the choice of variant that
    // AddToBatch makes.
    batch.AddDependencyIds({"shared", "particles_shared"});
    for (const Definition& dragon : Definitions().GetDefinitionsList(DefinitionsCategory::DRAGONS))
        AddToBatch(batch, dragon->Get("menuPrefab"));
    if (!DragonManager::IsReady()) return;
    for (const auto& [sku, dragon] : DragonManager::dragonsBySku()) {
        // Pets are needed just for owned dragons, while the skin below is added for every dragon
        // of the player's list, owned or not.
        if (dragon->isOwned()) AddPetsToBatch(batch, *dragon);
        AddSkinToBatch(batch, dragon->disguise(), false);
    }
}

// The first area goes in even when there is no dragon. Later areas are handled during the run by
// Ingame_SwitchArea.
void GVAddressablesManager::FillGameBatch(AddressablesBatchHandle& batch) const {
    batch.AddGroup(GROUP_LEVEL_AREA_1);
    const Shared<IDragonData> dragon = DragonOfTheRun();
    if (!dragon) return;
    AddToBatch(batch, dragon->gamePrefab());
    AddSkinToBatch(batch, dragon->disguise(), true);
    AddPetsToBatch(batch, *dragon);
}

void GVAddressablesManager::FillResultsBatch(AddressablesBatchHandle& batch) const {
    const Shared<IDragonData> dragon = DragonOfTheRun();
    if (!dragon) return;
    if (const Shared<DragonDataClassic> classic = DragonDataClassic::From(dragon)) {
        const int initialLevel = RewardManager::dragonInitialLevel();
        const int level = classic->progression()->level();
        // Going from level 3 to level 5 asks the wardrobe for the skins unlocked between 3 and 5.
        // With no level gained, the lookup is skipped.
        if (level != initialLevel) {
            for (const Definition& skin :
                 UsersManager::currentUser()->wardrobe()->GetUnlockedSkins(dragon->sku(), initialLevel, level)) {
                // Adds the menu resources without the icon, which is why AddSkinToBatch is not
                // used here.
                for (const std::string& id : GetResourceIDsForDragonSkin(skin->sku(), false)) AddToBatch(batch, id);
            }
        }
    }
    // A special dragon takes its results prefab from the definition of its current tier, any other
    // dragon from its own definition.
    const Definition form = dragon->type() == DragonType::SPECIAL
                                ? DragonDataSpecial::GetDragonTierDef(dragon->sku(), dragon->tier())
                                : dragon->def();
    const std::string results = form->Get("resultsPrefab");
    AddToBatch(batch, results);
    // The second id is derived from the first by its prefix: a prefab called PF_Example would need
    // an asset called AC_Example in the catalogue. Renaming one without the other breaks the pair.
    AddToBatch(batch, Strings::Replace(results, "PF_", "AC_"));
    AddSkinToBatch(batch, dragon->disguise(), false);
    // Only the icon of the following dragon's default skin is added. The last dragon has no next
    // one, which gives null.
    if (const Shared<IDragonData> next = DragonManager::GetNextDragonData(dragon->sku())) {
        if (const Definition skin = IDragonData::GetDefaultDisguise(next->sku())) AddToBatch(batch, skin->Get("icon"));
    }
}

// Works out a plan and loads or unloads nothing itself. Whoever receives the handle has to carry
// it out.
Shared<Ingame_SwitchAreaHandle> GVAddressablesManager::Ingame_SwitchArea(
    Id prevArea, Id newArea, const IdList& prevAreaRealSceneNames, IdList& nextAreaRealSceneNames,
    const IdList& dependencyIdsToStayInMemory) const {
    // Trims the caller's own list, so the caller also sees which scenes are left. This must happen
    // before the bundles of the new area are gathered, or those of unavailable scenes would be put
    // in the load list.
    std::erase_if(nextAreaRealSceneNames, [&](Id scene) { return !IsResourceAvailable(scene, {}, true); });

    const auto bundlesOf = [&](Id area, const IdList& scenes) {
        IdList ids = GetAssetBundlesGroupDependencyIds(area);
        PellListUtils::AddRange(ids, GetDependencyIdsList(scenes));
        return ids;
    };
    // The second list is taken by value because it is extended here. With previous bundles a, b,
    // d, next ones b, c and d set to stay, the unload list is a and the load list is c. A bundle
    // set to stay is never put in the load list either, so it must be in memory already.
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
