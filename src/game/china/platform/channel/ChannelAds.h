#pragma once

// The two ways in which the channel shows an ad. Results go to the `PlatformChannelSDKManager`.

#include "game/core/framework/GameContext.h"

namespace game {

/// The framework's activity on the phone. Without it, every ad fails inside the call.
namespace ADSManager {

bool isHasJavaCode();
/// `adsType` is the placement, as a decimal text.
void CallSDKInterstitialAds(std::string_view adsType);
void CallSDKRewardVideoAds(std::string_view adsType);
void CallSDKSplashAds();
void adsCallBack(bool complete);

/// The answer comes as `AndroidPermissionCallBack` to the object of that name.
void RequestPermission(std::string_view receiver);
/// Starts what had to wait for the player's consent.
void OnCNCreate();

}  // namespace ADSManager

/// The ad network's accounts, by channel.
class AdMediationSettings : public Asset {
    CLASS(AdMediationSettings, Asset)

public:
    struct Account {
        RECORD(Account)

        std::string channel;
        std::string AppId;
        std::string AppKey;
        std::string AdId;  ///< The placement of the rewarded video.
    };

    const Account& For(std::string_view channel) const;

private:
    Account m_default;
    std::vector<Account> m_channels;
};

/// Shows rewarded videos through an ad network's own SDK, on a device that lacks the activity.
class AdMediationManager : public Component {
    CLASS(AdMediationManager, Component)

public:
    static Ptr<AdMediationManager> Instance() { return GameContext::MainComponent<AdMediationManager>(); }
    void MediationInit();
    /// Fails inside the call if no video is ready.
    static void ShowAD();

private:
    // From the SDK.
    void OnMediationReward(std::string_view) { ADSManager::adsCallBack(true); }
    void OnMediationPlayFailed(std::string_view) { ADSManager::adsCallBack(false); }

    std::string m_adId;
};

}  // namespace game
