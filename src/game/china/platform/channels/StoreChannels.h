#pragma once

// The adapters of the app stores that sell the game under their own names. Each reaches its store's code on the
// framework's activity, keeps who is logged in and whether that person is certified, and has the pay server confirm
// every payment before anything is delivered.

#include "game/china/platform/channel/IPlatformChannelBase.h"
#include "game/china/platform/channel/PlatformChannelCommon.h"

namespace game {

/// Whether the player plays as a guest. This edition has no guest play.
struct CNGuestMode {
    static inline bool HasEnterGuestMode = false;
};

/// What all store adapters keep and do alike: the account, the certification and the orders still to deliver.
class StoreChannelBase : public IPlatformChannelBase {
public:
    /// A confirmation that the pay server is asked for.
    struct Confirmation {
        std::string channelApp;  ///< In the server's path, and for analytics.
        std::string channelSdk;  ///< For analytics.
        std::string orderId;
        std::string transactionId;
        std::string amount;  ///< In fen.
        Json body;
    };

    const std::string& openId() const override { return m_openId; }
    const std::string& authToken() const override { return m_authToken; }
    const std::string& userName() const override { return m_userName; }
    bool isRealName() const override { return m_isRealName; }
    int userAge() const override { return m_userAge; }
    const std::string& replenishmentJsonString() const override { return m_replenishmentJsonString; }
    void setOpenId(std::string value) { m_openId = std::move(value); }
    void setAuthToken(std::string value) { m_authToken = std::move(value); }
    void setUserName(std::string value) { m_userName = std::move(value); }
    void setIsRealName(bool value) { m_isRealName = value; }
    void setUserAge(int value) { m_userAge = value; }
    void setReplenishmentJsonString(std::string value) { m_replenishmentJsonString = std::move(value); }

    void ReLogin() override { Login(); }
    void InitReplenishment(std::string_view text) override;
    void ModifyReplenishment(std::string_view orderId, std::string_view json, bool complete) override;
    void QueryOrder() override;
    void adsCallBack(bool complete) override;
    void SavePicture(std::string_view path) override;
    bool IsAppInstall(std::string_view appId) override;
    void OpenApp(std::string_view appId) override;
    void OpenAppStore(std::string_view appId, std::string_view marketId) override;
    bool CallSDKBannerAds() override;
    bool CallSDKSplashAds() override;
    bool CallSDKInterstitialAds(std::string_view adsType) override;
    bool CallSDKRewardVideoAds(std::string_view adsType) override;
    bool NotInScreen() const override;

    /// The pending record of that order, or none.
    Json PendingOrder(std::string_view orderId) const;
    /// The stored preference that copies the pending records, written at once whenever they change.
    static constexpr std::string_view PENDING_COPY_KEY = "cnReplenishmentCopy";

protected:
    /// Asks the pay server whether the order is paid, and delivers the order's own record only if so.
    void Confirm(Confirmation confirmation);
    /// Ends the purchase under way, if there is one, as failed. The order stays pending for a later query.
    static void EndFailed(bool showPopup);
    /// Reads the three fields of a channel that reports "isRealName" and "age", or "verified" and "age" under a
    /// "status" of 0; then tells analytics.
    void TakeRealName(const Json& data, bool byStatus, std::string_view app, std::string_view sdk, bool guestStep);
    /// The body that the official channel's pay server reads.
    Json OfficialPayBody(const Parameters& parameters, std::string_view descPrefix) const;
    /// The body to send with a query of the pending records. None for most.
    virtual Json QueryBody(const Json& record) const { return {}; }
    /// Called once the pay server has confirmed a payment and before it is delivered.
    virtual void OnConfirmed(const Confirmation& confirmation, const Json& data) {}

    std::string m_openId;
    std::string m_authToken;
    std::string m_userName;
    bool m_isRealName = false;
    int m_userAge = 0;
    std::string m_replenishmentJsonString;
    std::string m_notchMethod = "HasNotInScreen";
};

class PlatformChannel233 : public StoreChannelBase {
public:
    std::string ChannelName() const override { return "233"; }
    std::string ProtocolChannelName() const override { return "233"; }
    Json PaySDKChannelParams(Parameters& parameters) override;
    void Login() override;
    void getRealNameInfo() override;
    void Pay(std::string_view json) override;
    void loginCallBack(std::string_view json) override;
    void paySdkCallBack(std::string_view json) override;
    void realNameCallBack(std::string_view json) override;
};

class PlatformChannel4399 : public StoreChannelBase {
public:
    PlatformChannel4399();
    std::string ChannelName() const override { return "4399"; }
    std::string ProtocolChannelName() const override { return "4399"; }
    Json PaySDKChannelParams(Parameters& parameters) override;
    void Login() override;
    void getRealNameInfo() override;
    bool CallSDKInterstitialAds(std::string_view adsType) override;
    bool CallSDKRewardVideoAds(std::string_view adsType) override;
    bool ExitGame() override;
    void Pay(std::string_view json) override;
    void loginCallBack(std::string_view json) override;
    void paySdkCallBack(std::string_view json) override;
    void realNameCallBack(std::string_view json) override;
    void payDone(const std::string& cpOrderNumber, const std::string& transactionID, bool isPay);

    bool isAdault = false;

private:
    std::array<std::string, 4> ads;
};

class PlatformChannelHuaWei : public PlatformChannelCommon, public StoreChannelBase {
public:
    std::string ChannelName() const override { return "HuaWei"; }
    std::string ProtocolChannelName() const override { return "huawei"; }
    Json PaySDKChannelParams(Parameters& parameters) override;
    void Login() override;
    void getRealNameInfo() override;
    void Pay(std::string_view json) override;
    void QueryOrder() override;
    void loginCallBack(std::string_view json) override;
    void realNameCallBack(std::string_view json) override;
    static Json javaArrayFromCS(const std::vector<std::string>& texts);

    bool isAdault = false;

protected:
    void onPaySuccess(std::string_view jsonString, bool isPay) override;
    void modifyReplenishment(std::string_view orderID, std::string_view json, bool complete) override {
        ModifyReplenishment(orderID, json, complete);
    }
    Json orderJSON(std::string_view orderID) override { return PendingOrder(orderID); }
    void callConsumeOwnedPurchase(std::string_view purchaseToken) override;
};

class PlatformChannelMiGu : public StoreChannelBase {
public:
    std::string ChannelName() const override { return "MiGu"; }
    std::string ProtocolChannelName() const override { return "migu"; }
    Json PaySDKChannelParams(Parameters& parameters) override;
    void Login() override;
    void getRealNameInfo() override;
    void Pay(std::string_view json) override;
    void loginCallBack(std::string_view json) override;
    void paySdkCallBack(std::string_view json) override;
};

class PlatformChannelMoMoYu : public StoreChannelBase {
public:
    std::string ChannelName() const override { return "MoMoYu"; }
    std::string ProtocolChannelName() const override { return "mmy"; }
    Json PaySDKChannelParams(Parameters& parameters) override;
    void Login() override;
    void getRealNameInfo() override;
    void Pay(std::string_view json) override;
    void loginCallBack(std::string_view json) override;
    void paySdkCallBack(std::string_view json) override;
    void realNameCallBack(std::string_view json) override;

    std::string deviceId;
    std::string ssId;
};

class PlatformChannelOppo : public StoreChannelBase {
public:
    PlatformChannelOppo() { m_notchMethod = "DisplayCutoutInScreen"; }
    std::string ChannelName() const override { return "Oppo"; }
    std::string ProtocolChannelName() const override { return "oppo"; }
    Json PaySDKChannelParams(Parameters& parameters) override;
    void Login() override;
    void getRealNameInfo() override;
    bool NotInScreen() const override;
    bool CallSDKBannerAds() override { return true; }
    bool CallSDKSplashAds() override { return true; }
    bool CallSDKRewardVideoAds(std::string_view adsType) override;
    bool ExitGame() override;
    void Pay(std::string_view json) override;
    void InitReplenishment(std::string_view text) override;
    void ModifyReplenishment(std::string_view orderId, std::string_view json, bool complete) override;
    void QueryOrder() override;
    void loginCallBack(std::string_view json) override;
    void paySdkCallBack(std::string_view json) override;
    void checkPaySdkCallBack(std::string_view json) override;
    void realNameCallBack(std::string_view json) override;

    static constexpr std::string_view PREFERENCE_KEY = "OPPOreplenishmentJsonString";
    bool hasQuery = false;
};

class PlatformChannelUC : public StoreChannelBase {
public:
    PlatformChannelUC() { m_notchMethod = "DisplayCutoutInScreen"; }
    std::string ChannelName() const override { return "UC"; }
    std::string ProtocolChannelName() const override { return "uc"; }
    Json PaySDKChannelParams(Parameters& parameters) override;
    void Login() override;
    void getRealNameInfo() override;
    bool NotInScreen() const override;
    bool CallSDKBannerAds() override { return true; }
    bool CallSDKSplashAds() override { return true; }
    bool CallSDKRewardVideoAds(std::string_view adsType) override;
    bool ExitGame() override;
    void Pay(std::string_view json) override;
    void loginCallBack(std::string_view json) override;
    void paySdkCallBack(std::string_view json) override;
    void realNameCallBack(std::string_view json) override;
};

class PlatformChannelViVo : public StoreChannelBase {
public:
    std::string ChannelName() const override;
    std::string ProtocolChannelName() const override { return "vivo"; }
    Json PaySDKChannelParams(Parameters& parameters) override;
    void Login() override;
    void getRealNameInfo() override;
    bool ExitGame() override;
    void Pay(std::string_view json) override;
    void loginCallBack(std::string_view json) override;
    void paySdkCallBack(std::string_view json) override;
    void realNameCallBack(std::string_view json) override;
};

class PlatformChannelWex : public StoreChannelBase {
public:
    std::string ChannelName() const override;
    std::string ProtocolChannelName() const override { return "wex"; }
    Json PaySDKChannelParams(Parameters& parameters) override;
    void Login() override;
    void getRealNameInfo() override;
    bool ExitGame() override;
    void Pay(std::string_view json) override;
    void loginCallBack(std::string_view json) override;
    void paySdkCallBack(std::string_view json) override;
    void realNameCallBack(std::string_view json) override;

protected:
    void OnConfirmed(const Confirmation& confirmation, const Json& data) override;
};

class PlatformChannelXiaoMi : public StoreChannelBase {
public:
    PlatformChannelXiaoMi();
    std::string ChannelName() const override { return "XiaoMi"; }
    std::string ProtocolChannelName() const override { return "xiaomi"; }
    Json PaySDKChannelParams(Parameters& parameters) override;
    void Login() override;
    bool ExitGame() override;
    void Pay(std::string_view json) override;
    void loginCallBack(std::string_view json) override;
    void paySdkCallBack(std::string_view json) override;
    void realNameCallBack(std::string_view json) override;

protected:
    Json QueryBody(const Json& record) const override;
};

}  // namespace game
