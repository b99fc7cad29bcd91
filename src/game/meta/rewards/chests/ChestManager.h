#pragma once

#include "engine/base/DateTime.h"
#include "game/core/singletons/Singleton.h"
#include "game/meta/rewards/chests/Chest.h"

namespace game {

class UserProfile;

/// The chests hidden in the level each day. The nth one found pays the nth row of the table, and all come back at local
/// midnight. Until the profile has loaded there are none.
class ChestManager : public Singleton<ChestManager> {
public:
    static constexpr int NUM_DAILY_CHESTS = 5;

    static void SetupUser(UserProfile* user);
    static bool IsReady();
    void Update();

    static std::span<const Shared<Chest>> dailyChests();
    /// Collected first, then pending, then the rest.
    static std::vector<Shared<Chest>> sortedChests();
    static int collectedChests();
    static int collectedAndPendingChests();

    /// In server time.
    static DateTime resetTimestamp();
    static void setResetTimestamp(DateTime time);
    static TimeSpan timeToReset();

    /// For the nth chest of the day, from 1.
    static std::optional<Chest::RewardData> GetRewardData(int n);
    /// Starts a new day. Chests that are still pending go unpaid.
    static void Reset();
    /// Pays the pending chests, at the end of a run.
    static void ProcessChests();

private:
    Ref<UserProfile> m_user;
};

}  // namespace game
