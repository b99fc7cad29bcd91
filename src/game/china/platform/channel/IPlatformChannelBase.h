#pragma once

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"

namespace game {

/// What the game needs of one app store's channel. An operation that a channel lacks does nothing. Every `json` is the
/// text of an object whose values are texts.
class IPlatformChannelBase {
public:
    using Parameters = OrderedMap<std::string, std::string>;

    virtual ~IPlatformChannelBase() = default;

    /// Empty while nobody is logged in.
    virtual const std::string& openId() const = 0;
    virtual const std::string& authToken() const = 0;
    virtual const std::string& userName() const = 0;
    virtual bool isRealName() const { return false; }
    virtual int userAge() const { return 0; }
    /// The orders that have yet to be delivered, as the profile saves them.
    virtual const std::string& replenishmentJsonString() const = 0;

    /// For people, and for the servers.
    virtual std::string ChannelName() const = 0;
    virtual std::string ProtocolChannelName() const = 0;
    virtual Json PaySDKChannelParams(Parameters& gameParameters) { return Json::Object(); }

    virtual void Login() {}
    virtual void ReLogin() {}
    virtual void ReportRoleInfo(std::string_view roleId, int roleLevel, std::string_view roleName,
                                std::string_view serverId, std::string_view serverName) {}
    virtual void getRealNameInfo() {}
    /// Whether the screen has a notch.
    virtual bool NotInScreen() const { return false; }

    virtual bool CallSDKBannerAds() { return false; }
    virtual bool CallSDKInterstitialAds(std::string_view adsType) { return false; }
    virtual bool CallSDKRewardVideoAds(std::string_view adsType) { return false; }
    virtual bool CallSDKSplashAds() { return false; }

    virtual void Pay(std::string_view json) {}
    virtual void InitReplenishment(std::string_view text) = 0;
    /// Records the order, or forgets it once it is `complete`.
    virtual void ModifyReplenishment(std::string_view orderId, std::string_view json, bool complete) = 0;
    virtual void Share() {}
    virtual void SavePicture(std::string_view path) {}
    /// Whether the channel shows a way out of its own.
    virtual bool ExitGame() { return false; }
    virtual void QueryOrder() {}

    virtual void loginCallBack(std::string_view json) = 0;
    virtual void paySdkCallBack(std::string_view json) {}
    virtual void checkPaySdkCallBack(std::string_view json) {}
    virtual void realNameCallBack(std::string_view json) {}
    virtual void realNameInfoCallBack() {}
    virtual void adsCallBack(bool complete) {}

    virtual bool IsAppInstall(std::string_view appId) { return false; }
    virtual void OpenApp(std::string_view appId) {}
    virtual void OpenAppStore(std::string_view appId, std::string_view marketId) {}
};

}  // namespace game
