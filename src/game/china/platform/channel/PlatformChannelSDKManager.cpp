/*
 * Connects the game to the installed channel adapter and acts on what the channel reports back.
 * PlatformChannelCallBack parses each message and sends it on by its code to login, payment, ads
 * or the real-name check. For a store channel, an order is created by the pay server, recorded
 * with the adapter, flushed to disk and then paid. Records that remain are settled through
 * OnOrderStatus, which delivers, drops or keeps them by the server's answer. The adapter has to be
 * installed before almost anything else here is called, as its pointer is used unchecked. The hub
 * also holds the recharge total and fetches the promotional pictures and the announcement.
 */
#include "game/china/platform/channel/PlatformChannelSDKManager.h"

#include "engine/base/DateTime.h"
#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "game/analytics/ads/GameAds.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/china/features/offers/CNLimitedActivitiesManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/ChannelAds.h"
#include "game/china/platform/channel/ChannelMessage.h"
#include "game/china/platform/channel/KPXUmengManager.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PayReply.h"
#include "game/china/platform/channel/PlatformChannelCommon.h"
#include "game/china/platform/channel/PlatformChannelEditor.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/china/platform/channels/ChannelGlue.h"
#include "game/china/platform/channels/InstalledChannel.h"
#include "game/china/platform/cloud/IAPRechargeRewards_CN.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

// An unpaid order survives this many unpaid answers; the next one removes its record.
constexpr int MAX_ORDER_QUERIES = 2;

void CancelAdBlocker() {
    if (const Ptr<PopupController> popup = PopupManager::GetOpenPopup(PopupAdBlocker::PATH))
        popup->GetComponent<PopupAdBlocker>()->OnForceCancel();
}

/// In Unix seconds. Older records have it as a date.
std::string OrderTime(const Json& order) {
    // A colon marks a date. "1700000000" has none and passes through unchanged, as does a date
    // that cannot be parsed.
    const std::string time = order["extendInfo"].AsString();
    const std::optional<DateTime> date = Strings::Contains(time, ":") ? DateTime::Parse(time) : std::nullopt;
    return date ? std::to_string(date->unixSeconds()) : time;
}

}  // namespace

DESCRIBE(PlatformChannelSDKManager, PlatformChannelCallBack, CheckPayResultCallback)

void PlatformChannelSDKManager::OnCreate() {
    InstallChannel(ChannelGlue::ACTIVITY.Call("getStoreChannel").AsString());
    isNeedAD = OriginQuick::getChannelName() != "4399";
}

// An edition without an adapter of its own falls back to PlatformChannelEditor, so
// m_platformChannel is set once this returns.
void PlatformChannelSDKManager::InstallChannel(std::string_view edition) {
    m_platformChannel = MakeChannelAdapter(edition);
    if (!m_platformChannel) m_platformChannel = std::make_unique<PlatformChannelEditor>();
}

bool PlatformChannelSDKManager::callChannelExitDialog() {
    // The aggregation SDK has no dialog of its own and exits as soon as it is asked, so it is asked only once the
    // player has chosen to leave. A store channel answers with its dialog.
    if (ThroughChannelSdk()) return false;
    return callExitGame();
}

// The adapter's type tells the two kinds of channel apart, so a store adapter must not derive from
// PlatformChannelEditor.
bool PlatformChannelSDKManager::ThroughChannelSdk() const {
    return dynamic_cast<const PlatformChannelEditor*>(m_platformChannel.get()) != nullptr;
}

void PlatformChannelSDKManager::PlatformChannelCallBack(std::string_view msg) {
    const std::optional<ChannelMessage> message = ChannelMessage::Parse(msg);
    if (!message) return;
    const std::string json = message->fields.ToString();
    switch (message->code) {
        using enum ChannelCode;
        case LOGIN_SUCCESS:
            // The adapter has to store the login first: the steps after it may ask for the open id
            // or the real-name state.
            m_platformChannel->loginCallBack(json);
            callSDKRealNameInfo();
            return KPXManager::instance()->OnLoginChannelSuccess();
        case LOGIN_CANCEL: return m_platformChannel->ReLogin();
        case PAYMENT_SUCCESS:
        case REPLACEMENT_SUCCESS:
            // Adapters that consume purchases take both codes, in the "code;data" form that
            // callBackFromJava splits again. For the others, a new payment goes to the adapter,
            // while a repeated one is checked against the records here.
            if (auto* consuming = dynamic_cast<PlatformChannelCommon*>(m_platformChannel.get())) {
                consuming->callBackFromJava(fmt::format("{};{}", static_cast<int>(message->code), json));
            } else if (message->code == PAYMENT_SUCCESS) {
                m_platformChannel->paySdkCallBack(json);
            } else {
                CheckReplacement(json);
            }
            return;
        // All of these, waiting included, end the purchase in progress without a popup. The
        // order's record is not touched, so a payment that arrives late can still be delivered.
        case PAYMENT_FAIL:
        case PAYMENT_FAIL_GET_ORDERNO:
        case PAYMENT_FAIL_REPEAT:
        case PAYMENT_FAIL_UNKNOWN:
        case PAYMENT_WAITING:
        case PAYMENT_CANCEL: IAP_Failed(false); return;
        case EXIT_GAME: return OriginQuick::Exit();
        case QUERY_CERTIFICATE_STATUS_NO:
        case QUERY_CERTIFICATE_STATUS_NOADAULT:
        case QUERY_CERTIFICATE_STATUS_ADAULT:
        case QUERY_CERTIFICATE_STATUS_ERROR: return m_platformChannel->realNameCallBack(json);
        // The check has finished on the channel's side, so the result is fetched now, unless the
        // player already counts as verified.
        case QUERY_CERTIFICATE_STATUS_FINISH: return callSDKRealNameInfo();
        case ONGG_SHOW_FINISH: return ADCallBackSuccess();
        case ONGG_SHOW_FAIL: return ADCallBackFail();
        case ONGG_CLOSED: return CancelAdBlocker();
        default: return;
    }
}

// An open id means that the player is logged in, and no second login is started.
void PlatformChannelSDKManager::callSDKLogin() {
    if (m_platformChannel->openId().empty()) m_platformChannel->Login();
}

void PlatformChannelSDKManager::callSDKRealNameInfo() {
    if (!m_platformChannel->isRealName()) m_platformChannel->getRealNameInfo();
}

void PlatformChannelSDKManager::reportTrackingData(std::string_view tag, std::string_view) {
    KPXUmengManager::instance()->Event(tag);
}

void PlatformChannelSDKManager::ReqAD(OnPlayVideoCallback callback) {
    // Stored before the ad is requested, because the result comes back through m_adcallback.
    m_adcallback = std::move(callback);
    showAdsVideo();
}

void PlatformChannelSDKManager::showAdsVideo() {
    // The placement of the current ad purpose picks the kind of ad. The two interstitial
    // placements go to the channel; any other is a rewarded video, shown by the channel if its
    // Java side is there and by the mediation otherwise.
    const int code = GameAds::instance()->GetAdPurpose();
    if (code == GameAds::PlacementOf(EAdPurpose::INTERSTITIAL) ||
        code == GameAds::PlacementOf(EAdPurpose::INTERSTITIAL_GAMEPAUSE)) {
        m_platformChannel->CallSDKInterstitialAds(std::to_string(code));
    } else if (ADSManager::isHasJavaCode()) {
        m_platformChannel->CallSDKRewardVideoAds(std::to_string(code));
    } else {
        AdMediationManager::ShowAD();
    }
}

void PlatformChannelSDKManager::SendQueryOrderStatusRequest(const Json& replenishmentData, const Json& queryData) {
    // Works on a clone, so the time is rewritten without changing the caller's record. The
    // callback captures this clone, and OnOrderStatus later delivers or stores it with the time in
    // seconds.
    Json order = replenishmentData.Clone();
    order.Set("extendInfo", OrderTime(order));
    CNConnectionManager::SharedInstance()->SendPayChannelHttpRequest(
        CNProtocol::QUERYORDER, m_platformChannel->ProtocolChannelName(),
        {this, [this, order](const Json&, const Json& reply) { OnOrderStatus(order, reply); }},
        {order["cpOrderNumber"].AsString(), order["money"].AsString()}, queryData);
}

// Settles one recorded order. An answer that matches no branch, such as a failed request, leaves
// the record as it was for a later query.
void PlatformChannelSDKManager::OnOrderStatus(const Json& order, const Json& reply) {
    const std::string id = order["cpOrderNumber"].AsString();
    const PayReply answer(reply);
    if (answer.Says("paid") && KPXManager::PaymentSafetyVerify(id, answer.data)) {
        // The order is closed only after its goods were given. Its record goes when the server
        // confirms the closing, not here.
        if (GiveReplacementOrder(order.ToString())) SendCloseOrderRequest(id);
    } else if (answer.Says("closed") || answer.FailsWith(PayReply::ORDER_VOID)) {
        m_platformChannel->ModifyReplenishment(id, "", true);
    } else if (answer.FailsWith(PayReply::ORDER_UNPAID)) {
        // Counts the unpaid answers in the record itself. From "0", the first stores 1 and the
        // second stores 2; the third gives 3, which exceeds MAX_ORDER_QUERIES and removes the
        // record.
        const int queries = order["queryTimes"].AsInt() + 1;
        m_platformChannel->ModifyReplenishment(id, order.Clone().Set("queryTimes", queries).ToString(),
                                               queries > MAX_ORDER_QUERIES);
    }
}

void PlatformChannelSDKManager::CheckReplacement(std::string_view json) {
    // The channel SDK's orders are not looked up in these records; PurchaseRoad queries them
    // instead.
    if (ThroughChannelSdk()) return PurchaseRoad::QueryOrder(PurchaseRoad::AFTER_LOGIN);
    const Json given = Json::Parse(json);
    // The order id can come under three keys, tried in this order: cpOrderNumber, cpOrder,
    // orderId.
    const std::string id = given["cpOrderNumber"].AsString(given["cpOrder"].AsString(given["orderId"].AsString()));
    const Json records = Json::Parse(m_platformChannel->replenishmentJsonString());
    // An order that has no record here is ignored, whatever the channel says about it.
    if (id.empty() || !records.isObject() || !records.Has(id)) return;
    // A record is stored as JSON text inside the JSON object, hence the second parse.
    SendQueryOrderStatusRequest(Json::Parse(records[id].AsString()), {});
}

// Asks the pay server for an order; nothing is recorded or paid until its reply. The price goes
// out in hundredths, so 6 yuan is sent as "600". These parameters later become the order's record,
// and SendQueryOrderStatusRequest reads "money" back from it.
void PlatformChannelSDKManager::CreateChannelOrder(const std::string& sku, int yuan) {
    const Definition pack = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, sku);
    IPlatformChannelBase::Parameters parameters{{"openId", m_platformChannel->openId()},
                                                {"productId", sku},
                                                {"money", std::to_string(yuan * 100)},
                                                {"productName", pack->GetLocalized("cn_title")},
                                                {"productDesc", pack->GetLocalized("cn_desc")},
                                                {"count", "1"},
                                                {"productUnit", "RMB"}};
    const Json body = m_platformChannel->PaySDKChannelParams(parameters);
    // The sku travels with dashes for dots, so "a.b.c" is sent as "a-b-c". The parameters kept for
    // the record retain the dots.
    CNConnectionManager::SharedInstance()->SendPayChannelHttpRequest(
        CNProtocol::CREATEORDER, m_platformChannel->ProtocolChannelName(),
        {this, [this, parameters](const Json&, const Json& reply) { OnChannelOrderCreated(parameters, reply); }},
        {Strings::Replace(sku, ".", "-")}, body);
}

void PlatformChannelSDKManager::OnChannelOrderCreated(IPlatformChannelBase::Parameters parameters, const Json& reply) {
    const PayReply answer(reply);
    const std::string id = answer.data["cpOrderNumber"].AsString();
    // Without an order id there is nothing to record or to pay, so the purchase ends before either
    // happens.
    if (!answer.succeeded() || id.empty()) return IAP_Failed(false);
    // Stands in for the order's time when the reply has no timestamp. The value goes into
    // extendInfo, where OrderTime looks for it when the order is queried.
    const int64_t now = CNConnectionManager::SharedInstance()->currentServerTime();
    parameters["cpOrderNumber"] = id;
    parameters["signature"] = answer.data["signature"].AsString();
    parameters["extendInfo"] = answer.data["timestamp"].AsString(std::to_string(now));
    // The starting point for the count of unpaid answers in OnOrderStatus.
    parameters["queryTimes"] = "0";
    Json record = Json::Object();
    for (const auto& [key, value] : parameters) record.Set(key, value);
    const std::string json = record.ToString();
    // Has to come before the flush, which can write out only what has already been recorded.
    m_platformChannel->ModifyReplenishment(id, json, false);
    // No money is taken for an order that a restart would forget, even while the profile is being saved.
    if (!Preferences::Flush()) return IAP_Failed(false);
    // The channel gets the same text as the record, so both carry the same order id and signature.
    m_platformChannel->Pay(json);
}

void PlatformChannelSDKManager::SendCloseOrderRequest(const std::string& cpOrderId) {
    // The record goes only when the server says that the order is closed. If the reply is lost or
    // says something else, the record stays and a later query can settle it. The id is captured by
    // value, as the reply may come after the caller's string is gone.
    const auto forgetIfClosed = [this, cpOrderId](const Json&, const Json& reply) {
        if (PayReply(reply).Says("closed")) m_platformChannel->ModifyReplenishment(cpOrderId, "", true);
    };
    CNConnectionManager::SharedInstance()->SendPayChannelHttpRequest(
        CNProtocol::CLOSEORDER, m_platformChannel->ProtocolChannelName(), {this, forgetIfClosed}, {cpOrderId});
}

void PlatformChannelSDKManager::InitRechargeConfig() {
    const LimitedActivitiesData* recharge =
        CNLimitedActivitiesManager::SharedInstance()->GetLimitedActivity(LimitedActivities::RECHARGE);
    // Without a recharge activity or a valid start, no configuration is loaded, and
    // HasUnClaimedReward then answers false.
    if (!recharge || recharge->startTime <= 0) return;
    m_rechargeConfig = Resources::Load<IAPRechargeRewards_CN>(IAPRechargeRewards_CN::PATH);
    if (!m_rechargeConfig) return;
    // The configuration is set up for this run of the activity by its start time, before the total
    // is compared with its rungs.
    m_rechargeConfig->PlatformConfiguration(recharge->startTime);
    RefreshTotalRechargeCount();
}

void PlatformChannelSDKManager::RefreshTotalRechargeCount(const Callback<>& callback) {
    // In yuan, as the purchase road adds it and the recharge popup reads it against the same rungs.
    m_totalRechargeCount = UsersManager::currentUser()->dovrelRecharge;
    if (callback) callback();
}

// A rung counts once the total reaches it, equality included, and while the profile has no claim
// for it. With a total of 100 and rungs at 60 and 120, the answer depends on whether the one at 60
// has been claimed.
bool PlatformChannelSDKManager::HasUnClaimedReward() const {
    if (!m_rechargeConfig) return false;
    const UserProfile& user = *UsersManager::currentUser();
    return std::ranges::any_of(m_rechargeConfig->iapRechargeRewardsList(), [&](const RechargeRewardInfo& rung) {
        return rung.rechargeCount() <= m_totalRechargeCount && !user.HasClaimRecharge(rung.activePlatformID());
    });
}

void PlatformChannelSDKManager::getRechargeFailed() {
    KPXManager::ShowPopupErrorMessage(
        LocalizationManager::SharedInstance()->Localize("TID_RECHARGE_PACKAGE_REFRESH_FAILED"));
}

// Offline, nothing is sent, and the addresses and announcement already held stay in use.
void PlatformChannelSDKManager::InitServerRequest() {
    if (!DeviceUtilsManager::SharedInstance()->isOnline()) return;
    const std::string channel = m_platformChannel->ProtocolChannelName();
    const Ptr<CNConnectionManager> server = CNConnectionManager::SharedInstance();
    server->SendParamsHttpRequest(CNProtocol::ADVERTISEMENT, {{"channel", channel}}, {this, &Self::OnGetAdsResponse});
    server->SendParamsHttpRequest(CNProtocol::ANNOUNCEMENT, {{"channel", channel}}, {this, &Self::OnGetAnsResponse});
}

void PlatformChannelSDKManager::OnGetAdsResponse(const Json&, const Json& resp) {
    std::vector<std::string> urls;
    for (const Json& item : resp.items()) {
        // Drops repeated addresses and keeps the order in which they first appear.
        if (std::ranges::find(urls, item.AsString()) == urls.end()) urls.push_back(item.AsString());
    }
    // An empty reply does not erase the addresses that were fetched before; the announcement below
    // is treated the same way.
    if (!urls.empty()) CNConnectionManager::SharedInstance()->adsUrls = std::move(urls);
}

void PlatformChannelSDKManager::OnGetAnsResponse(const Json&, const Json& resp) {
    const std::string announcement = resp["value"].text();
    if (!announcement.empty()) CNConnectionManager::SharedInstance()->announcement = announcement;
}

// The text goes along with either event, so listeners get the message for a failure as well as for
// a success.
void PlatformChannelSDKManager::Exchange_Result(bool ok, const std::string& text) {
    if (ok) {
        Messenger::Broadcast<MessengerEvents::EXCHANGE_SUCCESSFUL>(text);
    } else {
        Messenger::Broadcast<MessengerEvents::EXCHANGE_FAILED>(text);
    }
}

}  // namespace game
