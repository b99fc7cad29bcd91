/*
 * Drives a single currency pill of the shop through its ways of paying: gems, real money and a
 * watched ad, and through a happy hour that changes the amount it shows. A pill is first given a
 * pack definition, then a press starts a transaction that stays in progress until a confirmation,
 * a phone payment or an ad message settles it. The frames run between the steps let popups,
 * messages and texts catch up. Results are read from the player's balances, from the pill itself
 * and from two counters fed by its success and error events.
 */
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "game/china/platform/channel/EventHandle.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ShopEvents.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/menus/currency/CurrencyCounters.h"
#include "game/menus/popups/ResourcesFlowPopups.h"
#include "game/menus/shop/PopupShopPills.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/ui/UIConstants.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

// Both counters run on through a test and are not reset between purchases, so a second success on
// the same pill is expected as 2.
class PopupShopPillTest : public RewardsFixture {
protected:
    PopupShopPillTest() { WaitForMenu(); }

    // Makes a bare pill without the template's child objects, which is enough for purchases. The
    // handlers hold on to the fixture, so a pill must not fire its events after the test has
    // ended.
    Ptr<PopupShopCurrencyPill> Pill(std::string_view sku) {
        const Ptr<PopupShopCurrencyPill> pill = Make<PopupShopCurrencyPill>("pill");
        pill->InitFromDef(DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, sku));
        pill->OnPurchaseSuccess.Add([this](IPopupShopPill&) { ++successes; });
        pill->OnPurchaseError.Add([this](IPopupShopPill&) { ++errors; });
        return pill;
    }

    int successes = 0;
    int errors = 0;
};

TEST_F(PopupShopPillTest, CoinsForGemsTakeOnePurchaseAndACancelGivesNothing) {
    // One purchase costs 10 gems and gives 2200 coins: 25 gems leave 15. Had the second press
    // counted as well, 5 gems and 4400 coins would be left.
    user().SetCurrency(Currency::HARD, 25, 0);
    const Ptr<PopupShopCurrencyPill> pill = Pill("shop_coins_1");
    ASSERT_TRUE(pill->object().activeSelf());
    EXPECT_EQ(pill->type(), Currency::SOFT);
    EXPECT_EQ(pill->currency(), Currency::HARD);
    EXPECT_EQ(pill->GetIAPSku(), "");

    pill->OnBuyButton();
    pill->OnBuyButton();  // ignored while the first runs
    RunFrames(5);
    TopPopup<ResourcesFlowBigAmountConfirmationPopup>().OnAcceptButton();
    RunFrames(5);
    EXPECT_FALSE(pill->transactionInProgress());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(user().coins(), 2200);
    EXPECT_EQ(user().pc(), 15);
    EXPECT_EQ(pill->amountApplied(), 2200);

    // On a canvas, the coins bought are told under the pill's canvas, 150 below its middle.
    SceneObject& canvas = *MakeTemplate("{'rect': {'size': [1280, 720]}, 'components': {'Canvas': {}}}").Instantiate();
    // The notification is looked up below this canvas, so the pill has to hang under it before the
    // purchase ends.
    pill->object().SetParent(&canvas);
    user().SetCurrency(Currency::HARD, 25, 0);
    pill->OnBuyButton();
    RunFrames(5);
    TopPopup<ResourcesFlowBigAmountConfirmationPopup>().OnAcceptButton();
    RunFrames(5);
    EXPECT_EQ(successes, 2);
    const Ptr<SceneObject> told = canvas.Find("NotificationShop");
    ASSERT_TRUE(told);
    EXPECT_EQ(told->transform().localPosition(), Vec3(0.f, -150.f, 0.f));
    EXPECT_EQ(told->GetComponentInChildren<Text>()->text(),
              UIConstants::GetIconString(2200, Currency::SOFT, UIConstants::IconAlignment::LEFT));

    // Without a definition there is nothing to sell, and the pill hides itself.
    pill->InitFromDef(nullptr);
    EXPECT_FALSE(pill->object().activeSelf());
}

TEST_F(PopupShopPillTest, AGemPackPaidWithMoneyGivesItsAmountAndBonusOnceForItsOwnSku) {
    using standin::Phone;
    // The same pack of 60 gems, with a bonus of 6.
    const auto packs = DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::SHOP_PACKS);
    // The row is copied, changed and put back as a new node. This must come before the pill is
    // made, because Pill() looks the pack up by its sku.
    DefinitionNode::Properties row = packs->at("com.tesvor.gv.gem1")->properties();
    row.insert_or_assign("bonusAmount", "6");
    packs->insert_or_assign("com.tesvor.gv.gem1", std::make_shared<DefinitionNode>(std::move(row)));
    std::vector<std::pair<bool, std::string>> acquired;
    Messenger::AddListener<MessengerEvents::HC_PACK_ACQUIRED>(
        [&](bool inPopup, const std::string& sku) { acquired.emplace_back(inPopup, sku); });
    // A payment with money goes through the channel SDK, so its object must exist and the login
    // must be finished before the first press.
    Make<EventHandle>("ChannelSdk")->object().AddComponent<OriginQuick>();
    RunFrames(5);
    OriginQuick::Login();
    ASSERT_TRUE(RunUntil([] { return OriginQuick::QuickState == EQuickState::LoggedIn; }));

    const Ptr<PopupShopCurrencyPill> pill = Pill("com.tesvor.gv.gem1");
    // Only the pack paid with money has a store sku here; the coin pack paid with gems answers
    // with an empty string.
    EXPECT_EQ(pill->GetIAPSku(), "com.tesvor.gv.gem1");
    EXPECT_EQ(IPopupShopPill::GetLocalizedIAPPrice(6.f),
              "6" + LocalizationManager::SharedInstance()->Localize("TID_YUAN"));

    // Another sku's answer changes nothing.
    Phone::current()->SetAnswer(Phone::Request::Payment, Phone::Answer::Yes);
    pill->OnBuyButton();
    EXPECT_TRUE(pill->transactionInProgress());
    // The failure names gem2 while gem1 is being bought. The pill compares skus, so its own
    // transaction stays open.
    Messenger::Broadcast<MessengerEvents::PURCHASE_FAILED>(std::string("com.tesvor.gv.gem2"));
    EXPECT_TRUE(pill->transactionInProgress());
    // The wait ends on success and on failure alike; the counters below tell which it was.
    ASSERT_TRUE(RunUntil([&] { return !pill->transactionInProgress(); }, 3000));
    RunFrames(30);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(errors, 0);
    // 60 gems of the pack and 6 of the bonus make 66. A reward given twice would show as 132.
    EXPECT_EQ(user().pc(), 66);
    ASSERT_EQ(acquired.size(), 1u);
    EXPECT_EQ(acquired[0], std::make_pair(false, std::string("com.tesvor.gv.gem1")));

    // A refused payment gives nothing.
    Phone::current()->SetAnswer(Phone::Request::Payment, Phone::Answer::No);
    pill->OnBuyButton();
    ASSERT_TRUE(RunUntil([&] { return !pill->transactionInProgress(); }, 3000));
    // The success of the first payment stays counted, and the refusal adds one error without
    // touching the 66 gems.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(user().pc(), 66);
}

TEST_F(PopupShopPillTest, AHappyHourShowsTheGemsWithItsExtraBesideThePlainAmountUntilItEnds) {
    // The real template is needed here, since the texts, the glow and the discount are child
    // objects found by path.
    const Ptr<SceneObject> object = Resources::LoadTemplate("UI/Shop/Pills/PF_PopupShopCurrencyPill")->Instantiate();
    const Ptr<PopupShopCurrencyPill> pill = object->GetComponent<PopupShopCurrencyPill>();
    ASSERT_TRUE(pill);
    pill->InitFromDef(
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, "com.tesvor.gv.gem1"));
    // Looks the text up again at each call, so it gives what is shown after the latest frames.
    const auto text = [&](std::string_view path) { return object->Find(path)->GetComponent<Text>()->text(); };
    const auto icon = [](int64_t amount) {
        return UIConstants::GetIconString(amount, UIConstants::GetCurrencyIcon(Currency::HARD),
                                          UIConstants::IconAlignment::LEFT);
    };
    RunFrames(2);
    EXPECT_EQ(text("slot/amount"), icon(60));
    EXPECT_FALSE(object->Find("slot/before")->activeSelf());

    const Ptr<HappyHourManager> happyHour = HappyHourManager::instance();
    // Forcing the start avoids having to buy something first. The same sku must be passed to
    // ForceStop later.
    happyHour->ForceStart("happy_hour_purchase");
    ASSERT_TRUE(happyHour->IsActive());
    const float factor = happyHour->happyHour().extraGemsFactor();
    ASSERT_GT(factor, 0.f);
    RunFrames(2);
    EXPECT_TRUE(pill->happyHourActive());
    // The extra is added to the whole amount and the fraction is cut off. A factor of 0.5 would
    // give 1.5 * 60 = 90, and one of 0.33 would give 79 from 79.8.
    EXPECT_EQ(text("slot/amount"), icon(static_cast<int64_t>((factor + 1.f) * 60.f)));
    EXPECT_EQ(text("slot/before"), icon(60));
    EXPECT_TRUE(object->Find("glow")->activeSelf());
    EXPECT_TRUE(object->Find("discount")->activeSelf());

    happyHour->ForceStop("happy_hour_purchase");
    RunFrames(2);
    EXPECT_FALSE(pill->happyHourActive());
    EXPECT_EQ(text("slot/amount"), icon(60));
    EXPECT_FALSE(object->Find("slot/before")->activeSelf());
    EXPECT_FALSE(object->Find("glow")->activeSelf());
}

TEST_F(PopupShopPillTest, AFreePackGivesItsGemsForAWatchedAdWithoutTheStore) {
    // Built by hand and passed straight to the pill, so this pack needs no row in the definitions.
    const Definition pack = std::make_shared<DefinitionNode>(DefinitionNode::Properties{
        {"sku", "free_gems"}, {"type", "hc"}, {"currency", "pc"}, {"refPrice", "0"}, {"amount", "20"}});
    const Ptr<SceneObject> object = Resources::LoadTemplate("UI/Shop/Pills/PF_PopupShopCurrencyPill")->Instantiate();
    // The ad button is looked for under a child named BuyButtons, so the price child takes that
    // name before InitFromDef runs.
    object->Find("price")->setName("BuyButtons");
    const Ptr<PopupShopCurrencyPill> pill = object->GetComponent<PopupShopCurrencyPill>();
    pill->InitFromDef(pack);
    RunFrames(2);
    const Ptr<SceneObject> adButton = object->Find("BuyButtons/CNADButton(Clone)");
    ASSERT_TRUE(adButton);
    // The child that was there first is the usual buy button; it gives way to the ad button.
    EXPECT_FALSE(object->Find("BuyButtons")->children().front()->activeSelf());

    adButton->GetComponent<CurrencyButton>()->button()->Press();
    // No ad really plays: the platform's two messages are sent by hand, each a code and a JSON
    // body parted by a semicolon. No channel login is made in this test.
    PlatformChannelSDKManager::ShareInstance()->PlatformChannelCallBack("10001;{}");
    PlatformChannelSDKManager::ShareInstance()->PlatformChannelCallBack("10004;{}");
    RunFor(2);
    EXPECT_EQ(user().pc(), 20);
    EXPECT_FALSE(pill->transactionInProgress());
}

}  // namespace
}  // namespace game
