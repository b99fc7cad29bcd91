// The festive candle over the shipped rules.
#include "engine/resources/Resources.h"
#include "game/assets/ShippedBundles.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/fire/FirePropagationManager.h"
#include "game/fire/burning/AnniversaryCandleDecoration.h"
#include "game/fx/particles/ViewParticleSpawner.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/world/spatial/AreaBounds.h"

namespace game {
namespace {

// Position first, then size: it spans -1000 to 1000 on both axes, so a candle at x = 5 is well
// within it.
const Rect EVERYWHERE{-1000.f, -1000.f, 2000.f, 2000.f};

// Loads the shipped rules and writes down each payment for a killed entity, so that a test can
// tell how often a candle paid and how much.
class CandleTest : public RewardsFixture, public Trackable {
protected:
    // The propagation manager is made first, since a candle registers with it when it is set up.
    CandleTest() {
        FirePropagationManager::CreateInstance(true);
        LoadShippedBundles();
        Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
            {this, [this](Transform*, IEntity*, const Reward& reward, KillType type) {
                 paid.emplace_back(reward.score, type);
             }});
    }
    // Lights everything in reach: the rectangle covers the whole field and the overlap test
    // accepts any circle. Whether something catches fire is then up to the node itself, given the
    // tier, the source and the kind of breath.
    static void Fire(DragonTier tier, EntityType source = EntityType::PLAYER, BreathType type = BreathType::Standard) {
        FirePropagationManager::FireUpNodes(
            EVERYWHERE, [](const CircleAreaBounds&) { return true; }, tier, type, Vec3::right, source,
            FireColorType::RED);
    }

    // One entry for each kill event, in order, with its score and the way of dying.
    std::vector<std::pair<float, KillType>> paid;
};

TEST_F(CandleTest, ACandlePaysEachTimeAnyFireLightsItAndGoesOutAfterItsTime) {
    SceneObject& object = *Resources::LoadTemplate("Game/Entities/Decorations/PF_AnniversaryCandle")
                               ->Instantiate(Vec3(5.f, 0.f, 0.f), Quat::identity);
    AnniversaryCandleDecoration& candle = *object.GetComponent<AnniversaryCandleDecoration>();
    const ViewParticleSpawner& flame = *object.GetComponentInChildren<ViewParticleSpawner>();
    const float score = Row("AnniversaryCandle")->GetAsFloat("rewardScore");
    // With a reward of zero, the payments compared at the end would say nothing about the amount.
    ASSERT_GT(score, 0.f);
    // The level load sets the candle up, and the area entry that follows must not do so in a way
    // that shifts its bounds.
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_ENTER>();
    // The bounds are 0.8 wide and start at 4.6, which centres them on the candle's x of 5; they
    // stand on its y of 0.
    EXPECT_EQ(candle.boundingRect(), Rect(4.6f, 0.f, 0.8f, 0.9f)) << "an area entry leaves it where it was";

    // The weakest fire there is, and a pet's: either lights it.
    Fire(DragonTier::TIER_0, EntityType::PET, BreathType::None);
    RunFrames(1);
    EXPECT_EQ(candle.state(), AnniversaryCandleDecoration::State::LIGHT_UP);
    EXPECT_EQ(flame.state(), ViewParticleSpawner::State::SPAWNED);
    Fire(DragonTier::TIER_4);
    // The second fire comes while the candle still burns from the first, so there is one payment
    // and not two.
    EXPECT_EQ(paid.size(), 1u) << "a lit candle ignores fire";
    // Out of sight its flame is put out, and back in sight lit again, while the candle burns.
    candle.SetEffectVisibility(false);
    EXPECT_NE(flame.state(), ViewParticleSpawner::State::SPAWNED);
    candle.SetEffectVisibility(true);
    EXPECT_EQ(flame.state(), ViewParticleSpawner::State::SPAWNED);

    // Longer than the candle burns. Afterwards it is idle again and can be lit anew.
    RunFor(61.0);
    EXPECT_EQ(candle.state(), AnniversaryCandleDecoration::State::IDLE);
    EXPECT_NE(flame.state(), ViewParticleSpawner::State::SPAWNED);
    candle.SetEffectVisibility(true);
    EXPECT_NE(flame.state(), ViewParticleSpawner::State::SPAWNED) << "a candle gone out shows no flame";
    Fire(DragonTier::TIER_0);
    using Paid = std::vector<std::pair<float, KillType>>;
    // One payment for the pet's fire and one for the last fire, equal in score and kind. The fire
    // in between left no entry.
    EXPECT_EQ(paid, (Paid{{score, KillType::BURNT}, {score, KillType::BURNT}}));
}

// A candle of an area that is entered, with no level load, is set up there too and takes fire.
TEST_F(CandleTest, ACandleIsSetUpAsItsAreaIsEntered) {
    SceneObject& object = *Resources::LoadTemplate("Game/Entities/Decorations/PF_AnniversaryCandle")
                               ->Instantiate(Vec3(5.f, 0.f, 0.f), Quat::identity);
    const AnniversaryCandleDecoration& candle = *object.GetComponent<AnniversaryCandleDecoration>();
    Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_ENTER>();
    // The area entry alone registers the candle, and just once.
    EXPECT_EQ(FirePropagationManager::instance()->registeredCount(), 1);
    EXPECT_EQ(candle.boundingRect(), Rect(4.6f, 0.f, 0.8f, 0.9f));
    Fire(DragonTier::TIER_0);
    // No frame has run since the fire, so the state changes within the call that lights the
    // candle.
    EXPECT_EQ(candle.state(), AnniversaryCandleDecoration::State::LIGHT_UP);
}

}  // namespace
}  // namespace game
