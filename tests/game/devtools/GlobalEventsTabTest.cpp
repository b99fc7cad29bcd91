/*
 * Drives the global events tab against the offline server, once by calling its handler and once by
 * clicking its button. The fixture sets the debug switches before the game starts, and its
 * destructor puts the shared ones it changed for the server and the board size back. Events and
 * leaderboards arrive some frames after they are asked for, so the tests wait on the manager's
 * current event rather than read it at once.
 */
#include "engine/input/Input.h"
#include "engine/panels/Gui.h"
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

/// Draws the tab's page in every frame, as the control panel does.
class GlobalEventsPage : public Component {
    CLASS(GlobalEventsPage, Component)

public:
    CPGlobalEventsTest tab;

    void OnFrame() override {
        // Begin and End must enclose the tab's drawing in each frame; the click test finds the
        // button among the items drawn this way.
        Gui::Begin(tab.title(), Rect(0, 0, 900, 600));
        tab.OnGui();
        Gui::End();
    }
};
DESCRIBE(GlobalEventsPage)

class GlobalEventsTabTest : public StartedGameFixture {
protected:
    GlobalEventsTabTest() : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment("dev");
        // Set before StartGame, so that the server manager created at the start is the offline
        // one, which the first test checks with its cast.
        DebugSettings::setUseDebugServer(true);
        CPGlobalEventsTest::testEnabled.Set(true);
        StartGame();
    }
    ~GlobalEventsTabTest() override {
        // These settings are static and would carry over into the tests that follow.
        CPGlobalEventsTest::leaderboardSize.Set(Size::DEFAULT);
        DebugSettings::setUseDebugServer(false);
    }
};

TEST_F(GlobalEventsTabTest, ANewLeaderboardSizeMakesTheMadeUpLeaderboardAfresh) {
    auto* offline = dynamic_cast<GameServerManagerOffline*>(GameServerManager::SharedInstance().get());
    ASSERT_NE(offline, nullptr);
    // Called for its effect alone: the player needs a record of the event before the manager is
    // asked for the current one.
    UsersManager::currentUser()->GetGlobalEventData(CPGlobalEventsTest::eventCode());
    CPGlobalEventsTest::leaderboardSize.Set(Size::SIZE_25);
    GlobalEventManager::RequestCurrentEventData();
    ASSERT_TRUE(RunUntil([] { return GlobalEventManager::currentEvent() != nullptr; }, 600));
    const auto board = [] { return GlobalEventManager::currentEvent()->leaderboard().size(); };
    GlobalEventManager::RequestCurrentEventLeaderboard(true);
    ASSERT_TRUE(RunUntil([&] { return board() >= 25; }, 600));

    CPGlobalEventsTest::leaderboardSize.Set(Size::SIZE_5);
    // The size is written straight to the setting, so the tab's handler is called by hand to have
    // the board made again.
    CPGlobalEventsTest::OnLeaderboardSizeChanged();
    // Five made-up players, and the player among them, in place of the twenty-five.
    ASSERT_TRUE(RunUntil([&] { return board() > 0 && board() <= 6; }, 600));
}

TEST_F(GlobalEventsTabTest, TheCustomizerButtonRecordsTheServersEventAndBringsItIn) {
    // With the checks off the game counts as offline, so nothing asked for the events at the login.
    ASSERT_TRUE(UsersManager::currentUser()->globalEvents.empty());
    Make<GlobalEventsPage>();
    // The button can be looked up only once the page has been drawn.
    RunFrames(3);
    const std::optional<Rect> button = Gui::FindItem("Request customizer");
    ASSERT_TRUE(button);
    // The pointer moves a frame ahead of the click, so the button is already under it when press
    // and release arrive.
    Input::Inject(input::MouseMove{button->center()});
    RunFrames(1);
    Input::Inject(input::MouseChange{MouseButton::Left, true});
    Input::Inject(input::MouseChange{MouseButton::Left, false});
    ASSERT_TRUE(RunUntil([] { return GlobalEventManager::currentEvent() != nullptr; }, 600));
    EXPECT_EQ(GlobalEventManager::currentEvent()->id(), CPGlobalEventsTest::eventCode());
    EXPECT_TRUE(UsersManager::currentUser()->globalEvents.contains(CPGlobalEventsTest::eventCode()));
}

}  // namespace
}  // namespace game
