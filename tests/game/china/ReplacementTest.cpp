/*
 * Carries purchases from the pay button to their goods across closed popups, failing requests and
 * simulated restarts, and checks the popups that sell them: cards, offers, the recharge ladder and
 * the dragon lottery. The base fixture logs in and supplies the crash and the timed activities;
 * the others add ways to open and press their popups. A test sets up the activity or the phone's
 * answer first, then opens, presses and lets things settle before it compares balances, popups and
 * open orders. Managers reached through singletons keep their state, so what a test changes there
 * is reset or put back.
 */
#include "engine/base/Preferences.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/features/hall/HallPurchases.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/features/hub/CNFeature.h"
#include "game/china/features/offers/CNDarkDragon.h"
#include "game/china/features/offers/CNLimitedActivitiesManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/platform/GVOfficialManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/EventHandle.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/china/platform/channel/QuickSave.h"
#include "game/china/platform/cloud/DvTools.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/live/LiveFixture.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/china/DragonValley.h"
#include "game/menus/china/PopupCNOffer.h"
#include "game/menus/china/PopupMonthlyCard.h"
#include "game/menus/china/PopupRechargePackage.h"
#include "game/menus/china/PopupReplacement.h"
#include "game/menus/shop/OfferPopups.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/shop/ShopGrants.h"
#include "game/ui/popups/PopupManager.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using standin::Phone;

class Replacement : public LiveFixture {
protected:
    // Payments are confirmed at once unless a test switches the phone to Ask. The save comes after
    // the login and is given time to finish, so that a later crash has a profile on the disk to
    // fall back to.
    Replacement() {
        Phone::current()->SetAnswer(Phone::Request::Payment, Phone::Answer::Yes);
        Make<EventHandle>("ChannelSdk")->object().AddComponent<OriginQuick>();
        RunFrames(5);
        OriginQuick::Login();
        EXPECT_TRUE(RunUntil([] { return OriginQuick::QuickState == EQuickState::LoggedIn; }));
        PersistenceFacade::instance()->Save_Request();
        Settle();
    }

    /// Forgets all that is not on the disk, and logs in to healthy servers.
    void CrashAndLogIn() {
        PlatformChannelSDKManager::productid.clear();
        // Popups belong to the run that ended. Left standing, one from before the crash would be
        // counted as if the restart had opened it.
        PopupManager::Clear(false);
        Preferences::Unload();
        PersistenceFacade::instance()->LocalDriver()->Load({});
        backend().SetFault({});
        // Comes last on purpose: the profile is reloaded and the servers are healthy again, so
        // whatever the query delivers is added to the saved balances.
        PurchaseRoad::QueryOrder(PurchaseRoad::AFTER_LOGIN);
        Settle();
    }

    /// An activity of that kind that began `startHoursAgo` and runs five hours more, known to the game. Its start, in
    /// Unix seconds.
    int64_t RunActivity(LimitedActivities kind, int startHoursAgo = 1) {
        // With the default the activity is one hour into a span of six. The start also tells one
        // period from another, so calling this again with a different `startHoursAgo` begins a new
        // period of the same kind.
        const int64_t start = DateTime::UtcNow().AddHours(-startHoursAgo).unixSeconds();
        const int64_t end = DateTime::UtcNow().AddHours(5).unixSeconds();
        // The doubled braces are format escapes for single ones. The kind is sent as its number,
        // and the deadline is the same moment as the end.
        Schedule("activity", fmt::format(R"({{"GV_activity_kind":"{}","GV_activity_startTime":"{}",
                                             "GV_activity_endTime":"{}","GV_activity_deadline":"{}"}})",
                                         static_cast<int>(kind), start, end, end));
        // Scheduling only changes what the server will say. The game learns of the activity
        // through this request, whose answer arrives while things settle.
        CNLimitedActivitiesManager::SharedInstance()->Init();
        CNLimitedActivitiesManager::SharedInstance()->RequestLimitedActivities();
        Settle();
        return start;
    }

    static std::string TextOf(SceneObject& root, std::string_view path) {
        return root.Find(path)->GetComponent<Text>()->text();
    }

    // Collects pointers in a set, so a popup that stands in both the opened and the queued list
    // counts once. Empty references are skipped, and a popup is recognised by the name of its
    // object.
    static int replacementPopups() {
        std::set<const PopupController*> shown;
        for (const auto& popups : {PopupManager::openedPopups(), PopupManager::queuedPopups()}) {
            for (const Ref<PopupController>& popup : popups) {
                if (popup && popup->object().name() == PopupManager::NameOf(PopupReplaceMentOrder::PATH))
                    shown.insert(popup.get());
            }
        }
        return static_cast<int>(shown.size());
    }
};

TEST_F(Replacement, APaymentInterruptedAtEachStepIsGrantedOnceByTheReplacementPopup) {
    // The goods are read by a function and not stored as values, because each case is measured
    // before the purchase and again after each restart.
    struct Case {
        std::string sku;
        std::string price;
        std::function<std::vector<int64_t>()> goods;
    };
    const Case cases[] = {
        {"com.tesvor.gv.gem1", "6", [] { return std::vector{user().GetCurrency(Currency::HARD)}; }},
        {"com.pellmark.gorvland.campaign1promo25", "68",
         [] {
             return std::vector{user().GetCurrency(Currency::SOFT), user().GetCurrency(Currency::GOLDEN_FRAGMENTS)};
         }},
        {"com.tesvor.gv.cardmonthly", "30",
         [] {
             // Its days left are the China server's word, and are not saved; its time of purchase is.
             return std::vector<int64_t>{user().GetCurrency(Currency::HARD), user().hasBuyMonthly,
                                         user().buyMonthlyTime > ChinaClock::Now() - 60};
         }},
    };
    // Matches the cases by index and the goods by position. The card's last two entries are flags
    // that go from 0 to 1: bought, and bought within the last 60 by the China clock.
    const std::vector<std::vector<int64_t>> gained = {{60}, {50000, 100}, {300, 1, 1}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& purchase = cases[i];
        SCOPED_TRACE(purchase.sku);
        const std::vector<int64_t> before = purchase.goods();
        // Order and payment succeed but the confirmation fails, so the order is on record while
        // the goods have not moved. The next CrashAndLogIn lifts the fault.
        backend().SetFault({.kind = Fault::Kind::Status, .only = "queryorder"});
        PlatformChannelSDKManager::ShareInstance()->callSDKPay(purchase.sku, purchase.price);
        RunFor(20);
        ASSERT_EQ(QuickSave::LoadOrders().size(), 1u);
        EXPECT_EQ(purchase.goods(), before);

        for (int restarts = 0; restarts < 2; ++restarts) {
            CrashAndLogIn();
            std::vector<int64_t> now = purchase.goods();
            // Turns the balances into gains over the state before the purchase. The second restart
            // is measured from the same base, so a repeated grant of gems would show 120 where 60
            // is expected.
            for (size_t good = 0; good < now.size(); ++good) now[good] -= good < before.size() ? before[good] : 0;
            EXPECT_EQ(now, gained[i]);
            // The first restart finds the order and shows the popup that grants it. The second
            // finds nothing open, so a popup there would mean that the order came back.
            EXPECT_EQ(replacementPopups(), restarts == 0 ? 1 : 0);
            EXPECT_TRUE(QuickSave::LoadOrders().empty());
        }
    }
}

TEST_F(Replacement, AHallProductPaidWithNoHallPopupOpenIsRecordedOnceAndKept) {
    const auto hall = [] { return KPXDragonHallManager::instance(); };
    // The third value stays false throughout: paying records the package as bought but does not
    // claim what is in it.
    const auto bought = [&] {
        return std::tuple(hall()->smallIapPackage().hasBuy, hall()->extraHallUnlocked(),
                          hall()->smallIapPackage().hasClaimed);
    };
    ASSERT_EQ(bought(), std::tuple(false, false, false));
    for (const auto& [sku, price] :
         {std::pair(HallPurchases::SMALL_PACKAGE, "1"), std::pair(HallPurchases::HALL_UNLOCK, "18")}) {
        PlatformChannelSDKManager::ShareInstance()->callSDKPay(std::string(sku), price);
        RunFor(20);
        // An empty list shows that each purchase was taken and its order closed although no hall
        // popup was there to answer it.
        EXPECT_TRUE(QuickSave::LoadOrders().empty());
    }
    EXPECT_EQ(bought(), std::tuple(true, true, false));
    EXPECT_EQ(replacementPopups(), 0);
    // Over restarts nothing is lost and nothing comes again.
    for (int restarts = 0; restarts < 2; ++restarts) {
        CrashAndLogIn();
        EXPECT_EQ(bought(), std::tuple(true, true, false));
        EXPECT_EQ(replacementPopups(), 0);
    }
}

TEST_F(Replacement, AnOrderThatCannotBeGivenNowStaysOpen) {
    PopupReplacement::Receive({"gva_1", "com.tesvor.gv.pack.penhuoyu1", "01-01 10:00"});
    PopupReplacement::Receive({"gva_2", "no.such.product", "01-01 10:00"});
    // Neither order brings up a popup, and there is no delivery to claim. A claim that succeeded
    // here would let an order be closed although the player got nothing for it.
    EXPECT_EQ(replacementPopups(), 0);
    EXPECT_FALSE(PurchaseRoad::ClaimDelivery());
}

TEST_F(Replacement, ARechargePeriodForALaterVersionAsksForAnUpdateInsteadOfOpening) {
    // Popups are cleared first, so an information popup found later can only come from the calls
    // below.
    PopupManager::Clear(false);
    RunFrames(2);
    // Without a period the answer is no, and it is a quiet no: the check below, after the frames
    // have run, finds no information popup. Only a period that needs a newer game explains itself.
    EXPECT_FALSE(KPXManager::CanOpenRechargePopupFor(nullptr));
    const LimitedActivitiesData current{.activity_kind = LimitedActivities::RECHARGE};
    EXPECT_TRUE(KPXManager::CanOpenRechargePopupFor(&current));
    RunFrames(2);
    EXPECT_FALSE(PopupManager::GetOpenPopup(PopupRechargeInfo::PATH));

    // The same kind of period, but asking for at least 9.0. This call has two effects: it returns
    // false and it opens the popup that asks for the update.
    const LimitedActivitiesData later{.activity_kind = LimitedActivities::RECHARGE, .minVersion = "9.0"};
    EXPECT_FALSE(KPXManager::CanOpenRechargePopupFor(&later));
    RunFrames(2);
    const Ptr<PopupController> info = PopupManager::GetOpenPopup(PopupRechargeInfo::PATH);
    ASSERT_TRUE(info);
    const LocalizationManager& texts = *LocalizationManager::SharedInstance();
    EXPECT_EQ(info->object().Find("window/title/label")->GetComponent<Text>()->text(),
              texts.Localize("TID_RECHARGE_PACKAGE_LOWVER_TITLE"));
    EXPECT_EQ(info->object().Find("window/body/message")->GetComponent<Text>()->text(),
              texts.Localize("TID_RECHARGE_PACKAGE_LOWVER_DES"));
    // The comparisons above would also hold if the text were missing and both sides fell back to
    // the bare key. This makes sure that a real text exists.
    EXPECT_NE(texts.Localize("TID_RECHARGE_PACKAGE_LOWVER_DES"), "TID_RECHARGE_PACKAGE_LOWVER_DES");
}

TEST_F(Replacement, TheMessagePopupSaysTheNetworkIsMissingUnlessToldOtherwise) {
    // Opened without Init, the popup must fill in its own texts. Init then replaces the hint with
    // its first argument.
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupNoNetwork::PATH);
    RunFrames(2);
    const LocalizationManager& texts = *LocalizationManager::SharedInstance();
    EXPECT_EQ(TextOf(popup->object(), "window/title/label"), texts.Localize("TID_SETTINGS_TAB_FAQ"));
    EXPECT_EQ(TextOf(popup->object(), "window/body/hint"), texts.Localize("TID_EVENT_RESULTS_OFFLINE_MESSAGE"));
    popup->GetComponent<PopupNoNetwork>()->Init("Down", "Oh");
    EXPECT_EQ(TextOf(popup->object(), "window/body/hint"), "Down");
}

TEST_F(Replacement, ThePaymentInformationChoosesTheWayToPay) {
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(CNPayInfoPopup::PATH);
    int submitted = 0;
    popup->GetComponent<CNPayInfoPopup>()->Configure(PayChannel::AliPay, "6", "Gems", {}, [&] { ++submitted; });
    RunFrames(2);
    // Configure already sets the channel, before any button is pressed.
    EXPECT_EQ(GVOfficialManager::instance()->PayChannelType(), PayChannel::AliPay);
    EXPECT_EQ(TextOf(popup->object(), "window/body/price"), "6元");
    // The toggle changes the manager's channel immediately. The submit callback takes no argument,
    // so the manager is where the choice is kept when it runs.
    popup->object().Find("window/body/ways/wx/box")->GetComponent<Toggle>()->setIsOn(true);
    EXPECT_EQ(GVOfficialManager::instance()->PayChannelType(), PayChannel::WxPay);
    popup->object().Find("window/buttons/submit")->GetComponent<Button>()->Press();
    EXPECT_EQ(submitted, 1);
}

class ChinaPopups : public Replacement {
protected:
    // Loads the popup and fetches its component before opening it, then fills in the card data
    // before any frame runs. The flags used here leave the monthly card's buy button ready to
    // press.
    static Ptr<PopupMonthlyCard> OpenCards() {
        const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupMonthlyCard::PATH);
        const Ptr<PopupMonthlyCard> cards = popup->GetComponent<PopupMonthlyCard>();
        popup->Open();
        cards->InitMonthlyCardData(true, false, true, false);
        return cards;
    }
    static void Press(const Component& root, std::string_view path) {
        root.object().Find(path)->GetComponent<Button>()->Press();
    }
};

TEST_F(ChinaPopups, TheMonthlyCardIsGrantedOnceWhetherItsPopupIsOpenOrClosedWhenThePaymentEnds) {
    // Both passes must end alike. In the second the popup that began the purchase is gone when the
    // payment succeeds, so the grant cannot depend on it.
    for (const bool closeMidPayment : {false, true}) {
        SCOPED_TRACE(closeMidPayment);
        // The first pass left the card bought, so the flag is cleared and the gem balance is read
        // anew at the start of each pass.
        user().hasBuyMonthly = false;
        const int64_t gems = user().GetCurrency(Currency::HARD);
        Phone::current()->SetAnswer(Phone::Request::Payment, Phone::Answer::Ask);
        const Ptr<PopupMonthlyCard> cards = OpenCards();
        RunFrames(2);
        Press(*cards, "window/body/cards/monthly/buy");
        // Waits for the bill before going on. Closing the popup earlier would test a purchase
        // given up before its payment instead of one interrupted during it.
        ASSERT_TRUE(RunUntil([] { return Scenes::FindObject("bill") != nullptr; }));
        if (closeMidPayment) cards->OnBackButton();
        RunFrames(2);
        Scenes::FindObject("yes")->GetComponent<Button>()->Press();
        Settle();
        EXPECT_EQ(user().GetCurrency(Currency::HARD) - gems, 300);
        EXPECT_TRUE(user().hasBuyMonthly);
        EXPECT_EQ(user().cnMonthlyCardLeftDay, 30);
        EXPECT_TRUE(QuickSave::LoadOrders().empty());
        CrashAndLogIn();
        // Measured from the balance before the purchase: still 300 after the crash, so the gems
        // were saved and the order was not given again, which would make 600.
        EXPECT_EQ(user().GetCurrency(Currency::HARD) - gems, 300);
        // Takes away what the restart may have opened, so the next pass does not find popups of
        // this one.
        PopupManager::Clear(false);
        RunFrames(2);
    }
}

TEST_F(ChinaPopups, TheServerAtTheNextLoginKnowsTheCardBoughtAndKeepsItsDays) {
    // Starts from a card not yet bought, so the server's record of it comes from the purchase
    // below.
    user().hasBuyMonthly = false;
    const Ptr<PopupMonthlyCard> cards = OpenCards();
    RunFrames(2);
    Press(*cards, "window/body/cards/monthly/buy");
    Settle();
    ASSERT_EQ(user().cnMonthlyCardLeftDay, 30);
    // A login asks the server what each card has left: the card bought here, and no weekly card.
    user().cnWeeklyCardLeftDay = 3;
    // The three weekly days were set only in the profile, so the server's answer brings them down
    // to 0. The monthly 30 remain because the purchase was recorded there. The server's count
    // replaces the local one either way.
    DvTools::CardRequest();
    Settle();
    EXPECT_EQ(user().cnMonthlyCardLeftDay, 30);
    EXPECT_EQ(user().cnWeeklyCardLeftDay, 0);
}

TEST_F(ChinaPopups, TheCardsButtonCountsAWeeklyCardBoughtTodayAsAllSevenDaysToClaim) {
    const Ptr<CNFeature> hub = Resources::LoadTemplate(CNFeature::PATH)->Instantiate()->GetComponent<CNFeature>();
    ASSERT_TRUE(hub);
    Settle();
    // Set once the hub has settled, so the seven days must be worked out when the button is
    // clicked. A last claim of 0 stands for never claimed, and the day of the purchase counts:
    // bought now gives 7, not 6.
    user().buyWeeklyTime = ChinaClock::Now();
    user().lastClaimedWeeklyTime = 0;
    hub->OnBtnMonthlyCardClick();
    Settle();
    ASSERT_TRUE(PopupManager::GetOpenPopup(PopupMonthlyCard::PATH));
    EXPECT_EQ(user().cnWeeklyCardLeftDay, 7);
}

TEST_F(ChinaPopups, AnOfferPopupClosedMidPaymentStillHasItsPackGiven) {
    const std::string sku = "com.pellmark.gorvland.shop_offer_jawfrey";
    const auto jawfrey = [] { return DragonManager::GetDragonData("dragon_jawfrey"); };
    // The dragon must exist and not be owned yet, or the ownership checks at the end would prove
    // nothing.
    ASSERT_TRUE(jawfrey() && !jawfrey()->isOwned());
    Phone::current()->SetAnswer(Phone::Request::Payment, Phone::Answer::Ask);
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupCNOffer::PATHJ);
    // The popup learns which pack it sells before it opens.
    popup->GetComponent<PopupCNOffer>()->Init(sku);
    popup->Open();
    RunFrames(2);
    Press(*popup, "window/body/offer/buy");
    ASSERT_TRUE(RunUntil([] { return Scenes::FindObject("bill") != nullptr; }));
    popup->GetComponent<PopupCNOffer>()->OnBackButton();  // as its activity's end does
    RunFrames(2);
    Scenes::FindObject("yes")->GetComponent<Button>()->Press();
    Settle();
    EXPECT_TRUE(jawfrey()->isOwned());
    // The pack holds more than the dragon: a skin of it must be owned as well, though the popup
    // that sold it is closed.
    EXPECT_EQ(user().wardrobe()->GetSkinState("dragon_jawfrey_1"), SkinState::OWNED);
    EXPECT_TRUE(QuickSave::LoadOrders().empty());
    CrashAndLogIn();
    EXPECT_TRUE(jawfrey()->isOwned());
    // The pack was given in full when the payment ended, so the restart finds no order that would
    // need a replacement.
    EXPECT_EQ(replacementPopups(), 0);
}

TEST_F(ChinaPopups, ThePacksPopupShowsOnePageATab) {
    // The limited classic dragon's pack is there while its activity runs.
    RunActivity(LimitedActivities::FLAMESOFFER);
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupPacks::PATH);
    RunFrames(2);
    // Pages and tabs share their numbers: tab_4 brings up page_4.
    const auto page = [&](int i) { return popup->object().Find(fmt::format("window/body/pages/page_{}", i)); };
    EXPECT_TRUE(page(0)->activeSelf());
    EXPECT_EQ(page(0)->GetComponent<PopupCNOffer>()->sku(), "com.tesvor.gv.pack.lieyan_new");
    popup->object().Find("window/body/tabs/tab_4")->GetComponent<Toggle>()->setIsOn(true);
    // The switch of pages shows after a frame, so the checks wait for one.
    RunFrames();
    EXPECT_FALSE(page(0)->activeSelf());
    EXPECT_TRUE(page(4)->activeSelf());
    EXPECT_EQ(page(4)->GetComponent<PopupCNOffer>()->sku(), "com.tesvor.gv.pack.bosaidong");
    EXPECT_TRUE(page(4)->Find("buy")->activeSelf());
    EXPECT_TRUE(popup->object().Find("window/body/tabs/tab_4/selected")->activeSelf());
    EXPECT_FALSE(popup->object().Find("window/body/tabs/tab_0/selected")->activeSelf());

    // The shadow dragon's pack is off sale, for a dragon the roster lacks: its tab is not there to reach.
    const Ptr<SceneObject> darkTab = popup->object().Find("window/body/tabs/tab_2");
    EXPECT_FALSE(darkTab->activeSelf());
    // Sets the hidden tab's toggle directly, which a player could not do. Even then page 2 stays
    // away and page 4 remains the one shown.
    darkTab->GetComponent<Toggle>()->setIsOn(true);
    RunFrames();
    EXPECT_FALSE(page(2)->activeSelf());
    EXPECT_TRUE(page(4)->activeSelf());
}

TEST_F(ChinaPopups, ThePacksPopupLeavesOutAPackForADragonTheRosterLacks) {
    // A pack on sale that names a dragon the roster lacks cannot be sold, and its tab goes with it.
    const Definition balrog = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS,
                                                                                  "com.tesvor.gv.pack.bosaidong");
    ASSERT_TRUE(balrog);
    ASSERT_TRUE(ShopGrants::CanSell(balrog->sku()));
    // One grant for each way of naming a dragon: the dragon itself, a limited one, its skins and a
    // level. In the last, the coins come first and could be given, so the check has to go through
    // all the parts between semicolons and not stop at the first.
    for (const std::string_view grant :
         {"dragon:dragon_dark;real:1", "limited:dragon_dark", "skins:dragon_light", "sc:10;level:dragon_light:15"}) {
        SCOPED_TRACE(grant);
        // This changes the shared definition, not a copy. It is reset at the end of each round, or
        // the next grant and the final check would start from an unsellable pack.
        balrog->ChangeValue("grant", std::string(grant), true);
        EXPECT_FALSE(ShopGrants::CanSell(balrog->sku()));
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupPacks::PATH);
        RunFrames(2);
        EXPECT_FALSE(popup->object().Find("window/body/tabs/tab_4")->activeSelf());
        // Another pack's tab as a control: only the pack that cannot be given disappears.
        EXPECT_TRUE(popup->object().Find("window/body/tabs/tab_1")->activeSelf());
        popup->Close(true);
        RunFrames(2);
        balrog->ResetToOriginalValues();
    }
    EXPECT_TRUE(ShopGrants::CanSell(balrog->sku()));
}

class Recharge : public ChinaPopups {
protected:
    /// A recharge period that began `startHoursAgo`, in Unix seconds.
    int64_t StartPeriod(int startHoursAgo) {
        const int64_t start = RunActivity(LimitedActivities::RECHARGE, startHoursAgo);
        // The activity is known to the activities manager by now; this makes the channel hub take
        // it up too. If the period's start is new, the total and the claims of the last one are
        // dropped here.
        PlatformChannelSDKManager::ShareInstance()->InitRechargeConfig();
        return start;
    }
    Ptr<PopupController> OpenRecharge() {
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupRechargePackage::PATH);
        RunFrames(2);
        return popup;
    }
    // The parts are a rung's states, such as locked, claim and claimed. This reads the part's own
    // flag, so it also answers for a rung that is itself hidden.
    static bool Shown(const Ptr<PopupController>& popup, int item, std::string_view part) {
        return popup->object().FindDescendant(fmt::format("Item{}", item))->Find(part)->activeSelf();
    }
};

TEST_F(Recharge, WithoutAPeriodThePopupSaysTheRewardsAreOverAndOffersNoRung) {
    Ptr<PopupController> popup = OpenRecharge();
    // Asks for activity in the hierarchy, since a rung may be hidden through its parent. The
    // ladder has eight rungs, Item0 to Item7.
    for (int item = 0; item < 8; ++item)
        EXPECT_FALSE(popup->object().FindDescendant(fmt::format("Item{}", item))->activeInHierarchy()) << item;
    EXPECT_EQ(TextOf(popup->object(), "window/body/Panel/dates"),
              LocalizationManager::SharedInstance()->Localize("TID_RECHARGE_PACKAGE_OVER"));
    for (const std::string_view hidden : {"window/body/Panel/top/total", "window/body/Panel/top/refresh",
                                          "window/body/Panel/top/info", "window/buttons/shop"})
        EXPECT_FALSE(popup->object().Find(hidden)->activeInHierarchy()) << hidden;
    popup->Close(true);
    RunFrames(2);

    // Once a period runs, the same popup shows its ladder.
    StartPeriod(1);
    popup = OpenRecharge();
    EXPECT_TRUE(popup->object().FindDescendant("Item0")->activeInHierarchy());
    // The period has begun but nothing has been paid, so even the first rung is out of reach.
    EXPECT_TRUE(Shown(popup, 0, "locked"));
    for (const std::string_view shown : {"window/body/Panel/top/total", "window/body/Panel/top/refresh",
                                         "window/body/Panel/top/info", "window/buttons/shop"})
        EXPECT_TRUE(popup->object().Find(shown)->activeInHierarchy()) << shown;
}

TEST_F(Recharge, TheLadderIsClaimedOnceAPeriodAndANewPeriodStartsItsTotalAnew) {
    // Begins two hours ago so that the period started further down, one hour ago, has a different
    // start and counts as a new one.
    StartPeriod(2);
    // A total of 30 reaches rungs 0 and 1 but not 2, which gives the test both sides of the limit.
    user().dovrelRecharge = 30;
    PlatformChannelSDKManager::ShareInstance()->RefreshTotalRechargeCount();
    Ptr<PopupController> popup = OpenRecharge();
    EXPECT_TRUE(Shown(popup, 0, "claim"));
    EXPECT_TRUE(Shown(popup, 1, "claim"));
    EXPECT_TRUE(Shown(popup, 2, "locked"));
    EXPECT_TRUE(PlatformChannelSDKManager::ShareInstance()->HasUnClaimedReward());
    const int64_t gems = user().GetCurrency(Currency::HARD);
    Press(*popup, "window/body/Panel/grid/Item0/claim");
    // The first rung is worth 60 gems, and claiming it changes its state while the popup is still
    // open.
    EXPECT_EQ(user().GetCurrency(Currency::HARD) - gems, 60);
    EXPECT_TRUE(Shown(popup, 0, "claimed"));
    popup->Close(true);
    RunFrames(2);

    // Opening it again changes neither the total nor the claims.
    popup = OpenRecharge();
    EXPECT_EQ(user().dovrelRecharge, 30);
    EXPECT_TRUE(Shown(popup, 0, "claimed"));
    popup->Close(true);
    RunFrames(2);

    // A new period forgets both, once.
    StartPeriod(1);
    EXPECT_EQ(user().dovrelRecharge, 0);
    // Pays into the new period and then sets up the ladder again. The period is the same, so the 6
    // must survive; a reset at every setup would wipe payments at each start. The 6 also reaches
    // rung 0, whose claim is open again.
    user().dovrelRecharge = 6;
    PlatformChannelSDKManager::ShareInstance()->InitRechargeConfig();
    popup = OpenRecharge();
    EXPECT_EQ(user().dovrelRecharge, 6);
    EXPECT_TRUE(Shown(popup, 0, "claim"));
}

TEST_F(Recharge, ARungIsAwaitingItsClaimFromTheTotalThatReachesItUntilEveryRungIsClaimed) {
    StartPeriod(2);
    PlatformChannelSDKManager& hub = *PlatformChannelSDKManager::ShareInstance();
    ASSERT_TRUE(hub.rechargeConfig());
    const std::vector<RechargeRewardInfo>& rungs = hub.rechargeConfig()->iapRechargeRewardsList();
    ASSERT_FALSE(rungs.empty());
    // Looks for the lowest threshold instead of taking the first rung, so the test does not depend
    // on the order of the list.
    const int lowest = std::ranges::min(rungs, {}, &RechargeRewardInfo::rechargeCount).rechargeCount();
    // Tries both sides of the limit: one below it nothing waits, and exactly on it the rung does.
    // The comparison therefore includes the threshold itself.
    hub.UpdateTotalRechargeCount(lowest - 1);
    EXPECT_FALSE(hub.HasUnClaimedReward());
    hub.UpdateTotalRechargeCount(lowest);
    EXPECT_TRUE(hub.HasUnClaimedReward()) << "a total of " << lowest << " reaches the rung of " << lowest;
    hub.UpdateTotalRechargeCount(std::ranges::max(rungs, {}, &RechargeRewardInfo::rechargeCount).rechargeCount());
    // The total now reaches every rung, so only the claims, kept under each rung's platform ID,
    // can make the answer false.
    for (const RechargeRewardInfo& rung : rungs) user().SaveRechargeInfo(rung.activePlatformID(), true);
    EXPECT_FALSE(hub.HasUnClaimedReward());
}

TEST_F(Recharge, TheDragonRungGivesTheDragonWithItsPowersAndLaterGemsInItsPlace) {
    StartPeriod(2);
    // Enough for the last rung, Item7, which holds the dragon.
    user().dovrelRecharge = 1000;
    Ptr<PopupController> popup = OpenRecharge();
    ASSERT_TRUE(Shown(popup, 7, "claim"));
    const auto picture = popup->object().FindDescendant("Item7")->Find("icon")->GetComponent<Image>()->sprite();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->name(), "dragon_hedgehog");
    Press(*popup, "window/body/Panel/grid/Item7/claim");
    const Shared<DragonDataSpecial> hedgehog = DragonDataSpecial::From(DragonManager::GetDragonData("dragon_hedgehog"));
    ASSERT_TRUE(hedgehog);
    EXPECT_TRUE(hedgehog->isOwned());
    EXPECT_TRUE(user().cnLabDragon);
    EXPECT_EQ(hedgehog->powerLevel(), 3);
    // The claim gives the dragon fully grown, not at its first level: all three powers, and no
    // level left to gain.
    EXPECT_TRUE(hedgehog->IsMaxed());
    EXPECT_TRUE(Shown(popup, 7, "claimed"));
    RunFor(1);
    PopupManager::Clear(false);
    RunFrames(2);

    // In the next period the dragon is owned: the rung gives its gems instead.
    StartPeriod(1);
    // The new period has set the total back, so it is raised again to reach the same rung.
    user().dovrelRecharge = 1000;
    const int64_t gems = user().GetCurrency(Currency::HARD);
    popup = OpenRecharge();
    Press(*popup, "window/body/Panel/grid/Item7/claim");
    EXPECT_EQ(user().GetCurrency(Currency::HARD) - gems, 2000);
    // The second claim pays 2000 gems and leaves the dragon as it was, with no fourth power step.
    EXPECT_EQ(hedgehog->powerLevel(), 3);
}

class DragonValley : public ChinaPopups {
protected:
    // The package manager is shared by all tests, so packages drawn earlier are dropped before
    // each one.
    DragonValley() { KPXRandomPackageManager::instance()->Reset(); }
    static KPXRandomPackageManager& valley() { return *KPXRandomPackageManager::instance(); }
    static Ptr<PopupRandomPackage> OpenLottery() {
        return PopupManager::OpenPopupInstant(PopupRandomPackage::PATH)->GetComponent<PopupRandomPackage>();
    }
};

TEST_F(DragonValley, TheFirstDrawIsCurrencyAndADragonOwnedIsNeverDrawn) {
    const Ptr<PopupRandomPackage> lottery = OpenLottery();
    RunFrames(2);
    // The draw is random, so it is repeated. The reset inside the loop makes each of the 20 a
    // first draw, and it must land on slot 4 or 9, the two that hold currency.
    for (int day = 0; day < 20; ++day) {
        valley().Reset();
        const int slot = lottery->RandomReward();
        EXPECT_TRUE(slot == 4 || slot == 9) << slot;
        // A condition index of -1 marks a package without a dragon's offer; offers carry the index
        // of their condition.
        EXPECT_EQ(valley().currentPackageList().front()->conditionIndex, -1) << "currency is no dragon's offer";
    }
    // From here on nothing is reset, so these are no longer first draws. What keeps them on the
    // currency slots is that the dragon is owned.
    DragonManager::GetDragonData("dragon_devil")->Acquire(false);
    for (int draw = 0; draw < 30; ++draw) {
        const int slot = lottery->RandomReward();
        EXPECT_TRUE(slot == 4 || slot == 9) << slot;
    }
    // One package is left from the last round of the first loop and 30 are added here: 31 in all.
    // Each draw adds its package to the list.
    EXPECT_EQ(valley().currentPackageList().size(), 31u);
}

TEST_F(DragonValley, TheWheelSlowsDownAndStopsOnTheDrawnSlotAndTheDrawIsReported) {
    const Ptr<PopupRandomPackage> lottery = OpenLottery();
    RunFrames(2);
    // A cast to a reference throws when the type is wrong, so the test stops here instead of going
    // on with a null pointer.
    auto& tracking = dynamic_cast<GVTrackingManagerImp&>(*GVTrackingManager::Instance());
    const size_t tracked = tracking.eventQueue().size();
    lottery->OnBtnFreeClick();
    // The draw is reported with the channel, how it was paid and the package that the wheel stops on.
    ASSERT_EQ(tracking.eventQueue().size(), tracked + 1);
    const GVTrackingManagerImp::GVTrackingEvent& report = tracking.eventQueue().back();
    EXPECT_EQ(report.name, "custom.cn.random.package");
    ASSERT_EQ(valley().currentPackageList().size(), 1u);
    const KPXRandomPackageManager::Package drawn = valley().currentPackageList()[0];
    const auto text = [&](std::string_view key) { return std::get<std::string>(*report.Find(key)); };
    EXPECT_EQ(text("channel_sdk"), PlatformChannelSDKManager::ShareInstance()->currentPlatformChannel()->ChannelName());
    EXPECT_EQ(text("currency"), "free");
    EXPECT_EQ(text("type"), drawn->type);
    EXPECT_EQ(std::get<int>(*report.Find("amount")), drawn->amount);
    const auto& steps = lottery->steps();
    ASSERT_FALSE(steps.empty());
    // The steps are fixed before the wheel turns and can be read as a list. Slot 0 appears in it
    // seven times, once for each time the wheel comes by.
    EXPECT_EQ(std::ranges::count(steps, 0, &PopupRandomPackage::StepData::index), 7);
    // The fast steps all wait the same 0.01, so the first step with another wait is where the
    // slowing begins. That must be at slot 0, and from there each step waits 0.005 longer than the
    // one before.
    const auto slowFrom = std::ranges::find_if(steps, [](const auto& step) { return step.waitTime != 0.01f; });
    ASSERT_NE(slowFrom, steps.end());
    EXPECT_EQ(slowFrom->index, 0);
    for (auto step = slowFrom + 1; step != steps.end(); ++step)
        EXPECT_NEAR(step->waitTime - (step - 1)->waitTime, 0.005f, 1e-5f);
    RunFor(10);  // it lands, and hands over to the trove
    EXPECT_NE(PopupManager::GetOpenPopup(PopupTreasureTrove::PATH), nullptr);
}

TEST_F(DragonValley, TheInformationButtonOnlyInforms) {
    const Ptr<PopupRandomPackage> lottery = OpenLottery();
    RunFrames(2);
    lottery->RandomReward();
    lottery->OnBtnInfoClick();
    // The one package comes from the draw above. A second entry would mean that asking for
    // information had drawn again.
    EXPECT_EQ(valley().currentPackageList().size(), 1u);
    EXPECT_FALSE(valley().isFirstLottery);
}

TEST_F(DragonValley, TheTroveListsBoughtOffersThenCurrencyThenOffersEachWithItsWorth) {
    // Packages are put in by hand below, so the rule for a first draw is switched off.
    valley().isFirstLottery = false;
    const std::vector<CanyonPackageData>& slots = valley().canyonPackageDataList();
    // Picks the first slot that can be claimed for free, which is a currency package. The check on
    // slot 0 then makes sure that the other packages really are offers.
    const auto currency = std::ranges::find_if(slots, &CanyonPackageData::CanFreeClaim);
    ASSERT_NE(currency, slots.end());
    ASSERT_FALSE(slots[0].CanFreeClaim());
    // Drawn in this order, each drawn package coming first: an offer bought, a currency package, two offers.
    valley().AddRandomPackage(slots[0], 0)->hasBuy = true;
    valley().AddRandomPackage(*currency, -1);
    struct Worth {
        std::string type;
        int amount;
        int price;
        std::string shown;
    };
    // The gems show how the worth is reckoned: the gem product bought for 6 in an earlier test
    // also gives 60 gems, so this offer is worth its price in full, 100%.
    const Worth worths[] = {{"Coins", 6000, 30, "10%"}, {"Gems", 60, 6, "100%"}};
    for (const Worth& worth : worths) {
        // Works on a copy of the slot, so the manager's own table keeps its type, amount and price
        // for other draws.
        CanyonPackageData offer = slots[0];
        offer.type = worth.type;
        offer.amount = worth.amount;
        offer.conditions[0].price = worth.price;
        valley().AddRandomPackage(offer, 0);
    }

    const Ptr<PopupController> trove = PopupManager::OpenPopupInstant(PopupTreasureTrove::PATH);
    RunFrames(2);
    const auto tab = [&](int i) { return trove->object().Find(fmt::format("window/body/main/tabs/toggle_{}", i)); };
    const auto marks = [&](int i) {
        return std::array{tab(i)->Find("bought")->activeSelf(), tab(i)->Find("currency")->activeSelf()};
    };
    // The offer bought was added first, so by time alone it would stand last. It leads all the
    // same, followed by the currency and then by the two offers still for sale.
    EXPECT_EQ(marks(0), (std::array{true, false}));
    EXPECT_EQ(marks(1), (std::array{false, true}));
    EXPECT_EQ(marks(2), (std::array{false, false}));
    EXPECT_EQ(marks(3), (std::array{false, false}));
    // Opening the trove rearranges the manager's list itself, so an index into the list and the
    // tab of that number mean the same package.
    EXPECT_TRUE(valley().currentPackageList()[0]->hasBuy) << "kept in the order shown";

    // The later offer drawn comes first among the offers: the gems, then the coins.
    for (const auto& [i, worth] : {std::pair{2, worths[1]}, std::pair{3, worths[0]}}) {
        tab(i)->GetComponent<Toggle>()->setIsOn(true);
        RunFrames();
        const std::string sale = TextOf(trove->object(), "window/body/main/detail/normal/sale");
        EXPECT_NE(sale.find(worth.shown), std::string::npos) << sale;
        if (worth.shown == "10%") EXPECT_EQ(sale.find("100%"), std::string::npos) << sale;
    }
}

TEST_F(DragonValley, ADragonBoughtInTheTroveClosedMidPaymentIsStillGiven) {
    valley().isFirstLottery = false;
    // Slot 0 is an offer for dragon_devil, the dragon checked for at the end of the payment.
    valley().AddRandomPackage(valley().canyonPackageDataList()[0], 0);
    Phone::current()->SetAnswer(Phone::Request::Payment, Phone::Answer::Ask);
    const Ptr<PopupController> trove = PopupManager::OpenPopupInstant(PopupTreasureTrove::PATH);
    RunFrames(2);
    Press(*trove, "window/body/main/detail/normal/buy");
    // The bill is on screen before the trove is closed, so the payment is running when its popup
    // goes away.
    ASSERT_TRUE(RunUntil([] { return Scenes::FindObject("bill") != nullptr; }));
    trove->GetComponent<PopupTreasureTrove>()->OnBackButton();
    RunFrames(2);
    Scenes::FindObject("yes")->GetComponent<Button>()->Press();
    Settle();
    EXPECT_TRUE(DragonManager::GetDragonData("dragon_devil")->isOwned());
    EXPECT_TRUE(QuickSave::LoadOrders().empty());

    // The package stays in the trove, bought, and its own currency is paid once, by its claim.
    ASSERT_EQ(valley().currentPackageList().size(), 1u);
    const KPXRandomPackageManager::Package bought = valley().currentPackageList()[0];
    EXPECT_TRUE(bought->hasBuy);
    const Currency currency = bought->type == "Gems" ? Currency::HARD : Currency::SOFT;
    // Read after the dragon was delivered, so the difference covers the claim alone.
    const int64_t before = user().GetCurrency(currency);
    const Ptr<PopupController> again = PopupManager::OpenPopupInstant(PopupTreasureTrove::PATH);
    RunFrames(2);
    // A package already bought shows a claim where the buy button was. Claiming pays its amount
    // and takes it out of the trove.
    Press(*again, "window/body/main/detail/reward/claim");
    RunFrames(2);
    EXPECT_EQ(user().GetCurrency(currency) - before, bought->amount);
    EXPECT_TRUE(valley().currentPackageList().empty());
}

TEST_F(DragonValley, ASpecialDragonsOfferComesWithTheCoinsItsPackNames) {
    const Definition pack = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS,
                                                                                "com.tesvor.gv.pack.random.binglong1");
    ASSERT_TRUE(pack);
    valley().isFirstLottery = false;
    CanyonPackageData offer = valley().canyonPackageDataList()[0];
    ASSERT_FALSE(offer.CanFreeClaim());
    // Turns a copied offer into one for a special dragon, sold by its own pack.
    offer.conditions[0].dragon = "dragon_ice";
    offer.conditions[0].packageName = pack->sku();
    valley().AddRandomPackage(offer, 0);
    const auto ice = [] { return DragonManager::GetDragonData("dragon_ice"); };
    ASSERT_TRUE(ice() && !ice()->isOwned());
    // The definition is shared, so the old amount is kept and put back at the end. The new one is
    // set before the trove opens, since both the text shown and the coins paid come from it.
    const std::string amount = pack->Get("amount");
    pack->SetValue("amount", "5000");

    const Ptr<PopupController> trove = PopupManager::OpenPopupInstant(PopupTreasureTrove::PATH);
    RunFrames(2);
    // A special dragon's offer pictures coins in the place where other dragons show their skins.
    EXPECT_TRUE(trove->object().Find("window/body/main/detail/normal/coins")->activeSelf());
    EXPECT_FALSE(trove->object().Find("window/body/main/detail/normal/skins")->activeSelf());
    // Looks only for the digit, so the test does not depend on how the number is grouped or
    // shortened.
    EXPECT_NE(TextOf(trove->object(), "window/body/main/detail/normal/coins/amount").find('5'), std::string::npos);
    const int64_t coins = user().coins();
    Press(*trove, "window/body/main/detail/normal/buy");
    Settle();
    EXPECT_TRUE(ice()->isOwned());
    EXPECT_EQ(user().coins(), coins + 5000);
    pack->SetValue("amount", amount);
}

TEST_F(DragonValley, TheTroveComesBackOnceOnTheRosterAfterItGaveADragon) {
    valley().isFirstLottery = false;
    valley().AddRandomPackage(valley().canyonPackageDataList()[0], 0);
    const Ptr<PopupController> trove = PopupManager::OpenPopupInstant(PopupTreasureTrove::PATH);
    RunFrames(2);
    // The offer pictures the dragon's skins that come with it.
    const auto skin = trove->object().Find("window/body/main/detail/normal/skins/s0/skin")->GetComponent<Image>();
    ASSERT_TRUE(skin->sprite());
    EXPECT_EQ(skin->sprite()->name(), "icon_dragon_devil_1");
    Press(*trove, "window/body/main/detail/normal/buy");
    Settle();
    ASSERT_TRUE(DragonManager::GetDragonData("dragon_devil")->isOwned());

    // The new dragon is shown first, on its own screen, with nothing over it.
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    ASSERT_TRUE(RunUntil([&] { return menu->currentScreen() == MenuScreen::DRAGON_UNLOCK; }));
    // Keeps running for a while on the dragon's screen, so a trove that came back late over it
    // would be noticed.
    RunFor(3);
    EXPECT_EQ(PopupManager::GetOpenPopup(PopupTreasureTrove::PATH), nullptr);
    // The manager remembers that the trove is to come back, since the popup itself is gone by now.
    EXPECT_TRUE(valley().needReopenUI);

    // Back on the roster the trove opens again, with the package's currency still to claim.
    menu->GoToScreen(MenuScreen::DRAGON_SELECTION, false);
    ASSERT_TRUE(RunUntil([&] { return PopupManager::GetOpenPopup(PopupTreasureTrove::PATH) != nullptr; }));
    EXPECT_EQ(menu->currentScreen(), MenuScreen::DRAGON_SELECTION);
    // The mark is taken away as the trove opens, which is what keeps it from opening at each later
    // arrival.
    EXPECT_FALSE(valley().needReopenUI);
    PopupManager::Clear(false);
    RunFrames(2);

    // Only once: the next arrival on the roster opens nothing.
    menu->GoToScreen(MenuScreen::PLAY, false);
    RunFor(2);
    menu->GoToScreen(MenuScreen::DRAGON_SELECTION, false);
    RunFor(2);
    EXPECT_EQ(PopupManager::GetOpenPopup(PopupTreasureTrove::PATH), nullptr);
}

TEST_F(ChinaPopups, AnOfferOpenedFromTheHubWearsNoBadgeForTheRestOfTheRunAlsoOnANewHub) {
    // Which offers were opened is remembered for the run and not by a hub. It is cleared here and
    // again at the end, so neither an earlier test nor a later one is affected.
    CNFeature::ResetRun();
    const auto hub = [this] {
        const Ref<SceneObject> made = Resources::LoadTemplate(CNFeature::PATH)->Instantiate();
        RunFrames(2);
        return made;
    };
    // The badge is a child of each button, so the two buttons can be compared on the same hub.
    const auto badge = [](const SceneObject& made, std::string_view button) {
        return made.Find(fmt::format("left/{}/PF_UINotification", button))->activeSelf();
    };
    Ref<SceneObject> first = hub();
    EXPECT_TRUE(badge(*first, "BtnFireFish"));
    EXPECT_TRUE(badge(*first, "BtnChannel"));
    first->GetComponent<CNFeature>()->OpenOfferFF(false);
    RunFrames(2);
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupCNOffer::PATHFireFish));
    EXPECT_FALSE(badge(*first, "BtnFireFish"));
    PopupManager::Clear(false);
    // The hub is destroyed and a second one made from the template, so a badge that stays away
    // cannot come from the first hub's own state.
    first->Destroy();
    RunFrames(2);

    const Ref<SceneObject> second = hub();
    EXPECT_FALSE(badge(*second, "BtnFireFish")) << "for the rest of the run";
    EXPECT_TRUE(badge(*second, "BtnChannel")) << "one not opened keeps its own";
    PopupManager::Clear(false);
    CNFeature::ResetRun();
}

TEST_F(ChinaPopups, ThePacksOnOfferWaitForEveryPopupToCloseAndComeOneAfterAnother) {
    // The order in which the offers may come. An offer may be left out, but none may come before
    // an earlier one.
    static constexpr std::string_view ORDER[] = {PopupCNOffer::PATHNEWBIE, PopupCNOffer::PATHFireFish, PopupPacks::PATH,
                                                 PopupRechargePackage::PATH};
    // Lists which of the offers are open now. Other popups are ignored, so the two opened below do
    // not count.
    const auto offers = [] {
        std::vector<std::string_view> open;
        for (const std::string_view path : ORDER) {
            if (PopupManager::GetOpenPopup(path)) open.push_back(path);
        }
        return open;
    };
    // A recharge period runs, so that its button stands on the hub too.
    RunActivity(LimitedActivities::RECHARGE);
    PopupManager::Clear(false);
    RunFrames(2);
    const Ptr<PopupController> first = PopupManager::OpenPopupInstant(PopupRechargeInfo::PATH);
    const Ptr<PopupController> second = PopupManager::OpenPopupInstant(PopupNoNetwork::PATH);
    // The guide's steps run to their end, which brings the title's hub while two popups stand: it waits for both.
    CNTutorialManager::SharedInstance().InitTutorialStep(CNTutorialStep::END);
    RunFor(2);
    EXPECT_TRUE(offers().empty());
    // One popup closed is not enough: the second still stands, so no offer may come yet.
    first->Close(true);
    RunFor(2);
    EXPECT_TRUE(offers().empty());
    second->Close(true);

    // Then each in its order, alone, the next once it is closed; and none twice in the run.
    std::vector<std::string_view> offered;
    // Ends once no offer has come within the limit of 120. Each round takes the one that is open,
    // checks it and closes it to make room for the next.
    while (RunUntil([&] { return !offers().empty(); }, 120)) {
        ASSERT_EQ(offers().size(), 1u);
        const std::string_view path = offers()[0];
        ASSERT_TRUE(std::ranges::find(offered, path) == offered.end()) << path << " twice";
        // Compares positions in ORDER: each offer must stand further on than the last, which also
        // allows for one that was skipped.
        ASSERT_TRUE(offered.empty() || std::ranges::find(ORDER, path) > std::ranges::find(ORDER, offered.back()))
            << path << " after " << offered.back();
        offered.push_back(path);
        PopupManager::GetOpenPopup(path)->Close(true);
        // Waits until the closed popup is really gone. Otherwise the next round could still find
        // it and report it as offered twice.
        ASSERT_TRUE(RunUntil([&] { return !PopupManager::GetOpenPopup(path); }));
    }
    // Without a lower limit the loop would also pass if nothing had been offered, and the check on
    // the last one needs a list that is not empty.
    ASSERT_GE(offered.size(), 2u);
    EXPECT_EQ(offered.back(), PopupRechargePackage::PATH);
    // Goes away and comes back within the same run. Offers already shown must not begin again.
    InstanceManager::menuSceneController()->GoToScreen(MenuScreen::DRAGON_SELECTION, false);
    RunFor(2);
    InstanceManager::menuSceneController()->GoToScreen(MenuScreen::PLAY, false);
    RunFor(2);
    EXPECT_TRUE(offers().empty());
}

TEST_F(ChinaPopups, TheCouncilsDragonOffersOpenThePacks) {
    // The component is made on its own, without the rest of its popup, as only its click handler
    // is needed.
    Make<PopupCouncilTeaser>("teaser")->OnClickDragonOffers();
    RunFrames(2);
    EXPECT_NE(PopupManager::GetOpenPopup(PopupPacks::PATH), nullptr);
}

TEST_F(ChinaPopups, ADailyClaimGivesTheBonusAndCountsADayOff) {
    user().cnWeeklyCardLeftDay = 5;
    const int64_t gems = user().GetCurrency(Currency::HARD);
    const Ptr<PopupMonthlyCard> cards = OpenCards();
    // Replaces the flags that OpenCards set: here the weekly card is the one in use, so that its
    // claim button can be pressed.
    cards->InitMonthlyCardData(true, false, false, true);
    RunFrames(2);
    Press(*cards, "window/body/cards/weekly/claim");
    EXPECT_EQ(user().GetCurrency(Currency::HARD) - gems, 20);
    EXPECT_EQ(user().cnWeeklyCardLeftDay, 4);
    // The time of the claim is what marks the day as taken; the tolerance of 2 allows for the
    // clock moving on. The button is locked with it, so the same day cannot be claimed twice.
    EXPECT_NEAR(user().lastClaimedWeeklyTime, ChinaClock::Now(), 2);
    EXPECT_FALSE(cards->object().Find("window/body/cards/weekly/claim")->GetComponent<Button>()->interactable());
    // Left empty until a message arrives, so the check tells a hint of false from no message at
    // all. Nothing is left to claim, so closing the popup must turn the hint off.
    std::optional<bool> hint;
    Messenger::AddListener<MessengerEvents::UPDATE_VIPCARD_HINT>([&](bool show) { hint = show; });
    cards->OnBackButton();
    EXPECT_EQ(hint, false);
}

TEST_F(ChinaPopups, ALimitedDragonsTabIsThereWhileItsActivityRunsAndGoneOnceTheDragonIsOwned) {
    struct Case {
        LimitedActivities activity;
        std::string_view tab;
        std::string_view dragon;
    };
    for (const Case& row : {Case{LimitedActivities::ICEDRAGON, "tab_3", "dragon_ice"},
                            Case{LimitedActivities::DINODRAGON, "tab_5", "dragon_dino"},
                            Case{LimitedActivities::HEDGEHOGDRAGON, "tab_6", "dragon_hedgehog"}}) {
        RunActivity(row.activity);
        // Opens the popup anew for each answer and clears it afterwards, so each reading comes
        // from a popup that has just looked at the activity and the roster.
        const auto tabShown = [&] {
            const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupPacks::PATH);
            RunFrames(2);
            const bool shown = popup->object().Find(fmt::format("window/body/tabs/{}", row.tab))->activeSelf();
            PopupManager::Clear(false);
            RunFrames();
            return shown;
        };
        ASSERT_FALSE(DragonManager::GetDragonData(std::string(row.dragon))->isOwned());
        EXPECT_TRUE(tabShown()) << row.dragon;
        // The activity goes on running, so the only change between the two readings is that the
        // dragon is owned. That alone must hide the tab.
        DragonManager::GetDragonData(std::string(row.dragon))->Acquire(false);
        EXPECT_FALSE(tabShown()) << row.dragon;
    }
}

TEST_F(ChinaPopups, TheShadowDragonsActivityIsNeverRunningAndEndingATrialThatWasNeverListedChangesNothing) {
    CNLimitedActivitiesManager& limited = *CNLimitedActivitiesManager::SharedInstance();
    RunActivity(LimitedActivities::DARKDRAGON);
    ASSERT_TRUE(limited.GetLimitedActivity(LimitedActivities::DARKDRAGON));
    // The activity is listed and has time left, and still does not count as running. Code that
    // looks only at the list or the remaining time would get a different answer.
    EXPECT_FALSE(limited.IsActive(LimitedActivities::DARKDRAGON));
    EXPECT_GT(limited.activityLeftTime(LimitedActivities::DARKDRAGON), 0);
    EXPECT_EQ(limited.GetLimitedDragonData("dragon_dark"), nullptr);
    // Called twice for a dragon that was never listed: neither call may create an entry or remove
    // the activity.
    limited.DeleteLimitedDragon("dragon_dark");
    limited.DeleteLimitedDragon("dragon_dark");
    EXPECT_EQ(limited.GetLimitedDragonData("dragon_dark"), nullptr);
    EXPECT_TRUE(limited.GetLimitedActivity(LimitedActivities::DARKDRAGON));
}

TEST_F(ChinaPopups, TheDarkDragonsButtonsLeadToItsPackAndTheRechargeOnlyWhileARechargePeriodRuns) {
    SceneObject& group =
        *Resources::LoadTemplate(CNDarkDragon::PATH)->Instantiate(&PopupManager::canvas()->object(), Keep::Local);
    RunFrames();
    // Reads the hint of the message popup and then clears all popups, so the next press starts
    // from an empty screen. An empty text means that no message was shown.
    const auto message = [this] {
        const Ptr<PopupController> popup = PopupManager::GetOpenPopup(PopupNoNetwork::PATH);
        const std::string text =
            popup ? popup->object().Find("window/body/hint")->GetComponent<Text>()->text() : std::string();
        PopupManager::Clear(false);
        RunFrames();
        return text;
    };
    const auto press = [&](std::string_view button) {
        group.Find(button)->GetComponent<Button>()->Press();
        RunFrames(3);
    };
    const LocalizationManager& texts = *LocalizationManager::SharedInstance();
    // No recharge period: both say that the offer has ended, and neither opens anything else.
    for (const std::string_view button : {"ButtonPackage", "ButtonRecharge"}) {
        // The two buttons are checked one at a time, and reading the message at the end of each
        // round clears the screen for the next.
        press(button);
        EXPECT_FALSE(PopupManager::GetOpenPopup(PopupPacks::PATH)) << button;
        EXPECT_FALSE(PopupManager::GetOpenPopup(PopupRechargePackage::PATH)) << button;
        EXPECT_EQ(message(), texts.Get("TID_SHOP_EXPIRE_DESC17")) << button;
    }
    RunActivity(LimitedActivities::RECHARGE);
    ASSERT_TRUE(CNLimitedActivitiesManager::SharedInstance()->IsActive(LimitedActivities::RECHARGE));
    press("ButtonRecharge");
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupRechargePackage::PATH));
    PopupManager::Clear(false);
    RunFrames();
    press("ButtonPackage");
    const Ptr<PopupController> packs = PopupManager::GetOpenPopup(PopupPacks::PATH);
    ASSERT_TRUE(packs);
    // The button leads straight to the dark dragon's page, number 2, and not to the first page
    // where the popup would otherwise open.
    EXPECT_TRUE(packs->object().Find("window/body/pages/page_2")->activeSelf());
    EXPECT_FALSE(packs->object().Find("window/body/pages/page_0")->activeSelf());
    PopupManager::Clear(false);
    RunFrames();
    // Offline, the pack's button says so first.
    Device::SetReachability(Reachability::None);
    // The connection is looked at only from time to time, so the test runs for one more than the
    // polling period before it expects the game to know.
    RunFor(DeviceUtilsManager::INTERNET_REACHABILITY_POLL_PERIOD + 1);
    ASSERT_FALSE(DeviceUtilsManager::SharedInstance()->isOnline());
    // The recharge period is still running, so the press would open the packs if the game were
    // online. The message differs from the one for an ended offer.
    press("ButtonPackage");
    EXPECT_FALSE(PopupManager::GetOpenPopup(PopupPacks::PATH));
    EXPECT_EQ(message(), texts.Get("TID_EVENT_OFFLINE_LNYUMBRA"));
    // The device's state is not tied to the fixture, so the connection is put back before the test
    // ends.
    Device::SetReachability(Reachability::LocalArea);
    group.DestroyNow();
}

}  // namespace
}  // namespace game
