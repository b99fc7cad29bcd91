#pragma once

#include "engine/base/Json.h"
#include "game/core/singletons/Singleton.h"

#include <memory>

namespace game {

class CNLoginRewardConfig;
struct LimitedActivitiesData;

/// The root of the China edition: it starts and ticks its features, and knows by which ids its servers know the player.
class KPXManager : public Singleton<KPXManager> {
public:
    static constexpr std::string_view USER_ID_KEY = "KPXLocalUserID";

    /// Before the profile is loaded.
    void Init();
    /// The last step of every frame.
    void OnUpdate();
    void OnLoginChannelSuccess();
    void OnGameExit();

    /// Of this installation. The first one stays, whether a server gave it or the profile made it up.
    std::string userId() const;
    void InitUserId(std::string_view userId);
    /// The first device bound to the account, or else `userId`.
    std::string bingDeviceId() const;
    /// The channel account, or else `userId`.
    std::string openId() const;
    bool HasLogin() const;
    bool HasUserId(bool needPopup = false) const { return true; }

    /// In seconds, over all runs of the game. Static, since the last save comes after the managers have gone.
    static int totalGameTime() { return m_LastTotalPlayedTime + m_PlayedTime; }
    static void InitLastTotalPlayedTime(int seconds) { m_LastTotalPlayedTime = seconds; }

    /// Whether the payment is for that very order.
    static bool PaymentSafetyVerify(std::string_view cpOrderNumber, const Json& paymentData);
    static void RespVerifyError();
    static void ShowPopupErrorMessage(std::string_view message);

    /// A player whose account is barred is told so, and can only quit.
    void CheckUserRestrict();
    /// Says why not, if it is because this version is too old.
    bool CanOpenRechargePopup();
    /// The same for that activity record; none refuses.
    static bool CanOpenRechargePopupFor(const LimitedActivitiesData* recharge);
    /// A pet that is owned already becomes souls.
    void CheckAndUnlockPet(const std::string& petSku, int petSoulAmount);

    /// The login rewards' configuration, loaded by `Init`; none if it is missing.
    const std::shared_ptr<CNLoginRewardConfig>& loginRewardConfig() const { return m_loginRewardConfig; }

    /// Never for a secret, an account id or the body of a request.
    static void LogInfo(std::string_view key, std::string_view message);

private:
    void OnRestrictReply(const Json& request, const Json& reply);

    std::shared_ptr<CNLoginRewardConfig> m_loginRewardConfig;

    static inline int m_LastTotalPlayedTime = 0;
    static inline int m_PlayedTime = 0;
};

}  // namespace game
