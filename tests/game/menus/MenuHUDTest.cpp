// What stays over the menu's screens: the counters, the options and the shop, shown where they lead somewhere.
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/currency/CurrencyCounters.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

class MenuHUDTest : public StartedGameFixture {
protected:
    MenuHUDTest() {
        WaitForMenu();
        RunFor(1);
        m_menu = InstanceManager::menuSceneController().get();
        m_hud = Scenes::FindComponent<MenuHUD>(true).get();
    }

    /// Which of the options, the shop and the counters show on that screen.
    std::array<bool, 3> ShownOn(MenuScreen screen) {
        m_menu->GoToScreen(screen, false);
        RunFor(1);
        return {Part("BtnOptions"), Part("BtnShop"), Part("HUDCurrencyCounters")};
    }

    bool Part(std::string_view name) const {
        const Ptr<SceneObject> part = m_hud->object().Find(name);
        return part && part->activeSelf();
    }

    MenuSceneController* m_menu = nullptr;
    MenuHUD* m_hud = nullptr;
};

TEST_F(MenuHUDTest, TheOptionsTheShopAndTheCountersShowWhereTheyLeadSomewhere) {
    CNTutorialManager::SharedInstance().InitTutorialStep(CNTutorialStep::END);
    using Shown = std::array<bool, 3>;  // options, shop, counters
    EXPECT_EQ(ShownOn(MenuScreen::DRAGON_SELECTION), (Shown{true, true, true}));
    // The shop has its own way back, and the counters stay to show what a purchase leaves.
    EXPECT_EQ(ShownOn(MenuScreen::SHOP), (Shown{false, true, true}));
    // The boss portal fills the screen with its own.
    EXPECT_EQ(ShownOn(MenuScreen::BOSS_PORTAL), (Shown{false, true, false}));
    EXPECT_EQ(ShownOn(MenuScreen::DRAGON_SELECTION), (Shown{true, true, true}));
}

TEST_F(MenuHUDTest, ANewPlayersFirstRunsHideEverythingUntilTheGuideSpeaks) {
    using Shown = std::array<bool, 3>;
    CNTutorialManager::SharedInstance().InitTutorialStep(CNTutorialStep::CNTURORIAL_GOPAUSE);
    EXPECT_EQ(ShownOn(MenuScreen::DRAGON_SELECTION), (Shown{false, false, false}));
    CNTutorialManager::SharedInstance().InitTutorialStep(CNTutorialStep::CNTUTORIAL_TALK_SIGN_0);
    EXPECT_EQ(ShownOn(MenuScreen::DRAGON_SELECTION), (Shown{true, true, true}));
}

TEST_F(MenuHUDTest, EachCurrencyHasItsCounter) {
    ASSERT_TRUE(m_hud->GetCurrencyCounter(Currency::SOFT));
    ASSERT_TRUE(m_hud->GetCurrencyCounter(Currency::HARD));
    EXPECT_EQ(m_hud->GetCurrencyCounter(Currency::SOFT)->currency(), Currency::SOFT);
    EXPECT_EQ(m_hud->GetCurrencyCounter(Currency::HARD)->currency(), Currency::HARD);
    EXPECT_EQ(m_hud->GetCurrencyCounter(Currency::SOFT), m_hud->scCounter());
    EXPECT_EQ(m_hud->GetCurrencyCounter(Currency::HARD), m_hud->pcCounter());
}

TEST_F(MenuHUDTest, APlayersFirstTwoRunsAreWithTheHatchling) {
    UserProfile& user = *UsersManager::currentUser();
    const Ptr<SceneObject> hud = Resources::LoadTemplate("UI/Menu/HUD/PF_MenuHUD");
    for (const auto& [played, dragon] : {std::pair{2, "dragon_baby"}, std::pair{3, "dragon_crocodile"}}) {
        SCOPED_TRACE(played);
        user.setGamesPlayed(played);
        user.CurrentDragon = "dragon_crocodile";
        hud->Instantiate(m_hud->object().parent().get())->DestroyNow();
        EXPECT_EQ(user.CurrentDragon, dragon);
    }
}

}  // namespace
}  // namespace game
