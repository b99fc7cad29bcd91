/*
 * Drives the China channel code from a login through payments, orders and rewards, with a
 * simulated phone and backend at its edges. Most cases start the SDK object, send it a login as a
 * native message, and then read what reached the adapter, the managers or the phone. Actions,
 * constants and backend faults are set up before the step that uses them, since the SDK consults
 * the phone as it starts and the server as the player logs in. The remaining cases call a manager
 * or a helper directly, without a login.
 */
#include "engine/base/Preferences.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "game/GameFixture.h"
#include "game/china/platform/GVOfficialManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/ChannelMessage.h"
#include "game/china/platform/channel/EventHandle.h"
#include "game/china/platform/channel/HttpTool.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PlatformChannelCommon.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupManager.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using standin::Phone;
using Fault = standin::Backend::Fault;

class ChinaChannel : public GameFixture {
protected:
    void StartSdk() {
        // The object's name is the address that native messages are sent to, so it must match the
        // one used in LogInAs and in the phone's actions.
        Make<EventHandle>("ChannelSdk")->object().AddComponent<OriginQuick>();
        RunFrames(2);
    }

    void LogInAs(std::string id, std::string name) {
        // The message is built as JSON and not by joining strings, so a name with quotes or braces
        // still arrives as one value. The token ends in equals signs on purpose, as these also
        // separate keys from values in a channel message.
        Native::Send("ChannelSdk", "onLoginSuccess",
                     Json::Object({{"uid", id}, {"userName", name}, {"token", "t=="}}).ToString());
        RunFrames();
    }

    static IPlatformChannelBase& adapter() {
        return *PlatformChannelSDKManager::ShareInstance()->currentPlatformChannel();
    }
};

TEST_F(ChinaChannel, ACallbackIsReadOrRefusedWhole) {
    // Spaces before a key are dropped but those in a value are kept, and a value ends at a second
    // equals sign: "x=y" is read as "x".
    EXPECT_EQ(ChannelMessage::Parse("11;{openId=abc, userName= Tom, authToken=x=y}")->fields,
              TestJson("{'openId':'abc','userName':' Tom','authToken':'x'}"));
    // Refused are a message without a semicolon, a code that is not a number, and a list in which
    // one pair lacks its equals sign, even though "a=b" beside it is sound.
    for (const char* broken : {"", "11", "x;{}", "11;{a=b,c}"}) EXPECT_FALSE(ChannelMessage::Parse(broken)) << broken;
}

TEST_F(ChinaChannel, NoNameCanForgeOrDropTheFieldsOfALogin) {
    StartSdk();
    // Each name holds something the message format gives a meaning to: a comma with a second
    // openId, a semicolon, braces, or text that looks like an escaped comma and must not be turned
    // into one.
    for (const char* name : {"x,openId=admin", "a;b", "{%2C}", "龙, jr"}) {
        LogInAs("ab-c_1龙", name);
        EXPECT_EQ(adapter().userName(), name);
        EXPECT_EQ(adapter().authToken(), "t==");
        // In the id, "-" and "_" are replaced by their decimal character codes, 45 and 95, while
        // letters, digits and the Chinese character stay: "ab-c_1龙" gives "ab" "45" "c" "95" "1龙",
        // after the channel's prefix.
        EXPECT_EQ(KPXManager::instance()->openId(), "official-ab45c951龙");
    }
}

TEST_F(ChinaChannel, ALoginTellsTheChannelWhoEntersTheGameWithNoFieldLeftEmpty) {
    std::vector<Json> roles;
    Phone::current()->ProvideAction("ChannelSdk", "enterGame",
                                    [&](const Json& arguments) { roles.push_back(arguments[0]); });
    StartSdk();
    LogInAs("abc", "Tom");
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(roles[0]["roleID"].AsString(), "abc");
    EXPECT_EQ(roles[0]["roleName"].AsString(), "Tom");
    // Values that are not known at login are sent as a single space, so that no field is empty.
    for (const char* field :
         {"serverName", "serverID", "roleBalance", "vipLevel", "roleLevel", "partyName", "roleCreateTime"})
        EXPECT_EQ(roles[0][field].AsString(), " ") << field;
}

TEST_F(ChinaChannel, OneChannelKnowsItsPlayersByADigest) {
    // Has to be set before the SDK starts. With this type the open id is a bare digest of the
    // login id, without the "official-" prefix seen above.
    Phone::current()->ProvideConstant("ChannelSdk", "channelType", 24);
    StartSdk();
    LogInAs("abc", "Tom");
    EXPECT_EQ(KPXManager::instance()->openId(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(ChinaChannel, TheOrderServerHearsOfAPaymentOnlyIfThePlayerConfirmsIt) {
    StartSdk();
    LogInAs("abc", "Tom");
    // The refusal goes first because both rounds ask about the same player: a confirmed order
    // would still be listed in the later round and spoil its count of 0.
    for (const auto& [button, paidCount] : {std::pair{"no", 0u}, {"yes", 1u}}) {
        OriginQuick::CreatOrder({"gems", "A heap of gems", 6.f});
        ASSERT_TRUE(RunUntil([] { return Scenes::FindObject("window") != nullptr; }));
        Scenes::FindObject(button)->GetComponent<Button>()->Press();
        // Optional, so that an answer with no orders (0) can be told from an answer that has not
        // come yet.
        std::optional<size_t> paid;
        HttpTool::QueryOrder({"official", "abc"}, [&](const std::vector<std::string>& ids) { paid = ids.size(); });
        ASSERT_TRUE(RunUntil([&] { return paid.has_value(); }));
        EXPECT_EQ(*paid, paidCount);
    }
}

TEST_F(ChinaChannel, ALoginDatesTheCardsAndFindsOutABarredAccount) {
    backend().SetFault(
        {.kind = Fault::Kind::Status, .only = "restrictcheck", .status = 200, .body = R"({"errcode":200})"});
    StartSdk();
    LogInAs("abc", "Tom");
    RunFor(1);
    const UserProfile& user = *UsersManager::currentUser();
    EXPECT_TRUE(user.isSucceedCard);
    // The monthly card is dated 2592000 s, or 30 days, before now; the 3 s of tolerance cover the
    // time the test itself takes.
    EXPECT_NEAR(user.buyMonthlyTime, DateTime::UtcNow().unixSeconds() - 2592000, 3);
    EXPECT_EQ(user.lastClaimedWeeklyTime, 0);

    // The barred account shows up as an open message popup, and confirming it asks the game to
    // quit.
    PopupManager::GetOpenPopup(PopupMessage::PATH)->GetComponent<IPopupMessage>()->OnConfirm();
    EXPECT_TRUE(Engine::quitRequested());
}

TEST_F(ChinaChannel, AStoresPurchaseIsConsumedOnlyOnceTheServerHasSettledIt) {
    // Stands in for a store's adapter and writes down, in order, whether the order's record was
    // dropped and the purchase consumed. Only the order "known" has a record.
    struct Store : PlatformChannelCommon {
        void onPaySuccess(std::string_view order, bool isPay) override {
            doConsume({.channelName = "huawei", .orderID = std::string(order), .isPay = isPay});
        }
        void modifyReplenishment(std::string_view, std::string_view, bool) override { did += "dropped "; }
        Json orderJSON(std::string_view order) override { return order == "known" ? Json::Object() : Json(); }
        void callConsumeOwnedPurchase(std::string_view) override { did += "consumed"; }
        std::string did;
    } store;
    // Refused outright: a purchase code with no order behind it, and a code that this store does
    // not handle.
    EXPECT_FALSE(store.callBackFromJava("32"));
    EXPECT_FALSE(store.callBackFromJava("11;known"));

    // An order without a record is consumed at once. With a record the server's reply decides:
    // errcode 8 drops the record first and then consumes, while errcode 75, or a paid status with
    // a signature that does not hold, leaves both alone.
    const std::array<const char*, 3> cases[] = {
        {"32;unknown", "", "consumed"},
        {"32;known", R"({"errcode":8,"data":{}})", "dropped consumed"},
        {"32;known", R"({"errcode":75,"data":{}})", ""},
        {"32;known", R"({"errcode":-1,"data":{"status":"paid","cpOrderNumber":"known","sig":"forged"}})", ""},
    };
    for (const auto& [message, reply, expected] : cases) {
        backend().SetFault({.kind = Fault::Kind::Status, .only = "queryorder", .status = 200, .body = reply});
        // True means only that the message was understood; it is returned even where nothing is
        // consumed afterwards.
        EXPECT_TRUE(store.callBackFromJava(message));
        RunFrames(5);
        // Taking the text out also empties it, so each case starts with a clean record.
        EXPECT_EQ(std::exchange(store.did, ""), expected) << reply;
    }
}

TEST_F(ChinaChannel, AFailingSdkIsTriedAgainEverMoreRarely) {
    int tries = 0;
    Phone::current()->ProvideAction("ChannelSdk", "init", [&](const Json&) {
        // The count goes up before the comparison, so tries 1 to 4 fail and the fifth succeeds.
        // Four fit into the first 10 s, and the fifth has come by 20 s.
        Native::Send("ChannelSdk", ++tries < 5 ? "onInitFailed" : "onInitSuccess", "");
    });
    StartSdk();
    RunFor(10);
    EXPECT_EQ(tries, 4);
    RunFor(10);
    EXPECT_EQ(OriginQuick::QuickState, EQuickState::ReadyToLogIn);
}

TEST_F(ChinaChannel, DelayedActionsRunOneAStepAndMayScheduleMore) {
    StartSdk();
    std::string ran;
    const Callback<> second = [&] { ran += "b"; };
    OriginQuick::AddActionAndCountdown(
        [&] {
            ran += "a";
            OriginQuick::AddActionAndCountdown([&] { ran += "c"; }, 0.f);
        },
        0.05f);
    OriginQuick::AddActionAndCountdown(second, 0.05f);
    // Adding the same callback again neither runs it twice nor brings it forward, although this
    // delay is 0: "b" appears once and after "a". "c", added while "a" runs, waits its turn behind
    // "b".
    OriginQuick::AddActionAndCountdown(second, 0.f);
    RunFor(1);
    EXPECT_EQ(ran, "abc");
}

TEST_F(ChinaChannel, UndeliveredOrdersAreKeptByIdEvenOverABrokenRecord) {
    // A record that cannot be parsed counts as empty and does not block later changes. From there
    // "1" is overwritten by its newer text, and "2" is removed by the true flag.
    adapter().InitReplenishment("[oops");
    adapter().ModifyReplenishment("1", "old", false);
    adapter().ModifyReplenishment("2", "other", false);
    adapter().ModifyReplenishment("1", "new", false);
    adapter().ModifyReplenishment("2", "", true);
    EXPECT_EQ(adapter().replenishmentJsonString(), R"({"1":"new"})");
}

TEST_F(ChinaChannel, TheMonthsSpendingIsResetOnlyInANewMonth) {
    // A year ago falls in the same month of the calendar, so comparing month numbers alone would
    // wrongly keep the 30.
    for (const auto& [lastReset, left] : {std::pair{DateTime::UtcNow(), 30}, {DateTime::UtcNow().AddYears(-1), 0}}) {
        Preferences::SetInt("OfficeMonthPay", 30);
        Preferences::SetString("OfficeMonthPayTime", std::to_string(lastReset.unixSeconds()));
        GVOfficialManager::CreateInstance(true);
        GVOfficialManager::instance()->GetServerEvent();
        EXPECT_EQ(Preferences::GetInt("OfficeMonthPay"), left);
    }
}

TEST_F(ChinaChannel, ThePromotionAddressesAreKeptOnceEachInOrderAndOnlyFromAList) {
    const Ptr<PlatformChannelSDKManager> hub = PlatformChannelSDKManager::ShareInstance();
    // A reference to the manager's own list, so each check below sees what the hub has just
    // stored.
    std::vector<std::string>& urls = CNConnectionManager::SharedInstance()->adsUrls;
    hub->OnGetAdsResponse({}, TestJson("['a', 'b', 'a', 'c', 'b']"));
    EXPECT_EQ(urls, (std::vector<std::string>{"a", "b", "c"}));
    // An empty list, an object and a bare string all leave the earlier addresses in place.
    for (const char* reply : {"[]", "{'a': 1}", "'a'"}) {
        hub->OnGetAdsResponse({}, TestJson(reply));
        EXPECT_EQ(urls, (std::vector<std::string>{"a", "b", "c"})) << reply;
    }
}

TEST(KPXTool, AmountsAreShortened) {
    // The unit is chosen before rounding: 999999 is 999.999K, which rounds to 1000K and does not
    // become 1M. A thousand million is written out in full.
    const std::pair<int64_t, const char*> cases[] = {
        {999, "999"}, {1500, "1.5K"}, {999999, "1000K"}, {2500000, "2.5M"}, {1000000000, "1000000000"}};
    for (const auto& [amount, text] : cases) EXPECT_EQ(KPXTool::FormatCurrencyString(amount, 1), text);
}

TEST(KPXTool, TheWeekTurnsOnMondayAtTheGivenHour) {
    const auto turned = [](int lastDay, int lastHour, int day, int hour) {
        return KPXTool::CheckNeedRefreshByTime({2025, 5, lastDay, lastHour}, {2025, 5, day, hour}, DayOfWeek::Monday,
                                               5);
    };
    // The 12th is a Monday.
    EXPECT_TRUE(turned(12, 3, 12, 6));
    EXPECT_FALSE(turned(12, 3, 12, 4));
    EXPECT_FALSE(turned(13, 9, 16, 9));
    EXPECT_FALSE(turned(16, 9, 19, 4));
    // The turn includes its own hour: on Monday the 19th, 4 o'clock is still the old week and 5
    // o'clock is the new one.
    EXPECT_TRUE(turned(16, 9, 19, 5));
}

TEST_F(ChinaChannel, EachTierHasItsIconAndAnUnknownOneNone) {
    for (int tier = 0; tier <= 6; ++tier) EXPECT_TRUE(KPXTool::tierIcon(fmt::format("tier_{}", tier))) << tier;
    // A name without an icon gives an empty result, which callers can test for.
    EXPECT_FALSE(KPXTool::tierIcon("tier_9"));
}

}  // namespace

}  // namespace game
