#pragma once

#include "game/core/singletons/Singleton.h"

namespace game {

/// Says, for analytics, which law governs the player's country.
class LegalManager : public Singleton<LegalManager> {
public:
    enum class ETermsPolicy { Basic, GDPR, Coppa };

    ETermsPolicy GetTermsPolicy() const;
};

/// Opens the legal documents in the browser.
namespace IPopupConsentTermsAndConditions {

void OpenPrivacyPolicy();
void OpenEULA();
void OpenTOU();

}  // namespace IPopupConsentTermsAndConditions

}  // namespace game
