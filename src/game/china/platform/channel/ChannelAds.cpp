/*
 * Shows ads along two separate paths that share one way of reporting. The calls in ADSManager go
 * to the phone's activity, while AdMediationManager talks to an ad network's SDK once
 * MediationInit has picked the account for the present channel. Both paths end in adsCallBack,
 * which passes a success or a failure on to the PlatformChannelSDKManager.
 */
#include "game/china/platform/channel/ChannelAds.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/platform/native/NativeClass.h"

namespace game {
namespace {

constexpr NativeClass ACTIVITY{"KestioActivity"};
constexpr NativeClass MEDIATION{"AdMediation"};

void ShowThroughActivity(std::string_view method, std::initializer_list<Json> arguments = {}) {
    // The failure is reported at once, because without the activity no native code is there to
    // answer later.
    if (!ADSManager::isHasJavaCode()) return ADSManager::adsCallBack(false);
    ACTIVITY.Call(method, arguments);
}

}  // namespace

bool ADSManager::isHasJavaCode() {
    // One method stands for the whole activity: if it is found, the ad calls are taken to be there
    // too.
    return ACTIVITY.Has("OnCNCreate");
}

void ADSManager::CallSDKInterstitialAds(std::string_view adsType) {
    ShowThroughActivity("callInterstitialAds", {adsType});
}

void ADSManager::CallSDKRewardVideoAds(std::string_view adsType) {
    ShowThroughActivity("callRewardVideoAds", {adsType});
}

void ADSManager::CallSDKSplashAds() {
    ShowThroughActivity("callSplashAds");
}

void ADSManager::adsCallBack(bool complete) {
    const Ptr<PlatformChannelSDKManager> hub = PlatformChannelSDKManager::ShareInstance();
    if (complete) {
        hub->ADCallBackSuccess();
    } else {
        hub->ADCallBackFail();
    }
}

void ADSManager::RequestPermission(std::string_view receiver) {
    ACTIVITY.Call("RequestAndroidPermissions", {receiver});
}

void ADSManager::OnCNCreate() {
    ACTIVITY.Call("OnCNCreate");
}

DESCRIBE(AdMediationSettings::Account, channel, AppId, AppKey, AdId)
DESCRIBE(AdMediationSettings, m_default, m_channels)
DESCRIBE(AdMediationManager, OnMediationReward, OnMediationPlayFailed)

const AdMediationSettings::Account& AdMediationSettings::For(std::string_view channel) const {
    // The match is exact and the first entry wins; a channel without an entry of its own gets the
    // default account.
    const auto found = std::ranges::find(m_channels, channel, &Account::channel);
    return found == m_channels.end() ? m_default : *found;
}

void AdMediationManager::MediationInit() {
    const std::string channel = OriginQuick::getChannelName();
    const auto settings = Resources::Load<AdMediationSettings>("AdMediationSettings");
    if (!settings || channel == "4399" || channel == "vivo") return;
    const AdMediationSettings::Account& account = settings->For(channel);
    // Kept in the component because ShowAD must ask for the same placement that is loaded below.
    m_adId = account.AdId;
    MEDIATION.Call("setLogDebug", {true});
    MEDIATION.Call("start", {account.AppId, account.AppKey});
    MEDIATION.Call("autoLoadRewardedVideo", {m_adId, name()});
}

void AdMediationManager::ShowAD() {
    const std::string& placement = Instance()->m_adId;
    // A missing video ends here as a failure; otherwise the result comes later, through
    // OnMediationReward or OnMediationPlayFailed.
    if (!MEDIATION.Call("isRewardedVideoReady", {placement}).AsBool()) return ADSManager::adsCallBack(false);
    MEDIATION.Call("showRewardedVideo", {placement});
}

}  // namespace game
