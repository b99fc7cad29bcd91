#include "game/analytics/GVTrackingManager.h"

#include "support/EngineTest.h"

namespace game {
namespace {

using GVTrackingManagerTest = EngineTest;

TEST_F(GVTrackingManagerTest, NamesItsValuesAsEventsCarryThem) {
    using Tracking = GVTrackingManager;
    EXPECT_EQ(static_cast<int>(Tracking::StringToEconomyGroup("REWARD_RUN")), 25);
    EXPECT_EQ(Tracking::StringToEconomyGroup("reward_run"), EEconomyGroup::UNKNOWN);
    EXPECT_EQ(Tracking::EconomyGroupToString(EEconomyGroup{60}), "EXPLORESYSTEM");
    EXPECT_EQ(Tracking::EconomyGroupToString(EEconomyGroup{82}), "BONUS_LEVEL_CHALLENGES");
    EXPECT_EQ(Tracking::ELocationToKey(ELocation{2}), "UNDEFINED");
    EXPECT_EQ(Tracking::EUnlockTypeToKey(EUnlockType{2}), "video_ads");
}

TEST_F(GVTrackingManagerTest, SavesUnsentEventsAtMostEveryFiveSecondsAndNotWhilePaused) {
    struct Counting : GVTrackingManager {
        void SaveOfflineUnsentEventsExtended() override { ++saves; }
        int saves = 0;
    } tracking;
    for (int second = 0; second < 20; ++second) {
        tracking.setSaveOfflineUnsentEventsEnabled(second < 12);
        RunFor(1.01);
        tracking.SaveOfflineUnsentEvents();
    }
    EXPECT_EQ(tracking.saves, 2);
}

}  // namespace
}  // namespace game
