/*
 * Runs the store adapters' logins, real-name checks and ads, and keeps the orders that are not yet
 * settled. Most calls go to the Android activity by method name, and the answer comes back later
 * as JSON text in a callback, which stores the player's ids for the payment code to use. Real-name
 * answers come in two shapes and mostly pass through TakeRealName, which also reports them to
 * analytics. Pending orders live in m_replenishmentJsonString, an object of order ids and record
 * texts, which is merged from a local copy at the start and saved after each change. A login must
 * have come back before a payment or a query relies on the player's id.
 */
#include "game/china/platform/channels/StoreChannels.h"

#include "engine/base/Numbers.h"
#include "engine/base/Preferences.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/china/platform/GVOfficialManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/channels/ChannelGlue.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/china/platform/server/GVA_Decrypt.h"
#include "game/profile/PersistenceFacade.h"

namespace game {

using namespace ChannelGlue;

namespace {

/// A rewarded video's type as two of the channels take it: "0" to "4", or else "3".
std::string NormalisedType(std::string_view type) {
    // The length is tested first, so an empty type is not indexed. "2" stays "2", while "7", "12"
    // and an empty text become "3".
    return type.size() == 1 && type[0] >= '0' && type[0] <= '4' ? std::string(type) : "3";
}

// Works for the channels that use these three key names. Oppo, UC and Wex name or supply their
// fields differently and read them on their own.
void ReadLogin(StoreChannelBase& channel, const Json& data) {
    channel.setOpenId(Field(data, "openId"));
    channel.setAuthToken(Field(data, "authToken"));
    channel.setUserName(Field(data, "userName"));
}

}  // namespace

// What they share

void StoreChannelBase::InitReplenishment(std::string_view text) {
    // The copy may hold a record that was made while the profile could not be saved.
    Json records = ParseObject(text);
    // Text that doesn't read is treated as having no orders, so that the copy below can still be
    // merged in.
    if (records.isNone()) records = Json::Object();
    const Json copy = ParseObject(Preferences::GetString(PENDING_COPY_KEY));
    for (const auto& [id, record] : copy.members()) {
        // The given text wins and the copy just fills gaps: with order A in the text and A and B
        // in the copy, A comes from the text and B from the copy. Completed orders don't return
        // this way, as ModifyReplenishment removes them from the copy too.
        if (!records.Has(id)) records.Set(id, record);
    }
    // With no text and no orders the member stays an empty text rather than becoming an empty
    // object.
    m_replenishmentJsonString = records.empty() && text.empty() ? std::string(text) : records.ToString();
}

// Adds or replaces one order, or removes it when complete is true, in which case json is ignored.
// The record is stored as a text inside the object, so readers have to parse twice, as
// PendingOrder and QueryOrder do.
void StoreChannelBase::ModifyReplenishment(std::string_view orderId, std::string_view json, bool complete) {
    Json records = ParseObject(m_replenishmentJsonString);
    if (records.isNone()) records = Json::Object();
    if (complete) {
        records.Remove(orderId);
    } else {
        records.Set(orderId, json);
    }
    m_replenishmentJsonString = records.ToString();
    // The copy is written and flushed before the profile's save is requested. If that save doesn't
    // happen, the record is still found by InitReplenishment at the next start.
    Preferences::SetString(PENDING_COPY_KEY, m_replenishmentJsonString);
    Preferences::Flush();
    PersistenceFacade::instance()->Save_Request(true);
}

// Gives an empty value both for an unknown id and for a record that doesn't parse. Callers take
// that as "nothing to deliver", so they must test isNone before using the result.
Json StoreChannelBase::PendingOrder(std::string_view orderId) const {
    const Json records = ParseObject(m_replenishmentJsonString);
    return records.Has(orderId) ? ParseObject(records[orderId].AsString()) : Json();
}

void StoreChannelBase::QueryOrder() {
    const Json records = ParseObject(m_replenishmentJsonString);
    const Ptr<PlatformChannelSDKManager> hub = PlatformChannelSDKManager::ShareInstance();
    // The loop runs over its own parsed object, so a reply that changes the pending text meanwhile
    // doesn't disturb it. A record that doesn't parse is skipped but not removed. QueryBody lets a
    // channel add what its query needs, as XiaoMi does.
    for (const auto& [id, text] : records.members()) {
        const Json record = ParseObject(text.AsString());
        if (!record.isNone()) hub->SendQueryOrderStatusRequest(record, QueryBody(record));
    }
}

void StoreChannelBase::adsCallBack(bool complete) {
    const Ptr<PlatformChannelSDKManager> hub = PlatformChannelSDKManager::ShareInstance();
    complete ? hub->ADCallBackSuccess() : hub->ADCallBackFail();
}

void StoreChannelBase::SavePicture(std::string_view path) {
    ACTIVITY.Call("DownLoadPicture", {path});
}

bool StoreChannelBase::IsAppInstall(std::string_view appId) {
    return ACTIVITY.Call("isAppInstall", {appId}).AsBool();
}

void StoreChannelBase::OpenApp(std::string_view appId) {
    ACTIVITY.Call("openApp", {appId});
}

void StoreChannelBase::OpenAppStore(std::string_view appId, std::string_view marketId) {
    ACTIVITY.Call("openAppStore", {appId, marketId});
}

// True says that the request was handed to the activity, not that an ad was shown. The same goes
// for the other ad calls.
bool StoreChannelBase::CallSDKBannerAds() {
    ACTIVITY.Call("callBannerAds");
    return true;
}

bool StoreChannelBase::CallSDKSplashAds() {
    ACTIVITY.Call("callSplashAds");
    return true;
}

bool StoreChannelBase::CallSDKInterstitialAds(std::string_view adsType) {
    ACTIVITY.Call("callInterstitialAds", {adsType});
    return true;
}

bool StoreChannelBase::CallSDKRewardVideoAds(std::string_view adsType) {
    ACTIVITY.Call("callRewardVideoAds", {adsType});
    return true;
}

// The activity's method name is a member so that a channel can change it without an override, as
// 4399 does in its constructor. Oppo and UC override this because their method answers with a
// number.
bool StoreChannelBase::NotInScreen() const {
    return ACTIVITY.Call(m_notchMethod).AsBool();
}

// Reads either shape of real-name answer. With byStatus, "status" 0 means the answer is usable and
// "verified" 1 means certified; without it, the flag "isRealName" decides. guestStep says whether
// the tutorial step may be reported.
void StoreChannelBase::TakeRealName(const Json& data, bool byStatus, std::string_view app, std::string_view sdk,
                                    bool guestStep) {
    if (data.isNone()) return;
    if (byStatus) {
        // A failed check returns before anything is set, so the earlier result and age stay as
        // they were and nothing is reported.
        if (Number(data, "status") != 0) return;
        m_isRealName = Number(data, "verified") == 1;
    } else {
        m_isRealName = Flag(data, "isRealName");
    }
    m_userAge = Number(data, "age");
    GVTrackingManager::Instance()->Notify_ChannelAntiaddiction(app, sdk, m_isRealName, m_userAge);
    // Tested after m_isRealName has its new value: the step is reported for a player who entered
    // guest mode and is certified by this answer.
    if (guestStep && CNGuestMode::HasEnterGuestMode && m_isRealName)
        GVTrackingManager::Instance()->Notify_TutorialStep("touristmoderealname");
}

// 233

void PlatformChannel233::Login() {
    ACTIVITY.Call("login");
}

void PlatformChannel233::getRealNameInfo() {
    ACTIVITY.Call("getRealNameInfo");
}

void PlatformChannel233::loginCallBack(std::string_view json) {
    if (const Json data = ParseObject(json); !data.isNone()) ReadLogin(*this, data);
}

void PlatformChannel233::realNameCallBack(std::string_view json) {
    TakeRealName(ParseObject(json), false, "233", "233", false);
}

// 4399

PlatformChannel4399::PlatformChannel4399() : ads{"10001", "10002", "10003", "10004"} {
    m_notchMethod = "hasNotch";
    // Both kinds of ads are loaded with the full list of placements. This runs while the channel
    // is being built, so the activity must already be available by then.
    const Json placements = HuaWeiArray({ads.begin(), ads.end()});
    ACTIVITY.Call("loadAds", {placements});
    ACTIVITY.Call("loadInterstitialAds", {placements});
}

void PlatformChannel4399::Login() {
    ACTIVITY.Call("login");
}

void PlatformChannel4399::getRealNameInfo() {
    ACTIVITY.Call("getRealNameInfo");
}

bool PlatformChannel4399::CallSDKInterstitialAds(std::string_view adsType) {
    // Type "10" takes the third placement, "10003", and any other type the second, "10002".
    ACTIVITY.Call("callInterstitialAds", {adsType == "10" ? ads[2] : ads[1]});
    return true;
}

bool PlatformChannel4399::CallSDKRewardVideoAds(std::string_view) {
    // The requested type plays no part: each rewarded video uses the fourth placement, "10004".
    ACTIVITY.Call("callRewardVideoAds", {ads[3]});
    return true;
}

bool PlatformChannel4399::ExitGame() {
    ACTIVITY.Call("exitGame");
    return true;
}

void PlatformChannel4399::loginCallBack(std::string_view json) {
    if (const Json data = ParseObject(json); !data.isNone()) ReadLogin(*this, data);
}

void PlatformChannel4399::realNameCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return;
    // Kept for this channel itself, as TakeRealName doesn't read it. The same is done for HuaWei.
    isAdault = Flag(data, "isAdault");
    TakeRealName(data, false, "4399", "4399", true);
}

// HuaWei

Json PlatformChannelHuaWei::javaArrayFromCS(const std::vector<std::string>& texts) {
    return HuaWeiArray(texts);
}

void PlatformChannelHuaWei::Login() {
    ACTIVITY.Call("login");
}

void PlatformChannelHuaWei::getRealNameInfo() {
    ACTIVITY.Call("getRealNameInfo");
}

void PlatformChannelHuaWei::loginCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return;
    ReadLogin(*this, data);
    // Must follow ReadLogin, which has just stored the plain id: in the other order the plain id
    // would replace the hash. From here on the player is known by the SHA-256 of the channel's id.
    m_openId = GVA_Decrypt::SHA256(Field(data, "openId"));
}

void PlatformChannelHuaWei::realNameCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return;
    isAdault = Flag(data, "isAdault");
    TakeRealName(data, false, "huawei", "HuaWei", true);
}

// MiGu, whose edition has no login of its own: the player is the China server's, and is certified by it.

void PlatformChannelMiGu::Login() {
    // An empty id means that the China server has no player yet, so the login stops here and no
    // callback is raised.
    const std::string userId = KPXManager::instance()->userId();
    if (userId.empty()) return;
    m_openId = userId;
    // No activity call was made that would bring an answer, so the callback text is handed to the
    // hub directly. The id is stored first so that it is there for whatever follows.
    PlatformChannelSDKManager::ShareInstance()->PlatformChannelCallBack("11;{}");
}

void PlatformChannelMiGu::getRealNameInfo() {
    // The answer comes from the China server's own check and not from the channel. A failure
    // clears the flag but leaves the age from an earlier answer, so the age means something only
    // while the flag is set.
    GVOfficialManager::instance()->GetRealnameInfo(
        [this] {
            m_isRealName = true;
            m_userAge = GVOfficialManager::instance()->UserAgeForSDK();
        },
        [this] { m_isRealName = false; });
}

// Has nothing to read, because Login has already stored the player's id.
void PlatformChannelMiGu::loginCallBack(std::string_view) {}

// MoMoYu

void PlatformChannelMoMoYu::Login() {
    ACTIVITY.Call("login");
}

void PlatformChannelMoMoYu::getRealNameInfo() {
    GVOfficialManager::instance()->GetRealnameInfo(
        [this] {
            m_isRealName = true;
            m_userAge = GVOfficialManager::instance()->UserAgeForSDK();
        },
        [this] { m_isRealName = false; });
}

void PlatformChannelMoMoYu::loginCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return;
    ReadLogin(*this, data);
    deviceId = Field(data, "deviceId");
    // Pay passes this session id to the activity, so it has to be refreshed with each login.
    ssId = Field(data, "ssId");
}

void PlatformChannelMoMoYu::realNameCallBack(std::string_view json) {
    TakeRealName(ParseObject(json), true, "mmy", "MoMoYu", true);
}

// Oppo

void PlatformChannelOppo::Login() {
    ACTIVITY.Call("Login");
}

void PlatformChannelOppo::getRealNameInfo() {
    ACTIVITY.Call("GetVerifiedInfo");
}

bool PlatformChannelOppo::NotInScreen() const {
    // The method answers with a number, and anything above zero counts as a notch.
    return ACTIVITY.Call(m_notchMethod).AsInt() > 0;
}

bool PlatformChannelOppo::CallSDKRewardVideoAds(std::string_view adsType) {
    ACTIVITY.Call("callRewardVideoAds", {NormalisedType(adsType)});
    return true;
}

bool PlatformChannelOppo::ExitGame() {
    ACTIVITY.Call("ExitGame");
    return true;
}

void PlatformChannelOppo::loginCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return;
    m_openId = Field(data, "ssoid");
    m_userName = Field(data, "userName");
    // Comes last so that the player's id is set before pending orders are asked about. This
    // channel's QueryOrder does its work on the first login of a run and returns at once on later
    // ones.
    QueryOrder();
}

void PlatformChannelOppo::realNameCallBack(std::string_view json) {
    TakeRealName(ParseObject(json), true, "oppo", "Oppo", true);
}

// UC, which names its player by a session that the pay server turns into an account.

void PlatformChannelUC::Login() {
    ACTIVITY.Call("login");
}

void PlatformChannelUC::getRealNameInfo() {
    ACTIVITY.Call("getRealNameInfo");
}

bool PlatformChannelUC::NotInScreen() const {
    return ACTIVITY.Call(m_notchMethod).AsInt() > 0;
}

bool PlatformChannelUC::CallSDKRewardVideoAds(std::string_view adsType) {
    ACTIVITY.Call("callRewardVideoAds", {NormalisedType(adsType)});
    return true;
}

bool PlatformChannelUC::ExitGame() {
    ACTIVITY.Call("exitGame");
    return true;
}

// The login is not finished when this returns: m_openId is set by the pay server's reply, so code
// that needs the id has to wait for that.
void PlatformChannelUC::loginCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return;
    const Ptr<PlatformChannelSDKManager> hub = PlatformChannelSDKManager::ShareInstance();
    const auto onAccount = [this](const Json&, const Json& reply) {
        // The accepted reply has an "errcode" of -1 and an object in "data". Any other reply
        // leaves the player's id as it was and does not report the login.
        if (reply["errcode"].AsInt() != -1 || !reply["data"].isObject()) return;
        m_openId = reply["data"]["accountid"].AsString();
        // Reported after the id is stored, since what follows a login may read it.
        KPXManager::instance()->OnLoginChannelSuccess();
    };
    CNConnectionManager::SharedInstance()->SendPayChannelHttpRequest(CNProtocol::FETCHACCOUNTID, "uc",
                                                                     {hub.get(), onAccount}, {Field(data, "sid")});
}

void PlatformChannelUC::realNameCallBack(std::string_view json) {
    TakeRealName(ParseObject(json), true, "uc", "UC", true);
}

// ViVo

std::string PlatformChannelViVo::ChannelName() const {
    // Asked from the activity on each call, so the name can't be relied on as a constant, and the
    // call needs the activity to be there.
    return ACTIVITY.Call("getChannelInfo").AsString();
}

void PlatformChannelViVo::Login() {
    ACTIVITY.Call("login");
}

void PlatformChannelViVo::getRealNameInfo() {
    ACTIVITY.Call("getRealNameInfo");
}

bool PlatformChannelViVo::ExitGame() {
    ACTIVITY.Call("exitGame");
    return true;
}

void PlatformChannelViVo::loginCallBack(std::string_view json) {
    if (const Json data = ParseObject(json); !data.isNone()) ReadLogin(*this, data);
}

void PlatformChannelViVo::realNameCallBack(std::string_view json) {
    TakeRealName(ParseObject(json), false, "vivo", ChannelName(), true);
}

// Wex

std::string PlatformChannelWex::ChannelName() const {
    return ACTIVITY.Call("getChannelInfo").AsString();
}

void PlatformChannelWex::Login() {
    ACTIVITY.Call("login");
}

void PlatformChannelWex::getRealNameInfo() {
    ACTIVITY.Call("getRealNameInfo");
}

bool PlatformChannelWex::ExitGame() {
    ACTIVITY.Call("exitGame");
    return true;
}

void PlatformChannelWex::loginCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return;
    // Just the id and the name are read; this login stores no token.
    m_openId = Field(data, "openId");
    m_userName = Field(data, "userName");
}

void PlatformChannelWex::realNameCallBack(std::string_view json) {
    TakeRealName(ParseObject(json), false, "wex", ChannelName(), true);
}

// XiaoMi, whose login counts as certified.

PlatformChannelXiaoMi::PlatformChannelXiaoMi() {
    // The method is looked up before it is called, so an activity that lacks it is left alone.
    if (ACTIVITY.Has("RequestAndroidPermissions")) ACTIVITY.Call("RequestAndroidPermissions");
}

void PlatformChannelXiaoMi::Login() {
    ACTIVITY.Call("login");
}

bool PlatformChannelXiaoMi::ExitGame() {
    ACTIVITY.Call("exitGame");
    return true;
}

void PlatformChannelXiaoMi::loginCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return;
    ReadLogin(*this, data);
    // Set without a separate real-name answer. The age reported with it is whatever m_userAge
    // holds so far, as the login brings none; realNameCallBack can replace both later.
    m_isRealName = true;
    GVTrackingManager::Instance()->Notify_ChannelAntiaddiction("xiaomi", "XiaoMi", true, m_userAge);
    // Has to follow ReadLogin: QueryBody puts m_openId into each query, and before that step it
    // would be the previous player's or empty.
    QueryOrder();
}

void PlatformChannelXiaoMi::realNameCallBack(std::string_view json) {
    TakeRealName(ParseObject(json), false, "xiaomi", "XiaoMi", true);
}

}  // namespace game
