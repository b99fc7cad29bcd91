#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/InstanceManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/currency/CurrencyCounters.h"
#include "game/menus/customize/FireShopScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/FireCollection.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/UIConstants.h"
#include "game/ui/fx/UIColorFX.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

/// The fire shop of the first dragon, with the fires as they ship: the default one owned, ice for coins with a coins
/// trial, venom for gems with a trial for an advert once a dragon of the second tier is owned, and royal for gems
/// once the classic dragon is owned.
class FireShopScreenTest : public RewardsFixture, public Trackable {
protected:
    FireShopScreenTest() {
        Messenger::AddListener<MessengerEvents::MENU_DRAGON_FIRE_CHANGE>(
            {this, [this](const std::string&, const std::string& fire) { changes.push_back(fire); }});
        menu().SetSelectedDragon("dragon_baby");
        fires().SetFireState("fire_ice", FireState::AVAILABLE);
        fires().SetFireState("fire_venom", FireState::NEW);
        fires().SetFireState("fire_royal", FireState::LOCKED);
    }

    static MenuSceneController& menu() { return *InstanceManager::menuSceneController(); }
    static FireShopScreenController& screen() {
        return *menu().GetScreenData(MenuScreen::FIRE_SHOP)->ui->GetComponent<FireShopScreenController>();
    }
    FireCollection& fires() { return *user().fireCollection(); }
    static IDragonData& baby() { return *DragonManager::GetDragonData("dragon_baby"); }
    static std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
        return LocalizationManager::SharedInstance()->Localize(tid, parameters);
    }

    void Open() {
        menu().GoToScreen(MenuScreen::FIRE_SHOP, true);
        RunFor(1.5);
    }
    void Select(std::string_view sku) {
        screen().OnPillSelected(&Pill(sku), false, true);
        RunFor(0.5);
    }
    static FirePill& Pill(std::string_view sku) {
        return *screen().object().FindDescendant(sku)->GetComponent<FirePill>();
    }
    static SceneObject& Find(std::string_view path) {
        return *screen().object().Find(std::string("BottomGroup/") + std::string(path));
    }
    static bool Shown(std::string_view path) { return Find(path).activeInHierarchy(); }
    static std::string Amount(std::string_view path) {
        return Find(path).GetComponent<CurrencyButton>()->amountText()->text();
    }
    /// The buttons shown, as "buy/sc trials/ad/button".
    static std::string Buttons() {
        std::string shown;
        for (const char* path : {"buy/sc", "buy/hc", "trials/sc/button", "trials/hc/button", "trials/ad/button"})
            if (Shown(path)) shown += shown.empty() ? path : std::string(" ") + path;
        return shown;
    }

    std::vector<std::string> changes;
};

TEST_F(FireShopScreenTest, EachFireIsOfferedByItsStateItsPricesAndItsTrialsAndOnlyAnOwnedOneIsKept) {
    // The first visit marks the shop's lesson as given.
    user().SetTutorialStepCompleted(TutorialStep::FIRE_SHOP_INFO, false);
    Open();
    EXPECT_TRUE(user().IsTutorialStepCompleted(TutorialStep::FIRE_SHOP_INFO));
    // The fires in their order, one pill each, the rest of the ten put away; the dragon's own fire chosen.
    std::vector<std::string> listed;
    int away = 0;
    for (const Ref<FirePill>& pill : screen().pills()) {
        if (pill->object().activeSelf())
            listed.push_back(pill->object().name());
        else
            ++away;
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"fire_default", "fire_ice", "fire_venom", "fire_royal"}));
    EXPECT_EQ(away, FireShopScreenController::MAX_PILLS - 4);
    ASSERT_TRUE(screen().selectedPill());
    EXPECT_EQ(screen().selectedPill()->def()->sku(), "fire_default");
    EXPECT_TRUE(Pill("fire_default").equipped());
    EXPECT_FALSE(Pill("fire_ice").equipped());
    EXPECT_EQ(Buttons(), "");
    EXPECT_FALSE(Shown("power"));
    EXPECT_TRUE(Shown("emptyPower"));
    EXPECT_FALSE(Shown("lock"));
    // Only the locked one is in shadow, with its padlock.
    for (const char* sku : {"fire_default", "fire_ice", "fire_venom", "fire_royal"}) {
        const bool locked = std::string_view(sku) == "fire_royal";
        const UIColorFX& look = *Pill(sku).object().Find("picture")->GetComponent<UIColorFX>();
        EXPECT_EQ(look.brightness(), locked ? -0.8f : 0.f) << sku;
        EXPECT_EQ(look.saturation(), locked ? -0.7f : 0.f) << sku;
        EXPECT_EQ(look.contrast(), locked ? -0.6f : 0.f) << sku;
        EXPECT_EQ(Pill(sku).object().Find("lock")->activeSelf(), locked) << sku;
    }

    struct Case {
        const char* sku;
        std::string buttons;
        std::vector<std::pair<const char*, std::string>> amounts;
        std::string badge;  // of the trial shown
        bool trialLocked;
        std::string lock;  // the lock message's text id, when it shows
    };
    const Case rows[] = {
        {"fire_ice",
         "buy/sc trials/sc/button",
         {{"buy/sc", "8,000"}, {"trials/sc/button", "400"}},
         Localized("TID_GEN_TRY_RUNS", {"3", Localized("TID_GEN_RUN_PL")}),
         false,
         ""},
        // The advert's trial waits for a dragon of the second tier.
        {"fire_venom",
         "buy/hc trials/ad/button",
         {{"buy/hc", "60"}},
         Localized("TID_GEN_TRY_RUNS", {"1", Localized("TID_GEN_RUN")}),
         true,
         ""},
        {"fire_royal", "", {}, "", true, "TID_SELECT_DRAGON_UNLOCK_FIRE"},
        {"fire_default", "", {}, "", false, ""},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.sku);
        Select(row.sku);
        EXPECT_EQ(Buttons(), row.buttons);
        for (const auto& [path, amount] : row.amounts) EXPECT_TRUE(Amount(path).ends_with(amount)) << Amount(path);
        const bool isDefault = std::string_view(row.sku) == "fire_default";
        EXPECT_EQ(Shown("power"), !isDefault);
        EXPECT_EQ(Shown("emptyPower"), isDefault);
        if (!isDefault)
            EXPECT_EQ(Find("power/medal/icon").GetComponent<Image>()->sprite(),
                      Resources::Load<Sprite>(UIConstants::FIRE_ICONS_PATH() + Row(row.sku)->Get("icon")));
        EXPECT_EQ(Shown("lock"), !row.lock.empty());
        if (!row.lock.empty()) EXPECT_EQ(Find("lock").GetComponent<Localizer>()->tid(), row.lock);
        EXPECT_EQ(screen().trialLocked(), row.trialLocked);
        for (const char* trial : {"sc", "hc", "ad"}) {
            const std::string at = std::string("trials/") + trial;
            if (!Shown(at + "/button")) {
                EXPECT_FALSE(Shown(at + "/locked")) << trial;
                continue;
            }
            EXPECT_EQ(Find(at + "/badge/text").GetComponent<Text>()->text(), row.badge) << trial;
            EXPECT_EQ(Shown(at + "/locked"), row.trialLocked) << trial;
            EXPECT_EQ(Find(at + "/button").GetComponent<Button>()->interactable(), !row.trialLocked) << trial;
        }
        // The dragon wears every fire looked at, and keeps only one that it owns.
        EXPECT_EQ(baby().fire(), row.sku);
        EXPECT_EQ(baby().persistentFire(), "fire_default");
    }
    EXPECT_EQ(changes,
              (std::vector<std::string>{"fire_default", "fire_ice", "fire_venom", "fire_royal", "fire_default"}));
    // A new fire once looked at is new no more.
    EXPECT_EQ(fires().GetFireState("fire_venom"), FireState::AVAILABLE);
    EXPECT_EQ(Pill("fire_venom").state(), FireState::AVAILABLE);
    EXPECT_EQ(fires().GetFireState("fire_royal"), FireState::LOCKED);

    // Leaving the shop puts the kept fire back on.
    Select("fire_ice");
    menu().GoToScreen(MenuScreen::DRAGON_SELECTION, true);
    RunFor(1.5);
    EXPECT_EQ(baby().fire(), "fire_default");
}

TEST_F(FireShopScreenTest, ATrialAddsItsRunsAndIsKeptAndABoughtFireIsOwnedAndKept) {
    user().SetCurrency(Currency::SOFT, 10000, 0);
    Open();
    Select("fire_ice");

    // Three runs of ice for 400 coins: worn and kept, and its trial cannot be bought again while they last.
    screen().OnTryFireSCButton();
    RunFor(1);
    EXPECT_EQ(user().GetCurrency(Currency::SOFT), 9600);
    EXPECT_EQ(fires().GetTrialRunsLeft("fire_ice"), 3);
    EXPECT_EQ(fires().GetFireState("fire_ice"), FireState::AVAILABLE);
    EXPECT_EQ(baby().persistentFire(), "fire_ice");
    EXPECT_TRUE(Pill("fire_ice").equipped());
    EXPECT_FALSE(Pill("fire_default").equipped());
    EXPECT_TRUE(screen().trialLocked());
    EXPECT_TRUE(Shown("trials/sc/locked"));
    const std::string white = "#ffffff";
    EXPECT_EQ(Find("trials/sc/badge/text").GetComponent<Text>()->text(),
              Localized("TID_RUNS_LEFT", {white, white, "3"}));
    screen().OnTryFireSCButton();
    RunFor(1);
    EXPECT_EQ(user().GetCurrency(Currency::SOFT), 9600) << "a trial under way is not sold again";
    EXPECT_EQ(fires().GetTrialRunsLeft("fire_ice"), 3);

    // Choosing another owned fire takes the trial's off; going back to it puts it on again while runs are left.
    Select("fire_default");
    EXPECT_EQ(baby().persistentFire(), "fire_default");
    Select("fire_ice");
    EXPECT_EQ(baby().persistentFire(), "fire_ice");

    // Bought for 8,000 coins: owned, without trial runs, and nothing more is offered for it.
    screen().OnPurchaseFireSCButton();
    RunFor(1);
    EXPECT_EQ(user().GetCurrency(Currency::SOFT), 1600);
    EXPECT_EQ(fires().GetFireState("fire_ice"), FireState::OWNED);
    EXPECT_EQ(fires().GetTrialRunsLeft("fire_ice"), 0);
    EXPECT_EQ(Pill("fire_ice").state(), FireState::OWNED);
    EXPECT_EQ(baby().persistentFire(), "fire_ice");
    EXPECT_EQ(Buttons(), "");
    screen().OnPurchaseFireSCButton();
    RunFor(1);
    EXPECT_EQ(user().GetCurrency(Currency::SOFT), 1600) << "an owned fire is not sold again";

    // A locked fire sells nothing.
    Select("fire_royal");
    const int64_t gems = user().GetCurrency(Currency::HARD);
    screen().OnPurchaseFireHCButton();
    screen().OnTryFireHCButton();
    RunFor(1);
    EXPECT_EQ(user().GetCurrency(Currency::HARD), gems);
    EXPECT_EQ(fires().GetFireState("fire_royal"), FireState::LOCKED);
    EXPECT_EQ(fires().GetTrialRunsLeft("fire_royal"), 0);
}

}  // namespace
}  // namespace game
