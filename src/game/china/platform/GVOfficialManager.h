#pragma once

#include "engine/base/Delegate.h"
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

    /// Asks the pay server for the player's real-name record: `success` once it is known, `failed` when there is none
    /// or no answer.
    void GetRealnameInfo(Callback<> success, Callback<> failed);

    // The WeChat login of the official channel. Each reply reaches `callback(none, reply)`, or `callback(none, none)`
    // without one. The code is exchanged by the server that holds the application's secret; nothing here is logged.
    using WeChatCallback = Callback<const Json&, const Json&>;
    void WeChatAccessToken(std::string_view appid, std::string_view code, std::string_view grantType,
                           WeChatCallback callback);
    void WeChatRefreshToken(std::string_view appid, std::string_view refreshToken, WeChatCallback callback);
    void WeChatAuthToken(std::string_view appid, std::string_view refreshToken, std::string_view accessToken,
                         std::string_view openid, WeChatCallback callback);
    void WeChatUserInfo(std::string_view accessToken, std::string_view openid, WeChatCallback callback);
    /// The picture, or nothing without a response.
    void WeChatUserHeadImage(std::string_view url, Callback<const std::string&> callback);

private:
    void WeChatGet(std::string_view path, std::initializer_list<std::pair<std::string_view, std::string_view>> query,
                   WeChatCallback callback);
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
