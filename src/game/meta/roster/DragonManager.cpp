/*
 * Keeps the player's dragons in three lists by order (classic, special and both together) and
 * answers questions about the chosen, neighbouring and biggest dragon. SetupUser fills the lists
 * from the rules and the profile, and must run before the methods that read m_user without
 * checking IsReady. The lists share their dragon objects with one another, so a change to a dragon
 * shows in each. LoadDragon swaps the player object in the scene for the one of the given dragon.
 */
#include "game/meta/roster/DragonManager.h"

#include "engine/base/Log.h"
#include "game/app/GameSettings.h"
#include "game/app/SceneController.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/live/GVLiveDataManager.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/PetCollection.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/UserProfile.h"

namespace game {
namespace {

constexpr std::string_view FIRST_DRAGON = "dragon_baby";

// The order is used as a position in the list. Positions off either end give null, which is how
// the neighbour look-ups find that there is no further dragon.
Shared<IDragonData> At(DragonType type, int order) {
    const DragonManager::Dragons& dragons = DragonManager::GetDragonsByOrder(type);
    return order >= 0 && order < std::ssize(dragons) ? dragons[order] : nullptr;
}

bool IsDiscovered(const Shared<IDragonData>& dragon) {
    // Relies on the order of the DragonLockState values: SHADOW and those after it count as
    // discovered. No dragon counts as undiscovered.
    return dragon && dragon->lockState() >= DragonLockState::SHADOW;
}

}  // namespace

void DragonManager::SetupUser(Ptr<UserProfile> user) {
    DragonManager& self = *instance();
    // Set before the lists are collected, because CollectDragons finds or adds the dragons through
    // it.
    self.m_user = user;
    self.m_classicDragonsByOrder = self.CollectDragons(DragonDataClassic::TYPE_CODE);
    self.m_specialDragonsByOrder = self.CollectDragons(DragonDataSpecial::TYPE_CODE);

    Dragons& all = self.m_allDragonsByOrder = self.m_classicDragonsByOrder;
    all.insert(all.end(), self.m_specialDragonsByOrder.begin(), self.m_specialDragonsByOrder.end());
    // Being stable, the sort leaves a classic dragon ahead of a special one with the same order.
    std::ranges::stable_sort(all, {}, [](const Shared<IDragonData>& dragon) { return dragon->GetOrder(); });
}

DragonManager::Dragons DragonManager::CollectDragons(std::string_view typeCode) {
    std::vector<Definition> defs =
        DefinitionsManager::SharedInstance()->GetDefinitionsWithType(DefinitionsCategory::DRAGONS, typeCode);
    DefinitionsManager::SortByProperty(defs, "order", DefinitionsManager::SortType::NUMERIC);
    Dragons dragons;
    for (const Definition& def : defs) {
        // A row for which the profile gives no dragon is left out, so the dragons after it move up
        // one position.
        if (Shared<IDragonData> dragon = m_user->FindOrAddDragon(def)) dragons.push_back(std::move(dragon));
    }
    return dragons;
}

bool DragonManager::IsReady() {
    const Ptr<DragonManager> self = instance();
    return self && self->m_user;
}

const DragonManager::DragonsBySku& DragonManager::dragonsBySku() {
    // Static, so that the reference returned before a user is set stays valid.
    static const DragonsBySku NO_DRAGONS;
    return IsReady() ? instance()->m_user->dragonsBySku() : NO_DRAGONS;
}

bool DragonManager::IsDragonOwned(std::string_view sku) {
    const Shared<IDragonData> dragon = GetDragonData(sku);
    return dragon && dragon->isOwned();
}

Shared<IDragonData> DragonManager::CurrentDragon() {
    return IsReady() ? GetDragonData(instance()->m_user->CurrentDragon) : nullptr;
}

Shared<IDragonData> DragonManager::CurrentDragonConsideringTournament() {
    // The bonus and tournament modes bring their own dragon, and the player's own choice is not
    // changed by it.
    if (SceneController::mode() == SceneMode::BONUS) return GetDragonData(instance()->m_user->bonusLevelDragonSku);
    if (SceneController::mode() == SceneMode::TOURNAMENT)
        return GVLiveDataManager::tournament().tournamentData().tournamentDef().dragonData();
    return CurrentDragon();
}

Shared<IDragonData> DragonManager::biggestOwnedDragon() {
    const Dragons& all = GetDragonsByOrder(DragonType::ALL);
    // Searches from the end, so the owned dragon with the highest order is found first. With none
    // owned the first dragon of the list stands in.
    const auto owned = std::find_if(all.rbegin(), all.rend(), [](const auto& dragon) { return dragon->isOwned(); });
    return owned != all.rend() ? *owned : At(DragonType::ALL, 0);
}

Shared<DragonDataClassic> DragonManager::lastClassicDragon() {
    return GetClassicDragonsByOrder(GetDragonsCount(DragonType::CLASSIC) - 1);
}

Shared<DragonDataClassic> DragonManager::GetClassicDragonsByOrder(int order) {
    return DragonDataClassic::From(At(DragonType::CLASSIC, order));
}

Shared<IDragonData> DragonManager::GetPreviousDragonData(std::string_view sku) {
    const Shared<IDragonData> dragon = GetDragonData(sku);
    // A neighbour is found by position, so orders are expected to run 0, 1, 2 and so on across
    // both types. With 12 dragons, one of order 12 lies outside the list and gets no predecessor.
    if (!dragon || dragon->GetOrder() >= GetDragonsCount(DragonType::ALL)) return nullptr;
    return At(DragonType::ALL, dragon->GetOrder() - 1);
}

Shared<IDragonData> DragonManager::GetNextDragonData(std::string_view sku) {
    const Shared<IDragonData> dragon = GetDragonData(sku);
    return dragon ? At(DragonType::ALL, dragon->GetOrder() + 1) : nullptr;
}

bool DragonManager::IsFirstDragon(std::string_view sku) {
    // First among those the player has discovered: a dragon whose predecessor is still hidden also
    // counts. An unknown sku is not first.
    return GetDragonData(sku) && !IsDiscovered(GetPreviousDragonData(sku));
}

bool DragonManager::IsLastDragon(std::string_view sku) {
    // The China edition passes over no dragon.
    static const BoolString s_none = [](const std::string&) { return false; };
    return IsLastDragonWW(sku, s_none);
}

bool DragonManager::IsLastDragonWW(std::string_view sku, const BoolString& passOver) {
    if (!GetDragonData(sku)) return false;
    // Steps over each dragon that passOver accepts, then tests the one it stops at. Running off
    // the end, or stopping at an undiscovered dragon, makes this one the last.
    Shared<IDragonData> next = GetNextDragonData(sku);
    while (next && passOver(next->sku())) next = GetNextDragonData(next->sku());
    return !IsDiscovered(next);
}

const DragonManager::Dragons& DragonManager::GetDragonsByOrder(DragonType type) {
    const DragonManager& self = *instance();
    if (type == DragonType::CLASSIC) return self.m_classicDragonsByOrder;
    return type == DragonType::SPECIAL ? self.m_specialDragonsByOrder : self.m_allDragonsByOrder;
}

DragonManager::Dragons DragonManager::GetDragonsByTier(DragonTier tier, bool includeHidden, bool includeSpecial) {
    // A copy, so the erasing below does not touch the profile's own dragons.
    Dragons dragons = dragonsBySku().values();
    std::erase_if(dragons, [&](const Shared<IDragonData>& dragon) {
        return dragon->tier() != tier || (!includeHidden && !IsDiscovered(dragon)) ||
               (!includeSpecial && dragon->type() == DragonType::SPECIAL);
    });
    return dragons;
}

DragonManager::Dragons DragonManager::GetDragonsByLockState(DragonLockState state) {
    Dragons dragons = dragonsBySku().values();
    // ANY is a wildcard, not a state to compare with.
    if (state == DragonLockState::ANY) return dragons;
    std::erase_if(dragons, [state](const Shared<IDragonData>& dragon) { return dragon->lockState() != state; });
    return dragons;
}

void DragonManager::LoadDragon(std::string_view sku) {
    // An unknown sku arrives as null in the overload below, which then picks a replacement.
    LoadDragon(GetDragonData(sku));
}

void DragonManager::LoadDragon(Shared<IDragonData> dragon) {
    if (!dragon) {
        dragon = biggestOwnedDragon();
        Log::Warning("the rules lack the chosen dragon, so {} plays", dragon->sku());
        // The saved choice is replaced only if it names no dragon either. An unknown dragon passed
        // in by a caller leaves a good choice alone.
        if (!CurrentDragon()) instance()->m_user->CurrentDragon = dragon->sku();
    }
    // The player is found by name, so the old one has to go before another object takes the same
    // name.
    if (const Ptr<SceneObject> previous = Scenes::FindObject(GameSettings::playerName())) previous->DestroyNow();
    const Ptr<SceneObject> source = GVAddressablesManager::Instance()->LoadTemplate(dragon->gamePrefab());
    if (!source) return Log::Warning("{} cannot play: there is no template '{}'", dragon->sku(), dragon->gamePrefab());
    source->Instantiate(nullptr, [](SceneObject& player) { player.setName(GameSettings::playerName()); });
}

void DragonManager::LoadSpecialDragon_DEBUG(std::string_view sku, DragonTier tier, int powerLevel, int hpLevel,
                                            int speedLevel, int energyLevel) {
    // A classic or unknown sku skips the set-up and goes straight to loading. The dragon's level
    // is not touched and nothing is refreshed afterwards, so the power level stays as given
    // instead of being derived.
    if (const Shared<DragonDataSpecial> dragon = DragonDataSpecial::From(GetDragonData(sku))) {
        dragon->SetStatLevels(hpLevel, speedLevel, energyLevel);
        dragon->SetTier(tier);
        dragon->setPowerLevel(powerLevel);
    }
    LoadDragon(sku);
}

void DragonManager::ResetAllDragonAndPets() {
    UserProfile& user = *instance()->m_user;
    for (const auto& [sku, dragon] : dragonsBySku()) {
        dragon->ResetLoadedData();  // which also empties its pet slots
        for (const Definition& skin : Wardrobe::GetSkinsOf(sku)) {
            user.wardrobe()->SetSkinState(skin->sku(),
                                          Wardrobe::IsDefaultSkin(skin) ? SkinState::OWNED : SkinState::LOCKED);
        }
    }
    // Has to follow the loop, which resets this dragon along with the others. The rules must
    // contain it.
    GetDragonData(FIRST_DRAGON)->Acquire(false);
    user.petCollection()->Reset();
    user.eggsCollected = 0;
}

}  // namespace game
