/*
 * Drives configurable popups in the running game and checks the outcome: texts filled, buttons
 * shown, links followed, the HUD faded. A test builds a config in memory, initialises a loaded
 * popup from it, opens it, presses a button by its index and lets game time run before looking at
 * the result. The menu, the open popups, the offers and the live data are shared state reached
 * through statics, so steps return to a known screen or clear the popups where leftovers would
 * blur the next check.
 */
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/InstanceManager.h"
#include "game/live/LiveFixture.h"
#include "game/live/events/GVTournamentManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/customize/DisguisesScreen.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/DecisionPopups.h"
#include "game/menus/popups/PopupCustomizer.h"
#include "game/menus/shop/OfferPopups.h"
#include "game/menus/shop/ShopReferral.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/offers/OffersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {
namespace {

class PopupCustomizerTest : public LiveFixture {
protected:
    // The texts are filed under the same language key that the prepare state names, "en"; change
    // the two together. The title is fixed, as the tests vary only the message and the buttons.
    static Shared<CustomiserPopupConfig> Config(std::string_view message, std::vector<CustomiserPopupButton> buttons) {
        auto config = std::make_shared<CustomiserPopupConfig>();
        config->m_iLayout = 2;
        config->m_kPrepareState.m_strPreparedLanguage = "en";
        CustomiserPopupConfig::Texts& texts = config->m_kPopupConfigByLanguage["en"];
        texts.m_strTitle = "News";
        texts.m_strMessage = std::string(message);
        texts.m_kPopupButtons = std::move(buttons);
        return config;
    }
    static CustomiserPopupButton Button(ePopupButtonAction action, std::string parameter) {
        CustomiserPopupButton button;
        button.m_strText = "Go";
        button.m_strParam = std::move(parameter);
        button.m_eButtonAction = action;
        return button;
    }
    // The layout is loaded by its path here, not chosen from the config's layout number, so a test
    // for another layout has to change both. The config goes in before the popup opens. The
    // returned reference does not keep the popup alive: use it only while the popup exists.
    PopupCustomizer& Open(const Shared<CustomiserPopupConfig>& config) {
        const Ptr<PopupController> popup =
            PopupManager::LoadPopup(std::string(PopupCustomizer::PATH) + "PF_PopupLayout_2");
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // method returns a reference.
        EXPECT_TRUE(popup);
        PopupCustomizer& customizer = *popup->GetComponent<PopupCustomizer>();
        customizer.InitFromConfig(config);
        popup->Open();
        return customizer;
    }
};

// A link counts as the survey's only over https and when its host is the given one or a subdomain
// of it, whatever the letter case or port. The refused rows carry the same text elsewhere: in the
// query, as the front of a longer host, after other letters with no dot between, or before an "@",
// where the real host is what follows.
TEST_F(PopupCustomizerTest, OnlyTheSurveyServicesOwnSecurePagesHearWhoThePlayerIs) {
    constexpr std::string_view HOST = "survey.gorvland.net";
    for (const auto& [url, survey] : std::vector<std::pair<std::string_view, bool>>{
             {"https://survey.gorvland.net/form/4", true},
             {"https://eu.survey.gorvland.net?x=1", true},
             {"https://SURVEY.gorvland.net:443/", true},
             {"http://survey.gorvland.net/form/4", false},
             {"https://evil.example/?next=survey.gorvland.net", false},
             {"https://survey.gorvland.net.evil.example/", false},
             {"https://notsurvey.gorvland.net/", false},
             {"https://survey.gorvland.net@evil.example/", false},
         }) {
        EXPECT_EQ(PopupCustomizer::IsSurveyLink(url, HOST), survey) << url;
    }

    PopupCustomizer& popup =
        Open(Config("Tell us", {Button(ePopupButtonAction::OPEN_URL, "https://survey.gorvland.net/f")}));
    // One button that opens a survey link is enough to make the whole popup a survey.
    ASSERT_TRUE(popup.isPopupSurvey());
    // Only the beginning is compared, so the test does not depend on which player id follows
    // "UID=".
    EXPECT_TRUE(popup.AddressFor("https://survey.gorvland.net/f").starts_with("https://survey.gorvland.net/f?UID="));
    // Even in a survey popup the address is judged by itself: one on another host comes back
    // unchanged.
    EXPECT_EQ(popup.AddressFor("https://evil.example/?survey.gorvland.net"),
              "https://evil.example/?survey.gorvland.net");

    PopupCustomizer& plain =
        Open(Config("Hi", {Button(ePopupButtonAction::OPEN_URL, "https://evil.example/survey.gorvland.net")}));
    // The survey's name in the path of another host does not make the popup a survey.
    EXPECT_FALSE(plain.isPopupSurvey());
}

// The keys of a JSON object in the message match the names of the text nodes under "window/body".
// A node without a key, here the footnote, ends up empty instead of keeping the layout's own text.
TEST_F(PopupCustomizerTest, AMessageObjectFillsTheLayoutsTextsByNameAndSpareButtonsHide) {
    PopupCustomizer& popup =
        Open(Config(R"({"text": "Main", "subtitle": "Sub"})",
                    {Button(ePopupButtonAction::CLOSE, ""), Button(ePopupButtonAction::NONE, "")}));
    SceneObject& root = popup.object();
    EXPECT_EQ(root.Find("window/body/text")->GetComponent<Text>()->text(), "Main");
    EXPECT_EQ(root.Find("window/body/subtitle")->GetComponent<Text>()->text(), "Sub");
    EXPECT_EQ(root.Find("window/body/footnote")->GetComponent<Text>()->text(), "");
    EXPECT_TRUE(root.Find("window/buttons/b1")->activeSelf());
    EXPECT_FALSE(root.Find("window/buttons/b2")->activeSelf());
    popup.OnButton(7);  // past the buttons: nothing

    // This message is valid JSON but no object, so it is shown as it stands, quotes included.
    PopupCustomizer& raw = Open(Config(R"("just a string")", {}));
    EXPECT_EQ(raw.object().Find("window/body/text")->GetComponent<Text>()->text(), R"("just a string")");
}

TEST_F(PopupCustomizerTest, GameLinksLeadToTheScreensAndOffersThatExist) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    ASSERT_TRUE(menu);
    // Each link starts from the PLAY screen, so the screen returned is the link's own doing:
    // without that, "shop;hcPacks" would pass merely because "shop" had gone there before it.
    const auto follow = [&](std::string link) {
        menu->GoToScreen(MenuScreen::PLAY, true);
        RunFor(1);
        Open(Config("Look", {Button(ePopupButtonAction::GAME_LINK, std::move(link))})).OnButton(0);
        RunFor(2);
        return menu->currentScreen();
    };
    EXPECT_EQ(follow("pets"), MenuScreen::PETS);
    EXPECT_EQ(follow("shop"), MenuScreen::SHOP);
    EXPECT_EQ(follow("shop;hcPacks"), MenuScreen::SHOP);
    // The parameter names a skin, and the link selects both its dragon and its pill:
    // "dragon_baby_1" gives "dragon_baby" on the menu and the pill of that name on the screen.
    EXPECT_EQ(follow("skins;dragon_baby_1"), MenuScreen::SKINS);
    EXPECT_EQ(menu->selectedDragon(), "dragon_baby");
    ScreenData* const skins = menu->GetScreenData(MenuScreen::SKINS);
    ASSERT_TRUE(skins && skins->ui);
    const Ptr<DisguisePill> shownSkin = skins->ui->GetComponent<DisguisesScreenController>()->selectedPill();
    ASSERT_TRUE(shownSkin);
    EXPECT_EQ(shownSkin->object().name(), "dragon_baby_1");
    // A dragon that the player does not own shows on the roster instead.
    EXPECT_EQ(follow("skins;dragon_crocodile_0"), MenuScreen::DRAGON_SELECTION);
    EXPECT_EQ(menu->selectedDragon(), "dragon_crocodile");
    // The roster shows the dragon that the link names, or the one selected when it names none.
    EXPECT_EQ(follow("dragon_selection;dragon_reptile"), MenuScreen::DRAGON_SELECTION);
    EXPECT_EQ(menu->selectedDragon(), "dragon_reptile");
    // Relies on the link before it, which left "dragon_reptile" selected; keep the two in this
    // order.
    EXPECT_EQ(follow("dragon_selection"), MenuScreen::DRAGON_SELECTION);
    EXPECT_EQ(menu->selectedDragon(), "dragon_reptile");

    // An offer of the shop opens in its own popup over the menu.
    const auto active = std::ranges::find_if(OffersManager::activeOffers(), [](const Shared<OfferPack>& pack) {
        // The link carries only the sku, so the pack must be the one that a lookup by that sku
        // gives back; otherwise the popup could show another pack than the one compared below.
        return pack->isActive() && OffersManager::GetOfferPack(pack->def()->sku()) == pack;
    });
    ASSERT_NE(active, OffersManager::activeOffers().end());
    const std::string sku = (*active)->def()->sku();
    PopupManager::Clear(false);
    RunFor(1);
    Open(Config("Deal", {Button(ePopupButtonAction::GAME_LINK, "offer_popup;" + sku)})).OnButton(0);
    RunFor(2);
    bool shown = false;
    for (const auto& popup : PopupManager::openedPopups())
        if (const Ptr<PopupShopOfferPack> pack = popup ? popup->GetComponent<PopupShopOfferPack>() : nullptr)
            shown = shown || pack->pack() == *active;
    EXPECT_TRUE(shown) << sku;

    // Inviting friends has a popup of its own.
    ASSERT_TRUE(OffersManager::GetActiveReferralOffer());
    PopupManager::Clear(false);
    RunFor(1);
    Open(Config("Friends", {Button(ePopupButtonAction::GAME_LINK, "referral")})).OnButton(0);
    RunFor(2);
    const Ptr<PopupController> referral = PopupManager::GetOpenPopup(PopupShopReferral::PATH);
    ASSERT_TRUE(referral);
    EXPECT_EQ(referral->GetComponent<PopupShopReferral>()->pack(), OffersManager::GetActiveReferralOffer());

    // Away from the menu, a link to a pet only closes the popup.
    PopupManager::Clear(false);
    // Destroying the menu's object is what puts the game away from the menu, so this case has to
    // stay last in the test.
    menu->object().DestroyNow();
    PopupCustomizer& away = Open(Config("Pet", {Button(ePopupButtonAction::GAME_LINK, "pets;pet_1")}));
    const Ref<PopupCustomizer> opened = &away;
    away.OnButton(0);
    RunFor(2);
    // Passes whether the popup's object is already gone or merely inactive.
    EXPECT_FALSE(opened && opened->object().activeInHierarchy());
}

TEST_F(PopupCustomizerTest, TheMenuFadesBehindThePopupAndATournamentLinkOffersTheUpdateItNeeds) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    ASSERT_TRUE(menu && menu->hud());
    menu->GoToScreen(MenuScreen::PLAY, true);
    RunFor(1);
    PopupCustomizer& popup = Open(Config("Hi", {Button(ePopupButtonAction::CLOSE, "")}));
    RunFor(0.5);
    const Ptr<CanvasGroup> hud = menu->hud()->GetComponent<CanvasGroup>();
    ASSERT_TRUE(hud);
    // The exact values here and after the close require each fade to be finished within the half
    // second allowed.
    EXPECT_FLOAT_EQ(hud->alpha(), 0.f);
    popup.OnButton(0);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(hud->alpha(), 1.f);

    // A tournament that wants a newer game offers the update, and the popup goes.
    Schedule("tournament", R"({'code': 7, 'startTimestamp': $0, 'endTimestamp': $2,
        'entrance': {'type': 'sc', 'amount': 100}, 'build': {'dragon': 'dragon_classic'},
        'goal': {'type': 'kill', 'gameMode': {'type': 'normal'}}, 'rewards': []})");
    // The schedule's "$0" became a minute ago and "$2" an hour and 59 minutes from now, so the
    // tournament is already running when this fetches it.
    Refresh();
    ASSERT_TRUE(GVLiveDataManager::tournament().EventExists());
    // Set by hand on the client's data once the event has arrived, since the state belongs to the
    // event just fetched.
    GVLiveDataManager::tournament().data().m_state = GVLiveEventData::State::REQUIRES_UPDATE;
    PopupManager::Clear(false);
    RunFor(1);
    PopupCustomizer& link = Open(Config("Cup", {Button(ePopupButtonAction::GAME_LINK, "tournament")}));
    RunFor(0.5);
    link.OnButton(0);
    RunFor(1);
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupUpdateEvents::PATH));
    EXPECT_FALSE(PopupManager::GetOpenPopup(std::string(PopupCustomizer::PATH) + "PF_PopupLayout_2"));
    // The link must not enter the tournament's screen while the update is needed.
    EXPECT_EQ(menu->currentScreen(), MenuScreen::PLAY);
}

TEST_F(PopupCustomizerTest, AnActionTheGameCannotTakeIsNamedOnScreenWithItsParameter) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    ASSERT_TRUE(menu);
    // Both actions give the same message with their own name and parameter, but differ in what
    // follows: NONE leaves the popup open, BUY_PRODUCT closes it.
    const struct {
        ePopupButtonAction action;
        std::string said;
        bool staysOpen;
    } cases[] = {
        {ePopupButtonAction::NONE, "Customizer Popup: Action not yet implemented! (NONE | gift_1)", true},
        {ePopupButtonAction::BUY_PRODUCT, "Customizer Popup: Action not yet implemented! (BUY_PRODUCT | gift_1)",
         false},
    };
    for (const auto& c : cases) {
        // The NONE case leaves its popup open; uncleared, it would still be found in the
        // BUY_PRODUCT case, which expects none.
        PopupManager::Clear(false);
        RunFor(1);
        Open(Config("Gift", {Button(c.action, "gift_1")})).OnButton(0);
        RunFor(0.1);
        std::vector<std::string> said;
        for (UIFeedbackText* text : menu->GetUICanvasGO()->GetComponentsInChildren<UIFeedbackText>(true))
            if (text->text()) said.push_back(text->text()->text());
        // Other feedback may be on the canvas too, so one matching text among those collected is
        // enough.
        EXPECT_NE(std::ranges::count(said, c.said), 0) << c.said;
        RunFor(1);
        EXPECT_EQ(PopupManager::GetOpenPopup(std::string(PopupCustomizer::PATH) + "PF_PopupLayout_2") != nullptr,
                  c.staysOpen)
            << c.said;
    }
}

}  // namespace
}  // namespace game
