#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "game/StartedGameFixture.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/menus/info/DragonTooltips.h"

namespace game {
namespace {

/// The small widgets around the roster's dragons, on bare objects in the started menu.
class DragonInfoWidgetsTest : public StartedGameFixture {
protected:
    DragonInfoWidgetsTest() { WaitForMenu(); }

    static Definition Skin(std::string_view sku) {
        return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, sku);
    }
    static std::string TextOf(SceneObject& root, std::string_view path) {
        return root.Find(path)->GetComponent<Text>()->text();
    }
};

TEST_F(DragonInfoWidgetsTest, ALevelTooltipCountsLevelsFromOneAndHidesWhatTheSkinLacks) {
    SceneObject& tooltip = *Resources::LoadTemplate("UI/Menu/Selection/PF_MenuDragonLevelTooltip")->Instantiate();
    const Ptr<MenuDragonLevelTooltip> level = tooltip.GetComponent<MenuDragonLevelTooltip>();
    ASSERT_TRUE(level);

    // A skin with a power: its name, what the power does, and its stored level 3 as the fourth.
    level->Init(Skin("dragon_crocodile_1"));
    EXPECT_EQ(level->unlockLevel(), 3);
    EXPECT_EQ(TextOf(tooltip, "level"), "等级 4 解锁");
    EXPECT_TRUE(tooltip.Find("message")->activeSelf());
    EXPECT_NE(TextOf(tooltip, "message"), "");
    EXPECT_TRUE(tooltip.Find("pictures/power")->activeSelf());

    // The dragon's own look brings no power, and comes with the first level.
    level->Init(Skin("dragon_crocodile_0"));
    EXPECT_EQ(TextOf(tooltip, "level"), "等级 1 解锁");
    EXPECT_FALSE(tooltip.Find("message")->activeSelf());
    EXPECT_FALSE(tooltip.Find("pictures/power")->activeSelf());
    EXPECT_TRUE(tooltip.Find("title")->activeSelf());
}

TEST_F(DragonInfoWidgetsTest, ADragonTooltipShowsTheTierMedalOnceAndIgnoresAnUnknownDragon) {
    SceneObject& tooltip = *MakeTemplate(
                                "{'rect': {'size': 100}, 'components': {'DragonInfoTooltip': {'tierIconContainer': "
                                "'tier', 'titleText': 'title'}}, 'children': {'tier': {'rect': {'size': 100}}, "
                                "'title': {'rect': {'size': 100}, 'components': {'Text': {}}}}}")
                                .Instantiate();
    const Ptr<DragonInfoTooltip> info = tooltip.GetComponent<DragonInfoTooltip>();
    info->InitWithDragon("dragon_bug");
    info->InitWithDragon("dragon_bug");
    const auto& medals = tooltip.Find("tier")->children();
    ASSERT_EQ(medals.size(), 1U);
    EXPECT_TRUE(medals.front()->name().starts_with("PF_Tier2")) << medals.front()->name();
    EXPECT_EQ(TextOf(tooltip, "title"), "嗡嗡");

    info->InitWithDragon("dragon_nobody");
    EXPECT_EQ(TextOf(tooltip, "title"), "嗡嗡");
    EXPECT_EQ(tooltip.Find("tier")->children().size(), 1U);
}

}  // namespace
}  // namespace game
