/*
 * Decides at level load which egg and chest places remain, and at the end turns what was found
 * into gains for the profile. OnLevelLoaded fills the egg and the chest list and starts listening
 * for the key; Process grants everything, requests a save and calls Clear, which empties that
 * state and stops listening. Finding an egg is not reported here: Process reads it from the place
 * itself, so it has to run while that place still exists.
 */
#include "game/world/collectibles/CollectiblesManager.h"

#include "engine/base/Random.h"
#include "engine/scene/Scenes.h"
#include "game/analytics/TrackingEnums.h"
#include "game/app/GameSettings.h"
#include "game/app/SceneController.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/meta/rewards/chests/Chest.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/Currency.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/TutorialStep.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/world/collectibles/Collectible.h"

namespace game {
namespace {

// Debug switch that spares the places not chosen; the choice itself is made as usual.
bool KeepsEverything() {
    return DebugSettings::showAllCollectibles();
}

// A null `kept` removes every place.
void DestroyAllBut(const std::vector<SceneObject*>& places, const SceneObject* kept) {
    if (KeepsEverything()) return;
    for (SceneObject* place : places) {
        if (place != kept) place->Destroy();
    }
}

/// Keeps the place of that name, if any, and removes the others.
Ptr<Collectible> SelectCollectible(std::string_view tag, std::string_view name) {
    const std::vector<SceneObject*> places = Scenes::FindAllWithTag(tag);
    const auto found = std::ranges::find_if(places, [&](const SceneObject* place) { return place->name() == name; });
    const SceneObject* kept = found == places.end() ? nullptr : *found;
    DestroyAllBut(places, kept);
    return kept ? kept->GetComponent<Collectible>() : nullptr;
}

/// Keeps one place at random, of those that the current dragon may find, and removes the others.
Ptr<Collectible> SelectRandomCollectible(std::string_view tag) {
    const std::vector<SceneObject*> places = Scenes::FindAllWithTag(tag);
    const Shared<IDragonData> dragon = DragonManager::IsReady() ? DragonManager::CurrentDragon() : nullptr;
    // With no dragon to ask, the lowest tier decides.
    const DragonTier tier = dragon ? dragon->tier() : DragonTier::TIER_0;
    std::vector<SceneObject*> candidates;
    for (SceneObject* place : places) {
        const Ptr<Collectible> collectible = place->GetComponent<Collectible>();
        if (collectible && collectible->Admits(tier)) candidates.push_back(place);
    }
    // The index relies on Range leaving out its upper bound: three candidates give 0, 1 or 2. With
    // no candidate, all the places go, including those the dragon's tier ruled out.
    const SceneObject* kept =
        candidates.empty() ? nullptr : candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    DestroyAllBut(places, kept);
    return kept ? kept->GetComponent<Collectible>() : nullptr;
}

bool IsTournament() {
    return SceneController::mode() == SceneController::Mode::TOURNAMENT;
}

}  // namespace

void CollectiblesManager::OnLevelLoaded() {
    CollectiblesManager& manager = *instance();
    manager.InitLevelEggs();
    manager.InitLevelChests();
    // Removed before it is added, so that loading a second level without a Clear between them does
    // not register the listener twice.
    Messenger::RemoveListener<MessengerEvents::TICKET_COLLECTED>({&manager, &CollectiblesManager::OnTicketCollected});
    Messenger::AddListener<MessengerEvents::TICKET_COLLECTED>({&manager, &CollectiblesManager::OnTicketCollected});
}

void CollectiblesManager::InitLevelEggs() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    Ptr<Collectible> egg;
    if (user->gamesPlayed() < GameSettings::ENABLE_EGGS_AT_RUN() || IsTournament()) {
        // The result is not stored, so the run has no egg.
        SelectCollectible(CollectibleEgg::TAG, "");
    } else if (user->IsTutorialStepCompleted(TutorialStep::FIRST_EGG_COLLECTED)) {
        egg = SelectRandomCollectible(CollectibleEgg::TAG);
    } else {
        // Goes by name alone, so the tier limits of this place are not tested.
        egg = SelectCollectible(CollectibleEgg::TAG, CollectibleEgg::FIRST_EGG_NAME);
    }
    // Gives null for no place, and also for a tagged place whose component is not an egg.
    m_egg = dynamic_cast<CollectibleEgg*>(egg.get());
}

void CollectiblesManager::InitLevelChests() {
    // Comes before the early returns, so that places of the previous level do not linger when this
    // one has none.
    m_chests.clear();
    const std::vector<SceneObject*> places = Scenes::FindAllWithTag(CollectibleChest::TAG);
    if (places.empty()) return;
    if (UsersManager::currentUser()->gamesPlayed() < GameSettings::ENABLE_CHESTS_AT_RUN() || IsTournament()) {
        for (SceneObject* place : places) place->Destroy();
        return;
    }

    // A copy, because records are erased from it as they find a place; the manager's own list
    // keeps them.
    std::vector<std::shared_ptr<Chest>> toPlace(ChestManager::dailyChests().begin(), ChestManager::dailyChests().end());
    KPXAdsManager& videoChests = *KPXAdsManager::instance();
    if (videoChests.videoChestEnabled()) {
        for (const Shared<Chest>& chest : videoChests.dailyVideoChests()) toPlace.push_back(chest);
    }
    // Chest places are judged by the biggest dragon owned, whereas the egg's place is judged by
    // the current one.
    const Shared<IDragonData> biggest = DragonManager::IsReady() ? DragonManager::biggestOwnedDragon() : nullptr;
    const DragonTier tier = biggest ? biggest->tier() : DragonTier::TIER_0;

    std::vector<CollectibleChest*> candidates;
    std::vector<SceneObject*> unused;
    for (SceneObject* place : places) {
        CollectibleChest* chest = place->GetComponent<CollectibleChest>();
        if (!chest) continue;
        // A chest given a place in an earlier run keeps it, whatever the tier. Erasing its record
        // below means that the loop further down cannot place the same chest twice.
        const auto record = std::ranges::find_if(
            toPlace, [&](const std::shared_ptr<Chest>& data) { return data && data->spawnPointID() == place->name(); });
        if (record != toPlace.end()) {
            chest->Initialize(*record);
            m_chests.emplace_back(chest);
            toPlace.erase(record);
        } else if (chest->Admits(tier)) {
            candidates.push_back(chest);
        } else {
            unused.push_back(place);
        }
    }

    for (const std::shared_ptr<Chest>& record : toPlace) {
        // A level may offer fewer places than there are chests; those left over wait for another run.
        if (!record || candidates.empty()) break;
        // With five records, two already matched above and two candidates, two more are placed at
        // random and the fifth waits.
        const auto picked = candidates.begin() + Random::Range(0, static_cast<int>(candidates.size()));
        CollectibleChest& chest = **picked;
        // Only a fresh record changes state; one whose earlier place is not among these keeps its
        // state and just gets a new spawn point.
        if (record->state() == Chest::State::INIT) record->ChangeState(Chest::State::NOT_COLLECTED);
        record->setSpawnPointID(chest.object().name());
        chest.Initialize(record);
        if (videoChests.IsCNVideoChest(record)) chest.ShowMapMarker(videoChests.videoChestMinMapEnable);
        m_chests.emplace_back(&chest);
        // Taken out so that no two chests share a place, and so that the clean-up below spares it.
        // `chest` refers to the component, not to the list entry, and stays valid.
        candidates.erase(picked);
    }

    if (KeepsEverything()) return;
    for (CollectibleChest* left : candidates) left->object().Destroy();
    for (SceneObject* place : unused) place->Destroy();
}

Ptr<CollectibleChest> CollectiblesManager::GetClosestActiveChest(Vec3 position) {
    CollectibleChest* closest = nullptr;
    float closestSquared = 0.f;
    for (CollectibleChest* chest : instance()->m_chests) {
        // A Ref may have become null since the level was loaded, so it is tested before its record
        // is.
        if (!chest || !chest->chestData() || chest->chestData()->collected()) continue;
        const float squared = (chest->transform().position() - position).lengthSquared();
        // Squared distances order the chests as real ones would: 9, 4 and 16 choose the second.
        // The first chest is taken without a comparison, and on a tie the earlier one stays.
        if (!closest || squared < closestSquared) std::tie(closest, closestSquared) = std::pair(chest, squared);
    }
    return closest;
}

void CollectiblesManager::Process() {
    CollectiblesManager& manager = *instance();
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (const Ptr<CollectibleEgg> egg = manager.m_egg; egg && egg->collected()) {
        EggManager::AddEggToInventory(Egg::CreateFromSku(EGG_SKU));
        user->SetTutorialStepCompleted(TutorialStep::FIRST_EGG_COLLECTED);
    }
    ChestManager::ProcessChests();
    // The key is a flag, so several tickets in one run still earn a single key.
    if (manager.m_key) user->EarnCurrency(Currency::KEYS, 1, false, EEconomyGroup::REWARD_RUN);
    // Requested after the grants above, so that the save can include them. Clearing afterwards
    // keeps another call from granting the same egg or key again.
    PersistenceFacade::instance()->Save_Request(false);
    Clear();
}

void CollectiblesManager::Clear() {
    CollectiblesManager& manager = *instance();
    manager.m_egg = nullptr;
    manager.m_chests.clear();
    manager.m_key = false;
    Messenger::RemoveListener<MessengerEvents::TICKET_COLLECTED>({&manager, &CollectiblesManager::OnTicketCollected});
}

}  // namespace game
