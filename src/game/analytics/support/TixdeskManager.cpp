/*
 * Opens the support view and discards it again. Initialise fixes the environment and country, the
 * short OpenView adds the player's ids, and the long one builds the canvas from a template and
 * fills in its TixdeskManagerImpl. That view is remembered so that DiscardView can reach it.
 */
#include "game/analytics/support/TixdeskManager.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "game/analytics/identity/VXAManager.h"
#include "game/analytics/support/TixdeskManagerImpl.h"
#include "game/core/framework/GameContext.h"
#include "game/net/GameSessionManager.h"

namespace game {

DESCRIBE(TixdeskManager)

Ptr<TixdeskManager> TixdeskManager::SharedInstance() {
    return GameContext::MainComponent<TixdeskManager>();
}

void TixdeskManager::Initialise(ETixdeskEnvironment env, std::string_view country) {
    // The first call wins; a later one with another country or environment changes nothing.
    if (m_Initialised) return;
    m_Initialised = true;
    // Any environment other than production becomes "DEV".
    m_Environment = env == ETixdeskEnvironment::E_Tixdesk_PROD ? "PROD" : "DEV";
    m_Country = country;
}

void TixdeskManager::OpenView(std::string_view uid, int left, int top, int right, int bottom, bool useNavBar,
                              bool isAutoDestroyable, std::string_view strLanguage, bool bIsPayer,
                              std::string_view strMiscData) {
    if (!m_Initialised) return;
    // The profile id is empty until there is an identity session, and the view is opened all the
    // same.
    OpenView(m_Environment, m_Country, GameSessionManager::SharedInstance()->GetUID(),
             VXAManager::SharedInstance()->GetProfileID(), uid, left, top, right, bottom, useNavBar, isAutoDestroyable,
             strLanguage, bIsPayer, strMiscData);
}

void TixdeskManager::OpenView(std::string_view env, std::string_view country, std::string_view gamePlayerId,
                              std::string_view vxaId, std::string_view uid, int left, int top, int right, int bottom,
                              bool useNavBar, bool isAutoDestroyable, std::string_view language, bool isPayer,
                              std::string_view miscData) {
    const Ptr<SceneObject> source = Resources::LoadTemplate("TixdeskCanvas");
    if (!source) return;
    const Ptr<SceneObject> canvas = source->Instantiate();
    const Ptr<SceneObject> holder = canvas->Find("TixdeskManager");
    const Ptr<TixdeskManagerImpl> view = holder ? holder->GetComponent<TixdeskManagerImpl>() : nullptr;
    if (!view) return;
    // Replaced only once a new view has been found, so a failed opening keeps the earlier one.
    m_TixdeskManagerImpl = view;
    view->environment = env;
    view->country = country;
    view->inGamePlayerID = gamePlayerId;
    view->vxaID = vxaId;
    view->setErrorInfoPageFile("TixdeskErrorInfoPage");
    view->tixdeskUID = uid;
    view->useNavBar = useNavBar;
    view->language = language;
    view->payer = isPayer;
    view->misc = miscData;
    // The fields are filled before this call, which itself gets only the four edges.
    view->init(left, top, right, bottom);
    view->setAutonomous(isAutoDestroyable);
}

void TixdeskManager::DiscardView() {
    // Does nothing until a view has been opened.
    if (m_Initialised && m_TixdeskManagerImpl) m_TixdeskManagerImpl->discardTixdesk();
}

}  // namespace game
