/*
 * Serves as the adapter for the channel SDK by forwarding names, exit and ads to OriginQuick and
 * ADSManager, and by keeping the login data and the undelivered orders in memory as text.
 */
#include "game/china/platform/channel/PlatformChannelEditor.h"

#include "game/china/platform/channel/ChannelAds.h"
#include "game/china/platform/channel/OriginQuick.h"

namespace game {

std::string PlatformChannelEditor::ChannelName() const {
    return OriginQuick::getChannelOpenid();
}

std::string PlatformChannelEditor::ProtocolChannelName() const {
    return OriginQuick::getChannelName();
}

void PlatformChannelEditor::loginCallBack(std::string_view json) {
    const Json login = Json::Parse(json);
    // Unreadable text leaves the earlier login in place.
    if (login.isNone()) return;
    m_openId = login["openId"].AsString();
    m_authToken = login["authToken"].AsString();
    m_userName = login["userName"].AsString();
}

bool PlatformChannelEditor::ExitGame() {
    Log::Info("PlatformChannelEditor::exit");
    OriginQuick::Exit();
    // The SDK has been told to exit but shows no dialog, so the answer is false.
    return false;
}

bool PlatformChannelEditor::CallSDKInterstitialAds(std::string_view adsType) {
    ADSManager::CallSDKInterstitialAds(adsType);
    return true;
}

bool PlatformChannelEditor::CallSDKRewardVideoAds(std::string_view adsType) {
    ADSManager::CallSDKRewardVideoAds(adsType);
    return true;
}

bool PlatformChannelEditor::CallSDKSplashAds() {
    ADSManager::CallSDKSplashAds();
    return true;
}

void PlatformChannelEditor::adsCallBack(bool complete) {
    ADSManager::adsCallBack(complete);
}

// The records form one JSON object keyed by order id. Each value is itself JSON text, so a reader
// has to parse twice. Completing an order removes its key; otherwise the value is added or
// replaced.
void PlatformChannelEditor::ModifyReplenishment(std::string_view orderId, std::string_view json, bool complete) {
    Json orders = Json::Parse(m_replenishmentJsonString);
    // Empty or damaged text starts a new object, so the first order can be stored.
    if (!orders.isObject()) orders = Json::Object();
    if (complete) {
        orders.Remove(orderId);
    } else {
        orders.Set(orderId, json);
    }
    m_replenishmentJsonString = orders.ToString();
}

}  // namespace game
