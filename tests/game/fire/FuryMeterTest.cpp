/*
 * Tests the meter that rewards fill until the dragon breathes fury, and the super meter that
 * completed furies fill, on the rules of the player's current dragon. Rewards go in through Earn
 * as messages and are checked a frame later. The fixture listens to what comes out and keeps the
 * toggles and prewarms in the order they arrive. Saved progress that a test depends on is set
 * before Breath, which makes the behaviour and runs its first frame.
 */
#include "game/app/GameSettings.h"
#include "game/app/SceneController.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"

namespace game {
namespace {

using State = DragonBreathBehaviour::State;

/// The breath of the player's current dragon, over the real rules, in a run of the default mode.
class FuryMeterTest : public RewardsFixture, public IBroadcastListener, public Trackable {
protected:
    FuryMeterTest() {
        RewardManager::CreateInstance(true);
        Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
        Messenger::AddListener<MessengerEvents::PREWARM_FURY_RUSH>(
            {this, [this](BreathType type, float seconds) { prewarms.emplace_back(type, seconds); }});
        Messenger::AddListener<MessengerEvents::CN_FIRE_START_PARCITLE>({this, [this](bool) { ++fireButtonFrames; }});
    }
    // The broadcaster was given a plain pointer to the fixture, so it has to be taken off here.
    // The fire setting and the mode are static and would carry over into the next test.
    ~FuryMeterTest() override {
        Broadcaster::RemoveListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
        GameSettings::Set(GameSettings::FIRE_CONTROL_ENABLED, true);
        SceneController::SetMode(SceneController::Mode::DEFAULT);
    }

    // The cast rests on this listener being registered for FURY_RUSH_TOGGLED alone; a second event
    // type would need a check first.
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) override {
        const auto& toggled = static_cast<const FuryRushToggled&>(info);
        toggles.emplace_back(toggled.activated, toggled.type);
    }

    // An earlier breath is not destroyed here. Tests that make several destroy the old one
    // themselves, or both would answer the same messages.
    DragonBreathBehaviour& Breath() {
        breath = Make<DragonBreathBehaviour>("dragon").get();
        RunFrames(1);
        return *breath;
    }
    // `score` is in points, on the scale of FuryMax(), while `fury` is a share of the meter, so
    // 0.05 is a twentieth whatever the dragon.
    static void Earn(float score, float fury = 0.f) {
        Reward reward;
        reward.score = score;
        reward.fury = fury;
        Messenger::Broadcast<MessengerEvents::REWARD_APPLIED>(reward, nullptr);
    }
    /// Until the fury under way is over.
    void RunFury() {
        // A failed ASSERT leaves this helper but not the test that called it. The limit of 600
        // keeps a fury that does not end from hanging the run.
        ASSERT_TRUE(breath->IsFuryOn());
        ASSERT_TRUE(RunUntil([&] { return !breath->IsFuryOn(); }, 600));
    }
    static float FuryMax() { return DragonManager::CurrentDragon()->furyMax(); }
    static float FuryDuration() { return DragonManager::CurrentDragon()->furyBaseDuration(); }

    Ptr<DragonBreathBehaviour> breath;
    std::vector<std::pair<bool, BreathType>> toggles;
    std::vector<std::pair<BreathType, float>> prewarms;
    int fireButtonFrames = 0;
};

TEST_F(FuryMeterTest, ANewPlayerStartsNearlyFullAndScoreFillsTheMeterUntilFuryStarts) {
    DragonBreathBehaviour& fire = Breath();
    EXPECT_FLOAT_EQ(fire.currentFury(), FuryMax() * DragonBreathBehaviour::INITIAL_FURY_PERCENTAGE);
    EXPECT_EQ(fire.state(), State::NORMAL);
    // These add 0.1 and 0.05 of the meter to the starting share to make the 0.95 below, so a new
    // player starts at 0.8. The last 0.05 then fills it.
    Earn(FuryMax() * 0.1f);
    Earn(0.f, 0.05f);  // a twentieth of the meter
    RunFrames(1);
    EXPECT_FLOAT_EQ(fire.GetFuryProgression(), 0.95f);
    Earn(FuryMax() * 0.05f);
    RunFrames(1);
    EXPECT_TRUE(fire.IsFuryOn());
    EXPECT_EQ(toggles, (std::vector<std::pair<bool, BreathType>>{{true, BreathType::Standard}}));
    EXPECT_TRUE(user().furyUsed);
    EXPECT_EQ(user().firerushesCount, 1);
    EXPECT_FLOAT_EQ(RewardManager::currentFireRushMultiplier(), DragonManager::CurrentDragon()->furyScoreMultiplier());

    // Were this reward taken, the meter would stand above the half that remains at half the
    // duration.
    Earn(FuryMax());  // nothing during fury
    RunFor(FuryDuration() / 2);
    EXPECT_NEAR(fire.GetFuryProgression(), 0.5f, 0.02f) << "the meter drains with the time";
    RunFury();
    EXPECT_EQ(toggles.back(), std::pair(false, BreathType::Standard));
    EXPECT_FLOAT_EQ(RewardManager::currentFireRushMultiplier(), 1.f);
    EXPECT_EQ(user().superFuryProgression, 1) << "a completed fury is one step of super fury";

    // The next run of a player who has had a fury starts empty.
    breath->object().DestroyNow();
    EXPECT_FLOAT_EQ(Breath().currentFury(), 0.f);
}

TEST_F(FuryMeterTest, AKillOfTheRulesFillsOnlyAShareOfTheMeter) {
    for (const Definition& def :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::ENTITIES)) {
        const float fury = def->GetAsFloat("rewardFury");
        EXPECT_TRUE(fury >= 0.f && fury <= 0.25f) << def->sku() << " gives " << fury << " of the meter";
    }
    // Makes the meter start empty; a new player's head start would hide how little the sheep adds.
    user().furyUsed = true;
    DragonBreathBehaviour& fire = Breath();
    const Definition sheep =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::ENTITIES, "Sheep");
    ASSERT_TRUE(sheep);
    Earn(sheep->GetAsFloat("rewardScore"), sheep->GetAsFloat("rewardFury"));
    RunFrames(1);
    EXPECT_FALSE(fire.IsFuryOn());
    EXPECT_GT(fire.GetFuryProgression(), 0.f);
    EXPECT_LT(fire.GetFuryProgression(), 0.1f) << "a sheep is a small step towards fury";
}

TEST_F(FuryMeterTest, AfterEachFuryTheMeterRestartsWithAGrowingHeadStart) {
    DragonBreathBehaviour& fire = Breath();
    const float max = FuryMax();
    std::vector<float> starts;
    // Twelve rounds and not ten, because the step is rounded down before it is multiplied. With a
    // meter of 110 the step is 5: the third start is 15, not 16, and the tenth is 50, still short
    // of the cap of 55. The twelfth would be 60 and is held at 55.
    for (int rush = 0; rush < 12; ++rush) {
        Earn(max);
        RunFrames(1);
        fire.CancelFury();
        starts.push_back(fire.currentFury());
    }
    // The rules give 5 % more after every fury, and never more than half the meter.
    EXPECT_FLOAT_EQ(starts[0], std::trunc(0.05f * max));
    EXPECT_FLOAT_EQ(starts[2], 3 * std::trunc(0.05f * max));
    EXPECT_FLOAT_EQ(starts.back(), std::trunc(0.5f * max));
    EXPECT_EQ(user().superFuryProgression, 0) << "a cancelled fury is no step of super fury";
}

TEST_F(FuryMeterTest, RulesWithoutASuperMeterShowItEmpty) {
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "dragonSettings");
    const std::string kept = settings->Get("superfuryMax");
    // A maximum of 0 leaves nothing to divide by, and the share still has to come out as 0. The
    // definitions are shared, so the old value is put back afterwards.
    settings->SetValue("superfuryMax", "0");
    EXPECT_EQ(Breath().GetSuperFuryProgression(), 0.f);
    settings->SetValue("superfuryMax", kept);
}

TEST_F(FuryMeterTest, AFullSuperMeterPrewarmsAndBreathesALongerSuperFury) {
    user().superFuryProgression = 7;
    DragonBreathBehaviour& fire = Breath();
    Earn(FuryMax());
    RunFrames(1);
    RunFury();
    RunFrames(1);
    ASSERT_EQ(prewarms.size(), 1u) << "the eighth fury fills the super meter";
    EXPECT_EQ(prewarms[0], std::pair(BreathType::Mega, fire.prewarmDuration()));
    // The super meter is already spent when the prewarm is announced, before the super fury
    // begins.
    EXPECT_EQ(fire.GetMegaFireValue(), 0);
    ASSERT_TRUE(RunUntil([&] { return fire.IsFuryOn(); }, 60));
    EXPECT_EQ(fire.type(), BreathType::Mega);
    // The tolerance is a little over one frame of 1/30 s, as the fury may already have run that
    // long.
    EXPECT_NEAR(fire.remainingFuryDuration(), FuryDuration() * 1.2f, 0.04f);
    EXPECT_FLOAT_EQ(RewardManager::burnCoinsMultiplier(), 1.2f);
    RunFury();
    EXPECT_EQ(toggles.back(), std::pair(false, BreathType::Mega));
}

TEST_F(FuryMeterTest, TheFuryThatCompletesTheSuperMeterFillsItInItsLastQuarterSecond) {
    // The values are the super meter before the fury, in its last quarter second and after it.
    // From 7 the eighth step shows early and is not counted again at the end; from 5 the meter
    // would not be full, so the step waits for the end. The checks at 0.3 s and 0.2 s left stand
    // on either side of the quarter.
    for (const auto& [before, near_end, after] : {std::tuple(7, 8, 8), {5, 5, 6}}) {
        user().superFuryProgression = before;
        DragonBreathBehaviour& fire = Breath();
        Earn(FuryMax());
        RunFrames(1);
        ASSERT_TRUE(fire.IsFuryOn());
        ASSERT_TRUE(RunUntil([&] { return fire.remainingFuryDuration() <= 0.3f; }, 600));
        EXPECT_EQ(fire.GetMegaFireValue(), before);
        ASSERT_TRUE(RunUntil([&] { return fire.remainingFuryDuration() <= 0.2f; }, 10));
        ASSERT_TRUE(fire.IsFuryOn());
        EXPECT_EQ(fire.GetMegaFireValue(), near_end) << before;
        RunFury();
        EXPECT_EQ(user().superFuryProgression, after) << before;
        breath->object().DestroyNow();
        RunFrames(1);
    }
}

TEST_F(FuryMeterTest, EveryFuryAndSuperFuryCountsForTheHallsMissions) {
    const std::string tier(EnumName(DragonManager::CurrentDragon()->tier()));
    HallMissionData fires{.type = HallMissionType::TRIGGER_FIRE, .count = 10, .dragonCondition = tier};
    HallMissionData superFires{.type = HallMissionType::TRIGGER_SUPER_FIRE, .count = 10, .dragonCondition = tier};
    KPXDragonHallManager::Missions& missions = KPXDragonHallManager::instance()->dailyMissionList();
    const KPXDragonHallManager::Missions before = missions;
    missions = {&fires, &superFires};

    user().superFuryProgression = 7;
    DragonBreathBehaviour& fire = Breath();
    Earn(FuryMax());
    RunFrames(1);
    RunFury();
    ASSERT_TRUE(RunUntil([&] { return fire.IsFuryOn(); }, 60));
    RunFury();
    // The list holds pointers to two locals of this test, so the old one goes back before they
    // end.
    missions = before;
    EXPECT_EQ(fires.currentCount, 1);
    EXPECT_EQ(superFires.currentCount, 1);
}

TEST_F(FuryMeterTest, WithoutAutomaticFireTheFullMeterWaitsForThePlayer) {
    GameSettings::Set(GameSettings::FIRE_CONTROL_ENABLED, false);
    DragonBreathBehaviour& fire = Breath();
    Earn(FuryMax());
    RunFrames(3);
    EXPECT_FALSE(fire.IsFuryOn());
    EXPECT_EQ(fireButtonFrames, 3);
    Messenger::Broadcast<MessengerEvents::CN_FIRE_START>();
    EXPECT_TRUE(fire.IsFuryOn());
    Messenger::Broadcast<MessengerEvents::CN_FIRE_START>();
    EXPECT_EQ(toggles.size(), 1u) << "a second press during fury does nothing";
}

TEST_F(FuryMeterTest, PausedFuryHoldsItsTimeAndABonusLengthensTheNextFury) {
    DragonBreathBehaviour& fire = Breath();
    fire.AddDurationBonus(50.f);
    Earn(FuryMax());
    RunFrames(1);
    EXPECT_FLOAT_EQ(fire.furyDuration(), FuryDuration() * 1.5f);
    fire.PauseFury();
    const float left = fire.remainingFuryDuration();
    RunFrames(30);
    EXPECT_FLOAT_EQ(fire.remainingFuryDuration(), left);
    fire.ResumeFury();
    fire.setModInfiniteFury(true);
    // Twice the base duration is more than the 1.5 times that the bonus gives, so a limited fury
    // would be over by now.
    RunFor(FuryDuration() * 2);
    EXPECT_TRUE(fire.IsFuryOn()) << "an unlimited fury never runs out";
}

TEST_F(FuryMeterTest, EvenAFuryOfUnderASecondShowsTheShareOfItsTimeLeftAndOneOfNoTimeShowsNone) {
    using Progression = float (DragonBreathBehaviour::*)() const;
    for (const auto& [type, progression, lengthening] :
         {std::tuple<BreathType, Progression, float>{BreathType::Standard, &DragonBreathBehaviour::GetFuryProgression,
                                                     1.f},
          {BreathType::Mega, &DragonBreathBehaviour::GetSuperFuryProgression, 1.2f}}) {
        for (const float seconds : {0.6f, 0.f}) {
            SCOPED_TRACE(fmt::format("{} of {} s", EnumName(type), seconds));
            DragonBreathBehaviour& fire = Breath();
            // Solves base * lengthening * (1 + bonus / 100) = seconds for the bonus. With a base
            // of 10 s and a lengthening of 1.2, 0.6 s takes 0.6 / 12 - 1, or -95 %. For 0 s it is
            // -100 %, which leaves no duration to divide by.
            fire.AddDurationBonus((seconds / (FuryDuration() * lengthening) - 1.f) * 100.f);
            fire.BeginFury(type);
            ASSERT_TRUE(fire.IsFuryOn());
            EXPECT_FLOAT_EQ((fire.*progression)(), seconds > 0.f ? 1.f : 0.f);
            if (seconds > 0.f) {
                RunFor(seconds / 2);
                EXPECT_NEAR((fire.*progression)(), 0.5f, 0.1f);
            }
            fire.object().DestroyNow();
        }
    }
}

TEST_F(FuryMeterTest, ATournamentKeepsItsSuperMeterToItselfAndABonusLevelHasNone) {
    user().superFuryProgression = 3;
    SceneController::SetMode(SceneController::Mode::TOURNAMENT);
    DragonBreathBehaviour& fire = Breath();
    EXPECT_EQ(fire.GetMegaFireValue(), 0);
    fire.MegaFireUp();
    EXPECT_EQ(fire.tournamentMegaFireValue, 1);
    SceneController::SetMode(SceneController::Mode::BONUS);
    // In bonus mode the write goes nowhere: the value reads 0 and the 3 saved with the player
    // stays.
    fire.SetMegaFireValue(8);
    EXPECT_EQ(fire.GetMegaFireValue(), 0);
    EXPECT_EQ(user().superFuryProgression, 3);
}

}  // namespace
}  // namespace game
