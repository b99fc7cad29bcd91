#include "engine/text/Text.h"
#include "game/StartedGameFixture.h"
#include "game/core/text/StringUtils.h"
#include "game/menus/popups/PopupDragonInfo.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

class PopupDragonInfoTest : public StartedGameFixture {
protected:
    PopupDragonInfoTest() { WaitForMenu(); }
};

TEST_F(PopupDragonInfoTest, NoDragonOpensNothing) {
    EXPECT_FALSE(PopupDragonInfo::OpenPopupForDragon(nullptr, "settings"));
    EXPECT_EQ(PopupManager::openPopupsCount(), 0);
}

TEST_F(PopupDragonInfoTest, ADragonsStatsAndTierAreShown) {
    const auto dragon = DragonManager::GetDragonData("dragon_crocodile");
    ASSERT_TRUE(dragon);
    const Ptr<PopupDragonInfo> info = PopupDragonInfo::OpenPopupForDragon(dragon, "info_button");
    ASSERT_TRUE(info);
    RunFor(1);
    EXPECT_EQ(PopupManager::openPopupsCount(), 1);
    EXPECT_EQ(info->loadedTier(), dragon->tier());
    const Ptr<SceneObject> health = info->object().Find("window/body/stats/health/value");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->GetComponent<Text>()->text(), StringUtils::FormatNumber(dragon->maxHealth(), 0));
    const Ptr<SceneObject> tier = info->object().Find("window/body/tier");
    EXPECT_NE(tier->GetComponent<Text>()->text().find("x2"), std::string::npos);
}

}  // namespace
}  // namespace game
