#pragma once

#include "engine/reflect/Object.h"

namespace game {

enum class MainMissionType {
    LEGEND_LEAGUE,
    DRAGON_SUPER_FIRE,
    DRAGON_LEVELUP,
    SINGLE_GAME_SCORE,
    DEVOUR,
    REVIVE,
    OPEN_EGG,
    DISCOVER,
    COLLECT_ITEM,
    COLLECT_PET,
    UNLOCK_AREA,
    UNLOCK_DRAGON,
    RANDOM_MISSION
};

namespace KPX {

struct RewardData {
    RECORD(RewardData)

    /// The amount with the buff of the chapter completed last. Discoveries pay this; chapters pay the plain amount.
    int buffAmount() const;

    /// "Coins", "Gems", "Eggs", "Skins" or "Pets".
    std::string type;
    int amount = 0;
    /// For an egg, skin or pet it also names the item: the one whose definition has this icon.
    std::string icon;
    /// Its chance among the rewards of its list, 0..1.
    float rate = 0.f;
};

struct MainMissionData {
    RECORD(MainMissionData)

    /// Whether a report meets `extraCondition`.
    bool Accepts(std::string_view extra, std::string_view extraNumber) const;
    void Count(int progress);

    int id = 0;
    std::string title;
    std::string desc;
    std::string icon;
    std::string hint;
    MainMissionType type{};
    /// A dragon's sku; empty for any.
    std::string dragonCondition;
    std::vector<std::string> extraCondition;
    int targetCount = 0;
    RewardData reward;

    int currentCount = 0;
};

struct ChapterData {
    RECORD(ChapterData)

    /// Both may be none.
    MainMissionData* currentMainMissionData();
    MainMissionData* NextMissionData();
    bool IsLastMission() const { return std::ssize(missionList) == mainMissionId + 1; }
    void Reset();

    int id = 0;
    std::string title;
    std::string icon;
    std::string completeTitle;
    std::string completeDesc;
    std::string completeIcon;
    /// What discoveries pay on top once it is completed: 0.1 is a tenth.
    float discoverybuff = 0.f;
    std::vector<MainMissionData> missionList;

    int mainMissionId = 0;
};

/// A discovery: a timed expedition of one dragon.
struct MissionData {
    RECORD(MissionData)

    /// None until they are drawn.
    const RewardData* currentBaseRewardData() const;
    const RewardData* currentSpecialRewardData() const;
    /// The skin that earns the special reward; empty until it is drawn.
    std::string specialRewardCondition() const;

    void GenerateBaseRewardData();
    void GenerateSpecialRewardData();
    /// Keeps a skin that is already drawn.
    void RandomSpecialRewardCondition();
    bool CheckHasDiscoverComplete() const;
    void DailyRefresh();
    void Reset();

    int id = 0;
    /// Claims a day; 0 for any number.
    int dailyMax = 0;
    /// The `DragonTier` to own, and the one to send.
    std::string unlockConditions;
    std::string baseRewardConditions;
    std::string title;
    std::string desc;
    std::string hint;
    int time = 0;  // seconds
    std::vector<std::string> specialRewardConditions;
    std::vector<RewardData> baseReward;
    std::vector<RewardData> specialReward;

    bool isAdsDiscover = false;
    /// Unix seconds; 0 while idle.
    int64_t startDiscoverTime = 0;
    bool specialConditionComplete = false;
    int currentDiscoverCount = 0;
    std::string discoveringDragon;
    int specialConditionIndex = -1;
    int baseRewardIndex = -1;
    int specialRewardIndex = -1;
};

struct DiscoveryMissonData {
    RECORD(DiscoveryMissonData)

    /// The local hour at which the day turns.
    int refreshTime = 0;
    /// How many may run at once, and how many more for an ad each.
    int maxDiscovery = 0;
    int maxAdsDiscovery = 0;
    std::vector<MissionData> missionList;
};

struct DragonRevivalData {
    RECORD(DragonRevivalData)

    bool enable = false;
    std::string minConditionDragon;
    std::vector<ChapterData> chapterList;
    DiscoveryMissonData discoveryMissons;
};

}  // namespace KPX

}  // namespace game
