/*
 * Tests when the title's bonus button and its badge show, and what a tap on it or on the boss
 * portal's button opens. The fixture looks up the button and the feature's definition; Player then
 * sets the run count, refreshes button and badge, and lets time pass before a test reads them.
 * Some tests change the definition to disable the feature or turn it into a teaser, so the fixture
 * resets it at the end.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "game/assets/DownloadsToCome.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/flow/PopupAssetsDownloadFlow.h"
#include "game/bosses/bonus/MenuBonusChallenges.h"
#include "game/bosses/boss/BossPortal.h"
#include "game/content/DefinitionsManager.h"
#include "game/menus/TitleFixture.h"
#include "game/meta/roster/DragonManager.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/widgets/UINotification.h"

namespace game {
namespace {

constexpr std::string_view TEASER = "UI/Popups/Menu/PF_PopupBonusLevelTeaser";

/// The title's bonus button for a player whose runs and dragons each case sets. The feature opens after six runs or to
/// a dragon of tier 1; its badge wants both.
class BonusMenuButtonTest : public TitleFixture {
protected:
    BonusMenuButtonTest() : m_button(&FindOnTitle<MenuBonusButton>("bonus button")) {
        m_feature = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BONUS_FEATURE_CONFIG,
                                                                        MenuBonusChallenges::FEATURE_SKU);
        // Fatal ASSERT macros cannot be used in a constructor, so an exception stops the test
        // before m_feature is dereferenced.
        if (!m_feature) throw std::runtime_error("no bonus feature");
    }
    // Runs even when an ASSERT ends a test early, so that changed values of "enabled" or "type" do
    // not stay in the definition.
    ~BonusMenuButtonTest() override { m_feature->ResetToOriginalValues(); }

    bool ButtonShown() const { return m_button->object().GetComponent<ShowHideAnimator>()->visible(); }
    bool BadgeShown() const { return m_button->object().Find("root/new")->GetComponent<UINotification>()->visible(); }

    void Player(int games) {
        Played(games);
        // A tap completes this step and the badge goes with it; reopening the step leaves the
        // badge to depend on the other conditions alone.
        User().SetTutorialStepExtendedCompleted(TutorialStepExtended::BONUS_BUTTON_NEW, false);
        m_button->Refresh();
        m_button->object().GetComponent<MenuDragonBonusUINotification>()->Refresh();
        RunFor(0.5);
    }

    MenuBonusButton* m_button;
    Definition m_feature;
};

TEST_F(BonusMenuButtonTest, TheButtonComesWithTheSixthRunOrADragonOfTheFeaturesTierAndItsBadgeWantsBoth) {
    // If a dragon of tier 1 were owned from the start, the button would already show at 0 runs and
    // the first rows would prove nothing.
    ASSERT_LT(static_cast<int>(DragonManager::biggestOwnedDragon()->tier()), 1);
    struct Case {
        int games;
        bool bigDragon, button, badge;
    };
    // The big dragon, once bought, stays: the cases without it come first.
    const std::vector<Case> cases = {{0, false, false, false}, {5, false, false, false}, {6, false, true, false},
                                     {9, false, true, false},  {0, true, true, false},   {5, true, true, false},
                                     {6, true, true, true}};
    for (const Case& c : cases) {
        if (c.bigDragon) DragonManager::GetDragonData("dragon_crocodile")->Acquire(true);
        Player(c.games);
        EXPECT_EQ(ButtonShown(), c.button) << c.games << " runs, big dragon " << c.bigDragon;
        EXPECT_EQ(BadgeShown(), c.badge) << c.games << " runs, big dragon " << c.bigDragon;
    }
    // A button that cannot be pressed wears no badge, until it can again.
    Button& press = *m_button->object().Find("root")->GetComponent<Button>();
    // The last row left the badge showing, so false proves that it goes and true that it returns,
    // with runs and dragon unchanged.
    for (const bool interactable : {false, true}) {
        press.setInteractable(interactable);
        Player(6);
        EXPECT_EQ(BadgeShown(), interactable);
    }
    // The big dragon is still owned and nine runs are enough, so only the disabled feature can
    // hide the button.
    m_feature->ChangeValue("enabled", "false", true);
    Player(9);
    EXPECT_FALSE(ButtonShown()) << "a disabled feature shows no button";
}

TEST_F(BonusMenuButtonTest, ATeaserFeatureTeasesOnEveryTapAndTheFirstTapClearsTheBadge) {
    DragonManager::GetDragonData("dragon_crocodile")->Acquire(true);
    Player(6);
    ASSERT_TRUE(BadgeShown());
    m_feature->ChangeValue("type", "teaser", true);
    const MenuScreen screen = Menu().currentScreen();
    // The first tap clears the badge and completes the step; the second shows that the teaser
    // still opens after that. Player is not called in between, as it would reopen the step.
    for (int tap = 0; tap < 2; ++tap) {
        m_button->OnClick();
        RunFor(0.5);
        const Ptr<PopupController> teaser = PopupManager::GetOpenPopup(TEASER);
        ASSERT_NE(teaser, nullptr) << "tap " << tap;
        EXPECT_EQ(Menu().currentScreen(), screen);
        EXPECT_FALSE(BadgeShown());
        EXPECT_TRUE(User().IsTutorialStepExtendedCompleted(TutorialStepExtended::BONUS_BUTTON_NEW));
        // The popup has to be gone before the next tap, or the lookup could find the old one.
        teaser->Dismiss();
        RunFor(1.);
    }
    EXPECT_EQ(Menu().currentScreen(), screen);
}

/// The download asks the player's leave first, and then shows its progress.
bool DownloadOffered() {
    return PopupManager::GetOpenPopup(PopupAssetsDownloadFlow::PATH_PERMISSION) ||
           PopupManager::GetOpenPopup(PopupAssetsDownloadFlow::PATH_PROGRESS);
}

/// With the game's content still to download, neither feature's button leaves the title: each offers the download.
TEST_F(BonusMenuButtonTest, BothButtonsOfferTheDownloadWhileTheContentIsNotOnTheDevice) {
    DragonManager::GetDragonData("dragon_crocodile")->Acquire(true);
    Player(6);
    // The word that the features have opened comes first, and is read.
    PopupManager::Clear(true);
    RunFor(1.);
    DownloadsToCome({"far_asset"});
    const Shared<Downloadables::Handle> all = GVAddressablesManager::Instance()->GetHandleForAllDownloadables();
    ASSERT_TRUE(all && !all->IsAvailable());
    // No offer may be open yet, so that one found later must come from a tap.
    ASSERT_FALSE(DownloadOffered());
    const MenuScreen screen = Menu().currentScreen();

    m_button->OnClick();
    RunFor(1.);
    EXPECT_TRUE(DownloadOffered()) << "the bonus button";
    EXPECT_EQ(Menu().currentScreen(), screen);
    // Closes the first button's offer, which would otherwise satisfy the check for the portal
    // button.
    PopupManager::Clear(true);
    RunFor(1.);

    MenuBossPortalButton* const boss = Scenes::FindComponent<MenuBossPortalButton>(true).get();
    ASSERT_NE(boss, nullptr);
    boss->OnClickWW(true);
    RunFor(1.);
    EXPECT_TRUE(DownloadOffered()) << "the portal button";
    EXPECT_EQ(PopupManager::GetOpenPopup(MenuBossPortalButton::TEASER_POPUP), nullptr);
    EXPECT_EQ(Menu().currentScreen(), screen);

    ShippedDownloads();
}

}  // namespace
}  // namespace game
