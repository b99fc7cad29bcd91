/*
 * Runs the day's chests on the list and reset time held in the user profile. Update starts a new
 * day when the time is up, and ProcessChests turns pending chests into currency. Both do nothing
 * until a user is set and the local save is loaded, and both request a save after their changes.
 */
#include "game/meta/rewards/chests/ChestManager.h"

#include "game/analytics/TrackingEnums.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/storage/PersistenceLocalDriver.h"

namespace game {

void ChestManager::SetupUser(UserProfile* user) {
    instance()->m_user = user;
}

bool ChestManager::IsReady() {
    return instance()->m_user && PersistenceFacade::instance()->LocalDriver()->IsLoadedInGame;
}

void ChestManager::Update() {
    if (IsReady() && timeToReset() <= TimeSpan::zero) Reset();
}

std::span<const Shared<Chest>> ChestManager::dailyChests() {
    if (!IsReady()) return {};
    return instance()->m_user->dailyChests;
}

std::vector<Shared<Chest>> ChestManager::sortedChests() {
    const auto chests = dailyChests();
    std::vector<Shared<Chest>> sorted(chests.begin(), chests.end());
    // Relies on the numeric order of ChestState, so reordering that enum changes the screen as
    // well as the saves. Chests in the same state keep their order in the profile.
    std::ranges::stable_sort(sorted, std::greater(), &Chest::state);
    return sorted;
}

int ChestManager::collectedChests() {
    return static_cast<int>(std::ranges::count(dailyChests(), ChestState::COLLECTED, &Chest::state));
}

int ChestManager::collectedAndPendingChests() {
    return static_cast<int>(std::ranges::count_if(dailyChests(), &Chest::collected));
}

DateTime ChestManager::resetTimestamp() {
    // Before the profile is ready this is only the device's time, so callers that act on
    // timeToReset check IsReady first, as Update does.
    return IsReady() ? instance()->m_user->dailyChestsResetTimestamp : DateTime::Now();
}

void ChestManager::setResetTimestamp(DateTime time) {
    if (IsReady()) instance()->m_user->dailyChestsResetTimestamp = time;
}

TimeSpan ChestManager::timeToReset() {
    return resetTimestamp() - ServerClock::Now();
}

std::optional<Chest::RewardData> ChestManager::GetRewardData(int n) {
    const Definition row = DefinitionsManager::SharedInstance()->GetDefinitionByVariable(
        DefinitionsCategory::CHEST_REWARDS, "collectedChests", std::to_string(n));
    return row ? std::optional(Chest::RewardData(row)) : std::nullopt;
}

void ChestManager::Reset() {
    if (!IsReady()) return;
    for (const Shared<Chest>& chest : dailyChests()) chest->Reset();
    // The new time is set before the broadcast, so listeners already see the fresh chests and the
    // next deadline.
    setResetTimestamp(ServerClock::NextLocalMidnight());
    Messenger::Broadcast<MessengerEvents::CHESTS_RESET>();

    // The China edition's daily allowances turn over with the chests.
    UserProfile& user = *instance()->m_user;
    user.cnMapGamesPlayed = user.cnMapPrice = 0;
    user.cnEatPigCount = user.cnBuyEgg = ChinaProfile::DAILY_ALLOWANCE;
    PersistenceFacade::instance()->Save_Request();
}

void ChestManager::ProcessChests() {
    if (!IsReady()) return;
    for (const Shared<Chest>& chest : dailyChests()) {
        if (chest->state() != ChestState::PENDING_REWARD) continue;
        // Collecting comes before counting, so the chest is included in its own number. With two
        // chests collected earlier and two pending, the pending ones are paid from rows 3 and 4. A
        // number without a row still collects the chest but pays nothing.
        chest->ChangeState(ChestState::COLLECTED);
        if (const auto reward = GetRewardData(collectedChests()))
            instance()->m_user->EarnCurrency(reward->currency(), reward->amount, false, EEconomyGroup::REWARD_CHEST);
    }
    PersistenceFacade::instance()->Save_Request();
    Messenger::Broadcast<MessengerEvents::CHESTS_PROCESSED>();
}

}  // namespace game
