// How the store adapters take a payment: the order's parameters, the channel's payment, and the pay server's word on
// it. Nothing is delivered before the pay server has said that the order is paid, and then the order's own record.

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/china/platform/GVOfficialManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/PayReply.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/china/platform/channels/ChannelGlue.h"
#include "game/china/platform/channels/StoreChannels.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/net/ServiceSettings.h"

namespace game {

using namespace ChannelGlue;

namespace {

// Settings of the channels' own accounts.
constexpr std::string_view HUAWEI_APP_ID = "104338127";
constexpr std::string_view HUAWEI_MERCHANT_ID = "70086000042785123";
constexpr std::string_view VIVO_APP_ID = "3f6d2b8e41c07a95d0e8b7c2a6f1d493";

Ptr<PlatformChannelSDKManager> Hub() {
    return PlatformChannelSDKManager::ShareInstance();
}

// The slash is added here, so the setting must come without one and callers append a bare path,
// such as "callback/huawei". The setting is read on each call.
std::string PayServerUrl() {
    return ServiceSettings::instance()->m_payServerUrl + "/";
}

/// Fen as yuan with two decimals: "600" is "6.00".
std::string Yuan(std::string_view fen) {
    // Text that is not a number counts as 0 and gives "0.00". The padding keeps the zero of small
    // remainders: "1205" is 12 and 5, so "12.05", and "5" is "0.05".
    const int amount = Numbers::ParseInt(fen).value_or(0);
    return fmt::format("{}.{:02}", amount / 100, amount % 100);
}

std::string Get(const StoreChannelBase::Parameters& parameters, std::string_view key) {
    return parameters.Get(std::string(key));
}

/// The framework's plain reading of a record: its members as texts.
Json Parsed(std::string_view record) {
    return ParseObject(record);
}

}  // namespace

// What they share

void StoreChannelBase::EndFailed(bool showPopup) {
    // productid is non-empty while a purchase is in progress. The guard matters for confirmations
    // that start from a query after a login: they reach this method too, and with nothing being
    // bought there is no purchase to report as failed.
    if (!PlatformChannelSDKManager::productid.empty()) Hub()->IAP_Failed(showPopup);
}

// The one place where an order is asked about and acted on: the channels' callbacks build a
// Confirmation and end here. Its fields are given by position: channelApp, channelSdk, orderId,
// transactionId, amount, and for XiaoMi a body. The amount is in fen for the channels that convert
// it, so a new channel must bring its own unit into line before calling.
void StoreChannelBase::Confirm(Confirmation confirmation) {
    PlatformChannelSDKManager::orderid = confirmation.orderId;
    // The confirmation is captured by value because the reply comes after this method has
    // returned. The channel itself is captured as a pointer and has to be alive when the reply
    // arrives.
    const auto onReply = [this, confirmation](const Json&, const Json& reply) {
        const std::string& id = confirmation.orderId;
        // No reply says nothing about the order, so its record is kept and a later query can
        // settle it.
        if (reply.isNone()) return EndFailed(true);
        const PayReply answer(reply);
        // Both conditions must hold. A paid reply that does not pass the check falls through to
        // the branches below, and none of those delivers anything.
        if (answer.Says("paid") && KPXManager::PaymentSafetyVerify(id, answer.data)) {
            // What is delivered comes from the record made with the order, not from the reply. It
            // also stops repeats: once an order's record is gone, a second "paid" for the same id
            // ends here.
            const Json record = PendingOrder(id);
            if (record.isNone()) return EndFailed(false);  // nothing says what was bought
            // Runs before the delivery and before the order is closed, because a channel's
            // override may still look up the pending record, as Wex does for the product's name.
            OnConfirmed(confirmation, answer.data);
            const std::string product = Field(record, "productId");
            GVTrackingManager::Instance()->Notify_ChannelIAPVerification(
                confirmation.channelApp, confirmation.channelSdk, id, confirmation.transactionId,
                Numbers::ParseInt(confirmation.amount).value_or(0), product);
            // Worked out before Deliver, since a delivery can end the purchase and empty
            // productid, after which the comparison would fail. It is false for an old order found
            // by a query while another product is being bought, so that purchase is left alone.
            const bool inProgress = !product.empty() && product == PlatformChannelSDKManager::productid;
            // The close request depends on Deliver's result. If the goods were not handed over,
            // the order stays open and its record stays pending for the next query.
            if (PurchaseRoad::Deliver({id, product, Field(record, "extendInfo")}, inProgress))
                Hub()->SendCloseOrderRequest(id);
            if (inProgress) EndFailed(false);  // unless it was delivered, which ended it
        } else if (answer.Says("closed") || answer.FailsWith(PayReply::ORDER_VOID)) {
            // A closed or void order can't be paid any more, so its record is removed. Otherwise
            // each later query would ask about it again.
            ModifyReplenishment(id, "", true);
            EndFailed(false);
        } else if (answer.succeeded()) {
            EndFailed(false);  // not paid yet: the next query after a login looks again
        } else {
            EndFailed(true);
        }
    };
    // The reply handler travels with the hub's pointer. The amount goes along with the order id,
    // so a channel that reports a wrong amount would be asking about a different sum than the one
    // ordered.
    CNConnectionManager::SharedInstance()->SendPayChannelHttpRequest(
        CNProtocol::QUERYORDER, confirmation.channelApp, {Hub().get(), onReply},
        {confirmation.orderId, confirmation.amount}, confirmation.body);
}

// Shared by the channels that pay through WeChat Pay or Alipay. The pay type is read at the time
// of the call, so it has to be set beforehand; a type other than AliPay is sent as "wx".
Json StoreChannelBase::OfficialPayBody(const Parameters& parameters, std::string_view descPrefix) const {
    const bool alipay = GVOfficialManager::instance()->PayChannelType() == PayChannel::AliPay;
    return Json::Object({{"amount", Get(parameters, "money")},
                         {"loginchannel", alipay ? "alipay" : "wx"},
                         {"productdesc", std::string(descPrefix) + Get(parameters, "productName")}});
}

// 233

Json PlatformChannel233::PaySDKChannelParams(Parameters& parameters) {
    // The pay type is written to the caller's parameters as well as to the body, so the two agree.
    parameters["payType"] = "1";
    // The user and session ids are the ones that loginCallBack stored, so a login must have come
    // back before an order is made.
    return Json::Object({{"cpUid", m_openId},
                         {"cpSid", m_authToken},
                         {"productName", Get(parameters, "productName")},
                         {"productCode", Get(parameters, "productId")},
                         {"productCount", Get(parameters, "count")},
                         {"payAmount", Get(parameters, "money")},
                         {"payType", "1"},
                         {"voucherId", ""}});
}

void PlatformChannel233::Pay(std::string_view json) {
    ACTIVITY.Call("pay233", {json});
}

void PlatformChannel233::paySdkCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    // An unreadable answer ends the purchase without a popup and leaves the record in place, so
    // that the order can still be asked about later.
    if (data.isNone()) return EndFailed(false);
    Confirm({"233", "233", Field(data, "orderId"), Field(data, "transNo"), Field(data, "cpOrderAmount")});
}

// 4399

Json PlatformChannel4399::PaySDKChannelParams(Parameters& parameters) {
    return Json::Object({{"amount", Get(parameters, "money")}});
}

void PlatformChannel4399::Pay(std::string_view json) {
    const Json record = Parsed(json);
    // The activity reads this array by position. The empty texts hold the second, fifth and sixth
    // places and can't be dropped without shifting the others. The money goes in as the record has
    // it, with no conversion to yuan.
    ACTIVITY.Call("pay", {HuaWeiArray({Field(record, "productName"), "", Field(record, "money"),
                                       Field(record, "cpOrderNumber"), "", ""})});
}

void PlatformChannel4399::paySdkCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return EndFailed(false);
    // The record stays: a channel that reports a failure may still have taken the money.
    if (Field(data, "info").starts_with("fail")) return EndFailed(false);
    payDone(Field(data, "orderId"), Field(data, "transNo"), true);
}

// The channel's callback gives no amount that is used here, so the sum comes from the pending
// record. An order without a record is dropped at once, with no query sent.
void PlatformChannel4399::payDone(const std::string& cpOrderNumber, const std::string& transactionID, bool) {
    const Json record = PendingOrder(cpOrderNumber);
    if (record.isNone()) return;
    PlatformChannelSDKManager::orderid = cpOrderNumber;
    // Reading the text as a number and writing it back gives a plain integer: "600" stays "600",
    // and a missing or unreadable sum becomes "0".
    const std::string money = std::to_string(Numbers::ParseInt(Field(record, "money")).value_or(0));
    Confirm({"4399", "4399", cpOrderNumber, transactionID, money});
}

// HuaWei, whose purchases are confirmed and then consumed.

Json PlatformChannelHuaWei::PaySDKChannelParams(Parameters& parameters) {
    // This channel is paid in yuan, so "600" becomes "6.00". The converted text also replaces the
    // caller's "money", which keeps it equal to the body's "amount". Code that reads "money" after
    // this must not convert it a second time.
    const std::string yuan = Yuan(Get(parameters, "money"));
    parameters["money"] = yuan;
    return Json::Object({{"productDesc", Get(parameters, "productDesc")},
                         {"country", "CN"},
                         {"amount", yuan},
                         {"sdkChannel", 3},
                         {"urlver", "2"},
                         {"merchantId", HUAWEI_MERCHANT_ID},
                         {"requestId", ""},
                         {"currency", "CNY"},
                         {"applicationID", HUAWEI_APP_ID},
                         {"productName", Get(parameters, "productName")},
                         {"url", PayServerUrl() + "callback/huawei"}});
}

void PlatformChannelHuaWei::Pay(std::string_view json) {
    const Json record = Parsed(json);
    // The order of the four texts is what the activity expects: order number, product id, product
    // name, money.
    ACTIVITY.Call("pay", {javaArrayFromCS({Field(record, "cpOrderNumber"), Field(record, "productId"),
                                           Field(record, "productName"), Field(record, "money")})});
}

void PlatformChannelHuaWei::QueryOrder() {
    // Replaces the shared walk over the pending records: the activity is asked for unfinished
    // purchases instead, and no request goes to the pay server from here.
    ACTIVITY.Call("replacementOrder");
}

// Takes a purchase apart and passes it on to be confirmed and consumed. The member "info" is JSON
// kept as text inside the JSON, so it is parsed in a second step to get the product id. If either
// layer doesn't read, the consume fails and nothing is delivered from here.
void PlatformChannelHuaWei::onPaySuccess(std::string_view jsonString, bool isPay) {
    const Json data = ParseObject(jsonString);
    const Json info = ParseObject(Field(data, "info"));
    if (data.isNone() || info.isNone()) {
        Log::Warning("PlatformChannelHuaWei: a purchase that does not read");
        return doConsumeFail(isPay);
    }
    // The signature belongs to the exact text of "info", so that text is sent on as it was
    // received. Building it again from the parsed object could change spacing or member order, and
    // the signature would no longer match.
    doConsume({.channelName = "huawei",
               .channel_sdk = "HuaWei",
               .transactionID = Field(data, "transNo"),
               .orderID = Field(data, "orderId"),
               .productID = Field(info, "productId"),
               .purchaseToken = Field(data, "purchaseToken"),
               .queryData = Json::Object(
                   {{"inAppDataSignature", Field(data, "SIGN")}, {"inAppPurchaseData", Field(data, "info")}}),
               .isPay = isPay});
}

void PlatformChannelHuaWei::callConsumeOwnedPurchase(std::string_view purchaseToken) {
    ACTIVITY.Call("consumeOwnedPurchase", {purchaseToken});
}

// MiGu

Json PlatformChannelMiGu::PaySDKChannelParams(Parameters& parameters) {
    // Must come before the body is built: OfficialPayBody reads this setting, and in the other
    // order "loginchannel" would carry whatever type was set last.
    GVOfficialManager::instance()->setPayChannelType(PayChannel::AliPay);
    return OfficialPayBody(parameters, "Gorvland咪咕版-");
}

void PlatformChannelMiGu::Pay(std::string_view json) {
    ACTIVITY.Call("AlipayPay", {json, true});
}

void PlatformChannelMiGu::paySdkCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return EndFailed(true);
    // The transaction id is under "transaction" here, as with Wex, while other channels call it
    // "transNo".
    Confirm({"migu", "MiGu", Field(data, "orderId"), Field(data, "transaction"), Field(data, "cpOrderAmount")});
}

// MoMoYu

Json PlatformChannelMoMoYu::PaySDKChannelParams(Parameters& parameters) {
    // The openid is the one stored by the login, so the order must follow a login that has come
    // back.
    return Json::Object(
        {{"amount", Get(parameters, "money")}, {"openid", m_openId}, {"productdesc", Get(parameters, "productName")}});
}

void PlatformChannelMoMoYu::Pay(std::string_view json) {
    // An unreadable record stops the payment before the activity is called. The session id passed
    // below comes from loginCallBack, so paying before a login would send it empty.
    const Json record = Parsed(json);
    if (record.isNone()) {
        Log::Error("PlatformChannelMoMoYu Pay Error.");
        return EndFailed(true);
    }
    // The channel signs the session and order itself: "sig_items" is its session id.
    ACTIVITY.Call("DoPay", {ssId, Field(record, "cpOrderNumber"), Field(record, "money")});
}

void PlatformChannelMoMoYu::paySdkCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return EndFailed(true);
    // This channel and Oppo spell the key "orderID"; most others use "orderId". The keys are read
    // by exact name, so the spelling matters.
    Confirm({"mmy", "MoMoYu", Field(data, "orderID"), Field(data, "transNo"), Field(data, "cpOrderAmount")});
}

// Oppo, which keeps its pending orders in a preference too, and asks for them once a run.

Json PlatformChannelOppo::PaySDKChannelParams(Parameters& parameters) {
    // The address goes into the parameters and not into the returned body. Pay later takes it from
    // its record under the same name.
    parameters["notifyUrl"] = PayServerUrl() + "callback/oppo";
    return Json::Object({{"amount", Get(parameters, "money")}});
}

void PlatformChannelOppo::Pay(std::string_view json) {
    const Json record = Parsed(json);
    if (record.isNone()) {
        Log::Error("PlatformChannelOppo Pay Error.");
        return EndFailed(true);
    }
    // The amount is passed as a number and without conversion, unlike UC, which takes yuan as
    // text. The empty text holds the fifth place.
    ACTIVITY.Call("DoPay", {Number(record, "money"), Field(record, "productDesc"), Field(record, "productName"),
                            Field(record, "cpOrderNumber"), "", Field(record, "notifyUrl")});
}

void PlatformChannelOppo::InitReplenishment(std::string_view text) {
    const Json records = ParseObject(text);
    // A record under an empty key does not count, so a text such as {"": "x"} is treated like one
    // without orders.
    const bool named = std::ranges::any_of(records.members(), [](const auto& member) { return !member.first.empty(); });
    // With no named order in the given text, the one kept in this channel's own preference is used
    // instead. The shared step runs in both cases, so the pending copy is merged in either way.
    if (!named && Preferences::Has(PREFERENCE_KEY))
        return StoreChannelBase::InitReplenishment(Preferences::GetString(PREFERENCE_KEY));
    StoreChannelBase::InitReplenishment(text);
}

void PlatformChannelOppo::ModifyReplenishment(std::string_view orderId, std::string_view json, bool complete) {
    // The shared step comes first because it updates m_replenishmentJsonString, which is then
    // written out whole. The other way round, the preference would lag one change behind.
    StoreChannelBase::ModifyReplenishment(orderId, json, complete);
    Preferences::SetString(PREFERENCE_KEY, m_replenishmentJsonString);
    Preferences::Flush();
}

void PlatformChannelOppo::QueryOrder() {
    // The flag is set by the first call, whatever that query finds. A second login in the same run
    // returns here.
    if (std::exchange(hasQuery, true)) return;
    StoreChannelBase::QueryOrder();
}

void PlatformChannelOppo::paySdkCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return EndFailed(false);
    if (Number(data, "status") != 0) {
        Log::Info("paySdkCallBack Failed, resultCode:{}", Field(data, "resultCode"));
        return EndFailed(false);
    }
    Confirm({"oppo", "Oppo", Field(data, "orderID"), Field(data, "transNo"), Field(data, "cpOrderAmount")});
}

// Handles the channel's answer about an earlier order, as opposed to paySdkCallBack, which handles
// a payment just made. An unreadable answer or an id without a pending record changes nothing.
void PlatformChannelOppo::checkPaySdkCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return;
    const std::string id = Field(data, "orderID");
    if (Number(data, "status") != 0) {
        // Kept whatever the code: the next query after a login says whether it was paid after all.
        Log::Info("checkPaySdkCallBack Failed, resultCode:{}", Number(data, "resultCode"));
        return EndFailed(false);
    }
    const Json record = PendingOrder(id);
    if (record.isNone()) return;
    PlatformChannelSDKManager::orderid = id;
    const int type = Number(data, "type");
    // The answer carries no amount that is used, so the sum comes from the record, and the
    // transaction id is left empty.
    if (type == 0 || type == 1) {
        // The channel's word is not enough: the pay server confirms, and closes the order once it is delivered.
        return Confirm({"oppo", "Oppo", id, "", Field(record, "money")});
    }
    Hub()->SendCloseOrderRequest(id);
}

// UC

Json PlatformChannelUC::PaySDKChannelParams(Parameters& parameters) {
    // Kept in the parameters for Pay to read back, in the same way as Oppo's address.
    parameters["notifyUrl"] = PayServerUrl() + "callback/uc";
    return Json::Object({{"amount", Get(parameters, "money")}});
}

void PlatformChannelUC::Pay(std::string_view json) {
    const Json record = Parsed(json);
    if (record.isNone()) {
        Log::Error("PlatformChannelUC Pay Error.");
        return EndFailed(true);
    }
    // This channel is paid in yuan, so a record of "600" is sent as "6.00". The record itself
    // keeps fen.
    ACTIVITY.Call("DoPay", {Yuan(Field(record, "money")), Field(record, "productDesc"), Field(record, "productName"),
                            Field(record, "cpOrderNumber"), "", Field(record, "notifyUrl")});
}

// "00" is the one status that leads to a confirmation; any other ends the purchase quietly and
// keeps the record. The paid sum comes back in yuan and is turned into fen for the pay server:
// "6.00" becomes "600".
void PlatformChannelUC::paySdkCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return EndFailed(false);
    if (const std::string status = Field(data, "ORDER_STATUS"); status != "00") {
        Log::Info("UC paySdkCallBack Failed status:{}", status);
        return EndFailed(false);
    }
    const float yuan = Numbers::ParseFloat(Field(data, "PAY_MONEY")).value_or(0.f);
    const int fen = static_cast<int>(std::floor(yuan * 100.f));
    Confirm({"uc", "UC", Field(data, "CP_ORDER_ID"), Field(data, "TRADE_ID"), std::to_string(fen)});
}

// ViVo

Json PlatformChannelViVo::PaySDKChannelParams(Parameters& parameters) {
    static constexpr std::pair<std::string_view, std::string_view> FIXED[] = {
        {"balance", "用户余额"},    {"vip", "用户vip等级"}, {"level", "用户角色等级"},
        {"party", "工会"},          {"roleId", "角色ID"},   {"roleName", "角色名"},
        {"serverName", "区服信息"}, {"notifyUrl", ""},      {"extInfo", "扩展参数"},
    };
    Json body =
        Json::Object({{"appId", VIVO_APP_ID}, {"cpOrderNumber", ""}, {"orderAmount", Get(parameters, "money")}});
    // Each pair is set in both the parameters and the body, so the two can't differ. The loop
    // overwrites a value of the same name that the caller had put in the parameters.
    for (const auto& [key, value] : FIXED) {
        parameters[std::string(key)] = std::string(value);
        body.Set(key, value);
    }
    body.Set("productDesc", Get(parameters, "productDesc"));
    body.Set("productName", Get(parameters, "productName"));
    return body;
}

void PlatformChannelViVo::Pay(std::string_view json) {
    ACTIVITY.Call("payVivo", {json});
}

void PlatformChannelViVo::paySdkCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return EndFailed(false);
    // The first name is fixed, while the second is asked from the activity each time and can
    // differ between packages of this channel.
    Confirm({"vivo", ChannelName(), Field(data, "orderId"), Field(data, "transNo"), Field(data, "cpOrderAmount")});
}

// Wex, which reports each confirmed order back to its channel.

Json PlatformChannelWex::PaySDKChannelParams(Parameters& parameters) {
    return OfficialPayBody(parameters, "Gorvland联运版-");
}

void PlatformChannelWex::Pay(std::string_view json) {
    // The player's choice of payment goes along as the enum's number, so the activity depends on
    // those values: reordering PayChannel would change what is started.
    ACTIVITY.Call("payWex", {static_cast<int>(GVOfficialManager::instance()->PayChannelType()), json});
}

void PlatformChannelWex::paySdkCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return EndFailed(true);
    Confirm({"wex", ChannelName(), Field(data, "orderId"), Field(data, "transaction"), Field(data, "cpOrderAmount")});
}

// Called by Confirm once the order is known to be paid and before it is delivered. The pending
// record still exists at that point, and the product's name is taken from it.
void PlatformChannelWex::OnConfirmed(const Confirmation& confirmation, const Json& data) {
    const Json wex = data["wex"];
    const std::string paidTime = Field(wex, "paidTime");
    // Splits the time of payment into day and hour. Doubled spaces leave empty parts, which are
    // removed first so that "A  B" gives "A" and "B" and not "A" and "". With fewer than two parts
    // the whole text serves as both.
    std::vector<std::string> parts = Strings::Split(paidTime, ' ');
    std::erase(parts, "");
    std::string date = parts.size() >= 2 ? parts[0] : paidTime;
    std::string time = parts.size() >= 2 ? parts[1] : paidTime;
    // Matters for the whole-text case: " A" has a single part, so the untrimmed text was taken,
    // and this makes it "A".
    std::erase(date, ' ');
    std::erase(time, ' ');
    ACTIVITY.Call("repOrder", {confirmation.orderId, "platform", Field(wex, "orderNumber"), Field(wex, "orderAmount"),
                               Field(wex, "orderAmount"), Field(PendingOrder(confirmation.orderId), "productName"), "1",
                               date, time, Field(wex, "ip")});
}

// XiaoMi

Json PlatformChannelXiaoMi::PaySDKChannelParams(Parameters& parameters) {
    return Json::Object({{"amount", Get(parameters, "money")}});
}

void PlatformChannelXiaoMi::Pay(std::string_view json) {
    ACTIVITY.Call("payXiaoMi", {json});
}

// The body for a query after a login. It must keep the same members as the one built in
// paySdkCallBack, as both go to the same pay server check. It needs m_openId, so the query has to
// follow the login.
Json PlatformChannelXiaoMi::QueryBody(const Json& record) const {
    return Json::Object({{"amount", Field(record, "money")}, {"channeluid", m_openId}});
}

void PlatformChannelXiaoMi::paySdkCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return EndFailed(false);
    const std::string amount = Field(data, "cpOrderAmount");
    // The one confirmation here that brings its own body, because the query for this channel also
    // names the player.
    Confirm({"xiaomi", "XiaoMi", Field(data, "orderId"), Field(data, "transNo"), amount,
             Json::Object({{"amount", amount}, {"channeluid", m_openId}})});
}

}  // namespace game
