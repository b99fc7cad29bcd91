/*
 * Feeds leaderboard records to the leagues player tooltip and reads back the texts and panels that
 * it shows. The fixture instantiates the tooltip's template for each test and destroys it at the
 * end, and Record varies only the dragon and the pets of one fixed player. A test calls Init with
 * a record and then reads objects by their path below the tooltip's root.
 */
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "game/StartedGameFixture.h"
#include "game/content/LocalizationManager.h"
#include "game/menus/leagues/LeaguesScreen.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"

namespace game {
namespace {

class LeaguesTooltipTest : public StartedGameFixture {
protected:
    LeaguesTooltipTest() {
        // The expected texts are in English, so the language is set before the tooltip is made.
        LocalizationManager::SharedInstance()->SetLanguage("lang_english");
        m_made = Resources::LoadTemplate("UI/Menu/Leagues/PF_LeaguesPlayerTooltip")->Instantiate();
        m_made->SetActive(true);
        RunFrames(1);
    }
    ~LeaguesTooltipTest() override { m_made->DestroyNow(); }

    LeaguesPlayerInfoTooltip& tooltip() const { return *m_made->GetComponent<LeaguesPlayerInfoTooltip>(); }
    std::string TextOf(std::string_view path) const { return m_made->Find(path)->GetComponent<Text>()->text(); }
    bool Shown(std::string_view path) const { return m_made->Find(path)->activeSelf(); }

    static GVLiveData::Leaderboard::Record Record(std::string dragon, std::vector<std::string> pets = {}) {
        GVLiveData::Leaderboard::Record record;
        // Ranks count from 0, so this 2 is shown as a 3.
        record.rank = 2;
        record.name = "Tilda";
        record.build.dragon = std::move(dragon);
        record.build.skin = record.build.dragon + "_0";
        record.build.level = 5;
        record.build.health = 3;
        record.build.energy = 1;
        record.build.speed = 2;
        record.build.pets = std::move(pets);
        return record;
    }

    Ref<SceneObject> m_made;
};

TEST_F(LeaguesTooltipTest, AClassicDragonShowsItsStatsAtTheBuildsLevelAndItsPets) {
    tooltip().Init(Record("dragon_crocodile", {"pet_0", "no_such_pet", "pet_1"}));
    EXPECT_TRUE(Shown("info"));
    EXPECT_FALSE(Shown("update"));
    EXPECT_EQ(TextOf("info/name"), "Tilda");
    EXPECT_NE(TextOf("info/rank").find('3'), std::string::npos);
    // A classic build keeps the progression's level, counted from 0, and is shown at the level the roster shows.
    EXPECT_EQ(TextOf("info/dragon/level"), "Level 6");
    // A cast to a reference throws if the dragon is of another kind, so the test fails here and
    // not on a misread figure.
    const auto& crocodile = dynamic_cast<const DragonDataClassic&>(*DragonManager::GetDragonData("dragon_crocodile"));
    EXPECT_EQ(TextOf("info/stats/health/label"),
              std::to_string(static_cast<int64_t>(crocodile.GetMaxHealthAtLevel(5))));
    // A pet keeps the slot of its place in the list: the unknown second one leaves p2 hidden, and
    // pet_1 still lands in p3.
    EXPECT_TRUE(Shown("info/pets/p1"));
    EXPECT_FALSE(Shown("info/pets/p2"));
    EXPECT_TRUE(Shown("info/pets/p3"));
    EXPECT_FALSE(Shown("info/pets/p4"));
    EXPECT_FALSE(Shown("info/noPets"));
}

TEST_F(LeaguesTooltipTest, ASpecialDragonCountsItsStatLevelsAndAnUnknownOneAsksForAnUpdate) {
    tooltip().Init(Record("dragon_dino"));
    // The record's level is 5 in both tests: a classic dragon shows it as 6, a special one as it
    // stands.
    EXPECT_EQ(TextOf("info/dragon/level"), "Level 5");
    EXPECT_TRUE(Shown("info/noPets"));
    EXPECT_TRUE(TextOf("info/stats/health/label").starts_with("3/")) << TextOf("info/stats/health/label");
    EXPECT_TRUE(TextOf("info/stats/energy/label").starts_with("1/"));

    tooltip().Init(Record("dragon_from_the_future"));
    EXPECT_TRUE(Shown("update"));
    EXPECT_FALSE(Shown("info"));
}

}  // namespace
}  // namespace game
