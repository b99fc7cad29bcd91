#include "game/core/events/Broadcaster.h"
#include "game/world/spatial/ActionPoint.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using Id = Actions::Id;

/// Places where frightened creatures stop, in a level whose data is missing, so that the default bounds hold.
class ActionPointTest : public EngineTest {
protected:
    ActionPointTest() { ActionPointManager::CreateInstance(true); }

    ActionPoint& Point(Vec3 at, const std::string& fields = "{'radius': 1}") {
        SceneObject& place = *MakeTemplate("{'components': {'ActionPoint': " + fields + "}}").Instantiate(at, {});
        RunFrames();
        return *place.GetComponent<ActionPoint>();
    }

    static ActionPointManager& Manager() { return *ActionPointManager::instance(); }
    static void LoadLevel() { Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>(); }

    /// How often each action comes of `picks` choices.
    static std::map<Id, int> Choices(const Actions& point, const Actions& creature, int picks) {
        std::map<Id, int> counts;
        for (int i = 0; i < picks; ++i) ++counts[point.GetAction(creature).id];
        return counts;
    }
};

TEST_F(ActionPointTest, APointIsFoundOnceTheLevelHasLoadedAndNotAfterItIsGone) {
    ActionPoint& barn = Point({10.f, 2.f, 0.f});
    EXPECT_EQ(Manager().actionPoints().size(), 1u);
    EXPECT_FALSE(Manager().GetActionPointAt({10.f, 2.f, 0.f})) << "no tree before the level has loaded";

    LoadLevel();
    EXPECT_EQ(Manager().GetActionPointAt({10.5f, 2.5f, 0.f}), &barn);
    EXPECT_FALSE(Manager().GetActionPointAt({12.5f, 2.f, 0.f}));
    barn.DoStart();
    EXPECT_EQ(Manager().actionPoints().size(), 1u) << "started once only";

    // One of an area that is unloaded leaves the list and the tree.
    barn.object().Destroy();
    RunFrames();
    EXPECT_TRUE(Manager().actionPoints().empty());
    EXPECT_FALSE(Manager().GetActionPointAt({10.f, 2.f, 0.f}));

    ActionPoint& fence = Point({-5.f, 0.f, 0.f});
    EXPECT_EQ(Manager().GetActionPointAt({-5.f, 0.f, 0.f}), &fence) << "one registered later goes into the tree";
    Broadcaster::Broadcast<BroadcastEventType::GAME_ENDED>();
    EXPECT_TRUE(Manager().actionPoints().empty());
}

TEST_F(ActionPointTest, APointTakesAsManyAsItHoldsAndOffersWhatBothSidesCanDo) {
    ActionPoint& point = Point({}, "{'radius': 1, 'capacity': 1}");
    EXPECT_TRUE(point.CanEnter());
    point.Enter();
    EXPECT_FALSE(point.CanEnter());
    point.Leave();
    EXPECT_TRUE(point.CanEnter());

    // The point's weights decide between what both allow; going home is never one of them.
    Actions offers;
    offers.m_panic = {Id::Panic, true, 1.f};
    offers.m_hide = {Id::Hide, true, 3.f};
    offers.m_goOn = {Id::GoOn, false, 1.f};
    Actions able;
    able.m_panic = {Id::Panic, true, 50.f};
    able.m_hide = {Id::Hide, true, 1.f};
    const std::map<Id, int> picks = Choices(offers, able, 4000);
    EXPECT_EQ(picks.size(), 2u);
    EXPECT_NEAR(picks.at(Id::Hide) / 4000.f, 0.75f, 0.03f);

    // With nothing that both allow, it goes on or home by halves; home alone when going on is not offered.
    able.m_panic.active = able.m_hide.active = able.m_goOn.active = false;
    EXPECT_EQ(Choices(offers, able, 200), (std::map<Id, int>{{Id::Home, 200}}));
    offers.m_goOn.active = true;
    const std::map<Id, int> fallback = Choices(offers, able, 4000);
    EXPECT_NEAR(fallback.at(Id::GoOn) / 4000.f, 0.5f, 0.03f);
}

}  // namespace
}  // namespace game
