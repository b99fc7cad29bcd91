#pragma once

#include "game/china/features/hall/HallData.h"
#include "game/core/singletons/Singleton.h"

namespace game {

/// The weekly pass. Missions and packages earn experience on two ladders: the hall, open all week, and the palace, open
/// from Friday until the week turns on Monday. Wherever a function takes `isDragonHall`, false selects the palace.
///
/// The records last until the next `InitConfig`. Whoever claims something here grants its rewards.
class KPXDragonHallManager : public Singleton<KPXDragonHallManager> {
public:
    using Rewards = std::vector<HallRewardData>;
    using Missions = std::vector<HallMissionData*>;

    static constexpr std::string_view CONFIG_PATH = "Config/dragonHall";

    void InitConfig();
    /// Turns the day and the week.
    void OnUpdate();

    int refreshTime() const { return m_config.RefreshTime; }
    bool IsWeeklyPalaceActive() const;
    /// Seconds until the week turns.
    int64_t weeklyPalaceLeftRefreshTime() const;
    bool firstEnter() const { return m_FirstEnter; }
    void setFirstEnter(bool entered) { m_FirstEnter = entered; }

    // Missions. The screen may sort the lists; saving puts them back in order of id.
    Missions& dailyMissionList() { return m_DailyMissionList; }
    Missions& weeklyMissionList() { return m_WeeklyMissionList; }
    void UpdateDragonHallMission(HallMissionType type, int count);
    void ClaimDragonHallMission(HallMissionData& mission);
    /// The mission for the menu's icon: one to claim, else one to do, else none.
    HallMissionData* HasUnClaimedHallMission() const;
    bool HasUnClaimedDailyMission() const;
    bool HasUnClaimedWeeklyMission() const;

    // Ladders
    const std::vector<HallLevelUpData>& hallLevelUpList() const { return m_hall.levels; }
    const std::vector<HallLevelUpData>& palaceLevelUpList() const { return m_palace.levels; }
    int hallExp() const { return m_hall.exp; }
    int palaceExp() const { return m_palace.exp; }
    bool extraHallUnlocked() const { return m_hall.extraUnlocked; }
    bool extraPalaceUnlocked() const { return m_palace.extraUnlocked; }
    int GetDragonHallLevel() const { return m_hall.Level(); }
    int GetDragonPalaceLevel() const { return m_palace.Level(); }
    int GetTotalExp(bool isDragonHall) const { return GetTotalHallExpWithLevel(INT_MAX, isDragonHall); }
    /// The experience that reaches the level.
    int GetTotalHallExpWithLevel(int level, bool isDragonHall) const;
    int GetPrevHallExpByLevel(int level, bool isDragonHall) const {
        return GetTotalHallExpWithLevel(level - 1, isDragonHall);
    }
    const HallLevelUpData& HallLastLevelUpData(bool isDragonHall) const;
    /// To both ladders, whether the palace is open or not.
    void AddDragonHallExp(int exp);

    // Their rewards, merged by kind
    Rewards UnClaimedBaseRewardList(bool isDragonHall) const;
    /// Whether or not they are unlocked.
    Rewards UnClaimedExtraRewardList(bool isDragonHall) const;
    Rewards GetTotalExtraRewardList(bool isDragonHall) const;
    static Rewards MergeSameRewardTypeData(const Rewards& rewards);
    void ClaimDragonLevelUpRewards(bool isDragonHall, bool claimExtra);
    void UnlockDragonExtraReward(bool isDragonHall) { ladder(isDragonHall).extraUnlocked = true; }
    bool HasUnClaimedHallReward() const { return HasUnClaimedReward(true); }
    bool HasUnClaimedPalaceReward() const { return IsWeeklyPalaceActive() && HasUnClaimedReward(false); }

    // Packages
    HallIAPPackage& freeIapPackage() { return m_config.FreeHallPackage; }
    HallIAPPackage& smallIapPackage() { return m_config.SmallHallPackage; }
    HallIAPPackage& normalIapPackage() { return m_config.NormalHallPackage; }
    void BuyDragonHallIAPPackage(HallIAPPackage& package);
    void ClaimDragonHallIAPPackage(HallIAPPackage& package, int exp);
    /// The package whose purchase is under way, or none.
    HallIAPPackage* GetHallIapPackageForReplacement();
    bool HasUnClaimedPackageReward() const;
    /// The channel's word on a China offer, heard whether or not a hall popup is open (see `HallPurchases`).
    void OnBuyHallProduct(bool success, const std::string& sku);

    void ProcessDragonHallSavedData(std::string_view json);
    std::string dragonHallDataToJson();
    void Reset();

private:
    struct Ladder {
        int Level() const;
        void Reset();

        std::vector<HallLevelUpData> levels;
        int exp = 0;
        bool extraUnlocked = false;
        int64_t lastRefreshTime = 0;
    };

    Ladder& ladder(bool isDragonHall) { return isDragonHall ? m_hall : m_palace; }
    const Ladder& ladder(bool isDragonHall) const { return isDragonHall ? m_hall : m_palace; }
    bool HasUnClaimedReward(bool isDragonHall) const;
    void EarnExp(int exp);
    void ResetWeek(bool isDragonHall);
    /// Each with its key in the save.
    std::array<std::pair<std::string_view, HallIAPPackage*>, 3> packages();

    DragonHallConfig m_config;
    Missions m_DailyMissionList;
    Missions m_WeeklyMissionList;
    Ladder m_hall;
    Ladder m_palace;
    int64_t m_lastDailyRefreshTime = 0;
    bool m_FirstEnter = false;
    bool m_HasLoadSaveData = false;
};

}  // namespace game
