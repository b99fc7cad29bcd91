/*
 * Follows a purchase from the pay call to its gems while a request, the save or the payment itself
 * goes wrong, and checks that the gems come once. Goods can arrive by two roads: the answer to a
 * running purchase, or the replacement receiver that handles orders found after a login. Both end
 * in the same grant, which first has to claim the delivery. Orders still open are kept in
 * QuickSave, so a simulated crash followed by a login shows whether an interrupted purchase is
 * finished or given again.
 */
#include "engine/base/Preferences.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "game/china/platform/channel/EventHandle.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/china/platform/channel/QuickSave.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ShopEvents.h"
#include "game/live/LiveFixture.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/ui/popups/PopupManager.h"
#include "standin/phone/Phone.h"
#include "standin/phone/Prompt.h"

namespace game {

namespace {

const std::string PACK = "com.tesvor.gv.pack.jianmianli1";
constexpr int GEMS = 20;

class PurchaseRoadTest : public LiveFixture {
protected:
    // The pack is defined before anything can be bought, and the login is finished before the
    // profile is saved. The gem balance is read last, so gains are measured from the state that a
    // crash falls back to.
    PurchaseRoadTest() {
        (*DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::SHOP_PACKS))[PACK] =
            std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", PACK}, {"refPrice", "6"}});
        standin::Phone::current()->SetAnswer(standin::Phone::Request::Payment, standin::Phone::Answer::Yes);
        Make<EventHandle>("ChannelSdk")->object().AddComponent<OriginQuick>();
        RunFrames(5);
        OriginQuick::Login();
        EXPECT_TRUE(RunUntil([] { return OriginQuick::QuickState == EQuickState::LoggedIn; }));
        PersistenceFacade::instance()->Save_Request();
        m_gemsBefore = user().GetCurrency(Currency::HARD);
        // Each answer is recorded even while `receiving` is off; only the grant depends on it.
        // That lets a test see a successful answer whose goods nobody took.
        Messenger::AddListener<MessengerEvents::BUY_CN_OFFER>([this](bool success, const std::string&) {
            answers.push_back(success);
            if (success && receiving) Grant();
        });
        PurchaseRoad::SetReplacementReceiver([this](const PaidOrder&) {
            if (receiving) Grant();
        });
    }

    static void Buy(const std::string& sku = PACK, std::string_view price = "6") {
        PlatformChannelSDKManager::ShareInstance()->callSDKPay(sku, price);
    }
    // The fault hits only the request named by `path`, so the steps before it still succeed and
    // the purchase stops at a known point.
    static void Break(std::string path, Fault::Kind kind = Fault::Kind::Status) {
        backend().SetFault({.kind = kind, .only = std::move(path)});
    }
    int64_t gemsGained() const { return user().GetCurrency(Currency::HARD) - m_gemsBefore; }

    /// Forgets all that is not on the disk, and logs in to healthy servers.
    void CrashAndLogIn() {
        // This static would survive the simulated crash. Memory is dropped and the profile
        // reloaded before the orders are queried, so a delivery lands on the saved balance and not
        // on one that a crash would have lost.
        PlatformChannelSDKManager::productid.clear();
        Preferences::Unload();
        PersistenceFacade::instance()->LocalDriver()->Load({});
        backend().SetFault({});
        PurchaseRoad::QueryOrder(PurchaseRoad::AFTER_LOGIN);
        Settle();
    }

    // The first restart may still deliver; the second must add nothing. The gain is 20 after both,
    // where an order given again would show 40.
    void ExpectDeliveredOnce() {
        for (int restarts = 0; restarts < 2; ++restarts) {
            CrashAndLogIn();
            EXPECT_EQ(gemsGained(), GEMS);
            EXPECT_TRUE(QuickSave::LoadOrders().empty());
        }
    }

    bool receiving = true;
    std::vector<bool> answers;

private:
    // Both roads pass through this claim, and without it no gems are given. A receiver that
    // granted without asking could pay for an order already delivered.
    static void Grant() {
        if (PurchaseRoad::ClaimDelivery()) user().EarnCurrency(Currency::HARD, GEMS, true, EEconomyGroup::UNKNOWN);
    }

    int64_t m_gemsBefore = 0;
};

TEST_F(PurchaseRoadTest, APurchaseIsDeliveredOnce) {
    const int spent = Preferences::GetInt("OfficeMonthPay");
    Buy();
    Settle();
    EXPECT_EQ(answers, std::vector{true});
    EXPECT_EQ(Preferences::GetInt("OfficeMonthPay"), spent + 6) << "the month's spending counts the pack's price";
    ExpectDeliveredOnce();
}

TEST_F(PurchaseRoadTest, WhatCannotBeOrderedEndsInAFailureAndCostsNothing) {
    Buy("unknown", "0");
    // None of these prices fits the pack, which costs 6: one is negative, one has a fraction, one
    // is beyond 32 bits and one is a whole number but the wrong one. They are turned down before
    // an order is asked for, so the server counts no createorder.
    for (const char* price : {"-6", "6.5", "99999999999", "1"}) Buy(PACK, price);
    EXPECT_EQ(backend().CountRequests("createorder"), 0);
    Break("createorder");
    // Opened by hand so that the failing purchase has a loading popup to take away; one left
    // standing would block the player.
    PopupManager::PopupLoading_Open();
    Buy();
    Settle();
    EXPECT_EQ(answers, std::vector<bool>(5, false));
    EXPECT_EQ(PopupManager::openPopupsCount(), 0);
}

TEST_F(PurchaseRoadTest, APaymentThatCannotBeConfirmedIsAnsweredAndDeliveredLater) {
    // The payment goes through but cannot be confirmed. The buyer hears a failure, yet the order
    // stays on record, and the next login to healthy servers delivers it.
    Break("queryorder");
    Buy();
    RunFor(20);
    EXPECT_EQ(answers, std::vector{false});
    ExpectDeliveredOnce();
}

TEST_F(PurchaseRoadTest, AnOrderWithoutAReceiverStaysOpen) {
    // With nobody to take the goods, closing the order would lose them for good, so no closeorder
    // may be sent until a receiver has claimed the delivery.
    receiving = false;
    Buy();
    Settle();
    EXPECT_EQ(backend().CountRequests("closeorder"), 0);
    receiving = true;
    ExpectDeliveredOnce();
}

TEST_F(PurchaseRoadTest, AnOrderIsNotClosedUntilItsGoodsAreSaved) {
    // Enough failing calls for the save to miss both slots, and no more: popups are read from disk too.
    Messenger::AddListener<MessengerEvents::BUY_CN_OFFER>(
        [](bool, const std::string&) { Files::FailCalls(0, FileError::NoSpace, 4); });
    Buy();
    Settle();
    ASSERT_TRUE(Files::StopFailing());
    // Were the order closed here, the server would have forgotten it while the disk holds no gems.
    // Left open, it is delivered after the crash, and the gain is 20 because the unsaved grant was
    // lost with the memory.
    EXPECT_EQ(backend().CountRequests("closeorder"), 0);
    CrashAndLogIn();
    EXPECT_EQ(gemsGained(), GEMS);
}

TEST_F(PurchaseRoadTest, AnOrderThatWasNotClosedIsNotDeliveredAgain) {
    // The opposite gap: the gems are saved but the order stays listed. The next login has to
    // recognise it as delivered and only close it.
    Break("closeorder");
    Buy();
    Settle();
    ASSERT_EQ(QuickSave::LoadOrders().size(), 1u);
    ExpectDeliveredOnce();
}

// The channel's payment screen is not the game's: a player may pay there after the game has stopped, and the order
// server may hear of it only after the game has started again.
TEST_F(PurchaseRoadTest, AnOrderAStopLeftUnpaidIsKeptThroughLaterStartsAndDeliveredOnceItIsPaid) {
    // With Ask the payment screen stays open until a button is pressed, which leaves an order that
    // is created but unpaid.
    standin::Phone::current()->SetAnswer(standin::Phone::Request::Payment, standin::Phone::Answer::Ask);
    receiving = false;
    Buy();
    Settle();
    ASSERT_EQ(QuickSave::LoadOrders().size(), 1u);
    for (int restarts = 0; restarts < 2; ++restarts) {
        CrashAndLogIn();
        RunFor(8);
        EXPECT_EQ(QuickSave::LoadOrders().size(), 1u) << "still unpaid, and kept, after start " << restarts + 1;
    }
    // The screen opened by the first purchase has outlived both restarts, and exactly one exists:
    // the restarts asked for no second payment.
    const std::vector<standin::Prompt*> screens = Scenes::FindComponents<standin::Prompt>();
    ASSERT_EQ(screens.size(), 1u);
    screens.front()->object().FindDescendant("yes")->GetComponent<Button>()->Press();
    RunFor(1);
    receiving = true;
    ExpectDeliveredOnce();
}

TEST_F(PurchaseRoadTest, AnOrderWhoseClosingWasNotHeardIsDropped) {
    // Here the connection is cut instead of an error being returned, so the game cannot tell
    // whether the closing took effect. The order must still leave the list without a second grant.
    Break("closeorder", Fault::Kind::CutOff);
    Buy();
    Settle();
    ExpectDeliveredOnce();
}

}  // namespace

}  // namespace game
