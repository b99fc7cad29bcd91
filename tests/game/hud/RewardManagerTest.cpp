/*
 * Checks the bookkeeping of a run: score, coins, experience, kill streak, survival bonus, revive
 * cost and records. The fixture replaces the rule tables with small ones, so that the totals can
 * be worked out by hand, and then creates and resets the manager. Tests mostly broadcast game
 * events, advance the manager frame by frame, and compare its static totals with the profile and
 * the dragon. Those totals, the bonuses and the scene mode outlive a test, so Reset starts each
 * run and the fixture's destructor takes back what was changed.
 */
#include "game/app/SceneController.h"
#include "game/app/run/GameSceneControllerBase.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/values/Prefs.h"
#include "game/fire/FuryRushToggled.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/TutorialStep.h"
#include "game/profile/UserProfile.h"
#include "game/world/entities/Entity.h"

namespace game {
namespace {

using Properties = DefinitionNode::Properties;

/// A kill, repeated.
struct Kills {
    // A batch is sent as single kills, so the streak can change step in the middle of it.
    int count = 1;
    float score = 10.f;
    float coins = 0.f;
    float xp = 0.f;
    KillType type = KillType::EATEN;
};

struct Case {
    std::string name;
    std::vector<Kills> kills;
    float killStreakPercent = 0.f;
    // Applies to burnt kills alone: with 2, three burnt kills and one eaten at 3 coins each give
    // 18 + 3 = 21.
    float burnCoinsMultiplier = 1.f;
    // Whole 64-bit totals, since a float cannot count on by ones from 16777216, which is 2 to the
    // power of 24: adding 1 nine times would leave it unchanged.
    int64_t score = 0;
    int64_t coins = 0;
    float xp = 0.f;
    // Index of the multiplier step after the last kill, with 0 for x1.
    int step = 0;
};

/// The run scoring over rules of its own: steps of x1, x2 at 10 kills and x3 at 25, and survival rows of 10 % a
/// minute from the first minute and 20 % from the third.
class RewardManagerTest : public RewardsFixture, public Trackable {
protected:
    RewardManagerTest() {
        // x3 is listed before x2, so the steps have to be put in sequence by their order field and
        // not by their place in the table.
        SetRows(
            DefinitionsCategory::SCORE_MULTIPLIERS,
            {{{"sku", "x1"}, {"order", "0"}, {"multiplier", "1"}, {"requiredKillStreak", "0"}, {"duration", "4"}},
             {{"sku", "x3"}, {"order", "2"}, {"multiplier", "3"}, {"requiredKillStreak", "25"}, {"duration", "2"}},
             {{"sku", "x2"}, {"order", "1"}, {"multiplier", "2"}, {"requiredKillStreak", "10"}, {"duration", "3"}}});
        // Listed from the later row to the earlier one, so the bonus cannot rely on the table
        // being sorted.
        SetRows(DefinitionsCategory::SURVIVAL_BONUS,
                {{{"sku", "b3"}, {"survivedMinutes", "3"}, {"bonusPerMinute", "0.2"}},
                 {{"sku", "b1"}, {"survivedMinutes", "1"}, {"bonusPerMinute", "0.1"}}});
        // A player who has been shown the roster, past the first dragon's held-back experience.
        user().SetTutorialStepCompleted(TutorialStep::DRAGON_SELECTION, true);
        // The rules are in place before the manager exists, so it finds these rows whether it
        // reads them when created or later.
        RewardManager::CreateInstance(true);
        RewardManager::Reset();
        Messenger::AddListener<MessengerEvents::REWARD_APPLIED>(
            {this, [this](const Reward& reward, Transform*) { m_applied.push_back(reward); }});
        Messenger::AddListener<MessengerEvents::SCORE_MULTIPLIER_LOST>({this, [this] { ++m_lost; }});
        Messenger::AddListener<MessengerEvents::SURVIVAL_BONUS_ACHIEVED>({this, [this] { ++m_minutes; }});
    }

    // The percentages add up in static state. Taking back the sum that the test added leaves the
    // next test with none, even if this one did not undo its own.
    ~RewardManagerTest() override {
        RewardManager::AddKillStreakPercentage(-m_streakPercent);
        RewardManager::AddDurationPercentage(-m_durationPercent);
        RewardManager::setBurnCoinsMultiplier(1.f);
        SceneController::SetMode(SceneMode::DEFAULT);
    }

    // Empties the shared table and fills it again in place, so whoever already holds the table
    // sees the new rows too.
    static void SetRows(std::string_view category, std::vector<Properties> rows) {
        const Shared<DefinitionsManager::Category> table =
            DefinitionsManager::SharedInstance()->GetDefinitions(category);
        *table = {};
        for (Properties& row : rows) {
            // Copied out first, because the row is moved into its node on the next line.
            const std::string sku = row.Get("sku");
            (*table)[sku] = std::make_shared<DefinitionNode>(std::move(row));
        }
    }

    void AddStreakPercent(float percent) {
        m_streakPercent += percent;
        RewardManager::AddKillStreakPercentage(percent);
    }
    void AddDurationPercent(float percent) {
        m_durationPercent += percent;
        RewardManager::AddDurationPercentage(percent);
    }

    // Goes through the event that the manager listens to. Each kill has the origin "Sheep", which
    // is the key under which the manager counts it.
    static void Kill(const Kills& kills) {
        for (int i = 0; i < kills.count; ++i) {
            const Reward reward{
                .score = kills.score, .coins = kills.coins, .xp = kills.xp, .origin = "Sheep", .category = "animal"};
            Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(nullptr, nullptr, reward, kills.type);
        }
    }
    // Calls the manager's Update directly, counting 30 frames to a second, so 4.4 seconds are 132
    // calls. Nothing else in the scene runs, which is why a test that needs the run's clock sets
    // it by hand.
    static void Tick(float seconds) {
        for (int frames = static_cast<int>(std::round(seconds * 30.f)); frames > 0; --frames)
            RewardManager::instance()->Update();
    }
    // The experience kept by the dragon itself, as opposed to the run's own sum in
    // RewardManager::xp; the two part where a run may not grow the dragon.
    static float DragonXp() { return DragonDataClassic::From(DragonManager::CurrentDragon())->progression()->xp(); }

    float m_streakPercent = 0.f;
    float m_durationPercent = 0.f;
    // Rewards as announced after the manager has worked on them, with the multiplier already in
    // the score.
    std::vector<Reward> m_applied;
    int m_lost = 0;
    int m_minutes = 0;
};

TEST_F(RewardManagerTest, KillSequencesGiveTheirTotals) {
    // Worked out by hand: a kill is scored at the step it was made in, and coins keep their fractions.
    const std::vector<Case> cases{
        {"nine kills stay at x1", {{.count = 9, .score = 10, .coins = 0.4f, .xp = 1}}, 0, 1, 90, 3, 9, 0},
        // 10 x 10 at x1, then 2 x 10 at x2; 12 x 0.4 coins is 4.8.
        {"the tenth kill reaches x2", {{.count = 12, .score = 10, .coins = 0.4f, .xp = 1}}, 0, 1, 140, 4, 12, 1},
        // +20 %: x2 at ceil(12) and x3 at ceil(30); 12 x 10 + 18 x 20.
        {"a faster chain needs more kills", {{.count = 30, .score = 10, .xp = 2}}, 20, 1, 480, 0, 60, 2},
        // +15 %: x2 needs 11.5 kills, so the 12th; it is itself scored at x1.
        {"part of a kill counts as a whole one", {{.count = 12, .score = 10}}, 15, 1, 120, 0, 0, 1},
        // 10 at x1, 15 at x2, 5 at x3: 100 + 300 + 150.
        {"x3 from the 25th kill", {{.count = 30, .score = 10}}, 0, 1, 550, 0, 0, 2},
        {"burnt kills take the fire's coins",
         {{.count = 3, .coins = 3, .type = KillType::BURNT}, {.count = 1, .coins = 3}},
         0,
         2,
         40,
         21,
         0,
         0},
        // Beyond what single precision holds whole.
        {"large totals stay exact",
         {{.count = 1, .score = 1e8f, .coins = 16777216}, {.count = 9, .score = 1, .coins = 1}},
         0,
         1,
         100000009,
         16777225,
         0,
         1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AddStreakPercent(test.killStreakPercent);
        RewardManager::setBurnCoinsMultiplier(test.burnCoinsMultiplier);
        // Each case starts with an empty run and an empty purse, so the expected totals are its
        // own alone.
        RewardManager::Reset();
        user().SetCurrency(Currency::SOFT, 0, 0);
        const float xpBefore = DragonXp();
        for (const Kills& kills : test.kills) Kill(kills);

        EXPECT_EQ(RewardManager::score(), test.score);
        EXPECT_EQ(RewardManager::coins(), test.coins);
        // The purse must agree with the run's whole coins: nine kills at 0.4 make 3.6, which pays
        // 3, while rounding each kill down would pay nothing.
        EXPECT_EQ(user().GetCurrency(Currency::SOFT), test.coins);
        EXPECT_FLOAT_EQ(RewardManager::xp(), test.xp);
        EXPECT_FLOAT_EQ(DragonXp() - xpBefore, test.xp);
        EXPECT_EQ(RewardManager::currentScoreMultiplierIndex(), test.step);
        // Counts kills of every type in the case together, burnt or eaten.
        EXPECT_EQ(RewardManager::killCount().at("Sheep"),
                  std::accumulate(test.kills.begin(), test.kills.end(), 0,
                                  [](int n, const Kills& k) { return n + k.count; }));
        // Percentages add up, so without this the next case would start with this one's on top.
        AddStreakPercent(-test.killStreakPercent);
    }
}

TEST_F(RewardManagerTest, TheStreakLapsesOnlyAboveTheFirstStep) {
    AddDurationPercent(50);
    Kill({.count = 5});
    Tick(10);  // x1 never runs out
    Kill({.count = 5});
    // Five kills before the pause and five after make ten, which shows that the streak outlived
    // the ten seconds.
    EXPECT_EQ(RewardManager::currentScoreMultiplierIndex(), 1);
    // The tenth kill set 4 s + 50 %, at the old step's duration.
    EXPECT_FLOAT_EQ(RewardManager::scoreMultiplierTimer(), 6.f);
    EXPECT_FLOAT_EQ(RewardManager::scoreMultiplierProgress(), 0.f);
    Kill({.count = 3});
    // Progress runs from this step's threshold to the next: (13 - 10) / (25 - 10) = 0.2.
    EXPECT_NEAR(RewardManager::scoreMultiplierProgress(), 3.f / 15.f, 1e-6f);
    // Kills made at x2 use its 3 seconds, and 50 % more is 4.5.
    EXPECT_FLOAT_EQ(RewardManager::scoreMultiplierTimer(), 4.5f);

    Tick(4.4f);
    EXPECT_EQ(RewardManager::currentScoreMultiplierIndex(), 1);
    // 4.4 + 0.2 passes the 4.5 seconds, so the streak lapses between these two checks.
    Tick(0.2f);
    EXPECT_EQ(RewardManager::currentScoreMultiplierIndex(), 0);
    // -1 stands for no timer running, as on the first step.
    EXPECT_EQ(RewardManager::scoreMultiplierTimer(), -1.f);
    EXPECT_EQ(m_lost, 1);
    // The best multiplier reached stays on record after the streak is lost.
    EXPECT_EQ(RewardManager::maxBaseScoreMultiplier(), 2.f);

    // Damage and a knock-out drop a higher step once, and leave the first step's streak alone.
    Kill({.count = 4});
    Messenger::Broadcast<MessengerEvents::PLAYER_DAMAGE_RECEIVED>(1.f, DamageType::NORMAL, nullptr);
    // 4 + 6 reaches the ten kills of x2 only if the damage in between left the count alone.
    Kill({.count = 6});
    EXPECT_EQ(RewardManager::currentScoreMultiplierIndex(), 1);
    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::MINE, nullptr);
    // The knock-out has already dropped the streak to the first step, so this damage has nothing
    // to take and m_lost rises by one, not two.
    Messenger::Broadcast<MessengerEvents::PLAYER_DAMAGE_RECEIVED>(1.f, DamageType::NORMAL, nullptr);
    EXPECT_EQ(RewardManager::currentScoreMultiplierIndex(), 0);
    EXPECT_EQ(m_lost, 2);
    EXPECT_EQ(RewardManager::deathType(), DamageType::MINE);
    // The knock-out came with a null source, which leaves the name empty.
    EXPECT_EQ(RewardManager::deathSource(), "");

    // Kept by a power, and stopped between areas.
    Kill({.count = 10});
    RewardManager::instance()->setCanLoseMultiplier(false);
    // Longer than the 6 seconds that the tenth kill gives, so the streak would have lapsed without
    // the power.
    Tick(7);
    EXPECT_EQ(RewardManager::currentScoreMultiplierIndex(), 1);
    RewardManager::instance()->setCanLoseMultiplier(true);
    // The eleventh kill sets the timer afresh, to 4.5 seconds. The 7 seconds between areas must
    // not use it up, and the 5 after entering must.
    Kill({.count = 1});
    Messenger::Broadcast<MessengerEvents::PLAYER_LEAVING_AREA>(2.f);
    Tick(7);
    EXPECT_EQ(RewardManager::currentScoreMultiplierIndex(), 1);
    Messenger::Broadcast<MessengerEvents::PLAYER_ENTERING_AREA>();
    Tick(5);
    EXPECT_EQ(RewardManager::currentScoreMultiplierIndex(), 0);
}

TEST_F(RewardManagerTest, FireRushesMultiplyTheScoreAndAreCounted) {
    // The multiplier and the event are separate: this call scales the score, while the event below
    // is what gets the rush counted.
    RewardManager::setCurrentFireRushMultiplier(3.f);
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled(true, BreathType::Mega));
    Kill({.count = 2, .score = 5});
    RewardManager::setCurrentFireRushMultiplier(1.f);
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled(false, BreathType::Mega));
    Kill({.count = 1, .score = 5});
    // 2 x 5 x 3 during the rush and 5 after it.
    EXPECT_EQ(RewardManager::score(), 35);
    EXPECT_EQ(RewardManager::maxScoreMultiplier(), 3.f);
    // The base maximum leaves the fire out and knows just the streak's x1, while the full maximum
    // above includes it.
    EXPECT_EQ(RewardManager::maxBaseScoreMultiplier(), 1.f);
    EXPECT_EQ(RewardManager::furySuperFireRushAmount(), 1);
    EXPECT_EQ(RewardManager::furyFireRushAmount(), 0);
}

TEST_F(RewardManagerTest, FlocksCombosAndLettersOnlyAddTheirReward) {
    // Ten kills bring the streak to x2, so the rewards that follow are doubled in score.
    Kill({.count = 10});
    const Reward flock{.score = 10, .coins = 1, .pc = 2};
    Messenger::Broadcast<MessengerEvents::FLOCK_EATEN>(nullptr, nullptr, flock);
    Messenger::Broadcast<MessengerEvents::STAR_COMBO>(nullptr, nullptr, flock);
    Messenger::Broadcast<MessengerEvents::LETTER_COLLECTED>(Reward{.score = 10, .origin = "letter"});
    EXPECT_EQ(RewardManager::score(), 100 + 3 * 20);
    // Two from the flock and two from the combo: the multiplier does not touch this currency.
    EXPECT_EQ(RewardManager::pc(), 4);
    EXPECT_EQ(user().GetCurrency(Currency::HARD), 4);
    EXPECT_EQ(RewardManager::killCount().size(), 1);
    // Still at the threshold of ten: none of the three rewards counted as a kill towards x3.
    EXPECT_FLOAT_EQ(RewardManager::scoreMultiplierProgress(), 0.f);
    EXPECT_EQ(m_applied.back().score, 20.f);
}

TEST_F(RewardManagerTest, OtherKindsOfRunGrantNoExperience) {
    for (const SceneMode mode : {SceneMode::BOSS, SceneMode::TOURNAMENT, SceneMode::BONUS}) {
        // The mode is set before the reset, so the whole run takes place in it.
        SceneController::SetMode(mode);
        RewardManager::Reset();
        const float before = DragonXp();
        Kill({.count = 2, .xp = 5});
        // The run still adds up its experience; it is the dragon and the announced reward that get
        // none.
        EXPECT_FLOAT_EQ(RewardManager::xp(), 10.f);
        EXPECT_FLOAT_EQ(DragonXp(), before);
        EXPECT_EQ(m_applied.back().xp, 0.f);
    }
    // Nor a special dragon's run, which grows by its own rules.
    SceneController::SetMode(SceneMode::DEFAULT);
    DragonManager::GetDragonData("dragon_dino")->Acquire(false);
    user().CurrentDragon = "dragon_dino";
    RewardManager::Reset();
    Kill({.count = 1, .xp = 5});
    EXPECT_EQ(m_applied.back().xp, 0.f);
}

TEST_F(RewardManagerTest, TheSurvivalBonusFollowsTheLastRowReached) {
    const RewardManager& rewards = *RewardManager::instance();
    EXPECT_EQ(rewards.CalculateSurvivalBonus(59.f, 500), 0);
    // Two whole minutes at 10 % each of 500 coins.
    EXPECT_EQ(rewards.CalculateSurvivalBonus(150.f, 500), 100);
    // The rate of the last row reached applies to all the minutes: 3 x 20 % of 500 is 300, not 10
    // % for the first two and 20 % for the third.
    EXPECT_EQ(rewards.CalculateSurvivalBonus(180.f, 500), 300);
    SceneController::SetMode(SceneMode::TOURNAMENT);
    EXPECT_EQ(rewards.CalculateSurvivalBonus(180.f, 500), 0);
}

TEST_F(RewardManagerTest, EveryRunAnnouncesItsOwnMinutesAndPaysItsBonus) {
    // Supplies the run's elapsed time, which the test moves forward by hand.
    const Ptr<GameSceneControllerBase> run = Make<GameSceneControllerBase>("run");
    // The second round shows that Reset lets the same minutes be announced again.
    for (int round = 0; round < 2; ++round) {
        RewardManager::Reset();
        m_minutes = 0;
        Kill({.count = 1, .coins = 500});
        run->setElapsedSeconds(30.f);
        Tick(1);
        EXPECT_EQ(m_minutes, 0);
        run->setElapsedSeconds(61.f);
        Tick(1);
        run->setElapsedSeconds(185.f);
        Tick(1);
        // Three whole minutes have passed by 185 seconds, yet there are two announcements, as many
        // as there are bonus rows.
        EXPECT_EQ(m_minutes, 2);
    }
    // The 500 coins were paid as the kill was made. With the purse emptied here, what arrives is
    // the bonus of 3 x 20 % of 500 and the 7 passed in.
    user().SetCurrency(Currency::SOFT, 0, 0);
    RewardManager::ApplyEndOfGameRewards(7);
    EXPECT_EQ(user().GetCurrency(Currency::SOFT), 300 + 7);
    run->object().Destroy();
}

TEST_F(RewardManagerTest, RevivesCostMoreEachTimeAndTheNextRunStartsAfresh) {
    EXPECT_EQ(RewardManager::GetReviveCost(), 4);
    RewardManager::setFreeReviveCount(1);
    // A free revive raises the price like a paid one: with these counts it goes 4, 8, 12.
    EXPECT_EQ(RewardManager::GetReviveCost(), 8);
    RewardManager::setPaidReviveCount(1);
    EXPECT_EQ(RewardManager::GetReviveCost(), 12);
    RewardManager::AddBossDamage(120.f);
    RewardManager::Reset();
    EXPECT_EQ(RewardManager::GetReviveCost(), 4);
    EXPECT_EQ(RewardManager::bossDamageAmount(), 0.f) << "the boss's results count this run's damage alone";
}

TEST_F(RewardManagerTest, TheEndOfARunSettlesTheHighScore) {
    user().highScore = 50;
    const int64_t total = user().totalScore;
    // 4 x 10 is 40, short of the record of 50.
    Kill({.count = 4});
    Broadcaster::Broadcast<BroadcastEventType::GAME_ENDED>();
    EXPECT_FALSE(RewardManager::isHighScore());
    // There is no reset in between, so the score runs on from 40 to 60 and passes the record.
    Kill({.count = 2});
    Broadcaster::Broadcast<BroadcastEventType::GAME_ENDED>();
    EXPECT_TRUE(RewardManager::isHighScore());
    EXPECT_EQ(user().highScore, 60);
    // Each end of game adds the score as it stands at that moment, so both 40 and 60 go into the
    // lifetime total.
    EXPECT_EQ(user().totalScore, total + 40 + 60);
}

TEST_F(RewardManagerTest, TheGuidedRunsWithLentDragonsSetNoRecordAndTheClassicOneGrowsNothing) {
    CNTutorialManager& tutorial = CNTutorialManager::SharedInstance();
    tutorial.InitTutorialStep(CNTutorialStep::CNTUTORIAL_START);
    user().highScore = 10;
    // The second run, with the helicopter lent before the guide has shown the task list.
    user().setGamesPlayed(1);
    RewardManager::Reset();
    // A score of 40 would beat the record of 10 in an ordinary run.
    Kill({.count = 4});
    Broadcaster::Broadcast<BroadcastEventType::GAME_ENDED>();
    EXPECT_FALSE(RewardManager::isHighScore());
    EXPECT_EQ(user().highScore, 10);

    // The third, with the classic dragon in its lent skin: neither experience nor a record.
    Prefs::SetBoolPlayer(CNTutorialManager::STEP3_OK_KEY, true);
    user().setGamesPlayed(2);
    user().CurrentDragon = CNTutorialManager::CLASSIC;
    user().EquipDisguise(CNTutorialManager::CLASSIC, CNTutorialManager::CLASSIC_TRIAL_SKIN);
    RewardManager::Reset();
    // Kept for the ordinary run below as well, where a gain of exactly 10 shows that the guided
    // run added nothing.
    const float before = DragonXp();
    Kill({.count = 2, .xp = 5});
    EXPECT_FLOAT_EQ(DragonXp(), before);
    Broadcaster::Broadcast<BroadcastEventType::GAME_ENDED>();
    EXPECT_FALSE(RewardManager::isHighScore());
    EXPECT_EQ(user().highScore, 10);

    // Once the guided runs are behind, the same dragon grows and sets records.
    user().setGamesPlayed(3);
    RewardManager::Reset();
    Kill({.count = 2, .xp = 5});
    EXPECT_FLOAT_EQ(DragonXp(), before + 10.f);
    Broadcaster::Broadcast<BroadcastEventType::GAME_ENDED>();
    EXPECT_TRUE(RewardManager::isHighScore());
    // Two kills of 10, against the record of 10 that the guided runs left alone.
    EXPECT_EQ(user().highScore, 20);
}

TEST_F(RewardManagerTest, TheFirstDragonStopsGrowingLateInItsFourthLevelUntilTheRosterIsShown) {
    user().SetTutorialStepCompleted(TutorialStep::DRAGON_SELECTION, false);
    DragonProgression& progression = *DragonDataClassic::From(DragonManager::CurrentDragon())->progression();
    // The table below goes up to level 4, which has to lie below the dragon's last level to have
    // room to grow.
    ASSERT_GT(progression.maxLevel(), 4);
    struct Where {
        int level;
        float progress;
        bool grows;
    };
    // Levels count from 0, so the fourth is 3. The first two rows set the limit between 65 % and
    // 75 % of it; the other two show that neither the level before nor the one after is held back.
    for (const Where where :
         {Where{3, 0.75f, false}, Where{3, 0.65f, true}, Where{2, 0.9f, true}, Where{4, 0.9f, true}}) {
        const Range range = progression.GetXpRangeForLevel(where.level);
        // Places the dragon at the given share of the level's experience range.
        progression.Load(range.Lerp(where.progress), where.level);
        RewardManager::Reset();
        const float before = DragonXp();
        Kill({.count = 1, .xp = 1});
        EXPECT_EQ(DragonXp() > before, where.grows) << "level " << where.level << " at " << where.progress;
    }
    // Once the roster has been shown, the cap is gone.
    user().SetTutorialStepCompleted(TutorialStep::DRAGON_SELECTION, true);
    const Range range = progression.GetXpRangeForLevel(3);
    // The same spot at which the first row above was held back.
    progression.Load(range.Lerp(0.75f), 3);
    RewardManager::Reset();
    const float before = DragonXp();
    Kill({.count = 1, .xp = 1});
    EXPECT_GT(DragonXp(), before);
}

TEST_F(RewardManagerTest, AKnockOutByACreatureRemembersItsSku) {
    const Ref<SceneObject> shark = MakeTemplate("{'components': {'Entity': {'sku': 'Shark'}}}").Instantiate();
    // The event carries a transform, and the manager gets the name from the Entity component on
    // its object.
    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::POISON, &shark->transform());
    EXPECT_EQ(RewardManager::deathSource(), "Shark");
    EXPECT_EQ(RewardManager::deathType(), DamageType::POISON);
    // A source that is no creature leaves nothing behind from the knock-out before.
    const Ref<SceneObject> rock = MakeTemplate("{}").Instantiate();
    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, &rock->transform());
    EXPECT_EQ(RewardManager::deathSource(), "");
}

}  // namespace
}  // namespace game
