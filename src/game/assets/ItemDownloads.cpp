// The part of GVAddressablesManager that knows what a dragon, a pet, a skin or a reward needs downloaded.
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/bundles/AssetBundlesManager.h"
#include "game/assets/downloadables/Manager.h"
#include "game/assets/downloadables/MockHandle.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/devtools/DebugSettings.h"
#include "game/meta/rewards/RewardItems.h"
#include "game/meta/rewards/RewardMulti.h"
#include "game/meta/roster/DragonManager.h"

namespace game {
namespace {

using Downloadables::Handle;

constexpr int HIGHEST_TIER = 6;
// 50 * 1,048,576 = 52,428,800 bytes. The shift is done in int, before the widening, so a count of
// 2048 or more would not fit.
constexpr int64_t MOCK_BYTES = 50 << 20;
constexpr double MOCK_LEVEL_SECONDS = 120;
constexpr double MOCK_ALL_SECONDS = 60;

Definition Find(std::string_view category, const std::string& sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
}

/// Before initialisation it is empty, and so available.
Shared<Handle> CreateHandle(const IdList& groupIds) {
    const Ptr<Downloadables::Manager> downloads = AssetBundlesManager::Instance()->downloadablesManager();
    if (!downloads) return std::make_shared<Downloadables::ProductionHandle>();
    return downloads->Groups_CreateHandle(groupIds);
}

}  // namespace

// Rebuilds the handles for the sets of areas that GetLevelHandle picks from; each set holds area
// 1. The clear also drops the handle for everything, which is made again when
// GetHandleForAllDownloadables next asks for it.
void GVAddressablesManager::CreateNamedHandles() {
    const std::string area1(GROUP_LEVEL_AREA_1), area2(GROUP_LEVEL_AREA_2), area3(GROUP_LEVEL_AREA_3);
    m_downloadableHandles.clear();
    m_downloadableHandles[GROUP_LEVEL_AREA_1] = CreateHandle({area1});
    m_downloadableHandles[DOWNLOADABLE_GROUP_LEVEL_AREAS_1_2] = CreateHandle({area1, area2});
    m_downloadableHandles[DOWNLOADABLE_GROUP_LEVEL_AREAS_1_3] = CreateHandle({area1, area3});
    m_downloadableHandles[DOWNLOADABLE_GROUP_LEVEL_AREAS_1_2_3] = CreateHandle({area1, area2, area3});
}

Shared<Handle> GVAddressablesManager::GetDownloadablesHandle(Id handleId) const {
    return m_downloadableHandles.Get(handleId);
}

Shared<Handle> GVAddressablesManager::GetHandleForAllDownloadables() {
    if (DebugSettings::useDownloadablesMockHandlers()) {
        // One mock for the whole run, so all callers share its state, while GetLevelHandle makes a
        // new mock on each call.
        static const auto s_mock =
            std::make_shared<Downloadables::AllDownloadablesMockHandle>(0, MOCK_BYTES, MOCK_ALL_SECONDS);
        return s_mock;
    }
    // Made on first use and then kept. Without the IsInitialized test, the empty handle that
    // CreateHandle gives too early would be stored and returned from then on.
    if (IsInitialized() && !m_downloadableHandles.contains(DOWNLOADABLE_GROUP_ALL))
        m_downloadableHandles[DOWNLOADABLE_GROUP_ALL] = CreateHandle({Downloadables::Manager::GROUPS_ALL_ID});
    return GetDownloadablesHandle(DOWNLOADABLE_GROUP_ALL);
}

bool GVAddressablesManager::HasPermissionRequestedForAnyDownloadableHandle() const {
    // True as soon as one handle does not need to ask. With no handles all_of holds, so the answer
    // is false. The handle for everything counts only once it has been created.
    return !std::ranges::all_of(m_downloadableHandles.values(), &Handle::NeedsToRequestPermission);
}

// Each "dragonram" in the list adds one tier, up to HIGHEST_TIER: two of them take tier 1 to 3,
// but tier 5 only to 6.
int GVAddressablesManager::AdjustDragonTier(int tier, const IdList& powers) {
    for (const std::string& power : powers) {
        if (power == "dragonram") tier = std::min(tier + 1, HIGHEST_TIER);
    }
    return tier;
}

Shared<Handle> GVAddressablesManager::GetLevelHandle(int tier, const IdList& powers, Id startingArea) const {
    if (DebugSettings::useDownloadablesMockHandlers())
        return std::make_shared<Downloadables::MockHandle>(0, MOCK_BYTES, MOCK_LEVEL_SECONDS);
    // Done here, so callers must pass the dragon's plain tier; one already adjusted would have its
    // powers counted twice.
    tier = AdjustDragonTier(tier, powers);
    const bool startsIn2 = startingArea == GROUP_LEVEL_AREA_2;
    const bool startsIn3 = startingArea == GROUP_LEVEL_AREA_3;
    // An empty area is valid and means that the tier alone decides.
    if (tier < 0 || !(startingArea.empty() || startingArea == GROUP_LEVEL_AREA_1 || startsIn2 || startsIn3))
        return nullptr;
    // A dragon breaks into the area whose number is its tier.
    const bool reaches2 = startsIn2 || tier >= 2;
    // Without a starting area, tier 1 gives area 1, tier 2 gives areas 1 and 2, and tier 3 gives
    // all three. Tier 1 starting in area 3 gives areas 1 and 3, the one way to leave out area 2.
    if (startsIn3 || tier >= 3)
        return GetDownloadablesHandle(reaches2 ? DOWNLOADABLE_GROUP_LEVEL_AREAS_1_2_3
                                               : DOWNLOADABLE_GROUP_LEVEL_AREAS_1_3);
    return GetDownloadablesHandle(reaches2 ? DOWNLOADABLE_GROUP_LEVEL_AREAS_1_2 : GROUP_LEVEL_AREA_1);
}

Shared<Handle> GVAddressablesManager::GetHandleForClassicDragon(const std::string& dragonSku) const {
    const Shared<IDragonData> dragon = DragonManager::GetDragonData(dragonSku);
    // Uses the persistent disguise and no starting area, whereas a tournament takes the dragon's
    // disguise() and the area of its goal.
    return GetHandleForLoadout(*dragon, dragon->persistentDisguise(), {});
}

Shared<Handle> GVAddressablesManager::GetHandleForTournament(const IDragonData& dragon, Id startingArea) const {
    return GetHandleForLoadout(dragon, dragon.disguise(), startingArea);
}

// Gathers in one handle what a run with this dragon needs: the level areas it can reach, its own
// prefabs and those of its pets. The skin counts only through its power, which may raise the tier.
Shared<Handle> GVAddressablesManager::GetHandleForLoadout(const IDragonData& dragon, const std::string& skinSku,
                                                          Id startingArea) const {
    // A new handle, because ids are added to it below. The one from GetLevelHandle may be a named
    // handle that is shared through m_downloadableHandles, so its ids are copied and it is left
    // unchanged.
    const Shared<Handle> handle = CreateHandle({});
    const int tier = static_cast<int>(dragon.tier());
    if (const Shared<Handle> level = GetLevelHandle(tier, GetPowersList(skinSku, dragon.pets()), startingArea))
        handle->AddDownloadableIds(level->GetDownloadableIds());
    IdList ids = GetResourceIDsForDragon(dragon.sku());
    for (const std::string& pet : dragon.pets()) PellListUtils::AddRange(ids, GetResourceIDsForPet(pet));
    m_addressablesManager.AddResourceListDownloadableIdsToHandle(*handle, ids, {});
    return handle;
}

// Unknown skins and pets are skipped, so the list may be shorter than the loadout. Repeated powers
// stay in it, which lets AdjustDragonTier count each of them.
IdList GVAddressablesManager::GetPowersList(const std::string& skinSku, const IdList& pets) {
    IdList powers;
    if (const Definition skin = Find(DefinitionsCategory::DISGUISES, skinSku)) powers.push_back(skin->Get("powerup"));
    for (const std::string& sku : pets) {
        if (const Definition pet = Find(DefinitionsCategory::PETS, sku)) powers.push_back(pet->Get("powerup"));
    }
    return powers;
}

IdList GVAddressablesManager::GetResourceIDsForDragon(const std::string& dragonSku) {
    const Definition dragon = Find(DefinitionsCategory::DRAGONS, dragonSku);
    if (!dragon) return {};
    std::vector<Definition> forms{dragon};
    if (dragon->Get("type") == "special") {
        // The tier entries replace the dragon's own definition, so the prefabs come from each of
        // its tiers and not from the base entry. Without any tier entries the list ends up empty.
        forms = DefinitionsManager::SharedInstance()->GetDefinitionsByVariable(
            DefinitionsCategory::SPECIAL_DRAGON_TIERS, "specialDragon", dragonSku);
    }
    IdList ids;
    for (const Definition& form : forms)
        PellListUtils::AddRange(ids, {form->Get("gamePrefab"), form->Get("menuPrefab"), form->Get("resultsPrefab")});
    return ids;
}

IdList GVAddressablesManager::GetResourceIDsForPet(const std::string& petSku) {
    const Definition pet = Find(DefinitionsCategory::PETS, petSku);
    return pet ? IdList{pet->Get("gamePrefab"), pet->Get("menuPrefab"), pet->Get("icon")} : IdList();
}

IdList GVAddressablesManager::GetResourceIDsForDragonSkin(const std::string& skinSku, bool ingame) {
    const Definition skin = Find(DefinitionsCategory::DISGUISES, skinSku);
    if (!skin) return {};
    // A skin "red" gives "red_body" and "red_wings", or "red_ingame_body" and "red_ingame_wings"
    // in a run. The body parts added below are the same for both.
    const std::string stem = skin->Get("skin") + (ingame ? "_ingame" : "");
    IdList ids{stem + "_body", stem + "_wings"};
    PellListUtils::AddRange(ids, skin->GetAsList<std::string>("body_parts"), false);
    return ids;
}

// Works out an item's bundles once and remembers them, but asks on each call whether they are
// available, since that changes as downloads finish. The memory is keyed by sku alone, so a
// dragon, a pet and a skin must not share one.
bool GVAddressablesManager::AreResourcesAvailable(const std::string& sku, IdList (*resourceIdsOf)(const std::string&)) {
    // Without a catalogue every item would seem to need nothing, and that must not be remembered.
    if (!IsInitialized()) return false;
    if (!m_dependencyIdsPerDefSku.contains(sku))
        m_dependencyIdsPerDefSku[sku] = GetDependencyIdsList(resourceIdsOf(sku));
    return IsDependencyListAvailable(m_dependencyIdsPerDefSku.at(sku));
}

bool GVAddressablesManager::AreResourcesForDragonAvailable(const std::string& dragonSku) {
    return AreResourcesAvailable(dragonSku, GetResourceIDsForDragon);
}

bool GVAddressablesManager::AreResourcesForPetAvailable(const std::string& petSku) {
    return AreResourcesAvailable(petSku, GetResourceIDsForPet);
}

bool GVAddressablesManager::AreResourcesForSkinAvailable(const std::string& skinSku) {
    // Fixes `ingame` to false, so the menu form of the skin is what gets checked. The lambda must
    // stay without captures to convert to the plain function pointer.
    return AreResourcesAvailable(skinSku,
                                 [](const std::string& sku) { return GetResourceIDsForDragonSkin(sku, false); });
}

bool GVAddressablesManager::AreResourcesForRewardAvailable(const Metagame::Reward& reward) {
    using namespace Metagame;
    if (reward.type() == RewardPet::TYPE_CODE) return AreResourcesForPetAvailable(reward.sku());
    if (reward.type() == RewardSkin::TYPE_CODE) return AreResourcesForSkinAvailable(reward.sku());
    if (reward.type() == RewardDragon::TYPE_CODE) return AreResourcesForDragonAvailable(reward.sku());
    // Any other kind of reward needs no download and counts as available.
    if (reward.type() != RewardMulti::TYPE_CODE) return true;
    // Every part must be available, and a bundle of rewards within another is followed by
    // recursion. One without parts counts as available. The cast is to a reference, so it throws
    // if the type code and the class ever disagree.
    return std::ranges::all_of(dynamic_cast<const RewardMulti&>(reward).rewards(),
                               [&](const RewardPtr& part) { return AreResourcesForRewardAvailable(*part); });
}

}  // namespace game
