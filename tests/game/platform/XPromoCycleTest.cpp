#include "game/StartedGameFixture.h"
#include "game/net/GameServerManager.h"
#include "game/platform/xpromo/XPromoCycle.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

using XPromoCycleTest = StartedGameFixture;

// A step of this game is collected only once its countdown has run out; collected, it gives its reward and the next
// step counts down.
TEST_F(XPromoCycleTest, AStepIsCollectedOnlyOnceItsCountdownHasRunOut) {
    WaitForMenu();
    XPromoCycle cycle;
    cycle.InitFromDefinitions();
    ASSERT_FALSE(cycle.localRewards().empty());
    const LocalReward& first = cycle.localRewards().front();
    ASSERT_EQ(first.destination(), XPromoGame::GV);
    ASSERT_EQ(first.def()->Get("type"), "sc");
    UserProfile& user = *UsersManager::currentUser();
    const int64_t coins = user.GetCurrency(Currency::SOFT);

    cycle.SetProgress(0, GameServerManager::GetEstimatedServerTime() + TimeSpan::FromHours(1));
    EXPECT_EQ(cycle.GetRewardState(0), LocalReward::State::COUNTDOWN);
    EXPECT_EQ(cycle.OnCollectReward(0), nullptr);
    EXPECT_EQ(user.GetCurrency(Currency::SOFT), coins);
    EXPECT_EQ(cycle.totalNextRewardIdx(), 0);

    cycle.SetProgress(0, DateTime::min);
    EXPECT_EQ(cycle.GetRewardState(0), LocalReward::State::READY);
    EXPECT_EQ(cycle.OnCollectReward(0), &first);
    EXPECT_EQ(user.GetCurrency(Currency::SOFT), coins + first.amount());
    EXPECT_EQ(cycle.totalNextRewardIdx(), 1);
    EXPECT_EQ(cycle.GetRewardState(0), LocalReward::State::COLLECTED);
}

}  // namespace
}  // namespace game
