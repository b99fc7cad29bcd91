/*
 * Runs the app-store adapters through login, payment, certification and exit against a simulated
 * phone and pay server. The hub installs an adapter by name; a payment first creates an order at
 * the server, the adapter keeps a record of it, and then the phone is asked to pay. A confirmed
 * order is delivered either as the answer to the purchase or through the replacement receiver, and
 * in the fixture both ends claim the delivery before giving gems. Hub, phone and managers are
 * shared, so the channel has to be installed and the phone's answer set before a purchase starts,
 * and Settle has to run before results are read.
 */
#include "engine/base/Preferences.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "game/china/platform/GVOfficialManager.h"
#include "game/china/platform/channel/EventHandle.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/china/platform/channels/PlatformChannelOfficial.h"
#include "game/china/platform/channels/StoreChannels.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ShopEvents.h"
#include "game/live/LiveFixture.h"
#include "game/menus/navigation/MenuNavigationButton.h"
#include "game/profile/PersistenceFacade.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/popups/SimplePopups.h"
#include "standin/backend/routes/Orders.h"
#include "standin/phone/Phone.h"
#include "standin/phone/Prompt.h"

namespace game {
namespace {

using standin::Phone;

const std::string PACK = "com.tesvor.gv.pack.jianmianli1";
constexpr int GEMS = 20;

/// A phone with one app store's edition of the game, and a shop that grants a pack of gems for each delivery.
class StoreChannelFixture : public LiveFixture {
protected:
    // The pack is added to the shared definitions under its own sku. Its refPrice of 6 is the
    // price the tests hand to callSDKPay.
    StoreChannelFixture() {
        (*DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::SHOP_PACKS))[PACK] =
            std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", PACK}, {"refPrice", "6"}});
        // Every answer is recorded, failures too, so a test can check both how many answers came
        // and in what order; gems follow a success alone.
        Messenger::AddListener<MessengerEvents::BUY_CN_OFFER>([this](bool success, const std::string&) {
            answers.push_back(success);
            if (success) Grant();
        });
        // The second way to a delivery, for an order that is confirmed outside the purchase that
        // made it. A test may set its own receiver in place of this one.
        PurchaseRoad::SetReplacementReceiver([](const PaidOrder&) { Grant(); });
        // Gains are counted from this balance, so the profile's starting gems do not matter.
        m_gemsBefore = user().GetCurrency(Currency::HARD);
    }

    // The phone gets its store before the hub installs the adapter, and the login is settled
    // before returning, so a test starts with a player who is logged in.
    void Install(const std::string& name) {
        Phone::current()->SetStoreChannel(name);
        hub().InstallChannel(name);
        hub().callSDKLogin();
        Settle();
    }

    static PlatformChannelSDKManager& hub() { return *PlatformChannelSDKManager::ShareInstance(); }
    static IPlatformChannelBase& adapter() { return *hub().currentPlatformChannel(); }
    // The records are a JSON object keyed by order number, so its size is the number of orders
    // still open. Anything that is not an object counts as none.
    static size_t pending() {
        const Json records = Json::Parse(adapter().replenishmentJsonString());
        return records.isObject() ? records.size() : 0;
    }
    // The answer is set first because the phone may be asked as soon as callSDKPay runs. Gems,
    // answers and records are settled on return.
    void Buy(Phone::Answer answer) {
        Phone::current()->SetAnswer(Phone::Request::Payment, answer);
        hub().callSDKPay(PACK, "6");
        Settle();
    }
    int64_t gemsGained() const { return user().GetCurrency(Currency::HARD) - m_gemsBefore; }

    std::vector<bool> answers;

private:
    // Both delivery routes end here. Gems are earned when ClaimDelivery returns true, so a success
    // answer alone is not enough; granting without the claim would hide a double delivery or
    // invent one.
    static void Grant() {
        if (PurchaseRoad::ClaimDelivery()) user().EarnCurrency(Currency::HARD, GEMS, true, EEconomyGroup::UNKNOWN);
    }

    int64_t m_gemsBefore = 0;
};

class EachStoreChannel : public StoreChannelFixture, public testing::WithParamInterface<std::string> {};

TEST_P(EachStoreChannel, IsPaidThroughOnceAndRefusedOnce) {
    Install(GetParam());
    ASSERT_FALSE(adapter().openId().empty());
    // The login leaves the player certified on every channel tested here but xiaomi, for which
    // either state is accepted.
    EXPECT_TRUE(adapter().isRealName() || GetParam() == "xiaomi");

    // A paid order is created once, closed once and leaves no record. A closing that failed would
    // show up here as a pending order.
    Buy(Phone::Answer::Yes);
    EXPECT_EQ(answers, std::vector{true});
    EXPECT_EQ(gemsGained(), GEMS);
    EXPECT_EQ(backend().CountRequests("/pay/createorder/"), 1);
    EXPECT_EQ(backend().CountRequests("/pay/closeorder/"), 1);
    EXPECT_EQ(pending(), 0u);

    Buy(Phone::Answer::No);
    EXPECT_EQ(answers, (std::vector{true, false}));
    EXPECT_EQ(gemsGained(), GEMS);
    // A refused payment's order waits for the pay server's word on it.
    EXPECT_EQ(pending(), 1u);
    // Asking about the refused order must not deliver it: the total stays at the 20 gems of the
    // first purchase instead of reaching 40.
    adapter().QueryOrder();
    Settle();
    EXPECT_EQ(gemsGained(), GEMS);
}

// The stores whose code asks before the game closes take the back key of the title from the game's own question.
TEST_P(EachStoreChannel, TheTitlesBackKeyAsksThroughTheStoreWhereTheStoreHasItsOwnQuestion) {
    // Six of the twelve channels ask for themselves. The others leave the test after the first
    // press, once the game's own popup is found open.
    const std::set<std::string, std::less<>> ownQuestion{"4399", "oppo", "uc", "vivo", "wex", "xiaomi"};
    const bool asksItself = ownQuestion.contains(GetParam());
    Install(GetParam());
    Make<ExitGameBackButtonHandler>();
    // Press and release come in separate frames so that the handler sees both changes; the three
    // frames after them give a question time to open.
    const auto pressBack = [this] {
        Input::Inject(input::KeyChange{Key::Escape, true});
        RunFrames(1);
        Input::Inject(input::KeyChange{Key::Escape, false});
        RunFrames(3);
    };
    // Looked up afresh on each call, since the prompt goes away once it is answered and a kept
    // pointer would outlive it.
    const auto storeQuestion = [] {
        const std::vector<standin::Prompt*> prompts = Scenes::FindComponents<standin::Prompt>();
        return prompts.empty() ? nullptr : prompts.front();
    };

    pressBack();
    EXPECT_EQ(PopupManager::GetOpenPopup(PopupExitGameConfirmation::PATH) != nullptr, !asksItself);
    EXPECT_EQ(storeQuestion() != nullptr, asksItself);
    EXPECT_FALSE(Engine::quitRequested());
    if (!asksItself) return;

    storeQuestion()->object().FindDescendant("no")->GetComponent<Button>()->Press();
    RunFrames(3);
    EXPECT_FALSE(storeQuestion());
    EXPECT_FALSE(Engine::quitRequested()) << "the player stays";
    // The yes below is expected to quit with an EventHandle named ChannelSdk in the scene; the no
    // above is answered without one.
    Make<EventHandle>("ChannelSdk");
    pressBack();
    storeQuestion()->object().FindDescendant("yes")->GetComponent<Button>()->Press();
    RunFrames(3);
    EXPECT_TRUE(Engine::quitRequested());
    // The store's question takes the place of the game's own, so the second must not turn up
    // beside it.
    EXPECT_FALSE(PopupManager::GetOpenPopup(PopupExitGameConfirmation::PATH));
}

// Each name is passed to Install as the channel, so the two tests above make 24 cases. A new
// channel needs its name here, and in ownQuestion if it asks by itself.
INSTANTIATE_TEST_SUITE_P(StoreChannels, EachStoreChannel,
                         testing::Values("official", "baidu", "233", "4399", "huawei", "migu", "mmy", "oppo", "uc",
                                         "vivo", "wex", "xiaomi"));

using StoreChannels = StoreChannelFixture;

TEST_F(StoreChannels, AnOrderIsOnTheDiskBeforeTheChannelIsAskedToPay) {
    Install("vivo");
    std::string onDisk;
    // This runs in place of the store's payment, at the moment the channel is asked. Unload drops
    // the preferences held in memory, so GetString has to read what was really written; without it
    // an order not yet saved would pass.
    Phone::current()->ProvideAction("KestioActivity", "payVivo", [&](const Json&) {
        Preferences::Unload();
        onDisk = Preferences::GetString(StoreChannelBase::PENDING_COPY_KEY);
    });
    PersistenceFacade::instance()->Save_Request(true);  // a save under way ignores the adapter's own
    hub().callSDKPay(PACK, "6");
    Settle();
    EXPECT_TRUE(Json::Parse(onDisk).isObject() && Json::Parse(onDisk).size() == 1) << onDisk;
}

TEST_F(StoreChannels, AnOrderThatTheServerRefusesOrLeavesUnnumberedIsNeitherKeptNorPaid) {
    Install("vivo");
    int asked = 0;
    Phone::current()->ProvideAction("KestioActivity", "payVivo", [&](const Json&) { ++asked; });
    // The first two replies give no usable order number, and the third gives one under errcode 3,
    // so the number and the code are each tested alone.
    for (const char* reply :
         {R"({"errcode":-1,"data":{"signature":"s"}})", R"({"errcode":-1,"data":{"cpOrderNumber":"","signature":"s"}})",
          R"({"errcode":3,"data":{"cpOrderNumber":"vivo_9","signature":"s"}})"}) {
        SCOPED_TRACE(reply);
        // The fixture's answers build up over the loop; cleared here, each reply must bring
        // exactly one failure of its own.
        answers.clear();
        // Limited to the creation of orders and sent with status 200, so it is the body that gets
        // refused and not the HTTP status.
        backend().SetFault({.kind = Fault::Kind::Status, .only = "/pay/createorder", .status = 200, .body = reply});
        hub().callSDKPay(PACK, "6");
        Settle();
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_EQ(pending(), 0u);
        EXPECT_EQ(asked, 0);
    }
    // With the fault gone the same call gets through, which shows that the refusals came from the
    // replies. The action only counts and gives no answer, so the order stays pending.
    backend().SetFault({});
    hub().callSDKPay(PACK, "6");
    Settle();
    EXPECT_EQ(asked, 1) << "a numbered order is paid";
    EXPECT_EQ(pending(), 1u);
}

TEST_F(StoreChannels, APlayerOfWhomTheServerHasNoRecordIsNoLongerTakenForCertified) {
    Install("official");
    ASSERT_TRUE(adapter().isRealName());
    // The assertion above makes this a real change: the player was certified, and a readable reply
    // with errcode 8 takes that away.
    backend().SetFault(
        {.kind = Fault::Kind::Status, .only = "/pay/getrealnameinfo_gov", .status = 200, .body = R"({"errcode":8})"});
    adapter().getRealNameInfo();
    Settle();
    EXPECT_FALSE(adapter().isRealName());
}

TEST_F(StoreChannels, APaymentConfirmedLaterIsDeliveredOnceAfterARestart) {
    Install("xiaomi");
    // The player pays, but the order cannot be looked up, so the purchase is answered as failed
    // and no gems are given. The record is what lets it be delivered later.
    backend().SetFault({.kind = Fault::Kind::Status, .only = "/pay/queryorder"});
    Buy(Phone::Answer::Yes);
    EXPECT_EQ(answers, std::vector{false});
    EXPECT_EQ(gemsGained(), 0);

    // The profile is read again, as at a start, and the servers are back.
    const std::string saved = adapter().replenishmentJsonString();
    hub().InstallChannel("xiaomi");
    adapter().InitReplenishment(saved);
    backend().SetFault({});
    // The first round delivers the order and the second must find nothing left to deliver, so the
    // gain is 20 and not 40.
    for (int logins = 0; logins < 2; ++logins) {
        hub().callSDKLogin();
        adapter().QueryOrder();
        Settle();
    }
    EXPECT_EQ(gemsGained(), GEMS);
    EXPECT_EQ(pending(), 0u);
}

TEST_F(StoreChannels, TheChannelsWordAloneDeliversNothing) {
    Install("oppo");
    Phone::current()->SetAnswer(Phone::Request::Payment, Phone::Answer::Yes);
    Phone::current()->ProvideAction("KestioActivity", "DoPay", [](const Json&) {});  // takes no money
    hub().callSDKPay(PACK, "6");
    Settle();
    const Json records = Json::Parse(adapter().replenishmentJsonString());
    ASSERT_EQ(records.size(), 1u);
    // The key of the only record is the order number; the messages below name a real open order,
    // not an unknown one.
    const std::string id(records.members()[0].first);
    // Success is claimed for the order in two ways, by the pay result with either type and by
    // callback code 32. The server has seen no payment, so the record stays open and no gems come.
    // The doubled braces are fmt's escape for single ones.
    for (const char* type : {"0", "1"}) {
        hub().CheckPayResultCallback(Json::Object({{"status", "0"}, {"orderID", id}, {"type", type}}).ToString());
        hub().PlatformChannelCallBack(fmt::format("32;{{cpOrder={}, productId={}}}", id, PACK));
        Settle();
    }
    EXPECT_EQ(gemsGained(), 0);
    EXPECT_EQ(pending(), 1u);
}

TEST_F(StoreChannels, AConfirmationDeliversItsOwnOrdersProduct) {
    Install("233");
    // Its price equals that of PACK, so the price cannot tell the two orders apart.
    const std::string other = "com.tesvor.gv.pack.jianmianli2";
    (*DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::SHOP_PACKS))[other] =
        std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", other}, {"refPrice", "6"}});
    std::vector<std::string> delivered;
    // Replaces the fixture's receiver and notes the product instead of giving gems. Purchases
    // answered directly still go to the fixture's listener, so the first one, of other, does not
    // appear in delivered.
    PurchaseRoad::SetReplacementReceiver([&](const PaidOrder& order) {
        if (PurchaseRoad::ClaimDelivery()) delivered.push_back(order.productId);
    });
    Phone::current()->SetAnswer(Phone::Request::Payment, Phone::Answer::Yes);
    hub().callSDKPay(other, "6");
    Settle();  // delivered through the store
    Phone::current()->SetAnswer(Phone::Request::Payment, Phone::Answer::Fail);
    hub().callSDKPay(PACK, "6");
    Settle();
    // An earlier order is confirmed while another purchase waits: it is that order that is delivered.
    const Json records = Json::Parse(adapter().replenishmentJsonString());
    ASSERT_EQ(records.size(), 1u);
    // From here the server counts the failed order as paid, which the confirmation below depends
    // on.
    standin::ReportPayment(std::string(records.members()[0].first));
    // There is no Settle between this purchase and the callback, so it is still open when the
    // older order is confirmed. Delivering the product of the current purchase would put other in
    // the list instead of PACK.
    hub().callSDKPay(other, "6");
    hub().PlatformChannelCallBack(
        fmt::format("31;{{orderId={}, transNo=T, cpOrderAmount=600}}", records.members()[0].first));
    Settle();
    EXPECT_EQ(delivered, std::vector{PACK});
}

TEST_F(StoreChannels, AdaptersReadTheirChannelsOwnWay) {
    // These adapters are built directly, without the hub, so each reply reaches one adapter and
    // the states can be compared.
    PlatformChannelHuaWei huawei;
    huawei.loginCallBack(R"({"openId":"abc","authToken":"t"})");
    // HuaWei's openId is not kept as sent: "abc" comes out as a long hex string, so the expected
    // text has to change along with the input.
    EXPECT_EQ(huawei.openId(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The money goes in as 600 and comes out as 6.00, divided by a hundred with two decimals. The
    // call rewrites the caller's parameters too, so the official adapter further down receives
    // them already changed.
    IPlatformChannelBase::Parameters parameters{{"money", "600"}, {"productName", "Gems"}};
    EXPECT_EQ(huawei.PaySDKChannelParams(parameters)["amount"].AsString(), "6.00");
    EXPECT_EQ(parameters.Get("money"), "6.00");

    PlatformChannelOppo oppo;
    oppo.loginCallBack(R"({"userName":"x"})");
    EXPECT_EQ(oppo.openId(), "");
    // Oppo needs both fields: verified is 1 in each reply, but the player is certified only when
    // status is 0.
    oppo.realNameCallBack(R"({"status":"1","verified":"1","age":"30"})");
    EXPECT_FALSE(oppo.isRealName());
    oppo.realNameCallBack(R"({"status":"0","verified":"1","age":"30"})");
    EXPECT_TRUE(oppo.isRealName());
    EXPECT_EQ(oppo.userAge(), 30);

    PlatformChannelXiaoMi xiaomi;
    // For XiaoMi the login itself certifies the player, and a later reply can take that back.
    xiaomi.loginCallBack(R"({"openId":"a"})");
    EXPECT_TRUE(xiaomi.isRealName());
    xiaomi.realNameCallBack(R"({"isRealName":"false"})");
    EXPECT_FALSE(xiaomi.isRealName());

    // 4399 and HuaWei also say whether the player is of age; a reply that does not read changes nothing, on any
    // channel.
    PlatformChannel4399 age4399;
    PlatformChannelHuaWei ageHuaWei;
    const auto answer = [&](std::string_view reply) {
        age4399.realNameCallBack(reply);
        ageHuaWei.realNameCallBack(reply);
        return std::tuple(age4399.isAdault, age4399.isRealName(), age4399.userAge(), ageHuaWei.isAdault,
                          ageHuaWei.isRealName(), ageHuaWei.userAge());
    };
    // "true" and "1" both read as yes. This state differs from an uncertified player of age 0, so
    // a bad reply that reset the fields would be noticed.
    EXPECT_EQ(answer(R"({"isAdault":"true","isRealName":"1","age":"19"})"), std::tuple(true, true, 19, true, true, 19));
    // Three ways not to read: nothing at all, text that is not JSON, and valid JSON that is an
    // array and not an object.
    constexpr std::string_view UNREAD[] = {"", "not a reply", "[1, 2]"};
    for (const std::string_view unread : UNREAD)
        EXPECT_EQ(answer(unread), std::tuple(true, true, 19, true, true, 19)) << unread;
    EXPECT_EQ(answer(R"({"isAdault":"false","isRealName":"false","age":"12"})"),
              std::tuple(false, false, 12, false, false, 12));
    // One reads isRealName and the other status with verified, so the rule about unread replies is
    // tried on both forms.
    PlatformChannel233 store233;
    PlatformChannelOfficial byStatus;
    store233.realNameCallBack(R"({"isRealName":"true","age":"25"})");
    byStatus.realNameCallBack(R"({"status":"0","verified":"1","age":"25"})");
    for (const std::string_view unread : UNREAD) {
        store233.realNameCallBack(unread);
        byStatus.realNameCallBack(unread);
        EXPECT_EQ(std::tuple(store233.isRealName(), store233.userAge(), byStatus.isRealName(), byStatus.userAge()),
                  std::tuple(true, 25, true, 25))
            << unread;
    }

    PlatformChannelOfficial official;
    for (const auto& [channel, expected] : {std::pair{PayChannel::WxPay, "wx"}, {PayChannel::AliPay, "alipay"}}) {
        // The official adapter takes its payment channel from the shared manager, so each value is
        // set before the parameters are built.
        GVOfficialManager::instance()->setPayChannelType(channel);
        EXPECT_EQ(official.PaySDKChannelParams(parameters)["loginchannel"].AsString(), expected);
    }
    official.loginCallBack(R"({"loginType":"1","errCode":"0","code":"c"})");
    Settle();
    EXPECT_EQ(GVOfficialManager::instance()->LoginChannelType(), LoginChannel::AlipayLogin);
    EXPECT_EQ(backend().CountRequests("/sns/"), 0);
    // The login above left the shared manager on Alipay; put back so that later code does not
    // start from it.
    GVOfficialManager::instance()->setLoginChannelType(LoginChannel::WxLogin);

    std::vector<std::string> calls;
    for (const char* method : {"callRewardVideoAds", "callInterstitialAds"}) {
        Phone::current()->ProvideAction("KestioActivity", method,
                                        [&](const Json& arguments) { calls.push_back(arguments[0].AsString()); });
    }
    PlatformChannelUC uc;
    // The type is translated per store. UC passes 4 on and turns the other two into 3; 4399 maps
    // interstitial 10 to 10003 and 8 to 10002, and reward 2 to 10004. Only the first argument of
    // each call is kept.
    for (const char* type : {"4", "7", ""}) uc.CallSDKRewardVideoAds(type);
    PlatformChannel4399 store4399;
    for (const char* type : {"10", "8"}) store4399.CallSDKInterstitialAds(type);
    store4399.CallSDKRewardVideoAds("2");
    EXPECT_EQ(calls, (std::vector<std::string>{"4", "3", "3", "10003", "10002", "10004"}));

    // Every ad answers true; the banners and splashes of UC (and Oppo) make no call.
    calls.clear();
    // method is captured by value because the loop variable has moved on by the time the action
    // runs.
    for (const char* method : {"callBannerAds", "callSplashAds"}) {
        Phone::current()->ProvideAction("KestioActivity", method,
                                        [&calls, method](const Json&) { calls.emplace_back(method); });
    }
    EXPECT_TRUE(uc.CallSDKSplashAds());
    EXPECT_TRUE(uc.CallSDKBannerAds());
    EXPECT_TRUE(store4399.CallSDKSplashAds());
    EXPECT_TRUE(store4399.CallSDKBannerAds());
    // Handlers are in place for all four calls, yet the two entries are those of 4399, in the
    // order it was asked.
    EXPECT_EQ(calls, (std::vector<std::string>{"callSplashAds", "callBannerAds"}));
}

TEST_F(StoreChannels, EachChannelCodeReachesItsAdapterCall) {
    Install("oppo");
    std::string asked;
    for (const char* method : {"Login", "GetVerifiedInfo"})
        Phone::current()->ProvideAction("KestioActivity", method, [&asked, method](const Json&) {
            asked += method;
            asked += ' ';
        });
    int exits = 0;
    // Counting here takes the place of a real exit, so the test can go on after code 91.
    Phone::current()->ProvideAction("ChannelSdk", "exit", [&](const Json&) { ++exits; });

    // A message is a code, a semicolon and its data. The exchange empties asked, so each later
    // check sees just the calls made since.
    hub().PlatformChannelCallBack("13;{}");
    EXPECT_EQ(std::exchange(asked, ""), "Login ") << "a cancelled login is started again";
    hub().PlatformChannelCallBack("91;{}");
    EXPECT_EQ(exits, 1);

    // Each status code hands its data to the adapter, which keeps what it says; 302 and 305 change nothing.
    const std::pair<const char*, bool> statuses[] = {
        {"301;{status=0, verified=0, age=30}", false}, {"303;{status=0, verified=1, age=30}", true},
        {"302;{status=0, verified=0, age=30}", true},  {"304;{status=0, verified=0, age=30}", false},
        {"305;{status=0, verified=1, age=30}", false}, {"306;{status=0, verified=1, age=30}", true},
        {"301;{status=0, verified=0, age=30}", false}};
    for (const auto& [message, realName] : statuses) {
        hub().PlatformChannelCallBack(message);
        EXPECT_EQ(adapter().isRealName(), realName) << message;
    }
    // None of the status codes above may start a login or a new query.
    EXPECT_EQ(asked, "");
    hub().PlatformChannelCallBack("307;{}");
    EXPECT_EQ(asked, "GetVerifiedInfo ") << "a finished certification is read again";
}

TEST_F(StoreChannels, TheLoginPopupsWeChatButtonClosesItAndStartsTheLogin) {
    // Installed without the fixture's Install, which would log in by itself and spoil the count of
    // logins.
    hub().InstallChannel("official");
    int logins = 0;
    Phone::current()->ProvideAction("KestioActivity", "login", [&](const Json&) { ++logins; });
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(CNPopupNotLoginPopup::PATH);
    RunFrames(2);
    popup->object().FindDescendant("wechat")->GetComponent<Button>()->Press();
    // Gives the popup a second to close before it is looked for.
    RunFor(1);
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(PopupManager::GetOpenPopup(CNPopupNotLoginPopup::PATH));
}

}  // namespace
}  // namespace game
