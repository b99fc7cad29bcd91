#pragma once

#include "game/devtools/DebugSettings.h"
#include "game/devtools/cheats/TestSetting.h"
#include "game/devtools/tabs/CPPrefs.h"
#include "game/devtools/tabs/CPTab.h"

namespace game {

/// How the debug server fakes a global event. Without that server everything reads as normal.
class CPGlobalEventsTest : public CPTab {
public:
    enum class EventStateTest { DEFAULT, NO_EVENT, TEASING, ACTIVE, FINISHED };
    enum class LeaderboardSize { DEFAULT, SIZE_0, SIZE_5, SIZE_10, SIZE_25, SIZE_50, SIZE_75, SIZE_100 };

    static constexpr TestSetting<bool> testEnabled{"EVENTS_TEST_ENABLED", true, &DebugSettings::useDebugServer};
    static constexpr auto IN_TEST = +[] { return testEnabled(); };

    /// While either is false the game counts as offline for live data.
    static constexpr TestSetting<bool> networkCheck{
        .key = "EVENTS_TEST_NETWORK_CHECK", .applies = IN_TEST, .idle = true};
    static constexpr TestSetting<bool> loginCheck{.key = "EVENTS_TEST_LOGIN_CHECK", .applies = IN_TEST, .idle = true};
    static constexpr TestSetting<EventStateTest> eventState{.key = "EVENTS_TEST_STATE", .applies = IN_TEST};
    static constexpr TestSetting<LeaderboardSize> leaderboardSize{.key = "EVENTS_TEST_LEADERBOARD_SIZE",
                                                                  .applies = IN_TEST};

    /// The faked event's id: what the event-code field of the live tab made last reads, else 10.
    static int eventCode();

    CPGlobalEventsTest();
    ~CPGlobalEventsTest() override;
    std::string_view title() const override { return "Global events"; }
    void OnShow() override;
    void OnGui() override;

    /// In the current global event, if there is one.
    void SetPlayerScore(int score);

    /// The current event's leaderboard is asked for again, and a made-up one is made afresh at the new size.
    static void OnLeaderboardSizeChanged();

private:
    /// Adds, removes or sets the score typed.
    void OnScore(int operation);

    std::string m_eventCode{"10"};
    CPEnumPref m_state;
    CPEnumPref m_size;
    std::string m_score{"100"};
};

}  // namespace game
