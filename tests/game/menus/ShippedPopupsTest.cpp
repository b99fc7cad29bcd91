#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/controls/Button.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/shop/OfferPopups.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ResourcesFlow.h"
#include "game/shop/offers/OffersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

using Opener = std::function<Ptr<PopupController>(std::string_view path)>;

/// A purchase the player cannot pay in full, or one big enough to ask first: the flow opens the popup and closes it.
Opener Purchase(int64_t amount, Currency currency) {
    return [amount, currency](std::string_view path) {
        UserProfile& user = *UsersManager::currentUser();
        user.SetCurrency(Currency::SOFT, 100, 0);
        user.SetCurrency(Currency::HARD, currency == Currency::HARD && amount > 20 ? 100 : 5, 0);
        user.SetCurrency(Currency::GOLDEN_FRAGMENTS, 2, 0);
        ResourcesFlow::Create()->Begin(amount, currency, EEconomyGroup::UNLOCK_DRAGON);
        return PopupManager::GetOpenPopup(path);
    };
}

/// Queued by the menu on the dragon selection for a player with fragments to convert.
Ptr<PopupController> FragmentsToConvert(std::string_view path) {
    UsersManager::currentUser()->SetCurrency(Currency::GOLDEN_FRAGMENTS, 40, 0);
    return PopupManager::OpenPopupInstant(path);
}

/// The pack offered once the player has played a few runs, as the menu opens its featured offer.
Ptr<PopupController> StarterPack(std::string_view) {
    UsersManager::currentUser()->setGamesPlayed(4);
    OffersManager::instance()->Refresh(true);
    const Ptr<PopupController> popup = PopupShopOfferPack::LoadPopupForOfferPack(OffersManager::featuredOffer());
    if (popup) popup->Open();
    return popup;
}

Opener Message(IPopupMessage::Config::ETextType type) {
    return [type](std::string_view) { return PopupManager::PopupMessage_Open({.TextType = type}); };
}

/// The popups that only their opener can close, each opened the way the game opens it.
const std::map<std::string, Opener, std::less<>>& Openers() {
    static const std::map<std::string, Opener, std::less<>> openers = {
        {"UI/Popups/Economy/PF_PopupMissingSC", Purchase(600, Currency::SOFT)},
        {"UI/Popups/Economy/PF_PopupMissingPC", Purchase(8, Currency::HARD)},
        {"UI/Popups/Economy/PF_PopupMissingGF", Purchase(10, Currency::GOLDEN_FRAGMENTS)},
        {"UI/Popups/Economy/PF_PopupBigAmountConfirmation", Purchase(30, Currency::HARD)},
        {"UI/Popups/Message/PF_PopupMessage", Message(IPopupMessage::Config::ETextType::DEFAULT)},
        {"UI/Popups/Message/PF_PopupMessageSystem", Message(IPopupMessage::Config::ETextType::SYSTEM)},
        {"UI/Popups/Message/PF_PopupEnableCloud",
         [](std::string_view) { return PopupManager::PopupEnableCloud_Open({}); }},
        {"UI/Popups/OtherInfo/PF_PopupGoldenFragmentConversion", &FragmentsToConvert},
        {"UI/Popups/Economy/PF_PopupShopOfferPack", &StarterPack},
    };
    return openers;
}

/// The popups that give the back key nothing to do, and why.
const std::map<std::string, std::string_view, std::less<>>& Unanswering() {
    static const std::map<std::string, std::string_view, std::less<>> popups = {
        {"UI/Popups/Message/PF_PopupLoading", "it stands while something loads, and goes with it"},
        {"UI/Popups/Message/PF_PopupLoadingLite", "it stands while something loads, and goes with it"},
        {"UI/Popups/Message/Consent/PF_PopupConsentLoading", "it stands while the consent loads"},
        {"UI/Popups/Message/Consent/PF_PopupConsentLoadingCoppaGdpr", "it stands while the consent loads"},
        {"UI/Popups/Menu/PF_PopupBonusCountdown", "it counts down and closes itself"},
        {"UI/Popups/AssetsDownloadFlow/PF_PopupAssetsDownloadPermission", "the player must choose how to download"},
        {"UI/Popups/InGame/PF_PopupTiltCalibrationAnim", "it calibrates the tilt and closes itself"},
        {"UI/Popups/Message/PF_PopupUpgrade", "the game must be updated from the store"},
        {"UI/Popups/Message/PF_PopupCountryBlacklisted", "the game is not offered in the player's country"},
    };
    return popups;
}

/// Popups whose opener this test does not stage yet: each closes through what its opener sets up.
const std::map<std::string, std::string_view, std::less<>>& Unstaged() {
    static const std::map<std::string, std::string_view, std::less<>> popups = {
        {"UI/Popups/Economy/PF_PopupFeaturedOffer", "an offer pack"},
        {"UI/Popups/Economy/PF_PopupShopOfferPackSkins", "an offer pack"},
        {"UI/Popups/Economy/PF_PopupShopWelcomeBackOfferPack", "an offer pack"},
        {"UI/Popups/Economy/PF_PopupShopWelcomeBackOfferPackSkins", "an offer pack"},
        {"UI/Popups/InGame/PF_PopupBossDefeated", "a run's end"},
        {"UI/Popups/InGame/PF_PopupResultsBonusDefeat", "a run's end"},
        {"UI/Popups/InGame/PF_PopupResultsBonusVictory", "a run's end"},
        {"UI/Popups/InGame/PF_PopupResultsBoss", "a run's end"},
        {"UI/Popups/Menu/PF_PopupPhotoShare", "a photo taken"},
        {"UI/Popups/Menu/PF_PopupXPromoIncomingReward", "a reward from another game"},
        {"UI/Popups/Message/PF_PopupBossPortalVictory", "a boss beaten"},
        {"UI/Popups/Message/PF_PopupMergeVXA", "two accounts to merge"},
        {"UI/Popups/Misc/PF_PopupAdPlaceholder", "an advertisement"},
        {"UI/Popups/Misc/PF_PopupFlashFX", "a flash over the screen, which closes itself at once"},
        {"UI/Popups/Interstitial/PF_PopupLayout_1", "the layout a live event customises"},
        {"UI/Popups/Interstitial/PF_PopupLayout_2", "the layout a live event customises"},
        {"UI/Popups/OtherInfo/PF_PopupPloskfinPetReward", "a pet to give"},
        {"UI/Popups/OtherInfo/PF_PopupPreRegRewards", "the rewards of a pre-registration"},
        {"UI/Popups/Tutorial/PF_PopupTutorialControls", "the first run's teaching"},
        {"prefab/PF_PopupGameVideoChest", "a video chest found in a run, which it resumes as it closes"},
        {"prefab/PF_PopupRandomPackage",
         "back is kept from it until the China guide ends, and then the newbie gift opens too"},
        {"prefab/PF_PopupTreasureTrove",
         "back is kept from it until the China guide ends, and then the newbie gift opens too"},
        {"prefab/popupPacks", "back is kept from it until the China guide ends, and then the newbie gift opens too"},
    };
    return popups;
}

/// Every template of the shipped popup folders whose root is a popup.
std::vector<std::string> ShippedPopups() {
    std::vector<std::string> paths;
    for (const std::string_view folder : {"UI/Popups", "prefab"})
        for (std::string& path : Resources::List(folder, Template::StaticClass())) {
            const Ptr<SceneObject> root = Resources::LoadTemplate(path);
            if (root && root->GetComponent<PopupController>()) paths.push_back(std::move(path));
        }
    return paths;
}

class ShippedPopupsTest : public StartedGameFixture {
protected:
    ShippedPopupsTest() { WaitForMenu(); }

    void Back() {
        Input::Inject(input::KeyChange{Key::Escape, true});
        RunFrames(1);
        Input::Inject(input::KeyChange{Key::Escape, false});
        // Some close once what they give has flown to its counter.
        RunFor(2.5);
    }

    Ref<PopupController> Open(const std::string& path) {
        const auto opener = Openers().find(path);
        Ref popup = (opener != Openers().end() ? opener->second(path) : PopupManager::OpenPopupInstant(path)).get();
        RunFor(1);
        return popup;
    }

    void CloseAll() {
        PopupManager::Clear(false);
        // The runs that an offer needed played go back to none, so that the menu offers nothing more.
        UsersManager::currentUser()->setGamesPlayed(0);
        RunFor(1);
    }
};

TEST_F(ShippedPopupsTest, EveryPopupClosesByTheBackKeyAndByItsCloseButtonAndLeavesTheMenuAsItWas) {
    const MenuScreen screen = InstanceManager::menuSceneController()->currentScreen();
    const std::vector<std::string> paths = ShippedPopups();
    ASSERT_GT(paths.size(), 100u);
    for (const std::string& path : paths) {
        if (Unstaged().contains(path)) continue;
        SCOPED_TRACE(path);
        const bool answers = !Unanswering().contains(path);
        Ref popup = Open(path);
        ASSERT_TRUE(popup && popup->isOpen());
        const Ptr<SceneObject> shownClose = popup->object().Find("window/close");
        const bool closable = shownClose && shownClose->activeInHierarchy();
        Back();
        EXPECT_EQ(!popup || !popup->isOpen(), answers);
        if (answers) {
            EXPECT_EQ(PopupManager::openPopupsCount(), 0);
            EXPECT_EQ(InstanceManager::menuSceneController()->currentScreen(), screen);
        }
        // Its close button, where it shows one, does the same.
        if (answers && closable) {
            popup = Open(path);
            popup->object().Find("window/close")->GetComponent<Button>()->Press();
            RunFor(2.5);
            EXPECT_FALSE(popup && popup->isOpen());
            EXPECT_EQ(PopupManager::openPopupsCount(), 0);
        }
        CloseAll();
    }
}

TEST_F(ShippedPopupsTest, EveryPopupLeftOutAboveIsStillShipped) {
    const std::vector<std::string> paths = ShippedPopups();
    for (const auto* table : {&Unanswering(), &Unstaged()})
        for (const auto& [path, why] : *table) EXPECT_TRUE(std::ranges::find(paths, path) != paths.end()) << path;
    for (const auto& [path, opener] : Openers()) EXPECT_TRUE(std::ranges::find(paths, path) != paths.end()) << path;
}

}  // namespace
}  // namespace game
