#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/ui/controls/Button.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/BossCampaign.h"
#include "game/bosses/boss/BossPortal.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/content/DefinitionNode.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/live/customiser/CustomiserPopupConfig.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/popups/MenuInterstitialPopupsController.h"
#include "game/menus/popups/PopupCustomizer.h"
#include "game/menus/popups/PopupPreRegRewards.h"
#include "game/menus/popups/PopupSettings.h"
#include "game/menus/shop/OfferPopups.h"
#include "game/menus/shop/PopupTransaction.h"
#include "game/menus/xpromo/XPromoPopups.h"
#include "game/meta/rewards/daily/DailyRewardsSequence.h"
#include "game/meta/roster/PetCollection.h"
#include "game/platform/share/PopupPhotoShare.h"
#include "game/platform/social/ESocialPlatform.h"
#include "game/platform/xpromo/XPromoManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/profile/popups/PopupMerge.h"
#include "game/profile/popups/PopupRequest.h"
#include "game/shop/ResourcesFlow.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/offers/OffersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/widgets/SelectableButton.h"

namespace game {
namespace {

using Opener = std::function<Ptr<PopupController>(std::string_view path)>;

/// What opens most popups: nothing but the popup.
Ptr<PopupController> OpenAsIs(std::string_view path) {
    return PopupManager::OpenPopupInstant(path);
}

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

/// Queued by the menu on the dragon selection for a player with fragments to convert, and no gems yet.
Ptr<PopupController> FragmentsToConvert(std::string_view path) {
    UsersManager::currentUser()->SetCurrency(Currency::GOLDEN_FRAGMENTS, 40, 0);
    UsersManager::currentUser()->SetCurrency(Currency::HARD, 0, 0);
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

/// No flow of the game opens the featured offer: it is opened here as its `InitFromOfferPack` asks, with the pack that
/// the menu features.
Ptr<PopupController> FeaturedOffer(std::string_view path) {
    UsersManager::currentUser()->setGamesPlayed(4);
    OffersManager::instance()->Refresh(true);
    const Ptr<PopupController> popup = PopupManager::LoadPopup(path);
    if (!popup) return nullptr;
    popup->GetComponent<PopupFeaturedOffer>()->InitFromOfferPack(OffersManager::featuredOffer());
    popup->Open();
    return popup;
}

/// The rewards that a link from the sibling game brought, as the menu queues them on the dragon selection.
Ptr<PopupController> IncomingReward(std::string_view) {
    Messenger::Broadcast<MessengerEvents::INCOMING_DEEPLINK_NOTIFICATION>(
        std::map<std::string, std::string>{{"RewardSKU", "xpromo_incoming_gems"}});
    MenuInterstitialPopupsController& interstitials =
        *InstanceManager::menuSceneController()->interstitialPopupsController();
    interstitials.SetFlag(MenuInterstitialPopupsController::NONE, true);
    interstitials.OnMenuScreenChanged(MenuScreen::PLAY, MenuScreen::DRAGON_SELECTION);
    return nullptr;
}

/// Whether the cloud's progress was chosen over the device's.
bool s_restored = false;

/// The device's own account, logged in, holds other progress than the device: the cloud driver asks which to keep.
Ptr<PopupController> TwoProgresses(std::string_view) {
    s_restored = false;
    const SaveConflict conflict{EConflictState::UserDecision,
                                {.dragonsOwned = 3, .eggsCollected = 9, .timePlayed = 7200, .lastDevice = "Phone"},
                                {.dragonsOwned = 2, .eggsCollected = 14, .timePlayed = 5400, .lastDevice = "Tablet"}};
    PersistenceFacade::Popup_SetRequest(std::make_shared<PopupImplicitMergeRequest>(
        ESocialPlatform::VXA, conflict, nullptr, [] { s_restored = true; }));
    return nullptr;
}

/// A pack of the given type holding some of a dragon's skins, and gems when it holds fewer than two, as the server or
/// the welcome back hands it out and a shop pill's info button opens it.
Opener OfferOf(std::string type, int skins) {
    return [type, skins](std::string_view) {
        DefinitionNode::Properties properties{{"sku", "popup_offer"},
                                              {"type", type},
                                              {"currency", "real"},
                                              {"iapSku", "com.tesvor.gv.offer.wardrobe"},
                                              {"durationMinutes", "4320"}};
        int item = 0;
        while (item < skins) {
            ++item;
            properties[fmt::format("item{}Type", item)] = "skin";
            properties[fmt::format("item{}Sku", item)] = fmt::format("dragon_crocodile_{}", item);
        }
        if (skins < 2) {
            properties[fmt::format("item{}Type", item + 1)] = "pc";
            properties[fmt::format("item{}Amount", item + 1)] = "50";
        }
        const Definition def = std::make_shared<DefinitionNode>(std::move(properties));
        OfferPack::ValidateDefinition(def);
        const Shared<OfferPack> pack = OfferPack::CreateFromDefinition(def);
        pack->ChangeState(OfferPackState::ACTIVE);
        const Ptr<PopupController> popup = PopupShopOfferPack::LoadPopupForOfferPack(pack);
        if (popup) popup->Open();
        return popup;
    };
}

/// A popup the server's customiser sent, in the layout its number names, as the menu's interstitial check opens it.
Ptr<PopupController> ServerPopup(std::string_view path) {
    auto config = std::make_shared<CustomiserPopupConfig>();
    config->m_iLayout = path.back() - '0';
    config->m_kPrepareState.m_strPreparedLanguage = "en";
    CustomiserPopupConfig::Texts& texts = config->m_kPopupConfigByLanguage["en"];
    texts.m_strTitle = "News";
    texts.m_strMessage = "A new season begins";
    const Ptr<PopupController> popup = PopupManager::LoadPopup(path);
    if (!popup) return nullptr;
    popup->GetComponent<PopupCustomizer>()->InitFromConfig(config);
    popup->Open();
    return popup;
}

/// The picture a share screen has taken, as it shows it.
Ptr<PopupController> Picture(std::string_view path) {
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(path);
    if (popup)
        popup->GetComponent<PopupPhotoShare>()->Init(Texture::Solid({90, 140, 200, 255}), "", "", "dragon_acquired");
    return popup;
}

Opener Message(IPopupMessage::Config::ETextType type) {
    return [type](std::string_view) { return PopupManager::PopupMessage_Open({.TextType = type}); };
}

/// A spending to confirm, which its opener lets the player back out of.
Ptr<PopupController> SpendingToConfirm(std::string_view path) {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(path);
    if (!popup) return nullptr;
    Ref<PopupController> kept = popup.get();
    const auto close = [kept] {
        if (kept) kept->Close(true);
    };
    popup->GetComponent<PopupTransaction>()->Init(120, Currency::HARD, {popup.get(), close}, {popup.get(), close});
    popup->Open();
    return popup;
}

/// The popups that only their opener can close, each opened the way the game opens it.
const std::map<std::string, Opener, std::less<>>& Openers() {
    static const std::map<std::string, Opener, std::less<>> openers = {
        {"UI/Popups/Economy/PF_PopupMissingSC", Purchase(600, Currency::SOFT)},
        {"UI/Popups/Economy/PF_PopupMissingPC", Purchase(8, Currency::HARD)},
        {"UI/Popups/Economy/PF_PopupMissingGF", Purchase(10, Currency::GOLDEN_FRAGMENTS)},
        {"UI/Popups/Economy/PF_PopupBigAmountConfirmation", Purchase(30, Currency::HARD)},
        {"UI/Popups/Economy/PF_PopupTransaction", &SpendingToConfirm},
        {"UI/Popups/Message/PF_PopupMessage", Message(IPopupMessage::Config::ETextType::DEFAULT)},
        {"UI/Popups/Message/PF_PopupMessageSystem", Message(IPopupMessage::Config::ETextType::SYSTEM)},
        {"UI/Popups/Message/PF_PopupEnableCloud",
         [](std::string_view) { return PopupManager::PopupEnableCloud_Open({}); }},
        {"UI/Popups/OtherInfo/PF_PopupGoldenFragmentConversion", &FragmentsToConvert},
        {"UI/Popups/Economy/PF_PopupShopOfferPack", &StarterPack},
        {"UI/Popups/Economy/PF_PopupShopOfferPackSkins", OfferOf("progression", 2)},
        {"UI/Popups/Economy/PF_PopupShopWelcomeBackOfferPack", OfferOf("welcomeback", 1)},
        {"UI/Popups/Economy/PF_PopupShopWelcomeBackOfferPackSkins", OfferOf("welcomeback", 2)},
        {"UI/Popups/Interstitial/PF_PopupLayout_1", &ServerPopup},
        {"UI/Popups/Interstitial/PF_PopupLayout_2", &ServerPopup},
        {"UI/Popups/Menu/PF_PopupPhotoShare", &Picture},
        {"UI/Popups/Economy/PF_PopupFeaturedOffer", &FeaturedOffer},
        {"UI/Popups/Menu/PF_PopupXPromoIncomingReward", &IncomingReward},
        {"UI/Popups/Message/PF_PopupMergeVXA", &TwoProgresses},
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
        {"UI/Popups/Tutorial/PF_PopupTutorialControls", "the first run waits for its play button"},
        {"UI/Popups/Message/PF_PopupMergeVXA", "the player must choose which progress to keep"},
        {"UI/Popups/Menu/PF_PopupXPromoIncomingReward", "the sibling game's rewards wait for its collect button"},
        // No flow of this edition opens these three: they are opened as they stand.
        {"UI/Popups/OtherInfo/PF_PopupPloskfinPetReward", "the pet waits for its collect button"},
        {"UI/Popups/OtherInfo/PF_PopupPreRegRewards", "the gift waits for its collect button"},
        {"UI/Popups/Misc/PF_PopupAdPlaceholder", "it stands for an ad until its countdown closes it"},
        // A share screen opens it as it takes its picture.
        {"UI/Popups/Misc/PF_PopupFlashFX", "a flash over the screen, which closes itself at once"},
    };
    return popups;
}

/// Of those, the ones that close themselves, within so many seconds of opening.
const std::map<std::string, double, std::less<>>& ClosingByThemselves() {
    static const std::map<std::string, double, std::less<>> popups = {
        {"UI/Popups/Misc/PF_PopupFlashFX", 1.},
        {"UI/Popups/Misc/PF_PopupAdPlaceholder", 11.},
    };
    return popups;
}

/// The popups that a run opens over its scene, which the tests of the runs' popups stage.
const std::map<std::string, std::string_view, std::less<>>& OverARun() {
    static const std::map<std::string, std::string_view, std::less<>> popups = {
        {"UI/Popups/InGame/PF_PopupBossDefeated", "a boss beaten"},
        {"UI/Popups/InGame/PF_PopupResultsBoss", "a boss run lost or left"},
        {"UI/Popups/InGame/PF_PopupResultsBonusDefeat", "a bonus level lost"},
        {"UI/Popups/InGame/PF_PopupResultsBonusVictory", "a bonus level won"},
        {"UI/Popups/Tutorial/PF_PopupTutorialControls", "the first run, as its level loads"},
        {"prefab/PF_PopupGameVideoChest", "a video chest found in a run"},
    };
    return popups;
}

/// A boss beaten at its first level: on the portal's screen, once the rewards are handed over, the screen tells that
/// the boss comes back stronger.
Ptr<PopupController> BossBeaten(std::string_view) {
    UserProfile& user = *UsersManager::currentUser();
    user.SetTutorialStepCompleted(TutorialStep::BOSS_INFO, true);
    user.bossCampaign()->lastBossSku = std::string(BossPortalScreenController::VIZIRU_SKU);
    user.bossCampaign()->lastBossLevel = 1;
    user.bossCampaign()->pendingVictoryPopup = true;
    return nullptr;
}

/// The popups that their opener shows on another screen of the menu than the first, and that screen.
struct Elsewhere {
    std::string_view path;
    Opener opener;
    MenuScreen screen;
};

const std::vector<Elsewhere>& ElsewhereInTheMenu() {
    static const std::vector<Elsewhere> popups = {
        {BossPortalScreenController::VICTORY_POPUP, &BossBeaten, MenuScreen::BOSS_PORTAL},
    };
    return popups;
}

/// The dragon valley's and the packs' popups, which their buttons on the title open for a player past the China guide:
/// until its end the back key is kept from them.
const std::set<std::string, std::less<>>& PastTheGuide() {
    static const std::set<std::string, std::less<>> popups = {
        "prefab/PF_PopupRandomPackage",
        "prefab/PF_PopupTreasureTrove",
        "prefab/popupPacks",
    };
    return popups;
}

/// The close button the popup shows, on its window's corner or wherever its layout puts it; none when it shows none.
Button* ShownCloseButton(const PopupController& popup) {
    for (Button* button : popup.object().GetComponentsInChildren<Button>())
        if (button->object().name() == "close") return button;
    return nullptr;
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
        return Open(path, opener != Openers().end() ? opener->second : Opener(&OpenAsIs));
    }

    /// An opener that returns no popup leaves it to open on a later frame, as a queue or a screen does.
    Ref<PopupController> Open(std::string_view path, const Opener& opener) {
        Ref popup = opener(path).get();
        RunFor(1);
        if (!popup && RunUntil([path] { return PopupManager::GetOpenPopup(path) != nullptr; }, 150)) {
            popup = PopupManager::GetOpenPopup(path).get();
            RunFor(1);
        }
        return popup;
    }

    /// Opens the popup as its opener does, and closes it by the back key and then by its close button.
    void ExpectToClose(const std::string& path, MenuScreen screen) {
        const auto opener = Openers().find(path);
        ExpectToClose(path, opener != Openers().end() ? opener->second : Opener(&OpenAsIs), screen);
    }

    void ExpectToClose(std::string_view path, const Opener& opener, MenuScreen screen) {
        SCOPED_TRACE(path);
        const bool answers = !Unanswering().contains(path);
        Ref popup = Open(path, opener);
        ASSERT_TRUE(popup && popup->isOpen());
        const bool closable = ShownCloseButton(*popup) != nullptr;
        Back();
        EXPECT_EQ(!popup || !popup->isOpen(), answers);
        if (answers) {
            EXPECT_EQ(PopupManager::openPopupsCount(), 0);
            EXPECT_EQ(InstanceManager::menuSceneController()->currentScreen(), screen);
        }
        // Its close button, where it shows one, does the same.
        if (answers && closable) {
            popup = Open(path, opener);
            ShownCloseButton(*popup)->Press();
            RunFor(2.5);
            EXPECT_FALSE(popup && popup->isOpen());
            EXPECT_EQ(PopupManager::openPopupsCount(), 0);
        }
        CloseAll();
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
        if (OverARun().contains(path) || PastTheGuide().contains(path) || ClosingByThemselves().contains(path) ||
            std::ranges::count(ElsewhereInTheMenu(), path, &Elsewhere::path))
            continue;
        ExpectToClose(path, screen);
    }
}

TEST_F(ShippedPopupsTest, ThePopupsOpenedOnAnotherScreenCloseThereByTheBackKeyAndByTheirCloseButton) {
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    for (const Elsewhere& popup : ElsewhereInTheMenu()) {
        // The menu takes the player there once its first screen has settled.
        ASSERT_TRUE(RunUntil(
            [&] {
                if (menu.currentScreen() != popup.screen) menu.GoToScreen(popup.screen);
                return menu.currentScreen() == popup.screen;
            },
            300));
        ExpectToClose(popup.path, popup.opener, popup.screen);
    }
}

TEST_F(ShippedPopupsTest, ThePopupsThatCloseThemselvesDoSoInTimeWhateverTheBackKeyDoes) {
    for (const auto& [path, seconds] : ClosingByThemselves()) {
        SCOPED_TRACE(path);
        Ref popup = PopupManager::OpenPopupInstant(path).get();
        ASSERT_TRUE(popup && popup->isOpen());
        const double opened = popup->openTimestamp();
        RunFrames(3);
        if (seconds > 3.) {
            Back();
            EXPECT_TRUE(popup && popup->isOpen()) << "it stands until its time is up";
        }
        EXPECT_TRUE(RunUntil([&popup] { return !popup || !popup->isOpen(); }, static_cast<int>(seconds * 30)));
        EXPECT_EQ(PopupManager::openPopupsCount(), 0);
        if (seconds > 3.) EXPECT_GT(Time::Real() - opened, seconds - 1.5) << "not before its time";
        CloseAll();
    }
}

TEST_F(ShippedPopupsTest, TheChinaPopupsCloseByTheBackKeyAndByTheirCloseButtonOnceTheGuideIsOver) {
    CNTutorialManager::SharedInstance().InitTutorialStep(CNTutorialStep::END);
    // The title offers such a player its packs once, one after the other: each is turned down.
    for (int offer = 0; offer < 8; ++offer) {
        RunFor(2);
        if (PopupManager::openPopupsCount() == 0) break;
        CloseAll();
    }
    ASSERT_EQ(PopupManager::openPopupsCount(), 0);
    const MenuScreen screen = InstanceManager::menuSceneController()->currentScreen();
    for (const std::string& path : PastTheGuide()) ExpectToClose(path, screen);
}

int64_t Balance(Currency currency) {
    return UsersManager::currentUser()->GetCurrency(currency);
}

bool ShopIsOpen() {
    return PopupManager::GetOpenPopup(PopupShop::PATH) != nullptr;
}

bool OnWaitingRewards() {
    return InstanceManager::menuSceneController()->currentScreen() == MenuScreen::PENDING_REWARD;
}

/// A button of a shipped popup other than its close button, and what pressing it must do.
struct Press {
    std::string_view popup;
    std::string_view button;
    bool closes;
    std::string_view effect;
    std::function<bool()> done;
};

TEST_F(ShippedPopupsTest, EachButtonDoesWhatItSaysAndClosesThePopupWhereItShould) {
    const Press presses[] = {
        {"UI/Popups/Economy/PF_PopupBigAmountConfirmation", "window/buttons/confirm", true, "the gems are spent",
         [] { return Balance(Currency::HARD) == 70; }},
        {"UI/Popups/Economy/PF_PopupBigAmountConfirmation", "window/buttons/cancel", true, "nothing is spent",
         [] { return Balance(Currency::HARD) == 100; }},
        {"UI/Popups/Economy/PF_PopupMissingSC", "window/buttons/buy", true,
         "the missing coins are bought with gems, and the price paid",
         [] { return Balance(Currency::SOFT) == 0 && Balance(Currency::HARD) == 2; }},
        {"UI/Popups/Economy/PF_PopupMissingSC", "window/buttons/cancel", true, "nothing is spent",
         [] { return Balance(Currency::SOFT) == 100 && Balance(Currency::HARD) == 5; }},
        {"UI/Popups/Economy/PF_PopupMissingPC", "window/buttons/more", false, "the gems' shop opens over it",
         &ShopIsOpen},
        {"UI/Popups/Economy/PF_PopupMissingPC", "window/buttons/cancel", true, "nothing is spent",
         [] { return Balance(Currency::HARD) == 5 && !ShopIsOpen(); }},
        {"UI/Popups/Economy/PF_PopupMissingGF", "window/buttons/cancel", true, "nothing is spent",
         [] { return Balance(Currency::GOLDEN_FRAGMENTS) == 2 && Balance(Currency::HARD) == 5; }},
        {"UI/Popups/Economy/PF_PopupShopOfferPack", "window/buttons/shop", true, "the shop opens", &ShopIsOpen},
        {"UI/Popups/Message/PF_PopupConfirmationExitGame", "window/buttons/stay", true, "the game goes on",
         [] { return !Engine::quitRequested(); }},
        {"UI/Popups/OtherInfo/PF_PopupGoldenFragmentConversion", "window/buttons/accept", true,
         "the fragments become gems",
         [] { return Balance(Currency::GOLDEN_FRAGMENTS) == 0 && Balance(Currency::HARD) == 20; }},
        {"UI/Popups/Menu/PF_PopupDailyRewards", "window/buttons/collect", true, "the day's reward is taken",
         [] { return UsersManager::currentUser()->dailyRewards()->totalRewardIdx() == 1; }},
        {"UI/Popups/Economy/PF_PopupFeaturedOffer", "window/buttons/shop", true, "the shop opens", &ShopIsOpen},
        {"UI/Popups/Message/PF_PopupMergeVXA", "window/useCloud", true, "the cloud's progress is restored",
         [] { return s_restored; }},
        {"UI/Popups/OtherInfo/PF_PopupPloskfinPetReward", "window/buttons/collect", true, "the pet is the player's",
         [] { return UsersManager::currentUser()->petCollection()->IsPetUnlocked("pet_68"); }},
        // These two go on to the waiting rewards' screen.
        {"UI/Popups/Menu/PF_PopupXPromoIncomingReward", "window/buttons/collect", true, "the gems wait to be opened",
         [] { return !XPromoManager::instance()->IsIncomingRewardWaiting() && OnWaitingRewards(); }},
        {"UI/Popups/OtherInfo/PF_PopupPreRegRewards", "window/buttons/collect", true, "the gift waits to be opened",
         [] {
             return UsersManager::currentUser()->IsTutorialStepCompleted(TutorialStep::PRE_REG_REWARDS) &&
                    OnWaitingRewards();
         }},
        {"UI/Popups/Message/PF_PopupUpgrade", "window/buttons/confirm", false, "", nullptr},
        {"UI/Popups/Message/PF_PopupCountryBlacklisted", "window/buttons/confirm", false, "", nullptr},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(fmt::format("{} {}", press.popup, press.button));
        Ref popup = Open(std::string(press.popup));
        ASSERT_TRUE(popup && popup->isOpen());
        const Ptr<SceneObject> button = popup->object().Find(press.button);
        ASSERT_TRUE(button && button->activeInHierarchy());
        button->GetComponent<Button>()->Press();
        RunFor(2.5);
        EXPECT_EQ(!popup || !popup->isOpen(), press.closes);
        if (press.done) EXPECT_TRUE(press.done()) << press.effect;
        CloseAll();
    }
}

/// A popup that opens another over itself: the button that does it, and the popup it opens.
struct Over {
    std::string_view under;
    std::string_view button;
    std::string_view over;
};

TEST_F(ShippedPopupsTest, TheLanguagesPopupMarksTheLanguageSpokenAndAnotherPressedIsSpokenAtOnce) {
    LocalizationManager& texts = *LocalizationManager::SharedInstance();
    const std::string before = texts.GetCurrentLanguageSKU();
    std::vector<Definition> languages =
        DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::LOCALIZATION);
    std::ranges::stable_sort(languages, {}, [](const Definition& def) { return def->GetAsInt("order", 0); });
    ASSERT_GE(languages.size(), 2u);
    // The second in the list, so that a first button left selected would not pass for it.
    ASSERT_TRUE(texts.SetLanguage(languages[1]->sku()));
    Ref popup = Open(std::string(PopupLanguageSelector::PATH));
    ASSERT_TRUE(popup && popup->isOpen());
    SelectableButtonGroup& group = *popup->GetComponentInChildren<SelectableButtonGroup>(true);
    ASSERT_EQ(group.buttons().size(), languages.size());
    EXPECT_EQ(group.selectedIdx(), 1);
    EXPECT_TRUE(group.buttons().at(1)->selected());

    group.SelectButton(0);
    EXPECT_EQ(texts.GetCurrentLanguageSKU(), languages[0]->sku());
    texts.SetLanguage(before);
}

TEST_F(ShippedPopupsTest, TheBackKeyClosesOnlyThePopupOnTopAndTheOneUnderTakesInputAgain) {
    const Over stacks[] = {
        {"UI/Popups/Economy/PF_PopupMissingPC", "window/buttons/more", PopupShop::PATH},
        {PopupSettings::PATH, "language", PopupLanguageSelector::PATH},
    };
    for (const Over& stack : stacks) {
        SCOPED_TRACE(stack.under);
        Ref under = Open(std::string(stack.under));
        ASSERT_TRUE(under && under->isOpen());
        const auto openOver = [&] {
            const Ptr<SceneObject> button = stack.button.find('/') == std::string_view::npos
                                                ? under->object().FindDescendant(stack.button)
                                                : under->object().Find(stack.button);
            button->GetComponent<Button>()->Press();
            RunFor(1);
            Ref over = PopupManager::GetOpenPopup(stack.over).get();
            EXPECT_TRUE(over && PopupManager::IsLastOpenPopup(over.get()));
            return over;
        };
        for (int round = 0; round < 2; ++round) {
            Ref over = openOver();
            Back();
            EXPECT_FALSE(over && over->isOpen());
            EXPECT_TRUE(under && under->isOpen());
            EXPECT_EQ(PopupManager::openPopupsCount(), 1);
        }
        Back();
        EXPECT_FALSE(under && under->isOpen());
        EXPECT_EQ(PopupManager::openPopupsCount(), 0);
        CloseAll();
    }
}

TEST_F(ShippedPopupsTest, TheExitQuestionOverAPopupWithoutABackActionGoesAloneByTheBackKey) {
    Ref permission = Open("UI/Popups/AssetsDownloadFlow/PF_PopupAssetsDownloadPermission");
    for (int round = 0; round < 2; ++round) {
        Back();
        Ref question = PopupManager::GetOpenPopup("UI/Popups/Message/PF_PopupConfirmationExitGame").get();
        ASSERT_TRUE(question && PopupManager::IsLastOpenPopup(question.get()));
        Back();
        EXPECT_FALSE(question && question->isOpen());
        EXPECT_TRUE(permission && permission->isOpen());
        EXPECT_FALSE(Engine::quitRequested());
    }
}

TEST_F(ShippedPopupsTest, EveryPopupLeftOutAboveIsStillShipped) {
    const std::vector<std::string> paths = ShippedPopups();
    for (const auto* table : {&Unanswering(), &OverARun()})
        for (const auto& [path, why] : *table) EXPECT_TRUE(std::ranges::find(paths, path) != paths.end()) << path;
    for (const auto& [path, opener] : Openers()) EXPECT_TRUE(std::ranges::find(paths, path) != paths.end()) << path;
    for (const std::string& path : PastTheGuide()) EXPECT_TRUE(std::ranges::find(paths, path) != paths.end()) << path;
    for (const Elsewhere& popup : ElsewhereInTheMenu())
        EXPECT_TRUE(std::ranges::find(paths, popup.path) != paths.end()) << popup.path;
    for (const auto& [path, seconds] : ClosingByThemselves()) EXPECT_TRUE(Unanswering().contains(path)) << path;
}

}  // namespace
}  // namespace game
