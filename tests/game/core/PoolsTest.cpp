/*
 * Checks pools of scene objects made from packaged templates, in the scene and in the interface.
 * RequestPool notes a size under a template's name and returns a handler at once; Build or Rebuild
 * then makes the instances, which are taken and returned through that handler. CreatePool gives a
 * usable pool straight away. The managers are static and find a pool by name, and a handler that
 * is still held turns invalid when its pool is dropped. A returned instance is free again after a
 * frame has run, so RunFrames stands between a return and its check.
 */
#include <set>

#include "engine/reflect/Describe.h"
#include "engine/resources/TextAsset.h"
#include "game/ContentFixture.h"
#include "game/assets/ShippedBundles.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/components/DisableInSeconds.h"
#include "game/core/pools/PoolManager.h"
#include "game/core/pools/UIPoolManager.h"

namespace game {
namespace {

// PF_Rock carries PoolReturnOnDisable, so switching a rock off sends it back to its pool.
class Pools : public ContentFixture {
protected:
    Pools() {
        PackageTemplate("PF_Rock", "{'components': {'PoolReturnOnDisable': {}}}");
        LoadShippedBundles();
    }
};

// The pool has two rocks and may not grow, so a third request gives null until a returned rock is
// free again.
TEST_F(Pools, ReturnedInstancesAreFreeAfterTheNextUpdateOldestFirst) {
    const Shared<PoolHandler> rocks = PoolManager::CreatePool("PF_Rock", 2, false, true);
    SceneObject* first = rocks->GetInstance();
    SceneObject* second = rocks->GetInstance();
    EXPECT_EQ(first->name(), "PF_Rock");
    EXPECT_FALSE(rocks->HasAvailableInstances());

    // Moved out of the pool's container so that the last check proves it is put back there.
    second->SetParent(nullptr);
    second->SetActive(false);  // returns itself
    rocks->ReturnInstance(first);
    // Returning the same rock twice must count once: two are free after the frames, not three.
    rocks->ReturnInstance(first);
    // Both rocks are back by now, yet neither may be handed out before the next update.
    EXPECT_FALSE(rocks->GetInstance());
    RunFrames();
    EXPECT_EQ(rocks->pool()->NumFreeObjects(), 2);
    // second went back before first, so it comes out first.
    EXPECT_EQ(rocks->GetInstance().get(), second);
    EXPECT_EQ(second->parent()->name(), "Pool of PF_Rock");
}

TEST_F(Pools, NeverHandOutADestroyedInstance) {
    const Shared<PoolHandler> rocks = PoolManager::CreatePool("PF_Rock", 2, false, true);
    // The destroyed rock still belonged to the pool, which must pass over it, give out the living
    // one and then report itself empty.
    rocks->pool()->containerObj()->children().front()->DestroyNow();
    EXPECT_TRUE(rocks->GetInstance()->alive());
    EXPECT_FALSE(rocks->HasAvailableInstances());
    EXPECT_FALSE(rocks->GetInstance());
}

TEST_F(Pools, AreBuiltWithTheLargestRequestUnlessTheAreaHasASize) {
    // Requests for 5 and 3 share one handler and the larger one counts, so Build makes 5 rocks,
    // not 3 or 8.
    const Shared<PoolHandler> rocks = PoolManager::RequestPool("PF_Rock", 5);
    EXPECT_EQ(PoolManager::RequestPool("PF_Rock", 3), rocks);
    // A name without a template still gets a handler, not null; it simply stays invalid after
    // Build.
    const Shared<PoolHandler> missing = PoolManager::RequestPool("PF_Missing", 3);
    EXPECT_FALSE(rocks->GetInstance());
    PoolManager::Build();
    EXPECT_EQ(rocks->pool()->Size(), 5);
    EXPECT_FALSE(missing->isValid());

    // The rule file's name ends in the level and area that PreBuild is given. Its poolSize of 2
    // outranks the request for 5.
    DefinitionsManager::SharedInstance()->InitializeWithContent(
        GameRuleFiles(), {{"Rules/NPC_Pools_level_0_area2", "<Definition sku='PF_Rock' poolSize='2'/>"}});
    PoolManager::PreBuild("level_0", "area2");
    const Shared<PoolHandler> renewed = PoolManager::RequestPool("PF_Rock", 5);
    PoolManager::Build();
    EXPECT_EQ(renewed->pool()->Size(), 2);
    // The pool of the earlier area is gone, so its old handler is dead while renewed works.
    EXPECT_FALSE(rocks->isValid());
}

/// Asks for a pool of its riders when it is made, as a vehicle's passenger seats do.
class Seats : public Component {
    CLASS(Seats, Component)

    void OnCreate() override { PoolManager::RequestPool("PF_Rock", 2); }
};

// The template below names this component as text, so the type has to be described under that
// name.
DESCRIBE(Seats)

TEST_F(Pools, ThatTheInstancesOfABuiltPoolRequestAreBuiltTooAndAMissingOneOnce) {
    PackageTemplate("PF_Cart", "{'components': {'Seats': {}}}");
    const Shared<PoolHandler> carts = PoolManager::RequestPool("PF_Cart", 3);
    const Shared<PoolHandler> missing = PoolManager::RequestPool("PF_Missing", 1);
    // Making the carts runs Seats::OnCreate, which requests rocks while Build is at work. Build
    // has to pick up such late requests too, but must not keep retrying PF_Missing, or it would
    // not end.
    PoolManager::Build();
    ASSERT_TRUE(carts->isValid());
    const Shared<PoolHandler> riders = PoolManager::GetHandler("PF_Rock");
    ASSERT_TRUE(riders && riders->isValid());
    EXPECT_EQ(riders->pool()->Size(), 2);
    EXPECT_FALSE(missing->isValid());
}

/// Takes real time to make, as a big creature does, and asks for a pool of riders at its second making only.
class Slow : public Component {
    CLASS(Slow, Component)

public:
    // Real seconds one instance costs. Both statics outlive a test, so each test that uses Slow
    // sets them first.
    static inline double s_seconds = 0.002;
    static inline int s_made = 0;

private:
    void OnCreate() override {
        Time::SkipReal(s_seconds);
        // Fires when the count reaches exactly 2; a test that starts the count at 10 therefore
        // gets no rock pool.
        if (++s_made == 2) PoolManager::RequestPool("PF_Rock", 2);
    }
};

DESCRIBE(Slow)

TEST_F(Pools, RebuiltDuringPlayMakeWhatTheFrameHasNoTimeForLaterAndHandOutInTheSameOrder) {
    Slow::s_seconds = 0.002;
    Slow::s_made = 0;
    PackageTemplate("PF_Boulder", "{'components': {'Slow': {}, 'PoolReturnOnDisable': {}}}");
    const Shared<PoolHandler> boulders = PoolManager::RequestPool("PF_Boulder", 7);
    // At 2 ms an instance, the second is begun with 2 of the 3 ms spent and ends at 4, so Rebuild
    // stops with two made and five owed.
    PoolManager::Rebuild();
    ASSERT_TRUE(boulders->isValid());
    const Ptr<Pool> pool = boulders->pool();
    EXPECT_EQ(Slow::s_made, 2) << "3 ms of the frame";
    // Instances still owed count as free, since they are made on demand.
    EXPECT_EQ(pool->NumFreeObjects(), 7);

    std::vector<Ptr<SceneObject>> handed;
    for (int i = 0; i < 3; ++i) handed.push_back(boulders->GetInstance());
    EXPECT_EQ(Slow::s_made, 3) << "the third is made as it is asked for";
    EXPECT_EQ(PoolManager::GetHandler("PF_Rock")->pool()->Size(), 2) << "what the second asked for is built with it";
    handed[0]->SetActive(false);
    // The returned boulder must queue behind the four still owed, so all four are made in this
    // frame, though they take 8 ms.
    RunFrames(1);
    EXPECT_EQ(Slow::s_made, 7) << "what comes back is freed behind what is owed";
    // Four boulders made in that frame, then the returned one: eight handed out in all, of which
    // the first seven differ.
    for (int i = 0; i < 5; ++i) handed.push_back(boulders->GetInstance());
    EXPECT_EQ(handed.back(), handed[0]);
    EXPECT_EQ(std::set(handed.begin(), handed.end() - 1).size(), 7u);
    EXPECT_EQ(pool->Size(), 7);
}

TEST_F(Pools, RebuiltDuringPlayMakeAFewMillisecondsOfInstancesAFrame) {
    Slow::s_seconds = 0.0012;
    // Starting at 10 keeps Slow from asking for rocks, which would blur the count.
    Slow::s_made = 10;
    PackageTemplate("PF_Boulder", "{'components': {'Slow': {}}}");
    const Shared<PoolHandler> boulders = PoolManager::RequestPool("PF_Boulder", 9);
    PoolManager::Rebuild();
    // The first entry is what Rebuild makes itself. At 1.2 ms each, the third starts at 2.4 ms and
    // ends past 3, so three are made at a time until all nine exist.
    std::vector<int> made{Slow::s_made - 10};
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames(1);
        made.push_back(Slow::s_made - 10);
    }
    EXPECT_THAT(made, testing::ElementsAre(3, 6, 9, 9));
    EXPECT_EQ(boulders->pool()->containerObj()->children().size(), 9u);
}

TEST_F(Pools, OfARunNeverGrowAndARowWithoutItsSizeGivesNone) {
    // The row names PF_Rock without a poolSize, which counts as none. PF_Pebble has no row, so its
    // request for 2 stands.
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
    // A Ref turns false once its object is destroyed, which tells whether the rock in use
    // survived.
    const Ref<SceneObject> used = rocks->GetInstance();
    // Going from 3 to 1 removes the two free rocks and spares the one in use.
    PoolManager::ResizePool("PF_Rock", 1);
    RunFrames();
    EXPECT_TRUE(used);
    // A negative size empties the pool, and then even the rock in use goes.
    PoolManager::ResizePool("PF_Rock", -3);
    RunFrames();
    EXPECT_FALSE(used);
    EXPECT_EQ(rocks->pool()->Size(), 0);
}

TEST_F(Pools, WriteHowFarTheyGrewAsARuleFile) {
    // The report is written relative to the current folder, so work in the scratch one.
    std::filesystem::current_path(scratchFolder());
    PoolManager::sm_printPools = true;
    PoolManager::setPoolLimits(PoolManager::PoolLimits::Unlimited);
    PoolManager::PreBuild("level_0", "area2");
    const Shared<PoolHandler> rocks = PoolManager::RequestPool("PF_Rock", 9);
    PoolManager::Build();
    // Nine were requested but three are in use; the report gives the three, in the form PreBuild
    // reads.
    for (int i = 0; i < 3; ++i) rocks->GetInstance();
    RunFor(10.5);
    EXPECT_EQ(Files::Read("NPC_Pools_level_0_area2.xml"),
              "<Definitions>\n<Definition sku=\"PF_Rock\" poolSize=\"3\"/>\n</Definitions>\n");
}

TEST_F(Pools, APartialClearDropsTheTemporaryOnesAWholeClearEveryOneAndBothLetGoOfWhatNothingHolds) {
    PackageTemplate("PF_Tree", "{'components': {'PoolReturnOnDisable': {}}}");
    Package("Notes/Left.txt", "left");
    const Shared<PoolHandler> rocks = PoolManager::CreatePool("PF_Rock", 1, false, true);
    const Shared<PoolHandler> trees = PoolManager::CreatePool("PF_Tree", 1, false, false);
    // The weak pointer does not keep the asset alive, so it expires as soon as the resource cache
    // lets go.
    std::weak_ptr<TextAsset> note = Resources::Load<TextAsset>("Notes/Left");
    ASSERT_FALSE(note.expired());

    // The last argument of CreatePool marks a pool as temporary: rocks go, trees stay.
    PoolManager::Clear(false);
    EXPECT_FALSE(rocks->isValid() || PoolManager::ContainsPool("PF_Rock"));
    EXPECT_TRUE(trees->isValid() && PoolManager::GetHandler("PF_Tree") == trees);
    EXPECT_TRUE(note.expired());

    note = Resources::Load<TextAsset>("Notes/Left");
    PoolManager::Clear(true);
    EXPECT_FALSE(trees->isValid() || PoolManager::ContainsPool("PF_Tree"));
    EXPECT_TRUE(note.expired());
    // Lets pending destruction finish before checking that the manager has no containers left.
    RunFrames();
    EXPECT_TRUE(PoolManager::instance()->object().children().empty());
}

TEST_F(Pools, APartialClearOfTheInterfaceKeepsLastingPoolsAndTheCallersContainer) {
    SceneObject& panel = *SceneObject::Create("panel");
    // This pool lives under the caller's panel, which the clear must empty but not destroy.
    const auto temporary = UIPoolManager::CreatePool(*SceneObject::CreateDormant("PF_Text"), panel, 2, false, true);
    const auto lasting = UIPoolManager::CreatePool(*SceneObject::CreateDormant("PF_Icon"), 1, false, false);
    // Pools are found by the object's name, so another PF_Text gives the existing pool whatever
    // the other arguments say.
    EXPECT_EQ(UIPoolManager::CreatePool(*SceneObject::CreateDormant("PF_Text"), 9, true, false), temporary);
    UIPoolManager::Clear(false);
    RunFrames();
    EXPECT_TRUE(panel.alive() && panel.children().empty());
    EXPECT_FALSE(temporary->isValid() || UIPoolManager::GetHandler("PF_Text"));
    EXPECT_TRUE(lasting->GetInstance());
}

TEST_F(Pools, ATimedInstanceReturnsOnceItsTimerWasStarted) {
    // There is no PoolReturnOnDisable here: the timer component itself has to bring the spark
    // back.
    PackageTemplate("PF_Spark", "{'components': {'DisableInSeconds': {'activeTime': 0.5, 'alwaysActive': false}}}");
    const Shared<PoolHandler> sparks = PoolManager::CreatePool("PF_Spark", 1, false, true);
    const Ptr<SceneObject> spark = sparks->GetInstance();
    // Twice the active time passes without effect, because the timer is not running before
    // Activate.
    RunFor(1);
    spark->GetComponent<DisableInSeconds>()->Activate();
    RunFor(0.4);
    EXPECT_TRUE(spark->activeSelf());
    // 0.4 + 0.2 s is past the 0.5 s of activeTime.
    RunFor(0.2);
    EXPECT_TRUE(sparks->HasAvailableInstances());
}

}  // namespace
}  // namespace game
