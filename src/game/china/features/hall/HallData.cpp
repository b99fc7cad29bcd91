/*
 * Holds the rules by which a hall mission orders itself, takes reports and starts over, with the
 * field lists for reflection. Progress and claim flags are absent from those lists;
 * KPXDragonHallManager saves them separately.
 */
#include "game/china/features/hall/HallData.h"

#include "engine/reflect/Describe.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"

namespace game {

DESCRIBE(HallRewardData, type, amount, icon)
DESCRIBE(HallMissionData, id, title, desc, type, count, dragonCondition, rewardExp, reward)
DESCRIBE(HallLevelUpData, level, exp, baseReward, extraRewardList)
DESCRIBE(HallIAPPackage, packageName, title, desc, oldPrice, price, rewardList)
DESCRIBE(DragonHallConfig, RefreshTime, FreeHallPackage, SmallHallPackage, NormalHallPackage, dailyMission,
         weeklyMission, hallLevelList, palaceLevelList)

namespace {

// For these types a report is an increment; for the others it is the new total.
bool AddsUp(HallMissionType type) {
    using enum HallMissionType;
    constexpr HallMissionType ADDING[] = {COLLECT_CHEST, TRIGGER_FIRE, DISCOVERY_MISSON,   INCUBATE_EGG,
                                          OPEN_EGG,      TOTAL_LOGIN,  TRIGGER_SUPER_FIRE, SPECIAL_DISCOVERY_MISSON};
    return std::ranges::count(ADDING, type) > 0;
}

}  // namespace

bool HallMissionData::IsOpen() const {
    return KPXDragonRevivalManager::HasDragonOwnedWithTier(dragonCondition);
}

int HallMissionData::SortIndex() const {
    if (CanClaim()) return 0;
    // Progress outranks the lock, so a begun mission gets 1 even when IsOpen is false.
    if (!hasClaimed && currentCount > 0) return 1;
    if (!IsOpen()) return 3;
    return hasClaimed ? 4 : 2;
}

void HallMissionData::Report(int reported) {
    if (hasClaimed || !IsOpen()) return;
    // With count 5 and progress 4, a report of 3 gives 5 for an adding type and 3 for a replacing
    // one.
    currentCount = std::min(count, AddsUp(type) ? currentCount + reported : reported);
}

void HallMissionData::Reset() {
    currentCount = 0;
    hasClaimed = false;
}

}  // namespace game
