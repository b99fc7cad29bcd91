#pragma once

#include "game/core/singletons/SingletonAsset.h"

namespace game {

/// The addresses of the operator's services, and the secrets that this build shares with them. The game server's own
/// address is in `KestioSettings`. No secret may reach a log.
class ServiceSettings : public SingletonAsset<ServiceSettings> {
    CLASS(ServiceSettings, SingletonAsset<ServiceSettings>)

public:
    /// Signs commands to the game server, and is the pass phrase of their cipher.
    std::string m_applicationParole;
    /// Empty for no proxy.
    std::string m_proxyHost;
    /// Seconds that the game server may keep silent.
    float m_gameServerTimeout = 6.f;

    // Base addresses, without a final "/".
    std::string m_profileServiceUrl;
    std::string m_chinaServerUrl;
    std::string m_payServerUrl;
    std::string m_crossPromotionServerUrl;
    std::string m_orderServerUrl;
    /// Where the official channel's WeChat logins are completed. The application's secret stays with that server.
    std::string m_weChatUrl;

    // Whole addresses.
    std::string m_exchangeCodeUrl;
    std::string m_activityUrl;
    /// The public registry page on which the game's internet filing can be looked up, opened in the browser.
    std::string m_filingRegistryUrl;

    /// Authorises requests to the China game server. Its first 16 characters are the key of the replies.
    std::string m_chinaSecret;
    std::string m_chinaReplyVector;
    /// Of requests to the payment and cross-promotion servers.
    std::string m_paySalt;
    std::string m_orderSalt;
    /// Signs the replies of the order and payment servers.
    std::string m_replyKey;
    std::string m_activityToken;
    /// Sent with every exchange code, as its "Token" and "MacSting": 14 capital letters of ASCII.
    std::string m_exchangeAccessWord;
    /// The application id of the customer-support tool: 32 lower-case hexadecimal digits.
    std::string m_supportToolId;
    /// The China edition's application id with the identity service: a GUID.
    std::string m_identityApplicationId;
    /// The host of the support tool's pages, and the general support site for a player it cannot identify.
    std::string m_supportHost;
    std::string m_supportSiteUrl;
};

}  // namespace game
