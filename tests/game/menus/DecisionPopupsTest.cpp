/*
 * Checks two popups that ask the player to decide: turning leftover golden fragments into gems,
 * and upgrading the game. Balances and flags are set directly, the popup is opened through the
 * popup manager, and the handler behind its button is called by hand. What follows is read from
 * the balances, the scene and the save. The fixture waits for the menu first, since the popup that
 * queues itself does so through the menu scene's controller.
 */
#include "engine/base/Strings.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "game/app/InstanceManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/popups/DecisionPopups.h"
#include "game/menus/popups/MenuInterstitialPopupsController.h"
#include "game/profile/CacheServerManager.h"
#include "game/profile/SaveFixture.h"
#include "game/ui/fx/ParticlesTrailFX.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

class DecisionPopupsTest : public SaveFixture {
protected:
    DecisionPopupsTest() { WaitForMenu(); }

    static void SetFragments(int64_t amount) { user().SetCurrency(Currency::GOLDEN_FRAGMENTS, amount, 0); }
};

TEST_F(DecisionPopupsTest, OnlyAnHonestHandfulOfFragmentsIsConverted) {
    // The limits are tried on both sides: nothing to convert at 0, an offer from 1 to 9999, and
    // none from 10000 on.
    for (const auto& [fragments, offered] :
         std::vector<std::pair<int64_t, bool>>{{0, false}, {1, true}, {9999, true}, {10000, false}}) {
        SetFragments(fragments);
        EXPECT_EQ(PopupGoldenFragmentConversion::Check(), offered) << fragments;
    }

    // The dragon selection queues the popup.
    SetFragments(25);
    const Ptr<MenuInterstitialPopupsController> controller =
        InstanceManager::menuSceneController()->interstitialPopupsController();
    // The arrival at the dragon selection is reported by hand, without moving the menu. The few
    // frames after it let the queued popup open.
    controller->OnMenuScreenChanged(MenuScreen::PLAY, MenuScreen::DRAGON_SELECTION);
    RunFrames(3);
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupGoldenFragmentConversion::PATH));
}

TEST_F(DecisionPopupsTest, FragmentsBecomeGemsOnceAndThePopupGoes) {
    SetFragments(25);
    user().SetCurrency(Currency::HARD, 4, 0);
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupGoldenFragmentConversion::PATH);
    popup->Open();
    RunFrames(2);
    PopupGoldenFragmentConversion& conversion = *popup->GetComponent<PopupGoldenFragmentConversion>();
    // At half a gem a fragment, 12.5 gems are rounded up.
    EXPECT_EQ(conversion.gfAmount(), 25);
    EXPECT_EQ(conversion.hcAmount(), 13);

    conversion.OnAccept();
    // The gems fly from the exchange's gems to the counter, under the popups' canvas, for a second.
    const Ptr<ParticlesTrailFX> trail = PopupManager::canvas()->GetComponentInChildren<ParticlesTrailFX>();
    ASSERT_TRUE(trail);
    EXPECT_TRUE(trail->object().name().starts_with("PF_PCTransferFX")) << trail->object().name();
    // Both ends of the trail lie half a unit off their objects along z, so the expected points are
    // shifted alike before the distance is measured.
    const Vec3 lift{0.f, 0.f, -0.5f};
    EXPECT_LT(Vec3::Distance(trail->fromPos(),
                             popup->object().Find("window/body/exchange/gems")->transform().position() + lift),
              1e-3f);
    EXPECT_LT(Vec3::Distance(trail->toPos(), popup->object().Find("counter")->transform().position() + lift), 1e-3f);
    EXPECT_FLOAT_EQ(trail->totalDuration(), 1.f);
    EXPECT_FLOAT_EQ(trail->rate(), 40.f);
    EXPECT_FLOAT_EQ(trail->speed().min, 1.f);
    EXPECT_FLOAT_EQ(trail->speed().max, 2.f);
    // Going back after accepting must neither undo the exchange nor make it twice: the fragments
    // stay at 0 and the gems at 4 + 13 = 17.
    conversion.OnBackButton();
    EXPECT_EQ(user().GetCurrency(Currency::GOLDEN_FRAGMENTS), 0);
    EXPECT_EQ(user().pc(), 4 + 13);
    ASSERT_TRUE(RunUntil([] { return !PopupManager::GetOpenPopup(PopupGoldenFragmentConversion::PATH); }, 200));
    // Loading the local save again has to give the same 17, which shows that the exchange was
    // stored and not only applied in memory.
    local().Load({});
    EXPECT_EQ(user().pc(), 4 + 13);
}

TEST_F(DecisionPopupsTest, TheUpgradePopupShowsTheVersionAndForgetsTheObsoleteFlag) {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupUpgrade::PATH);
    popup->Open();
    RunFrames(2);
    const Ptr<Text> version = popup->object().Find("window/body/version")->GetComponent<Text>();
    EXPECT_TRUE(Strings::Contains(version->text(), " ("));
    const Ptr<CacheServerManager> cache = CacheServerManager::SharedInstance();
    // The flag is set by hand and asserted, so that its absence after confirming can only come
    // from the popup's handler.
    cache->SaveCurrentVersionAsObsolete();
    ASSERT_TRUE(cache->HasKey(CacheServerManager::OBSOLETE_KEY, false));
    popup->GetComponent<PopupUpgrade>()->OnConfirm();
    EXPECT_FALSE(cache->HasKey(CacheServerManager::OBSOLETE_KEY, false));
}

}  // namespace
}  // namespace game
