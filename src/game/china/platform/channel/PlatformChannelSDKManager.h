#pragma once

#include "game/china/platform/channel/IPlatformChannelBase.h"
#include "game/core/framework/GameContext.h"

namespace game {

class IAPRechargeRewards_CN;

/// The hub between the game and the app store's channel: it owns the adapter, and acts on the channel's callbacks.
class PlatformChannelSDKManager : public Component {
    CLASS(PlatformChannelSDKManager, Component)

public:
    using OnPlayVideoCallback = Callback<bool /*watched*/>;

    /// The sku and the order of the purchase in progress.
    static inline std::string productid;
    static inline std::string orderid;
    /// Whether this channel shows ads at all.
    static inline bool isNeedAD = true;

    static Ptr<PlatformChannelSDKManager> ShareInstance() {
        return GameContext::MainComponent<PlatformChannelSDKManager>();
    }
    Ptr<IPlatformChannelBase> currentPlatformChannel() const { return m_platformChannel.get(); }
    /// Puts in place the adapter of the edition that the device says it is: the protocol name of a store channel, or
    /// empty for the channel SDK's own. The hub does it once, as it starts.
    void InstallChannel(std::string_view edition);

    /// Takes the text of a `ChannelMessage`, and ignores anything else.
    void PlatformChannelCallBack(std::string_view msg);

    // The account.
    void callSDKLogin();
    void callSDKRealNameInfo();
    void Call_getCertificateInfo() { callSDKRealNameInfo(); }
    bool callLoginIfSupported() const { return false; }
    bool callExitGame() { return m_platformChannel->ExitGame(); }
    /// Hands the exit to the channel when it shows an exit dialog of its own; gives false, having done nothing, when
    /// the game must ask the player itself.
    bool callChannelExitDialog();

    // The channel.
    std::string getSDKChannel() const { return m_platformChannel->ChannelName(); }
    bool IsNotchInScreen() const { return m_platformChannel->NotInScreen(); }
    void SharePlatform(std::string_view path) { m_platformChannel->Share(); }
    void savePictrueInDevice(std::string_view path) { m_platformChannel->SavePicture(path); }

    // The channel's analytics, which take only an event's name.
    void SendEventName(std::string_view id) { reportTrackingData(id); }
    void SendData(std::string_view sku, std::string_view gi, std::string_view gc, std::string_view ci,
                  std::string_view cc, std::string_view orderId) {
        reportTrackingData(sku);
    }
    void reportTrackingData(std::string_view tag, std::string_view json = {});

    // Ads. One callback waits at a time: a new request drops the last one's.
    void ReqAD(OnPlayVideoCallback callback);
    void showAdsVideo();
    void ADCallBackSuccess() { std::exchange(m_adcallback, {})(true); }
    void ADCallBackFail() { std::exchange(m_adcallback, {})(false); }

    // Purchases.
    /// See `PurchaseRoad`. `price` is in whole yuan.
    void callSDKPay(const std::string& sku, std::string_view price);
    /// These two end the purchase in progress.
    void IAP_Success();
    void IAP_Failed(bool showPopup);
    /// Delivers an earlier order, given as JSON. Says whether it may now be closed.
    bool GiveReplacementOrder(std::string_view record);
    void CheckPayResultCallback(std::string_view msg) { m_platformChannel->checkPaySdkCallBack(msg); }
    void InitReplacementInfo(std::string_view json) { m_platformChannel->InitReplenishment(json); }
    void CheckReplacementOrder() { m_platformChannel->QueryOrder(); }
    void ClearBillingOrder() { orderid.clear(); }
    /// For an adapter: asks the pay server about one of its undelivered orders, and delivers, drops or keeps it.
    void SendQueryOrderStatusRequest(const Json& replenishmentData, const Json& queryData);
    void SendCloseOrderRequest(const std::string& cpOrderId);

    // The recharge activity.
    void InitRechargeConfig();
    /// None while no recharge activity runs.
    std::shared_ptr<IAPRechargeRewards_CN> rechargeConfig() const { return m_rechargeConfig; }
    /// In yuan.
    int totalRechargeCount() const { return m_totalRechargeCount; }
    /// From the profile. The callback runs inside the call.
    void RefreshTotalRechargeCount(const Callback<>& callback = {});
    void UpdateTotalRechargeCount(int total) { m_totalRechargeCount = total; }
    bool HasUnClaimedReward() const;
    void getRechargeFailed();
    /// When the recharge popup last refreshed, in real time.
    double refreshCoolDownTime = 0;

    /// Fetches the addresses of the promotional pictures, and the announcement.
    void InitServerRequest();
    void OnGetAdsResponse(const Json& req, const Json& resp);
    void OnGetAnsResponse(const Json& req, const Json& resp);
    void Exchange_Result(bool ok, const std::string& text);

private:
    void OnCreate() override;
    void OnOrderStatus(const Json& order, const Json& reply);
    /// Through a store adapter: the pay server makes the order, which is written to the disk before the channel pays.
    void CreateChannelOrder(const std::string& sku, int yuan);
    void OnChannelOrderCreated(IPlatformChannelBase::Parameters parameters, const Json& reply);
    /// A channel that says it has handed over an earlier order again: only the pay server's word delivers it.
    void CheckReplacement(std::string_view json);
    bool ThroughChannelSdk() const;

    std::unique_ptr<IPlatformChannelBase> m_platformChannel;
    OnPlayVideoCallback m_adcallback;
    int m_totalRechargeCount = 0;
    std::shared_ptr<IAPRechargeRewards_CN> m_rechargeConfig;
};

}  // namespace game
