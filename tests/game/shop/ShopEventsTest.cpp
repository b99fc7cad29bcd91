/*
 * Spends gems through ResourcesFlow and watches two counters that should follow: a sub-event
 * fetched from the scheduled event data, and a mission put by hand into the dragon hall's daily
 * list. Both must be in place before the first spend, since their counts are compared as a pair
 * after each one. The mission is a local of the test while a shared manager holds its address, so
 * the list is cleaned before the test returns.
 */
#include "game/china/features/events/CNEventManager.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/live/LiveFixture.h"
#include "game/shop/ResourcesFlow.h"

namespace game {
namespace {

class ShopEventsTest : public LiveFixture {};

// Gems spent on a pack of coins count once towards an event's task and the hall's mission of exchanging gems for
// coins; gems spent on anything else do not.
TEST_F(ShopEventsTest, GemsSpentOnCoinsCountOnceTowardsTheEventsAndTheHallsExchangeTasks) {
    const int exchange = static_cast<int>(CNSubEventType::EVENT_TYPE_EXCHANGE_COIN_BY_GEMS);
    Schedule("chinaEvents", fmt::format("[{{'eventID': '1', 'eventEnd': $9, 'eventList': [{{'subEventID': 1, "
                                        "'subEventType': {}, 'subEventCount': 5}}]}}]",
                                        exchange));
    CNConnectionManager::SharedInstance()->ReqEventData();
    Settle();
    const auto event = CNEventManager::SharedInstance()->GetEventByID("1");
    ASSERT_TRUE(event);
    ASSERT_EQ(event->subList.size(), 1u);
    // A reference and not a copy, so that each later comparison reads the count as it then stands.
    const CNSubEvent& task = event->subList[0];
    HallMissionData mission;
    mission.type = HallMissionType::EXCHANGE_COINS;
    mission.count = 5;
    mission.dragonCondition = "TIER_0";
    KPXDragonHallManager::instance()->dailyMissionList().push_back(&mission);
    ASSERT_TRUE(mission.IsOpen());
    // Pays for all three spends: 100 - 10 - 10 - 30 leaves the 50 checked at the end.
    user().SetCurrency(Currency::HARD, 100, 0);
    const auto spend = [](int64_t gems, EEconomyGroup group) {
        const Shared<ResourcesFlow> flow = ResourcesFlow::Create();
        // With no popup to wait for, the flow can finish inside Begin, and its result can be read
        // on the next line.
        flow->setConfirmationPopupBehaviour(ConfirmationPopupBehaviour::DONT_SHOW);
        flow->Begin(gems, Currency::HARD, group);
        return flow->successful();
    };
    ASSERT_TRUE(spend(10, EEconomyGroup::SHOP_COINS_PACK));
    EXPECT_EQ(std::pair(task.currentSubEventCount, mission.currentCount), std::pair(1, 1));
    ASSERT_TRUE(spend(10, EEconomyGroup::UNLOCK_DRAGON));
    EXPECT_EQ(std::pair(task.currentSubEventCount, mission.currentCount), std::pair(1, 1)) << "not spent on coins";
    ASSERT_TRUE(spend(30, EEconomyGroup::SHOP_COINS_PACK));
    EXPECT_EQ(std::pair(task.currentSubEventCount, mission.currentCount), std::pair(2, 1))
        << "once a pack, whatever its price; the hall's mission of this kind takes the count reported as it stands";
    EXPECT_EQ(user().pc(), 50);
    // The list holds the address of a local, which would dangle there once the test returns.
    std::erase(KPXDragonHallManager::instance()->dailyMissionList(), &mission);
}

}  // namespace
}  // namespace game
