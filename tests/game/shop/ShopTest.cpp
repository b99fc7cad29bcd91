#include "game/app/GameSettings.h"
#include "game/china/platform/channel/EventHandle.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/core/events/ShopEvents.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/roster/DragonManager.h"
#include "game/net/GameServerManager.h"
#include "game/shop/ClusteringManager.h"
#include "game/shop/ReferralManager.h"
#include "game/shop/ResourcesFlow.h"
#include "game/shop/offers/OfferPackKinds.h"
#include "game/shop/offers/OffersManager.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/shop/store/TransactionManager.h"
#include "standin/backend/Backend.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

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

    std::string m_events;
};

TEST_F(ShopTest, MissingCoinsAreMadeUpWithGems) {
    user().SetCurrency(Currency::SOFT, 100, 0);
    user().SetCurrency(Currency::HARD, 5, 0);
    Spend(600, Currency::SOFT);
    EXPECT_EQ(m_events, "");
    TopPopup().OnConfirm();
    EXPECT_EQ(m_events, "success finished");
    EXPECT_EQ(user().coins(), 0);
    EXPECT_EQ(user().pc(), 2);
}

TEST_F(ShopTest, ManyGemsAreSpentOnlyAfterAsking) {
    GameSettings::Set(GameSettings::SHOW_BIG_AMOUNT_CONFIRMATION_POPUP, true);
    user().SetCurrency(Currency::HARD, 100, 0);
    Spend(20, Currency::HARD);
    EXPECT_EQ(m_events, "success finished");
    Spend(21, Currency::HARD);
    TopPopup().OnCancel();
    EXPECT_EQ(m_events, "cancel finished");
    Spend(30, Currency::HARD);
    TopPopup().OnConfirm();
    EXPECT_EQ(user().pc(), 50);
}

TEST_F(ShopTest, EveryRefusalFinishesTheFlow) {
    user().SetCurrency(Currency::HARD, 10, 0);
    Spend(-5, Currency::HARD);
    EXPECT_EQ(m_events, "finished");
    Spend(99, Currency::KEYS);
    EXPECT_EQ(m_events, "finished");
    user().cnBuyEgg = 0;
    Spend(5, Currency::HARD, EEconomyGroup::BUY_EGG);
    EXPECT_EQ(m_events, "cancel finished");
    EXPECT_EQ(user().pc(), 10);
}

TEST_F(ShopTest, AnUnknownProductIsNotSold) {
    Messenger::AddListener<MessengerEvents::PURCHASE_FAILED>([this](const std::string& sku) { m_events += sku; });
    GameStoreManager::SharedInstance()->Buy("nothing");
    EXPECT_EQ(m_events, "nothing");
    EXPECT_TRUE(GameStoreManager::SharedInstance()->CanMakePayment());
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

TEST_F(ShopTest, TheStoreReportsAPurchaseBeforeItConsumesIt) {
    struct Listener : StoreListenerBase {
        void onPurchaseCompleted(Text sku, Text id, const Json&, Text) override { heard += sku + id; }
        void onConsumeItem(Text, Text signature) override { heard += signature; }
        std::string heard;
    } listener;
    LogIn();
    const Ptr<StoreManager> store = StoreManager::SharedInstance();
    store->AddListener(&listener);
    store->Initialise(std::array{std::string("a")}, true);
    store->onNativeEventStore(R"({"EVENT_NAME": "StoreVerifyPurchase", "EVENT_PARAMS":
        {"purchaseData": "{\"productId\": \"a\", \"orderId\": \"1\"}", "signature": "s"}})");
    RunFrames(3);
    EXPECT_EQ(listener.heard, "a1s");
}

TEST_F(ShopTest, WhatTheServerOwesIsGivenOnceThoughTheConfirmationIsLost) {
    using enum TransactionManager::EState;
    const std::string uid = LogIn();
    const std::string owed =
        "[{'order_id': 'a:1', 'source': 'crm', 'sc': '100'}, {'order_id': 'b', 'hc': -5},"
        " {'order_id': 'c', 'items': [{'type': 'egg', 'sku': 'egg_standard', 'amount': 2000000000}]}]";
    const Ptr<TransactionManager> transactions = TransactionManager::instance();
    AwaitTransactions(WaitingToRequest);
    SetOnServer("transactions", uid, owed);
    transactions->Pending_ForceRequestTransactions();
    AwaitTransactions(WaitingForConfirmation);

    // The game dies before the server has heard.
    GameServerManager::SharedInstance()->Reset();
    ReloadSave();
    transactions->Reset();
    transactions->Given_Load();
    SetOnServer("transactions", uid, owed);
    AwaitTransactions(WaitingForConfirmation);
    AwaitTransactions(WaitingToRequest);

    CollectAll();
    EXPECT_EQ(user().coins(), 100);
    EXPECT_EQ(user().pc(), 0);
    EXPECT_EQ(user().GivenTransactions, "");
}

TEST_F(ShopTest, TheServersClusterReplacesTheGenericOne) {
    const Ptr<ClusteringManager> clusters = ClusteringManager::instance();
    SetOnServer("clusters", LogIn(), "'CLUSTER_KEEN'");
    EXPECT_EQ(clusters->GetClusterId(), "");
    user().setGamesPlayed(10);
    EXPECT_EQ(clusters->GetClusterId(), ClusteringManager::CLUSTER_GENERIC);
    EXPECT_TRUE(RunUntil([] { return user().GetClusterId(false) == "CLUSTER_KEEN"; }));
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

TEST_F(ShopTest, OffersEndForPlayersWhoHaveMovedOn) {
    const struct {
        std::string key, value;
        OfferPackState state;
    } cases[] = {
        {"dragonNotOwned", "dragon_last_progression", OfferPackState::ACTIVE},
        {"dragonNotOwned", "dragon_baby", OfferPackState::EXPIRED},
        {"payerType", "payer", OfferPackState::PENDING_ACTIVATION},
        {"scBalanceRange", "10:", OfferPackState::PENDING_ACTIVATION},
        {"hcBalanceRange", "-", OfferPackState::ACTIVE},
        {"progressionRange", "0:0", OfferPackState::EXPIRED},
        {"endDate", "1000", OfferPackState::EXPIRED},
        {"minAppVersion", "999.0.0", OfferPackState::EXPIRED},
        {"platform", "ios", OfferPackState::PENDING_ACTIVATION},
    };
    for (const auto& [key, value, state] : cases) {
        const Definition def = std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", "x"}, {key, value}});
        OfferPack::ValidateDefinition(def);
        const Shared<OfferPack> pack = OfferPack::CreateFromDefinition(def);
        pack->UpdateState();
        EXPECT_EQ(pack->state(), state) << key << " " << value;
    }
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

}  // namespace
}  // namespace game
