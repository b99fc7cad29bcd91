/*
 * Hands the live events manager one event for each row of countdowns and checks the state it is
 * given, or that it is not kept.
 */
#include "game/StartedGameFixture.h"
#include "game/live/customiser/LiveEventsManager.h"

namespace game {
namespace {

using LiveEventStatesTest = StartedGameFixture;
using enum LiveEventsManager::LiveEventState;

TEST_F(LiveEventStatesTest, FollowTheThreeCountdownsAndWithoutAllOfThemTheEventIsDropped) {
    const std::pair<const char*, std::optional<LiveEventsManager::LiveEventState>> cases[] = {
        {"{'timeToStart': 0, 'timeToEnd': 100, 'timeToExpire': 200}", E_ACTIVE},
        {"{'timeToStart': 50, 'timeToEnd': 100, 'timeToExpire': 200}", E_TEASING},
        {"{'timeToStart': 0, 'timeToEnd': 0, 'timeToExpire': 10}", E_EXPIRED},
        {"{'timeToStart': 0, 'timeToEnd': 0, 'timeToExpire': 0}", std::nullopt},
        {"{'timeToEnd': 100, 'timeToExpire': 200}", std::nullopt},
        {"{'timeToStart': 0, 'timeToEnd': 100}", std::nullopt},
    };
    LiveEventsManager& manager = *LiveEventsManager::SharedInstance();
    int64_t code = 9000;
    for (const auto& [countdowns, state] : cases) {
        Json data = TestJson(countdowns);
        // A new code for each row, 9001 to 9006, keeps the lookup from finding an event of an
        // earlier row.
        data.Set("code", ++code);
        manager.ProcessLiveEventsInfo({ApiLiveEvent(data)});
        const LiveEventsManager::LiveEvent* event = manager.GetLiveEventByCode(code);
        // A mismatch stops the test here, before the next line could read through a null event.
        ASSERT_EQ(event != nullptr, state.has_value()) << countdowns;
        if (state) EXPECT_EQ(event->m_eState, *state) << countdowns;
    }
}

}  // namespace
}  // namespace game
