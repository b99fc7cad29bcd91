// Hunger, damage and armour; boost energy.
#include "game/app/SceneController.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"

namespace game {
namespace {

// Hits are read in two ways here: through the dragon's health, and through the amounts announced
// by PLAYER_DAMAGE_RECEIVED, which the constructor starts collecting before a test can spawn a
// dragon or hurt it. The tests set up a state, call the health behaviour directly or let frames
// run, and compare the result with rates taken from the dragon's own data, so retuning a dragon
// does not break them. The scene mode outlives a test, so the destructor puts it back to DEFAULT
// for whatever runs next.
class DragonHealthTest : public DragonFixture, public Trackable {
protected:
    DragonHealthTest() {
        Messenger::AddListener<MessengerEvents::PLAYER_DAMAGE_RECEIVED>(
            {this, [this](float amount, DamageType, Transform*) { received.push_back(amount); }});
    }
    ~DragonHealthTest() override { SceneController::SetMode(SceneController::Mode::DEFAULT); }

    // One entry per announced hit, in order; a hit that armour cuts to nothing still adds a 0.
    std::vector<float> received;
};

// Health lost over two seconds is halved to get a rate per second. The expected rate is the plain
// drain times the start-of-run modifier, since the run has only just begun.
TEST_F(DragonHealthTest, HungerDrainsAtTheStartOfRunRateAndNotInABonusLevel) {
    DragonPlayer& dragon = Spawn();
    const IDragonData& data = *dragon.data();
    const float before = dragon.health();
    RunFor(2.0);
    const float perSecond = (before - dragon.health()) / 2.f;
    EXPECT_NEAR(perSecond, data.healthDrain() * data.sessionStartHealthDrainModifier(), 0.02f);

    // The mode is set before the second spawn, so this dragon spends its whole life in a bonus
    // level. Its health must then not move at all, hence the exact comparison.
    SceneController::SetMode(SceneController::Mode::BONUS);
    DragonPlayer& bonus = Spawn();
    const float full = bonus.health();
    RunFor(2.0);
    EXPECT_FLOAT_EQ(bonus.health(), full);
}

// Armour percentages that apply to a hit are added together, not multiplied. The arrow from
// "Archer" meets 10 + 30 + 20 = 60 %, so 10 becomes 4; the normal hit meets only the overall 10 %
// and becomes 9. The mine meets 10 + 100 = 110 %, which stops at 0 and does not heal.
TEST_F(DragonHealthTest, ArmourByKindAndOriginCutsHitsAndAHundredPercentStopsThem) {
    DragonPlayer& dragon = Spawn();
    DragonHealthBehaviour& health = *dragon.dragonHealthBehaviour();
    health.AddArmorModifier(10.f);
    health.AddArmorModifier(DamageType::ARROW, 30.f);
    health.AddArmorModifier(std::string("Archer"), 20.f);
    health.ReceiveDamage(10.f, DamageType::ARROW, nullptr, false, "Archer");
    health.ReceiveDamage(10.f, DamageType::NORMAL, nullptr, false, "");
    health.AddArmorModifier(DamageType::MINE, 100.f);
    const float before = dragon.health();
    health.ReceiveDamage(10.f, DamageType::MINE);
    EXPECT_FLOAT_EQ(dragon.health(), before);
    EXPECT_EQ(received, (std::vector<float>{4.f, 9.f, 0.f}));

    // Ignoring a kind differs from full armour against it: the hit is dropped before it is
    // announced, so the count stays at the three earlier entries.
    health.AddDamageIgnore(DamageType::FLOUR);
    health.ReceiveDamage(10.f, DamageType::FLOUR);
    EXPECT_EQ(received.size(), 3u);
}

// The damage is 4 a second for one second, and the run of two seconds leaves time for it to end.
// Hunger goes on draining for both seconds and is added to the expected loss. With an easing of
// 0.5, the 4 points would cost 4 * 0.5 * 0.5 = 1.
TEST_F(DragonHealthTest, DamageOverTimeTicksUntilItsTimeIsUp) {
    DragonPlayer& dragon = Spawn();
    DragonHealthBehaviour& health = *dragon.dragonHealthBehaviour();
    const float before = dragon.health();
    health.ReceiveDamageOverTime(4.f, 1.f, DamageType::POISON);
    RunFor(2.0);
    EXPECT_FALSE(health.HasDOT());
    // Early in a run each tick is eased once as damage over time and once more as a hit.
    const float early = dragon.data()->sessionStartHealthDrainModifier();
    const float drain = dragon.data()->healthDrain() * early * 2.f;
    EXPECT_NEAR(before - dragon.health(), 4.f * early * early + drain, 0.1f);
}

TEST_F(DragonHealthTest, AfterAReviveHitsGrowFromFivePercentBackToFull) {
    DragonPlayer& dragon = Spawn();
    dragon.AddFreeRevives(1);
    dragon.AddLife(-1000.f, DamageType::NORMAL, nullptr);
    DragonHealthBehaviour& health = *dragon.dragonHealthBehaviour();
    RunFor(DragonPlayer::FREE_REVIVE_DELAY + 0.1);
    ASSERT_TRUE(dragon.IsAlive());
    // The limit is in frames, 30 to the second, so this waits at most 8 seconds for the dragon to
    // be hittable and under control again.
    ASSERT_TRUE(RunUntil([&] { return !dragon.IsInvulnerable() && dragon.playable(); }, 30 * 8));
    // Out of a run the elapsed time is 0: the grace lasts 10 s, and 5 of them are gone with the invulnerability.
    EXPECT_NEAR(health.reviveBonusTime(), 10.f - 5.f, 1.f);
    const float early = health.GetModifiedDamageForCurrentHealth(100.f, false);
    const float easing = dragon.data()->sessionStartHealthDrainModifier();
    // Half way through the grace, half way from 5 % to the full factor of a first revive.
    EXPECT_NEAR(early, 100.f * easing * (1.f - 0.5f * 0.95f), 2.f);
    // Once the grace has run out only the start-of-run easing is left, so the factor must be back
    // to 1.
    ASSERT_TRUE(RunUntil([&] { return health.reviveBonusTime() <= 0.f; }, 30 * 12));
    EXPECT_NEAR(health.GetModifiedDamageForCurrentHealth(100.f, false), 100.f * easing, 0.01f);
}

TEST_F(DragonHealthTest, AWitchCursesADragonTooSmallToEatHerThatTouchesHerAndSparesOneThatCould) {
    for (const auto& [sku, cursed] : {std::pair("dragon_baby", true), {"dragon_bug", false}}) {
        SCOPED_TRACE(sku);
        DragonPlayer& dragon = Spawn(sku);
        dragon.dragonEatBehaviour()->setEnabled(false);  // the bigger one would eat her
        // The witch is created right on top of the dragon, so they touch without either having to
        // move.
        SceneObject& witch = *Resources::LoadTemplate("Game/Entities/Air/PF_Witch")
                                  ->Instantiate(dragon.transform().position(), Quat::identity);
        for (ISpawnable* part : witch.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        Entity& entity = *witch.GetComponent<Entity>();
        EntityManager::instance()->RegisterEntity(&entity);
        // The test drives the entity's three updates itself after each engine frame, giving the
        // contact ten frames to take effect.
        for (int frame = 0; frame < 10; ++frame) {
            RunFrames(1);
            entity.CustomUpdate();
            entity.CustomFixedUpdate();
            entity.CustomLateUpdate();
        }
        EXPECT_EQ(dragon.dragonHealthBehaviour()->HasDOT(DamageType::CURSE), cursed);
        // She must be gone before the next dragon spawns, or two witches would be in the scene for
        // the second case.
        witch.DestroyNow();
    }
}

// Boosts are percentages that add up: a sheep gets 50 + 100 = 150 %, so 10 becomes 25, while a cow
// gets only the overall 50 % and gives 15. Removing the power-ups clears both kinds.
TEST_F(DragonHealthTest, EatingBoostsAddByOriginAndOverall) {
    DragonHealthBehaviour& health = *Spawn().dragonHealthBehaviour();
    health.AddEatingHpBoost(50.f);
    health.AddEatingHpBoost("Sheep", 100.f);
    EXPECT_FLOAT_EQ(health.GetBoostedHp("Sheep", 10.f), 25.f);
    EXPECT_FLOAT_EQ(health.GetBoostedHp("Cow", 10.f), 15.f);
    health.RemovePowerUps();
    EXPECT_FLOAT_EQ(health.GetBoostedHp("Sheep", 10.f), 10.f);
}

using DragonBoostTest = DragonFixture;

TEST_F(DragonBoostTest, BoostDrainsUntilEmptyRefillsAndRestartsOnItsOwnAtTheThreshold) {
    DragonPlayer& dragon = Spawn();
    DragonBoostBehaviour& boost = *dragon.dragonBoostBehaviour();
    const IDragonData& data = *dragon.data();
    Hold(Key::Right);
    Hold(Key::X);
    RunFrames(2);
    ASSERT_TRUE(boost.IsBoostActive());
    const double started = Time::Now();
    // A full bar divided by the drain per second: 100 energy at 20 a second would last 5 seconds,
    // or 150 frames, and ten more are allowed as slack.
    const float seconds = dragon.energyMax() / data.energyDrain();
    ASSERT_TRUE(RunUntil([&] { return !boost.IsBoostActive(); }, static_cast<int>(seconds * 30) + 10));
    EXPECT_FLOAT_EQ(dragon.energy(), 0.f);
    EXPECT_NEAR(Time::Now() - started, seconds, 0.1);
    // Held all along: the boost comes back once the energy refills to the restart threshold.
    const float refill = data.energyRestartThreshold() * dragon.energyMax() / data.energyRefillRate();
    ASSERT_TRUE(RunUntil([&] { return boost.IsBoostActive(); }, static_cast<int>(refill * 30) + 10));
    // The frame that restarts the boost may already have drained its share, so one thirtieth of a
    // second's drain is allowed below the threshold.
    EXPECT_GE(dragon.energy(), data.energyRestartThreshold() * dragon.energyMax() - data.energyDrain() / 30.f - 0.01f);
}

// A boost needs the energy its dragon asks for to begin; while it lasts the dragon flies at its boost multiplier, and
// afterwards at its own speed again; the game is told each start and stop.
TEST_F(DragonBoostTest, ABoostNeedsItsEnergySpeedsTheDragonByItsMultiplierAndTellsItsStartAndStop) {
    struct Told : IBroadcastListener, Trackable {
        std::vector<bool> toggles;
        void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) override {
            toggles.push_back(Broadcaster::Payload<BroadcastEventType::BOOST_TOGGLED>(info).value);
        }
    } told;
    Broadcaster::AddListener(BroadcastEventType::BOOST_TOGGLED, &told);
    DragonPlayer& dragon = Spawn();
    DragonBoostBehaviour& boost = *dragon.dragonBoostBehaviour();
    const IDragonData& data = *dragon.data();
    ASSERT_GT(data.boostMultiplier(), 1.f);
    const float required = data.energyRequiredToBoost() * dragon.energyMax();
    // AddEnergy takes a change, not a level, so the call below brings the energy to half a point
    // under the requirement. That half point only makes sense if the requirement is itself larger.
    ASSERT_GT(required, 1.f);
    const DragonMotion& motion = *dragon.dragonMotion();

    // Just short of what it needs, the key does nothing; with it, the boost begins.
    dragon.AddEnergy(required - 0.5f - dragon.energy());
    EXPECT_FALSE(boost.HasEnoughEnergyToBoost());
    Hold(Key::X);
    RunFrames(1);
    EXPECT_FALSE(boost.IsBoostActive());
    // The key is let go so that the next Hold is a fresh press.
    Release(Key::X);
    RunFrames(1);
    // Emptying first and then adding the requirement lands on exactly that value, with no rounding
    // from a difference.
    dragon.AddEnergy(-dragon.energy());
    dragon.AddEnergy(required);
    EXPECT_TRUE(boost.HasEnoughEnergyToBoost()) << "exactly what it needs is enough";
    Hold(Key::X);
    RunFrames(1);
    ASSERT_TRUE(boost.IsBoostActive());
    EXPECT_FLOAT_EQ(motion.boostSpeedMultiplier(), data.boostMultiplier());
    Release(Key::X);
    RunFrames(1);
    EXPECT_FALSE(boost.IsBoostActive());
    EXPECT_FLOAT_EQ(motion.boostSpeedMultiplier(), 1.f);
    // The press without enough energy must have announced nothing, so there is just one start and
    // one stop.
    EXPECT_EQ(told.toggles, (std::vector{true, false}));
    Broadcaster::RemoveListener(BroadcastEventType::BOOST_TOGGLED, &told);
}

TEST_F(DragonBoostTest, ARefillBonusRefillsTheEnergyFasterByItsShare) {
    DragonPlayer& dragon = Spawn();
    DragonBoostBehaviour& boost = *dragon.dragonBoostBehaviour();
    const float rate = dragon.data()->energyRefillRate();
    // Each measurement starts from empty, so a full bar cannot cut the gain short. The bonus is a
    // percentage that replaces the previous one: after 50, setting 100 gives twice the rate, not
    // 2.5 times.
    const auto refilled = [&](float bonus) {
        boost.SetRefillBonus(bonus);
        dragon.AddEnergy(-dragon.energy());
        RunFrames(1);
        const float before = dragon.energy();
        RunFor(0.5);
        return dragon.energy() - before;
    };
    EXPECT_NEAR(refilled(0.f), rate * 0.5f, rate * 0.05f);
    EXPECT_NEAR(refilled(50.f), rate * 1.5f * 0.5f, rate * 0.05f);
    EXPECT_NEAR(refilled(100.f), rate * 2.f * 0.5f, rate * 0.05f);
}

// The water is 40 high around y = 40, so it reaches from 20 to 60 and the dragon starts in its
// middle. At five times the drain, 0.2 seconds cost as much as a whole second in the air.
TEST_F(DragonBoostTest, InWaterBoostDrainsFiveTimesAsFastAndFreeBoostDoesNotDrain) {
    Volume("Water", {0.f, 40.f, 0.f}, {400.f, 40.f, 10.f});
    DragonPlayer& dragon = Spawn("dragon_baby", {0.f, 40.f, 0.f});
    DragonBoostBehaviour& boost = *dragon.dragonBoostBehaviour();
    Hold(Key::X);
    RunFrames(2);
    const float start = dragon.energy();
    RunFor(0.2);
    EXPECT_NEAR(start - dragon.energy(), dragon.data()->energyDrain() * 5.f * 0.2f, 1.f);

    boost.setModInfiniteBoost(true);
    const float free = dragon.energy();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(dragon.energy(), free);
    // The key is still held and the boost still on, so the energy stood still because boosting was
    // free, not because it had stopped.
    EXPECT_TRUE(boost.IsBoostActive());
}

}  // namespace
}  // namespace game
