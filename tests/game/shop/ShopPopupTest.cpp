/*
 * Drives the shop's popups, its menu screen, its tabs and its pills inside a running menu, and
 * compares what they show with the offers, the rules and the profile behind them. The fixture
 * opens the shop as a popup or as the menu's screen and waits until it is ready, since pills are
 * built over several frames. Smaller parts are built alone from templates written in the tests,
 * and SkinsPack makes offers of a chosen size. Rules, currency limits and the list of active
 * offers are shared, so tests that change them do so before the part that reads them is built or
 * told.
 */
#include "engine/base/Color.h"
#include "engine/base/DateTime.h"
#include "engine/base/Time.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/analytics/TrackingEnums.h"
#include "game/app/InstanceManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ShopEvents.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/currency/CurrencyCounters.h"
#include "game/menus/navigation/CameraSnapPoint.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/ResourcesFlowPopups.h"
#include "game/menus/shop/OfferItemSlot.h"
#include "game/menus/shop/OfferPopups.h"
#include "game/menus/shop/PopupTransaction.h"
#include "game/menus/shop/ShopController.h"
#include "game/menus/shop/ShopPills.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/profile/Currency.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/offers/OfferPackKinds.h"
#include "game/shop/offers/OffersManager.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/shop/store/StoreManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/input/BackButtonHandler.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/scroll/ScrollRectExt.h"
#include "game/ui/widgets/SelectableButton.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

class ShopPopupTest : public RewardsFixture {
protected:
    ShopPopupTest() { WaitForMenu(); }

    Ptr<PopupShop> OpenShop(ShopMode mode) {
        // The popup comes back before its shop is built, so the wait is for ShopReady and not for
        // the popup. An EXPECT doesn't stop the test, which is why the tests check the returned
        // popup again themselves.
        const Ptr<PopupShop> shop = PopupShop::Open(mode, "test");
        EXPECT_TRUE(RunUntil([&] { return shop && shop->shopController()->ShopReady; }, 300));
        RunFrames(3);
        return shop;
    }
    /// The menu's shop screen, gone to and built, a second on.
    Ptr<ShopController> OpenShopScreen() {
        const Ptr<ShopController> shop = InstanceManager::shopController();
        EXPECT_TRUE(shop);
        // The EXPECT above doesn't leave the function, so a missing shop is handed back as null
        // and the test stops at its own ASSERT.
        if (!shop) return shop;
        InstanceManager::menuSceneController()->GoToScreen(MenuScreen::SHOP, true);
        EXPECT_TRUE(RunUntil([&] { return shop->ShopReady; }, 600));
        // The extra second lets the switch of screens and the first scroll come to rest, so that
        // positions read by a test no longer move.
        RunFor(1);
        return shop;
    }
    static std::vector<std::string> Categories(const ShopController& shop) {
        std::vector<std::string> skus;
        // The names of the containers' objects are compared as the categories' skus, in the order
        // in which the shop holds them.
        for (const auto& container : shop.categoryContainers()) skus.push_back(container->object().name());
        return skus;
    }
};

TEST_F(ShopPopupTest, TheModesBuildTheirCategoriesAndGemsBoughtWithGemsAreGivenOnce) {
    const Ptr<PopupShop> gems = OpenShop(ShopMode::PC_ONLY);
    ASSERT_TRUE(gems && gems->shopController()->ShopReady);
    EXPECT_EQ(Categories(*gems->shopController()), std::vector<std::string>{"hcPacks"});
    EXPECT_EQ(gems->shopController()->pills().size(), 6u);
    // While the popup is open, its controller is the one that InstanceManager gives out, and not
    // that of the menu's own screen.
    EXPECT_EQ(InstanceManager::shopController(), gems->shopController());
    gems->GetComponent<PopupController>()->Close(true);
    // Both shops open under the same path, so the first must be gone before the next is opened;
    // otherwise the later lookups by path could find the old one.
    ASSERT_TRUE(RunUntil([] { return !PopupManager::GetOpenPopup(PopupShop::PATH); }, 120));

    // Coins for gems: the flow asks, takes the gems, and the table gives the coins.
    user().SetCurrency(Currency::HARD, 25, 0);
    const Ptr<PopupShop> shop = OpenShop(ShopMode::SC_ONLY);
    shop->setCloseAfterPurchase(true);
    ASSERT_TRUE(shop && shop->shopController()->ShopReady);
    EXPECT_EQ(Categories(*shop->shopController()), std::vector<std::string>{"scPacks"});
    const auto& pills = shop->shopController()->pills();
    const auto coins =
        std::ranges::find_if(pills, [](const auto& pill) { return pill->def()->sku() == "shop_coins_1"; });
    ASSERT_NE(coins, pills.end());
    (*coins)->OnBuyButton();
    (*coins)->OnBuyButton();  // the second tap while the first runs does nothing
    // The flow puts up its question a few frames after the tap, and the line below needs that
    // popup to be on top.
    RunFrames(5);
    TopPopup<ResourcesFlowBigAmountConfirmationPopup>().OnAcceptButton();
    RunFrames(5);
    // These are the amounts of a single purchase: 2200 coins for 10 of the 25 gems. A second flow
    // started by the second tap would have shown in one of them.
    EXPECT_EQ(user().coins(), 2200);
    EXPECT_EQ(user().pc(), 15);
    ASSERT_EQ(shop->packsPurchased().size(), 1u);
    EXPECT_EQ(shop->packsPurchased()[0]->sku(), "shop_coins_1");
    // A currency pack closes the popup a moment later, for its coins to fly.
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupShop::PATH));
    EXPECT_TRUE(RunUntil([] { return !PopupManager::GetOpenPopup(PopupShop::PATH); }, 120));
}

// The shop screen: categories in a row with one shortcut name share the first one's shortcut, the build scrolls to the
// item asked for, and a change of offers rebuilds it where the player had scrolled to.
TEST_F(ShopPopupTest, TheShopScreenSharesAShortcutScrollsToTheItemAskedForAndKeepsItsPlaceOverAChange) {
    // Giving the coins the gems' title makes two neighbouring categories with one shortcut name.
    // The offers are then set up afresh from the changed rules, before the shop is built.
    DefinitionsManager::SharedInstance()
        ->GetDefinition(DefinitionsCategory::SHOP_CATEGORIES, "scPacks")
        ->SetValue("tidName", "TID_SHOP_GEMS_TITLE");  // as the gems just before it
    OffersManager::InitFromDefinitions();
    const Ptr<ShopController> shop = InstanceManager::shopController();
    ASSERT_TRUE(shop);
    const Ptr<ScrollView> strip = shop->object().Find("Shop/strip")->GetComponent<ScrollView>();
    // Asked for before the screen is built, because it is the build that scrolls to the item.
    shop->SetInitialItem("shop_coins_1");
    InstanceManager::menuSceneController()->GoToScreen(MenuScreen::SHOP, true);
    ASSERT_TRUE(RunUntil([&] { return shop->ShopReady; }, 600));
    RunFor(1);

    std::vector<std::string> linked;
    for (const auto& shortcut : shop->shortcuts()) {
        // A shortcut without a category has no sku to read and is left out.
        if (shortcut->categoryController()) linked.push_back(shortcut->categoryController()->category()->sku);
    }
    EXPECT_TRUE(std::ranges::count(linked, "hcPacks"));
    EXPECT_FALSE(std::ranges::count(linked, "scPacks")) << "the coins scroll as part of the gems";
    // One shortcut fewer than there are categories, as the gems and the coins share one and the
    // others keep their own.
    EXPECT_EQ(shop->shortcuts().size(), shop->categoryContainers().size() - 1);

    const auto coins =
        std::ranges::find_if(shop->pills(), [](const auto& pill) { return pill->def()->sku() == "shop_coins_1"; });
    ASSERT_NE(coins, shop->pills().end());
    const float there = ScrollRectExt::GetNormalizedPositionForItem(*strip, (*coins)->transform()).x;
    // The item must lie well away from the start, or a strip that had not moved at all would pass
    // the next check.
    EXPECT_GT(there, 0.2f);
    EXPECT_NEAR(strip->horizontalNormalizedPosition(), there, 0.02f);

    // A place that differs from the item's, so that the rebuild can be seen to restore this one
    // and not to scroll to the item again.
    strip->setHorizontalNormalizedPosition(0.1f);
    RunFrames(2);
    // The list may be empty, since it is the message itself that sets off the rebuild. ShopReady
    // drops before the broadcast returns, so the wait that follows can't end on the old build.
    Messenger::Broadcast<MessengerEvents::OFFERS_CHANGED>(std::vector<std::shared_ptr<OfferPack>>{});
    EXPECT_FALSE(shop->ShopReady);
    ASSERT_TRUE(RunUntil([&] { return shop->ShopReady; }, 600));
    RunFor(1);
    EXPECT_NEAR(strip->horizontalNormalizedPosition(), 0.1f, 0.02f) << "not the item again, but where it was left";
}

// Once built, the shop's screen keeps only the pills near its view: from a fifth of a view before it to a fifth after,
// the ends left out. They come back, and load their previews, as the strip scrolls to them.
TEST_F(ShopPopupTest, OnlyThePillsNearTheStripsViewStandAndTheOthersComeBackAsItScrolls) {
    const Ptr<ShopController> shop = OpenShopScreen();
    ASSERT_TRUE(shop && shop->ShopReady);
    const Ptr<ScrollView> strip = shop->object().Find("Shop/strip")->GetComponent<ScrollView>();
    ASSERT_GT(shop->pills().size(), 10u);
    const RectTransform& viewport = strip->viewport();
    // Where a pill is, from the view's left edge, in the view's widths.
    const auto place = [&](const IShopPill& pill) {
        // Gives 0 at the view's left edge and 1 at its right. A pill at -0.1 lies a tenth of the
        // view's width before it, and one at 1.5 half a width beyond it.
        const Rect box = viewport.rect();
        return (viewport.InverseTransformPoint(pill.transform().position()).x - box.xMin()) / box.width;
    };
    const auto check = [&](std::string_view where) {
        int standing = 0;
        int resting = 0;
        for (const Ref<IShopPill>& pill : shop->pills()) {
            const float at = place(*pill);
            // A pill at 1.1 must stand and one at 1.3 must rest. Both bounds are left out, so a
            // pill exactly at 1.2 rests too.
            const bool near = -0.2f < at && at < 1.2f;
            EXPECT_EQ(pill->object().activeSelf(), near) << where << ": " << pill->def()->sku() << " at " << at;
            // A preview is asked of the pills that stand, and nothing is asked about those at
            // rest.
            if (near) EXPECT_TRUE(pill->loadPillPreview()) << where << ": " << pill->def()->sku();
            ++(near ? standing : resting);
        }
        // Both kinds have to occur; otherwise a strip that hid nothing, or everything, could meet
        // half of the rule and go unnoticed.
        EXPECT_GT(standing, 0) << where;
        EXPECT_GT(resting, 0) << where;
    };
    check("at the start");
    // Kept by sku and not by pill, so that the places can be matched with the pills again after
    // the rebuild further down.
    std::map<std::string, float> before;
    for (const Ref<IShopPill>& pill : shop->pills()) before[pill->def()->sku()] = place(*pill);

    strip->setHorizontalNormalizedPosition(1.f);
    RunFrames(2);
    check("at the end");
    // The layouts are off: a pill that rests leaves the others where they were, all moved by the scroll alone.
    const IShopPill& first = *shop->pills().front();
    // Places get smaller as the strip scrolls on, so the difference is positive. It is taken from
    // the first pill and then asked of all the others, which holds as long as none of them shifts
    // by itself.
    const float moved = before[first.def()->sku()] - place(first);
    EXPECT_GT(moved, 1.f);
    for (const Ref<IShopPill>& pill : shop->pills())
        EXPECT_NEAR(before[pill->def()->sku()] - place(*pill), moved, 1e-3f) << pill->def()->sku();
    strip->setHorizontalNormalizedPosition(0.f);
    RunFrames(2);
    check("back at the start");

    // A change of offers rebuilds the strip with every pill standing and laid out, then keeps only those near again.
    Messenger::Broadcast<MessengerEvents::OFFERS_CHANGED>(std::vector<std::shared_ptr<OfferPack>>{});
    // Looked at straight after the broadcast, while the shop is still being built: the layout
    // needs each pill standing to give it its place.
    for (const Ref<IShopPill>& pill : shop->pills()) EXPECT_TRUE(pill->object().activeSelf()) << pill->def()->sku();
    ASSERT_TRUE(RunUntil([&] { return shop->ShopReady; }, 600));
    RunFor(1);
    check("rebuilt");
    // The strip was back at 0 before the rebuild, so each pill must return to the place noted at
    // the start.
    for (const Ref<IShopPill>& pill : shop->pills())
        EXPECT_NEAR(before[pill->def()->sku()], place(*pill), 1e-3f) << "rebuilt: " << pill->def()->sku();
}

// The bar's shortcuts follow the strip: the one lit is that of the last category whose start the view has reached, and
// the first before any. A jump to a category keeps its shortcut lit all the way there.
TEST_F(ShopPopupTest, TheShortcutOfTheCategoryInViewIsLitAndAJumpKeepsItsOwnLitOnTheWay) {
    const Ptr<ShopController> shop = OpenShopScreen();
    ASSERT_TRUE(shop && shop->ShopReady);
    const Ptr<ScrollView> strip = shop->object().Find("Shop/strip")->GetComponent<ScrollView>();
    // The two lists run side by side: starts[i] is the position at which the strip brings the
    // category of linked[i] to its start. Shortcuts without a category go into neither.
    std::vector<ShopCategoryShortcut*> linked;
    std::vector<float> starts;
    for (const auto& shortcut : shop->shortcuts()) {
        if (!shortcut->categoryController()) continue;
        linked.push_back(shortcut.get());
        starts.push_back(
            ScrollRectExt::GetNormalizedPositionForItem(*strip, shortcut->categoryController()->anchor()->transform())
                .x);
    }
    ASSERT_GE(linked.size(), 3u);
    const auto lit = [&] {
        // Joins the names of all the shortcuts that are lit, so two lit at once fail a comparison
        // just as none would.
        std::string names;
        for (const ShopCategoryShortcut* shortcut : linked)
            if (shortcut->selected()) names += shortcut->categoryController()->category()->sku + " ";
        return names;
    };
    const auto name = [](const ShopCategoryShortcut* shortcut) {
        return shortcut->categoryController()->category()->sku + " ";
    };
    const auto scroll = [&](float x) {
        strip->setHorizontalNormalizedPosition(x);
        RunFrames(1);
    };
    // Going along the strip and back, each category's stretch lights its own.
    std::vector<std::pair<float, std::string>> stops;
    // Each category but the last gets two stops, one just past its start and one halfway to the
    // next: starts at 0.2 and 0.4 give stops at 0.21 and 0.3.
    for (size_t i = 0; i + 1 < linked.size(); ++i) {
        // With less than 0.02 between two starts, the stop 0.01 along would lie too close to the
        // next category to tell the two apart.
        if (starts[i + 1] - starts[i] < 0.02f) continue;
        stops.emplace_back(starts[i] + 0.01f, name(linked[i]));
        stops.emplace_back((starts[i] + starts[i + 1]) / 2.f, name(linked[i]));
    }
    ASSERT_GE(stops.size(), 4u);
    for (const auto& [x, expected] : stops) {
        scroll(x);
        EXPECT_EQ(lit(), expected) << "going, at " << x;
    }
    // The same stops from the end to the beginning: what is lit must depend on where the strip is,
    // and not on the way it came.
    for (auto stop = stops.rbegin(); stop != stops.rend(); ++stop) {
        scroll(stop->first);
        EXPECT_EQ(lit(), stop->second) << "coming back, at " << stop->first;
    }
    // There is a stretch before the first category only when that one doesn't start at 0.
    if (starts.front() > 0.f) {
        scroll(0.f);
        EXPECT_EQ(lit(), name(linked.front())) << "before every start";
    }

    // Back at the very start from far along, or dragged past it, the last of the categories that start there.
    scroll(stops.back().first);
    // Called directly with a position below 0, as a drag past the start would give, while the
    // strip itself is still far along; so the result has to come from the value passed in.
    shop->OnScrollChanged({-0.1f, 0.f});
    // Counts the categories that share the very start. Starts of 0, 0 and 0.3 give 2, and the last
    // of those two, linked[1], is expected to be lit.
    const size_t atStart = std::ranges::count_if(starts, [](float start) { return start <= 0.f; });
    ASSERT_GT(atStart, 0u);
    EXPECT_EQ(lit(), name(linked[atStart - 1])) << "at the start";

    // A jump from the first to the last: the categories passed on the way light nothing.
    scroll(0.f);
    // The shortcut is lit by the click itself, which is checked before a single frame has moved
    // the strip.
    linked.back()->OnClick();
    EXPECT_EQ(lit(), name(linked.back()));
    // The click is told to the analytics, with the section that it leads to.
    const auto& queue = dynamic_cast<GVTrackingManagerImp&>(*GVTrackingManager::Instance()).eventQueue();
    // Searched from the end of the queue, so that the newest click is the one compared.
    const auto clicked = std::ranges::find(queue.rbegin(), queue.rend(), "custom.shop.sectionclicked",
                                           &GVTrackingManagerImp::GVTrackingEvent::name);
    ASSERT_NE(clicked, queue.rend());
    EXPECT_EQ(std::get<std::string>(*clicked->Find("destination_section")), linked.back()->id());
    // Checked frame by frame during the jump, as a shortcut that lit up for one frame in passing
    // would be gone by the end.
    for (int frame = 0; frame < 10; ++frame) {
        RunFrames(1);
        EXPECT_EQ(lit(), name(linked.back())) << "on the way, frame " << frame;
    }
    RunFor(1);
    EXPECT_NEAR(strip->horizontalNormalizedPosition(), starts.back(), 0.02f);
    EXPECT_EQ(lit(), name(linked.back()));
}

TEST_F(ShopPopupTest, ScrollingTheStripSlidesTheCameraThatTravelsWithIt) {
    // A small shop of its own: content 1600 wide in a view of 400 leaves plenty to scroll, and the
    // camera's travel runs from 0 to 10 along x. The strip's position can then be read off the
    // camera, with 0.25 of the scroll giving 2.5.
    SceneObject& shop =
        *MakeTemplate(
             "{'rect': {'size': [400, 100]}, 'components': {"
             "'ScrollView': {'content': 'content', 'horizontal': true, 'vertical': false}, "
             "'CameraTraveling': {'targetCamera': 'eye', 'startingPosition': [0, 0, 0], "
             "'finalPosition': [10, 0, 0]}, 'ShopController': {'scrollView': '.'}}, "
             "'children': {'content': {'rect': {'anchor': 'left', 'pivot': 'left', 'size': [1600, 100]}}, "
             "'eye': {'components': {'Camera': {}}}}}")
             .Instantiate(InstanceManager::menuSceneController()->GetUICanvasGO().get());
    const Ptr<ScrollView> strip = shop.GetComponent<ScrollView>();
    const Ptr<ShopController> controller = shop.GetComponent<ShopController>();
    const Transform& eye = shop.Find("eye")->transform();
    RunFrames(2);
    strip->setHorizontalNormalizedPosition(0.25f);
    RunFrames(2);
    EXPECT_NEAR(eye.position().x, 2.5f, 0.01f);
    // From here the strip moves on without the camera, which stays at 2.5; had it still followed,
    // it would stand at 7.5.
    controller->StopCameraTraveling();
    strip->setHorizontalNormalizedPosition(0.75f);
    RunFrames(2);
    EXPECT_NEAR(eye.position().x, 2.5f, 0.01f);
    // Enabled again, it follows; with nothing to scroll the camera stands at the middle of its travel.
    shop.SetActive(false);
    // Switching the shop off and on again is what undoes the stop above.
    shop.SetActive(true);
    strip->setHorizontalNormalizedPosition(0.5f);
    RunFrames(2);
    EXPECT_NEAR(eye.position().x, 5.f, 0.01f);
    // Content 300 wide fits in the view of 400. The position passed below is 0, yet the camera
    // must stand at 5 and not at the start of its travel.
    RectTransform::Of(*shop.Find("content"))->setSizeDelta({300.f, 100.f});
    controller->OnScrollChanged({0.f, 0.f});
    EXPECT_NEAR(eye.position().x, 5.f, 0.01f);
    // With its old width the strip can scroll again, and its end takes the camera to the end of
    // the travel.
    RectTransform::Of(*shop.Find("content"))->setSizeDelta({1600.f, 100.f});
    strip->setHorizontalNormalizedPosition(1.f);
    RunFrames(2);
    EXPECT_NEAR(eye.position().x, 10.f, 0.01f);
}

TEST_F(ShopPopupTest, AnOfferOpensThePopupThatFitsIt) {
    const Shared<OfferPack> starter = OffersManager::GetOfferPack("offer_starter");
    ASSERT_TRUE(starter);
    const Ptr<PopupController> popup = PopupShopOfferPack::LoadPopupForOfferPack(starter);
    ASSERT_TRUE(popup);
    const Ptr<PopupShopOfferPack> offer = popup->GetComponent<PopupShopOfferPack>();
    ASSERT_TRUE(offer);
    // The starter offer gets the plain popup, and this check tells it from the variant for skins.
    EXPECT_FALSE(popup->GetComponent<PopupShopOfferPackSkins>());
    EXPECT_EQ(offer->pack(), starter);
    // Without a pack there is nothing to show, so the caller gets a null popup and has to check
    // for it.
    EXPECT_FALSE(PopupShopOfferPack::LoadPopupForOfferPack(nullptr));
}

/// An active pack of `skins` of the crocodile's skins, and a dragon when asked, with gems beside them.
Shared<OfferPack> SkinsPack(int skins, bool dragon = false, std::string type = "progression") {
    // The definition exists in memory alone and has no row in the rules. It borrows the store sku
    // of an existing product for its price.
    DefinitionNode::Properties properties{{"sku", "test_offer"},
                                          {"type", std::move(type)},
                                          {"currency", "real"},
                                          {"iapSku", "com.tesvor.gv.offer.wardrobe"},
                                          {"durationMinutes", "4320"}};
    // Items are numbered from 1 in the order in which they are added. Two skins without a dragon
    // give item1 and item2 as skins and item3 as the gems, so the gems come last and a pack has at
    // least one item.
    int item = 0;
    // The key differs with the kind, as a skin or a dragon is named by its Sku and gems by their
    // Amount.
    const auto add = [&](std::string_view kind, std::string_view key, std::string value) {
        ++item;
        properties[fmt::format("item{}Type", item)] = kind;
        properties[fmt::format("item{}{}", item, key)] = std::move(value);
    };
    for (int skin = 1; skin <= skins; ++skin) add("skin", "Sku", fmt::format("dragon_crocodile_{}", skin));
    if (dragon) add("dragon", "Sku", "dragon_crocodile");
    add("pc", "Amount", "50");
    const Definition def = std::make_shared<DefinitionNode>(std::move(properties));
    // Validated before the pack is read from it. The state is then set by hand, as the tests need
    // a pack that is on sale at once.
    OfferPack::ValidateDefinition(def);
    const Shared<OfferPack> pack = OfferPack::CreateFromDefinition(def);
    pack->ChangeState(OfferPackState::ACTIVE);
    return pack;
}

TEST_F(ShopPopupTest, APackWithMoreThanOneDragonOrSkinOpensTheSkinsPopupAndAWelcomeBackPackItsOwn) {
    struct Case {
        int skins;
        bool dragon;
        std::string type;
        bool skinsPopup;
        bool welcomeBack;
    };
    // Skins and dragons are counted together, so one skin with a dragon makes two and opens the
    // popup for skins, while either alone doesn't. The gems don't count. The type is a separate
    // choice, so the last case, a welcome-back pack with two skins, expects both answers to be
    // true.
    for (const Case& test : {Case{1, false, "progression", false, false}, Case{1, true, "progression", true, false},
                             Case{2, false, "progression", true, false}, Case{0, true, "welcomeback", false, true},
                             Case{2, false, "welcomeback", true, true}}) {
        SCOPED_TRACE(fmt::format("{} skins, dragon {}, {}", test.skins, test.dragon, test.type));
        const Ptr<PopupController> popup =
            PopupShopOfferPack::LoadPopupForOfferPack(SkinsPack(test.skins, test.dragon, test.type));
        ASSERT_TRUE(popup);
        EXPECT_EQ(static_cast<bool>(popup->GetComponent<PopupShopOfferPackSkins>()), test.skinsPopup);
        EXPECT_EQ(static_cast<bool>(popup->GetComponent<PopupShopWelcomeBackOfferPack>()) ||
                      static_cast<bool>(popup->GetComponent<PopupShopWelcomeBackOfferPackSkins>()),
                  test.welcomeBack);
        // The popup was loaded but not opened, so there is no closing to wait for; it is destroyed
        // at once, before the next case loads its own.
        popup->object().DestroyNow();
    }
}

TEST_F(ShopPopupTest, TheSkinsPopupShowsTheChosenItemLargeAndSelectedAndIgnoresTheSameOneOrOneOutside) {
    const Shared<OfferPack> pack = SkinsPack(2);
    const Ptr<PopupController> popup = PopupShopOfferPack::LoadPopupForOfferPack(pack);
    ASSERT_TRUE(popup);
    popup->Open();
    RunFor(1.0);
    PopupShopOfferPackSkins& skins = *popup->GetComponent<PopupShopOfferPackSkins>();
    // The large one is the slot without a button; the pill's slots are selectable.
    const auto shown = [&] {
        // Stays a pair of nulls unless a slot fills it, so a popup that shows no large item, or
        // has none selected, fails the comparison with the expected pair.
        std::pair<Shared<OfferPackItem>, Shared<OfferPackItem>> largeAndSelected;
        for (OfferItemSlot* slot : popup->object().GetComponentsInChildren<OfferItemSlot>()) {
            // Slots that are hidden or hold no item say nothing about the choice and are passed
            // over.
            if (!slot->object().activeInHierarchy() || !slot->item()) continue;
            const Ptr<SelectableButton> button = slot->GetComponent<SelectableButton>();
            if (!button) {
                largeAndSelected.first = slot->item();
            } else if (button->selected()) {
                largeAndSelected.second = slot->item();
            }
        }
        return largeAndSelected;
    };
    // The popup opens with the first item already chosen, before any tap.
    EXPECT_EQ(shown(), std::pair(pack->items()[0], pack->items()[0]));
    // The second item's slot, tapped.
    Button* second = nullptr;
    // The large slot may come to show the same item but has no button, so asking for a button
    // leaves the slot that a player can tap.
    for (OfferItemSlot* slot : popup->object().GetComponentsInChildren<OfferItemSlot>()) {
        if (slot->object().activeInHierarchy() && slot->item() == pack->items()[1] && slot->GetComponent<Button>())
            second = slot->GetComponent<Button>().get();
    }
    ASSERT_TRUE(second);
    second->Press();
    RunFor(0.5);
    EXPECT_EQ(skins.itemIndexSelected(), 1);
    EXPECT_EQ(shown(), std::pair(pack->items()[1], pack->items()[1]));
    // The pack has three items, two skins and the gems. So 1 is the item already chosen, 3 lies
    // just past the end and -1 just before the start; none of them may move the choice.
    for (const int index : {1, 3, -1}) {
        skins.OnSelectItem(index);
        EXPECT_EQ(skins.itemIndexSelected(), 1) << index;
    }
}

TEST_F(ShopPopupTest, AnOfferPopupClosesOnceItsPackHasExpiredAndItsShopButtonOpensNoSecondShop) {
    const Shared<OfferPack> pack = SkinsPack(1);
    // A popup that closes is gone: only a reference that follows its life can say so afterwards.
    Ref<PopupController> popup = PopupShopOfferPack::LoadPopupForOfferPack(pack).get();
    popup->Open();
    RunFor(1.5);
    ASSERT_TRUE(popup && popup->isOpen());
    // No message is sent to the popup here. It has to notice the new state by itself, and gets a
    // second and a half for that and for its closing.
    pack->ChangeState(OfferPackState::EXPIRED);
    RunFor(1.5);
    EXPECT_FALSE(popup && popup->isOpen()) << "within a second";

    // With a shop already open the button must lead back to that one, and with none it must open
    // one; either way exactly one is left.
    for (const bool shopOpen : {true, false}) {
        SCOPED_TRACE(shopOpen ? "shop open" : "no shop");
        if (shopOpen) OpenShop(ShopMode::DEFAULT);
        // Each round takes a new pack and a new popup, as the button closes the popup it is
        // pressed in.
        popup = PopupShopOfferPack::LoadPopupForOfferPack(SkinsPack(1)).get();
        popup->Open();
        RunFor(1.5);
        popup->GetComponent<PopupShopOfferPack>()->OnShopButton();
        RunFor(1.5);
        EXPECT_FALSE(popup && popup->isOpen());
        EXPECT_EQ(Scenes::FindComponents<PopupShop>().size(), 1u);
        // Closes the shop between the rounds; left open, it would turn the second round into a
        // repeat of the first.
        if (const Ptr<PopupController> shop = PopupManager::GetOpenPopup(PopupShop::PATH)) shop->Close(true);
        RunFor(1.5);
    }
}

TEST_F(ShopPopupTest, ThePromotedPurchasePopupStartsThePurchaseAsSoonAsItHasOpened) {
    // The message that the device's store would send. It only puts the product in the queue; no
    // purchase runs until the popup starts it.
    StoreManager::SharedInstance()->onNativeEventStore(
        R"({"EVENT_NAME": "StoreIAPPromoted", "EVENT_PARAMS": {"sku": "com.tesvor.gv.gem1"}})");
    ASSERT_TRUE(GameStoreManager::SharedInstance()->HavePromotedIAPs());
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupPromotedIAPs::PATH);
    ASSERT_TRUE(popup);
    popup->Open();
    // A single frame leaves the popup in the middle of its opening, which is the moment when
    // nothing may have started yet.
    RunFrames(1);
    EXPECT_EQ(GameStoreManager::SharedInstance()->GetPurchaseSkuTriggeredByUser(), "") << "not before it has opened";
    RunFor(1.5);
    EXPECT_EQ(GameStoreManager::SharedInstance()->GetPurchaseSkuTriggeredByUser(), "com.tesvor.gv.gem1");
    // Starting the purchase takes the product out of the queue, so it can't be started a second
    // time from there.
    EXPECT_FALSE(GameStoreManager::SharedInstance()->HavePromotedIAPs());
}

// Purchases promoted by the device's store wait in the order they came, one taken at a time; with none left, none.
TEST_F(ShopPopupTest, PromotedPurchasesAreTakenInTheOrderTheyCameUntilNoneIsLeft) {
    GameStoreManager& store = *GameStoreManager::SharedInstance();
    for (const std::string_view sku : {"com.tesvor.gv.gem1", "com.tesvor.gv.gem2"})
        StoreManager::SharedInstance()->onNativeEventStore(
            fmt::format(R"({{"EVENT_NAME": "StoreIAPPromoted", "EVENT_PARAMS": {{"sku": "{}"}}}})", sku));
    std::vector<std::string> taken;
    // Three takes for two products: the last one gives an empty string, which a caller must read
    // as none left.
    for (int i = 0; i < 3; ++i) taken.push_back(store.GetNextPromotedIAP());
    EXPECT_EQ(taken, (std::vector<std::string>{"com.tesvor.gv.gem1", "com.tesvor.gv.gem2", ""}));
    EXPECT_FALSE(store.HavePromotedIAPs());
}

TEST_F(ShopPopupTest, TheRosterShowsNoFeaturedOfferOrDiscountNotice) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    ASSERT_TRUE(menu);
    ScreenData* roster = menu->GetScreenData(MenuScreen::DRAGON_SELECTION);
    ASSERT_TRUE(roster && roster->ui);
    // Gives the screen time to set itself up, so that an icon added in its first frames would be
    // found below.
    RunFrames(2);
    EXPECT_FALSE(roster->ui->object().Find("OfferFeaturedIcon"));
    EXPECT_FALSE(roster->ui->object().Find("DragonDiscountIcon"));
}

TEST_F(ShopPopupTest, TheDailyClaimDayBeginsAtFive) {
    // 2030-03-04 04:59 and 05:01 on the device's clock, and 05:01 the next day.
    const auto offset = static_cast<int64_t>(WallClock::UtcOffsetAt(DateTime::unixEpoch).totalSeconds());
    // The number is 04:59 of that day in UTC. Taking away the device's offset gives the moment at
    // which its own clock shows 04:59; eight hours ahead of UTC, that is 28800 seconds earlier.
    const int64_t beforeFive = 1898830740 - offset;
    // 120 seconds lead from 04:59 to 05:01 and so across the boundary. Counted from 05:01, 23
    // hours end at 04:01 the next morning, still in the same claim day, and 24 hours end at 05:01,
    // in the next one.
    EXPECT_FALSE(ShopDailyFreePill::SameClaimDay(beforeFive, beforeFive + 120));
    EXPECT_TRUE(ShopDailyFreePill::SameClaimDay(beforeFive + 120, beforeFive + 120 + 23 * 3600));
    EXPECT_FALSE(ShopDailyFreePill::SameClaimDay(beforeFive + 120, beforeFive + 120 + 24 * 3600));
}

TEST_F(ShopPopupTest, ACurrencyLauncherOpensTheShopOnThePartItsModeNames) {
    const Ptr<SceneObject> button = MakeTemplate(
                                        "{'components': {'CurrencyShopPopupLauncher': {'popupPath': "
                                        "'UI/Popups/Economy/PF_PopupShop', 'mode': 'PC_ONLY'}}}")
                                        .Instantiate();
    CurrencyShopPopupLauncher& launcher = *button->GetComponent<CurrencyShopPopupLauncher>();
    launcher.OpenPopup();
    // There are two waits in a row: first for the popup to open, then for the shop inside it to be
    // built, as its categories can't be read before that.
    ASSERT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(PopupShop::PATH); }, 120));
    const Ptr<PopupShop> shop = PopupManager::GetOpenPopup(PopupShop::PATH)->GetComponent<PopupShop>();
    ASSERT_TRUE(RunUntil([&] { return shop->shopController()->ShopReady; }, 300));
    EXPECT_EQ(Categories(*shop->shopController()), std::vector<std::string>{"hcPacks"});
    // The launcher keeps hold of the popup that it opened, and it must be the same one that the
    // manager knows under the path.
    EXPECT_EQ(launcher.popup(), PopupManager::GetOpenPopup(PopupShop::PATH));
}

TEST_F(ShopPopupTest, ACurrencyTabListsTheEnabledPacksOfItsCurrencyInTheirOrderAndAfreshEachTime) {
    // A disabled pack of the tab's currency, which it leaves out.
    Row("com.tesvor.gv.gem3")->SetValue("enabled", "false");
    SceneObject& source = MakeTemplate(
        "{'components': {'PopupShopCurrencyTab': {'type': 'hc', 'pillTemplate': {'template': "
        "'UI/Shop/Pills/PF_ShopPillHC'}}}}");
    const Ptr<SceneObject> tab = source.Instantiate();
    PopupShopCurrencyTab& gems = *tab->GetComponent<PopupShopCurrencyTab>();
    int changes = 0;
    gems.OnPillListChanged.Add([&](IPopupShopTab&) { ++changes; });
    // One round would not show whether the tab starts afresh: a tab that added to its old pills
    // would pass the first and hold ten in the second.
    for (int round = 1; round <= 2; ++round) {
        gems.Init();
        // The frame gives the pills of the round before time to leave the tab before its children
        // are counted.
        RunFrames(1);
        std::vector<std::string> skus;
        for (const Ref<IShopPill>& pill : gems.pills()) skus.push_back(pill->def()->sku());
        EXPECT_EQ(skus, (std::vector<std::string>{"com.tesvor.gv.gem1", "com.tesvor.gv.gem2", "com.tesvor.gv.gem4",
                                                  "com.tesvor.gv.gem5", "com.tesvor.gv.gem6"}));
        EXPECT_EQ(tab->children().size(), 5u) << "the last round's pills are gone";
        // Listeners are told once for each Init, after the whole list has changed, and not once
        // for each pill.
        EXPECT_EQ(changes, round);
    }
}

TEST_F(ShopPopupTest, ACategoryShowsAsManyProgressionOffersAsTheSettingsAllowAndAllTheOthers) {
    std::vector<Shared<OfferPack>> offers;
    for (const Definition& def : Rows(DefinitionsCategory::OFFER_PACKS)) {
        // Packs are made anew from the rules, and two types are kept: progression, which the
        // setting limits, and free, which it doesn't. A row may give no pack at all, so that is
        // asked before the type is read.
        const Shared<OfferPack> pack = OfferPack::CreateFromDefinition(def);
        const bool progression = pack && pack->type() == OfferPackType::PROGRESSION;
        if (pack && (progression || pack->type() == OfferPackType::FREE)) offers.push_back(pack);
    }
    const auto count = [](const auto& packs, OfferPackType type) {
        return std::ranges::count_if(packs, [&](const auto& pack) { return pack->type() == type; });
    };
    // There must be more than three, or a limit of three would cut nothing and the first round
    // would prove nothing.
    ASSERT_GT(count(offers, OfferPackType::PROGRESSION), 3);
    // A category of its own in the shop as it opens, which knows the pills of each kind of pack.
    const Ptr<PopupShop> popup = OpenShop(ShopMode::PC_ONLY);
    ASSERT_TRUE(popup);
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, OffersManagerSettings::SKU);
    ASSERT_TRUE(settings);
    for (const int most : {3, 2}) {
        // Written before the category is made and refreshed, so that it builds its pills under the
        // new limit.
        settings->SetValue("offersAvailable", std::to_string(most));
        CategoryController& category = *MakeTemplate("{'components': {'CategoryController': {}}}")
                                            .Instantiate(&popup->shopController()->object(), Keep::Local)
                                            ->GetComponent<CategoryController>();
        RunFrames();
        // The category is given the address of the list and works on over several frames, so the
        // list has to outlive the wait below.
        category.Refresh(&offers);
        ASSERT_TRUE(RunUntil([&] { return category.IsFinished(); }, 60));
        std::map<OfferPackType, int> shown;  // pills by the type of their pack, which names them
        for (const Ref<IShopPill>& pill : category.offerPills()) {
            // A pill's object bears the sku of its pack, and that leads back to the pack's type. A
            // pill whose name matches no offer in the list is not counted.
            const auto pack =
                std::ranges::find(offers, pill->object().name(), [](const auto& offer) { return offer->def()->sku(); });
            if (pack != offers.end()) ++shown[(*pack)->type()];
        }
        EXPECT_EQ(shown[OfferPackType::PROGRESSION], most);
        EXPECT_EQ(shown[OfferPackType::FREE], count(offers, OfferPackType::FREE));
        // Takes this round's category out of the shop before the next one is made under the same
        // parent.
        category.object().Destroy();
    }
}

TEST_F(ShopPopupTest, AnOffersTabListsTheActiveOffersInTheirOrderAndKeepsItsPillsForTheNextRefresh) {
    ASSERT_FALSE(OffersManager::activeOffers().empty());
    const Ptr<SceneObject> tab = MakeTemplate(R"({'components': {'PopupShopOffersTab': {'pillTemplate': {'template':
        'UI/Shop/Pills/PF_ShopPillRotational'}, 'freeOfferPillTemplate': {'template': 'UI/Shop/Pills/PF_ShopPillFree'},
        'textOffersEmpty': 'empty', 'offersCount': 'count', 'scrollList': 'list'}}, 'children': {
        'list': {'rect': {}, 'components': {'ScrollView': {'content': 'content', 'horizontal': true, 'vertical': false}},
                 'children': {'content': {'rect': {}}}},
        'empty': {'rect': {}, 'components': {'Text': {}}}, 'count': {'rect': {}, 'components': {'Text': {}}}}})")
                                     .Instantiate();
    PopupShopOffersTab& offers = *tab->GetComponent<PopupShopOffersTab>();
    int changes = 0;
    offers.OnPillListChanged.Add([&](IPopupShopTab&) { ++changes; });
    const auto shownSkus = [&] {
        // Pills kept for later stay in the tab's list while hidden, so the length of the list says
        // nothing; a pill counts when it is active and has a definition.
        std::vector<std::string> skus;
        for (const Ref<IShopPill>& pill : offers.pills())
            if (pill->object().activeSelf() && pill->def()) skus.push_back(pill->def()->sku());
        return skus;
    };
    std::vector<std::string> expected;
    // The order is taken over from the active offers, so the comparison fails for a wrong order as
    // well as for a missing offer.
    for (const Shared<OfferPack>& pack : OffersManager::activeOffers()) expected.push_back(pack->def()->sku());

    offers.Init();
    RunFrames(2);
    EXPECT_EQ(shownSkus(), expected);
    EXPECT_EQ(tab->Find("count")->GetComponent<Text>()->text(), std::to_string(expected.size()));
    EXPECT_FALSE(tab->Find("empty")->activeSelf());
    EXPECT_EQ(changes, 1);
    // Remembered for the end of the test, where an equal number shows that no new pills were made
    // for the refill.
    const size_t children = tab->Find("list/content")->children().size();

    // The offers run out: the pills stay, emptied and hidden, for the next time.
    auto& active = const_cast<OffersManager::Packs&>(OffersManager::activeOffers());
    // Empties the manager's own list in place through the reference above and keeps the old packs,
    // so that the same ones can be put back later.
    const OffersManager::Packs before = std::exchange(active, {});
    // The tab answers within the broadcast, so the checks follow without a frame in between.
    Messenger::Broadcast<MessengerEvents::OFFERS_RELOADED>();
    EXPECT_EQ(shownSkus(), std::vector<std::string>{});
    EXPECT_TRUE(tab->Find("empty")->activeSelf());
    EXPECT_EQ(tab->Find("count")->GetComponent<Text>()->text(), "0");
    EXPECT_EQ(changes, 2);

    // The offers are back, but the tab is hidden when it is told, so it still shows nothing of
    // them until it comes into view.
    active = before;
    tab->SetActive(false);
    Messenger::Broadcast<MessengerEvents::OFFERS_RELOADED>();
    EXPECT_EQ(changes, 2) << "a tab out of sight waits";
    tab->SetActive(true);
    // Catches up on the message that the hidden tab let pass.
    offers.OnTabShow();
    EXPECT_EQ(shownSkus(), expected);
    EXPECT_EQ(tab->Find("list/content")->children().size(), children) << "the same pills again";
}

TEST_F(ShopPopupTest, OnANotchedScreenTheShopsWindowStandsClearOfTheNotch) {
    // The store's edition asks the phone about its screen.
    standin::Phone::current()->SetStoreChannel("xiaomi");
    // The phone and the channel manager have to be told the same channel, before any shop opens,
    // for the question about the screen to reach the phone.
    PlatformChannelSDKManager::ShareInstance()->InstallChannel("xiaomi");
    std::vector<float> widths;
    for (const bool notch : {false, true}) {
        SCOPED_TRACE(notch ? "notched" : "plain");
        // Set before the shop is opened, so that the window is placed with the answer already
        // known.
        standin::Phone::current()->SetNotch(notch);
        const Ptr<PopupShop> shop = OpenShop(ShopMode::DEFAULT);
        ASSERT_TRUE(shop);
        const Ptr<RectTransform> window = RectTransform::Of(*shop->object().Find("window"));
        // The offsets are measured from the window's anchors, so this is its width as compared
        // with theirs. The anchors are the same in both rounds, and the difference between two
        // such numbers is therefore the true change in width.
        widths.push_back(window->offsetMax().x - window->offsetMin().x);
        shop->GetComponent<PopupController>()->Close(true);
        ASSERT_TRUE(RunUntil([] { return !PopupManager::GetOpenPopup(PopupShop::PATH); }, 120));
        RunFrames(2);
    }
    standin::Phone::current()->SetNotch(false);
    ASSERT_EQ(widths.size(), 2u);
    // The margin is kept on both sides of the window, so the window loses it twice.
    EXPECT_FLOAT_EQ(widths[0] - widths[1], 2.f * KPXTool::NOTCH_MARGIN);
}

TEST_F(ShopPopupTest, ATransactionPopupShowsTheAmountAndConfirmsOrCancelsOnlyAsItsOpenerAllows) {
    struct Case {
        Currency currency;
        bool cancellable;
    };
    // The two cases differ in both respects at once: gems with a way out, and coins without one.
    for (const Case& test : {Case{Currency::HARD, true}, Case{Currency::SOFT, false}}) {
        SCOPED_TRACE(fmt::format("currency {}, cancellable {}", static_cast<int>(test.currency), test.cancellable));
        const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupTransaction::PATH);
        ASSERT_TRUE(popup);
        PopupTransaction& transaction = *popup->GetComponent<PopupTransaction>();
        int confirmed = 0;
        int cancelled = 0;
        Callback<> onCancel;
        // Left empty, the callback tells the popup that it can't be cancelled, and the hidden
        // close button and the refusal to close follow from that.
        if (test.cancellable) onCancel = {&transaction, [&] { ++cancelled; }};
        transaction.Init(1250, test.currency, {&transaction, [&] { ++confirmed; }}, onCancel);
        popup->Open();
        ASSERT_TRUE(RunUntil([&] { return popup->isReady(); }, 120));

        EXPECT_EQ(popup->object().Find("window/body/amount")->GetComponent<Text>()->text(),
                  UIConstants::GetIconString(1250, test.currency, UIConstants::IconAlignment::LEFT));
        const std::shared_ptr<Sprite> icon =
            popup->object().Find("window/body/currency")->GetComponent<Image>()->sprite();
        // Compared in both directions: gems must show this sprite and coins must not, so one that
        // stayed the same for each currency would fail.
        EXPECT_EQ(icon == Resources::Load<Sprite>(UIConstants::SHOP_ICONS_PATH() + "icon_shop_gems_2"),
                  test.currency == Currency::HARD);
        EXPECT_EQ(transaction.CanBeClosed(), test.cancellable);
        EXPECT_EQ(popup->object().Find("window/close")->activeSelf(), test.cancellable);

        // The confirm button runs the opener's action alone, whatever the template bound to it.
        popup->object().Find("window/buttons/confirm")->GetComponent<Button>()->Press();
        EXPECT_EQ(confirmed, 1);
        // The back button cancels where that is allowed and does nothing otherwise. In neither
        // case may it count as a confirmation, which is checked two lines on.
        popup->GetComponent<PopupBackButtonHandler>()->Trigger();
        EXPECT_EQ(cancelled, test.cancellable ? 1 : 0);
        EXPECT_EQ(confirmed, 1);
        if (test.cancellable) {
            popup->object().Find("window/close")->GetComponent<Button>()->Press();
            // The close button runs the same action as the back button, so the count goes from 1
            // to 2.
            EXPECT_EQ(cancelled, 2);
        }
        popup->object().DestroyNow();
    }
}

TEST_F(ShopPopupTest, TheOffersTabSellsARemoveAdsOfferInItsOwnPillWhoseInfoOpensTheRemoveAdsPopup) {
    const Definition def =
        std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", "remove_ads_test"},
                                                                    {"type", "removeads"},
                                                                    {"tidName", "TID_SHOP_REMOVE_ADS"},
                                                                    {"currency", "hc"},
                                                                    {"refPrice", "300"},
                                                                    {"discount", "0.5"},
                                                                    {"durationMinutes", "4320"},
                                                                    {"item1Type", "removeAds"},
                                                                    {"item1Amount", "1"}});
    OfferPack::ValidateDefinition(def);
    const Shared<OfferPack> removeAds = OfferPack::CreateFromDefinition(def);
    removeAds->ChangeState(OfferPackState::ACTIVE);
    auto& active = const_cast<OffersManager::Packs&>(OffersManager::activeOffers());
    // Put at the front, so that its pill must be the tab's first and the clean-up at the end can
    // find it by its place.
    active.insert(active.begin(), removeAds);

    const Ptr<SceneObject> tab =
        MakeTemplate(R"({'rect': {}, 'components': {'PopupShopOffersTab': {'pillTemplate': {'template':
        'UI/Shop/Pills/PF_ShopPillRotational'}, 'removeAdsPillTemplate': {'template': 'UI/Shop/Pills/PF_ShopPillRemoveAds'},
        'scrollList': 'list'}}, 'children': {
        'list': {'rect': {}, 'components': {'ScrollView': {'content': 'content', 'horizontal': true, 'vertical': false}},
                 'children': {'content': {'rect': {}}}}}})")
            .Instantiate(InstanceManager::menuSceneController()->GetUICanvasGO().get());
    PopupShopOffersTab& offers = *tab->GetComponent<PopupShopOffersTab>();
    offers.Init();
    RunFrames(2);
    ASSERT_FALSE(offers.pills().empty());
    // Gives null for a pill of another class, so it tests the kind of pill and gives access to it
    // in one step.
    const auto* pill = dynamic_cast<ShopRemoveAdsPill*>(offers.pills().front().get());
    ASSERT_TRUE(pill) << "a remove-ads offer has a pill of its own kind";
    EXPECT_EQ(pill->pack(), removeAds);
    EXPECT_EQ(pill->GetTrackingId(), EEconomyGroup::SHOP_REMOVE_ADS_PACK);
    // The refPrice is what the player pays; the discount of 0.5 does not halve it.
    EXPECT_FLOAT_EQ(pill->price(), 300.f);
    EXPECT_EQ(pill->object().Find("name")->GetComponent<Text>()->text(),
              LocalizationManager::SharedInstance()->Localize("TID_SHOP_REMOVE_ADS"));
    EXPECT_TRUE(pill->object().Find("price/hc")->activeSelf());
    EXPECT_FALSE(pill->object().Find("timer")->activeSelf()) << "no timer";
    // Only the other offers take the normal pills.
    for (size_t i = 1; i < offers.pills().size(); ++i)
        EXPECT_FALSE(dynamic_cast<ShopRemoveAdsPill*>(offers.pills()[i].get()));

    pill->object().Find("info")->GetComponent<Button>()->Press();
    RunFrames(2);
    const Ptr<PopupController> popup = PopupManager::GetOpenPopup(PopupRemoveAdsOffer::PATH);
    ASSERT_TRUE(popup);
    // The popup has a pill of its own, which must be filled with the same pack and not merely with
    // one like it.
    const Ptr<ShopBasePill> shown = popup->object().Find("window/body/pill")->GetComponent<ShopBasePill>();
    EXPECT_EQ(shown->pack(), removeAds);
    // The list is the manager's own, so the added pack is taken out again. It is found by its
    // place, so nothing may be put before it in the meantime.
    active.erase(active.begin());
}

TEST_F(ShopPopupTest, APackOfCoinsTellsWhatItGaveForAMomentOfRealTime) {
    user().SetCurrency(Currency::HARD, 25, 0);
    const Ptr<PopupShop> shop = OpenShop(ShopMode::SC_ONLY);
    ASSERT_TRUE(shop && shop->shopController()->ShopReady);
    const auto& pills = shop->shopController()->pills();
    const auto coins =
        std::ranges::find_if(pills, [](const auto& pill) { return pill->def()->sku() == "shop_coins_1"; });
    ASSERT_NE(coins, pills.end());
    // Taken before the tap, so that the number in the notification can be compared with what the
    // profile really gained.
    const int64_t before = user().coins();
    (*coins)->OnBuyButton();
    RunFrames(5);
    TopPopup<ResourcesFlowBigAmountConfirmationPopup>().OnAcceptButton();
    // Kept to two frames, as the notification goes away by itself after a moment.
    RunFrames(2);
    ASSERT_GT(user().coins(), before);
    const Ptr<UINotificationShop> notification = Scenes::FindComponent<UINotificationShop>();
    ASSERT_TRUE(notification) << "the purchase is told";
    EXPECT_EQ(notification->object().Find("value")->GetComponent<Text>()->text(),
              UIConstants::GetIconString(user().coins() - before, Currency::SOFT, UIConstants::IconAlignment::LEFT));
    // Paused, the game's clock stands; the notification's does not.
    Time::setScale(0.f);
    RunFor(2.5);
    // Set back before the check, so that a failure there doesn't leave the clock standing.
    Time::setScale(1.f);
    EXPECT_FALSE(Scenes::FindComponent<UINotificationShop>());
}

TEST_F(ShopPopupTest, ACurrencyCounterTurnsRedBelowTheMinimumAndGreenAboveTheMaximum) {
    const Ptr<SceneObject> counter =
        MakeTemplate(
            "{'components': {'ProfileCurrencyCounter': {'currency': 'SOFT', 'text': 'label'}}, "
            "'children': {'label': {'rect': {}, 'components': {'Text': {}}}}}")
            .Instantiate();
    // The counter takes its limits from the profile's data, which is handed out as const, so the
    // cast is needed to set them for the test.
    auto& data = const_cast<CurrencyData&>(user().GetCurrencyData(Currency::SOFT));
    data.min = 100;
    data.max = 1000;
    struct Case {
        int64_t coins;
        Color color;
    };
    // With limits of 100 and 1000, the first amount lies below both, the second between them and
    // the third above both.
    for (const Case& test : {Case{50, Color::red}, Case{500, Color::white}, Case{2000, Color::green}}) {
        SCOPED_TRACE(test.coins);
        // The coins go into the second of the two amounts here, where other tests fill the first;
        // they must count for the colour all the same.
        user().SetCurrency(Currency::SOFT, 0, test.coins);
        counter->GetComponent<ProfileCurrencyCounter>()->SetCurrency(Currency::SOFT);
        EXPECT_EQ(counter->Find("label")->GetComponent<Text>()->color(), test.color);
    }
    // Puts the limits back, as they belong to the profile and not to the counter.
    data.min = 0;
    data.max = -1;
}

// Keys count against their most, and a change of another currency leaves a counter as it was. A price of several
// currencies shows only the button of its own, and a price before only when there was another one.
TEST_F(ShopPopupTest, AKeysCounterShowsItsShareAndAPriceShowsOnlyItsOwnButtonAndAPriceBeforeOnlyWhenItDiffers) {
    const Ptr<SceneObject> counter =
        MakeTemplate(
            "{'components': {'ProfileCurrencyCounter': {'currency': 'KEYS', 'text': 'label'}}, "
            "'children': {'label': {'rect': {}, 'components': {'Text': {}}}}}")
            .Instantiate();
    auto& keys = const_cast<CurrencyData&>(user().GetCurrencyData(Currency::KEYS));
    const int64_t most = keys.max;
    // A most of 5, so that 3 keys read as three of five whatever the rules allow; the old value is
    // put back further down.
    keys.max = 5;
    user().SetCurrency(Currency::KEYS, 0, 3);
    counter->GetComponent<ProfileCurrencyCounter>()->SetCurrency(Currency::KEYS);
    const Text& label = *counter->Find("label")->GetComponent<Text>();
    const std::string shown = label.text();
    EXPECT_EQ(shown,
              UIConstants::GetIconString(LocalizationManager::SharedInstance()->Localize("TID_FRACTION", {"3", "5"}),
                                         UIConstants::IconType::KEYS, UIConstants::IconAlignment::RIGHT));
    // Changes the coins and not the keys, so a counter that took each change for its own would
    // show another text afterwards.
    user().EarnCurrency(Currency::SOFT, 10, false, EEconomyGroup::UNKNOWN);
    RunFrames(2);
    EXPECT_EQ(label.text(), shown);
    keys.max = most;

    // Two buttons built alike, one for coins and one for gems. Each has a label for the price and
    // one for the price before, so showing the wrong one can be told by its name alone.
    const Ptr<SceneObject> price =
        MakeTemplate(
            "{'components': {'MultiCurrencyButton': {'buttons': ['sc', 'hc']}}, 'children': {"
            "'sc': {'components': {'CurrencyButton': {'amountText': 'now', 'previousAmountText': 'before'}}, "
            "'children': {'now': {'rect': {}, 'components': {'Text': {}}}, "
            "'before': {'rect': {}, 'components': {'Text': {}}}}}, "
            "'hc': {'components': {'CurrencyButton': {'amountText': 'now', 'previousAmountText': 'before'}}, "
            "'children': {'now': {'rect': {}, 'components': {'Text': {}}}, "
            "'before': {'rect': {}, 'components': {'Text': {}}}}}}}")
            .Instantiate();
    MultiCurrencyButton& buttons = *price->GetComponent<MultiCurrencyButton>();
    const auto before = [&](std::string_view button) { return price->Find(fmt::format("{}/before", button)); };
    // The price before is shown when there is one and it differs: 50 beside 40 is, while 40 beside
    // 40 and 0, which means none, are not.
    const struct {
        float amount, previous;
        bool previousShown;
    } cases[] = {{40, 50, true}, {40, 40, false}, {40, 0, false}};
    for (const auto& [amount, previous, previousShown] : cases) {
        SCOPED_TRACE(previous);
        buttons.SetAmount(amount, Currency::HARD, previous);
        EXPECT_FALSE(price->Find("sc")->activeSelf());
        EXPECT_TRUE(price->Find("hc")->activeSelf());
        EXPECT_EQ(before("hc")->activeSelf(), previousShown);
        if (previousShown) EXPECT_EQ(before("hc")->GetComponent<Text>()->text(), "50");
    }
    // There is no button for this currency, and the one shown by the last case must be hidden
    // again too.
    buttons.SetAmount(5.f, Currency::GOLDEN_FRAGMENTS, 0.f);
    EXPECT_FALSE(price->Find("sc")->activeSelf());
    EXPECT_FALSE(price->Find("hc")->activeSelf()) << "no button of its own, and none of another";
}

// A pack of one to three items takes the layout made for that many, its items in the layout's slots in their order;
// a pack no longer on sale has no layout and shows none. A layout short of slots shows the items it has slots for.
TEST_F(ShopPopupTest, AnOffersPillShowsItsItemsInTheLayoutForTheirCount) {
    using Layouts = std::vector<ShopMultiRewardPill::OffersLayout>;
    // Makes the offers' pill for a pack and gives access to its layouts, taking a slot away from
    // the layout for two when asked.
    const auto pillOf = [&](const Shared<OfferPack>& pack, bool shortOfSlots) {
        const Ptr<SceneObject> pill = Resources::LoadTemplate("UI/Shop/Pills/PF_ShopPillOffer")
                                          ->Instantiate(&Scenes::FindComponent<Canvas>()->object());
        ShopMultiRewardPill& shown = *pill->GetComponent<ShopMultiRewardPill>();
        // The layouts are found by name through the class's reflection, which yields a bare
        // address. The type it is cast to must be exactly the field's own, or the list would be
        // misread.
        const Field* field = shown.objectClass().FindField("layouts");
        EXPECT_TRUE(field);
        Layouts& layouts = *static_cast<Layouts*>(field->In(&shown).address);
        EXPECT_EQ(layouts.size(), 3u);
        // Done before the pack is given to the pill, as that is when the layout is chosen and its
        // slots are filled.
        if (shortOfSlots) layouts[1].itemSlots.pop_back();
        shown.InitFromOfferPack(pack);
        RunFrames(2);
        // The pointer leads into the pill's component and is good only while the pill lives, so
        // the two are returned together.
        return std::pair<Ptr<SceneObject>, const Layouts*>(pill, &layouts);
    };
    const std::string containers[] = {"slot/one", "slot/two", "slot/three"};
    // None for a pack off sale, whatever its items.
    for (int items = 0; items <= 3; ++items) {
        SCOPED_TRACE(items);
        // SkinsPack adds the gems to the skins asked for, so it is asked for one fewer: three
        // items need two skins. The round for 0 takes a pack of two items and then puts it off
        // sale, so it is the state and not the count that leaves it without a layout.
        const Shared<OfferPack> pack = SkinsPack(items == 0 ? 1 : items - 1);
        if (items == 0) pack->ChangeState(OfferPackState::PENDING_ACTIVATION);
        ASSERT_EQ(static_cast<int>(pack->items().size()), items == 0 ? 2 : items);
        const auto [pill, layouts] = pillOf(pack, false);
        const ShopMultiRewardPill& shown = *pill->GetComponent<ShopMultiRewardPill>();
        // The layouts are listed by number of items from one up, so a pack of two takes the one at
        // index 1.
        EXPECT_EQ(shown.currentLayout(), items > 0 ? &(*layouts)[items - 1] : nullptr);
        for (size_t i = 0; i < layouts->size(); ++i) {
            // In the round for 0 this compares with -1, which no index equals, so each layout is
            // expected to be hidden and its slots empty.
            const bool current = static_cast<int>(i) == items - 1;
            EXPECT_EQ(pill->Find(containers[i])->activeSelf(), current) << containers[i];
            for (size_t j = 0; j < (*layouts)[i].itemSlots.size(); ++j) {
                const OfferItemSlot& slot = *(*layouts)[i].itemSlots[j];
                // The slots of the layouts not chosen are checked as well; an item left in one of
                // them would be a mistake although nobody sees it.
                EXPECT_EQ(slot.item(), current ? pack->items()[j] : nullptr) << containers[i] << " " << j;
            }
        }
        pill->DestroyNow();
    }

    // A skin and gems, for a layout that lists one slot. It is still chosen by the number of
    // items, shows the skin, and leaves the gems out.
    const Shared<OfferPack> pair = SkinsPack(1);
    const auto [pill, layouts] = pillOf(pair, true);
    ASSERT_EQ((*layouts)[1].itemSlots.size(), 1u);
    EXPECT_EQ(pill->GetComponent<ShopMultiRewardPill>()->currentLayout(), &(*layouts)[1]);
    EXPECT_EQ((*layouts)[1].itemSlots[0]->item(), pair->items()[0]);
    EXPECT_FALSE(pill->Find("slot/two/b")->GetComponent<OfferItemSlot>()->item()) << "a slot the layout does not list";
    pill->DestroyNow();
}

// The shop's pills count their time down once a second, while the shop stands ready and not while it is being built.
TEST_F(ShopPopupTest, TheShopsPillsCountTheirTimeDownOnlyWhileTheShopIsReady) {
    // Claims the free offer before the shop opens, so that a pill in it has a time to count down.
    OffersManager::activeFreeOffer()->Apply();
    OffersManager::instance()->Refresh();
    const Ptr<PopupShop> shop = OpenShop(ShopMode::DEFAULT);
    ShopController& controller = *shop->shopController();
    // The free gems, claimed, count down to the next.
    Ptr<Text> timer;
    // The timer is known by the colon in its text, among the texts of pills that can be seen. If
    // several matched, the last would be taken.
    for (const Ref<IShopPill>& pill : controller.pills())
        if (pill && pill->object().activeInHierarchy())
            for (Text* text : pill->object().GetComponentsInChildren<Text>())
                if (text->text().find(':') != std::string::npos) timer = text;
    ASSERT_TRUE(timer) << "the free offer's cooldown";
    // A mark that the next tick writes over: as long as it is there, no tick has reached this
    // pill.
    timer->setText("-");
    controller.ShopReady = false;
    // Long enough for two ticks, had the shop been ready, so the mark can't have survived by luck.
    RunFor(2.5);
    EXPECT_EQ(timer->text(), "-");
    controller.ShopReady = true;
    // A little over a second, so at least one tick falls into it.
    RunFor(1.2);
    EXPECT_NE(timer->text(), "-");
}

TEST_F(ShopPopupTest, AFeaturedOfferOfOneItemTakesTheSingleItemLayout) {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupFeaturedOffer::PATH);
    ASSERT_TRUE(popup);
    PopupFeaturedOffer& featured = *popup->GetComponent<PopupFeaturedOffer>();
    struct Case {
        int skins;
        std::string layout;
    };
    // The gems are part of the pack in any case, so no skins make it a pack of one item and one
    // skin a pack of two.
    for (const Case& test : {Case{0, "single"}, Case{1, "basic"}}) {
        SCOPED_TRACE(test.skins);
        // The same popup gets both packs one after the other, so it must change over from the
        // first layout to the second.
        featured.InitFromOfferPack(SkinsPack(test.skins));
        ASSERT_TRUE(featured.activePill());
        EXPECT_EQ(featured.activePill()->object().name(), test.layout);
    }
    popup->object().DestroyNow();
}

}  // namespace
}  // namespace game
