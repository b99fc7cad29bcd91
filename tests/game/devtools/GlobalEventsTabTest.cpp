#include "game/StartedGameFixture.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/cheats/CPGlobalEventsTest.h"
#include "game/live/global/GlobalEvent.h"
#include "game/live/global/GlobalEventManager.h"
#include "game/net/GameServerManager.h"
#include "game/net/facade/GameServerManagerOffline.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

using Size = CPGlobalEventsTest::LeaderboardSize;

class GlobalEventsTabTest : public StartedGameFixture {
protected:
    GlobalEventsTabTest() : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment("dev");
        DebugSettings::setUseDebugServer(true);
        CPGlobalEventsTest::testEnabled.Set(true);
        StartGame();
    }
    ~GlobalEventsTabTest() override {
        CPGlobalEventsTest::leaderboardSize.Set(Size::DEFAULT);
        DebugSettings::setUseDebugServer(false);
    }
};

TEST_F(GlobalEventsTabTest, ANewLeaderboardSizeMakesTheMadeUpLeaderboardAfresh) {
    auto* offline = dynamic_cast<GameServerManagerOffline*>(GameServerManager::SharedInstance().get());
    ASSERT_NE(offline, nullptr);
    UsersManager::currentUser()->GetGlobalEventData(CPGlobalEventsTest::eventCode());
    CPGlobalEventsTest::leaderboardSize.Set(Size::SIZE_25);
    GlobalEventManager::RequestCurrentEventData();
    ASSERT_TRUE(RunUntil([] { return GlobalEventManager::currentEvent() != nullptr; }, 600));
    const auto board = [] { return GlobalEventManager::currentEvent()->leaderboard().size(); };
    GlobalEventManager::RequestCurrentEventLeaderboard(true);
    ASSERT_TRUE(RunUntil([&] { return board() >= 25; }, 600));

    CPGlobalEventsTest::leaderboardSize.Set(Size::SIZE_5);
    CPGlobalEventsTest::OnLeaderboardSizeChanged();
    // Five made-up players, and the player among them, in place of the twenty-five.
    ASSERT_TRUE(RunUntil([&] { return board() > 0 && board() <= 6; }, 600));
}

}  // namespace
}  // namespace game
