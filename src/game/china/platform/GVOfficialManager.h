#pragma once

#include "engine/base/Json.h"
#include "game/core/singletons/Singleton.h"

namespace game {

enum class LoginChannel { WxLogin, AlipayLogin };
enum class PayChannel { WxPay, AliPay };

/// What other China code knows of the official channel: the player's choices, the month's spending, and holidays.
class GVOfficialManager : public Singleton<GVOfficialManager> {
public:
    /// The preference that sums this month's purchases, in yuan.
    static constexpr std::string_view MONTH_PAY_KEY = "OfficeMonthPay";

    /// Starts listening for the server's time.
    void AddListener();
    /// Only the first call acts: it starts the sum anew in a new month, and asks whether today is a holiday.
    void GetServerEvent();
    void GetIsHolidy();
    bool IsHolidy() const { return m_isHolidy; }

    LoginChannel LoginChannelType() const { return m_loginChannelType; }
    void setLoginChannelType(LoginChannel channel) { m_loginChannelType = channel; }
    PayChannel PayChannelType() const { return m_payChannelType; }
    void setPayChannelType(PayChannel channel) { m_payChannelType = channel; }
    /// -1 until it is known.
    int UserAgeForSDK() const { return m_userAgeForSDK; }
    void SetUserAgeForSDK(int age) { m_userAgeForSDK = age; }
    /// The real-name token.
    const std::string& PI() const { return m_Pi; }
    void SetPI(std::string pi) { m_Pi = std::move(pi); }
    /// The identity service's, without its dashes.
    const std::string& SessionID() const { return m_SessionId; }
    void SetSessionID(std::string_view sessionId);

private:
    void OnHolidayReply(const Json& request, const Json& reply);

    LoginChannel m_loginChannelType = LoginChannel::WxLogin;
    PayChannel m_payChannelType = PayChannel::WxPay;
    int m_userAgeForSDK = -1;
    std::string m_Pi;
    std::string m_SessionId;
    bool m_isHolidy = false;
    bool m_getServerTime = false;
};

}  // namespace game
