#include "engine/resources/Resources.h"
#include "game/StartedGameFixture.h"
#include "game/meta/rewards/chests/ChestViewController.h"

namespace game {
namespace {

class ChestsTest : public StartedGameFixture, public Trackable {
protected:
    ChestsTest() { WaitForMenu(); }
};

TEST_F(ChestsTest, AChestOpensOnItsRewardAloneAndItsBurstEndsWhileTheGameIsPaused) {
    SceneObject& chest = *Resources::LoadTemplate(ChestViewController::TEMPLATE_PATH)->Instantiate();
    ChestViewController& view = *chest.GetComponent<ChestViewController>();
    int opened = 0;
    view.OnChestOpen.Add({this, [&] { ++opened; }});

    view.Open(ChestRewardType::SC, true);
    view.Open(ChestRewardType::PC, false);
    EXPECT_FALSE(chest.Find("rewards/coins")->activeSelf());
    EXPECT_TRUE(chest.Find("rewards/gems")->activeSelf());
    EXPECT_FALSE(chest.Find("rewards/fragments")->activeSelf());

    view.OnLidOpen();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(chest.Find("rewards/burst_pc")->activeSelf());
    EXPECT_TRUE(chest.Find("rewards/loop")->activeSelf());
    Time::setScale(0.f);
    RunFor(2);
    Time::setScale(1.f);
    EXPECT_FALSE(chest.Find("rewards/burst_pc")->activeSelf());
    EXPECT_TRUE(chest.Find("rewards/loop")->activeSelf());

    view.Close();
    EXPECT_FALSE(chest.Find("rewards/loop")->activeSelf());
    EXPECT_FALSE(chest.Find("glow")->activeSelf());
}

}  // namespace
}  // namespace game
