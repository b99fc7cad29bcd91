/*
 * Sets up rings, chests, eggs and a random reward, and checks which places are used, what
 * collecting does and what it pays. The tests of chests and eggs keep to one order: make the
 * places, run frames, then call OnLevelLoaded, which picks the places that stay and hands the
 * chests their records. Process later settles the run for the egg and the key. The manager is used
 * through static calls, so the fixture creates it in its constructor, before a test begins.
 */
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "game/assets/ShippedBundles.h"
#include "game/china/features/tutorial/CNMapChestToggle.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/menus/map/MapMarker.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/rewards/chests/Chest.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/chests/ChestViewController.h"
#include "game/profile/TutorialStep.h"
#include "game/world/collectibles/Collectible.h"
#include "game/world/collectibles/CollectibleEntity.h"
#include "game/world/collectibles/CollectibleViewControl.h"
#include "game/world/collectibles/CollectiblesManager.h"

namespace game {
namespace {

/// A player well past the first runs, in a level with places for chests and eggs.
class CollectibleTest : public RewardsFixture {
protected:
    CollectibleTest() {
        user().setGamesPlayed(10);
        CollectiblesManager::CreateInstance(true);
    }

    // `kind` is the component to put on the object and `fields` its values as an object literal.
    // The name matters too: a chest's record keeps it as the spawn point, and the first egg's
    // place is known by it.
    SceneObject& Place(const std::string& kind, const std::string& name, const std::string& fields = "{}") {
        SceneObject& place = *MakeTemplate("{'components': {'" + kind + "': " + fields + "}}").Instantiate();
        place.setName(name);
        return place;
    }

    static int Alive(std::string_view tag) { return static_cast<int>(Scenes::FindAllWithTag(tag).size()); }
};

TEST_F(CollectibleTest, AFlownRingGlowsAQuarterOfASecondThenFadesAnotherAndASpawnStartsItOver) {
    RingViewControl& ring = *MakeTemplate("{'components': {'Entity': {'sku': 'Ring'}, 'RingViewControl': {}}}")
                                 .Instantiate()
                                 ->GetComponent<RingViewControl>();
    const auto finishedAfter = [this, &ring](double seconds) {
        for (double left = seconds; left > 1e-6; left -= Time::Delta()) {
            ring.CustomUpdate();
            RunFrames();
        }
        return ring.HasCollectAnimationFinished();
    };
    for (int spawn = 0; spawn < 2; ++spawn) {
        SCOPED_TRACE(spawn);
        ring.Spawn(nullptr);
        EXPECT_FALSE(finishedAfter(1.0)) << "idle until flown through";
        ring.Collect();
        // The glow and the fade take 0.25 s each, 0.5 s together: not over after 0.4 s, over after
        // 0.6 s. The second pass then spawns the finished ring again and expects the same times.
        EXPECT_FALSE(finishedAfter(0.4));
        EXPECT_TRUE(finishedAfter(0.2));
    }
}

TEST_F(CollectibleTest, ChestsGetPlacesForTheDayAndTheSurplusWaits) {
    Place("CollectibleChest", "ChestBarn");
    Place("CollectibleChest", "ChestWell");
    // Needs tier 5, out of this player's reach, so only the two places above can take a chest, and
    // the day's other three chests keep an empty spawn point.
    Place("CollectibleChest", "ChestHigh", "{'requiredTier': 'TIER_5'}");
    RunFrames();
    CollectiblesManager::OnLevelLoaded();
    ASSERT_EQ(CollectiblesManager::chests().size(), 2u) << "five chests, two places that this player may reach";
    RunFrames();
    EXPECT_EQ(Alive(CollectibleChest::TAG), 2);

    std::vector<std::string> placed;
    for (const Shared<Chest>& chest : ChestManager::dailyChests()) {
        if (!chest->spawnPointID().empty()) placed.push_back(chest->spawnPointID());
    }
    std::ranges::sort(placed);
    EXPECT_EQ(placed, (std::vector<std::string>{"ChestBarn", "ChestWell"}));

    // The next run of the day finds them where they were, though a third place has come to draw from.
    const auto recordAt = [](std::string_view place) {
        return *std::ranges::find(ChestManager::dailyChests(), place, &Chest::spawnPointID);
    };
    // These shared pointers keep the records themselves, so that after the places are destroyed
    // and made again the test can ask for the very same record, not just one like it.
    const Shared<Chest> wellRecord = recordAt("ChestWell"), barnRecord = recordAt("ChestBarn");
    Scenes::FindObject("ChestBarn")->Destroy();
    Scenes::FindObject("ChestWell")->Destroy();
    RunFrames();
    // The new place comes first and the old two in reverse order, so a chest that merely took the
    // next place in line would not match.
    Place("CollectibleChest", "ChestCave");
    SceneObject& well = Place("CollectibleChest", "ChestWell");
    SceneObject& barn = Place("CollectibleChest", "ChestBarn");
    RunFrames();
    CollectiblesManager::OnLevelLoaded();
    const Ptr<CollectibleChest> atWell = well.GetComponent<CollectibleChest>();
    EXPECT_EQ(atWell->chestData(), wellRecord);
    EXPECT_EQ(barn.GetComponent<CollectibleChest>()->chestData(), barnRecord);
    EXPECT_EQ(atWell->chestData()->spawnPointID(), "ChestWell");
    EXPECT_EQ(CollectiblesManager::GetClosestActiveChest(well.transform().position()), atWell);
}

TEST_F(CollectibleTest, AChestIsFoundByTheDragonAloneNotByACreatureWalkingIntoIt) {
    SceneObject& place = Place("CollectibleChest", "ChestCave");
    SceneObject& spider = *MakeTemplate("{'components': {'SphereCollider': {}}}").Instantiate();
    SceneObject& dragon = *MakeTemplate("{'components': {'SphereCollider': {}}}").Instantiate();
    dragon.setTag("Player");
    RunFrames();
    CollectiblesManager::OnLevelLoaded();
    Component& chest = *place.GetComponent<CollectibleChest>();
    const Ptr<CollectibleChest> found = place.GetComponent<CollectibleChest>();
    // The spider goes first, since after the dragon's touch the chest is already collected. The
    // two objects differ only in the tag, which is what decides.
    chest.OnTriggerEnter(*spider.GetComponent<Collider>());
    EXPECT_FALSE(found->collected());
    EXPECT_EQ(found->chestData()->state(), Chest::State::NOT_COLLECTED);
    EXPECT_EQ(CollectiblesManager::GetClosestActiveChest({}), found) << "a pet may look for it";
    chest.OnTriggerEnter(*dragon.GetComponent<Collider>());
    EXPECT_TRUE(found->collected());
    EXPECT_FALSE(CollectiblesManager::GetClosestActiveChest({})) << "found, it is looked for no more";
}

TEST_F(CollectibleTest, AnAdvertsChestIsMarkedAsSuchAndOpensOnItsCoins) {
    LoadShippedBundles();
    KPXAdsManager& ads = *KPXAdsManager::instance();
    ASSERT_TRUE(ads.videoChestEnabled());
    std::vector<SceneObject*> places;
    for (int i = 0; i < 6; ++i) {
        SceneObject& place = *Resources::LoadTemplate("Levels/PF_ChestPlace")->Instantiate();
        place.setName(fmt::format("Chest{}", i));
        places.push_back(&place);
    }
    RunFrames();
    CollectiblesManager::OnLevelLoaded();
    // Three of the day's chests are found first, so that the order pays gems where the advert's chest comes.
    int found = 0;
    for (const Ref<CollectibleChest>& chest : CollectiblesManager::chests()) {
        const bool video = ads.IsCNVideoChest(chest->chestData());
        const Ptr<MapMarker> marker = chest->GetComponentInChildren<MapMarker>(true);
        ASSERT_TRUE(marker);
        EXPECT_EQ(marker->cnVideoChest, video) << chest->object().name();
        if (!video && found < 3) {
            chest->chestData()->ChangeState(Chest::State::PENDING_REWARD);
            ++found;
        }
    }
    ASSERT_EQ(found, 3);
    int videos = 0;
    for (const Ref<CollectibleChest>& chest : CollectiblesManager::chests()) {
        if (!ads.IsCNVideoChest(chest->chestData())) continue;
        ++videos;
        chest->chestData()->ChangeState(Chest::State::PENDING_REWARD);
        const int order = std::max(chest->chestData()->collectionOrder(), 1);
        // Guards the check below: if the order paid SC anyway, seeing SC in the view would not
        // show that the advert's chest overrides it. Initialize is called again so that the view
        // shows the reward for the changed state.
        ASSERT_NE(ChestManager::GetRewardData(order)->type, Chest::RewardType::SC) << "its order's own reward";
        chest->Initialize(chest->chestData());
        EXPECT_EQ(chest->GetComponentInChildren<ChestViewController>(true)->rewardType(), Chest::RewardType::SC);
    }
    // Without this the loop would also pass when it skipped every chest.
    EXPECT_GT(videos, 0);
}

TEST_F(CollectibleTest, TheMapsSwitchShowsAndHidesTheMarksOfTheAdvertsChestsOnly) {
    LoadShippedBundles();
    KPXAdsManager& ads = *KPXAdsManager::instance();
    ads.videoChestMinMapEnable = false;
    for (int i = 0; i < 6; ++i)
        Resources::LoadTemplate("Levels/PF_ChestPlace")->Instantiate()->setName(fmt::format("Chest{}", i));
    RunFrames();
    CollectiblesManager::OnLevelLoaded();
    // Tells whether each marker shows, for the adverts' chests or for the others, in the manager's
    // order, so two calls can be compared entry by entry.
    const auto marks = [&](bool video) {
        std::vector<bool> shown;
        for (const Ref<CollectibleChest>& chest : CollectiblesManager::chests()) {
            if (ads.IsCNVideoChest(chest->chestData()) == video)
                shown.push_back(chest->GetComponentInChildren<MapMarker>(true)->showMarker());
        }
        return shown;
    };
    const std::vector<bool> others = marks(false);
    ASSERT_FALSE(others.empty());
    // An empty list would equal any expectation of its own size, so the checks in the loop would
    // prove nothing.
    ASSERT_FALSE(marks(true).empty());
    SceneObject& toggle = *Resources::LoadTemplate(CNMapChestToggle::PATH)->Instantiate();
    RunFrames();
    // Each call flips the switch, which starts off, so three calls give on, off, on.
    for (const bool on : {true, false, true}) {
        toggle.GetComponent<CNMapChestToggle>()->Toggled();
        EXPECT_EQ(ads.videoChestMinMapEnable, on);
        EXPECT_EQ(marks(true), std::vector<bool>(marks(true).size(), on)) << on;
        EXPECT_EQ(marks(false), others);
    }
    // The flag belongs to the shared instance, so it is put back for whatever runs next.
    ads.videoChestMinMapEnable = false;
}

TEST_F(CollectibleTest, TheFirstEggLiesInItsOwnPlaceAndLaterOnesAnywhere) {
    Place("CollectibleEgg", "EggCave");
    // Placed second, so being first in line cannot explain why it is the one chosen.
    Place("CollectibleEgg", std::string(CollectibleEgg::FIRST_EGG_NAME));
    RunFrames();
    CollectiblesManager::OnLevelLoaded();
    ASSERT_TRUE(CollectiblesManager::egg());
    EXPECT_EQ(CollectiblesManager::egg()->object().name(), CollectibleEgg::FIRST_EGG_NAME);
    RunFrames();
    EXPECT_EQ(Alive(CollectibleEgg::TAG), 1);

    // Process acts on the state: it completes the tutorial step for an egg found in the run and
    // lets go of the egg, so the state is set first.
    CollectiblesManager::egg()->SetState(Collectible::State::COLLECTED);
    CollectiblesManager::Process();
    EXPECT_TRUE(user().IsTutorialStepCompleted(TutorialStep::FIRST_EGG_COLLECTED));
    EXPECT_FALSE(CollectiblesManager::egg());
}

TEST_F(CollectibleTest, TwoTicketsInOneRunGrantOneKey) {
    CollectiblesManager::OnLevelLoaded();
    const int64_t keys = user().GetCurrency(Currency::KEYS);
    Messenger::Broadcast<MessengerEvents::TICKET_COLLECTED>();
    Messenger::Broadcast<MessengerEvents::TICKET_COLLECTED>();
    CollectiblesManager::Process();
    EXPECT_EQ(user().GetCurrency(Currency::KEYS), keys + 1);
    // After Process the manager no longer listens for tickets, so this third one leaves the flag
    // cleared.
    Messenger::Broadcast<MessengerEvents::TICKET_COLLECTED>();
    EXPECT_FALSE(CollectiblesManager::keyCollected()) << "nothing listens between runs";
}

TEST_F(CollectibleTest, ARandomRewardPaysOnePartByWeightAndNoOrigin) {
    DefinitionsManager::SharedInstance()->InitializeWithContent({{"ENTITIES", {"rows"}}}, {{"rows", R"(<Definitions>
        <Definition sku="Bag" rewardCoins="8" rewardScore="5" category="loot"/></Definitions>)"}});
    SceneObject& source = MakeTemplate(R"({'components': {'CollectibleRandomRewardEntity': {'sku': 'Bag',
        'probability': {'elements': [{'label': 'coins', 'probability': 0.75}, {'label': 'score', 'probability': 0.25}]}}}})");
    auto& bag = *source.Instantiate()->GetComponent<CollectibleRandomRewardEntity>();
    int coins = 0;
    for (int i = 0; i < 400; ++i) {
        const Reward reward = bag.GetOnKillReward(IEntity::DyingReason::EATEN);
        EXPECT_TRUE(reward.origin.empty() && reward.category.empty());
        EXPECT_NE(reward.coins > 0, reward.score > 0);
        coins += reward.coins > 0;
    }
    // 400 draws at 0.75 give 300 on average with a standard deviation of about 8.7, so the margin
    // of 40 is more than four deviations wide and chance will hardly ever exceed it.
    EXPECT_NEAR(coins, 300, 40);
}

}  // namespace
}  // namespace game
