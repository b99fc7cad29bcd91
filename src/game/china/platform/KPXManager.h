#pragma once

#include "engine/base/Json.h"
#include "game/core/singletons/Singleton.h"

namespace game {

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

    /// The first id that a server gave this installation; until then, the profile's.
    std::string userId() const;
    void InitUserId(std::string_view userId);
    /// The first device bound to the account, or else `userId`.
    std::string bingDeviceId() const;
    /// The channel account, or else `userId`.
    std::string openId() const;
    bool HasLogin() const;
    bool HasUserId(bool needPopup = false) const { return true; }

    /// In seconds, over all runs of the game.
    int totalGameTime() const { return m_LastTotalPlayedTime + m_PlayedTime; }
    void InitLastTotalPlayedTime(int seconds) { m_LastTotalPlayedTime = seconds; }

    /// Whether the payment is for that very order.
    static bool PaymentSafetyVerify(std::string_view cpOrderNumber, const Json& paymentData);
    static void RespVerifyError();
    static void ShowPopupErrorMessage(std::string_view message);

    /// A player whose account is barred is told so, and can only quit.
    void CheckUserRestrict();
    /// Says why not, if it is because this version is too old.
    bool CanOpenRechargePopup();
    /// A pet that is owned already becomes souls.
    void CheckAndUnlockPet(const std::string& petSku, int petSoulAmount);

    /// Never for a secret, an account id or the body of a request.
    static void LogInfo(std::string_view key, std::string_view message);

private:
    void OnRestrictReply(const Json& request, const Json& reply);

    int m_LastTotalPlayedTime = 0;
    int m_PlayedTime = 0;
};

}  // namespace game
