/*
 * Tests one restriction and the player's country group when the component is created, then
 * switches the object off or swaps its text. Neither change is undone here.
 */
#include "game/platform/consent/GDPRModifier.h"

#include "engine/reflect/Describe.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(GDPRModifier, m_condition, m_action, m_countries, m_replacementTID)

void GDPRModifier::Apply() {
    const GDPRManager& consent = *GDPRManager::SharedInstance();
    const bool restricted =
        m_condition == Condition::UNDERAGE ? consent.IsAgeRestrictionEnabled() : consent.IsConsentRestrictionEnabled();
    if (!restricted || !GDPRSettings::CheckCountryGroup(consent.GetCachedUserCountryByIP(), m_countries)) return;

    if (m_action == Action::DISABLE) {
        object().SetActive(false);
    } else if (const Ptr<Localizer> localizer = GetComponent<Localizer>()) {
        // The localizer's own replacements are handed back, so only the TID changes; an object
        // without a `Localizer` keeps its text.
        localizer->Localize(m_replacementTID, localizer->replacements());
    }
}

}  // namespace game
