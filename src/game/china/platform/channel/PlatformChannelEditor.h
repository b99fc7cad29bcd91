/*
 * Declares the adapter used when no store channel matches the device's edition. The hub also
 * recognises it by its type, to choose between the SDK's way and a store's way of exiting and of
 * handling repeated orders.
 */
#pragma once

#include "game/china/platform/channel/IPlatformChannelBase.h"

namespace game {

/// The adapter that the hub installs. Logging in and paying go through `OriginQuick`, so it only keeps what it is told.
class PlatformChannelEditor : public IPlatformChannelBase {
public:
    // Empty until loginCallBack succeeds, which is how the hub knows that a login is still needed.
    const std::string& openId() const override { return m_openId; }
    const std::string& authToken() const override { return m_authToken; }
    const std::string& userName() const override { return m_userName; }
    const std::string& replenishmentJsonString() const override { return m_replenishmentJsonString; }

    std::string ChannelName() const override;
    std::string ProtocolChannelName() const override;
    void loginCallBack(std::string_view json) override;
    bool ExitGame() override;

    // Reports success without showing a banner.
    bool CallSDKBannerAds() override { return true; }
    bool CallSDKInterstitialAds(std::string_view adsType) override;
    bool CallSDKRewardVideoAds(std::string_view adsType) override;
    bool CallSDKSplashAds() override;
    void adsCallBack(bool complete) override;

    // Replaces all the records at once, unlike ModifyReplenishment, which changes one order.
    void InitReplenishment(std::string_view text) override { m_replenishmentJsonString = text; }
    void ModifyReplenishment(std::string_view orderId, std::string_view json, bool complete) override;

    bool IsAppInstall(std::string_view) override { return true; }

private:
    std::string m_openId;
    std::string m_authToken;
    std::string m_userName;
    // A JSON object as text, from order id to that order's record, which is again JSON text.
    std::string m_replenishmentJsonString;
};

}  // namespace game
