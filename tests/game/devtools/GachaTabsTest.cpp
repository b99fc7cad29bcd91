// The control panel's egg tabs on a started game outside production: the tester's report and the run of bad luck.
#include "engine/panels/Gui.h"
#include "game/StartedGameFixture.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/devtools/cheats/CPGachaTest.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

using testing::HasSubstr;

// Runs the egg tabs on a game started in the "dev" environment. The tester's options are static
// and the run of bad luck lives in the user's profile, so each test sets the values it depends on
// before it uses a tab.
class GachaTabsTest : public StartedGameFixture {
protected:
    // The environment has to be selected before StartGame, which is why the base is told to start
    // later.
    GachaTabsTest() : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment("dev");
        StartGame();
    }

    // Looks the user up on each call and dereferences the result, so it needs a started game with
    // a current user.
    static UserProfile& profile() { return *UsersManager::currentUser(); }
};

TEST_F(GachaTabsTest, TheReportGivesEachShareWithAtMostTwoDecimalsAndNoTrailingZeros) {
    // One common pet in every egg, a duplicate from the second on.
    const std::vector<Definition> pets =
        DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::PETS);
    // The projection compares each row's "rarity", so this finds the first common pet in the list.
    const auto common =
        std::ranges::find(pets, std::string("common"), [](const Definition& row) { return row->Get("rarity"); });
    ASSERT_NE(common, pets.end());
    CPGachaTest::rewardChanceMode.Set(CPGachaTest::RewardChanceMode::FORCED_PET_SKU);
    CPGachaTest::forcedPetSku.Set((*common)->sku());
    CPGachaTest::duplicateMode.Set(CPGachaTest::DuplicateMode::NEVER);
    CPGachaTest tab;
    // Runs the tester for a number of eggs given as text and returns its report. The work is
    // spread over frames, and the limit of 100 keeps a tester that never finishes from hanging the
    // test.
    const auto test = [&](std::string tries) {
        tab.setTries(std::move(tries));
        tab.OnGachaTester();
        for (int frame = 0; frame < 100 && tab.testing(); ++frame) tab.OnFrame();
        return tab.report();
    };

    // Of eight eggs the first is new and seven are duplicates: 7 / 8 is 87.5%, written without a
    // second decimal, and whole shares such as 100% have no decimals at all.
    const std::string eight = test("8");
    EXPECT_THAT(eight, HasSubstr("<color=#aaaaaa>common: 8 (100%)</color>\n<color=#00ffff>rare: 0 (0%)</color>\n"));
    EXPECT_THAT(eight, HasSubstr("\nDuplicates: 7 (87.5%) from which:\n<color=#aaaaaa>common: 7 (100%)</color>\n"));
    // 2 / 3 is 66.666...%, which is rounded up to 66.67 and not cut off at 66.66.
    EXPECT_THAT(test("3"), HasSubstr("\nDuplicates: 2 (66.67%) from which:\n"));
}

TEST_F(GachaTabsTest, TheTestersCountOfEggsHasRoomForSixLetters) {
    CPGachaTest tab;
    for (int frame = 0; frame < 2; ++frame) {
        RunFrames(1);
        Gui::Begin("Tab", Rect(0, 0, 900, 700));
        tab.OnGui();
        Gui::End();
    }
    const std::optional<Rect> field = Gui::FindItem("Eggs");
    ASSERT_TRUE(field);
    // Its box alone, with the label beside it.
    EXPECT_GE(field->width, 6.f * Gui::FontSize());
}

TEST_F(GachaTabsTest, ThePetsToForceAreListedOnceHoweverOftenTheTabShows) {
    const std::vector<Definition> pets =
        DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::PETS);
    // Two pets are needed because the one forced beforehand must differ from the first. A tab that
    // fell back to the first pet on showing would otherwise go unnoticed.
    ASSERT_GE(pets.size(), 2u);
    CPGachaTest::forcedPetSku.Set(pets[1]->sku());
    CPGachaTest tab;
    for (int shown = 0; shown < 2; ++shown) tab.OnShow();
    EXPECT_EQ(CPGachaTest::forcedPetSku(), pets[1]->sku()) << "the pet forced before is kept";
    // A choice past the end of the list is taken for none.
    tab.OnPetValueChanged(static_cast<int>(pets.size()));
    // The index equal to the list's size is the nearest one out of range, and the forced pet stays
    // as it was.
    EXPECT_EQ(CPGachaTest::forcedPetSku(), pets[1]->sku());
    // A choice is told to whoever follows the panel's settings.
    std::vector<std::string> told;
    Messenger::AddListener<MessengerEvents::CP_STRING_CHANGED>(
        [&](const std::string& key, const std::string& value) { told.push_back(key + "=" + value); });
    // Both listeners write to the same list, so the order of the two messages is checked as well
    // as their content.
    Messenger::AddListener<MessengerEvents::CP_PREF_CHANGED>([&](const std::string& key) { told.push_back(key); });
    tab.OnPetValueChanged(0);
    EXPECT_EQ(CPGachaTest::forcedPetSku(), pets[0]->sku());
    const std::string key(CPGachaTest::forcedPetSku.key);
    // Exactly two messages: the string change with key and value first, then the general change
    // with the key alone. A repeated message would fail this too.
    EXPECT_EQ(told, (std::vector<std::string>{key + "=" + pets[0]->sku(), key}));
    // This sku matches no pet, so the next OnShow has to replace it.
    CPGachaTest::forcedPetSku.Set("pet_gone");
    tab.OnShow();
    EXPECT_EQ(CPGachaTest::forcedPetSku(), pets[0]->sku()) << "a pet no longer in the game gives way to the first";
}

TEST_F(GachaTabsTest, TheRunOfBadLuckStepsByOneAndNeverGoesBelowNought) {
    // Starting from 1, the two removals below go to 0 and then stay there, which tests the lower
    // bound by the button.
    profile().openEggTriesWithoutRares = 1;
    CPGatchaDynamicProbabilities tab;
    tab.OnShow();
    EXPECT_EQ(tab.tries(), "1");
    tab.OnRemoveTry();
    tab.OnRemoveTry();
    EXPECT_EQ(profile().openEggTriesWithoutRares, 0);
    EXPECT_EQ(tab.tries(), "0");
    tab.OnAddTry();
    EXPECT_EQ(profile().openEggTriesWithoutRares, 1);
    // Typed text meets the same bound: "-5" is stored as 0.
    tab.OnSetTry("-5");
    EXPECT_EQ(profile().openEggTriesWithoutRares, 0);
    tab.OnSetTry("12");
    EXPECT_EQ(tab.tries(), "12");
}

}  // namespace
}  // namespace game
