#include "game/china/features/hub/CNFeature.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr int64_t DAY = 86400;

TEST(FeatureHub, CardsCountWholeDaysFromTheirPurchase) {
    const int64_t today = 20000 * DAY + 3600;
    // A monthly card bought thirty days ago has run out; a weekly one bought six days ago has its last day.
    EXPECT_FALSE(CNFeature::HasBuy(today - 30 * DAY, today, 30));
    EXPECT_TRUE(CNFeature::HasBuy(today - 6 * DAY, today, 7));
    EXPECT_EQ(CNFeature::LeftDay(today - 6 * DAY, today, 7, false), 1);
    EXPECT_EQ(CNFeature::LeftDay(today - 6 * DAY, today, 7, true), 0);
    EXPECT_EQ(CNFeature::LeftDay(0, today, 30, false), 0);
    // Today's gems are received once claimed today, and count as received on a card that no longer runs.
    EXPECT_FALSE(CNFeature::HasReceive(today - DAY, today - DAY, today, 7));
    EXPECT_TRUE(CNFeature::HasReceive(today - DAY, today, today, 7));
    EXPECT_TRUE(CNFeature::HasReceive(today - 40 * DAY, today - 40 * DAY, today, 30));
}

TEST(FeatureHub, TheStoreChannelsGiftIsTheFirstNamedInOrder) {
    EXPECT_EQ(CNFeature::ChannelProduct("huawei_oppo"), "com.pellmark.gorvland.c_oppo");
    EXPECT_EQ(CNFeature::ChannelProduct("vivo"), "com.pellmark.gorvland.c_vivo");
    EXPECT_EQ(CNFeature::ChannelProduct("huawei"), "com.pellmark.gorvland.c_huawei");
    EXPECT_EQ(CNFeature::ChannelProduct("editor"), "com.pellmark.gorvland.c_other");
}

}  // namespace
}  // namespace game
