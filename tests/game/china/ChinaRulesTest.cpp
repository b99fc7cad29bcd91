/*
 * Pins down the counting and matching rules of the China missions, then two places where they meet
 * the game. The first tests need no running game: they fill in an event task or a chapter mission
 * by hand, feed it reports and read the count or the verdict. The later ones use the live fixture,
 * because the gift index depends on the pets the user owns and the tier icons on a popup built
 * from a dragon's data.
 */
#include "engine/resources/Resources.h"
#include "engine/ui/graphics/Image.h"
#include "game/china/features/events/CNEventData.h"
#include "game/china/features/offers/KPXGiftPackageManager.h"
#include "game/china/features/revival/RevivalData.h"
#include "game/china/platform/KPXTool.h"
#include "game/live/LiveFixture.h"
#include "game/menus/info/KPXBarTierElement.h"
#include "game/menus/info/SpecialDragonBar.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/PetCollection.h"

namespace game {
namespace {

using enum CNSubEventType;

// For single-run kinds a report below the target changes nothing, and once the target is reached
// later runs change nothing either, not even better ones: 1000 then 5000 stays at 1000. A login
// below the target clears the count, so 5 then 1 against a target of 3 ends at 0. Adding has to
// stop at INT_MAX, as going past it would overflow a signed int.
TEST(ChinaRules, AnEventTaskCountsByTheRuleOfItsKind) {
    struct Case {
        const char* name;
        CNSubEventType type;
        int target;
        // Reported one after the other to the same task; progress is what stands after the last
        // one.
        std::vector<int> reports;
        int progress;
    };
    const Case cases[] = {
        // A single run counts only when it reaches the target, and a finished task keeps its best run.
        {"single score reached, then a poorer run", EVENT_TYPE_SINGLE_SCORE, 1000, {1200, 500}, 1200},
        {"single score short of the target", EVENT_TYPE_SINGLE_SCORE, 1000, {999}, 0},
        {"single score exactly the target", EVENT_TYPE_SINGLE_SCORE, 1000, {1000, 5000}, 1000},
        {"single score short runs do not add up", EVENT_TYPE_SINGLE_SCORE, 1000, {600, 600}, 0},
        {"single coins kept once reached", EVENT_TYPE_SINGLE_COIN, 100, {150, 20}, 150},
        {"single time short, then long", EVENT_TYPE_SINGLE_ALIVE_TIME, 60, {30, 70, 10}, 70},
        // A login is overwritten every time, finished or not.
        {"login reached then overwritten", EVENT_TYPE_LOGIN, 3, {5, 1}, 0},
        {"login reached", EVENT_TYPE_LOGIN, 1, {1}, 1},
        // Every other kind adds up, kinds the game does not know included.
        {"total score adds", EVENT_TYPE_TOTAL_SCORE, 1000, {500, 700}, 1200},
        {"login days add", EVENT_TYPE_LOGIN_FOR_DAYS, 7, {1, 1}, 2},
        {"unknown kind adds", static_cast<CNSubEventType>(40), 5, {2, 2}, 4},
        {"adding stops at the largest count", EVENT_TYPE_TOTAL_COIN, 5, {INT_MAX, 10}, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNSubEvent task;
        task.subEventType = c.type;
        task.subEventCount = c.target;
        for (const int amount : c.reports) task.Report(amount);
        EXPECT_EQ(task.currentSubEventCount, c.progress);
    }
}

// Unlike a single-run event task, this mission goes on adding runs that reach the target: 999
// leaves 0, 1000 gives 1000, and 1500 more gives 2500. A devouring mission takes any amount, so
// the same 999 counts in full.
TEST(ChinaRules, AChapterMissionOfASingleRunCountsOnlyRunsThatReachItsTarget) {
    KPX::MainMissionData mission;
    mission.type = MainMissionType::SINGLE_GAME_SCORE;
    mission.targetCount = 1000;
    mission.Count(999);
    EXPECT_EQ(mission.currentCount, 0);
    mission.Count(1000);
    EXPECT_EQ(mission.currentCount, 1000);
    mission.Count(1500);
    EXPECT_EQ(mission.currentCount, 2500);

    KPX::MainMissionData total;
    total.type = MainMissionType::DEVOUR;
    total.targetCount = 1000;
    total.Count(999);
    EXPECT_EQ(total.currentCount, 999);
}

TEST(ChinaRules, ALeagueMissionAcceptsItsLeagueUpToItsWorstRankAndAnyHigherLeague) {
    KPX::MainMissionData mission;
    mission.type = MainMissionType::LEGEND_LEAGUE;
    // The league comes first and the worst accepted rank second, both as text.
    mission.extraCondition = {"league_2", "10"};
    struct Case {
        const char* league;
        const char* rank;
        bool accepted;
    };
    // In league_2 itself ranks 1 to 10 pass and 11 fails. A higher league passes at any rank, a
    // lower one not even at rank 1. league_12 has to count as higher than league_2, so leagues
    // must be compared by number: as text, "league_12" sorts before "league_2".
    for (const Case& c : {Case{"league_2", "10", true}, Case{"league_2", "1", true}, Case{"league_2", "11", false},
                          Case{"league_3", "500", true}, Case{"league_1", "1", false}, Case{"league_12", "99", true}}) {
        SCOPED_TRACE(std::string(c.league) + " at " + c.rank);
        EXPECT_EQ(mission.Accepts(c.league, c.rank), c.accepted);
    }
}

TEST(ChinaRules, ADiscoveryMissionOfOneConditionAsksForItsNumberAndOfTwoForTheDragonAndTheNumber) {
    KPX::MainMissionData mission;
    mission.type = MainMissionType::DISCOVER;
    struct Case {
        std::vector<std::string> condition;
        const char* extra;
        const char* number;
        bool accepted;
    };
    // With one condition the dragon is ignored and only the number is compared. With two, the
    // first is matched against the dragon and the second against the number; the last case shows
    // that the dragon's name in the number's place is refused.
    for (const Case& c :
         {Case{{"3"}, "dragon_fat", "3", true}, Case{{"3"}, "dragon_fat", "4", false},
          Case{{"dragon_fat", "3"}, "dragon_fat", "3", true}, Case{{"dragon_fat", "3"}, "dragon_baby", "3", false},
          Case{{"dragon_fat", "3"}, "dragon_fat", "dragon_fat", false}}) {
        mission.extraCondition = c.condition;
        SCOPED_TRACE(fmt::format("{} of {} for {}", c.number, c.extra, c.condition.front()));
        EXPECT_EQ(mission.Accepts(c.extra, c.number), c.accepted);
    }
}

using ChinaRulesInGame = LiveFixture;

TEST_F(ChinaRulesInGame, OwningTheFireFishCountsTheFirstPetGiftAsBoughtOnlyAtTheStart) {
    const Ptr<KPXGiftPackageManager> gifts = KPXGiftPackageManager::instance();
    // Runs the saved index through the manager's load and returns what it became. The pet's
    // ownership is looked at during this load, so the unlocking has to come before the call.
    const auto restored = [&](int saved) {
        gifts->ProcessGiftPackageSavedData(Json::Object({{"meetUpGiftIndex", 1}, {"petGiftIndex", saved}}).ToString());
        return gifts->currentPetGiftIndex();
    };
    ASSERT_FALSE(user().petCollection()->IsPetUnlocked("pet_36"));
    EXPECT_EQ(restored(0), 0);
    user().petCollection()->UnlockPet("pet_36");
    // Owning the pet moves a saved index of 0 to 1, but an index of 3 stays: progress beyond the
    // first gift is not touched.
    EXPECT_EQ(restored(0), 1);
    EXPECT_EQ(restored(3), 3);
}

TEST_F(ChinaRulesInGame, TheSpecialDragonBarShowsTheChinaIconOfEachTier) {
    SceneObject& popup = *Resources::LoadTemplate("UI/Popups/Menu/PF_PopupSpecialDragonInfo")->Instantiate();
    RunFor(0.1);
    const Ptr<SpecialDragonBar> bar = popup.GetComponentInChildren<SpecialDragonBar>(true);
    ASSERT_TRUE(bar);
    const auto dragon = std::dynamic_pointer_cast<DragonDataSpecial>(DragonManager::GetDragonData("dragon_ice"));
    ASSERT_TRUE(dragon);
    bar->BuildFromDragonData(*dragon);
    RunFor(0.1);

    const std::vector<KPX::KPXBarTierElement*> marks = popup.GetComponentsInChildren<KPX::KPXBarTierElement>(true);
    const std::vector<Definition>& tiers = dragon->specialTierDefsByOrder();
    ASSERT_FALSE(marks.empty());
    // The marks stand for the tiers after the first, so mark 0 shows tiers[1] and there must be at
    // least one more tier than marks. Without this check the index below could run past the end.
    ASSERT_GE(tiers.size(), marks.size() + 1);
    for (size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(i);
        const std::shared_ptr<Sprite> expected = KPXTool::tierIcon(tiers[i + 1]->Get("tier"));
        // Without this, a missing icon would compare equal to an image that has no sprite, and the
        // test would pass.
        ASSERT_TRUE(expected);
        for (const char* icon : {"locked/icon", "unlock/icon"})
            EXPECT_EQ(marks[i]->object().Find(icon)->GetComponent<Image>()->sprite(), expected) << icon;
    }
}

}  // namespace
}  // namespace game
