/*
 * Shows one of two benefit lists, depending on whether the special offer is still held, and
 * reports the popup to analytics.
 */
#include "game/live/perks/PopupWelcomeBack.h"

#include "engine/reflect/Describe.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/live/perks/WelcomeBackManager.h"

namespace game {

DESCRIBE(PopupWelcomeBack, m_benefitsWithOffer, m_benefitsWithoutOffer)

void PopupWelcomeBack::OnEnable() {
    WelcomeBackManager& welcomeBack = *WelcomeBackManager::instance();
    m_benefitsWithOffer->SetActive(welcomeBack.hasSpecialOffer());
    m_benefitsWithoutOffer->SetActive(!welcomeBack.hasSpecialOffer());
    // Until this is cleared, the manager goes on saving the popup as waiting.
    welcomeBack.setIsPopupWaiting(false);
    GVTrackingManager::Instance()->Notify_InfoPopup("Menu/PF_PopupWelcomeBack", "automatic");
}

}  // namespace game
