#include "engine/base/DateTime.h"
#include "engine/base/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/GameSettings.h"
#include "game/china/features/pets/TenEggDraw.h"
#include "game/china/platform/channel/EventHandle.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ShopEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/menus/popups/ResourcesFlowPopups.h"
#include "game/menus/shop/OfferPopups.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/missions/MissionEnums.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/net/GameServerManager.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/profile/OfferRecords.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ClusteringManager.h"
#include "game/shop/ReferralManager.h"
#include "game/shop/RemoveAdsFeature.h"
#include "game/shop/ResourcesFlow.h"
#include "game/shop/offers/OfferAudience.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/offers/OfferPackKinds.h"
#include "game/shop/offers/OfferValues.h"
#include "game/shop/offers/OffersManager.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/shop/store/Transaction.h"
#include "game/shop/store/TransactionManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/UIFeedbackText.h"
#include "standin/backend/Backend.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

class ShopTest : public RewardsFixture {
protected:
    /// Notes the flow's events in `m_events`.
    void Spend(int64_t amount, Currency currency, EEconomyGroup group = EEconomyGroup::UNLOCK_DRAGON) {
        m_events.clear();
        const Shared<ResourcesFlow> flow = ResourcesFlow::Create();
        flow->OnSuccess.Add([this](ResourcesFlow&) { m_events += "success "; });
        flow->OnCancel.Add([this](ResourcesFlow&) { m_events += "cancel "; });
        flow->OnFinished.Add([this](ResourcesFlow&) { m_events += "finished"; });
        flow->Begin(amount, currency, group);
    }

    std::string LogIn() {
        GameServerManager::SharedInstance()->Auth({});
        EXPECT_TRUE(RunUntil([] { return GameServerManager::SharedInstance()->IsLoggedIn(); }));
        return GameServerManager::SharedInstance()->GetLatestUID();
    }
    static void SetOnServer(const std::string& document, const std::string& uid, std::string json) {
        standin::Backend::current()->WithStore(
            [&](standin::Store& store) { store.Document(document).Set(uid, TestJson(json)); });
    }
    void AwaitTransactions(TransactionManager::EState state) {
        ASSERT_TRUE(RunUntil([&] { return TransactionManager::instance()->Pending_GetState() == state; }, 3000));
    }

    /// Logs in, and has the store ask the server to verify each purchase; what it grants goes to `m_granted`.
    StoreManager& VerifyingStore() {
        LogIn();
        StoreManager& store = *StoreManager::SharedInstance();
        store.AddListener(&m_granted);
        store.Initialise(std::array{std::string("a")}, false);
        return store;
    }
    /// The device's store has sold the product "a" in the order "1".
    static void Bought(StoreManager& store) {
        store.onNativeEventStore(R"({"EVENT_NAME": "StoreVerifyPurchase", "EVENT_PARAMS":
            {"purchaseData": "{\"productId\": \"a\", \"orderId\": \"1\"}", "signature": "s"}})");
    }

    struct Granted : StoreListenerBase {
        void onPurchaseCompleted(Text sku, Text id, const Json&, Text) override {
            heard += "granted " + sku + id + " ";
        }
        std::string heard;
    };

    std::string m_events;
    Granted m_granted;
};

// The China edition never recommends its pack of four gems; without that hook the smallest pack that covers the amount
// is recommended, and the largest where none does.
TEST_F(ShopTest, TheRecommendedPackOfGemsIsTheSmallestThatCoversTheAmountSaveTheTokenPack) {
    auto& packs = *DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::SHOP_PACKS);
    packs.clear();
    for (const char* amount : {"30", "4", "10", "100"}) {
        const std::string sku = std::string("gems") + amount;
        packs[sku] = std::make_shared<DefinitionNode>(
            DefinitionNode::Properties{{"sku", sku},
                                       {"type", "hc"},
                                       {"amount", amount},
                                       {"enabled", amount == std::string("100") ? "false" : "true"}});
    }
    const auto recommended = [](const Definition& pack) { return pack ? pack->sku() : "none"; };
    EXPECT_EQ(recommended(ResourcesFlow::FindRecommendedPCPack(3)), "gems10");
    EXPECT_EQ(recommended(ResourcesFlow::FindRecommendedPCPack(10)), "gems10") << "a pack of just the amount covers it";
    EXPECT_EQ(recommended(ResourcesFlow::FindRecommendedPCPack(31)), "gems30");
    EXPECT_EQ(recommended(ResourcesFlow::FindRecommendedPCPackWW(3, {})), "gems4");
    EXPECT_EQ(recommended(ResourcesFlow::FindRecommendedPCPackWW(3, [](int64_t amount) { return amount < 30; })),
              "gems30");
}

// Until it is ready the store takes the list it is given, in place of any it had; once ready, it keeps it.
TEST_F(ShopTest, TheStoresProductsAreTheListItWasGivenLastBeforeItWasReady) {
    StoreManager& store = *StoreManager::SharedInstance();
    const auto give = [&](std::string_view sku) {
        store.onNativeEventStore(fmt::format(
            R"({{"EVENT_NAME": "StoreGetProducts", "EVENT_PARAMS": {{"products": [{{"sku": "{}", "price": 1}}]}}}})",
            sku));
    };
    const auto has = [&](std::string_view sku) { return static_cast<bool>(store.GetStoreProduct(sku)); };
    const std::vector<std::string> skus{"a", "b"};
    store.Initialise(skus, true);
    give("a");
    give("b");
    EXPECT_TRUE(store.IsShopReady());
    EXPECT_EQ(std::pair(has("a"), has("b")), std::pair(true, false));
    store.Initialise(skus, true);
    EXPECT_FALSE(store.IsShopReady());
    give("b");
    EXPECT_EQ(std::pair(has("a"), has("b")), std::pair(false, true));
}

TEST_F(ShopTest, MissingCoinsAreMadeUpWithGems) {
    user().SetCurrency(Currency::SOFT, 100, 0);
    user().SetCurrency(Currency::HARD, 5, 0);
    Spend(600, Currency::SOFT);
    EXPECT_EQ(m_events, "");
    // A second press within the second is no second purchase.
    auto& missing = TopPopup<ResourcesFlowMissingSCPopup>();
    EXPECT_EQ(missing.object().Find("window/buttons/buy/price/label")->GetComponent<Text>()->text(),
              UIConstants::GetIconString("3", UIConstants::IconType::PC, UIConstants::IconAlignment::LEFT));
    int answers = 0;
    missing.OnAccept.Add([&answers] { ++answers; });
    missing.OnCancel.Add([&answers] { ++answers; });
    missing.OnAcceptButton();
    missing.OnAcceptButton();
    missing.OnCancelButton();
    EXPECT_EQ(answers, 1) << "the popup answers once within its second";
    EXPECT_EQ(m_events, "success finished");
    EXPECT_EQ(user().coins(), 0);
    EXPECT_EQ(user().pc(), 2);
}

// The missing coins' popup may answer again once its second is over: a flow that is done, or that waits in the shop of
// gems, buys nothing more.
TEST_F(ShopTest, ALateAnswerToTheMissingCoinsBuysNothingMore) {
    user().SetCurrency(Currency::SOFT, 100, 0);
    user().SetCurrency(Currency::HARD, 5, 0);
    const Shared<ResourcesFlow> done = ResourcesFlow::Create();
    done->Begin(600, Currency::SOFT, EEconomyGroup::UNLOCK_DRAGON);
    TopPopup<ResourcesFlowMissingSCPopup>().OnAcceptButton();
    ASSERT_TRUE(done->successful());
    ASSERT_EQ(std::pair(user().coins(), user().pc()), std::pair(int64_t{0}, int64_t{2}));
    done->OnBuyMissingCoins();
    EXPECT_EQ(std::pair(user().coins(), user().pc()), std::pair(int64_t{0}, int64_t{2})) << "after the purchase";

    user().SetCurrency(Currency::SOFT, 100, 0);
    user().SetCurrency(Currency::HARD, 1, 0);
    const Shared<ResourcesFlow> shopping = ResourcesFlow::Create();
    shopping->Begin(600, Currency::SOFT, EEconomyGroup::UNLOCK_DRAGON);
    TopPopup<ResourcesFlowMissingSCPopup>().OnAcceptButton();
    TopPopup<ResourcesFlowMissingPCPopup>().OnMoreOffersButton();
    ASSERT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(PopupShop::PATH); }, 120));
    const size_t open = PopupManager::openedPopups().size();
    shopping->OnBuyMissingCoins();
    RunFrames(2);
    EXPECT_EQ(shopping->state(), ResourcesFlowState::SHOWING_PC_SHOP);
    EXPECT_EQ(PopupManager::openedPopups().size(), open) << "nothing opens over the shop";
    EXPECT_EQ(std::pair(user().coins(), user().pc()), std::pair(int64_t{100}, int64_t{1}));
}

TEST_F(ShopTest, ManyGemsAreSpentOnlyAfterAsking) {
    GameSettings::Set(GameSettings::SHOW_BIG_AMOUNT_CONFIRMATION_POPUP, true);
    user().SetCurrency(Currency::HARD, 100, 0);
    Spend(20, Currency::HARD);
    EXPECT_EQ(m_events, "success finished");
    Spend(21, Currency::HARD);
    TopPopup<ResourcesFlowBigAmountConfirmationPopup>().OnCancelButton();
    EXPECT_EQ(m_events, "cancel finished");
    Spend(30, Currency::HARD);
    // Not for an egg: no egg lines, and no word on the eggs' odds.
    EXPECT_FALSE(TopPopup<ResourcesFlowBigAmountConfirmationPopup>().goOnBuying()->activeSelf());
    EXPECT_FALSE(TopPopup<ResourcesFlowBigAmountConfirmationPopup>().oddsLine()->activeSelf());
    TopPopup<ResourcesFlowBigAmountConfirmationPopup>().OnAcceptButton();
    EXPECT_EQ(user().pc(), 50);
}

// Ten premium eggs at once are confirmed with the line on the eggs' odds and the ten eggs' tip, but no count to a rare
// pet, which belongs to a single egg.
TEST_F(ShopTest, TenEggsAtOnceAreConfirmedWithTheOddsAndTheTenEggsTip) {
    GameSettings::Set(GameSettings::SHOW_BIG_AMOUNT_CONFIRMATION_POPUP, true);
    user().SetCurrency(Currency::HARD, 100000, 0);
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("BUY_TEN_EGGS");
    flow->setConfirmationPopupBehaviour(ConfirmationPopupBehaviour::IGNORE_THRESHOLD);
    const Definition egg =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::EGGS, TenEggDraw::EGG_SKU);
    flow->Begin(TenEggDraw::Charge(), Currency::HARD, EEconomyGroup::TEN_LOTTERY_DRAW, egg, true);
    auto& popup = TopPopup<ResourcesFlowBigAmountConfirmationPopup>();
    ASSERT_TRUE(popup.oddsLine());
    EXPECT_TRUE(popup.oddsLine()->activeSelf());
    ASSERT_TRUE(popup.goOnBuying());
    EXPECT_FALSE(popup.goOnBuying()->activeSelf());
    RunFor(0.3);
    const std::string message = popup.object().Find("window/body/message")->GetComponent<Text>()->text();
    EXPECT_TRUE(message.ends_with("\n" + Localized("TID_CN_PET_BUYTEN_POPMSG"))) << message;
    popup.OnAcceptButton();
    EXPECT_TRUE(flow->successful());
    EXPECT_EQ(user().pc(), 100000 - TenEggDraw::Charge());
}

// Nothing to pay, or a price in no currency, is paid at once, without a word; a price below nothing is an error.
TEST_F(ShopTest, AFlowOfNothingSucceedsAtOnceAndOneBelowNothingFails) {
    user().SetCurrency(Currency::SOFT, 0, 0);
    Spend(0, Currency::SOFT);
    EXPECT_EQ(m_events, "success finished");
    EXPECT_EQ(PopupManager::openPopupsCount(), 0);
    EXPECT_TRUE(Scenes::FindComponents<UIFeedbackText>().empty());
    Spend(500, Currency::NONE);
    EXPECT_EQ(m_events, "success finished") << "a price in no currency";
    EXPECT_EQ(PopupManager::openPopupsCount(), 0);
    Spend(-1, Currency::SOFT);
    EXPECT_EQ(m_events, "finished");
    RunFrames(1);
    EXPECT_EQ(Scenes::FindComponents<UIFeedbackText>().size(), 1u) << "the error is told";
    EXPECT_EQ(user().coins(), 0);
}

TEST_F(ShopTest, APremiumEggIsConfirmedWithTheCountToARarePet) {
    const int64_t eggPrice = DefinitionsManager::SharedInstance()
                                 ->GetDefinition(DefinitionsCategory::EGGS, Egg::SKU_PREMIUM_EGG)
                                 ->GetAsLong("pricePC");
    user().SetCurrency(Currency::HARD, 1000, 0);
    user().cnEggRare = 3;
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("BUY_EGG");
    flow->setConfirmationPopupBehaviour(ConfirmationPopupBehaviour::IGNORE_THRESHOLD);
    flow->Begin(eggPrice, Currency::HARD, EEconomyGroup::BUY_EGG);
    auto& popup = TopPopup<ResourcesFlowBigAmountConfirmationPopup>();
    const auto text = [&popup](std::string_view path) {
        return popup.object().Find(path)->GetComponent<Text>()->text();
    };
    // The choice to stop asking is not offered; the count to a rare pet stands in its place.
    EXPECT_FALSE(popup.object().Find("window/body/dontShowAgain/toggle")->activeSelf());
    EXPECT_FALSE(popup.object().Find("window/body/dontShowAgain/DontShowAgainText")->activeSelf());
    ASSERT_TRUE(popup.goOnBuying() && popup.goOnBuying()->activeSelf());
    EXPECT_EQ(popup.goOnBuying()->Find("text")->GetComponent<Text>()->text(), Localized("TID_CN_EGG_GOON_BUY", {"7"}));
    ASSERT_TRUE(popup.oddsLine());
    EXPECT_TRUE(popup.oddsLine()->activeSelf());
    // The tip follows a fifth of a second later, in real time, even with the game paused.
    const std::string message = Localized("TID_RESOURCES_FLOW_CONFIRM", {StringUtils::FormatNumber(eggPrice)});
    EXPECT_EQ(text("window/body/message"), message);
    Time::setScale(0.f);
    RunFor(0.3);
    Time::setScale(1.f);
    EXPECT_EQ(text("window/body/message"), message + "\n" + Localized("TID_HIGHRARERATE"));
    popup.OnAcceptButton();
    EXPECT_TRUE(flow->successful());
    EXPECT_EQ(user().pc(), 1000 - eggPrice);
    EXPECT_EQ(user().cnEggRare, 4);
}

TEST_F(ShopTest, MissingGemsOfferNothingButToGoBack) {
    user().SetCurrency(Currency::HARD, 5, 0);
    Spend(8, Currency::HARD);
    auto& popup = TopPopup<ResourcesFlowMissingPCPopup>();
    EXPECT_EQ(popup.object().Find("window/body/message")->GetComponent<Text>()->text(),
              Localized("TID_RESOURCES_FLOW_MISSING_PC", {"3"}));
    // No happy hour, no bonus shown.
    EXPECT_FALSE(popup.object().Find("window/body/happyHour")->activeSelf());
    popup.OnCancelButton();
    EXPECT_EQ(m_events, "cancel finished");
    EXPECT_EQ(user().pc(), 5);
}

TEST_F(ShopTest, MissingFragmentsCanBeReplacedByAPremiumEgg) {
    GameSettings::Set(GameSettings::SHOW_BIG_AMOUNT_CONFIRMATION_POPUP, false);
    user().SetCurrency(Currency::GOLDEN_FRAGMENTS, 2, 0);
    user().SetCurrency(Currency::HARD, 0, 0);
    Spend(10, Currency::GOLDEN_FRAGMENTS, EEconomyGroup::UNLOCK_DRAGON);
    auto& popup = TopPopup<ResourcesFlowMissingGFPopup>();
    EXPECT_EQ(popup.object().Find("window/body/message")->GetComponent<Text>()->text(),
              Localized("TID_RESOURCES_FLOW_MISSING_GF", {"8"}));
    // Without the gems for the egg, the fragments' popup stays under the gems' one.
    popup.OnBuyEggButton();
    EXPECT_EQ(m_events, "");
    TopPopup<ResourcesFlowMissingPCPopup>().OnCancelButton();
    EXPECT_EQ(m_events, "");
    ASSERT_TRUE(PopupManager::GetOpenPopup(ResourcesFlowMissingGFPopup::PATH));
    // With them, the purchase of the fragments gives way to the egg.
    user().SetCurrency(Currency::HARD, 1000, 0);
    popup.OnBuyEggButton();
    EXPECT_EQ(m_events, "cancel finished");
    EXPECT_EQ(user().GetCurrency(Currency::GOLDEN_FRAGMENTS), 2);
    EXPECT_LT(user().pc(), 1000);
}

TEST_F(ShopTest, ANegativePriceFailsWhileMissingKeysAndTheDaysEggsSoldOutLeaveTheFlowWaiting) {
    user().SetCurrency(Currency::HARD, 10, 0);
    Spend(-5, Currency::HARD);
    EXPECT_EQ(m_events, "finished");
    // The failure is said across the middle of the screen, a third of the way from its bottom.
    RectTransform& canvas = *PopupManager::canvas()->GetComponent<RectTransform>();
    const Ptr<UIFeedbackText> said = canvas.object().GetComponentInChildren<UIFeedbackText>();
    ASSERT_TRUE(said);
    const Vec2 at = said->GetComponent<RectTransform>()->localPosition().xy();
    EXPECT_LT(Vec2::Distance(at, canvas.rect().min() + Vec2(0.5f, 0.33f) * canvas.size()), 1.f) << at.x << ", " << at.y;
    // Nothing makes up for missing keys: no popup, no event, and the flow has not moved.
    const int popups = PopupManager::openPopupsCount();
    Spend(99, Currency::KEYS);
    EXPECT_EQ(m_events, "");
    EXPECT_EQ(PopupManager::openPopupsCount(), popups);
    // The eggs of the day are sold out: the flow only says that it is turned down, and stays as it was.
    user().cnBuyEgg = 0;
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("BUY_EGG");
    flow->OnCancel.Add([this](ResourcesFlow&) { m_events += "cancel "; });
    flow->OnFinished.Add([this](ResourcesFlow&) { m_events += "finished"; });
    flow->Begin(5, Currency::HARD, EEconomyGroup::BUY_EGG);
    EXPECT_EQ(m_events, "cancel ");
    EXPECT_EQ(flow->state(), ResourcesFlow::State::INIT);
    EXPECT_TRUE(PopupManager::GetOpenPopup("CN/Prefabs/Popups/PF_PopupTryTomorrow"));
    EXPECT_EQ(user().pc(), 10);
}

TEST_F(ShopTest, AnUnknownProductIsNotSold) {
    Messenger::AddListener<MessengerEvents::PURCHASE_FAILED>([this](const std::string& sku) { m_events += sku; });
    GameStoreManager::SharedInstance()->Buy("nothing");
    EXPECT_EQ(m_events, "nothing");
    EXPECT_TRUE(GameStoreManager::SharedInstance()->CanMakePayment());
}

// A wait for the store, which no channel of this edition ever tells of its products, calls back once its time is up,
// and once only.
TEST_F(ShopTest, AWaitForTheStoreCallsBackOnceItsTimeIsUp) {
    const Ptr<GameStoreManager> store = GameStoreManager::SharedInstance();
    ASSERT_TRUE(store->IsInitializing());
    int called = 0;
    store->WaitForInitialization([&called] { ++called; }, 2.f);
    RunFor(1.5);
    EXPECT_EQ(called, 0) << "before its time";
    RunFor(1.0);
    EXPECT_EQ(called, 1);
    RunFor(1.0);
    EXPECT_EQ(called, 1) << "once";
    store->ResetWaitForInitialization();
}

TEST_F(ShopTest, APaymentThroughTheChannelEndsInOneAnswer) {
    using standin::Phone;
    Messenger::AddListener<MessengerEvents::PURCHASE_FAILED>([this](const std::string&) { m_events += "failed "; });
    Messenger::AddListener<MessengerEvents::PURCHASE_SUCCESSFUL>([this](const std::string& sku, auto&&...) {
        if (PurchaseRoad::ClaimDelivery()) m_events += sku;
    });
    Make<EventHandle>("ChannelSdk")->object().AddComponent<OriginQuick>();
    RunFrames(5);
    OriginQuick::Login();
    ASSERT_TRUE(RunUntil([] { return OriginQuick::QuickState == EQuickState::LoggedIn; }));

    const Ptr<GameStoreManager> store = GameStoreManager::SharedInstance();
    const std::string sku = ResourcesFlow::FindRecommendedPCPack(1)->sku();
    for (const Phone::Answer answer : {Phone::Answer::No, Phone::Answer::Yes}) {
        Phone::current()->SetAnswer(Phone::Request::Payment, answer);
        store->Buy(sku);
        EXPECT_FALSE(store->CanMakePayment());
        ASSERT_TRUE(RunUntil([&] { return store->CanMakePayment(); }, 3000));
    }
    EXPECT_EQ(m_events, "failed " + sku);
}

// A purchase is reported before it is consumed. Unless verification is left out, the server's verdict decides:
// granted (200, 409), refused (402, 404, 406) or to be asked again later.
TEST_F(ShopTest, TheStoreReportsAPurchaseBeforeItConsumesItAndFollowsTheServersVerdict) {
    struct Listener : StoreListenerBase {
        void onPurchaseCompleted(Text sku, Text id, const Json&, Text) override { heard += "granted " + sku + id; }
        void onPurchaseFailed(Text sku, Text id) override { heard += "refused " + sku + id; }
        void onConsumeItem(Text, Text signature) override { heard += " consumed " + signature; }
        std::string heard;
    } listener;
    LogIn();
    const Ptr<StoreManager> store = StoreManager::SharedInstance();
    store->AddListener(&listener);
    const auto bought = [&] {
        store->onNativeEventStore(R"({"EVENT_NAME": "StoreVerifyPurchase", "EVENT_PARAMS":
            {"purchaseData": "{\"productId\": \"a\", \"orderId\": \"1\"}", "signature": "s"}})");
    };
    store->Initialise(std::array{std::string("a")}, true);
    bought();
    RunFrames(3);
    EXPECT_EQ(listener.heard, "granted a1 consumed s") << "not verified";

    store->Initialise(std::array{std::string("a")}, false);
    for (const auto& [status, heard] :
         {std::pair{409, "granted a1 consumed s"}, std::pair{404, "refused a1 consumed s"},
          std::pair{402, "refused a1 consumed s"}, std::pair{503, ""}}) {
        listener.heard.clear();
        standin::Backend::current()->SetFault(
            {.kind = standin::Backend::Fault::Kind::Status, .only = "googlePayment", .status = status});
        bought();
        RunFor(1.5);
        EXPECT_EQ(listener.heard, heard) << status;
    }
    standin::Backend::current()->SetFault({});
}

// Server trouble puts the purchase back to be asked again five seconds later, and no sooner; while the session is
// logged out the purchase waits, and once logged in again it is settled.
TEST_F(ShopTest, AVerificationInTroubleIsAskedAgainFiveSecondsLaterAndOnlyWhileLoggedIn) {
    StoreManager& store = VerifyingStore();
    standin::Backend& backend = *standin::Backend::current();
    backend.SetFault({.kind = standin::Backend::Fault::Kind::Status, .only = "googlePayment", .status = 503});
    const int before = backend.CountRequests("googlePayment");
    Bought(store);
    RunFor(1);
    ASSERT_EQ(backend.CountRequests("googlePayment"), before + 1);
    RunFor(3.5);
    EXPECT_EQ(backend.CountRequests("googlePayment"), before + 1) << "not before five seconds";
    RunFor(1.5);
    EXPECT_EQ(backend.CountRequests("googlePayment"), before + 2) << "again after five";

    // The verification would be granted now, but the session cannot log in again.
    backend.SetFault({.kind = standin::Backend::Fault::Kind::Status, .only = "/api/auth/", .status = 500});
    GameServerManager::SharedInstance()->LogOut();
    ASSERT_TRUE(RunUntil([] { return !GameSessionManager::SharedInstance()->IsLogged(); }, 60));
    const int loggedOut = backend.CountRequests("googlePayment");
    RunFor(12);
    ASSERT_FALSE(GameSessionManager::SharedInstance()->IsLogged());
    EXPECT_EQ(backend.CountRequests("googlePayment"), loggedOut) << "none while logged out";
    EXPECT_EQ(m_granted.heard, "");
    backend.SetFault({});
    LogIn();
    EXPECT_TRUE(RunUntil([&] { return !m_granted.heard.empty(); }, 600));
    EXPECT_EQ(m_granted.heard, "granted a1 ");
}

// A verification that the network gives up on while nothing listens is the store's to ask again: the network lets it
// go, so that the next request goes out, and the store's own next try settles it, once.
TEST_F(ShopTest, AVerificationGivenUpWhileNothingListensIsAskedAgainByTheStoreAlone) {
    StoreManager& store = VerifyingStore();
    const NetworkManager& network = *NetworkManager::SharedInstance();
    standin::Backend::current()->SetFault({.kind = standin::Backend::Fault::Kind::Refused});
    Bought(store);
    ASSERT_TRUE(RunUntil([&] { return network.IsWaitingForCommandResponse(); }, 30));
    EXPECT_TRUE(RunUntil([&] { return !network.IsWaitingForCommandResponse(); }, 30 * 60)) << "let go";
    EXPECT_FALSE(network.IsServerDownReportingNeeded());
    standin::Backend::current()->SetFault({});
    const int before = standin::Backend::current()->CountRequests("googlePayment");
    EXPECT_TRUE(RunUntil([&] { return !m_granted.heard.empty(); }, 30 * 10));
    RunFor(6);
    EXPECT_EQ(m_granted.heard, "granted a1 ");
    EXPECT_EQ(standin::Backend::current()->CountRequests("googlePayment"), before + 1) << "asked again once";
}

TEST_F(ShopTest, WhatTheServerOwesIsGivenOnceThoughTheConfirmationIsLost) {
    using enum TransactionManager::EState;
    const std::string uid = LogIn();
    const std::string owed =
        "[{'order_id': 'a:1', 'source': 'crm', 'sc': '100'}, {'order_id': 'b', 'hc': -5},"
        " {'order_id': 'c', 'items': [{'type': 'egg', 'sku': 'egg_standard', 'amount': 2000000000}]}]";
    const auto owedCount = [&uid] {
        size_t count = 0;
        standin::Backend::current()->WithStore(
            [&](standin::Store& store) { count = store.Document("transactions")[uid].size(); });
        return count;
    };
    const Ptr<TransactionManager> transactions = TransactionManager::instance();
    AwaitTransactions(WaitingToRequest);
    SetOnServer("transactions", uid, owed);
    // The confirmation is lost on its way, whichever batch of actions takes it.
    standin::Backend::current()->SetFault(
        {.kind = standin::Backend::Fault::Kind::Status, .status = 503, .action = "transaction"});
    transactions->Pending_ForceRequestTransactions();
    AwaitTransactions(WaitingForConfirmation);
    AwaitTransactions(WaitingToRequest);
    standin::Backend::current()->SetFault({});
    ASSERT_EQ(owedCount(), 3u) << "the server heard the confirmation";

    // The game dies, and starts again from the disk.
    GameServerManager::SharedInstance()->Reset();
    ReloadSave();
    transactions->Reset();
    transactions->Given_Load();
    AwaitTransactions(WaitingForConfirmation);
    AwaitTransactions(WaitingToRequest);
    EXPECT_EQ(owedCount(), 2u) << "the valid one is closed, and only it";

    CollectAll();
    EXPECT_EQ(user().coins(), 100);
    EXPECT_EQ(user().pc(), 0);
    EXPECT_EQ(user().GivenTransactions, "");
}

// Where the server must confirm what it owes, nothing is given on its list alone: a lost confirmation gives nothing,
// and the goods come with the confirmation that closes them.
TEST_F(ShopTest, WithTheServersConfirmationAskedForOwedGoodsWaitForIt) {
    using enum TransactionManager::EState;
    FeatureSettings& features = FeatureSettingsManager::Device_CurrentFeatureSettings();
    const std::string_view key = FeatureSettings::KEY_PENDING_TRANSACTIONS_SERVER_CONFIRM;
    const std::string kept = features.GetValueAsString(key);
    features.SetValueFromString(key, "true");
    ASSERT_TRUE(FeatureSettingsManager::NeedPendingTransactionsServerConfirm());
    const std::string uid = LogIn();
    const Ptr<TransactionManager> transactions = TransactionManager::instance();
    AwaitTransactions(WaitingToRequest);
    SetOnServer("transactions", uid,
                "[{'order_id': 'a', 'source': 'crm', 'sc': '100'}, {'order_id': 'b', 'source': 'crm', 'hc': '7'}]");
    const int64_t coins = user().coins();
    const int64_t gems = user().pc();
    const auto given = [&] {
        CollectAll();
        return std::pair(user().coins() - coins, user().pc() - gems);
    };

    standin::Backend::current()->SetFault(
        {.kind = standin::Backend::Fault::Kind::Status, .status = 503, .action = "transaction"});
    transactions->Pending_ForceRequestTransactions();
    AwaitTransactions(WaitingForConfirmation);
    EXPECT_EQ(given(), std::pair(int64_t{0}, int64_t{0})) << "given before the server confirmed";
    AwaitTransactions(WaitingToRequest);
    EXPECT_EQ(given(), std::pair(int64_t{0}, int64_t{0})) << "given though the confirmation was lost";
    standin::Backend::current()->SetFault({});

    transactions->Pending_ForceRequestTransactions();
    AwaitTransactions(WaitingForConfirmation);
    AwaitTransactions(WaitingToRequest);
    EXPECT_EQ(given(), std::pair(int64_t{100}, int64_t{7})) << "the confirmed goods, once";
    EXPECT_EQ(user().GivenTransactions, "");
    features.SetValueFromString(key, kept);
}

TEST_F(ShopTest, TheServersClusterReplacesTheGenericOne) {
    const Ptr<ClusteringManager> clusters = ClusteringManager::instance();
    SetOnServer("clusters", LogIn(), "'CLUSTER_KEEN'");
    EXPECT_EQ(clusters->GetClusterId(), "");
    user().setGamesPlayed(10);
    EXPECT_EQ(clusters->GetClusterId(), ClusteringManager::CLUSTER_GENERIC);
    EXPECT_TRUE(RunUntil([] { return user().GetClusterId(false) == "CLUSTER_KEEN"; }));
}

// The cluster's end point takes its own failures: the player stays logged in, the request is not sent again, and the
// generic cluster stays.
TEST_F(ShopTest, AFailureOfTheClusterServerIsTheClustersOwnAndChangesNothing) {
    const Ptr<ClusteringManager> clusters = ClusteringManager::instance();
    LogIn();
    const auto asked = [] { return standin::Backend::current()->CountRequests("/api/cluster/get"); };
    user().setGamesPlayed(10);
    for (const int status : {404, 500, 503}) {
        SCOPED_TRACE(status);
        standin::Backend::current()->SetFault(
            {.kind = standin::Backend::Fault::Kind::Status, .only = "/api/cluster/get", .status = status});
        user().SetClusterId("");
        const int before = asked();
        EXPECT_EQ(clusters->GetClusterId(), ClusteringManager::CLUSTER_GENERIC);
        ASSERT_TRUE(RunUntil([&] { return asked() > before; }));
        RunFor(3);
        EXPECT_EQ(asked(), before + 1) << "sent again";
        EXPECT_TRUE(GameServerManager::SharedInstance()->IsLoggedIn());
        EXPECT_EQ(user().GetClusterId(false), ClusteringManager::CLUSTER_GENERIC);
    }
    standin::Backend::current()->SetFault({});
}

TEST_F(ShopTest, TheClusterIsSentOnceWhileUnknownToTheServerAndNeverOnceKnown) {
    const Ptr<ClusteringManager> clusters = ClusteringManager::instance();
    const std::string uid = LogIn();
    user().SetClusterId("CLUSTER_KEEN");
    user().clusterSynced = false;
    const auto sent = [] { return standin::Backend::current()->CountRequests("/api/cluster/set"); };
    const int before = sent();
    clusters->SyncWithServer();
    clusters->SyncWithServer();
    ASSERT_TRUE(RunUntil([&] { return sent() > before; }));
    RunFor(1);
    EXPECT_EQ(sent(), before + 1) << "one request under way at a time";
    EXPECT_TRUE(user().clusterSynced) << "the server's answer says that it knows the cluster now";
    std::string kept;
    standin::Backend::current()->WithStore(
        [&](standin::Store& store) { kept = store.Document("clusters")[uid].AsString(); });
    EXPECT_EQ(kept, "CLUSTER_KEEN");
    clusters->Update();
    RunFor(1);
    EXPECT_EQ(sent(), before + 1) << "a synced cluster is not sent again";

    user().clusterSynced = true;
    clusters->SyncWithServer();
    RunFor(1);
    EXPECT_EQ(sent(), before + 1) << "the server knows it already";
}

// A cluster of the player's own other than the generic one is never replaced by the server's: the player keeps it and
// tells the server, and once the server answers with that very cluster, nothing more is sent.
TEST_F(ShopTest, ThePlayersOwnClusterStaysAndIsToldToAServerThatAnswersAnother) {
    const Ptr<ClusteringManager> clusters = ClusteringManager::instance();
    const std::string uid = LogIn();
    const auto sent = [] { return standin::Backend::current()->CountRequests("/api/cluster/set"); };
    // A sync of the game's own first, after which it would wait five minutes to try again.
    user().SetClusterId("CLUSTER_OWN");
    user().clusterSynced = false;
    ASSERT_TRUE(RunUntil([] { return user().clusterSynced; }));
    SetOnServer("clusters", uid, "'CLUSTER_KEEN'");
    const auto asked = [] { return standin::Backend::current()->CountRequests("/api/cluster/get"); };
    const auto onServer = [&uid] {
        std::string kept;
        standin::Backend::current()->WithStore(
            [&](standin::Store& store) { kept = store.Document("clusters")[uid].AsString(); });
        return kept;
    };
    const int before = sent();
    const int askedBefore = asked();
    clusters->SendRequestToServer();
    ASSERT_TRUE(RunUntil([&] { return sent() > before; }));
    RunFor(1);
    EXPECT_EQ(asked(), askedBefore + 1);
    EXPECT_EQ(user().GetClusterId(false), "CLUSTER_OWN");
    EXPECT_EQ(onServer(), "CLUSTER_OWN");
    EXPECT_TRUE(user().clusterSynced);

    clusters->SendRequestToServer();
    ASSERT_TRUE(RunUntil([&] { return asked() > askedBefore + 1; }));
    RunFor(1);
    EXPECT_EQ(sent(), before + 1) << "the server has it already";
    EXPECT_EQ(user().GetClusterId(false), "CLUSTER_OWN");
    EXPECT_TRUE(user().clusterSynced);
}

TEST_F(ShopTest, AFlowToldNeverToAskSpendsABigAmountAtOnce) {
    user().SetCurrency(Currency::HARD, 1000, 0);
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create();
    flow->setConfirmationPopupBehaviour(ConfirmationPopupBehaviour::DONT_SHOW);
    flow->Begin(500, Currency::HARD, EEconomyGroup::BUY_EGG);
    EXPECT_TRUE(flow->successful());
    EXPECT_EQ(user().pc(), 500);
}

// The referral reward shown next is that of the first milestone not yet reached, the last once all are, and after the
// last the milestones come round again; a reward the server has granted and is not yet claimed comes first.
TEST_F(ShopTest, TheNextReferralRewardIsTheFirstMilestoneAheadAndTheyComeRoundAfterTheLast) {
    Row("referral")->SetValue("enabled", "true");
    OffersManager::InitFromDefinitions();
    const auto referral = OffersManager::GetActiveReferralOffer();
    ASSERT_TRUE(referral);
    ASSERT_EQ(referral->GetFriendsRequired(), (std::vector{1, 3, 5}));
    std::vector<int> next;
    for (int total = 0; total <= 11; ++total) next.push_back(referral->GetNextReward(total)->friendsRequired());
    EXPECT_EQ(next, (std::vector{1, 3, 3, 5, 5, 5, 3, 3, 5, 5, 5, 3}));
    const Shared<OfferPackReferralReward> granted = referral->GetNextReward(4);
    user().unlockedReferralRewards.push_back(granted);
    EXPECT_EQ(referral->GetNextReward(0), granted);
    user().unlockedReferralRewards.clear();
    // Each reward is found at its place in the offer by its row; one of no row of the offer at the first.
    for (const int total : {0, 1, 3}) {
        const Shared<OfferPackReferralReward> reward = referral->GetNextReward(total);
        EXPECT_EQ(referral->GetRewardIndex(*reward), total == 0 ? 0 : total == 1 ? 1 : 2);
    }
    EXPECT_EQ(referral->GetRewardIndex(OfferPackReferralReward()), 0);

    // Milestones that ask for no friends at all (a row without its count): the last is shown, whatever the total.
    for (const std::string_view sku : {"referral_coins", "referral_gems", "referral_egg"})
        Row(sku)->SetValue("friends", "0");
    OffersManager::InitFromDefinitions();
    const auto unbounded = OffersManager::GetActiveReferralOffer();
    ASSERT_TRUE(unbounded);
    ASSERT_EQ(unbounded->GetFriendsRequired(), (std::vector{0, 0, 0}));
    for (const int total : {0, 1, 7})
        EXPECT_EQ(unbounded->GetNextReward(total)->referralRewardSku(), "referral_egg") << total;

    // An offer left with no reward at all has none to show.
    for (const std::string_view field : {"item1Type", "item2Type", "item3Type"}) Row("referral")->SetValue(field, "");
    OffersManager::InitFromDefinitions();
    const auto empty = OffersManager::GetActiveReferralOffer();
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->GetNextReward(1));
}

TEST_F(ShopTest, ClaimedReferralRewardsAreSavedAtOnce) {
    Row("referral")->SetValue("enabled", "true");
    OffersManager::InitFromDefinitions();
    SetOnServer("referrals", LogIn(), "{'total': 4}");
    ReferralManager::instance()->GetInfoFromServer();
    ASSERT_TRUE(RunUntil([] { return user().unlockedReferralRewards.size() == 2; }));
    ReferralManager::instance()->ReclaimAllFromServer();
    ASSERT_TRUE(RunUntil([] { return user().unlockedReferralRewards.empty(); }));
    EXPECT_EQ(OffersManager::GetActiveReferralOffer()->GetNextReward(6)->friendsRequired(), 3);

    ReloadSave();
    EXPECT_EQ(user().rewardStack().size(), 2u);
}

TEST_F(ShopTest, AnOfferStartsByItsRulesAndSellsOnce) {
    EXPECT_FALSE(OffersManager::featuredOffer());
    user().setGamesPlayed(4);
    RunFor(1.5);
    const Shared<OfferPack> offer = OffersManager::featuredOffer();
    ASSERT_EQ(offer->def()->sku(), "offer_starter");
    EXPECT_NEAR(offer->remainingTime().totalHours(), 72, 0.1);
    EXPECT_FALSE(offer->CanShowPopup(OfferWhereToShow::PLAY_SCREEN));
    EXPECT_TRUE(offer->CanShowPopup(OfferWhereToShow::DRAGON_SELECTION_AFTER_RUN));
    offer->NotifyPopupDisplayed();
    EXPECT_FALSE(offer->CanShowPopup(OfferWhereToShow::DRAGON_SELECTION_AFTER_RUN));

    offer->Apply();
    offer->Apply();
    ASSERT_EQ(user().rewardStack().size(), 3u);
    EXPECT_EQ(user().rewardStack().back()->type(), "sc");
    ReloadSave();
    OffersManager::InitFromDefinitions();
    EXPECT_EQ(OffersManager::GetOfferPack("offer_starter")->state(), OfferPackState::EXPIRED);
}

// An offer for the players with a skin unlocked or owned starts only for them, and one for those without a skin ends
// once the player owns it.
TEST_F(ShopTest, AnOffersSkinsAskedForUnlockedOwnedOrNotOwnedFollowTheSkinsState) {
    constexpr std::string_view SKIN = "dragon_jawfrey_1";
    const auto audience = [&](std::string_view field) {
        return OfferAudience(std::make_shared<DefinitionNode>(
            DefinitionNode::Properties{{"sku", "skins"}, {std::string(field), std::string(SKIN)}}));
    };
    const OfferAudience unlocked = audience("skinsUnlocked"), owned = audience("skinsOwned"),
                        notOwned = audience("skinsNotOwned");
    using enum SkinState;
    for (const auto& [state, arrivesUnlocked, arrivesOwned, movedOn] : {std::tuple(LOCKED, false, false, false),
                                                                        {NEW, true, false, false},
                                                                        {AVAILABLE, true, false, false},
                                                                        {OWNED, true, true, true}}) {
        SCOPED_TRACE(static_cast<int>(state));
        user().wardrobe()->SetSkinState(SKIN, state);
        EXPECT_EQ(unlocked.HasArrived(), arrivesUnlocked);
        EXPECT_EQ(owned.HasArrived(), arrivesOwned);
        EXPECT_TRUE(notOwned.HasArrived());
        EXPECT_EQ(notOwned.HasMovedOn(true), movedOn);
        EXPECT_FALSE(owned.HasMovedOn(true));
    }
}

// A featured offer pops up again only once its minutes between popups have passed, and no more often than its views
// allow: none at all for no limit.
TEST_F(ShopTest, AFeaturedOfferPopsUpAfterItsMinutesBetweenAndNoMoreThanItsViews) {
    const auto pass = [this](double minutes) {
        Time::SkipReal(minutes * 60);
        WallClock::Advance(TimeSpan::FromMinutes(minutes));
        RunFrames(1);
    };
    constexpr auto AREA = OfferWhereToShow::DRAGON_SELECTION_AFTER_RUN;
    for (const auto& [views, shows] : {std::pair("0", 5), {"1", 1}, {"2", 2}, {"3", 3}}) {
        SCOPED_TRACE(fmt::format("{} views", views));
        const Definition def =
            std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", "featured"},
                                                                        {"item1Type", "pc"},
                                                                        {"item1Amount", "5"},
                                                                        {"featured", "true"},
                                                                        {"zone", "dragonSelectionAfterRun"},
                                                                        {"frequency", "60"},
                                                                        {"maxViews", views}});
        OfferPack::ValidateDefinition(def);
        const Shared<OfferPack> pack = OfferPack::CreateFromDefinition(def);
        ASSERT_TRUE(pack->UpdateState());
        ASSERT_TRUE(pack->isActive());
        int shown = 0;
        for (int round = 0; round < 5; ++round) {
            if (pack->CanShowPopup(AREA)) {
                ++shown;
                pack->NotifyPopupDisplayed();
            }
            pass(59.5);
            EXPECT_FALSE(pack->CanShowPopup(AREA)) << "too soon after round " << round;
            pass(0.5);
        }
        EXPECT_EQ(shown, shows);
        // The views are the profile's: the same offer made anew has them.
        const Shared<OfferPack> again = OfferPack::CreateFromDefinition(def);
        again->LoadFromProfile();
        again->UpdateState();
        EXPECT_EQ(again->CanShowPopup(AREA), shows == 5);
    }

    // Where it pops up: an offer for the dragon selection also there after a run, not the other way round.
    using enum OfferWhereToShow;
    for (const auto& [zone, areas] :
         {std::pair("dragonSelection", std::vector{DRAGON_SELECTION, DRAGON_SELECTION_AFTER_RUN}),
          {"dragonSelectionAfterRun", {DRAGON_SELECTION_AFTER_RUN}},
          {"playScreen", {PLAY_SCREEN}},
          {"", {}}}) {
        SCOPED_TRACE(zone);
        const Definition def =
            std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", fmt::format("zone{}", zone)},
                                                                        {"item1Type", "pc"},
                                                                        {"item1Amount", "5"},
                                                                        {"featured", "true"},
                                                                        {"zone", zone},
                                                                        {"frequency", "60"}});
        OfferPack::ValidateDefinition(def);
        const Shared<OfferPack> pack = OfferPack::CreateFromDefinition(def);
        ASSERT_TRUE(pack->UpdateState());
        std::vector<OfferWhereToShow> fits;
        for (const OfferWhereToShow area : {DRAGON_SELECTION, DRAGON_SELECTION_AFTER_RUN, PLAY_SCREEN})
            if (pack->CanShowPopup(area)) fits.push_back(area);
        EXPECT_EQ(fits, areas);
    }
}

// An offer's time runs from its activation: for its minutes, but no later than its end date; and its runs are counted
// from the runs that it needs to start.
TEST_F(ShopTest, AnOfferLastsItsMinutesUntilItsEndDateAndItsRunsFromThoseItNeeds) {
    const auto make = [](DefinitionNode::Properties properties) {
        properties["sku"] = "timed";
        properties["item1Type"] = "pc";
        properties["item1Amount"] = "5";
        const Definition def = std::make_shared<DefinitionNode>(std::move(properties));
        OfferPack::ValidateDefinition(def);
        return OfferPack::CreateFromDefinition(def);
    };
    const DateTime now = ServerClock::Now();
    const std::string soon = std::to_string(now.AddMinutes(10).unixSeconds());
    const std::string later = std::to_string(now.AddMinutes(120).unixSeconds());
    const struct {
        DefinitionNode::Properties properties;
        double minutes;  // from activation to the end; none when not timed
    } cases[] = {
        {{{"durationMinutes", "30"}}, 30},
        {{{"durationMinutes", "30"}, {"endDate", soon}}, 10},
        {{{"endDate", later}}, 120},
        {{{"durationMinutes", "30"}, {"endDate", later}}, 30},
        {{}, -1},
    };
    for (const auto& [properties, minutes] : cases) {
        const Shared<OfferPack> pack = make(properties);
        SCOPED_TRACE(pack->def()->Get("durationMinutes") + " minutes, until " + pack->def()->Get("endDate"));
        ASSERT_TRUE(pack->UpdateState());
        ASSERT_EQ(pack->state(), OfferPackState::ACTIVE);
        EXPECT_EQ(pack->isTimed(), minutes > 0);
        if (minutes < 0) {
            EXPECT_GT(pack->remainingTime().totalDays(), 365 * 1000);
            continue;
        }
        EXPECT_NEAR((pack->endTimestamp() - pack->activationTimestamp()).totalMinutes(), minutes, 1. / 60);
        EXPECT_NEAR(pack->remainingTime().totalMinutes(), minutes, 1. / 60);
        // Kept in the profile and read again, it keeps its times.
        pack->SaveToProfile();
        const Shared<OfferPack> again = make(properties);
        again->LoadFromProfile();
        EXPECT_EQ(again->state(), OfferPackState::ACTIVE);
        EXPECT_EQ(again->activationTimestamp(), pack->activationTimestamp());
        EXPECT_EQ(again->endTimestamp(), pack->endTimestamp());
    }

    const auto pass = [this](double minutes) {
        Time::SkipReal(minutes * 60);
        WallClock::Advance(TimeSpan::FromMinutes(minutes));
        RunFrames(1);
    };
    const Shared<OfferPack> brief = make({{"durationMinutes", "30"}});
    ASSERT_TRUE(brief->UpdateState());
    pass(29);
    EXPECT_FALSE(brief->UpdateState());
    pass(2);
    EXPECT_TRUE(brief->UpdateState());
    EXPECT_EQ(brief->state(), OfferPackState::EXPIRED);

    // The end date is the offer's last moment: it ends only once the server's time is past it.
    const int64_t end = ServerClock::Now().AddMinutes(10).unixSeconds();
    const Shared<OfferPack> dated = make({{"endDate", std::to_string(end)}});
    ASSERT_TRUE(dated->UpdateState());
    pass((DateTime::FromUnixSeconds(end) - ServerClock::Now()).totalMinutes());
    ASSERT_EQ(ServerClock::Now(), DateTime::FromUnixSeconds(end));
    EXPECT_FALSE(dated->UpdateState());
    EXPECT_EQ(dated->state(), OfferPackState::ACTIVE);
    pass(1. / 60);
    EXPECT_TRUE(dated->UpdateState());
    EXPECT_NE(dated->state(), OfferPackState::ACTIVE);

    user().setGamesPlayed(4);
    const Shared<OfferPack> runs = make({{"gamesPlayed", "5"}, {"durationRuns", "3"}});
    EXPECT_EQ(runs->endRun(), 8);
    EXPECT_FALSE(runs->UpdateState()) << "five runs are needed to start";
    for (const int played : {5, 6, 7}) {
        user().setGamesPlayed(played);
        runs->UpdateState();
        EXPECT_EQ(runs->state(), OfferPackState::ACTIVE) << played << " runs";
    }
    user().setGamesPlayed(8);
    EXPECT_TRUE(runs->UpdateState());
    EXPECT_EQ(runs->state(), OfferPackState::EXPIRED);
}

// Dollars in the rules are cents in the game: halves go to the even cent, and a sum too large stops at the largest.
TEST(OfferValues, DollarsAreRoundedToEvenCentsAndHeldWithinAnInt) {
    EXPECT_EQ(OfferValues::USDToCents(0.125f), 12);
    EXPECT_EQ(OfferValues::USDToCents(0.375f), 38);
    EXPECT_EQ(OfferValues::USDToCents(4.99f), 499);
    EXPECT_EQ(OfferValues::USDToCents(1e9f), INT_MAX);
    EXPECT_EQ(OfferValues::USDToCents(-1e9f), INT_MIN);
}

// The rules and the save name each type of pack; a type past the last reads as a progression pack, and a name is
// read in any case, an unknown one as a progression pack.
TEST(OfferPackTypes, EachTypeHasItsNameBothWays) {
    using Type = OfferPackType;
    const std::pair<Type, std::string_view> names[] = {
        {Type::PROGRESSION, "progression"},
        {Type::PUSHED, "push"},
        {Type::ROTATIONAL, "rotational"},
        {Type::REMOVE_ADS, "removeads"},
        {Type::FREE, "free"},
        {Type::REFERRAL, "referral"},
        {Type::SC, "sc"},
        {Type::HC, "hc"},
        {Type::DRAGON_DISCOUNT, "dragon_discount"},
        {Type::WELCOME_BACK, "welcomeback"},
    };
    for (const auto& [type, name] : names) {
        EXPECT_EQ(OfferPack::TypeToString(type), name);
        EXPECT_EQ(OfferPack::StringToType(name), type) << name;
        EXPECT_EQ(OfferPack::StringToType(Strings::ToUpper(name)), type) << name;
    }
    EXPECT_EQ(OfferPack::TypeToString(Type::COUNT), "progression");
    EXPECT_EQ(OfferPack::TypeToString(Type{42}), "progression");
    EXPECT_EQ(OfferPack::StringToType("pushed"), Type::PROGRESSION);
    EXPECT_EQ(OfferPack::StringToType(""), Type::PROGRESSION);
}

// The daily gems for an ad are drawn in three bands, each leaving out its top: below 3 gems, mostly 1 and now and
// then 2.
TEST_F(ShopTest, TheDailyGemsForAnAdAreDrawnBelowTheirTopAndNowAndThenInTheHighestBand) {
    const Definition def = std::make_shared<DefinitionNode>(DefinitionNode::Properties{
        {"sku", "CNDailyAdOfferGems"}, {"item1Type", "pc"}, {"item1MinAmount", "1"}, {"item1MaxAmount", "3"}});
    std::set<int64_t> drawn;
    for (int draw = 0; draw < 400; ++draw) {
        OfferPackItem item;
        item.InitFromDefinition(def, 1, EEconomyGroup::UNKNOWN);
        drawn.insert(item.reward()->amount());
    }
    EXPECT_EQ(drawn, (std::set<int64_t>{1, 2}));
}

// Of 20 at most: 1 (below 20 x 0.12 = 2), 3 to 6 (from 2 + 1, below 20 x 0.35 = 7) and 8 to 19 (from 7 + 1, below 20);
// mostly the first, and the last now and then. Each second of the clock draws its own amounts.
TEST_F(ShopTest, TheDailyGemsForAnAdAreDrawnInThreeBandsThatLeaveOutTheirTops) {
    const Definition def = std::make_shared<DefinitionNode>(DefinitionNode::Properties{
        {"sku", "CNDailyAdOfferGems"}, {"item1Type", "pc"}, {"item1MinAmount", "1"}, {"item1MaxAmount", "20"}});
    CNConnectionManager& china = *CNConnectionManager::SharedInstance();
    std::map<int64_t, int> drawn;
    constexpr int SECONDS = 150, DRAWS = 40;
    for (int second = 0; second < SECONDS; ++second) {
        china.SetClock(1'700'000'000 + second);
        for (int draw = 0; draw < DRAWS; ++draw) {
            OfferPackItem item;
            item.InitFromDefinition(def, 1, EEconomyGroup::UNKNOWN);
            ++drawn[item.reward()->amount()];
        }
    }
    std::set<int64_t> amounts;
    for (const auto& [amount, times] : drawn) amounts.insert(amount);
    EXPECT_EQ(amounts, (std::set<int64_t>{1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    int middle = 0;
    for (const int64_t amount : {3, 4, 5, 6}) middle += drawn[amount];
    const double all = SECONDS * DRAWS;
    EXPECT_NEAR(drawn[1] / all, 0.85, 0.05);
    EXPECT_NEAR(middle / all, 0.10, 0.03);
}

// The daily coins for an ad are drawn between their least and their top by the clock's day of the month, hour, minute
// and second added up: two times of the same sum give the same coins, the next second others.
TEST_F(ShopTest, TheDailyCoinsForAnAdFollowTheSumOfTheClocksDayHourMinuteAndSecond) {
    const Definition def = std::make_shared<DefinitionNode>(DefinitionNode::Properties{
        {"sku", "CNDailyAdOfferCoins"}, {"item1Type", "sc"}, {"item1MinAmount", "100"}, {"item1MaxAmount", "100000"}});
    CNConnectionManager& china = *CNConnectionManager::SharedInstance();
    const auto coinsAt = [&](int64_t time) {
        china.SetClock(time);
        OfferPackItem item;
        item.InitFromDefinition(def, 1, EEconomyGroup::UNKNOWN);
        EXPECT_GE(item.reward()->amount(), 100);
        EXPECT_LT(item.reward()->amount(), 100'000);
        return item.reward()->amount();
    };
    // On the clock's own day and hour, a time in the middle of a minute, of an hour and of a month.
    int64_t time = 1'700'000'000;
    const auto at = [](int64_t t) { return CNConnectionManager::GetDT(t); };
    while (at(time).second() != 30 || at(time).minute() != 20 || at(time).hour() != 10 || at(time).day() != 14) ++time;
    const int64_t coins = coinsAt(time);
    for (const auto& [moved, what] : {std::pair{60 - 1, "a minute later, a second earlier"},
                                      std::pair{3600 - 60, "an hour later, a minute earlier"},
                                      std::pair{86400 - 3600, "a day later, an hour earlier"}}) {
        EXPECT_EQ(coinsAt(time + moved), coins) << what;
    }
    EXPECT_NE(coinsAt(time + 1), coins);
    EXPECT_NE(coinsAt(time + 86400), coins);
}

TEST_F(ShopTest, OffersEndForPlayersWhoHaveMovedOn) {
    const std::string here = DeviceUtilsManager::SharedInstance()->GetDeviceCountryCode();
    ASSERT_FALSE(here.empty());
    const struct {
        std::string key, value;
        OfferPackState state;
        int purchases = 0;      // counted by analytics
        int maxPrice = -1;      // the dearest purchase, in cents, counted by analytics
        int64_t boughtAgo = 0;  // seconds since the last purchase
    } cases[] = {
        {"dragonNotOwned", "dragon_last_progression", OfferPackState::ACTIVE},
        {"dragonNotOwned", "dragon_baby", OfferPackState::EXPIRED},
        {"payerType", "payer", OfferPackState::PENDING_ACTIVATION},
        {"scBalanceRange", "10:", OfferPackState::PENDING_ACTIVATION},
        {"hcBalanceRange", "-", OfferPackState::ACTIVE},
        {"progressionRange", "0:0", OfferPackState::EXPIRED},
        {"endDate", "1000", OfferPackState::EXPIRED},
        {"endDate", "0", OfferPackState::EXPIRED},
        {"minAppVersion", "999.0.0", OfferPackState::EXPIRED},
        {"platform", "ios", OfferPackState::PENDING_ACTIVATION},
        {"payerType", "payer", OfferPackState::ACTIVE, 1},
        {"minNumberOfPurchases", "1", OfferPackState::ACTIVE, 1},
        // For those whose last purchase is at least so many minutes old.
        {"minutesSinceLastPurchase", "60", OfferPackState::PENDING_ACTIVATION},
        {"minutesSinceLastPurchase", "60", OfferPackState::PENDING_ACTIVATION, 1, -1, 59 * 60},
        {"minutesSinceLastPurchase", "60", OfferPackState::ACTIVE, 1, -1, 61 * 60},
        // The dearest purchase within the range, ends included; above it, the player has moved on; below it, not yet.
        {"maxPurchasePrice", "0:9.99", OfferPackState::ACTIVE, 1, 499},
        {"maxPurchasePrice", "0:4.99", OfferPackState::ACTIVE, 1, 499},
        {"maxPurchasePrice", "0:4.99", OfferPackState::EXPIRED, 1, 500},
        {"maxPurchasePrice", "4.99:9.99", OfferPackState::ACTIVE, 1, 499},
        {"maxPurchasePrice", "5:9.99", OfferPackState::PENDING_ACTIVATION, 1, 499},
        {"maxPurchasePrice", "0:9.99", OfferPackState::PENDING_ACTIVATION},
        // Offered in the device's country, or kept from it.
        {"countriesAllowed", here, OfferPackState::ACTIVE},
        {"countriesAllowed", "ZZ", OfferPackState::EXPIRED},
        {"countriesExcluded", here, OfferPackState::EXPIRED},
        {"countriesExcluded", "ZZ", OfferPackState::ACTIVE},
    };
    for (const auto& [key, value, state, purchases, maxPrice, boughtAgo] : cases) {
        GVTrackingManager::Instance()->trackingPersistenceSystem()->TotalPurchases.Set(purchases);
        GVTrackingManager::Instance()->trackingPersistenceSystem()->MaxPurchasePrice.Set(maxPrice);
        GVTrackingManager::Instance()->trackingPersistenceSystem()->LastPurchaseTimestamp.Set(
            ServerClock::Now().unixSeconds() - boughtAgo);
        const Definition def = std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", "x"}, {key, value}});
        OfferPack::ValidateDefinition(def);
        const Shared<OfferPack> pack = OfferPack::CreateFromDefinition(def);
        pack->UpdateState();
        EXPECT_EQ(pack->state(), state) << key << " " << value << " after " << purchases << " purchases, at most "
                                        << maxPrice;
    }

    // An offer for those who have never paid: a payer's one that is still waiting ends, but one whose rules hold starts
    // and stays; the manager never starts one for a payer.
    for (const int purchases : {0, 1}) {
        SCOPED_TRACE(purchases);
        GVTrackingManager::Instance()->trackingPersistenceSystem()->TotalPurchases.Set(purchases);
        GVTrackingManager::Instance()->trackingPersistenceSystem()->MaxPurchasePrice.Set(-1);
        const auto make = [](DefinitionNode::Properties properties) {
            properties["sku"] = "x";
            properties["payerType"] = "nonpayer";
            const Definition def = std::make_shared<DefinitionNode>(std::move(properties));
            OfferPack::ValidateDefinition(def);
            return OfferPack::CreateFromDefinition(def);
        };
        const Shared<OfferPack> waiting = make({{"gamesPlayed", "1000"}});
        waiting->UpdateState();
        EXPECT_EQ(waiting->state(), purchases ? OfferPackState::EXPIRED : OfferPackState::PENDING_ACTIVATION);
        const Shared<OfferPack> ready = make({});
        EXPECT_EQ(ready->CanBeActivated(), purchases == 0);
        ready->UpdateState();
        EXPECT_EQ(ready->state(), OfferPackState::ACTIVE);
    }

    // An offer that waits for more runs ends once the dearest purchase is above its range, and only then.
    for (const auto& [maxPrice, state] :
         {std::pair{499, OfferPackState::PENDING_ACTIVATION}, std::pair{500, OfferPackState::EXPIRED}}) {
        GVTrackingManager::Instance()->trackingPersistenceSystem()->MaxPurchasePrice.Set(maxPrice);
        const Definition def = std::make_shared<DefinitionNode>(
            DefinitionNode::Properties{{"sku", "x"}, {"maxPurchasePrice", "0:4.99"}, {"gamesPlayed", "1000"}});
        OfferPack::ValidateDefinition(def);
        const Shared<OfferPack> pack = OfferPack::CreateFromDefinition(def);
        pack->UpdateState();
        EXPECT_EQ(pack->state(), state) << "waiting, at most " << maxPrice;
    }

    // A player who leaves the segment of an active offer is not done with it: it waits again.
    const Definition def =
        std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", "x"}, {"scBalanceRange", ":10"}});
    OfferPack::ValidateDefinition(def);
    const Shared<OfferPack> pack = OfferPack::CreateFromDefinition(def);
    ASSERT_TRUE(pack->UpdateState());
    ASSERT_EQ(pack->state(), OfferPackState::ACTIVE);
    user().SetCurrency(Currency::SOFT, 50, 0);
    EXPECT_TRUE(pack->UpdateState());
    EXPECT_EQ(pack->state(), OfferPackState::PENDING_ACTIVATION);

    // What a payer has spent, in cents, against the rules' dollars: past the most, the player has moved on; and the
    // last purchase's kind and content, and the gems in hand, must be as the rules ask.
    const struct {
        DefinitionNode::Properties rules;
        int spent;
        std::string kind, content;
        OfferPackState state;
    } spending[] = {
        {{{"maxSpent", "4.99"}}, 499, "hc", "gems_big", OfferPackState::ACTIVE},
        {{{"maxSpent", "4.99"}}, 500, "hc", "gems_big", OfferPackState::EXPIRED},
        {{{"minSpent", "5"}}, 499, "hc", "gems_big", OfferPackState::PENDING_ACTIVATION},
        {{{"lastPurchaseItemType", "hc"}, {"lastPurchaseItemContent", "gems_big"}},
         499,
         "HC",
         "Gems_Big",
         OfferPackState::ACTIVE},
        {{{"lastPurchaseItemType", "hc"}, {"lastPurchaseItemContent", "gems_big"}},
         499,
         "hc",
         "gems_small",
         OfferPackState::PENDING_ACTIVATION},
        {{{"lastPurchaseItemType", "hc"}}, 499, "sc", "gems_big", OfferPackState::PENDING_ACTIVATION},
        {{{"hcBalanceRange", "1000000:"}}, 499, "hc", "gems_big", OfferPackState::PENDING_ACTIVATION},
    };
    TrackingPersistenceSystem& counters = *GVTrackingManager::Instance()->trackingPersistenceSystem();
    for (const auto& [rules, spent, kind, content, state] : spending) {
        counters.TotalPurchases.Set(1);
        counters.TotalSpent.Set(spent);
        counters.MaxPurchasePrice.Set(spent);
        counters.LastPurchaseItemType.Set(kind);
        counters.LastPurchaseItemContent.Set(content);
        DefinitionNode::Properties properties = rules;
        properties["sku"] = "x";
        const Definition rulesDef = std::make_shared<DefinitionNode>(std::move(properties));
        OfferPack::ValidateDefinition(rulesDef);
        const Shared<OfferPack> spender = OfferPack::CreateFromDefinition(rulesDef);
        spender->UpdateState();
        EXPECT_EQ(spender->state(), state) << rules.begin()->first << " " << rules.begin()->second << ", " << spent
                                           << " cents spent, last " << kind << " " << content;
    }
}

// Of two free packs saved as active, the later in the rules keeps the place and the earlier waits again; and a refresh
// that changes nothing tells nobody.
TEST_F(ShopTest, OfTwoFreePacksSavedActiveTheLaterKeepsThePlaceAndAQuietRefreshTellsNobody) {
    OfferRecords& records = *user().offerRecords();
    for (const std::string sku : {"AdOfferCoins", "AdOfferPurse"})
        records.Store(OfferPackType::FREE, sku, sku, TestJson(fmt::format("{{'sku': '{}', 'state': '1'}}", sku)));
    OffersManager::InitFromDefinitions();
    ASSERT_TRUE(OffersManager::activeFreeOffer());
    EXPECT_EQ(OffersManager::activeFreeOffer()->def()->sku(), "AdOfferPurse");
    EXPECT_EQ(OffersManager::GetOfferPack("AdOfferCoins")->state(), OfferPackState::PENDING_ACTIVATION);

    int changes = 0;
    Messenger::AddListener<MessengerEvents::OFFERS_CHANGED>(
        [&](const std::vector<std::shared_ptr<OfferPack>>&) { ++changes; });
    OffersManager::instance()->Refresh();
    OffersManager::instance()->Refresh();
    EXPECT_EQ(changes, 0);
    OffersManager::activeFreeOffer()->Apply();
    OffersManager::instance()->Refresh();
    EXPECT_EQ(changes, 1) << "the claimed pack waits again and another takes its place";
}

// A free pack on sale goes back to waiting, to be offered again, when its time is up or it has been claimed; only its
// other rules, such as its purchase limit reached, make it expire. Its time up comes first.
TEST_F(ShopTest, AFreePackWaitsAgainWhenItsTimeIsUpOrItIsClaimedAndExpiresOnlyByItsOtherRules) {
    struct Case {
        const char* what;
        DefinitionNode::Properties rules;
        int minutes;
        bool claimed;
        OfferPackState state;
    };
    const Case cases[] = {
        {"its time up", {{"durationMinutes", "10"}}, 11, false, OfferPackState::PENDING_ACTIVATION},
        {"within its time", {{"durationMinutes", "10"}}, 9, false, OfferPackState::ACTIVE},
        {"claimed", {}, 0, true, OfferPackState::PENDING_ACTIVATION},
        {"claimed to its limit", {{"purchaseLimit", "1"}}, 0, true, OfferPackState::EXPIRED},
        {"claimed to its limit, its time up",
         {{"purchaseLimit", "1"}, {"durationMinutes", "10"}},
         11,
         true,
         OfferPackState::PENDING_ACTIVATION},
    };
    for (const Case& test : cases) {
        DefinitionNode::Properties properties{{"sku", "free_test"},   {"type", "free"},    {"currency", "free"},
                                              {"purchaseLimit", "0"}, {"item1Type", "sc"}, {"item1Amount", "10"}};
        for (const auto& [key, value] : test.rules) properties[key] = value;
        const Definition def = std::make_shared<DefinitionNode>(std::move(properties));
        OfferPack::ValidateDefinition(def);
        const Shared<OfferPack> pack = OfferPack::CreateFromDefinition(def);
        pack->ChangeState(OfferPackState::ACTIVE);
        if (test.claimed) pack->Apply();
        Time::SkipReal(test.minutes * 60);
        WallClock::Advance(TimeSpan::FromMinutes(test.minutes));
        RunFrames(1);
        pack->UpdateState();
        EXPECT_EQ(pack->state(), test.state) << test.what;
    }
}

// A discount on a dragon: its reference price against the dragon's price makes the percentage, it lowers the price only
// while it is active, it never starts itself, and owning the dragon ends it.
TEST_F(ShopTest, ADragonDiscountLowersThePriceWhileActiveAndEndsOnceTheDragonIsOwned) {
    const Definition def =
        std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", "discount_croc"},
                                                                    {"type", "dragon_discount"},
                                                                    {"dragonSku", "dragon_crocodile"},
                                                                    {"currency", "sc"},
                                                                    {"refPrice", "360"}});
    OfferPack::ValidateDefinition(def);
    const Shared<OfferPack> pack = OfferPack::CreateFromDefinition(def);
    ASSERT_TRUE(std::dynamic_pointer_cast<OfferPackDragonDiscount>(pack));
    const Shared<IDragonData> dragon = DragonManager::GetDragonData("dragon_crocodile");
    ASSERT_EQ(dragon->GetPrice(Currency::SOFT), 600);
    EXPECT_FALSE(pack->UpdateState()) << "the manager starts it, one at a time";
    EXPECT_EQ(dragon->GetPriceModified(Currency::SOFT), 600);

    ASSERT_TRUE(pack->CanBeActivated());
    pack->ChangeState(OfferPackState::ACTIVE);
    EXPECT_NEAR(dragon->GetPriceModified(Currency::SOFT), 360, 1);
    pack->ChangeState(OfferPackState::ACTIVE);
    EXPECT_NEAR(dragon->GetPriceModified(Currency::SOFT), 360, 1) << "applied once";

    dragon->Acquire();
    EXPECT_TRUE(pack->UpdateState());
    EXPECT_EQ(pack->state(), OfferPackState::EXPIRED);
    EXPECT_EQ(dragon->GetPriceModified(Currency::SOFT), 600);
}

// When every free offer has been seen, the oldest seen come back, but never the one just claimed: with only the first
// offer and one other to be had, the other is claimed once and then none is offered.
TEST_F(ShopTest, TheFreeOfferJustClaimedIsNeverOfferedAgainStraightAway) {
    for (const char* sku : {"AdOfferPurse", "AdOfferGems", "AdOfferEgg"})
        Row(sku)->SetValue("minAppVersion", "999.0.0");
    OffersManager::InitFromDefinitions();
    std::vector<std::string> shown;
    for (int turn = 0; turn < 4; ++turn) {
        const Shared<OfferPackFree> free = OffersManager::activeFreeOffer();
        if (!free) break;
        shown.push_back(free->def()->sku());
        free->Apply();
        OffersManager::instance()->Refresh();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{std::string(OffersManager::FREE_FTUX_PACK_SKU), "AdOfferCoins"}));
}

// A free offer that comes by itself, with no other offer changing, is told to the shop and put among those on sale:
// here the first offer is claimed while the others have yet to start.
TEST_F(ShopTest, AFreeOfferThatComesWhenItsStartDateArrivesIsToldByItself) {
    const std::string start = std::to_string(ServerClock::Now().AddMinutes(10).unixSeconds());
    for (const char* sku : {"AdOfferCoins", "AdOfferPurse", "AdOfferGems", "AdOfferEgg"})
        Row(sku)->SetValue("startDate", start);
    OffersManager::InitFromDefinitions();
    ASSERT_TRUE(OffersManager::activeFreeOffer());
    OffersManager::activeFreeOffer()->Apply();
    OffersManager::instance()->Refresh();
    ASSERT_FALSE(OffersManager::activeFreeOffer()) << "the others have not started";
    std::vector<size_t> told;
    Messenger::AddListener<MessengerEvents::OFFERS_CHANGED>(
        [&](const std::vector<std::shared_ptr<OfferPack>>& changed) { told.push_back(changed.size()); });
    OffersManager::instance()->Refresh();
    EXPECT_TRUE(told.empty()) << "nothing has come";
    Time::SkipReal(11 * 60);
    WallClock::Advance(TimeSpan::FromMinutes(11));
    RunFrames(1);
    OffersManager::instance()->Refresh();
    const Shared<OfferPackFree> free = OffersManager::activeFreeOffer();
    ASSERT_TRUE(free);
    EXPECT_NE(free->def()->sku(), OffersManager::FREE_FTUX_PACK_SKU);
    EXPECT_EQ(told, std::vector<size_t>{0}) << "told once, no pack having changed by its own rules";
    EXPECT_EQ(std::ranges::count(OffersManager::activeOffers(), free), 1);
}

TEST_F(ShopTest, FreeOffersTakeTurns) {
    std::vector<std::string> shown;
    for (int turn = 0; turn < 20; ++turn) {
        shown.push_back(OffersManager::activeFreeOffer()->def()->sku());
        OffersManager::activeFreeOffer()->Apply();
        OffersManager::instance()->Refresh();
    }
    EXPECT_EQ(std::ranges::count(shown, OffersManager::FREE_FTUX_PACK_SKU), 1);
    for (size_t i = 2; i < shown.size(); ++i) EXPECT_TRUE(shown[i] != shown[i - 1] && shown[i] != shown[i - 2]);
}

// Built with the rotation, as many rotational packs are on sale at a time as the settings say (one unless they say
// otherwise), and one just bought sits out the next turn. This edition builds without it.
TEST_F(ShopTest, RotationalOffersTakeTurnsAsManyAtATimeAsTheSettingsSay) {
    DefinitionsManager::Category& packs =
        *DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::OFFER_PACKS);
    const std::vector<std::string> skus = {"rotating_a", "rotating_b", "rotating_c"};
    for (const std::string& sku : skus) {
        packs.insert_or_assign(sku,
                               std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", sku},
                                                                                           {"enabled", "true"},
                                                                                           {"type", "rotational"},
                                                                                           {"purchaseLimit", "0"},
                                                                                           {"item1Type", "sc"},
                                                                                           {"item1Amount", "10"}}));
    }
    const auto onSale = [] {
        std::vector<std::string> found;
        for (const Shared<OfferPack>& pack : OffersManager::activeOffers()) {
            if (pack->type() == OfferPackType::ROTATIONAL) found.push_back(pack->def()->sku());
        }
        return found;
    };
    OffersManager::InitFromDefinitions();
    EXPECT_TRUE(onSale().empty());

    // With two on sale at once, the one bought gives way to the pack that is neither on sale nor just bought, as the
    // history makes room for it past the one still on sale.
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, OffersManagerSettings::SKU);
    ASSERT_TRUE(settings);
    for (const int atOnce : {1, 2}) {
        SCOPED_TRACE(atOnce);
        settings->SetValue("rotationalActiveOffers", std::to_string(atOnce));
        OffersManager::InitFromDefinitions(true);
        std::vector<std::string> shown;
        std::string bought;
        for (int turn = 0; turn < 20; ++turn) {
            const std::vector<std::string> now = onSale();
            ASSERT_EQ(now.size(), static_cast<size_t>(atOnce)) << "turn " << turn;
            EXPECT_EQ(std::ranges::count(now, bought), 0) << "turn " << turn;
            shown.insert(shown.end(), now.begin(), now.end());
            bought = now.front();
            OffersManager::GetOfferPack(bought)->Apply();
            OffersManager::instance()->Refresh();
        }
        for (const std::string& sku : skus) EXPECT_GT(std::ranges::count(shown, sku), 0) << sku;
        if (atOnce == 1) {
            // The history keeps the one bought and no more: the next is drawn from both others, not the one that has
            // waited longest, so now and then the pack of two turns before comes back.
            int again = 0;
            for (size_t i = 2; i < shown.size(); ++i) again += shown[i] == shown[i - 2];
            EXPECT_GT(again, 0);
        }
    }
    settings->SetValue("rotationalActiveOffers", "1");
    for (const std::string& sku : skus) packs.erase(sku);
}

TEST_F(ShopTest, AnOwedTransactionRaisesPurchasedGemsByTheHappyHourAndGivesEachCopyOfAnItem) {
    const Ptr<HappyHourManager> happyHour = HappyHourManager::instance();
    happyHour->ForceStart("happy_hour_purchase");
    ASSERT_TRUE(happyHour->IsActive());
    const int64_t raised = happyHour->happyHour().ApplyHappyHourExtra(50);
    ASSERT_GT(raised, 50);
    struct Case {
        std::string json;
        int64_t gems;
    };
    // Only a purchase, known by its product, was paid for with the happy hour's promise.
    for (const Case& test : {Case{"{'order_id': 'a', 'source': 'shop', 'product_id': 'gems', 'hc': '50'}", raised},
                             Case{"{'order_id': 'b', 'source': 'crm', 'hc': 50}", 50}}) {
        SCOPED_TRACE(test.json);
        const int64_t before = user().pc();
        Transaction transaction;
        ASSERT_TRUE(transaction.FromJSON(TestJson(test.json)));
        ASSERT_TRUE(transaction.Perform(Transaction::EPerformType::Direct));
        EXPECT_EQ(user().pc() - before, test.gems);
    }

    // What it gives counts as the shop's resumed purchase or the customer support's gift, by its source.
    for (const auto& [source, group] : {std::pair("shop", EEconomyGroup::SHOP_PURCHASE_RESUMED),
                                        {"crm", EEconomyGroup::CUSTOMER_SUPPORT},
                                        {"other", EEconomyGroup::UNKNOWN},
                                        {"", EEconomyGroup::UNKNOWN}})
        EXPECT_EQ(Transaction::GetEconomyGroupFromSource(source), group) << source;

    Transaction eggs;
    ASSERT_TRUE(eggs.FromJSON(
        TestJson("{'order_id': 'c', 'source': 'crm', 'items': [{'type': 'egg', 'sku': 'egg_standard', 'amount': "
                 "'3'}]}")));
    const size_t stacked = user().rewardStack().size();
    ASSERT_TRUE(eggs.Perform(Transaction::EPerformType::AddToUserProfile));
    EXPECT_EQ(user().rewardStack().size(), stacked + 3) << "an amount of three is three eggs";

    // None of a currency is no fault; less than none is.
    for (const auto& [json, valid] : {std::pair("{'order_id': 'd', 'source': 'crm', 'sc': 0, 'hc': 5}", true),
                                      {"{'order_id': 'e', 'source': 'crm', 'sc': -1, 'hc': 5}", false}})
        EXPECT_EQ(Transaction().FromJSON(TestJson(json)), valid) << json;
    // Items come to a thousand copies at most, all entries together; less than none is a fault.
    const auto items = [](std::vector<int> copies) {
        std::string list;
        for (const int each : copies)
            list +=
                fmt::format("{}{{'type': 'egg', 'sku': 'egg_standard', 'amount': {}}}", list.empty() ? "" : ", ", each);
        return fmt::format("{{'order_id': 'f', 'source': 'crm', 'items': [{}]}}", list);
    };
    for (const auto& [copies, valid] : {std::pair(std::vector{1000}, true),
                                        {std::vector{1001}, false},
                                        {std::vector{600, 400}, true},
                                        {std::vector{600, 401}, false},
                                        {std::vector{2, -1}, false}})
        EXPECT_EQ(Transaction().FromJSON(TestJson(items(copies))), valid) << items(copies);
}

TEST_F(ShopTest, TheRemoveAdsPerksKeepTheirCountsWhenSwitchedOnAgainAndRevealTheMapOncePerCooldown) {
    RemoveAdsFeature perks;
    perks.SetActive(true);
    ASSERT_EQ(perks.GetExtraMissionsLeft(MissionDifficulty::EASY), 1);
    ASSERT_TRUE(perks.UseExtraMission(MissionDifficulty::EASY));
    EXPECT_FALSE(perks.UseExtraMission(MissionDifficulty::EASY)) << "none left";
    EXPECT_EQ(perks.GetExtraMissionsLeft(MissionDifficulty::EASY), 0);
    EXPECT_EQ(perks.GetExtraMissionsLeft(MissionDifficulty::HARD), 1) << "each difficulty has its own";
    perks.SetActive(true);
    EXPECT_EQ(perks.GetExtraMissionsLeft(MissionDifficulty::EASY), 0) << "on again is no fresh start";

    // Each run brings the free revives of the rules, and no more.
    const int revives = DefinitionsManager::SharedInstance()
                            ->GetDefinitionsList(DefinitionsCategory::REMOVE_ADS_OFFER)
                            .front()
                            ->GetAsInt("freeRevives");
    ASSERT_GT(revives, 0);
    for (int run = 0; run < 2; ++run) {
        Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
        int used = 0;
        while (used <= revives && perks.UseRevive()) ++used;
        EXPECT_EQ(used, revives) << "run " << run;
    }

    ASSERT_EQ(perks.MapRevealCooldownSecs(), 14400);
    EXPECT_TRUE(perks.UseMapReveal());
    EXPECT_FALSE(perks.UseMapReveal());
    const auto pass = [this](double seconds) {
        Time::SkipReal(seconds);
        WallClock::Advance(TimeSpan::FromSeconds(seconds));
        RunFrames(1);
    };
    pass(14390);
    EXPECT_FALSE(perks.IsMapRevealAvailable());
    pass(20);
    EXPECT_TRUE(perks.UseMapReveal());
}

TEST_F(ShopTest, CoinsShortOfGemsTooAskForGemsAndAShopLeftEmptyHandedGoesBackToAsking) {
    user().SetCurrency(Currency::SOFT, 100, 0);
    user().SetCurrency(Currency::HARD, 1, 0);
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create();
    flow->Begin(600, Currency::SOFT, EEconomyGroup::UNLOCK_DRAGON);
    TopPopup<ResourcesFlowMissingSCPopup>().OnAcceptButton();
    auto& missing = TopPopup<ResourcesFlowMissingPCPopup>();
    EXPECT_EQ(user().coins(), 100);
    EXPECT_EQ(user().pc(), 1);
    const ResourcesFlowState asking = flow->state();

    missing.OnMoreOffersButton();
    ASSERT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(PopupShop::PATH); }, 120));
    EXPECT_EQ(flow->state(), ResourcesFlowState::SHOWING_PC_SHOP);
    PopupManager::GetOpenPopup(PopupShop::PATH)->Close(true);
    ASSERT_TRUE(RunUntil([] { return !PopupManager::GetOpenPopup(PopupShop::PATH); }, 120));
    EXPECT_EQ(flow->state(), asking);
    EXPECT_EQ(user().coins(), 100);
}

TEST_F(ShopTest, AnOfferForOtherClustersIsLeftOutAndAmongOffersOfOneOrderTheBiggerDiscountComesFirst) {
    Row("offer_starter")->SetValue("clusterId", "CLUSTER_KEEN");
    for (const std::string cluster : {"CLUSTER_GENERIC", "CLUSTER_KEEN"}) {
        SCOPED_TRACE(cluster);
        user().SetClusterId(cluster);
        OffersManager::InitFromDefinitions();
        EXPECT_EQ(static_cast<bool>(OffersManager::GetOfferPack("offer_starter")), cluster == "CLUSTER_KEEN");
    }

    const auto pack = [](std::string_view order, std::string_view discount) {
        const Definition def = std::make_shared<DefinitionNode>(
            DefinitionNode::Properties{{"sku", fmt::format("pack_{}_{}", order, discount)},
                                       {"type", "progression"},
                                       {"order", std::string(order)},
                                       {"discount", std::string(discount)},
                                       {"item1Type", "pc"},
                                       {"item1Amount", "50"}});
        OfferPack::ValidateDefinition(def);
        return OfferPack::CreateFromDefinition(def);
    };
    const Shared<OfferPack> small = pack("1", "0.2");
    const Shared<OfferPack> big = pack("1", "0.5");
    const Shared<OfferPack> first = pack("0", "0");
    EXPECT_TRUE(OffersManager::OfferPackComparer(big, small));
    EXPECT_FALSE(OffersManager::OfferPackComparer(small, big));
    EXPECT_TRUE(OffersManager::OfferPackComparer(first, big)) << "the order comes before the discount";
}

}  // namespace
}  // namespace game
