#pragma once

#include "engine/reflect/Object.h"

namespace game {

enum class HallMissionType {
    DAILY_LOGIN = 1,
    PLAY_GAME,
    COLLECT_COINS,
    COLLECT_SCORE,
    COLLECT_CHEST,
    TRIGGER_FIRE,
    RANDOM_MISSION,
    DISCOVERY_MISSON,
    FIND_GEMS_PIG,
    INCUBATE_EGG,
    EXCHANGE_COINS,
    VIDEO_CHEST,
    OPEN_EGG,
    TOTAL_LOGIN,
    TRIGGER_SUPER_FIRE,
    SPECIAL_DISCOVERY_MISSON,
    DEFEAT_BOSS
};

struct HallRewardData {
    RECORD(HallRewardData)

    /// "Coins", "Gems", "Eggs" or, in a package, "HallExp".
    std::string type;
    int amount = 0;
    /// For an egg it also names the egg: the one whose definition has this icon.
    std::string icon;
};

struct HallMissionData {
    RECORD(HallMissionData)

    bool CanClaim() const { return !hasClaimed && currentCount >= count; }
    /// Whether the player owns a dragon of the tier that it asks for.
    bool IsOpen() const;
    /// Its place on the screen: claimable, begun, open, locked, claimed.
    int SortIndex() const;
    /// Adds to the progress or replaces it, as the mission's type has it.
    void Report(int reported);
    void Reset();

    int id = 0;
    std::string title;
    std::string desc;
    HallMissionType type{};
    int count = 0;
    /// The name of a `DragonTier`.
    std::string dragonCondition;
    int rewardExp = 0;
    HallRewardData reward;

    int currentCount = 0;
    bool hasClaimed = false;
};

struct HallLevelUpData {
    RECORD(HallLevelUpData)

    void Reset() { hasBaseClaimed = hasExtraClaimed = false; }

    int level = 0;
    /// From the level before to this one.
    int exp = 0;
    HallRewardData baseReward;
    std::vector<HallRewardData> extraRewardList;

    bool hasBaseClaimed = false;
    bool hasExtraClaimed = false;
};

struct HallIAPPackage {
    RECORD(HallIAPPackage)

    void Reset() { hasBuy = hasClaimed = isBuying = false; }

    /// The store's product id.
    std::string packageName;
    std::string title;
    std::string desc;
    int oldPrice = 0;  // yuan
    int price = 0;
    std::vector<HallRewardData> rewardList;

    bool hasBuy = false;
    bool hasClaimed = false;
    bool isBuying = false;
};

struct DragonHallConfig {
    RECORD(DragonHallConfig)

    /// The local hour at which days and weeks turn.
    int RefreshTime = 0;
    HallIAPPackage FreeHallPackage;
    HallIAPPackage SmallHallPackage;
    HallIAPPackage NormalHallPackage;
    std::vector<HallMissionData> dailyMission;
    std::vector<HallMissionData> weeklyMission;
    std::vector<HallLevelUpData> hallLevelList;
    std::vector<HallLevelUpData> palaceLevelList;
};

}  // namespace game
