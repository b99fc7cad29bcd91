/*
 * Drives the debug tab that generates a mission of a chosen type and sku. The tab fills its lists
 * in OnShow, and only once the content is ready; choosing a type then fills the list of missions,
 * and choosing a mission decides whether the switch for single runs is forced or free. Generating
 * uses these choices and puts the result into the shared MissionManager, so the tests look there
 * and at the feedback text.
 */
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/devtools/tabs/CPMissionGenerator.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

class MissionGeneratorTabTest : public StartedGameFixture {
protected:
    MissionGeneratorTabTest() : StartedGameFixture(Start::Later) { launcher::StandIns::SelectEnvironment("dev"); }

    // The type goes first, because OnTypeChanged refills the list in which the sku is then looked
    // up. A text that is not there fails the test but still returns an index, one past the end.
    static void Choose(CPMissionGenerator& tab, std::string_view type, std::string_view sku) {
        const auto at = [](const CPMissionGenerator::Dropdown& list, std::string_view text) {
            const auto found = std::ranges::find(list.options, text);
            EXPECT_NE(found, list.options.end()) << text;
            return static_cast<int>(found - list.options.begin());
        };
        tab.OnTypeChanged(at(tab.type(), type));
        tab.OnSkuChanged(at(tab.mission(), sku));
    }
};

TEST_F(MissionGeneratorTabTest, FillsOnceTheContentIsThereWithTheDragonsTypesAndMissionsOfItsTier) {
    CPMissionGenerator tab;
    // Content may already be there when this test starts; the empty tab can then not be seen, and
    // this part is passed over.
    if (!ContentManager::ready()) {
        tab.OnShow();
        EXPECT_FALSE(tab.ready());
        EXPECT_TRUE(tab.dragon().options.empty());
    }
    StartGame();
    tab.OnShow();
    ASSERT_TRUE(tab.ready());
    EXPECT_EQ(tab.difficulty().options, (std::vector<std::string>{"EASY", "MEDIUM", "HARD"}));
    ASSERT_FALSE(tab.dragon().options.empty());
    // The classic dragons come before the special ones.
    const auto firstSpecial = std::ranges::find_if(tab.dragon().options, [](const std::string& sku) {
        return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, sku)->Get("type") ==
               "special";
    });
    EXPECT_TRUE(std::all_of(firstSpecial, tab.dragon().options.end(), [](const std::string& sku) {
        return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, sku)->Get("type") ==
               "special";
    }));
    for (const std::string& sku : tab.mission().options) {
        const Definition mission =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::MISSIONS, sku);
        EXPECT_EQ(mission->Get("type"), tab.type().selectedText()) << sku;
    }

    // A chance of 0 forces single runs off and locks the switch; one between
    // leaves the switch as it was.
    Choose(tab, "kill", "ftux1");
    EXPECT_FALSE(tab.singleRun());
    EXPECT_TRUE(tab.singleRunLocked());
    // A sure chance forces them on.
    const Definition sure =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::MISSIONS, "kill_birds");
    sure->ChangeValue("singleRunChance", "1", true);
    // Choosing ftux1 first forces the switch off, so that it can be on afterwards only through the
    // changed chance of kill_birds.
    Choose(tab, "kill", "ftux1");
    Choose(tab, "kill", "kill_birds");
    // The definition is shared, so the changed chance is taken back before the checks.
    sure->ResetToOriginalValues();
    EXPECT_TRUE(tab.singleRun());
    EXPECT_TRUE(tab.singleRunLocked());
    // Chosen again with its original chance, kill_birds frees the switch but leaves it on.
    tab.OnSkuChanged(tab.mission().value);
    EXPECT_FALSE(tab.singleRunLocked());
    EXPECT_TRUE(tab.singleRun());
}

TEST_F(MissionGeneratorTabTest, GeneratesTheChosenMissionInItsSlotOnlyInTheMenu) {
    StartGame();
    CPMissionGenerator tab;
    tab.OnShow();
    Choose(tab, "kill", "kill_birds");
    // Set after Choose, since choosing a mission can force the switch.
    tab.setSingleRun(true);
    tab.OnDifficultyChanged(2);

    tab.OnGenerateMissionButton();
    EXPECT_EQ(tab.feedback(), "SUCESS!");
    const Shared<Mission> easy = MissionManager::GetMission(MissionDifficulty::EASY);
    ASSERT_TRUE(easy);
    EXPECT_EQ(easy->def()->sku(), "kill_birds");
    EXPECT_TRUE(easy->objective()->singleRun());

    StartRun();
    ASSERT_FALSE(InstanceManager::menuSceneController());
    Choose(tab, "kill", "ftux1");
    tab.OnGenerateMissionButton();
    EXPECT_EQ(tab.feedback(), "ONLY IN THE MENU!");
    // The refusal leaves the slot as it was, still holding the mission generated in the menu.
    EXPECT_EQ(MissionManager::GetMission(MissionDifficulty::EASY)->def()->sku(), "kill_birds");
}

TEST_F(MissionGeneratorTabTest, RefusesToGenerateWithoutAMission) {
    StartGame();
    CPMissionGenerator tab;
    tab.OnShow();
    const Shared<Mission> before = MissionManager::GetMission(MissionDifficulty::EASY);
    // -1 chooses no type, which leaves no mission chosen either.
    tab.OnTypeChanged(-1);
    tab.OnGenerateMissionButton();
    EXPECT_EQ(tab.feedback(), "SOME INVALID PARAMETERS!");
    EXPECT_EQ(MissionManager::GetMission(MissionDifficulty::EASY), before);
}

}  // namespace
}  // namespace game
