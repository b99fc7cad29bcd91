/*
 * Drives the counting of goals by broadcasting made-up game events and reading back what trackers,
 * missions and achievements made of them. A tracker comes from a type name and optional
 * parameters, has to be enabled before it counts, and is wrapped by an objective that adds a
 * target; a mission adds a state, a reward and a saved form. Some tests feed one tracker directly,
 * others go through MissionManager, UserMissions or AchievementsTracker after a run has begun. The
 * definitions and the current language are shared by whatever runs, so tests that edit weights,
 * types or language must mind the order of change, use and restoration.
 */
#include <set>

#include "engine/animation/Animator.h"
#include "game/app/ApplicationManager.h"
#include "game/app/InstanceManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/GoalEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/events/WorldEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/SuperSizeSource.h"
#include "game/hud/popups/PopupInGame.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/rewards/achievements/AchievementsTracker.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/rewards/missions/UserMissions.h"
#include "game/meta/rewards/trackers/CountTrackers.h"
#include "game/meta/rewards/trackers/TrackingObjectiveBase.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/platform/services/GameCenterManager.h"
#include "game/profile/PersistenceUtils.h"
#include "game/ui/popups/PopupController.h"
#include "game/world/entities/EntityEquip.h"
#include "game/world/entities/IEntity.h"
#include "game/world/spatial/ZoneTrigger.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using enum MissionDifficulty;
using testing::ElementsAre;

// The least an ENTITY_KILLED listener needs: an entity whose sku the test chooses. sku() returns a
// reference to the member, so m_sku has to be set before the broadcast and the victim has to
// outlive it.
struct Victim : IEntity {
    const std::string& sku() const override { return m_sku; }
    std::string m_sku;
};

// Adds the two events that most goals feed on, a kill and a payment, to the rewards fixture. Both
// helpers are static because they touch nothing but the messenger, so they reach whichever
// trackers are listening at that moment.
class GoalsTest : public RewardsFixture {
protected:
    // The defaults describe a plain kill: eaten by the player, neither falling nor with the action
    // held. A test names only what differs.
    static void Kill(std::string sku, KillType type = KillType::EATEN, EntityType by = EntityType::PLAYER,
                     bool inFreeFall = false, bool duringActionA = false) {
        // The victim lives on the stack, so its address is good only during the broadcast; a
        // listener that kept the pointer would hold a dangling one. The reward sent along is a
        // default one, which keeps kills apart from the coins that Earn hands out.
        Victim victim;
        victim.m_sku = std::move(sku);
        victim.onDieStatus.source = by;
        victim.onDieStatus.isInFreeFall = inFreeFall;
        victim.onDieStatus.isPressed_ActionA = duringActionA;
        Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(nullptr, &victim, Reward(), type);
    }
    static void Earn(float coins) {
        Reward reward;
        reward.coins = coins;
        Messenger::Broadcast<MessengerEvents::REWARD_APPLIED>(reward, nullptr);
    }
};

// Each case sees the same five kills. "kill" counts all five, whoever made them; listing Sheep
// drops the Cow and leaves 4; "burn" takes the two BURNT ones, the Cow's and the one made by
// OTHER.
TEST_F(GoalsTest, EachKillTrackerCountsItsOwn) {
    const struct {
        std::string type;
        TrackerBase::Params skus;
        int count;
    } cases[] = {{"kill", {}, 5},    {"kill", {"Sheep"}, 4},     {"burn", {}, 2},
                 {"destroy", {}, 1}, {"kill_or_destroy", {}, 4}, {"kill_chain", {"Sheep"}, 1}};
    for (const auto& [type, skus, count] : cases) {
        // A fresh tracker for each case, so a count starts from nothing, and enabled before the
        // first kill, since a disabled one does not count.
        const auto tracker = TrackerBase::CreateTracker(type, skus);
        tracker->setEnabled(true);
        Kill("Sheep");
        Kill("Cow", KillType::BURNT);
        Kill("Sheep");
        Kill("Sheep", KillType::BURNT, EntityType::OTHER);
        Kill("Sheep", KillType::EATEN, EntityType::PET);
        EXPECT_EQ(tracker->currentValue(), count) << type;
    }
    // Those eaten falling, or while the special action is held: only what is eaten so counts.
    for (const char* type : {"eat_suicidal", "eat_spec_anim_a"}) {
        // One flag drives both types: for "eat_suicidal" the matching kills are in free fall, for
        // "eat_spec_anim_a" they have the action held. Of the kills below, the plain one lacks the
        // flag, two have it but are burnt, one has it and is eaten, and the last is eaten with the
        // other type's flag. Only the fourth fits, hence 1.
        const bool falling = std::string_view(type) == "eat_suicidal";
        const auto tracker = TrackerBase::CreateTracker(type);
        tracker->setEnabled(true);
        Kill("Sheep");
        for (const KillType kind : {KillType::BURNT, KillType::BURNT, KillType::EATEN})
            Kill("Sheep", kind, EntityType::PLAYER, falling, !falling);
        Kill("Sheep", KillType::EATEN, EntityType::PLAYER, !falling, falling);
        EXPECT_EQ(tracker->currentValue(), 1) << type;
    }
    // The factory can answer with an empty pointer instead of a tracker, so a caller has to test
    // the result before using it.
    EXPECT_FALSE(TrackerBase::CreateTracker("collect", {"stamps"}));
}

// A creature that wears something counts for the equipped kills: any item without a list, a listed one with it.
TEST_F(GoalsTest, AKillOfACreatureCountsForTheEquippedKillsByWhatItWears) {
    // m_equip is inherited, and a constructor's initializer list can name only direct bases and
    // own members, so it is assigned in the body.
    struct Dressed : Victim {
        explicit Dressed(Ptr<EntityEquip> equip) { m_equip = equip; }
    };
    // Two names have to agree with others here: attachPoint with the point on the creature's head,
    // and the item's sku, not the template's name, with the lists in the cases below.
    PackageTemplate("PF_WitchHat", "{'components': {'Equipable': {'attachPoint': 'Head_1', 'sku': 'witch_hat'}}}");
    // Builds a creature able to wear things and puts the hat on it only if asked. The bare one
    // still has an EntityEquip, which separates "can wear but wears nothing" from the last kill,
    // whose victim was given no EntityEquip.
    const auto wearer = [&](bool wearing) {
        const Ptr<SceneObject> creature =
            MakeTemplate(
                "{'components': {'EntityEquip': {}}, "
                "'children': {'head': {'components': {'AttachPoint': {'point': 'Head_1'}}}}}")
                .Instantiate();
        RunFrames(1);
        const Ptr<EntityEquip> equip = creature->GetComponent<EntityEquip>();
        if (wearing) equip->EquipItem({.equipableTemplateName = "PF_WitchHat"});
        EXPECT_EQ(equip->HasSomethingEquiped(), wearing);
        return equip;
    };
    const Ptr<EntityEquip> hat = wearer(true), bare = wearer(false);
    // The hat's three kills come from the player, a pet and OTHER, and the expected 2 leaves out
    // OTHER's. A list is met by one matching item: {"scarf", "witch_hat"} counts the hat although
    // no scarf is worn, while {"scarf"} alone counts nothing.
    const struct {
        TrackerBase::Params skus;
        int count;
    } cases[] = {{{}, 2}, {{"scarf", "witch_hat"}, 2}, {{"scarf"}, 0}};
    for (const auto& [skus, count] : cases) {
        const auto tracker = TrackerBase::CreateTracker("kill_equipped", skus);
        tracker->setEnabled(true);
        // Only the first element spells out std::pair; the braced ones after it take their type
        // from that one, so the first must stay explicit.
        for (const auto& [equip, by] : {std::pair{hat, EntityType::PLAYER},
                                        {hat, EntityType::PET},
                                        {hat, EntityType::OTHER},
                                        {bare, EntityType::PLAYER}}) {
            Dressed victim(equip);
            victim.m_sku = "Knight";
            victim.onDieStatus.source = by;
            Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(nullptr, &victim, Reward(), KillType::EATEN);
        }
        Kill("Knight");  // nothing to wear at all
        EXPECT_EQ(tracker->currentValue(), count) << skus.size();
    }
}

TEST_F(GoalsTest, AMissionCountsItsCreaturesAndNamesTheFireRushInTheWordsOfItsLanguage) {
    // The Chinese rows differ in the measure word that the noun demands: 只 for sheep and birds, 条
    // for fish, 头 for cows, 匹 for horses, 个 for goblins. The English fire rush rows cover the
    // plural, "4 times" against "1 time". An empty target means that the sentence has no creature
    // to name.
    const struct {
        std::string_view language, type, tid, target;
        int64_t count;
        std::string_view expected;
    } cases[] = {
        {"lang_chinese", "burn", "TID_MISSION_BURN", "TID_MISSION_TARGET_SHEEP", 2, "烧毁2只绵羊"},
        {"lang_chinese", "kill", "TID_MISSION_KILL", "TID_MISSION_TARGET_BIRDS", 60, "猎杀60只小鸟"},
        {"lang_chinese", "kill", "TID_MISSION_KILL", "TID_MISSION_TARGET_FISH", 5, "猎杀5条鱼"},
        {"lang_chinese", "kill", "TID_MISSION_KILL_SINGLE_RUN", "TID_MISSION_TARGET_COWS", 3, "单局内猎杀3头奶牛"},
        {"lang_chinese", "kill", "TID_MISSION_KILL", "TID_MISSION_TARGET_HORSES", 4, "猎杀4匹马"},
        {"lang_chinese", "burn", "TID_MISSION_BURN", "TID_MISSION_TARGET_GOBLINS", 8, "烧毁8个哥布林"},
        {"lang_chinese", "fire_rush", "TID_MISSION_FIRE_RUSH", "", 4, "发动4次火焰冲刺"},
        {"lang_english", "burn", "TID_MISSION_BURN", "TID_MISSION_TARGET_SHEEP", 2, "Burn 2 sheep"},
        {"lang_english", "fire_rush", "TID_MISSION_FIRE_RUSH", "", 4, "Start a Fire Rush 4 times"},
        {"lang_english", "fire_rush", "TID_MISSION_FIRE_RUSH", "", 1, "Start a Fire Rush 1 time"},
    };
    LocalizationManager& texts = *LocalizationManager::SharedInstance();
    for (const auto& c : cases) {
        // The language is set before the target is localized and the description formatted, as
        // both are expected in the words of that language.
        texts.SetLanguage(c.language);
        const auto tracker = TrackerBase::CreateTracker(std::string(c.type), {});
        ASSERT_TRUE(tracker) << c.type;
        TrackerBase::Params names;
        // The tracker receives the creature's name already translated, not its text key. For the
        // fire rush the list stays empty.
        if (!c.target.empty()) names.push_back(texts.Localize(c.target));
        EXPECT_EQ(tracker->FormatDescription(c.tid, c.count, std::move(names)), c.expected) << c.language;
    }

    // The mission, the bar that fills for it and the hall's tasks call the fire rush by one name.
    texts.SetLanguage("lang_chinese");
    // The word itself is read from the game's texts rather than written here, so it may be
    // reworded as long as the other texts follow it.
    const std::string rush = texts.Localize("TID_INGAME_HUD_FIRERUSH");
    const std::string mega = texts.Localize("TID_FEEDBACK_MEGA_FIRE_RUSH");
    for (const std::string_view tid :
         {"TID_MISSION_FIRE_RUSH", "TID_CN_HALL_MISSION_6_DESC", "TID_INFO_FIRE_RUSH_TITLE", "TID_CN_REVIVAL_MEGA_HINT",
          "TID_FEEDBACK_FIRE_RUSH"})
        EXPECT_TRUE(Strings::Contains(texts.Localize(tid), rush)) << tid;
    // The feedback text has to match exactly, with its full-width exclamation mark; the two texts
    // below only need to contain the name without the mark.
    EXPECT_EQ(mega, "超级" + rush + "！");
    for (const std::string_view tid : {"TID_CN_HALL_MISSION_15_DESC", "TID_CN_REVIVAL_MEGA_DESC"})
        EXPECT_TRUE(Strings::Contains(texts.Localize(tid), "超级" + rush)) << tid;
    // Boost is one word too, apart from the rush.
    const std::string boost = texts.Localize("TID_INGAME_HUD_BOOST");
    for (const std::string_view tid :
         {"TID_DRAGON_STAT_ENERGY", "TID_POWERUP_BOOST_DESC", "TID_POWERUP_REFILL_DESC",
          "TID_MOD_DRAGON_BOOST_UNLIMITED_DESC", "TID_MOD_DRAGON_BOOST_REGEN_DESC", "TID_CNTUTORIAL_TOUCH_BOOST"}) {
        EXPECT_TRUE(Strings::Contains(texts.Localize(tid), boost)) << tid;
        // 冲刺 is the second half of the fire rush's name, as in 火焰冲刺 above, so a boost text
        // containing it would read as if it spoke of the rush.
        EXPECT_FALSE(Strings::Contains(texts.Localize(tid), "冲刺")) << tid;
    }
    texts.SetLanguage("lang_english");
}

// The two popups differ only in name and in the PopupInGameMap component. Opening the pause popup
// once and the map twice gives 2, and an opening after the tracker is disabled leaves it there.
TEST_F(GoalsTest, OnlyTheMapCountsAsAMapOpening) {
    TrackerMapUsage openings;
    openings.InitValue(0);
    openings.setEnabled(true);
    const auto open = [](SceneObject& object) {
        PopupManagementInfo info;
        info.popupController = object.GetComponent<PopupController>();
        Broadcaster::Broadcast<BroadcastEventType::POPUP_OPENED>(info);
    };
    // Returns a reference to an object that outlives the lambda, which is why the test destroys
    // both popups itself at the end.
    const auto popup = [](std::string name) -> SceneObject& {
        SceneObject& object = *SceneObject::Create(std::move(name));
        object.AddComponent<Animator>();
        object.AddComponent<PopupController>();
        return object;
    };
    SceneObject& pause = popup("pause");
    SceneObject& map = popup("map");
    map.AddComponent<PopupInGameMap>();
    open(pause);
    open(map);
    open(map);
    EXPECT_EQ(openings.currentValue(), 2);
    openings.setEnabled(false);
    open(map);
    EXPECT_EQ(openings.currentValue(), 2);
    pause.Destroy();
    map.Destroy();
}

// The step depends on the type: zones keep their exact 3, while 1500 points go to 2000. In
// thousands 400 would become 0, a goal met before it began, so the wanted value is kept; 5 gold
// stays 5 likewise.
TEST_F(GoalsTest, TargetsAreRoundedButNeverToNothing) {
    const std::tuple<std::string, int, int> cases[] = {
        {"kill", 100, 100},      {"kill", 105, 100},         {"gold", 15, 20},        {"gold", 5, 5},
        {"visited_zones", 3, 3}, {"score_type", 1500, 2000}, {"score_type", 400, 400}};
    for (const auto& [type, wanted, rounded] : cases)
        EXPECT_EQ(TrackerBase::CreateTracker(type)->RoundTargetValue(wanted), rounded) << type;
}

// The dragon's and the difficulty's modifiers are added and multiply the base; a single run then
// takes its own share off. For MEDIUM with a base of 40 that is 40 × (1 + 0.5) = 60, and in a
// single run 60 × (1 - 0.3) = 42, rounded to 40. The modifiers are written here so that the sums
// do not depend on the shipped balance.
TEST_F(GoalsTest, AMissionsTargetIsItsBaseScaledByTheDragonsTheDifficultysAndASingleRunsModifiersThenRounded) {
    Row("mission_dragon_baby")->SetValue("quantityModifier", "1");
    Row("mission_dragon_crocodile")->SetValue("quantityModifier", "2");
    Row("mission_easy")->SetValue("quantityModifier", "0");
    Row("mission_medium")->SetValue("quantityModifier", "0.5");
    Row("single_run")->SetValue("quantityModifier", "0.3");
    const Definition mission = Row("fire_rushes");
    const Definition type = Row(mission->Get("type"));
    // A row that leaves out the dragon is played with dragon_baby, whose modifier of 1 leaves an
    // EASY base as it is.
    struct Case {
        MissionDifficulty difficulty;
        int64_t base;
        bool singleRun;
        int64_t target;
        std::string_view dragon = "dragon_baby";
    };
    // The last two: a dragon's own modifier counts, and a dragon without a row of its own adds nothing.
    const Case cases[] = {
        {MEDIUM, 40, false, 60},
        {EASY, 33, false, 35},
        {EASY, 1234, false, 1200},
        {EASY, 12345, false, 10000},
        {EASY, 15, false, 15},
        {EASY, 0, false, 1},
        {EASY, 100, true, 70},
        {MEDIUM, 40, true, 40},
        {EASY, 40, false, 80, "dragon_crocodile"},
        {MEDIUM, 40, false, 20, "dragon_nobody"},
    };
    for (const auto& [difficulty, base, singleRun, target, dragon] : cases) {
        // Minimum and maximum are made equal so that the quantity chosen between them can only be
        // the base of this row.
        mission->SetValue("objectiveBaseQuantityMin", std::to_string(base));
        mission->SetValue("objectiveBaseQuantityMax", std::to_string(base));
        const Shared<Mission> built =
            user().userMissions()->DEBUG_GenerateNewMission(difficulty, mission, type, singleRun, dragon);
        ASSERT_TRUE(built);
        EXPECT_EQ(built->objective()->targetValue(), target)
            << "base " << base << ", difficulty " << static_cast<int>(difficulty) << ", single run " << singleRun
            << ", " << dragon;
    }
}

TEST_F(GoalsTest, AGoalMeasuresItsValueAgainstItsTargetAndMayPassIt) {
    TrackingObjectiveBase goal;
    goal.Init(TrackerBase::CreateTracker("kill"), 100);
    goal.setCurrentValue(40);
    EXPECT_EQ(goal.currentValue(), 0) << "a tracker that is not enabled keeps its value";
    goal.setEnabled(true);
    // 150 against 100 gives a progress of 1.5: neither the value nor the progress is held at the
    // target, so whoever draws a bar from it has to limit it.
    goal.setCurrentValue(150);
    EXPECT_TRUE(goal.isCompleted());
    EXPECT_FLOAT_EQ(goal.progress(), 1.5f);

    // A target of 0 counts as reached with a progress of 1, which also avoids a division by zero.
    TrackingObjectiveBase none;
    none.Init(TrackerBase::CreateTracker("kill"), 0);
    EXPECT_TRUE(none.isCompleted()) << "nothing to reach";
    EXPECT_FLOAT_EQ(none.progress(), 1.f);
}

TEST_F(GoalsTest, ARunCountsTowardsMissionsWhichPayAndCoolDown) {
    user().setGamesPlayed(5);
    const Shared<Mission> birds = MissionManager::GetMission(EASY);
    ASSERT_EQ(birds->def()->sku(), "ftux1");
    const auto dive = TrackerBase::CreateTracker("dive_time");
    dive->setEnabled(true);
    // This kill and these coins come before the run and must not show in the missions: after
    // StartRun the birds stand at 0 and the MEDIUM mission at just the 3 coins earned next.
    Kill("Finch");
    Earn(1000);

    StartRun();
    Earn(3);
    EXPECT_EQ(birds->objective()->currentValue(), 0);
    EXPECT_EQ(MissionManager::GetMission(MEDIUM)->objective()->currentValue(), 3);
    for (int i = 0; i < 30; ++i) Kill("Robin");
    EXPECT_EQ(birds->objective()->currentValue(), birds->objective()->targetValue());

    // One dry second, then 2.5 under water. Only the dive counts and only its whole seconds, so 2;
    // had the dry second been included, 3.5 would have given 3.
    RunFor(1);
    Messenger::Broadcast<MessengerEvents::UNDERWATER_TOGGLED>(true);
    RunFor(2.5);
    EXPECT_EQ(dive->currentValue(), 2);

    // The purse is read just before the payout, so the difference is what ProcessMissions paid. It
    // equals the EASY reward alone, as the MEDIUM mission has not earned one. The finished mission
    // then cools down, and skipping that leaves it waiting for activation rather than active.
    const int64_t coins = user().coins();
    MissionManager::ProcessMissions();
    EXPECT_EQ(user().coins() - coins, MissionManager::GetMaxRewardPerDifficulty(EASY));
    EXPECT_EQ(MissionManager::GetMission(EASY)->state(), MissionState::COOLDOWN);
    MissionManager::SkipMission(EASY, -1, false, true);
    EXPECT_EQ(MissionManager::GetMission(EASY)->state(), MissionState::ACTIVATION_PENDING);
}

TEST_F(GoalsTest, ARunCountsTheWholeUnitsFlownThoseDivedAndTheSecondsSuperSizedByACollectibleOnly) {
    const auto flown = TrackerBase::CreateTracker("distance_type");
    const auto dived = TrackerBase::CreateTracker("dive_type");
    const auto superSized = TrackerBase::CreateTracker("birthday_stay_mode_time");
    flown->setEnabled(true);
    dived->setEnabled(true);
    superSized->setEnabled(true);
    StartRun();
    Transform& dragon = InstanceManager::player()->transform();
    RunFrames();
    // Read after some frames of the run, so that whatever was flown until then is left out of the
    // measured jump. The jump is 30 across and 40 up, √(900 + 1600) = 50; the tolerance of 2
    // leaves room for the dragon's own movement.
    const int64_t before = flown->currentValue();
    dragon.setPosition(dragon.position() + Vec3(30.f, 40.f, 0.f));
    RunFrames();
    EXPECT_NEAR(static_cast<double>(flown->currentValue() - before), 50., 2.)
        << "a jump of 50 units, as the crow flies";
    EXPECT_EQ(dived->currentValue(), 0) << "none of it under water";
    // Frames are run after each move and before the next toggle, so that each stretch is measured
    // in the state it was flown in. The 20 units down belong to the dive; the 40 up come after it
    // has ended.
    Messenger::Broadcast<MessengerEvents::UNDERWATER_TOGGLED>(true);
    dragon.setPosition(dragon.position() + Vec3(0.f, -20.f, 0.f));
    RunFrames();
    Messenger::Broadcast<MessengerEvents::UNDERWATER_TOGGLED>(false);
    dragon.setPosition(dragon.position() + Vec3(0.f, 40.f, 0.f));
    RunFrames();
    EXPECT_NEAR(static_cast<double>(dived->currentValue()), 20., 2.) << "the dive alone";

    // Super size from LETTERS leaves the count at 0 after 1.5 seconds. With COLLECTIBLE, 2.5
    // seconds give 2, and the second that runs after it is switched off adds nothing; otherwise
    // the count would reach 3.
    Messenger::Broadcast<MessengerEvents::SUPER_SIZE_TOGGLE>(true, SuperSizeSource::LETTERS);
    RunFor(1.5);
    Messenger::Broadcast<MessengerEvents::SUPER_SIZE_TOGGLE>(false, SuperSizeSource::LETTERS);
    EXPECT_EQ(superSized->currentValue(), 0) << "the letters' super size is not the collectible's";
    Messenger::Broadcast<MessengerEvents::SUPER_SIZE_TOGGLE>(true, SuperSizeSource::COLLECTIBLE);
    RunFor(2.5);
    Messenger::Broadcast<MessengerEvents::SUPER_SIZE_TOGGLE>(false, SuperSizeSource::COLLECTIBLE);
    RunFor(1);
    EXPECT_EQ(superSized->currentValue(), 2);
}

TEST_F(GoalsTest, EachTrackerWritesItsValuesAndItsProgressInItsOwnWay) {
    using enum TrackerMode;
    LocalizationManager& texts = *LocalizationManager::SharedInstance();
    // The language in use is remembered and put back at the end, because the manager is shared and
    // the expected strings are English.
    const std::string language = texts.GetCurrentLanguageSKU();
    texts.SetLanguage("lang_english");
    // Times in their largest three units, in words for a global event; the collectible's super size in minutes and
    // seconds, however many minutes; counts with the thousands marked.
    const struct {
        std::string_view type;
        TrackerMode mode;
        int64_t value;
        std::string_view text;
    } values[] = {
        {"birthday_stay_mode_time", GENERIC, 65, "1:05"},
        {"birthday_stay_mode_time", GENERIC, 4500, "75:00"},
        {"birthday_stay_mode_time", GLOBAL_EVENT, 59, "0:59"},
        {"birthday_stay_mode_time", MISSION, 0, "0:00"},
        {"survive_time_type", GENERIC, 93784, "1d 2h 3m"},
        {"survive_time_type", MISSION, 3605, "1h 5s"},
        {"survive_time_type", GLOBAL_EVENT, 3605, "1 hour 5 seconds"},
        {"dive_time", GLOBAL_EVENT, 86400, "1 day"},
        {"critical_time", GENERIC, 45, "45s"},
        {"kill", GENERIC, 1234567, "1,234,567"},
    };
    for (const auto& [type, mode, value, text] : values) {
        const auto tracker = TrackerBase::CreateTracker(type);
        ASSERT_TRUE(tracker) << type;
        tracker->setMode(mode);
        EXPECT_EQ(tracker->FormatValue(value), text) << type << " " << value;
    }

    // A time's progress is a whole percentage, whether the target is asked for or not; a count's is its value, or
    // its value over the target.
    const struct {
        std::string_view type;
        int64_t value, target;
        bool showTarget;
        std::string_view text;
    } progress[] = {
        {"dive_time", 30, 120, true, "25%"},       {"survive_time_type", 1, 3, false, "33%"},
        {"critical_time", 250, 100, true, "250%"}, {"birthday_stay_mode_time", 5, 0, true, "0%"},
        {"kill", 1500, 10, false, "1,500"},        {"kill", 3, 10, true, "3/10"},
    };
    for (const auto& [type, value, target, showTarget, text] : progress) {
        EXPECT_EQ(TrackerBase::CreateTracker(type)->GetProgressString(value, target, showTarget), text)
            << type << " " << value << "/" << target;
    }
    texts.SetLanguage(language);
}

TEST_F(GoalsTest, ARunsTimeCountsInWholeSecondsFromItsStartAndAValueGivenStartsASecondAfresh) {
    const auto survived = TrackerBase::CreateTracker("survive_time_type");
    const auto dived = TrackerBase::CreateTracker("dive_time");
    survived->setEnabled(true);
    dived->setEnabled(true);
    // The dive begins before the run, and no second toggle ends it. StartRun has to do so, or the
    // 2.5 seconds below would be counted as diving too.
    Messenger::Broadcast<MessengerEvents::UNDERWATER_TOGGLED>(true);
    StartRun();
    EXPECT_EQ(survived->currentValue(), 0);
    RunFor(2.5);
    EXPECT_EQ(survived->currentValue(), 2);
    EXPECT_EQ(dived->currentValue(), 0) << "a dive of the last run ends with it";

    // After 2.5 seconds half a second is pending. Were it kept, 0.75 more would make 1.25 and the
    // value 11; InitValue drops it, so the value stays at 10 until another 0.5 completes the
    // second.
    survived->InitValue(10);
    EXPECT_EQ(survived->currentValue(), 10);
    RunFor(0.75);
    EXPECT_EQ(survived->currentValue(), 10) << "the part of a second before it is not counted";
    RunFor(0.5);
    EXPECT_EQ(survived->currentValue(), 11);
}

TEST_F(GoalsTest, ZonesVisitedCountEachZoneOnceUntilTheCountStartsAgain) {
    const auto zone = [&](const std::string& id) {
        return MakeTemplate("{'components': {'ZoneTrigger': {'zoneId': '" + id + "'}}}")
            .Instantiate()
            ->GetComponent<ZoneTrigger>();
    };
    // Two separate triggers share the id "lake", so a zone has to be told by its id and not by its
    // object.
    const Ptr<ZoneTrigger> lake = zone("lake"), moreLake = zone("lake"), cave = zone("cave");
    const auto meet = [](const Ptr<ZoneTrigger>& met, bool entered = true) {
        Messenger::Broadcast<MessengerEvents::MISSION_ZONE>(entered, met.get());
    };
    const auto visited = TrackerBase::CreateTracker("visited_zones");
    visited->setEnabled(true);
    meet(lake);
    meet(moreLake);
    // Leaving is reported through the same event with false. The lake is known by now and adds
    // nothing, but the cave, met only by leaving it, still counts as the second zone.
    meet(lake, false);
    meet(cave, false);
    EXPECT_EQ(visited->currentValue(), 2);

    // A run of its own starts from nothing, and the zones of the last one count again.
    visited->InitValue(0);
    meet(cave);
    EXPECT_EQ(visited->currentValue(), 1);
}

// Replaces 60 missions for each classic dragon, going round the three slots, so each slot is
// redrawn 20 times per dragon.
TEST_F(GoalsTest, EveryDragonGetsVariedMissionsWithTheirWords) {
    EXPECT_EQ(MissionManager::GetMission(HARD)->state(), MissionState::LOCKED);
    for (const auto& dragon : DragonManager::GetDragonsByOrder(DragonType::CLASSIC)) {
        dragon->Acquire();
        for (int i = 0; i < 60; ++i) {
            // Collected before the removal, so the set also holds the type of the mission about to
            // go. The new one must therefore differ from its predecessor as well as from the other
            // two slots.
            std::set<std::string> types;
            for (const auto slot : MISSION_DIFFICULTIES)
                types.insert(MissionManager::GetMission(slot)->typeDef()->sku());
            MissionManager::RemoveMission(MISSION_DIFFICULTIES[i % 3]);

            const Shared<Mission> mission = MissionManager::GetMission(MISSION_DIFFICULTIES[i % 3]);
            EXPECT_FALSE(types.contains(mission->typeDef()->sku()));
            EXPECT_FALSE(mission->objective()->isCompleted());
            // Text keys begin with TID_, so finding that in a description means a key reached the
            // player in place of its words.
            EXPECT_FALSE(Strings::Contains(mission->objective()->GetDescription(), "TID_"));
        }
    }
    EXPECT_EQ(MissionManager::GetMission(HARD)->state(), MissionState::ACTIVE);
}

TEST_F(GoalsTest, TheSecondDragonUnlocksTheHardMissionAndThatAloneIsAnnouncedAsAnUnlock) {
    std::vector<std::shared_ptr<Mission>> unlocked;
    Messenger::AddListener<MessengerEvents::MISSION_UNLOCKED>(
        [&](const std::shared_ptr<Mission>& mission) { unlocked.push_back(mission); });
    // The handle is taken while the mission is locked. The same object changes state when the
    // dragon is acquired, and it is the one that the event carries.
    const Shared<Mission> hard = MissionManager::GetMission(HARD);
    ASSERT_EQ(hard->state(), MissionState::LOCKED);
    DragonManager::GetDragonData("dragon_crocodile")->Acquire();
    EXPECT_EQ(hard->state(), MissionState::ACTIVE);
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0], hard);

    // Paying out, cooling down and replacing missions unlock nothing; the end of the cooldown is told apart.
    std::vector<std::shared_ptr<Mission>> cooled;
    std::vector<std::pair<MissionState, MissionState>> easySteps;
    Messenger::AddListener<MessengerEvents::MISSION_COOLDOWN_FINISHED>(
        [&](const std::shared_ptr<Mission>& mission) { cooled.push_back(mission); });
    // State changes are announced for every difficulty, so the others are filtered out here.
    Messenger::AddListener<MessengerEvents::MISSION_STATE_CHANGED>(
        [&](const std::shared_ptr<Mission>& mission, MissionState from, MissionState to) {
            if (mission->difficulty() == EASY) easySteps.emplace_back(from, to);
        });
    user().setGamesPlayed(5);
    StartRun();
    for (int i = 0; i < 30; ++i) Kill("Robin");
    MissionManager::ProcessMissions();
    ASSERT_EQ(MissionManager::GetMission(EASY)->state(), MissionState::COOLDOWN);
    EXPECT_TRUE(cooled.empty());
    MissionManager::SkipMission(EASY, -1, false, true);
    EXPECT_THAT(cooled, ElementsAre(MissionManager::GetMission(EASY)));
    // Earlier steps may have been recorded, so only the last two are compared; this check keeps
    // end() - 2 within the vector.
    ASSERT_GE(easySteps.size(), 2u);
    EXPECT_THAT(std::vector(easySteps.end() - 2, easySteps.end()),
                ElementsAre(std::pair(MissionState::ACTIVE, MissionState::COOLDOWN),
                            std::pair(MissionState::COOLDOWN, MissionState::ACTIVATION_PENDING)));
    MissionManager::RemoveMission(HARD);
    EXPECT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(cooled.size(), 1u);
}

// Ownership reaches the count in two ways: RefreshCurrentValue recounts what is owned already, and
// acquiring a dragon adds to it at once. The last refresh shows that both agree and that nothing
// is counted twice. A listed sku that names no dragon is passed over.
TEST_F(GoalsTest, ADragonCountsTowardsAnUnlockGoalOnlyOnceOwned) {
    const auto tracker =
        TrackerBase::CreateTracker("unlock_dragon", {"dragon_baby", "dragon_crocodile", "dragon_gone"});
    tracker->setEnabled(true);
    tracker->RefreshCurrentValue();
    EXPECT_EQ(tracker->currentValue(), 1) << "only the first dragon is owned; the last is no longer in the game";
    DragonManager::GetDragonData("dragon_crocodile")->Acquire();
    EXPECT_EQ(tracker->currentValue(), 2) << "counted as it comes";
    DragonManager::GetDragonData("dragon_reptile")->Acquire();
    EXPECT_EQ(tracker->currentValue(), 2) << "not one of its dragons";
    tracker->RefreshCurrentValue();
    EXPECT_EQ(tracker->currentValue(), 2);
}

TEST_F(GoalsTest, ASkinGoalCountsTheSkinsBoughtOrWonButNotTheDragonsOwnLooks) {
    const auto tracker = TrackerBase::CreateTracker("buy_skins");
    tracker->setEnabled(true);
    tracker->RefreshCurrentValue();
    EXPECT_EQ(tracker->currentValue(), 0) << "a new player wears only the dragons' own looks";
    // Four changes, two counted: the skin ending in 0 is the dragon's own look, and dragon_baby_1
    // comes twice but is owned only once. The recount from the wardrobe has to arrive at the same
    // 2.
    for (const char* skin : {"dragon_baby_0", "dragon_baby_1", "dragon_baby_2", "dragon_baby_1"})
        user().wardrobe()->SetSkinState(skin, SkinState::OWNED);
    EXPECT_EQ(tracker->currentValue(), 2) << "each counted as it comes, once";
    tracker->RefreshCurrentValue();
    EXPECT_EQ(tracker->currentValue(), 2) << "the one bought and the one of the season";
}

TEST_F(GoalsTest, AMissionsTypeIsDrawnByItsWeight) {
    // Three kills to one burn, and no other type: a burn one time in four.
    std::map<std::string, std::string> shipped;
    for (const Definition& type : Rows(DefinitionsCategory::MISSION_TYPES)) {
        shipped[type->sku()] = type->Get("weight");
        type->SetValue("weight", type->sku() == "kill" ? "3" : type->sku() == "burn" ? "1" : "0");
    }
    constexpr int DRAWS = 400;
    int burns = 0;
    for (int draw = 0; draw < DRAWS; ++draw)
        burns += user().userMissions()->GenerateNewMission(EASY, {}, false)->def()->Get("type") == "burn";
    for (const Definition& type : Rows(DefinitionsCategory::MISSION_TYPES))
        type->SetValue("weight", shipped[type->sku()]);
    // Four and a half standard deviations either way.
    EXPECT_GT(burns, DRAWS / 4 - 40);
    EXPECT_LT(burns, DRAWS / 4 + 40);
}

TEST_F(GoalsTest, WithNoValidTypeASlotRepeatsItsMissionOrStaysEmpty) {
    const Definition before = MissionManager::GetMission(EASY)->def();
    // With each weight at 0 no type can be drawn. Removing a mission then falls back on the
    // definition that the slot held before.
    for (const Definition& type : Rows(DefinitionsCategory::MISSION_TYPES)) type->SetValue("weight", "0");
    MissionManager::RemoveMission(EASY);
    EXPECT_EQ(MissionManager::GetMission(EASY)->def(), before);

    // Clearing leaves no earlier mission to repeat, so the slot stays empty and GetMission returns
    // nothing, which callers must allow for. The error this reports is expected and is taken here.
    user().userMissions()->ClearMission(EASY);
    EXPECT_FALSE(MissionManager::GetMission(EASY));
    EXPECT_TRUE(TakeError("NO VALID MISSION TYPES"));
    for (const Definition& type : Rows(DefinitionsCategory::MISSION_TYPES)) type->SetValue("weight", "1");
}

TEST_F(GoalsTest, ASavedMissionOfATypeThatNoTrackerCountsIsNotLoaded) {
    const Definition def = MissionManager::GetMission(EASY)->def();
    const Shared<DefinitionsManager::Category> types =
        DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::MISSION_TYPES);
    // The type gets a row of its own in the rules, so the load cannot fail for want of a
    // definition; what is lacking is a tracker for that name.
    types->insert_or_assign("no_such_count",
                            std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", "no_such_count"}}));
    const std::string type = def->Get("type");
    def->SetValue("type", "no_such_count");
    Mission mission(EASY);
    EXPECT_FALSE(mission.Load(TestJson(fmt::format("{{'sku': '{}', 'state': 1, 'targetValue': 5}}", def->sku())), 1.f));
    // A refused load leaves the mission without an objective, so the result of Load has to be
    // checked before the objective is used.
    EXPECT_FALSE(mission.objective());
    // The shared definition gets its real type back before the made-up row goes, so at no point
    // does it name a type that has no row.
    def->SetValue("type", type);
    types->erase("no_such_count");
}

TEST_F(GoalsTest, ASavedMissionComesBackOnlyWhileItCanStillBePlayedOrWaitsForIt) {
    using enum MissionState;
    const Shared<Mission> playing = MissionManager::GetMission(EASY);
    const int64_t target = playing->objective()->targetValue();
    // With a target above 1, target - 1 is a started count distinct from the row that begins at 0.
    ASSERT_GT(target, 1);
    const struct {
        std::string_view sku;  // the mission's own when empty
        MissionState state;
        int64_t value;
        bool loaded;
    } cases[] = {
        {"", ACTIVE, target - 1, true},
        {"", ACTIVE, target, false},
        {"", ACTIVE, 0, true},
        {"", COOLDOWN, 0, true},
        {"", LOCKED, 0, true},
        {"", ACTIVATION_PENDING, 0, false},
        {"no_such_mission", ACTIVE, 0, false},
    };
    for (const auto& [sku, state, value, loaded] : cases) {
        Json saved = playing->Save();
        if (!sku.empty()) saved.Set("sku", std::string(sku));
        saved.Set("state", static_cast<int>(state));
        saved.Set("currentValue", value);
        saved.Set("cooldownStartTimestamp", PersistenceUtils::SafeToString(DateTime::FromUnixSeconds(1'700'000'000)));
        Mission mission(EASY);
        EXPECT_EQ(mission.Load(saved, 1.f), loaded) << sku << " " << static_cast<int>(state) << " at " << value;
        if (!loaded) continue;
        EXPECT_EQ(mission.state(), state);
        EXPECT_EQ(mission.objective()->currentValue(), value);
        EXPECT_EQ(mission.objective()->targetValue(), target);
        // Load accepts state and value as numbers, while Save writes them as strings, so the
        // expected copy has those two fields turned into text. The other fields must come back
        // unchanged.
        EXPECT_EQ(mission.Save().ToString(), [&] {
            Json again = saved;
            again.Set("state", std::to_string(static_cast<int>(state)));
            again.Set("currentValue", std::to_string(value));
            return again.ToString();
        }()) << "as it was saved";
    }
}

// A save from before the tutorial's missions gets them in place of what it held; any later save keeps its own.
TEST_F(GoalsTest, ASaveFromBeforeTheTutorialsMissionsTakesThemAndALaterOneItsOwn) {
    UserMissions& missions = *user().userMissions();
    // Dereferences the mission of each slot, so all three must be filled when it is called, the
    // hard one included.
    const auto skus = [&] {
        std::vector<std::string> held;
        for (const MissionDifficulty difficulty : {EASY, MEDIUM, HARD})
            held.push_back(missions.GetMission(difficulty)->def()->sku());
        return held;
    };
    for (const MissionDifficulty difficulty : {EASY, MEDIUM, HARD}) missions.GenerateNewMission(difficulty);
    const std::vector<std::string> own = skus();
    // If the drawn missions happened to be the tutorial's, the two loads below could not be told
    // apart.
    ASSERT_NE(own, (std::vector<std::string>{"ftux1", "ftux2", "ftux3"}));
    const Json saved = missions.Save();

    // The same save is loaded twice and only the tutorial step differs. While it is not completed,
    // Load puts in the tutorial's missions and completes the step itself, so the second load keeps
    // the saved ones.
    user().SetTutorialStepCompleted(TutorialStep::FIRST_MISSIONS_GENERATED, false);
    missions.Load(saved);
    EXPECT_EQ(skus(), (std::vector<std::string>{"ftux1", "ftux2", "ftux3"}));
    EXPECT_TRUE(user().IsTutorialStepCompleted(TutorialStep::FIRST_MISSIONS_GENERATED));
    missions.Load(saved);
    EXPECT_EQ(skus(), own);
}

TEST_F(GoalsTest, AchievementsGoOnFromTheirSavedCountHoweverLarge) {
    // Both numbers lie beyond 32 bits, whose unsigned limit is 4,294,967,295. A float would not do
    // either: around 5,000,000,000 its values lie 512 apart, and the 7 coins would be lost.
    const Definition def = Row("achievement_hoarder");
    def->SetValue("amount", "9000000000");
    def->SetValue("stepSize", "0");
    AchievementsTracker achievements;
    achievements.Initialize();
    // The count is saved as text. The second entry names an achievement that does not exist and
    // has no value; it must not keep the first from loading.
    achievements.Load(TestJson("[{'sku': 'achievement_hoarder', 'currentValue': '5000000000'}, {'sku': 'gone'}]"));
    Earn(7);
    EXPECT_EQ(achievements.GetObjective(def->sku())->currentValue(), 5'000'000'007);
}

TEST_F(GoalsTest, AchievementsReportTheirStepsToASignedInGameServiceAndCatchUpAtTheSignIn) {
    std::vector<std::string> reports;
    // Stands in for the phone's call that reports an achievement and notes the total sent. Kills
    // may move other achievements too, so only the shepherd's reports are kept.
    standin::Phone::current()->ProvideAction(standin::FRAMEWORK, "GameCenter_ReportAchievementTotal",
                                             [&](const Json& arguments) {
                                                 if (arguments[0].text() == "achievement_shepherd")
                                                     reports.push_back(std::to_string(arguments[1].AsInt()));
                                             });
    ApplicationManager::instance()->GameCenter_Init();
    const Ptr<GameCenterManager> service = GameCenterManager::SharedInstance();
    service->UnauthenticateLocalPlayer();
    AchievementsTracker achievements;
    achievements.Initialize();
    for (int i = 0; i < 10; ++i) Kill("Sheep");
    EXPECT_TRUE(reports.empty()) << "signed out";

    service->AuthenticateLocalPlayer();
    // The sign-in is waited for rather than assumed done at once, and the frames after it give the
    // catching up time to happen.
    ASSERT_TRUE(RunUntil([&] { return service->CheckIfAuthenticated(); }));
    RunFrames();
    ASSERT_FALSE(reports.empty()) << "the sheep eaten while signed out are told at the sign-in";
    // Ten sheep make one step. The report is a running total and not an increase, so after the
    // next ten it is 2. Only the last report is compared, since several may be sent on the way.
    EXPECT_EQ(reports.back(), "1");
    reports.clear();
    for (int i = 0; i < 10; ++i) Kill("Sheep");
    ASSERT_FALSE(reports.empty()) << "the shepherd counts its progress in steps of ten sheep";
    EXPECT_EQ(reports.back(), "2");
}

TEST_F(GoalsTest, EveryCreatureAShippedHuntNamesIsOneThatTheLevelsHold) {
    // A goal that counts kills of a creature no rule describes can never be met: it would stand at nothing for ever.
    const std::set<std::string, std::less<>> killTypes{"kill",      "burn", "eat", "destroy", "kill_or_destroy",
                                                       "kill_chain"};
    int checked = 0;
    for (const std::string_view category : {DefinitionsCategory::MISSIONS, DefinitionsCategory::ACHIEVEMENTS}) {
        for (const Definition& goal : Rows(category)) {
            if (!killTypes.contains(goal->Get("type"))) continue;
            for (const std::string& sku : Strings::Words(goal->Get("params"), ";")) {
                ++checked;
                EXPECT_TRUE(DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::ENTITIES, sku))
                    << goal->sku() << " counts " << sku << ", which is no creature of the rules";
            }
        }
    }
    // Guards against a test that passes by checking nothing, as it would if the type names or the
    // separator of the parameters changed.
    EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace game
