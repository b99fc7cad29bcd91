// The relay between a creature's clips and whoever listens to them.
#include "game/world/views/PreyAnimationEvents.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class PreyAnimationEventsTest : public EngineTest {
protected:
    PreyAnimationEventsTest() {
        // Both handlers write to one string, so it shows the order of the events as well as their
        // number.
        m_events->onAttackStart.Add({m_events.get(), [this] { heard += "start "; }});
        m_events->onAttackEnd.Add({m_events.get(), [this] { heard += "end "; }});
    }

    Ptr<PreyAnimationEvents> m_events = Make<PreyAnimationEvents>();
    std::string heard;
};

TEST_F(PreyAnimationEventsTest, StartsAndEndsOfAttacksTakeTurnsAndOneOutOfTurnIsDropped) {
    m_events->AttackEnd();
    EXPECT_EQ(heard, "") << "an end before any start";
    // The second start finds an attack open and the second end finds none, so each pair is heard
    // once.
    for (int i = 0; i < 2; ++i) m_events->AttackStart();
    for (int i = 0; i < 2; ++i) m_events->AttackEnd();
    m_events->AttackStart();
    EXPECT_EQ(heard, "start end start ");

    // A handler that ends the attack it hears start sees the relay ready for that end.
    m_events->onAttackEnd.Add({m_events.get(), [this] { m_events->AttackStart(); }});
    // The recorder writes "end ", then the new handler starts an attack from inside the event.
    // That start is heard only because the relay already counts the old attack as over when it
    // calls its handlers.
    m_events->AttackEnd();
    EXPECT_EQ(heard, "start end start end start ");
}

TEST_F(PreyAnimationEventsTest, ACreatureBackFromItsPoolStartsItsNextAttackAfresh) {
    m_events->AttackStart();
    // No AttackEnd comes before this. Were the open attack kept, the next start would be dropped
    // as out of turn.
    m_events->object().SetActive(false);
    m_events->object().SetActive(true);
    m_events->AttackStart();
    EXPECT_EQ(heard, "start start ") << "the attack cut short by the pool is over";
}

TEST_F(PreyAnimationEventsTest, EveryOtherEventReachesEachHandlerAsOftenAsItWasAdded) {
    int ends = 0;
    std::vector<int> ids;
    const Callback<> hitEnd{m_events.get(), [&] { ++ends; }};
    m_events->onHitEnd.Add(hitEnd);
    m_events->onHitEnd.Add(hitEnd);
    m_events->HitEnd();
    EXPECT_EQ(ends, 2);
    // Remove takes away one of the two equal entries, so the next event adds one: 2 + 1 = 3.
    m_events->onHitEnd.Remove(hitEnd);
    m_events->HitEnd();
    EXPECT_EQ(ends, 3);

    m_events->AttackEventId(2);  // nobody listens yet
    m_events->onAttackEventId.Add({m_events.get(), [&](int id) { ids.push_back(id); }});
    m_events->AttackEventId(2);
    // The first id was not kept for later handlers, so only one 2 arrives.
    EXPECT_EQ(ids, std::vector{2});
}

}  // namespace
}  // namespace game
