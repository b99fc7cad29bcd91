/*
 * Turns game events into the numbers that objectives watch. A tracker's constructor subscribes to
 * its event, and the handler passes the change on through Increment, Add or SetValue. Some
 * trackers count events, some sum fractional amounts, and some can take a total from the player's
 * data, so that what was earned earlier counts too. InitValue sets a starting value, and has to
 * bring any extra state kept beside it into line.
 */
#include "game/meta/rewards/trackers/CountTrackers.h"

#include "game/app/GameSettings.h"
#include "game/content/LocalizationManager.h"
#include "game/core/collections/ListExt.h"
#include "game/core/events/RosterEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/events/WorldEvents.h"
#include "game/fire/FuryRushToggled.h"
#include "game/hud/popups/PopupInGame.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/world/entities/Reward.h"
#include "game/world/spatial/ZoneTrigger.h"

namespace game {

void TrackerBaseSum::InitValue(int64_t initialValue) {
    TrackerBase::InitValue(initialValue);
    // Has to follow the value, or the next Add would go on from the old sum.
    m_sum = static_cast<double>(initialValue);
}

void TrackerBaseSum::Add(float amount) {
    if (amount <= 0.f) return;
    // Fractions are kept here: three amounts of 0.4 make 1.2 and a value of 1, where truncating
    // each amount would stay at 0.
    m_sum += amount;
    SetValue(static_cast<int64_t>(m_sum));
}

TrackerScore::TrackerScore() : TrackerBaseSum(NEAREST_1000) {
    const auto onReward = [this](const Reward& reward, Transform*) {
        // Tested for each reward, so score begins to count once enough runs have been played,
        // without a new tracker.
        if (UsersManager::currentUser()->HasPlayedGames(GameSettings::ENABLE_MISSIONS_AT_RUN())) Add(reward.score);
    };
    Messenger::AddListener<MessengerEvents::REWARD_APPLIED>({this, onReward});
}

TrackerGold::TrackerGold() : TrackerBaseSum(NEAREST_10) {
    Messenger::AddListener<MessengerEvents::REWARD_APPLIED>(
        {this, [this](const Reward& reward, Transform*) { Add(reward.coins); }});
}

TrackerEggs::TrackerEggs() {
    Messenger::AddListener<MessengerEvents::EGG_COLLECTED>({this, [this](CollectibleEgg*) { Increment(); }});
}

TrackerChests::TrackerChests() {
    Messenger::AddListener<MessengerEvents::CHEST_COLLECTED>({this, [this](CollectibleChest*) { Increment(); }});
}

TrackerDailyChests::TrackerDailyChests() {
    // Takes the manager's total instead of adding one, so the value does not depend on where it
    // started.
    Messenger::AddListener<MessengerEvents::CHEST_COLLECTED>(
        {this, [this](CollectibleChest*) { SetValue(ChestManager::collectedAndPendingChests()); }});
}

TrackerDestroyBlockers::TrackerDestroyBlockers() : TrackerBase(COUNT_RULE) {
    Messenger::AddListener<MessengerEvents::BLOCKER_DESTROYED>({this, &TrackerDestroyBlockers::Increment});
}

TrackerVisitedZones::TrackerVisitedZones() : TrackerBase(NEAREST_10) {
    const auto onZone = [this](bool, ZoneTrigger* zone) {
        // `second` is true just for a zone not yet in the set. After a load the set is empty while
        // the value may be 3; the maximum then holds it at 3 until a fourth zone is seen.
        if (m_visitedZones.insert(zone->zoneId()).second)
            SetValue(std::max<int64_t>(currentValue(), std::ssize(m_visitedZones)));
    };
    Messenger::AddListener<MessengerEvents::MISSION_ZONE>({this, onZone});
}

void TrackerVisitedZones::InitValue(int64_t initialValue) {
    TrackerBase::InitValue(initialValue);
    // At 0 the count begins anew, so zones seen before must count again. Any other value resumes a
    // count, and its zones stay known.
    if (initialValue == 0) m_visitedZones.clear();
}

TrackerBuySkins::TrackerBuySkins() {
    Messenger::AddListener<MessengerEvents::SKIN_ACQUIRED>({this, [this](const std::string&) { Increment(); }});
}

void TrackerBuySkins::RefreshCurrentValue() {
    // Skins acquired before the tracker existed count too. Without a user the value stays as it
    // is.
    if (const Ptr<UserProfile> user = UsersManager::currentUser()) SetValue(user->wardrobe()->GetNumAcquiredSkins());
}

TrackerUnlockDragon::TrackerUnlockDragon(Params dragonSkus) : m_targetSkus(std::move(dragonSkus)) {
    const auto onAcquired = [this](const std::shared_ptr<IDragonData>& dragon) {
        if (ListExt::Contains(m_targetSkus, dragon->sku())) Increment();
    };
    Messenger::AddListener<MessengerEvents::DRAGON_ACQUIRED>({this, onAcquired});
}

void TrackerUnlockDragon::RefreshCurrentValue() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user) return;
    // With three skus of which two are owned, the value is 2. A sku with no dragon in the player's
    // data is not counted.
    SetValue(std::ranges::count_if(m_targetSkus, [&](const std::string& sku) {
        const auto dragon = user->dragonsBySku().Get(sku);
        return dragon && dragon->isOwned();
    }));
}

TrackerFireRush::TrackerFireRush() {
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
}

std::string TrackerFireRush::FormatDescription(std::string_view tid, int64_t targetValue, Params replacements) const {
    // A target of 1 takes the singular, 2 and up the plural. The word goes in front, so the
    // caller's replacements each move up one place.
    const std::string_view times = targetValue < 2 ? "TID_GEN_TIME" : "TID_GEN_TIME_PLURAL";
    replacements.insert(replacements.begin(), LocalizationManager::SharedInstance()->Localize(times));
    return TrackerBase::FormatDescription(tid, targetValue, std::move(replacements));
}

void TrackerFireRush::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    // The event also comes when a rush is switched off; without this test one rush would count
    // twice.
    if (Broadcaster::Payload<BroadcastEventType::FURY_RUSH_TOGGLED>(info).activated) Increment();
}

TrackerCollectibleChomvyMode::TrackerCollectibleChomvyMode() : TrackerBase(COUNT_RULE) {
    Broadcaster::AddListener(BroadcastEventType::START_COLLECTIBLE_CHOMVY_MODE, this);
}

TrackerMapUsage::TrackerMapUsage() {
    Broadcaster::AddListener(BroadcastEventType::POPUP_OPENED, this);
}

void TrackerMapUsage::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) {
    const PopupController* popup = Broadcaster::Payload<BroadcastEventType::POPUP_OPENED>(info).popupController;
    // Other popups send this event too, so the map is told apart by its component.
    if (popup && popup->GetComponent<PopupInGameMap>()) Increment();
}

}  // namespace game
