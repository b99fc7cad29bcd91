#include "engine/reflect/Describe.h"
#include "game/ContentFixture.h"
#include "game/assets/ShippedBundles.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/components/DisableInSeconds.h"
#include "game/core/pools/PoolManager.h"
#include "game/core/pools/UIPoolManager.h"

namespace game {
namespace {

class Pools : public ContentFixture {
protected:
    Pools() {
        PackageTemplate("PF_Rock", "{'components': {'PoolReturnOnDisable': {}}}");
        LoadShippedBundles();
    }
};

TEST_F(Pools, ReturnedInstancesAreFreeAfterTheNextUpdateOldestFirst) {
    const Shared<PoolHandler> rocks = PoolManager::CreatePool("PF_Rock", 2, false, true);
    SceneObject* first = rocks->GetInstance();
    SceneObject* second = rocks->GetInstance();
    EXPECT_EQ(first->name(), "PF_Rock");
    EXPECT_FALSE(rocks->HasAvailableInstances());

    second->SetParent(nullptr);
    second->SetActive(false);  // returns itself
    rocks->ReturnInstance(first);
    rocks->ReturnInstance(first);
    EXPECT_FALSE(rocks->GetInstance());
    RunFrames();
    EXPECT_EQ(rocks->pool()->NumFreeObjects(), 2);
    EXPECT_EQ(rocks->GetInstance().get(), second);
    EXPECT_EQ(second->parent()->name(), "Pool of PF_Rock");
}

TEST_F(Pools, NeverHandOutADestroyedInstance) {
    const Shared<PoolHandler> rocks = PoolManager::CreatePool("PF_Rock", 2, false, true);
    rocks->pool()->containerObj()->children().front()->DestroyNow();
    EXPECT_TRUE(rocks->GetInstance()->alive());
    EXPECT_FALSE(rocks->HasAvailableInstances());
    EXPECT_FALSE(rocks->GetInstance());
}

TEST_F(Pools, AreBuiltWithTheLargestRequestUnlessTheAreaHasASize) {
    const Shared<PoolHandler> rocks = PoolManager::RequestPool("PF_Rock", 5);
    EXPECT_EQ(PoolManager::RequestPool("PF_Rock", 3), rocks);
    const Shared<PoolHandler> missing = PoolManager::RequestPool("PF_Missing", 3);
    EXPECT_FALSE(rocks->GetInstance());
    PoolManager::Build();
    EXPECT_EQ(rocks->pool()->Size(), 5);
    EXPECT_FALSE(missing->isValid());

    DefinitionsManager::SharedInstance()->InitializeWithContent(
        GameRuleFiles(), {{"Rules/NPC_Pools_level_0_area2", "<Definition sku='PF_Rock' poolSize='2'/>"}});
    PoolManager::PreBuild("level_0", "area2");
    const Shared<PoolHandler> renewed = PoolManager::RequestPool("PF_Rock", 5);
    PoolManager::Build();
    EXPECT_EQ(renewed->pool()->Size(), 2);
    EXPECT_FALSE(rocks->isValid());
}

/// Asks for a pool of its riders when it is made, as a vehicle's passenger seats do.
class Seats : public Component {
    CLASS(Seats, Component)

    void OnCreate() override { PoolManager::RequestPool("PF_Rock", 2); }
};

DESCRIBE(Seats)

TEST_F(Pools, ThatTheInstancesOfABuiltPoolRequestAreBuiltTooAndAMissingOneOnce) {
    PackageTemplate("PF_Cart", "{'components': {'Seats': {}}}");
    const Shared<PoolHandler> carts = PoolManager::RequestPool("PF_Cart", 3);
    const Shared<PoolHandler> missing = PoolManager::RequestPool("PF_Missing", 1);
    PoolManager::Build();
    ASSERT_TRUE(carts->isValid());
    const Shared<PoolHandler> riders = PoolManager::GetHandler("PF_Rock");
    ASSERT_TRUE(riders && riders->isValid());
    EXPECT_EQ(riders->pool()->Size(), 2);
    EXPECT_FALSE(missing->isValid());
}

TEST_F(Pools, OfARunNeverGrowAndARowWithoutItsSizeGivesNone) {
    DefinitionsManager::SharedInstance()->InitializeWithContent(
        GameRuleFiles(), {{"Rules/NPC_Pools_level_0_area1", "<Definition sku='PF_Rock'/>"}});
    PoolManager::PreBuild("level_0", "area1");
    PoolManager::setPoolLimits(PoolManager::PoolLimits::Limited);
    const Shared<PoolHandler> rocks = PoolManager::RequestPool("PF_Rock", 5);
    PackageTemplate("PF_Pebble", "{'components': {'PoolReturnOnDisable': {}}}");
    const Shared<PoolHandler> pebbles = PoolManager::RequestPool("PF_Pebble", 2);
    PoolManager::Build();
    EXPECT_FALSE(rocks->GetInstance()) << "the rule holds over the request, and says nothing";
    EXPECT_TRUE(pebbles->GetInstance());
    EXPECT_TRUE(pebbles->GetInstance());
    EXPECT_FALSE(pebbles->GetInstance()) << "a third would have to be copied during play";
}

TEST_F(Pools, ShrinkFromTheFreeInstancesFirst) {
    const Shared<PoolHandler> rocks = PoolManager::CreatePool("PF_Rock", 3, false, true);
    const Ref<SceneObject> used = rocks->GetInstance();
    PoolManager::ResizePool("PF_Rock", 1);
    RunFrames();
    EXPECT_TRUE(used);
    PoolManager::ResizePool("PF_Rock", -3);
    RunFrames();
    EXPECT_FALSE(used);
    EXPECT_EQ(rocks->pool()->Size(), 0);
}

TEST_F(Pools, WriteHowFarTheyGrewAsARuleFile) {
    std::filesystem::current_path(scratchFolder());
    PoolManager::sm_printPools = true;
    PoolManager::setPoolLimits(PoolManager::PoolLimits::Unlimited);
    PoolManager::PreBuild("level_0", "area2");
    const Shared<PoolHandler> rocks = PoolManager::RequestPool("PF_Rock", 9);
    PoolManager::Build();
    for (int i = 0; i < 3; ++i) rocks->GetInstance();
    RunFor(10.5);
    EXPECT_EQ(Files::Read("NPC_Pools_level_0_area2.xml"),
              "<Definitions>\n<Definition sku=\"PF_Rock\" poolSize=\"3\"/>\n</Definitions>\n");
}

TEST_F(Pools, APartialClearOfTheInterfaceKeepsLastingPoolsAndTheCallersContainer) {
    SceneObject& panel = *SceneObject::Create("panel");
    const auto temporary = UIPoolManager::CreatePool(*SceneObject::CreateDormant("PF_Text"), panel, 2, false, true);
    const auto lasting = UIPoolManager::CreatePool(*SceneObject::CreateDormant("PF_Icon"), 1, false, false);
    EXPECT_EQ(UIPoolManager::CreatePool(*SceneObject::CreateDormant("PF_Text"), 9, true, false), temporary);
    UIPoolManager::Clear(false);
    RunFrames();
    EXPECT_TRUE(panel.alive() && panel.children().empty());
    EXPECT_FALSE(temporary->isValid() || UIPoolManager::GetHandler("PF_Text"));
    EXPECT_TRUE(lasting->GetInstance());
}

TEST_F(Pools, ATimedInstanceReturnsOnceItsTimerWasStarted) {
    PackageTemplate("PF_Spark", "{'components': {'DisableInSeconds': {'activeTime': 0.5, 'alwaysActive': false}}}");
    const Shared<PoolHandler> sparks = PoolManager::CreatePool("PF_Spark", 1, false, true);
    const Ptr<SceneObject> spark = sparks->GetInstance();
    RunFor(1);
    spark->GetComponent<DisableInSeconds>()->Activate();
    RunFor(0.4);
    EXPECT_TRUE(spark->activeSelf());
    RunFor(0.2);
    EXPECT_TRUE(sparks->HasAvailableInstances());
}

}  // namespace
}  // namespace game
