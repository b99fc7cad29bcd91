#include "game/analytics/support/TixdeskManager.h"

#include "engine/reflect/Describe.h"
#include "game/core/framework/GameContext.h"

namespace game {

DESCRIBE(TixdeskManager)

Ptr<TixdeskManager> TixdeskManager::SharedInstance() {
    return GameContext::MainComponent<TixdeskManager>();
}

void TixdeskManager::Initialise(ETixdeskEnvironment env, std::string_view country) {
    if (m_Initialised) return;
    m_Initialised = true;
    m_Environment = env == ETixdeskEnvironment::E_Tixdesk_PROD ? "PROD" : "DEV";
    m_Country = country;
}

void TixdeskManager::OpenView(std::string_view uid, int left, int top, int right, int bottom, bool useNavBar,
                              bool isAutoDestroyable, std::string_view strLanguage, bool bIsPayer,
                              std::string_view strMiscData) {
    if (!m_Initialised) return;
    // TODO(analytics): TixdeskManagerImpl, the view of the tool from "TixdeskCanvas", given the environment, the
    // country, the server's user id, the identity service's profile id and these arguments.
}

}  // namespace game
