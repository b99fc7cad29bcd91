/*
 * Checks how world entities decide who may eat them, what they pay, and how the shared
 * EntityManager ticks, hides, finds and culls them. The fixture loads a small table of definitions
 * first, and its Spawn helper builds a creature from a template, registers it with the manager and
 * spawns it. Tests then drive the manager or the entity by calling its updates directly and by
 * broadcasting game events, so each test controls when a tick happens. Counting components stand
 * in for real parts and show which ticks ran.
 */
#include "game/world/entities/Entity.h"

#include "engine/render/Camera.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/collectibles/CollectibleEntity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/CircleArea2D.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using enum DragonTier;

/// Counts its ticks, and may do something in them.
class TickCounter : public ISpawnable {
    CLASS(TickCounter, ISpawnable)

public:
    void Spawn(ISpawner*) override {}
    // Counts before calling the hook, so a tick whose hook removes entities, even its own, is
    // already on record.
    void CustomUpdate() override {
        ++ticks;
        // Calling an empty std::function throws, and most counters here never get a hook.
        if (onTick) onTick();
    }

    int ticks = 0;
    std::function<void()> onTick;
};

DESCRIBE(TickCounter)

// More kinds of part, for an entity with more of them.
class SecondCounter : public TickCounter {
    // Deriving from TickCounter lets GetComponents<TickCounter>() collect all four kinds, so one
    // loop can read their counts.
    CLASS(SecondCounter, TickCounter)
};
class ThirdCounter : public TickCounter {
    CLASS(ThirdCounter, TickCounter)
};
class FourthCounter : public TickCounter {
    CLASS(FourthCounter, TickCounter)
};

DESCRIBE(SecondCounter)
DESCRIBE(ThirdCounter)
DESCRIBE(FourthCounter)

class EntityTest : public EngineTest {
protected:
    EntityTest() {
        // The rows differ in their tiers: Lamb names none, Bull can be held from tier 2 but eaten
        // only from tier 3, and Statue has -1, which the tests expect to keep it inedible even at
        // TIER_6.
        DefinitionsManager::SharedInstance()->InitializeWithContent({{"ENTITIES", {"rows"}}}, {{"rows", R"(<Definitions>
            <Definition sku="Lamb" isEdible="true" rewardScore="10" rewardCoins="4" rewardPC="1"/>
            <Definition sku="Bull" isEdible="true" edibleFromTier="3" canBeGrabed="true" grabFromTier="2"/>
            <Definition sku="Statue" isEdible="true" edibleFromTier="-1"/>
            </Definitions>)"}});
    }

    // The sku is pasted into the template text as it is, so it must not contain a quote. One
    // without a row in the table is allowed.
    Entity& Spawn(const std::string& sku, Vec3 position = {}) {
        SceneObject& source = MakeTemplate("{'components': {'Entity': {'sku': '" + sku + "'}, 'TickCounter': {}}}");
        Entity& entity = *source.Instantiate(position, Quat::identity)->GetComponent<Entity>();
        EntityManager::instance()->RegisterEntity(&entity);
        entity.Spawn(nullptr);
        return entity;
    }
};

TEST_F(EntityTest, TiersDecideWhoCanEatAndHoldIt) {
    const Entity& bull = Spawn("Bull");
    EXPECT_TRUE(bull.hasToShowTierNeeded(TIER_1));
    EXPECT_FALSE(bull.CanBeSmashed(TIER_1));
    // Tier 2 falls between the two limits of the Bull: it may be held, not yet eaten, and being
    // able to hold it is enough to drop the hint about the tier needed.
    EXPECT_TRUE(bull.CanBeHolded(TIER_2) && !bull.IsEdible(TIER_2) && !bull.hasToShowTierNeeded(TIER_2));
    EXPECT_TRUE(bull.IsEdible(TIER_3));
    EXPECT_TRUE(Spawn("Lamb").IsEdible(TIER_0));
    EXPECT_FALSE(Spawn("Statue").IsEdible(TIER_6));
    // An unknown sku still gives an entity that can be asked about its tiers; it answers COUNT.
    EXPECT_EQ(Spawn("NoSuchRow").MinSmashTier(), COUNT);
}

TEST_F(EntityTest, PaysCoinsOnlyWhenGoldenAndTakesPowerUpsWhenTold) {
    Entity& lamb = Spawn("Lamb");
    // The bonus is added after the lamb has spawned, so the first reward must still be the plain
    // 10 of its row. Coins are 0 although the row says 4, because the lamb is not golden yet.
    Entity::AddScoreMultiplier(50);
    Reward reward = lamb.GetOnKillReward(DyingReason::EATEN);
    EXPECT_EQ(std::tuple(reward.score, reward.coins, reward.pc, reward.origin), std::tuple(10.f, 0.f, 0, "Lamb"));

    // Only this event makes the living lamb take the bonus: 50 counts as a percentage, so 10
    // becomes 15. Turning golden then releases the 4 coins.
    Broadcaster::Broadcast<BroadcastEventType::APPLY_ENTITY_POWERUPS>();
    lamb.SetGolden(EntityGoldMode::Gold);
    reward = lamb.GetOnKillReward(DyingReason::EATEN);
    EXPECT_EQ(std::tuple(reward.score, reward.coins), std::tuple(15.f, 4.f));
}

TEST_F(EntityTest, ATickThatRemovesOthersSkipsThemAndTicksTheRestOnce) {
    EntityManager& manager = *EntityManager::instance();
    std::vector<TickCounter*> counters;
    for (int i = 0; i < 6; ++i) counters.push_back(Spawn("Lamb").GetComponent<TickCounter>());
    // This update must tick nobody. If it did, the counts compared at the end would be one higher.
    manager.CustomUpdate();  // no level yet

    // Entity 4 removes one that has already ticked (5), itself, and two still to come (2 and 0).
    // The expected string fits a walk from the last registered to the first: 5 and 4 tick, then 3,
    // 2 is skipped, 1 ticks, 0 is skipped, which reads 010111 from entity 0 upwards.
    counters[4]->onTick = [&] {
        for (const int victim : {5, 4, 2, 0}) manager.UnregisterEntity(counters[victim]->GetComponent<Entity>());
    };
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    manager.CustomUpdate();
    std::string ticks;
    for (const TickCounter* counter : counters) ticks += std::to_string(counter->ticks);
    EXPECT_EQ(ticks, "010111");
}

// The developer's switch hides the views of every creature, those already there and those that come later.
TEST_F(EntityTest, CreaturesHiddenByTheDevelopersSwitchStayHiddenAsMoreCome) {
    const auto withView = [&] {
        SceneObject& source = MakeTemplate("{'components': {'Entity': {'sku': 'Lamb'}}, 'children': {'view': {}}}");
        Entity& entity = *source.Instantiate()->GetComponent<Entity>();
        EntityManager::instance()->RegisterEntity(&entity);
        entity.Spawn(nullptr);
        return entity.object().Find("view");
    };
    const Ptr<SceneObject> before = withView();
    EntityManager::instance()->setDebug_EntitiesVisibility(false);
    const Ptr<SceneObject> after = withView();
    EXPECT_FALSE(before->activeSelf() || after->activeSelf());
    // Switching back on must also reach the view that arrived while the switch was off.
    EntityManager::instance()->setDebug_EntitiesVisibility(true);
    EXPECT_TRUE(before->activeSelf() && after->activeSelf());
}

// However many parts it has, its tick ticks each of them once and passes over one that is gone, in the copy too.
TEST_F(EntityTest, ItsTickTicksEachOfItsOtherPartsOnceAndNoneThatIsGone) {
    static constexpr const char* KINDS[] = {"TickCounter", "SecondCounter", "ThirdCounter", "FourthCounter"};
    for (size_t count = 1; count <= std::size(KINDS); ++count) {
        SCOPED_TRACE(fmt::format("{} parts", count));
        std::string parts;
        // Doubled braces give literal ones, so a count of 2 appends ", 'TickCounter': {},
        // 'SecondCounter': {}" to the template.
        for (const char* kind : std::span(KINDS).first(count)) parts += fmt::format(", '{}': {{}}", kind);
        SceneObject& source = MakeTemplate("{'components': {'Entity': {'sku': 'Lamb'}" + parts + "}}");
        Entity& copy = *source.Instantiate({}, Quat::identity)->GetComponent<Entity>();
        // The template's own entity is ticked as well as its copy, which shows that each one ticks
        // its own parts and not those of the other.
        for (Entity* entity : {source.GetComponent<Entity>().get(), &copy}) {
            const std::vector<TickCounter*> counters = entity->GetComponents<TickCounter>();
            // An assertion that ends the test, since back() on an empty vector is undefined.
            ASSERT_EQ(counters.size(), count);
            entity->CustomUpdate();
            // The last part is read now because its pointer must not be used once it is destroyed.
            EXPECT_EQ(counters.back()->ticks, 1);
            counters.back()->DestroyNow();
            entity->CustomUpdate();
            // Stops short of the destroyed part. With a count of 1 nothing is compared, but the
            // tick above still had to pass over the missing part.
            for (size_t i = 0; i + 1 < count; ++i) EXPECT_EQ(counters[i]->ticks, 2) << KINDS[i];
        }
    }
}

TEST_F(EntityTest, QueriesFindByCircleByStripAndByNearness) {
    const EntityManager& manager = *EntityManager::instance();
    // The depth of 40 is there to show that the 2D queries look at x and y alone.
    Entity& left = Spawn("Lamb", {-3, 0, 40});
    Entity& right = Spawn("Lamb", {3, 0, 0});
    Entity& bull = Spawn("Bull", {0, 1, 0});
    // From (-1, 0) the left lamb is exactly 2 away, so the edge counts as inside; the bull is
    // about 1.41 away and the right lamb 4. ElementsAre also fixes the order, here that of
    // registration.
    EXPECT_THAT(manager.GetEntitiesInRange2D({-1, 0}, 2.f), testing::ElementsAre(&left, &bull));
    // The bull is nearest at 1 but needs tier 3, so it is not the answer for TIER_0. Both lambs
    // are 3 away in the plane, and the right one is expected.
    EXPECT_EQ(manager.GetEntityInRangeNearest2D({}, 3.f, TIER_0), &right);
    // Looking right from the origin, the left lamb is behind and the bull sits 1 above the start,
    // which leaves the right lamb, 3 along the line.
    EXPECT_THAT(manager.GetEntitiesIn({}, Vec2::right, 1.f, 3.f), testing::ElementsAre(&right));

    // Three entities are in range but the array holds two, so the count returned is limited by the
    // room given.
    std::array<Entity*, 2> room;
    EXPECT_EQ(manager.GetOverlapingEntities({}, 10.f, room), 2);
    // Nobody unregisters this entity by hand: destroying its object must take it off the manager's
    // list.
    right.object().DestroyNow();
    EXPECT_EQ(manager.entities().size(), 2u);
}

TEST_F(EntityTest, WhatTheCameraHasLeftBehindGoesAndWithoutACameraNothingIsCulled) {
    EntityManager& manager = *EntityManager::instance();
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    Entity& near = Spawn("Lamb", {2, 0, 0});
    Entity& behind = Spawn("Lamb", {500, 0, 0});
    Entity& kept = Spawn("Lamb", {-500, 0, 0});
    kept.setDieOutsideFrustum(false);

    manager.CustomLateUpdate();
    EXPECT_TRUE(behind.object().activeSelf()) << "no camera, no culling";

    SceneObject& eye = *MakeTemplate("{'components': {'Camera': {'fieldOfView': 30}, 'GameCamera': {}}}")
                            .Instantiate(Vec3{0.f, 0.f, -20.f}, Quat::identity);
    eye.GetComponent<Camera>()->setPixelRect({0.f, 0.f, 1280.f, 720.f});
    GameCamera& camera = *eye.GetComponent<GameCamera>();
    // No frame runs in this test, so the camera's pixel data and bounds are refreshed by hand,
    // after the pixel rect is set and before the manager culls.
    camera.UpdatePixelData();
    camera.UpdateBounds();
    // Confirms that the new camera is the one the game knows; otherwise the next update would
    // again run without a camera and prove nothing.
    ASSERT_EQ(InstanceManager::gameCamera(), &camera);
    manager.CustomLateUpdate();
    EXPECT_EQ(std::tuple(near.object().activeSelf(), behind.object().activeSelf(), kept.object().activeSelf()),
              std::tuple(true, false, true));
}

TEST_F(EntityTest, ATicketOnceSeenGoesOnlyAfterItsSecondsOutOfView) {
    SceneObject& eye = *MakeTemplate("{'components': {'Camera': {'fieldOfView': 30}, 'GameCamera': {}}}")
                            .Instantiate(Vec3{0.f, 0.f, -20.f}, Quat::identity);
    eye.GetComponent<Camera>()->setPixelRect({0.f, 0.f, 1280.f, 720.f});
    GameCamera& camera = *eye.GetComponent<GameCamera>();
    camera.UpdatePixelData();
    camera.UpdateBounds();
    SceneObject& source = MakeTemplate(
        "{'components': {'Ticket': {'sku': 'Lamb', 'timeOutsideScreen': 1}, 'CircleArea2D': {'radius': 1}}}");
    Ticket& ticket = *source.Instantiate()->GetComponent<Ticket>();
    ticket.Spawn(nullptr);
    const auto shownAfter = [&](double seconds) {
        // The small tolerance keeps rounding left over from the repeated subtraction from adding
        // one more frame.
        for (double left = seconds; left > 1e-6; left -= Time::Delta()) {
            // The ticket is not registered with the manager, so it is ticked by hand, and no
            // longer once it has been switched off.
            if (ticket.object().activeSelf()) ticket.CustomUpdate();
            RunFrames();
        }
        return ticket.object().activeSelf();
    };
    // Three seconds is well past the limit of 1, so time in view must not count towards it.
    EXPECT_TRUE(shownAfter(3.0)) << "in view it stays";
    ticket.transform().setPosition({500.f, 0.f, 0.f});
    // 0.7 seconds out of view is under the limit of 1; the 0.5 that follow bring it to 1.2.
    EXPECT_TRUE(shownAfter(0.7));
    EXPECT_FALSE(shownAfter(0.5)) << "a second out of view";
}

}  // namespace
}  // namespace game
