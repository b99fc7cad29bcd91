/*
 * Looks up a country's legal set-up in one asset, with a default for unlisted codes.
 */
#include "game/platform/consent/GDPRSettings.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(GDPRSettings::CountrySetup, hasAgeRestriction, ageRestriction, requiresConsent, group)
DESCRIBE(GDPRSettings, m_countryList, m_defaultSetup)

const GDPRSettings::CountrySetup& GDPRSettings::GetSetup(const std::string& countryCode) {
    const auto found = countryList().find(countryCode);
    return found != countryList().end() ? found->second : instance()->m_defaultSetup;
}

bool GDPRSettings::CheckCountryGroup(const std::string& countryCode, CountryGroup toCheck) {
    // `ALL` matches without a lookup. Otherwise one shared bit is enough: COPPA (4) against a
    // group of 6 gives 4, so true; `NONE` matches no country.
    return toCheck == CountryGroup::ALL || (static_cast<int>(toCheck) & static_cast<int>(GetSetup(countryCode).group));
}

}  // namespace game
