/*
 * Lists the members of ServiceSettings for the engine's reflection and holds no other logic; a
 * member added to the class must be named here to be included.
 */
#include "game/net/ServiceSettings.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(ServiceSettings, m_applicationParole, m_proxyHost, m_gameServerTimeout, m_profileServiceUrl, m_chinaServerUrl,
         m_payServerUrl, m_crossPromotionServerUrl, m_orderServerUrl, m_weChatUrl, m_exchangeCodeUrl, m_activityUrl,
         m_filingRegistryUrl, m_chinaSecret, m_chinaReplyVector, m_paySalt, m_orderSalt, m_replyKey, m_activityToken,
         m_exchangeAccessWord, m_supportToolId, m_identityApplicationId, m_supportHost, m_supportSiteUrl)

}  // namespace game
